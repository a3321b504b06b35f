// The typed entries of ConvertUtil: thin layers that box their argument or name their element
// type and call the shared bodies. Include where they are used.
#pragma once

#include "game/lib/generic/ConvertUtil.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <type_traits>

namespace ConvertUtilDetail
{
// Gives the shared bodies one form of argument: a pointer is taken as a managed object and passed
// on, anything else is boxed. The choice must be made at compile time, because returning a plain
// number as an object pointer would not compile.
template <class T>
System::Object* BoxOf(const T& value)
{
    if constexpr (std::is_pointer_v<T>)
        return value;
    else
        return Runtime::Box(value);
}
} // namespace ConvertUtilDetail

template <class T>
int32_t ConvertUtil::ToInt32(const T& value)
{
    // BoxOf returns a System::Object*, for which the non-template overload is preferred, so this
    // calls the shared conversion and not itself. The other conversions and HasFlags rely on the
    // same rule.
    return ToInt32(ConvertUtilDetail::BoxOf(value));
}

template <class T>
uint16_t ConvertUtil::ToUInt16(const T& value)
{
    return ToUInt16(ConvertUtilDetail::BoxOf(value));
}

template <class T>
uint8_t ConvertUtil::ToByte(const T& value)
{
    return ToByte(ConvertUtilDetail::BoxOf(value));
}

template <class T>
bool ConvertUtil::HasFlags(const T& value, const T& flags)
{
    return HasFlags(ConvertUtilDetail::BoxOf(value), ConvertUtilDetail::BoxOf(flags));
}

template <class T>
System::ArrayOf<T>* ConvertUtil::Append(System::ArrayOf<T>* array, const T& value)
{
    auto* grown = static_cast<System::ArrayOf<T>*>(Grow(array, 1));
    grown->Data()[grown->GetLength() - 1] = value;
    return grown;
}

template <class T>
System::ArrayOf<T>* ConvertUtil::AppendRange(System::ArrayOf<T>* array, System::ArrayOf<T>* items)
{
    if (items == nullptr)
        Runtime::ThrowNullReference();
    const int32_t count = items->GetLength();
    // The 0 for a null array only avoids a dereference here; Grow then raises the exception.
    const int32_t oldLength = array != nullptr ? array->GetLength() : 0;
    auto* grown = static_cast<System::ArrayOf<T>*>(Grow(array, count));
    // Since Grow leaves its source unchanged, array and items may be the same: {1, 2} appended to
    // itself gives {1, 2, 1, 2}.
    for (int32_t i = 0; i < count; ++i)
        grown->Data()[oldLength + i] = items->Data()[i];
    return grown;
}

template <class T>
bool ConvertUtil::Contains(System::ArrayOf<T>* array, const T& value)
{
    // Passes the address of the value, so for a reference type the shared body receives a pointer
    // to the reference.
    return ContainsElement(array, &value);
}

template <class T>
bool ConvertUtil::IsValidArrayIndex(System::ArrayOf<T>* array, int32_t index)
{
    // The length is evaluated before the call, so a null array must be caught here; IsIndexWithin
    // then decides between false and the exception.
    return IsIndexWithin(array, array != nullptr ? array->GetLength() : 0, index);
}

template <class T>
bool ConvertUtil::TryGetArrayAt(System::ArrayOf<T>* array, int32_t index, T& destination)
{
    if (!IsValidArrayIndex(array, index))
        return false;
    destination = array->Data()[index];
    return true;
}

template <class T>
bool ConvertUtil::IsValidIndex(System::Collections::Generic::List<T>* list, int32_t index)
{
    return IsIndexWithin(list, list != nullptr ? list->GetCount() : 0, index);
}

template <class T>
bool ConvertUtil::TryGetAt(System::Collections::Generic::List<T>* list, int32_t index, T& destination)
{
    if (!IsValidIndex(list, index))
        return false;
    destination = list->Get(index);
    return true;
}

template <class T>
bool ConvertUtil::IsValidElementIndex(System::Array* array, int32_t index)
{
    // T cannot be deduced from these arguments, so the call picks the non-template overload. T
    // plays no part in the check.
    return IsValidElementIndex(array, index);
}

template <class T>
bool ConvertUtil::TryGetElementAt(System::Array* array, int32_t index, T& destination)
{
    System::Object* element = nullptr;
    if (!ReadElement(array, index, &element))
        return false;
    destination = Runtime::Unbox<T>(element);
    return true;
}
