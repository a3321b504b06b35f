// GridGraph: the pathfinding kit's grid graph and its search. A grid graph is width x depth square
// cells on the x-z plane starting at its origin (the outer corner of cell (0, 0)); each cell is
// walkable or blocked and has a ground height. Cell index = z * width + x.
//
// Serialized graphs (little-endian), the bytes `AstarData::DeserializeGraphs` reads:
//
//   offset  size  content
//   0       4     magic "NPG1"
//   4       4     uint32 graph count, 1 to 16
//   then each graph:
//   0       4     uint32 kind: 1 = grid graph (the only kind)
//   4       12    float origin x, y, z (finite)
//   16      4     float cell size (finite, above 0)
//   20      4     int32 width, 1 to 4096
//   24      4     int32 depth, 1 to 4096
//   28      n     walkable bits, n = (width * depth + 7) / 8: cell i is bit (i & 7) of byte i / 8
//   28 + n  4 * width * depth   float height of each cell (finite), by cell index
//
// Every count is checked against the bytes that are left before anything is reserved; trailing
// bytes after the last graph are refused too. `ParseGraphs` answers false and a reason for bad
// bytes, never reading past them.
//
// Search (`GridSearch::Find`): A* over the 8 neighbours of a cell; a diagonal step is taken only
// when both cells beside it are walkable (no corner cutting). Step costs are 1000 straight and
// 1414 diagonal (integers, so every run and every search order gives the same length), the
// heuristic is the octile distance in those units, and of open cells with the same estimate the
// one opened first is expanded first, so a path is the same on every run. Plain C++; one search
// object per thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Pathfinding
{
struct GridPoint
{
    float x = 0;
    float y = 0;
    float z = 0;
};

class GridGraph
{
public:
    static constexpr int32_t kMaxSide = 4096;
    static constexpr int32_t kStraightCost = 1000;
    static constexpr int32_t kDiagonalCost = 1414;

    GridPoint origin;
    float cellSize = 1.0f;
    int32_t width = 0;
    int32_t depth = 0;
    // One entry per cell: 1 walkable, 0 blocked.
    std::vector<uint8_t> walkable;
    std::vector<float> heights;

    int32_t CellCount() const { return width * depth; }
    bool IsWalkable(int32_t index) const { return walkable[static_cast<size_t>(index)] != 0; }
    // The cell holding the point (x and z); false when the point lies outside the grid.
    bool CellAt(const GridPoint& point, int32_t& index) const;
    // The walkable cell nearest to the given cell (squared distance between centres, the lower
    // index on a tie); the cell itself when walkable, -1 when no cell is.
    int32_t NearestWalkable(int32_t index) const;
    // Centre of a cell at its ground height.
    GridPoint Centre(int32_t index) const;
};

// Parses serialized graphs (format above); on failure answers false with the reason and leaves
// `graphs` empty.
bool ParseGraphs(const uint8_t* bytes, size_t size, std::vector<GridGraph>& graphs, std::string& error);
// Writes graphs in the serialized format (the writer of fixtures and tools).
std::vector<uint8_t> SerializeGraphs(const std::vector<GridGraph>& graphs);

class GridSearch
{
public:
    // The cheapest path of cell indices from start to end, both included; false when end cannot
    // be reached or either cell is blocked. `Cost` is the path's length in step-cost units.
    bool Find(const GridGraph& graph, int32_t start, int32_t end, std::vector<int32_t>& cells);
    int64_t Cost() const { return m_Cost; }
    // Cells taken off the open list by the last search.
    int64_t Expanded() const { return m_Expanded; }

private:
    struct OpenEntry
    {
        int64_t estimate;
        uint64_t order;
        int32_t cell;
    };
    void Push(const OpenEntry& entry);
    OpenEntry Pop();

    std::vector<uint32_t> m_Stamp;
    std::vector<int64_t> m_Best;
    std::vector<int32_t> m_Parent;
    std::vector<uint8_t> m_Closed;
    std::vector<OpenEntry> m_Open;
    uint32_t m_Generation = 0;
    int64_t m_Cost = 0;
    int64_t m_Expanded = 0;
};
} // namespace Pathfinding
