// A frame of the demo scene's kind, rendered through the threaded device (the command client in
// front of the OpenGL ES device, which runs on its render thread) against the same frame on the
// OpenGL ES device directly, in one process on Mesa's llvmpipe through a surfaceless EGL context.
// The frame: a render target set and cleared, the camera's view and projection, 100 lit objects
// (world matrix, blend, depth and raster state, program with its values, one indexed draw each),
// then text and canvas geometry as 200 dynamic-buffer quads in 20 chunks, and the present, which
// waits for the GPU as the display's present does. The threaded device overlaps the client's
// frame with the render thread's execution of the one before; run it on two processors. The
// render thread holds the device's context between threaded frames, so the direct frames take
// the device over (the client's thread ownership) for their run: without it their GL calls
// would reach no context and draw nothing.
// Prints, after the table, the threaded frame's time relative to the direct one (target: at most
// 1.2).
#include "BenchmarkSupport.h"
#include "GLESBenchDevice.h"

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/gfx/device/DynamicVBO.h"
#include "engine/gfx/device/GfxDeviceCreation.h"
#include "engine/gfx/device/GfxDeviceStates.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "engine/gfx/gles/GlslGpuProgramGLES.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
constexpr int kObjects = 100;
constexpr int kChunks = 20;
constexpr int kQuadsPerChunk = 10;

const char* const kLitSnippet = BenchGLES::kColorMeshSnippet;

// The GLSL program both frames draw with (one GL program of the shared context).
CreateGpuProgramOutput g_Output;
GpuProgram* g_Program = nullptr;

// What one device needs to draw the frame: made through that device.
struct FrameResources
{
    std::vector<uint8_t> values;
    VertexBuffer* vertices = nullptr;
    IndexBuffer* indices = nullptr;
    VertexDeclaration* declaration = nullptr;
    VertexDeclaration* quadDeclaration = nullptr;
    RenderSurfaceBase* target = nullptr;
    const DeviceBlendState* blend = nullptr;
    const DeviceDepthState* depth = nullptr;
    const DeviceRasterState* raster = nullptr;
    int indexCount = 0;
    int vertexCount = 0;
};

Matrix4x4f g_Worlds[kObjects];
GfxDeviceGLES* g_Real = nullptr;
GfxDeviceClient* g_Client = nullptr;
FrameResources g_Direct;
FrameResources g_Threaded;

// The display's present: the frame's GPU work is done before the next one starts.
void PresentWaitsForTheGPU(const NuvraFrameStats&)
{
    glFinish();
}

bool MakeBenchContextCurrent()
{
    return EAGLContext::setCurrentContext(BenchGLES::Context().get());
}

GfxDevice* HandOverTheDevice(int)
{
    return g_Real;
}

void MakeResources(GfxDevice& device, FrameResources& frame)
{
    frame.values.assign(static_cast<size_t>(g_Output.GetParameters().GetValuesSize()) + 16, 0);
    const float color[4] = {0.8f, 0.7f, 0.6f, 1.0f};
    std::memcpy(frame.values.data(), color, sizeof(color));
    // A cube-sized grid: 66 vertices, 100 triangles.
    std::vector<float> positions;
    for (int y = 0; y <= 5; ++y)
        for (int x = 0; x <= 10; ++x)
            positions.insert(positions.end(), {-0.2f + 0.04f * float(x), -0.2f + 0.08f * float(y), 0.0f});
    std::vector<uint16_t> triangles;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 10; ++x)
        {
            const uint16_t a = uint16_t(y * 11 + x), b = uint16_t(a + 1), c = uint16_t(a + 11), d = uint16_t(c + 1);
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    frame.vertexCount = int(positions.size() / 3);
    frame.indexCount = int(triangles.size());
    frame.vertices = device.CreateVertexBuffer();
    device.UpdateVertexBuffer(frame.vertices, 0, 0, positions.size() * sizeof(float), positions.data(), 0);
    frame.indices = device.CreateIndexBuffer();
    device.UpdateIndexBuffer(frame.indices, 0, 0, triangles.size() * sizeof(uint16_t), triangles.data(), 0);
    VertexChannelsLayout layout = {};
    layout.channels[0] = {0, 0, 0, 3};
    frame.declaration = device.GetVertexDeclaration(layout);
    frame.quadDeclaration = frame.declaration;
    SurfaceDescription desc;
    desc.width = BenchGLES::kTargetSize;
    desc.height = BenchGLES::kTargetSize;
    frame.target = device.CreateRenderColorSurface(device.CreateTextureID(), desc);
    GfxBlendState blend;
    frame.blend = device.CreateBlendState(blend);
    GfxDepthState depth;
    depth.writeEnable = 1;
    depth.compare = 4;
    frame.depth = device.CreateDepthState(depth);
    frame.raster = device.CreateRasterState(GfxRasterState{});
}

void ReleaseResources(GfxDevice& device, FrameResources& frame)
{
    RenderTargetSetup back;
    back.color[0] = device.GetBackBufferColorSurface();
    back.depth = device.GetBackBufferDepthSurface();
    back.colorCount = 1;
    device.SetRenderTargets(back);
    device.DestroyRenderSurface(frame.target);
    device.DeleteVertexBuffer(frame.vertices);
    device.DeleteIndexBuffer(frame.indices);
}

void RenderFrame(GfxDevice& device, FrameResources& frame)
{
    device.BeginFrame();
    RenderTargetSetup setup;
    setup.color[0] = frame.target;
    setup.colorCount = 1;
    device.SetRenderTargets(setup);
    device.SetViewport(RectInt{0, 0, BenchGLES::kTargetSize, BenchGLES::kTargetSize});
    device.Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf(0.3f, 0.5f, 0.8f, 1.0f), 1.0f, 0);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetProjectionMatrix(identity);
    device.SetViewMatrix(identity);
    GfxPassPrograms pass = {};
    pass.programs[1] = g_Program;
    pass.parameters[1] = &g_Output.GetParameters();
    const void* blocks[kGfxProgramSlotCount] = {nullptr, frame.values.data(), nullptr, nullptr, nullptr, nullptr};
    const VertexStreamSource stream = {frame.vertices, 12, 0, 0};
    const DrawBuffersRange range = {kPrimitiveTriangles, 0, frame.indexCount, 0, 0, frame.vertexCount, 1};
    GfxThreadableDevice& threadable = *device.AsThreadableDevice();
    for (int i = 0; i < kObjects; ++i)
    {
        device.SetBlendState(frame.blend);
        device.SetDepthState(frame.depth);
        device.SetRasterState(frame.raster);
        threadable.SetShadersThreadable(pass, blocks);
        device.SetWorldMatrix(g_Worlds[i]);
        device.DrawBuffers(frame.indices, &stream, 1, &range, 1, frame.declaration, g_Output.GetChannelMap());
    }
    // Text and canvas: quads built on the CPU each frame.
    DynamicVBO& buffer = device.GetDynamicVBO();
    device.SetWorldMatrix(identity);
    for (int chunk = 0; chunk < kChunks; ++chunk)
    {
        DynamicVBOWriteHandle handle;
        if (!buffer.Reserve(12, kQuadsPerChunk * 4, kQuadsPerChunk * 6, kPrimitiveTriangles, handle))
            continue;
        auto* positions = reinterpret_cast<float*>(handle.vertices);
        for (int q = 0; q < kQuadsPerChunk; ++q)
        {
            const float x = -0.9f + 0.09f * float(q), y = -0.9f + 0.09f * float(chunk);
            const float corners[12] = {x, y, 0, x + 0.05f, y, 0, x + 0.05f, y + 0.05f, 0, x, y + 0.05f, 0};
            std::memcpy(positions + q * 12, corners, sizeof(corners));
            const uint16_t base = uint16_t(q * 4);
            const uint16_t quad[6] = {base, uint16_t(base + 1), uint16_t(base + 2),
                                      base, uint16_t(base + 2), uint16_t(base + 3)};
            std::memcpy(handle.indices + q * 6, quad, sizeof(quad));
        }
        buffer.Commit(handle, kQuadsPerChunk * 4, kQuadsPerChunk * 6);
        threadable.SetShadersThreadable(pass, blocks);
        buffer.Draw(handle, g_Output.GetChannelMap(), frame.quadDeclaration);
    }
    device.EndFrame();
    device.PresentFrame();
    device.FinishDynamicVBOFrame();
}

void BM_DirectFrame(benchmark::State& state)
{
    // The render thread holds the device (and its context) between threaded frames: the direct
    // frames take it over for their run, as a caller of the real device must.
    g_Client->AcquireThreadOwnership();
    if (EAGLContext::currentContext() == nullptr)
        state.SkipWithError("no context current for the direct frames");
    for (auto _ : state)
        RenderFrame(*g_Real, g_Direct);
    g_Client->ReleaseThreadOwnership();
}

void BM_ThreadedFrame(benchmark::State& state)
{
    for (auto _ : state)
        RenderFrame(*g_Client, g_Threaded);
    // The frames still on their way are the last iterations' work.
    g_Client->FinishRendering();
}

BENCHMARK(BM_DirectFrame)->Iterations(300)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_ThreadedFrame)->Iterations(300)->Repetitions(5)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    for (int i = 0; i < kObjects; ++i)
    {
        g_Worlds[i].SetIdentity();
        g_Worlds[i].SetPosition(Vector3f(-0.8f + 0.016f * float(i), 0.5f - 0.01f * float(i), 0.0f));
    }
    g_Real = BenchGLES::CreateDevice(3);
    g_Output.name = "Bench/Lit";
    g_Program = CreateGlslGpuProgramGLES(kLitSnippet, g_Output);
    if (g_Program == nullptr || !g_Program->IsSupported())
    {
        std::fprintf(stderr, "the lit program did not build\n");
        return 1;
    }
    GfxHostServices host = GetGfxHostServices();
    host.presentFrame = &PresentWaitsForTheGPU;
    host.acquireMainContext = &MakeBenchContextCurrent;
    SetGfxHostServices(host);
    MakeResources(*g_Real, g_Direct);

    // The same OpenGL ES device behind a threaded client: its worker takes it over.
    SetGfxDevice(nullptr);
    SetGLESGfxDeviceCreator(&HandOverTheDevice);
    InstallThreadedGfxDevice();
    g_Client = static_cast<GfxDeviceClient*>(CreateDeviceOrClient(kGfxRendererOpenGLES3x, kGfxCreateThreaded));
    if (g_Client == nullptr)
    {
        std::fprintf(stderr, "no threaded device\n");
        return 1;
    }
    MakeResources(*g_Client, g_Threaded);

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("threaded_vs_direct_frame", "BM_ThreadedFrame", "BM_DirectFrame", "1.2");
    benchmark::Shutdown();

    ReleaseResources(*g_Client, g_Threaded);
    // The worker hands the device back to this thread as it ends; the device stays the global one.
    DeleteGfxDevice(g_Client);
    ReleaseResources(*g_Real, g_Direct);
    g_Real->DestroyGpuProgram(g_Program);
    DestroyGfxDevice();
    BenchGLES::ReleaseContext();
    GetMemoryManager().ThreadCleanup();
    return 0;
}
