/*
 * Appends the object's name to the inherited message on each GetMessage call, so the combined text
 * is built anew and not stored here. The name stays a separate field, which also backs the
 * ObjectName property.
 */
#include "platform/runtime/System/ObjectDisposedException.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

namespace System
{
ObjectDisposedException::ObjectDisposedException(String* objectName, String* message)
    : InvalidOperationException(message), m_ObjectName(objectName)
{
}

String* ObjectDisposedException::GetMessage()
{
    String* message = InvalidOperationException::GetMessage();
    // Null counts as no name too: the parameterless constructor leaves the field as zeroed by the
    // allocation.
    if (String::IsNullOrEmpty(m_ObjectName))
        return message;
    String* named = String::Concat(String::Concat(message, String::NewUtf8("\nObject name: '")), m_ObjectName);
    return String::Concat(named, String::NewUtf8("'."));
}

const char* ObjectDisposedException::GetDefaultMessage()
{
    return "Cannot access a disposed object.";
}

void ObjectDisposedException::RegisterClass(Runtime::ClassBuilder<ObjectDisposedException>& builder)
{
    builder.Field("_objectName", &ObjectDisposedException::m_ObjectName);
    builder.Property<&ObjectDisposedException::GetObjectName>("ObjectName");
}
} // namespace System
