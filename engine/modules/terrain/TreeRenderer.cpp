/*
 * Turns a terrain's tree instances into things a camera can draw: individual renderers for near
 * trees and camera-facing billboards for distant ones. Construction builds a culling cell tree
 * plus one or more renderers per usable instance, placed in a block arena and indexed by parallel
 * node and bounds arrays. Render then refreshes changed assets, culls the cells into full trees,
 * whole billboard cells and loose billboards, draws the billboards, and writes fade, colour and
 * wind values into the full legacy trees' property blocks. CollectRenderNodes hands the scene the
 * legacy trees chosen by the last cull together with the LOD nodes, then clears the wind flags so
 * that the next wind query updates again.
 */
#include "engine/modules/terrain/TreeRenderer.h"

#include "engine/core/Geometry/FrustumUtility.h"
#include "engine/core/Geometry/Plane.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/renderers/BillboardAsset.h"
#include "engine/gfx/renderers/BillboardBatchManager.h"
#include "engine/gfx/renderers/BillboardRenderer.h"
#include "engine/gfx/renderers/LODGroup.h"
#include "engine/gfx/renderers/LODGroupManager.h"
#include "engine/gfx/renderers/MeshIntermediateRenderer.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/modules/terrain/TerrainData.h"
#include "engine/modules/terrain/Tree.h"
#include "engine/modules/terrain/TreeBillboards.h"
#include "engine/modules/terrain/TreeDatabase.h"
#include "engine/modules/terrain/TreeImposter.h"
#include "engine/modules/terrain/TreeInstanceRenderers.h"
#include "engine/modules/terrain/wind/PerlinNoise.h"
#include "engine/modules/terrain/wind/SpeedTreeWindAsset.h"
#include "engine/modules/terrain/wind/WindZone.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <utility>

namespace Nuvra
{
// Splits the view range into full trees, a cross-fade band and billboards. With billboards on, a
// tree distance of 200, a billboard distance of 50 and a fade of 20 give a fade end of 70.
TreeDistanceBands ComputeTreeDistanceBands(float treeDistance, float billboardDistance, float crossFadeLength,
                                           bool billboardsEnabled)
{
    TreeDistanceBands bands;
    if (billboardsEnabled)
    {
        // A billboard distance beyond the tree distance is pulled back to it, which keeps the
        // subtraction for the fade length from going negative.
        bands.billboardDistance = std::min(treeDistance, billboardDistance);
        // The fade may not run past the tree distance: tree distance 60, billboard distance 50 and
        // a requested fade of 20 leave a length of 10. A negative request means no fade.
        bands.fadeLength = crossFadeLength < 0 ? 0.0f : std::min(crossFadeLength, treeDistance - bands.billboardDistance);
        bands.treeDistance = treeDistance;
    }
    else
    {
        // With nothing to fade into, full trees end exactly where billboards would have begun, and
        // the tree distance that was passed in is ignored.
        bands.treeDistance = bands.billboardDistance = billboardDistance;
        bands.fadeLength = 0;
    }
    bands.fadeEnd = bands.billboardDistance + bands.fadeLength;
    return bands;
}

// Gives 1 for a full tree and 0 for one that has reached the fade end, with a smoothstep between.
// With fade end 70 and length 20, distance 60 gives s = 0.5 and a result of 0.5, while distance 65
// gives s = 0.25 and a result of 0.156.
float ComputeTreeFadeFactor(float distanceSq, const TreeDistanceBands& bands)
{
    // A band of zero length would divide by zero below, so a tree without a fade counts as fully
    // shown.
    if (std::fabs(bands.fadeLength) <= 1e-6f)
        return 1.0f;
    const float s = std::clamp((bands.fadeEnd - std::sqrt(distanceSq)) / bands.fadeLength, 0.0f, 1.0f);
    return 3.0f * s * s - 2.0f * s * s * s;
}

namespace
{
SceneNode MakeTreeNode(TreeIntermediateRenderer* renderer, int32_t layer, bool disabled)
{
    SceneNode node;
    node.renderer = renderer;
    node.layer = layer;
    node.disabled = disabled;
    return node;
}

// The downcast holds because the nodes kept by this class come from MakeTreeNode, which accepts
// only tree renderers.
TreeIntermediateRenderer* NodeRenderer(const SceneNode& node)
{
    return static_cast<TreeIntermediateRenderer*>(node.renderer);
}

// The property name IDs the tree renderer writes: the billboard block's and the full legacy
// trees' blocks'.
struct TreeShaderIDs
{
    int32_t mainTex = -1, right = -1, up = -1, front = -1, position = -1, distances = -1;
    int32_t bend = -1, color = -1, scale = -1, squashNormal = -1, squashAmount = -1, wind = -1;
};
const TreeShaderIDs& GetTreeShaderIDs()
{
    // The IDs are looked up once, on the first call, and shared by later callers; the language
    // makes the initialisation of a local static run a single time even with several threads.
    static const TreeShaderIDs ids = [] {
        TreeShaderIDs v;
        const std::pair<int32_t*, const char*> names[] = {
            {&v.mainTex, "_MainTex"},
            {&v.right, "_TreeBillboardCameraRight"},
            {&v.up, "_TreeBillboardCameraUp"},
            {&v.front, "_TreeBillboardCameraFront"},
            {&v.position, "_TreeBillboardCameraPos"},
            {&v.distances, "_TreeBillboardDistances"},
            {&v.bend, "_TerrainEngineBendTree"},
            {&v.color, "_TreeInstanceColor"},
            {&v.scale, "_TreeInstanceScale"},
            {&v.squashNormal, "_SquashPlaneNormal"},
            {&v.squashAmount, "_SquashAmount"},
            {&v.wind, "_Wind"},
        };
        for (const auto& [id, name] : names)
            ShaderPropertyName::Init(*id, name);
        return v;
    }();
    return ids;
}

// Produces an empty mesh object that the caller owns and must release with DestroySingleObject.
// Returns null when the object can't be produced, and callers check for that.
Mesh* CreateBillboardMesh(const char* name, bool dynamic)
{
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemTerrain, kCreateObjectDefault));
    if (mesh == nullptr)
        return nullptr;
    mesh->OnAfterLoad(4);
    mesh->SetHideFlags(kTerrainHideFlags);
    mesh->SetName(name);
    if (dynamic)
        mesh->SetDynamicHint();
    return mesh;
}
} // namespace

// A null database, or one in which no prototype has a known kind, leaves m_Database, the imposter
// and the root cell unset. The methods that need the database test for null and do nothing in that
// state.
TreeRenderer::TreeRenderer(TreeDatabase* database, const Vector3f& terrainPosition, const Vector3f& terrainSize)
    : m_BillboardProperties(std::make_unique<PropertyBlock>()), m_ColorSpace(GetActiveColorSpace())
{
    if (database == nullptr)
        return;
    const auto& records = database->GetRecords();
    const bool anyKnown = std::any_of(records.begin(), records.end(),
                                      [](const TreePrototypeRecord& r) { return r.kind != kTreeKindInvalid; });
    if (!anyKnown)
        return;
    m_Database = database;
    m_TerrainSize = terrainSize;
    m_TerrainPosition = terrainPosition;
    // The imposter has to exist before the material, because CreateBillboardMaterial binds the
    // imposter's texture. The terrain position and size are stored earlier still, since
    // CreateInstanceRenderers places trees with them.
    m_Imposter = std::make_unique<TreeImposter>(*database);
    CreateBillboardMaterial();
    m_RootCell.reset(BuildTreeCullingCells(*database, terrainPosition, terrainSize, kCellLeafLimit));
    CreateInstanceRenderers();
}

// Teardown runs from renderers to meshes to material. DestroyBillboardMeshes covers the cells in
// use and the loose mesh, and the walk below then covers the whole cell tree.
TreeRenderer::~TreeRenderer()
{
    DestroyInstanceRenderers();
    DestroyBillboardMeshes();
    // Cells that left the walk stale still hold their meshes.
    std::vector<TreeCullingCell*> cells;
    if (m_RootCell != nullptr)
        cells.push_back(m_RootCell.get());
    // The cell tree is walked with an explicit stack, so its depth costs no call stack. Pointers
    // are nulled after destruction, which leaves nothing for a later pass to destroy twice.
    while (!cells.empty())
    {
        TreeCullingCell* cell = cells.back();
        cells.pop_back();
        if (cell->billboardMesh != nullptr)
            DestroySingleObject(cell->billboardMesh);
        cell->billboardMesh = nullptr;
        if (cell->left != nullptr)
            cells.push_back(cell->left);
        if (cell->right != nullptr)
            cells.push_back(cell->right);
    }
    if (m_BillboardMaterial != nullptr)
        DestroySingleObject(m_BillboardMaterial);
}

void TreeRenderer::CreateBillboardMaterial()
{
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Hidden/TerrainEngine/BillboardTree") : nullptr;
    if (shader == nullptr)
    {
        NUVRA_ERROR_MSG("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse "
                        "shader in Graphics settings.");
        // The fallback shader may lack the texture property, which is why BindImposterTexture asks
        // HasProperty before it sets anything.
        shader = mapper != nullptr ? mapper->FindShader("Diffuse") : nullptr;
    }
    // Without either shader there is no material, and no billboard is drawn.
    if (shader == nullptr)
        return;
    m_BillboardMaterial = Material::CreateMaterial(shader, kTerrainHideFlags);
    BindImposterTexture();
}

// Needed whenever the active texture may have changed: after the material is created, after the
// imposter is recreated, and after an imposter update that returns true. Without a material or an
// imposter it does nothing.
void TreeRenderer::BindImposterTexture()
{
    if (m_BillboardMaterial == nullptr || m_Imposter == nullptr)
        return;
    const int32_t mainTex = GetTreeShaderIDs().mainTex;
    if (m_BillboardMaterial->HasProperty(mainTex))
        m_BillboardMaterial->SetTexture(mainTex, m_Imposter->GetActiveTexture());
}

void TreeRenderer::RecreateImposter()
{
    // The old imposter is destroyed before the new one is built, so the two don't hold their
    // resources at the same time. The material is rebound at once, as it would otherwise still
    // refer to the old imposter's texture.
    m_Imposter.reset();
    m_Imposter = std::make_unique<TreeImposter>(*m_Database);
    BindImposterTexture();
}

// Bump allocator for the instance renderers. Memory is not given back piece by piece;
// DestroyInstanceRenderers releases the objects and rewinds the arena as a whole. A request must
// fit in one block, which the static_assert in CreateInstanceRenderers checks for the three
// renderer types.
void* TreeRenderer::Allocate(size_t size)
{
    // Rounds up to the strictest fundamental alignment so that the next object starts aligned.
    // With an alignment of 16, a size of 40 becomes 48 and a size of 48 stays 48.
    size = (size + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    if (m_ArenaUsed + size > kArenaBlockSize)
    {
        // The unused tail of the previous block is abandoned. Earlier blocks stay where they are,
        // so pointers to renderers already placed in them remain valid.
        m_ArenaBlocks.emplace_back(new unsigned char[kArenaBlockSize]);
        m_ArenaUsed = 0;
    }
    void* at = m_ArenaBlocks.back().get() + m_ArenaUsed;
    m_ArenaUsed += size;
    return at;
}

// Fills one info per database record, at the same index, so a tree's prototype index serves both
// arrays. A record whose LOD group can't be resolved gets no LOD data, and a legacy record gets
// its mesh pointer instead.
void TreeRenderer::BuildLODTreePrototypeInfos()
{
    m_PrototypeInfos.clear();
    const auto& records = m_Database->GetRecords();
    m_PrototypeInfos.resize(records.size());
    for (size_t p = 0; p < records.size(); ++p)
    {
        const TreePrototypeRecord& record = records[p];
        LODTreePrototypeInfo& info = m_PrototypeInfos[p];
        LODGroup* group = record.kind == kTreeKindLOD && record.lodGroup != 0 ? PPtr<LODGroup>(record.lodGroup).Get()
                                                                             : nullptr;
        if (group == nullptr)
        {
            info.legacyMesh = record.kind == kTreeKindLegacy && record.mesh != 0 ? PPtr<Mesh>(record.mesh).Get() : nullptr;
            continue;
        }
        const std::vector<LOD>& lods = group->GetLODs();
        // The LOD mask has 32 bits, so LODs from index 32 on are left out; shifting further would
        // be undefined.
        for (size_t j = 0; j < lods.size() && j < 32; ++j)
            for (const int32_t id : lods[j].renderers)
            {
                MeshRenderer* renderer = id != 0 ? PPtr<MeshRenderer>(id).Get() : nullptr;
                if (renderer == nullptr)
                    continue;
                // A renderer listed in several LODs gets one entry with several mask bits rather
                // than one entry per LOD. Used in LOD 0 and LOD 1, it ends with mask 3, and each
                // tree then gets a single node for it.
                auto it = std::find_if(info.renderers.begin(), info.renderers.end(),
                                       [id](const LODTreeRendererEntry& e) { return e.renderer == id; });
                if (it == info.renderers.end())
                {
                    LODTreeRendererEntry entry;
                    entry.renderer = id;
                    entry.localMatrix.SetIdentity();
                    if (const Transform* transform = renderer->GetTransformPtr())
                        entry.localMatrix.SetTRS(transform->GetLocalPosition(), transform->GetLocalRotation(),
                                                 transform->GetLocalScale());
                    info.renderers.push_back(entry);
                    it = info.renderers.end() - 1;
                }
                it->lodMask |= 1u << j;
            }
        // The wind asset: in each LOD the first renderer on a game object with a tree decides; a
        // tree without an asset sends the search on to the next LOD.
        for (size_t j = 0; j < lods.size() && info.windAssetID == 0; ++j)
            for (const int32_t id : lods[j].renderers)
            {
                const Renderer* renderer = id != 0 ? PPtr<Renderer>(id).Get() : nullptr;
                const GameObject* gameObject = renderer != nullptr ? renderer->GetGameObjectPtr() : nullptr;
                const Tree* tree = gameObject != nullptr ? gameObject->QueryComponentExact<Tree>() : nullptr;
                if (tree == nullptr)
                    continue;
                info.windAssetID = tree->GetWindAssetID();
                break;
            }
        // The ID is kept beside the resolved pointer so that RefreshWindAssets can resolve it
        // again and notice when the object behind it has changed.
        info.windAsset = info.windAssetID != 0 ? PPtr<SpeedTreeWindAsset>(info.windAssetID).Get() : nullptr;
        info.lodPrototype = true;
    }
}

// Works in a fixed order: prototype infos, then billboard registrations, then instances, because
// creating an instance reads the results of both earlier steps.
void TreeRenderer::CreateInstanceRenderers()
{
    if (m_Database == nullptr)
        return;
    static_assert(sizeof(LegacyTreeInstanceRenderer) <= kArenaBlockSize && sizeof(LODTreeInstanceRenderer) <= kArenaBlockSize &&
                      sizeof(BillboardTreeInstanceRenderer) <= kArenaBlockSize,
                  "a renderer fits an arena block");
    BuildLODTreePrototypeInfos();
    const auto& records = m_Database->GetRecords();
    for (const TreePrototypeRecord& record : records)
    {
        auto* billboard = record.billboardRenderer != 0 ? PPtr<BillboardRenderer>(record.billboardRenderer).Get() : nullptr;
        const int32_t asset = billboard != nullptr ? billboard->GetBillboardID() : 0;
        // Prototypes without a resolvable billboard asset get no entry. CreateLODTreeInstance then
        // finds none to match and adds no billboard node.
        if (asset == 0 || PPtr<BillboardAsset>(asset).Get() == nullptr)
            continue;
        TreeBillboardMaterialEntry entry;
        entry.asset = asset;
        // Each entry holds a handle of its own from the batch manager, and
        // DestroyInstanceRenderers passes each one back to RemoveBillboard. Two prototypes that
        // share an asset therefore register twice and are removed twice.
        entry.handle = GetBillboardBatchManager().AddBillboard(asset);
        const Material* material = GetBillboardBatchManager().GetTreeBatchMaterial(entry.handle);
        entry.material = material != nullptr ? material->GetInstanceID() : 0;
        m_BillboardMaterials.push_back(entry);
    }
    const auto& instances = m_Database->GetInstances();
    const bool anyLOD = std::any_of(m_PrototypeInfos.begin(), m_PrototypeInfos.end(),
                                    [](const LODTreePrototypeInfo& info) { return info.lodPrototype; });
    if (anyLOD && m_LODGroups == nullptr)
        m_LODGroups = std::make_unique<LODGroupManager>();
    if (m_LODGroups != nullptr)
        m_LODGroups->Reserve(int(instances.size()) + 1);
    // -1 marks a tree without a renderer, such as one with an out-of-range prototype index or a
    // prototype whose mesh didn't resolve.
    m_RenderNodeIndex.assign(instances.size(), -1);
    for (size_t i = 0; i < instances.size(); ++i)
    {
        const int32_t p = instances[i].index;
        if (p < 0 || size_t(p) >= records.size())
            continue;
        if (records[size_t(p)].kind == kTreeKindLOD && m_PrototypeInfos[size_t(p)].lodPrototype)
            CreateLODTreeInstance(i);
        else if (records[size_t(p)].kind == kTreeKindLegacy && m_PrototypeInfos[size_t(p)].legacyMesh != nullptr)
            CreateLegacyTreeInstance(i);
    }
}

// Adds one renderer, one node and one bounds entry for a legacy tree. The three arrays grow
// together and share the index stored in m_RenderNodeIndex, so an addition to one without the
// others would mismatch later trees.
void TreeRenderer::CreateLegacyTreeInstance(size_t i)
{
    const TreeInstance& tree = m_Database->GetInstances()[i];
    const TreePrototypeRecord& record = m_Database->GetRecords()[size_t(tree.index)];
    // Instance positions are fractions of the terrain size. A position of (0.5, 0.1, 0.25) on a
    // terrain of (1000, 600, 1000) at the origin lands at (500, 60, 250).
    const Vector3f world = Scale(tree.position, m_TerrainSize) + m_TerrainPosition;
    const Vector3f scale(tree.widthScale, tree.heightScale, tree.widthScale);
    const AABB local(Scale(record.boundsCenter, scale), Scale(record.boundsExtents, scale));
    Matrix4x4f matrix;
    // The matrix carries translation only. The instance scale reaches the shader through the
    // property block written in UpdateFullTrees, while the bounds here are scaled directly so that
    // culling sees the real extent.
    matrix.SetTranslate(world);
    m_RenderNodeIndex[i] = int32_t(m_LegacyRenderers.size());
    auto* renderer = new (Allocate(sizeof(LegacyTreeInstanceRenderer))) LegacyTreeInstanceRenderer(
        this, int32_t(i), m_PrototypeInfos[size_t(tree.index)].legacyMesh, &record.materials, matrix, local);
    AssignLightProbe(*renderer, m_LightProbeStart, m_LightProbeCount);
    m_LegacyRenderers.push_back(renderer);
    // A tree with zero width or height keeps its node but disabled, so the indices of the trees
    // after it are unaffected.
    m_LegacyNodes.push_back(MakeTreeNode(renderer, GetLayer(), tree.widthScale == 0 || tree.heightScale == 0));
    AABB bounds;
    renderer->GetWorldAABB(bounds);
    m_LegacyBounds.push_back(bounds);
}

// Adds a LOD group for the tree, then one node per mesh renderer of the prototype and, if the
// billboard is usable, one more node for it. A tree may thus own several consecutive entries in
// m_LODNodes.
void TreeRenderer::CreateLODTreeInstance(size_t i)
{
    const TreeInstance& tree = m_Database->GetInstances()[i];
    const TreePrototypeRecord& record = m_Database->GetRecords()[size_t(tree.index)];
    const LODTreePrototypeInfo& info = m_PrototypeInfos[size_t(tree.index)];
    LODGroup* group = PPtr<LODGroup>(record.lodGroup).Get();
    if (group == nullptr || m_LODGroups == nullptr)
        return;
    const Vector3f world = Scale(tree.position, m_TerrainSize) + m_TerrainPosition;
    const Vector3f scale(tree.widthScale, tree.heightScale, tree.widthScale);
    const AABB local(Scale(record.boundsCenter, scale), Scale(record.boundsExtents, scale));
    const bool zeroScale = tree.widthScale == 0 || tree.heightScale == 0;
    // Stores the index of the tree's first node. Unlike for a legacy tree, this number refers to
    // m_LODNodes, so the two kinds must not be looked up in each other's array.
    m_RenderNodeIndex[i] = int32_t(m_LODNodes.size());
    // The group size grows with the largest scaled axis. A group size of 10, width scale 1.2,
    // height scale 1.5 and a prototype scale of 1 give 10 * max(1.2, 1.5) = 15.
    const float size = group->GetSize() * std::max(tree.widthScale * std::max(record.scale.x, record.scale.z),
                                                   tree.heightScale * record.scale.y);
    const int32_t lodGroup = m_LODGroups->AddGroup(*group, world, size);
    const Matrix4x4f instanceMatrix = record.GetInstanceMatrix(world, tree);
    auto* billboard = record.billboardRenderer != 0 ? PPtr<BillboardRenderer>(record.billboardRenderer).Get() : nullptr;
    const int32_t asset = billboard != nullptr ? billboard->GetBillboardID() : 0;
    const bool usableBillboard = asset != 0 && PPtr<BillboardAsset>(asset).Get() != nullptr;
    int32_t windIndex = -1;
    if (info.windAssetID != 0)
    {
        // The renderers receive an index rather than a pointer to the wind record, because
        // m_WindRecords may reallocate as later trees are added.
        windIndex = int32_t(m_WindRecords.size());
        TreeWindRecord& wind = m_WindRecords.emplace_back();
        wind.prototype = uint16_t(tree.index);
        wind.bounds = AABB(local.m_Center + world, local.m_Extent);
        wind.asset = info.windAsset;
        wind.phases.Reset();
        // One LOD is set aside for the billboard when the prototype has one. Four LODs with a
        // billboard leave three mesh LODs; a single LOD with a billboard leaves none, and no mesh
        // block is made.
        const int meshLODs = int(group->GetLODs().size()) - (billboard != nullptr ? 1 : 0);
        if (meshLODs >= 1)
        {
            // The blocks live on the heap, so their addresses survive when the vector of wind
            // records grows.
            wind.meshProperties = std::make_unique<PropertyBlock>();
            SetupWindPropertyBlock(*wind.meshProperties, false);
            wind.meshLayout = true;
        }
        if (usableBillboard)
        {
            wind.billboardProperties = std::make_unique<PropertyBlock>();
            SetupWindPropertyBlock(*wind.billboardProperties, true);
            wind.billboardLayout = true;
        }
    }
    // Appends a node and its bounds as a pair. The renderer must already be fully initialised,
    // since its world bounds are read here once and kept.
    const auto addNode = [&](TreeIntermediateRenderer* renderer, uint32_t mask, bool disabled) {
        AssignLightProbe(*renderer, m_LightProbeStart, m_LightProbeCount);
        SceneNode node = MakeTreeNode(renderer, GetLayer(), disabled);
        node.lodTableIndex = uint16_t(m_LODGroups->GetArrayIndex());
        node.lodGroupIndex = uint16_t(lodGroup);
        node.lodMask = mask;
        m_LODNodes.push_back(node);
        AABB bounds;
        renderer->GetWorldAABB(bounds);
        m_LODBounds.push_back(bounds);
    };
    for (const LODTreeRendererEntry& entry : info.renderers)
    {
        MeshRenderer* source = PPtr<MeshRenderer>(entry.renderer).Get();
        if (source == nullptr)
            continue;
        Matrix4x4f matrix;
        // The prototype's local matrix is applied inside the instance's matrix, so renderers that
        // sit off the root keep their offset, rotated and scaled with the tree.
        MultiplyMatrices4x4(instanceMatrix, entry.localMatrix, matrix);
        auto* renderer = new (Allocate(sizeof(LODTreeInstanceRenderer)))
            LODTreeInstanceRenderer(this, int32_t(i), *source, matrix, windIndex);
        addNode(renderer, entry.lodMask, zeroScale);
    }
    auto entry = std::find_if(m_BillboardMaterials.begin(), m_BillboardMaterials.end(),
                              [asset](const TreeBillboardMaterialEntry& e) { return e.asset == asset; });
    if (!usableBillboard || entry == m_BillboardMaterials.end())
        return;
    auto* renderer = new (Allocate(sizeof(BillboardTreeInstanceRenderer))) BillboardTreeInstanceRenderer(
        this, int32_t(i), windIndex, entry->handle, billboard->GetLightProbeUsage() == 1 ? 1 : 0);
    Matrix4x4f matrix;
    matrix.SetTranslate(world);
    // Has to come before addNode, which asks the renderer for its world bounds.
    renderer->Initialize(matrix, local, 0, 0, kShadowCastingOff, false);
    renderer->SetMaterial(entry->material != 0 ? PPtr<Material>(entry->material).Get() : nullptr);
    // Records the index that addNode is about to fill, so it must be taken before the call.
    // SyncLODSettings uses it to find the billboard nodes when their batch material changes.
    entry->nodes.push_back(m_LODNodes.size());
    const uint32_t lodCount = uint32_t(group->GetLODs().size());
    // The billboard stands for the last LOD: four LODs give 1 << 3, or mask 8. With no LODs or
    // more than 32 the mask is 0. The node starts disabled if there is no material yet, and
    // SyncLODSettings enables it once one appears.
    addNode(renderer, lodCount > 0 && lodCount <= 32 ? 1u << (lodCount - 1) : 0u, entry->material == 0 || zeroScale);
}

// Undoes CreateInstanceRenderers. The renderers must be released before their nodes are cleared
// and the arena is cut back, because the nodes are the only list of the LOD renderers and the
// arena is the memory they live in.
void TreeRenderer::DestroyInstanceRenderers()
{
    for (LegacyTreeInstanceRenderer* renderer : m_LegacyRenderers)
        renderer->Release();
    m_LegacyRenderers.clear();
    m_LegacyNodes.clear();
    for (SceneNode& node : m_LODNodes)
        NodeRenderer(node)->Release();
    m_LODNodes.clear();
    m_LODBounds.clear();
    if (m_LODGroups != nullptr)
        m_LODGroups->Clear();
    // The batch manager is only fetched when there are registrations to remove.
    if (BillboardBatchManager* manager = m_BillboardMaterials.empty() ? nullptr : &GetBillboardBatchManager())
        for (const TreeBillboardMaterialEntry& entry : m_BillboardMaterials)
            manager->RemoveBillboard(entry.handle);
    m_BillboardMaterials.clear();
    m_PrototypeInfos.clear();
    m_LegacyBounds.clear();
    m_RenderNodeIndex.clear();
    m_FullTrees.clear();
    // Local wind belongs to the wind manager and is returned to it while the record still holds
    // the pointer. If the manager doesn't exist, there is nothing to return it to.
    for (TreeWindRecord& record : m_WindRecords)
        if (record.localWind != nullptr)
            if (SpeedTreeWindManager* manager = SpeedTreeWindManager::GetIfExists())
                manager->ReleaseLocalWind(record.localWind);
    m_WindRecords.clear();
    if (!m_ArenaBlocks.empty())
        m_ArenaBlocks.resize(1);
    m_ArenaUsed = 0;
}

int32_t TreeRenderer::GetRenderNodeIndex(size_t tree) const
{
    return tree < m_RenderNodeIndex.size() ? m_RenderNodeIndex[tree] : -1;
}

// Appends to both arrays in step, so a node and its bounds share an index. Legacy trees come from
// the latest CullTrees result, whereas LOD nodes are added without regard to it and depend on
// their LOD group and mask instead.
void TreeRenderer::CollectRenderNodes(DynamicArray<SceneNode>& nodes, DynamicArray<AABB>& bounds)
{
    nodes.Reserve(nodes.size() + m_FullTrees.size() + m_LODNodes.size());
    bounds.Reserve(bounds.size() + m_FullTrees.size() + m_LODNodes.size());
    for (const int32_t tree : m_FullTrees)
    {
        const int32_t index = GetRenderNodeIndex(size_t(tree));
        if (index < 0 || size_t(index) >= m_LegacyNodes.size())
            continue;
        nodes.PushBack(m_LegacyNodes[size_t(index)]);
        bounds.PushBack(m_LegacyBounds[size_t(index)]);
    }
    for (size_t i = 0; i < m_LODNodes.size(); ++i)
    {
        nodes.PushBack(m_LODNodes[i]);
        bounds.PushBack(m_LODBounds[i]);
    }
    // Starts a new round of wind: the first query for each record after this point runs the update
    // again.
    ClearWindFlags();
}

// Usage 0 is left alone, meaning the renderer takes no probes. Otherwise a tree inside the baked
// range gets usage 2 and a hint of its own, while one outside gets usage 1 and hint -1. With start
// 100, tree 7 gets hint 107.
void TreeRenderer::AssignLightProbe(TreeIntermediateRenderer& renderer, int32_t start, int32_t count)
{
    if (renderer.GetLightProbeUsage() == 0)
        return;
    if (start < 0 || renderer.GetTreeIndex() >= count)
    {
        renderer.SetLightProbeUsage(1);
        renderer.GetLightProbeHint() = -1;
    }
    else
    {
        renderer.SetLightProbeUsage(2);
        renderer.GetLightProbeHint() = start + renderer.GetTreeIndex();
    }
}

void TreeRenderer::SetLightProbeRange(int32_t start, int32_t count)
{
    if (start == m_LightProbeStart && count == m_LightProbeCount)
        return;
    m_LightProbeStart = start;
    m_LightProbeCount = count;
    // Renderers can be reassigned at will, because AssignLightProbe switches between usages 1 and
    // 2 and doesn't turn either into 0.
    for (LegacyTreeInstanceRenderer* renderer : m_LegacyRenderers)
        AssignLightProbe(*renderer, start, count);
    for (SceneNode& node : m_LODNodes)
        AssignLightProbe(*NodeRenderer(node), start, count);
}

// Refreshes m_FullTrees and the caller's output, both emptied first so that nothing remains from
// an earlier camera even when there are no cells. Distances are compared squared, which saves a
// square root per tree.
void TreeRenderer::CullTrees(const Plane planes[6], const Vector3f& camera, const TreeDistanceBands& bands,
                             TreeCullOutput& out)
{
    m_FullTrees.clear();
    out = TreeCullOutput();
    if (m_RootCell == nullptr)
        return;
    const float fadeEndSq = bands.fadeEnd * bands.fadeEnd;
    CullTreeCells(m_RootCell.get(), planes, camera, m_TerrainPosition, m_TerrainSize, fadeEndSq,
                  bands.treeDistance * bands.treeDistance, out);
    const auto& instances = m_Database->GetInstances();
    // Keeps only trees that have a renderer and lie nearer than the fade end. A tree exactly at
    // the fade end has fade 0 and is dropped.
    for (const int32_t tree : out.fullTrees)
        if (GetRenderNodeIndex(size_t(tree)) != -1 && instances[size_t(tree)].cameraDistanceSq < fadeEndSq)
            m_FullTrees.push_back(tree);
}

namespace
{
// Builds a quaternion from half the angle, in radians. The axis must have unit length, or the
// result isn't a pure rotation.
Quaternionf AxisAngle(const Vector3f& axis, float angle)
{
    const float s = std::sin(angle * 0.5f);
    return Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5f));
}
} // namespace

// Rewrites the property block of each full legacy tree for this frame. It relies on CullTrees
// having just filled m_FullTrees, since tree indices are used here without further checks.
void TreeRenderer::UpdateFullTrees(const Vector3f& cameraForward, const TreeDistanceBands& bands, float time,
                                   float squashHeight)
{
    if (m_Database == nullptr)
        return;
    const TreeShaderIDs& ids = GetTreeShaderIDs();
    const auto& instances = m_Database->GetInstances();
    const auto& records = m_Database->GetRecords();
    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    constexpr float kDegToRad = 3.14159265358979f / 180.0f;
    for (const int32_t index : m_FullTrees)
    {
        const TreeInstance& tree = instances[size_t(index)];
        const TreePrototypeRecord& record = records[size_t(tree.index)];
        LegacyTreeInstanceRenderer& renderer = *m_LegacyRenderers[size_t(m_RenderNodeIndex[size_t(index)])];
        const float fade = ComputeTreeFadeFactor(tree.cameraDistanceSq, bands);
        const float w = tree.widthScale;
        const float h = tree.heightScale;
        const Vector3f world = Scale(tree.position, m_TerrainSize) + m_TerrainPosition;
        const Vector4f wind = ComputeWindAtBounds(
            AABB(world, Vector3f(w * record.boundsExtents.x, h * record.boundsExtents.y, w * record.boundsExtents.z)));

        // Multiplies two bytes in integer arithmetic. Adding 1 makes a lightmap value of 255
        // neutral: 200 * 256 >> 8 is 200. A lightmap value of 127 halves it: 200 * 128 >> 8 is
        // 100, or about 0.39 after the division.
        const auto channel = [](uint8_t c, uint8_t lightmap) { return float((int(c) * (int(lightmap) + 1)) >> 8) / 255.0f; };
        ColorRGBAf color(channel(tree.color.r, tree.lightmapColor.r), channel(tree.color.g, tree.lightmapColor.g),
                         channel(tree.color.b, tree.lightmapColor.b), channel(tree.color.a, tree.lightmapColor.a));
        // The conversion comes after the multiplication, so tint and lightmap are combined in
        // gamma space in both colour modes.
        if (linear)
            color = GammaToLinearSpace(color);

        const float horizontal = std::sqrt(wind.z * wind.z + wind.x * wind.x);
        Vector3f axis(0, 1, 0);
        float magnitude = 0;
        if (horizontal > 1e-5f)
        {
            // The axis is horizontal and at right angles to the wind, so the tree leans downwind.
            // A wind of (3, 0, 4) has length 5 and gives the axis (0.8, 0, -0.6). In near-calm air
            // the division is skipped and the magnitude stays 0.
            axis = Vector3f(wind.z / horizontal, 0, -wind.x / horizontal);
            magnitude = horizontal;
        }
        // Scaling by the fade makes the bending die out toward the fade end, so a tree stands
        // upright by the time its billboard takes over.
        const float a = fade * record.bendFactor;
        // The time term scrolls through the noise and the position term shifts it, so trees at
        // different places sway out of step. The x and z noise use different speeds to keep the
        // two axes from moving together.
        const float nx = PerlinNoise2D(world.x * 0.22f - time * 4.7f, world.x * 9.005f);
        const float nz = PerlinNoise2D(world.z * 0.22f - time * 4.3f, world.z * 9.005f);
        const float k = a * kDegToRad * wind.w;
        // The offset and divisor map a noise value of -0.69 to 0 and 0.793 to 1, before the
        // weights 0.7 and 0.5 and the strength k are applied.
        const Quaternionf sway = EulerToQuaternion(
            Vector3f(k * (nx + 0.69f) / 1.483f * 0.7f, 0, k * (nz + 0.69f) / 1.483f * 0.5f));
        // The lean is 7 degrees per unit of wind magnitude. With fade 1, bend factor 0.5 and
        // magnitude 2 the tree tilts by 7 degrees.
        const Quaternionf bend = AxisAngle(axis, a * 7.0f * kDegToRad * magnitude);
        Matrix4x4f rotation;
        rotation.SetTRS(Vector3f(0, 0, 0), bend * sway, Vector3f(1, 1, 1));

        PropertyBlock& block = renderer.GetTreeProperties();
        block.Clear();
        block.AddMatrix(ids.bend, rotation.GetPtr());
        block.AddColor(ids.color, color);
        const float scale[4] = {w * record.scale.x, h * record.scale.y, w * record.scale.z, 1};
        block.AddVector(ids.scale, scale);
        // The fourth component is half the scaled billboard width times the squash height. A
        // billboard width of 4 and a width scale of 1.5 give 3 before that last factor.
        const float plane[4] = {cameraForward.x, cameraForward.y, cameraForward.z,
                                record.billboardWidth * w * 0.5f * squashHeight};
        block.AddVector(ids.squashNormal, plane);
        block.AddFloat(ids.squashAmount, ComputeTreeSquashAmount(fade));
        const float windValues[4] = {wind.x, wind.y, wind.z, wind.w};
        block.AddVector(ids.wind, windValues);
        // The block was cleared and refilled, so the hash has to be computed again after the last
        // value is added.
        block.ComputeHash();
        // Shadows are on only while the tree is at full fade; it loses them as soon as it enters
        // the cross-fade band.
        renderer.SetCastAndReceiveShadows(fade >= 1.0f);
        m_LegacyNodes[size_t(m_RenderNodeIndex[size_t(index)])].layer = GetLayer();
    }
}

// Publishes up to four lights as global shader values; further lights are ignored. The pointers
// are dereferenced unchecked, so the first four must not be null.
void TreeRenderer::SetLightDirections(Light* const* lights, size_t count)
{
    static const auto ids = [] {
        struct
        {
            int32_t direction[4], color[4];
        } v;
        static const char* const kDirections[4] = {"_TerrainTreeLightDirections0", "_TerrainTreeLightDirections1",
                                                   "_TerrainTreeLightDirections2", "_TerrainTreeLightDirections3"};
        static const char* const kColors[4] = {"_TerrainTreeLightColors0", "_TerrainTreeLightColors1",
                                               "_TerrainTreeLightColors2", "_TerrainTreeLightColors3"};
        for (int i = 0; i < 4; ++i)
        {
            v.direction[i] = v.color[i] = ShaderPropertyName::kNotInitialized;
            ShaderPropertyName::Init(v.direction[i], kDirections[i]);
            ShaderPropertyName::Init(v.color[i], kColors[i]);
        }
        return v;
    }();
    Marliq::PropertySheet& globals = GetGlobalShaderState().GetGlobalProperties();
    const size_t used = std::min<size_t>(count, 4);
    for (size_t i = 0; i < used; ++i)
    {
        const Light* light = lights[i];
        const Vector3f forward = light->GetTransformPtr() != nullptr
                                     ? RotateVectorByQuat(light->GetTransform().GetRotation(), Vector3f(0, 0, 1))
                                     : Vector3f(0, 0, 1);
        // The negated forward vector points toward the light: a light shining straight down, (0,
        // -1, 0), is stored as (0, 1, 0).
        globals.SetVector(ids.direction[i], Vector4f(-forward.x, -forward.y, -forward.z, 0));
        const ColorRGBAf& c = light->GetFinalColor();
        globals.SetVector(ids.color[i], Vector4f(c.r, c.g, c.b, c.a));
    }
    // Unused slots get a black colour, as globals would otherwise keep the lights of an earlier
    // call. Their directions are left as they were.
    for (size_t i = used; i < 4; ++i)
        globals.SetVector(ids.color[i], Vector4f(0, 0, 0, 0));
}

// Updates a record's wind on the first query after ClearWindFlags and answers later queries from
// the stored result. A bad index or a missing asset yields the default result, and the returned
// block is null if the tree has none of the requested kind.
TreeWindResult TreeRenderer::GetWindProperties(int32_t index, bool billboard)
{
    TreeWindResult result;
    if (index < 0 || size_t(index) >= m_WindRecords.size())
        return result;
    TreeWindRecord& record = m_WindRecords[size_t(index)];
    if (record.asset == nullptr)
        return result;
    if ((record.flags & TreeWindRecord::kUpdated) == 0)
    {
        const SpeedTreeWind* wind =
            SpeedTreeWindManager::Get().UpdateTreeWind(record.phases, record.localWind, record.bounds, record.asset);
        record.flags = uint16_t(TreeWindRecord::kUpdated | (wind != nullptr ? TreeWindRecord::kHasWind : 0));
        // Both blocks are written in the same pass, whichever one was asked for, so a tree's
        // meshes and its billboard move with the same wind.
        if (record.meshProperties != nullptr)
            SetWindProperties(*record.meshProperties, record.meshLayout, false, wind, record.phases);
        if (record.billboardProperties != nullptr)
            SetWindProperties(*record.billboardProperties, record.billboardLayout, true, wind, record.phases);
    }
    result.properties = billboard ? record.billboardProperties.get() : record.meshProperties.get();
    result.hasWind = (record.flags & TreeWindRecord::kHasWind) != 0;
    result.phase = record.phases.phases[0];
    return result;
}

void TreeRenderer::ClearWindFlags()
{
    for (TreeWindRecord& record : m_WindRecords)
        record.flags = 0;
}
// Resolves the wind assets again because a cached pointer goes out of date when its object is
// unloaded or replaced. The per-tree records are only walked if at least one prototype changed.
void TreeRenderer::RefreshWindAssets()
{
    bool changed = false;
    for (LODTreePrototypeInfo& info : m_PrototypeInfos)
    {
        SpeedTreeWindAsset* asset = info.windAssetID != 0 ? PPtr<SpeedTreeWindAsset>(info.windAssetID).Get() : nullptr;
        changed |= asset != info.windAsset;
        info.windAsset = asset;
    }
    if (!changed)
        return;
    for (TreeWindRecord& record : m_WindRecords)
        record.asset = record.prototype < m_PrototypeInfos.size() ? m_PrototypeInfos[record.prototype].windAsset : nullptr;
}

void TreeRenderer::RefreshLegacyMeshes()
{
    if (m_Database == nullptr)
        return;
    const auto& records = m_Database->GetRecords();
    bool changed = false;
    for (size_t p = 0; p < m_PrototypeInfos.size() && p < records.size(); ++p)
    {
        const TreePrototypeRecord& record = records[p];
        Mesh* mesh = record.kind == kTreeKindLegacy && record.mesh != 0 ? PPtr<Mesh>(record.mesh).Get() : nullptr;
        changed |= mesh != m_PrototypeInfos[p].legacyMesh;
        m_PrototypeInfos[p].legacyMesh = mesh;
    }
    if (!changed)
        return;
    const auto& instances = m_Database->GetInstances();
    for (LegacyTreeInstanceRenderer* renderer : m_LegacyRenderers)
    {
        const size_t tree = size_t(renderer->GetTreeIndex());
        const int32_t p = tree < instances.size() ? instances[tree].index : -1;
        // A mesh that no longer resolves is passed on as null, which takes the stale pointer away
        // from the renderer while its node and index stay in place.
        renderer->SetMeshPointer(p >= 0 && size_t(p) < m_PrototypeInfos.size() ? m_PrototypeInfos[size_t(p)].legacyMesh
                                                                               : nullptr);
    }
}

// The trees have their own LOD group manager, so bias, maximum level and cross-fade duration are
// copied from the global one to keep both switching alike.
void TreeRenderer::SyncLODSettings(int32_t layer)
{
    if (m_LODGroups != nullptr)
        if (const LODGroupManager* global = GetLODGroupManagerPtr())
        {
            m_LODGroups->SetLODBias(global->GetLODBias());
            m_LODGroups->SetMaximumLODLevel(global->GetMaximumLODLevel());
            m_LODGroups->SetCrossFadeDuration(global->GetCrossFadeDuration());
        }
    // Compares with the layer of the previous Render, so Render must store the new layer only
    // after this call. Legacy nodes get their layer in UpdateFullTrees instead.
    if (layer != m_LastLayer)
        for (SceneNode& node : m_LODNodes)
            node.layer = layer;
    if (m_BillboardMaterials.empty() || m_Database == nullptr)
        return;
    const auto& instances = m_Database->GetInstances();
    for (TreeBillboardMaterialEntry& entry : m_BillboardMaterials)
    {
        Material* material = GetBillboardBatchManager().GetTreeBatchMaterial(entry.handle);
        const int32_t id = material != nullptr ? material->GetInstanceID() : 0;
        // Comparing instance IDs skips the nodes in the usual case where the batch material is
        // unchanged.
        if (id == entry.material)
            continue;
        entry.material = id;
        for (const size_t index : entry.nodes)
        {
            if (index >= m_LODNodes.size())
                continue;
            SceneNode& node = m_LODNodes[index];
            // The cast is valid because an entry's node list holds only indices recorded for
            // billboard renderers in CreateLODTreeInstance.
            auto* billboard = static_cast<BillboardTreeInstanceRenderer*>(NodeRenderer(node));
            billboard->SetMaterial(material);
            const size_t tree = size_t(billboard->GetTreeIndex());
            const bool zeroScale =
                tree >= instances.size() || instances[tree].widthScale == 0 || instances[tree].heightScale == 0;
            node.disabled = material == nullptr || zeroScale;
        }
    }
}

void TreeRenderer::FillBillboardMesh(Mesh& mesh, const std::vector<uint64_t>& trees, bool triangles) const
{
    // A static empty list lets both branches yield a reference to a lasting object, so no copy of
    // the imposter's strips is made.
    static const std::vector<Rectf> kNoStrips;
    FillTreeBillboardMesh(mesh, *m_Database, trees, m_Imposter != nullptr ? m_Imposter->GetStrips() : kNoStrips,
                          m_TerrainPosition, m_TerrainSize, triangles);
}

// Marks a cell as drawn this frame. State 0 means no usable mesh, 1 in use, and -1 left over from
// last frame; a cell in state -1 keeps its mesh and skips the rebuild.
void TreeRenderer::UseCellBillboardMesh(TreeCullingCell& cell)
{
    if (cell.billboardState == 0)
    {
        if (cell.billboardMesh != nullptr)
            DestroySingleObject(cell.billboardMesh);
        cell.billboardMesh = CreateBillboardMesh("tree billboard", false);
        if (cell.billboardMesh != nullptr)
            FillBillboardMesh(*cell.billboardMesh, cell.trees, false);
        // The remembered sort direction belonged to the old mesh, so it is reset when a new one is
        // filled.
        cell.lastSortDirection = -1;
    }
    cell.billboardState = 1;
    m_CellsInUse.push_back(&cell);
}

// Returns the cells in use to state 0, so the next walk rebuilds their meshes, and drops the loose
// mesh as well.
void TreeRenderer::DestroyBillboardMeshes()
{
    for (TreeCullingCell* cell : m_CellsInUse)
    {
        if (cell->billboardState == 0)
            continue;
        if (cell->billboardMesh != nullptr)
            DestroySingleObject(cell->billboardMesh);
        cell->billboardMesh = nullptr;
        cell->billboardState = 0;
    }
    m_CellsInUse.clear();
    m_CellsInUse.shrink_to_fit();
    if (m_LooseBillboardMesh != nullptr)
        DestroySingleObject(m_LooseBillboardMesh);
    m_LooseBillboardMesh = nullptr;
}

// Fills the block that the billboard draws copy. The axes come from the imposter's view, not from
// the camera's rotation, so the quads face the way the imposter images were rendered; only the
// position is the camera's.
void TreeRenderer::SetBillboardCameraProperties(Camera& camera, float treeDistanceSq)
{
    if (m_Imposter == nullptr || !m_Imposter->IsEnabled())
        return;
    const TreeShaderIDs& ids = GetTreeShaderIDs();
    Matrix4x4f cameraToWorld;
    if (!InvertMatrix4x4Full(m_Imposter->GetViewMatrix(), cameraToWorld))
        cameraToWorld.SetIdentity();
    float cosineFactor = 0, fadeFactor = 0;
    m_Imposter->GetViewFactors(cosineFactor, fadeFactor);
    const Vector3f position = camera.GetPosition();
    // The first three columns of the inverted view matrix are its right, up and front axes in
    // world space. Spare fourth components carry the two view factors, so no extra properties are
    // needed.
    const float right[4] = {cameraToWorld.Get(0, 0), cameraToWorld.Get(1, 0), cameraToWorld.Get(2, 0), 0};
    const float up[4] = {cameraToWorld.Get(0, 1), cameraToWorld.Get(1, 1), cameraToWorld.Get(2, 1), fadeFactor};
    const float front[4] = {cameraToWorld.Get(0, 2), cameraToWorld.Get(1, 2), cameraToWorld.Get(2, 2), 0};
    const float at[4] = {position.x, position.y, position.z, cosineFactor};
    const float distances[4] = {treeDistanceSq, 0, 0, 0};
    PropertyBlock& block = *m_BillboardProperties;
    block.Clear();
    block.AddVector(ids.right, right);
    block.AddVector(ids.up, up);
    block.AddVector(ids.front, front);
    block.AddVector(ids.position, at);
    block.AddVector(ids.distances, distances);
    block.ComputeHash();
}

// Runs one camera's tree pass. Assets and settings are refreshed first, since the culling, drawing
// and property updates below use the pointers they renew.
void TreeRenderer::Render(Camera& camera, Light* const* lights, size_t lightCount, int32_t layer, float treeDistance,
                          float billboardDistance, float crossFadeLength)
{
    if (m_Database == nullptr)
        return;
    RefreshWindAssets();
    RefreshLegacyMeshes();
    SyncLODSettings(layer);
    m_LastLayer = layer;
    Plane planes[6];
    ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), planes);
    m_BillboardTreeCount = 0;
    if (m_RootCell == nullptr)
    {
        m_FullTrees.clear();
        m_FullTrees.shrink_to_fit();
        return;
    }
    // The imposter is rebuilt when render texture support has changed since it was made, because
    // its enabled state decides whether billboards are used at all.
    if (m_Imposter == nullptr || m_Imposter->IsEnabled() != RenderTexture::IsEnabled())
        RecreateImposter();
    const bool billboards = m_Imposter->IsEnabled();
    const TreeDistanceBands bands =
        ComputeTreeDistanceBands(treeDistance, billboardDistance, crossFadeLength, billboards);
    const Vector3f position = camera.GetPosition();
    const Vector3f forward = camera.GetTransformPtr() != nullptr
                                 ? RotateVectorByQuat(camera.GetTransform().GetRotation(), Vector3f(0, 0, 1))
                                 : Vector3f(0, 0, 1);
    if (const int32_t space = GetActiveColorSpace(); space != m_ColorSpace)
    {
        m_ColorSpace = space;
        // Done before the list of last frame's cells is copied, so meshes filled under the old
        // colour space are not carried over as reusable.
        DestroyBillboardMeshes();
    }

    // Last frame's cells are stale unless the walk uses them again.
    const std::vector<TreeCullingCell*> previous = m_CellsInUse;
    for (TreeCullingCell* cell : previous)
        if (cell->billboardState == 1)
            cell->billboardState = -1;
    m_CellsInUse.clear();
    m_CellsInUse.shrink_to_fit();
    TreeCullOutput out;
    CullTrees(planes, position, bands, out);
    for (TreeCullingCell* cell : out.billboardCells)
    {
        UseCellBillboardMesh(*cell);
        UpdateCellBillboardOrder(*cell);
    }
    for (TreeCullingCell* cell : previous)
        if (cell->billboardState == -1)
        {
            if (cell->billboardMesh != nullptr)
                DestroySingleObject(cell->billboardMesh);
            cell->billboardMesh = nullptr;
            cell->billboardState = 0;
        }
    const auto& instances = m_Database->GetInstances();
    std::vector<uint64_t> singles(out.billboards.begin(), out.billboards.end());
    // Orders the loose billboards from farthest to nearest, using the squared distances held by
    // the instances.
    std::sort(singles.begin(), singles.end(), [&instances](uint64_t a, uint64_t b) {
        return instances[size_t(a)].cameraDistanceSq > instances[size_t(b)].cameraDistanceSq;
    });

    SetLightDirections(lights, lightCount);
    // An update that returns true may have changed the active texture, so it is bound again. The
    // camera properties follow afterwards, to describe the imposter's view as it stands after the
    // update.
    if (billboards && m_Imposter->Update(camera))
        BindImposterTexture();
    SetBillboardCameraProperties(camera, bands.treeDistance * bands.treeDistance);

    const int32_t material = m_BillboardMaterial != nullptr ? m_BillboardMaterial->GetInstanceID() : 0;
    Matrix4x4f identity;
    identity.SetIdentity();
    const auto draw = [&](Mesh* mesh) {
        if (mesh == nullptr || material == 0)
            return;
        MeshIntermediateRenderer* renderer = AddMeshIntermediateRenderer(
            identity, mesh, material, layer, kShadowCastingOn, true, 0, &camera.GetIntermediateRenderers());
        if (renderer == nullptr)
            return;
        PropertyBlock& properties = renderer->GetOrCreateProperties();
        // Each intermediate renderer gets its own copy of the values, as m_BillboardProperties is
        // overwritten by the next Render.
        properties = *m_BillboardProperties;
        properties.ComputeHash();
    };
    for (TreeCullingCell* cell : m_CellsInUse)
        draw(cell->billboardMesh);
    if (billboards && !singles.empty())
    {
        // The loose mesh is created on first use and then refilled each time, hence the dynamic
        // hint.
        if (m_LooseBillboardMesh == nullptr)
            m_LooseBillboardMesh = CreateBillboardMesh("tree billboard", true);
        if (m_LooseBillboardMesh != nullptr)
        {
            FillBillboardMesh(*m_LooseBillboardMesh, singles, true);
            draw(m_LooseBillboardMesh);
        }
    }

    // Counts what was submitted rather than what was visible: a cell contributes at most one
    // batch's worth of trees, and without a material the count is 0.
    m_BillboardTreeCount = billboards && material != 0 ? singles.size() : 0;
    if (material != 0)
        for (const TreeCullingCell* cell : m_CellsInUse)
            m_BillboardTreeCount += std::min(cell->trees.size(), kMaxTreesPerBillboardBatch);
    const TimeManager* time = GetTimeManagerPtr();
    // Stays 1 when billboards are off, which leaves the squash plane's distance in UpdateFullTrees
    // unscaled.
    float squashHeight = 1;
    if (billboards)
    {
        float cosineFactor = 0;
        m_Imposter->GetViewFactors(cosineFactor, squashHeight);
    }
    UpdateFullTrees(forward, bands, time != nullptr ? float(time->GetTimeSinceLevelLoad()) : 0.0f, squashHeight);
}

// Runs the wind update for the visible LOD and billboard nodes. The done array belongs to the
// caller and carries over between calls, so a node visible in several lists is handled once; it
// must be zeroed before a new round.
void UpdateVisibleTreeInstanceRenderers(const int32_t* visible, int visibleCount, const SceneNode* nodes,
                                        int nodeCount, std::vector<uint8_t>& done)
{
    if (visible == nullptr || nodes == nullptr)
        return;
    for (int i = 0; i < visibleCount; ++i)
    {
        const int32_t index = visible[i];
        // An index beyond either the node count or the done array is skipped, so a short done
        // array limits how many nodes are updated.
        if (index < 0 || index >= nodeCount || size_t(index) >= done.size() || done[size_t(index)] != 0)
            continue;
        auto* renderer = static_cast<TreeIntermediateRenderer*>(nodes[index].renderer);
        if (renderer != nullptr && renderer->GetKind() == kTreeInstanceLOD)
            static_cast<LODTreeInstanceRenderer*>(renderer)->UpdateWind();
        else if (renderer != nullptr && renderer->GetKind() == kTreeInstanceBillboard)
            static_cast<BillboardTreeInstanceRenderer*>(renderer)->UpdateWind();
        // Legacy trees and nodes without a renderer are marked too, which spares later calls the
        // same test.
        done[size_t(index)] = 1;
    }
}
} // namespace Nuvra
