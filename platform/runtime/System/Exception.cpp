/*
 * Builds the texts of an exception on demand from its stored message, its class and the virtual
 * GetDefaultMessage. ToString goes through GetMessage, so a subclass that overrides either virtual
 * method changes both texts.
 */
#include "platform/runtime/System/Exception.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace System
{
Exception::Exception(String* message, Exception* innerException)
    : m_Message(message), m_InnerException(innerException)
{
}

String* Exception::GetMessage()
{
    // Tests for null, not for emptiness: an explicitly empty message is returned as it is and
    // suppresses the default.
    if (m_Message != nullptr)
        return m_Message;
    if (const char* text = GetDefaultMessage())
        return String::NewUtf8(text);
    const Runtime::Class* klass = GetClass();
    const std::string text =
        "Exception of type '" + (klass != nullptr ? klass->GetFullName() : std::string()) + "' was thrown.";
    return String::NewUtf8(text.c_str());
}

String* Exception::GetStackTrace()
{
    return String::GetEmpty();
}

String* Exception::ToString()
{
    // A null class gives an empty name, not a failure.
    const Runtime::Class* klass = GetClass();
    std::string text = klass != nullptr ? klass->GetFullName() : std::string();
    const std::string message = String::ToUtf8(GetMessage());
    // An empty message leaves the bare class name, with no trailing colon.
    if (!message.empty())
        text += ": " + message;
    return String::NewUtf8(text.c_str());
}

const char* Exception::GetDefaultMessage()
{
    // Null sends GetMessage on to the text built from the class name.
    return nullptr;
}

void Exception::RegisterClass(Runtime::ClassBuilder<Exception>& builder)
{
    builder.Field("_message", &Exception::m_Message);
    builder.Field("_innerException", &Exception::m_InnerException);
    builder.Field("_stackTraceString", &Exception::m_StackTrace);
    builder.Property<&Exception::GetMessage>("Message");
    builder.Property<&Exception::GetInnerException>("InnerException");
    builder.Property<&Exception::GetStackTrace>("StackTrace");
    builder.Method<&Exception::ToString>("ToString", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
} // namespace System
