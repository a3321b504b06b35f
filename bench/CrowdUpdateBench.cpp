// One crowd update of 200 agents on a 4-tile navigation mesh (2 x 2 tiles of 10 units, 5 x 5 quads
// each), every agent walking its corridor to the mirrored corner of the mesh: the crowd's whole
// frame (repair, neighbours and walls, corners and shortcuts, steering, velocity-sampling
// avoidance, integration, separation, surface projection) against the same corridor-following done
// by a plain loop (each agent steered straight to its next corner at full speed, moved along the
// surface, no avoidance). Both start from the same paths and run 30 frames of 1/30 s per
// repetition; prints, after the table, the ratio of the medians (target: at most 4).
#include "BenchmarkSupport.h"

#include "engine/modules/navigation/crowd/NavCrowd.h"
#include "engine/modules/navigation/mesh/NavMesh.h"
#include "engine/modules/navigation/mesh/NavMeshQuery.h"
#include "tools/navigation/NavTileWriter.h"

#include <benchmark/benchmark.h>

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

void BM_PlainCornerLoop(benchmark::State& state)
{
    Scene& s = GetScene();
    const dtQueryFilter filter = dtDefaultQueryFilter();
    double travelled = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        std::vector<std::unique_ptr<PlainAgent>> agents = MakePlainAgents(s, filter);
        state.ResumeTiming();
        for (int frame = 0; frame < kFrames; ++frame)
            for (const std::unique_ptr<PlainAgent>& agent : agents)
            {
                float corners[12];
                uint8_t flags[4];
                dtPolyHandle refs[4];
                int count = 0;
                agent->corridor.FindCorners(corners, flags, refs, &count, 4, s.query);
                if (count == 0)
                    continue;
                const float dx = corners[0] - agent->position.x, dz = corners[2] - agent->position.z;
                const float length = std::sqrt(dx * dx + dz * dz);
                const float step = 3.5f * kDt < length ? 3.5f * kDt : length;
                if (length <= 0.0f)
                    continue;
                const Vector3f next(agent->position.x + dx / length * step, agent->position.y,
                                    agent->position.z + dz / length * step);
                agent->corridor.MovePosition(next, s.query, filter);
                agent->position = agent->corridor.GetPosition();
            }
        state.PauseTiming();
        for (size_t i = 0; i < agents.size(); ++i)
            travelled += std::fabs(agents[i]->position.x - s.starts[i].x);
        agents.clear();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(travelled);
}

BENCHMARK(BM_CrowdUpdate)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
BENCHMARK(BM_PlainCornerLoop)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("crowd_update_vs_plain_loop", "BM_CrowdUpdate", "BM_PlainCornerLoop", "4.0");
    benchmark::Shutdown();
    return 0;
}
