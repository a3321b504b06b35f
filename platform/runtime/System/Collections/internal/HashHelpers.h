// Table sizes of the hashed collections: the class library's prime table and growth rule, so
// that bucket counts (and with them iteration and collision order) match it. Any thread.
#pragma once

#include <cstdint>

namespace System::Collections::internal
{
// The smallest table prime >= min (beyond the table: the next odd prime p with (p - 1) % 101 != 0).
int32_t GetPrime(int32_t min);
// The size after growing from oldSize: GetPrime(2 * oldSize), capped at the largest array length.
int32_t ExpandPrime(int32_t oldSize);
bool IsPrime(int32_t candidate);
} // namespace System::Collections::internal
