// `QuadTreeNodeRenderer`: the one-frame renderer of one drawn terrain patch with one material.
// The terrain renderer makes one per drawn patch and material and queues it on the camera's
// intermediate renderers; when the render loop draws it, it makes sure its patch has vertices
// (289, filled from the heightmap) and the index buffer of its stitch mask, then issues one
// indexed draw. Allocated from the "QuadTreeNodeRenderer" block pool. Main thread only.
//
// `GetPatchIndexStrip`: the cached triangle strip of a stitch mask (only its low four bits
// count): bit 1 the negative-x side, 2 positive x, 4 positive z, 8 negative z; a clear bit
// stitches that side to a neighbour of half the resolution, so only its even vertices lie on it.
// Built once per mask and kept for the process.
#pragma once

#include "engine/gfx/renderers/IntermediateRenderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Nuvra
{
class TerrainRenderer;
struct QuadTreeNode;

class QuadTreeNodeRenderer : public IntermediateRenderer
{
public:
    static QuadTreeNodeRenderer* Create();

    QuadTreeNodeRenderer();
    void Release() override;

    void SetPatch(TerrainRenderer* renderer, QuadTreeNode* node, int32_t reflectionProbeUsage, int32_t probeAnchor);
    void SetLightmap(uint16_t index, const Vector4f& scaleOffset, int which);
    // Refills the patch's buffers when its dirty flags say so, then draws it.
    void Render(int subsetIndex, const ChannelMap& channels) override;
    bool CanBatch(const ChannelMap&) const override { return false; }
    void RenderBatch(const RenderNode* nodes, int count, const ChannelMap& channels) override;

    QuadTreeNode* GetNode() const { return m_Node; }

private:
    TerrainRenderer* m_TerrainRenderer = nullptr;
    QuadTreeNode* m_Node = nullptr;
    std::weak_ptr<const bool> m_Lifetime;
};

// The mask's triangles before they become a strip (three vertex numbers each, v(i, j) = 17 i + j).
void BuildPatchTriangles(uint32_t mask, std::vector<uint32_t>& out);
// The mask's cached strip; null with count 0 when the triangles do not make one strip.
const uint16_t* GetPatchIndexStrip(uint32_t mask, uint32_t& count);
} // namespace Nuvra
