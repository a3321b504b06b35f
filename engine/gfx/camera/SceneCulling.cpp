/*
 * Decides which scene nodes and spheres survive a camera's culling, using layer, LOD, distance and
 * plane tests. Two per-node predicates and one box-against-planes test hold the rules; the Cull
 * functions loop over a range or an index list and apply them. Survivors are written as indices
 * into the shared node and box arrays, so entry i must describe the same node in both. The list
 * filters can run one after another on the same list, each shrinking what the previous one left.
 */
#include "engine/gfx/camera/SceneCulling.h"

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Geometry/Sphere.h"
#include "engine/gfx/camera/SceneCullingParameters.h"
#include "engine/gfx/renderers/SceneNode.h"

#include <algorithm>
#include <cmath>

namespace
{
// Planes four at a time, structure of arrays; a partly filled block repeats the last plane.
struct PlaneBlock
{
    float nx[4], ny[4], nz[4], d[4];
};

// Clamps the plane count to 0 through kMaxCullingPlanes and rounds up to whole blocks. With 6
// planes it fills 2 blocks, and lanes 6 and 7 repeat plane 5, which cannot change the verdict.
// With no planes it returns 0 and leaves the blocks unwritten.
int PackPlaneBlocks(const SceneCullingParameters& parameters, PlaneBlock* blocks)
{
    int count = parameters.cullingPlaneCount;
    if (count < 0)
        count = 0;
    if (count > kMaxCullingPlanes)
        count = kMaxCullingPlanes;
    const int blockCount = (count + 3) / 4;
    for (int b = 0; b < blockCount; ++b)
    {
        for (int lane = 0; lane < 4; ++lane)
        {
            int index = b * 4 + lane;
            if (index >= count)
                index = count - 1;
            const Plane& plane = parameters.cullingPlanes[index];
            blocks[b].nx[lane] = plane.m_Normal.x;
            blocks[b].ny[lane] = plane.m_Normal.y;
            blocks[b].nz[lane] = plane.m_Normal.z;
            blocks[b].d[lane] = plane.m_Distance;
        }
    }
    return blockCount;
}

// Adding the extents weighted by the absolute normal to the centre's signed distance gives the
// distance of the box's most positive corner. For normal (1,0,0), d 0 and centre x -2, an extent
// of 3 gives 1 and passes, while an extent of 1 gives -1 and fails. A box beyond a frustum corner
// but behind no single plane is kept, and zero blocks keep everything.
bool IsBoxInsidePlaneBlocks(const PlaneBlock* blocks, int blockCount, const AABB& box)
{
    const Vector3f& c = box.m_Center;
    const Vector3f& e = box.m_Extent;
    for (int b = 0; b < blockCount; ++b)
    {
        const PlaneBlock& p = blocks[b];
        bool outside = false;
        for (int lane = 0; lane < 4; ++lane)
        {
            const float distance = p.nx[lane] * c.x + p.ny[lane] * c.y + p.nz[lane] * c.z + p.d[lane] +
                                   std::fabs(p.nx[lane]) * e.x + std::fabs(p.ny[lane]) * e.y +
                                   std::fabs(p.nz[lane]) * e.z;
            outside |= distance < 0.0f;
        }
        if (outside)
            return false;
    }
    return true;
}
} // namespace

bool IsNodeVisibleByLayerAndLOD(const SceneNode& node, const SceneCullingParameters& parameters)
{
    if (node.renderer == nullptr || node.removalPending || node.disabled)
        return false;
    // The range check must come before the shift, because shifting a 32-bit value by a negative
    // amount or by 32 and more is undefined.
    if (node.layer < 0 || node.layer >= kCullingLayerCount || ((1u << node.layer) & parameters.cullingMask) == 0)
        return false;
    if (node.lodMask == 0)
        return true;
    if (parameters.lodDataArrays == nullptr)
        return false;
    // A group past the table (a table made for fewer groups) is not drawn.
    const LODDataArray& table = parameters.lodDataArrays[node.lodTableIndex];
    return table.selectedMasks != nullptr && node.lodGroupIndex < table.count &&
           (node.lodMask & table.selectedMasks[node.lodGroupIndex]) != 0;
}

void CullNodesByLayerAndLOD(const SceneCullingParameters& parameters, const SceneNode* nodes, int first, int end,
                            IndexList& out)
{
    int kept = 0;
    for (int i = first; i < end; ++i)
    {
        if (IsNodeVisibleByLayerAndLOD(nodes[i], parameters))
            out.indices[kept++] = i;
    }
    out.size = kept;
}

void CullNodesByFrustum(const SceneCullingParameters& parameters, const AABB* bounds, IndexList& list)
{
    // Room for the largest clamped count: (10 + 3) / 4 = 3 blocks, the last one padded.
    PlaneBlock blocks[(kMaxCullingPlanes + 3) / 4];
    const int blockCount = PackPlaneBlocks(parameters, blocks);
    int kept = 0;
    for (int i = 0; i < list.size; ++i)
    {
        const int32_t index = list.indices[i];
        // Compacting in place is sound because kept never passes i, so a write lands only on
        // entries already read.
        if (IsBoxInsidePlaneBlocks(blocks, blockCount, bounds[index]))
            list.indices[kept++] = index;
    }
    list.size = kept;
}

void CullRangeByFrustum(IndexList& out, const SceneCullingParameters& parameters, const AABB* bounds, int first,
                        int end)
{
    PlaneBlock blocks[(kMaxCullingPlanes + 3) / 4];
    const int blockCount = PackPlaneBlocks(parameters, blocks);
    int kept = 0;
    for (int i = first; i < end; ++i)
    {
        if (IsBoxInsidePlaneBlocks(blocks, blockCount, bounds[i]))
            out.indices[kept++] = i;
    }
    out.size = kept;
}

bool IsWithinLayerCullDistance(const SceneCullingParameters& parameters, int32_t layer, const AABB& box)
{
    if (layer < 0 || layer >= kCullingLayerCount)
        return true;
    const float distance = parameters.layerCullDistances[layer];
    if (parameters.layerCullMode == kLayerCullSpherical)
    {
        // Without this test a distance of 0 would reject every box whose centre is not exactly at
        // the LOD position.
        if (distance == 0.0f)
            return true;
        const Vector3f offset = box.m_Center - parameters.lodPosition;
        // Comparing squares avoids a square root: an offset of (6,8,0) against distance 10 is 100
        // <= 100, so the box stays. Extents play no part in this mode.
        return Dot(offset, offset) <= distance * distance;
    }
    if (parameters.layerCullMode == kLayerCullPlanar)
    {
        const Vector3f& n = parameters.layerCullPlaneNormal;
        const Vector3f& c = box.m_Center;
        const Vector3f& e = box.m_Extent;
        // Same corner test as for the frustum, with the layer's distance as the plane's d. For
        // normal (0,0,-1), distance 50 and z extent 3, a centre at z 52 gives 1 and stays, while
        // one at z 54 gives -1 and goes. A distance of 0 has no special meaning here.
        const float reach = n.x * c.x + n.y * c.y + n.z * c.z + distance + std::fabs(n.x) * e.x +
                            std::fabs(n.y) * e.y + std::fabs(n.z) * e.z;
        return !(reach < 0.0f);
    }
    return true;
}

void CullNodesByLayerDistance(const SceneCullingParameters& parameters, const SceneNode* nodes, const AABB* bounds,
                              IndexList& list)
{
    // In other modes the distance test passes every box, so returning early leaves the list
    // exactly as the loop would.
    if (parameters.layerCullMode != kLayerCullPlanar && parameters.layerCullMode != kLayerCullSpherical)
        return;
    int kept = 0;
    for (int i = 0; i < list.size; ++i)
    {
        const int32_t index = list.indices[i];
        if (IsWithinLayerCullDistance(parameters, nodes[index].layer, bounds[index]))
            list.indices[kept++] = index;
    }
    list.size = kept;
}

void CullNodesByLayerLODAndDistance(const SceneCullingParameters& parameters, const SceneNode* nodes,
                                    const AABB* bounds, IndexList& list)
{
    int kept = 0;
    for (int i = 0; i < list.size; ++i)
    {
        const int32_t index = list.indices[i];
        if (IsNodeVisibleByLayerAndLOD(nodes[index], parameters) &&
            IsWithinLayerCullDistance(parameters, nodes[index].layer, bounds[index]))
            list.indices[kept++] = index;
    }
    list.size = kept;
}

void CullSpheresByFrustum(const SceneCullingParameters& parameters, const Sphere* spheres, int first, int end,
                          uint8_t* states, uint8_t bit, bool clearInvisible)
{
    // The same clamp as in PackPlaneBlocks, keeping p inside the fixed plane array; with zero
    // planes every sphere counts as visible.
    const int planeCount = std::min(std::max(parameters.cullingPlaneCount, 0), int(kMaxCullingPlanes));
    for (int i = first; i < end; ++i)
    {
        const Sphere& sphere = spheres[i];
        bool visible = true;
        // A sphere is dropped only when its centre is more than a radius behind a plane: with
        // radius 2, a distance of -2 is still visible and -2.5 is not. The loop stops at the first
        // plane that rejects it.
        for (int p = 0; p < planeCount && visible; ++p)
            visible = parameters.cullingPlanes[p].GetDistanceToPoint(sphere.m_Center) >= -sphere.m_Radius;
        // Only the given bit changes, so passes using different bits can share one state array.
        if (visible)
            states[i] = uint8_t(states[i] | bit);
        else if (clearInvisible)
            states[i] = uint8_t(states[i] & ~bit);
    }
}
