/*
 * Turns text drawings or a seed into flat grid graphs whose cells lie row by row at index z *
 * width + x, and serializes a drawn one to bytes.
 */
#include "tools/pathfinding/MazeGraph.h"

#include <sstream>

namespace MazeGraph
{
Pathfinding::GridGraph FromText(const std::string& maze, float cellSize, Pathfinding::GridPoint origin)
{
    std::vector<std::string> rows;
    std::istringstream lines(maze);
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line);
    while (!rows.empty() && rows.back().empty())
        rows.pop_back();
    size_t width = 0;
    for (const std::string& row : rows)
        width = row.size() > width ? row.size() : width;
    Pathfinding::GridGraph graph;
    graph.origin = origin;
    graph.cellSize = cellSize;
    graph.width = static_cast<int32_t>(width);
    graph.depth = static_cast<int32_t>(rows.size());
    // Starting with free cells is what pads short rows: "#" above "..#" gives a 3 x 2 grid with
    // cells 0 and 5 blocked.
    graph.walkable.assign(width * rows.size(), 1);
    graph.heights.assign(width * rows.size(), 0.0f);
    for (size_t z = 0; z < rows.size(); ++z)
        for (size_t x = 0; x < rows[z].size(); ++x)
            if (rows[z][x] == '#')
                graph.walkable[z * width + x] = 0;
    return graph;
}

std::vector<uint8_t> BytesFromText(const std::string& maze, float cellSize, Pathfinding::GridPoint origin)
{
    return Pathfinding::SerializeGraphs({FromText(maze, cellSize, origin)});
}

Pathfinding::GridGraph Random(int32_t width, int32_t depth, int32_t blockedPercent, uint32_t seed)
{
    Pathfinding::GridGraph graph;
    graph.width = width;
    graph.depth = depth;
    const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(depth);
    graph.walkable.assign(cells, 1);
    graph.heights.assign(cells, 0.0f);
    // A zero xorshift state would stay zero, so seeds 0 and 1 give the same grid.
    uint32_t state = seed != 0 ? seed : 1;
    for (size_t i = 0; i < cells; ++i)
    {
        // xorshift32
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Remainders run from 0 to 99, so 0 percent blocks nothing and 100 blocks all cells until
        // the corners are freed.
        if (static_cast<int32_t>(state % 100) < blockedPercent)
            graph.walkable[i] = 0;
    }
    // Done after the loop, so the corners still use up their draw; the grid needs at least one
    // cell.
    graph.walkable.front() = 1;
    graph.walkable.back() = 1;
    return graph;
}
} // namespace MazeGraph
