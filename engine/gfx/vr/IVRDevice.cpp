/*
 * Keeps one file-local device pointer that a plain setter and getter share.
 */
#include "engine/gfx/vr/IVRDevice.h"

namespace
{
IVRDevice* gIVRDevice = nullptr;
}

IVRDevice* GetIVRDevice()
{
    return gIVRDevice;
}

void SetIVRDevice(IVRDevice* device)
{
    gIVRDevice = device;
}
