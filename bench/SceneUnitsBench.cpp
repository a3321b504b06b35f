// The scene units' per-frame work: 200 unit bodies, each with its head label from the label pool
// and a Follower walking after one of 20 leaders that go round circles, for 600 frames of 1/30 s:
// every frame the leaders move, every follower takes its step (the leader's speed, the distance,
// placed on the leader beyond 8 units through the body's placement with its ground probe, a walk
// direction beyond 2) and every label follows its body's head anchor, turned as the main camera.
// Against a peer doing the same steps with the engine's objects directly: the leaders' and units'
// transforms moved and read, the placements through the ground probe, the walk directions, each
// label's transform put at its head anchor's world position and turned as the camera's transform.
// Prints "ratio scene_units: <ours / peer> (target 5)" after the table, and beside it the ratio
// against a plain loop over std::vector positions (the ground at 0 as the empty physics world
// gives); the counters give the placements over the run (equal on all sides).
#include "UIBenchSetup.h"

#include "engine/core/Objects/TagManager.h"
#include "engine/modules/physics/PhysicsBindings.h"
#include "engine/modules/physics/PhysicsClassRegistration.h"
#include "engine/modules/physics/PhysicsManager.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "game/data/records/ActorInfo.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/Follower.h"
#include "game/world/scene/HeadLabel.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
using NuvraEngine::Vector3;

constexpr int kUnits = 200;
constexpr int kLeaders = 20;
constexpr int kFrames = 600;
constexpr float kStep = 1.0f / 30.0f;
constexpr float kRadius = 20.0f;
// Round a circle at 3 units a second: a follower standing still falls 8 behind every 80 frames.
constexpr float kTurnRate = 3.0f / kRadius;
constexpr float kAnchorHeight = 2.2f;
constexpr Vector3 kCameraAngles{30.0f, 45.0f, 0.0f};

Vector3 LeaderAt(int leader, int frame)
{
    const float angle = static_cast<float>(leader) * 0.3f + kTurnRate * kStep * static_cast<float>(frame);
    const float cx = static_cast<float>(leader % 5) * 50.0f;
    const float cz = static_cast<float>(leader / 5) * 50.0f;
    return Vector3{cx + kRadius * std::cos(angle), 0.0f, cz + kRadius * std::sin(angle)};
}

// A follower's start: beside its leader, 3 to 7 units away.
Vector3 FollowerStart(int unit)
{
    const Vector3 leader = LeaderAt(unit % kLeaders, 0);
    const float away = 3.0f + static_cast<float>(unit % 5);
    const float angle = static_cast<float>(unit) * 0.7f;
    return Vector3{leader.x + away * std::cos(angle), 0.0f, leader.z + away * std::sin(angle)};
}

struct Scene
{
    NuvraEngine::Transform* camera = nullptr;
    std::vector<ActorBody*> leaders;
    std::vector<ActorBody*> bodies;
    std::vector<Follower*> followers;
    std::vector<HeadLabel*> labels;
};
Scene s_Scene;

ActorBody* MakeBody(const char* name, bool withLabel)
{
    auto* object = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(name));
    Runtime::GCHandle::New(object);
    ActorBody* body = object->AddComponent<ActorBody>();
    auto* info = Runtime::New<ActorInfo>();
    info->Name = System::String::NewUtf8(name);
    body->SetInfo(info);
    body->CreateHeadAnchor();
    body->GetHeadAnchor()->get_transform()->set_localPosition(Vector3{0.0f, kAnchorHeight, 0.0f});
    if (withLabel)
        body->CreateHeadLabel(true, 0);
    return body;
}

void Setup()
{
    auto* eye = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Main Camera"));
    Runtime::GCHandle::New(eye);
    eye->set_tag(System::String::NewUtf8("MainCamera"));
    eye->AddComponent<NuvraEngine::Camera>();
    eye->get_transform()->set_eulerAngles(kCameraAngles);
    s_Scene.camera = eye->get_transform();
    for (int l = 0; l < kLeaders; ++l)
        s_Scene.leaders.push_back(MakeBody("Leader", false));
    for (int u = 0; u < kUnits; ++u)
    {
        ActorBody* body = MakeBody("Unit", true);
        auto* follower = body->get_gameObject()->AddComponent<Follower>();
        follower->Init(0, body, -1);
        follower->SetLeader(s_Scene.leaders[size_t(u % kLeaders)]);
        s_Scene.bodies.push_back(body);
        s_Scene.followers.push_back(follower);
        s_Scene.labels.push_back(body->GetHeadLabel());
    }
}

void Reset()
{
    for (int l = 0; l < kLeaders; ++l)
        s_Scene.leaders[size_t(l)]->get_transform()->set_position(LeaderAt(l, 0));
    for (int u = 0; u < kUnits; ++u)
        s_Scene.bodies[size_t(u)]->get_transform()->set_position(FollowerStart(u));
}

// One run of the frames; with `count`, the placements are counted (outside the timed runs: the
// position reads it takes are not the units' work).
long RunFrames(bool count)
{
    long placed = 0;
    for (int frame = 1; frame <= kFrames; ++frame)
    {
        for (int l = 0; l < kLeaders; ++l)
            s_Scene.leaders[size_t(l)]->get_CachedTransform()->set_position(LeaderAt(l, frame));
        for (int u = 0; u < kUnits; ++u)
        {
            const Vector3 before = count ? s_Scene.bodies[size_t(u)]->get_Position() : Vector3{};
            s_Scene.followers[size_t(u)]->Update();
            s_Scene.labels[size_t(u)]->FollowOwner();
            if (count)
                placed += s_Scene.bodies[size_t(u)]->get_Position() != before ? 1 : 0;
        }
    }
    return placed;
}

// The placements of one run, counted once before the benchmarks (outside the function the
// instruction counts measure).
long s_Placed = 0;

void BM_SceneUnits(benchmark::State& state)
{
    const long placed = s_Placed;
    for (auto _ : state)
    {
        state.PauseTiming();
        Reset();
        state.ResumeTiming();
        RunFrames(false);
    }
    state.counters["placed"] = static_cast<double>(placed);
}
BENCHMARK(BM_SceneUnits)->Unit(benchmark::kMillisecond);

struct PlainUnit
{
    Vector3 position;
    Vector3 direction;
    float speed;
    Vector3 labelPosition;
    Vector3 labelAngles;
};

void BM_PlainUnits(benchmark::State& state)
{
    std::vector<Vector3> leaders(kLeaders);
    std::vector<float> leaderSpeeds(kLeaders, ActorBody::kDefaultMoveSpeed);
    std::vector<PlainUnit> units(kUnits);
    long placed = 0;
    for (auto _ : state)
    {
        for (int u = 0; u < kUnits; ++u)
            units[size_t(u)] = PlainUnit{FollowerStart(u), {}, ActorBody::kDefaultMoveSpeed, {}, {}};
        placed = 0;
        for (int frame = 1; frame <= kFrames; ++frame)
        {
            for (int l = 0; l < kLeaders; ++l)
                leaders[size_t(l)] = LeaderAt(l, frame);
            for (int u = 0; u < kUnits; ++u)
            {
                PlainUnit& unit = units[size_t(u)];
                const int l = u % kLeaders;
                if (unit.speed != leaderSpeeds[size_t(l)])
                    unit.speed = leaderSpeeds[size_t(l)];
                const Vector3 target = leaders[size_t(l)];
                const Vector3 toLeader{target.x - unit.position.x, target.y - unit.position.y,
                                       target.z - unit.position.z};
                const float distance =
                    std::sqrt(toLeader.x * toLeader.x + toLeader.y * toLeader.y + toLeader.z * toLeader.z);
                if (distance > Follower::kPlaceDistance)
                {
                    unit.direction = Vector3{};
                    unit.position = Vector3{target.x, 0.0f, target.z};
                    ++placed;
                }
                else if (distance > Follower::kWalkDistance)
                    unit.direction = toLeader;
                unit.labelPosition = Vector3{unit.position.x, unit.position.y + kAnchorHeight, unit.position.z};
                unit.labelAngles = kCameraAngles;
            }
            benchmark::DoNotOptimize(units.data());
        }
        benchmark::DoNotOptimize(placed);
    }
    state.counters["placed"] = static_cast<double>(placed);
}
BENCHMARK(BM_PlainUnits)->Unit(benchmark::kMillisecond);
// The same units' steps with the engine's objects, written directly: every frame the leaders'
// transforms are moved, each unit reads its leader's and its own position through their
// transforms, is placed on the leader beyond 8 units (its transform set to the ground probe's
// point) or takes the walk direction beyond 2, and its label's transform is put at the head
// anchor's world position and turned as the camera's transform.
struct PeerUnit
{
    NuvraEngine::Transform* body;
    NuvraEngine::Transform* leader;
    NuvraEngine::Transform* anchor;
    NuvraEngine::Transform* label;
    Vector3 direction;
    float speed;
};

void BM_UnitsThroughTransforms(benchmark::State& state)
{
    std::vector<NuvraEngine::Transform*> leaders;
    for (ActorBody* leader : s_Scene.leaders)
        leaders.push_back(leader->get_transform());
    std::vector<float> leaderSpeeds(kLeaders, ActorBody::kDefaultMoveSpeed);
    std::vector<PeerUnit> units;
    for (int u = 0; u < kUnits; ++u)
    {
        ActorBody* body = s_Scene.bodies[size_t(u)];
        units.push_back(PeerUnit{body->get_transform(), leaders[size_t(u % kLeaders)],
                                 body->GetHeadAnchor()->get_transform(), s_Scene.labels[size_t(u)]->get_transform(),
                                 {}, ActorBody::kDefaultMoveSpeed});
    }
    long placed = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        Reset();
        state.ResumeTiming();
        placed = 0;
        for (int frame = 1; frame <= kFrames; ++frame)
        {
            for (int l = 0; l < kLeaders; ++l)
                leaders[size_t(l)]->set_position(LeaderAt(l, frame));
            for (int u = 0; u < kUnits; ++u)
            {
                PeerUnit& unit = units[size_t(u)];
                const int l = u % kLeaders;
                if (unit.speed != leaderSpeeds[size_t(l)])
                    unit.speed = leaderSpeeds[size_t(l)];
                const Vector3 own = unit.body->get_position();
                const Vector3 target = unit.leader->get_position();
                const Vector3 toLeader{target.x - own.x, target.y - own.y, target.z - own.z};
                const float distance =
                    std::sqrt(toLeader.x * toLeader.x + toLeader.y * toLeader.y + toLeader.z * toLeader.z);
                if (distance > Follower::kPlaceDistance)
                {
                    unit.direction = Vector3{};
                    unit.body->set_position(GameUtil::GetHighestGroundAround(target, 0.0f));
                    ++placed;
                }
                else if (distance > Follower::kWalkDistance)
                    unit.direction = toLeader;
                unit.label->set_localPosition(unit.anchor->get_position());
                unit.label->set_localRotation(s_Scene.camera->get_rotation());
            }
        }
        benchmark::DoNotOptimize(placed);
    }
    state.counters["placed"] = static_cast<double>(placed);
}
BENCHMARK(BM_UnitsThroughTransforms)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Scene Units Bench Domain"))
        return 1;
    RegisterPhysicsClassCallbacks();
    InitializeUIBenchEngine();
    RegisterPhysicsInternalCalls();
    ScriptingManager manager;
    SetScriptingManager(&manager);
    RegisterGameFeatures();
    manager.FillCommonTable();
    manager.RebuildClassTables();
    Nuvra::TagManager tags(kMemBaseObject, kCreateObjectDefault);
    tags.Reset();
    SetManagerInContext(ManagerContext::kTagManager, &tags);
    // An empty physics world: the ground probes of the placements find nothing (ground at 0).
    auto* physics = static_cast<PhysicsManager*>(
        Nuvra::Object::Produce(PhysicsManager::kClassID, 0, kMemDefault, kCreateObjectDefault));
    SetManagerInContext(ManagerContext::kPhysicsManager, physics);
    physics->OnAfterLoad(0);
    Setup();
    Reset();
    s_Placed = RunFrames(true);

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("scene_units", "BM_SceneUnits", "BM_UnitsThroughTransforms", "5");
    reporter.PrintRatio("scene_units / plain vectors", "BM_SceneUnits", "BM_PlainUnits", "none");
    benchmark::Shutdown();
    // The engine objects live until the process ends.
    std::fflush(stdout);
    std::_Exit(0);
}
