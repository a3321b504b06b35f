// The network client against the loopback game server: frames from the frame writer and
// hand-laid bytes through the socket, the receive pump and the dispatch; requests as the server
// receives them; the connection's failures and the texts they show.
#include "game/data/DataMgr.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/TextUtil.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/net/RequestWaitMgr.h"
#include "platform/runtime/System/ArgumentNullException.h"
#include "platform/runtime/System/ArgumentOutOfRangeException.h"
#include "platform/runtime/System/Net/Sockets/Socket.h"
#include "platform/runtime/System/Net/Sockets/SocketException.h"
#include "platform/runtime/Throw.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

struct Dispatched
{
    uint8_t group;
    uint8_t subtype;
    Bytes body;
    bool stillPending;
};

std::vector<Dispatched> g_Dispatched;
std::vector<std::string> g_Dialogs;
std::vector<std::pair<int32_t, std::string>> g_Tips;
int32_t g_Closes = 0;

void Record(Packet& packet)
{
    g_Dispatched.push_back({packet.group, packet.subtype, NetTest::ReaderBytes(packet.body),
                            RequestWaitMgr::get_Instance()->HasPending(2, packet.group, packet.subtype)});
}

void Throwing(Packet& packet)
{
    Record(packet);
    Runtime::ThrowInvalidOperation("a broken handler");
}

void InstallTestHandlers()
{
    NetClient::RegisterHandler(1, 5, &Record);
    NetClient::RegisterHandler(3, 1, &Record);
    NetClient::RegisterHandler(7, 1, &Record);
    NetClient::RegisterHandler(9, 9, &Throwing);
}

void RecordDialog(System::String*, System::String* text, DialogCallback*, int32_t, DialogCallback*, int32_t,
                  System::String*, int32_t)
{
    g_Dialogs.push_back(System::String::ToUtf8(text));
}

void RecordTip(int32_t style, System::String* text)
{
    g_Tips.emplace_back(style, System::String::ToUtf8(text));
}

void CountClose()
{
    ++g_Closes;
}

class NetClientLoopbackTest : public ApiTest
{
protected:
    NetClientLoopbackTest()
    {
        auto* rows = System::ArrayOf<TextTable>::New(1);
        rows->At(0) = TextTable{28068, System::String::NewUtf8("No connection")};
        DataMgr::get_Instance()->StoreTextTable(rows);
        ResUpdateMgr::DialogHost host;
        host.showTwoButtonDialog = &RecordDialog;
        ResUpdateMgr::SetDialogHost(host);
        TextUtil::SetTipHandler(&RecordTip);
        NetClient::SetHandlerInstaller(&InstallTestHandlers);
        NetClient::SetCloseListener(&CountClose);
        NetClient::Init();
        g_Dispatched.clear();
        g_Dialogs.clear();
        g_Tips.clear();
        g_Closes = 0;
        EXPECT_TRUE(server.Start());
    }
    ~NetClientLoopbackTest() override
    {
        NetClient::Shutdown();
        NetClient::SetHandlerInstaller(nullptr);
        NetClient::SetCloseListener(nullptr);
        TextUtil::SetTipHandler(nullptr);
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
    }

    void Connect() { ASSERT_TRUE(NetTest::ConnectLoopback(server)); }

    static bool DispatchedCount(size_t count)
    {
        return g_Dispatched.size() >= count;
    }

    // Sends the bytes and waits until the client can read all of them.
    void Deliver(const Bytes& bytes)
    {
        const int32_t before = NetClient::GetSocket()->get_Available();
        ASSERT_TRUE(server.SendBytes(bytes));
        ASSERT_TRUE(NetTest::WaitForAvailable(before + static_cast<int32_t>(bytes.size())));
    }

    LoopbackGameServer server;
};
} // namespace

TEST_F(NetClientLoopbackTest, AFrameSplitOverThreeWritesIsDispatchedOnceWhole)
{
    Connect();
    const Bytes frame = FrameWriter().PutUInt32(77).PutText(u"hi").Frame(3, 1);
    Deliver(Bytes(frame.begin(), frame.begin() + 4));
    NetTest::PumpOnce();
    Deliver(Bytes(frame.begin() + 4, frame.begin() + 9));
    NetTest::PumpOnce();
    EXPECT_TRUE(g_Dispatched.empty());
    Deliver(Bytes(frame.begin() + 9, frame.end()));
    NetTest::PumpOnce();
    ASSERT_EQ(g_Dispatched.size(), 1u);
    EXPECT_EQ(g_Dispatched[0].group, 3);
    EXPECT_EQ(g_Dispatched[0].subtype, 1);
    EXPECT_EQ(g_Dispatched[0].body, Bytes(frame.begin() + 6, frame.end()));
}

TEST_F(NetClientLoopbackTest, TwoFramesInOneWriteAndAFrameAfterBadBytes)
{
    Connect();
    Bytes both = FrameWriter().PutByte(1).Frame(3, 1);
    const Bytes second = FrameWriter().PutByte(2).Frame(7, 1);
    both.insert(both.end(), second.begin(), second.end());
    Deliver(both);
    NetTest::PumpOnce();
    ASSERT_EQ(g_Dispatched.size(), 2u);
    EXPECT_EQ(g_Dispatched[1].body, (Bytes{2}));

    // Bytes without the magic end the connection: the lost connection's text with the frame's
    // header and what is wrong, and the one loss line; the good frame behind them is not framed.
    NetClient::ResetLosses();
    Bytes bad = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
    const Bytes after = FrameWriter::Frame(1, 5, {});
    bad.insert(bad.end(), after.begin(), after.end());
    Deliver(bad);
    NetTest::PumpOnce();
    EXPECT_EQ(g_Dispatched.size(), 2u);
    EXPECT_FALSE(NetClient::HasSocket());
    EXPECT_EQ(NetClient::GetAccumulator().length, 0);
    const std::string reason = "unreadable frame from the game server (group 5, message 6, length 1027): bad magic 0x0201";
    EXPECT_EQ(g_Dialogs, (std::vector<std::string>{"No connection (" + reason + ")"}));
    EXPECT_EQ(NetClient::GetLossCount(), 1);
    EXPECT_EQ(NetClient::GetFirstLossReason(), reason);
    EXPECT_EQ(g_Closes, 1);
    NetClient::ResetLosses();
}

TEST_F(NetClientLoopbackTest, AtMost101PacketsAreDispatchedPerFrame)
{
    Connect();
    Bytes burst;
    for (int32_t i = 0; i < 150; ++i)
    {
        const Bytes frame = FrameWriter().PutUInt16(static_cast<uint16_t>(i)).Frame(3, 1);
        burst.insert(burst.end(), frame.begin(), frame.end());
    }
    Deliver(burst);
    NetTest::PumpOnce();
    EXPECT_EQ(g_Dispatched.size(), 101u);
    EXPECT_EQ(NetClient::GetQueue().Count(), 49);
    NetTest::PumpOnce();
    ASSERT_EQ(g_Dispatched.size(), 150u);
    // In order of arrival.
    EXPECT_EQ(g_Dispatched[101].body, (Bytes{101, 0}));
    EXPECT_EQ(g_Dispatched[149].body, (Bytes{149, 0}));
}

TEST_F(NetClientLoopbackTest, AFullRingAndAFullAccumulatorLoseNothing)
{
    Connect();
    constexpr uint32_t kCount = 2000;
    Bytes burst;
    for (uint32_t i = 0; i < kCount; ++i)
    {
        FrameWriter writer;
        writer.PutUInt32(i).PutBytes(Bytes(596, static_cast<uint8_t>(i)));
        const Bytes frame = writer.Frame(3, 1);
        burst.insert(burst.end(), frame.begin(), frame.end());
    }
    auto sending = std::async(std::launch::async, [this, &burst] { return server.SendBytes(burst); });
    // Receiving without dispatching: the ring fills, then the accumulator up to its size, and
    // the rest waits in the socket.
    const PacketReader& accumulator = NetClient::GetAccumulator();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20); // a hang guard
    while (accumulator.length < NetClient::kReceiveBufferSize && std::chrono::steady_clock::now() < deadline)
        NetClient::Receive();
    EXPECT_EQ(accumulator.length, NetClient::kReceiveBufferSize);
    EXPECT_EQ(NetClient::GetQueue().Count(), PacketQueue::kRingCapacity - 1);
    NetClient::Receive();
    EXPECT_EQ(accumulator.length, NetClient::kReceiveBufferSize);
    // Dispatching again: every frame arrives, whole and in order.
    ASSERT_TRUE(NetTest::PumpUntil([] { return DispatchedCount(kCount); }, 5000));
    EXPECT_TRUE(sending.get());
    ASSERT_EQ(g_Dispatched.size(), kCount);
    for (uint32_t i = 0; i < kCount; ++i)
    {
        ASSERT_EQ(g_Dispatched[i].body.size(), 600u) << i;
        uint32_t sequence = 0;
        std::memcpy(&sequence, g_Dispatched[i].body.data(), 4);
        ASSERT_EQ(sequence, i);
        ASSERT_EQ(g_Dispatched[i].body[599], static_cast<uint8_t>(i)) << i;
    }
}

TEST_F(NetClientLoopbackTest, AHandledIdRemovesItsPendingRequestBeforeItsHandler)
{
    Connect();
    NetClient::Send(7, 1, true);
    NetClient::Send(11, 1, true);
    RequestWaitMgr* waits = RequestWaitMgr::get_Instance();
    ASSERT_TRUE(waits->HasPending(2, 7, 1));
    ASSERT_TRUE(waits->HasPending(2, 11, 1));
    Deliver(FrameWriter::Frame(11, 1, {}));
    Deliver(FrameWriter::Frame(7, 1, {}));
    ASSERT_TRUE(NetTest::PumpUntil([] { return DispatchedCount(1); }));
    // (7, 1) has a handler: its request was gone when the handler ran; (11, 1) has none.
    EXPECT_EQ(g_Dispatched[0].group, 7);
    EXPECT_FALSE(g_Dispatched[0].stillPending);
    EXPECT_FALSE(waits->HasPending(2, 7, 1));
    EXPECT_TRUE(waits->HasPending(2, 11, 1));
    EXPECT_TRUE(NetClient::GetQueue().IsEmpty());
    EXPECT_TRUE(NetClient::IsConnected());
}

TEST_F(NetClientLoopbackTest, AThrowingHandlerLosesItsPacketOnly)
{
    Connect();
    Bytes frames = FrameWriter::Frame(9, 9, {1});
    const Bytes next = FrameWriter::Frame(3, 1, {2});
    frames.insert(frames.end(), next.begin(), next.end());
    Deliver(frames);
    NetTest::PumpOnce();
    ASSERT_EQ(g_Dispatched.size(), 2u);
    EXPECT_EQ(g_Dispatched[0].group, 9);
    EXPECT_EQ(g_Dispatched[1].group, 3);
    const PacketQueue& queue = NetClient::GetQueue();
    EXPECT_EQ(queue.currentGroup, 0);
    EXPECT_EQ(queue.ring->At(0).group, 0);
    EXPECT_EQ(queue.ring->At(0).body.position, 0);
}

TEST_F(NetClientLoopbackTest, TheServerReceivesExactlyTheFrame)
{
    Connect();
    PacketCodec::WriteUInt32(16909060);
    NetClient::Send(1, 51, true);
    EXPECT_EQ(PacketCodec::GetBody().length, 0);
    // (1, 51) is not tracked.
    EXPECT_EQ(RequestWaitMgr::get_Instance()->GetPendingCount(), 0);
    ASSERT_TRUE(server.WaitForBytes(10, 1000));
    EXPECT_EQ(server.ReceivedBytes(), (Bytes{0xED, 0xB3, 0x0A, 0x00, 0x01, 0x33, 0x04, 0x03, 0x02, 0x01}));

    auto frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->subtype, 51);
    // An empty body: total length 6; the request is pending.
    NetClient::Send(3, 5, false);
    frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->totalLength, 6);
    EXPECT_EQ(frame->group, 3);
    EXPECT_EQ(frame->subtype, 5);
    EXPECT_TRUE(RequestWaitMgr::get_Instance()->HasPending(2, 3, 5));
}

// A client sending on this thread cannot send while the server is read, so "nothing more was
// sent" is known once every byte it wrote has arrived: long before the wait's limit. A frame sent
// before the read is still returned whole.
TEST_F(NetClientLoopbackTest, TheNextSentFrameOrNothingIsKnownOnceEverythingSentHasArrived)
{
    Connect();
    // The wait ends a tenth of a second after the last byte; the bound, a sixth of the limit, is a
    // guard against waiting the limit out.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(server.ReadSentFrame(60000).has_value());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    for (uint8_t subtype : {7, 8})
    {
        PacketCodec::WriteUInt32(subtype);
        NetClient::Send(2, subtype, false);
    }
    for (uint8_t subtype : {7, 8})
    {
        const auto frame = server.ReadSentFrame(5000);
        ASSERT_TRUE(frame.has_value());
        EXPECT_EQ(frame->subtype, subtype);
    }
    EXPECT_FALSE(server.ReadSentFrame(5000).has_value());
}

TEST_F(NetClientLoopbackTest, ABodyTooLongForAFrameIsDroppedAndTheConnectionStays)
{
    Connect();
    for (int32_t i = 0; i < PacketCodec::kMaxBodyLength + 1; ++i)
        PacketCodec::WriteByte(0x5A);
    NetClient::Send(3, 5, true);
    EXPECT_EQ(PacketCodec::GetBody().length, 0);
    EXPECT_FALSE(RequestWaitMgr::get_Instance()->HasPending(2, 3, 5));
    EXPECT_TRUE(NetClient::IsConnected());
    EXPECT_TRUE(g_Dialogs.empty());
    // The largest body that fits goes out whole; it is the first frame the server sees.
    for (int32_t i = 0; i < PacketCodec::kMaxBodyLength; ++i)
        PacketCodec::WriteByte(0x5A);
    NetClient::Send(3, 6, true);
    const auto frame = server.ReadFrame(2000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->subtype, 6);
    EXPECT_EQ(frame->totalLength, 65535);
    EXPECT_EQ(frame->body.size(), static_cast<size_t>(PacketCodec::kMaxBodyLength));
}

TEST_F(NetClientLoopbackTest, SendingWithoutASocketShowsTheLostConnectionText)
{
    PacketCodec::WriteUInt32(5);
    NetClient::Send(3, 5, true);
    EXPECT_EQ(PacketCodec::GetBody().length, 0);
    EXPECT_EQ(g_Dialogs, (std::vector<std::string>{"No connection"}));
    EXPECT_EQ(RequestWaitMgr::get_Instance()->GetPendingCount(), 0);
    EXPECT_EQ(g_Closes, 0);
}

// A run without a game server prints its requests: the printer gets the id and the body as it
// would have gone out, no dialog shows, no loss is counted and nothing waits for a reply; once
// the printer is taken away the same send is a lost connection again.
TEST_F(NetClientLoopbackTest, AnOfflinePrinterTakesTheRequestsSentWithoutASocket)
{
    static std::vector<std::string> printed;
    printed.clear();
    NetClient::SetOfflineSendPrinter([](uint8_t group, uint8_t subtype, const uint8_t* body, int32_t length) {
        std::string line = std::to_string(group) + "/" + std::to_string(subtype) + ":";
        for (int32_t i = 0; i < length; ++i)
            line += " " + std::to_string(body[i]);
        printed.push_back(line);
    });
    const int32_t losses = NetClient::GetLossCount();
    PacketCodec::WriteUInt32(0x01020304);
    NetClient::Send(4, 153, true);
    NetClient::Send(4, 152, true);
    NetClient::SetOfflineSendPrinter(nullptr);
    EXPECT_EQ(printed, (std::vector<std::string>{"4/153: 4 3 2 1", "4/152:"}));
    EXPECT_EQ(PacketCodec::GetBody().length, 0);
    EXPECT_TRUE(g_Dialogs.empty());
    EXPECT_EQ(NetClient::GetLossCount(), losses);
    EXPECT_EQ(RequestWaitMgr::get_Instance()->GetPendingCount(), 0);
    NetClient::Send(3, 5, true);
    EXPECT_EQ(g_Dialogs, (std::vector<std::string>{"No connection"}));
}

TEST_F(NetClientLoopbackTest, SendingOnAClosedConnectionDisconnects)
{
    Connect();
    NetClient::SetStateFlag(1);
    NetClient::GetSocket()->Shutdown(System::Net::Sockets::SocketShutdown::Both);
    PacketCodec::WriteByte(1);
    NetClient::Send(3, 5, true);
    EXPECT_FALSE(NetClient::HasSocket());
    EXPECT_EQ(NetClient::GetStateFlag(), 0);
    EXPECT_EQ(PacketCodec::GetBody().length, 0);
    EXPECT_EQ(g_Closes, 1);
    ASSERT_EQ(g_Dialogs.size(), 1u);
    EXPECT_EQ(g_Dialogs[0], System::String::ToUtf8(NetClient::GetDisconnectPrefix()) +
                                System::String::ToUtf8(NetClient::GetNotConnectedReason()));
    // Without a socket the pump does nothing.
    NetTest::PumpOnce();
    EXPECT_TRUE(g_Dispatched.empty());
}

TEST_F(NetClientLoopbackTest, AServerThatClosesIsNoticedOnTheNextReceive)
{
    Connect();
    NetClient::SetStateFlag(1);
    // Its last frame still arrives; the close itself disconnects in the frame after it.
    Deliver(FrameWriter().PutUInt32(5).Frame(3, 1));
    server.DropClient();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (NetClient::HasSocket() && std::chrono::steady_clock::now() < deadline)
        NetTest::PumpOnce();
    ASSERT_EQ(g_Dispatched.size(), 1u);
    EXPECT_EQ(g_Dispatched[0].group, 3);
    EXPECT_FALSE(NetClient::HasSocket());
    EXPECT_EQ(NetClient::GetStateFlag(), 0);
    EXPECT_EQ(g_Closes, 1);
    ASSERT_EQ(g_Dialogs.size(), 1u);
    EXPECT_EQ(g_Dialogs[0], System::String::ToUtf8(NetClient::GetDisconnectPrefix()) +
                                System::String::ToUtf8(NetClient::GetNotConnectedReason()));
}

TEST_F(NetClientLoopbackTest, AnIdleOpenConnectionStaysOpen)
{
    Connect();
    for (int i = 0; i < 20; ++i)
        NetTest::PumpOnce();
    EXPECT_TRUE(NetClient::HasSocket());
    EXPECT_TRUE(g_Dialogs.empty());
    EXPECT_EQ(g_Closes, 0);
}

TEST_F(NetClientLoopbackTest, ARefusedConnectCallsBackFalse)
{
    const uint16_t port = server.GetPort();
    server.Stop();
    NetTest::ConnectCalls() = 0;
    NetClient::Connect(System::String::NewUtf8("127.0.0.1"), port, false, NetTest::ConnectRecorder());
    EXPECT_EQ(NetTest::ConnectCalls(), 1);
    EXPECT_FALSE(NetTest::ConnectOutcome());
    EXPECT_FALSE(NetClient::HasSocket());
    ASSERT_EQ(g_Tips.size(), 1u);
    EXPECT_EQ(g_Tips[0].first, 7);
    EXPECT_EQ(g_Tips[0].second, System::String::ToUtf8(NetClient::GetConnectFailedText()));
    // Quiet: no message.
    NetClient::Connect(System::String::NewUtf8("127.0.0.1"), port, true, NetTest::ConnectRecorder());
    EXPECT_EQ(NetTest::ConnectCalls(), 2);
    EXPECT_EQ(g_Tips.size(), 1u);
    // Bad arguments change nothing and never call back; a host name that does not resolve
    // (refused by the resolver itself, no query leaves the machine) raises.
    EXPECT_THROW(NetClient::Connect(nullptr, port, true, NetTest::ConnectRecorder()), System::ArgumentNullException*);
    EXPECT_THROW(NetClient::Connect(System::String::NewUtf8("127.0.0.1"), 70000, true, NetTest::ConnectRecorder()),
                 System::ArgumentOutOfRangeException*);
    EXPECT_THROW(NetClient::Connect(System::String::NewUtf8("not a host name"), port, true,
                                    NetTest::ConnectRecorder()),
                 System::Net::Sockets::SocketException*);
    EXPECT_EQ(NetTest::ConnectCalls(), 2);
}

TEST_F(NetClientLoopbackTest, ClosingResetsTheConnectionState)
{
    Connect();
    EXPECT_TRUE(NetClient::IsConnected());
    NetClient::SetStateFlag(1);
    Deliver({0xED, 0xB3, 0x20});
    NetTest::PumpOnce();
    EXPECT_EQ(NetClient::GetAccumulator().length, 3);
    NetClient::Close();
    EXPECT_FALSE(NetClient::HasSocket());
    EXPECT_EQ(NetClient::GetStateFlag(), 0);
    EXPECT_EQ(NetClient::GetAccumulator().length, 0);
    EXPECT_EQ(g_Closes, 1);
    NetClient::Close();
    EXPECT_EQ(g_Closes, 1);
    // A new connection starts framing afresh.
    ASSERT_TRUE(NetTest::PumpUntil([this] { return !server.HasClient(); }));
    Connect();
    Deliver(FrameWriter::Frame(3, 1, {4}));
    NetTest::PumpOnce();
    ASSERT_EQ(g_Dispatched.size(), 1u);
    EXPECT_EQ(g_Dispatched[0].body, (Bytes{4}));
}
