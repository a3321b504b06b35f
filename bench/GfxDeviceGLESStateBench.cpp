// The OpenGL ES device's per-draw state sets (blend, depth and raster states and two texture
// bindings) against the same GL calls made unfiltered, on Mesa's llvmpipe through a surfaceless
// EGL context. One run of 1,000 draws' worth of sets, of which 90 % repeat what the previous draw
// set. Prints, after the table, the device's time relative to the unfiltered one (target: at most
// 0.5) and the GL calls each path makes per draw.
#include "BenchmarkSupport.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/device/GfxDeviceCreation.h"
#include "engine/gfx/device/GfxDeviceStates.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/gles/FramebufferGLES.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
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
// Measures what the device's state filtering saves: the states of 1,000 draws are set through
// GfxDeviceGLES and by direct GL calls, with no draw issued. Setup creates the device, two
// variants of each state, four textures and the list of draws, all kept in the object that Bench
// returns. SetThroughDevice and SetUnfiltered turn an entry of the list into the same GL state,
// one by way of the device and one directly. main counts the calls of both first, then times them,
// and deletes the device before its context.
constexpr int kDrawCount = 1000;

// The full state of one draw, as indices into the arrays of BenchDevice. Blend, depth and raster
// are 0 or 1; textures[0] is 0 or 2 and textures[1] is 1 or 3, so the two units never share a
// texture.
struct DrawSets
{
    int blend;
    int depth;
    int raster;
    int textures[2];
};

struct BenchDevice
{
    std::unique_ptr<EAGLContext> context;
    GLuint framebuffer = 0;
    GfxDeviceGLES* device = nullptr;
    const DeviceBlendState* blends[2] = {};
    const DeviceDepthState* depths[2] = {};
    const DeviceRasterState* rasters[2] = {};
    TextureID textures[4] = {};
    std::vector<DrawSets> draws;
};

BenchDevice& Bench()
{
    static BenchDevice s_Bench;
    return s_Bench;
}

int QuietConsole(int, const char*, va_list)
{
    return 0;
}

// Passed to the host services as the function that makes the master context. The context is made
// once; a later call finds it and returns true.
bool CreateContext(int)
{
    BenchDevice& bench = Bench();
    if (bench.context == nullptr)
    {
        bench.context = EAGLContext::initWithAPI(3);
        if (bench.context == nullptr || !EAGLContext::setCurrentContext(bench.context.get()))
            return false;
        // Without a window surface there is nothing to render to, so a 64 x 64 framebuffer is made
        // and left bound for the device to start with.
        GLuint renderbuffer = 0;
        glGenRenderbuffers(1, &renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 64, 64);
        glGenFramebuffers(1, &bench.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, bench.framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    }
    return true;
}

int HostApi()
{
    return 3;
}

// Each draw changes one kind of state with probability 1 in 10.
std::vector<DrawSets> MakeDraws()
{
    std::vector<DrawSets> draws;
    // Carried from draw to draw, so an entry that changes nothing is an exact copy of the one
    // before it.
    DrawSets current{0, 0, 0, {0, 1}};
    // Must not be 0, which the generator could never leave. The fixed value makes the list the
    // same on every run.
    uint32_t x = 2463534242u;
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    for (int index = 0; index < kDrawCount; ++index)
    {
        if (next() % 10 == 0)
        {
            switch (next() % 4)
            {
            case 0: current.blend ^= 1; break;
            case 1: current.depth ^= 1; break;
            case 2: current.raster ^= 1; break;
            // The xor with 2 swaps a unit between its own two textures: unit 0 goes 0, 2, 0 and
            // unit 1 goes 1, 3, 1.
            default: current.textures[next() % 2] ^= 2; break;
            }
        }
        draws.push_back(current);
    }
    return draws;
}

void Setup()
{
    BenchDevice& bench = Bench();
    GfxHostServices host = {};
    host.getRenderingApi = &HostApi;
    host.createMasterGraphicsContext = &CreateContext;
    host.getCurrentGLContext = []() -> void* { return GetCurrentGLContext(); };
    // The services have to be installed before the device is created, since its context comes from
    // them.
    SetGfxHostServices(host);
    SetPrintfConsoleCallback(&QuietConsole);
    bench.device = static_cast<GfxDeviceGLES*>(CreateGLESGfxDevice(4));
    SetPrintfConsoleCallback(nullptr);
    if (bench.device == nullptr)
    {
        std::fprintf(stderr, "no GL device\n");
        std::exit(1);
    }
    GfxDeviceGLES& device = *bench.device;
    // Each state at index 0 or 1 must match the branch of SetUnfiltered for that index. This one
    // is the blend that is written there as GL_SRC_ALPHA and GL_ONE_MINUS_SRC_ALPHA.
    GfxBlendState alpha;
    alpha.srcColor = 5;
    alpha.dstColor = 10;
    bench.blends[0] = device.CreateBlendState(GfxBlendState());
    bench.blends[1] = device.CreateBlendState(alpha);
    GfxDepthState less;
    less.compare = 2;
    less.writeEnable = 1;
    bench.depths[0] = device.CreateDepthState(GfxDepthState());
    bench.depths[1] = device.CreateDepthState(less);
    // Here the default state comes first and is the one with culling on, so raster index 0 costs
    // more GL calls than index 1, the reverse of blend and depth.
    GfxRasterState back;
    GfxRasterState none;
    none.cullMode = 0;
    bench.rasters[0] = device.CreateRasterState(back);
    bench.rasters[1] = device.CreateRasterState(none);
    // Four texels of 4 bytes, the 16 bytes passed to the upload. Their colours do not matter, as
    // nothing samples them.
    const uint8_t texels[16] = {255, 255, 255, 255};
    for (TextureID& texture : bench.textures)
    {
        texture = device.CreateTextureID();
        device.UploadTexture2D(texture, 2, texels, 16, 4, 2, 2, 1, 0, 0);
    }
    bench.draws = MakeDraws();
}

// Sets all the states for every draw, changed or not, and leaves it to the device to drop the
// repeats. The state objects were made in Setup, so their creation is not timed.
void SetThroughDevice(BenchDevice& bench, const DrawSets& draw)
{
    GfxDeviceGLES& device = *bench.device;
    device.SetBlendState(bench.blends[draw.blend]);
    device.SetDepthState(bench.depths[draw.depth]);
    device.SetRasterState(bench.rasters[draw.raster]);
    const GfxTextureBinding bindings[2] = {{0, 0, bench.textures[draw.textures[0]]},
                                           {1, 0, bench.textures[draw.textures[1]]}};
    device.SetTextures(kShaderStageFragment, 2, bindings);
}

// The GL calls the device makes for a change of every state, made for every draw.
int SetUnfiltered(const BenchDevice& bench, const DrawSets& draw)
{
    if (draw.blend != 0)
    {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO);
        glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    }
    else
    {
        glDisable(GL_BLEND);
    }
    if (draw.depth != 0)
    {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
    }
    else
    {
        glDisable(GL_DEPTH_TEST);
    }
    // Called in both cases, so it counts 1 whatever the depth index is.
    glDepthMask(draw.depth != 0 ? GL_TRUE : GL_FALSE);
    if (draw.raster == 0)
    {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    else
    {
        glDisable(GL_CULL_FACE);
    }
    for (int unit = 0; unit < 2; ++unit)
    {
        // The texture is bound to the active unit, so the unit has to be selected first. Two units
        // with two calls each give the 4 in the sum below.
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bench.device->GetNativeTexturePointer(
                                         bench.textures[draw.textures[unit]])));
    }
    // Tallied by hand, so it must change along with the calls above. Indices 0, 0, 0 give 1 + 1 +
    // 1 + 2 + 4 = 9; blend and depth on with raster 0 give 3 + 2 + 1 + 2 + 4 = 12, the most a draw
    // can make.
    return (draw.blend != 0 ? 3 : 1) + (draw.depth != 0 ? 2 : 1) + 1 + (draw.raster == 0 ? 2 : 1) + 4;
}

void BM_UnfilteredDrawStateSets(benchmark::State& state)
{
    const BenchDevice& bench = Bench();
    for (auto _ : state)
    {
        for (const DrawSets& draw : bench.draws)
            SetUnfiltered(bench, draw);
    }
    // One item is one draw's worth of sets, so the item rate reads as draws per second.
    state.SetItemsProcessed(int64_t(state.iterations()) * kDrawCount);
}

void BM_DeviceDrawStateSets(benchmark::State& state)
{
    BenchDevice& bench = Bench();
    for (auto _ : state)
    {
        for (const DrawSets& draw : bench.draws)
            SetThroughDevice(bench, draw);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kDrawCount);
}

BENCHMARK(BM_UnfilteredDrawStateSets);
BENCHMARK(BM_DeviceDrawStateSets);

// Counts every call through the dispatch's slots while the device path runs the draws once.
int g_CountedCalls = 0;
void* g_RealSlots[kGLSlotCount];

// The slot is a template argument, so each slot gets a function of its own that knows which real
// pointer to call. It passes on the arguments and the result unchanged.
template <GLSlot S, typename R, typename... A>
struct CountingSlot
{
    static R GL_APIENTRY Call(A... args)
    {
        ++g_CountedCalls;
        return reinterpret_cast<R(GL_APIENTRY*)(A...)>(g_RealSlots[S])(args...);
    }
};

// The argument is used only for its type, from which R and A are deduced.
// Counting<kGL_DepthFunc>(&glDepthFunc) finds R = void and A = GLenum, and returns the address of
// a function with that signature.
template <GLSlot S, typename R, typename... A>
void* Counting(R(GL_APIENTRY*)(A...))
{
    return reinterpret_cast<void*>(&CountingSlot<S, R, A...>::Call);
}

double DeviceCallsPerDraw()
{
    BenchDevice& bench = Bench();
    GLDispatchGLES& dispatch = bench.device->GetDispatch();
    // Saved before any slot is replaced; saved later, a counting function would find itself in
    // g_RealSlots and call itself without end.
    for (int slot = 0; slot < kGLSlotCount; ++slot)
        g_RealSlots[slot] = dispatch.slots[slot];
    dispatch.slots[kGL_Enable] = Counting<kGL_Enable>(&glEnable);
    dispatch.slots[kGL_Disable] = Counting<kGL_Disable>(&glDisable);
    dispatch.slots[kGL_BlendFuncSeparate] = Counting<kGL_BlendFuncSeparate>(&glBlendFuncSeparate);
    dispatch.slots[kGL_BlendEquationSeparate] = Counting<kGL_BlendEquationSeparate>(&glBlendEquationSeparate);
    // Colour mask and polygon offset have no counterpart in SetUnfiltered, but calls the device
    // makes for them count against it. A call through a slot not replaced here is not counted.
    dispatch.slots[kGL_ColorMask] = Counting<kGL_ColorMask>(&glColorMask);
    dispatch.slots[kGL_DepthFunc] = Counting<kGL_DepthFunc>(&glDepthFunc);
    dispatch.slots[kGL_DepthMask] = Counting<kGL_DepthMask>(&glDepthMask);
    dispatch.slots[kGL_CullFace] = Counting<kGL_CullFace>(&glCullFace);
    dispatch.slots[kGL_PolygonOffset] = Counting<kGL_PolygonOffset>(&glPolygonOffset);
    dispatch.slots[kGL_ActiveTexture] = Counting<kGL_ActiveTexture>(&glActiveTexture);
    dispatch.slots[kGL_BindTexture] = Counting<kGL_BindTexture>(&glBindTexture);
    g_CountedCalls = 0;
    for (const DrawSets& draw : bench.draws)
        SetThroughDevice(bench, draw);
    // The timed runs must go straight to GL again, without the cost of counting.
    for (int slot = 0; slot < kGLSlotCount; ++slot)
        dispatch.slots[slot] = g_RealSlots[slot];
    return double(g_CountedCalls) / kDrawCount;
}

double UnfilteredCallsPerDraw()
{
    const BenchDevice& bench = Bench();
    int calls = 0;
    for (const DrawSets& draw : bench.draws)
        calls += SetUnfiltered(bench, draw);
    return double(calls) / kDrawCount;
}
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    Setup();
    const double unfilteredCalls = UnfilteredCallsPerDraw();
    // The device path starts from the state the unfiltered pass left: one pass after an
    // invalidation settles it.
    Bench().device->InvalidateState();
    // The unfiltered pass ended on the last draw, and the device has just forgotten its state.
    // Setting that draw again brings the device's record and GL together, and the counted pass
    // then starts where a repeated timed pass does.
    SetThroughDevice(Bench(), Bench().draws.back());
    const double deviceCalls = DeviceCallsPerDraw();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const std::optional<double> ratio = reporter.Ratio("BM_DeviceDrawStateSets", "BM_UnfilteredDrawStateSets"))
        std::printf("ratio device state sets / unfiltered GL calls: %.3f (target at most 0.5)\n", *ratio);
    std::printf("GL calls per draw: device %.3f, unfiltered %.3f\n", deviceCalls, unfilteredCalls);
    benchmark::Shutdown();
    // Deleted while the context is still current, so that GL calls made on the way out have a
    // context to act on.
    DeleteGfxDevice(Bench().device);
    EAGLContext::setCurrentContext(nullptr);
    Bench().context.reset();
    GetMemoryManager().ThreadCleanup();
    return 0;
}
