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
float Distance(const Vec3& a, const Vec3& b)
{
    return float((ToBt(a) - ToBt(b)).length());
}

// Moves a and b towards `rest` apart by their weights, `stiffness` of the way.
void ProjectDistance(std::vector<ClothParticle>& p, const std::vector<float>& weights, const ClothDistanceConstraint& c,
                     float stiffness, bool onlyStretch)
{
    const float wa = weights[c.a], wb = weights[c.b];
    const float w = wa + wb;
    if (w <= 0)
        return;
    ClothParticle& a = p[c.a];
    ClothParticle& b = p[c.b];
    const btVector3 delta = ToBt(b.position) - ToBt(a.position);
    const btScalar length = delta.length();
    if (length < btScalar(1e-9) || (onlyStretch && length <= c.restLength))
        return;
    const btVector3 correction = delta * ((length - c.restLength) / (length * w) * stiffness);
    a.position = FromBt(ToBt(a.position) + correction * wa);
    b.position = FromBt(ToBt(b.position) - correction * wb);
}

// A collision sphere (axis zero) or a capsule whose radius runs from ra at a to rb at a + axis.
struct CollisionShape
{
    btVector3 a, axis;
    btScalar ra = 0, rb = 0;
};

// Signed distance of p from the shape's surface (negative inside) and the outward direction
// there; the direction is zero where there is none (p on the shape's axis).
btScalar SurfaceDistance(const CollisionShape& s, const btVector3& p, btVector3& normal)
{
    const btScalar length2 = s.axis.length2();
    const btScalar t = length2 > 0 ? std::clamp((p - s.a).dot(s.axis) / length2, btScalar(0), btScalar(1)) : 0;
    const btVector3 offset = p - (s.a + s.axis * t);
    const btScalar length = offset.length();
    normal = length > btScalar(1e-9) ? offset / length : btVector3(0, 0, 0);
    return length - (s.ra + (s.rb - s.ra) * t);
}

// The last fraction of the path from `from` (outside the shape) to `to` that is still outside
// before the path first enters it; above 1 when it never does. The path is sampled at a quarter
// of the shape's radius, then the entry is narrowed down.
btScalar EntryFraction(const CollisionShape& s, const btVector3& from, const btVector3& to)
{
    btVector3 normal;
    const btVector3 path = to - from;
    const btScalar radius = std::max(std::min(s.ra, s.rb), btScalar(1e-4));
    const int samples = std::clamp(int(std::ceil(path.length() / (radius * btScalar(0.25)))), 1, 32);
    btScalar outside = 0;
    for (int k = 1; k <= samples; ++k)
    {
        btScalar inside = btScalar(k) / samples;
        if (SurfaceDistance(s, from + path * inside, normal) >= 0)
        {
            outside = inside;
            continue;
        }
        for (int i = 0; i < 12; ++i)
        {
            const btScalar middle = (outside + inside) / 2;
            (SurfaceDistance(s, from + path * middle, normal) >= 0 ? outside : inside) = middle;
        }
        return outside;
    }
    return 2;
}
bool Same(const Vec3& a, const Vec3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool Same(const Pose& a, const Pose& b)
{
    return Same(a.p, b.p) && a.q.x == b.q.x && a.q.y == b.q.y && a.q.z == b.q.z && a.q.w == b.q.w;
}

bool Same(const std::vector<ClothSphere>& a, const ClothSphere* b, uint32_t count)
{
    if (a.size() != count)
        return false;
    for (uint32_t i = 0; i < count; ++i)
        if (!Same(a[i].centre, b[i].centre) || a[i].radius != b[i].radius)
            return false;
    return true;
}

// The step's working arrays, kept from step to step (and cloth to cloth) on the stepping thread:
// they grow to the largest cloth and the most shapes, and steady steps take nothing from the heap.
struct StepScratch
{
    std::vector<float> weights;
    std::vector<CollisionShape> shapes;
};

StepScratch& Scratch()
{
    thread_local StepScratch scratch;
    return scratch;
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
    WakeUp();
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
    if (!CheckFinite(acceleration, "Cloth::SetExternalAcceleration"))
        return;
    if (!Same(acceleration, m_Acceleration))
        WakeUp();
    m_Acceleration = acceleration;
}

void Cloth::SetGlobalPose(const Pose& pose)
{
    if (!internal::Finite(pose))
        return;
    if (!Same(pose, m_Pose))
        WakeUp();
    m_Pose = pose;
    m_HasTarget = false;
}

void Cloth::SetTargetPose(const Pose& pose)
{
    if (!internal::Finite(pose))
        return;
    if (!Same(pose, m_HasTarget ? m_Target : m_Pose))
        WakeUp();
    m_Target = pose;
    m_HasTarget = true;
}

void Cloth::SetInertiaScale(float linear, float angular)
{
    if (std::isfinite(linear))
        m_LinearInertia = std::clamp(linear, 0.0f, 1.0f);
    if (std::isfinite(angular))
        m_AngularInertia = std::clamp(angular, 0.0f, 1.0f);
}

void Cloth::SetCollisionMassScale(float scale)
{
    if (std::isfinite(scale))
        m_CollisionMassScale = std::max(scale, 0.0f);
}

bool Cloth::SetVirtualParticles(const uint32_t* indices, uint32_t count, const Vec3* weights, uint32_t weightCount)
{
    if ((count != 0 && indices == nullptr) || (weightCount != 0 && weights == nullptr))
        return false;
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t* v = indices + size_t(i) * 4;
        if (v[0] >= m_Particles.size() || v[1] >= m_Particles.size() || v[2] >= m_Particles.size() ||
            v[3] >= weightCount)
        {
            ReportError(kErrorInvalidParameter, "Cloth::SetVirtualParticles: an index beyond the particles or sets",
                        __FILE__, __LINE__);
            return false;
        }
    }
    for (uint32_t i = 0; i < weightCount; ++i)
        if (!internal::Finite(weights[i]))
        {
            ReportError(kErrorInvalidParameter, "Cloth::SetVirtualParticles: a weight is not finite", __FILE__,
                        __LINE__);
            return false;
        }
    m_Virtual.assign(indices, indices + size_t(count) * 4);
    m_VirtualWeights.assign(weights, weights + weightCount);
    return true;
}

bool Cloth::SetMotionConstraints(const ClothSphere* constraints, uint32_t count)
{
    if (count != 0 && (count != m_Particles.size() || constraints == nullptr))
        return false;
    if (!Same(m_Motion, constraints, count))
        WakeUp();
    m_Motion.assign(constraints, constraints + count);
    return true;
}

bool Cloth::SetSeparationConstraints(const ClothSphere* constraints, uint32_t count)
{
    if (count != 0 && (count != m_Particles.size() || constraints == nullptr))
        return false;
    if (!Same(m_Separation, constraints, count))
        WakeUp();
    m_Separation.assign(constraints, constraints + count);
    return true;
}

void Cloth::SetCollisionSpheres(const ClothSphere* spheres, uint32_t count)
{
    if (!Same(m_Spheres, spheres, count))
        WakeUp();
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

void Cloth::MoveFrame()
{
    if (!m_HasTarget)
        return;
    m_HasTarget = false;
    const btTransform from = ToBt(m_Pose), to = ToBt(m_Target);
    m_Pose = m_Target;
    if (m_LinearInertia <= 0 && m_AngularInertia <= 0)
        return;
    // Where the particles were in the old frame, seen from the new one, by the inertia's share.
    const btQuaternion toInverse = to.getRotation().inverse();
    const btQuaternion turn = btQuaternion::getIdentity().slerp(toInverse * from.getRotation(), m_AngularInertia);
    const btVector3 shift = quatRotate(toInverse, from.getOrigin() - to.getOrigin()) * m_LinearInertia;
    for (size_t i = 0; i < m_Particles.size(); ++i)
    {
        if (m_Particles[i].inverseWeight <= 0)
            continue;
        m_Particles[i].position = FromBt(quatRotate(turn, ToBt(m_Particles[i].position)) + shift);
        m_Previous[i].position = FromBt(quatRotate(turn, ToBt(m_Previous[i].position)) + shift);
    }
}

void Cloth::Collide(std::vector<float>& weights)
{
    const size_t n = m_Particles.size();
    m_Touched.assign(n, 0);
    if (m_Spheres.empty())
    {
        for (size_t i = 0; i < n; ++i)
            weights[i] = m_Particles[i].inverseWeight;
        return;
    }
    std::vector<CollisionShape>& shapes = Scratch().shapes;
    shapes.clear();
    shapes.reserve(m_Spheres.size() + m_Capsules.size());
    for (const ClothSphere& s : m_Spheres)
        shapes.push_back({ToBt(s.centre), btVector3(0, 0, 0), s.radius, s.radius});
    for (const auto& [first, second] : m_Capsules)
    {
        const ClothSphere& a = m_Spheres[first];
        const ClothSphere& b = m_Spheres[second];
        shapes.push_back({ToBt(a.centre), ToBt(b.centre) - ToBt(a.centre), a.radius, b.radius});
    }
    btVector3 normal;
    for (size_t i = 0; i < n; ++i)
    {
        ClothParticle& particle = m_Particles[i];
        if (particle.inverseWeight <= 0)
            continue;
        btVector3 p = ToBt(particle.position);
        if (m_Swept)
        {
            // The path of this iteration, from where the particle was before it moved.
            const btVector3 from = ToBt(m_Previous[i].position);
            btScalar first = 2;
            for (const CollisionShape& shape : shapes)
                if (SurfaceDistance(shape, from, normal) >= 0)
                    first = std::min(first, EntryFraction(shape, from, p));
            if (first <= 1)
            {
                p = from + (p - from) * first;
                m_Touched[i] = 1;
            }
        }
        const btVector3 start = ToBt(m_Previous[i].position);
        for (const CollisionShape& shape : shapes)
        {
            const btScalar d = SurfaceDistance(shape, p, normal);
            if (d < 0 && !normal.isZero())
            {
                p -= normal * d;
                m_Touched[i] = 1;
                // Friction: the slide along the surface this iteration shrinks by friction x depth.
                const btVector3 moved = p - start;
                const btVector3 slide = moved - normal * moved.dot(normal);
                const btScalar length = slide.length();
                if (length > btScalar(1e-9))
                    p -= slide * (std::min(length, btScalar(m_Friction) * -d) / length);
            }
        }
        particle.position = FromBt(p);
    }
    // Virtual particles: the push that frees the weighted point, shared by the three particles
    // by weight and inverse weight so that the point moves by exactly that push.
    for (size_t v = 0; v + 3 < m_Virtual.size(); v += 4)
    {
        const uint32_t k[3] = {m_Virtual[v], m_Virtual[v + 1], m_Virtual[v + 2]};
        const btVector3 w = ToBt(m_VirtualWeights[m_Virtual[v + 3]]);
        btScalar denominator = 0;
        for (int j = 0; j < 3; ++j)
            denominator += w[j] * w[j] * m_Particles[k[j]].inverseWeight;
        if (!(denominator > 0))
            continue;
        btVector3 point(0, 0, 0);
        for (int j = 0; j < 3; ++j)
            point += ToBt(m_Particles[k[j]].position) * w[j];
        for (const CollisionShape& shape : shapes)
        {
            const btScalar d = SurfaceDistance(shape, point, normal);
            if (!(d < 0) || normal.isZero())
                continue;
            const btVector3 push = -normal * d;
            point += push;
            for (int j = 0; j < 3; ++j)
            {
                ClothParticle& particle = m_Particles[k[j]];
                const btScalar share = w[j] * particle.inverseWeight / denominator;
                if (share == 0)
                    continue;
                particle.position = FromBt(ToBt(particle.position) + push * share);
                m_Touched[k[j]] = 1;
            }
        }
    }
    // The next iteration's constraints see touching particles heavier.
    const float heavier = 1.0f / (1.0f + m_CollisionMassScale);
    for (size_t i = 0; i < n; ++i)
        weights[i] = m_Particles[i].inverseWeight * (m_Touched[i] != 0 ? heavier : 1.0f);
}

void Cloth::Step(float dt, const Vec3& gravity)
{
    const size_t n = m_Particles.size();
    if (n == 0 || m_Fabric == nullptr)
        return;
    MoveFrame();
    const btQuaternion rotation = ToBt(m_Pose).getRotation();
    btVector3 acceleration = quatRotate(rotation.inverse(), ToBt(m_Acceleration));
    if (m_Gravity)
        acceleration += quatRotate(rotation.inverse(), ToBt(gravity));
    const int iterations = std::clamp(int(std::ceil(m_SolverFrequency * dt)), 1, 64);
    const btScalar h = btScalar(dt) / iterations;
    const btScalar keep = btScalar(1) - std::clamp(m_Damping, 0.0f, 1.0f);
    std::vector<float>& weights = Scratch().weights;
    weights.assign(n, 0.0f);
    const float heavier = 1.0f / (1.0f + m_CollisionMassScale);
    for (size_t i = 0; i < n; ++i)
        weights[i] = m_Particles[i].inverseWeight * (i < m_Touched.size() && m_Touched[i] != 0 ? heavier : 1.0f);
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
            ProjectDistance(m_Particles, weights, c, m_Stiffness[kClothPhaseVertical], false);
        if (m_Stiffness[kClothPhaseBending] > 0)
            for (const ClothDistanceConstraint& c : m_Fabric->m_Bend)
                ProjectDistance(m_Particles, weights, c, m_Stiffness[kClothPhaseBending], false);
        if (m_TetherStiffness > 0)
            for (const ClothDistanceConstraint& c : m_Fabric->m_Tethers)
                ProjectDistance(m_Particles, weights, c, m_TetherStiffness, true);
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
        Collide(weights);
    }
    // Falling asleep: every free particle slower than the sleep velocity for a few steps.
    btScalar fastest = 0;
    for (size_t i = 0; i < n; ++i)
        if (m_Particles[i].inverseWeight > 0)
            fastest = std::max(fastest, (ToBt(m_Particles[i].position) - ToBt(m_Previous[i].position)).length() / h);
    if (m_SleepVelocity > 0 && fastest < m_SleepVelocity)
        m_Sleeping = ++m_QuietSteps >= kClothQuietSteps;
    else
        m_QuietSteps = 0;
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
