// The graph format and its checks, and the grid search: paths round a wall listed by hand from
// the maze, corner cutting, the nearest walkable cell, and the same path on every run.
#include "platform/kits/pathfinding/AstarPath.h"
#include "platform/kits/pathfinding/GridGraph.h"
#include "tools/pathfinding/MazeGraph.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
using Pathfinding::GridGraph;
using Pathfinding::GridSearch;

// 20 x 20, a wall along x = 10 from z = 0 to z = 15.
std::string WallMaze()
{
    std::string maze;
    for (int z = 0; z < 20; ++z)
    {
        std::string row(20, '.');
        if (z <= 15)
            row[10] = '#';
        maze += row + "\n";
    }
    return maze;
}

int32_t Cell(const GridGraph& graph, int32_t x, int32_t z)
{
    return z * graph.width + x;
}

template <class T>
void Put(std::vector<uint8_t>& bytes, size_t offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

struct Damage
{
    const char* what;
    void (*apply)(std::vector<uint8_t>& bytes);
};
} // namespace

TEST(PathGraphTest, MazeBytesFollowTheLayoutAndReadBack)
{
    const std::vector<uint8_t> bytes = MazeGraph::BytesFromText("..#\n#..\n", 2.0f, {1, 3, 5});
    // Header 8, graph header 28, 6 cells: 1 bit byte and 24 height bytes.
    ASSERT_EQ(bytes.size(), 8u + 28u + 1u + 24u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "NPG1");
    EXPECT_EQ(bytes[36], 0b110011) << "cells 2 and 3 blocked";

    std::vector<GridGraph> graphs;
    std::string error;
    ASSERT_TRUE(Pathfinding::ParseGraphs(bytes.data(), bytes.size(), graphs, error)) << error;
    ASSERT_EQ(graphs.size(), 1u);
    const GridGraph& graph = graphs[0];
    EXPECT_EQ(graph.width, 3);
    EXPECT_EQ(graph.depth, 2);
    EXPECT_EQ(graph.walkable, (std::vector<uint8_t>{1, 1, 0, 0, 1, 1}));
    const Pathfinding::GridPoint centre = graph.Centre(Cell(graph, 2, 1));
    EXPECT_FLOAT_EQ(centre.x, 1 + 2.5f * 2);
    EXPECT_FLOAT_EQ(centre.y, 3);
    EXPECT_FLOAT_EQ(centre.z, 5 + 1.5f * 2);
    int32_t index = -1;
    EXPECT_TRUE(graph.CellAt({6.9f, 0, 8.9f}, index));
    EXPECT_EQ(index, 5);
    EXPECT_FALSE(graph.CellAt({7.0f, 0, 5}, index)) << "the far edge lies outside";
    EXPECT_FALSE(graph.CellAt({0.9f, 0, 5}, index));
    EXPECT_FALSE(graph.CellAt({std::numeric_limits<float>::quiet_NaN(), 0, 5}, index));
}

TEST(PathGraphTest, DamagedBytesAreRefusedWithAnErrorAndNoGraph)
{
    const std::vector<uint8_t> good = MazeGraph::BytesFromText("...\n.#.\n");
    const Damage cases[] = {
        {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
        {"magic", [](std::vector<uint8_t>& b) { b[0] = 'X'; }},
        {"no graphs", [](std::vector<uint8_t>& b) { Put<uint32_t>(b, 4, 0); }},
        {"17 graphs", [](std::vector<uint8_t>& b) { Put<uint32_t>(b, 4, 17); }},
        {"second graph missing", [](std::vector<uint8_t>& b) { Put<uint32_t>(b, 4, 2); }},
        {"kind", [](std::vector<uint8_t>& b) { Put<uint32_t>(b, 8, 2); }},
        {"cell size 0", [](std::vector<uint8_t>& b) { Put<float>(b, 24, 0.0f); }},
        {"origin NaN", [](std::vector<uint8_t>& b) { Put<float>(b, 12, std::numeric_limits<float>::quiet_NaN()); }},
        {"width 0", [](std::vector<uint8_t>& b) { Put<int32_t>(b, 28, 0); }},
        {"negative depth", [](std::vector<uint8_t>& b) { Put<int32_t>(b, 32, -2); }},
        {"over 4096 a side", [](std::vector<uint8_t>& b) { Put<int32_t>(b, 28, 4097); }},
        // 4096 x 4096 cells claimed over a few bytes: refused before anything is reserved.
        {"cells cut short", [](std::vector<uint8_t>& b) { Put<int32_t>(b, 28, 4096); Put<int32_t>(b, 32, 4096); }},
        {"heights cut short", [](std::vector<uint8_t>& b) { b.pop_back(); }},
        {"trailing bytes", [](std::vector<uint8_t>& b) { b.push_back(0); }},
        {"height infinite", [](std::vector<uint8_t>& b) { Put<float>(b, b.size() - 4, std::numeric_limits<float>::infinity()); }},
    };
    std::vector<std::string> errors;
    AstarPath::SetErrorHandler([](const char*) {});
    const int64_t before = AstarPath::GetErrorCount();
    for (const Damage& damage : cases)
    {
        std::vector<uint8_t> bytes = good;
        damage.apply(bytes);
        AstarData data;
        ASSERT_TRUE(data.DeserializeGraphs(good.data(), static_cast<int32_t>(good.size())));
        EXPECT_FALSE(data.DeserializeGraphs(bytes.data(), static_cast<int32_t>(bytes.size()))) << damage.what;
        EXPECT_EQ(data.GetGraphCount(), 0) << damage.what << ": the earlier graph is gone too";
        EXPECT_EQ(data.GetGridGraph(0), nullptr);
        EXPECT_EQ(data.GetRebuildCount(), 2);
    }
    EXPECT_EQ(AstarPath::GetErrorCount() - before, static_cast<int64_t>(std::size(cases)));
    AstarPath::SetErrorHandler(nullptr);

    // The largest side is taken.
    std::vector<uint8_t> wide = MazeGraph::BytesFromText(std::string(4096, '.'));
    AstarData data;
    EXPECT_TRUE(data.DeserializeGraphs(wide.data(), static_cast<int32_t>(wide.size())));
    ASSERT_NE(data.GetGridGraph(0), nullptr);
    EXPECT_EQ(data.GetGridGraph(0)->width, 4096);
}

TEST(PathGraphTest, ThePathRoundTheWallIsTheCheapestAndCutsNoCorner)
{
    const GridGraph graph = MazeGraph::FromText(WallMaze());
    GridSearch search;
    std::vector<int32_t> cells;
    ASSERT_TRUE(search.Find(graph, Cell(graph, 9, 14), Cell(graph, 11, 14), cells));
    // Up beside the wall, over its end at z = 16 (the diagonals past the end would cut the wall's
    // corner) and down the other side.
    const std::vector<int32_t> expected = {Cell(graph, 9, 14),  Cell(graph, 9, 15),  Cell(graph, 9, 16),
                                           Cell(graph, 10, 16), Cell(graph, 11, 16), Cell(graph, 11, 15),
                                           Cell(graph, 11, 14)};
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(search.Cost(), 6000);

    // Diagonal steps where both cells beside them are free.
    ASSERT_TRUE(search.Find(graph, Cell(graph, 0, 0), Cell(graph, 3, 3), cells));
    EXPECT_EQ(cells, (std::vector<int32_t>{0, Cell(graph, 1, 1), Cell(graph, 2, 2), Cell(graph, 3, 3)}));
    EXPECT_EQ(search.Cost(), 3 * 1414);

    // Two free cells touching only at a corner are not linked.
    const GridGraph corner = MazeGraph::FromText(".#\n#.\n");
    EXPECT_FALSE(search.Find(corner, 0, 3, cells));
    EXPECT_TRUE(cells.empty());
    EXPECT_FALSE(search.Find(corner, 0, 1, cells)) << "a blocked end";
}

TEST(PathGraphTest, EqualCostPathsComeOutTheSameOnEveryRun)
{
    // An open field has many cheapest paths; ties go to the cell opened first.
    const GridGraph field = MazeGraph::Random(64, 64, 0, 1);
    GridSearch first;
    std::vector<int32_t> a;
    ASSERT_TRUE(first.Find(field, Cell(field, 3, 60), Cell(field, 60, 2), a));
    for (int run = 0; run < 3; ++run)
    {
        GridSearch again;
        std::vector<int32_t> b;
        ASSERT_TRUE(again.Find(field, Cell(field, 3, 60), Cell(field, 60, 2), b));
        EXPECT_EQ(a, b);
        // A reused search object gives the same answer as a new one.
        ASSERT_TRUE(first.Find(field, Cell(field, 3, 60), Cell(field, 60, 2), b));
        EXPECT_EQ(a, b);
    }
}

TEST(PathGraphTest, TheNearestWalkableCellOfABlockedOne)
{
    const GridGraph graph = MazeGraph::FromText(".....\n.###.\n.###.\n.###.\n....#\n");
    EXPECT_EQ(graph.NearestWalkable(Cell(graph, 0, 0)), Cell(graph, 0, 0));
    EXPECT_EQ(graph.NearestWalkable(Cell(graph, 2, 2)), Cell(graph, 2, 0)) << "two away; the lowest index of the ties";
    EXPECT_EQ(graph.NearestWalkable(Cell(graph, 3, 3)), Cell(graph, 4, 3)) << "(3, 4) is as near, later";
    EXPECT_EQ(graph.NearestWalkable(Cell(graph, 4, 4)), Cell(graph, 4, 3));
    const GridGraph blocked = MazeGraph::FromText("##\n##\n");
    EXPECT_EQ(blocked.NearestWalkable(0), -1);
}
