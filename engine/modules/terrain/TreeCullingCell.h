// `TreeCullingCell`: a cell of the hierarchy that splits the legacy trees of one terrain in the
// horizontal plane, each inner cell in two along the longer side of its trees' positions. Leaves
// hold at most the leaf limit of trees (the tree renderer uses 500). Walking the cells once per
// camera (`CullTreeCells`) decides with one squared horizontal distance per cell whether a cell is
// too far, far enough to be drawn whole as a billboard batch, or near enough that each of its
// trees is classified as a full tree or a single billboard; it yields the cells far to near.
// Main thread only.
#pragma once

#include "engine/core/Math/Vector3f.h"

#include <cstdint>
#include <vector>

class Mesh;
struct Plane;

namespace Nuvra
{
class TreeDatabase;

class TreeCullingCell
{
public:
    explicit TreeCullingCell(TreeDatabase* database);
    ~TreeCullingCell();
    TreeCullingCell(const TreeCullingCell&) = delete;
    TreeCullingCell& operator=(const TreeCullingCell&) = delete;

    // Computes the bounds and splits recursively while more than `leafLimit` trees remain.
    void Split(const Vector3f& terrainPosition, const Vector3f& terrainSize, size_t leafLimit);
    bool IsLeaf() const { return left == nullptr; }

    TreeDatabase* database;
    std::vector<uint64_t> trees;
    Vector3f boundsMin;
    Vector3f boundsMax;
    Mesh* billboardMesh = nullptr;
    int32_t lastSortDirection = 0;
    int32_t sortDirection = 0;
    int32_t billboardState = 0;
    Vector3f splitNormal{1, 0, 0};
    float splitDistance = 0;
    TreeCullingCell* left = nullptr;
    TreeCullingCell* right = nullptr;
};

// A root holding every legacy tree of the database, split; null without any.
TreeCullingCell* BuildTreeCullingCells(TreeDatabase& database, const Vector3f& terrainPosition,
                                       const Vector3f& terrainSize, size_t leafLimit);
// The side of a cell the camera is on: column 0..2 (x), row 0..2 (z) as column + 3 row; 4 inside.
int ComputeCellSortDirection(const Vector3f& camera, const Vector3f& boundsMin, const Vector3f& boundsMax);

struct TreeCullOutput
{
    std::vector<int32_t> fullTrees;
    std::vector<int32_t> billboards;
    // Whole billboard cells in view, far to near, with their sort direction set.
    std::vector<TreeCullingCell*> billboardCells;
};
// The walk: trees within `treeDistanceSq` (horizontal, squared), billboards beyond
// `billboardDistanceSq`; each visited tree's squared distance is stored in its instance.
void CullTreeCells(TreeCullingCell* root, const Plane planes[6], const Vector3f& camera, const Vector3f& terrainPosition,
                   const Vector3f& terrainSize, float billboardDistanceSq, float treeDistanceSq, TreeCullOutput& out);
} // namespace Nuvra
