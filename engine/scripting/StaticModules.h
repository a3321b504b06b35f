// Registration of the engine's statically linked modules. Each module has a class-registration
// function (run by RegisterModuleClasses during class registration) and a module-registration
// function that adds its hooks to the global callback lists (GlobalCallbacks.h): an empty
// function to the unused list, its start hook, then its stop hook. The engine runs the start
// hooks during start-up without graphics, after class registration, and the stop hooks at
// shutdown, both in module-table order. Main thread only.
#pragma once

#include <cstdint>

// Every core class registration, then RegisterModuleClasses.
void RegisterAllClasses();
// Each module's class-registration function, in the engine's class order.
void RegisterModuleClasses();
// The module-registration functions, in module-table order.
void RegisterStaticModules();
// Once per process (while the global record's flag is clear): RegisterStaticModules, the
// runtime-static creation pass, the after-registration list in order, then sets the flag.
void EnsureStaticModulesRegistered();
// EnsureStaticModulesRegistered, then every start hook in registration order.
void RunModuleStartHooks();
// EnsureStaticModulesRegistered, then every stop hook in registration order (not reversed).
void RunModuleStopHooks();

// Observation of the module functions, for diagnostics and tests.
enum StaticModuleEvent : int
{
    kStaticModuleRegisterClasses = 0,
    kStaticModuleStart = 1,
    kStaticModuleStop = 2,
};
using StaticModuleObserver = void (*)(const char* moduleName, StaticModuleEvent event);
// Called by every module function as it runs; null (the default) for none.
void SetStaticModuleObserver(StaticModuleObserver observer);

// The module table: 17 modules in registration order.
int32_t GetStaticModuleCount();
// Null outside 0..count - 1.
const char* GetStaticModuleName(int32_t index);
