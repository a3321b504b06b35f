/*
 * Searches a class's registered members by walking from the class up through GetParent and
 * filtering each candidate with FlagsMatch. GetMethod, GetProperty and GetMember filter by name
 * the lists that GetFields, GetProperties and GetMethods build, so they take over the same order
 * and hiding. Constructor searches stay on the class itself. A null class yields an empty list or
 * null from these searches, and lists are built anew on each call.
 */
#include "platform/runtime/Reflection.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/Property.h"
#include "platform/runtime/System/Nullable.h"
#include "platform/runtime/Type.h"

#include <cstring>

namespace Runtime
{
namespace
{
// Needs one flag from each pair: flags 20 (instance 4 plus public 16) accept a public instance
// member, while 16 alone matches nothing.
bool FlagsMatch(const MemberInfo& member, int32_t flags, bool inherited)
{
    const bool isStatic = member.IsStatic();
    // This comes before the flag tests, so no combination of flags can bring back a base's static
    // or private member.
    if (inherited && (isStatic || member.IsPrivate()))
        return false;
    if (!(flags & (isStatic ? kBindStatic : kBindInstance)))
        return false;
    return (flags & (member.IsPublic() ? kBindPublic : kBindNonPublic)) != 0;
}

// Matches exactly, by class and by-ref marker, without considering conversions: a by-ref int
// parameter does not match a plain int.
bool SameParameters(const Method* method, const Type* const* parameterTypes, int32_t count)
{
    // Equal counts keep the index valid on both sides below. With a count of 0 parameterTypes is
    // never read and may be null.
    if (method->GetParameterCount() != count)
        return false;
    for (int32_t i = 0; i < count; ++i)
    {
        const Type* a = method->GetParameterType(i);
        const Type* b = parameterTypes[i];
        if (a->GetClass() != b->GetClass() || a->IsByRef() != b->IsByRef())
            return false;
    }
    return true;
}
} // namespace

std::vector<const Field*> Reflection::GetFields(const Class* type, int32_t flags)
{
    std::vector<const Field*> found;
    for (const Class* klass = type; klass != nullptr; klass = klass->GetParent())
    {
        const bool inherited = klass != type;
        for (int32_t i = 0; i < klass->GetFieldCount(); ++i)
        {
            const Field* field = klass->GetField(i);
            if (FlagsMatch(field, flags, inherited))
                found.push_back(field);
        }
        // Tested after the class's own members are collected, so declared-only stops the walk
        // before the first base.
        if (flags & kBindDeclaredOnly)
            break;
    }
    return found;
}

std::vector<const Property*> Reflection::GetProperties(const Class* type, int32_t flags)
{
    std::vector<const Property*> found;
    // Names met so far, from the most derived class downwards. The pointers are borrowed from the
    // properties.
    std::vector<const char*> seen;
    for (const Class* klass = type; klass != nullptr; klass = klass->GetParent())
    {
        const bool inherited = klass != type;
        for (int32_t i = 0; i < klass->GetPropertyCount(); ++i)
        {
            const Property* property = klass->GetProperty(i);
            bool hidden = false;
            for (const char* name : seen)
                hidden = hidden || std::strcmp(name, property->GetName()) == 0;
            if (hidden)
                continue;
            // Recorded before the flags are tested: a non-public property closer to the class
            // still hides a public base property of the same name, even when only public ones are
            // asked for.
            seen.push_back(property->GetName());
            if (FlagsMatch(property, flags, inherited))
                found.push_back(property);
        }
        if (flags & kBindDeclaredOnly)
            break;
    }
    return found;
}

std::vector<const Method*> Reflection::GetMethods(const Class* type, int32_t flags)
{
    std::vector<const Method*> found;
    std::vector<const Method*> seen;
    for (const Class* klass = type; klass != nullptr; klass = klass->GetParent())
    {
        const bool inherited = klass != type;
        for (int32_t i = 0; i < klass->GetMethodCount(); ++i)
        {
            const Method* method = klass->GetMethod(i);
            // Skipped before the hiding check, so a constructor is neither returned nor able to
            // hide a method.
            if (method->IsConstructor())
                continue;
            bool hidden = false;
            // Hiding goes by signature and not by name alone, so an override replaces the base's
            // entry while a base overload with other parameters is still found.
            for (const Method* other : seen)
                hidden = hidden || other->HasSameSignature(method);
            if (hidden)
                continue;
            // As with properties, a method the flags reject still hides its base counterpart, so
            // it must be recorded before the filter.
            seen.push_back(method);
            if (FlagsMatch(method, flags, inherited))
                found.push_back(method);
        }
        if (flags & kBindDeclaredOnly)
            break;
    }
    return found;
}

std::vector<const Method*> Reflection::GetConstructors(const Class* type, int32_t flags)
{
    std::vector<const Method*> found;
    if (type == nullptr)
        return found;
    for (int32_t i = 0; i < type->GetMethodCount(); ++i)
    {
        const Method* method = type->GetMethod(i);
        // Passing false for inherited lets private constructors through when kBindNonPublic and
        // kBindInstance are set.
        if (method->IsConstructor() && FlagsMatch(method, flags, false))
            found.push_back(method);
    }
    return found;
}

const Method* Reflection::GetConstructor(const Class* type, int32_t flags, const Type* const* parameterTypes,
                                         int32_t count)
{
    // GetConstructors' order, without collecting them first.
    if (type == nullptr)
        return nullptr;
    for (int32_t i = 0; i < type->GetMethodCount(); ++i)
    {
        const Method* method = type->GetMethod(i);
        if (method->IsConstructor() && FlagsMatch(method, flags, false) && SameParameters(method, parameterTypes, count))
            return method;
    }
    return nullptr;
}

const Method* Reflection::GetMethod(const Class* type, const char* name, int32_t flags,
                                    const Type* const* parameterTypes, int32_t count)
{
    // The list runs from the class to its bases, so the nearest match wins. The temporary vector
    // lives until the loop ends, and the returned pointer refers to the method itself, not to the
    // vector.
    for (const Method* method : GetMethods(type, flags))
        if (std::strcmp(method->GetName(), name) == 0 && SameParameters(method, parameterTypes, count))
            return method;
    return nullptr;
}

const Property* Reflection::GetProperty(const Class* type, const char* name, int32_t flags,
                                        const Class* propertyType)
{
    for (const Property* property : GetProperties(type, flags))
    {
        if (std::strcmp(property->GetName(), name) != 0)
            continue;
        // GetProperties keeps one property per name, so a type mismatch here ends in null and does
        // not fall back to a base property of that name. A property without a known type matches
        // only when propertyType is null.
        if (propertyType == nullptr || (property->GetType() != nullptr && property->GetType()->GetClass() == propertyType))
            return property;
    }
    return nullptr;
}

std::vector<MemberInfo> Reflection::GetMember(const Class* type, const char* name, MemberKind kind, int32_t flags)
{
    std::vector<MemberInfo> found;
    const auto wanted = [&](MemberKind candidate) { return kind == MemberKind::None || kind == candidate; };
    if (wanted(MemberKind::Field))
        for (const Field* field : GetFields(type, flags))
            if (std::strcmp(field->GetName(), name) == 0)
                found.emplace_back(field);
    if (wanted(MemberKind::Property))
        for (const Property* property : GetProperties(type, flags))
            if (std::strcmp(property->GetName(), name) == 0)
                found.emplace_back(property);
    if (wanted(MemberKind::Method))
        for (const Method* method : GetMethods(type, flags))
            if (std::strcmp(method->GetName(), name) == 0)
                found.emplace_back(method);
    // Constructors are appended last and answer only to the name ".ctor", also when the kind is
    // None.
    if (wanted(MemberKind::Constructor) && std::strcmp(name, ".ctor") == 0)
        for (const Method* constructor : GetConstructors(type, flags))
            found.emplace_back(constructor);
    return found;
}

// The order of the arguments matters: object accepts string, but string does not accept object. A
// null on either side gives false.
bool Reflection::IsAssignableFrom(const Class* target, const Class* source)
{
    if (target == nullptr || source == nullptr)
        return false;
    if (target == source || source->IsSubclassOf(target, true))
        return true;
    if (target == ClassOf<System::Object>() && !source->IsOpenGeneric())
        return true;
    // Covers a nullable target such as int?, which accepts int. Since source is not null here, a
    // target without an underlying type cannot match.
    return System::NullableSupport::GetUnderlyingType(target) == source;
}

System::Object* Reflection::GetAttribute(const Class* type, const Class* attributeClass, bool inherit)
{
    // Without inherit the step sets klass to null, so the loop looks at the type alone.
    for (const Class* klass = type; klass != nullptr; klass = inherit ? klass->GetParent() : nullptr)
        if (System::Object* attribute = klass->GetAttribute(attributeClass))
            return attribute;
    return nullptr;
}

bool Reflection::IsPublic(const Method* method)
{
    // The access level is a number within the masked bits, so it is compared as a whole; a nonzero
    // test would accept other levels too.
    return method != nullptr && (method->GetFlags() & kMethodAccessMask) == kMethodPublic;
}

bool Reflection::IsVirtual(const Method* method)
{
    return method != nullptr && (method->GetFlags() & kMethodVirtual) != 0;
}

bool Reflection::IsInitOnly(const Field* field)
{
    return field != nullptr && (field->GetFlags() & kFieldInitOnly) != 0;
}
} // namespace Runtime
