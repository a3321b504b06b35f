// The pending-update flush of 10,000 mesh renderers whose game objects moved, against recomputing
// their world boxes in a plain loop. Before each measured flush (untimed) every transform gets a
// new position, which marks the renderer's matrix and bounds dirty, and every renderer is linked
// for an update; the flush then refreshes each renderer's scene node: world matrix from its
// transform, world box from the mesh bounds, node fields. The peer loop builds the same matrices
// from position, rotation and scale and transforms the same local box into an array. Prints,
// after the table, the flush's time relative to the plain loop (target: at most 1.3).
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

BENCHMARK(BM_PlainBoxLoop);
BENCHMARK(BM_FlushMovedRenderers);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    SetupFlushBench();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("pending-update flush of 10,000 moved renderers / plain box loop",
                        "BM_FlushMovedRenderers", "BM_PlainBoxLoop", "at most 1.3");
    benchmark::Shutdown();
    FlushBench& bench = Bench();
    for (Nuvra::GameObject* go : bench.objects)
        DestroyObjectHighLevel(go, true);
    FlushPendingRendererUpdates(true);
    DestroySingleObject(bench.mesh);
    GetMemoryManager().ThreadCleanup();
    return 0;
}
