// `MeshRenderer` (class 23 "MeshRenderer", base Renderer, renderer type 1): draws the mesh its game
// object's `MeshFilter` gives, one submesh per material slot, optionally merging the vertex
// streams of a second mesh (`m_AdditionalVertexStreams`) into every draw. It follows its mesh: it
// links itself into the mesh's user list, refreshes its bounds when the mesh reports changed
// bounds or data, and forgets the mesh when the mesh is destroyed (it then draws nothing and its
// local bounds are the zero box).
//
// The render loops' batching reads its mesh, additional streams, static batch (index 0 = none,
// and the first item of the batch) and property block. The renderer owns neither mesh.
// Main thread only.
#pragma once

#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/Renderer.h"

class MeshRenderer : public Renderer
{
public:
    static constexpr int32_t kClassID = 23;

    MeshRenderer(MemLabel label, ObjectCreationMode mode);
    ~MeshRenderer() override;

    // ---- Object and Component operations ----
    // Unlinks from the mesh's user list, then the Renderer cleanup.
    void CleanupBeforeDestroy() override;
    // The Renderer post-load, then `UpdateCachedMesh`.
    void OnAfterLoad(int mode) override;
    int32_t GetClassID() const override { return kClassID; }
    // The Renderer fields, then "m_AdditionalVertexStreams".
    void TransferFields(Transfer& transfer) override;

    // ---- Renderer and BaseRenderer operations ----
    // The zero box without a mesh; without subset indices the mesh's bounds; with them the union of
    // the bounds of the submeshes the material slots draw. Subset indices at or past the mesh's
    // submesh count are skipped; when none is left the mesh's bounds stand.
    void UpdateLocalAABB() override;
    // Applies the renderer's property block when it has one, then draws the submesh (clamped to
    // the last one) with the additional streams. Nothing without a mesh.
    void Render(int subsetIndex, const ChannelMap& channels) override;
    bool CanBatch(const ChannelMap&) const override { return !m_BatchingDisabled; }
    void RenderBatch(const RenderNode* nodes, int count, const ChannelMap& channels) override;
    int32_t GetStaticBatchIndex() const override { return m_Mesh != nullptr ? m_StaticBatchIndex : 0; }
    // The cached mesh's 24-bit handle, 0 without a mesh.
    int32_t GetMeshSortKey() const override;

    // ---- Meshes ----
    // Stores the mesh ID, then `UpdateCachedMesh`.
    void SetSharedMesh(int32_t meshID);
    int32_t GetSharedMeshID() const { return m_MeshID; }
    // Resolves the mesh ID and caches the result (`CacheMesh`).
    void UpdateCachedMesh();
    // Caches a live mesh (or none): when it differs from the cached one, drops the subset indices
    // if a mesh was cached before, marks transform and bounds dirty and moves the user link to the
    // new mesh. The mesh ID is not changed.
    void CacheMesh(Mesh* mesh);
    // The cached mesh: what the renderer draws.
    Mesh* GetMesh() const { return m_Mesh; }
    // The mesh `m_AdditionalVertexStreams` resolves to, or null.
    Mesh* GetAdditionalVertexStreams() const;
    void SetAdditionalVertexStreams(int32_t meshID) { m_AdditionalVertexStreams = meshID; }
    // Set by a tree component feeding per-renderer wind values.
    void SetBatchingDisabled(bool disabled) { m_BatchingDisabled = disabled; }

    // ---- Static batch ----
    int GetStaticBatchFirst() const { return m_StaticBatchFirst; }
    void SetStaticBatch(int index, int first)
    {
        m_StaticBatchIndex = index;
        m_StaticBatchFirst = first;
    }

    static void RegisterClassRecord();

private:
    static void NotifyFromMesh(void* owner, const MessageIdentifier& message, Mesh& mesh);

    MeshUserNode m_MeshUser;
    Mesh* m_Mesh;
    int32_t m_MeshID;
    int32_t m_AdditionalVertexStreams;
    bool m_BatchingDisabled;
    int32_t m_StaticBatchIndex;
    int32_t m_StaticBatchFirst;
};
