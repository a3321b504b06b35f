#include "engine/gfx/device/GfxDevice.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/PlayerLoopServices.h"
#include "engine/core/Objects/PlayerSettings.h"
#include "engine/gfx/device/DynamicVBO.h"

namespace
{
GfxDevice* g_Device = nullptr;

GraphicsCaps& Caps()
{
    static GraphicsCaps caps;
    return caps;
}

// The loop's entries: each asks the device of the moment and falls back to the loop's own
// default when there is none.
bool DeviceIsValidState()
{
    return g_Device == nullptr || g_Device->IsValidState();
}
bool DeviceHandleInvalidState()
{
    return g_Device != nullptr && g_Device->HandleInvalidState();
}
bool DeviceIsInsideFrame()
{
    return g_Device != nullptr && g_Device->IsInsideFrame();
}
void DeviceBeginFrame()
{
    if (g_Device != nullptr)
        g_Device->BeginFrame();
}
void DeviceEndFrame()
{
    if (g_Device != nullptr)
        g_Device->EndFrame();
}
void DeviceFinishFrame()
{
    if (g_Device != nullptr)
        g_Device->FinishFrame();
}
void DeviceFrameComplete(int arg)
{
    if (g_Device != nullptr)
        g_Device->FrameComplete(arg);
}
void DevicePresent()
{
    if (g_Device != nullptr)
        g_Device->PresentFrame();
}
bool DeviceGetSRGBWrite()
{
    return g_Device != nullptr && g_Device->GetSRGBWrite();
}
void DeviceSetSRGBWrite(bool enabled)
{
    if (g_Device != nullptr)
        g_Device->SetSRGBWrite(enabled);
}
void DeviceDynamicBufferFrameEnd()
{
    if (g_Device != nullptr)
        g_Device->GetDynamicVBO().FrameEnd();
}
void DeviceResetFrameStats()
{
    if (g_Device != nullptr)
        g_Device->ResetFrameStats();
}

bool HasSRGBReadWrite()
{
    return Caps().hasSRGBReadWrite;
}
} // namespace

GraphicsCaps::GraphicsCaps() : hasSRGBReadWrite(false), maxTextureSize(256), supportsTextureFormat{}
{
    for (int format = 0; format <= 21; ++format)
        supportsTextureFormat[format] = true;
}

GraphicsCaps& GetGraphicsCaps()
{
    return Caps();
}

GfxDevice::GfxDevice() = default;
GfxDevice::~GfxDevice() = default;

void GfxDevice::BeginFrame()
{
    m_InsideFrame = true;
}

void GfxDevice::EndFrame()
{
    m_InsideFrame = false;
}

void GfxDevice::ResetFrameStats()
{
    m_FrameStats = GfxFrameStats{};
}

GfxDevice& GetGfxDevice()
{
    return *g_Device;
}

bool IsGfxDeviceCreated()
{
    return g_Device != nullptr;
}

bool SetGfxDevice(GfxDevice* device)
{
    NUVRA_FAIL_COND_V(g_Device != nullptr, false, "A graphics device exists already");
    g_Device = device;
    return true;
}

void DestroyGfxDevice()
{
    if (g_Device == nullptr)
        return;
    GfxDevice* device = g_Device;
    g_Device = nullptr;
    device->~GfxDevice();
    FreeMemory(device, kMemGfxDevice);
    // What the device filled in no longer holds.
    Caps() = GraphicsCaps();
}

void InstallGfxDeviceServices()
{
    PlayerLoopServices services = GetPlayerLoopServices();
    services.deviceIsValidState = &DeviceIsValidState;
    services.deviceHandleInvalidState = &DeviceHandleInvalidState;
    services.deviceIsInsideFrame = &DeviceIsInsideFrame;
    services.deviceBeginFrame = &DeviceBeginFrame;
    services.deviceEndFrame = &DeviceEndFrame;
    services.deviceFinishFrame = &DeviceFinishFrame;
    services.deviceFrameComplete = &DeviceFrameComplete;
    services.devicePresent = &DevicePresent;
    services.deviceGetSRGBWrite = &DeviceGetSRGBWrite;
    services.deviceSetSRGBWrite = &DeviceSetSRGBWrite;
    services.deviceDynamicBufferFrameEnd = &DeviceDynamicBufferFrameEnd;
    services.deviceResetFrameStats = &DeviceResetFrameStats;
    SetPlayerLoopServices(services);

    const Nuvra::PlayerSettingsGraphicsQueries queries = {&IsGfxDeviceCreated, &HasSRGBReadWrite};
    Nuvra::SetPlayerSettingsGraphicsQueries(&queries);
}
