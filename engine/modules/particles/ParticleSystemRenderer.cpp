/*
 * Draws the particles of the system on this object, and of the systems collected below it, as
 * quads or mesh copies written into the device's dynamic vertex buffer. A draw first syncs the
 * particle jobs, then takes the camera frame, gathers, sorts and fills the per-particle arrays in
 * `PrepareParticles`, and writes and draws the vertices chunk by chunk. `RenderBatch` follows the
 * same path but lets several renderers share one chunk. Mesh mode works from copies of up to four
 * meshes held in `m_MeshCache`, whose entries are linked to their meshes so that a deleted mesh is
 * dropped. Bounds arrive through `SetLocalAABB` and are handed on by the renderer update.
 */
#include "engine/modules/particles/ParticleSystemRenderer.h"

#include "engine/core/Geometry/AABBUtility.h"
#include "engine/core/Geometry/MinMaxAABB.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/device/DynamicVBO.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/VertexChannels.h"
#include "engine/gfx/mesh/VertexData.h"
#include "engine/gfx/device/MeshVertexFormat.h"
#include "engine/gfx/device/VertexDeclarationCache.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/renderers/RenderNode.h"
#include "engine/gfx/renderloops/SceneShaderWarmUp.h"
#include "engine/modules/particles/MinMaxGradient.h"
#include "engine/modules/particles/ParticleRandom.h"
#include "engine/modules/particles/ParticleRenderArrays.h"
#include "engine/modules/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Position, normal, colour, first texture coordinate, tangent.
constexpr uint32_t kParticleQuadChannels = 0x8F;

// A particle's index before sorting and its key as raw float bits, so the sort compares plain
// integers.
struct SortEntry
{
    uint32_t index;
    uint32_t key;
};

// Among floats of one sign the bits order by magnitude (1.0f is 0x3F800000, 2.0f is 0x40000000),
// and a set sign bit puts negatives above positives. The comparison in `SortParticles` rests on
// both facts.
uint32_t FloatBits(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return bits;
}

// Depth first, each parent before its children. A child that has its own renderer, or no particle
// system, ends the descent there: systems further below it are not reached through it.
void CollectDescendants(Nuvra::Transform& transform, std::vector<ParticleSystem*>& out)
{
    for (int c = 0; c < transform.GetChildrenCount(); ++c)
    {
        Nuvra::Transform& child = transform.GetChild(c);
        Nuvra::GameObject* go = child.GetGameObjectPtr();
        if (go == nullptr || go->QueryComponentByClassID(ParticleSystemRenderer::kClassID) != nullptr)
            continue;
        auto* system = static_cast<ParticleSystem*>(go->QueryComponentByClassID(ParticleSystem::kClassID));
        if (system == nullptr)
            continue;
        out.push_back(system);
        CollectDescendants(child, out);
    }
}

// The frame (column) and row of a sheet position, with the next frame's.
struct SheetCorners
{
    // Left and right u, bottom and top v of the current frame; the fields with a leading n are the
    // next frame's, and `blend` is the fraction of the way towards it.
    float u0, u1, vb, vt;
    float nu0, nu1, nvb, nvt;
    float blend;
};

// With 4 x 2 tiles and a sheet position of 0.7, g is 5.6: frame 5 with blend 0.6, column 1, row 1,
// so u runs from 0.25 to 0.5 and v from 0 to 0.5. Row 0 is the top of the texture because v is
// counted down from 1.
SheetCorners ComputeSheet(const ParticleRenderArrays& arrays, size_t i, int tx, int ty)
{
    // Without a sheet both frames cover the whole texture and nothing is blended.
    SheetCorners s{0, 1, 0, 1, 0, 1, 0, 1, 0};
    if (!arrays.hasSheet)
        return s;
    const float frames = float(tx) * float(ty);
    const float g = frames * arrays.sheet[i];
    // Zero or negative positions take frame 0, so the modulo in `place` never sees a negative
    // frame.
    const float whole = g > 0.0f ? std::floor(g) : 0.0f;
    s.blend = g - whole;
    const int64_t n = int64_t(whole);
    auto place = [&](int64_t frame, float& u0, float& u1, float& vb, float& vt) {
        const int64_t column = frame % tx;
        const int64_t row = frame / tx;
        u0 = float(column) / float(tx);
        u1 = u0 + 1.0f / float(tx);
        vb = 1.0f - 1.0f / float(ty) - float(row) / float(ty);
        vt = vb + 1.0f / float(ty);
    };
    place(n, s.u0, s.u1, s.vb, s.vt);
    // The frame after the last is not wrapped here. With 4 x 2 tiles, frame 8 is column 0, row 2,
    // with v from -0.5 to 0; on a repeating texture that shows row 0 again.
    place(n + 1, s.nu0, s.nu1, s.nvb, s.nvt);
    return s;
}
} // namespace

ParticleSystemRenderer::ParticleSystemRenderer(MemLabel label, ObjectCreationMode mode)
    : Renderer(kRendererParticleSystem, label, mode), m_RenderMode(kRenderBillboard), m_SortMode(kSortNone),
      m_MaxParticleSize(0.5f), m_CameraVelocityScale(0.0f), m_VelocityScale(0.0f), m_LengthScale(2.0f),
      m_SortingFudge(0.0f), m_NormalDirection(1.0f), m_Meshes{0, 0, 0, 0}
{
    // Stays unrenderable until `UpdateRenderer` finds a particle system on the object.
    m_Renderable = false;
    for (MeshCacheEntry& entry : m_MeshCache)
    {
        // Each link holds a raw pointer back to this renderer. It is set once here and survives
        // `ClearMeshEntry`, so an entry can be linked again without further setup.
        entry.link.owner = this;
        entry.link.notify = &NotifyMesh;
    }
}

// Clears again in case `CleanupBeforeDestroy` did not run; a second pass finds nothing linked. A
// link left in a mesh would call `NotifyMesh` with a dead owner.
ParticleSystemRenderer::~ParticleSystemRenderer()
{
    for (int i = 0; i < 4; ++i)
        ClearMeshEntry(i);
}

void ParticleSystemRenderer::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Renderer::kClassID, &Renderer::RegisterClassRecord, "ParticleSystemRenderer",
                          int32_t(sizeof(ParticleSystemRenderer)), &ProduceObjectOfClass<ParticleSystemRenderer>, false);
}

void ParticleSystemRenderer::InitializeClass() {}

// Messages are told apart by address, not by content. Anything but a mesh deletion leaves the
// cache as it is.
void ParticleSystemRenderer::NotifyMesh(void* owner, const MessageIdentifier& message, Mesh& mesh)
{
    if (&message == &kOnDidModifyMeshDelete)
        static_cast<ParticleSystemRenderer*>(owner)->ForgetMesh(mesh);
}

// Serves reading and writing alike, so the order of the calls is the order in which the fields are
// carried, the base class's first.
void ParticleSystemRenderer::TransferFields(Transfer& transfer)
{
    Renderer::TransferFields(transfer);
    TransferField(transfer, "m_RenderMode", m_RenderMode);
    TransferField(transfer, "m_MaxParticleSize", m_MaxParticleSize);
    TransferField(transfer, "m_CameraVelocityScale", m_CameraVelocityScale);
    TransferField(transfer, "m_VelocityScale", m_VelocityScale);
    TransferField(transfer, "m_LengthScale", m_LengthScale);
    TransferField(transfer, "m_SortingFudge", m_SortingFudge);
    TransferField(transfer, "m_NormalDirection", m_NormalDirection);
    TransferField(transfer, "m_SortMode", m_SortMode);
    static const char* const kNames[4] = {"m_Mesh", "m_Mesh1", "m_Mesh2", "m_Mesh3"};
    for (int i = 0; i < 4; ++i)
        TransferPPtr(transfer, kNames[i], "PPtr<Mesh>", m_Meshes[i]);
    // Only values that were just read can be out of range, so only then are they clamped.
    if (transfer.IsReading())
        CheckConsistency();
}

void ParticleSystemRenderer::CheckConsistency()
{
    Renderer::CheckConsistency();
    // The negated test also catches NaN, which fails every comparison and so becomes 0 like a
    // negative value.
    if (!(m_MaxParticleSize > 0.0f))
        m_MaxParticleSize = 0.0f;
    // Clamps to 0..1; NaN fails the comparison and becomes 0. `WriteQuads` turns this value into
    // an angle between 0 and 90 degrees.
    m_NormalDirection = m_NormalDirection >= 0.0f ? std::min(m_NormalDirection, 1.0f) : 0.0f;
}

// The defaults match those in the constructor, so a changed default belongs in both places.
void ParticleSystemRenderer::Reset()
{
    Renderer::Reset();
    m_RenderMode = kRenderBillboard;
    m_SortMode = kSortNone;
    m_MaxParticleSize = 0.5f;
    m_CameraVelocityScale = 0.0f;
    m_VelocityScale = 0.0f;
    m_LengthScale = 2.0f;
    m_SortingFudge = 0.0f;
    m_NormalDirection = 1.0f;
    std::fill(m_Meshes, m_Meshes + 4, 0);
    m_ParticleBounds = AABB::zero;
}

// The cache is built from the mesh ids, so this has to wait until they have been loaded.
void ParticleSystemRenderer::OnAfterLoad(int mode)
{
    Renderer::OnAfterLoad(mode);
    RebuildMeshCache();
}

// Unlinks from the meshes while this object is still whole, before the base class tears down its
// part.
void ParticleSystemRenderer::CleanupBeforeDestroy()
{
    for (int i = 0; i < 4; ++i)
        ClearMeshEntry(i);
    Renderer::CleanupBeforeDestroy();
}

// Returns an entry to its unused state. A null `mesh` marks the end of the filled entries for
// `GetCachedMeshCount` and `ChooseMeshLayout`, and a uv dimension of 0 marks a missing channel.
void ParticleSystemRenderer::ClearMeshEntry(int index)
{
    MeshCacheEntry& entry = m_MeshCache[index];
    if (entry.link.IsLinked())
        Mesh::RemoveObjectUser(entry.link);
    entry.mesh = nullptr;
    entry.indices.clear();
    entry.positions.clear();
    entry.normals.clear();
    entry.tangents.clear();
    entry.colors.clear();
    for (int j = 0; j < 4; ++j)
    {
        entry.uvs[j].clear();
        entry.uvDimensions[j] = 0;
    }
}

// Copies the vertex data out of each mesh, filling the entries from the front without gaps: with
// ids {none, A, none, B}, A lands in entry 0 and B in entry 1. Readers stop at the first empty
// entry, so a gap would hide the meshes behind it. Changed ids take effect only when this runs
// again.
void ParticleSystemRenderer::RebuildMeshCache()
{
    for (int i = 0; i < 4; ++i)
        ClearMeshEntry(i);
    int next = 0;
    for (int32_t id : m_Meshes)
    {
        // An unset id and an object of another type both give null here and are skipped. So is a
        // mesh without exactly one submesh, since an entry keeps a single index list.
        auto* mesh = dynamic_cast<Mesh*>(PPtr<Nuvra::Object>(id).Get());
        if (mesh == nullptr || mesh->GetSubMeshCount() != 1)
            continue;
        MeshCacheEntry& entry = m_MeshCache[next++];
        entry.mesh = mesh;
        const int topology = mesh->GetSubMesh(0).topology;
        // Lines, points and other topologies leave the index list empty, and `ChooseMeshLayout`
        // then stops counting usable meshes at this entry.
        if (topology == kPrimitiveTriangles || topology == kPrimitiveTriangleStrip)
        {
            std::vector<int32_t> triangles;
            mesh->GetSubMeshTriangles(triangles, 0);
            for (int32_t index : triangles)
                entry.indices.push_back(uint16_t(index));
        }
        const uint32_t vertexCount = mesh->GetVertexCount();
        bool indicesInRange = true;
        for (uint16_t index : entry.indices)
            indicesInRange = indicesInRange && index < vertexCount;
        // A single index past the last vertex drops the whole list. `RenderMeshes` adds a
        // particle's first vertex number to each index, so such an index would point into the
        // vertices of another particle.
        if (!indicesInRange)
            entry.indices.clear();
        entry.positions.resize(vertexCount);
        if (vertexCount > 0)
            mesh->CopyPositionsOut(entry.positions.data());
        // Kept at one element per vertex even when the mesh has no normals, because
        // `WriteMeshParticle` reads `normals[v]` for each position without asking whether they
        // exist.
        entry.normals.assign(vertexCount, Vector3f(0, 0, 0));
        const StrideIterator normals = mesh->GetChannelBegin(kShaderChannelNormal, kChannelFormatFloat, 3);
        if (normals.data != nullptr)
            for (uint32_t v = 0; v < vertexCount; ++v)
            {
                // Mesh channels can be interleaved, so the step from vertex to vertex is the
                // stride and not the 12 bytes of a normal.
                const float* n = reinterpret_cast<const float*>(normals.data + size_t(v) * size_t(normals.stride));
                entry.normals[v] = Vector3f(n[0], n[1], n[2]);
            }
        // White is the neutral factor when the colours are multiplied in `WriteMeshParticle`, so a
        // mesh without colours shows the particle's own.
        entry.colors.assign(vertexCount, 0xFFFFFFFFu);
        if ((mesh->GetAvailableChannels() & (1u << kShaderChannelColor)) != 0 && vertexCount > 0)
        {
            std::vector<ColorRGBA32> colors(vertexCount);
            mesh->CopyColors32Out(colors.data());
            for (uint32_t v = 0; v < vertexCount; ++v)
                entry.colors[v] = colors[v].GetUInt32();
        }
        // Like the normals, zero where the mesh has none; the copy takes all 16 bytes, w included.
        entry.tangents.assign(vertexCount, Vector4f(0, 0, 0, 0));
        const StrideIterator tangents = mesh->GetChannelBegin(kShaderChannelTangent, kChannelFormatFloat, 4);
        if (tangents.data != nullptr)
            for (uint32_t v = 0; v < vertexCount; ++v)
                std::memcpy(&entry.tangents[v], tangents.data + size_t(v) * size_t(tangents.stride), 16);
        const VertexData& data = mesh->GetVertexData();
        for (int j = 0; j < 4 && vertexCount > 0; ++j)
        {
            if (!data.HasChannel(kShaderChannelTexCoord0 + j))
                continue;
            // At most four components, the size of the `values` array in `WriteMeshParticle`. They
            // are packed tightly: component c of vertex v sits at v * dimension + c.
            const int dimension = std::clamp(int(data.GetChannel(kShaderChannelTexCoord0 + j).dimension), 1, 4);
            entry.uvDimensions[j] = dimension;
            entry.uvs[j].assign(size_t(vertexCount) * size_t(dimension), 0.0f);
            mesh->CopyUvOut(j, dimension, entry.uvs[j].data());
        }
        // Each entry has its own link, so a mesh named by two ids is registered twice, once for
        // each entry.
        if (!entry.link.IsLinked())
            mesh->AddObjectUser(entry.link);
    }
}

// Looks at all four entries instead of stopping at the first match, because one mesh can fill
// several of them.
void ParticleSystemRenderer::ForgetMesh(const Mesh& mesh)
{
    for (int i = 0; i < 4; ++i)
        if (m_MeshCache[i].mesh == &mesh)
            ClearMeshEntry(i);
}

int ParticleSystemRenderer::GetCachedMeshCount() const
{
    int n = 0;
    while (n < 4 && m_MeshCache[n].mesh != nullptr)
        ++n;
    return n;
}

// Passes the change on only to the system on this object; the systems of descendants that this
// renderer also draws are not told.
void ParticleSystemRenderer::BecameVisible()
{
    Renderer::BecameVisible();
    if (Nuvra::GameObject* go = GetGameObjectPtr())
        if (auto* system = static_cast<ParticleSystem*>(go->QueryComponentByClassID(ParticleSystem::kClassID)))
            system->RendererBecameVisible();
}

void ParticleSystemRenderer::BecameInvisible()
{
    Renderer::BecameInvisible();
    if (Nuvra::GameObject* go = GetGameObjectPtr())
        if (auto* system = static_cast<ParticleSystem*>(go->QueryComponentByClassID(ParticleSystem::kClassID)))
            system->RendererBecameInvisible();
}

// Nothing is measured here: the bounds are whatever `SetLocalAABB` stored last.
void ParticleSystemRenderer::UpdateLocalAABB()
{
    m_TransformInfo.localAABB = m_ParticleBounds;
}

// While a system sits on the object, the bounds are marked dirty on each update, so the box pushed
// in by `SetLocalAABB` gets picked up. Without a system the pending flag is dropped instead. The
// base class runs last and so sees the flags as set here.
void ParticleSystemRenderer::UpdateRenderer()
{
    Nuvra::GameObject* go = GetGameObjectPtr();
    if (go != nullptr && go->QueryComponentByClassID(ParticleSystem::kClassID) != nullptr)
    {
        if (!m_Renderable)
            SetRenderable(true);
        SetBoundsDirty();
    }
    else
        SetPendingUpdate(false);
    Renderer::UpdateRenderer();
}

// The box is in the renderer's unscaled local space, as `ComputeRenderedBounds` produces it.
// Asking for an update is what makes `UpdateRenderer` mark the bounds dirty.
void ParticleSystemRenderer::SetLocalAABB(const Vector3f& center, const Vector3f& extent)
{
    m_ParticleBounds = AABB(center, extent);
    SetPendingUpdate(true);
}

// Applies rotation and position but no scale, the counterpart of the inverse transform in
// `ComputeRenderedBounds`; adding scale here would break that pairing. Without a transform the box
// is returned unchanged.
AABB ParticleSystemRenderer::GetWorldAABBNoScale() const
{
    const Nuvra::Transform* transform = GetTransformPtr();
    if (transform == nullptr)
        return m_ParticleBounds;
    return TransformAABBByRotation(m_ParticleBounds, transform->GetPosition(), transform->GetRotation());
}

// Replaces the content of `out`. If it is not empty afterwards, its first element is the system on
// this object, which `PrepareParticles` relies on. An object without a system of its own yields
// nothing, even if its children have some.
void ParticleSystemRenderer::CollectRenderedSystems(std::vector<ParticleSystem*>& out) const
{
    out.clear();
    Nuvra::GameObject* go = GetGameObjectPtr();
    if (go == nullptr)
        return;
    auto* own = static_cast<ParticleSystem*>(go->QueryComponentByClassID(ParticleSystem::kClassID));
    if (own == nullptr)
        return;
    out.push_back(own);
    if (Nuvra::Transform* transform = go->GetTransformPtr())
        CollectDescendants(*transform, out);
}

// Collects the systems just as `PrepareParticles` does, so the two totals agree as long as no
// particles are added or removed in between. `RenderBatch` reserves vertices by this number.
size_t ParticleSystemRenderer::CountRenderedParticles() const
{
    std::vector<ParticleSystem*> systems;
    CollectRenderedSystems(systems);
    size_t n = 0;
    for (const ParticleSystem* system : systems)
        n += system->GetParticleCount();
    return n;
}

// Has to run before `PrepareParticles` in mesh mode, which asks `Append` to copy the axes. The
// pending buffers get the array too, so both buffers of a system keep the same set of arrays.
void ParticleSystemRenderer::EnsureRotationAxes()
{
    std::vector<ParticleSystem*> systems;
    CollectRenderedSystems(systems);
    for (ParticleSystem* system : systems)
    {
        system->GetBuffer().AddAxisOfRotation();
        system->GetPendingBuffer().AddAxisOfRotation();
    }
}

// Joins the boxes of the rendered systems in this renderer's unscaled local space. With `first`
// set, the old content of `box` is overwritten by the first piece; otherwise the box only grows.
// If no systems are collected, the one passed in is measured alone.
void ParticleSystemRenderer::ComputeRenderedBounds(ParticleSystem& system, MinMaxAABB& box, bool first) const
{
    std::vector<ParticleSystem*> systems;
    CollectRenderedSystems(systems);
    if (systems.empty())
        systems.push_back(&system);
    const Nuvra::Transform* own = GetTransformPtr();
    for (const ParticleSystem* s : systems)
    {
        const ParticleSystemState& state = s->GetState();
        // Turns corners into centre and half size: from (1,0,0) and (3,2,2) come centre (2,1,1)
        // and extent (1,1,1).
        AABB part((state.boundsMin + state.boundsMax) * 0.5f, (state.boundsMax - state.boundsMin) * 0.5f);
        // A system that does not move with its transform has its bounds in world space, so they
        // are brought into local space before joining the others.
        if (!s->GetSettings().moveWithTransform && own != nullptr)
            part = InverseTransformAABB(part, own->GetPosition(), own->GetRotation());
        const MinMaxAABB piece(part.GetMin(), part.GetMax());
        if (first)
        {
            box = piece;
            first = false;
        }
        else
            box.Encapsulate(piece);
    }
}

// Reorders `buffer` in place by descending key, and `arrays` with it when given. The matrix is
// used only for distance keys. Equal keys may end up in either order, since the sort is not
// stable.
void ParticleSystemRenderer::SortParticles(const Matrix4x4f& particleToCamera, ParticleBuffer& buffer, int mode,
                                           ParticleRenderArrays* arrays)
{
    const size_t count = buffer.GetCount();
    std::vector<SortEntry> entries(count);
    for (size_t i = 0; i < count; ++i)
    {
        float key;
        if (mode == kSortByDistance)
            key = std::min(particleToCamera.MultiplyPoint3(buffer.position[i]).z, -1.1920929e-7f);
        else if (mode == kSortYoungestFirst)
            key = 100.0f - buffer.age[i];
        else
            key = buffer.age[i];
        entries[i] = SortEntry{uint32_t(i), FloatBits(key)};
    }
    std::sort(entries.begin(), entries.end(), [](const SortEntry& a, const SortEntry& b) { return a.key > b.key; });
    // target[index before sorting] = sorted position.
    std::vector<uint32_t> target(count);
    for (size_t p = 0; p < count; ++p)
        target[entries[p].index] = uint32_t(p);
    // Follows each cycle of the permutation, so every swap puts one particle in its final place
    // and no second buffer is needed. With `target` {2,0,1}, i = 0 swaps with 2, giving {1,0,2},
    // then with 1, giving {0,1,2}: sorted after two swaps.
    for (size_t i = 0; i < count; ++i)
        while (target[i] != i)
        {
            const uint32_t j = target[i];
            std::swap(target[i], target[j]);
            buffer.Swap(i, j);
            // Sizes, colours and sheet positions are looked up by particle index, so they must
            // move along with the particle.
            if (arrays != nullptr)
                arrays->Swap(i, j);
        }
}

// Takes the view matrix from the device, so it belongs inside a draw, while the camera's view is
// set. Without a current camera the size limit and camera velocity keep the defaults of
// `ParticleCameraFrame`.
ParticleCameraFrame ParticleSystemRenderer::MakeCameraFrame() const
{
    ParticleCameraFrame frame;
    frame.view = GetGfxDevice().GetViewMatrix();
    // A view matrix that cannot be inverted gives the identity, so the axes read from it in
    // `WriteQuads` stay finite.
    if (!Matrix4x4f::InvertAffine(frame.view, frame.cameraToWorld))
        frame.cameraToWorld.SetIdentity();
    Nuvra::RenderManager* manager = Nuvra::GetRenderManagerPtr();
    const Nuvra::Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    if (camera != nullptr)
    {
        const float W = camera->GetFarPlaneWorldWidth();
        if (camera->GetOrthographic())
        {
            // An orthographic view is equally wide at each depth, so the limit is constant: a
            // width of 20 and a maximum of 0.5 allow a size of 10.
            frame.limitSlope = 0.0f;
            frame.limitOffset = W * m_MaxParticleSize;
        }
        else
        {
            // A perspective view widens with depth. With a far plane 200 wide at distance 100 and
            // a maximum of 0.5 the slope is -1, so at z = -10, where the view is 20 wide, the
            // limit is 10.
            frame.limitSlope = -W * m_MaxParticleSize / camera->GetFar();
            frame.limitOffset = 0.0f;
        }
        // Rotated into camera space because `WriteQuads` subtracts it from particle velocities
        // there.
        frame.cameraVelocity = frame.view.MultiplyVector3(camera->GetVelocity());
    }
    return frame;
}

// Writes four vertices for each of the `count` particles from `first` on; `out` must have room for
// them and is indexed from 0, not from `first`. Positions leave here in world space, so the caller
// draws with an identity world matrix. Mesh mode and unknown modes write nothing.
void ParticleSystemRenderer::WriteQuads(const ParticleCameraFrame& frame, const Matrix4x4f& particleToWorld,
                                        const ParticleBuffer& buffer, const ParticleRenderArrays& arrays, size_t first,
                                        size_t count, int tilesX, int tilesY, ParticleQuadVertex* out) const
{
    if (m_RenderMode < kRenderBillboard || m_RenderMode >= kRenderMesh)
        return;
    const Matrix4x4f& B = frame.cameraToWorld;
    // M leads from particle space straight to camera space, B from camera space back to world
    // space.
    Matrix4x4f M;
    MultiplyMatrices4x4(frame.view, particleToWorld, M);
    const Vector3f right = B.GetAxisX(), up = B.GetAxisY(), back = B.GetAxisZ();
    // Axis pair of the horizontal and vertical quads, in camera space.
    Vector3f a = frame.view.MultiplyVector3(Vector3f(-1, 0, 0));
    Vector3f b = frame.view.MultiplyVector3(Vector3f(0, 0, 1));
    if (m_RenderMode == kRenderVertical)
    {
        // h is the horizontal direction across the view: looking along (0,0,-1) gives (1,0,0).
        // Looking straight up or down leaves no horizontal part, and h becomes zero instead of a
        // division by almost nothing.
        const Vector3f f = -back;
        const float length = std::sqrt(f.x * f.x + f.z * f.z);
        const Vector3f h = length > 1e-5f ? Vector3f(-f.z, 0, f.x) / length : Vector3f(0, 0, 0);
        b = frame.view.MultiplyVector3(Vector3f(0, 1, 0));
        a = frame.view.MultiplyVector3(h);
    }
    // Blends the normals between two extremes. At 1 the angle is 90 degrees and the normals of a
    // quad all follow N0; at 0 they point outward from the centre to the corners, which gives
    // rounded shading.
    const float d = m_NormalDirection * 1.5707964f;
    Vector3f N0 = back;
    if (m_RenderMode == kRenderHorizontal || m_RenderMode == kRenderVertical)
    {
        // The axes were turned into camera space above, so they go back to world space for the
        // normal. For the horizontal quad (-1,0,0) x (0,0,1) gives (0,1,0), straight up.
        const Vector3f planeNormal = Cross(B.MultiplyVector3(a), B.MultiplyVector3(b));
        const float length = Magnitude(planeNormal);
        N0 = length > 0.0f ? planeNormal / length : Vector3f(0, 1, 0);
    }
    const Vector3f N = N0 * std::sin(d);
    float k = std::cos(d);
    // Billboard corners lie sqrt(2) * e from the centre, those of the other modes have offsets of
    // length e. The factor brings them to the same length.
    if (m_RenderMode == kRenderBillboard)
        k *= 0.70710677f;
    for (size_t n = 0; n < count; ++n)
    {
        const size_t i = first + n;
        const Vector3f p = particleToWorld.MultiplyPoint3(buffer.position[i]);
        const Vector3f H = M.MultiplyPoint3(buffer.position[i]);
        const float s = arrays.sizes[i];
        // The largest size allowed at this depth. With a slope of -1 and z = -10 a particle of
        // size 15 is drawn at 10 and one of size 8 stays as it is. Behind a perspective camera L
        // is negative and the size is left alone.
        const float L = frame.limitOffset + frame.limitSlope * H.z;
        const float drawn = (L >= 0.0f && L < s) ? L : s;
        const float e = drawn * 0.5f;
        const float theta = buffer.rotation[i];
        Vector3f corner[4];
        Vector3f offset[4];
        if (m_RenderMode == kRenderBillboard)
        {
            // At rotation 0, S is 0 and K is e, so the corners run upper left, upper right, lower
            // right, lower left. At 90 degrees the first corner has moved to the upper right, so
            // positive angles turn clockwise on screen.
            const float S = e * std::sin(theta), K = e * std::cos(theta);
            const Vector3f c0 = right * (S - K) + up * (S + K);
            const Vector3f c1 = right * (S + K) + up * (K - S);
            offset[0] = c0;
            offset[1] = c1;
            offset[2] = -c0;
            offset[3] = -c1;
            for (int c = 0; c < 4; ++c)
                corner[c] = p + offset[c];
        }
        else if (m_RenderMode == kRenderStretched)
        {
            // Works in camera space, where the camera sits at the origin; the cross product below
            // depends on that.
            const Vector3f v = M.MultiplyVector3(buffer.velocity[i] + buffer.animatedVelocity[i]) -
                               frame.cameraVelocity * m_CameraVelocityScale;
            const float speed2 = SqrMagnitude(v);
            Vector3f tail = p;
            Vector3f w = right * e;
            // Below this speed there is no usable direction. Tail and head then coincide, and the
            // quad has width but no length.
            if (speed2 > 1e-5f)
            {
                // The streak is velocity scale times speed plus length scale times size: with 0.1,
                // speed 10, 2 and size 1 it is 3 units long. It uses the full size s; only the
                // width is subject to the screen limit.
                const Vector3f T = H - v * (m_VelocityScale + m_LengthScale * s / std::sqrt(speed2));
                // T x H is perpendicular to the plane through the camera and both ends, so its x
                // and y give the direction across the streak on screen. A streak pointing exactly
                // at the camera gives zero, and the division is skipped.
                const Vector3f cross = Cross(T, H);
                const float length2 = std::sqrt(cross.x * cross.x + cross.y * cross.y);
                const Vector3f direction = length2 > 0.0f ? Vector3f(cross.x / length2, cross.y / length2, 0) : Vector3f(0, 0, 0);
                w = B.MultiplyVector3(direction * e);
                tail = B.MultiplyPoint3(T);
            }
            corner[0] = p + w;
            corner[1] = tail + w;
            corner[2] = tail - w;
            corner[3] = p - w;
            offset[0] = offset[1] = w;
            offset[2] = offset[3] = -w;
        }
        else
        {
            // The 45 degrees turn the axes into the diagonals, so at rotation 0 the sides run
            // along a and b. Each corner lies e from the centre, which makes a side about 0.71
            // times the drawn size.
            const float t2 = theta + 0.7853981f;
            const float Z = e * std::cos(t2), Q = e * std::sin(t2);
            const Vector3f q0 = B.MultiplyVector3(a * Z + b * Q);
            const Vector3f q1 = B.MultiplyVector3(b * Z - a * Q);
            offset[0] = q0;
            offset[1] = q1;
            offset[2] = -q0;
            offset[3] = -q1;
            for (int c = 0; c < 4; ++c)
                corner[c] = p + offset[c];
        }
        const SheetCorners sheet = ComputeSheet(arrays, i, tilesX, tilesY);
        // Same order as the corners: both top ones first, then right and left at the bottom.
        const float us[4] = {sheet.u0, sheet.u1, sheet.u1, sheet.u0};
        const float vs[4] = {sheet.vt, sheet.vt, sheet.vb, sheet.vb};
        const float nus[4] = {sheet.nu0, sheet.nu1, sheet.nu1, sheet.nu0};
        const float nvs[4] = {sheet.nvt, sheet.nvt, sheet.nvb, sheet.nvb};
        for (int c = 0; c < 4; ++c)
        {
            ParticleQuadVertex& vertex = out[n * 4 + size_t(c)];
            vertex.position = corner[c];
            vertex.normal = offset[c] * k + N;
            vertex.color = arrays.colors[i];
            vertex.u = us[c];
            vertex.v = vs[c];
            vertex.nextU = nus[c];
            vertex.nextV = nvs[c];
            vertex.blend = sheet.blend;
            vertex.unused = 0.0f;
        }
    }
}

// Returns false when there is nothing to draw. If this object's system holds all the particles,
// its own buffer is used, and sorted, in place together with a matrix; otherwise everything is
// merged in world space. `out` must be fresh, since flags and particles are added to it, and must
// not be copied afterwards, since `source` may point at its own `merged`. The particle jobs must
// have been synced before.
bool ParticleSystemRenderer::PrepareParticles(const ParticleCameraFrame& frame, PreparedParticles& out)
{
    std::vector<ParticleSystem*> systems;
    CollectRenderedSystems(systems);
    out.count = 0;
    if (systems.empty())
        return false;
    size_t total = 0;
    for (const ParticleSystem* system : systems)
        total += system->GetParticleCount();
    if (total == 0 || m_RenderMode > kRenderMesh || m_RenderMode < 0)
        return false;
    const bool withAxes = m_RenderMode == kRenderMesh;
    ParticleSystem& own = *systems[0];
    out.particleToWorld.SetIdentity();
    out.source = &own.GetBuffer();
    // One flag covers all systems, because the arrays are shared: a single system with a sheet
    // turns sheet lookup on for each particle drawn.
    for (const ParticleSystem* system : systems)
        out.arrays.hasSheet = out.arrays.hasSheet || system->uv->enabled;
    // True just when some descendant has particles of its own.
    if (own.GetParticleCount() < total)
    {
        // Gather every rendered system into one world-space buffer.
        out.arrays.Resize(total);
        size_t at = 0;
        for (ParticleSystem* system : systems)
        {
            const ParticleBuffer& buffer = system->GetBuffer();
            const size_t n = buffer.GetCount();
            if (n == 0)
                continue;
            if (withAxes && !out.merged.HasAxisOfRotation())
                out.merged.AddAxisOfRotation();
            out.merged.SetCount(at + n);
            out.merged.Append(buffer, at, withAxes, false);
            // Systems that move with their transform store local values, the others are already in
            // world space. Positions take the translation as well; velocities and axes are only
            // turned and scaled.
            if (system->GetSettings().moveWithTransform)
            {
                const Matrix4x4f& l2w = system->GetState().localToWorld;
                for (size_t i = at; i < at + n; ++i)
                {
                    out.merged.position[i] = l2w.MultiplyPoint3(out.merged.position[i]);
                    out.merged.velocity[i] = l2w.MultiplyVector3(out.merged.velocity[i]);
                    out.merged.animatedVelocity[i] = l2w.MultiplyVector3(out.merged.animatedVelocity[i]);
                    if (withAxes)
                        out.merged.axisOfRotation[i] = l2w.MultiplyVector3(out.merged.axisOfRotation[i]);
                }
            }
            // Reads the system's own buffer but writes its slice of the shared arrays, beginning
            // at `at`, matching where its particles were appended.
            system->UpdateRenderData(buffer, out.arrays, at, n);
            at += n;
        }
        out.source = &out.merged;
        // The arrays are already filled at this point, so the sort has to carry them along.
        if (m_SortMode != kSortNone)
            SortParticles(frame.view, out.merged, m_SortMode, &out.arrays);
    }
    else
    {
        if (own.GetSettings().moveWithTransform)
            if (const Nuvra::Transform* transform = own.GetTransformPtr())
                out.particleToWorld = transform->GetLocalToWorldMatrixNoScale();
        if (m_SortMode != kSortNone)
        {
            Matrix4x4f particleToCamera;
            MultiplyMatrices4x4(frame.view, out.particleToWorld, particleToCamera);
            // No arrays are passed because they are filled only after the sort, from the buffer in
            // its new order.
            SortParticles(particleToCamera, own.GetBuffer(), m_SortMode, nullptr);
        }
        out.arrays.Resize(total);
        own.UpdateRenderData(own.GetBuffer(), out.arrays, 0, total);
    }
    // A single tile stands for the whole texture. The tile counts come from this object's system
    // and also apply to the particles merged in from descendants.
    out.tilesX = out.tilesY = 1;
    if (own.uv->enabled)
        own.uv->GetNumTiles(out.tilesX, out.tilesY);
    out.count = total;
    return true;
}

// Decides which channels a mesh vertex carries and how many bytes it takes. All cached meshes
// share this one layout, since they are mixed within a draw. `usable` counts the entries from the
// front that have both vertices and indices.
ParticleSystemRenderer::MeshParticleLayout ParticleSystemRenderer::ChooseMeshLayout(uint32_t passChannels) const
{
    MeshParticleLayout layout;
    while (layout.usable < 4 && m_MeshCache[layout.usable].mesh != nullptr &&
           !m_MeshCache[layout.usable].positions.empty() && !m_MeshCache[layout.usable].indices.empty())
        ++layout.usable;
    const uint32_t normal = 1u << kShaderChannelNormal, tangent = 1u << kShaderChannelTangent;
    uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (passChannels & (normal | tangent));
    // Tangents bring normals with them, even if the pass does not read the normals.
    if ((passChannels & tangent) != 0)
        mask |= normal;
    int highest = -1;
    int widest[4] = {0, 0, 0, 0};
    for (int j = 0; j < 4; ++j)
        for (int m = 0; m < layout.usable; ++m)
            if (m_MeshCache[m].uvDimensions[j] > 0)
            {
                widest[j] = std::max(widest[j], m_MeshCache[m].uvDimensions[j]);
                if ((passChannels & (1u << (kShaderChannelTexCoord0 + j))) != 0)
                    highest = std::max(highest, j);
            }
    // Fills every set up to the highest one that the pass reads and a mesh has, so the dimensions
    // contain no zero in between; `WriteMeshParticle` stops at the first zero.
    for (int j = 0; j <= highest; ++j)
    {
        mask |= 1u << (kShaderChannelTexCoord0 + j);
        layout.uvDimensions[j] = uint8_t(std::max<int>(kDefaultChannelFormats[kShaderChannelTexCoord0 + j].dimension,
                                                       widest[j]));
    }
    layout.mask = mask;
    // Must equal what `WriteMeshParticle` writes per vertex: position 12 and colour 4, then normal
    // 12, tangent 16 and the uv floats. With a normal and one two-component uv set that is 12 + 4
    // + 12 + 8 = 36.
    layout.stride = 12 + 4 + ((mask & normal) != 0 ? 12 : 0) + ((mask & tangent) != 0 ? 16 : 0);
    for (int j = 0; j < 4; ++j)
        layout.stride += 4 * layout.uvDimensions[j];
    return layout;
}

// Depends only on the particle's seed and `usable`, so the counting and the writing pass of
// `RenderMeshes` pick the same mesh. With three meshes r = 0.5 falls between 0.33 and 0.67 and
// picks mesh 1; a value exactly on a border goes to the lower one.
int ParticleSystemRenderer::ChooseMesh(const ParticleBuffer& buffer, size_t i, int usable)
{
    const float r = ParticleRandom(buffer.randomSeed[i], uint32_t(-1135456673));
    for (int m = 0; m < usable; ++m)
        if (float(m) / float(usable) <= r && r <= float(m + 1) / float(usable))
            return m;
    return 0;
}

// Writes one mesh copy and returns the position just past it, where the next particle begins.
// Unlike the quads, the vertices stay in particle space and are moved by the device's world
// matrix.
uint8_t* ParticleSystemRenderer::WriteMeshParticle(const MeshParticleLayout& layout, int mesh,
                                                   const ParticleBuffer& buffer, const ParticleRenderArrays& arrays,
                                                   size_t i, int tilesX, int tilesY, uint8_t* out) const
{
    const MeshCacheEntry& entry = m_MeshCache[mesh];
    Vector3f axis = buffer.HasAxisOfRotation() ? buffer.axisOfRotation[i] : Vector3f(0, 1, 0);
    const float length = Magnitude(axis);
    // An axis too short to normalise is replaced by the y axis, so the quaternion below keeps unit
    // length.
    axis = length > 1e-5f ? axis / length : Vector3f(0, 1, 0);
    const float half = buffer.rotation[i] * 0.5f;
    const Vector3f a = axis * std::sin(half);
    const Matrix4x4f rotation = QuaternionToMatrix4x4(Quaternionf(a.x, a.y, a.z, std::cos(half)));
    const float size = arrays.sizes[i];
    const uint32_t color = arrays.colors[i];
    const bool withNormal = (layout.mask & (1u << kShaderChannelNormal)) != 0;
    const bool withTangent = (layout.mask & (1u << kShaderChannelTangent)) != 0;
    // With a texture sheet the mesh's coordinates are squeezed into the particle's frame.
    const bool sheet = arrays.hasSheet && i < arrays.sheet.size();
    const SheetCorners frame =
        sheet ? ComputeSheet(arrays, i, tilesX, tilesY) : SheetCorners{0, 1, 0, 1, 0, 1, 0, 1, 0};
    const float invX = 1.0f / float(tilesX), invY = 1.0f / float(tilesY);
    for (size_t v = 0; v < entry.positions.size(); ++v)
    {
        // Scales and turns the vertex about the mesh origin before moving it, so the particle's
        // position is the pivot.
        const Vector3f p = buffer.position[i] + rotation.MultiplyVector3(entry.positions[v] * size);
        std::memcpy(out, &p, 12);
        out += 12;
        // The writes from here on follow the order position, normal, colour, uv, tangent. The
        // vertex layout set up in `RenderMeshes` describes these bytes, so neither can change
        // alone.
        if (withNormal)
        {
            const Vector3f n = rotation.MultiplyVector3(entry.normals[v]);
            std::memcpy(out, &n, 12);
            out += 12;
        }
        const uint32_t mixed = MultiplyPackedColor32(color, entry.colors[v]);
        std::memcpy(out, &mixed, 4);
        out += 4;
        for (int j = 0; j < 4 && layout.uvDimensions[j] > 0; ++j)
        {
            float values[4] = {0, 0, 0, 0};
            const int own = entry.uvDimensions[j];
            // A mesh with fewer components than the layout, or without this set, leaves zeros in
            // the rest.
            for (int c = 0; c < own && c < layout.uvDimensions[j]; ++c)
                values[c] = entry.uvs[j][v * size_t(own) + size_t(c)];
            if (sheet)
            {
                // With four columns and a frame starting at u0 = 0.25, a mesh u of 0.5 becomes 0.5
                // / 4 + 0.25 = 0.375.
                values[0] = values[0] * invX + frame.u0;
                values[1] = values[1] * invY + frame.vb;
                if (layout.uvDimensions[j] >= 3)
                    values[2] = own >= 3 ? frame.blend : 0.0f;
                values[3] = 0.0f;
            }
            std::memcpy(out, values, 4 * size_t(layout.uvDimensions[j]));
            out += 4 * size_t(layout.uvDimensions[j]);
        }
        if (withTangent)
        {
            const Vector3f t = rotation.MultiplyVector3(
                Vector3f(entry.tangents[v].x, entry.tangents[v].y, entry.tangents[v].z));
            // w is passed on as it is, since a rotation does not change which way the bitangent
            // points.
            const float tangent[4] = {t.x, t.y, t.z, entry.tangents[v].w};
            std::memcpy(out, tangent, 16);
            out += 16;
        }
    }
    return out;
}

void ParticleSystemRenderer::RenderMeshes(const ChannelMap& channels)
{
    const MeshParticleLayout layout = ChooseMeshLayout(channels.channelMask);
    if (layout.usable == 0 || CountRenderedParticles() == 0)
        return;
    // Before `PrepareParticles`, which copies the axes when it merges systems.
    EnsureRotationAxes();
    const ParticleCameraFrame frame = MakeCameraFrame();
    PreparedParticles prepared;
    if (!PrepareParticles(frame, prepared))
        return;
    const ParticleBuffer& buffer = *prepared.source;
    const size_t count = prepared.count;

    GfxDevice& device = GetGfxDevice();
    ApplyPropertyBlock(device, m_CustomProperties);
    device.SetWorldMatrix(prepared.particleToWorld);
    DynamicVBO& vbo = device.GetDynamicVBO();
    ChannelFormat formats[kShaderChannelCount];
    std::memcpy(formats, kDefaultChannelFormats, sizeof(formats));
    // The declaration must name the uv sizes that are actually written, which can be wider than
    // the defaults.
    for (int j = 0; j < 4; ++j)
        if (layout.uvDimensions[j] > 0)
            formats[kShaderChannelTexCoord0 + j].dimension = layout.uvDimensions[j];
    VertexChannelsLayout channelsLayout = {};
    BuildPackedChannelLayout(layout.mask, formats, channelsLayout.channels);
    MeshVertexFormat* format = GetMeshVertexFormatManager().GetVertexFormat(channelsLayout);
    VertexDeclaration* declaration = format != nullptr ? format->GetVertexDeclaration(channels.channelMask, nullptr) : nullptr;
    size_t next = 0;
    while (next < count)
    {
        // At least one particle; then while the vertices stay within 65536 and the indices
        // before the next particle within 31999.
        size_t end = next;
        uint32_t vertices = 0, indices = 0;
        while (end < count)
        {
            const MeshCacheEntry& entry = m_MeshCache[ChooseMesh(buffer, end, layout.usable)];
            const uint32_t v = uint32_t(entry.positions.size()), n = uint32_t(entry.indices.size());
            // The first test lets a mesh of any size through alone, so the loop always advances.
            // The index test looks at what is already in: with 300 indices a particle, the 107th
            // still enters at 31800, and the chunk closes at 32100.
            if (end > next && (vertices + v > 65536 || indices > 31999))
                break;
            vertices += v;
            indices += n;
            ++end;
        }
        DynamicVBOWriteHandle chunk;
        // A failed reservation ends the draw; chunks already drawn stay drawn.
        if (!vbo.Reserve(uint32_t(layout.stride), vertices, indices, kPrimitiveTriangles, chunk))
            return;
        uint8_t* out = chunk.vertices;
        uint16_t* outIndices = chunk.indices;
        uint32_t written = 0;
        for (size_t i = next; i < end; ++i)
        {
            const int mesh = ChooseMesh(buffer, i, layout.usable);
            out = WriteMeshParticle(layout, mesh, buffer, prepared.arrays, i, prepared.tilesX, prepared.tilesY, out);
            // `written` is the number of vertices before this copy in the chunk. Chunks of several
            // meshes hold at most 65536 vertices, so the sum fits 16 bits there.
            for (uint16_t index : m_MeshCache[mesh].indices)
                *outIndices++ = uint16_t(index + written);
            written += uint32_t(m_MeshCache[mesh].positions.size());
        }
        vbo.Commit(chunk, vertices, indices);
        vbo.Draw(chunk, channels, declaration);
        next = end;
    }
}

// Syncs first because both branches read, and may sort, the systems' particle buffers.
void ParticleSystemRenderer::Render(int, const ChannelMap& channels)
{
    ParticleSystem::SyncJobs();
    if (m_RenderMode == kRenderMesh)
    {
        RenderMeshes(channels);
        return;
    }
    const ParticleCameraFrame frame = MakeCameraFrame();
    PreparedParticles prepared;
    if (!PrepareParticles(frame, prepared))
        return;
    GfxDevice& device = GetGfxDevice();
    ApplyPropertyBlock(device, m_CustomProperties);
    DynamicVBO& vbo = device.GetDynamicVBO();
    MeshVertexFormat* format = GetMeshVertexFormatManager().GetDefaultVertexFormat(kParticleQuadChannels);
    VertexDeclaration* declaration = format != nullptr ? format->GetVertexDeclaration(channels.channelMask, nullptr) : nullptr;
    Matrix4x4f identity;
    identity.SetIdentity();
    // Each chunk holds up to `kMaxQuadsPerChunk` particles with four vertices each, and no indices
    // since the primitive is the quad. A failed reservation drops the remaining chunks.
    for (size_t first = 0; first < prepared.count; first += kMaxQuadsPerChunk)
    {
        const size_t n = std::min<size_t>(kMaxQuadsPerChunk, prepared.count - first);
        DynamicVBOWriteHandle chunk;
        if (!vbo.Reserve(sizeof(ParticleQuadVertex), uint32_t(4 * n), 0, kPrimitiveQuads, chunk))
            return;
        WriteQuads(frame, prepared.particleToWorld, *prepared.source, prepared.arrays, first, n, prepared.tilesX,
                   prepared.tilesY, reinterpret_cast<ParticleQuadVertex*>(chunk.vertices));
        vbo.Commit(chunk, uint32_t(4 * n), 0);
        // `WriteQuads` has already applied the particle-to-world matrix; any other matrix here
        // would move the particles twice.
        device.SetWorldMatrix(identity);
        vbo.Draw(chunk, channels, declaration);
    }
}

// Draws one quad per material pass with the vertex format that `Render` uses, so the shaders meet
// the same declaration as in a real draw. Mesh mode is left out, as its layout depends on the
// cached meshes. Returns the number of draws.
int ParticleSystemRenderer::DrawWarmUp() const
{
    if (m_RenderMode == kRenderMesh || !IsGfxDeviceCreated())
        return 0;
    const SceneShaderWarmUpDraw quad{
        [](void*, const ChannelMap& channels) {
            GfxDevice& device = GetGfxDevice();
            DynamicVBO& vbo = device.GetDynamicVBO();
            MeshVertexFormat* format = GetMeshVertexFormatManager().GetDefaultVertexFormat(kParticleQuadChannels);
            VertexDeclaration* declaration =
                format != nullptr ? format->GetVertexDeclaration(channels.channelMask, nullptr) : nullptr;
            DynamicVBOWriteHandle chunk;
            if (!vbo.Reserve(sizeof(ParticleQuadVertex), 4, 0, kPrimitiveQuads, chunk))
                return;
            // Four zeroed vertices fall on one point, so the quad has no area.
            std::memset(chunk.vertices, 0, 4 * sizeof(ParticleQuadVertex));
            vbo.Commit(chunk, 4, 0);
            vbo.Draw(chunk, channels, declaration);
        },
        nullptr};
    int draws = 0;
    for (int m = 0; m < GetMaterialCount(); ++m)
        if (Nuvra::Material* material = PPtr<Nuvra::Material>(GetMaterial(m)).Get())
            draws += WarmUpMaterialPasses(this, *material, quad);
    return draws;
}

// Walks all live objects and sums up the draws of `DrawWarmUp`. The class id is compared exactly,
// which is what makes the static cast below valid.
int WarmUpParticleShaders()
{
    int draws = 0;
    for (const auto& entry : Nuvra::Object::GetInstanceIDTable())
    {
        if (entry.second == nullptr || entry.second->GetClassID() != ParticleSystemRenderer::kClassID)
            continue;
        // Enabled on an active object: before its first update a system has no particles, so its
        // renderer is not in the scene yet.
        const auto& renderer = static_cast<const ParticleSystemRenderer&>(*entry.second);
        const Nuvra::GameObject* gameObject = renderer.GetGameObjectPtr();
        if (renderer.GetEnabled() && gameObject != nullptr && gameObject->IsActiveInHierarchy())
            draws += renderer.DrawWarmUp();
    }
    return draws;
}

// Writes the quads of several renderers into one vertex chunk, so they go out in a single draw.
// The nodes are taken in the order given, and a run never skips over a renderer that does not fit.
void ParticleSystemRenderer::RenderBatch(const RenderNode* nodes, int count, const ChannelMap& channels)
{
    ParticleSystem::SyncJobs();
    GfxDevice& device = GetGfxDevice();
    MeshVertexFormat* format = GetMeshVertexFormatManager().GetDefaultVertexFormat(kParticleQuadChannels);
    VertexDeclaration* declaration = format != nullptr ? format->GetVertexDeclaration(channels.channelMask, nullptr) : nullptr;
    Matrix4x4f identity;
    identity.SetIdentity();
    // Runs of consecutive renderers whose particles fit one chunk share it; a renderer with more
    // particles than a chunk holds draws alone.
    int i = 0;
    while (i < count)
    {
        std::vector<ParticleSystemRenderer*> run;
        size_t total = 0;
        int j = i;
        for (; j < count; ++j)
        {
            // A node with another kind of renderer counts as holding no particles and is passed
            // over.
            auto* renderer = dynamic_cast<ParticleSystemRenderer*>(const_cast<BaseRenderer*>(nodes[j].renderer));
            const size_t n = renderer != nullptr ? renderer->CountRenderedParticles() : 0;
            if (n > kMaxQuadsPerChunk || total + n > kMaxQuadsPerChunk)
            {
                // If a run is already open, the large renderer only ends it and is drawn by itself
                // in the next round. With no run open it is drawn now and stepped over, so the
                // outer loop always advances.
                if (run.empty() && renderer != nullptr)
                {
                    renderer->Render(nodes[j].submesh, channels);
                    ++j;
                }
                break;
            }
            if (renderer != nullptr && n > 0)
            {
                run.push_back(renderer);
                total += n;
            }
        }
        const int nodesInRun = j - i;
        // Moved on before the early exits below, so a run that is empty or gets no chunk is
        // skipped and not tried again forever.
        i = j;
        if (total == 0)
            continue;
        // The property block of the first renderer serves the whole run.
        ApplyPropertyBlock(device, run.front()->m_CustomProperties);
        DynamicVBO& vbo = device.GetDynamicVBO();
        DynamicVBOWriteHandle chunk;
        if (!vbo.Reserve(sizeof(ParticleQuadVertex), uint32_t(4 * total), 0, kPrimitiveQuads, chunk))
            continue;
        auto* out = reinterpret_cast<ParticleQuadVertex*>(chunk.vertices);
        size_t written = 0;
        for (ParticleSystemRenderer* renderer : run)
        {
            // Made anew for each renderer because the size limit in it depends on that renderer's
            // `m_MaxParticleSize`.
            const ParticleCameraFrame frame = renderer->MakeCameraFrame();
            PreparedParticles prepared;
            if (!renderer->PrepareParticles(frame, prepared))
                continue;
            // Never more than the space left in the chunk, which was reserved from the counts
            // taken above.
            const size_t n = std::min(prepared.count, total - written);
            renderer->WriteQuads(frame, prepared.particleToWorld, *prepared.source, prepared.arrays, 0, n,
                                 prepared.tilesX, prepared.tilesY, out + written * 4);
            written += n;
        }
        // Commits what was written, which is less than reserved when `PrepareParticles` turned a
        // renderer down.
        vbo.Commit(chunk, uint32_t(4 * written), 0);
        device.SetWorldMatrix(identity);
        vbo.Draw(chunk, channels, declaration);
        // A draw shared by several renderers counts as batched drawing: two triangles and four
        // vertices a particle.
        if (nodesInRun >= 2)
            device.AddDynamicBatchStats(int(2 * written), int(4 * written), nodesInRun);
    }
}
