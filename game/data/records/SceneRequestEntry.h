// SceneRequestEntry: a scene request as the client sends it (10 bytes): a kind, a value, a
// state, the scene value of the scene being shown and an extra word. A plain value; Init takes
// the scene manager's current scene value, Reset marks the state unset (255).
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

    // kind 0, value = the argument, state 0, sceneValue = SceneMgr's current scene value, extra 0.
    void Init(int32_t value);
    // Every field 0 but state 255.
    void Reset();

    static void RegisterClass(Runtime::ClassBuilder<SceneRequestEntry>& builder);
};
