// System::Net::Sockets::Socket ("System.Net.Sockets.Socket"): a POSIX socket with the class
// library's face. Blocking by default. Connected tells the state after the last operation: true
// after a connect succeeded, false again after a send or receive failed, Shutdown or Close.
// Send takes the whole range (looping over partial writes, never raising SIGPIPE); Receive
// blocks until some bytes arrive and answers 0 once the peer closed. Failures raise
// SocketException; use after Close raises ObjectDisposedException. The descriptor is closed by
// Close or by the finalizer. One thread at a time.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Net/Sockets/SocketEnums.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System::Net
{
class IPAddress;
}

namespace System::Net::Sockets
{
class Socket final : public Object
{
public:
    Socket() : m_Descriptor(-1) {}
    // A new socket; raises SocketException when the system refuses one.
    Socket(AddressFamily family, SocketType type, ProtocolType protocol);

    bool get_Connected() const { return m_Connected; }
    // Bytes that can be read now without blocking (FIONREAD).
    int32_t get_Available();
    int32_t get_ReceiveBufferSize();
    void set_ReceiveBufferSize(int32_t size);
    // The local port after a bind or connect (0 when there is none).
    int32_t GetLocalPort();

    // A blocking connect.
    void Connect(IPAddress* address, int32_t port);
    // A connect waited at most millisecondsTimeout: false when the time ran out (the socket is
    // then not connected and should be closed); raises SocketException when refused. The socket
    // is blocking again afterwards.
    bool Connect(IPAddress* address, int32_t port, int32_t millisecondsTimeout);
    // Sends buffer[offset .. offset + size) whole; answers size.
    int32_t Send(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t size);
    int32_t Send(ArrayOf<uint8_t>* buffer);
    // Up to size bytes into buffer at offset; 0 when the peer has closed.
    int32_t Receive(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t size);
    int32_t Receive(ArrayOf<uint8_t>* buffer);
    // Waits at most microSeconds (negative: without limit) for the state: SelectRead is true
    // when a receive would not block (bytes, or the peer closed), SelectWrite when a send would
    // not block, SelectError when an error is pending.
    bool Poll(int32_t microSeconds, SelectMode mode);
    void Shutdown(SocketShutdown how);
    // Closes the descriptor; later calls do nothing.
    void Close();

    void Finalize() override;

    static void RegisterClass(Runtime::ClassBuilder<Socket>& builder);

private:
    int CheckOpen();
    static void CheckRange(ArrayOf<uint8_t>* buffer, int32_t offset, int32_t size);

    int32_t m_Descriptor;
    AddressFamily m_Family = AddressFamily::Unspecified;
    bool m_Connected = false;
};
} // namespace System::Net::Sockets
