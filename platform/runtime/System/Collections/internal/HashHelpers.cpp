/*
 * Picks bucket counts for the hashed collections, first from a fixed prime table and, past its
 * end, by testing odd numbers in turn. ExpandPrime doubles a size and hands it to GetPrime, which
 * needs IsPrime only beyond the table.
 */
#include "platform/runtime/System/Collections/internal/HashHelpers.h"

#include <cmath>

namespace System::Collections::internal
{
namespace
{
constexpr int32_t kPrimes[] = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,     163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631,  130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897,  1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
constexpr int32_t kHashPrime = 101;
constexpr int32_t kMaxPrimeArrayLength = 0x7FEFFFFD;
} // namespace

bool IsPrime(int32_t candidate)
{
    if ((candidate & 1) == 0)
        return candidate == 2;
    // A composite number has a divisor no greater than its square root, so odd divisors up to it
    // are enough.
    const int32_t limit = static_cast<int32_t>(std::sqrt(static_cast<double>(candidate)));
    for (int32_t divisor = 3; divisor <= limit; divisor += 2)
    {
        if (candidate % divisor == 0)
            return false;
    }
    return true;
}

int32_t GetPrime(int32_t min)
{
    // The first entry that is large enough wins, so the table must stay ascending: 8 gives 11.
    for (int32_t prime : kPrimes)
    {
        if (prime >= min)
            return prime;
    }
    for (int32_t i = min | 1; i < 0x7FFFFFFF; i += 2)
    {
        if (IsPrime(i) && (i - 1) % kHashPrime != 0)
            return i;
    }
    return min;
}

int32_t ExpandPrime(int32_t oldSize)
{
    // Doubled in 64 bits so that a large oldSize cannot overflow before the cap is tested; 11
    // becomes 22, which GetPrime raises to 23.
    const int64_t newSize = 2 * static_cast<int64_t>(oldSize);
    if (newSize > kMaxPrimeArrayLength && kMaxPrimeArrayLength > oldSize)
        return kMaxPrimeArrayLength;
    return GetPrime(static_cast<int32_t>(newSize));
}
} // namespace System::Collections::internal
