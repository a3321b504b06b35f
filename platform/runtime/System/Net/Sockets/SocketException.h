// System::Net::Sockets::SocketException ("System.Net.Sockets.SocketException"): a socket or
// name-resolution call failed. ErrorCode is the SocketError value (managed numbering); the
// message is the system's description of the failure. Raise it with Runtime::Throw or
// SocketException::Raise. Any attached thread.
#pragma once

#include "platform/runtime/System/Net/Sockets/SocketEnums.h"
#include "platform/runtime/System/SystemException.h"

namespace System::Net::Sockets
{
class SocketException : public SystemException
{
public:
    SocketException() {}
    SocketException(SocketError error, System::String* message)
        : SystemException(message), m_ErrorCode(static_cast<int32_t>(error))
    {
    }

    SocketError GetSocketErrorCode() const { return static_cast<SocketError>(m_ErrorCode); }
    int32_t GetErrorCode() const { return m_ErrorCode; }

    // Raises the exception of a POSIX errno value (its SocketError and strerror text).
    [[noreturn]] static void RaiseErrno(int errnoValue);
    // Raises the exception of a getaddrinfo result code.
    [[noreturn]] static void RaiseResolverError(int resolverCode);
    // The SocketError of a POSIX errno value.
    static SocketError FromErrno(int errnoValue);

    static void RegisterClass(Runtime::ClassBuilder<SocketException>& builder);

protected:
    // "A socket operation failed."
    const char* GetDefaultMessage() override;

private:
    int32_t m_ErrorCode = -1;
};
} // namespace System::Net::Sockets
