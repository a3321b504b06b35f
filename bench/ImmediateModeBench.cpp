// Immediate mode of the OpenGL ES device (`ImmediateBegin`, 768 `ImmediateVertex` calls with a
// colour each, `ImmediateEnd`: one full 768-vertex batch) against the same 88-byte vertices
// written into memory and drawn with raw GL calls (glBufferSubData, the attribute pointers,
// glDrawArrays), on Mesa's llvmpipe through a surfaceless EGL context. One run; every iteration
// (one device frame) draws 20 batches of small triangles into a 128x128 render texture and waits for the GPU.
// Prints, after the table, the device's time relative to the raw calls (target: at most 1.3).
#include "BenchmarkSupport.h"
#include "GLESBenchDevice.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/gfx/device/GfxDeviceCreation.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "engine/gfx/gles/GlslGpuProgramGLES.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
// One iteration draws 20 x 768 = 15,360 vertices, and a batch holds 256 triangles.
constexpr int kBatchesPerIteration = 20;
constexpr int kBatchVertices = 768;
// The raw path repeats this layout as the literals 88 (stride) and 24 (colour offset) in its
// attribute pointers, so a change here has to be carried over there.
constexpr int kVertexFloats = 22; // 88 bytes

// Both stages share one source and are selected by the VERTEX and FRAGMENT defines. The inputs
// carry no explicit locations, while the raw path feeds position through attribute 0 and colour
// through attribute 1, so it relies on the program being linked with those numbers.
const char* const kImmediateSnippet = "#version 300 es\n"
                                      "#ifdef VERTEX\n"
                                      "in highp vec4 in_POSITION0;\n"
                                      "in mediump vec4 in_COLOR0;\n"
                                      "out mediump vec4 color;\n"
                                      "uniform highp mat4 glstate_matrix_mvp;\n"
                                      "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; color = in_COLOR0; }\n"
                                      "#endif\n"
                                      "#ifdef FRAGMENT\n"
                                      "in mediump vec4 color;\n"
                                      "out mediump vec4 outColor;\n"
                                      "void main() { outColor = color; }\n"
                                      "#endif\n";

// Holds plain pointers and has no destructor, so main releases the program, target and device
// itself. The output must live as long as the drawing does, because each ImmediateBegin is given
// the address of its channel map.
struct ImmediateBench
{
    GfxDeviceGLES* device = nullptr;
    CreateGpuProgramOutput output;
    GlslGpuProgramGLES* program = nullptr;
    RenderSurfaceBase* target = nullptr;
    // Small triangles spread over the target: x, y per vertex.
    std::vector<float> positions;
};

// The benchmark functions receive only their State, so they reach the shared device and geometry
// through this single instance.
ImmediateBench& Bench()
{
    static ImmediateBench s_Bench;
    return s_Bench;
}

void SetupBench()
{
    ImmediateBench& bench = Bench();
    bench.device = BenchGLES::CreateDevice();
    bench.output.name = "Bench/Immediate";
    bench.program = static_cast<GlslGpuProgramGLES*>(CreateGlslGpuProgramGLES(kImmediateSnippet, bench.output));
    // Stops before any benchmark is run, since neither path can draw without this program.
    if (bench.program == nullptr || !bench.program->IsSupported())
    {
        std::fprintf(stderr, "the immediate program did not build\n");
        std::exit(1);
    }
    bench.target = BenchGLES::CreateTarget(*bench.device);
    for (int t = 0; t < kBatchVertices / 3; ++t)
    {
        // The triangles form a 16 x 16 grid. Triangle 17 is column 1, row 1 and starts at -0.95 +
        // 1.9 / 16 = -0.83125 on both axes. The last cell reaches 0.83125 + 0.05 = 0.88125, so
        // with an identity matrix everything stays inside clip space, and the 0.11875 spacing
        // keeps triangles 0.05 wide from overlapping.
        const float x = -0.95f + 1.9f * static_cast<float>(t % 16) / 16.0f;
        const float y = -0.95f + 1.9f * static_cast<float>(t / 16) / 16.0f;
        const float corners[3][2] = {{x, y}, {x, y + 0.05f}, {x + 0.05f, y}};
        for (const float* c : corners)
        {
            bench.positions.push_back(c[0]);
            bench.positions.push_back(c[1]);
        }
    }
}

void BindTarget(ImmediateBench& bench)
{
    BenchGLES::BindTargetWithProgram(*bench.device, bench.target, bench.program, bench.output);
}

void BM_RawGLBufferSubDataDrawArrays(benchmark::State& state)
{
    ImmediateBench& bench = Bench();
    BindTarget(bench);
    const GLuint program = bench.program->GetGLProgram();
    // Looked up once, outside the timing; only setting the uniform is part of each batch.
    const GLint mvp = glGetUniformLocation(program, "glstate_matrix_mvp");
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Reserves 768 x 88 = 67,584 bytes without contents; every batch then overwrites the whole
    // range.
    glBufferData(GL_ARRAY_BUFFER, kBatchVertices * kVertexFloats * 4, nullptr, GL_DYNAMIC_DRAW);
    // Zeroed once here. The loop writes floats 0 to 2 and 6 to 9 of each vertex, so the other
    // fifteen stay zero but are still uploaded, which keeps the upload at the full 88 bytes per
    // vertex.
    std::vector<float> vertices(static_cast<size_t>(kBatchVertices) * kVertexFloats, 0.0f);
    Matrix4x4f identity;
    identity.SetIdentity();
    for (auto _ : state)
    {
        for (int batch = 0; batch < kBatchesPerIteration; ++batch)
        {
            // Gives each batch its own colour: batch 5 has shade 0.25 and is drawn with (0.25,
            // 0.75, 0, 1).
            const float shade = static_cast<float>(batch) / kBatchesPerIteration;
            for (int v = 0; v < kBatchVertices; ++v)
            {
                float* out = vertices.data() + static_cast<size_t>(v) * kVertexFloats;
                out[0] = bench.positions[static_cast<size_t>(v) * 2];
                out[1] = bench.positions[static_cast<size_t>(v) * 2 + 1];
                out[2] = 0.0f;
                // Float 6 is byte 24, the offset given to attribute 1 below.
                out[6] = shade;
                out[7] = 1.0f - shade;
                out[8] = 0.0f;
                out[9] = 1.0f;
            }
            glUseProgram(program);
            glUniformMatrix4fv(mvp, 1, GL_FALSE, identity.GetPtr());
            glBindBuffer(GL_ARRAY_BUFFER, buffer);
            glBufferSubData(GL_ARRAY_BUFFER, 0, kBatchVertices * kVertexFloats * 4, vertices.data());
            glEnableVertexAttribArray(0);
            // Only three components are supplied for a vec4 input; GL fills the missing w with 1,
            // which the matrix product needs for a position.
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 88, nullptr);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 88, reinterpret_cast<const void*>(24));
            glDrawArrays(GL_TRIANGLES, 0, kBatchVertices);
        }
        // Waits for the GPU inside the iteration, so the time covers the drawing and not just the
        // queuing of commands.
        glFinish();
    }
    glDeleteBuffers(1, &buffer);
    // Items are vertices, counted the same way in both benchmarks, so their items-per-second
    // figures can be compared directly.
    state.SetItemsProcessed(int64_t(state.iterations()) * kBatchesPerIteration * kBatchVertices);
    // The raw calls went around the device's caches.
    bench.device->InvalidateState();
}

void BM_DeviceImmediateMode(benchmark::State& state)
{
    ImmediateBench& bench = Bench();
    GfxDeviceGLES& device = *bench.device;
    BindTarget(bench);
    for (auto _ : state)
    {
        // One frame per iteration: the device's buffer pool recycles at frame ends.
        device.BeginFrame();
        // Runs once per frame and is therefore part of the device's time, whereas the raw
        // benchmark binds once before its loop.
        BindTarget(bench);
        for (int batch = 0; batch < kBatchesPerIteration; ++batch)
        {
            const float shade = static_cast<float>(batch) / kBatchesPerIteration;
            device.ImmediateBegin(kPrimitiveTriangles, &bench.output.GetChannelMap());
            for (int v = 0; v < kBatchVertices; ++v)
            {
                // The colour is constant within a batch but is sent for every vertex, matching the
                // raw loop, which also stores it in each vertex.
                device.ImmediateColor(shade, 1.0f - shade, 0.0f, 1.0f);
                device.ImmediateVertex(bench.positions[static_cast<size_t>(v) * 2],
                                       bench.positions[static_cast<size_t>(v) * 2 + 1], 0.0f);
            }
            device.ImmediateEnd();
        }
        // The counterpart of glFinish in the raw loop; it has to stay inside the iteration for the
        // two times to be comparable.
        device.FinishRendering();
        device.EndFrame();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kBatchesPerIteration * kBatchVertices);
    // The batches must have reached the target for the timing to mean anything.
    BindTarget(bench);
    // The first triangle starts at -0.95, which is pixel 3.2 of 128, and its legs are 3.2 pixels
    // long. The centre of pixel (4, 3) lies 1.3 and 0.3 from that corner, a sum below 3.2 and so
    // inside the triangle.
    if (!BenchGLES::PixelWasDrawn(device, 4, 3)) // inside the first triangle
        state.SkipWithError("the immediate batches drew nothing");
}

// The raw benchmark runs first and ends by invalidating the device's cached state, so the device
// benchmark after it does not depend on what the raw calls left bound.
BENCHMARK(BM_RawGLBufferSubDataDrawArrays);
BENCHMARK(BM_DeviceImmediateMode);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    // Needs the engine initialised, and must come before the benchmarks run, as they use the
    // device, program and positions without checking them.
    SetupBench();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("Immediate mode / raw GL uploads and draws", "BM_DeviceImmediateMode",
                        "BM_RawGLBufferSubDataDrawArrays", "at most 1.3");
    benchmark::Shutdown();
    ImmediateBench& bench = Bench();
    // Teardown runs in reverse order of dependency: the program and target go while their device
    // exists, the device while its GL context exists, and the thread's memory cleanup follows once
    // these have been released.
    bench.device->DestroyGpuProgram(bench.program);
    BenchGLES::ReleaseTarget(*bench.device, bench.target);
    DestroyGfxDevice();
    BenchGLES::ReleaseContext();
    GetMemoryManager().ThreadCleanup();
    return 0;
}
