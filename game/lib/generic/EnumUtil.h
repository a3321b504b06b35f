// EnumUtil: the game's static helpers over its enumerations: integers of several widths to
// validated members, members to names, positions and display texts, positions to members.
//
// Two orders list an enumeration's members. The plain listing: one entry per declared member,
// by ascending value compared as unsigned (members with negative values come last), members
// of one value in declaration order. The order-number order: the members sorted by their
// EnumOrderAttribute numbers (EnumMemberAttributes); an enumeration at least one of whose
// members carries one is ordered, and then every member must carry one.
//
// Bad input never raises, except where noted: the report goes to the log sink and the result
// is the default (0, the zero value of T, the empty text, null, false). Reports: a T that is no
// enumeration ("<name of T> is not an enum type."), an undeclared value ("Value <n> is not
// defined in the enumeration.") and, through the index sink, a position outside the members.
// The sinks are discarded unless the game installs its log. GetOrderedValues and
// GetMemberTexts do not log: a T that is no enumeration raises ArgumentException, a member
// lacking the item raises IndexOutOfRangeException (also through the operations built on
// them). Nothing is cached: every call lists the members anew.
//
// The typed entries (EnumUtilGeneric.h) name T's class and widen the value; the shared bodies
// below do the work once for every enumeration. Stateless apart from the sinks; call the
// helpers on the main thread.
#pragma once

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
}

class EnumUtil
{
public:
    using LogSink = void (*)(System::String* message, System::ArrayOf<System::Object*>* args);
    // The game's debug log and its second entry point (for the index message); null discards.
    static void SetLogSinks(LogSink log, LogSink indexLog);

    // Validated conversion (T with a 32-bit signed underlying type).
    template <class T>
    static T IntToEnum(int32_t value);
    template <class T>
    static bool IsDefined(int32_t value);
    // Width overloads: unsigned arguments widen with zeros, signed ones with their sign.
    template <class T>
    static T ToEnum(int32_t value);
    template <class T>
    static T ToEnum(int16_t value);
    template <class T>
    static T ToEnum(uint16_t value);
    template <class T>
    static T ToEnum(uint8_t value);
    template <class T>
    static T ToEnum(int8_t value);
    template <class T>
    static bool IsEnumValue(int32_t value);
    template <class T>
    static bool IsEnumValue(int16_t value);
    template <class T>
    static bool IsEnumValue(uint8_t value);

    // Names and positions.
    template <class T>
    static System::String* GetName(const T& value);
    template <class T>
    static int32_t IndexOf(const T& value);
    template <class T>
    static int32_t PlainIndexOf(const T& value);
    template <class T>
    static int32_t OrderedIndexOf(const T& value);
    template <class T>
    static int32_t PlainValueAt(int32_t position);
    template <class T>
    static int32_t ValueAt(int32_t position);
    template <class T>
    static int32_t OrderedValueAt(int32_t position);
    template <class T>
    static System::ArrayOf<T>* GetOrderedValues();
    template <class T>
    static System::ArrayOf<System::String*>* GetMemberTexts();
    template <class T>
    static System::ArrayOf<System::String*>* GetTexts();
    template <class T>
    static System::String* TextOf(const T& value);

    // Whether the member (GetEnumMember index) carries an EnumOrderAttribute.
    static bool HasOrderNumber(const Runtime::Class* enumType, int32_t memberIndex);

    // Shared bodies: type is T's class, value a member value as registered (sign-extended).
    // The GetEnumMember indices in plain listing order (empty for a type that is no enumeration).
    static std::vector<int32_t> PlainListing(const Runtime::Class* type);
    // The GetEnumMember indices in order-number order; ArgumentException, IndexOutOfRangeException.
    static std::vector<int32_t> OrderedListing(const Runtime::Class* type);
    // The not-an-enumeration check with its report.
    static bool CheckEnum(const Runtime::Class* type);
    // IntToEnum / IsDefined: true with *member set when T declares value.
    static bool FindDeclared(const Runtime::Class* type, int32_t value, int64_t* member);
    static System::String* NameOf(const Runtime::Class* type, int64_t value);
    static int32_t IndexOfValue(const Runtime::Class* type, int64_t value);
    static int32_t PlainIndexOfValue(const Runtime::Class* type, int64_t value);
    static int32_t OrderedIndexOfValue(const Runtime::Class* type, int64_t value);
    static int32_t PlainValueAtPosition(const Runtime::Class* type, int32_t position);
    static int32_t ValueAtPosition(const Runtime::Class* type, int32_t position);
    static int32_t OrderedValueAtPosition(const Runtime::Class* type, int32_t position);
    static std::vector<int64_t> OrderedMemberValues(const Runtime::Class* type);
    static System::ArrayOf<System::String*>* MemberTexts(const Runtime::Class* type);
    static System::ArrayOf<System::String*>* TextsOf(const Runtime::Class* type);
    static System::String* TextOfValue(const Runtime::Class* type, int64_t value);
};
