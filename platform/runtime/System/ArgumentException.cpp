/*
 * Builds the message of an argument error from the base message and the optional parameter name.
 */
#include "platform/runtime/System/ArgumentException.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

namespace System
{
ArgumentException::ArgumentException(String* message, String* paramName, Exception* innerException)
    : SystemException(message, innerException), m_ParamName(paramName)
{
}

String* ArgumentException::GetMessage()
{
    // The qualified call runs the base version; a virtual call would re-enter this override
    // without end.
    String* message = SystemException::GetMessage();
    if (String::IsNullOrEmpty(m_ParamName))
        return message;
    // Message "Bad" with name "x" gives "Bad", a line break, then "Parameter name: x".
    return String::Concat(String::Concat(message, String::NewUtf8("\nParameter name: ")), m_ParamName);
}

const char* ArgumentException::GetDefaultMessage()
{
    return "Value does not fall within the expected range.";
}

void ArgumentException::RegisterClass(Runtime::ClassBuilder<ArgumentException>& builder)
{
    builder.Field("_paramName", &ArgumentException::m_ParamName);
    builder.Property<&ArgumentException::GetParamName>("ParamName");
}
} // namespace System
