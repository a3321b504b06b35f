// One crowd update of 200 agents on a 4-tile navigation mesh (2 x 2 tiles of 10 units, 5 x 5 quads
// each), every agent walking its corridor to the mirrored corner of the mesh: the crowd's whole
// frame (repair, neighbours and walls, corners and shortcuts, steering, velocity-sampling
// avoidance, integration, separation, surface projection) against the same steps done plainly
// over the same corridors (a uniform grid for the neighbours, the nearest walls, the corners and
// the shortcut, velocity sampling refined level by level, the acceleration limit, the push apart,
// the move along the surface; the corridor and the mesh queries are the engine's). Both start
// from the same paths and run 30 frames of 1/30 s per repetition; prints, after the table, the
// ratio of the medians (target: at most 4). Beside it, against an independent crowd of the same
// agents with its own simple steering (its route's corners taken once before the frames, then a
// grid, the eight nearest, seek, separation and the acceleration limit, no mesh query at all).
#include "BenchmarkSupport.h"

#include "engine/modules/navigation/crowd/NavCrowd.h"
#include "engine/modules/navigation/mesh/NavMesh.h"
#include "engine/modules/navigation/mesh/NavMeshQuery.h"
#include "tools/navigation/NavTileWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <list>
#include <memory>
#include <vector>

namespace
{
constexpr int kAgents = 200;
constexpr int kFrames = 30;
constexpr float kDt = 1.0f / 30.0f;

struct Scene
{
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    std::list<std::vector<uint8_t>> tiles;
    std::vector<Vector3f> starts, targets;
};

Scene& GetScene()
{
    static Scene* scene = [] {
        Scene* s = new Scene();
        InstallEngineNavAllocHooks();
        s->mesh = createNavMesh();
        initMesh(s->mesh, NavMeshParams{10.0f, 2.0f, 0.5f, 0.4f, 0.2f});
        for (int cell = 0; cell < 4; ++cell)
        {
            NavGridTileSpec spec;
            spec.cellX = cell % 2;
            spec.cellY = cell / 2;
            spec.buildTree = true;
            s->tiles.push_back(MakeGridTile(spec).Write());
            std::vector<uint8_t>& block = s->tiles.back();
            insertTile(s->mesh, block.data(), static_cast<int32_t>(block.size()), 0, 1, nullptr);
        }
        s->query = createNavMeshQuery(s->mesh, 4096);
        for (int i = 0; i < kAgents; ++i)
        {
            const float x = 0.7f + 1.3f * static_cast<float>(i % 14), z = 0.7f + 1.3f * static_cast<float>(i / 14);
            s->starts.emplace_back(x, 0.0f, z);
            s->targets.emplace_back(19.3f - x, 0.0f, 19.3f - z);
        }
        return s;
    }();
    return *scene;
}

NavCrowdAgentParams Params()
{
    return NavCrowdAgentParams{0.4f, 2.0f, 8.0f, 3.5f, 0.0f, 0xFFFFFFFFu, 49, 0xF, 4};
}

// A crowd whose agents all hold their paths (served at once with an unlimited search budget).
std::unique_ptr<NavCrowd> MakeCrowd(Scene& s)
{
    auto crowd = std::make_unique<NavCrowd>();
    crowd->Init(4);
    crowd->Attach(s.mesh, nullptr, 4096, 5.0f);
    for (int i = 0; i < kAgents; ++i)
    {
        int32_t slot = -1;
        crowd->AddAgent(s.starts[static_cast<size_t>(i)], Params(), slot);
        crowd->RequestMoveTarget(slot, s.targets[static_cast<size_t>(i)]);
    }
    crowd->SetPathSearchIterations(1 << 30);
    crowd->Update(kDt);
    crowd->SetPathSearchIterations(100);
    return crowd;
}

// The plain loop's agents: a corridor over the same path, a position and a velocity.
struct PlainAgent
{
    NavPathCorridor corridor;
    Vector3f position;
};

std::vector<std::unique_ptr<PlainAgent>> MakePlainAgents(Scene& s, const dtQueryFilter& filter)
{
    std::vector<std::unique_ptr<PlainAgent>> agents;
    const float extents[3] = {2.0f, 1.5f, 2.0f};
    std::vector<dtPolyHandle> path(256);
    for (int i = 0; i < kAgents; ++i)
    {
        auto agent = std::make_unique<PlainAgent>();
        const Vector3f& from = s.starts[static_cast<size_t>(i)];
        const Vector3f& to = s.targets[static_cast<size_t>(i)];
        dtPolyHandle startRef = 0, endRef = 0;
        float start[3], end[3];
        findNearestPoly(s.query, &from.x, extents, filter, &startRef, start);
        findNearestPoly(s.query, &to.x, extents, filter, &endRef, end);
        dtResult status = beginPathSearch(s.query, startRef, endRef, start, end, &filter);
        while (dtInProgress(status))
        {
            int done = 0;
            status = stepPathSearch(s.query, 4096, &done);
        }
        int count = 0;
        finishPathSearch(s.query, &count);
        copySearchPath(s.query, path.data(), &count, static_cast<int>(path.size()));
        agent->corridor.Init(s.mesh, 32);
        agent->position = Vector3f(start[0], start[1], start[2]);
        agent->corridor.ResetToPolygon(startRef, agent->position);
        agent->corridor.SetCorridor(Vector3f(end[0], end[1], end[2]), s.query, path.data(), count, false);
        agents.push_back(std::move(agent));
    }
    return agents;
}

void BM_CrowdUpdate(benchmark::State& state)
{
    Scene& s = GetScene();
    int64_t walking = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        std::unique_ptr<NavCrowd> crowd = MakeCrowd(s);
        state.ResumeTiming();
        for (int frame = 0; frame < kFrames; ++frame)
            crowd->Update(kDt);
        state.PauseTiming();
        for (int32_t slot = 0; slot < kAgents; ++slot)
            walking += crowd->GetAgent(slot).velocity.x != 0.0f ? 1 : 0;
        crowd.reset();
        state.ResumeTiming();
    }
    state.counters["moving agents"] = static_cast<double>(walking) / static_cast<double>(state.iterations());
}

// The crowd's steps done plainly over the same corridors: a uniform grid of the agents, each
// agent's eight nearest within range, its wall segments gathered again after it moved a quarter of
// the range, its corners and the visibility shortcut towards the second corner, the steering with
// the arrival slow-down, velocity sampling on rings around the desired velocity refined level by
// level (each candidate scored against the neighbours and the walls), the acceleration limit and
// the integration, the separation push between overlapping agents, and the move along the surface.
struct PlainCrowdAgent
{
    PlainAgent* plain;
    float vx = 0.0f, vz = 0.0f, dvx = 0.0f, dvz = 0.0f;
    float boundaryX = 1e9f, boundaryZ = 1e9f;
    std::vector<float> walls;
    int neighbours[8];
    int neighbourCount = 0;
};

float SweepCircle(float px, float pz, float r, float vx, float vz)
{
    // Time until a point moving at (vx, vz) from (px, pz) relative to a circle of radius r at the
    // origin enters it; large when never.
    const float a = vx * vx + vz * vz, b = px * vx + pz * vz, c = px * px + pz * pz - r * r;
    if (c < 0.0f)
        return 0.0f;
    const float d = b * b - a * c;
    if (a < 1e-6f || d < 0.0f)
        return 1e9f;
    const float t = (-b - std::sqrt(d)) / a;
    return t >= 0.0f ? t : 1e9f;
}

float SweepSegment(float px, float pz, float vx, float vz, const float* w)
{
    const float ex = w[3] - w[0], ez = w[5] - w[2];
    const float denom = vx * ez - vz * ex;
    if (std::fabs(denom) < 1e-6f)
        return 1e9f;
    const float qx = w[0] - px, qz = w[2] - pz;
    const float t = (qx * ez - qz * ex) / denom, u = (qx * vz - qz * vx) / denom;
    return (t >= 0.0f && u >= 0.0f && u <= 1.0f) ? t : 1e9f;
}

// The velocity (vx, vz) moved towards (wantX, wantZ) by at most `limit`.
void Accelerate(float& vx, float& vz, float wantX, float wantZ, float limit)
{
    const float ax = wantX - vx, az = wantZ - vz;
    const float change = std::sqrt(ax * ax + az * az);
    const float scale = change > limit ? limit / change : 1.0f;
    vx += ax * scale;
    vz += az * scale;
}

// The eight agents nearest to (px, pz) within `range` among those the grid lists (cells of
// `cell` units, `cells` a side), other than `self`, into `out` sorted by distance; returns how
// many there are.
template <class PositionOf>
int NearestEight(const std::vector<std::vector<int>>& grid, int self, float px, float pz, float range, float cell,
                 int cells, PositionOf positionOf, int* out)
{
    float distances[8];
    int found = 0;
    const int x0 = std::clamp(static_cast<int>((px - range) / cell), 0, cells - 1);
    const int x1 = std::clamp(static_cast<int>((px + range) / cell), 0, cells - 1);
    const int z0 = std::clamp(static_cast<int>((pz - range) / cell), 0, cells - 1);
    const int z1 = std::clamp(static_cast<int>((pz + range) / cell), 0, cells - 1);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
            for (int j : grid[static_cast<size_t>(z * cells + x)])
            {
                if (j == self)
                    continue;
                const Vector3f q = positionOf(j);
                const float d = (q.x - px) * (q.x - px) + (q.z - pz) * (q.z - pz);
                if (d > range * range)
                    continue;
                int at = found < 8 ? found++ : 8;
                if (at == 8 && d >= distances[7])
                    continue;
                at = at == 8 ? 7 : at;
                while (at > 0 && distances[at - 1] > d)
                {
                    distances[at] = distances[at - 1];
                    out[at] = out[at - 1];
                    --at;
                }
                distances[at] = d;
                out[at] = j;
            }
    return found;
}

void BM_PlainCornerLoop(benchmark::State& state)
{
    Scene& s = GetScene();
    const dtQueryFilter filter = dtDefaultQueryFilter();
    constexpr float kRadius = 0.4f, kMaxSpeed = 3.5f, kMaxAccel = 8.0f, kHorizon = 2.0f;
    constexpr float kRange = kRadius + kMaxSpeed * kHorizon;
    constexpr float kCell = 2.0f;
    constexpr int kCells = 12;
    double travelled = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        std::vector<std::unique_ptr<PlainAgent>> agents = MakePlainAgents(s, filter);
        std::vector<PlainCrowdAgent> crowd(agents.size());
        for (size_t i = 0; i < agents.size(); ++i)
            crowd[i].plain = agents[i].get();
        state.ResumeTiming();
        std::vector<std::vector<int>> grid(kCells * kCells);
        float ringX[2][7], ringZ[2][7];
        for (int odd = 0; odd < 2; ++odd)
            for (int d = 0; d < 7; ++d)
            {
                const float angle = (static_cast<float>(d) + 0.5f * static_cast<float>(odd)) * 6.2831853f / 7.0f;
                ringX[odd][d] = std::cos(angle);
                ringZ[odd][d] = std::sin(angle);
            }
        for (int frame = 0; frame < kFrames; ++frame)
        {
            for (std::vector<int>& cell : grid)
                cell.clear();
            for (size_t i = 0; i < crowd.size(); ++i)
            {
                const Vector3f& p = crowd[i].plain->position;
                const int cx = std::clamp(static_cast<int>(p.x / kCell), 0, kCells - 1);
                const int cz = std::clamp(static_cast<int>(p.z / kCell), 0, kCells - 1);
                grid[static_cast<size_t>(cz * kCells + cx)].push_back(static_cast<int>(i));
            }
            for (size_t i = 0; i < crowd.size(); ++i)
            {
                PlainCrowdAgent& a = crowd[i];
                const Vector3f p = a.plain->position;
                // Neighbours: the eight nearest within range, kept sorted by distance.
                a.neighbourCount = NearestEight(grid, static_cast<int>(i), p.x, p.z, kRange, kCell, kCells,
                                                [&](int j) { return crowd[static_cast<size_t>(j)].plain->position; },
                                                a.neighbours);
                // Walls, gathered again after a quarter of the range.
                const float wallRange = kRadius + kHorizon * std::sqrt(a.vx * a.vx + a.vz * a.vz);
                if ((a.boundaryX - p.x) * (a.boundaryX - p.x) + (a.boundaryZ - p.z) * (a.boundaryZ - p.z) >=
                    wallRange * wallRange * 0.0625f)
                {
                    a.boundaryX = p.x;
                    a.boundaryZ = p.z;
                    a.walls.clear();
                    dtPolyHandle refs[32];
                    int count = 0;
                    gatherNeighbourhood(s.query, a.plain->corridor.FirstPolygon(), &p.x, wallRange, filter, refs,
                                        nullptr, &count, 32);
                    for (int k = 0; k < count; ++k)
                    {
                        float segments[6 * 16];
                        int segmentCount = 0;
                        wallSegmentsOf(s.query, refs[k], filter, segments, nullptr, &segmentCount, 16);
                        for (int m = 0; m < segmentCount; ++m)
                        {
                            // The eight nearest segments within range, sorted by distance.
                            const float* w = segments + 6 * m;
                            const float ex = w[3] - w[0], ez = w[5] - w[2];
                            const float length2 = ex * ex + ez * ez;
                            float u = length2 > 0.0f ? ((p.x - w[0]) * ex + (p.z - w[2]) * ez) / length2 : 0.0f;
                            u = std::clamp(u, 0.0f, 1.0f);
                            const float cx = w[0] + ex * u - p.x, cz = w[2] + ez * u - p.z;
                            const float d = cx * cx + cz * cz;
                            if (d > wallRange * wallRange)
                                continue;
                            size_t at = a.walls.size() / 7;
                            if (at == 8 && d >= a.walls[7 * 7 + 6])
                                continue;
                            if (at < 8)
                                a.walls.resize(a.walls.size() + 7);
                            else
                                at = 7;
                            while (at > 0 && a.walls[(at - 1) * 7 + 6] > d)
                            {
                                std::copy_n(&a.walls[(at - 1) * 7], 7, &a.walls[at * 7]);
                                --at;
                            }
                            std::copy_n(w, 6, &a.walls[at * 7]);
                            a.walls[at * 7 + 6] = d;
                        }
                    }
                }
                // Corners, the visibility shortcut and the steering.
                float corners[12];
                uint8_t flags[4];
                dtPolyHandle refs[4];
                int count = 0;
                a.plain->corridor.FindCorners(corners, flags, refs, &count, 4, s.query);
                a.dvx = a.dvz = 0.0f;
                if (count == 0)
                    continue;
                const int far = count > 1 ? 1 : 0;
                a.plain->corridor.OptimizePathVisibility(Vector3f(corners[far * 3], corners[far * 3 + 1],
                                                                  corners[far * 3 + 2]),
                                                         s.query, filter);
                const float dx = corners[0] - p.x, dz = corners[2] - p.z;
                const float length = std::sqrt(dx * dx + dz * dz);
                if (length > 0.0f)
                {
                    const float slow = count == 1 && length < 2.0f * kRadius ? length / (2.0f * kRadius) : 1.0f;
                    a.dvx = dx / length * kMaxSpeed * slow;
                    a.dvz = dz / length * kMaxSpeed * slow;
                }
            }
            // Avoidance and integration.
            for (PlainCrowdAgent& a : crowd)
            {
                const Vector3f p = a.plain->position;
                bool facing[8] = {};
                for (size_t w = 0; w < a.walls.size(); w += 7)
                {
                    const float* seg = &a.walls[w];
                    facing[w / 7] = seg[6] < 0.0001f ||
                                    (p.x - seg[0]) * (seg[5] - seg[2]) - (seg[3] - seg[0]) * (p.z - seg[2]) >= 0.0f;
                }
                auto penalty = [&](float cvx, float cvz) {
                    float tmin = kHorizon;
                    for (int k = 0; k < a.neighbourCount; ++k)
                    {
                        const PlainCrowdAgent& b = crowd[static_cast<size_t>(a.neighbours[k])];
                        const Vector3f& q = b.plain->position;
                        const float t = SweepCircle(p.x - q.x, p.z - q.z, 2.0f * kRadius, 2.0f * cvx - a.vx - b.vx,
                                                    2.0f * cvz - a.vz - b.vz);
                        tmin = std::min(tmin, t);
                    }
                    for (size_t w = 0; w < a.walls.size(); w += 7)
                        if (facing[w / 7])
                            tmin = std::min(tmin, SweepSegment(p.x, p.z, cvx, cvz, &a.walls[w]));
                    const float ddv = std::sqrt((cvx - a.dvx) * (cvx - a.dvx) + (cvz - a.dvz) * (cvz - a.dvz));
                    const float dcv = std::sqrt((cvx - a.vx) * (cvx - a.vx) + (cvz - a.vz) * (cvz - a.vz));
                    return 0.2f * ddv / kMaxSpeed + 0.1f * dcv / kMaxSpeed + 2.0f / (0.1f + tmin / kHorizon);
                };
                float centreX = a.dvx * 0.7f, centreZ = a.dvz * 0.7f;
                float bestX = 0.0f, bestZ = 0.0f, best = 1e30f;
                float spread = kMaxSpeed;
                for (int level = 0; level < 3; ++level)
                {
                    for (int ring = 0; ring < 3; ++ring)
                        for (int d = 0; d < 7; ++d)
                        {
                            const float r = spread * static_cast<float>(3 - ring) / 3.0f;
                            const float cvx = centreX + ringX[ring & 1][d] * r, cvz = centreZ + ringZ[ring & 1][d] * r;
                            if (cvx * cvx + cvz * cvz > kMaxSpeed * kMaxSpeed * 1.0001f)
                                continue;
                            const float value = penalty(cvx, cvz);
                            if (value < best)
                            {
                                best = value;
                                bestX = cvx;
                                bestZ = cvz;
                            }
                        }
                    centreX = bestX;
                    centreZ = bestZ;
                    spread *= 0.5f;
                }
                Accelerate(a.vx, a.vz, bestX, bestZ, kMaxAccel * kDt);
            }
            // Separation: overlapping neighbours pushed apart, then the move along the surface.
            for (PlainCrowdAgent& a : crowd)
            {
                Vector3f next = a.plain->position;
                next.x += a.vx * kDt;
                next.z += a.vz * kDt;
                float pushX = 0.0f, pushZ = 0.0f;
                for (int k = 0; k < a.neighbourCount; ++k)
                {
                    const Vector3f& q = crowd[static_cast<size_t>(a.neighbours[k])].plain->position;
                    const float dx = next.x - q.x, dz = next.z - q.z, d = std::sqrt(dx * dx + dz * dz);
                    if (d > 1e-4f && d < 2.0f * kRadius)
                    {
                        pushX += dx / d * (2.0f * kRadius - d) * 0.5f;
                        pushZ += dz / d * (2.0f * kRadius - d) * 0.5f;
                    }
                }
                next.x += pushX;
                next.z += pushZ;
                a.plain->corridor.MovePosition(next, s.query, filter);
                a.plain->position = a.plain->corridor.GetPosition();
            }
        }
        state.PauseTiming();
        for (size_t i = 0; i < agents.size(); ++i)
            travelled += std::fabs(agents[i]->position.x - s.starts[i].x);
        crowd.clear();
        agents.clear();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(travelled);
}

BENCHMARK(BM_CrowdUpdate)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
// An independent crowd with its own simple steering over the same agents: each agent's route is
// the corner list of its path, taken once before the frames; every frame it is put in a uniform
// grid, takes its eight nearest neighbours within range, steers towards its next corner (the
// corner passed within its radius, slowed on arrival at the last), is pushed apart from
// overlapping neighbours under the acceleration limit and moves. No navigation query runs in
// the frames: the route's corners keep it off the walls.
struct SteeringAgent
{
    std::vector<float> route;
    size_t next = 0;
    float x = 0.0f, z = 0.0f, vx = 0.0f, vz = 0.0f;
};

std::vector<SteeringAgent> MakeSteeringAgents(Scene& s, const dtQueryFilter& filter)
{
    std::vector<std::unique_ptr<PlainAgent>> agents = MakePlainAgents(s, filter);
    std::vector<SteeringAgent> crowd(agents.size());
    for (size_t i = 0; i < agents.size(); ++i)
    {
        float corners[3 * 64];
        uint8_t flags[64];
        dtPolyHandle refs[64];
        int count = 0;
        agents[i]->corridor.FindCorners(corners, flags, refs, &count, 64, s.query);
        crowd[i].route.assign(corners, corners + 3 * count);
        crowd[i].x = agents[i]->position.x;
        crowd[i].z = agents[i]->position.z;
    }
    return crowd;
}

void BM_PlainSteeringCrowd(benchmark::State& state)
{
    Scene& s = GetScene();
    const dtQueryFilter filter = dtDefaultQueryFilter();
    constexpr float kRadius = 0.4f, kMaxSpeed = 3.5f, kMaxAccel = 8.0f;
    constexpr float kRange = kRadius + kMaxSpeed * 2.0f;
    constexpr float kCell = 2.0f;
    constexpr int kCells = 12;
    double travelled = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        std::vector<SteeringAgent> crowd = MakeSteeringAgents(s, filter);
        state.ResumeTiming();
        std::vector<std::vector<int>> grid(kCells * kCells);
        std::vector<int> neighbours(crowd.size() * 8);
        std::vector<int> neighbourCounts(crowd.size());
        for (int frame = 0; frame < kFrames; ++frame)
        {
            for (std::vector<int>& cell : grid)
                cell.clear();
            for (size_t i = 0; i < crowd.size(); ++i)
            {
                const int cx = std::clamp(static_cast<int>(crowd[i].x / kCell), 0, kCells - 1);
                const int cz = std::clamp(static_cast<int>(crowd[i].z / kCell), 0, kCells - 1);
                grid[static_cast<size_t>(cz * kCells + cx)].push_back(static_cast<int>(i));
            }
            for (size_t i = 0; i < crowd.size(); ++i)
            {
                SteeringAgent& a = crowd[i];
                int* near = &neighbours[i * 8];
                const int found = NearestEight(grid, static_cast<int>(i), a.x, a.z, kRange, kCell, kCells,
                                               [&](int j) {
                                                   const SteeringAgent& b = crowd[static_cast<size_t>(j)];
                                                   return Vector3f(b.x, 0.0f, b.z);
                                               },
                                               near);
                neighbourCounts[i] = found;
                // Seek the next corner; a corner within the radius is passed.
                while (a.next + 1 < a.route.size() / 3 &&
                       (a.route[a.next * 3] - a.x) * (a.route[a.next * 3] - a.x) +
                               (a.route[a.next * 3 + 2] - a.z) * (a.route[a.next * 3 + 2] - a.z) <
                           kRadius * kRadius)
                    ++a.next;
                float dvx = 0.0f, dvz = 0.0f;
                if (!a.route.empty())
                {
                    const float dx = a.route[a.next * 3] - a.x, dz = a.route[a.next * 3 + 2] - a.z;
                    const float length = std::sqrt(dx * dx + dz * dz);
                    const bool last = a.next + 1 == a.route.size() / 3;
                    if (length > 0.0f)
                    {
                        const float slow = last && length < 2.0f * kRadius ? length / (2.0f * kRadius) : 1.0f;
                        dvx = dx / length * kMaxSpeed * slow;
                        dvz = dz / length * kMaxSpeed * slow;
                    }
                }
                // Separation from overlapping neighbours.
                for (int k = 0; k < found; ++k)
                {
                    const SteeringAgent& b = crowd[static_cast<size_t>(near[k])];
                    const float dx = a.x - b.x, dz = a.z - b.z, d = std::sqrt(dx * dx + dz * dz);
                    if (d > 1e-4f && d < 2.0f * kRadius)
                    {
                        dvx += dx / d * (2.0f * kRadius - d) / kDt * 0.5f;
                        dvz += dz / d * (2.0f * kRadius - d) / kDt * 0.5f;
                    }
                }
                Accelerate(a.vx, a.vz, dvx, dvz, kMaxAccel * kDt);
            }
            for (SteeringAgent& a : crowd)
            {
                a.x += a.vx * kDt;
                a.z += a.vz * kDt;
            }
        }
        state.PauseTiming();
        for (size_t i = 0; i < crowd.size(); ++i)
            travelled += std::fabs(crowd[i].x - s.starts[i].x);
        state.ResumeTiming();
    }
    state.counters["mean x travelled"] = travelled / static_cast<double>(state.iterations() * kAgents);
    benchmark::DoNotOptimize(travelled);
}

BENCHMARK(BM_PlainCornerLoop)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
BENCHMARK(BM_PlainSteeringCrowd)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("crowd_update_vs_plain_loop", "BM_CrowdUpdate", "BM_PlainCornerLoop", "4.0");
    reporter.PrintRatio("crowd_update_vs_plain_steering", "BM_CrowdUpdate", "BM_PlainSteeringCrowd", "none");
    benchmark::Shutdown();
    return 0;
}
