// `ParticleSystemRenderer` (class 199 "ParticleSystemRenderer", base Renderer, renderer type 8):
// the scene renderer of a particle effect. It draws the `ParticleSystem` of its game object and
// every descendant system without a renderer of its own, as camera-facing, stretched, horizontal
// or vertical quads written into the device's dynamic vertex buffer each time a camera draws it,
// optionally sorted (by distance, youngest or oldest first) and limited in on-screen size. It
// keeps the bounds the system pushes after every update and a cache of up to four particle meshes
// (render mode 4).
//
// Stored form: the Renderer fields, "m_RenderMode" ("int"), "m_MaxParticleSize",
// "m_CameraVelocityScale", "m_VelocityScale", "m_LengthScale", "m_SortingFudge",
// "m_NormalDirection" ("float"), "m_SortMode" ("int"), "m_Mesh" ... "m_Mesh3" ("PPtr<Mesh>").
// Main thread only; particles are read after `ParticleSystem::SyncJobs`.
#pragma once

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/Renderer.h"
#include "engine/modules/particles/ParticleBuffer.h"
#include "engine/modules/particles/ParticleRenderArrays.h"

#include <cstdint>
#include <vector>

class ParticleBuffer;
class ParticleSystem;
struct MinMaxAABB;
struct ParticleRenderArrays;

// One quad vertex (52 bytes, the default layout of channel mask 0x8F).
struct ParticleQuadVertex
{
    Vector3f position;
    Vector3f normal;
    uint32_t color;
    float u, v;
    float nextU, nextV, blend, unused;
};
static_assert(sizeof(ParticleQuadVertex) == 52, "ParticleQuadVertex is 52 bytes");

// The camera quantities of one draw.
struct ParticleCameraFrame
{
    // World to camera.
    Matrix4x4f view;
    // Camera to world (its columns: right, up, backward; its translation: the camera).
    Matrix4x4f cameraToWorld;
    // The size limit L = offset + slope x camera-space z.
    float limitSlope = 0.0f;
    float limitOffset = 1e30f;
    // Camera-space velocity of the camera.
    Vector3f cameraVelocity = Vector3f(0, 0, 0);
};

class ParticleSystemRenderer : public Renderer
{
public:
    static constexpr int32_t kClassID = 199;
    enum RenderMode : int32_t
    {
        kRenderBillboard = 0,
        kRenderStretched = 1,
        kRenderHorizontal = 2,
        kRenderVertical = 3,
        kRenderMesh = 4,
    };
    enum SortMode : int32_t
    {
        kSortNone = 0,
        kSortByDistance = 1,
        kSortYoungestFirst = 2,
        kSortOldestFirst = 3,
    };
    // Quads per chunk of the dynamic vertex buffer.
    static constexpr uint32_t kMaxQuadsPerChunk = 5333;

    ParticleSystemRenderer(MemLabel label, ObjectCreationMode mode);
    ~ParticleSystemRenderer() override;

    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;
    // `m_MaxParticleSize` 0 unless above it; `m_NormalDirection` to [0, 1].
    void CheckConsistency() override;
    void Reset() override;
    void OnAfterLoad(int mode) override;
    void CleanupBeforeDestroy() override;
    void BecameVisible() override;
    void BecameInvisible() override;
    void UpdateLocalAABB() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const ChannelMap& channels) override;
    // Consecutive particle renderers of one material pass: those whose particles fit one chunk
    // of the dynamic vertex buffer together share it (one draw); larger ones draw alone.
    void RenderBatch(const RenderNode* nodes, int count, const ChannelMap& channels) override;
    bool CanBatch(const ChannelMap& channels) const override { return m_RenderMode != kRenderMesh; }
    // The scene warm-up's draws (inside it): each forward pass of each material once over one
    // quad of zeros in the billboard quads' vertex layout, as `Render` draws its particles; a
    // renderer of meshes draws nothing. Answers the pass draws.
    int DrawWarmUp() const;
    float GetSortingDistanceBias() const override { return m_SortingFudge; }

    // Bounds of the system and its rendered descendants in this renderer's space.
    void ComputeRenderedBounds(ParticleSystem& system, MinMaxAABB& box, bool first) const;
    void SetLocalAABB(const Vector3f& center, const Vector3f& extent);
    const AABB& GetParticleBounds() const { return m_ParticleBounds; }
    // The particle bounds turned and moved by the transform; scale is ignored.
    AABB GetWorldAABBNoScale() const;
    // The game object's system, then the renderer-less descendants depth first.
    void CollectRenderedSystems(std::vector<ParticleSystem*>& out) const;
    size_t CountRenderedParticles() const;
    // The rotation-axis arrays of every rendered system.
    void EnsureRotationAxes();
    void RebuildMeshCache();
    void ForgetMesh(const Mesh& mesh);
    int GetCachedMeshCount() const;
    Mesh* GetCachedMesh(int index) const { return m_MeshCache[index].mesh; }
    const std::vector<uint16_t>& GetCachedIndices(int index) const { return m_MeshCache[index].indices; }

    // The vertex layout of mesh particles for a pass: position, colour, the normal (and the
    // tangent) as the pass wants them, texture channels up to the highest one a usable mesh has
    // and the pass wants, each as wide as the widest mesh's.
    struct MeshParticleLayout
    {
        uint32_t mask = 0;
        uint8_t uvDimensions[4] = {0, 0, 0, 0};
        int stride = 0;
        int usable = 0;
    };
    MeshParticleLayout ChooseMeshLayout(uint32_t passChannels) const;
    // Writes the vertices of particle i's instance of cached mesh `mesh` (positions in the
    // particles' space); returns the end of what it wrote.
    uint8_t* WriteMeshParticle(const MeshParticleLayout& layout, int mesh, const ParticleBuffer& buffer,
                               const ParticleRenderArrays& arrays, size_t i, int tilesX, int tilesY,
                               uint8_t* out) const;
    // The cached mesh of particle i among `usable` meshes.
    static int ChooseMesh(const ParticleBuffer& buffer, size_t i, int usable);

    // Sorts the particles (and the render arrays when given) by `mode`, in place.
    static void SortParticles(const Matrix4x4f& particleToCamera, ParticleBuffer& buffer, int mode,
                              ParticleRenderArrays* arrays);
    // Writes `count` quads of particles [first, first + count) into `out` (modes 0 to 3).
    void WriteQuads(const ParticleCameraFrame& frame, const Matrix4x4f& particleToWorld, const ParticleBuffer& buffer,
                    const ParticleRenderArrays& arrays, size_t first, size_t count, int tilesX, int tilesY,
                    ParticleQuadVertex* out) const;
    // The camera quantities of the device's current view and the rendering camera.
    ParticleCameraFrame MakeCameraFrame() const;

    static void RegisterClassRecord();
    static void InitializeClass();

    int32_t m_RenderMode;
    int32_t m_SortMode;
    float m_MaxParticleSize;
    float m_CameraVelocityScale;
    float m_VelocityScale;
    float m_LengthScale;
    float m_SortingFudge;
    float m_NormalDirection;
    int32_t m_Meshes[4];

    // The particles of one draw: the system's own buffer sorted in place, or the gathered
    // buffer of the system and its rendered descendants; the render arrays; the particle-to-world
    // matrix and the sheet's tiles. False when there is nothing to draw.
    struct PreparedParticles
    {
        ParticleBuffer merged;
        ParticleRenderArrays arrays;
        const ParticleBuffer* source = nullptr;
        Matrix4x4f particleToWorld;
        int tilesX = 1, tilesY = 1;
        size_t count = 0;
    };
    bool PrepareParticles(const ParticleCameraFrame& frame, PreparedParticles& out);

private:
    struct MeshCacheEntry
    {
        Mesh* mesh = nullptr;
        std::vector<uint16_t> indices;
        // The mesh's vertices as drawn: positions, normals and tangents (zero without), colours
        // (white without) and the texture channels with their own widths (0: the mesh lacks it).
        std::vector<Vector3f> positions;
        std::vector<Vector3f> normals;
        std::vector<Vector4f> tangents;
        std::vector<uint32_t> colors;
        std::vector<float> uvs[4];
        int uvDimensions[4] = {0, 0, 0, 0};
        MeshUserNode link;
    };
    // Render mode 4: an instance of a cached mesh per particle, in the system's simulation space.
    void RenderMeshes(const ChannelMap& channels);
    void ClearMeshEntry(int index);
    static void NotifyMesh(void* owner, const MessageIdentifier& message, Mesh& mesh);

    AABB m_ParticleBounds;
    MeshCacheEntry m_MeshCache[4];
};

// The particles module's part of the scene warm-up (added to it while the module is installed):
// `DrawWarmUp` of each live particle renderer that is enabled on an active game object (whether
// or not its system has particles yet).
int WarmUpParticleShaders();
