// Sockets and name resolution over loopback only: a listener of the test's own on 127.0.0.1,
// port 0.
#include "platform/runtime/System/Net/Sockets/Socket.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/ArgumentNullException.h"
#include "platform/runtime/System/ArgumentOutOfRangeException.h"
#include "platform/runtime/System/Net/Dns.h"
#include "platform/runtime/System/Net/IPAddress.h"
#include "platform/runtime/System/Net/Sockets/SocketException.h"
#include "platform/runtime/System/ObjectDisposedException.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

using System::Net::IPAddress;
using System::Net::Sockets::AddressFamily;
using System::Net::Sockets::ProtocolType;
using System::Net::Sockets::Socket;
using System::Net::Sockets::SocketError;
using System::Net::Sockets::SocketException;
using System::Net::Sockets::SelectMode;
using System::Net::Sockets::SocketShutdown;
using System::Net::Sockets::SocketType;

namespace
{
// A plain listener on 127.0.0.1 with the given backlog; its port in port.
int Listen(int backlog, uint16_t& port)
{
    // The zeroed address leaves sin_port at 0, so the kernel picks a free port. Tests that run
    // side by side therefore do not compete for a fixed one.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The order matters: getsockname comes after bind, because only then does the address hold the
    // port the kernel chose. The first step that fails ends the chain, and the caller gets -1 with
    // port left as it was.
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) < 0 ||
        listen(listener, backlog) < 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) < 0)
        return -1;
    port = ntohs(address.sin_port);
    return listener;
}

Socket* NewTcpSocket()
{
    return Runtime::New<Socket>(AddressFamily::InterNetwork, SocketType::Stream, ProtocolType::Tcp);
}

// The socket classes belong to the class library.
class SocketTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { System::RegisterClassLibrary(); }
};

// Inherits the suite set-up, so the class library is registered for the name tests too, which run
// under a suite name of their own.
class DnsTest : public SocketTest
{
};

// Copies the listed values into a new managed array of just that length, the form in which Send
// takes its data.
System::ArrayOf<uint8_t>* Bytes(std::initializer_list<uint8_t> values)
{
    auto* array = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(values.size()));
    std::copy(values.begin(), values.end(), array->Data());
    return array;
}
} // namespace

// One connection taken through its whole life on a single thread. Each step relies on the state
// the one before left, so the checks cannot be reordered freely.
TEST_F(SocketTest, ConnectsSendsWholeAndReceives)
{
    uint16_t port = 0;
    const int listener = Listen(4, port);
    ASSERT_GE(listener, 0);
    Socket* client = NewTcpSocket();
    // The size is checked as a lower bound because a system may grant more than was asked, as
    // Linux does when it doubles SO_RCVBUF.
    client->set_ReceiveBufferSize(65536);
    EXPECT_GE(client->get_ReceiveBufferSize(), 65536);
    EXPECT_FALSE(client->get_Connected());
    // Connect can finish before accept is called: the kernel completes the handshake and parks the
    // connection in the listener's backlog. Without that, this single thread would wait on itself.
    ASSERT_TRUE(client->Connect(IPAddress::Loopback(), port, 1000));
    EXPECT_TRUE(client->get_Connected());
    EXPECT_NE(client->GetLocalPort(), 0);
    const int peer = accept(listener, nullptr, nullptr);
    ASSERT_GE(peer, 0);

    // Offset 1 and count 3 pick 2, 3, 4 out of the five bytes, so the peer sees 2 first and 4
    // last.
    EXPECT_EQ(client->Send(Bytes({1, 2, 3, 4, 5}), 1, 3), 3);
    uint8_t seen[8] = {};
    // MSG_WAITALL holds the call until all three bytes are in, since TCP may hand them over in
    // pieces.
    EXPECT_EQ(recv(peer, seen, 3, MSG_WAITALL), 3);
    EXPECT_EQ(seen[0], 2);
    EXPECT_EQ(seen[2], 4);

    const uint8_t reply[] = {9, 8, 7};
    ASSERT_EQ(send(peer, reply, sizeof(reply), 0), 3);
    // The peer's send returning does not mean the bytes can be read here yet. Waiting until all
    // three are counted keeps the Receive below from answering with only part of them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10); // a hang guard
    while (client->get_Available() < 3 && std::chrono::steady_clock::now() < deadline)
    {
    }
    EXPECT_EQ(client->get_Available(), 3);
    auto* buffer = System::ArrayOf<uint8_t>::New(8);
    // There is room for 6 bytes but 3 are waiting, so the answer is 3 and the call does not wait
    // for more. With offset 2, the reply 9, 8, 7 lands at indexes 2 to 4.
    EXPECT_EQ(client->Receive(buffer, 2, 6), 3);
    EXPECT_EQ(buffer->At(2), 9);
    EXPECT_EQ(buffer->At(4), 7);

    // Nothing to read: not readable, but writable.
    EXPECT_FALSE(client->Poll(0, SelectMode::SelectRead));
    EXPECT_TRUE(client->Poll(0, SelectMode::SelectWrite));
    EXPECT_FALSE(client->Poll(0, SelectMode::SelectError));
    // The peer closes: readable with nothing counted, and a receive answers 0.
    close(peer);
    // The wait is in microseconds, so this allows up to one second for the close to reach the
    // client.
    EXPECT_TRUE(client->Poll(1000000, SelectMode::SelectRead));
    EXPECT_EQ(client->get_Available(), 0);
    EXPECT_EQ(client->Receive(buffer), 0);
    // Offset 4 is valid in the 8-byte buffer, but 4 + 5 = 9 runs past its end.
    EXPECT_THROW(client->Send(buffer, 4, 5), System::ArgumentOutOfRangeException*);
    EXPECT_THROW(client->Send(nullptr), System::ArgumentNullException*);
    client->Shutdown(SocketShutdown::Both);
    EXPECT_FALSE(client->get_Connected());
    client->Close();
    // A second Close must do nothing; an exception here would fail the test. Other use of the
    // closed socket raises ObjectDisposedException.
    client->Close();
    EXPECT_THROW(client->get_Available(), System::ObjectDisposedException*);
    close(listener);
}

TEST_F(SocketTest, RefusedAndTimedOutConnects)
{
    uint16_t port = 0;
    // Opened only to learn a port number. Once it is closed nothing listens there, so the connect
    // is refused at once instead of timing out.
    const int closed = Listen(1, port);
    ASSERT_GE(closed, 0);
    close(closed);
    Socket* refused = NewTcpSocket();
    try
    {
        refused->Connect(IPAddress::Loopback(), port, 1000);
        FAIL() << "a connect to a closed port succeeded";
    }
    catch (SocketException* error)
    {
        EXPECT_EQ(error->GetSocketErrorCode(), SocketError::ConnectionRefused);
        // 10061 is the Winsock number for a refused connection, not the host's own errno, so the
        // code has to be translated.
        EXPECT_EQ(error->GetErrorCode(), 10061);
    }
    EXPECT_FALSE(refused->get_Connected());

    // A listener that never accepts, its queue filled: the next connect waits out its time.
    const int full = Listen(0, port);
    ASSERT_GE(full, 0);
    Socket* first = NewTcpSocket();
    Socket* second = NewTcpSocket();
    first->Connect(IPAddress::Loopback(), port, 1000);
    const auto start = std::chrono::steady_clock::now();
    // Starts as true so that only a connect answering false can pass. A timeout is reported by
    // that answer, not by an exception, which is why the catch below sets it to true again.
    bool connected = true;
    try
    {
        connected = second->Connect(IPAddress::Loopback(), port, 200);
        // Systems differ in how many connections a backlog of 0 lets in. If the second one still
        // found room, a third is tried against the fuller queue, and its answer is the one that
        // counts.
        if (connected)
            connected = Runtime::New<Socket>(AddressFamily::InterNetwork, SocketType::Stream, ProtocolType::Tcp)
                            ->Connect(IPAddress::Loopback(), port, 200);
    }
    catch (SocketException*)
    {
        connected = true;
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(connected);
    // It waited out its time; the upper bound is a guard against a wait without end (one or two
    // connects of 200 ms).
    EXPECT_GE(waited, std::chrono::milliseconds(190));
    EXPECT_LT(waited, std::chrono::seconds(10));
    first->Close();
    second->Close();
    close(full);

    EXPECT_THROW(NewTcpSocket()->Connect(nullptr, 1, 10), System::ArgumentNullException*);
    // 65535 is the highest port, so 65536 is the first value out of range.
    EXPECT_THROW(NewTcpSocket()->Connect(IPAddress::Loopback(), 65536, 10), System::ArgumentOutOfRangeException*);
}

TEST_F(DnsTest, ResolvesAddressTextsAndRefusesUnknownNames)
{
    System::ArrayOf<IPAddress*>* addresses = System::Net::Dns::GetHostAddresses(System::String::NewUtf8("127.0.0.1"));
    ASSERT_EQ(addresses->GetLength(), 1);
    EXPECT_EQ(System::String::ToUtf8(addresses->At(0)->ToString()), "127.0.0.1");
    EXPECT_EQ(addresses->At(0)->GetAddressFamily(), AddressFamily::InterNetwork);
    EXPECT_TRUE(addresses->At(0)->Equals(IPAddress::Loopback()));
    System::ArrayOf<IPAddress*>* v6 = System::Net::Dns::GetHostAddresses(System::String::NewUtf8("::1"));
    ASSERT_EQ(v6->GetLength(), 1);
    // An IPv6 address is 128 bits, so 16 bytes.
    EXPECT_EQ(v6->At(0)->GetByteCount(), 16);
    EXPECT_EQ(System::String::ToUtf8(v6->At(0)->ToString()), "::1");
    try
    {
        System::Net::Dns::GetHostAddresses(System::String::NewUtf8("not a host name"));
        FAIL() << "an unknown name resolved";
    }
    catch (SocketException* error)
    {
        // Only a non-zero code is asked for, since the exact error for a failed lookup depends on
        // the resolver.
        EXPECT_NE(error->GetErrorCode(), 0);
    }
    EXPECT_THROW(System::Net::Dns::GetHostAddresses(nullptr), System::ArgumentNullException*);
    // An IPv4 part ends at 255, so 300 makes the text invalid. TryParse tells this by a null
    // answer and does not throw.
    EXPECT_EQ(IPAddress::TryParse(System::String::NewUtf8("300.1.1.1")), nullptr);
    EXPECT_NE(IPAddress::TryParse(System::String::NewUtf8("10.0.0.1")), nullptr);
}
