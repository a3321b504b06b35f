/*
 * Draws one submesh of a mesh through short-lived renderers taken from a block pool. The free
 * functions at the end choose a list, create a renderer, initialise it and add it to that list.
 * The mesh reports its deletion and its changes through `NotifyFromMesh`, which either clears
 * `m_Mesh` or signals changed bounds. The draw methods test `m_Mesh` first, so a renderer may
 * outlive its mesh.
 */
#include "engine/gfx/renderers/MeshIntermediateRenderer.h"

#include "engine/core/Allocator/MemoryPool.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/renderers/RenderNode.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/renderers/RendererScene.h"
#include "engine/gfx/mesh/DrawUtil.h"
#include "engine/gfx/renderers/IntermediateRenderers.h"
#include "engine/gfx/renderers/internal/PooledIntermediateRenderer.h"


namespace
{
// Blocks are sized for exactly this class, so a larger derived class must not be constructed in
// them.
struct MeshIntermediatePool
{
    MemoryPool pool{false, "MeshIntermediateRenderer", int(sizeof(MeshIntermediateRenderer)), 64 * 1024,
                    kMemRenderer};
};
constinit RuntimeStatic<MeshIntermediatePool> gMeshIntermediatePool(kMemRenderer);
[[maybe_unused]] const bool gMeshIntermediatePoolRegistered =
    (gMeshIntermediatePool.Register("MeshIntermediateRenderer", "", kRuntimeStaticCreateInPass, 0), true);

MemoryPool& MeshIntermediateBlocks()
{
    // Creates the pool on demand when a caller arrives before it exists, so `Create` and `Release`
    // can both rely on it.
    if (gMeshIntermediatePool.Get() == nullptr)
        gMeshIntermediatePool.Create();
    return gMeshIntermediatePool->pool;
}
} // namespace

MeshIntermediateRenderer* MeshIntermediateRenderer::Create()
{
    return NewInPool<MeshIntermediateRenderer>(MeshIntermediateBlocks());
}

MeshIntermediateRenderer::MeshIntermediateRenderer() : m_Mesh(nullptr), m_SubMeshIndex(0)
{
    m_MeshUser.notify = &NotifyFromMesh;
}

MeshIntermediateRenderer::~MeshIntermediateRenderer()
{
    // Must happen before the block goes back to the pool, or the mesh would later notify freed
    // memory.
    Mesh::RemoveObjectUser(m_MeshUser);
}

void MeshIntermediateRenderer::Release()
{
    // The pool has to be the one `Create` used. The object is gone after this call, so no member
    // may be touched.
    DeleteInPool(this, MeshIntermediateBlocks());
}

void MeshIntermediateRenderer::NotifyFromMesh(void* owner, const MessageIdentifier& message, Mesh&)
{
    // The owner travels as `void*`, so it must have been stored as an `IntermediateRenderer*`; a
    // pointer of another type in the hierarchy could point elsewhere in the object.
    IntermediateRenderer* renderer = static_cast<IntermediateRenderer*>(owner);
    // Messages are told apart by the address of their global object, not by their content. Other
    // messages are ignored.
    if (&message == &kOnDidModifyMeshDelete)
        renderer->OnAssetDeleted();
    else if (&message == &kOnDidModifyMeshBounds || &message == &kOnDidModifyMesh)
        renderer->OnAssetBoundsChanged();
}

void MeshIntermediateRenderer::OnAssetDeleted()
{
    // The submesh index stays, but `CanBatch`, `Render` and `RenderBatch` all look at the mesh
    // pointer first.
    m_Mesh = nullptr;
}

void MeshIntermediateRenderer::Initialize(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds,
                                          int32_t material, int32_t layer, uint8_t castShadows, bool receiveShadows,
                                          int32_t subMeshIndex)
{
    Mesh* previous = m_Mesh;
    m_Mesh = mesh;
    if (mesh != nullptr)
    {
        // Linking is skipped only when the same mesh is given again and the node is still in a
        // user list.
        if (previous != mesh || !m_MeshUser.IsLinked())
            mesh->AddObjectUser(m_MeshUser);
        // With 3 submeshes, index 2 stays while 3 and -1 both become 0.
        if (subMeshIndex < 0 || subMeshIndex >= mesh->GetSubMeshCount())
            subMeshIndex = 0;
    }
    m_SubMeshIndex = subMeshIndex;
    IntermediateRenderer::Initialize(matrix, localBounds, material, layer, castShadows, receiveShadows);
}

void MeshIntermediateRenderer::Render(int, const ChannelMap& channels)
{
    // The subset argument is unused: the submesh drawn is the one fixed by `Initialize`.
    if (m_Mesh == nullptr)
        return;
    if (m_CustomProperties != nullptr)
        ApplyPropertyBlock(GetGfxDevice(), m_CustomProperties);
    DrawUtil::DrawMesh(channels, *m_Mesh, m_SubMeshIndex, nullptr);
}

void MeshIntermediateRenderer::RenderBatch(const RenderNode* nodes, int count, const ChannelMap& channels)
{
    // Every node draws its own renderer's mesh with its own matrix and property block.
    for (int i = 0; i < count; ++i)
    {
        // The cast is unchecked, so a batch may hold only nodes of this renderer kind. A node
        // without a mesh is skipped and the rest are still drawn.
        const auto* renderer = static_cast<const MeshIntermediateRenderer*>(nodes[i].renderer);
        if (renderer == nullptr || renderer->m_Mesh == nullptr)
            continue;
        ApplyNodeTransform(nodes[i], nodes[i].transformType);
        if (renderer->m_CustomProperties != nullptr)
            ApplyPropertyBlock(GetGfxDevice(), renderer->m_CustomProperties);
        // The submesh comes from the node here, whereas `Render` takes it from the renderer.
        DrawUtil::DrawMesh(channels, *renderer->m_Mesh, nodes[i].submesh, nullptr);
    }
}

MeshIntermediateRenderer* AddMeshIntermediateRendererWithBounds(const Matrix4x4f& matrix, Mesh* mesh,
                                                                const AABB& localBounds, int32_t material,
                                                                int32_t layer, uint8_t castShadows,
                                                                bool receiveShadows, int32_t subMeshIndex,
                                                                IntermediateRenderers* cameraList)
{
    IntermediateRenderers* list = cameraList;
    if (list == nullptr)
    {
        // The list is settled before a renderer is created, so leaving without a scene has nothing
        // to release.
        RendererScene* scene = GetRendererScenePtr();
        if (scene == nullptr)
            return nullptr;
        list = &scene->GetIntermediateRenderers();
    }
    MeshIntermediateRenderer* renderer = MeshIntermediateRenderer::Create();
    if (renderer == nullptr)
        return nullptr;
    // Initialising comes before adding, so the list receives a renderer that already has its mesh,
    // bounds and material.
    renderer->Initialize(matrix, mesh, localBounds, material, layer, castShadows, receiveShadows, subMeshIndex);
    list->Add(*renderer);
    return renderer;
}

MeshIntermediateRenderer* AddMeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh, int32_t material,
                                                      int32_t layer, uint8_t castShadows, bool receiveShadows,
                                                      int32_t subMeshIndex, IntermediateRenderers* cameraList)
{
    const AABB bounds = mesh != nullptr ? mesh->GetBounds() : AABB::zero;
    return AddMeshIntermediateRendererWithBounds(matrix, mesh, bounds, material, layer, castShadows, receiveShadows,
                                                 subMeshIndex, cameraList);
}
