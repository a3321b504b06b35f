#include "engine/gfx/device/NullGfxDevice.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"

#include <new>

void NullGfxDevice::BeginFrame()
{
    GfxDevice::BeginFrame();
    ++m_BegunFrameCount;
}

NullGfxDevice* CreateNullGfxDevice()
{
    NUVRA_FAIL_COND_V(IsGfxDeviceCreated(), nullptr, "A graphics device exists already");
    void* memory = AllocateMemory(sizeof(NullGfxDevice), alignof(NullGfxDevice), kMemGfxDevice);
    NullGfxDevice* device = new (memory) NullGfxDevice();
    SetGfxDevice(device);

    GraphicsCaps& caps = GetGraphicsCaps();
    caps.hasSRGBReadWrite = true;
    caps.maxTextureSize = 4096;
    for (bool& supported : caps.supportsTextureFormat)
        supported = true;
    return device;
}
