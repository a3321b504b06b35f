/*
 * Feeds single terrain trees to the render queues as meshes or billboards. Constructors take mesh,
 * materials and size from the prefab or the tree database and mostly keep pointers into them, so
 * those sources must outlive the renderers. UpdateWind then fetches the current property block
 * from the tree renderer, and the draw methods apply that block before drawing. Mesh batches still
 * issue one draw per node, whereas billboard batches are split into groups by
 * SplitBillboardTreeGroups and merged through the billboard batch manager.
 */
#include "engine/modules/terrain/TreeInstanceRenderers.h"

#include "engine/core/Objects/PPtr.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/DrawUtil.h"
#include "engine/gfx/renderers/BillboardBatchManager.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/gfx/renderers/MeshFilter.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/renderers/RenderNode.h"
#include "engine/modules/terrain/TreeDatabase.h"
#include "engine/modules/terrain/TreeRenderer.h"

namespace Nuvra
{
namespace
{
constexpr int kMaxGroupIndices = 32000;
constexpr int kMaxGroupVertices = 65535;

// The property name is looked up on the first call and the ID kept for later ones.
int32_t WindQualityID()
{
    static int32_t id = ShaderPropertyName::kNotInitialized;
    if (id == ShaderPropertyName::kNotInitialized)
        ShaderPropertyName::Init(id, "_WindQuality");
    return id;
}

Material* ResolveTreeMaterial(int32_t id)
{
    return id != 0 ? PPtr<Material>(id).Get() : nullptr;
}

// The cached mesh, or the renderer's mesh reference resolved; a prefab that never went live has
// neither, and its mesh filter's mesh stands.
Mesh* ResolveRendererMesh(const MeshRenderer& renderer)
{
    if (renderer.GetMesh() != nullptr)
        return renderer.GetMesh();
    int32_t id = renderer.GetSharedMeshID();
    if (id == 0 && renderer.GetGameObjectPtr() != nullptr)
        if (const MeshFilter* filter = renderer.GetGameObjectPtr()->QueryComponent<MeshFilter>())
            id = filter->GetSharedMeshID();
    return id != 0 ? PPtr<Mesh>(id).Get() : nullptr;
}
} // namespace

bool MaterialHasTreeWind(const Material* material)
{
    if (material == nullptr)
        return false;
    // Only values saved in the material count; one that never saved the property is treated as
    // having no wind, whatever its shader declares.
    DynamicArray<NuvraPropertySheet::FloatRecord> floats(kMemRenderer);
    material->GetSavedProperties().GetSortedFloats(floats);
    const int32_t id = WindQualityID();
    for (size_t i = 0; i < floats.size(); ++i)
        if (floats[i].name == id)
            return floats[i].value != 0.0f;
    return false;
}

// With merging on, index counts 20000, 10000, 5000 and 6 reach 35000 at the third item, which
// closes its group, so the ends are 3 and 4. The last item always closes a group, so the ends
// cover the whole run; a count of 0 gives none.
std::vector<int> SplitBillboardTreeGroups(const int* vertexCounts, const int* indexCounts, int count, bool merge)
{
    std::vector<int> ends;
    int vertices = 0;
    int indices = 0;
    for (int i = 0; i < count; ++i)
    {
        vertices += vertexCounts[i];
        indices += indexCounts[i];
        if (!merge || indices > kMaxGroupIndices || vertices > kMaxGroupVertices || i + 1 == count)
        {
            ends.push_back(i + 1);
            vertices = indices = 0;
        }
    }
    return ends;
}

// ---- TreeIntermediateRenderer ----

TreeIntermediateRenderer::TreeIntermediateRenderer(int32_t kind, TreeRenderer* owner, int32_t treeIndex, Mesh* mesh)
    : m_Kind(kind), m_TreeRenderer(owner), m_TreeIndex(treeIndex), m_Mesh(mesh)
{
}

TreeIntermediateRenderer::~TreeIntermediateRenderer()
{
    // The pointer may lead to the block inside a legacy tree, to one handed out by the tree
    // renderer or to the billboard manager's camera properties, none of which the base class may
    // free.
    m_CustomProperties = nullptr;
}

void TreeIntermediateRenderer::Release()
{
    // The destructor is virtual, so the members of the derived renderer are destroyed as well. The
    // object is dead afterwards, and the owner must not destroy it again when it reuses or frees
    // the storage.
    this->~TreeIntermediateRenderer();
}

int32_t TreeIntermediateRenderer::GetLayer() const
{
    // Asked of the owner on each call, so a changed terrain layer takes effect without rebuilding
    // the renderers.
    return m_TreeRenderer != nullptr ? m_TreeRenderer->GetLayer() : m_Layer;
}

void TreeIntermediateRenderer::SetCastAndReceiveShadows(bool on)
{
    m_CastShadows = on ? kShadowCastingOn : kShadowCastingOff;
    m_ReceiveShadows = on;
}

void TreeIntermediateRenderer::DrawMeshSubset(int subsetIndex, const ChannelMap& channels) const
{
    if (m_Mesh == nullptr)
        return;
    // The block has to be applied before the draw that uses it; without one the mesh is drawn with
    // the state already set.
    if (m_CustomProperties != nullptr)
        ApplyPropertyBlock(GetGfxDevice(), m_CustomProperties);
    DrawUtil::DrawMesh(channels, *m_Mesh, subsetIndex, nullptr);
}

// All nodes share the channels of the pass set by the caller, and each sets its own world matrix
// here. Render sets no matrix and relies on the caller for it. The cast requires every node to
// hold a tree renderer.
void TreeIntermediateRenderer::RenderMeshNodes(const RenderNode* nodes, int count, const ChannelMap& channels)
{
    for (int i = 0; i < count; ++i)
    {
        const auto* renderer = static_cast<const TreeIntermediateRenderer*>(nodes[i].renderer);
        if (renderer == nullptr || renderer->m_Mesh == nullptr)
            continue;
        ApplyNodeTransform(nodes[i], nodes[i].transformType);
        renderer->DrawMeshSubset(nodes[i].submesh, channels);
    }
}

// ---- LegacyTreeInstanceRenderer ----

LegacyTreeInstanceRenderer::LegacyTreeInstanceRenderer(TreeRenderer* owner, int32_t treeIndex, Mesh* mesh,
                                                       const std::vector<Material*>* materials,
                                                       const Matrix4x4f& matrix, const AABB& localBounds)
    : TreeIntermediateRenderer(kTreeInstanceLegacy, owner, treeIndex, mesh), m_Materials(materials),
      m_Properties(kMemRenderer)
{
    Initialize(matrix, localBounds, 0, 0, kShadowCastingOn, true);
    // This points into the object itself, so the renderer must stay at its address once
    // constructed.
    m_CustomProperties = &m_Properties;
}

int32_t LegacyTreeInstanceRenderer::GetMaterialCount() const
{
    return m_Materials != nullptr ? int32_t(m_Materials->size()) : 0;
}

int32_t LegacyTreeInstanceRenderer::GetMaterial(int index) const
{
    // The list belongs to someone else and is read live, so the index is checked against its
    // present size; 0 stands for no material.
    if (m_Materials == nullptr || index < 0 || size_t(index) >= m_Materials->size())
        return 0;
    const Material* material = (*m_Materials)[size_t(index)];
    return material != nullptr ? material->GetInstanceID() : 0;
}

// ---- LODTreeInstanceRenderer ----

LODTreeInstanceRenderer::LODTreeInstanceRenderer(TreeRenderer* owner, int32_t treeIndex, const MeshRenderer& source,
                                                 const Matrix4x4f& matrix, int32_t windIndex)
    : TreeIntermediateRenderer(kTreeInstanceLOD, owner, treeIndex, ResolveRendererMesh(source)),
      m_MaterialList(&source.GetMaterials()), m_WindIndex(windIndex)
{
    m_LightProbeUsage = source.GetLightProbeUsage();
    m_ReflectionProbeUsage = source.GetReflectionProbeUsage();
    // Without a mesh the bounds are empty, and CanBatch and DrawMeshSubset both check for the
    // missing mesh.
    const AABB bounds = m_Mesh != nullptr ? m_Mesh->GetBounds() : AABB::zero;
    Initialize(matrix, bounds, 0, 0, source.GetShadowCastingMode(), source.GetReceiveShadows());
    // The first material alone decides about wind for the whole renderer, and only once: a later
    // change to its wind property is not noticed.
    const Material* first = m_MaterialList->size() > 0 ? ResolveTreeMaterial((*m_MaterialList)[0]) : nullptr;
    m_WindDisabled = !MaterialHasTreeWind(first);
}

int32_t LODTreeInstanceRenderer::GetMaterialCount() const
{
    return int32_t(m_MaterialList->size());
}

int32_t LODTreeInstanceRenderer::GetMaterial(int index) const
{
    return index >= 0 && size_t(index) < m_MaterialList->size() ? (*m_MaterialList)[size_t(index)] : 0;
}

void LODTreeInstanceRenderer::UpdateWind()
{
    if (m_TreeRenderer == nullptr)
        return;
    // An index of -1 asks for no wind. The result also steers CanBatch through m_HasWind, so this
    // has to run before the frame's batches are formed.
    const TreeWindResult result = m_TreeRenderer->GetWindProperties(m_WindDisabled ? -1 : m_WindIndex, false);
    m_CustomProperties = result.properties;
    m_HasWind = result.hasWind;
}

// ---- BillboardTreeInstanceRenderer ----

BillboardTreeInstanceRenderer::BillboardTreeInstanceRenderer(TreeRenderer* owner, int32_t treeIndex,
                                                             int32_t windIndex, int32_t billboardHandle,
                                                             int32_t lightProbeUsage)
    : TreeIntermediateRenderer(kTreeInstanceBillboard, owner, treeIndex, nullptr), m_BillboardHandle(billboardHandle),
      m_WindIndex(windIndex)
{
    m_LightProbeUsage = lightProbeUsage;
    const TreeDatabase* database = owner != nullptr ? owner->GetDatabase() : nullptr;
    // Size and rotation are copied once, so an edited tree needs a new renderer. A width scale of
    // 1.2 on a prototype scale of 2 gives 2.4. A prototype index out of range uses scale 1, and a
    // tree index out of range leaves the size at 0.
    if (database != nullptr && treeIndex >= 0 && size_t(treeIndex) < database->GetInstances().size())
    {
        const TreeInstance& instance = database->GetInstances()[size_t(treeIndex)];
        const auto& records = database->GetRecords();
        const bool known = instance.index >= 0 && size_t(instance.index) < records.size();
        const Vector3f scale = known ? records[size_t(instance.index)].scale : Vector3f(1, 1, 1);
        m_Width = instance.widthScale * scale.x;
        m_Height = instance.heightScale * scale.y;
        m_Rotation = instance.rotation;
    }
    // The cast only satisfies the type of the base member; this block is shared by the billboards
    // and must not be written through the pointer.
    m_CustomProperties = const_cast<PropertyBlock*>(&GetBillboardBatchManager().GetCameraProperties());
}

// Needed before UpdateWind, because wind counts as disabled until a material has been given.
void BillboardTreeInstanceRenderer::SetMaterial(Material* material)
{
    m_Material = material != nullptr ? material->GetInstanceID() : 0;
    m_WindDisabled = !MaterialHasTreeWind(material);
}

void BillboardTreeInstanceRenderer::UpdateWind()
{
    if (m_TreeRenderer == nullptr)
        return;
    const TreeWindResult result = m_TreeRenderer->GetWindProperties(m_WindDisabled ? -1 : m_WindIndex, true);
    // Falls back to the camera properties when there is no wind block, so a billboard always has a
    // block to apply.
    m_CustomProperties = result.properties != nullptr
                             ? result.properties
                             : const_cast<PropertyBlock*>(&GetBillboardBatchManager().GetCameraProperties());
    m_WindPhase = result.phase;
}

void BillboardTreeInstanceRenderer::DrawSingle(const ChannelMap& channels) const
{
    // Applies no properties itself, which lets RenderBatch apply them once for a whole run.
    GetBillboardBatchManager().DrawSingle(channels, m_BillboardHandle, m_Width, m_Height, m_Rotation, m_WindPhase);
}

void BillboardTreeInstanceRenderer::Render(int, const ChannelMap& channels)
{
    GetBillboardBatchManager().ApplyProperties(m_CustomProperties);
    DrawSingle(channels);
}

// Draws a run in groups: with ends 3 and 4, nodes 0 to 2 go out as one batch and node 3 alone.
void BillboardTreeInstanceRenderer::RenderBatch(const RenderNode* nodes, int count, const ChannelMap& channels)
{
    if (count <= 0)
        return;
    BillboardBatchManager& manager = GetBillboardBatchManager();
    const auto renderer = [&](int i) { return static_cast<const BillboardTreeInstanceRenderer*>(nodes[i].renderer); };
    // The first node's block stands for the whole run; what differs per tree, such as size,
    // rotation and wind phase, travels with each instance.
    manager.ApplyProperties(renderer(0)->m_CustomProperties);
    std::vector<int> vertices(static_cast<size_t>(count));
    std::vector<int> indices(static_cast<size_t>(count));
    bool merge = true;
    for (int i = 0; i < count; ++i)
    {
        const BillboardData data = manager.GetEntryData(renderer(i)->m_BillboardHandle);
        vertices[size_t(i)] = data.vertexCount;
        indices[size_t(i)] = data.indexCount;
        // A single node that forbids dynamic batching turns merging off for the whole run, and
        // every billboard is then drawn alone.
        merge = merge && (nodes[i].transformType & kRenderNodeNoDynamicBatching) == 0;
    }
    int first = 0;
    for (const int end : SplitBillboardTreeGroups(vertices.data(), indices.data(), count, merge))
    {
        if (end - first == 1)
        {
            // A lone billboard is placed by the world matrix, while batched ones pass their world
            // position to AddInstance.
            ApplyNodeTransform(nodes[first], nodes[first].transformType);
            renderer(first)->DrawSingle(channels);
        }
        else if (manager.BeginBatch(ResolveTreeMaterial(renderer(first)->m_Material), channels))
        {
            for (int i = first; i < end; ++i)
            {
                const BillboardTreeInstanceRenderer& r = *renderer(i);
                // Only the position is taken from the matrix; size and rotation come from the
                // values stored in the constructor.
                const Vector3f p = nodes[i].worldMatrix.GetPosition();
                manager.AddInstance(r.m_BillboardHandle, p.x, p.y, p.z, r.m_Width, r.m_Height, r.m_Rotation,
                                    r.m_WindPhase);
            }
            manager.FlushBatch();
        }
        first = end;
    }
}
} // namespace Nuvra
