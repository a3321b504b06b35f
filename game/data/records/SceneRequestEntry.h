// SceneRequestEntry: a scene request as the client sends it (10 bytes): a kind, a value, a
// state, the scene value of the scene being shown and an extra word. A plain value; Init takes
// the current scene value from the source the scene manager installs when its classes are
// registered (0 while none is installed), Reset marks the state unset (255).
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct SceneRequestEntry
{
    uint8_t kind;
    int32_t value;
    uint8_t state;
    uint16_t sceneValue;
    uint16_t extra;

    // kind 0, value = the argument, state 0, sceneValue = the current scene value, extra 0.
    void Init(int32_t value);
    // Every field 0 but state 255.
    void Reset();

    // Where Init reads the current scene value; null reads 0. Main thread, at start.
    static void SetSceneValueSource(uint16_t (*source)());

    static void RegisterClass(Runtime::ClassBuilder<SceneRequestEntry>& builder);
};
