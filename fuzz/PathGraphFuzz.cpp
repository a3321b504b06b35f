// Arbitrary bytes as a path graph with a path request: the first 16 bytes are the start and end
// points (x, z of each, floats), the rest the serialized graphs. Parsed graphs must hold as many
// cells as they claim; the first graph's cells of the two points are snapped to walkable ones and
// searched, and a path found must run from one to the other through walkable neighbours. Any
// crash, sanitizer report, leak or broken path is a finding.
#include "platform/kits/pathfinding/GridGraph.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 16)
        return 0;
    float values[4];
    std::memcpy(values, data, sizeof(values));
    std::vector<Pathfinding::GridGraph> graphs;
    std::string error;
    if (!Pathfinding::ParseGraphs(data + 16, size - 16, graphs, error))
    {
        if (!graphs.empty() || error.empty())
            std::abort();
        return 0;
    }
    for (const Pathfinding::GridGraph& graph : graphs)
        if (graph.walkable.size() != static_cast<size_t>(graph.CellCount()) ||
            graph.heights.size() != graph.walkable.size())
            std::abort();
    const Pathfinding::GridGraph& graph = graphs.front();
    int32_t start = 0;
    int32_t end = 0;
    if (!graph.CellAt({values[0], 0, values[1]}, start) || !graph.CellAt({values[2], 0, values[3]}, end))
        return 0;
    start = graph.NearestWalkable(start);
    end = graph.NearestWalkable(end);
    if (start < 0 || end < 0)
        return 0;
    if (!graph.IsWalkable(start) || !graph.IsWalkable(end))
        std::abort();
    Pathfinding::GridSearch search;
    std::vector<int32_t> cells;
    if (!search.Find(graph, start, end, cells))
        return 0;
    if (cells.empty() || cells.front() != start || cells.back() != end)
        std::abort();
    for (size_t i = 0; i < cells.size(); ++i)
    {
        if (!graph.IsWalkable(cells[i]))
            std::abort();
        if (i == 0)
            continue;
        const int32_t dx = std::abs(cells[i] % graph.width - cells[i - 1] % graph.width);
        const int32_t dz = std::abs(cells[i] / graph.width - cells[i - 1] / graph.width);
        if (dx > 1 || dz > 1 || dx + dz == 0)
            std::abort();
    }
    (void)graph.Centre(end);
    return 0;
}
