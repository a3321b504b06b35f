// `MeshIntermediateRenderer`: an intermediate renderer of one submesh of a `Mesh` with one
// material and a local-to-world matrix (terrain detail patches and tree meshes). It links itself
// into the mesh's user list; when the mesh is destroyed it forgets it and then draws nothing.
// Allocated from the "MeshIntermediateRenderer" block pool (`Create`). Main thread only.
#pragma once

#include "engine/gfx/renderers/IntermediateRenderer.h"

class IntermediateRenderers;

class MeshIntermediateRenderer : public IntermediateRenderer
{
public:
    // A renderer constructed in a block of the kind's pool.
    static MeshIntermediateRenderer* Create();

    MeshIntermediateRenderer();
    // Unlinks from the mesh's user list.
    ~MeshIntermediateRenderer() override;
    void Release() override;

    // Applies the property block when set, then draws the submesh; nothing without a mesh.
    void Render(int subsetIndex, const ChannelMap& channels) override;
    bool CanBatch(const ChannelMap& channels) const override { return m_Mesh != nullptr; }
    // Each node's own mesh with its own matrix and property block.
    void RenderBatch(const RenderNode* nodes, int count, const ChannelMap& channels) override;
    int32_t GetSubsetIndex(int) const override { return m_SubMeshIndex; }
    Mesh* GetMesh() const override { return m_Mesh; }
    void OnAssetDeleted() override;

    // Links into the mesh's user list (at the end) unless already there; a submesh index out of
    // range of a given mesh becomes 0 (kept without a mesh); then `IntermediateRenderer::Initialize`.
    void Initialize(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds, int32_t material,
                    int32_t layer, uint8_t castShadows, bool receiveShadows, int32_t subMeshIndex);

private:
    static void NotifyFromMesh(void* owner, const MessageIdentifier& message, Mesh& mesh);

    Mesh* m_Mesh;
    int32_t m_SubMeshIndex;
};

// Creates a mesh intermediate renderer with the mesh's local bounds (a zero box without a mesh)
// and adds it to `cameraList`, or to the scene-wide list of the renderer scene when it is null.
MeshIntermediateRenderer* AddMeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh, int32_t material,
                                                      int32_t layer, uint8_t castShadows, bool receiveShadows,
                                                      int32_t subMeshIndex, IntermediateRenderers* cameraList);
// The same with the local bounds given.
MeshIntermediateRenderer* AddMeshIntermediateRendererWithBounds(const Matrix4x4f& matrix, Mesh* mesh,
                                                                const AABB& localBounds, int32_t material,
                                                                int32_t layer, uint8_t castShadows,
                                                                bool receiveShadows, int32_t subMeshIndex,
                                                                IntermediateRenderers* cameraList);
