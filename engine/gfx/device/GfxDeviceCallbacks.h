// The graphics device module's three callback lists (at most 32 parameterless functions each),
// zero before any static initialiser runs. The third, `ReleaseResources`, runs when buffers made
// through the device must be given up: `DestroyGfxDevice` fires it while the device still exists,
// so its callbacks can delete what they hold through it. Main thread only.
#pragma once

#include "engine/core/Objects/CallbackArray.h"

struct GfxDeviceCallbackLists
{
    static constexpr int kListCount = 3;
    CallbackArray lists[kListCount];

    CallbackArray& ReleaseResources() { return lists[2]; }
};

GfxDeviceCallbackLists& GetGfxDeviceCallbacks();
