// Path searches of the pathfinding kit: 1,000 start and end pairs on a 256 x 256 grid with 30
// percent of its cells blocked (the maze writer's fixed random grid), the kit's A* (octile
// estimate, no corner cutting) against a plain Dijkstra over the same grid and step costs with
// std::priority_queue. Every pair has a path, and both must find the same length for each (the
// run stops otherwise). Prints, after the table, the ratio of the medians (below 1 is faster).
#include "BenchmarkSupport.h"

#include "platform/kits/pathfinding/GridGraph.h"
#include "tools/pathfinding/MazeGraph.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

namespace
{
using Pathfinding::GridGraph;

// Counts accepted pairs, not draws: GetScene goes on drawing until it has this many, and
// BM_PathSearch_Kit divides its counter by the same number.
constexpr int kPairs = 1000;

// Cheapest cost from start to end, -1 when there is none; the kit's neighbour rules and costs.
int64_t PlainDijkstra(const GridGraph& graph, int32_t start, int32_t end, std::vector<int64_t>& best)
{
    using Entry = std::pair<int64_t, int32_t>;
    // std::greater turns the queue into a min-heap; entries compare by cost first and by cell
    // index on a tie, so the order of expansion is the same on each run.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    // Resets the caller's scratch array for this search. Passing the same vector again for the
    // same grid reuses its memory. INT64_MAX marks a cell not reached yet and is never added to,
    // as costs are extended only from cells that were pushed.
    best.assign(static_cast<size_t>(graph.CellCount()), INT64_MAX);
    best[static_cast<size_t>(start)] = 0;
    open.push({0, start});
    static constexpr int32_t kSteps[8][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    while (!open.empty())
    {
        const auto [cost, cell] = open.top();
        open.pop();
        // The queue can't lower an entry's cost, so a cheaper route pushes a second one. If a cell
        // was pushed at 28 and later at 24, the 24 comes out first and the 28 is dropped here
        // because best holds 24.
        if (cost != best[static_cast<size_t>(cell)])
            continue;
        // The search can stop at the first up-to-date entry for the end cell: with step costs that
        // are not negative, nothing left in the queue can lead to a cheaper route.
        if (cell == end)
            return cost;
        const int32_t x = cell % graph.width;
        const int32_t z = cell / graph.width;
        for (const auto& step : kSteps)
        {
            const int32_t nx = x + step[0];
            const int32_t nz = z + step[1];
            if (nx < 0 || nz < 0 || nx >= graph.width || nz >= graph.depth)
                continue;
            const int32_t next = nz * graph.width + nx;
            if (!graph.IsWalkable(next))
                continue;
            const bool diagonal = step[0] != 0 && step[1] != 0;
            // A diagonal step needs both cells beside it open. At width 256, going from (10, 5) to
            // (11, 6), cell 1290 to 1547, needs 1291 and 1546 to be walkable. Both are inside the
            // grid because nx and nz have passed the range check above.
            if (diagonal && (!graph.IsWalkable(z * graph.width + nx) || !graph.IsWalkable(nz * graph.width + x)))
                continue;
            const int64_t through = cost + (diagonal ? GridGraph::kDiagonalCost : GridGraph::kStraightCost);
            if (through < best[static_cast<size_t>(next)])
            {
                best[static_cast<size_t>(next)] = through;
                open.push({through, next});
            }
        }
    }
    return -1;
}

struct Scene
{
    GridGraph graph;
    std::vector<std::pair<int32_t, int32_t>> pairs;
    // Runs parallel to pairs: lengths[i] is the cost PlainDijkstra found for pairs[i], and the
    // kit's result is checked against it.
    std::vector<int64_t> lengths;
};

Scene& GetScene()
{
    // Built on the first call and shared by both benchmarks, which call GetScene before their
    // timed loops so that the building is not measured. The scene stays allocated until the
    // process ends.
    static Scene* scene = [] {
        auto* s = new Scene();
        s->graph = MazeGraph::Random(256, 256, 30, 12345);
        std::vector<int64_t> best;
        // A xorshift generator with a fixed seed, so each run draws the same pairs. The state must
        // not be zero, since shifts and xors would then give zero for ever.
        uint32_t x = 2463534242u;
        auto next = [&x]() {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            return x;
        };
        const uint32_t cells = static_cast<uint32_t>(s->graph.CellCount());
        while (static_cast<int>(s->pairs.size()) < kPairs)
        {
            const auto start = static_cast<int32_t>(next() % cells);
            const auto end = static_cast<int32_t>(next() % cells);
            if (!s->graph.IsWalkable(start) || !s->graph.IsWalkable(end))
                continue;
            const int64_t length = PlainDijkstra(s->graph, start, end, best);
            // Drops pairs in separate pockets of the grid. A pair whose start equals its end has
            // length 0 and is kept, so Find must succeed with cost 0 for it.
            if (length < 0)
                continue;
            s->pairs.push_back({start, end});
            s->lengths.push_back(length);
        }
        return s;
    }();
    return *scene;
}

void BM_PathSearch_Kit(benchmark::State& state)
{
    Scene& s = GetScene();
    Pathfinding::GridSearch search;
    std::vector<int32_t> cells;
    int64_t expanded = 0;
    for (auto _ : state)
        for (size_t i = 0; i < s.pairs.size(); ++i)
        {
            // Cost is compared only after a successful Find; either failure ends the process, so
            // no ratio is printed for wrong paths.
            if (!search.Find(s.graph, s.pairs[i].first, s.pairs[i].second, cells) || search.Cost() != s.lengths[i])
            {
                std::fprintf(stderr, "pair %zu: the kit's length %lld differs from %lld\n", i,
                             static_cast<long long>(search.Cost()), static_cast<long long>(s.lengths[i]));
                std::abort();
            }
            expanded += search.Expanded();
        }
    // One iteration is a whole pass over the pairs, so 500,000 expanded cells in one iteration
    // would show as 500 a search.
    state.counters["expanded/search"] = static_cast<double>(expanded) / (state.iterations() * kPairs);
}

void BM_PathSearch_PlainDijkstra(benchmark::State& state)
{
    Scene& s = GetScene();
    std::vector<int64_t> best;
    int64_t total = 0;
    for (auto _ : state)
        for (size_t i = 0; i < s.pairs.size(); ++i)
            total += PlainDijkstra(s.graph, s.pairs[i].first, s.pairs[i].second, best);
    benchmark::DoNotOptimize(total);
}

BENCHMARK(BM_PathSearch_Kit)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_PathSearch_PlainDijkstra)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("path_search", "BM_PathSearch_Kit", "BM_PathSearch_PlainDijkstra", "0.7");
    benchmark::Shutdown();
    return 0;
}
