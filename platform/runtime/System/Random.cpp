/*
 * Produces a repeatable number sequence from a table that Seed fills and InternalSample then
 * updates in place. The public methods all draw through InternalSample, directly or scaled to a
 * fraction, so they share one stream and each call shifts what later calls return. The number and
 * order of draws is thus part of the observable result. Slot 0 of the table is not used.
 */
#include "platform/runtime/System/Random.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Throw.h"

#include <chrono>
#include <cstdlib>
#include <limits>

namespace System
{
namespace
{
constexpr int32_t kMBig = std::numeric_limits<int32_t>::max();
constexpr int32_t kMSeed = 161803398;

int32_t TickCount()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}
} // namespace

Random::Random()
{
    Seed(TickCount());
}

Random::Random(int32_t seed)
{
    Seed(seed);
}

void Random::Seed(int32_t seed)
{
    m_SeedArray = ArrayOf<int32_t>::New(56);
    int32_t* table = m_SeedArray->Data();
    // The absolute value of the smallest int32 does not fit in an int32, so that seed is mapped to
    // the maximum instead. Seeds 5 and -5 give the same sequence.
    const int32_t subtraction = seed == std::numeric_limits<int32_t>::min() ? kMBig : std::abs(seed);
    int32_t mj = kMSeed - subtraction;
    table[55] = mj;
    int32_t mk = 1;
    for (int32_t i = 1; i < 55; ++i)
    {
        // 21 and 55 share no factor, so the steps 21, 42, 8, 29 and so on reach each slot from 1
        // to 54 exactly once.
        const int32_t ii = (21 * i) % 55;
        table[ii] = mk;
        mk = mj - mk;
        if (mk < 0)
            mk += kMBig;
        mj = table[ii];
    }
    for (int32_t k = 1; k < 5; ++k)
    {
        for (int32_t i = 1; i < 56; ++i)
        {
            table[i] -= table[1 + (i + 30) % 55];
            if (table[i] < 0)
                table[i] += kMBig;
        }
    }
    // InternalSample advances both cursors before reading, so the first draw uses slots 1 and 22.
    m_INext = 0;
    m_INextP = 21;
}

int32_t Random::InternalSample()
{
    int32_t next = m_INext;
    int32_t nextP = m_INextP;
    if (++next >= 56)
        next = 1;
    if (++nextP >= 56)
        nextP = 1;
    int32_t* table = m_SeedArray->Data();
    int32_t result = table[next] - table[nextP];
    // Keeps the result below kMBig, without which Sample could return 1.0 and Next(maxValue) could
    // return maxValue itself.
    if (result == kMBig)
        --result;
    if (result < 0)
        result += kMBig;
    table[next] = result;
    m_INext = next;
    m_INextP = nextP;
    return result;
}

double Random::Sample()
{
    return InternalSample() * (1.0 / kMBig);
}

double Random::GetSampleForLargeRange()
{
    int32_t result = InternalSample();
    // Takes a second draw for the sign, so a large range moves the stream on by two steps.
    if (InternalSample() % 2 == 0)
        result = -result;
    double d = result;
    // Shifts -(kMBig - 1) .. kMBig - 1 up to 0 .. 2 * kMBig - 2; the divisor is one more than that
    // top, so the quotient stays below 1.
    d += (kMBig - 1);
    d /= 2.0 * static_cast<uint32_t>(kMBig) - 1;
    return d;
}

int32_t Random::Next()
{
    return InternalSample();
}

int32_t Random::Next(int32_t maxValue)
{
    if (maxValue < 0)
        Runtime::ThrowArgumentOutOfRange("maxValue", "'maxValue' must be greater than zero.");
    return static_cast<int32_t>(Sample() * maxValue);
}

int32_t Random::Next(int32_t minValue, int32_t maxValue)
{
    if (minValue > maxValue)
        Runtime::ThrowArgumentOutOfRange("minValue", "'minValue' cannot be greater than maxValue.");
    // Widened before subtracting, since the full int32 span of 4294967295 overflows 32 bits.
    const int64_t range = static_cast<int64_t>(maxValue) - minValue;
    // With Next(-5, 5) the range is 10, and a sample of 0.37 gives 3 - 5 = -2. Equal bounds return
    // minValue but still use up a draw.
    if (range <= kMBig)
        return static_cast<int32_t>(Sample() * static_cast<double>(range)) + minValue;
    return static_cast<int32_t>(static_cast<int64_t>(GetSampleForLargeRange() * static_cast<double>(range)) + minValue);
}

double Random::NextDouble()
{
    return Sample();
}

void Random::NextBytes(ArrayOf<uint8_t>* buffer)
{
    if (buffer == nullptr)
        Runtime::ThrowArgumentNull("buffer");
    // Spends a whole draw on each byte, so a buffer of 4 advances the stream by four steps.
    for (int32_t i = 0; i < buffer->GetLength(); ++i)
        buffer->Data()[i] = static_cast<uint8_t>(InternalSample() % 256);
}

void Random::RegisterClass(Runtime::ClassBuilder<Random>& builder)
{
    builder.Field("inext", &Random::m_INext);
    builder.Field("inextp", &Random::m_INextP);
    builder.Field("SeedArray", &Random::m_SeedArray);
    builder.Constructor<int32_t>();
    builder.Method<static_cast<int32_t (Random::*)()>(&Random::Next)>("Next", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<static_cast<int32_t (Random::*)(int32_t)>(&Random::Next)>("Next", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<static_cast<int32_t (Random::*)(int32_t, int32_t)>(&Random::Next)>("Next", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&Random::NextDouble>("NextDouble", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
} // namespace System
