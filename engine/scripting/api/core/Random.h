// NuvraEngine.Random: the scripts' random numbers, drawn from the engine's one process-wide
// generator (xorshift128, reproducible after `set_seed`). Its state is shared and not locked:
// call it on the main thread. Plain internal-call wrappers.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/System/Object.h"

namespace NuvraEngine
{
class Random : public System::Object
{
public:
    static void set_seed(int32_t seed);
    // f·min + (1 − f)·max for a fraction f in [0, 1]; no swap.
    static float Range(float min, float max);
    // From min towards max, never max; min without a draw when equal.
    static int32_t Range(int32_t min, int32_t max) { return RandomRangeInt(min, max); }
    static int32_t RandomRangeInt(int32_t min, int32_t max);
    static float value() { return Range(0.0f, 1.0f); }
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
};
} // namespace NuvraEngine
