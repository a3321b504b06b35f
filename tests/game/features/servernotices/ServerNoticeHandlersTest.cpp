// The small notice groups: 11/2 replaces the player's short bytes (a short body with zeros),
// and the notices that change nothing read through short and long bodies alike.
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/features/servernotices/ServerNoticeHandlers.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/HandlerPacket.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Feeds hand-built packets to the notice handlers and checks what they leave in PlayerDataMgr and
// how far they read. One case calls the 11/2 handler directly, and the other goes through
// NetClient's handler table. The fixture destroys the PlayerDataMgr singleton before and after
// each case, so bytes stored by one case don't reach the next.
class ServerNoticeHandlersTest : public ApiTest
{
protected:
    ServerNoticeHandlersTest() { PlayerDataMgr::DestroyInstance(); }
    ~ServerNoticeHandlersTest() override { PlayerDataMgr::DestroyInstance(); }

    // Fetches the array anew on each call, because a notice swaps the array itself, and copies it
    // so that comparisons go by content.
    static std::vector<uint8_t> ShortBytes()
    {
        System::ArrayOf<uint8_t>* bytes = PlayerDataMgr::get_Instance()->GetShortBytes();
        return std::vector<uint8_t>(bytes->Data(), bytes->Data() + bytes->GetLength());
    }
};
} // namespace

TEST_F(ServerNoticeHandlersTest, ShortBytesAreReplacedWhole)
{
    System::ArrayOf<uint8_t>* before = PlayerDataMgr::get_Instance()->GetShortBytes();
    // Nine bytes meet eight places, so the trailing 9 is dropped.
    Packet packet = HandlerPacket(11, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    ServerNoticeHandlers::OnShortBytes(packet);
    EXPECT_EQ(ShortBytes(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_NE(PlayerDataMgr::get_Instance()->GetShortBytes(), before);
    Packet shortPacket = HandlerPacket(11, 2, {9, 9});
    ServerNoticeHandlers::OnShortBytes(shortPacket);
    EXPECT_EQ(ShortBytes(), (std::vector<uint8_t>{9, 9, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ServerNoticeHandlersTest, TheOtherNoticesAreRegisteredAndReadAnyBody)
{
    ServerNoticeHandlers::Register();
    const std::pair<uint8_t, uint8_t> ids[] = {{11, 1}, {11, 2}, {99, 1}, {99, 2}, {254, 1}, {254, 10}};
    const std::vector<uint8_t> bodies[] = {{}, {1}, {1, 1, 0, 0, 0, 2, 0, 0, 0, 255, 255}, {0, 5, 1, 2}};
    for (const auto& [group, subtype] : ids)
    {
        ASSERT_NE(NetClient::GetHandler(group, subtype), nullptr) << int(group) << "/" << int(subtype);
        for (const std::vector<uint8_t>& body : bodies)
        {
            Packet packet = HandlerPacket(group, subtype, body);
            NetClient::GetHandler(group, subtype)(packet);
            // A handler may stop early but must not move past the end, even on an empty body.
            EXPECT_LE(packet.body.position, packet.body.length);
        }
    }
}
