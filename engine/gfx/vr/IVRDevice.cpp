#include "engine/gfx/vr/IVRDevice.h"

IVRDevice* GetIVRDevice()
{
    return nullptr;
}
