// `GfxDevice::DrawBuffers` of a 100-triangle indexed mesh into a 128x128 render texture through
// the OpenGL ES device, against the same GL calls issued raw (program, vertex attribute, matrix
// upload, glDrawElements), on Mesa's llvmpipe through a surfaceless EGL context. One run; every
// iteration draws the mesh 100 times with a new world matrix each time and waits for the GPU.
// Prints, after the table, the device's time relative to the raw calls (target: at most 1.2).
#include "BenchmarkSupport.h"
#include "GLESBenchDevice.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/gfx/device/GfxDeviceCreation.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/gles/DataBufferGLES.h"
#include "engine/gfx/gles/DrawBufferGLES.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "engine/gfx/gles/GlslGpuProgramGLES.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace
{
// Draws one small mesh over and over in two ways and compares the times. SetupDrawBench fills the
// single DrawBench that Bench hands out, so it has to run before either benchmark; both then read
// the same buffers, colour bytes and world matrices from it. One loop issues the GL calls itself,
// the other goes through SetShadersThreadable, SetWorldMatrix and DrawBuffers. Because the raw
// loop changes GL state behind the device's back, it ends by invalidating what the device
// remembers. main prints the ratio, then releases the device's objects, the device and the context
// in that order.
constexpr int kDrawsPerIteration = 100;

const char* const kMeshSnippet = BenchGLES::kColorMeshSnippet;

struct DrawBench
{
    GfxDeviceGLES* device = nullptr;
    CreateGpuProgramOutput output;
    GlslGpuProgramGLES* program = nullptr;
    std::vector<uint8_t> values;
    VertexBuffer* vertices = nullptr;
    IndexBuffer* indices = nullptr;
    VertexDeclaration* declaration = nullptr;
    RenderSurfaceBase* target = nullptr;
    int indexCount = 0;
    int vertexCount = 0;
    Matrix4x4f worlds[kDrawsPerIteration];
};

DrawBench& Bench()
{
    static DrawBench s_Bench;
    return s_Bench;
}

void SetupDrawBench()
{
    DrawBench& bench = Bench();
    bench.device = BenchGLES::CreateDevice();
    GfxDeviceGLES& device = *bench.device;

    bench.output.name = "Bench/Mesh";
    bench.program = static_cast<GlslGpuProgramGLES*>(CreateGlslGpuProgramGLES(kMeshSnippet, bench.output));
    if (bench.program == nullptr || !bench.program->IsSupported())
    {
        std::fprintf(stderr, "the mesh program did not build\n");
        std::exit(1);
    }
    // The 16 spare zero bytes make room for the four-float colour copied below even if the program
    // reports a smaller value block.
    bench.values.assign(static_cast<size_t>(bench.output.GetParameters().GetValuesSize()) + 16, 0);
    const float color[4] = {1.0f, 0.5f, 0.25f, 1.0f};
    std::memcpy(bench.values.data(), color, sizeof(color));

    // A grid of 10 x 5 quads: 66 vertices, 100 triangles.
    std::vector<float> positions;
    // Both bounds are inclusive, which gives 6 rows of 11 vertices. Positions run from -0.9 to 0.9
    // on both axes, for example -0.9 + 0.18 * 10 = 0.9 at the right edge.
    for (int y = 0; y <= 5; ++y)
    {
        for (int x = 0; x <= 10; ++x)
        {
            positions.push_back(-0.9f + 0.18f * static_cast<float>(x));
            positions.push_back(-0.9f + 0.36f * static_cast<float>(y));
            positions.push_back(0.0f);
        }
    }
    std::vector<uint16_t> triangles;
    for (int y = 0; y < 5; ++y)
    {
        for (int x = 0; x < 10; ++x)
        {
            // A row holds 11 vertices, so adding 11 moves one row up. For x = 2, y = 1 the corners
            // are a = 13, b = 14, c = 24, d = 25, giving triangles 13, 24, 14 and 14, 24, 25. The
            // largest index is 65, the last of the 66 vertices.
            const uint16_t a = static_cast<uint16_t>(y * 11 + x);
            const uint16_t b = static_cast<uint16_t>(a + 1);
            const uint16_t c = static_cast<uint16_t>(a + 11);
            const uint16_t d = static_cast<uint16_t>(c + 1);
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    }
    bench.vertexCount = static_cast<int>(positions.size() / 3);
    bench.indexCount = static_cast<int>(triangles.size());
    bench.vertices = device.CreateVertexBuffer();
    device.UpdateVertexBuffer(bench.vertices, 0, 0, positions.size() * sizeof(float), positions.data(), 0);
    bench.indices = device.CreateIndexBuffer();
    device.UpdateIndexBuffer(bench.indices, 0, 0, triangles.size() * sizeof(uint16_t), triangles.data(), 0);
    VertexChannelsLayout layout = {};
    // Has to describe the same attribute as the raw loop's glVertexAttribPointer call: three
    // floats at offset 0.
    layout.channels[0] = {0, 0, 0, 3};
    bench.declaration = device.GetVertexDeclaration(layout);

    bench.target = BenchGLES::CreateTarget(device);
    for (int i = 0; i < kDrawsPerIteration; ++i)
    {
        bench.worlds[i].SetIdentity();
        // Each draw of an iteration gets its own offset, so successive matrices differ. The
        // largest offset, 0.099, moves the right edge to 0.999, still inside clip space.
        bench.worlds[i].SetPosition(Vector3f(0.001f * static_cast<float>(i), 0.0f, 0.0f));
    }
}

void BindTarget(DrawBench& bench)
{
    BenchGLES::SetTarget(*bench.device, bench.target);
    bench.device->BeforeDrawCall();
}

void BM_RawGLDrawElements(benchmark::State& state)
{
    DrawBench& bench = Bench();
    BindTarget(bench);
    const GLuint program = bench.program->GetGLProgram();
    const GLint mvp = glGetUniformLocation(program, "glstate_matrix_mvp");
    const GLint color = glGetUniformLocation(program, "_Color");
    const GLuint vertexBuffer = static_cast<VertexBufferGLES*>(bench.vertices)->state.buffer->GetGLName();
    const GLuint indexBuffer = static_cast<IndexBufferGLES*>(bench.indices)->state.buffer->GetGLName();
    Matrix4x4f viewProjection;
    viewProjection.SetIdentity();
    for (auto _ : state)
    {
        for (int i = 0; i < kDrawsPerIteration; ++i)
        {
            glUseProgram(program);
            // Reads the colour from the start of the value block, where setup copied it.
            glUniform4fv(color, 1, reinterpret_cast<const float*>(bench.values.data()));
            // glVertexAttribPointer captures the buffer bound to GL_ARRAY_BUFFER at the time of
            // the call, so this bind has to come before it.
            glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
            Matrix4x4f matrix;
            // viewProjection is the identity, so the product equals the world matrix; the multiply
            // still makes the raw side pay for one matrix product per draw.
            MultiplyMatrices4x4(viewProjection, bench.worlds[i], matrix);
            glUniformMatrix4fv(mvp, 1, GL_FALSE, matrix.GetPtr());
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
            glDrawElements(GL_TRIANGLES, bench.indexCount, GL_UNSIGNED_SHORT, nullptr);
        }
        // Inside the timed loop, so that an iteration counts the rendering itself and not just the
        // submission of commands.
        glFinish();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kDrawsPerIteration);
    // The raw calls went around the device's caches.
    bench.device->InvalidateState();
}

void BM_DeviceDrawBuffers(benchmark::State& state)
{
    DrawBench& bench = Bench();
    GfxDeviceGLES& device = *bench.device;
    // Comes before the target is bound, so that the binding does not rely on state remembered from
    // an earlier run.
    device.InvalidateState();
    BindTarget(bench);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetProjectionMatrix(identity);
    device.SetViewMatrix(identity);
    GfxPassPrograms pass = {};
    // The program, its parameters and its value block all have to sit at the same slot index, here
    // 1; the other slots stay null.
    pass.programs[1] = bench.program;
    pass.parameters[1] = &bench.output.GetParameters();
    const void* blocks[kGfxProgramSlotCount] = {nullptr, bench.values.data(), nullptr, nullptr, nullptr, nullptr};
    const VertexStreamSource stream = {bench.vertices, 12, 0, 0};
    const DrawBuffersRange range = {kPrimitiveTriangles, 0, bench.indexCount, 0, 0, bench.vertexCount, 1};
    for (auto _ : state)
    {
        for (int i = 0; i < kDrawsPerIteration; ++i)
        {
            device.SetShadersThreadable(pass, blocks);
            device.SetWorldMatrix(bench.worlds[i]);
            device.DrawBuffers(bench.indices, &stream, 1, &range, 1, bench.declaration,
                               bench.output.GetChannelMap());
        }
        device.FinishRendering();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kDrawsPerIteration);
}

BENCHMARK(BM_RawGLDrawElements);
BENCHMARK(BM_DeviceDrawBuffers);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    SetupDrawBench();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The two names must match the registered benchmark functions, since the ratio is looked up by
    // them.
    reporter.PrintRatio("DrawBuffers / raw GL draws", "BM_DeviceDrawBuffers", "BM_RawGLDrawElements", "at most 1.2");
    benchmark::Shutdown();
    DrawBench& bench = Bench();
    bench.device->DestroyGpuProgram(bench.program);
    BenchGLES::ReleaseTarget(*bench.device, bench.target);
    bench.device->DeleteVertexBuffer(bench.vertices);
    bench.device->DeleteIndexBuffer(bench.indices);
    DestroyGfxDevice();
    BenchGLES::ReleaseContext();
    GetMemoryManager().ThreadCleanup();
    return 0;
}
