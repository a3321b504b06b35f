/*
 * Builds and throws the exception for failed web requests, and registers its two fields with the
 * runtime.
 */
#include "platform/runtime/System/Net/WebException.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

namespace System::Net
{
// The text passes through c_str(), so a message with an embedded null character ends there.
void WebException::Raise(const std::string& message, WebExceptionStatus status, int32_t httpStatus)
{
    WebException* exception = Runtime::New<WebException>(String::NewUtf8(message.c_str()), status);
    // The constructor takes no HTTP status, so it is stored before the throw, after which nothing
    // here runs.
    exception->m_HttpStatus = httpStatus;
    Runtime::Throw(exception);
}

const char* WebException::GetDefaultMessage()
{
    return "An error occurred performing a WebClient request.";
}

void WebException::RegisterClass(Runtime::ClassBuilder<WebException>& builder)
{
    builder.Field("m_Status", &WebException::m_Status);
    builder.Field("m_HttpStatus", &WebException::m_HttpStatus);
}
} // namespace System::Net
