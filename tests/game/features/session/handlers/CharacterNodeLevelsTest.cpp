// The character's slot levels: the 4/25 reply's pairs (slots past the 26 skipped, a cut body
// keeping what came before it), the level lookup's floor of 1, and the request sent until the
// reply it asked for has arrived; the messages of the upgrade and switch replies; the loaded
// character's nodes, their selection and key queries, the upgrade and switch requests with the
// pending upgrades, and the window refreshes of the replies.
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/CharacterNodeTable.h"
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
// Exercises CharacterNodeMgr from both ends: replies are handed straight to its handlers, while
// its requests are read back as frames from a loopback server. Levels arrive by slot, and nodes
// come from the table and the stored character, so the later cases store both before Load, then
// select, then request. Each case gets a new manager, but the node table, the player data, the
// window hooks and the text source are shared by the process, and the cases that change them put
// them back or destroy them.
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
        // The packet bypasses the connection, so a case can deliver a reply whether or not a
        // request is outstanding.
        Packet packet = HandlerPacket(4, 25, body);
        Nodes()->OnLevelsReply(packet);
    }
};
} // namespace

TEST_F(CharacterNodeLevelsTest, PairsSetTheirSlotsAndTheLookupNeverGoesBelowOne)
{
    EXPECT_EQ(Nodes()->GetSlotLevel(3), 1) << "level 0 reads as 1";
    // The body is a count and then slot and level pairs: three pairs, 3 to 7, 25 to 2 and 26 to 9.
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
    // The count says two, but only 4 to 5 is whole; the 6 has no level after it. The whole pair is
    // kept, and the request stays outstanding, so the complete reply further down can still mark
    // the levels loaded.
    Reply({2, 4, 5, 6});  // the second pair is cut short
    EXPECT_EQ(Nodes()->GetSlotLevel(4), 5);
    EXPECT_FALSE(Nodes()->AreLevelsLoaded());
    // With no count to read, an empty body must not pass for a whole reply of zero pairs.
    Reply({});
    EXPECT_FALSE(Nodes()->AreLevelsLoaded());
    Reply({1, 6, 3});
    EXPECT_TRUE(Nodes()->AreLevelsLoaded());
    EXPECT_FALSE(Nodes()->AreLevelsRequested());
    Nodes()->RequestLevels();
    EXPECT_FALSE(Nodes()->AreLevelsRequested()) << "loaded levels are not asked for again";
    // The short wait passes without a frame, which shows that the second call sent nothing.
    EXPECT_FALSE(server.ReadFrame(100).has_value());
    NetClient::Close();
    server.Stop();
    RequestWaitMgr::get_Instance()->ClearAll();
}

TEST_F(CharacterNodeLevelsTest, RefusedUpgradesAndSwitchesShowTheirMessages)
{
    // Static, so the tip handler's lambda can reach it without a capture.
    static std::vector<std::string> tips;
    // The echo source answers with the mark and the text's number, so an expected tip such as
    // 7:#21458 is style 7 and text 21458.
    EchoTextSource texts{"#"};
    TextSource* const keptSource = TextUtil::GetTextSource();
    const TextUtil::TipHandler keptHandler = TextUtil::GetTipHandler();
    TextUtil::SetTextSource(&texts);
    TextUtil::SetTipHandler([](int32_t style, System::String* text) {
        tips.push_back(std::to_string(style) + ":" + System::String::ToUtf8(text));
    });
    // Built after the echo source is installed, so the expected text comes from the same source as
    // the tip it is compared with.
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
        // The list outlives each case, so tips of the one before would otherwise count here.
        tips.clear();
        Packet packet = HandlerPacket(4, c.subtype, c.body);
        if (c.subtype == 23)
            Nodes()->OnUpgradeReply(packet);
        else
            Nodes()->OnSwitchReply(packet);
        // The -1 labels the empty body, whose first element can't be read.
        EXPECT_EQ(tips, c.shown) << int(c.subtype) << "/" << (c.body.empty() ? -1 : c.body[0]);
    }
    EXPECT_NE(CharacterNodeMgr::CodeText(3), CharacterNodeMgr::CodeText(4)) << "the code is in the text";
    TextUtil::SetTipHandler(keptHandler);
    // The echo source lives on this function's stack, so the shared pointer must be put back
    // before it goes away.
    TextUtil::SetTextSource(keptSource);
}

namespace
{
// Template 500's node table 9: nodes in table order {row, slot, branch, key, max, required,
// values}. At level 20 the first five show whatever they require; the sixth (level 99) does not,
// the seventh (level 10) does.
CharacterNode Node(uint16_t row, uint8_t slot, uint8_t branch, uint16_t key, uint16_t max, uint16_t required,
                   std::vector<uint16_t> values)
{
    auto* table = System::ArrayOf<uint16_t>::New(static_cast<int32_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        table->At(static_cast<int32_t>(i)) = values[i];
    return CharacterNode{row, slot, branch, key, max, required, table};
}

// Ties template 500 to node table 9. Only keys 107 and 102 get detail rows, so selecting another
// node exercises the lookup without one.
void StoreNodeFixture()
{
    const CharacterNode nodes[] = {
        Node(1, 0, 1, 101, 5, 50, {10, 20, 30}), Node(2, 1, 1, 102, 3, 1, {4}),   Node(3, 2, 2, 103, 5, 60, {1}),
        Node(4, 3, 2, 104, 5, 70, {1}),          Node(5, 4, 1, 105, 5, 80, {1}),  Node(6, 5, 1, 106, 5, 99, {1}),
        Node(7, 6, 1, 107, 2, 10, {5, 8}),
    };
    auto* list = CharacterNodeList::New(7);
    for (int32_t i = 0; i < 7; ++i)
        list->At(i) = nodes[i];
    CharacterNodeTable* table = CharacterNodeTable::get_Instance();
    table->StoreNodeList(9, list);
    table->SetTemplateNodeTable(500, 9);
    auto* details = System::ArrayOf<CharacterNodeDetail>::New(2);
    details->At(0) = CharacterNodeDetail{107, 0, 0, 0, 0, 0};
    details->At(1) = CharacterNodeDetail{102, 0, 0, 0, 0, 0};
    table->StoreNodeDetails(details);
}

// A character of template 500 at the level, who learned the keys given (in that order).
void StoreHero(int32_t slot, uint16_t templateId, uint16_t level, std::vector<uint16_t> learned)
{
    // Zeroed first, so the entries after the learned keys hold key 0, which reads as an empty
    // entry.
    PlayerRow row{};
    row.dataId = templateId;
    row.valueA = level;
    for (size_t i = 0; i < learned.size(); ++i)
        row.pairs[i] = PlayerRowPair{learned[i], 1};
    PlayerDataMgr::get_Instance()->StoreUnit(slot, row);
}

std::vector<uint16_t> VisibleKeys()
{
    std::vector<uint16_t> keys;
    for (int32_t i = 0; i < CharacterNodeMgr::get_Instance()->GetVisibleCount(); ++i)
        keys.push_back(CharacterNodeMgr::get_Instance()->GetVisible(i).key);
    return keys;
}

// The window hooks capture nothing, so they share their state with the cases through these two.
bool s_WindowOpen = false;
int32_t s_Refreshes = 0;
} // namespace

TEST_F(CharacterNodeLevelsTest, LoadShowsTheLearnedNodesThenTheOfferedOnesAndSelectFindsAlternatives)
{
    StoreNodeFixture();
    StoreHero(2, 500, 20, {107, 103});
    ASSERT_TRUE(Nodes()->Load(2));
    EXPECT_EQ(Nodes()->GetLoadedLevel(), 20);
    // Keys 107 and 103 are not repeated when the table is walked for the rest; 106 needs level 99
    // and the character has 20.
    EXPECT_EQ(VisibleKeys(), (std::vector<uint16_t>{107, 103, 101, 102, 104, 105}))
        << "learned first, then the first five whatever they require; the sixth waits for its level";
    EXPECT_EQ(Nodes()->GetVisible(6).key, 0) << "past the list: the zeroed node";

    // The index counts in the visible list, not in the node table: 0 is key 107, the first
    // learned.
    Nodes()->Select(0, false);
    EXPECT_EQ(Nodes()->GetSelectedDetail().key, 107);
    // Of the other branch 1 nodes, 101, 105 and 106 require 50, 80 and 99, above level 20; only
    // 102, which requires 1, remains.
    ASSERT_EQ(Nodes()->GetAlternativeCount(), 1) << "branch 1, another slot, allowed and not learned";
    EXPECT_EQ(Nodes()->GetAlternative(0).key, 102);
    EXPECT_TRUE(Nodes()->CanSwitch());
    EXPECT_EQ(Nodes()->IndexOfSelectedInLearned(), 0);
    // Slots are looked up among visible nodes: 107 holds slot 6, while slot 5 belongs to the
    // hidden 106.
    EXPECT_TRUE(Nodes()->HasSlot(6));
    EXPECT_FALSE(Nodes()->HasSlot(5));

    // A node above the character's level offers no alternatives; one without a detail row
    // selects the zeroed detail, which no learned entry holds.
    Nodes()->Select(1, false);
    // Index 1 is key 103, which requires 60 though the character has it learned at level 20.
    EXPECT_EQ(Nodes()->GetAlternativeCount(), 0);
    EXPECT_FALSE(Nodes()->CanSwitch());
    EXPECT_EQ(Nodes()->IndexOfSelectedInLearned(), -1);

    // The key queries, over the visible nodes.
    EXPECT_TRUE(Nodes()->IsLearned(103));
    // Being visible is not enough: 101 is listed but is not among the learned pairs.
    EXPECT_FALSE(Nodes()->IsLearned(101));
    EXPECT_FALSE(Nodes()->IsLearned(0));
    // Unlocked compares the required level with the character's: 10 is within 20, while 101's 50
    // is not.
    EXPECT_TRUE(Nodes()->IsNodeUnlocked(107));
    EXPECT_FALSE(Nodes()->IsNodeUnlocked(101));
    EXPECT_FALSE(Nodes()->IsNodeUnlocked(106)) << "not visible: absent";
    EXPECT_EQ(Nodes()->GetRequiredLevel(101), 50);
    // The two lookups differ only for an absent key: this one falls back to 1, the next to 0,
    // which lets a caller tell that the key is missing.
    EXPECT_EQ(Nodes()->GetRequiredLevel(999), 1);
    EXPECT_EQ(Nodes()->GetRequiredLevelOrZero(999), 0);
    EXPECT_TRUE(Nodes()->IsAtMaxLevel(102, 3));
    EXPECT_FALSE(Nodes()->IsAtMaxLevel(102, 2));
    // An absent key has no maximum, so even level 100 does not reach it.
    EXPECT_FALSE(Nodes()->IsAtMaxLevel(999, 100));
    struct Value
    {
        uint16_t key;
        int32_t level;
        uint16_t value;
    };
    // Levels count from 1 into the values 10, 20, 30: level 0 reads the first like level 1, level
    // 3 reads 30, and level 4 is past the end and gives 0.
    for (const Value& v : {Value{101, 0, 10}, Value{101, 1, 10}, Value{101, 3, 30}, Value{101, 4, 0}, Value{999, 1, 0}})
        EXPECT_EQ(Nodes()->GetNodeValueAtLevel(v.key, v.level), v.value) << v.key << "@" << v.level;

    // A template without a node table: false, the character replaced.
    StoreHero(3, 501, 40, {});
    // A failed load still takes effect: the level is now 40, so a caller can't count on the
    // earlier character being kept.
    EXPECT_FALSE(Nodes()->Load(3));
    EXPECT_EQ(Nodes()->GetLoadedLevel(), 40);
    Nodes()->Reset();
    EXPECT_EQ(Nodes()->GetLoadedLevel(), 0);
    EXPECT_EQ(Nodes()->GetVisibleCount(), 0);
    // The fixture destroys only the node manager, so the stored table and characters have to be
    // dropped here.
    CharacterNodeTable::DestroyInstance();
    PlayerDataMgr::DestroyInstance();
}

TEST_F(CharacterNodeLevelsTest, UpgradesAndSwitchesAreSentForTheSelectedNodeAndTheRepliesRefreshTheWindow)
{
    StoreNodeFixture();
    StoreHero(2, 500, 20, {107, 103});
    ASSERT_TRUE(Nodes()->Load(2));
    Nodes()->Select(0, false);
    s_WindowOpen = true;
    s_Refreshes = 0;
    // The second hook adds 1 and the third adds 100, so one counter tells which window class was
    // refreshed: 101 means one of each.
    const CharacterNodeMgr::WindowHooks kept = CharacterNodeMgr::SetWindowHooks(
        {[] { return s_WindowOpen; }, [] { ++s_Refreshes; }, [] { s_Refreshes += 100; }});
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));

    // Slot 6 at level 2 costs the second value, 8 of resource 26.
    Reply({1, 6, 2});
    EXPECT_EQ(s_Refreshes, 1) << "the levels reply refreshes the open window";
    {
        EchoTextSource texts{"#"};
        TextSource* const keptSource = TextUtil::GetTextSource();
        TextUtil::SetTextSource(&texts);
        EXPECT_EQ(System::String::ToUtf8(Nodes()->GetSelectedLevelText()), "#21453") << "level 2 is node 107's maximum";
        TextUtil::SetTextSource(keptSource);
    }
    PlayerDataMgr::get_Instance()->SetResourceAmount(CharacterNodeMgr::kCostResource, 7);
    EXPECT_FALSE(Nodes()->RequestUpgrade(6)) << "7 is short of 8";
    EXPECT_FALSE(Nodes()->RequestUpgrade(1)) << "not the selected node's slot";
    // Neither refusal may reach the server or leave a pending entry.
    EXPECT_FALSE(server.ReadFrame(100).has_value());
    EXPECT_EQ(Nodes()->GetPendingCount(), 0);
    PlayerDataMgr::get_Instance()->SetResourceAmount(CharacterNodeMgr::kCostResource, 8);
    ASSERT_TRUE(Nodes()->RequestUpgrade(6));
    auto frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->subtype, 23);
    // The slot leads the body, not the node's key 107.
    EXPECT_EQ(frame->body, (std::vector<uint8_t>{6, 1, 0}));
    EXPECT_EQ(Nodes()->GetPendingCount(), 1);
    // A second request for the same key is still sent while the first is pending; only the entry
    // is not doubled.
    ASSERT_TRUE(Nodes()->RequestUpgrade(6));
    ASSERT_TRUE(server.ReadFrame(1000).has_value());
    EXPECT_EQ(Nodes()->GetPendingCount(), 1) << "one pending entry per key";
    UnitStats taken = Nodes()->TakePending(0);
    (void)taken;
    EXPECT_EQ(Nodes()->GetPendingCount(), 0);
    // Taking the pending entry leaves its key behind, so the key is removed separately, and a
    // second removal finds nothing.
    EXPECT_TRUE(Nodes()->RemovePendingKey(107));
    EXPECT_FALSE(Nodes()->RemovePendingKey(107));

    // A level past the node's cost table sends nothing.
    Reply({1, 6, 3});
    // Node 107 has costs for levels 1 and 2 only, so level 3 has no price to check.
    EXPECT_FALSE(Nodes()->RequestUpgrade(6));

    EXPECT_FALSE(Nodes()->RequestSwitch(2, 6)) << "learned entry 2 is empty";
    EXPECT_FALSE(Nodes()->RequestSwitch(0, 25)) << "no visible node of slot 25";
    // The first argument is a place among the learned nodes and the second the slot wanted: entry
    // 0 is key 107, and slot 1 is key 102. Both go out as they are.
    ASSERT_TRUE(Nodes()->RequestSwitch(0, 1));
    frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->subtype, 24);
    EXPECT_EQ(frame->body, (std::vector<uint8_t>{0, 1}));

    // The replies: 4/23's success refreshes; 4/24's loads the character again (now at level 99
    // the sixth node shows) and keeps the selection; a closed window is left alone.
    s_Refreshes = 0;
    Packet upgraded = HandlerPacket(4, 23, {1});
    Nodes()->OnUpgradeReply(upgraded);
    // The success reply runs both refresh hooks, 1 and 100.
    EXPECT_EQ(s_Refreshes, 101) << "both window classes' refreshes";
    StoreHero(2, 500, 99, {107, 103});
    Packet switched = HandlerPacket(4, 24, {1});
    Nodes()->OnSwitchReply(switched);
    EXPECT_EQ(s_Refreshes, 102) << "the first class's only";
    // At level 99 node 106 meets its requirement, so two learned and five offered nodes show.
    EXPECT_EQ(Nodes()->GetVisibleCount(), 7);
    EXPECT_EQ(Nodes()->GetSelectedDetail().key, 107);
    s_WindowOpen = false;
    // Back at level 20 a new load would list six nodes, so a count still at seven proves that the
    // closed window's reply loaded nothing.
    StoreHero(2, 500, 20, {107, 103});
    Packet switchedAgain = HandlerPacket(4, 24, {1});
    Nodes()->OnSwitchReply(switchedAgain);
    // Zeroed after the switch reply, so the count below belongs to the upgrade reply alone.
    s_Refreshes = 0;
    Packet upgradedAgain = HandlerPacket(4, 23, {1});
    Nodes()->OnUpgradeReply(upgradedAgain);
    EXPECT_EQ(s_Refreshes, 100) << "the second class answers for itself whether it is active";
    EXPECT_EQ(Nodes()->GetVisibleCount(), 7) << "not loaded again while the window is closed";

    // The hooks are process-wide, so the earlier ones go back before the next case runs.
    CharacterNodeMgr::SetWindowHooks(kept);
    NetClient::Close();
    server.Stop();
    RequestWaitMgr::get_Instance()->ClearAll();
    CharacterNodeTable::DestroyInstance();
    PlayerDataMgr::DestroyInstance();
}
