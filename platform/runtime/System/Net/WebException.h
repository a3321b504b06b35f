// System::Net::WebException ("System.Net.WebException"): a web request or its response stream
// failed: no answer (the transport's text), an HTTP error status ("The remote server returned an
// error: (404) Not Found."), a body cut short, or an abort. Any attached thread.
#pragma once

#include "platform/runtime/System/InvalidOperationException.h"
#include "platform/runtime/System/Net/WebExceptionStatus.h"

#include <string>

namespace System::Net
{
class WebException : public InvalidOperationException
{
public:
    WebException() {}
    WebException(String* message, WebExceptionStatus status) : InvalidOperationException(message), m_Status(status) {}

    WebExceptionStatus get_Status() const { return m_Status; }
    // 0 unless the status is ProtocolError.
    int32_t GetHttpStatus() const { return m_HttpStatus; }

    [[noreturn]] static void Raise(const std::string& message, WebExceptionStatus status, int32_t httpStatus = 0);

    static void RegisterClass(Runtime::ClassBuilder<WebException>& builder);

protected:
    // "An error occurred performing a WebClient request."
    const char* GetDefaultMessage() override;

private:
    WebExceptionStatus m_Status = WebExceptionStatus::UnknownError;
    int32_t m_HttpStatus = 0;
};
} // namespace System::Net
