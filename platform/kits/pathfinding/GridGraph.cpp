/*
 * Turns serialized bytes into grid graphs and back, maps points to cells, and finds cheapest paths
 * between cells with A*. ParseGraphs reads through a ByteReader and hands over its graphs only
 * once the whole input has passed the checks, so a bad later graph also discards the ones before
 * it. A caller turns points into cells with CellAt, moves off blocked ones with NearestWalkable,
 * runs GridSearch::Find and reads positions back with Centre. GridSearch keeps its per-cell arrays
 * from one search to the next.
 */
#include "platform/kits/pathfinding/GridGraph.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Pathfinding
{
namespace
{
constexpr uint8_t kMagic[4] = {'N', 'P', 'G', '1'};
constexpr uint32_t kMaxGraphs = 16;
constexpr uint32_t kGridKind = 1;
constexpr size_t kGraphHeaderSize = 28;

// Cursor over borrowed bytes, which must outlive it. m_Position must not pass m_Size, or Left
// would wrap below 0; Read guards this itself, while Take does not and needs a check of Left
// first.
class ByteReader
{
public:
    ByteReader(const uint8_t* bytes, size_t size) : m_Bytes(bytes), m_Size(size) {}
    size_t Left() const { return m_Size - m_Position; }
    bool Read(void* out, size_t count)
    {
        if (Left() < count)
            return false;
        std::memcpy(out, m_Bytes + m_Position, count);
        m_Position += count;
        return true;
    }
    const uint8_t* Take(size_t count)
    {
        const uint8_t* at = m_Bytes + m_Position;
        m_Position += count;
        return at;
    }

private:
    const uint8_t* m_Bytes;
    size_t m_Size;
    size_t m_Position = 0;
};

template <class T>
void Append(std::vector<uint8_t>& out, T value)
{
    const size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &value, sizeof(T));
}

bool ParseGrid(ByteReader& reader, GridGraph& graph, std::string& error)
{
    uint32_t kind = 0;
    float values[4];
    int32_t sides[2];
    if (reader.Left() < kGraphHeaderSize)
    {
        error = "graph header cut short";
        return false;
    }
    reader.Read(&kind, 4);
    reader.Read(values, sizeof(values));
    reader.Read(sides, sizeof(sides));
    if (kind != kGridKind)
    {
        error = "unknown graph kind " + std::to_string(kind);
        return false;
    }
    for (float value : values)
        if (!std::isfinite(value))
        {
            error = "graph origin or cell size not finite";
            return false;
        }
    if (!(values[3] > 0.0f))
    {
        error = "cell size not above 0";
        return false;
    }
    // The limit keeps width * depth within int32_t: 4096 * 4096 is 16,777,216.
    if (sides[0] < 1 || sides[1] < 1 || sides[0] > GridGraph::kMaxSide || sides[1] > GridGraph::kMaxSide)
    {
        error = "grid of " + std::to_string(sides[0]) + " x " + std::to_string(sides[1]) +
                " cells refused (1 to 4096 a side)";
        return false;
    }
    const size_t cells = static_cast<size_t>(sides[0]) * static_cast<size_t>(sides[1]);
    const size_t bitBytes = (cells + 7) / 8;
    // The bits are tested first so that the subtraction cannot wrap. Ten cells need 2 + 40 = 42
    // bytes. This must come before the resizes, or a short input could demand large allocations,
    // and before both Take calls.
    if (reader.Left() < bitBytes || reader.Left() - bitBytes < cells * sizeof(float))
    {
        error = "grid cells cut short: " + std::to_string(cells) + " cells need " +
                std::to_string(bitBytes + cells * sizeof(float)) + " bytes, " + std::to_string(reader.Left()) + " left";
        return false;
    }
    graph.origin = GridPoint{values[0], values[1], values[2]};
    graph.cellSize = values[3];
    graph.width = sides[0];
    graph.depth = sides[1];
    const uint8_t* bits = reader.Take(bitBytes);
    graph.walkable.resize(cells);
    for (size_t i = 0; i < cells; ++i)
        graph.walkable[i] = (bits[i >> 3] >> (i & 7)) & 1;
    graph.heights.resize(cells);
    std::memcpy(graph.heights.data(), reader.Take(cells * sizeof(float)), cells * sizeof(float));
    for (float height : graph.heights)
        if (!std::isfinite(height))
        {
            error = "cell height not finite";
            return false;
        }
    return true;
}

// Octile distance in step-cost units.
int64_t Estimate(int32_t dx, int32_t dz)
{
    dx = dx < 0 ? -dx : dx;
    dz = dz < 0 ? -dz : dz;
    // The shorter axis is covered by diagonal steps and the rest by straight ones. For dx 3 and dz
    // 5: 5 * 1000 + 3 * 414 = 6242, the same as 3 * 1414 + 2 * 1000.
    const int32_t low = dx < dz ? dx : dz;
    const int32_t high = dx < dz ? dz : dx;
    return static_cast<int64_t>(high) * GridGraph::kStraightCost +
           static_cast<int64_t>(low) * (GridGraph::kDiagonalCost - GridGraph::kStraightCost);
}

// Order of the open heap: lower estimate first, then the earlier push. Push numbers are unique
// within a search, so two entries never tie and the heap's own lack of stability cannot change the
// result.
bool Before(int64_t estimateA, uint64_t orderA, int64_t estimateB, uint64_t orderB)
{
    return estimateA != estimateB ? estimateA < estimateB : orderA < orderB;
}
} // namespace

bool GridGraph::CellAt(const GridPoint& point, int32_t& index) const
{
    // NaN would pass the range tests below, since comparisons with it are false, and then reach
    // the integer casts.
    if (!std::isfinite(point.x) || !std::isfinite(point.z))
        return false;
    const double fx = (static_cast<double>(point.x) - origin.x) / cellSize;
    const double fz = (static_cast<double>(point.z) - origin.z) / cellSize;
    // Tested before the casts, which truncate toward 0: -0.5 would otherwise land in column 0.
    // With origin 10 and cell size 2, x = 15 gives 2.5 and so column 2.
    if (fx < 0 || fz < 0 || fx >= width || fz >= depth)
        return false;
    index = static_cast<int32_t>(fz) * width + static_cast<int32_t>(fx);
    return true;
}

int32_t GridGraph::NearestWalkable(int32_t index) const
{
    if (IsWalkable(index))
        return index;
    const int32_t cx = index % width;
    const int32_t cz = index / width;
    const int32_t maxRing = width > depth ? width : depth;
    int32_t best = -1;
    int64_t bestDistance = 0;
    // Ring r holds the cells r steps away along the farther axis; their squared distances lie
    // between r * r and 2 * r * r, so once r * r passes the best found no later ring can win.
    for (int32_t ring = 1; ring <= maxRing; ++ring)
    {
        // A corner of ring 3 has distance 18, so ring 4 is still searched, since a cell straight
        // along an axis there has 16; ring 5 starts at 25 and ends the loop.
        if (best >= 0 && static_cast<int64_t>(ring) * ring > bestDistance)
            break;
        for (int32_t z = cz - ring; z <= cz + ring; ++z)
        {
            if (z < 0 || z >= depth)
                continue;
            const bool edgeRow = z == cz - ring || z == cz + ring;
            // The top and bottom rows are walked in full, the rows between only at their two ends,
            // so no cell of an inner ring is seen again.
            for (int32_t x = cx - ring; x <= cx + ring; x += edgeRow ? 1 : 2 * ring)
            {
                if (x < 0 || x >= width)
                    continue;
                const int32_t cell = z * width + x;
                if (!IsWalkable(cell))
                    continue;
                const int64_t distance =
                    static_cast<int64_t>(x - cx) * (x - cx) + static_cast<int64_t>(z - cz) * (z - cz);
                // The index test matters across rings: a cell 3 and 4 steps away (ring 4) and one
                // 5 straight steps away (ring 5) both give 25, and the later one may have the
                // lower index.
                if (best < 0 || distance < bestDistance || (distance == bestDistance && cell < best))
                {
                    best = cell;
                    bestDistance = distance;
                }
            }
        }
    }
    return best;
}

GridPoint GridGraph::Centre(int32_t index) const
{
    const int32_t x = index % width;
    const int32_t z = index / width;
    return GridPoint{origin.x + (static_cast<float>(x) + 0.5f) * cellSize, origin.y + heights[static_cast<size_t>(index)],
                     origin.z + (static_cast<float>(z) + 0.5f) * cellSize};
}

bool ParseGraphs(const uint8_t* bytes, size_t size, std::vector<GridGraph>& graphs, std::string& error)
{
    graphs.clear();
    if (bytes == nullptr && size > 0)
    {
        error = "no graph bytes";
        return false;
    }
    ByteReader reader(bytes, size);
    uint8_t magic[4];
    uint32_t count = 0;
    if (!reader.Read(magic, 4) || std::memcmp(magic, kMagic, 4) != 0)
    {
        error = "not a graph file";
        return false;
    }
    if (!reader.Read(&count, 4) || count < 1 || count > kMaxGraphs)
    {
        error = "graph count " + std::to_string(count) + " refused (1 to 16)";
        return false;
    }
    std::vector<GridGraph> parsed;
    for (uint32_t i = 0; i < count; ++i)
    {
        GridGraph graph;
        if (!ParseGrid(reader, graph, error))
            return false;
        parsed.push_back(std::move(graph));
    }
    if (reader.Left() != 0)
    {
        error = std::to_string(reader.Left()) + " bytes after the last graph";
        return false;
    }
    graphs = std::move(parsed);
    return true;
}

// Needs walkable and heights to hold CellCount entries for each graph. An empty list yields 8
// bytes with count 0, which ParseGraphs refuses.
std::vector<uint8_t> SerializeGraphs(const std::vector<GridGraph>& graphs)
{
    std::vector<uint8_t> out(sizeof(kMagic));
    std::memcpy(out.data(), kMagic, sizeof(kMagic));
    Append(out, static_cast<uint32_t>(graphs.size()));
    for (const GridGraph& graph : graphs)
    {
        Append(out, kGridKind);
        Append(out, graph.origin.x);
        Append(out, graph.origin.y);
        Append(out, graph.origin.z);
        Append(out, graph.cellSize);
        Append(out, graph.width);
        Append(out, graph.depth);
        const size_t cells = static_cast<size_t>(graph.CellCount());
        std::vector<uint8_t> bits((cells + 7) / 8, 0);
        for (size_t i = 0; i < cells; ++i)
            if (graph.walkable[i] != 0)
                bits[i >> 3] = static_cast<uint8_t>(bits[i >> 3] | (1u << (i & 7)));
        out.insert(out.end(), bits.begin(), bits.end());
        for (size_t i = 0; i < cells; ++i)
            Append(out, graph.heights[i]);
    }
    return out;
}

void GridSearch::Push(const OpenEntry& entry)
{
    m_Open.push_back(entry);
    size_t at = m_Open.size() - 1;
    while (at > 0)
    {
        const size_t parent = (at - 1) / 2;
        if (!Before(m_Open[at].estimate, m_Open[at].order, m_Open[parent].estimate, m_Open[parent].order))
            break;
        std::swap(m_Open[at], m_Open[parent]);
        at = parent;
    }
}

// Takes the first entry in Before order; m_Open must not be empty. The last entry fills the root
// and sinks, swapping with the earlier of its children until neither comes before it.
GridSearch::OpenEntry GridSearch::Pop()
{
    const OpenEntry top = m_Open.front();
    m_Open.front() = m_Open.back();
    m_Open.pop_back();
    size_t at = 0;
    const size_t count = m_Open.size();
    for (;;)
    {
        size_t best = at;
        for (size_t child = 2 * at + 1; child <= 2 * at + 2 && child < count; ++child)
            if (Before(m_Open[child].estimate, m_Open[child].order, m_Open[best].estimate, m_Open[best].order))
                best = child;
        if (best == at)
            break;
        std::swap(m_Open[at], m_Open[best]);
        at = best;
    }
    return top;
}

bool GridSearch::Find(const GridGraph& graph, int32_t start, int32_t end, std::vector<int32_t>& cells)
{
    cells.clear();
    m_Cost = 0;
    m_Expanded = 0;
    const int32_t count = graph.CellCount();
    if (start < 0 || end < 0 || start >= count || end >= count || !graph.IsWalkable(start) || !graph.IsWalkable(end))
        return false;
    // The arrays only grow, so a smaller graph uses their front part. Growing restarts the stamps
    // at 0, and the generation becomes 1 below.
    if (m_Stamp.size() < static_cast<size_t>(count))
    {
        m_Stamp.assign(static_cast<size_t>(count), 0);
        m_Best.resize(static_cast<size_t>(count));
        m_Parent.resize(static_cast<size_t>(count));
        m_Closed.resize(static_cast<size_t>(count));
        m_Generation = 0;
    }
    // An entry counts only if its stamp equals this search's generation, which spares a full clear
    // per search. Once the counter wraps to 0, old stamps could match again, so they are wiped.
    if (++m_Generation == 0)
    {
        std::fill(m_Stamp.begin(), m_Stamp.end(), 0);
        m_Generation = 1;
    }
    const int32_t width = graph.width;
    const int32_t endX = end % width;
    const int32_t endZ = end / width;
    uint64_t order = 0;
    m_Open.clear();
    // Must run before a cell's best cost or closed flag is read, as they may be left from an
    // earlier search. The parent needs no reset: it is written together with each new best cost.
    auto touch = [&](int32_t cell) {
        if (m_Stamp[static_cast<size_t>(cell)] != m_Generation)
        {
            m_Stamp[static_cast<size_t>(cell)] = m_Generation;
            m_Best[static_cast<size_t>(cell)] = INT64_MAX;
            m_Closed[static_cast<size_t>(cell)] = 0;
        }
    };
    touch(start);
    m_Best[static_cast<size_t>(start)] = 0;
    m_Parent[static_cast<size_t>(start)] = -1;
    Push({Estimate(start % width - endX, start / width - endZ), order++, start});
    static constexpr int32_t kSteps[8][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    while (!m_Open.empty())
    {
        const OpenEntry entry = Pop();
        const size_t current = static_cast<size_t>(entry.cell);
        // A cell is pushed again whenever a cheaper way to it is found, and the older entry stays
        // in the heap; it surfaces here after the cell was closed.
        if (m_Closed[current] != 0)
            continue;
        // The estimate never drops by more than the cost of a step, so a cell's cost is final the
        // first time it is popped. That is why closed cells are not reopened.
        m_Closed[current] = 1;
        ++m_Expanded;
        if (entry.cell == end)
        {
            m_Cost = m_Best[current];
            for (int32_t cell = end; cell >= 0; cell = m_Parent[static_cast<size_t>(cell)])
                cells.push_back(cell);
            std::reverse(cells.begin(), cells.end());
            return true;
        }
        const int32_t x = entry.cell % width;
        const int32_t z = entry.cell / width;
        for (const auto& step : kSteps)
        {
            const int32_t nx = x + step[0];
            const int32_t nz = z + step[1];
            if (nx < 0 || nz < 0 || nx >= width || nz >= graph.depth)
                continue;
            const int32_t next = nz * width + nx;
            if (!graph.IsWalkable(next))
                continue;
            const bool diagonal = step[0] != 0 && step[1] != 0;
            // A step from (1, 1) to (2, 2) needs (2, 1) and (1, 2) walkable. Both indices are
            // inside the grid because nx and nz were checked above.
            if (diagonal && (!graph.IsWalkable(z * width + nx) || !graph.IsWalkable(nz * width + x)))
                continue;
            touch(next);
            if (m_Closed[static_cast<size_t>(next)] != 0)
                continue;
            const int64_t cost = m_Best[current] + (diagonal ? GridGraph::kDiagonalCost : GridGraph::kStraightCost);
            // An equal cost keeps the earlier parent, which makes the choice among equally long
            // paths repeatable.
            if (cost >= m_Best[static_cast<size_t>(next)])
                continue;
            m_Best[static_cast<size_t>(next)] = cost;
            m_Parent[static_cast<size_t>(next)] = entry.cell;
            Push({cost + Estimate(nx - endX, nz - endZ), order++, next});
        }
    }
    return false;
}
} // namespace Pathfinding
