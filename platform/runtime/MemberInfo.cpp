/*
 * Presents a field, property, method or constructor through one set of queries. The constructors
 * record the pointer together with a kind, the As functions give it back only if the kind fits,
 * and each query forwards to whichever member that yields. A MemberInfo built from null has kind
 * None and gets neutral answers: an empty name, false or null.
 */
#include "platform/runtime/MemberInfo.h"

#include "platform/runtime/Field.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/Property.h"
#include "platform/runtime/Type.h"

namespace Runtime
{
MemberInfo::MemberInfo(const Field* field)
    : m_Kind(field == nullptr ? MemberKind::None : MemberKind::Field), m_Member(field)
{
}

MemberInfo::MemberInfo(const Property* property)
    : m_Kind(property == nullptr ? MemberKind::None : MemberKind::Property), m_Member(property)
{
}

// IsConstructor is asked only after the null test. It splits methods into two kinds that share one
// pointer type.
MemberInfo::MemberInfo(const Method* method)
    : m_Kind(method == nullptr           ? MemberKind::None
             : method->IsConstructor()   ? MemberKind::Constructor
                                         : MemberKind::Method),
      m_Member(method)
{
}

const Field* MemberInfo::AsField() const
{
    // m_Member can hold any of the three pointer types, so the kind must be checked before the
    // cast.
    return m_Kind == MemberKind::Field ? static_cast<const Field*>(m_Member) : nullptr;
}

const Property* MemberInfo::AsProperty() const
{
    return m_Kind == MemberKind::Property ? static_cast<const Property*>(m_Member) : nullptr;
}

const Method* MemberInfo::AsMethod() const
{
    // Constructors are answered too, so a caller that treats them differently must look at the
    // kind.
    return m_Kind == MemberKind::Method || m_Kind == MemberKind::Constructor ? static_cast<const Method*>(m_Member)
                                                                            : nullptr;
}

const char* MemberInfo::GetName() const
{
    if (const Field* field = AsField())
        return field->GetName();
    if (const Property* property = AsProperty())
        return property->GetName();
    if (const Method* method = AsMethod())
        return method->GetName();
    return "";
}

Class* MemberInfo::GetDeclaringClass() const
{
    if (const Field* field = AsField())
        return field->GetDeclaringClass();
    if (const Property* property = AsProperty())
        return property->GetDeclaringClass();
    if (const Method* method = AsMethod())
        return method->GetDeclaringClass();
    return nullptr;
}

namespace
{
bool MethodIsPublic(const Method* method)
{
    return method != nullptr && (method->GetFlags() & kMethodAccessMask) == kMethodPublic;
}

// A missing accessor counts as private here but not as public in MethodIsPublic, so the accessor
// that exists decides the answer for a property.
bool MethodIsPrivate(const Method* method)
{
    return method == nullptr || (method->GetFlags() & kMethodAccessMask) == kMethodPrivate;
}
} // namespace

bool MemberInfo::IsStatic() const
{
    if (const Field* field = AsField())
        return field->IsStatic();
    if (const Property* property = AsProperty())
    {
        // The getter decides whether a property is static, or the setter when there is no getter.
        // With neither, the answer is false.
        const Method* accessor = property->GetGetter() != nullptr ? property->GetGetter() : property->GetSetter();
        return accessor != nullptr && accessor->IsStatic();
    }
    if (const Method* method = AsMethod())
        return method->IsStatic();
    return false;
}

bool MemberInfo::IsPublic() const
{
    if (const Field* field = AsField())
        return field->IsPublic();
    // One public accessor is enough: a public getter with a private setter makes the property
    // public, and IsPrivate then answers false.
    if (const Property* property = AsProperty())
        return MethodIsPublic(property->GetGetter()) || MethodIsPublic(property->GetSetter());
    return MethodIsPublic(AsMethod());
}

bool MemberInfo::IsPrivate() const
{
    if (const Field* field = AsField())
        return (field->GetFlags() & kFieldAccessMask) == kFieldPrivate;
    // Both accessors must be private or absent, so a property with neither is reported as private.
    if (const Property* property = AsProperty())
        return MethodIsPrivate(property->GetGetter()) && MethodIsPrivate(property->GetSetter());
    // The null test matters here: MethodIsPrivate answers true for null, so an empty MemberInfo
    // would otherwise be reported as private.
    if (const Method* method = AsMethod())
        return MethodIsPrivate(method);
    return false;
}

const Type* MemberInfo::GetValueType() const
{
    if (const Field* field = AsField())
        return field->GetType();
    if (const Property* property = AsProperty())
        return property->GetType();
    if (const Method* method = AsMethod())
        return method->GetReturnType();
    return nullptr;
}

System::Object* MemberInfo::GetAttribute(const Class* attributeClass) const
{
    if (const Field* field = AsField())
        return field->GetAttribute(attributeClass);
    if (const Property* property = AsProperty())
        return property->GetAttribute(attributeClass);
    if (const Method* method = AsMethod())
        return method->GetAttribute(attributeClass);
    return nullptr;
}
} // namespace Runtime
