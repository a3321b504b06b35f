// EnumMemberAttributes: the attributes declared on single members of registered enumerations
// (the runtime lists an enumeration's members by name and value only). Declared during
// registration; the attribute objects stay alive for the process. A lock guards the table, so
// lookups may run on any thread.
//
// OrderOf / TextOf are the per-member steps of the enumeration helpers: the order of the
// member's first EnumOrderAttribute, the label of its first EnumLabelAttribute. A missing type or
// a name that is not exactly (case included) a member's name raises NullReferenceException; a
// member without the item raises IndexOutOfRangeException.
#pragma once

#include <cstdint>

namespace Runtime
{
class Class;
}

namespace System
{
class Object;
class String;
}

class EnumMemberAttributes
{
public:
    // Declares attribute on the member of that name; false, and nothing kept, when enumType is
    // no enumeration, has no such member, or attribute is null.
    static bool Declare(const Runtime::Class* enumType, const char* memberName, System::Object* attribute);

    // The index of the member named exactly name (GetEnumMember order), -1 when there is none.
    static int32_t FindMember(const Runtime::Class* enumType, const System::String* name);
    // The first attribute of attributeClass (subclasses included) declared on the member, or null.
    static System::Object* GetFirst(const Runtime::Class* enumType, int32_t memberIndex, const Runtime::Class* attributeClass);

    static int32_t OrderOf(const Runtime::Class* enumType, const System::String* name);
    static System::String* TextOf(const Runtime::Class* enumType, const System::String* name);
    // The same by member index.
    static int32_t OrderAt(const Runtime::Class* enumType, int32_t memberIndex);
    static System::String* TextAt(const Runtime::Class* enumType, int32_t memberIndex);
};
