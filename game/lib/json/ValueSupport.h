// ValueSupport: describing a value in a message, the serializer's same-value test, byte-array
// ordering, qualified-name splitting, the XML date mode of a date kind and the factory of the
// library's out-of-range errors. Stateless; any thread.
#pragma once

#include "platform/runtime/System/ArgumentOutOfRangeException.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>
#include <vector>

namespace Runtime
{
class Class;
}

namespace System
{
class Object;
class String;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

namespace Json
{
class ValueSupport
{
public:
    // Null gives "{null}", a string its text in single quotes, anything else its ToString.
    static System::String* ToValueText(System::Object* value);
    static bool SameValue(System::Object* a, System::Object* b);
    // Lengths first, then the first differing byte; null arrays raise NullReferenceException.
    static int32_t CompareBytes(System::ArrayOf<uint8_t>* a, System::ArrayOf<uint8_t>* b);
    static System::String* PrefixOf(System::String* qualifiedName);
    static void SplitQualifiedName(System::String* qualifiedName, System::String*& prefix, System::String*& localName);
    // The class library's XmlDateTimeSerializationMode values: local 0, UTC 1, unspecified 2.
    static int32_t ToXmlDateMode(int32_t kind);
    // A new (unthrown) exception whose message is the message, a line break and the actual value.
    static System::ArgumentOutOfRangeException* MakeArgumentOutOfRange(const char* paramName, System::Object* actualValue,
                                                                      const char* message);
};
// EnumSupport: the members of an enumeration in declaration order. A type that is not an
// enumeration raises ArgumentException naming it.
class EnumSupport
{
public:
    // The members as boxes of the enumeration.
    static System::Collections::Generic::List<System::Object*>* MemberValues(const Runtime::Class* enumType);
    static System::Collections::Generic::List<System::String*>* MemberNames(const Runtime::Class* enumType);

    // One member with its value as T (EnumSupportGeneric.h).
    template <class T>
    struct NameValue
    {
        const char* name;
        T value;
    };
    // The members in declaration order with their values as the integer type T; a value
    // outside T raises the general exception with the OverflowException inside.
    template <class T>
    static std::vector<NameValue<T>> MemberTable(const Runtime::Class* enumType);
    // The members of the flags enumeration E contained in the value, in member order (the zero
    // member alone when nothing else is); an enumeration without the flags attribute raises
    // the general exception.
    template <class E>
    static std::vector<E> SplitFlags(E value);
    template <class E>
    static std::vector<E> ValueList();
    template <class E>
    static System::Collections::Generic::List<System::String*>* NameList();
    // The largest member value, or all member values combined for a flags enumeration; T must
    // be the enumeration's underlying type (ArgumentException otherwise).
    template <class T>
    static T MaxValue(const Runtime::Class* enumType);

    static bool IsFlagsEnum(const Runtime::Class* enumType);
    // The member's value as an unsigned 64-bit number (the stored bits of unsigned members).
    static uint64_t MemberBits(const Runtime::Class* enumType, int32_t index);
    [[noreturn]] static void ThrowMemberOverflow(const Runtime::Class* enumType, const Runtime::Class* target, uint64_t value);
};
} // namespace Json
