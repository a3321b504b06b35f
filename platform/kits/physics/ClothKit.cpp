// The kit's cloth: fabric building and the position-based step.
#include "platform/kits/physics/ClothKit.h"

#include "platform/kits/physics/KitInternal.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <new>
#include <queue>

namespace physkit
{
using internal::FromBt;
using internal::ToBt;

namespace
{
btVector3 At(const std::vector<ClothParticle>& particles, uint32_t i)
{
    return ToBt(particles[i].position);
}

float Distance(const Vec3& a, const Vec3& b)
{
    return float((ToBt(a) - ToBt(b)).length());
}

// Moves a and b towards `rest` apart by their inverse weights, `stiffness` of the way.
void ProjectDistance(std::vector<ClothParticle>& p, const ClothDistanceConstraint& c, float stiffness, bool onlyStretch)
{
    ClothParticle& a = p[c.a];
    ClothParticle& b = p[c.b];
    const float w = a.inverseWeight + b.inverseWeight;
    if (w <= 0)
        return;
    const btVector3 delta = ToBt(b.position) - ToBt(a.position);
    const btScalar length = delta.length();
    if (length < btScalar(1e-9) || (onlyStretch && length <= c.restLength))
        return;
    const btVector3 correction = delta * ((length - c.restLength) / (length * w) * stiffness);
    a.position = FromBt(ToBt(a.position) + correction * a.inverseWeight);
    b.position = FromBt(ToBt(b.position) - correction * b.inverseWeight);
}
} // namespace

ClothFabric* CreateClothFabric(const ClothMeshDesc& desc, bool tethers)
{
    if (desc.particles == nullptr || desc.particleCount == 0 || desc.particleCount > 65536 ||
        desc.triangles == nullptr || desc.triangleCount == 0)
    {
        ReportError(kErrorInvalidParameter, "CreateClothFabric: no particles or triangles", __FILE__, __LINE__);
        return nullptr;
    }
    for (uint32_t i = 0; i < desc.particleCount; ++i)
        if (!internal::Finite(desc.particles[i].position) || !internal::Finite(desc.particles[i].inverseWeight))
        {
            ReportError(kErrorInvalidParameter, "CreateClothFabric: a particle is not finite", __FILE__, __LINE__);
            return nullptr;
        }
    for (uint32_t i = 0; i < desc.triangleCount * 3; ++i)
        if (desc.triangles[i] >= desc.particleCount)
        {
            ReportError(kErrorInvalidParameter, "CreateClothFabric: an index beyond the particles", __FILE__, __LINE__);
            return nullptr;
        }
    auto* fabric = new (std::nothrow) ClothFabric();
    if (fabric == nullptr)
        return nullptr;
    fabric->m_ParticleCount = desc.particleCount;
    // Edges, each with the corners opposite it.
    std::map<std::pair<uint16_t, uint16_t>, std::vector<uint16_t>> edges;
    for (uint32_t t = 0; t < desc.triangleCount; ++t)
    {
        const uint16_t* tri = desc.triangles + t * 3;
        for (int e = 0; e < 3; ++e)
        {
            const uint16_t a = tri[e], b = tri[(e + 1) % 3], opposite = tri[(e + 2) % 3];
            if (a == b)
                continue;
            edges[{std::min(a, b), std::max(a, b)}].push_back(opposite);
        }
    }
    auto rest = [&](uint16_t a, uint16_t b) {
        return Distance(desc.particles[a].position, desc.particles[b].position);
    };
    for (const auto& [edge, opposites] : edges)
    {
        fabric->m_Stretch.push_back({edge.first, edge.second, rest(edge.first, edge.second)});
        for (size_t i = 0; i + 1 < opposites.size(); ++i)
            if (opposites[i] != opposites[i + 1])
                fabric->m_Bend.push_back({opposites[i], opposites[i + 1], rest(opposites[i], opposites[i + 1])});
    }
    if (tethers)
    {
        // Each free particle to the fixed particle nearest along the mesh, at that path's length.
        const uint32_t n = desc.particleCount;
        std::vector<std::vector<std::pair<uint16_t, float>>> links(n);
        for (const ClothDistanceConstraint& c : fabric->m_Stretch)
        {
            links[c.a].push_back({c.b, c.restLength});
            links[c.b].push_back({c.a, c.restLength});
        }
        std::vector<float> best(n, std::numeric_limits<float>::infinity());
        std::vector<int> anchor(n, -1);
        using Item = std::pair<float, uint16_t>;
        std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
        for (uint32_t i = 0; i < n; ++i)
            if (desc.particles[i].inverseWeight <= 0)
            {
                best[i] = 0;
                anchor[i] = int(i);
                open.push({0.0f, uint16_t(i)});
            }
        while (!open.empty())
        {
            const auto [d, i] = open.top();
            open.pop();
            if (d > best[i])
                continue;
            for (const auto& [j, length] : links[i])
                if (d + length < best[j])
                {
                    best[j] = d + length;
                    anchor[j] = anchor[i];
                    open.push({best[j], j});
                }
        }
        for (uint32_t i = 0; i < n; ++i)
            if (anchor[i] >= 0 && anchor[i] != int(i))
                fabric->m_Tethers.push_back({uint16_t(anchor[i]), uint16_t(i), best[i]});
    }
    return fabric;
}

void ReleaseClothFabric(ClothFabric* fabric)
{
    delete fabric;
}

bool Cloth::SetParticles(const ClothParticle* current, const ClothParticle* previous, uint32_t count)
{
    if (count != m_Particles.size() || current == nullptr)
    {
        ReportError(kErrorInvalidParameter, "Cloth::SetParticles: wrong particle count", __FILE__, __LINE__);
        return false;
    }
    for (uint32_t i = 0; i < count; ++i)
        if (!internal::Finite(current[i].position) || (previous != nullptr && !internal::Finite(previous[i].position)))
        {
            ReportError(kErrorInvalidParameter, "Cloth::SetParticles: a particle is not finite", __FILE__, __LINE__);
            return false;
        }
    m_Particles.assign(current, current + count);
    if (previous != nullptr)
        m_Previous.assign(previous, previous + count);
    else
        m_Previous = m_Particles;
    return true;
}

void Cloth::SetStretchStiffness(ClothPhase phase, float stiffness)
{
    if (phase >= kClothPhaseVertical && phase <= kClothPhaseBending && std::isfinite(stiffness))
        m_Stiffness[phase] = std::clamp(stiffness, 0.0f, 1.0f);
}

float Cloth::GetStretchStiffness(ClothPhase phase) const
{
    return phase >= kClothPhaseVertical && phase <= kClothPhaseBending ? m_Stiffness[phase] : 0;
}

void Cloth::SetExternalAcceleration(const Vec3& acceleration)
{
    if (CheckFinite(acceleration, "Cloth::SetExternalAcceleration"))
        m_Acceleration = acceleration;
}

void Cloth::SetGlobalPose(const Pose& pose)
{
    if (internal::Finite(pose))
        m_Pose = pose;
}

bool Cloth::SetMotionConstraints(const ClothSphere* constraints, uint32_t count)
{
    if (count != 0 && (count != m_Particles.size() || constraints == nullptr))
        return false;
    m_Motion.assign(constraints, constraints + count);
    return true;
}

bool Cloth::SetSeparationConstraints(const ClothSphere* constraints, uint32_t count)
{
    if (count != 0 && (count != m_Particles.size() || constraints == nullptr))
        return false;
    m_Separation.assign(constraints, constraints + count);
    return true;
}

void Cloth::SetCollisionSpheres(const ClothSphere* spheres, uint32_t count)
{
    m_Spheres.assign(spheres, spheres + count);
    m_Capsules.erase(std::remove_if(m_Capsules.begin(), m_Capsules.end(),
                                    [count](const auto& c) { return c.first >= count || c.second >= count; }),
                     m_Capsules.end());
}

void Cloth::AddCollisionCapsule(uint32_t first, uint32_t second)
{
    if (first < m_Spheres.size() && second < m_Spheres.size())
        m_Capsules.emplace_back(first, second);
}

void Cloth::GetWorldBounds(Vec3& min, Vec3& max) const
{
    const btTransform pose = ToBt(m_Pose);
    btVector3 lo(0, 0, 0), hi(0, 0, 0);
    for (size_t i = 0; i < m_Particles.size(); ++i)
    {
        const btVector3 p = pose(ToBt(m_Particles[i].position));
        if (i == 0)
            lo = hi = p;
        lo.setMin(p);
        hi.setMax(p);
    }
    min = FromBt(lo);
    max = FromBt(hi);
}

void Cloth::Step(float dt, const Vec3& gravity)
{
    const size_t n = m_Particles.size();
    if (n == 0 || m_Fabric == nullptr)
        return;
    const btQuaternion rotation = ToBt(m_Pose).getRotation();
    btVector3 acceleration = quatRotate(rotation.inverse(), ToBt(m_Acceleration));
    if (m_Gravity)
        acceleration += quatRotate(rotation.inverse(), ToBt(gravity));
    const int iterations = std::clamp(int(std::ceil(m_SolverFrequency * dt)), 1, 64);
    const btScalar h = btScalar(dt) / iterations;
    const btScalar keep = btScalar(1) - std::clamp(m_Damping, 0.0f, 1.0f);
    for (int iteration = 0; iteration < iterations; ++iteration)
    {
        for (size_t i = 0; i < n; ++i)
        {
            ClothParticle& p = m_Particles[i];
            const btVector3 x = ToBt(p.position);
            if (p.inverseWeight > 0)
                p.position = FromBt(x + (x - ToBt(m_Previous[i].position)) * keep + acceleration * (h * h));
            m_Previous[i].position = FromBt(x);
        }
        for (const ClothDistanceConstraint& c : m_Fabric->m_Stretch)
            ProjectDistance(m_Particles, c, m_Stiffness[kClothPhaseVertical], false);
        if (m_Stiffness[kClothPhaseBending] > 0)
            for (const ClothDistanceConstraint& c : m_Fabric->m_Bend)
                ProjectDistance(m_Particles, c, m_Stiffness[kClothPhaseBending], false);
        if (m_TetherStiffness > 0)
            for (const ClothDistanceConstraint& c : m_Fabric->m_Tethers)
                ProjectDistance(m_Particles, c, m_TetherStiffness, true);
        // Fixed particles too: they follow their skinned positions (radius 0) this way.
        for (size_t i = 0; i < n && i < m_Motion.size(); ++i)
        {
            ClothParticle& p = m_Particles[i];
            const btVector3 centre = ToBt(m_Motion[i].centre);
            const btVector3 offset = ToBt(p.position) - centre;
            const btScalar radius = std::max(m_Motion[i].radius, 0.0f);
            if (offset.length2() > radius * radius)
                p.position = FromBt(centre + (offset.length() > 0 ? offset.normalized() * radius : offset));
        }
        for (size_t i = 0; i < n && i < m_Separation.size(); ++i)
        {
            ClothParticle& p = m_Particles[i];
            const btVector3 centre = ToBt(m_Separation[i].centre);
            const btVector3 offset = ToBt(p.position) - centre;
            const btScalar radius = m_Separation[i].radius;
            if (p.inverseWeight > 0 && radius > 0 && std::isfinite(radius) && offset.length2() < radius * radius &&
                offset.length() > 0)
                p.position = FromBt(centre + offset.normalized() * radius);
        }
        auto pushOut = [](ClothParticle& p, const btVector3& centre, btScalar radius) {
            const btVector3 offset = ToBt(p.position) - centre;
            if (offset.length2() < radius * radius && offset.length() > btScalar(1e-9))
                p.position = FromBt(centre + offset.normalized() * radius);
        };
        for (ClothParticle& p : m_Particles)
        {
            if (p.inverseWeight <= 0)
                continue;
            for (const ClothSphere& s : m_Spheres)
                pushOut(p, ToBt(s.centre), s.radius);
            for (const auto& [first, second] : m_Capsules)
            {
                const ClothSphere& a = m_Spheres[first];
                const ClothSphere& b = m_Spheres[second];
                const btVector3 axis = ToBt(b.centre) - ToBt(a.centre);
                const btScalar length2 = axis.length2();
                const btScalar t =
                    length2 > 0 ? std::clamp((ToBt(p.position) - ToBt(a.centre)).dot(axis) / length2, btScalar(0),
                                             btScalar(1))
                                : 0;
                pushOut(p, ToBt(a.centre) + axis * t, a.radius + (b.radius - a.radius) * t);
            }
        }
    }
}

ClothScene::~ClothScene()
{
    for (Cloth* cloth : m_Cloths)
        delete cloth;
}

Cloth* ClothScene::CreateCloth(const Pose& pose, ClothFabric& fabric, const ClothParticle* particles, uint32_t count)
{
    if (count != fabric.GetParticleCount() || particles == nullptr)
    {
        ReportError(kErrorInvalidParameter, "ClothScene::CreateCloth: the particles do not fit the fabric", __FILE__,
                    __LINE__);
        return nullptr;
    }
    auto* cloth = new (std::nothrow) Cloth();
    if (cloth == nullptr)
        return nullptr;
    cloth->m_Scene = this;
    cloth->m_Fabric = &fabric;
    cloth->SetGlobalPose(pose);
    cloth->m_Particles.assign(particles, particles + count);
    cloth->m_Previous = cloth->m_Particles;
    m_Cloths.push_back(cloth);
    return cloth;
}

void ClothScene::ReleaseCloth(Cloth* cloth)
{
    auto found = std::find(m_Cloths.begin(), m_Cloths.end(), cloth);
    if (found == m_Cloths.end())
        return;
    m_Cloths.erase(found);
    delete cloth;
}

void ClothScene::Simulate(float dt)
{
    if (!(dt > 0) || !std::isfinite(dt))
        return;
    for (Cloth* cloth : m_Cloths)
        if (!cloth->IsSleeping())
            cloth->Step(dt, m_Gravity);
}
} // namespace physkit
