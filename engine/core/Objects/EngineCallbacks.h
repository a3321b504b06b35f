// The engine-event callback lists: one CallbackArray per engine event, in one global record that
// is zero-initialised before any static initialiser runs and never freed. Optional modules fill
// the lists while they initialise; each event's firing site calls the slots of its own list in
// order, with the arguments that event defines (stored functions of another signature are cast
// to CallbackArray::Function and cast back by the firing site). Main thread only, no locks.
#pragma once

#include "engine/core/Objects/CallbackArray.h"

#include <cstdint>

struct EngineCallbacks
{
    // The lists with a fixed meaning, by index.
    enum List : uint32_t
    {
        kSceneUnloaded = 2,                 // (scene handle) when a scene's objects are unloaded
        kAfterGlobalManagersPreloaded = 9,  // () after the first global managers are loaded
        kBeforeGfxDeviceCreated = 10,       // () just before the graphics device is created
        kAfterEngineGraphicsStart = 11,     // () at the end of the engine's graphics initialisation
        kEngineCleanupStart = 12,           // () at the start of engine clean-up
        kBeforeShutdown = 17,               // () at shutdown, after scripts were told of the quit
        kDeviceEvents = 35,                 // (int32_t eventType) graphics-device events of native plugins
        kListCount = 36,
    };

    CallbackArray lists[kListCount];

    CallbackArray& sceneUnloaded() { return lists[kSceneUnloaded]; }
    CallbackArray& afterGlobalManagersPreloaded() { return lists[kAfterGlobalManagersPreloaded]; }
    CallbackArray& beforeGfxDeviceCreated() { return lists[kBeforeGfxDeviceCreated]; }
    CallbackArray& afterEngineGraphicsStart() { return lists[kAfterEngineGraphicsStart]; }
    CallbackArray& engineCleanupStart() { return lists[kEngineCleanupStart]; }
    CallbackArray& beforeShutdown() { return lists[kBeforeShutdown]; }
    CallbackArray& deviceEvents() { return lists[kDeviceEvents]; }
};

// The one global record.
EngineCallbacks& GetEngineCallbacks();
