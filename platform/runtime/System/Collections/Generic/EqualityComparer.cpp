/*
 * Supplies the hash codes and the floating-point and object comparisons that EqualityComparer<T>
 * dispatches to by type. Values that compare equal must hash equally, which is why zeros get a
 * case of their own. Results may be negative; the hash tables mask the sign bit themselves.
 */
#include "platform/runtime/System/Collections/Generic/EqualityComparer.h"

#include <bit>
#include <cmath>

namespace System::Collections::Generic
{
int32_t DefaultHashCode(bool value)
{
    return value ? 1 : 0;
}
int32_t DefaultHashCode(char16_t value)
{
    // Repeats the 16 bits in both halves: 'A' (0x41) gives 0x00410041.
    return static_cast<int32_t>(static_cast<uint32_t>(value) | (static_cast<uint32_t>(value) << 16));
}
int32_t DefaultHashCode(int8_t value)
{
    // Going through uint8_t prevents sign extension: -1 gives 0xFF ^ 0xFF00 = 0xFFFF.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint8_t>(value)) ^
                                (static_cast<uint32_t>(static_cast<uint8_t>(value)) << 8));
}
int32_t DefaultHashCode(uint8_t value)
{
    return value;
}
int32_t DefaultHashCode(int16_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(value)) ^
                                (static_cast<uint32_t>(static_cast<uint16_t>(value)) << 16));
}
int32_t DefaultHashCode(uint16_t value)
{
    return value;
}
int32_t DefaultHashCode(int32_t value)
{
    return value;
}
int32_t DefaultHashCode(uint32_t value)
{
    return static_cast<int32_t>(value);
}
int32_t DefaultHashCode(int64_t value)
{
    // Folds the high half into the low half, so 1 << 32 hashes to 1 and -1 hashes to 0.
    return static_cast<int32_t>(static_cast<uint32_t>(value) ^ static_cast<uint32_t>(static_cast<uint64_t>(value) >> 32));
}
int32_t DefaultHashCode(uint64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(value) ^ static_cast<uint32_t>(value >> 32));
}
int32_t DefaultHashCode(float value)
{
    // 0.0f and -0.0f compare equal but differ in their sign bit, so both must return 0.
    if (value == 0.0f)
        return 0;
    return std::bit_cast<int32_t>(value);
}
int32_t DefaultHashCode(double value)
{
    if (value == 0.0)
        return 0;
    return DefaultHashCode(std::bit_cast<int64_t>(value));
}
int32_t DefaultHashCode(Object* value)
{
    return value == nullptr ? 0 : value->GetHashCode();
}
bool DefaultEquals(float a, float b)
{
    // NaN is unequal to itself under ==, so without the second test a stored NaN could not be
    // found.
    return a == b || (std::isnan(a) && std::isnan(b));
}
bool DefaultEquals(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}
bool DefaultEquals(Object* a, Object* b)
{
    return Object::Equals(a, b);
}
} // namespace System::Collections::Generic
