/*
 * Null-returning lookups over a list of attribute objects, one by position and one by class.
 */
#include "platform/runtime/internal/AttributeLookup.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/System/Object.h"

namespace Runtime
{
System::Object* AttributeAt(const std::vector<System::Object*>& attributes, int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= attributes.size())
        return nullptr;
    return attributes[static_cast<size_t>(index)];
}

System::Object* FindAttribute(const std::vector<System::Object*>& attributes, const Class* attributeClass)
{
    if (attributeClass == nullptr)
        return nullptr;
    for (System::Object* attribute : attributes)
    {
        const Class* klass = GetObjectClass(attribute);
        // An element without a class is skipped and the search goes on; among several matches the
        // earliest in the list wins.
        if (klass != nullptr && klass->IsSubclassOf(attributeClass, false))
            return attribute;
    }
    return nullptr;
}
} // namespace Runtime
