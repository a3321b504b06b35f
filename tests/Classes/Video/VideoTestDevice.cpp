/*
 * Creates and installs one GLES device on the first call; later calls return the same device after
 * invalidating its state.
 */
#include "tests/Classes/Video/VideoTestDevice.h"

#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"

GfxDeviceGLES& UseVideoTestDevice()
{
    static GfxDeviceGLES* device = nullptr;
    if (device == nullptr)
    {
        GfxDevice* created = CreateGLESGfxDevice(3);
        SetGfxDevice(created);
        device = static_cast<GfxDeviceGLES*>(created);
    }
    else
        device->InvalidateState();
    return *device;
}
