// The character's slot levels: the 4/25 reply's pairs (slots past the 26 skipped, a cut body
// keeping what came before it), the level lookup's floor of 1, and the request sent until the
// reply it asked for has arrived; the messages of the upgrade and switch replies.
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/upgrade/CharacterNodeMgr.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
class CharacterNodeLevelsTest : public ApiTest
{
protected:
    CharacterNodeLevelsTest()
    {
        RegisterCharacterNodeClasses();
        CharacterNodeMgr::DestroyInstance();
        // The connection's wait shows on a UI manager of the test's own, as in the other cases.
        UIMgr::Attach(NewObject("UIMgr"));
    }
    ~CharacterNodeLevelsTest() override { CharacterNodeMgr::DestroyInstance(); }

    static CharacterNodeMgr* Nodes() { return CharacterNodeMgr::get_Instance(); }
    static void Reply(const std::vector<uint8_t>& body)
    {
        Packet packet = HandlerPacket(4, 25, body);
        Nodes()->OnLevelsReply(packet);
    }
};
} // namespace

TEST_F(CharacterNodeLevelsTest, PairsSetTheirSlotsAndTheLookupNeverGoesBelowOne)
{
    EXPECT_EQ(Nodes()->GetSlotLevel(3), 1) << "level 0 reads as 1";
    Reply({3, 3, 7, 25, 2, 26, 9});
    EXPECT_EQ(Nodes()->GetSlotLevel(3), 7);
    EXPECT_EQ(Nodes()->GetSlotLevel(25), 2);
    EXPECT_EQ(Nodes()->GetSlotLevel(26), 1) << "slot 26 is past the table: its pair is skipped";
    EXPECT_EQ(Nodes()->GetSlotLevel(-1), 1);
    EXPECT_FALSE(Nodes()->AreLevelsLoaded()) << "an unasked reply fills the levels but loads nothing";

    Nodes()->Reset();
    EXPECT_EQ(Nodes()->GetSlotLevel(3), 1);
}

TEST_F(CharacterNodeLevelsTest, OnlyAWholeReplyToARequestMarksTheLevelsLoaded)
{
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    Nodes()->RequestLevels();
    EXPECT_TRUE(Nodes()->AreLevelsRequested());
    auto frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->group, 4);
    EXPECT_EQ(frame->subtype, 25);
    EXPECT_TRUE(frame->body.empty());
    Reply({2, 4, 5, 6});  // the second pair is cut short
    EXPECT_EQ(Nodes()->GetSlotLevel(4), 5);
    EXPECT_FALSE(Nodes()->AreLevelsLoaded());
    Reply({});
    EXPECT_FALSE(Nodes()->AreLevelsLoaded());
    Reply({1, 6, 3});
    EXPECT_TRUE(Nodes()->AreLevelsLoaded());
    EXPECT_FALSE(Nodes()->AreLevelsRequested());
    Nodes()->RequestLevels();
    EXPECT_FALSE(Nodes()->AreLevelsRequested()) << "loaded levels are not asked for again";
    EXPECT_FALSE(server.ReadFrame(100).has_value());
    NetClient::Close();
    server.Stop();
    RequestWaitMgr::get_Instance()->ClearAll();
}

TEST_F(CharacterNodeLevelsTest, RefusedUpgradesAndSwitchesShowTheirMessages)
{
    static std::vector<std::string> tips;
    EchoTextSource texts{"#"};
    TextSource* const keptSource = TextUtil::GetTextSource();
    const TextUtil::TipHandler keptHandler = TextUtil::GetTipHandler();
    TextUtil::SetTextSource(&texts);
    TextUtil::SetTipHandler([](int32_t style, System::String* text) {
        tips.push_back(std::to_string(style) + ":" + System::String::ToUtf8(text));
    });
    const std::string code3 = std::string("7:") + CharacterNodeMgr::CodeText(3);
    struct Case
    {
        uint8_t subtype;
        std::vector<uint8_t> body;
        std::vector<std::string> shown;
    } cases[] = {
        {23, {1}, {}},
        {23, {14}, {"7:#21458"}},
        {23, {3}, {code3}},
        {24, {1}, {}},
        {24, {2}, {std::string("7:") + CharacterNodeMgr::NoSuchNodeText()}},
        {24, {4}, {std::string("7:") + CharacterNodeMgr::NoSuchSlotText()}},
        {24, {3}, {code3}},
        {24, {}, {std::string("7:") + CharacterNodeMgr::CodeText(0)}}, // an empty body reads code 0
    };
    for (const Case& c : cases)
    {
        tips.clear();
        Packet packet = HandlerPacket(4, c.subtype, c.body);
        if (c.subtype == 23)
            Nodes()->OnUpgradeReply(packet);
        else
            Nodes()->OnSwitchReply(packet);
        EXPECT_EQ(tips, c.shown) << int(c.subtype) << "/" << (c.body.empty() ? -1 : c.body[0]);
    }
    EXPECT_NE(CharacterNodeMgr::CodeText(3), CharacterNodeMgr::CodeText(4)) << "the code is in the text";
    TextUtil::SetTipHandler(keptHandler);
    TextUtil::SetTextSource(keptSource);
}
