// System::Random ("System.Random"): the class library's subtractive generator (Knuth's
// algorithm with the seed constant 161803398 and the 55-entry table), so that a seeded
// instance yields exactly the class library's sequence from Next, Next(max), Next(min, max),
// NextDouble and NextBytes. The parameterless constructor seeds from the millisecond tick
// count. Not synchronised: one thread at a time per instance.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class Random final : public Object
{
public:
    Random();
    explicit Random(int32_t seed);

    // 0 .. Int32.MaxValue - 1.
    int32_t Next();
    // 0 .. maxValue - 1 (0 for 0); a negative maxValue raises ArgumentOutOfRangeException.
    int32_t Next(int32_t maxValue);
    // minValue .. maxValue - 1; minValue > maxValue raises ArgumentOutOfRangeException.
    int32_t Next(int32_t minValue, int32_t maxValue);
    // [0, 1).
    double NextDouble();
    // Raises ArgumentNullException for null.
    void NextBytes(ArrayOf<uint8_t>* buffer);

    static void RegisterClass(Runtime::ClassBuilder<Random>& builder);

private:
    void Seed(int32_t seed);
    int32_t InternalSample();
    double Sample();
    double GetSampleForLargeRange();

    int32_t m_INext;
    int32_t m_INextP;
    ArrayOf<int32_t>* m_SeedArray;
};
} // namespace System
