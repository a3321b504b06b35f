// Shared by the runtime-shader tests: a global test device over the null device whose renderer
// a test chooses and whose GPU programs are made from the snippet text alone: "bad..." gives a
// program that reports itself unsupported, "none..." gives none, any other text a supported
// program; every creation is counted.
#pragma once

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/NullGfxDevice.h"

#include <new>
#include <string_view>

class ShaderTestGpuProgram : public GpuProgram
{
public:
    explicit ShaderTestGpuProgram(bool supported) { m_NotSupported = !supported; }
};

class ShaderTestDevice : public NullGfxDevice
{
public:
    void SetRendererForTest(int32_t renderer) { m_Renderer = renderer; }
    GpuProgram* CreateGpuProgram(std::string_view source, CreateGpuProgramOutput&) override
    {
        ++creations;
        if (source.starts_with("none"))
            return nullptr;
        return new ShaderTestGpuProgram(!source.starts_with("bad"));
    }
    int creations = 0;
};

// Installs a fresh ShaderTestDevice as the global device for the life of the object.
class ScopedShaderTestDevice
{
public:
    explicit ScopedShaderTestDevice(int32_t renderer = kGfxRendererOpenGLES3x)
    {
        DestroyGfxDevice();
        void* memory = AllocateMemory(sizeof(ShaderTestDevice), alignof(ShaderTestDevice), kMemGfxDevice);
        device = new (memory) ShaderTestDevice();
        device->SetRendererForTest(renderer);
        SetGfxDevice(device);
    }
    ~ScopedShaderTestDevice() { DestroyGfxDevice(); }
    ScopedShaderTestDevice(const ScopedShaderTestDevice&) = delete;
    ScopedShaderTestDevice& operator=(const ScopedShaderTestDevice&) = delete;

    ShaderTestDevice* device;
};
