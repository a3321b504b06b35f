/*
 * Wraps one native socket descriptor for connecting, sending, receiving and polling. A descriptor
 * of -1 means closed; the methods that use the socket obtain it through CheckOpen, which raises
 * ObjectDisposedException in that state. Native failures become SocketException from errno, and
 * interrupted transfers and waits are repeated. m_Connected records the last known outcome: a
 * successful Connect sets it, while a failed transfer, Shutdown or Close clears it.
 */
#include "platform/runtime/System/Net/Sockets/Socket.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Net/IPAddress.h"
#include "platform/runtime/System/Net/Sockets/SocketException.h"
#include "platform/runtime/System/ObjectDisposedException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace System::Net::Sockets
{
namespace
{
int ToNativeFamily(AddressFamily family)
{
    switch (family)
    {
    case AddressFamily::InterNetwork: return AF_INET;
    case AddressFamily::InterNetworkV6: return AF_INET6;
    // No native family is negative, so -1 lets the constructor refuse the value before it asks for
    // a socket.
    default: return -1;
    }
}

void SetBlocking(int descriptor, bool blocking)
{
    // Reads the flags first so that only O_NONBLOCK changes and the descriptor's other status
    // flags survive.
    const int flags = fcntl(descriptor, F_GETFL, 0);
    if (flags < 0 || fcntl(descriptor, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK)) < 0)
        SocketException::RaiseErrno(errno);
}
} // namespace

// Starts from a descriptor of -1, so a failure on the way leaves the object in its closed state.
// Any type other than Stream becomes a datagram socket, and any protocol other than Tcp becomes
// UDP.
Socket::Socket(AddressFamily family, SocketType type, ProtocolType protocol) : m_Descriptor(-1), m_Family(family)
{
    const int nativeFamily = ToNativeFamily(family);
    const int nativeType = type == SocketType::Stream ? SOCK_STREAM : SOCK_DGRAM;
    const int nativeProtocol = protocol == ProtocolType::Tcp ? IPPROTO_TCP : IPPROTO_UDP;
    if (nativeFamily < 0)
        SocketException::RaiseErrno(EAFNOSUPPORT);
    // SOCK_CLOEXEC keeps the descriptor from leaking into programs started with exec.
    const int descriptor = socket(nativeFamily, nativeType | SOCK_CLOEXEC, nativeProtocol);
    if (descriptor < 0)
        SocketException::RaiseErrno(errno);
    m_Descriptor = descriptor;
}

int Socket::CheckOpen()
{
    if (m_Descriptor < 0)
        Runtime::Throw(Runtime::New<ObjectDisposedException>(String::NewUtf8("System.Net.Sockets.Socket")));
    return m_Descriptor;
}

// The offset is checked first, so the subtraction below cannot go negative or overflow. With 10
// bytes and offset 8, size may be 0 to 2; offset 10 is valid with size 0.
void Socket::CheckRange(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t size)
{
    if (buffer == nullptr)
        Runtime::ThrowArgumentNull("buffer");
    if (offset < 0 || offset > buffer->GetLength())
        Runtime::ThrowArgumentOutOfRange("offset");
    if (size < 0 || size > buffer->GetLength() - offset)
        Runtime::ThrowArgumentOutOfRange("size");
}

int32_t Socket::get_Available()
{
    int count = 0;
    if (ioctl(CheckOpen(), FIONREAD, &count) < 0)
        SocketException::RaiseErrno(errno);
    return count;
}

int32_t Socket::get_ReceiveBufferSize()
{
    int size = 0;
    socklen_t length = sizeof(size);
    if (getsockopt(CheckOpen(), SOL_SOCKET, SO_RCVBUF, &size, &length) < 0)
        SocketException::RaiseErrno(errno);
    return size;
}

void Socket::set_ReceiveBufferSize(int32_t size)
{
    if (size < 0)
        Runtime::ThrowArgumentOutOfRange("value");
    const int value = size;
    if (setsockopt(CheckOpen(), SOL_SOCKET, SO_RCVBUF, &value, sizeof(value)) < 0)
        SocketException::RaiseErrno(errno);
}

// Answers 0 when the local address cannot be read or belongs to another family; a closed socket
// still raises.
int32_t Socket::GetLocalPort()
{
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (getsockname(CheckOpen(), reinterpret_cast<sockaddr*>(&address), &length) < 0)
        return 0;
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
    return 0;
}

void Socket::Connect(IPAddress* address, int32_t port)
{
    if (address == nullptr)
        Runtime::ThrowArgumentNull("address");
    if (port < 0 || port > 65535)
        Runtime::ThrowArgumentOutOfRange("port");
    const int descriptor = CheckOpen();
    sockaddr_storage native{};
    const socklen_t length = address->ToSocketAddress(port, native);
    int result;
    do
        result = connect(descriptor, reinterpret_cast<sockaddr*>(&native), length);
    while (result < 0 && errno == EINTR);
    if (result < 0)
        SocketException::RaiseErrno(errno);
    m_Connected = true;
}

// Connects with a bound on the wait: the descriptor is made non-blocking, connect is started, and
// poll waits for it to finish. True means connected, false means the time ran out, and other
// failures raise. A negative time-out waits without end. Each of these outcomes puts the
// descriptor back into blocking mode first.
bool Socket::Connect(IPAddress* address, int32_t port, int32_t millisecondsTimeout)
{
    if (address == nullptr)
        Runtime::ThrowArgumentNull("address");
    if (port < 0 || port > 65535)
        Runtime::ThrowArgumentOutOfRange("port");
    const int descriptor = CheckOpen();
    sockaddr_storage native{};
    const socklen_t length = address->ToSocketAddress(port, native);
    SetBlocking(descriptor, false);
    int error = 0;
    if (connect(descriptor, reinterpret_cast<sockaddr*>(&native), length) < 0)
        error = errno;
    // An interrupted connect goes on in the background just like one in progress, so both are
    // waited for with poll and connect is not called again.
    if (error == EINPROGRESS || error == EINTR)
    {
        pollfd entry{descriptor, POLLOUT, 0};
        int ready;
        do
            ready = poll(&entry, 1, millisecondsTimeout < 0 ? -1 : millisecondsTimeout);
        while (ready < 0 && errno == EINTR);
        // The descriptor stays open and m_Connected is not set; the caller decides whether to
        // close the socket.
        if (ready == 0)
        {
            SetBlocking(descriptor, true);
            return false;
        }
        // Writable only means that the attempt has ended. SO_ERROR tells how: 0 for success, or a
        // code such as ECONNREFUSED.
        error = 0;
        socklen_t errorLength = sizeof(error);
        if (ready < 0)
            error = errno;
        else if (getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &errorLength) < 0)
            error = errno;
    }
    // The outcome is kept in a local variable because the fcntl calls in here may overwrite errno.
    SetBlocking(descriptor, true);
    if (error != 0)
        SocketException::RaiseErrno(error);
    m_Connected = true;
    return true;
}

// Sends the whole range or raises, since send may accept only part of it. For size 10 with 6 bytes
// taken, the next round sends 4 from offset + 6. A size of 0 sends nothing and answers 0.
int32_t Socket::Send(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t size)
{
    CheckRange(buffer, offset, size);
    const int descriptor = CheckOpen();
    int32_t sent = 0;
    while (sent < size)
    {
        // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error; otherwise SIGPIPE
        // could end the process.
        const ssize_t result = send(descriptor, buffer->Data() + offset + sent, static_cast<size_t>(size - sent), MSG_NOSIGNAL);
        if (result < 0)
        {
            if (errno == EINTR)
                continue;
            const int error = errno;
            m_Connected = false;
            SocketException::RaiseErrno(error);
        }
        sent += static_cast<int32_t>(result);
    }
    return size;
}

int32_t Socket::Send(ArrayOf<uint8_t>* buffer)
{
    if (buffer == nullptr)
        Runtime::ThrowArgumentNull("buffer");
    return Send(buffer, 0, buffer->GetLength());
}

// Unlike Send, makes do with what one successful recv brings, so the count may be below size. On a
// stream, 0 for a nonzero size means the peer has finished sending.
int32_t Socket::Receive(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t size)
{
    CheckRange(buffer, offset, size);
    const int descriptor = CheckOpen();
    ssize_t result;
    do
        result = recv(descriptor, buffer->Data() + offset, static_cast<size_t>(size), 0);
    while (result < 0 && errno == EINTR);
    if (result < 0)
    {
        const int error = errno;
        m_Connected = false;
        SocketException::RaiseErrno(error);
    }
    return static_cast<int32_t>(result);
}

int32_t Socket::Receive(ArrayOf<uint8_t>* buffer)
{
    if (buffer == nullptr)
        Runtime::ThrowArgumentNull("buffer");
    return Receive(buffer, 0, buffer->GetLength());
}

bool Socket::Poll(int32_t microSeconds, SelectMode mode)
{
    pollfd entry{CheckOpen(), 0, 0};
    // SelectError requests no events, because poll reports POLLERR whether asked for or not.
    entry.events = mode == SelectMode::SelectRead ? short(POLLIN) : mode == SelectMode::SelectWrite ? short(POLLOUT) : short(0);
    // poll counts in milliseconds, so the wait is rounded up: 1 microsecond gives 1 and 1500 give
    // 2, while 0 stays an immediate check. Rounding down would turn short waits into none.
    const int timeout = microSeconds < 0 ? -1 : (microSeconds + 999) / 1000;
    int result;
    do
        result = poll(&entry, 1, timeout);
    while (result < 0 && errno == EINTR);
    if (result < 0)
        SocketException::RaiseErrno(errno);
    if (result == 0)
        return false;
    if (mode == SelectMode::SelectError)
        return (entry.revents & POLLERR) != 0;
    // A closed or failed connection reads (0 bytes, or its error) without blocking.
    return mode == SelectMode::SelectRead ? (entry.revents & (POLLIN | POLLHUP | POLLERR)) != 0
                                          : (entry.revents & (POLLOUT | POLLERR)) != 0;
}

void Socket::Shutdown(SocketShutdown how)
{
    const int descriptor = CheckOpen();
    const int nativeHow = how == SocketShutdown::Receive ? SHUT_RD : how == SocketShutdown::Send ? SHUT_WR : SHUT_RDWR;
    // Cleared for each direction, even if only one is shut down, and before the call, so a failure
    // leaves it false too. The descriptor stays open until Close.
    m_Connected = false;
    if (shutdown(descriptor, nativeHow) < 0)
        SocketException::RaiseErrno(errno);
}

void Socket::Close()
{
    // Makes a second Close, or the finalizer after Close, do nothing. The system may have given
    // the old number to another file by then, so it must not be closed twice.
    if (m_Descriptor < 0)
        return;
    close(m_Descriptor);
    m_Descriptor = -1;
    m_Connected = false;
}

void Socket::Finalize()
{
    // Releases the descriptor of a socket that was dropped without Close.
    Close();
}

void Socket::RegisterClass(Runtime::ClassBuilder<Socket>& builder)
{
    builder.Field("m_Descriptor", &Socket::m_Descriptor);
    builder.Field("m_Connected", &Socket::m_Connected);
}
} // namespace System::Net::Sockets
