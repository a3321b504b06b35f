// The graphics interface native plugins fetch from the plugin interface registry under
// kGraphicsPluginInterfaceGUID. Device-event callbacks are kept in the engine's device-event
// list (EngineCallbacks::kDeviceEvents, at most 32). RegisterGraphicsPluginInterface is the
// creation step of a runtime static of order 0 (after the registry's); main thread only.
#pragma once

#include "engine/core/Plugins/PluginInterfaceRegistry.h"

#include <cstdint>

using GraphicsDeviceEventCallback = void (*)(int32_t eventType);

struct GraphicsPluginInterface
{
    int32_t (*GetRenderer)();
    // Appends the callback; a full list reports "Callback registration failed. Increase
    // kMaxCallback." and keeps nothing.
    void (*RegisterDeviceEventCallback)(GraphicsDeviceEventCallback callback);
    // Removes the first matching callback, keeping the order of the others.
    void (*UnregisterDeviceEventCallback)(GraphicsDeviceEventCallback callback);
};

inline constexpr InterfaceGUID kGraphicsPluginInterfaceGUID{0x7CBA0A9CA4DDB544ULL, 0x8C5AD4926EB17B11ULL};

// The filled table (the same object every call).
GraphicsPluginInterface& GetGraphicsPluginInterface();
// Fills the table and registers it in the registry under kGraphicsPluginInterfaceGUID.
void RegisterGraphicsPluginInterface();
