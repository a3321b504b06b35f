#include "platform/runtime/Property.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/System/Object.h"

namespace Runtime
{
const Type* Property::GetType() const
{
    if (m_Getter != nullptr)
        return m_Getter->GetReturnType();
    if (m_Setter != nullptr && m_Setter->GetParameterCount() > 0)
        return m_Setter->GetParameterType(m_Setter->GetParameterCount() - 1);
    return nullptr;
}

System::Object* Property::GetAttributeAt(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_Attributes.size())
        return nullptr;
    return m_Attributes[static_cast<size_t>(index)];
}

bool Property::HasAttribute(const Class* attributeClass) const
{
    return GetAttribute(attributeClass) != nullptr;
}

System::Object* Property::GetAttribute(const Class* attributeClass) const
{
    if (attributeClass == nullptr)
        return nullptr;
    for (System::Object* attribute : m_Attributes)
    {
        const Class* klass = GetObjectClass(attribute);
        if (klass != nullptr && klass->IsSubclassOf(attributeClass, false))
            return attribute;
    }
    return nullptr;
}
} // namespace Runtime
