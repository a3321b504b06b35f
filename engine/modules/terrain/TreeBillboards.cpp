/*
 * Turns database trees into quad meshes whose four corners share one world position and carry
 * their offsets in texture coordinates. ComputeTreeBillboardVertices works out one tree;
 * FillTreeBillboardMesh calls it for each listed tree, uploads the arrays and sets the bounds by
 * hand. Vertex block k belongs to entry k of the tree list, and SortCellBillboards returns those
 * same list positions, so a cell's mesh has to be filled from its current list before
 * UpdateCellBillboardOrder rewrites the indices. Filling and sorting cut the list at the same
 * batch limit, which keeps vertices and indices matched.
 */
#include "engine/modules/terrain/TreeBillboards.h"

#include "engine/core/Geometry/AABB.h"
#include "engine/gfx/device/VertexChannels.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/modules/terrain/TreeCullingCell.h"
#include "engine/modules/terrain/TreeDatabase.h"

#include <algorithm>
#include <cmath>

namespace Nuvra
{
namespace
{
// Indexed by the column + 3 * row value of ComputeCellSortDirection, so the two must change
// together. Each entry points from the cell towards the camera's zone; row 0 is the side of larger
// z, so entry 2, (1, 0, 1), serves a camera beyond both maxima.
const Vector3f kSortDirections[9] = {Vector3f(-1, 0, 1), Vector3f(0, 0, 1),  Vector3f(1, 0, 1),
                                     Vector3f(-1, 0, 0), Vector3f(0, 0, 0),  Vector3f(1, 0, 0),
                                     Vector3f(-1, 0, -1), Vector3f(0, 0, -1), Vector3f(1, 0, -1)};

// Uses the sRGB curve below 1 and a plain 2.2 power from 1 upwards; both reach 1 at an input of 1,
// so there is no jump between them.
float ToLinear(float c)
{
    if (c <= 0.04045f)
        return c / 12.92f;
    if (c < 1.0f)
        return std::pow((c + 0.055f) / 1.055f, 2.4f);
    return std::pow(c, 2.2f);
}

// The added half makes the truncating cast round to nearest: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t Pack(float c)
{
    return uint8_t(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void SetTriangles(Mesh& mesh, const std::vector<uint32_t>& order)
{
    std::vector<uint16_t> indices;
    indices.reserve(order.size() * 6);
    for (uint32_t k : order)
    {
        // The last tree of a full batch, k = 16383, uses vertices 65532 to 65535, the end of the
        // 16-bit range. A larger k would wrap round to another tree's vertices.
        const uint16_t b = uint16_t(4 * k);
        // Both triangles wind the same way: k = 2 gives 8, 9, 10 and 10, 9, 11.
        indices.insert(indices.end(), {b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 2), uint16_t(b + 1),
                                       uint16_t(b + 3)});
    }
    mesh.SetSubMeshIndices16(indices.data(), uint32_t(indices.size()), 0, 0);
}
} // namespace

void ComputeTreeBillboardVertices(const TreeDatabase& database, int32_t index, const std::vector<Rectf>& strips,
                                  const Vector3f& position, const Vector3f& size, bool linear,
                                  TreeBillboardVertex out[4])
{
    const TreeInstance& tree = database.GetInstances()[size_t(index)];
    const std::vector<TreePrototypeRecord>& records = database.GetRecords();
    static const TreePrototypeRecord kNone;
    // A prototype index out of range falls back to a default record, and below to a default strip,
    // so the tree still fills its four vertices and the blocks after it do not shift.
    const TreePrototypeRecord& r =
        tree.index >= 0 && size_t(tree.index) < records.size() ? records[size_t(tree.index)] : kNone;
    const Rectf strip = tree.index >= 0 && size_t(tree.index) < strips.size() ? strips[size_t(tree.index)] : Rectf();
    const float F = tree.widthScale * r.scale.x, G = tree.heightScale * r.scale.y;
    const float Hb = r.height, Tp = r.top, Wb = r.billboardWidth, N = std::max(Hb, Wb);
    const Vector3f world(tree.position.x * size.x + position.x, tree.position.y * size.y + position.y,
                         tree.position.z * size.z + position.z);
    float rgb[4] = {tree.color.r / 255.0f * (tree.lightmapColor.r / 255.0f),
                    tree.color.g / 255.0f * (tree.lightmapColor.g / 255.0f),
                    tree.color.b / 255.0f * (tree.lightmapColor.b / 255.0f),
                    tree.color.a / 255.0f * (tree.lightmapColor.a / 255.0f)};
    // Alpha stays the plain product of the two alphas; only the colour channels go through the
    // curve.
    if (linear)
        for (int c = 0; c < 3; ++c)
            rgb[c] = ToLinear(rgb[c]);
    const ColorRGBA32 color(Pack(rgb[0]), Pack(rgb[1]), Pack(rgb[2]), Pack(rgb[3]));
    // The quad's height is G * N, with the excess of N over the tree's height shared equally above
    // and below. With Hb = 4, Tp = 4, Wb = 6 and G = 1, N is 6 and the offsets are -1 and 5
    // instead of 0 and 4.
    const float bottom = -G * (Hb - Tp + (N - Hb) / 2), top = G * (Tp + (N - Hb) / 2);
    const float half = F * Wb / 2, alt = F * N / 2;
    const float u0 = strip.x, u1 = strip.x + strip.width;
    out[0] = {world, color, u0, -alt, -half, bottom};
    out[1] = {world, color, u1, -alt, half, bottom};
    out[2] = {world, color, u0, alt, -half, top};
    out[3] = {world, color, u1, alt, half, top};
}

void FillTreeBillboardMesh(Mesh& mesh, const TreeDatabase& database, const std::vector<uint64_t>& trees,
                           const std::vector<Rectf>& strips, const Vector3f& position, const Vector3f& size,
                           bool triangles)
{
    const size_t n = std::min(trees.size(), kMaxTreesPerBillboardBatch);
    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    std::vector<Vector3f> positions(4 * n);
    std::vector<ColorRGBA32> colors(4 * n);
    std::vector<Vector2f> uv0(4 * n), uv1(4 * n);
    Vector3f lo(0, 0, 0), hi(0, 0, 0);
    for (size_t k = 0; k < n; ++k)
    {
        TreeBillboardVertex v[4];
        ComputeTreeBillboardVertices(database, int32_t(trees[k]), strips, position, size, linear, v);
        for (int a = 0; a < 4; ++a)
        {
            positions[4 * k + size_t(a)] = v[a].position;
            colors[4 * k + size_t(a)] = v[a].color;
            uv0[4 * k + size_t(a)] = Vector2f(v[a].u0, v[a].v0);
            uv1[4 * k + size_t(a)] = Vector2f(v[a].u1, v[a].v1);
        }
        const TreeInstance& tree = database.GetInstances()[size_t(trees[k])];
        const std::vector<TreePrototypeRecord>& records = database.GetRecords();
        const TreePrototypeRecord* r =
            tree.index >= 0 && size_t(tree.index) < records.size() ? &records[size_t(tree.index)] : nullptr;
        const float F = tree.widthScale * (r != nullptr ? r->scale.x : 1.0f);
        const float G = tree.heightScale * (r != nullptr ? r->scale.y : 1.0f);
        const float Hb = r != nullptr ? r->height : 1, Tp = r != nullptr ? r->top : 1,
                    Wb = r != nullptr ? r->billboardWidth : 1;
        const Vector3f p = v[0].position;
        // Tp - Hb / 2 is the height of the mesh centre above the tree's position: Tp = 9 and Hb =
        // 10 with G = 1 give a centre 4 up and a box from -1 to 9. The absolute values keep the
        // extents positive under a negative scale.
        const Vector3f c(p.x, p.y + G * (Tp - Hb / 2), p.z), e(std::fabs(F * Wb / 2), std::fabs(G * Hb / 2), std::fabs(F * Wb / 2));
        const Vector3f bmin = c - e, bmax = c + e;
        // The first tree seeds the box, because merging with the zero vectors would stretch it to
        // the world origin. An empty list leaves a zero box.
        lo = k == 0 ? bmin : Vector3f(std::min(lo.x, bmin.x), std::min(lo.y, bmin.y), std::min(lo.z, bmin.z));
        hi = k == 0 ? bmax : Vector3f(std::max(hi.x, bmax.x), std::max(hi.y, bmax.y), std::max(hi.z, bmax.z));
    }
    mesh.Clear(false);
    const uint32_t channels = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) |
                              (1u << kShaderChannelTexCoord0) | (1u << kShaderChannelTexCoord1);
    uint32_t streams[kMaxVertexStreams];
    mesh.ChooseStreamMasks(streams);
    mesh.SetVertexCountAndChannels(uint32_t(4 * n), channels, channels, kDefaultChannelFormats, streams);
    mesh.SetVertices(positions.data(), uint32_t(4 * n));
    mesh.SetColors32(colors.data(), uint32_t(4 * n));
    mesh.SetUv(0, uv0.data(), uint32_t(4 * n));
    mesh.SetUv(1, uv1.data(), uint32_t(4 * n));
    if (triangles)
    {
        std::vector<uint32_t> order(n);
        for (size_t k = 0; k < n; ++k)
            order[k] = uint32_t(k);
        SetTriangles(mesh, order);
    }
    // The stored positions are only the trees' base points, so bounds derived from them would miss
    // the width and height of the quads.
    mesh.SetBounds(AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f));
}

std::vector<uint32_t> SortCellBillboards(const TreeDatabase& database, const std::vector<uint64_t>& trees,
                                         int direction)
{
    const size_t n = std::min(trees.size(), kMaxTreesPerBillboardBatch);
    std::vector<std::pair<uint32_t, float>> pairs(n);
    const Vector3f d = direction >= 0 && direction < 9 ? kSortDirections[direction] : Vector3f(0, 0, 0);
    for (size_t k = 0; k < n; ++k)
        pairs[k] = {uint32_t(k), Dot(d, database.GetInstances()[size_t(trees[k])].position)};
    // Direction 4 gives every tree the key 0, and std::sort does not promise to keep ties in
    // order, so skipping it is what preserves the list order. For direction 5, trees at x 0.9,
    // 0.2, 0.5 come out as 1, 2, 0.
    if (direction != 4)
        std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    std::vector<uint32_t> order(n);
    for (size_t k = 0; k < n; ++k)
        order[k] = pairs[k].first;
    return order;
}

bool UpdateCellBillboardOrder(TreeCullingCell& cell)
{
    // Without a mesh the new direction is not recorded, so the change stays pending.
    if (cell.billboardMesh == nullptr || cell.sortDirection == cell.lastSortDirection)
        return false;
    cell.lastSortDirection = cell.sortDirection;
    SetTriangles(*cell.billboardMesh, SortCellBillboards(*cell.database, cell.trees, cell.sortDirection));
    return true;
}
} // namespace Nuvra
