// The OpenGL ES device of the GL benchmarks: a surfaceless OpenGL ES 3 context that the host
// services hand out as the master context, and the device made over it at a capability level,
// installed as the engine's device, with its start-up lines kept off the console. A program
// without a device says "no GL device" and exits 1. Main thread; one device per program.
#pragma once

#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/device/GfxDeviceCreation.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "platform/gles/EAGLContext.h"

#include <cstdarg>
#include <cstdio>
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
} // namespace BenchGLES
