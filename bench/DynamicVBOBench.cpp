// 1,000 quads a frame through the device's dynamic vertex buffer (`DynamicVBO::Reserve` of 4,000
// quad vertices, written, `Commit` turning them into 6,000 triangle indices, `Draw`) against the
// same vertex and index bytes uploaded and drawn with raw GL calls (glBufferData of both
// buffers, the attribute pointers, glDrawElements), on Mesa's llvmpipe through a surfaceless EGL
// context, into a 128x128 render texture; every iteration is one frame and waits for the GPU.
// Prints, after the table, the device's time relative to the raw calls (target: at most 1.3).
#include "BenchmarkSupport.h"
#include "GLESBenchDevice.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/gfx/device/DynamicVBO.h"
#include "engine/gfx/device/GfxDeviceCreation.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/device/VertexDeclarationCache.h"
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
// Draws the same coloured quads each frame through raw GL buffers and through DynamicVBO, with
// WriteQuads producing the vertex bytes for both. The raw side also writes its own indices and
// uploads both arrays, while the device side writes straight into reserved memory and gets its
// indices from Commit. SetupBench has to run first, because the device, program, target and quad
// positions all live in the one QuadBench. A device frame keeps a fixed order: BeginFrame, bind,
// Reserve, write, Commit, Draw, then the wait and the two end-of-frame calls. A pixel is read back
// at the end, so a run that drew nothing is reported as an error.
constexpr int kQuads = 1000;
constexpr int kStride = 16; // position (3 floats) and a 4-byte colour

// Both stages share one text and are told apart by the VERTEX and FRAGMENT defines. in_POSITION0
// is a vec4 fed with three floats; GL fills the missing w with 1.
const char* const kQuadSnippet = "#version 300 es\n"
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

struct QuadBench
{
    GfxDeviceGLES* device = nullptr;
    CreateGpuProgramOutput output;
    GlslGpuProgramGLES* program = nullptr;
    RenderSurfaceBase* target = nullptr;
    // Two floats per quad, x then y, so quad q is found at 2q and 2q + 1.
    std::vector<float> corners;
};

QuadBench& Bench()
{
    static QuadBench s_Bench;
    return s_Bench;
}

// The frame's quads: 4 vertices each, corner order (0,0) (0,h) (w,h) (w,0), the winding that faces
// the viewer in the device's render textures.
void WriteQuads(const QuadBench& bench, uint8_t* out, uint32_t colour)
{
    // The caller must provide kQuads * 4 * kStride = 64,000 writable bytes at out; nothing here
    // checks the size.
    for (int q = 0; q < kQuads; ++q)
    {
        const float x = bench.corners[static_cast<size_t>(q) * 2];
        const float y = bench.corners[static_cast<size_t>(q) * 2 + 1];
        const float corners[4][3] = {{x, y, 0}, {x, y + 0.06f, 0}, {x + 0.04f, y + 0.06f, 0}, {x + 0.04f, y, 0}};
        for (const float* c : corners)
        {
            // Copying bytes avoids any alignment demand on out, which is only a byte pointer.
            std::memcpy(out, c, 12);
            std::memcpy(out + 12, &colour, 4);
            out += kStride;
        }
    }
}

void SetupBench()
{
    QuadBench& bench = Bench();
    bench.device = BenchGLES::CreateDevice();
    bench.output.name = "Bench/DynamicVBO";
    bench.program = static_cast<GlslGpuProgramGLES*>(CreateGlslGpuProgramGLES(kQuadSnippet, bench.output));
    if (bench.program == nullptr || !bench.program->IsSupported())
    {
        // Ends the process here, so the benchmarks can use the program without checking it again.
        std::fprintf(stderr, "the quad program did not build\n");
        std::exit(1);
    }
    bench.target = BenchGLES::CreateTarget(*bench.device);
    // 1,000 small quads spread over the target: x, y of their lower-left corners.
    for (int q = 0; q < kQuads; ++q)
    {
        // 40 columns by 25 rows, spaced 0.0475 and 0.076 apart, so quads of 0.04 by 0.06 never
        // overlap. Quad 41 is column 1, row 1 and starts at (-0.9025, -0.874).
        bench.corners.push_back(-0.95f + 1.9f * static_cast<float>(q % 40) / 40.0f);
        bench.corners.push_back(-0.95f + 1.9f * static_cast<float>(q / 40) / 25.0f);
    }
}

void BindTarget(QuadBench& bench)
{
    BenchGLES::BindTargetWithProgram(*bench.device, bench.target, bench.program, bench.output);
}

void BM_RawGLBufferDataDrawElements(benchmark::State& state)
{
    QuadBench& bench = Bench();
    BindTarget(bench);
    const GLuint program = bench.program->GetGLProgram();
    const GLint mvp = glGetUniformLocation(program, "glstate_matrix_mvp");
    GLuint buffers[2] = {};
    glGenBuffers(2, buffers);
    std::vector<uint8_t> vertices(static_cast<size_t>(kQuads) * 4 * kStride);
    std::vector<uint16_t> indices(static_cast<size_t>(kQuads) * 6);
    Matrix4x4f identity;
    identity.SetIdentity();
    uint32_t frame = 0;
    for (auto _ : state)
    {
        // The low byte of the colour changes with every frame and wraps after 256, so consecutive
        // uploads differ; the top byte stays at 0xFF.
        WriteQuads(bench, vertices.data(), 0xFF000000u | (frame++ & 0xFFu));
        for (int q = 0; q < kQuads; ++q)
        {
            // The highest index is 999 * 4 + 3 = 3999, well within 16 bits. Quad 2 has k = 8 and
            // becomes the triangles 8, 9, 10 and 8, 10, 11.
            const auto k = static_cast<uint16_t>(q * 4);
            const uint16_t six[6] = {k, static_cast<uint16_t>(k + 1), static_cast<uint16_t>(k + 2),
                                     k, static_cast<uint16_t>(k + 2), static_cast<uint16_t>(k + 3)};
            std::memcpy(&indices[static_cast<size_t>(q) * 6], six, sizeof(six));
        }
        glUseProgram(program);
        // The corners are already in clip space, so the identity matrix is enough.
        glUniformMatrix4fv(mvp, 1, GL_FALSE, identity.GetPtr());
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size()), vertices.data(), GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(),
                     GL_DYNAMIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
        glEnableVertexAttribArray(1);
        // The colour follows the 12 position bytes. GL_TRUE normalises each byte, so 255 reaches
        // the shader as 1.0. Locations 0 and 1 must be those the program has for position and
        // colour.
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride, reinterpret_cast<const void*>(12));
        glDrawElements(GL_TRIANGLES, kQuads * 6, GL_UNSIGNED_SHORT, nullptr);
        glFinish();
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDeleteBuffers(2, buffers);
    state.SetItemsProcessed(int64_t(state.iterations()) * kQuads);
    // The calls above changed the program, buffer and attribute bindings without the device seeing
    // it, so its cached state no longer matches GL.
    bench.device->InvalidateState();
}

void BM_DynamicVBOQuads(benchmark::State& state)
{
    QuadBench& bench = Bench();
    GfxDeviceGLES& device = *bench.device;
    VertexChannelsLayout layout = {};
    layout.channels[0] = {0, 0, 0, 3};
    // The colour is channel 2, four components at byte 12, matching the layout that WriteQuads
    // produces.
    layout.channels[2] = {0, 12, 2, 4};
    VertexDeclaration* declaration = device.GetVertexDeclaration(layout);
    uint32_t frame = 0;
    for (auto _ : state)
    {
        device.BeginFrame();
        BindTarget(bench);
        DynamicVBO& vbo = device.GetDynamicVBO();
        DynamicVBOWriteHandle handle;
        // No indices are requested, as the quads' indices are made at Commit. SkipWithError only
        // marks the run as failed; the break is what keeps the code below from using a handle that
        // was not filled.
        if (!vbo.Reserve(kStride, kQuads * 4, 0, kPrimitiveQuads, handle))
        {
            state.SkipWithError("the reservation failed");
            break;
        }
        // Writes directly into the reserved memory, filling exactly the 4,000 vertices that were
        // asked for and are committed next.
        WriteQuads(bench, handle.vertices, 0xFF000000u | (frame++ & 0xFFu));
        vbo.Commit(handle, kQuads * 4, 0);
        vbo.Draw(handle, bench.output.GetChannelMap(), declaration);
        device.FinishRendering();
        device.EndFrame();
        device.FinishDynamicVBOFrame();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kQuads);
    // Binds the target once more after the last frame, so that the pixel below is read from it.
    BindTarget(bench);
    // The first quad spans -0.95 to -0.91 in x and -0.95 to -0.89 in y. On 128 pixels that is
    // about 3.2 to 5.8 and 3.2 to 7.0, so the centre of pixel (4, 4) lies within it.
    if (!BenchGLES::PixelWasDrawn(device, 4, 4)) // inside the first quad
        state.SkipWithError("the quads drew nothing");
}

BENCHMARK(BM_RawGLBufferDataDrawElements);
BENCHMARK(BM_DynamicVBOQuads);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    SetupBench();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("DynamicVBO quads / raw GL uploads and draws", "BM_DynamicVBOQuads",
                        "BM_RawGLBufferDataDrawElements", "at most 1.3");
    benchmark::Shutdown();
    QuadBench& bench = Bench();
    bench.device->DestroyGpuProgram(bench.program);
    BenchGLES::ReleaseTarget(*bench.device, bench.target);
    DestroyGfxDevice();
    BenchGLES::ReleaseContext();
    GetMemoryManager().ThreadCleanup();
    return 0;
}
