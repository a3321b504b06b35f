/*
 * Places newly created particles and steers them by the chosen shape, and estimates the box their
 * flight can cover. `Awake` links the module to its mesh, fills the cache and seeds the generator;
 * `Start` then draws a point and a direction per particle and hands both to `PlaceParticle`, which
 * turns them into buffer values. Mesh shapes draw from the cached vertices and triangles, which
 * are rebuilt or emptied when the mesh sends a notice. `CalculateBounds` repeats the shape cases
 * without random draws, so a change to a shape in `Start` needs its counterpart there.
 */
#include "engine/modules/particles/ShapeModule.h"

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Geometry/MinMaxAABB.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Objects/Component.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/device/VertexChannels.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/modules/particles/MinMaxGradient.h"
#include "engine/modules/particles/ParticleBuffer.h"
#include "engine/modules/particles/ParticleSystemState.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kTwoPi = 6.2831853f;

// Vectors of length 1e-5 or less become zero instead of being divided by a length near 0, so a
// caller may get a zero direction back.
Vector3f NormalizedOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 1e-5f ? v / length : Vector3f(0, 0, 0);
}
} // namespace

ShapeModule::ShapeModule()
    : ParticleSystemModule(true), type(kCone), radius(1.0f), angle(25.0f), length(5.0f), boxX(1.0f), boxY(1.0f),
      boxZ(1.0f), arc(360.0f), placementMode(0), m_Mesh(0), randomDirection(false),
      m_MeshUser(std::make_unique<MeshUserNode>())
{
    // The node carries a raw pointer to this module, which stays valid because the class can't be
    // copied and the destructor unlinks the node.
    m_MeshUser->owner = this;
    m_MeshUser->notify = &NotifyFromMesh;
}

ShapeModule::~ShapeModule()
{
    // The node must leave the mesh's list before `m_MeshUser` frees it, or the mesh would keep a
    // pointer to freed memory.
    Cleanup();
}

// Static callback for the mesh's user list: `owner` is the module pointer stored by the
// constructor. Messages are told apart by address, so only the two global identifiers themselves
// match, not copies of them.
void ShapeModule::NotifyFromMesh(void* owner, const MessageIdentifier& message, Mesh&)
{
    // The notice goes to the owning system's handlers; a module without one acts on it itself.
    auto* module = static_cast<ShapeModule*>(owner);
    if (module->m_System != nullptr)
    {
        MessageData data;
        module->m_System->SendMessageToSelf(message, data);
    }
    else if (&message == &kOnDidModifyMeshDelete)
        module->DidDeleteMesh();
    else if (&message == &kOnDidModifyMesh)
        module->BuildMeshCache();
}

void ShapeModule::ResetSeed(const ParticleSystemSettings& settings)
{
    // Seed 0 means "pick one": a fresh seed is fetched. Any other value restarts the same sequence
    // each time.
    m_Random.SetSeed(settings.randomSeed != 0 ? settings.randomSeed : GetNextRandomSeed());
}

void ShapeModule::Awake(Nuvra::Component* system, const ParticleSystemSettings& settings)
{
    // The single user node has to leave the old mesh's list before it is added to the new one.
    Cleanup();
    m_System = system;
    // `m_Mesh` is an instance ID. If it resolves to nothing or to an object of another type, the
    // pointer is null and `BuildMeshCache` leaves the cache empty.
    m_MeshPtr = dynamic_cast<Mesh*>(PPtr<Nuvra::Object>(m_Mesh).Get());
    if (m_MeshPtr != nullptr)
        m_MeshPtr->AddObjectUser(*m_MeshUser);
    BuildMeshCache();
    ResetSeed(settings);
}

void ShapeModule::Cleanup()
{
    // Runs also for a node that was never added or has already been removed (first awake,
    // destruction after a delete notice), so the call has to accept an unlinked node. `m_MeshPtr`
    // and the cache are left as they are.
    Mesh::RemoveObjectUser(*m_MeshUser);
}

void ShapeModule::ClearMeshCache()
{
    m_Vertices.clear();
    m_Triangles.clear();
    m_TotalArea = 0.0f;
    // Zero bounds shrink the mesh shape to a point in `CalculateBounds` until a cache is built
    // again.
    m_MeshBoundsMin = m_MeshBoundsMax = Vector3f(0, 0, 0);
}

void ShapeModule::DidDeleteMesh()
{
    Cleanup();
    // `m_Mesh` keeps its ID, so the next `Awake` tries to resolve it again.
    m_MeshPtr = nullptr;
    ClearMeshCache();
}

// Rebuilds the cache from sub-mesh 0 only. It is emptied first, so every early return leaves a
// state that `CanEmit` and `Start` recognise as having nothing to emit from.
void ShapeModule::BuildMeshCache()
{
    ClearMeshCache();
    Mesh* mesh = m_MeshPtr;
    if (mesh == nullptr || mesh->GetSubMeshCount() < 1)
        return;
    std::vector<int32_t> triangles;
    const int topology = mesh->GetSubMesh(0).topology;
    if (topology != kPrimitiveTriangles && topology != kPrimitiveTriangleStrip)
        return;
    mesh->GetSubMeshTriangles(triangles, 0);
    const uint32_t vertexCount = mesh->GetVertexCount();
    // `MeshTriangle` stores 16-bit indices: with 65536 vertices the last index is 65535 and still
    // fits, while one vertex more would wrap to 0.
    if (vertexCount == 0 || vertexCount > 65536 || triangles.size() < 3)
        return;
    std::vector<Vector3f> positions(vertexCount);
    mesh->CopyPositionsOut(positions.data());
    m_Vertices.resize(vertexCount);
    // A mesh without float normals gives null data here. Its vertices then keep a zero normal, and
    // `PlaceParticle` turns that into zero velocity unless the direction is random.
    const StrideIterator normals = mesh->GetChannelBegin(kShaderChannelNormal, kChannelFormatFloat, 3);
    std::vector<ColorRGBA32> colors;
    if ((mesh->GetAvailableChannels() & (1u << kShaderChannelColor)) != 0)
    {
        colors.resize(vertexCount);
        mesh->CopyColors32Out(colors.data());
    }
    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        MeshVertex& out = m_Vertices[v];
        out.position = positions[v];
        out.normal = Vector3f(0, 0, 0);
        if (normals.data != nullptr)
        {
            const float* n = reinterpret_cast<const float*>(normals.data + size_t(v) * size_t(normals.stride));
            out.normal = Vector3f(n[0], n[1], n[2]);
        }
        // White stands in for missing vertex colors, as the factor that leaves the particle's own
        // color unchanged.
        out.color = colors.empty() ? 0xFFFFFFFFu : colors[v].GetUInt32();
    }
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
    {
        const int32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // Must come before the position lookups and the 16-bit casts below, since a bad index
        // would read outside `positions`.
        if (a < 0 || b < 0 || c < 0 || uint32_t(a) >= vertexCount || uint32_t(b) >= vertexCount ||
            uint32_t(c) >= vertexCount)
            continue;
        const Vector3f& p0 = positions[size_t(a)];
        MeshTriangle triangle;
        // Half the length of the cross product of two edges: (0,0,0), (2,0,0), (0,3,0) gives 0.5 *
        // 6 = 3.
        triangle.area = 0.5f * Magnitude(Cross(positions[size_t(b)] - p0, positions[size_t(c)] - p0));
        triangle.index[0] = uint16_t(a);
        triangle.index[1] = uint16_t(b);
        triangle.index[2] = uint16_t(c);
        m_Triangles.push_back(triangle);
    }
    // Largest first, so the linear search in `PointOnMesh` tends to stop early. The stable sort
    // keeps mesh order among equal areas, so a given seed picks the same triangles again.
    std::stable_sort(m_Triangles.begin(), m_Triangles.end(),
                     [](const MeshTriangle& x, const MeshTriangle& y) { return x.area > y.area; });
    // Summed after sorting, in the order `PointOnMesh` adds the areas, so both sums round alike
    // and the search can reach its target.
    for (const MeshTriangle& triangle : m_Triangles)
        m_TotalArea += triangle.area;
    const AABB& bounds = mesh->GetBounds();
    m_MeshBoundsMin = bounds.m_Center - bounds.m_Extent;
    m_MeshBoundsMax = bounds.m_Center + bounds.m_Extent;
}

void ShapeModule::Validate()
{
    type = std::clamp(type, 0, 12);
    placementMode = std::clamp(placementMode, 0, 2);
    angle = std::clamp(angle, 0.0f, 90.0f);
    arc = std::clamp(arc, 0.0f, 360.0f);
    // Spheres and circles take their direction from the position, so a radius of 0 would leave
    // them without one.
    radius = std::max(radius, 0.01f);
    length = std::max(length, 0.0f);
    boxX = std::max(boxX, 0.0f);
    boxY = std::max(boxY, 0.0f);
    boxZ = std::max(boxZ, 0.0f);
}

bool ShapeModule::CanEmit() const
{
    // Only an enabled mesh shape depends on the cache. Both lists are checked because vertices can
    // be present while every triangle was rejected.
    return !enabled || type != kMesh || (!m_Vertices.empty() && !m_Triangles.empty());
}

// Uniform over the unit sphere: equal steps in z cut bands of equal area, so z is drawn evenly and
// the angle separately. The draw order is part of what a seed reproduces.
Vector3f ShapeModule::RandomUnitVector()
{
    const float z = 1.0f - 2.0f * m_Random.GetFloat();
    const float theta = kTwoPi * (1.0f - m_Random.GetFloat());
    // Rounding could push 1 - z * z just below 0, where the square root would be NaN.
    const float r = std::sqrt(std::max(1.0f - z * z, 0.0f));
    return Vector3f(r * std::cos(theta), r * std::sin(theta), z);
}

// Uniform over the unit disc's area. The square root offsets the smaller area near the centre: a
// draw of 0.75 gives rho = sqrt(0.25) = 0.5, and a quarter of the area lies within that radius.
void ShapeModule::RandomDisc(float& x, float& y)
{
    const float theta = kTwoPi * (1.0f - m_Random.GetFloat());
    const float rho = std::sqrt(1.0f - m_Random.GetFloat());
    x = rho * std::cos(theta);
    y = rho * std::sin(theta);
}

// Picks a triangle with a chance proportional to its area, then a point in it, and blends
// position, normal and color with the same weights. Needs at least one cached triangle, which
// `Start` checks before calling.
void ShapeModule::PointOnMesh(Vector3f& p, Vector3f& d, uint32_t& color, bool edge)
{
    // With areas 3 and 1 the total is 4. A target of 3.5 passes over the first triangle (sum 3)
    // and stops at the second (sum 4).
    const float target = (1.0f - m_Random.GetFloat()) * m_TotalArea;
    const MeshTriangle* picked = &m_Triangles[0];
    float sum = 0.0f;
    for (const MeshTriangle& triangle : m_Triangles)
    {
        sum += triangle.area;
        if (sum >= target)
        {
            picked = &triangle;
            break;
        }
    }
    float a = m_Random.GetFloat(), b = m_Random.GetFloat();
    // Two free draws cover a parallelogram; folding the outer half back keeps the point inside the
    // triangle and evenly spread. 0.7 and 0.6 become 0.3 and 0.4, leaving c = 0.3.
    if (a + b > 1.0f)
    {
        a = 1.0f - a;
        b = 1.0f - b;
    }
    float c = 1.0f - a - b;
    // Moves the point onto an edge by sharing one corner's weight between the other two, so the
    // weights still add up to 1: a 0.2, b 0.4, c 0.4 becomes 0.4, 0, 0.6.
    if (edge)
    {
        if ((m_Random.Get() & 1u) != 0)
        {
            a += b / 2;
            c += b / 2;
            b = 0;
        }
        else
        {
            b += a / 2;
            c += a / 2;
            a = 0;
        }
    }
    const MeshVertex& v0 = m_Vertices[picked->index[0]];
    const MeshVertex& v1 = m_Vertices[picked->index[1]];
    const MeshVertex& v2 = m_Vertices[picked->index[2]];
    p = v0.position * a + v1.position * b + v2.position * c;
    d = v0.normal * a + v1.normal * b + v2.normal * c;
    const ColorRGBAf c0 = ColorRGBA32::FromUInt32(v0.color).ToColorRGBAf();
    const ColorRGBAf c1 = ColorRGBA32::FromUInt32(v1.color).ToColorRGBAf();
    const ColorRGBAf c2 = ColorRGBA32::FromUInt32(v2.color).ToColorRGBAf();
    const ColorRGBAf mixed(c0.r * a + c1.r * b + c2.r * c, c0.g * a + c1.g * b + c2.g * c,
                           c0.b * a + c1.b * b + c2.b * c, c0.a * a + c1.a * b + c2.a * c);
    color = ColorRGBA32(mixed).GetUInt32();
}

// Turns a shape-space point and direction into buffer values. The particle's position and velocity
// must be set beforehand: the point is added to the position, and of the velocity only its length,
// the speed, survives.
void ShapeModule::PlaceParticle(const ParticleSystemState& state, ParticleBuffer& buffer, size_t i, Vector3f p,
                                Vector3f d, bool useRandomDirection, const Matrix4x4f& emitterMatrix)
{
    if (useRandomDirection)
        d = RandomUnitVector();
    // Cone directions and position-based ones arrive with varying lengths; without this step the
    // length would alter the speed.
    d = NormalizedOrZero(d);
    p = Scale(p, state.emitterScale);
    p = emitterMatrix.MultiplyVector3(p);
    buffer.position[i] += p;
    const float speed = Magnitude(buffer.velocity[i]);
    buffer.velocity[i] = emitterMatrix.MultiplyVector3(d * speed);
    if (buffer.HasAxisOfRotation())
    {
        // The axis is perpendicular to the direction within the xy plane. A direction along z
        // gives none, so the transformed offset is tried next, then the y axis. With d = (0,0,1)
        // and p = (2,0,0) the result is (0,1,0).
        Vector3f axis(-d.y, d.x, 0);
        if (SqrMagnitude(axis) <= 0.01f)
            axis = Vector3f(-p.y, p.x, 0);
        if (SqrMagnitude(axis) <= 0.01f)
            axis = Vector3f(0, 1, 0);
        buffer.axisOfRotation[i] = Normalize(axis);
    }
}

// Handles the particles from `first` to the end of the buffer and leaves earlier ones untouched.
// Each case sets a point `p` and a direction `d` that need not be unit length.
void ShapeModule::Start(const ParticleSystemState& state, ParticleBuffer& buffer, const Matrix4x4f& emitterMatrix,
                        size_t first)
{
    const float A = angle * kTwoPi / 360.0f;
    const float sinA = std::sin(A), cosA = std::cos(A);
    const float arcRad = arc * kTwoPi / 360.0f;
    const size_t count = buffer.GetCount();
    for (size_t i = first; i < count; ++i)
    {
        Vector3f p(0, 0, 0), d(0, 0, 1);
        // Tells `PlaceParticle` to replace the direction by one from the whole sphere. Cases that
        // apply the randomness themselves set it back to false.
        bool general = randomDirection;
        switch (type)
        {
        case kSphere:
        case kHemisphere: {
            const Vector3f v = RandomUnitVector();
            // The cube root spreads points evenly through the volume: a draw of 0.125 gives half
            // the radius, which encloses an eighth of the sphere.
            p = v * (radius * std::pow(m_Random.GetFloat(), 0.33333334f));
            if (type == kHemisphere)
                p.z = std::fabs(p.z);
            // Copied after the mirroring, so hemisphere particles head outward and never below the
            // base.
            d = p;
            break;
        }
        case kSphereShell:
        case kHemisphereShell:
            p = RandomUnitVector() * radius;
            if (type == kHemisphereShell)
                p.z = std::fabs(p.z);
            d = p;
            break;
        case kCone: {
            float qx, qy;
            RandomDisc(qx, qy);
            p = Vector3f(radius * qx, radius * qy, 0);
            // By default the base point also sets the tilt: straight along z at the centre, the
            // full angle at the rim. Random direction draws a second point for the tilt, so
            // position and direction no longer depend on each other but stay within the cone.
            if (randomDirection)
                RandomDisc(qx, qy);
            d = Vector3f(sinA * qx, sinA * qy, cosA);
            general = false;
            break;
        }
        case kBox: {
            // x, y, z from successive draws (an argument list would leave their order open).
            const float u1 = m_Random.GetFloat();
            const float u2 = m_Random.GetFloat();
            const float u3 = m_Random.GetFloat();
            p = Vector3f(boxX / 2 * (1 - 2 * u1), boxY / 2 * (1 - 2 * u2), boxZ / 2 * (1 - 2 * u3));
            d = Vector3f(0, 0, 1);
            break;
        }
        case kMesh: {
            // The particle keeps the values it came with; this also guards the modulo by the
            // vertex count and the triangle lookup below.
            if (m_Vertices.empty() || m_Triangles.empty())
                continue;
            uint32_t meshColor = 0xFFFFFFFFu;
            if (placementMode == 0)
            {
                // Each vertex is equally likely whatever the size of its triangles, so densely
                // modelled areas emit more.
                const MeshVertex& v = m_Vertices[m_Random.Get() % uint32_t(m_Vertices.size())];
                p = v.position;
                d = v.normal;
                meshColor = v.color;
            }
            else
                PointOnMesh(p, d, meshColor, placementMode == 1);
            PlaceParticle(state, buffer, i, p, d, general, emitterMatrix);
            buffer.color[i] = MultiplyPackedColor32(buffer.color[i], meshColor);
            // The particle has been placed already; reaching the shared call below would add its
            // offset twice.
            continue;
        }
        case kConeShell: {
            const float theta = kTwoPi * (1.0f - m_Random.GetFloat());
            Vector3f c = NormalizedOrZero(Vector3f(std::cos(theta), std::sin(theta), 0));
            p = Vector3f(radius * c.x, radius * c.y, 0);
            if (randomDirection)
                RandomDisc(c.x, c.y);
            d = Vector3f(sinA * c.x, sinA * c.y, cosA);
            general = false;
            break;
        }
        case kConeVolume:
        case kConeVolumeShell: {
            float qx, qy;
            if (type == kConeVolume)
                RandomDisc(qx, qy);
            else
            {
                const float theta = kTwoPi * (1.0f - m_Random.GetFloat());
                const Vector3f c = NormalizedOrZero(Vector3f(std::cos(theta), std::sin(theta), 0));
                qx = c.x;
                qy = c.y;
            }
            // The cone direction is needed for the point itself, so it is computed even when
            // `PlaceParticle` replaces it later.
            d = Vector3f(sinA * qx, sinA * qy, cosA);
            p = Vector3f(radius * qx, radius * qy, 0);
            const float u = m_Random.GetFloat();
            const float dl = Magnitude(d);
            // Moves the point a share of `length` along its own slant. At an angle of 90 the
            // direction nearly vanishes on the axis, and the test avoids dividing by it.
            if (dl > 1e-5f)
                p += d * (length * u / dl);
            break;
        }
        case kCircle: {
            const float theta = arcRad * (1.0f - m_Random.GetFloat());
            const float u = m_Random.GetFloat();
            // Linear in the draw, unlike `RandomDisc`, so particles gather toward the centre:
            // radius 2 and u = 0.25 give about 1.5.
            const float rho = 1e-5f * u + radius * (1.0f - u);
            p = Vector3f(rho * std::cos(theta), rho * std::sin(theta), 0);
            d = p;
            break;
        }
        case kCircleEdge: {
            const float theta = arcRad * (1.0f - m_Random.GetFloat());
            p = Vector3f(radius * std::cos(theta), radius * std::sin(theta), 0);
            d = p;
            break;
        }
        default:
            p = Vector3f(radius * (1 - 2 * m_Random.GetFloat()), 0, 0);
            d = Vector3f(0, 1, 0);
            break;
        }
        PlaceParticle(state, buffer, i, p, d, general, emitterMatrix);
    }
}

// Works in three steps: the box of start points, its scaling, then the stretch by the distance
// travelled. The result is added to what `box` already holds.
void ShapeModule::CalculateBounds(MinMaxAABB& box, const Vector3f& scale, float nearTravel, float farTravel) const
{
    const float r = radius;
    const float A = angle * kTwoPi / 360.0f;
    const float sinA = std::sin(A);
    Vector3f lo(-r, -r, -r), hi(r, r, r);
    switch (type)
    {
    case kHemisphere:
    case kHemisphereShell:
        lo = Vector3f(-r, -r, 0);
        break;
    case kCone:
    case kConeShell:
        lo = Vector3f(-r, -r, 0);
        hi = Vector3f(r, r, 0);
        break;
    case kBox:
        hi = Vector3f(boxX / 2, boxY / 2, boxZ / 2);
        lo = -hi;
        break;
    case kMesh:
        lo = m_MeshBoundsMin;
        hi = m_MeshBoundsMax;
        break;
    case kConeVolume:
    case kConeVolumeShell: {
        // The rim moves outward by length * sinA: radius 1, length 4 and angle 30 give a
        // half-width of 3.
        const float g = r + length * sinA;
        lo = Vector3f(-g, -g, 0);
        hi = Vector3f(g, g, length * std::cos(A));
        break;
    }
    // Covers the full circle whatever the arc, with a little thickness so the box isn't flat.
    case kCircle:
    case kCircleEdge:
        lo = Vector3f(-r, -r, -0.1f);
        hi = Vector3f(r, r, 0.1f);
        break;
    case kSingleSidedEdge:
        lo = Vector3f(-r, -0.1f, -0.1f);
        hi = Vector3f(r, 0.1f, 0.1f);
        break;
    default:
        break;
    }
    lo = Scale(lo, scale);
    hi = Scale(hi, scale);
    // Limits of the direction per axis: dx, dy and dz are the largest components, e the smallest
    // in x and y, ez the smallest in z. They start as "any direction", and the branches below
    // narrow them to what `Start` can produce.
    float dx = 1, dy = 1, dz = 1, e = -1, ez = -1;
    float n = nearTravel, f = farTravel;
    const bool cone = type == kCone || type == kConeShell;
    if (randomDirection)
    {
        if (cone)
        {
            dx = dy = sinA;
            e = -sinA;
            ez = 0;
        }
        else
        {
            // Directions point every way here, so the sign of the distance says nothing; a far
            // distance of -10 would otherwise widen neither side.
            n = std::fabs(n);
            f = std::fabs(f);
        }
    }
    else if (type == kHemisphere || type == kHemisphereShell)
        ez = 0;
    else if (cone || type == kConeVolume || type == kConeVolumeShell)
    {
        dx = dy = sinA;
        e = -sinA;
        ez = 0;
    }
    else if (type == kBox)
    {
        dx = dy = 0;
        dz = 1;
        e = ez = 0;
    }
    else if (type == kSingleSidedEdge)
    {
        dx = dz = 0;
        dy = 1;
        e = ez = 0;
    }
    Vector3f outLo, outHi;
    // For a cone of radius 1 and angle 30 with distances 0 and 10 at scale 1, x runs from -1 - 5 =
    // -6 to 6 and z from 0 to 10.
    outLo.x = std::min({n * dx, n * e, lo.x + std::min(f * e, 0.0f)});
    outLo.y = std::min({n * dy, n * e, lo.y + std::min(f * e, 0.0f)});
    outLo.z = std::min({n * dz, n * ez, lo.z + std::min(f * ez, 0.0f)});
    outHi.x = std::max({hi.x + std::max(f * dx, 0.0f), n * dx, n * e});
    outHi.y = std::max({hi.y + std::max(f * dy, 0.0f), n * dy, n * e});
    outHi.z = std::max({hi.z + std::max(f * dz, 0.0f), n * dz, n * ez});
    box.Encapsulate(outLo);
    box.Encapsulate(outHi);
}

void ShapeModule::TransferFields(Transfer& transfer)
{
    if (!BeginModule(transfer, "ShapeModule"))
        return;
    transfer.SetVersion(2);
    TransferField(transfer, "type", type);
    TransferField(transfer, "radius", radius);
    TransferField(transfer, "angle", angle);
    TransferField(transfer, "length", length);
    TransferField(transfer, "boxX", boxX);
    TransferField(transfer, "boxY", boxY);
    TransferField(transfer, "boxZ", boxZ);
    TransferField(transfer, "arc", arc);
    TransferField(transfer, "placementMode", placementMode);
    TransferPPtr(transfer, "m_Mesh", "PPtr<Mesh>", m_Mesh);
    TransferField(transfer, "randomDirection", randomDirection);
    transfer.Align();
    // Data of version 1 or older gets random direction for the plain cone. This has to follow the
    // transfers of `type` and `randomDirection`, since it reads one and overrides the other.
    if (transfer.IsStoredVersionAtMost(1) && type == kCone)
        randomDirection = true;
    EndModule(transfer);
}
