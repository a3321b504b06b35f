// The OpenGL ES layer's cached state setters against the same GL calls made unfiltered, on
// Mesa's llvmpipe through a surfaceless EGL context. One run of 1,000 state sets of which 90 %
// repeat the value already set (capabilities, cull mode, framebuffer and program bindings).
// Prints, after the table, the cached time relative to the unfiltered one (target: at most
// 0.5) and the GL calls each path makes per set.
#include "BenchmarkSupport.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/gles/GLDispatchGLES.h"
#include "engine/gfx/gles/GLTranslationTablesGLES.h"
#include "platform/gles/EAGLContext.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace
{
// Sends one fixed list of 1,000 state sets to GL twice, through GLDispatchGLES and by direct GL
// calls, and compares the two in time and in number of GL calls. Setup makes the context, the
// framebuffers, the dispatch, the programs and the list, and keeps them in the object that Bench
// returns. ApplyCached and ApplyUnfiltered replay the list, so both paths see the same values in
// the same order. main takes the call counts before the timed runs, with counting functions in the
// dispatch's slots only for that time. The context has to stay current from Setup until the
// dispatch is gone.
constexpr int kSetCount = 1000;

// MakeSets casts a number from 0 to 3 to this type, so the values must run from 0 without gaps. A
// new kind needs a larger modulus there and a case in both Apply functions.
enum class SetKind : uint8_t
{
    Capability,
    CullMode,
    Framebuffer,
    Program,
};

// Holds indices, not GL names, so the list can be built without GL. `target` picks a capability
// and stays 0 for the other kinds; `value` is 0 or 1, or 0 to 2 for the cull mode. {Capability, 2,
// 1} enables kCapabilities[2], the scissor test.
struct StateSet
{
    SetKind kind;
    int target;
    int value;
};

const int kCapabilities[4] = {kGLCapBlend, kGLCapDepthTest, kGLCapScissorTest, kGLCapPolygonOffsetFill};

// Members are destroyed in reverse order, so the dispatch goes before the context it makes its
// calls in. Keep `context` declared first.
struct BenchGL
{
    std::unique_ptr<EAGLContext> context;
    std::unique_ptr<GLDispatchGLES> dispatch;
    GLuint framebuffers[2] = {};
    GLuint programs[2] = {};
    std::vector<StateSet> sets;
};

BenchGL& Bench()
{
    static BenchGL s_Bench;
    return s_Bench;
}

int QuietConsole(int, const char*, va_list)
{
    return 0;
}

// `red` only makes the two sources differ: 0.0f is printed as vec4(0.0) and 1.0f as vec4(1.0).
// Setup thus gets two separate programs to switch between.
uint32_t LinkedProgram(GLDispatchGLES& dispatch, float red)
{
    const char* vertex = "#version 300 es\nin vec4 p;\nvoid main() { gl_Position = p; }\n";
    char fragment[256];
    std::snprintf(fragment, sizeof(fragment),
                  "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(%.1f); }\n", red);
    uint32_t vs = dispatch.CreateShader(kGLStageVertex, vertex);
    uint32_t fs = dispatch.CreateShader(kGLStageFragment, fragment);
    dispatch.CheckShader(vs);
    dispatch.CheckShader(fs);
    uint32_t program = dispatch.CreateProgram(vs, 0, 0, 0, fs);
    dispatch.LinkProgram(program);
    dispatch.CheckProgram(program);
    // The shaders are needed only up to the link; the program keeps its own linked code.
    dispatch.DeleteShader(vs);
    dispatch.DeleteShader(fs);
    return program;
}

// 1,000 sets; nine in ten ask for the value the previous set of that kind left.
std::vector<StateSet> MakeSets()
{
    std::vector<StateSet> sets;
    int capability[4] = {0, 0, 0, 0};
    int cull = 2;
    int framebuffer = 0;
    int program = 0;
    // A xorshift generator with a fixed seed gives the same list on every run, so results can be
    // compared. The seed must not be 0, because the shifts and xors would then return 0 for ever.
    uint32_t x = 2463534242u;
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    for (int index = 0; index < kSetCount; ++index)
    {
        // Drawn before the kind, and for every set. Changing the order or number of draws gives a
        // different list, and so different call counts.
        const bool change = next() % 10 == 0;
        const SetKind kind = static_cast<SetKind>(next() % 4);
        StateSet set{kind, 0, 0};
        switch (kind)
        {
        case SetKind::Capability:
            set.target = static_cast<int>(next() % 4);
            if (change)
                capability[set.target] ^= 1;
            set.value = capability[set.target];
            break;
        case SetKind::CullMode:
            // The mode steps 2, 0, 1, 2, so changes pass through culling off (0) as well as front
            // (1) and back (2).
            if (change)
                cull = (cull + 1) % 3;
            set.value = cull;
            break;
        case SetKind::Framebuffer:
            if (change)
                framebuffer ^= 1;
            set.value = framebuffer;
            break;
        case SetKind::Program:
            if (change)
                program ^= 1;
            set.value = program;
            break;
        }
        sets.push_back(set);
    }
    return sets;
}

void Setup()
{
    BenchGL& bench = Bench();
    bench.context = EAGLContext::initWithAPI(3);
    if (bench.context == nullptr || !EAGLContext::setCurrentContext(bench.context.get()))
    {
        std::fprintf(stderr, "no GL context\n");
        std::exit(1);
    }
    // The context has no window surface, so each framebuffer gets a colour buffer of its own.
    // Nothing is drawn into them; they are there to be bound.
    for (GLuint& framebuffer : bench.framebuffers)
    {
        GLuint renderbuffer = 0;
        glGenRenderbuffers(1, &renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 64, 64);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, bench.framebuffers[0]);
    SetPrintfConsoleCallback(&QuietConsole);
    bench.dispatch = std::make_unique<GLDispatchGLES>();
    bench.dispatch->Init(2);
    // Bound again so that ResetState runs with a known framebuffer, whatever binding Init left
    // behind.
    glBindFramebuffer(GL_FRAMEBUFFER, bench.framebuffers[0]);
    bench.dispatch->ResetState();
    bench.programs[0] = LinkedProgram(*bench.dispatch, 0.0f);
    bench.programs[1] = LinkedProgram(*bench.dispatch, 1.0f);
    SetPrintfConsoleCallback(nullptr);
    bench.sets = MakeSets();
}

// Hands every set to the dispatch, repeats included; leaving out the repeats is the dispatch's
// work and is what gets measured. Its cases must ask for the same state as those of
// ApplyUnfiltered, or the ratio compares different work.
void ApplyCached(GLDispatchGLES& dispatch, const BenchGL& bench, const StateSet& set)
{
    switch (set.kind)
    {
    case SetKind::Capability:
        if (set.value != 0)
            dispatch.Enable(kCapabilities[set.target]);
        else
            dispatch.Disable(kCapabilities[set.target]);
        break;
    case SetKind::CullMode:
        dispatch.SetCullMode(set.value);
        break;
    case SetKind::Framebuffer:
        dispatch.BindFramebuffer(0, bench.framebuffers[set.value]);
        break;
    case SetKind::Program:
        dispatch.UseProgram(bench.programs[set.value], false);
        break;
    }
}

// The GL calls the cached setter makes for a change, made for every set. Returns the call count.
int ApplyUnfiltered(const BenchGL& bench, const StateSet& set)
{
    switch (set.kind)
    {
    case SetKind::Capability:
        if (set.value != 0)
            glEnable(GLCapabilityEnum(kCapabilities[set.target]));
        else
            glDisable(GLCapabilityEnum(kCapabilities[set.target]));
        return 1;
    case SetKind::CullMode:
        // Culling off takes one call, as the face does not matter then. Modes 1 and 2 need the
        // face and the enable, hence the count of 2.
        if (set.value == 0)
        {
            glDisable(GL_CULL_FACE);
            return 1;
        }
        glCullFace(set.value == 1 ? GL_FRONT : GL_BACK);
        glEnable(GL_CULL_FACE);
        return 2;
    case SetKind::Framebuffer:
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, bench.framebuffers[set.value]);
        return 1;
    case SetKind::Program:
        glUseProgram(bench.programs[set.value]);
        return 1;
    }
    return 0;
}

void BM_UnfilteredGLStateSets(benchmark::State& state)
{
    const BenchGL& bench = Bench();
    for (auto _ : state)
    {
        for (const StateSet& set : bench.sets)
            ApplyUnfiltered(bench, set);
    }
    // Counts single sets, not passes over the list: 50 iterations report 50,000 items.
    state.SetItemsProcessed(int64_t(state.iterations()) * kSetCount);
}

void BM_CachedGLStateSets(benchmark::State& state)
{
    BenchGL& bench = Bench();
    GLDispatchGLES& dispatch = *bench.dispatch;
    for (auto _ : state)
    {
        // Each pass begins with the values the last one ended on, so the first set of a kind may
        // be a change even where the list meant a repeat.
        for (const StateSet& set : bench.sets)
            ApplyCached(dispatch, bench, set);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSetCount);
}

BENCHMARK(BM_UnfilteredGLStateSets);
BENCHMARK(BM_CachedGLStateSets);

// Counts the calls through the dispatch's state slots while the cached path runs the sets once.
int g_CountedCalls = 0;
// The dispatch's own pointers, which the counting functions call through. They must be filled
// before any counting function is installed.
void* g_RealSlots[kGLSlotCount];
// Has the signature and calling convention of glEnable, because the dispatch calls it through the
// same untyped slot. It forwards the call, so GL state still changes as usual. The other counting
// functions work the same way.
void GL_APIENTRY CountEnable(GLenum cap)
{
    ++g_CountedCalls;
    reinterpret_cast<decltype(&glEnable)>(g_RealSlots[kGL_Enable])(cap);
}
void GL_APIENTRY CountDisable(GLenum cap)
{
    ++g_CountedCalls;
    reinterpret_cast<decltype(&glDisable)>(g_RealSlots[kGL_Disable])(cap);
}
void GL_APIENTRY CountCullFace(GLenum face)
{
    ++g_CountedCalls;
    reinterpret_cast<decltype(&glCullFace)>(g_RealSlots[kGL_CullFace])(face);
}
void GL_APIENTRY CountBindFramebuffer(GLenum target, GLuint name)
{
    ++g_CountedCalls;
    reinterpret_cast<decltype(&glBindFramebuffer)>(g_RealSlots[kGL_BindFramebuffer])(target, name);
}
void GL_APIENTRY CountUseProgram(GLuint program)
{
    ++g_CountedCalls;
    reinterpret_cast<decltype(&glUseProgram)>(g_RealSlots[kGL_UseProgram])(program);
}

// Only the five slots replaced here are counted, which covers the kinds of state in the list. With
// 150 counted calls the result is 150 / 1000 = 0.150.
double CachedCallsPerSet()
{
    BenchGL& bench = Bench();
    GLDispatchGLES& dispatch = *bench.dispatch;
    for (int slot = 0; slot < kGLSlotCount; ++slot)
        g_RealSlots[slot] = dispatch.slots[slot];
    dispatch.slots[kGL_Enable] = reinterpret_cast<void*>(&CountEnable);
    dispatch.slots[kGL_Disable] = reinterpret_cast<void*>(&CountDisable);
    dispatch.slots[kGL_CullFace] = reinterpret_cast<void*>(&CountCullFace);
    dispatch.slots[kGL_BindFramebuffer] = reinterpret_cast<void*>(&CountBindFramebuffer);
    dispatch.slots[kGL_UseProgram] = reinterpret_cast<void*>(&CountUseProgram);
    g_CountedCalls = 0;
    for (const StateSet& set : bench.sets)
        ApplyCached(dispatch, bench, set);
    // Without this the timed runs would go through the counting functions and pay for them.
    for (int slot = 0; slot < kGLSlotCount; ++slot)
        dispatch.slots[slot] = g_RealSlots[slot];
    return double(g_CountedCalls) / kSetCount;
}

// Lies between 1 and 2, since only a set that turns culling on makes two calls: 170 of those in
// 1,000 sets give 1.170.
double UnfilteredCallsPerSet()
{
    const BenchGL& bench = Bench();
    int calls = 0;
    for (const StateSet& set : bench.sets)
        calls += ApplyUnfiltered(bench, set);
    return double(calls) / kSetCount;
}
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    Setup();
    const double unfilteredCalls = UnfilteredCallsPerSet();
    // The cached path starts from the state the unfiltered pass left: one pass to settle it.
    CachedCallsPerSet();
    // This pass starts from the end of the list, as a repeated timed pass does, so its count is
    // the one to print.
    const double cachedCalls = CachedCallsPerSet();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must match the benchmark functions' names. The line is left out when the reporter
    // has no ratio to give.
    if (const std::optional<double> ratio = reporter.Ratio("BM_CachedGLStateSets", "BM_UnfilteredGLStateSets"))
        std::printf("ratio cached state sets / unfiltered GL calls: %.3f (target at most 0.5)\n", *ratio);
    std::printf("GL calls per state set: cached %.3f, unfiltered %.3f\n", cachedCalls, unfilteredCalls);
    benchmark::Shutdown();
    // The dispatch goes while its context is still current; only then is the context released and
    // destroyed.
    Bench().dispatch.reset();
    EAGLContext::setCurrentContext(nullptr);
    Bench().context.reset();
    GetMemoryManager().ThreadCleanup();
    return 0;
}
