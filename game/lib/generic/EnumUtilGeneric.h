// The typed entries of EnumUtil: each names T's class, widens its argument and calls the
// shared body; an object type T (a pointer) takes the not-an-enumeration path and gets null,
// 0 or false. Include where they are used.
#pragma once

#include "game/lib/generic/EnumUtil.h"
#include "platform/runtime/ClassOf.h"

#include <type_traits>

namespace EnumUtilDetail
{
// Strips the pointer and its const or volatile, so an object type is looked up by the class it
// points to. The shared bodies then see a class that is no enumeration and take their refusal
// path.
template <class T>
const Runtime::Class* ClassOfType()
{
    if constexpr (std::is_pointer_v<T>)
        return Runtime::ClassOf<std::remove_cv_t<std::remove_pointer_t<T>>>();
    else
        return Runtime::ClassOf<T>();
}

// Widens through the underlying type, so the sign follows T: -1 in a signed byte stays -1, while
// 255 in an unsigned byte stays 255. This must match the registered value, because the shared
// bodies compare all 64 bits. The 0 for other types is a filler.
template <class T>
int64_t ValueOf(const T& value)
{
    if constexpr (std::is_enum_v<T>)
        return static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(value));
    else
        return 0;
}

// The reverse of ValueOf: narrows to the underlying type before the enumeration cast. Other types
// get their zero value, which is null for a pointer.
template <class T>
T MemberOf(int64_t value)
{
    if constexpr (std::is_enum_v<T>)
        return static_cast<T>(static_cast<std::underlying_type_t<T>>(value));
    else
        return T{};
}
} // namespace EnumUtilDetail

template <class T>
T EnumUtil::IntToEnum(int32_t value)
{
    // Filled only when FindDeclared succeeds; a refusal returns the zero value of T, which need
    // not be a declared member.
    int64_t member = 0;
    if (!FindDeclared(EnumUtilDetail::ClassOfType<T>(), value, &member))
        return T{};
    return EnumUtilDetail::MemberOf<T>(member);
}

template <class T>
bool EnumUtil::IsDefined(int32_t value)
{
    // Required by the call but not used further. Since the search is shared with IntToEnum, a
    // false answer is also reported to the log, and an underlying type other than int32 raises if
    // T has members.
    int64_t member = 0;
    return FindDeclared(EnumUtilDetail::ClassOfType<T>(), value, &member);
}

template <class T>
T EnumUtil::ToEnum(int32_t value)
{
    return IntToEnum<T>(value);
}

// Sign-extends: -1 looks for the member of value -1.
template <class T>
T EnumUtil::ToEnum(int16_t value)
{
    return IntToEnum<T>(static_cast<int32_t>(value));
}

// Zero-extends: 65535 looks for 65535, not for -1.
template <class T>
T EnumUtil::ToEnum(uint16_t value)
{
    return IntToEnum<T>(static_cast<int32_t>(value));
}

template <class T>
T EnumUtil::ToEnum(uint8_t value)
{
    return IntToEnum<T>(static_cast<int32_t>(value));
}

// Sign-extends, so the byte 0xFF looks for -1 here and for 255 in the uint8_t overload.
template <class T>
T EnumUtil::ToEnum(int8_t value)
{
    return IntToEnum<T>(static_cast<int32_t>(value));
}

template <class T>
bool EnumUtil::IsEnumValue(int32_t value)
{
    return IsDefined<T>(value);
}

template <class T>
bool EnumUtil::IsEnumValue(int16_t value)
{
    return IsDefined<T>(static_cast<int32_t>(value));
}

template <class T>
bool EnumUtil::IsEnumValue(uint8_t value)
{
    return IsDefined<T>(static_cast<int32_t>(value));
}

// Null means that no member has the value; the empty string means that T is no enumeration.
template <class T>
System::String* EnumUtil::GetName(const T& value)
{
    return NameOf(EnumUtilDetail::ClassOfType<T>(), EnumUtilDetail::ValueOf(value));
}

template <class T>
int32_t EnumUtil::IndexOf(const T& value)
{
    return IndexOfValue(EnumUtilDetail::ClassOfType<T>(), EnumUtilDetail::ValueOf(value));
}

template <class T>
int32_t EnumUtil::PlainIndexOf(const T& value)
{
    return PlainIndexOfValue(EnumUtilDetail::ClassOfType<T>(), EnumUtilDetail::ValueOf(value));
}

template <class T>
int32_t EnumUtil::OrderedIndexOf(const T& value)
{
    return OrderedIndexOfValue(EnumUtilDetail::ClassOfType<T>(), EnumUtilDetail::ValueOf(value));
}

template <class T>
int32_t EnumUtil::PlainValueAt(int32_t position)
{
    return PlainValueAtPosition(EnumUtilDetail::ClassOfType<T>(), position);
}

template <class T>
int32_t EnumUtil::ValueAt(int32_t position)
{
    return ValueAtPosition(EnumUtilDetail::ClassOfType<T>(), position);
}

template <class T>
int32_t EnumUtil::OrderedValueAt(int32_t position)
{
    return OrderedValueAtPosition(EnumUtilDetail::ClassOfType<T>(), position);
}

template <class T>
System::ArrayOf<T>* EnumUtil::GetOrderedValues()
{
    // Listed before the array is allocated, so a wrong type or a member without a number raises
    // first. The array has one slot per declared member, members of equal value included.
    const std::vector<int64_t> values = OrderedMemberValues(EnumUtilDetail::ClassOfType<T>());
    auto* array = System::ArrayOf<T>::New(static_cast<int32_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        array->Data()[i] = EnumUtilDetail::MemberOf<T>(values[i]);
    return array;
}

template <class T>
System::ArrayOf<System::String*>* EnumUtil::GetMemberTexts()
{
    return MemberTexts(EnumUtilDetail::ClassOfType<T>());
}

// Differs from GetMemberTexts only for a T that is no enumeration: this one logs and returns null,
// the other raises. A missing label raises in both.
template <class T>
System::ArrayOf<System::String*>* EnumUtil::GetTexts()
{
    return TextsOf(EnumUtilDetail::ClassOfType<T>());
}

template <class T>
System::String* EnumUtil::TextOf(const T& value)
{
    return TextOfValue(EnumUtilDetail::ClassOfType<T>(), EnumUtilDetail::ValueOf(value));
}
