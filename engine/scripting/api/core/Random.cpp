/*
 * Forwards the scripts' random requests to the engine's generator, keeping no state here.
 */
#include "engine/scripting/api/core/Random.h"

#include "engine/scripting/api/core/InternalCall.h"

namespace NuvraEngine
{
namespace
{
InternalCall<void(int32_t)> s_RandomSetSeed{"NuvraEngine.Random::set_seed(System.Int32)"};
InternalCall<float(float, float)> s_RandomRange{"NuvraEngine.Random::Range(System.Single,System.Single)"};
InternalCall<int32_t(int32_t, int32_t)> s_RandomRangeInt{
    "NuvraEngine.Random::RandomRangeInt(System.Int32,System.Int32)"};
InternalCall<void(Vector3*)> s_RandomInsideUnitSphere{
    "NuvraEngine.Random::INTERNAL_get_insideUnitSphere(NuvraEngine.Vector3&)"};
InternalCall<void(Vector3*)> s_RandomOnUnitSphere{
    "NuvraEngine.Random::INTERNAL_get_onUnitSphere(NuvraEngine.Vector3&)"};
} // namespace

void Random::set_seed(int32_t seed)
{
    s_RandomSetSeed(seed);
}

// With a fraction of 0.25, Range(0, 8) gives 0.25·0 + 0.75·8 = 6; a fraction of 1 gives min.
float Random::Range(float min, float max)
{
    return s_RandomRange(min, max);
}

// The range may run downwards: (0, 3) yields 0, 1 or 2, and (3, 0) yields 3, 2 or 1.
int32_t Random::RandomRangeInt(int32_t min, int32_t max)
{
    return s_RandomRangeInt(min, max);
}

Vector3 Random::insideUnitSphere()
{
    // The engine writes the vector through the pointer, so it needs a local to fill.
    Vector3 result{};
    s_RandomInsideUnitSphere(&result);
    return result;
}

Vector3 Random::onUnitSphere()
{
    Vector3 result{};
    s_RandomOnUnitSphere(&result);
    return result;
}
} // namespace NuvraEngine
