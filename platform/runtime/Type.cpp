/*
 * Decides by kind whether a value is a managed reference; by-reference is tested first because
 * such a type keeps its class's kind.
 */
#include "platform/runtime/Type.h"

#include "platform/runtime/Class.h"

namespace Runtime
{
bool Type::IsReference() const
{
    if (m_ByRef)
        return false;
    switch (m_Kind)
    {
    case TypeKind::String:
    case TypeKind::Class:
    case TypeKind::Object:
    case TypeKind::SZArray:
    case TypeKind::Array:
        return true;
    case TypeKind::GenericInstance:
        // Generic instances may be structs or classes, so the class decides.
        return m_Class != nullptr && !m_Class->IsValueType();
    default:
        return false;
    }
}
} // namespace Runtime
