// Metadata of one property of a registered class: a name with its getter and setter methods
// ("get_Name", "set_Name"; either may be missing) and attribute objects. Properties belong to
// the registry and live as long as the runtime; reads are thread-safe.
#pragma once

#include <cstdint>
#include <vector>

namespace System
{
class Object;
}

namespace Runtime
{
class Class;
class Method;
class Type;

class Property
{
public:
    const char* GetName() const { return m_Name; }
    Class* GetDeclaringClass() const { return m_DeclaringClass; }
    const Method* GetGetter() const { return m_Getter; }
    const Method* GetSetter() const { return m_Setter; }
    // The getter's return type, else the setter's parameter type.
    const Type* GetType() const;
    // As Field::GetGenericParameterIndex, for the property's type.
    int32_t GetGenericParameterIndex() const { return m_GenericParameterIndex; }

    int32_t GetAttributeCount() const { return static_cast<int32_t>(m_Attributes.size()); }
    System::Object* GetAttributeAt(int32_t index) const;
    bool HasAttribute(const Class* attributeClass) const;
    System::Object* GetAttribute(const Class* attributeClass) const;

private:
    friend class ClassBuilderBase;
    friend class MemberRegistration;

    const char* m_Name = nullptr;
    Class* m_DeclaringClass = nullptr;
    const Method* m_Getter = nullptr;
    const Method* m_Setter = nullptr;
    int32_t m_GenericParameterIndex = -1;
    std::vector<System::Object*> m_Attributes;
};
} // namespace Runtime
