#include "tests/engine/modules/terrain/TerrainTestSupport.h"

#include "engine/core/Geometry/FrustumUtility.h"
#include "engine/core/Geometry/Plane.h"
#include "engine/modules/terrain/TreeCullingCell.h"
#include "engine/modules/terrain/TreeDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using Nuvra::TerrainData;
using Nuvra::TreeCullingCell;

namespace
{
struct TreeScene : TerrainTestScene
{
    // A 64 x 64 terrain with one legacy tree prototype of a 1 x 4 x 1 box.
    TerrainData* Trees(const std::vector<Vector3f>& positions)
    {
        TerrainData* data = Data(2, Vector3f(1, 10, 1));
        const std::vector<Vector3f> corners = {Vector3f(-0.5f, 0, -0.5f), Vector3f(0.5f, 4, 0.5f), Vector3f(0, 4, 0)};
        Mesh* mesh = Keep(Nuvra::Tools::CreateDetailMesh(corners, {0, 1, 2}, true, false, true));
        Nuvra::GameObject* prefab = Keep(Nuvra::Tools::CreateDetailPrefab("Tree", mesh, nullptr, 1));
        const int prototype = Nuvra::Tools::AddTreePrototype(*data, prefab);
        for (const Vector3f& p : positions)
            Nuvra::Tools::AddTreeInstance(*data, prototype, p);
        data->GetTreeDatabase().RefreshPrototypes();
        return data;
    }
};

int LeafCount(const TreeCullingCell* cell, size_t& largest)
{
    if (cell->IsLeaf())
    {
        largest = std::max(largest, cell->trees.size());
        return 1;
    }
    return LeafCount(cell->left, largest) + LeafCount(cell->right, largest);
}

std::vector<Vector3f> Grid(int count)
{
    std::vector<Vector3f> positions;
    for (int i = 0; i < count; ++i)
        positions.push_back(Vector3f(float(i % 40) / 40.0f + 0.01f, 0, float(i / 40) / 40.0f + 0.01f));
    return positions;
}

TEST(TreeCullingCellTest, CellsSplitOnTheLongerSideUntilTheLeavesAreSmallEnough)
{
    struct Case
    {
        std::vector<Vector3f> positions;
        size_t limit;
        int leaves;
        size_t largest;
    };
    const std::vector<Vector3f> spot(600, Vector3f(0.5f, 0, 0.5f));
    const Case cases[] = {
        {Grid(100), 500, 1, 100},  // the limit above the count: one leaf
        {spot, 500, 1, 600},       // 600 trees on one spot stay together
        {Grid(1600), 500, 4, 400}, // 40 x 40: two splits each way
    };
    for (const Case& c : cases)
    {
        TreeScene scene;
        TerrainData* data = scene.Trees(c.positions);
        std::unique_ptr<TreeCullingCell> root(Nuvra::BuildTreeCullingCells(
            data->GetTreeDatabase(), Vector3f(0, 0, 0), data->GetHeightmap().GetTerrainSize(), c.limit));
        ASSERT_NE(root, nullptr);
        size_t largest = 0;
        EXPECT_EQ(LeafCount(root.get(), largest), c.leaves);
        EXPECT_EQ(largest, c.largest);
    }
}

TEST(TreeCullingCellTest, EqualHalfSizesSplitOnZAndTheBoundsHoldTheBoxes)
{
    TreeScene scene;
    // A square of four trees: equal spreads along x and z.
    TerrainData* data = scene.Trees({Vector3f(0.25f, 0, 0.25f), Vector3f(0.75f, 0, 0.25f), Vector3f(0.25f, 0, 0.75f),
                                     Vector3f(0.75f, 0, 0.75f)});
    const Vector3f size = data->GetHeightmap().GetTerrainSize();
    std::unique_ptr<TreeCullingCell> root(
        Nuvra::BuildTreeCullingCells(data->GetTreeDatabase(), Vector3f(10, 0, 0), size, 2));
    ASSERT_NE(root, nullptr);
    ASSERT_FALSE(root->IsLeaf());
    EXPECT_EQ(root->splitNormal, Vector3f(0, 0, 1));
    EXPECT_EQ(root->splitDistance, -0.5f * size.z);
    // The positive side (far z) goes left, in list order.
    EXPECT_EQ(root->left->trees, (std::vector<uint64_t>{2, 3}));
    EXPECT_EQ(root->right->trees, (std::vector<uint64_t>{0, 1}));
    EXPECT_FLOAT_EQ(root->boundsMin.x, 10.0f + 0.25f * size.x - 0.5f);
    EXPECT_FLOAT_EQ(root->boundsMax.y, 4.0f);
    // No legacy tree: no root.
    data->GetTreeDatabase().GetInstances().clear();
    EXPECT_EQ(Nuvra::BuildTreeCullingCells(data->GetTreeDatabase(), Vector3f(0, 0, 0), size, 2), nullptr);
}

TEST(TreeCullingCellTest, TheWalkSortsTreesByDistanceAndYieldsDistantCellsFarToNear)
{
    TreeScene scene;
    // Two clusters: one near the origin, one at the far end along z.
    std::vector<Vector3f> positions;
    for (int i = 0; i < 4; ++i)
        positions.push_back(Vector3f(0.1f + 0.01f * float(i), 0, 0.1f));
    for (int i = 0; i < 4; ++i)
        positions.push_back(Vector3f(0.1f + 0.01f * float(i), 0, 0.9f));
    TerrainData* data = scene.Trees(positions);
    const Vector3f size = data->GetHeightmap().GetTerrainSize();
    std::unique_ptr<TreeCullingCell> root(
        Nuvra::BuildTreeCullingCells(data->GetTreeDatabase(), Vector3f(0, 0, 0), size, 4));
    ASSERT_FALSE(root->IsLeaf());
    // Every plane passes everything.
    Plane planes[6];
    for (Plane& p : planes)
        p = Plane{Vector3f(0, 1, 0), 1e6f};
    Nuvra::TreeCullOutput out;
    const Vector3f camera(6.4f, 2, 0);
    // Near cluster about 6.4 away: full trees within 20; the far one (about 57) a billboard cell.
    Nuvra::CullTreeCells(root.get(), planes, camera, Vector3f(0, 0, 0), size, 20.0f * 20.0f, 100.0f * 100.0f, out);
    EXPECT_EQ(out.fullTrees.size(), 4u);
    EXPECT_TRUE(out.billboards.empty());
    ASSERT_EQ(out.billboardCells.size(), 1u);
    EXPECT_EQ(out.billboardCells[0]->sortDirection, 7) << "camera below the cell in z, inside in x";
    EXPECT_GT(data->GetTreeDatabase().GetInstances()[0].cameraDistanceSq, 0.0f);
    // Trees beyond the tree distance are skipped: a cell exactly at the limit is still walked,
    // a tree exactly at it is not.
    Nuvra::TreeCullOutput none;
    Nuvra::CullTreeCells(root.get(), planes, Vector3f(6.4f, 2, -1000), Vector3f(0, 0, 0), size, 1.0f, 100.0f, none);
    EXPECT_TRUE(none.fullTrees.empty());
    EXPECT_TRUE(none.billboardCells.empty());
}

TEST(TreeCullingCellTest, SortDirectionsNameTheCameraSide)
{
    const Vector3f lo(0, 0, 0), hi(10, 5, 10);
    EXPECT_EQ(Nuvra::ComputeCellSortDirection(Vector3f(-1, 0, 20), lo, hi), 0);
    EXPECT_EQ(Nuvra::ComputeCellSortDirection(Vector3f(5, 0, 5), lo, hi), 4);
    EXPECT_EQ(Nuvra::ComputeCellSortDirection(Vector3f(20, 0, -1), lo, hi), 8);
    EXPECT_EQ(Nuvra::ComputeCellSortDirection(Vector3f(20, 0, 5), lo, hi), 5);
}
} // namespace
