// Runtime::Reflection: the class library's member search over the registry, with binding flags
// (declared-only 2, instance 4, static 8, public 16, non-public 32). A member is found when its
// static-ness and its access both match a set flag. Searches walk the class and then its bases
// (unless declared-only): a base's private members and its static members are not found there,
// a base method or property hidden by one of the same signature (same name, for properties)
// closer to the class is not found again, fields are never hidden. Results come in the order
// of the class first, then each base, each in registration order. Constructors are only the
// class's own. Read-only over a frozen registry; any thread.
#pragma once

#include "platform/runtime/MemberInfo.h"

#include <cstdint>
#include <vector>

namespace System
{
class Object;
}

namespace Runtime
{
class Class;
class Field;
class Method;
class Property;
class Type;

enum BindingFlags : int32_t
{
    kBindDeclaredOnly = 2,
    kBindInstance = 4,
    kBindStatic = 8,
    kBindPublic = 16,
    kBindNonPublic = 32,
    kBindAll = kBindInstance | kBindStatic | kBindPublic | kBindNonPublic,
};

class Reflection
{
public:
    static std::vector<const Field*> GetFields(const Class* type, int32_t flags);
    static std::vector<const Property*> GetProperties(const Class* type, int32_t flags);
    // Methods without the constructors.
    static std::vector<const Method*> GetMethods(const Class* type, int32_t flags);
    static std::vector<const Method*> GetConstructors(const Class* type, int32_t flags);
    // The constructor with exactly these parameter types; null when none.
    static const Method* GetConstructor(const Class* type, int32_t flags, const Type* const* parameterTypes,
                                        int32_t count);
    // The first method of that name with exactly these parameter types; null when none.
    static const Method* GetMethod(const Class* type, const char* name, int32_t flags,
                                   const Type* const* parameterTypes, int32_t count);
    // The property of that name (and of that type, unless null); null when none.
    static const Property* GetProperty(const Class* type, const char* name, int32_t flags,
                                       const Class* propertyType = nullptr);
    // The members of that name and kind (MemberKind::None: every kind), fields, then
    // properties, then methods.
    static std::vector<MemberInfo> GetMember(const Class* type, const char* name, MemberKind kind, int32_t flags);

    // A value of source fits a variable of target: the same class, a base class, an
    // implemented interface, the object class (for every class), or for a nullable target its
    // underlying value type.
    static bool IsAssignableFrom(const Class* target, const Class* source);
    // The type's first attribute of that class (or a subclass); with inherit also the base
    // classes' ones, nearest first. Null when none.
    static System::Object* GetAttribute(const Class* type, const Class* attributeClass, bool inherit);

    static bool IsPublic(const Method* method);
    static bool IsVirtual(const Method* method);
    // Declared readonly (assignable only while the object is constructed).
    static bool IsInitOnly(const Field* field);
};
} // namespace Runtime
