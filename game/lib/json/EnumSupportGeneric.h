// Definitions of the generic members of EnumSupport and of ReflectionSupport's attribute
// look-ups. Include where they are used. Stateless; any thread after registration.
#pragma once

#include "game/lib/json/ArgGuard.h"
#include "game/lib/json/CollectionSupportGeneric.h"
#include "game/lib/json/ReflectionSupport.h"
#include "game/lib/json/TypeFacts.h"
#include "game/lib/json/ValueSupport.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/Class.h"

#include <limits>
#include <type_traits>

namespace Json
{
// Lists the members in declaration-table order with their values as T, and throws at the first one
// T cannot hold, so no partial table comes back. A uint member of 3000000000 fails for T =
// int32_t, whose maximum is 2147483647.
template <class T>
std::vector<EnumSupport::NameValue<T>> EnumSupport::MemberTable(const Runtime::Class* enumType)
{
    static_assert(std::is_integral_v<T>);
    ArgGuard::RequireObject(enumType, "enumType");
    ArgGuard::RequireEnumType(enumType, "enumType");
    // Decides which reading of the stored value counts: the zero-extended bits for these four
    // types, the signed value for the others.
    const bool unsignedMembers = enumType->GetElementClass() == Runtime::ClassOf<uint64_t>() ||
                                 enumType->GetElementClass() == Runtime::ClassOf<uint32_t>() ||
                                 enumType->GetElementClass() == Runtime::ClassOf<uint16_t>() ||
                                 enumType->GetElementClass() == Runtime::ClassOf<uint8_t>();
    std::vector<NameValue<T>> table;
    for (int32_t i = 0; i < enumType->GetEnumMemberCount(); ++i)
    {
        const Runtime::EnumMember* member = enumType->GetEnumMember(i);
        const uint64_t bits = MemberBits(enumType, i);
        bool fits;
        // Each branch compares within one signedness, since a mixed comparison would turn a
        // negative value into a huge positive one. For an unsigned T, a negative member is refused
        // before its value is cast.
        if (unsignedMembers)
            fits = bits <= static_cast<uint64_t>(std::numeric_limits<T>::max());
        else if constexpr (std::is_signed_v<T>)
            fits = member->value >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                   member->value <= static_cast<int64_t>(std::numeric_limits<T>::max());
        else
            fits = member->value >= 0 && static_cast<uint64_t>(member->value) <= static_cast<uint64_t>(std::numeric_limits<T>::max());
        if (!fits)
            ThrowMemberOverflow(enumType, Runtime::ClassOf<T>(), bits);
        table.push_back(NameValue<T>{member->name, unsignedMembers ? static_cast<T>(bits) : static_cast<T>(member->value)});
    }
    return table;
}

// Answers the declared members whose bits are all present in the value. With members 1, 2, 3 and
// 4, the value 3 gives 1, 2 and 3, because combined members count too. Bits that match no member
// are ignored.
template <class E>
std::vector<E> EnumSupport::SplitFlags(E value)
{
    static_assert(std::is_enum_v<E>);
    const Runtime::Class* type = Runtime::ClassOf<E>();
    if (!IsFlagsEnum(type))
    {
        const std::string message = "Enum " + type->GetFullName() + " is not a set of flags.";
        Runtime::Throw(Runtime::New<System::Exception>(System::String::NewUtf8(message.c_str())));
    }
    const uint64_t bits = static_cast<uint64_t>(static_cast<std::underlying_type_t<E>>(value));
    std::vector<E> contained;
    bool hasZero = false;
    for (const NameValue<uint64_t>& member : MemberTable<uint64_t>(type))
    {
        // Zero is contained in every value by the mask test, so it is only noted here and added
        // below when nothing else matched.
        if (member.value == 0)
            hasZero = true;
        else if ((bits & member.value) == member.value)
            contained.push_back(static_cast<E>(member.value));
    }
    // An enum without a zero member therefore gives an empty list for 0.
    if (contained.empty() && hasZero)
        contained.push_back(static_cast<E>(0));
    return contained;
}

template <class E>
std::vector<E> EnumSupport::ValueList()
{
    const Runtime::Class* type = Runtime::ClassOf<E>();
    ArgGuard::RequireEnumType(type, "enumType");
    std::vector<E> values;
    for (int32_t i = 0; i < type->GetEnumMemberCount(); ++i)
        values.push_back(static_cast<E>(MemberBits(type, i)));
    return values;
}

template <class E>
System::Collections::Generic::List<System::String*>* EnumSupport::NameList()
{
    return MemberNames(Runtime::ClassOf<E>());
}

// For flags the result is all member bits joined, otherwise the largest member: 1, 2 and 4 give 7
// as flags and 4 as a plain enum. An enum without members gives 0.
template <class T>
T EnumSupport::MaxValue(const Runtime::Class* enumType)
{
    ArgGuard::RequireObject(enumType, "enumType");
    ArgGuard::RequireEnumType(enumType, "enumType");
    // T must be exactly the enum's underlying type; a wider type is refused too.
    if (enumType->GetElementClass() != Runtime::ClassOf<T>())
    {
        const std::string message = "The underlying type " + enumType->GetElementClass()->GetFullName() +
                                    " cannot be assigned to the requested type.";
        Runtime::ThrowArgument(message.c_str(), "enumType");
    }
    uint64_t result = 0;
    const bool flags = IsFlagsEnum(enumType);
    for (int32_t i = 0; i < enumType->GetEnumMemberCount(); ++i)
    {
        const uint64_t bits = MemberBits(enumType, i);
        result = flags ? (result | bits) : (bits > result ? bits : result);
    }
    return static_cast<T>(result);
}

// Collects from the type first and then, when inherit is set, from each parent up to the root, so
// the most derived attributes come first.
template <class A>
std::vector<A*> ReflectionSupport::FindAttributes(const Runtime::Class* type, bool inherit)
{
    ArgGuard::RequireObject(type, "attributeProvider");
    std::vector<A*> found;
    for (const Runtime::Class* klass = type; klass != nullptr; klass = inherit ? klass->GetParent() : nullptr)
    {
        for (int32_t i = 0; i < klass->GetAttributeCount(); ++i)
        {
            if (A* attribute = Runtime::As<A>(klass->GetAttributeAt(i)))
                found.push_back(attribute);
        }
    }
    return found;
}

// Gives one attribute at most, and the inherit flag has no effect for members.
template <class A>
std::vector<A*> ReflectionSupport::FindAttributes(const Runtime::MemberInfo& member, bool inherit)
{
    (void)inherit;
    if (member.IsNull())
        Runtime::ThrowArgumentNull("attributeProvider");
    std::vector<A*> found;
    if (A* attribute = Runtime::As<A>(member.GetAttribute(Runtime::ClassOf<A>())))
        found.push_back(attribute);
    return found;
}

template <class A, class Provider>
A* ReflectionSupport::FindAttribute(const Provider& provider, bool inherit)
{
    const std::vector<A*> found = FindAttributes<A>(provider, inherit);
    // More than one match is an error and not a choice of the first. For a type searched with
    // inherit, attributes found on its parents count as well.
    if (found.size() > 1)
        CollectionSupport::ThrowOnlyItemCount(Runtime::ClassOf<A>(), static_cast<int32_t>(found.size()));
    return found.empty() ? nullptr : found[0];
}

// The first hit wins, in this order: the associated metadata type, the type with its parents, then
// its interfaces. An attribute on the metadata type therefore overrides one on the type itself.
// Null means none was found.
template <class A>
A* ReflectionSupport::FindTypeAttribute(const Runtime::Class* type)
{
    ArgGuard::RequireObject(type, "type");
    if (const Runtime::Class* metadata = GetMetadataTypeOf(type))
    {
        if (A* attribute = FindAttribute<A>(metadata, true))
            return attribute;
    }
    if (A* attribute = FindAttribute<A>(type, true))
        return attribute;
    for (Runtime::Class* contract : TypeFacts::InterfacesOf(type))
    {
        // The cast makes Provider the same const pointer type as in the calls above.
        if (A* attribute = FindAttribute<A>(static_cast<const Runtime::Class*>(contract), true))
            return attribute;
    }
    return nullptr;
}

// Uses the same order as FindTypeAttribute, but looks up the matching member on the metadata type
// and on each interface first. A source without a matching member is passed over.
template <class A>
A* ReflectionSupport::FindMemberAttribute(const Runtime::MemberInfo& member)
{
    const Runtime::Class* declaring = member.GetDeclaringClass();
    // Without a declaring class there is no metadata type or interface to search, and only the
    // member itself is asked.
    if (declaring != nullptr)
    {
        if (const Runtime::Class* metadata = GetMetadataTypeOf(declaring))
        {
            const Runtime::MemberInfo match = TypeFacts::MemberFromDeclaringType(metadata, member);
            if (match)
            {
                if (A* attribute = FindAttribute<A>(match, true))
                    return attribute;
            }
        }
    }
    if (A* attribute = FindAttribute<A>(member, true))
        return attribute;
    if (declaring != nullptr)
    {
        for (Runtime::Class* contract : TypeFacts::InterfacesOf(declaring))
        {
            const Runtime::MemberInfo match = TypeFacts::MemberFromDeclaringType(contract, member);
            if (match)
            {
                if (A* attribute = FindAttribute<A>(match, true))
                    return attribute;
            }
        }
    }
    return nullptr;
}
} // namespace Json
