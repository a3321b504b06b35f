/*
 * Derives a property's type from its accessor methods and answers attribute queries by passing
 * m_Attributes to the shared lookup.
 */
#include "platform/runtime/Property.h"

#include "platform/runtime/Method.h"
#include "platform/runtime/internal/AttributeLookup.h"

namespace Runtime
{
const Type* Property::GetType() const
{
    if (m_Getter != nullptr)
        return m_Getter->GetReturnType();
    // A setter takes its value last, after any index parameters, so a setter with parameters (int,
    // string) gives string. Without a usable accessor the result is null.
    if (m_Setter != nullptr && m_Setter->GetParameterCount() > 0)
        return m_Setter->GetParameterType(m_Setter->GetParameterCount() - 1);
    return nullptr;
}

System::Object* Property::GetAttributeAt(int32_t index) const
{
    return AttributeAt(m_Attributes, index);
}

bool Property::HasAttribute(const Class* attributeClass) const
{
    return FindAttribute(m_Attributes, attributeClass) != nullptr;
}

System::Object* Property::GetAttribute(const Class* attributeClass) const
{
    return FindAttribute(m_Attributes, attributeClass);
}
} // namespace Runtime
