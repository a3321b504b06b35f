// The session's battle frame at 1136 x 640: the six units of the demo's first wave (three heroes,
// three monsters, each the battle bundle's capsule body in the battle unit shader) on their slots,
// seen by the session demo's arena camera, drawn by the forward render loop (pass selection, sort,
// state keys and the draw batcher) after the frame's clear; against a minimal program of the same
// draws through the landed device: the clear, the unit pass set once, and per unit its world
// matrix and the mesh's draw. Both draw into a 1136 x 640 render texture on Mesa's llvmpipe and
// wait for the GPU each iteration. Prints the ratio of the medians (target 1.5).
#include "BenchmarkSupport.h"
#include "GLESBenchDevice.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/camera/ActiveLights.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/VisibleNode.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/DrawUtil.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/renderloops/ForwardRenderLoop.h"
#include "engine/gfx/renderloops/RenderLoopContext.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "tools/builtin/BuiltinShaderTexts.h"
#include "tools/builtin/PrimitiveMeshes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
constexpr int kWidth = 1136;
constexpr int kHeight = 640;
constexpr int kUnits = 6;
// Side, slot of the first wave's units; the slots' columns and rows of the demo's ground.
constexpr int kSlots[kUnits][2] = {{0, 0}, {0, 1}, {0, 4}, {1, 1}, {1, 4}, {1, 7}};
constexpr float kColumnX[3] = {-2.5f, 0.0f, 2.5f};
constexpr float kRowDepth[3] = {3.0f, 5.0f, 7.0f};

struct SessionFrameBench
{
    GfxDeviceGLES* device = nullptr;
    RenderSurfaceBase* target = nullptr;
    Shader* shader = nullptr;
    Nuvra::Material* hero = nullptr;
    Nuvra::Material* monster = nullptr;
    Mesh* mesh = nullptr;
    Nuvra::Camera* camera = nullptr;
    Matrix4x4f view;
    Matrix4x4f projection;
    std::vector<MeshRenderer*> renderers;
    std::vector<VisibleNode> nodes;
    DynamicArray<RenderObjectData> objects;
    ActiveLights lights;
};

SessionFrameBench& Bench()
{
    static SessionFrameBench s_Bench;
    return s_Bench;
}

template <class T>
T* Make(MemLabel label)
{
    auto* object = static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, label, kCreateObjectDefault));
    object->Reset();
    return object;
}

Nuvra::Material* UnitMaterial(Shader* shader, float r, float g, float b)
{
    Nuvra::Material* material = Nuvra::Material::CreateMaterial(shader, 0);
    material->SetColor(ShaderPropertyName::NameToID("_Color"), ColorRGBAf(r, g, b, 1.0f));
    const float rest = 189.0f / 255.0f;
    material->SetColor(ShaderPropertyName::NameToID("_Tint"), ColorRGBAf(rest, rest, rest, 1.0f));
    return material;
}

// The demo's arena camera: from (0, 12, -13) at (0, 0, 0.5), looking down the view's -z.
Matrix4x4f ArenaView()
{
    const Vector3f eye(0.0f, 12.0f, -13.0f);
    Vector3f forward = Vector3f(0.0f, 0.0f, 0.5f) - eye;
    forward = forward / Magnitude(forward);
    Vector3f right = Cross(Vector3f(0.0f, 1.0f, 0.0f), forward);
    right = right / Magnitude(right);
    const Vector3f up = Cross(forward, right);
    Matrix4x4f view;
    view.SetIdentity();
    const Vector3f rows[3] = {right, up, -forward};
    for (int r = 0; r < 3; ++r)
    {
        view.Get(r, 0) = rows[r].x;
        view.Get(r, 1) = rows[r].y;
        view.Get(r, 2) = rows[r].z;
        view.Get(r, 3) = -Dot(rows[r], eye);
    }
    return view;
}

void Setup()
{
    SessionFrameBench& bench = Bench();
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    RegisterCoreClassCallbacks();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    bench.device = BenchGLES::CreateDevice();
    bench.shader = Make<Shader>(kMemShader);
    if (!bench.shader->SetScript(EngineString(FindBuiltinShaderText("BattleUnit.shader"))))
    {
        std::fprintf(stderr, "the battle unit shader did not build\n");
        std::exit(1);
    }
    bench.hero = UnitMaterial(bench.shader, 60.0f / 255.0f, 140.0f / 255.0f, 230.0f / 255.0f);
    bench.monster = UnitMaterial(bench.shader, 220.0f / 255.0f, 70.0f / 255.0f, 60.0f / 255.0f);
    bench.mesh = Make<Mesh>(kMemGeometry);
    BuildCapsuleMesh(*bench.mesh, 0.45f, 1.8f, 12, 4);
    bench.camera = Make<Nuvra::Camera>(kMemRenderer);
    bench.camera->SetClearFlags(Nuvra::Camera::kClearNothing);
    bench.view = ArenaView();
    bench.projection.SetPerspective(60.0f, float(kWidth) / float(kHeight), 0.3f, 1000.0f);

    bench.nodes.resize(kUnits);
    for (int i = 0; i < kUnits; ++i)
    {
        const int side = kSlots[i][0];
        const int slot = kSlots[i][1];
        Nuvra::Material* material = side == 0 ? bench.hero : bench.monster;
        MeshRenderer* renderer = Make<MeshRenderer>(kMemRenderer);
        renderer->CacheMesh(bench.mesh);
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(material->GetInstanceID(), 0);
        bench.renderers.push_back(renderer);
        VisibleNode& node = bench.nodes[size_t(i)];
        node.renderer = renderer;
        const Vector3f position(kColumnX[slot % 3], 0.0f, kRowDepth[slot / 3] * (side == 0 ? -1.0f : 1.0f));
        node.transformInfo.worldMatrix.SetTranslate(position);
        node.transformInfo.worldAABB = AABB(position + Vector3f(0.0f, 0.9f, 0.0f), Vector3f(0.45f, 0.9f, 0.45f));
        RenderObjectData data;
        data.material = material;
        data.queue = 2000;
        data.node = &node;
        data.shader = bench.shader;
        data.sortingKey = BaseRenderer::kDefaultSortingKey;
        data.distanceKey = -float(i);
        bench.objects.PushBack(data);
    }
    SurfaceDescription desc;
    desc.width = kWidth;
    desc.height = kHeight;
    bench.target = bench.device->CreateRenderColorSurface(bench.device->CreateTextureID(), desc);
}

// The frame's start: the target, the camera's matrices and the clear.
void BeginFrame(SessionFrameBench& bench)
{
    GfxDeviceGLES& device = *bench.device;
    RenderTargetSetup setup;
    setup.color[0] = bench.target;
    setup.colorCount = 1;
    device.SetRenderTargets(setup);
    device.SetViewport(RectInt{0, 0, kWidth, kHeight});
    device.SetProjectionMatrix(bench.projection);
    device.SetViewMatrix(bench.view);
    device.Clear(kGfxClearAll, ColorRGBAf(0.3f, 0.27f, 0.25f, 1.0f), 1.0f, 0);
}

// Whether the middle hero's body reached the target (its colour at its centre's pixel).
bool HeroDrawn(SessionFrameBench& bench)
{
    static std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    ImageReference image(kWidth, kHeight, kWidth * 4, 4, pixels.data());
    if (!bench.device->ReadbackImage(image, 0, 0, kWidth, kHeight, 0, 0))
        return false;
    // The hero of slot 0/4 at (0, 0.9, -5): through the camera's matrices to a pixel.
    Matrix4x4f viewProjection;
    MultiplyMatrices4x4(bench.projection, bench.view, viewProjection);
    const Vector3f world(0.0f, 0.9f, -5.0f);
    const float clip[4] = {viewProjection.Get(0, 0) * world.x + viewProjection.Get(0, 1) * world.y +
                               viewProjection.Get(0, 2) * world.z + viewProjection.Get(0, 3),
                           viewProjection.Get(1, 0) * world.x + viewProjection.Get(1, 1) * world.y +
                               viewProjection.Get(1, 2) * world.z + viewProjection.Get(1, 3),
                           0.0f,
                           viewProjection.Get(3, 0) * world.x + viewProjection.Get(3, 1) * world.y +
                               viewProjection.Get(3, 2) * world.z + viewProjection.Get(3, 3)};
    const int x = int((clip[0] / clip[3] * 0.5f + 0.5f) * kWidth);
    const int y = int((clip[1] / clip[3] * 0.5f + 0.5f) * kHeight);
    if (x < 0 || x >= kWidth || y < 0 || y >= kHeight)
        return false;
    const uint8_t* pixel = &pixels[(size_t(y) * kWidth + size_t(x)) * 4];
    return std::abs(int(pixel[0]) - 60) < 8 && std::abs(int(pixel[2]) - 230) < 8;
}

void BM_SessionFrame(benchmark::State& state)
{
    SessionFrameBench& bench = Bench();
    bench.device->InvalidateState();
    RenderLoopContext& context = bench.camera->GetRenderLoopContext();
    context.firstQueue = 0;
    context.endQueue = kLastOpaqueQueue + 1;
    context.worldToCamera = bench.view;
    for (auto _ : state)
    {
        BeginFrame(bench);
        DoForwardLoop(context, bench.objects, true, false, bench.lights, false);
        bench.device->FinishRendering();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kUnits);
    if (!HeroDrawn(bench))
        state.SkipWithError("the frame's units did not reach the target");
}

void BM_SameDrawsThroughTheDevice(benchmark::State& state)
{
    SessionFrameBench& bench = Bench();
    bench.device->InvalidateState();
    const int subShader = bench.shader->GetActiveSubShaderIndex();
    for (auto _ : state)
    {
        BeginFrame(bench);
        Nuvra::Material* current = nullptr;
        const ChannelMap* channels = nullptr;
        for (int i = 0; i < kUnits; ++i)
        {
            Nuvra::Material* material = bench.objects[size_t(i)].material;
            if (material != current)
            {
                current = material;
                channels = material->SetPass(0, GetGlobalShaderState(), subShader);
            }
            if (channels == nullptr)
                continue;
            bench.device->SetWorldMatrix(bench.nodes[size_t(i)].transformInfo.worldMatrix);
            DrawUtil::DrawMesh(*channels, *bench.mesh, 0, nullptr);
        }
        bench.device->FinishRendering();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kUnits);
    if (!HeroDrawn(bench))
        state.SkipWithError("the device's draws did not reach the target");
}

BENCHMARK(BM_SameDrawsThroughTheDevice);
BENCHMARK(BM_SessionFrame);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    Setup();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("session_frame", "BM_SessionFrame", "BM_SameDrawsThroughTheDevice", "1.5");
    benchmark::Shutdown();
    SessionFrameBench& bench = Bench();
    bench.objects.Clear();
    for (MeshRenderer* renderer : bench.renderers)
        DestroySingleObject(renderer);
    DestroySingleObject(bench.camera);
    DestroySingleObject(bench.mesh);
    DestroySingleObject(bench.hero);
    DestroySingleObject(bench.monster);
    DestroySingleObject(bench.shader);
    BenchGLES::ReleaseTarget(*bench.device, bench.target);
    DestroyGfxDevice();
    BenchGLES::ReleaseContext();
    GetMemoryManager().ThreadCleanup();
    return 0;
}
