/*
 * Places new particles on the surface or vertices of a mesh. SetupParticles copies sub-mesh 0 into
 * plain arrays once per batch, then picks a point for each new particle: the next vertex in turn,
 * a random point in a random triangle, or a random vertex. SetupAt turns that point and its normal
 * into position, velocity, colour and size with the helpers of the base emitter. A particle that
 * finds no valid point stays zero-filled, so it has no energy and the animator's next ageing pass
 * removes it. All random values come from the family's mesh generator, so the order of draws is
 * part of the result.
 */
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/device/VertexChannels.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/modules/particles/legacy/ParticleEmitter.h"

#include <cmath>
#include <vector>

namespace
{
// The mesh as the set-up reads it: positions and normals as three floats (normals may be absent)
// and the indices of sub-mesh 0.
struct MeshSource
{
    std::vector<Vector3f> positions;
    // Either empty or as long as positions, so one vertex index serves both.
    std::vector<Vector3f> normals;
    std::vector<int32_t> indices;
    int topology = 0;

    // Returns false for a null mesh, no sub-mesh, no vertices, no float positions or no indices.
    // Arrays may be partly filled by then, so the caller must test the result before using them.
    bool Load(const Mesh* mesh)
    {
        if (mesh == nullptr || mesh->GetSubMeshCount() < 1 || mesh->GetSubMesh(0).indexCount == 0 ||
            mesh->GetVertexCount() == 0)
            return false;
        const uint32_t count = mesh->GetVertexCount();
        const StrideIterator p = mesh->GetChannelBegin(kShaderChannelVertex, kChannelFormatFloat, 3);
        if (p.data == nullptr)
            return false;
        positions.resize(count);
        const StrideIterator n = mesh->GetChannelBegin(kShaderChannelNormal, kChannelFormatFloat, 3);
        if (n.data != nullptr)
            normals.resize(count);
        for (uint32_t v = 0; v < count; ++v)
        {
            // The stride is in bytes, so the offset is applied before the cast to float.
            const float* a = reinterpret_cast<const float*>(p.data + size_t(v) * size_t(p.stride));
            positions[v] = Vector3f(a[0], a[1], a[2]);
            if (n.data != nullptr)
            {
                const float* b = reinterpret_cast<const float*>(n.data + size_t(v) * size_t(n.stride));
                normals[v] = Vector3f(b[0], b[1], b[2]);
            }
        }
        mesh->GetIndices(indices, 0);
        topology = mesh->GetSubMesh(0).topology;
        return !indices.empty();
    }
    // The sign test comes first because a negative index would turn into a huge size_t.
    bool Valid(int32_t index) const { return index >= 0 && size_t(index) < positions.size(); }
};
} // namespace

MeshParticleEmitter::MeshParticleEmitter(MemLabel label, ObjectCreationMode mode) : ParticleEmitter(label, mode) {}

void MeshParticleEmitter::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, ParticleEmitter::kClassID, &ParticleEmitter::RegisterClassRecord,
                          "MeshParticleEmitter", int32_t(sizeof(MeshParticleEmitter)),
                          &ProduceObjectOfClass<MeshParticleEmitter>, false);
}

void MeshParticleEmitter::Reset()
{
    ParticleEmitter::Reset();
    m_InterpolateTriangles = m_Systematic = false;
    m_MinNormalVelocity = m_MaxNormalVelocity = 0.0f;
}

void MeshParticleEmitter::TransferFields(Transfer& transfer)
{
    ParticleEmitter::TransferFields(transfer);
    TransferField(transfer, "m_InterpolateTriangles", m_InterpolateTriangles);
    TransferField(transfer, "m_Systematic", m_Systematic);
    // Pads after the two one-byte flags so that the floats behind them start aligned.
    transfer.Align();
    TransferField(transfer, "m_MinNormalVelocity", m_MinNormalVelocity);
    TransferField(transfer, "m_MaxNormalVelocity", m_MaxNormalVelocity);
    TransferPPtr(transfer, "m_Mesh", "PPtr<Mesh>", m_Mesh);
}

void MeshParticleEmitter::SetupAt(LegacyParticle& particle, const Vector3f& baseVelocity, const Quaternionf& rotation,
                                  float dt, const Vector3f& point, const Vector3f* normal, const Vector3f& scale) const
{
    ModuleRandom& random = GetLegacyRandom(kLegacyRandomMesh);
    // Assigns position and velocity outright, so it must run before the mesh offset and the normal
    // velocity are added.
    PlaceOnPath(particle, random, baseVelocity, dt);
    // The point is scaled in the mesh's own axes and then rotated; the other order would stretch
    // it along the wrong axes.
    particle.position += RotateVectorByQuat(rotation, Vector3f(point.x * scale.x, point.y * scale.y, point.z * scale.z));
    Vector3f n(0, 0, 0);
    if (normal != nullptr)
    {
        // Normals go through the inverse transpose of rotation × scale.
        const Vector3f scaled(scale.x != 0 ? normal->x / scale.x : 0, scale.y != 0 ? normal->y / scale.y : 0,
                              scale.z != 0 ? normal->z / scale.z : 0);
        // Dividing by the scale keeps the normal perpendicular to a stretched surface: (1, 1, 0)
        // under scale (2, 1, 1) becomes (0.5, 1, 0), about (0.45, 0.89, 0) once normalised.
        n = RotateVectorByQuat(rotation, scaled);
        const float length = Magnitude(n);
        // A zero normal, or one flattened by zero scales, stays zero instead of dividing by zero.
        n = length > 0.0f ? n / length : Vector3f(0, 0, 0);
    }
    // The speed is drawn even without a normal, so the generator advances equally either way. A
    // negative speed sends the particle against the normal.
    particle.velocity += n * LegacyRandomBetween(random, m_MinNormalVelocity, m_MaxNormalVelocity);
    FinishParticle(particle, random, rotation);
    particle.color = 0xFFFFFFFFu;
    particle.size = LegacyRandomBetween(random, minSize, maxSize);
}

void MeshParticleEmitter::SetupParticles(ParticleArray& particles, const Vector3f& baseVelocity,
                                         const Quaternionf& rotation, size_t firstIndex)
{
    const float dt = GetFrameDeltaTime();
    ModuleRandom& random = GetLegacyRandom(kLegacyRandomMesh);
    const Nuvra::Transform* transform = GetTransformPtr();
    const Vector3f scale = transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f(1, 1, 1);
    MeshSource mesh;
    // The cast yields null when the reference is empty or names another class, and Load then
    // reports the mesh as unusable.
    const bool usable = mesh.Load(dynamic_cast<Mesh*>(PPtr<Nuvra::Object>(m_Mesh).Get()));
    const int c = int(mesh.positions.size());
    const bool withNormals = !mesh.normals.empty();

    auto atVertex = [&](LegacyParticle& p, int v) {
        InitParticleEnergy(p, random, dt);
        SetupAt(p, baseVelocity, rotation, dt, mesh.positions[size_t(v)], withNormals ? &mesh.normals[size_t(v)] : nullptr,
                scale);
    };
    // Three vertices weighted a, b, 1 − a − b (two draws, folded into the triangle).
    auto inTriangle = [&](LegacyParticle& p, int32_t i0, int32_t i1, int32_t i2) {
        float a = random.GetFloat(), b = random.GetFloat();
        // Reflects the half of the unit square that lies outside the triangle back into it, which
        // keeps the spread even. Draws 0.75 and 0.5 become 0.25 and 0.5, leaving 0.25 for the
        // third vertex.
        if (a + b > 1.0f)
            a = 1.0f - a, b = 1.0f - b;
        const float w = 1.0f - a - b;
        const Vector3f point = mesh.positions[size_t(i0)] * a + mesh.positions[size_t(i1)] * b + mesh.positions[size_t(i2)] * w;
        Vector3f normal(0, 0, 0);
        if (withNormals)
            normal = mesh.normals[size_t(i0)] * a + mesh.normals[size_t(i1)] * b + mesh.normals[size_t(i2)] * w;
        SetupAt(p, baseVelocity, rotation, dt, point, withNormals ? &normal : nullptr, scale);
    };

    for (size_t i = firstIndex; i < particles.size(); ++i)
    {
        LegacyParticle& p = particles[i];
        if (!usable)
        {
            // Without a usable mesh the particles still appear, at the emitter's own origin and
            // with no velocity along a normal.
            InitParticleEnergy(p, random, dt);
            SetupAt(p, baseVelocity, rotation, dt, Vector3f(0, 0, 0), nullptr, scale);
        }
        else if (m_Systematic)
        {
            // The index outlives the call, so it may lie past the end when the mesh has been
            // replaced by a smaller one.
            if (m_SystematicIndex >= c || m_SystematicIndex < 0)
                m_SystematicIndex = 0;
            atVertex(p, m_SystematicIndex);
            // The next batch continues where this one stops: with 4 vertices the order is 0, 1, 2,
            // 3, 0.
            m_SystematicIndex = (m_SystematicIndex + 1) % c;
        }
        else if (m_InterpolateTriangles && mesh.topology == kPrimitiveTriangles)
        {
            InitParticleEnergy(p, random, dt);
            const uint32_t triangles = uint32_t(mesh.indices.size() / 3);
            if (triangles == 0)
            {
                // Clears the energy that was just drawn, since a particle with energy left would
                // live on without a position.
                p = LegacyParticle{};
                continue;
            }
            // Three indices make a triangle, and an incomplete group at the end is never picked.
            const uint32_t k = random.Get() % triangles;
            const int32_t i0 = mesh.indices[3 * k], i1 = mesh.indices[3 * k + 1], i2 = mesh.indices[3 * k + 2];
            if (!mesh.Valid(i0) || !mesh.Valid(i1) || !mesh.Valid(i2))
            {
                p = LegacyParticle{}; // an index outside the vertices: left for the animator to remove
                continue;
            }
            inTriangle(p, i0, i1, i2);
        }
        else if (m_InterpolateTriangles && mesh.topology == kPrimitiveTriangleStrip)
        {
            InitParticleEnergy(p, random, dt);
            const size_t n = mesh.indices.size();
            // Picks a triangle ending at w, walking past degenerate ones; gives up after as many
            // picks as the strip has triangles.
            size_t found = 0;
            // Fewer than three indices hold no triangle, and the check also keeps n - 2 from being
            // a zero divisor. With 6 indices the walk starts at 2 .. 5.
            for (size_t attempt = 0; n >= 3 && attempt < n && found == 0; ++attempt)
                for (size_t w = 2 + random.Get() % (n - 2); w < n; ++w)
                {
                    const int32_t a = mesh.indices[w - 2], b = mesh.indices[w - 1], d = mesh.indices[w];
                    // Strips repeat an index to join pieces; such a triangle has no area and is
                    // skipped.
                    if (a != b && b != d && a != d)
                    {
                        found = w;
                        break;
                    }
                }
            // A found of 0 means no triangle, because a real one ends at index 2 or later; this
            // test must precede the reads at found - 2.
            if (found == 0 || !mesh.Valid(mesh.indices[found - 2]) || !mesh.Valid(mesh.indices[found - 1]) ||
                !mesh.Valid(mesh.indices[found]))
            {
                p = LegacyParticle{};
                continue;
            }
            inTriangle(p, mesh.indices[found - 2], mesh.indices[found - 1], mesh.indices[found]);
        }
        else if (!m_InterpolateTriangles && c > 0)
        {
            const int v = int(random.Get() % uint32_t(c));
            atVertex(p, v);
        }
        else
            continue; // another topology: stays zero-filled
        // Reached by placed particles only; those that left the loop early would pull the bounds
        // towards the origin.
        GetUpdateData().Encapsulate(p.position);
    }
}
