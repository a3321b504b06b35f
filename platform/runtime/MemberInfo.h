// Runtime::MemberInfo: one member of a registered class as reflection hands it out (a field, a
// property, a method or a constructor), by value. Kinds carry the managed member-type codes
// (constructor 1, field 4, method 8, property 16). A property counts as public when one of its
// accessors is public and as static when its accessors are. Members belong to the registry, so
// a MemberInfo stays valid for the life of the runtime; any thread.
#pragma once

#include <cstddef>
#include <cstdint>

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

enum class MemberKind : int32_t
{
    None = 0,
    Constructor = 1,
    Event = 2,
    Field = 4,
    Method = 8,
    Property = 16,
};

class MemberInfo
{
public:
    MemberInfo() = default;
    MemberInfo(const Field* field);
    MemberInfo(const Property* property);
    // A constructor (".ctor") or a method.
    MemberInfo(const Method* method);

    MemberKind GetKind() const { return m_Kind; }
    bool IsNull() const { return m_Kind == MemberKind::None; }
    explicit operator bool() const { return !IsNull(); }
    // Null unless the member is of that kind (AsMethod also answers constructors).
    const Field* AsField() const;
    const Property* AsProperty() const;
    const Method* AsMethod() const;

    const char* GetName() const;
    Class* GetDeclaringClass() const;
    bool IsStatic() const;
    bool IsPublic() const;
    // Private field or method; a property whose accessors are all private.
    bool IsPrivate() const;
    // The field's type, the property's type, a method's return type; null for none.
    const Type* GetValueType() const;
    // The member's own attribute of that class (or a subclass); null when none.
    System::Object* GetAttribute(const Class* attributeClass) const;

    bool operator==(const MemberInfo& other) const { return m_Kind == other.m_Kind && m_Member == other.m_Member; }
    bool operator!=(const MemberInfo& other) const { return !(*this == other); }
    size_t Hash() const { return reinterpret_cast<size_t>(m_Member); }

private:
    MemberKind m_Kind = MemberKind::None;
    const void* m_Member = nullptr;
};
} // namespace Runtime
