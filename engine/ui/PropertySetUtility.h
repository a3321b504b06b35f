// NuvraEngine.UI.PropertySetUtility: the compare-and-store step of every UI property setter. Each
// operation stores the new value only when it differs from the stored one and says whether it
// did; the caller reacts (marks dirty, re-applies state) only on true. Stateless; main thread.
//
// Equality: floats are equal when both are NaN or they compare equal (0 == -0); records are equal
// by their own `Equals` (field by field); everything else by `==`. References: engine objects by
// engine-object identity (a destroyed one equals null), other managed objects by their `Equals`,
// anything else by address. A stored reference is never destroyed or released.
#pragma once

#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/api/math/Color.h"

#include <cmath>
#include <type_traits>

namespace NuvraEngine::UI
{
namespace internal
{
template <class T, class = void>
struct HasEqualsMember : std::false_type
{
};
template <class T>
struct HasEqualsMember<T, std::void_t<decltype(std::declval<const T&>().Equals(std::declval<const T&>()))>>
    : std::true_type
{
};

template <class T>
bool PropertyValueEquals(const T& a, const T& b)
{
    if constexpr (std::is_floating_point_v<T>)
        return (std::isnan(a) && std::isnan(b)) || a == b;
    else if constexpr (HasEqualsMember<T>::value)
        return a.Equals(b);
    else
        return a == b;
}

template <class T>
bool StoredReferenceEquals(T* stored, T* value)
{
    if constexpr (std::is_base_of_v<Object, T>)
        return Object::CompareObjects(stored, value);
    else if constexpr (std::is_base_of_v<System::Object, T>)
        return stored->Equals(value);
    else
        return stored == value;
}
} // namespace internal

class PropertySetUtility
{
public:
    // Unchanged only when all four channels compare equal (a NaN channel never does).
    static bool SetColor(Color& stored, Color value)
    {
        if (stored.r == value.r && stored.g == value.g && stored.b == value.b && stored.a == value.a)
            return false;
        stored = value;
        return true;
    }

    template <class T>
    static bool SetValue(T& stored, const T& value)
    {
        if (internal::PropertyValueEquals(stored, value))
            return false;
        stored = value;
        return true;
    }

    template <class T>
    static bool SetReference(T*& stored, T* value)
    {
        if (stored == nullptr && value == nullptr)
            return false;
        if (stored != nullptr && internal::StoredReferenceEquals(stored, value))
            return false;
        stored = value;
        return true;
    }
};
} // namespace NuvraEngine::UI
