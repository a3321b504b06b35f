// The graphics device module's three callback lists (at most 32 parameterless functions each),
// zero before any static initialiser runs. `BeforeDeviceTeardown` runs before the device's
// rendering context and resources go away to be made anew, `AfterDeviceRecreated` once they are
// back (the OpenGL ES device fires both around a lost context's recreation). The third,
// `ReleaseResources`, runs when buffers made through the device must be given up:
// `DestroyGfxDevice` fires it while the device still exists, so its callbacks can delete what
// they hold through it. Main thread only.
#pragma once

#include "engine/core/Objects/CallbackArray.h"

struct GfxDeviceCallbackLists
{
    static constexpr int kListCount = 3;
    CallbackArray lists[kListCount];

    CallbackArray& BeforeDeviceTeardown() { return lists[0]; }
    CallbackArray& AfterDeviceRecreated() { return lists[1]; }
    CallbackArray& ReleaseResources() { return lists[2]; }
};

GfxDeviceCallbackLists& GetGfxDeviceCallbacks();
