/*
 * Turns failures of POSIX socket calls and of getaddrinfo into managed exceptions. Both raising
 * functions pick a SocketError in the managed numbering, pair it with the system's own text for
 * the original code, and throw. The two code spaces are separate, so an errno must go to
 * RaiseErrno and an EAI code to RaiseResolverError.
 */
#include "platform/runtime/System/Net/Sockets/SocketException.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <cerrno>
#include <cstring>
#include <netdb.h>

namespace System::Net::Sockets
{
// Total over int: an unlisted errno becomes the general SocketError, so only the message still
// tells the failures apart. Two errno values may share one result, as ENOTSOCK and EBADF do.
SocketError SocketException::FromErrno(int errnoValue)
{
    switch (errnoValue)
    {
    case 0: return SocketError::Success;
    case EINTR: return SocketError::Interrupted;
    case EACCES: return SocketError::AccessDenied;
    case EFAULT: return SocketError::Fault;
    case EINVAL: return SocketError::InvalidArgument;
    case EMFILE: return SocketError::TooManyOpenSockets;
    // EWOULDBLOCK has the same value as EAGAIN on Linux and the BSDs, where a case of its own
    // would be a duplicate and not compile.
    case EAGAIN: return SocketError::WouldBlock;
    case EINPROGRESS: return SocketError::InProgress;
    case ENOTSOCK: return SocketError::NotSocket;
    case EBADF: return SocketError::NotSocket;
    case EMSGSIZE: return SocketError::MessageSize;
    case EPROTOTYPE: return SocketError::ProtocolType;
    case EAFNOSUPPORT: return SocketError::AddressFamilyNotSupported;
    case EADDRINUSE: return SocketError::AddressAlreadyInUse;
    case EADDRNOTAVAIL: return SocketError::AddressNotAvailable;
    case ENETDOWN: return SocketError::NetworkDown;
    case ENETUNREACH: return SocketError::NetworkUnreachable;
    case ECONNABORTED: return SocketError::ConnectionAborted;
    case ECONNRESET: return SocketError::ConnectionReset;
    case EPIPE: return SocketError::Shutdown;
    case ENOBUFS: return SocketError::NoBufferSpaceAvailable;
    case EISCONN: return SocketError::IsConnected;
    case ENOTCONN: return SocketError::NotConnected;
    case ETIMEDOUT: return SocketError::TimedOut;
    case ECONNREFUSED: return SocketError::ConnectionRefused;
    case EHOSTUNREACH: return SocketError::HostUnreachable;
    default: return SocketError::SocketError;
    }
}

// The errno comes in as a copy, so the allocations made here cannot change which failure the code
// and the text describe.
void SocketException::RaiseErrno(int errnoValue)
{
    Runtime::Throw(Runtime::New<SocketException>(FromErrno(errnoValue), String::NewUtf8(std::strerror(errnoValue))));
}

void SocketException::RaiseResolverError(int resolverCode)
{
    // HostNotFound stands for each resolver code not singled out below, EAI_NONAME among them; the
    // gai_strerror text still names the exact one.
    SocketError error = SocketError::HostNotFound;
    if (resolverCode == EAI_AGAIN)
        error = SocketError::TryAgain;
    else if (resolverCode == EAI_FAIL)
        error = SocketError::NoRecovery;
    else if (resolverCode == EAI_NODATA)
        error = SocketError::NoData;
    Runtime::Throw(Runtime::New<SocketException>(error, String::NewUtf8(gai_strerror(resolverCode))));
}

const char* SocketException::GetDefaultMessage()
{
    return "A socket operation failed.";
}

void SocketException::RegisterClass(Runtime::ClassBuilder<SocketException>& builder)
{
    builder.Field("m_ErrorCode", &SocketException::m_ErrorCode);
}
} // namespace System::Net::Sockets
