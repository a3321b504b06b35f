/*
 * Answers runtime class tests by walking the object's class chain and interfaces; a null object or
 * class gives false.
 */
#include "platform/runtime/Cast.h"

#include "platform/runtime/Class.h"

namespace Runtime
{
bool IsInstanceOf(const System::Object* object, const Class* klass)
{
    if (object == nullptr || klass == nullptr)
        return false;
    const Class* objectClass = GetObjectClass(object);
    return objectClass != nullptr && objectClass->IsSubclassOf(klass, true);
}
} // namespace Runtime
