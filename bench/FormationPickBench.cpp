// Picking the touched cell of the formation grid: nine unit models on the 3 x 3 cells, each with a
// box collider, and a touch's ray cast through the physics manager (every hit of the ray, the
// nearest taken and its collider mapped back to its cell) against a peer that does the same
// steps over the engine's own objects directly: for each of the nine colliders, enabled and not
// a trigger, the ray taken into the box's space through its transform, the three slabs, and for
// a hit the hit record (point, normal back in world space, distance, collider) added to a hit
// list; then the nearest hit and its collider's cell. The rays come from a camera above and in
// front of the grid through touches over the grid and around it (a third miss every box; those
// that graze an edge are left out); all three pick the same cells (the plain slab loop over the
// nine boxes beside them checks both), which the program checks before timing. Prints "ratio
// formation_pick: <x> (target 1.5)", the ratio to the plain slab loop and the time of one touch. Run pinned to one processor; the
// job scheduler has no worker threads.
#include "bench/BenchmarkSupport.h"
#include "bench/PhysicsBenchSetup.h"

#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/physics/Collider.h"
#include "engine/modules/physics/PhysicsManager.h"
#include "engine/modules/physics/PrimitiveColliders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace
{
constexpr int kCells = 9;
constexpr float kCellPitch = 1.6f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// A unit model's box: 1 wide and deep, 1.8 tall, standing on its cell.
const Vector3f kModelSize(1.0f, 1.8f, 1.0f);
const Vector3f kCamera(0.0f, 6.0f, -7.0f);
constexpr float kEdgeClearance = 0.06f;

PhysicsManager* g_Manager = nullptr;
std::array<Collider*, kCells> g_Colliders{};

struct TouchRay
{
    Vector3f origin;
    Vector3f direction;
};
std::vector<TouchRay> g_Rays;

struct Box
{
    float lo[3];
    float hi[3];
};
std::array<Box, kCells> g_Boxes{};

Vector3f CellCentre(int cell)
{
    return Vector3f((cell % 3 - 1) * kCellPitch, kModelSize.y * 0.5f, (cell / 3 - 1) * kCellPitch);
}

// The cell of the nearest hit's collider, or -1 without a hit.
int CellOfNearest(const std::vector<RaycastHit>& hits)
{
    const RaycastHit* nearest = nullptr;
    for (const RaycastHit& hit : hits)
        if (nearest == nullptr || hit.distance < nearest->distance)
            nearest = &hit;
    if (nearest == nullptr)
        return -1;
    for (int cell = 0; cell < kCells; ++cell)
        if (g_Colliders[cell] == nearest->collider)
            return cell;
    return -1;
}

int EnginePick(const TouchRay& ray)
{
    return CellOfNearest(g_Manager->RaycastAll(ray.origin, ray.direction, -1, 0, kInfinity));
}

// The entry distance of the ray into the box (the slab test), or infinity when it misses.
float SlabEntry(const TouchRay& ray, const Box& box)
{
    const float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float direction[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    float enter = 0.0f;
    float leave = kInfinity;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float inverse = 1.0f / direction[axis];
        float t0 = (box.lo[axis] - origin[axis]) * inverse;
        float t1 = (box.hi[axis] - origin[axis]) * inverse;
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return kInfinity;
    }
    return enter;
}

Box Padded(const Box& box, float pad)
{
    return Box{{box.lo[0] - pad, box.lo[1] - pad, box.lo[2] - pad}, {box.hi[0] + pad, box.hi[1] + pad, box.hi[2] + pad}};
}

int PlainPick(const TouchRay& ray)
{
    int best = -1;
    float nearest = kInfinity;
    for (int cell = 0; cell < kCells; ++cell)
    {
        const float t = SlabEntry(ray, g_Boxes[cell]);
        if (t < nearest)
        {
            nearest = t;
            best = cell;
        }
    }
    return best;
}

int PaddedPick(const TouchRay& ray, float pad)
{
    int best = -1;
    float nearest = kInfinity;
    for (int cell = 0; cell < kCells; ++cell)
    {
        const float t = SlabEntry(ray, Padded(g_Boxes[cell], pad));
        if (t < nearest)
        {
            nearest = t;
            best = cell;
        }
    }
    return best;
}

// The peer's ray against each collider's box, as the physics query's steps, over the engine's
// colliders and transforms.
std::vector<RaycastHit> g_PeerHits;

int PeerPick(const TouchRay& ray)
{
    g_PeerHits.clear();
    for (Collider* collider : g_Colliders)
    {
        if (!collider->GetEnabled() || collider->GetIsTrigger())
            continue;
        const auto* box = static_cast<const BoxCollider*>(collider);
        const Nuvra::Transform& transform = box->GetTransform();
        const Vector3f origin = transform.InverseTransformPoint(ray.origin) - box->GetCenter();
        const Vector3f direction = transform.InverseTransformDirection(ray.direction);
        const Vector3f half = box->GetSize() * 0.5f;
        const float o[3] = {origin.x, origin.y, origin.z};
        const float d[3] = {direction.x, direction.y, direction.z};
        const float h[3] = {half.x, half.y, half.z};
        float enter = 0.0f;
        float leave = kInfinity;
        int enterAxis = -1;
        float enterSign = 0.0f;
        bool missed = false;
        for (int axis = 0; axis < 3 && !missed; ++axis)
        {
            const float inverse = 1.0f / d[axis];
            float t0 = (-h[axis] - o[axis]) * inverse;
            float t1 = (h[axis] - o[axis]) * inverse;
            float sign = -1.0f;
            if (t0 > t1)
            {
                std::swap(t0, t1);
                sign = 1.0f;
            }
            if (t0 > enter)
            {
                enter = t0;
                enterAxis = axis;
                enterSign = sign;
            }
            leave = std::min(leave, t1);
            missed = enter > leave;
        }
        if (missed)
            continue;
        RaycastHit hit;
        hit.distance = enter;
        hit.point = ray.origin + ray.direction * enter;
        Vector3f normal(0.0f, 0.0f, 0.0f);
        if (enterAxis == 0)
            normal.x = enterSign;
        else if (enterAxis == 1)
            normal.y = enterSign;
        else if (enterAxis == 2)
            normal.z = enterSign;
        hit.normal = transform.TransformDirection(normal);
        hit.collider = collider;
        g_PeerHits.push_back(hit);
    }
    return CellOfNearest(g_PeerHits);
}

template <int (*Pick)(const TouchRay&)>
void RunPicks(benchmark::State& state)
{
    for (auto _ : state)
    {
        int sum = 0;
        for (const TouchRay& ray : g_Rays)
            sum += Pick(ray);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(g_Rays.size()));
}

void BM_FormationPick(benchmark::State& state)
{
    RunPicks<&EnginePick>(state);
}

void BM_FormationPickDirectly(benchmark::State& state)
{
    RunPicks<&PeerPick>(state);
}

void BM_PlainSlabLoop(benchmark::State& state)
{
    RunPicks<&PlainPick>(state);
}

BENCHMARK(BM_FormationPick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormationPickDirectly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainSlabLoop)->Unit(benchmark::kMicrosecond);

void BuildGrid()
{
    for (int cell = 0; cell < kCells; ++cell)
    {
        Nuvra::GameObject* go = CreateGameObjectWithHideFlags("Cell", true, 0, nullptr);
        AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
        const Vector3f centre = CellCentre(cell);
        go->GetTransform().SetPosition(centre);
        auto* box = static_cast<BoxCollider*>(AddComponentWithClassID(*go, BoxCollider::kClassID, nullptr, nullptr, nullptr));
        box->SetSize(kModelSize);
        g_Colliders[cell] = box;
        g_Boxes[cell] = Box{{centre.x - kModelSize.x * 0.5f, centre.y - kModelSize.y * 0.5f, centre.z - kModelSize.z * 0.5f},
                            {centre.x + kModelSize.x * 0.5f, centre.y + kModelSize.y * 0.5f, centre.z + kModelSize.z * 0.5f}};
    }
    // Touches on a 24 x 24 lattice of points on the ground plane, from beyond one side of the grid
    // to beyond the other.
    for (int row = 0; row < 24; ++row)
        for (int column = 0; column < 24; ++column)
        {
            const Vector3f target(-4.0f + column * (8.0f / 23.0f), 0.9f, -4.0f + row * (8.0f / 23.0f));
            const Vector3f towards = target - kCamera;
            const TouchRay ray{kCamera, towards / Magnitude(towards)};
            // A touch that grazes a box's edge is left out: the physics shapes carry a collision
            // margin the slab boxes do not, so only a touch clear of every edge picks one answer.
            if (PaddedPick(ray, -kEdgeClearance) == PaddedPick(ray, kEdgeClearance))
                g_Rays.push_back(ray);
        }
    g_Manager->SimulateStep(1.0f / 60.0f);
}
} // namespace

int main(int argc, char** argv)
{
    g_Manager = StartPhysicsBench();
    BuildGrid();

    // Both sides must pick the same cell for every touch, and the lattice must both hit and miss.
    int hits = 0;
    for (const TouchRay& ray : g_Rays)
    {
        const int engine = EnginePick(ray);
        const int plain = PlainPick(ray);
        const int peer = PeerPick(ray);
        if (engine != plain || peer != plain)
        {
            std::fprintf(stderr, "formation pick: the ray cast picks cell %d and the peer %d where the slab loop picks %d\n", engine,
                         peer, plain);
            return 1;
        }
        hits += engine >= 0 ? 1 : 0;
    }
    std::printf("formation pick: %zu touches, %d on a model\n", g_Rays.size(), hits);
    if (hits == 0 || hits == static_cast<int>(g_Rays.size()))
    {
        std::fprintf(stderr, "formation pick: the touches must both hit and miss the models\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("formation_pick", "BM_FormationPick", "BM_FormationPickDirectly", "1.5");
    // Beside it, against slab tests over nine boxes kept in a plain array (no engine object read).
    reporter.PrintRatio("formation_pick over plain boxes", "BM_FormationPick", "BM_PlainSlabLoop", "none");
    reporter.PrintTime("formation_pick", "BM_FormationPick", static_cast<double>(g_Rays.size()), "a touch");
    benchmark::Shutdown();
    return 0;
}
