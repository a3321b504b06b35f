/*
 * Checks how legacy terrain trees are gathered into a tree of culling cells, how a walk over those
 * cells sorts them into full trees and billboards, and how the billboard quads are built and
 * ordered from far to near. TreeScene supplies the terrain, and a tree's index in the position
 * list given to it is the number that cells and sort results use for it. The two halves meet in a
 * cell's sortDirection, a zone from 0 to 8 for the camera's place around the cell: the walk stores
 * it, and the billboard code picks the triangle order by it.
 */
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
        // Positions are fractions of the terrain size, so 0.25 along x lands 16 units in on the
        // 64-unit side.
        for (const Vector3f& p : positions)
            Nuvra::Tools::AddTreeInstance(*data, prototype, p);
        // The refresh comes after the prototype is added, because the tree's height and box are
        // taken from the prototype records when cells and billboards are built.
        data->GetTreeDatabase().RefreshPrototypes();
        return data;
    }
};

// Walks down to the leaves, returning their number and raising `largest` to the biggest tree count
// met. The caller must set `largest` to 0 first, as it is only ever raised. A cell that is not a
// leaf must have both children, since neither pointer is tested.
int LeafCount(const TreeCullingCell* cell, size_t& largest)
{
    if (cell->IsLeaf())
    {
        largest = std::max(largest, cell->trees.size());
        return 1;
    }
    return LeafCount(cell->left, largest) + LeafCount(cell->right, largest);
}

// Fills rows of 40 along x, then steps along z: tree 41 is at (1/40 + 0.01, 0, 1/40 + 0.01). With
// 1600 trees the grid is square; with 100 it is two and a half rows. The 0.01 keeps the first row
// and column off the terrain's edge.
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
    // The limit is a goal, not a guarantee: trees on one spot have no spread to split along, so
    // their leaf may hold more. The grid of 1600 goes to 800 and then 400, the first count that is
    // not above 500.
    const Case cases[] = {
        {Grid(100), 500, 1, 100},  // the limit above the count: one leaf
        {spot, 500, 1, 600},       // 600 trees on one spot stay together
        {Grid(1600), 500, 4, 400}, // 40 x 40: two splits each way
    };
    for (const Case& c : cases)
    {
        TreeScene scene;
        TerrainData* data = scene.Trees(c.positions);
        // The root is declared after the scene, so it is destroyed before the terrain data it was
        // built from.
        std::unique_ptr<TreeCullingCell> root(Nuvra::BuildTreeCullingCells(
            data->GetTreeDatabase(), Vector3f(0, 0, 0), data->GetHeightmap().GetTerrainSize(), c.limit));
        ASSERT_NE(root, nullptr);
        size_t largest = 0;
        EXPECT_EQ(LeafCount(root.get(), largest), c.leaves);
        EXPECT_EQ(largest, c.largest);
    }
}

// With equal spreads the choice of axis is a tie, and the expected normal settles it as z. Four
// trees with a limit of 2 need exactly one split, so both children are leaves.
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
    // The plane is normal · p + distance = 0, so a distance of -32 on the 64-unit side puts it at
    // z = 32, midway between the rows at 16 and 48.
    EXPECT_EQ(root->splitDistance, -0.5f * size.z);
    // The positive side (far z) goes left, in list order.
    EXPECT_EQ(root->left->trees, (std::vector<uint64_t>{2, 3}));
    EXPECT_EQ(root->right->trees, (std::vector<uint64_t>{0, 1}));
    // Bounds are in world space and cover the tree boxes, not just the trunks: 10 for the terrain
    // position, plus 16 for the tree, less half the box width of 1, gives 25.5.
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
    // With the normal along +y the signed distance is y + 1e6, positive for any point of this
    // scene, so only distance decides what comes out.
    for (Plane& p : planes)
        p = Plane{Vector3f(0, 1, 0), 1e6f};
    Nuvra::TreeCullOutput out;
    // The camera's x lies inside the far cell, whose box starts half a tree width before 6.4. That
    // gives the middle column in x, and so zone 7 below.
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
    // The tree distance here is 10 and the nearest tree is over 1000 away, so neither list may get
    // an entry.
    Nuvra::CullTreeCells(root.get(), planes, Vector3f(6.4f, 2, -1000), Vector3f(0, 0, 0), size, 1.0f, 100.0f, none);
    EXPECT_TRUE(none.fullTrees.empty());
    EXPECT_TRUE(none.billboardCells.empty());
}

// The zone is a column plus three times a row. The column is 0, 1 or 2 for a camera below, inside
// or above the box in x; the row is 0, 1 or 2 for above, inside or below in z. For (20, 0, -1)
// that is 2 + 3 * 2 = 8.
TEST(TreeCullingCellTest, SortDirectionsNameTheCameraSide)
{
    const Vector3f lo(0, 0, 0), hi(10, 5, 10);
    EXPECT_EQ(Nuvra::ComputeCellSortDirection(Vector3f(-1, 0, 20), lo, hi), 0);
    EXPECT_EQ(Nuvra::ComputeCellSortDirection(Vector3f(5, 0, 5), lo, hi), 4);
    EXPECT_EQ(Nuvra::ComputeCellSortDirection(Vector3f(20, 0, -1), lo, hi), 8);
    EXPECT_EQ(Nuvra::ComputeCellSortDirection(Vector3f(20, 0, 5), lo, hi), 5);
}
} // namespace

#include "engine/modules/terrain/TreeBillboards.h"

namespace
{
TEST(TreeBillboardTest, QuadOffsetsFollowTheScalesAndTheImposterStrip)
{
    TreeScene scene;
    // Box prototype: height 4, top 4, billboard width 1.9 x 0.5 = 0.95.
    TerrainData* data = scene.Trees({Vector3f(0.5f, 0, 0.5f), Vector3f(0.5f, 0, 0.5f), Vector3f(0.5f, 0, 0.5f)});
    auto& trees = data->GetTreeDatabase().GetInstances();
    // The three trees share one spot and differ only in scale, so any change in the offsets comes
    // from the scale set to zero.
    trees[1].widthScale = 0;
    trees[2].heightScale = 0;
    // The strip is given as x, y, width and height, so its u range runs from 0.25 to 0.25 + 0.5 =
    // 0.75.
    const std::vector<Rectf> strips = {Rectf(0.25f, 0, 0.5f, 1)};
    const Vector3f size = data->GetHeightmap().GetTerrainSize();
    Nuvra::TreeBillboardVertex v[4];
    Nuvra::ComputeTreeBillboardVertices(data->GetTreeDatabase(), 0, strips, Vector3f(0, 0, 0), size, false, v);
    EXPECT_EQ(v[0].u0, 0.25f);
    EXPECT_EQ(v[3].u0, 0.75f);
    EXPECT_FLOAT_EQ(v[3].v0, 2.0f) << "N / 2";
    EXPECT_FLOAT_EQ(v[1].u1, 0.475f);
    EXPECT_FLOAT_EQ(v[0].v1, 0.0f) << "the foot: -(Hb - Tp)";
    EXPECT_FLOAT_EQ(v[2].v1, 4.0f);
    // Corners share the tree's position; the quad's size is carried only by the offsets in the
    // texture coordinates. The half width is 0.95 / 2 = 0.475.
    EXPECT_EQ(v[0].position, v[3].position);
    EXPECT_EQ(v[0].color, ColorRGBA32(255, 255, 255, 255));
    // Zero width: no horizontal and no alternative offsets; zero height: no vertical offsets.
    Nuvra::ComputeTreeBillboardVertices(data->GetTreeDatabase(), 1, strips, Vector3f(0, 0, 0), size, false, v);
    EXPECT_EQ(v[1].u1, 0.0f);
    EXPECT_EQ(v[3].v0, 0.0f);
    EXPECT_FLOAT_EQ(v[2].v1, 4.0f);
    Nuvra::ComputeTreeBillboardVertices(data->GetTreeDatabase(), 2, strips, Vector3f(0, 0, 0), size, false, v);
    EXPECT_EQ(v[2].v1, 0.0f);
    EXPECT_FLOAT_EQ(v[1].u1, 0.475f);

    Mesh* mesh = scene.Keep(static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemTerrain, kCreateObjectDefault)));
    Nuvra::FillTreeBillboardMesh(*mesh, data->GetTreeDatabase(), {0, 1, 2}, strips, Vector3f(0, 0, 0), size, true);
    // Four vertices and six indices per tree: 3 * 4 = 12 and 3 * 6 = 18. The y extent is half the
    // height of 4, and the tree of zero height does not shrink it.
    EXPECT_EQ(mesh->GetVertexCount(), 12u);
    EXPECT_EQ(mesh->GetIndexCount(), 18u);
    EXPECT_FLOAT_EQ(mesh->GetBounds().m_Extent.y, 2.0f);
}

TEST(TreeBillboardTest, CellTrianglesAreReorderedOnlyWhenTheCameraChangesZone)
{
    TreeScene scene;
    TerrainData* data = scene.Trees({Vector3f(0.2f, 0, 0.9f), Vector3f(0.5f, 0, 0.1f), Vector3f(0.8f, 0, 0.5f)});
    const std::vector<uint64_t> trees = {0, 1, 2};
    // Camera beyond the far z side (zone 1, direction (0, 0, 1)): low z first.
    EXPECT_EQ(Nuvra::SortCellBillboards(data->GetTreeDatabase(), trees, 1), (std::vector<uint32_t>{1, 2, 0}));
    // Zone 3 has the camera on the low x side, so the highest x is farthest and comes first. Zone
    // 4 is the camera inside the cell, where the list order stays.
    EXPECT_EQ(Nuvra::SortCellBillboards(data->GetTreeDatabase(), trees, 3), (std::vector<uint32_t>{2, 1, 0}));
    EXPECT_EQ(Nuvra::SortCellBillboards(data->GetTreeDatabase(), trees, 4), (std::vector<uint32_t>{0, 1, 2}));

    std::unique_ptr<TreeCullingCell> root(Nuvra::BuildTreeCullingCells(
        data->GetTreeDatabase(), Vector3f(0, 0, 0), data->GetHeightmap().GetTerrainSize(), 10));
    root->billboardMesh = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemTerrain, kCreateObjectDefault));
    Nuvra::FillTreeBillboardMesh(*root->billboardMesh, data->GetTreeDatabase(), root->trees, {}, Vector3f(0, 0, 0),
                                 data->GetHeightmap().GetTerrainSize(), false);
    // No zone is -1, so the first update must write the indices. The direction is set by hand here
    // in place of the walk.
    root->lastSortDirection = -1;
    root->sortDirection = 1;
    EXPECT_TRUE(Nuvra::UpdateCellBillboardOrder(*root));
    EXPECT_EQ(root->billboardMesh->GetIndexCount(), 18u);
    // Each tree owns four vertices in cell order, so tree 1 starts at vertex 4. Only the indices
    // move; the vertices stay where they were filled.
    EXPECT_EQ(root->billboardMesh->GetIndices()[0], 4) << "tree 1 first";
    EXPECT_FALSE(Nuvra::UpdateCellBillboardOrder(*root)) << "same zone: nothing rewritten";
}
} // namespace
