// The module hook lists: the record that statically linked engine modules fill when they register
// (their start hooks, their stop hooks, an unused list and the functions to run once right after
// registration), the two scene-loaded lists, plus the flag that says the modules are registered. The record is a runtime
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
    // When a scene is activated: before its objects wake and after. Each slot holds a
    // SceneLoadedFunction cast to CallbackArray::Function.
    CallbackArray sceneLoaded;
    CallbackArray sceneLoadedAfterAwake;
    bool staticModulesRegistered;
};

class PostLoadWakeQueue;
// (scene index, the scene's post-load wake queue, load mode)
using SceneLoadedFunction = void (*)(int32_t sceneIndex, PostLoadWakeQueue* queue, int32_t loadMode);
// Calls each slot of a scene-loaded list with the scene's arguments.
void InvokeSceneLoaded(const CallbackArray& list, int32_t sceneIndex, PostLoadWakeQueue* queue, int32_t loadMode);

// The record, allocated and zeroed on first use.
GlobalCallbacks& GetGlobalCallbacks();
