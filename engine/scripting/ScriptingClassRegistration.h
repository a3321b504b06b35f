// The scripting bridge's class registration list: one `RegisterClassCallback` line per engine
// class defined in engine/scripting (the script manager, the load-time initialisation manager,
// scripts, script behaviours, text assets ...), and the hooks through which the scripting
// manager's class map reads the engine's class registry. Call once on the main thread during
// start-up, beside `RegisterCoreClassCallbacks` and before `InitializeClassRegistry`. Calling it
// again re-enters the same callbacks (the registry reports the duplicates).
#pragma once

void RegisterScriptingClassCallbacks();
// The class-registry hooks alone (`SetScriptingClassRegistryHooks` over ClassRegistry.h); run by
// `RegisterScriptingClassCallbacks`, idempotent.
void InstallScriptingClassRegistryHooks();
// The scripting layer's part of the engine's start-up, once on the main thread after the classes
// are registered: the streamed write and read of script fields, the hooks through which the
// serialization layer reaches script behaviours (loading, wake order, unused-asset marking) and
// the add-component rules of script classes, and the player loop's delivery of native send-messages
// and its sending of script mouse messages.
void InstallScriptingLayer();
