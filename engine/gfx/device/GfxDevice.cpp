/*
 * Keeps the process-wide pointers to the graphics device and to the real device behind a command
 * client, together with the capability record. The player loop reaches the device through small
 * forwarding functions that look up the global pointer on each call, so they can be installed
 * before a device exists and keep working after it is destroyed. SetGfxDevice takes ownership, and
 * DestroyGfxDevice runs the release callbacks, deletes the device and resets the capabilities. The
 * pointers have no lock.
 */
#include "engine/gfx/device/GfxDevice.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/PlayerLoopServices.h"
#include "engine/core/Objects/PlayerSettings.h"
#include "engine/core/Threads/Thread.h"
#include "engine/gfx/device/DynamicVBO.h"
#include "engine/gfx/device/GfxDeviceCallbacks.h"

namespace
{
GfxDevice* g_Device = nullptr;
// The command-client path's real device and the thread that owns it.
GfxDevice* g_RealDevice = nullptr;
ThreadId g_RealDeviceThread = {};
int g_ThreadingMode = 0;

// Built on first use, so the defaults can be read before any device exists and during static
// initialisation.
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
        g_Device->FinishDynamicVBOFrame();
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

// Formats 0 to 21 start as supported; the empty braces leave every other entry false.
GraphicsCaps::GraphicsCaps() : hasSRGBReadWrite(false), maxTextureSize(256), supportsTextureFormat{}
{
    for (int format = 0; format <= 21; ++format)
        supportsTextureFormat[format] = true;
}

GraphicsCaps& GetGraphicsCaps()
{
    return Caps();
}

GfxDevice& GetGfxDevice()
{
    return *g_Device;
}

GfxDevice& GetGfxDeviceUnchecked()
{
    return *g_Device;
}

bool IsGfxDeviceCreated()
{
    return g_Device != nullptr;
}

bool SetGfxDevice(GfxDevice* device)
{
    if (device == nullptr)
        return true;
    // A second device is refused, not swapped in, so the caller still owns the one it passed.
    NUVRA_FAIL_COND_V(g_Device != nullptr, false, "A graphics device exists already");
    g_Device = device;
    return true;
}

GfxDeviceCallbackLists& GetGfxDeviceCallbacks()
{
    static GfxDeviceCallbackLists lists;
    return lists;
}

void DestroyGfxDevice()
{
    if (g_Device == nullptr)
        return;
    // The callbacks run while the global pointer is still set, so they can release their resources
    // through the device. The pointer is cleared before the destructor runs, and from then on the
    // loop's entries act as if there were no device.
    GetGfxDeviceCallbacks().ReleaseResources().Invoke();
    GfxDevice* device = g_Device;
    g_Device = nullptr;
    // When both pointers name the same device, the second must go too, or GetRealGfxDevice would
    // return deleted memory.
    if (g_RealDevice == device)
        g_RealDevice = nullptr;
    DeleteGfxDevice(device);
    // What the device filled in no longer holds.
    Caps() = GraphicsCaps();
}

void DeleteGfxDevice(GfxDevice* device)
{
    if (device == nullptr)
        return;
    // The device was constructed in place in memory from the engine's allocator, so the destructor
    // is called by hand and the memory is freed under the same label.
    device->~GfxDevice();
    FreeMemory(device, kMemGfxDevice);
}

GfxDevice& GetRealGfxDevice()
{
    return g_RealDevice != nullptr ? *g_RealDevice : *g_Device;
}

bool IsRealGfxDeviceCreated()
{
    return g_RealDevice != nullptr || g_Device != nullptr;
}

// Also records the calling thread as the owner, so a device handed to another thread needs
// SetRealGfxDeviceThreadOwnership called there.
void SetRealGfxDevice(GfxDevice* device)
{
    g_RealDevice = device;
    SetRealGfxDeviceThreadOwnership();
}

void SetRealGfxDeviceThreadOwnership()
{
    g_RealDeviceThread = Thread::GetCurrentThreadID();
}

void DestroyRealGfxDevice()
{
    if (g_RealDevice == nullptr)
        return;
    GfxDevice* device = g_RealDevice;
    g_RealDevice = nullptr;
    // A real device that is also the global one is left for DestroyGfxDevice, which prevents a
    // double delete.
    if (device != g_Device)
        DeleteGfxDevice(device);
}

void SetGfxThreadingMode(int mode)
{
    g_ThreadingMode = mode;
}

int GetGfxThreadingMode()
{
    return g_ThreadingMode;
}

void InstallGfxDeviceServices()
{
    // Starts from the current table, so entries that other systems filled in survive when it is
    // written back.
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
