// Runtime shaders in one run, each against a named peer:
// - the best-variant lookup of a program of 64 variants for 1,000 requested keyword sets, all
//   answers cached, against the same sets looked up in a std::unordered_map keyed by the 128-bit
//   set (target: at most 1.5 times its time);
// - `Marliq::PassState::Apply` alternating four passes of different render states (each with its
//   own GLSL program and colour value) on the OpenGL ES device, against the same program, value
//   and state calls issued raw to GL (target: at most 1.5 times their time).
// The device is made after the lookup runs, on Mesa's llvmpipe through a surfaceless context.
#include "BenchmarkSupport.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/device/GfxDeviceCreation.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "engine/gfx/shaders/DiagnosticList.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/Program.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/ShaderBuild.h"
#include "engine/gfx/shaders/SubProgram.h"
#include "engine/gfx/shaders/SubShader.h"
#include "engine/gfx/shaders/parser/ParserShader.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "platform/gles/EAGLContext.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
constexpr int kVariantCount = 64;
constexpr int kRequestCount = 1000;

// A 64-bit xorshift step: it updates the caller's state and returns it. The state must not be
// zero, since zero maps to itself. As an example, 1 becomes 8193, then 8257, then 1082269761.
uint64_t NextRandom(uint64_t& x)
{
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x;
}

// A set of a few of the 128 keywords.
ShaderKeywordSet RandomSet(uint64_t& seed, int count)
{
    // Draws can repeat, so the set holds at most `count` keywords, and fewer when the same index
    // comes up twice.
    ShaderKeywordSet set;
    for (int i = 0; i < count; ++i)
        set.Enable(static_cast<int>(NextRandom(seed) % 128));
    return set;
}

// The program is freed by main through ReleaseDeleting. The peer map only borrows the sub-program
// pointers in it, so it must not be used after that.
struct VariantBench
{
    Marliq::Program* program = nullptr;
    std::vector<ShaderKeywordSet> requests;
    std::unordered_map<ShaderKeywordSet, Marliq::SubProgram*, Marliq::ShaderKeywordSetHash> peer;
};

VariantBench& Variants()
{
    static VariantBench s_Variants;
    return s_Variants;
}

// Builds the 64 variants, draws the requests and asks for each once, so the timed lookups find
// their answers cached. Variants and requests come from one seed in sequence, so changing either
// count or the draws per set changes the sets that follow.
void SetUpVariants()
{
    VariantBench& bench = Variants();
    uint64_t seed = 0x9E3779B97F4A7C15ull;
    bench.program = new Marliq::Program(kVariantCount, 1);
    for (int i = 0; i < kVariantCount; ++i)
    {
        auto* sub = new Marliq::SubProgram("variant", nullptr);
        // Variants draw 1 to 4 keywords and requests 1 to 6, so a request often has no exact
        // variant and the program has to choose the best one.
        sub->SetKeywords(RandomSet(seed, 1 + i % 4));
        bench.program->AddSubProgram(sub);
    }
    for (int i = 0; i < kRequestCount; ++i)
        bench.requests.push_back(RandomSet(seed, 1 + i % 6));
    // Every answer cached, and the peer holding the same answers.
    for (const ShaderKeywordSet& request : bench.requests)
    {
        // Both are outputs the call requires; only the returned sub-program is kept. A request
        // drawn twice just overwrites its entry with the answer for the same set.
        ShaderKeywordSet used;
        int status = 0;
        bench.peer[request] = bench.program->FindSubProgram(request, used, status);
    }
}

void BM_BestVariantLookupCached(benchmark::State& state)
{
    VariantBench& bench = Variants();
    for (auto _ : state)
    {
        // The requests are the ones already answered in SetUpVariants. A set not asked for there
        // would bring the uncached search into the timing.
        for (const ShaderKeywordSet& request : bench.requests)
        {
            ShaderKeywordSet used;
            int status = 0;
            benchmark::DoNotOptimize(bench.program->FindSubProgram(request, used, status));
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRequestCount);
}

void BM_UnorderedMapLookup(benchmark::State& state)
{
    VariantBench& bench = Variants();
    for (auto _ : state)
    {
        for (const ShaderKeywordSet& request : bench.requests)
        {
            const auto found = bench.peer.find(request);
            // Each request was inserted during setup, so the end case isn't expected here; the
            // test keeps the peer a complete lookup.
            benchmark::DoNotOptimize(found == bench.peer.end() ? nullptr : found->second);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRequestCount);
}

BENCHMARK(BM_BestVariantLookupCached);
BENCHMARK(BM_UnorderedMapLookup);

// ---- Pass state application ----

const char* const kGlsl = "#version 300 es\n"
                          "#ifdef VERTEX\n"
                          "in highp vec4 in_POSITION0;\n"
                          "uniform highp mat4 glstate_matrix_mvp;\n"
                          "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }\n"
                          "#endif\n"
                          "#ifdef FRAGMENT\n"
                          "uniform mediump vec4 _Color;\n"
                          "out mediump vec4 outColor;\n"
                          "void main() { outColor = _Color; }\n"
                          "#endif\n";

// One pass described once for both sides: the state text goes into the shader source, and the
// colour becomes both the default of _Color and the raw uniform value.
struct PassVariant
{
    const char* state;  // the pass's state commands
    float color[4];
};
// The index ties each row to its case in ApplyRaw, where the same state is written out by hand as
// GL calls. Changing or reordering a row means changing that case too, or the two sides no longer
// do the same work.
const PassVariant kPasses[4] = {
    {"ZTest LEqual ZWrite On Cull Back", {1, 0, 0, 1}},
    {"Blend SrcAlpha OneMinusSrcAlpha ZWrite Off Cull Off", {0, 1, 0, 0.5f}},
    {"Blend One One ZTest Always ZWrite Off Cull Front", {0, 0, 1, 1}},
    {"ColorMask RGB Stencil { Ref 1 Comp Always Pass Replace }", {1, 1, 0, 1}},
};

// What the two pass benchmarks share. The pass pointers belong to the shaders, so they are valid
// only as long as those. Main takes the members down in order: sheets, shaders, device, context.
struct ApplyBench
{
    std::unique_ptr<EAGLContext> context;
    GLuint framebuffer = 0;
    GfxDeviceGLES* device = nullptr;
    std::unique_ptr<Marliq::RuntimeShader> shaders[4];
    Marliq::PropertySheet* sheets[4] = {};
    Marliq::Pass* passes[4] = {};
    GLuint rawPrograms[4] = {};
    GLint rawColorLocations[4] = {};
    // Set only once all four passes are built, so a setup that failed part way is not taken for a
    // finished one.
    bool ready = false;
};

ApplyBench& Apply()
{
    static ApplyBench s_Apply;
    return s_Apply;
}

int QuietConsole(int, const char*, va_list)
{
    return 0;
}

// The host callback that makes the GL context. Calls after the first find the context there and
// report success without making another.
bool CreateContext(int)
{
    ApplyBench& bench = Apply();
    if (bench.context == nullptr)
    {
        bench.context = EAGLContext::initWithAPI(3);
        if (bench.context == nullptr || !EAGLContext::setCurrentContext(bench.context.get()))
            return false;
        // A surfaceless context has no default framebuffer to draw to, so a 64 by 64 one is made
        // and left bound. It needs stencil bits because the fourth pass uses the stencil test.
        GLuint buffers[2] = {};
        glGenRenderbuffers(2, buffers);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 64, 64);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, 64, 64);
        glGenFramebuffers(1, &bench.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, bench.framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
    }
    return true;
}

GLuint CompileRaw(GLenum kind, const char* define)
{
    // #version must come first in a GLSL ES 3.00 source, so the define can't simply be put in
    // front: the version line is written again, the define follows, and the rest of kGlsl comes
    // after its own version line is cut off. The define then selects the vertex or the fragment
    // half.
    const std::string source = std::string("#version 300 es\n#define ") + define + "\n" +
                               std::string(kGlsl).substr(std::string("#version 300 es\n").size());
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

// Both pass benchmarks call this, and the library may run each function several times while it
// settles the iteration count. The ready flag makes the later calls return at once.
bool SetUpApply()
{
    ApplyBench& bench = Apply();
    if (bench.ready)
        return true;
    // The services go in before the device is created, so that the device can obtain its context
    // through them. The API number 3 matches the one CreateContext asks for.
    GfxHostServices host = {};
    host.getRenderingApi = [] { return 3; };
    host.createMasterGraphicsContext = &CreateContext;
    host.getCurrentGLContext = []() -> void* { return GetCurrentGLContext(); };
    SetGfxHostServices(host);
    // Silences the engine's console during setup. Each way out of this function from here on must
    // put the callback back to null, or later messages would be swallowed as well.
    SetPrintfConsoleCallback(&QuietConsole);
    bench.device = static_cast<GfxDeviceGLES*>(CreateGLESGfxDevice(4));
    if (bench.device == nullptr || !SetGfxDevice(bench.device))
    {
        SetPrintfConsoleCallback(nullptr);
        return false;
    }
    for (int i = 0; i < 4; ++i)
    {
        // For i = 1 this gives shader "Bench/1" with the default colour (0.000000, 1.000000,
        // 0.000000, 0.500000) and the blend commands inside the pass. The vertex entry carries the
        // whole GLSL text, which holds both stages behind #ifdef, so the fragment entry is only
        // the header.
        const std::string text = std::string("Shader \"Bench/") + std::to_string(i) +
                                 "\" { Properties { _Color (\"Colour\", Color) = (" +
                                 std::to_string(kPasses[i].color[0]) + ", " + std::to_string(kPasses[i].color[1]) +
                                 ", " + std::to_string(kPasses[i].color[2]) + ", " +
                                 std::to_string(kPasses[i].color[3]) + ") } SubShader { Pass { " + kPasses[i].state +
                                 " Program \"vp\" { SubProgram \"gles3 \" { \"!!GLES3\n" + kGlsl +
                                 "\" } } Program \"fp\" { SubProgram \"gles3 \" { \"!!GLES3\" } } } } }";
        Marliq::DiagnosticList diagnostics;
        Marliq::ParserShader* parsed = nullptr;
        bench.shaders[i].reset(Marliq::ParseAndBuildShader(text.data(), text.size(), parsed, diagnostics,
                                                           kGfxRendererOpenGLES3x));
        // The parsed form is handed to the caller and isn't needed after the build. Deleting it
        // before the null test frees it on the failure path too; a null pointer is fine here.
        delete parsed;
        if (bench.shaders[i] == nullptr)
        {
            SetPrintfConsoleCallback(nullptr);
            std::fprintf(stderr, "bench shader %d did not build\n", i);
            return false;
        }
        bench.sheets[i] = bench.shaders[i]->CreatePropertySheet();
        bench.passes[i] = bench.shaders[i]->GetSubShader(0)->GetPass(0);

        // The peer program is compiled from the same GLSL, so both sides switch between equivalent
        // programs.
        const GLuint program = glCreateProgram();
        const GLuint vertex = CompileRaw(GL_VERTEX_SHADER, "VERTEX");
        const GLuint fragment = CompileRaw(GL_FRAGMENT_SHADER, "FRAGMENT");
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        // An attribute binding takes effect only when the program is linked, so it has to come
        // before glLinkProgram. The uniform location below can be asked for only after the link.
        glBindAttribLocation(program, 0, "in_POSITION0");
        glLinkProgram(program);
        bench.rawPrograms[i] = program;
        bench.rawColorLocations[i] = glGetUniformLocation(program, "_Color");
    }
    SetPrintfConsoleCallback(nullptr);
    bench.ready = true;
    return true;
}

// The program, value and state calls of pass i, unfiltered.
void ApplyRaw(const ApplyBench& bench, int i)
{
    // glUniform4fv writes to the program in use, so the program must be bound first.
    glUseProgram(bench.rawPrograms[i]);
    glUniform4fv(bench.rawColorLocations[i], 1, kPasses[i].color);
    switch (i)
    {
    // Each case turns off what an earlier pass may have left on. After pass 3, for instance, this
    // one must restore the alpha write and disable the stencil test.
    case 0:
        glDisable(GL_BLEND);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_STENCIL_TEST);
        break;
    case 1:
        glEnable(GL_BLEND);
        // Blends alpha with the same factors as colour. With this pass's alpha of 0.5, the result
        // is half the source and half the target.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_STENCIL_TEST);
        break;
    case 2:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE);
        glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // A disabled depth test lets each fragment through and writes no depth, which is what
        // ZTest Always with ZWrite Off asks for.
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        glDisable(GL_STENCIL_TEST);
        break;
    default:
        glDisable(GL_BLEND);
        // ColorMask RGB leaves alpha unwritten. The pass names no depth, cull or blend state, so
        // the calls below set the defaults: less-or-equal with depth writes, back faces culled, no
        // blending.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glEnable(GL_STENCIL_TEST);
        glStencilFuncSeparate(GL_FRONT_AND_BACK, GL_ALWAYS, 1, 255);
        // Setting the front operation is enough because this pass culls back faces. Where stencil
        // and depth tests pass, the reference value 1 is written.
        glStencilOpSeparate(GL_FRONT, GL_KEEP, GL_KEEP, GL_REPLACE);
        glStencilMask(255);
        break;
    }
}

void BM_RawGLPassCalls(benchmark::State& state)
{
    // Setup runs ahead of the timed loop, so it isn't measured. When it fails the run is marked as
    // an error and yields no time, and main then prints that the ratio was not measured.
    if (!SetUpApply())
    {
        state.SkipWithError("no GL device");
        return;
    }
    const ApplyBench& bench = Apply();
    for (auto _ : state)
    {
        for (int i = 0; i < 4; ++i)
            ApplyRaw(bench, i);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 4);
}

void BM_PassStateApply(benchmark::State& state)
{
    if (!SetUpApply())
    {
        state.SkipWithError("no GL device");
        return;
    }
    ApplyBench& bench = Apply();
    for (auto _ : state)
    {
        // Going round four different passes makes each Apply change the program, the colour and
        // the render state. Repeating one pass would let a device that skips unchanged state do
        // almost nothing.
        for (int i = 0; i < 4; ++i)
            benchmark::DoNotOptimize(bench.passes[i]->Apply(0, bench.sheets[i]));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 4);
}

BENCHMARK(BM_RawGLPassCalls);
BENCHMARK(BM_PassStateApply);
} // namespace

int main(int argc, char** argv)
{
    // The main thread, the built-in shader names and the runtime statics are set up in this order
    // before SetUpVariants makes the first shader objects.
    InitializeEngineMainThread();
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    SetUpVariants();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (!reporter.PrintRatio("best-variant lookup (64 variants, 1,000 sets, cached) / std::unordered_map",
                             "BM_BestVariantLookupCached", "BM_UnorderedMapLookup", "at most 1.5"))
        std::printf("ratio best-variant lookup: not measured\n");
    if (!reporter.PrintRatio("PassState::Apply (four states) / raw GL calls", "BM_PassStateApply",
                             "BM_RawGLPassCalls", "at most 1.5"))
        std::printf("ratio PassState::Apply: not measured\n");
    benchmark::Shutdown();
    ApplyBench& bench = Apply();
    for (int i = 0; i < 4; ++i)
    {
        // The sheets and shaders are null if the pass benchmarks were filtered out or their setup
        // failed, so the teardown has to cope with both.
        if (bench.sheets[i] != nullptr)
            bench.sheets[i]->Release(bench.sheets[i]->GetMemoryLabel());
        // Done by hand because the holder is a function static: left alone, the shaders would be
        // destroyed after main returns, when the device and the context are already gone.
        bench.shaders[i].reset();
    }
    Variants().program->ReleaseDeleting();
    if (bench.device != nullptr)
        DestroyGfxDevice();
    // The context is released from the thread before it is freed, and only after the device that
    // used it has been destroyed.
    EAGLContext::setCurrentContext(nullptr);
    bench.context.reset();
    return 0;
}
