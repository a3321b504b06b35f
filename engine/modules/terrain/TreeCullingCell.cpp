/*
 * Builds a binary tree of cells over the legacy trees and walks it for a camera to sort them into
 * output lists. BuildTreeCullingCells gathers instance indices into a root and Split hands them
 * down until only leaves hold any, while each cell keeps bounds around its trees' boxes.
 * CullTreeCells rejects cells by distance, visits the farther child first and writes sort
 * directions into cells and distances into instances. The cells store positions in the database's
 * instance array, so they have to be rebuilt when that array is reordered or shortened.
 */
#include "engine/modules/terrain/TreeCullingCell.h"

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Geometry/Intersection.h"
#include "engine/core/Geometry/Plane.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/modules/terrain/TreeDatabase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Nuvra
{
namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();

Vector3f WorldPosition(const TreeInstance& tree, const Vector3f& position, const Vector3f& size)
{
    return Vector3f(tree.position.x * size.x + position.x, tree.position.y * size.y + position.y,
                    tree.position.z * size.z + position.z);
}

// The record's bounds already contain the prefab scale, so only the instance's scales are applied
// here. Rotation is left out, which fits the legacy trees held by cells, since GetInstanceMatrix
// gives them none. An unknown prototype yields a box of zero size at the tree's position.
AABB TreeBox(const TreeDatabase& database, const TreeInstance& tree, const Vector3f& world)
{
    const std::vector<TreePrototypeRecord>& records = database.GetRecords();
    if (tree.index < 0 || size_t(tree.index) >= records.size())
        return AABB(world, Vector3f(0, 0, 0));
    const TreePrototypeRecord& r = records[size_t(tree.index)];
    const float w = tree.widthScale, h = tree.heightScale;
    return AABB(world + Vector3f(w * r.boundsCenter.x, h * r.boundsCenter.y, w * r.boundsCenter.z),
                Vector3f(w * r.boundsExtents.x, h * r.boundsExtents.y, w * r.boundsExtents.z));
}

// Squared gap between an offset d and the interval from -e to e, zero inside it: d = 7 with e = 5
// gives 4. Adding the x and z results gives the squared horizontal distance to a box.
float AxisDistanceSq(float d, float e)
{
    if (d < -e)
        return (d + e) * (d + e);
    if (d > e)
        return (d - e) * (d - e);
    return 0.0f;
}
} // namespace

// The bounds start inverted, so the first box merged into them replaces both ends.
TreeCullingCell::TreeCullingCell(TreeDatabase* owner)
    : database(owner), boundsMin(kInfinity, kInfinity, kInfinity), boundsMax(-kInfinity, -kInfinity, -kInfinity)
{
}

// A cell owns its mesh and both children, so deleting the root frees the whole hierarchy; the
// database is only borrowed.
TreeCullingCell::~TreeCullingCell()
{
    DestroySingleObject(billboardMesh);
    delete left;
    delete right;
}

void TreeCullingCell::Split(const Vector3f& terrainPosition, const Vector3f& terrainSize, size_t leafLimit)
{
    const std::vector<TreeInstance>& instances = database->GetInstances();
    Vector3f lo(kInfinity, kInfinity, kInfinity), hi(-kInfinity, -kInfinity, -kInfinity);
    // Positions get their own box: lo and hi enclose the tree geometry for culling, while plo and
    // phi decide the split, so one wide crown cannot move the plane.
    Vector3f plo = lo, phi = hi;
    for (uint64_t index : trees)
    {
        const TreeInstance& tree = instances[size_t(index)];
        const Vector3f world = WorldPosition(tree, terrainPosition, terrainSize);
        const AABB box = TreeBox(*database, tree, world);
        const Vector3f bmin = box.GetMin(), bmax = box.GetMax();
        lo = Vector3f(std::min(lo.x, bmin.x), std::min(lo.y, bmin.y), std::min(lo.z, bmin.z));
        hi = Vector3f(std::max(hi.x, bmax.x), std::max(hi.y, bmax.y), std::max(hi.z, bmax.z));
        plo = Vector3f(std::min(plo.x, world.x), std::min(plo.y, world.y), std::min(plo.z, world.z));
        phi = Vector3f(std::max(phi.x, world.x), std::max(phi.y, world.y), std::max(phi.z, world.z));
    }
    boundsMin = lo;
    boundsMax = hi;
    if (trees.size() <= leafLimit)
        return;
    const float hx = (phi.x - plo.x) * 0.5f, hz = (phi.z - plo.z) * 0.5f;
    // Trees standing on one spot cannot be separated, so the cell stays a leaf even above the
    // limit. The negated comparisons also stop here when both sizes are NaN.
    if (!(std::fabs(hx) > 1e-6f) && !(std::fabs(hz) > 1e-6f))
        return;
    splitNormal = hx > hz ? Vector3f(1, 0, 0) : Vector3f(0, 0, 1);
    const Vector3f centre = (plo + phi) * 0.5f;
    // Puts the plane through the middle of the positions. For x from 10 to 50 and z from 0 to 20
    // the normal is x and the distance -30, so a tree at x = 42 gives 12 and goes to the positive
    // side; one exactly on the plane goes to the negative side.
    splitDistance = -Dot(centre, splitNormal);
    std::vector<uint64_t> positive, negative;
    for (uint64_t index : trees)
    {
        const Vector3f world = WorldPosition(instances[size_t(index)], terrainPosition, terrainSize);
        (Dot(splitNormal, world) + splitDistance > 0.0f ? positive : negative).push_back(index);
    }
    // Rounding can leave one side empty; splitting anyway would pass the same list down again and
    // never end.
    if (positive.empty() || negative.empty())
        return;
    trees.clear();
    trees.shrink_to_fit();
    // The positive side becomes left and the negative side right, which CullTreeCells relies on.
    // Both are set together, so IsLeaf needs to test only one.
    left = new TreeCullingCell(database);
    left->trees = std::move(positive);
    right = new TreeCullingCell(database);
    right->trees = std::move(negative);
    left->Split(terrainPosition, terrainSize, leafLimit);
    right->Split(terrainPosition, terrainSize, leafLimit);
}

TreeCullingCell* BuildTreeCullingCells(TreeDatabase& database, const Vector3f& terrainPosition,
                                       const Vector3f& terrainSize, size_t leafLimit)
{
    const std::vector<TreeInstance>& instances = database.GetInstances();
    const std::vector<TreePrototypeRecord>& records = database.GetRecords();
    std::vector<uint64_t> legacy;
    for (size_t i = 0; i < instances.size(); ++i)
    {
        const int32_t index = instances[i].index;
        // The kind comes from the records, so RefreshPrototypes has to run before the cells are
        // built. The caller owns the returned root.
        if (index >= 0 && size_t(index) < records.size() && records[size_t(index)].kind == kTreeKindLegacy)
            legacy.push_back(i);
    }
    if (legacy.empty())
        return nullptr;
    auto* root = new TreeCullingCell(&database);
    root->trees = std::move(legacy);
    root->Split(terrainPosition, terrainSize, leafLimit);
    return root;
}

int ComputeCellSortDirection(const Vector3f& camera, const Vector3f& boundsMin, const Vector3f& boundsMax)
{
    // A camera exactly on a maximum counts as within the cell's range, one exactly on a minimum as
    // outside it. A camera beyond the x maximum and below the z minimum gives 2 + 6 = 8.
    const int column = camera.x > boundsMax.x ? 2 : camera.x > boundsMin.x ? 1 : 0;
    if (camera.z > boundsMax.z)
        return column;
    if (camera.z > boundsMin.z)
        return column + 3;
    return column + 6;
}

// Results are appended to out without clearing it. The far child is handled by recursion and the
// near one by the loop, which gives the far to near order.
void CullTreeCells(TreeCullingCell* cell, const Plane planes[6], const Vector3f& camera, const Vector3f& terrainPosition,
                   const Vector3f& terrainSize, float B2, float T2, TreeCullOutput& out)
{
    while (cell != nullptr)
    {
        const Vector3f c = (cell->boundsMin + cell->boundsMax) * 0.5f;
        const Vector3f e = (cell->boundsMax - cell->boundsMin) * 0.5f;
        const float s = AxisDistanceSq(camera.x - c.x, e.x) + AxisDistanceSq(camera.z - c.z, e.z);
        // The distance is to the nearest point of the cell's box, so nothing inside can be closer
        // and the whole subtree is dropped.
        if (s > T2)
            return;
        if (cell->IsLeaf())
        {
            std::vector<TreeInstance>& instances = cell->database->GetInstances();
            if (s > B2)
            {
                if (IntersectAABBFrustumFull(AABB(c, e), planes))
                {
                    cell->sortDirection = ComputeCellSortDirection(camera, cell->boundsMin, cell->boundsMax);
                    out.billboardCells.push_back(cell);
                }
                return;
            }
            for (uint64_t index : cell->trees)
            {
                TreeInstance& tree = instances[size_t(index)];
                const Vector3f world = WorldPosition(tree, terrainPosition, terrainSize);
                const float d2 = (world.x - camera.x) * (world.x - camera.x) + (world.z - camera.z) * (world.z - camera.z);
                // Stored before the range test, so trees rejected just below are updated too.
                // Trees in cells that were dropped or taken whole keep their earlier value.
                tree.cameraDistanceSq = d2;
                if (d2 >= T2)
                    continue;
                if (d2 >= B2 && IntersectAABBFrustumFull(TreeBox(*cell->database, tree, world), planes))
                    out.billboards.push_back(int32_t(index));
                else
                    out.fullTrees.push_back(int32_t(index));
            }
            return;
        }
        const bool positive = Dot(cell->splitNormal, camera) + cell->splitDistance > 0.0f;
        // A camera on the positive side is on the side of left, so right is the farther child and
        // goes first.
        TreeCullingCell* first = positive ? cell->right : cell->left;
        TreeCullingCell* second = positive ? cell->left : cell->right;
        CullTreeCells(first, planes, camera, terrainPosition, terrainSize, B2, T2, out);
        cell = second;
    }
}
} // namespace Nuvra
