// Tree instance renderers: the intermediate renderers through which single trees of a terrain
// enter a camera's render queues. A `TreeRenderer` makes them once per tree instance and keeps
// them until it rebuilds; it owns their storage, so their destructors free nothing.
// - `LegacyTreeInstanceRenderer`: the full mesh of a legacy tree with the prototype's material
//   copies and its own property block, which the tree renderer refills for each drawn tree.
// - `LODTreeInstanceRenderer`: one mesh renderer of an LOD tree's prefab at the tree's place, with
//   that renderer's materials and the tree's wind properties.
// - `BillboardTreeInstanceRenderer`: the billboard of an LOD tree's last LOD through the billboard
//   batch manager, alone or batched with other billboards of the same asset.
// Main thread only.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/renderers/IntermediateRenderer.h"

#include <cstdint>
#include <vector>

class MeshRenderer;

namespace Nuvra
{
class Material;
class TreeRenderer;

enum TreeInstanceRendererKind : int32_t
{
    kTreeInstanceLegacy = 0,
    kTreeInstanceLOD = 1,
    kTreeInstanceBillboard = 2,
};

class TreeIntermediateRenderer : public IntermediateRenderer
{
public:
    // The property block pointer is not owned by tree renderers: it is dropped here, before the
    // base destructor would free it.
    ~TreeIntermediateRenderer() override;
    // The storage belongs to the tree renderer: only the destructor runs.
    void Release() override;

    int32_t GetLayer() const override;
    uint32_t GetLayerMask() const override { return 1u << GetLayer(); }
    Mesh* GetMesh() const override { return m_Mesh; }
    void OnAssetDeleted() override {}

    int32_t GetKind() const { return m_Kind; }
    int32_t GetTreeIndex() const { return m_TreeIndex; }
    TreeRenderer* GetTreeRenderer() const { return m_TreeRenderer; }
    void SetMeshPointer(Mesh* mesh) { m_Mesh = mesh; }
    void SetCastAndReceiveShadows(bool on);
    void SetLightProbeUsage(int32_t usage) { m_LightProbeUsage = usage; }

protected:
    TreeIntermediateRenderer(int32_t kind, TreeRenderer* owner, int32_t treeIndex, Mesh* mesh);
    // Draws the subset of the renderer's mesh with its property block first.
    void DrawMeshSubset(int subsetIndex, const ChannelMap& channels) const;
    static void RenderMeshNodes(const RenderNode* nodes, int count, const ChannelMap& channels);

    int32_t m_Kind;
    TreeRenderer* m_TreeRenderer;
    int32_t m_TreeIndex;
    Mesh* m_Mesh;
};

class LegacyTreeInstanceRenderer final : public TreeIntermediateRenderer
{
public:
    LegacyTreeInstanceRenderer(TreeRenderer* owner, int32_t treeIndex, Mesh* mesh,
                               const std::vector<Material*>* materials, const Matrix4x4f& matrix,
                               const AABB& localBounds);

    void Render(int subsetIndex, const ChannelMap& channels) override { DrawMeshSubset(subsetIndex, channels); }
    bool CanBatch(const ChannelMap&) const override { return m_Mesh != nullptr; }
    void RenderBatch(const RenderNode* nodes, int count, const ChannelMap& channels) override
    {
        RenderMeshNodes(nodes, count, channels);
    }
    int32_t GetMaterialCount() const override;
    int32_t GetMaterial(int index) const override;
    int32_t GetSubsetIndex(int index) const override { return index; }

    // Cleared and refilled by the tree renderer for every full tree.
    PropertyBlock& GetTreeProperties() { return m_Properties; }

private:
    const std::vector<Material*>* m_Materials;
    PropertyBlock m_Properties;
};

class LODTreeInstanceRenderer final : public TreeIntermediateRenderer
{
public:
    LODTreeInstanceRenderer(TreeRenderer* owner, int32_t treeIndex, const MeshRenderer& source,
                            const Matrix4x4f& matrix, int32_t windIndex);

    void Render(int subsetIndex, const ChannelMap& channels) override { DrawMeshSubset(subsetIndex, channels); }
    // A tree with wind has its own constants and is drawn alone.
    bool CanBatch(const ChannelMap&) const override { return m_Mesh != nullptr && !m_HasWind; }
    void RenderBatch(const RenderNode* nodes, int count, const ChannelMap& channels) override
    {
        RenderMeshNodes(nodes, count, channels);
    }
    int32_t GetMaterialCount() const override;
    int32_t GetMaterial(int index) const override;
    int32_t GetSubsetIndex(int index) const override { return index; }

    // The per-frame wind request to the tree renderer.
    void UpdateWind();
    bool HasWind() const { return m_HasWind; }
    bool IsWindDisabled() const { return m_WindDisabled; }
    int32_t GetWindIndex() const { return m_WindIndex; }

private:
    const DynamicArray<int32_t>* m_MaterialList;
    int32_t m_WindIndex;
    bool m_HasWind = false;
    bool m_WindDisabled;
};

class BillboardTreeInstanceRenderer final : public TreeIntermediateRenderer
{
public:
    BillboardTreeInstanceRenderer(TreeRenderer* owner, int32_t treeIndex, int32_t windIndex, int32_t billboardHandle,
                                  int32_t lightProbeUsage);

    void Render(int subsetIndex, const ChannelMap& channels) override;
    bool CanBatch(const ChannelMap&) const override { return true; }
    void RenderBatch(const RenderNode* nodes, int count, const ChannelMap& channels) override;

    // The material's instance ID (0 for null) becomes the single material; decides wind disabled.
    void SetMaterial(Material* material);
    void UpdateWind();
    // One billboard of the handle at the origin of the current world matrix.
    void DrawSingle(const ChannelMap& channels) const;

    int32_t GetBillboardHandle() const { return m_BillboardHandle; }
    bool IsWindDisabled() const { return m_WindDisabled; }
    float GetWidth() const { return m_Width; }
    float GetHeight() const { return m_Height; }
    float GetWindPhase() const { return m_WindPhase; }

private:
    int32_t m_BillboardHandle;
    int32_t m_WindIndex;
    float m_Width = 0;
    float m_Height = 0;
    float m_Rotation = 0;
    float m_WindPhase = 0;
    bool m_WindDisabled = true;
};

// Whether a material drives tree wind: it exists and has a saved "_WindQuality" that is not 0.
bool MaterialHasTreeWind(const Material* material);

// The groups of a billboard run: each item adds its vertex and index count; a group closes after
// the item that takes the index total over 32000 or the vertex total over 65535, or after every
// item when merging is not allowed. Returns the end (exclusive) of each group.
std::vector<int> SplitBillboardTreeGroups(const int* vertexCounts, const int* indexCounts, int count, bool merge);
} // namespace Nuvra
