// A reply a window's manager cannot read (its handler raises on the bytes) is named once with its
// id and reason, its wait is over (the wait sign hides, so the window that asked stays usable)
// and the messages after it in the same dispatch are still handled.
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/net/RequestWaitMgr.h"
#include "platform/runtime/Throw.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
int32_t g_Handled = 0;
int32_t g_WaitHidden = 0;

// A manager's reader that finds a count past its bytes, as a damaged list reply gives.
void ReadListReply(Packet& packet)
{
    const int32_t count = PacketCodec::ReadUInt16(packet.body);
    if (count > packet.body.Remaining())
        Runtime::ThrowInvalidOperation("Index was outside the bounds of the array.");
}

void CountMessage(Packet&)
{
    ++g_Handled;
}

void InstallHandlers()
{
    NetClient::RegisterReplyHandler(4, 70, &ReadListReply);
    NetClient::RegisterHandler(4, 71, &CountMessage);
}

void Queue(uint8_t group, uint8_t subtype, const std::vector<uint8_t>& body)
{
    PacketQueue& queue = NetClient::GetQueue();
    Packet& slot = queue.ring->At(queue.writeIndex);
    slot = Packet{};
    slot.group = group;
    slot.subtype = subtype;
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(body.size()));
    if (!body.empty())
        std::memcpy(bytes->Data(), body.data(), body.size());
    slot.body = PacketReader{0, static_cast<int32_t>(body.size()), bytes};
    queue.writeIndex = PacketQueue::NextIndex(queue.writeIndex);
}

class UnreadableReplyTest : public ApiTest
{
protected:
    UnreadableReplyTest()
    {
        g_Handled = 0;
        g_WaitHidden = 0;
        RequestWaitMgr::WaitWindowHost host;
        host.show = [](bool) {};
        host.hide = [] { ++g_WaitHidden; };
        RequestWaitMgr::SetWaitWindowHost(host);
        NetClient::SetHandlerInstaller(&InstallHandlers);
        NetClient::Init();
        RequestWaitMgr::get_Instance()->ClearAll();
    }
    ~UnreadableReplyTest() override
    {
        NetClient::Shutdown();
        NetClient::SetHandlerInstaller(nullptr);
        RequestWaitMgr::get_Instance()->ClearAll();
        RequestWaitMgr::SetWaitWindowHost({});
    }
};
} // namespace

TEST_F(UnreadableReplyTest, IsNamedOnceEndsItsWaitAndTheNextMessagesAreHandled)
{
    LogCapture log;
    RequestWaitMgr* waits = RequestWaitMgr::get_Instance();
    // Two requests of 4/70, each answered by a list of 9 entries in two bytes, and a message of
    // another id after each answer.
    for (int round = 0; round < 2; ++round)
    {
        waits->Add(RequestWaitMgr::kNetworkKind, 4, 70, true, nullptr);
        Queue(4, 70, {9, 0});
        Queue(4, 71, {});
        const int32_t hidden = g_WaitHidden;
        PacketCodec::DispatchQueued(NetClient::GetQueue());
        EXPECT_GT(g_WaitHidden, hidden) << "the wait sign hides, round " << round;
        EXPECT_FALSE(waits->HasPending(RequestWaitMgr::kNetworkKind, 4, 70)) << "round " << round;
        EXPECT_FALSE(waits->IsBusy()) << "round " << round;
    }
    EXPECT_EQ(g_Handled, 2) << "the message after the unreadable reply";
    std::vector<std::string> named;
    for (const CapturedMessage& message : log.Messages())
        if (message.text.find("4/70") != std::string::npos)
            named.push_back(message.text);
    ASSERT_EQ(named.size(), 1u) << "named once";
    EXPECT_EQ(named[0], "game server message 4/70 (2 bytes) could not be read (Index was outside the bounds of the array.); the "
                        "window keeps what it showed");
}
