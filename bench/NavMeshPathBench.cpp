// Path queries on a 4-tile navigation mesh of about 2,000 polygons (2 x 2 tiles of 23 x 23 quads
// with walls of holes and gaps in them): the mesh's sliced search (begin, step, finish, copy
// the polygon list) against a plain A* over the same polygon graph (std::priority_queue, centroid
// distances), both over the same 10,000 start and end pairs. Prints, after the table, the ratio
// of the medians (below 1 is faster).
#include "BenchmarkSupport.h"

#include "engine/modules/navigation/mesh/NavMesh.h"
#include "engine/modules/navigation/mesh/NavMeshQuery.h"
#include "tools/navigation/NavTileWriter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <list>
#include <queue>
#include <unordered_map>
#include <vector>

namespace
{
constexpr int kQueries = 10000;
constexpr int kQuadsPerSide = 23;

struct Scene
{
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    std::list<std::vector<uint8_t>> tiles;
    std::vector<dtPolyHandle> refs; // polygon index -> reference
    std::vector<std::vector<int>> neighbours;
    std::vector<std::array<float, 3>> centroids;
    struct Pair
    {
        dtPolyHandle start, end;
        int startIndex, endIndex;
        float startPos[3], endPos[3];
    };
    std::vector<Pair> pairs;
};

// Walls of holes down columns 4, 12 and 20 of each tile, with a gap every fourth quad.
std::vector<int> WallHoles()
{
    std::vector<int> holes;
    for (int iz = 0; iz < kQuadsPerSide; ++iz)
        for (int ix = 0; ix < kQuadsPerSide; ++ix)
        {
            const bool wall = ix % 8 == 4 && iz % 4 != 1;
            if (wall)
                holes.push_back(ix + iz * kQuadsPerSide);
        }
    return holes;
}

Scene& GetScene()
{
    static Scene* scene = [] {
        Scene* s = new Scene();
        InstallEngineNavAllocHooks();
        s->mesh = createNavMesh();
        const NavMeshParams params = {23.0f, 2.0f, 0.5f, 1.0f, 0.2f};
        initMesh(s->mesh, params);
        const std::vector<int> holes = WallHoles();
        for (int cy = 0; cy < 2; ++cy)
            for (int cx = 0; cx < 2; ++cx)
            {
                NavGridTileSpec spec;
                spec.cellX = cx;
                spec.cellY = cy;
                spec.tileSize = 23.0f;
                spec.cellsPerSide = kQuadsPerSide;
                spec.holes = holes;
                spec.buildTree = true;
                s->tiles.push_back(MakeGridTile(spec).Write());
                std::vector<uint8_t>& block = s->tiles.back();
                insertTile(s->mesh, block.data(), static_cast<int32_t>(block.size()), 0, 1, nullptr);
            }
        s->query = createNavMeshQuery(s->mesh, 4096);
        // The polygon graph, as the plain search sees it.
        std::unordered_map<dtPolyHandle, int> index;
        for (int32_t t = 0; t < s->mesh->tiles.capacity; ++t)
        {
            const dtMeshTile& tile = s->mesh->tiles.items[t];
            if (tile.header == nullptr)
                continue;
            for (int p = 0; p < tile.header->polyCount; ++p)
            {
                const dtPolyHandle ref = refBaseOfTile(s->mesh, &tile) | static_cast<dtPolyHandle>(p);
                index[ref] = static_cast<int>(s->refs.size());
                s->refs.push_back(ref);
                const dtTilePoly& poly = tile.polys[p];
                std::array<float, 3> c = {0, 0, 0};
                for (int k = 0; k < poly.vertCount; ++k)
                    for (int a = 0; a < 3; ++a)
                        c[a] += tile.verts[poly.verts[k] * 3 + a] / poly.vertCount;
                s->centroids.push_back(c);
            }
        }
        s->neighbours.resize(s->refs.size());
        for (size_t i = 0; i < s->refs.size(); ++i)
            for (const dtPolyLink* link = firstLinkOf(s->mesh, s->refs[i]); link != nullptr;
                 link = nextLinkOf(s->mesh, link))
                s->neighbours[i].push_back(index.at(link->target));
        uint32_t x = 2463534242u;
        auto next = [&x]() {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            return x;
        };
        for (int q = 0; q < kQueries; ++q)
        {
            Scene::Pair pair;
            pair.startIndex = static_cast<int>(next() % s->refs.size());
            pair.endIndex = static_cast<int>(next() % s->refs.size());
            pair.start = s->refs[pair.startIndex];
            pair.end = s->refs[pair.endIndex];
            for (int a = 0; a < 3; ++a)
            {
                pair.startPos[a] = s->centroids[pair.startIndex][a];
                pair.endPos[a] = s->centroids[pair.endIndex][a];
            }
            s->pairs.push_back(pair);
        }
        std::printf("navmesh: %zu polygons in 4 tiles, %d queries\n", s->refs.size(), kQueries);
        return s;
    }();
    return *scene;
}

float Distance(const std::array<float, 3>& a, const std::array<float, 3>& b)
{
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Plain A* over the polygon graph: centroid distances, lazy deletion from the queue.
int PlainAStar(const Scene& s, int start, int goal, std::vector<float>& cost, std::vector<int>& parent,
               std::vector<uint8_t>& closed, std::vector<int>& path, int64_t& expanded)
{
    std::fill(cost.begin(), cost.end(), 3.4e38f);
    std::fill(closed.begin(), closed.end(), 0);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    cost[start] = 0.0f;
    parent[start] = -1;
    open.push({Distance(s.centroids[start], s.centroids[goal]), start});
    while (!open.empty())
    {
        const int current = open.top().second;
        open.pop();
        if (closed[current])
            continue;
        closed[current] = 1;
        ++expanded;
        if (current == goal)
            break;
        for (int next : s.neighbours[current])
        {
            const float g = cost[current] + Distance(s.centroids[current], s.centroids[next]);
            if (closed[next] || g >= cost[next])
                continue;
            cost[next] = g;
            parent[next] = current;
            open.push({g + Distance(s.centroids[next], s.centroids[goal]), next});
        }
    }
    path.clear();
    if (!closed[goal])
        return 0;
    for (int n = goal; n != -1; n = parent[n])
        path.push_back(n);
    return static_cast<int>(path.size());
}

void BM_PathQueries_NavMesh(benchmark::State& state)
{
    Scene& s = GetScene();
    const dtQueryFilter filter = dtDefaultQueryFilter();
    std::vector<dtPolyHandle> path(512);
    int64_t length = 0, expanded = 0;
    for (auto _ : state)
    {
        for (const Scene::Pair& pair : s.pairs)
        {
            dtResult status = beginPathSearch(s.query, pair.start, pair.end, pair.startPos, pair.endPos, &filter);
            while (dtInProgress(status))
            {
                int done = 0;
                status = stepPathSearch(s.query, 4096, &done);
                expanded += done;
            }
            int count = 0;
            finishPathSearch(s.query, &count);
            copySearchPath(s.query, path.data(), &count, static_cast<int>(path.size()));
            length += count;
        }
    }
    benchmark::DoNotOptimize(length);
    state.counters["polygons/query"] = static_cast<double>(length) / (state.iterations() * kQueries);
    state.counters["expanded/query"] = static_cast<double>(expanded) / (state.iterations() * kQueries);
}

void BM_PathQueries_PlainAStar(benchmark::State& state)
{
    Scene& s = GetScene();
    std::vector<float> cost(s.refs.size());
    std::vector<int> parent(s.refs.size());
    std::vector<uint8_t> closed(s.refs.size());
    std::vector<int> path;
    int64_t length = 0, expanded = 0;
    for (auto _ : state)
        for (const Scene::Pair& pair : s.pairs)
            length += PlainAStar(s, pair.startIndex, pair.endIndex, cost, parent, closed, path, expanded);
    benchmark::DoNotOptimize(length);
    state.counters["polygons/query"] = static_cast<double>(length) / (state.iterations() * kQueries);
    state.counters["expanded/query"] = static_cast<double>(expanded) / (state.iterations() * kQueries);
}

BENCHMARK(BM_PathQueries_NavMesh)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_PathQueries_PlainAStar)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("navmesh_path_vs_plain_astar", "BM_PathQueries_NavMesh", "BM_PathQueries_PlainAStar", "1.0");
    benchmark::Shutdown();
    return 0;
}
