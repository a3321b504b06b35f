// The chat manager: ten lines a list (channel 0 too), the merged list newest first, private
// conversations (a 31st partner drops the oldest), the repeat rule, the wire channels and the
// refusals of a plain text, the block list's reply and its stored form, and the logout reset.
#include "tests/game/features/chat/ChatTestFixture.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/net/PacketCodec.h"
#include "game/features/players/PlayerInfoMgr.h"
#include "platform/runtime/System/ArrayOf.h"

TEST_F(ChatTest, ListsKeepTenLinesAndTheMergedListIsNewestFirst)
{
    for (int i = 0; i < 12; ++i)
        Chat()->AddMessage(MakeLine(2, 7, 0, ("l" + std::to_string(i)).c_str(), kNoon + i));
    EXPECT_EQ(Chat()->GetChannelCount(2), 10);
    EXPECT_EQ(Chat()->GetChannelCount(0), 10);
    EXPECT_EQ(Shown(Chat()->GetChannelMessage(2, 0).text), "l11");
    EXPECT_EQ(Shown(Chat()->GetChannelMessage(2, 9).text), "l2");

    // Lines of channel 0 enter list 0 twice; it still keeps ten.
    for (int i = 0; i < 12; ++i)
        Chat()->AddMessage(MakeLine(0, 7, 0, "zero", kNoon - 10));
    EXPECT_EQ(Chat()->GetChannelCount(0), 10);
    for (int i = 0; i < 12; ++i)
        Chat()->AddMessage(MakeLine(2, 7, 0, ("l" + std::to_string(i)).c_str(), kNoon + i));

    // An older line on channel 1 sorts after the newer ones of channel 2.
    Chat()->AddMessage(MakeLine(1, 8, 0, "old", kNoon - 1));
    ASSERT_EQ(Chat()->GetMergedCount(), 11);
    EXPECT_EQ(Shown(Chat()->GetMergedMessage(0).text), "l11");
    EXPECT_EQ(Shown(Chat()->GetMergedMessage(10).text), "old");
    EXPECT_EQ(Shown(Chat()->GetMergedMessage(99).text), "");
    EXPECT_TRUE(ChatMgr::IsChannelUnread(1));

    // System lines stay out of the latest line and the merged list.
    ChatMgr::PostSystemMessage(System::String::NewUtf8("notice"), ChatMgr::kSystemChannel);
    EXPECT_EQ(Chat()->GetChannelCount(6), 1);
    EXPECT_EQ(Shown(Chat()->GetLatestMessage().text), "old");
    EXPECT_EQ(Chat()->GetMergedCount(), 11);
    EXPECT_EQ(Chat()->GetLastTextChannel(), 6);
}

TEST_F(ChatTest, DroppedLines)
{
    // Not ready, blocked sender, another player's line on a hidden channel.
    SceneMgr::get_Instance()->SetSceneReady(false);
    Chat()->AddMessage(MakeLine(2, 7, 0, "a", kNoon));
    SceneMgr::get_Instance()->SetSceneReady(true);
    Chat()->ApplyBlockChange(9, true);
    Chat()->AddMessage(MakeLine(2, 9, 0, "b", kNoon));
    Chat()->SetChannelHidden(3, true);
    Chat()->AddMessage(MakeLine(3, 7, 0, "c", kNoon));
    EXPECT_EQ(Chat()->GetChannelCount(0), 0);
    // The player's own line on a hidden channel stays.
    Chat()->AddMessage(MakeLine(3, kOwnId, 0, "mine", kNoon));
    EXPECT_EQ(Chat()->GetChannelCount(3), 1);

    // Each option keeps its own element: 4 and 5 do not overwrite each other.
    Chat()->SetChannelOption(4, true);
    Chat()->SetChannelOption(5, false);
    EXPECT_TRUE(Chat()->GetChannelOption(4));
    EXPECT_FALSE(Chat()->GetChannelOption(5));
    Chat()->SetChannelOption(5, true);
    Chat()->SetChannelOption(4, false);
    EXPECT_FALSE(Chat()->GetChannelOption(4));
    EXPECT_TRUE(Chat()->GetChannelOption(5));
}

TEST_F(ChatTest, ThirtyFirstPartnerDropsTheOldestConversation)
{
    for (uint32_t partner = 1; partner <= 30; ++partner)
        Chat()->AddMessage(MakeLine(5, partner, kOwnId, "hi", kNoon + partner));
    EXPECT_EQ(Chat()->CountConversations(), 30);
    EXPECT_EQ(Chat()->FindConversation(30), 0);
    EXPECT_EQ(Chat()->FindConversation(1), 29);

    // A known partner's line joins its conversation.
    Chat()->AddMessage(MakeLine(5, kOwnId, 1, "back", kNoon + 40));
    EXPECT_EQ(Chat()->GetConversationCount(29), 2);
    EXPECT_EQ(Chat()->GetLastPrivateTarget(), 1u);

    Chat()->AddMessage(MakeLine(5, 31, kOwnId, "new", kNoon + 50));
    EXPECT_EQ(Chat()->CountConversations(), 30);
    EXPECT_EQ(Chat()->FindConversation(31), 0);
    EXPECT_EQ(Chat()->FindConversation(30), 1) << "the newest earlier partner keeps its conversation";
    EXPECT_EQ(Chat()->FindConversation(2), 29);
    // Partner 1's conversation was the oldest and is gone (0 means none as well as the first).
    EXPECT_EQ(Chat()->FindConversation(1), 0);
    PlayerSummary brief;
    EXPECT_TRUE(Chat()->TryGetBrief(31, brief));
    EXPECT_TRUE(Chat()->IsConversationUnread(0));
}

TEST_F(ChatTest, RepeatedTextIsRefusedWhileMuted)
{
    System::String* text = System::String::NewUtf8("hello");
    struct Step
    {
        double at;
        bool passes;
        uint16_t count;
    };
    // The first send passes with the counter 0; the second and third each mute for 10 s; the
    // fourth within them is refused, and so is the fifth; after the mute it passes at 1.
    const double second = 1.0 / 86400.0;
    const Step steps[] = {{0, true, 0}, {1, true, 1}, {2, true, 2}, {3, false, 3}, {11, false, 4}, {13, true, 1}};
    for (const Step& step : steps)
    {
        SetClock(kNoon + step.at * second);
        Tips().clear();
        Chat()->SendText(2, 0, text, System::String::GetEmpty());
        const bool passed = NextSent() != "none";
        EXPECT_EQ(passed, step.passes) << step.at;
        EXPECT_EQ(Chat()->GetRepeatCount(), step.count) << step.at;
        if (!step.passes)
        {
            EXPECT_EQ(Tips(), std::vector<std::string>{"7:t220002"}) << step.at;
        }
    }
    // A different text resets the counter.
    EXPECT_TRUE(Chat()->CheckCanSend(System::String::NewUtf8("other")));
    EXPECT_EQ(Chat()->GetRepeatCount(), 0);
    Tips().clear();
    EXPECT_FALSE(Chat()->CheckCanSend(System::String::NewUtf8("   ")));
    EXPECT_EQ(Tips(), std::vector<std::string>{"7:t220001"});
}

TEST_F(ChatTest, PlainTextWireChannelsAndRefusals)
{
    bool inParty = false;
    static bool* s_Party = &inParty;
    ChatMgr::SetPartyCheck([] { return *s_Party; });
    struct Case
    {
        int32_t tab;
        const char* text;
        std::string sent;
        std::string tip;
    };
    // Body: channel, target name "" (0 0), kind 1, the trimmed text.
    const Case cases[] = {
        {0, " a ", "8/1: 01 00 00 01 01 00 61 00", ""},
        {100, "b", "8/1: 01 00 00 01 01 00 62 00", ""},
        {5, "c", "8/1: 04 00 00 01 01 00 63 00", ""},
        {2, "d", "8/1: 02 00 00 01 01 00 64 00", ""},
        {4, "e", "none", "7:t220003"},
        {3, "f", "none", "7:t220005"},
        {2, "#1#2#3#4#5#6#7", "none", "7:t220063"},
        {2, "#1#2#3#4#5#6abcdefg", "none", "7:t220062"},
        {2, "#1#2#3#4#5#6abcdef", "8/1: 02 00 00 01 12 00", ""},
        {2, "#1#2#3xxxxxxxxx", "none", "7:t220062"},
        {2, "#1#2#3xxxxxxxx", "8/1: 02 00 00 01 0e 00", ""},
    };
    for (const Case& c : cases)
    {
        Tips().clear();
        Chat()->SendText(c.tab, 0, System::String::NewUtf8(c.text), System::String::GetEmpty());
        const std::string sent = NextSent();
        EXPECT_EQ(sent.substr(0, c.sent.size()), c.sent) << c.text;
        EXPECT_EQ(Tips().empty() ? "" : Tips().front(), c.tip) << c.text;
    }
    inParty = true;
    Chat()->SendText(4, 0, System::String::NewUtf8("g"), System::String::GetEmpty());
    EXPECT_EQ(NextSent(), "8/1: 05 00 00 01 01 00 67 00");
    PlayerDataMgr::get_Instance()->SetLegionId(3);
    Chat()->SendText(3, 0, System::String::NewUtf8("h"), System::String::GetEmpty());
    EXPECT_EQ(NextSent(), "8/1: 03 00 00 01 01 00 68 00");

    // Below the chat level tabs 0, 1 and 100 are refused; tab 2 is not.
    Chat()->SetMinChatLevel(30);
    Tips().clear();
    Chat()->SendText(1, 0, System::String::NewUtf8("i"), System::String::GetEmpty());
    EXPECT_EQ(NextSent(), "none");
    EXPECT_EQ(Tips(), std::vector<std::string>{"7:t220217"});
    // A blocked target is refused first.
    Chat()->ApplyBlockChange(55, true);
    Tips().clear();
    Chat()->SendText(5, 55, System::String::NewUtf8("j"), System::String::GetEmpty());
    EXPECT_EQ(Tips(), std::vector<std::string>{"7:t220090"});
    ChatMgr::SetPartyCheck(nullptr);
}

TEST_F(ChatTest, BlockListReplyAndStoredForm)
{
    Chat()->ApplyBlockChange(42, true);
    Chat()->RequestBlock(42);
    EXPECT_EQ(NextSent(), "8/54: 01 01 2a 00 00 00");
    EXPECT_EQ(ChatMgr::GetPendingBlockOp(), 1);
    // Result 0 lists 42 already: it is not added twice; the summaries are asked for.
    FrameWriter w;
    w.PutByte(0).PutUInt32(42).PutUInt32(0).PutUInt32(43);
    for (int i = 3; i < 30; ++i)
        w.PutUInt32(0);
    Deliver(54, w.Body());
    ASSERT_EQ(Chat()->GetBlockCount(), 2);
    EXPECT_EQ(Chat()->GetBlockedId(0), 42u);
    EXPECT_EQ(Chat()->GetBlockedId(1), 43u);
    EXPECT_EQ(ChatMgr::GetPendingBlockOp(), 0);
    EXPECT_EQ(NextSent(), "1/5: 64 02 2a 00 00 00 2b 00 00 00");

    Chat()->RequestUnblock(42);
    server.ReadFrame(200);
    w.Clear();
    w.PutByte(0).PutUInt32(42).PutUInt32(43);
    for (int i = 2; i < 30; ++i)
        w.PutUInt32(0);
    Deliver(54, w.Body());
    ASSERT_EQ(Chat()->GetBlockCount(), 1);
    EXPECT_EQ(Chat()->GetBlockedId(0), 43u);

    // Result 1: the refusal; the list stays.
    Tips().clear();
    Deliver(54, std::vector<uint8_t>(1, 1));
    EXPECT_EQ(Tips(), std::vector<std::string>{"7:t220226"});
    EXPECT_EQ(Chat()->GetBlockCount(), 1);

    // The stored list survives a new manager; the reset does not read it again.
    Chat()->SaveBlockList();
    ChatMgr::DestroyInstance();
    ASSERT_EQ(Chat()->GetBlockCount(), 1);
    EXPECT_TRUE(Chat()->IsBlocked(43));
    Chat()->Reset();
    EXPECT_EQ(Chat()->GetBlockCount(), 0);
    EXPECT_FALSE(Chat()->IsBlocked(0));
}

TEST_F(ChatTest, PlayerBriefQueries)
{
    Chat()->RequestPlayerBrief(kOwnId);
    Chat()->RequestPlayerBrief(0);
    EXPECT_EQ(NextSent(), "none");
    Chat()->RequestPlayerBrief(77);
    EXPECT_EQ(NextSent(), "1/5: 67 01 4d 00 00 00");
    EXPECT_EQ(Chat()->GetPendingQuery(), 2);
    // A summary of id 0 while a partner is asked for changes nothing.
    Chat()->SetPartnerId(77);
    PlayerSummary none;
    none.Clear();
    Chat()->OnPlayerBrief(none, 77);
    EXPECT_EQ(Chat()->GetPendingQuery(), 2);
    EXPECT_EQ(Chat()->GetBriefCount(), 0);
    PlayerSummary found;
    found.Clear();
    found.id = 77;
    Chat()->OnPlayerBrief(found, 77);
    EXPECT_EQ(Chat()->GetPendingQuery(), 0);
    EXPECT_TRUE(Chat()->IsPartnerReady());
    EXPECT_EQ(Chat()->GetBriefCount(), 1);
}

// The player info of window 108 (in the chat's program: the chat stores its summaries there).
TEST_F(ChatTest, PlayerInfoRequestsAndTexts)
{
    PlayerInfoMgr::RequestBrief(0);
    PlayerInfoMgr::RequestBrief(kOwnId);
    EXPECT_EQ(NextSent(), "none");
    PlayerInfoMgr::RequestBrief(9);
    EXPECT_EQ(NextSent(), "1/5: 6c 01 09 00 00 00");

    PlayerInfoMgr::DestroyInstance();
    PlayerInfoMgr* info = PlayerInfoMgr::get_Instance();
    PlayerInfoMgr::SetInspectActive(false);
    PlayerSummary summary;
    summary.Clear();
    summary.id = 9;
    info->StoreInspected(0, summary, 9);
    info->StoreInspected(2, summary, 9);
    EXPECT_EQ(info->GetPlayer().id, 0);
    EXPECT_FALSE(PlayerInfoMgr::IsInspectActive());
    // The chat's brief for the partner it asked about is stored with the partner as shown id.
    Chat()->SetPartnerId(9);
    Chat()->RequestPartnerBrief();
    server.ReadFrame(500);
    Chat()->OnPlayerBrief(summary, 9);
    EXPECT_EQ(info->GetPlayer().id, 9);
    EXPECT_EQ(info->GetShownPlayerId(), 9u);
    EXPECT_TRUE(PlayerInfoMgr::IsInspectActive());

    EXPECT_EQ(Shown(PlayerInfoMgr::ValueText(0)), "t21461");
    EXPECT_EQ(Shown(PlayerInfoMgr::ValueText(3)), "t20950");
    // A fixed field of 16 characters holding only its padding.
    PacketReader padding{0, 32, System::ArrayOf<uint8_t>::New(32)};
    EXPECT_EQ(Shown(PlayerInfoMgr::NameOrDefault(PacketCodec::ReadFixedString(padding, 16, false))), "t21461");
    EXPECT_EQ(Shown(PlayerInfoMgr::NameOrDefault(System::String::NewUtf8("Rhea"))), "Rhea");
    HandlerSlot* slot = info->GetSlot();
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(slot->IsActive());
    EXPECT_EQ(slot->GetHandler(), nullptr);
}
