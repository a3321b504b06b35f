// The pending-update flush of 10,000 mesh renderers whose game objects moved, against the same
// flush over plain records. Before each measured flush (untimed) every transform gets a
// new position, which marks the renderer's matrix and bounds dirty, and every renderer is linked
// for an update; the flush then refreshes each renderer's scene node: world matrix from its
// transform, world box from the mesh bounds, node fields. The peer does the flush's steps over
// records of its own: its pending list walked from the front (each renderer unlinked), the matrix
// rebuilt from position, rotation and scale where the transform moved, the same local box
// transformed into the renderer's scene entry and the entry's fields written. Prints, after the
// table, the flush's time relative to that peer (target: at most 1.3), and beside it relative to
// a plain loop that only builds the matrices and boxes into an array.
#include "BenchmarkSupport.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Geometry/AABBUtility.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/renderers/RendererScene.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/renderers/Renderer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace
{
constexpr int kRenderers = 10000;

struct FlushBench
{
    Mesh* mesh = nullptr;
    std::vector<Nuvra::GameObject*> objects;
    std::vector<MeshRenderer*> renderers;
    std::vector<Vector3f> positions;
    Quaternionf rotation;
    Vector3f scale = Vector3f(1.5f, 1.5f, 1.5f);
    std::vector<AABB> boxes;
    float step = 0.0f;
};

// The peer's own records: a renderer with its transform's values, its dirty flags and its links
// in the pending list, and the scene's entry it keeps up to date.
struct PlainSceneEntry
{
    AABB bounds;
    bool boundsDirty = true;
    bool needsWillRenderObject = false;
    int layer = 0;
};

struct PlainRenderer
{
    PlainRenderer* previous = nullptr;
    PlainRenderer* next = nullptr;
    Vector3f position;
    Quaternionf rotation;
    Vector3f scale;
    Matrix4x4f matrix;
    bool transformDirty = true;
    int sceneHandle = -1;
    int layer = 0;
    uint32_t messageMask = 0;
};

struct PlainScene
{
    std::vector<PlainRenderer> renderers;
    std::vector<PlainSceneEntry> entries;
    PlainRenderer* pending = nullptr;

    void Link(PlainRenderer& renderer)
    {
        renderer.previous = nullptr;
        renderer.next = pending;
        if (pending != nullptr)
            pending->previous = &renderer;
        pending = &renderer;
    }
};

PlainScene& Plain()
{
    static PlainScene s_Plain;
    return s_Plain;
}

FlushBench& Bench()
{
    static FlushBench s_Bench;
    return s_Bench;
}

void SetupFlushBench()
{
    FlushBench& bench = Bench();
    InitializeRuntimeStatics();
    RegisterCoreClassCallbacks();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    InitializeMessageRegistry();
    Nuvra::GameObject::InitializeClass();
    Renderer::InitializeClass();
    BuildMessageMasks();

    bench.mesh = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    const Vector3f corners[] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    bench.mesh->SetVertices(corners, 8);
    const uint16_t indices[] = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6};
    bench.mesh->SetSubMeshIndices16(indices, 12, 0, kPrimitiveTriangles);
    bench.mesh->RecalculateBounds();

    bench.rotation = EulerToQuaternion(Vector3f(0.3f, 0.7f, 0.1f));
    for (int i = 0; i < kRenderers; ++i)
    {
        Nuvra::GameObject* go = CreateGameObjectWithHideFlags("moved", true, 0, nullptr);
        AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
        go->GetTransform().SetRotation(bench.rotation);
        go->GetTransform().SetLocalScale(bench.scale);
        auto* renderer = static_cast<MeshRenderer*>(
            AddComponentWithClassID(*go, MeshRenderer::kClassID, nullptr, nullptr, nullptr));
        renderer->CacheMesh(bench.mesh);
        bench.objects.push_back(go);
        bench.renderers.push_back(renderer);
        bench.positions.emplace_back(float(i % 100), float(i / 100), 0.0f);
    }
    FlushPendingRendererUpdates(true);
    bench.boxes.resize(kRenderers);

    PlainScene& plain = Plain();
    plain.renderers.resize(kRenderers);
    plain.entries.resize(kRenderers);
    for (int i = 0; i < kRenderers; ++i)
    {
        PlainRenderer& renderer = plain.renderers[size_t(i)];
        renderer.position = bench.positions[size_t(i)];
        renderer.rotation = bench.rotation;
        renderer.scale = bench.scale;
        renderer.sceneHandle = i;
    }
}

void MoveAll(FlushBench& bench)
{
    bench.step += 0.01f;
    for (int i = 0; i < kRenderers; ++i)
    {
        bench.objects[size_t(i)]->GetTransform().SetPosition(bench.positions[size_t(i)] + Vector3f(bench.step, 0, 0));
        bench.renderers[size_t(i)]->SetPendingUpdate(true);
    }
}

void BM_FlushMovedRenderers(benchmark::State& state)
{
    FlushBench& bench = Bench();
    for (auto _ : state)
    {
        state.PauseTiming();
        MoveAll(bench);
        state.ResumeTiming();
        FlushPendingRendererUpdates(true);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRenderers);
    RendererScene& scene = GetRendererScene();
    if (scene.GetNodeCount() != kRenderers)
        state.SkipWithError("the renderers are not all in the scene");
}

void BM_PlainBoxLoop(benchmark::State& state)
{
    FlushBench& bench = Bench();
    const AABB local = bench.mesh->GetBounds();
    for (auto _ : state)
    {
        state.PauseTiming();
        bench.step += 0.01f;
        state.ResumeTiming();
        for (int i = 0; i < kRenderers; ++i)
        {
            Matrix4x4f matrix;
            matrix.SetTRS(bench.positions[size_t(i)] + Vector3f(bench.step, 0, 0), bench.rotation, bench.scale);
            bench.boxes[size_t(i)] = TransformAABB(local, matrix);
        }
        benchmark::DoNotOptimize(bench.boxes.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRenderers);
}

// The peer's flush (a function of its own, so that its instructions can be counted alone).
__attribute__((noinline)) void FlushPlainPending(PlainScene& plain, const AABB& local)
{
    for (PlainRenderer* renderer = plain.pending; renderer != nullptr;)
    {
        PlainRenderer* next = renderer->next;
        if (next != nullptr)
            next->previous = nullptr;
        plain.pending = next;
        renderer->next = nullptr;
        if (renderer->transformDirty)
        {
            renderer->matrix.SetTRS(renderer->position, renderer->rotation, renderer->scale);
            renderer->transformDirty = false;
        }
        if (renderer->sceneHandle != -1)
        {
            PlainSceneEntry& entry = plain.entries[size_t(renderer->sceneHandle)];
            entry.bounds = TransformAABB(local, renderer->matrix);
            entry.boundsDirty = false;
            entry.needsWillRenderObject = (renderer->messageMask & 0x10u) != 0;
            entry.layer = renderer->layer;
        }
        renderer = next;
    }
}

// The flush's steps over the peer's own records: the pending list walked from the front (the
// next entry remembered, the renderer unlinked), the matrix rebuilt where the transform moved, the
// world box into the renderer's scene entry and the entry's fields written.
void BM_PlainPendingFlush(benchmark::State& state)
{
    FlushBench& bench = Bench();
    PlainScene& plain = Plain();
    const AABB local = bench.mesh->GetBounds();
    for (auto _ : state)
    {
        state.PauseTiming();
        bench.step += 0.01f;
        for (int i = kRenderers - 1; i >= 0; --i)
        {
            PlainRenderer& renderer = plain.renderers[size_t(i)];
            renderer.position = bench.positions[size_t(i)] + Vector3f(bench.step, 0, 0);
            renderer.transformDirty = true;
            plain.entries[size_t(renderer.sceneHandle)].boundsDirty = true;
            plain.Link(renderer);
        }
        state.ResumeTiming();
        FlushPlainPending(plain, local);
        benchmark::DoNotOptimize(plain.entries.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRenderers);
}

BENCHMARK(BM_PlainBoxLoop);
BENCHMARK(BM_PlainPendingFlush);
BENCHMARK(BM_FlushMovedRenderers);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    SetupFlushBench();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("pending-update flush of 10,000 moved renderers / plain pending flush",
                        "BM_FlushMovedRenderers", "BM_PlainPendingFlush", "at most 1.3");
    reporter.PrintRatio("pending-update flush of 10,000 moved renderers / plain box loop",
                        "BM_FlushMovedRenderers", "BM_PlainBoxLoop", "none");
    benchmark::Shutdown();
    FlushBench& bench = Bench();
    for (Nuvra::GameObject* go : bench.objects)
        DestroyObjectHighLevel(go, true);
    FlushPendingRendererUpdates(true);
    DestroySingleObject(bench.mesh);
    GetMemoryManager().ThreadCleanup();
    return 0;
}
