// The OpenGL ES device of the GL benchmarks: a surfaceless OpenGL ES 3 context that the host
// services hand out as the master context, and the device made over it at a capability level,
// installed as the engine's device, with its start-up lines kept off the console. A program
// without a device says "no GL device" and exits 1. Also the 128 x 128 colour target the
// benchmarks draw into, bound with identity matrices, and the read-back that tells whether the
// draws reached it. Main thread; one device per program.
#pragma once

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/gfx/device/GfxDeviceCreation.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/device/RenderTargetSetup.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "engine/gfx/gles/GlslGpuProgramGLES.h"
#include "engine/gfx/image/ImageReference.h"
#include "platform/gles/EAGLContext.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace BenchGLES
{
inline std::unique_ptr<EAGLContext>& Context()
{
    static std::unique_ptr<EAGLContext> s_Context;
    return s_Context;
}

inline bool CreateMasterContext(int)
{
    std::unique_ptr<EAGLContext>& context = Context();
    if (context == nullptr)
    {
        context = EAGLContext::initWithAPI(3);
        if (context == nullptr || !EAGLContext::setCurrentContext(context.get()))
            return false;
    }
    return true;
}

inline int QuietConsole(int, const char*, va_list)
{
    return 0;
}

inline GfxDeviceGLES* CreateDevice(int level = 4)
{
    GfxHostServices host = {};
    host.getRenderingApi = []() { return 3; };
    host.createMasterGraphicsContext = &CreateMasterContext;
    host.getCurrentGLContext = []() -> void* { return GetCurrentGLContext(); };
    SetGfxHostServices(host);
    SetPrintfConsoleCallback(&QuietConsole);
    auto* device = static_cast<GfxDeviceGLES*>(CreateGLESGfxDevice(level));
    SetPrintfConsoleCallback(nullptr);
    if (device == nullptr || !SetGfxDevice(device))
    {
        std::fprintf(stderr, "no GL device\n");
        std::exit(1);
    }
    return device;
}

// Once the device is deleted.
inline void ReleaseContext()
{
    EAGLContext::setCurrentContext(nullptr);
    Context().reset();
}

constexpr int kTargetSize = 128;

// A mesh program of one colour: positions through the model-view-projection matrix, `_Color`.
inline const char* const kColorMeshSnippet = "#version 300 es\n"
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

inline RenderSurfaceBase* CreateTarget(GfxDeviceGLES& device)
{
    SurfaceDescription desc;
    desc.width = kTargetSize;
    desc.height = kTargetSize;
    return device.CreateRenderColorSurface(device.CreateTextureID(), desc);
}

// The target as the only colour surface, over its whole size.
inline void SetTarget(GfxDeviceGLES& device, RenderSurfaceBase* target)
{
    RenderTargetSetup setup;
    setup.color[0] = target;
    setup.colorCount = 1;
    device.SetRenderTargets(setup);
    device.SetViewport(RectInt{0, 0, kTargetSize, kTargetSize});
}

// From a forgotten state: the target, identity matrices and the program's vertex stage, ready to draw.
inline void BindTargetWithProgram(GfxDeviceGLES& device, RenderSurfaceBase* target, GlslGpuProgramGLES* program,
                                  CreateGpuProgramOutput& output)
{
    device.InvalidateState();
    SetTarget(device, target);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetProjectionMatrix(identity);
    device.SetViewMatrix(identity);
    device.SetWorldMatrix(identity);
    GfxPassPrograms pass = {};
    pass.programs[1] = program;
    pass.parameters[1] = &output.GetParameters();
    device.SetShadersThreadable(pass, nullptr);
    device.BeforeDrawCall();
}

// Whether pixel (x, y) of the bound target has any alpha after read-back: the draws reached it.
inline bool PixelWasDrawn(GfxDeviceGLES& device, int x, int y)
{
    static uint8_t pixels[kTargetSize * kTargetSize * 4];
    std::fill(pixels, pixels + sizeof(pixels), uint8_t(0));
    ImageReference image(kTargetSize, kTargetSize, kTargetSize * 4, 4, pixels);
    return device.ReadbackImage(image, 0, 0, kTargetSize, kTargetSize, 0, 0) &&
           pixels[(size_t(y) * kTargetSize + size_t(x)) * 4 + 3] != 0;
}

// Back to the back buffer; the target is destroyed.
inline void ReleaseTarget(GfxDeviceGLES& device, RenderSurfaceBase* target)
{
    RenderTargetSetup back;
    back.color[0] = device.GetBackBufferColorSurface();
    back.depth = device.GetBackBufferDepthSurface();
    back.colorCount = 1;
    device.SetRenderTargets(back);
    device.DestroyRenderSurface(target);
}
} // namespace BenchGLES
