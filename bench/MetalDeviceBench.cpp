// The Metal device's draw path on the recording Metal layer against the same encoder calls
// appended raw to the layer's record: each iteration draws 10,000 times, alternating four blend
// states (four pipelines once the cache is warm), then commits the frame's command buffer.
#include "bench/BenchmarkSupport.h"

#include "engine/gfx/device/GfxDeviceStates.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "engine/gfx/metal/GpuProgramMetal.h"
#include "platform/metal/MetalStandIn.h"

#include <memory>

namespace
{
// Both benchmarks loop this many times, so their times compare directly. The count is a multiple
// of four, so each of the four states serves 2,500 draws an iteration.
constexpr int kDrawsPerIteration = 10000;

// The smart pointers own the device and the two programs. The surface and the vertex buffer are
// plain pointers that main must hand back to the device before it resets the device.
struct MetalBench
{
    std::unique_ptr<GfxDeviceMetal> device;
    RenderSurfaceBase* color = nullptr;
    std::unique_ptr<GpuProgramMetal> vertex;
    std::unique_ptr<GpuProgramMetal> fragment;
    VertexBuffer* buffer = nullptr;
    VertexDeclaration* declaration = nullptr;
    ChannelMap channels;
    DeviceBlendState* blends[4] = {};
};

// The static would outlive main, so main empties the owning members itself instead of leaving them
// to static destruction.
MetalBench& Bench()
{
    static MetalBench bench;
    return bench;
}

// A command buffer has to be acquired before the target is set. The vertex program goes in slot 1
// and the fragment program in slot 2; the other slots stay null.
void BeginFrame(MetalBench& bench)
{
    bench.device->AcquireCommandBuffer();
    RenderTargetSetup setup;
    setup.color[0] = bench.color;
    setup.colorCount = 1;
    bench.device->SetRenderTargets(setup);
    GfxPassPrograms programs = {};
    programs.programs[1] = bench.vertex.get();
    programs.programs[2] = bench.fragment.get();
    bench.device->SetShadersThreadable(programs, nullptr);
}

// The pass ends before the buffer is taken, since Metal does not allow a commit while an encoder
// is still open. The raw benchmark runs the same main queue turn, so both sides carry its cost.
void EndFrame(MetalBench& bench)
{
    bench.device->EndRenderPass();
    bench.device->TakeCommandBufferForCommit()->Commit();
    MTLRunMainQueueTurn();
}

void SetupMetalBench()
{
    MetalBench& bench = Bench();
    // Recording is switched on before the default Metal device is requested on the next line.
    MTLEnableRecordingDevice(true);
    bench.device = std::make_unique<GfxDeviceMetal>(MTLCreateSystemDefaultDevice());
    SurfaceDescription desc;
    desc.width = desc.height = 64;
    bench.color = bench.device->CreateRenderColorSurface(1, desc);
    bench.vertex.reset(GpuProgramMetal::Create(bench.device->GetMetalDevice(), "metal_vsvertex V xlatMtlMain() {}"));
    bench.fragment.reset(
        GpuProgramMetal::Create(bench.device->GetMetalDevice(), "metal_fsfragment F xlatMtlMain() {}"));
    bench.buffer = bench.device->CreateVertexBuffer();
    bench.device->UpdateVertexBuffer(bench.buffer, 0, 0, 1024, nullptr, 0);
    VertexChannelsLayout layout = {};
    layout.channels[0] = {0, 0, 0, 3};
    bench.declaration = bench.device->GetVertexDeclaration(layout);
    bench.channels.Bind(0, 0);
    for (int i = 0; i < 4; ++i)
    {
        GfxBlendState blend;
        // Masks 15, 14, 13 and 12 make four distinct states. Metal keeps the colour write mask in
        // the pipeline, so each one needs a pipeline of its own.
        blend.colorMask = 15 - i;
        bench.blends[i] = bench.device->CreateBlendState(blend);
    }
    // Raster and depth state are set once here; BeginFrame does not set them again.
    bench.device->SetRasterState(bench.device->CreateRasterState(GfxRasterState()));
    bench.device->SetDepthState(bench.device->CreateDepthState(GfxDepthState{1, 4}));
}

void BM_MetalDeviceDraws(benchmark::State& state)
{
    MetalBench& bench = Bench();
    const VertexStreamSource stream = {bench.buffer, 12, 0, 0};
    const DrawBuffersRange range = {kPrimitiveTriangles, 0, 0, 0, 0, 3, 1};
    for (auto _ : state)
    {
        BeginFrame(bench);
        for (int i = 0; i < kDrawsPerIteration; ++i)
        {
            // The index runs 0, 1, 2, 3, 0, so no draw has the same blend state as the one before
            // it, even across frames: the last draw uses 3 and the next frame starts at 0.
            bench.device->SetBlendState(bench.blends[i & 3]);
            bench.device->DrawBuffers(nullptr, &stream, 1, &range, 1, bench.declaration, bench.channels);
        }
        EndFrame(bench);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kDrawsPerIteration);
}

// The calls the device records for each of those draws, appended directly.
void BM_RawEncoderCalls(benchmark::State& state)
{
    MetalBench& bench = Bench();
    MTLDevice& device = *bench.device->GetMetalDevice();
    std::shared_ptr<MTLStateObject> pipelines[4];
    // The pipelines are made outside the timed loop, which then only picks among them.
    for (int i = 0; i < 4; ++i)
        pipelines[i] = device.NewState("MTLRenderPipelineState", {double(i)});
    auto constants = device.NewBuffer(1024);
    auto vertices = device.NewBuffer(1024);
    auto queue = device.NewCommandQueue();
    for (auto _ : state)
    {
        auto buffer = queue->CommandBuffer();
        auto pass = std::make_shared<MTLRenderPassDescriptor>();
        auto encoder = buffer->RenderCommandEncoder(pass);
        // The arguments are offset, then index: the vertices are bound once a frame at index 1,
        // while the constants are rebound at index 0 for every draw.
        encoder->Record("setVertexBuffer:offset:atIndex:", {0, 1}, {vertices});
        // Four records a draw, and the one binding above, make 40,001 records an iteration.
        for (int i = 0; i < kDrawsPerIteration; ++i)
        {
            encoder->Record("setVertexBuffer:offset:atIndex:", {double(i * 64), 0}, {constants});
            encoder->Record("setFragmentBuffer:offset:atIndex:", {double(i * 64), 0}, {constants});
            encoder->Record("setRenderPipelineState:", {}, {pipelines[i & 3]});
            encoder->Record("drawPrimitives:vertexStart:vertexCount:", {3, 0, 3});
        }
        encoder->EndEncoding();
        buffer->Commit();
        MTLRunMainQueueTurn();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kDrawsPerIteration);
}

BENCHMARK(BM_MetalDeviceDraws)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawEncoderCalls)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    SetupMetalBench();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The two names must match the registered benchmark functions, or their results cannot be
    // paired.
    reporter.PrintRatio("metal_device_vs_raw_encoder", "BM_MetalDeviceDraws", "BM_RawEncoderCalls", "2.0");
    benchmark::Shutdown();
    MetalBench& bench = Bench();
    // The buffer and surface are released through the device, so this comes before its reset.
    // Recording is switched off only once the device is gone.
    bench.device->DeleteVertexBuffer(bench.buffer);
    bench.device->DestroyRenderSurface(bench.color);
    bench.vertex.reset();
    bench.fragment.reset();
    bench.device.reset();
    MTLEnableRecordingDevice(false);
    GetMemoryManager().ThreadCleanup();
    return 0;
}
