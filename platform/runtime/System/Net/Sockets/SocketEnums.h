// The constants of System.Net.Sockets that Socket takes: AddressFamily, SocketType,
// ProtocolType, SocketShutdown, SelectMode and SocketError, with the values managed code uses.
#pragma once

#include <cstdint>

namespace System::Net::Sockets
{
enum class AddressFamily : int32_t
{
    Unspecified = 0,
    // InterNetwork happens to equal the usual AF_INET, but InterNetworkV6 differs from the
    // system's AF_INET6 (10 on Linux), so a family needs translating before it reaches a POSIX
    // call.
    InterNetwork = 2,
    InterNetworkV6 = 23,
};

enum class SocketType : int32_t
{
    Stream = 1,
    Dgram = 2,
};

enum class ProtocolType : int32_t
{
    Tcp = 6,
    Udp = 17,
};

enum class SocketShutdown : int32_t
{
    Receive = 0,
    Send = 1,
    Both = 2,
};

enum class SelectMode : int32_t
{
    SelectRead = 0,
    SelectWrite = 1,
    SelectError = 2,
};

// The numbering is Winsock's, not errno's: a refused connect is 10061 here whatever ECONNREFUSED
// is on the platform. SocketException::FromErrno does the translation.
enum class SocketError : int32_t
{
    Success = 0,
    // The catch-all: FromErrno answers it for an errno without a case, and a SocketException built
    // without an error carries the same -1.
    SocketError = -1,
    Interrupted = 10004,
    AccessDenied = 10013,
    Fault = 10014,
    InvalidArgument = 10022,
    TooManyOpenSockets = 10024,
    WouldBlock = 10035,
    InProgress = 10036,
    NotSocket = 10038,
    MessageSize = 10040,
    ProtocolType = 10041,
    AddressFamilyNotSupported = 10047,
    AddressAlreadyInUse = 10048,
    AddressNotAvailable = 10049,
    NetworkDown = 10050,
    NetworkUnreachable = 10051,
    ConnectionAborted = 10053,
    ConnectionReset = 10054,
    NoBufferSpaceAvailable = 10055,
    IsConnected = 10056,
    NotConnected = 10057,
    Shutdown = 10058,
    TimedOut = 10060,
    ConnectionRefused = 10061,
    HostUnreachable = 10065,
    HostNotFound = 11001,
    TryAgain = 11002,
    NoRecovery = 11003,
    NoData = 11004,
};
} // namespace System::Net::Sockets
