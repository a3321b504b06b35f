// `TreeRenderer`: the trees of one terrain for one camera. It holds the culling cells of the legacy
// trees and, in a block arena, one legacy tree instance renderer per legacy tree and the instance
// renderers of the LOD trees, each with its culling node; the LOD trees' groups live in its own
// LOD group manager (one LOD table of the camera culling), so the camera's LOD culling picks the
// level each tree draws. Per frame (`Render`) it works out the distance bands (full trees, their
// cross-fade, billboards), walks the cells, draws the far legacy trees as billboard batches
// textured from its imposter and fills the full trees' blocks; the camera culling then takes the
// full trees' and the LOD trees' nodes (`CollectRenderNodes`). It also answers the wind requests of
// the LOD and billboard instance renderers from its wind records (at most one wind update per
// record and frame) and assigns the terrain's baked light probes to its renderers. A database
// without any prototype of a known kind leaves the renderer inert. Main thread only.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Geometry/AABB.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/gfx/renderers/SceneNode.h"
#include "engine/modules/terrain/TreeCullingCell.h"
#include "engine/modules/terrain/wind/SpeedTreeWindManager.h"

#include <cstdint>
#include <memory>
#include <vector>

struct Plane;
class LODGroupManager;
class Light;
class Mesh;
class PropertyBlock;
class SpeedTreeWindAsset;

namespace Nuvra
{
class Camera;
class LegacyTreeInstanceRenderer;
class Material;
class TreeDatabase;
class TreeImposter;
class TreeIntermediateRenderer;

// The squared-distance bands of one render: full trees up to the fade end, billboards beyond the
// billboard distance and up to the tree distance.
struct TreeDistanceBands
{
    float treeDistance = 0;
    float billboardDistance = 0;
    float fadeLength = 0;
    float fadeEnd = 0;
};
// The billboard distance is clamped to the tree distance, the cross-fade to the room between them
// (a negative one gives none); without billboards (no render textures) full trees reach the
// billboard distance and nothing fades.
TreeDistanceBands ComputeTreeDistanceBands(float treeDistance, float billboardDistance, float crossFadeLength,
                                           bool billboardsEnabled);
// 1 outside the fade band (or with no band); else the smooth step of (e - d) / l.
float ComputeTreeFadeFactor(float distanceSq, const TreeDistanceBands& bands);
// "_SquashAmount" of a full tree with fade factor f.
inline float ComputeTreeSquashAmount(float fade)
{
    return fade + (1.0f - fade) * 0.04f;
}

struct TreeWindRecord
{
    static constexpr uint16_t kUpdated = 1;
    static constexpr uint16_t kHasWind = 2;

    uint16_t flags = 0;
    uint16_t prototype = 0;
    AABB bounds;
    SpeedTreeWindAsset* asset = nullptr;
    SpeedTreeLocalWind* localWind = nullptr;
    SpeedTreeWindPhases phases;
    bool meshLayout = false;
    bool billboardLayout = false;
    std::unique_ptr<PropertyBlock> meshProperties;
    std::unique_ptr<PropertyBlock> billboardProperties;
};

// One distinct mesh renderer of an LOD tree prefab: its local matrix in the prefab and the bits of
// the LODs that list it.
struct LODTreeRendererEntry
{
    int32_t renderer = 0;
    Matrix4x4f localMatrix;
    uint32_t lodMask = 0;
};

// What the tree renderer keeps per prototype: the legacy mesh, or the LOD prefab's renderers.
struct LODTreePrototypeInfo
{
    ::Mesh* legacyMesh = nullptr;
    std::vector<LODTreeRendererEntry> renderers;
    int32_t windAssetID = 0;
    SpeedTreeWindAsset* windAsset = nullptr;
    bool lodPrototype = false;
};

// A billboard asset of an LOD prototype registered with the billboard batch manager.
struct TreeBillboardMaterialEntry
{
    int32_t asset = 0;
    int32_t handle = -1;
    int32_t material = 0;
    std::vector<size_t> nodes;
};

struct TreeWindResult
{
    PropertyBlock* properties = nullptr;
    bool hasWind = false;
    float phase = 0;
};

class TreeRenderer
{
public:
    static constexpr size_t kCellLeafLimit = 500;
    static constexpr size_t kArenaBlockSize = 8192;

    TreeRenderer(TreeDatabase* database, const Vector3f& terrainPosition, const Vector3f& terrainSize);
    ~TreeRenderer();
    TreeRenderer(const TreeRenderer&) = delete;
    TreeRenderer& operator=(const TreeRenderer&) = delete;

    bool IsActive() const { return m_Database != nullptr; }
    TreeDatabase* GetDatabase() const { return m_Database; }
    const TreeCullingCell* GetRootCell() const { return m_RootCell.get(); }

    // The layer of the last render (0 before the first).
    int32_t GetLayer() const { return m_LastLayer < 0 ? 0 : m_LastLayer; }
    void SetLayer(int32_t layer) { m_LastLayer = layer; }

    // The per-camera road: refreshes, LOD settings and layer, the cell walk, the billboard batches
    // and the full trees. `lights` are the directional lights of the terrain's layer.
    void Render(Camera& camera, Light* const* lights, size_t lightCount, int32_t layer, float treeDistance,
                float billboardDistance, float crossFadeLength);
    // Re-resolve the prototypes' wind assets and legacy meshes; the renderers take them when any
    // changed.
    void RefreshWindAssets();
    void RefreshLegacyMeshes();
    // The LOD settings of the global manager, the layer on every LOD node and the billboard
    // materials the registry gives now.
    void SyncLODSettings(int32_t layer);
    // The LOD trees' groups (null without LOD trees); its table index is the nodes' LOD table.
    LODGroupManager* GetLODGroups() const { return m_LODGroups.get(); }

    // ---- Billboards of the legacy trees ----
    Material* GetBillboardMaterial() const { return m_BillboardMaterial; }
    PropertyBlock& GetBillboardProperties() { return *m_BillboardProperties; }
    TreeImposter* GetImposter() const { return m_Imposter.get(); }
    Mesh* GetLooseBillboardMesh() const { return m_LooseBillboardMesh; }
    const std::vector<TreeCullingCell*>& GetCellsInUse() const { return m_CellsInUse; }
    // `trees` into `mesh` in order (four vertices each; the triangles when asked).
    void FillBillboardMesh(Mesh& mesh, const std::vector<uint64_t>& trees, bool triangles) const;
    // A cell without a mesh gets one ("tree billboard", its trees, no triangles yet); the cell is
    // in use and listed.
    void UseCellBillboardMesh(TreeCullingCell& cell);
    // The meshes of the cells in use (their state back to none) and the loose billboard mesh.
    void DestroyBillboardMeshes();
    // The imposter camera's axes, the viewing camera's position, the view factors and the tree
    // distance squared into the billboard block (left as it is without an imposter).
    void SetBillboardCameraProperties(Camera& camera, float treeDistanceSq);

    // ---- Instance renderers ----
    void CreateInstanceRenderers();
    void DestroyInstanceRenderers();
    void BuildLODTreePrototypeInfos();
    const std::vector<LODTreePrototypeInfo>& GetPrototypeInfos() const { return m_PrototypeInfos; }
    const std::vector<SceneNode>& GetLODRenderNodes() const { return m_LODNodes; }
    const std::vector<SceneNode>& GetLegacyRenderNodes() const { return m_LegacyNodes; }
    const std::vector<TreeBillboardMaterialEntry>& GetBillboardMaterials() const { return m_BillboardMaterials; }
    // Index of the tree's render node (legacy or LOD list), -1 when it has no renderer.
    int32_t GetRenderNodeIndex(size_t tree) const;
    const std::vector<LegacyTreeInstanceRenderer*>& GetLegacyRenderers() const { return m_LegacyRenderers; }
    // Appends the nodes and world bounds of the full trees of the last walk, then every LOD node,
    // and clears the wind records' flags for the next frame.
    void CollectRenderNodes(DynamicArray<SceneNode>& nodes, DynamicArray<AABB>& bounds);

    // ---- Light probes ----
    // Nothing when unchanged; otherwise every renderer is assigned again.
    void SetLightProbeRange(int32_t start, int32_t count);
    // Usage 0 is left; a tree inside the baked range uses probe start + tree index (usage 2), any
    // other blends probes (usage 1, probe -1).
    static void AssignLightProbe(TreeIntermediateRenderer& renderer, int32_t start, int32_t count);

    // ---- Culling ----
    // Walks the cells with the bands and keeps, in order, the full trees with a renderer that lie
    // strictly inside the fade end.
    void CullTrees(const Plane planes[6], const Vector3f& camera, const TreeDistanceBands& bands, TreeCullOutput& out);
    const std::vector<int32_t>& GetFullTrees() const { return m_FullTrees; }
    // The legacy trees the last render drew as billboards (single ones and whole cells).
    size_t GetBillboardTreeCount() const { return m_BillboardTreeCount; }
    // Per full tree of the last walk: the fade factor from its stored distance, the wind at its
    // box, the bend and sway rotation, colour, scale, squash plane and amount into its renderer's
    // block; only a tree that does not fade casts and receives shadows. `time` is the time since
    // the level loaded, `squashHeight` the imposter's height factor (1 without billboards).
    void UpdateFullTrees(const Vector3f& cameraForward, const TreeDistanceBands& bands, float time, float squashHeight);

    // The first four lights' negated forward directions and final colours into the global
    // "_TerrainTreeLightDirections<i>" and "_TerrainTreeLightColors<i>"; the colours of the unused
    // slots become zero (their directions stay).
    static void SetLightDirections(Light* const* lights, size_t count);

    // ---- Wind ----
    std::vector<TreeWindRecord>& GetWindRecords() { return m_WindRecords; }
    // The record's block (billboard or mesh layout), whether a wind is present and its first phase;
    // none for -1 or a record without an asset. A record updates once until its flags are cleared.
    TreeWindResult GetWindProperties(int32_t record, bool billboard);
    void ClearWindFlags();

private:
    void* Allocate(size_t size);
    void CreateLegacyTreeInstance(size_t tree);
    void CreateLODTreeInstance(size_t tree);

    void CreateBillboardMaterial();
    void RecreateImposter();
    void BindImposterTexture();

    TreeDatabase* m_Database = nullptr;
    Material* m_BillboardMaterial = nullptr;
    std::unique_ptr<PropertyBlock> m_BillboardProperties;
    Vector3f m_TerrainSize{0, 0, 0};
    Vector3f m_TerrainPosition{0, 0, 0};
    int32_t m_LastLayer = -1;
    std::unique_ptr<TreeCullingCell> m_RootCell;
    Mesh* m_LooseBillboardMesh = nullptr;
    std::vector<int32_t> m_FullTrees;
    std::vector<TreeCullingCell*> m_CellsInUse;
    std::unique_ptr<TreeImposter> m_Imposter;
    int32_t m_ColorSpace = 0;
    size_t m_BillboardTreeCount = 0;
    std::vector<std::unique_ptr<unsigned char[]>> m_ArenaBlocks;
    size_t m_ArenaUsed = kArenaBlockSize;
    std::vector<int32_t> m_RenderNodeIndex;
    std::vector<LegacyTreeInstanceRenderer*> m_LegacyRenderers;
    std::vector<SceneNode> m_LegacyNodes;
    std::vector<AABB> m_LegacyBounds;
    int32_t m_LightProbeStart = -1;
    int32_t m_LightProbeCount = 0;
    std::vector<TreeWindRecord> m_WindRecords;
    std::vector<LODTreePrototypeInfo> m_PrototypeInfos;
    std::unique_ptr<LODGroupManager> m_LODGroups;
    std::vector<SceneNode> m_LODNodes;
    std::vector<AABB> m_LODBounds;
    std::vector<TreeBillboardMaterialEntry> m_BillboardMaterials;
};

// The after-culling step of the trees: every visible node (indices into `nodes`) whose done flag
// is clear runs its per-frame update when it is an LOD or billboard tree renderer, and its flag is
// set; indices outside the nodes or the flags are skipped.
void UpdateVisibleTreeInstanceRenderers(const int32_t* visible, int visibleCount, const SceneNode* nodes,
                                        int nodeCount, std::vector<uint8_t>& done);
} // namespace Nuvra
