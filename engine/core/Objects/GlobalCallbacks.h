// The module hook lists: the record that statically linked engine modules fill when they register
// (their start hooks, their stop hooks, an unused list and the functions to run once right after
// registration), plus the flag that says the modules are registered. The record is a runtime
// static created and zeroed on first use and freed by the runtime-static destruction pass. Main
// thread only.
#pragma once

#include "engine/core/Objects/CallbackArray.h"

struct GlobalCallbacks
{
    CallbackArray moduleStart;              // each module's start hook
    CallbackArray moduleUnused;             // filled by the modules, run by nobody
    CallbackArray moduleStop;               // each module's stop hook
    CallbackArray afterModulesRegistered;   // run once, right after the modules registered
    bool staticModulesRegistered;
};

// The record, allocated and zeroed on first use.
GlobalCallbacks& GetGlobalCallbacks();
