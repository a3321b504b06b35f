// The default equality of the generic collections (Dictionary, HashSet, List.IndexOf ...):
// primitives by value with the class library's hash codes, strings ordinally, managed
// objects through their Equals / GetHashCode virtuals (null equals only null and hashes to 0),
// enumerations as their underlying value. Stateless; any thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>
#include <type_traits>

namespace System
{
class String;
}

namespace System::Collections::Generic
{
int32_t DefaultHashCode(bool value);
int32_t DefaultHashCode(char16_t value);
int32_t DefaultHashCode(int8_t value);
int32_t DefaultHashCode(uint8_t value);
int32_t DefaultHashCode(int16_t value);
int32_t DefaultHashCode(uint16_t value);
int32_t DefaultHashCode(int32_t value);
int32_t DefaultHashCode(uint32_t value);
int32_t DefaultHashCode(int64_t value);
int32_t DefaultHashCode(uint64_t value);
int32_t DefaultHashCode(float value);
int32_t DefaultHashCode(double value);
int32_t DefaultHashCode(Object* value);
// Equals of the class library for floating values: NaN equals NaN, 0 equals -0.
bool DefaultEquals(float a, float b);
bool DefaultEquals(double a, double b);
bool DefaultEquals(Object* a, Object* b);

template <class T>
struct EqualityComparer
{
    static bool Equals(const T& a, const T& b)
    {
        if constexpr (std::is_pointer_v<T>)
            return DefaultEquals(static_cast<Object*>(a), static_cast<Object*>(b));
        else if constexpr (std::is_enum_v<T>)
            return a == b;
        else if constexpr (std::is_floating_point_v<T>)
            return DefaultEquals(a, b);
        else if constexpr (std::is_arithmetic_v<T>)
            return a == b;
        else
            return a.Equals(b);
    }
    static int32_t GetHashCode(const T& value)
    {
        if constexpr (std::is_pointer_v<T>)
            return DefaultHashCode(static_cast<Object*>(value));
        else if constexpr (std::is_enum_v<T>)
            return DefaultHashCode(static_cast<std::underlying_type_t<T>>(value));
        else if constexpr (std::is_arithmetic_v<T>)
            return DefaultHashCode(value);
        else
            return value.GetHashCode();
    }
};
} // namespace System::Collections::Generic
