// Strong handles to managed objects: the only way engine (non-collected) memory keeps a managed
// object alive. A handle is a 32-bit value, 0 for none; it holds its object until released, and
// a released handle answers null. Thread-safe (the calling thread must be attached to use the
// object it gets back).
#pragma once

#include "engine/scripting/ScriptingTypes.h"

#include <cstdint>

class ManagedHandle
{
public:
    // 0 for a null object.
    static uint32_t Acquire(ScriptingObjectPtr object);
    // 0 and released handles are ignored.
    static void Release(uint32_t handle);
    // Null for 0 or a released handle.
    static ScriptingObjectPtr GetTarget(uint32_t handle);
};
