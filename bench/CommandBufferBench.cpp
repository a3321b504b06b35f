// Command-buffer costs on Mesa's llvmpipe through a surfaceless EGL context, into a 128 x 128
// render texture:
// - replaying a stream of 1,000 DrawMesh commands (a cube in our "Standard", one matrix each)
//   against the same 1,000 draws made directly (world matrix, the pass set up, the empty property
//   block handed over, `DrawUtil::DrawMesh`); every iteration waits for the GPU (target: at most
//   1.2);
// - a pooled temporary render texture (`GetTempBuffer` and `ReleaseTempBuffer` of a 256 x 256
//   texture with depth) against creating, making and destroying such a render texture per request
//   (target: the pool at least 10 times faster, a ratio of at most 0.1).
// Prints the two ratios after the table.
#include "BenchmarkSupport.h"
#include "GLESBenchDevice.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/effects/CommandBuffer.h"
#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/mesh/DrawUtil.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "tools/builtin/BuiltinShaderTexts.h"
#include "tools/builtin/PrimitiveMeshes.h"
#include "tools/commandbuffers/CommandStreamWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
// Fills the grid of 40 columns and 25 rows exactly; the item counts of both draw benchmarks use it
// too.
constexpr int kDraws = 1000;

// Shared by the setup, the benchmarks and main. The pointers have no owner that frees them by
// itself, so main releases each one in a set order at the end.
struct CommandBufferBench
{
    GfxDeviceGLES* device = nullptr;
    RenderSurfaceBase* target = nullptr;
    Shader* shader = nullptr;
    Nuvra::Material* material = nullptr;
    Mesh* mesh = nullptr;
    std::vector<Matrix4x4f> matrices;
    Nuvra::RenderingCommandBuffer* buffer = nullptr;
};

CommandBufferBench& Bench()
{
    static CommandBufferBench s_Bench;
    return s_Bench;
}

// Class callbacks are registered before the class registry is initialized, and objects are
// produced only after that. The device exists before the shader, material and mesh are made. A
// shader that does not build ends the process, since no draw could be measured.
void SetupCommandBufferBench()
{
    CommandBufferBench& bench = Bench();
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    RegisterCoreClassCallbacks();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    bench.device = BenchGLES::CreateDevice();
    Nuvra::CreateRenderBufferManager();

    bench.shader = static_cast<Shader*>(Nuvra::Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
    bench.shader->Reset();
    if (!bench.shader->SetScript(EngineString(FindBuiltinShaderText("Standard.shader"))))
    {
        std::fprintf(stderr, "the Standard shader did not build\n");
        std::exit(1);
    }
    bench.material = Nuvra::Material::CreateMaterial(bench.shader, 0);
    bench.mesh = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    bench.mesh->Reset();
    BuildCubeMesh(*bench.mesh);

    // A 40 x 25 grid of small cubes over the target.
    CommandStreamWriter writer;
    for (int i = 0; i < kDraws; ++i)
    {
        Matrix4x4f m;
        m.SetScale(Vector3f(0.04f, 0.04f, 0.04f));
        // With identity view and projection these are clip-space positions: draw 0 sits at (-0.95,
        // -0.95) and draw 999, column 39 of row 24, at (0.922, 0.874), so all grid positions lie
        // inside the target.
        m.SetPosition(Vector3f(-0.95f + 0.048f * float(i % 40), -0.95f + 0.076f * float(i / 40), 0.0f));
        bench.matrices.push_back(m);
        // The stream names the mesh and material by instance id, so both must stay alive for as
        // long as the buffer is replayed. The same matrix goes to bench.matrices, which keeps the
        // direct draws identical.
        writer.DrawMesh(m.GetPtr(), bench.mesh->GetInstanceID(), bench.material->GetInstanceID(), 0, 0);
    }
    bench.buffer = new Nuvra::RenderingCommandBuffer(writer.Bytes().data(), writer.Size(), "bench");
    bench.target = BenchGLES::CreateTarget(*bench.device);
}

// Gives each draw benchmark the same start: cached device state dropped, target bound, identity
// matrices and a cleared target. The clear also removes the pixels of an earlier benchmark, so the
// check after the loop can pass only on draws made since.
void BindTarget(CommandBufferBench& bench)
{
    GfxDeviceGLES& device = *bench.device;
    device.InvalidateState();
    BenchGLES::SetTarget(device, bench.target);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetProjectionMatrix(identity);
    device.SetViewMatrix(identity);
    device.SetWorldMatrix(identity);
    device.Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f), 1.0f, 0);
}

void BM_ReplayDrawMesh(benchmark::State& state)
{
    CommandBufferBench& bench = Bench();
    BindTarget(bench);
    for (auto _ : state)
    {
        bench.buffer->Execute(GetGlobalShaderState());
        // Waiting inside the loop puts the rendering itself into the measured time, not just the
        // submission; the direct loop waits at the same point.
        bench.device->FinishRendering();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kDraws);
    // Pixel (64, 61) of the 128 x 128 target has its centre at about (0.008, -0.039) in clip
    // space. That is next to draw 500, column 20 of row 12, at (0.01, -0.038). Changing the grid
    // or target size means choosing this pixel anew.
    if (!BenchGLES::PixelWasDrawn(*bench.device, 64, 61))
        state.SkipWithError("the replayed draws did not reach the target");
}

void BM_DirectDrawMesh(benchmark::State& state)
{
    CommandBufferBench& bench = Bench();
    BindTarget(bench);
    GfxDevice& device = *bench.device;
    GlobalShaderState& global = GetGlobalShaderState();
    // Looked up once outside the timed loop, as it does not change between draws.
    const int subShader = bench.shader->GetActiveSubShaderIndex();
    const PropertyBlock none;
    for (auto _ : state)
    {
        for (const Matrix4x4f& m : bench.matrices)
        {
            device.SetWorldMatrix(m);
            // The pass is set again for every draw, though the material stays the same, to match
            // one command each in the stream. A null channel map skips the draw without an error,
            // and the pixel check below notices if nothing was drawn.
            if (const ChannelMap* channels = bench.material->SetPass(0, global, subShader))
            {
                device.SetShaderProperties(none);
                DrawUtil::DrawMesh(*channels, *bench.mesh, 0, nullptr);
            }
        }
        bench.device->FinishRendering();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kDraws);
    if (!BenchGLES::PixelWasDrawn(*bench.device, 64, 61))
        state.SkipWithError("the direct draws did not reach the target");
}

// Each texture goes back to the pool before the next request, so later iterations can reuse it
// instead of making one. What the pool still holds at the end is dropped by Cleanup in main.
void BM_PooledTempBuffer(benchmark::State& state)
{
    Nuvra::RenderBufferManager& pool = Nuvra::GetRenderBufferManager();
    for (auto _ : state)
    {
        Nuvra::RenderTexture* texture = pool.GetTempBuffer(256, 256, 2, 0, 0, 0, 1);
        benchmark::DoNotOptimize(texture);
        pool.ReleaseTempBuffer(texture);
    }
}

void BM_CreateRenderTexturePerRequest(benchmark::State& state)
{
    for (auto _ : state)
    {
        Nuvra::RenderTexture* texture = Nuvra::CreateRenderTextureObject();
        // Size and formats are set before Create, which makes the texture from them. Release then
        // gives up its surfaces before the object itself is destroyed.
        texture->SetWidth(256);
        texture->SetHeight(256);
        texture->SetDepthFormat(2);
        texture->SetColorFormat(0);
        texture->Create();
        benchmark::DoNotOptimize(texture);
        texture->Release();
        DestroySingleObject(texture);
    }
}

BENCHMARK(BM_DirectDrawMesh);
BENCHMARK(BM_ReplayDrawMesh);
BENCHMARK(BM_CreateRenderTexturePerRequest);
BENCHMARK(BM_PooledTempBuffer);
} // namespace

// Teardown runs from users to what they use: the command buffer, the pool, then mesh, material and
// shader, the target while its device still exists, the device, and last the GL context.
int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    SetupCommandBufferBench();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The first benchmark name is the ratio's numerator. Both names are strings that must match
    // the registered functions, so renaming a benchmark means changing them here.
    reporter.PrintRatio("replaying 1,000 DrawMesh commands / the same draws made directly", "BM_ReplayDrawMesh",
                        "BM_DirectDrawMesh", "at most 1.2");
    reporter.PrintRatio("pooled GetTempBuffer and release / a render texture created and destroyed per request",
                        "BM_PooledTempBuffer", "BM_CreateRenderTexturePerRequest", "at most 0.1");
    benchmark::Shutdown();
    CommandBufferBench& bench = Bench();
    bench.buffer->Release();
    Nuvra::GetRenderBufferManager().Cleanup();
    Nuvra::DestroyRenderBufferManager();
    DestroySingleObject(bench.mesh);
    DestroySingleObject(bench.material);
    DestroySingleObject(bench.shader);
    BenchGLES::ReleaseTarget(*bench.device, bench.target);
    DestroyGfxDevice();
    BenchGLES::ReleaseContext();
    GetMemoryManager().ThreadCleanup();
    return 0;
}
