// `TerrainRenderer`: draws the heightmap of one terrain for one camera. It keeps every patch of
// every level as a `QuadTreeNode`, chooses per cull which to draw from each patch's screen-space
// error (`ComputeLOD`), splits patches until drawn neighbours are at most one level apart
// (`EnforceNeighbourLevels`) and queues one `QuadTreeNodeRenderer` per drawn patch and material
// (`Render`): the pass materials near the camera, the base-map material beyond the splat
// distance. It owns the buffers those renderers draw: a pool of interchangeable patch vertex
// buffers (289 vertices of 32 bytes) and one index buffer per stitch mask. A patch keeps its
// vertex buffer while it keeps being drawn. Made for a terrain data whose heightmap is valid.
// Main thread only.
#pragma once

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/device/VertexDeclarationCache.h"

#include <cstdint>
#include <memory>
#include <vector>

class IndexBuffer;
class IntermediateRenderers;
class MeshVertexFormat;
class VertexBuffer;

namespace Nuvra
{
class Camera;
class Material;
class TerrainData;

enum QuadTreeNodeState : int32_t
{
    kPatchNotDrawn = 0,
    kPatchSplit = 1,
    kPatchDrawn = 2,
};

enum QuadTreeNodeFlags : uint8_t
{
    kPatchNear = 1,
    kPatchVerticesDirty = 2,
    kPatchIndicesDirty = 4,
};

struct QuadTreeNode
{
    IndexBuffer* indexBuffer = nullptr;
    VertexBuffer* vertexBuffer = nullptr;
    int32_t vertexStride = 0;
    DrawBuffersRange range{0, 0, 0, 0, 0, 0, 0};
    AABB localBounds;
    int32_t neighbourMask = -1;
    float error = 1.0f;
    int32_t state = kPatchNotDrawn;
    int32_t previousState = kPatchNotDrawn;
    int32_t x = 0, z = 0, level = 0;
    AABB worldBounds;
    uint8_t flags = 0;
};

// What the level of detail reads of a camera.
struct TerrainLODCamera
{
    Vector3f position{0, 0, 0};
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float viewportHeight = 1.0f;
};

class TerrainRenderer
{
public:
    static constexpr int kPatchVertexCount = 289;
    static constexpr int kVertexStride = 32;

    TerrainRenderer(TerrainData& data, const Vector3f& position);
    ~TerrainRenderer();
    TerrainRenderer(const TerrainRenderer&) = delete;
    TerrainRenderer& operator=(const TerrainRenderer&) = delete;

    void ComputeLOD(Camera& camera, int maximumLOD, float pixelError, float splatDistance);
    void ComputeLOD(const TerrainLODCamera& camera, int maximumLOD, float pixelError, float splatDistance);
    void EnforceNeighbourLevels();
    // Queues the drawn patches on `list` (the camera's intermediate renderers; the scene's when
    // null); `probeAnchor` is a transform's instance ID or 0.
    void Render(IntermediateRenderers* list, int32_t layer, bool castShadows, int32_t reflectionProbeUsage,
                int32_t probeAnchor, const std::vector<Material*>& passMaterials, Material* basemapMaterial);
    void Render(Camera& camera, int32_t layer, bool castShadows, int32_t reflectionProbeUsage, int32_t probeAnchor,
                const std::vector<Material*>& passMaterials, Material* basemapMaterial);

    // A filled vertex buffer of the patch (289 vertices), from the pool when it has one.
    VertexBuffer* GetVertexBuffer(int x, int z, int level, int32_t& stride);
    void ReleaseVertexBuffer(VertexBuffer* buffer);
    IndexBuffer* GetIndexBuffer(uint32_t mask, int32_t& indexCount);
    MeshVertexFormat* GetVertexFormat();
    void UnloadGpuResources();

    // Fills 289 vertices of the patch into `out` (32 bytes each, the layout of the vertex buffers).
    void FillPatchVertices(int x, int z, int level, uint8_t* out) const;

    QuadTreeNode* FindPatch(int x, int z, int level);
    uint32_t GetNeighbourMask(const QuadTreeNode& node);
    const std::vector<QuadTreeNode>& GetPatches() const { return m_Patches; }
    int GetLevels() const { return m_Levels; }
    int GetMinimumLevel() const { return m_MinimumLevel; }
    float GetLODScale() const { return m_LODScale; }
    // Patches queued by the last `Render` (one per drawn patch, whatever the material count).
    int GetDrawnPatchCount() const { return m_DrawnPatchCount; }
    size_t GetFreeVertexBufferCount() const { return m_FreeVertexBuffers.size(); }

    void SetLightmapIndices(uint32_t packed) { m_LightmapIndices = packed; }
    void SetLightmapScaleOffset(const Vector4f& scaleOffset, int which) { m_LightmapScaleOffsets[which & 1] = scaleOffset; }
    uint32_t GetLightmapIndices() const { return m_LightmapIndices; }
    const Vector4f& GetLightmapScaleOffset(int which) const { return m_LightmapScaleOffsets[which & 1]; }
    // Expires when the renderer is destroyed: a patch renderer still queued then draws nothing.
    std::weak_ptr<const bool> GetLifetime() const { return m_Lifetime; }

private:
    QuadTreeNode& Root() { return m_Patches.back(); }
    QuadTreeNode* Child(const QuadTreeNode& node, int c);
    void Select(QuadTreeNode& node);
    void MarkDrawn(QuadTreeNode& node);
    void ClearDescendants(QuadTreeNode& node);
    void WalkNeighbours(QuadTreeNode& node);
    void ForceSplitParent(QuadTreeNode& node);
    void RenderNode(QuadTreeNode& node, IntermediateRenderers* list, int32_t layer, bool castShadows,
                    int32_t probeUsage, int32_t probeAnchor, const std::vector<Material*>& passMaterials,
                    Material* basemapMaterial);
    void ReleaseNodeVertexBuffer(QuadTreeNode& node);
    void ReleasePreviousSubtree(QuadTreeNode& node);
    void AddPatchRenderer(QuadTreeNode& node, IntermediateRenderers* list, Material* material, int32_t layer,
                          bool castShadows, int32_t probeUsage, int32_t probeAnchor);

    int32_t m_TerrainData;
    TerrainData* m_Data;
    std::vector<QuadTreeNode> m_Patches;
    int m_Levels;
    Vector3f m_Position;
    Vector3f m_CameraPosition{0, 0, 0};
    int m_MinimumLevel = 0;
    float m_LODScale = 1.0f;
    float m_SqrSplatDistance = 0.0f;
    Vector4f m_LightmapScaleOffsets[2];
    uint32_t m_LightmapIndices = 0xFFFFFFFFu;
    std::vector<VertexBuffer*> m_FreeVertexBuffers;
    IndexBuffer* m_IndexBuffers[16] = {};
    int32_t m_IndexCounts[16] = {};
    VertexChannelsLayout m_Layout{};
    MeshVertexFormat* m_VertexFormat = nullptr;
    int m_DrawnPatchCount = 0;
    std::shared_ptr<const bool> m_Lifetime;
};
} // namespace Nuvra
