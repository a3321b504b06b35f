// Path queries on a 4-tile navigation mesh of about 2,000 polygons (2 x 2 tiles of 23 x 23 quads
// with walls of holes and gaps in them): the mesh's sliced search (begin, step, finish, copy
// the polygon list) against a plain A* over the same polygon graph (std::priority_queue, centroid
// distances), both over the same 10,000 start and end pairs. A second plain A* does every step
// of the mesh's search over plain arrays: the start estimate from the closest point of the start
// polygon, for every neighbour the filter's flag test, the crossing point on the portal (clamped
// to 5-95 % of its width, the portals made once), the cost by distance times the area cost, the
// end polygon's own cost, the estimate from the closest point of the neighbour's outline (a
// crossing test and the nearest edge point, kept per node), the last best node, the reopening of
// closed nodes and the parent chain reversed into the path; its nodes are indexed by polygon
// (no reference hashing or resolving) and its queue drops stale entries when they come up. That
// second A* is the row's peer; the centroid one is printed beside it. Prints, after the table,
// the ratios of the medians (below 1 is faster).
#include "BenchmarkSupport.h"

#include "engine/modules/navigation/mesh/NavMesh.h"
#include "engine/modules/navigation/mesh/NavMeshQuery.h"
#include "tools/navigation/NavTileWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <list>
#include <queue>
#include <unordered_map>
#include <vector>

namespace
{
// One scene, built on first use and shared by the three benchmarks, holds the mesh and a flattened
// copy of its polygon graph. The mesh's search works on references, while the two plain searches
// work on polygon indices into parallel arrays; the pairs carry both forms, so the same queries go
// to all three. Each benchmark gets the scene before its timed loop, sums path lengths and
// expanded polygons over the pairs, and reports them per query, which shows whether the searches
// did comparable work beside their times.
constexpr int kQueries = 10000;
constexpr int kQuadsPerSide = 23;

// The vectors from refs to links, pairs aside, share one numbering: entry i describes the polygon
// whose reference is refs[i]. Adding a polygon to one of them means adding it to all.
struct Scene
{
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    // A list leaves its earlier elements in place when another is pushed, so the block addresses
    // handed to insertTile hold as long as the scene does.
    std::list<std::vector<uint8_t>> tiles;
    std::vector<dtPolyHandle> refs; // polygon index -> reference
    std::vector<std::vector<int>> neighbours;
    std::vector<std::array<float, 3>> centroids;
    // What the plain search of the same steps reads: each polygon's outline, flags and area
    // cost, and each link's target with its portal.
    struct PlainLink
    {
        int target;
        float left[3], right[3];
    };
    std::vector<std::vector<float>> outlines;
    std::vector<uint32_t> flags;
    std::vector<float> areaCosts;
    std::vector<std::vector<PlainLink>> links;
    struct Pair
    {
        // The same two polygons twice: references for the mesh's search, indices for the plain
        // ones.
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
            // In column 4, rows 0, 2, 3 and 4 are holes while rows 1 and 5 stay open. Rows 1, 5,
            // 9, 13, 17 and 21 are the gaps, so three columns of 17 holes take 51 of the 529 cells
            // and leave 478 a tile, 1,912 in four. A hole's number is column plus row times 23:
            // column 12, row 2 is 58.
            const bool wall = ix % 8 == 4 && iz % 4 != 1;
            if (wall)
                holes.push_back(ix + iz * kQuadsPerSide);
        }
    return holes;
}

Scene& GetScene()
{
    // Built by the first call and returned by later ones. The benchmarks call this ahead of their
    // timed loops, so the building is not measured.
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
                // The block is inserted from its place in the list, not from the temporary that
                // Write returned, so the pointer outlives this loop.
                std::vector<uint8_t>& block = s->tiles.back();
                insertTile(s->mesh, block.data(), static_cast<int32_t>(block.size()), 0, 1, nullptr);
            }
        s->query = createNavMeshQuery(s->mesh, 4096);
        // The polygon graph, as the plain search sees it.
        std::unordered_map<dtPolyHandle, int> index;
        // Walks the tile slots up to the capacity, so slots without a header are skipped.
        for (int32_t t = 0; t < s->mesh->tiles.capacity; ++t)
        {
            const dtMeshTile& tile = s->mesh->tiles.items[t];
            if (tile.header == nullptr)
                continue;
            for (int p = 0; p < tile.header->polyCount; ++p)
            {
                // The polygon's number within its tile goes into the low bits of the tile's base
                // reference.
                const dtPolyHandle ref = refBaseOfTile(s->mesh, &tile) | static_cast<dtPolyHandle>(p);
                index[ref] = static_cast<int>(s->refs.size());
                s->refs.push_back(ref);
                const dtTilePoly& poly = tile.polys[p];
                std::array<float, 3> c = {0, 0, 0};
                // The centroid is the mean of the corners, with the division done term by term:
                // corner x values 0, 1, 1, 0 add up to 0.25 + 0.25 = 0.5.
                for (int k = 0; k < poly.vertCount; ++k)
                    for (int a = 0; a < 3; ++a)
                        c[a] += tile.verts[poly.verts[k] * 3 + a] / poly.vertCount;
                s->centroids.push_back(c);
            }
        }
        s->neighbours.resize(s->refs.size());
        s->links.resize(s->refs.size());
        const dtQueryFilter filter = dtDefaultQueryFilter();
        // A second pass, because a link may lead to a polygon numbered later or in another tile;
        // index has to be complete before targets are looked up. A target that is not in it makes
        // at() throw.
        for (size_t i = 0; i < s->refs.size(); ++i)
        {
            const dtMeshTile* tile = nullptr;
            const dtTilePoly* poly = nullptr;
            resolveRef(s->mesh, s->refs[i], &tile, &poly);
            std::vector<float> outline;
            // Corners are laid end to end as x, y, z, so a quad gives 12 floats;
            // PlainClosestOnOutline relies on this when it divides the size by 3.
            for (int k = 0; k < poly->vertCount; ++k)
                outline.insert(outline.end(), &tile->verts[poly->verts[k] * 3], &tile->verts[poly->verts[k] * 3] + 3);
            s->outlines.push_back(outline);
            s->flags.push_back(poly->flags);
            // The mask keeps the index between 0 and 31.
            s->areaCosts.push_back(filter.areaCost[poly->area & 31]);
            for (const dtPolyLink* link = firstLinkOf(s->mesh, s->refs[i]); link != nullptr;
                 link = nextLinkOf(s->mesh, link))
            {
                // neighbours and links get the same targets in the same order: the centroid search
                // reads the first, the search with the mesh's steps the second.
                s->neighbours[i].push_back(index.at(link->target));
                Scene::PlainLink plain = {index.at(link->target), {}, {}};
                portalBetween(s->query, s->refs[i], link->target, plain.left, plain.right);
                s->links[i].push_back(plain);
            }
        }
        // A xorshift generator with a fixed seed, so each run of the program draws the same
        // sequence. The seed must not be zero, since shifts and xors of zero stay zero.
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
            // The two draws are independent, so a pair may name one polygon twice; PlainSameSteps
            // answers that case before it searches.
            pair.startIndex = static_cast<int>(next() % s->refs.size());
            pair.endIndex = static_cast<int>(next() % s->refs.size());
            pair.start = s->refs[pair.startIndex];
            pair.end = s->refs[pair.endIndex];
            for (int a = 0; a < 3; ++a)
            {
                // Queries run from centroid to centroid, so the mesh's search starts and ends at
                // the points the centroid search measures from.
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
    // Costs and closed marks of the previous query are wiped for the whole graph. The fill value
    // is close to the largest float, so the first route to a polygon always beats it. parent needs
    // no wiping, as it is read back only along polygons reached in this query.
    std::fill(cost.begin(), cost.end(), 3.4e38f);
    std::fill(closed.begin(), closed.end(), 0);
    using Entry = std::pair<float, int>;
    // std::greater puts the smallest estimate on top; equal ones come out by lower polygon index.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    cost[start] = 0.0f;
    parent[start] = -1;
    open.push({Distance(s.centroids[start], s.centroids[goal]), start});
    while (!open.empty())
    {
        const int current = open.top().second;
        open.pop();
        // A polygon is pushed again when a cheaper route turns up, and the older entry stays
        // queued. Pushed at 9 and then at 7, it is closed by the 7, and the 9 is dropped here when
        // it surfaces.
        if (closed[current])
            continue;
        closed[current] = 1;
        ++expanded;
        // The search ends when the goal is taken from the queue, not when it is first reached, as
        // a cheaper route to it could still be waiting.
        if (current == goal)
            break;
        for (int next : s.neighbours[current])
        {
            const float g = cost[current] + Distance(s.centroids[current], s.centroids[next]);
            // Closed polygons are not reopened. Steps and estimate are both straight centroid
            // distances, so by the triangle inequality a closed polygon already has its cheapest
            // cost, rounding aside.
            if (closed[next] || g >= cost[next])
                continue;
            cost[next] = g;
            parent[next] = current;
            open.push({g + Distance(s.centroids[next], s.centroids[goal]), next});
        }
    }
    path.clear();
    // A goal that was never closed is unreachable: the path stays empty and the length is 0.
    if (!closed[goal])
        return 0;
    // The parent of -1 set at the start ends the walk. The path is left in goal-to-start order.
    for (int n = goal; n != -1; n = parent[n])
        path.push_back(n);
    return static_cast<int>(path.size());
}

// The closest point of a polygon's outline to p: p itself inside (crossing test), else the
// nearest point of the nearest edge.
void PlainClosestOnOutline(const std::vector<float>& verts, const float* p, float* out)
{
    const int n = static_cast<int>(verts.size() / 3);
    bool inside = false;
    float nearest = std::numeric_limits<float>::max(), nearestT = 0.0f;
    int edge = 0;
    // j trails i by one corner and starts at the last, so the first edge tested is the closing
    // one, from corner n - 1 to corner 0.
    for (int i = 0, j = n - 1; i < n; j = i++)
    {
        const float* vi = &verts[i * 3];
        const float* vj = &verts[j * 3];
        // Counts the edges crossed by a ray from p towards larger x in the x-z plane; an odd count
        // means inside. In a unit square with p at (0.5, 0.25), the edge at x = 1 is crossed and
        // the one at x = 0 is not, so inside flips once. The first test passes only when the two z
        // values differ, which also keeps the division from being by zero.
        if (((vi[2] > p[2]) != (vj[2] > p[2])) && (p[0] < (vj[0] - vi[0]) * (p[2] - vi[2]) / (vj[2] - vi[2]) + vi[0]))
            inside = !inside;
        const float px = vi[0] - vj[0], pz = vi[2] - vj[2];
        float dx = p[0] - vj[0], dz = p[2] - vj[2];
        const float d = px * px + pz * pz;
        float t = px * dx + pz * dz;
        // An edge of zero length leaves t at 0, so its distance is that of corner vj.
        if (d > 0.0f)
            t /= d;
        t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
        dx = vj[0] + t * px - p[0];
        dz = vj[2] + t * pz - p[2];
        const float distance = dx * dx + dz * dz;
        if (distance < nearest)
        {
            nearest = distance;
            nearestT = t;
            // The edge runs from vj to vi, so it is kept by its first corner; the end is found
            // later as (edge + 1) % n, which for edge 3 of a quad wraps to corner 0.
            edge = j;
        }
    }
    if (inside)
    {
        // Inside is judged in x and z alone, and p comes back with its own height, not the
        // polygon's.
        out[0] = p[0], out[1] = p[1], out[2] = p[2];
        return;
    }
    const float* a = &verts[edge * 3];
    const float* b = &verts[((edge + 1) % n) * 3];
    // Height is interpolated along the edge as well, although the edge was picked by x-z distance.
    for (int k = 0; k < 3; ++k)
        out[k] = a[k] + (b[k] - a[k]) * nearestT;
}

float PlainDistance(const float* a, const float* b)
{
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The search's nodes, indexed by polygon; a node whose stamp is not the query's is unvisited.
struct PlainSearchNode
{
    float pos[3];
    // cost is the way from the start to pos, and total adds the estimate and is the queue's key. A
    // negative estimate means not worked out yet in this query.
    float cost, total, estimate;
    int parent;
    uint32_t stamp;
    uint8_t state; // 1 open, 2 closed
};

int PlainSameSteps(const Scene& s, const Scene::Pair& pair, std::vector<PlainSearchNode>& nodes, uint32_t stamp,
                   std::vector<int>& path, int64_t& expanded)
{
    // Lets any flag bit through, yet a polygon with no flags set at all is still refused.
    const uint32_t include = 0xFFFFFFFFu;
    path.clear();
    if ((s.flags[pair.startIndex] & include) == 0)
        return 0;
    if (pair.startIndex == pair.endIndex)
    {
        path.push_back(pair.startIndex);
        return 1;
    }
    // Resets a node the first time a query touches it, so the array needs no clearing between
    // queries. This holds only if the caller passes a stamp that the nodes do not yet carry.
    auto visit = [&](int index) -> PlainSearchNode& {
        PlainSearchNode& node = nodes[index];
        if (node.stamp != stamp)
        {
            node.stamp = stamp;
            node.cost = node.total = 0.0f;
            node.estimate = -1.0f;
            node.parent = -1;
            node.state = 0;
        }
        return node;
    };
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    float closest[3];
    PlainClosestOnOutline(s.outlines[pair.startIndex], pair.endPos, closest);
    PlainSearchNode& start = visit(pair.startIndex);
    start.pos[0] = pair.startPos[0], start.pos[1] = pair.startPos[1], start.pos[2] = pair.startPos[2];
    // The factor keeps the estimate slightly under the straight distance: 10 becomes 9.99.
    start.total = PlainDistance(pair.endPos, closest) * 0.999f;
    start.state = 1;
    open.push({start.total, pair.startIndex});
    // Tracks the polygon with the lowest estimate so far, beginning with the start. If the end
    // cannot be reached, the path leads there instead.
    int lastBest = pair.startIndex;
    float lastBestEstimate = start.total;
    while (!open.empty())
    {
        const Entry top = open.top();
        open.pop();
        PlainSearchNode& best = nodes[top.second];
        // An entry is current only if its node is open and still has the total it was pushed with.
        // The same float goes to the node and the queue, so exact comparison works. After pushes
        // at 12 and then 10, the 10 closes the node and the 12 fails on the state; had the node
        // been reopened at 8, the 12 would fail on the total.
        if (best.state != 1 || best.total != top.first)
            continue;
        best.state = 2;
        ++expanded;
        if (top.second == pair.endIndex)
        {
            lastBest = top.second;
            break;
        }
        const float areaCost = s.areaCosts[top.second];
        for (const Scene::PlainLink& link : s.links[top.second])
        {
            const int next = link.target;
            // Stepping straight back into the polygon this one was reached from is skipped.
            if (next == best.parent || (s.flags[next] & include) == 0)
                continue;
            PlainSearchNode& node = visit(next);
            // The crossing point is set by the first polygon to reach this one in the query. A
            // cheaper parent found later changes the cost and parent but leaves pos, and costs go
            // on being measured to that point.
            if (node.state == 0)
            {
                float d[3], rel[3];
                for (int k = 0; k < 3; ++k)
                    d[k] = link.right[k] - link.left[k], rel[k] = best.pos[k] - link.left[k];
                const float dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
                float t = 0.0f;
                // A portal shorter than about 0.01 counts as a point: t stays 0 and the crossing
                // is its left end.
                if (dd > 0.0001f)
                {
                    // Projects the current position onto the portal. With a portal from x = 0 to x
                    // = 1 and a position at x = 0.98, t is 0.98 and is pulled back to 0.95.
                    t = (rel[0] * d[0] + rel[1] * d[1] + rel[2] * d[2]) / dd;
                    t = t < 0.05f ? 0.05f : t > 0.95f ? 0.95f : t;
                }
                for (int k = 0; k < 3; ++k)
                    node.pos[k] = link.left[k] + d[k] * t;
            }
            // The stretch up to the portal lies in the polygon being left, so that polygon's area
            // cost applies.
            float cost = best.cost + PlainDistance(best.pos, node.pos) * areaCost;
            float estimate = 0.0f;
            // The last leg, from the portal to the end position, is charged at the end polygon's
            // cost and the estimate stays 0, so the total is the full cost of the route.
            if (next == pair.endIndex)
                cost += PlainDistance(pair.endPos, node.pos) * s.areaCosts[next];
            else
            {
                // The estimate depends on the polygon and the end position alone, so one
                // computation serves however many routes reach the polygon in this query.
                if (node.estimate < 0.0f)
                {
                    PlainClosestOnOutline(s.outlines[next], pair.endPos, closest);
                    node.estimate = PlainDistance(pair.endPos, closest) * 0.999f;
                }
                estimate = node.estimate;
            }
            // Done before the cost test below, so a neighbour counts as the best so far by its
            // estimate whatever its route costs.
            if (estimate < lastBestEstimate)
            {
                lastBestEstimate = estimate;
                lastBest = next;
            }
            const float total = cost + estimate;
            // A fresh node must skip the comparison, because its total was reset to 0 and would
            // refuse any route. For a closed node, a lower total falls through and opens it again.
            if (node.state != 0 && total >= node.total)
                continue;
            node.parent = top.second;
            node.cost = cost;
            node.total = total;
            node.state = 1;
            open.push({total, next});
        }
    }
    // Starts at the end polygon if it was taken from the queue, otherwise at the one with the
    // lowest estimate, which gives a partial path.
    for (int n = lastBest; n != -1; n = nodes[n].parent)
        path.push_back(n);
    std::reverse(path.begin(), path.end());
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
            // A search may need several slices, so done is added up over all of them. One slice
            // allows 4096 steps, more than the mesh has polygons.
            while (dtInProgress(status))
            {
                int done = 0;
                status = stepPathSearch(s.query, 4096, &done);
                expanded += done;
            }
            int count = 0;
            finishPathSearch(s.query, &count);
            // The count written back here, at most the 512 entries of the buffer, is what goes
            // into length.
            copySearchPath(s.query, path.data(), &count, static_cast<int>(path.size()));
            length += count;
        }
    }
    benchmark::DoNotOptimize(length);
    // Averages over all queries of all iterations, so the figures can be set beside those of the
    // other two benchmarks.
    state.counters["polygons/query"] = static_cast<double>(length) / (state.iterations() * kQueries);
    state.counters["expanded/query"] = static_cast<double>(expanded) / (state.iterations() * kQueries);
}

void BM_PathQueries_PlainAStar(benchmark::State& state)
{
    Scene& s = GetScene();
    // Allocated once and reused by all queries; what the timed loop pays for is the refill inside
    // PlainAStar.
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

void BM_PathQueries_PlainSameSteps(benchmark::State& state)
{
    Scene& s = GetScene();
    std::vector<PlainSearchNode> nodes(s.refs.size());
    std::vector<int> path;
    // New nodes carry stamp 0 and the increment comes before the call, so the first query uses 1
    // and finds them unvisited. The count runs on across iterations, as the nodes do.
    uint32_t stamp = 0;
    int64_t length = 0, expanded = 0;
    for (auto _ : state)
        for (const Scene::Pair& pair : s.pairs)
            length += PlainSameSteps(s, pair, nodes, ++stamp, path, expanded);
    benchmark::DoNotOptimize(length);
    state.counters["polygons/query"] = static_cast<double>(length) / (state.iterations() * kQueries);
    state.counters["expanded/query"] = static_cast<double>(expanded) / (state.iterations() * kQueries);
}

// One iteration is already 10,000 queries; the five repetitions supply the samples for the median.
BENCHMARK(BM_PathQueries_NavMesh)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_PathQueries_PlainAStar)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_PathQueries_PlainSameSteps)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
} // namespace

int main(int argc, char** argv)
{
    // Comes before the benchmarks run, since the first of them builds the mesh.
    InitializeEngineMainThread();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("navmesh_path_vs_plain_astar", "BM_PathQueries_NavMesh", "BM_PathQueries_PlainSameSteps", "1.0");
    reporter.PrintRatio("navmesh_path_vs_plain_centroid_astar", "BM_PathQueries_NavMesh", "BM_PathQueries_PlainAStar", "none");
    benchmark::Shutdown();
    return 0;
}
