// Tree billboard batches: camera-facing quads of distant legacy trees, textured from the
// imposter's strips. Each tree is four vertices at the base of its trunk (the same position and
// colour, the strip edges and the alternative vertical offset in the first uv set, the corner
// offsets in the second) and six 16-bit indices; the billboard shader expands the quads. A whole
// billboard cell keeps its vertices and only re-orders its triangles, far trees first, when the
// camera moves into another of the nine zones around it. Main thread only.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Rectf.h"
#include "engine/core/Math/Vector3f.h"

#include <cstdint>
#include <vector>

class Mesh;

namespace Nuvra
{
class TreeCullingCell;
class TreeDatabase;

// Four vertices per tree: 16-bit indices hold at most this many trees in one batch; the trees
// past it are left out of that batch.
constexpr size_t kMaxTreesPerBillboardBatch = 16384;

struct TreeBillboardVertex
{
    Vector3f position;
    ColorRGBA32 color;
    float u0, v0; // strip edge, alternative vertical offset
    float u1, v1; // corner offset
};
static_assert(sizeof(TreeBillboardVertex) == 32, "a billboard vertex is 32 bytes");

// The four vertices of tree `index` (its world position from the terrain's position and size).
void ComputeTreeBillboardVertices(const TreeDatabase& database, int32_t index, const std::vector<Rectf>& strips,
                                  const Vector3f& terrainPosition, const Vector3f& terrainSize, bool linear,
                                  TreeBillboardVertex out[4]);
// Fills a billboard mesh with `trees` in order (and their triangles when asked).
void FillTreeBillboardMesh(Mesh& mesh, const TreeDatabase& database, const std::vector<uint64_t>& trees,
                           const std::vector<Rectf>& strips, const Vector3f& terrainPosition,
                           const Vector3f& terrainSize, bool triangles);
// The triangle order of a cell for sort direction `direction` (0..8; 4 keeps the list order):
// positions in the cell's list, far from the camera's zone first.
std::vector<uint32_t> SortCellBillboards(const TreeDatabase& database, const std::vector<uint64_t>& trees,
                                         int direction);
// Rewrites a whole billboard cell's triangles when its sort direction changed; true when it did.
bool UpdateCellBillboardOrder(TreeCullingCell& cell);
} // namespace Nuvra
