// The party messages of group 7 over bodies from the frame writer (the party after each and the
// texts they show), the party's requests read back at the loopback game server, and the loopback
// world's party of two fixture players.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/LineupTables.h"
#include "game/ui/UIAssetCache.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/boards/BoardListMgr.h"
#include "game/features/party/PartyHandlers.h"
#include "game/features/party/PartyMgr.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/ui/CachedUISprite.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The expected frames spell this id out in little-endian bytes: 7001 is 27 * 256 + 89, hence "89
// 27 0 0". The loopback world's Ayla has the same id, so a change here has to reach both.
constexpr int32_t kOwnId = 7001;

// The tip handler is a free function with no access to the fixture, so its records sit at
// namespace scope. The fixture's constructor and Tips() empty them, which keeps one test's texts
// out of the next.
std::vector<std::string> s_Tips;
void RecordTip(int32_t style, System::String* text)
{
    // The style goes in front of the text, so "7:t220110" is text 220110 shown in style 7.
    s_Tips.push_back(std::to_string(style) + ":" + System::String::ToUtf8(text));
}

// One member in the wire layout.
void PutMember(FrameWriter& w, uint8_t slotNumber, uint32_t id, const std::u16string& name, uint16_t level = 10)
{
    // Slot numbers count from 1 on the wire and from 0 in PartyMgr: number 3 lands in
    // GetMember(2). The order and widths of these fields are the layout the handlers read, so one
    // changed width shifts all that follows.
    w.PutByte(slotNumber).PutUInt32(id).PutFixedText(name, 16).PutByte(1).PutUInt16(5).PutByte(2);
    w.PutUInt16(300).PutUInt16(level).PutUInt16(1).PutByte(3).PutDouble(46000.25);
}

// Builds a 7/3 body: reason, member count, the members in the order given, then option and state.
// The slot comes from the pair and not from the position in the list, so {{3, 9001}} fills the
// third slot alone.
FrameWriter Party(uint8_t reason, const std::vector<std::pair<uint8_t, uint32_t>>& members, uint8_t option, uint8_t state)
{
    FrameWriter w;
    w.PutByte(reason).PutByte(static_cast<uint8_t>(members.size()));
    // The name is "P" and the last digit of the id, so 9002 is "P2". Both 7001 and 9001 give "P1";
    // the id in the expected line tells them apart.
    for (const auto& [slot, id] : members)
        PutMember(w, slot, id, u"P" + std::u16string(1, static_cast<char16_t>(u'0' + id % 10)));
    w.PutByte(option).PutByte(state);
    return w;
}

// The party as one line: state, option, the three slots (id and name) and the party button.
std::string Describe()
{
    PartyMgr* party = PartyMgr::get_Instance();
    std::string text = "s" + std::to_string(party->GetState()) + " o" + std::to_string(party->GetOption()) + " [";
    for (int32_t i = 0; i < PartyMgr::kMemberCount; ++i)
    {
        const PartyMemberRecord member = party->GetMember(i);
        text += (i == 0 ? "" : "|") + std::to_string(member.playerId);
        // The name of an empty slot is left out, so a cleared slot reads as a plain "0".
        if (member.playerId != 0)
            text += " " + System::String::ToUtf8(member.name);
    }
    // The button text follows the members and not the state: with state 0 and 9005 still in a slot
    // it is t21518, and with all slots empty it is t21074.
    return text + "] " + System::String::ToUtf8(party->GetPartyButtonText());
}

// Runs the client against a loopback server that takes requests but has no world behind it. Tests
// hand replies straight to the handlers with Deliver(), or create a LoopbackGameWorld on the
// server to have requests answered.
class PartyHandlersTest : public ApiTest
{
protected:
    PartyHandlersTest() : texts("t")
    {
        // The earlier source and tip handler are saved before they are replaced, since the
        // destructor puts them back.
        previousSource = TextUtil::GetTextSource();
        previousTip = TextUtil::GetTipHandler();
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler(&RecordTip);
        s_Tips.clear();
        // Both managers are singletons that outlive a test, so they start anew here. The own id
        // has to be set after that, as it decides which slot and which messages count as the
        // player's.
        PartyMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        PlayerDataMgr::get_Instance()->SetPlayerId(kOwnId);
        NetClient::Init();
        // GoogleTest's fatal ASSERT macros cannot be used in a constructor. A failed start is
        // therefore reported, but the test body still runs.
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~PartyHandlersTest() override
    {
        NetClient::Shutdown();
        // Many requests in these tests get no reply, so waits they may have left are dropped
        // before the next test.
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        TextUtil::SetTipHandler(previousTip);
        // TextUtil was given the address of the member texts, which is destroyed right after this
        // body, so the earlier source must be back by then.
        TextUtil::SetTextSource(previousSource);
        PartyMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }

    static void Deliver(void (*handler)(Packet&), const FrameWriter& w)
    {
        // The handler is chosen by pointer, so the packet has subtype 0 whatever the message is.
        // It is a named variable because handlers take a non-const reference.
        Packet packet = HandlerPacket(PartyHandlers::kGroup, 0, w.Body());
        handler(packet);
    }

    // Gives the next frame as "group/subtype: bytes" with the bytes in decimal, or "none" if
    // nothing came.
    std::string NextSent() { return NetTest::NextSentFrame(server, false); }

    // Joins the recorded texts with commas and empties the record, so a call covers just what was
    // shown since the last one. Calling it twice for one message gives "" the second time.
    std::string Tips()
    {
        std::string text;
        for (const std::string& tip : s_Tips)
            text += (text.empty() ? "" : ",") + tip;
        s_Tips.clear();
        return text;
    }

    EchoTextSource texts;
    TextSource* previousSource = nullptr;
    TextUtil::TipHandler previousTip = nullptr;
    LoopbackGameServer server;
};
} // namespace

// Group 7 as a table of (message, party after, texts shown), run in order on one party.
TEST_F(PartyHandlersTest, Group7MessagesLeaveThePartyAsTabled)
{
    FrameWriter member4;
    PutMember(member4, 3, 9003, u"Dova");
    // Number 4 is the first one past the three slots.
    FrameWriter memberOutside;
    PutMember(memberOutside, 4, 9004, u"Far");
    // Three letters and 13 NULs fill the 16 characters of the name field, so the NULs arrive as
    // part of the text and have to be stripped for the name to read "Eli".
    const std::u16string padded = std::u16string(u"Eli") + std::u16string(13, u'\0');
    FrameWriter memberPadded;
    PutMember(memberPadded, 2, 9005, padded);
    // Rows build on each other: a row's expected party is the previous row's party with this
    // message applied. The 7/4 row still shows 9002 because the 7/3 before it put that player
    // there, so moving or removing a row changes the rows after it.
    struct Case
    {
        const char* what;
        void (*handler)(Packet&);
        FrameWriter body;
        const char* party;
        const char* tips;
    } cases[] = {
        {"7/3 reason 1, the player leads", &PartyHandlers::OnParty, Party(1, {{1, kOwnId}, {2, 9002}}, 4, 1),
         "s1 o4 [7001 P1|9002 P2|0] t21518", "7:t220110"},
        {"7/3 replaces all three slots", &PartyHandlers::OnParty, Party(0, {{3, 9001}}, 4, 1), "s1 o4 [0|0|9001 P1] t21518",
         ""},
        {"7/3 count 0 empties the party, still applies option and state", &PartyHandlers::OnParty, Party(0, {}, 2, 0),
         "s0 o2 [0|0|0] t21074", ""},
        {"7/3 reason 2 with slot 1 empty: an empty name", &PartyHandlers::OnParty, Party(2, {{2, 9002}}, 0, 1),
         "s1 o0 [0|9002 P2|0] t21518", "7:t21601"},
        {"7/3 reason 1 led by another", &PartyHandlers::OnParty, Party(1, {{1, 9001}, {2, kOwnId}}, 0, 1),
         "s1 o0 [9001 P1|7001 P1|0] t21518", "7:t220111"},
        {"7/3 after a refused reply", &PartyHandlers::OnParty, Party(0, {{2, 9002}}, 1, 1), "s1 o1 [0|9002 P2|0] t21518",
         ""},
        {"7/4 stores one slot", &PartyHandlers::OnMember, member4, "s1 o1 [0|9002 P2|9003 Dova] t21518", ""},
        {"7/4 outside the slots is ignored", &PartyHandlers::OnMember, memberOutside,
         "s1 o1 [0|9002 P2|9003 Dova] t21518", ""},
        {"7/4 a padded name is cleaned", &PartyHandlers::OnMember, memberPadded, "s1 o1 [0|9005 Eli|9003 Dova] t21518", ""},
        {"7/5 another member left (kind 2)", &PartyHandlers::OnDeparture,
         FrameWriter().PutByte(1).PutByte(2).PutUInt32(9003).PutText(u"Dova"), "s1 o1 [0|9005 Eli|0] t21518", "7:t21600"},
        {"7/5 result 2 reads nothing more", &PartyHandlers::OnDeparture,
         FrameWriter().PutByte(2).PutByte(2).PutUInt32(9005).PutText(u"Eli"), "s1 o1 [0|9005 Eli|0] t21518", ""},
        {"7/13 result 0 sets the option", &PartyHandlers::OnOption, FrameWriter().PutByte(0).PutByte(6),
         "s1 o6 [0|9005 Eli|0] t21518", ""},
        {"7/13 a non-zero result changes nothing", &PartyHandlers::OnOption, FrameWriter().PutByte(1).PutByte(9),
         "s1 o6 [0|9005 Eli|0] t21518", ""},
        {"7/16 state 0", &PartyHandlers::OnStateResult, FrameWriter().PutByte(1).PutByte(0), "s0 o6 [0|9005 Eli|0] t21518",
         "7:t220109"},
        {"7/16 result 5", &PartyHandlers::OnStateResult, FrameWriter().PutByte(5).PutByte(1),
         "s0 o6 [0|9005 Eli|0] t21518", "7:t220091"},
        {"7/3 back in a party with the player", &PartyHandlers::OnParty, Party(0, {{1, 9001}, {2, kOwnId}}, 0, 1),
         "s1 o0 [9001 P1|7001 P1|0] t21518", ""},
        {"7/5 about the player's own number: the party is gone", &PartyHandlers::OnDeparture,
         FrameWriter().PutByte(1).PutByte(1).PutUInt32(kOwnId).PutText(u"Me"), "s0 o0 [0|0|0] t21074", "7:t220095"},
        {"7/3 again, then 7/7 result 1 disbands", &PartyHandlers::OnParty, Party(0, {{1, 9001}}, 0, 1),
         "s1 o0 [9001 P1|0|0] t21518", ""},
        {"7/7 result 2 does nothing", &PartyHandlers::OnLeaveResult, FrameWriter().PutByte(2), "s1 o0 [9001 P1|0|0] t21518",
         ""},
        {"7/7 result 1", &PartyHandlers::OnLeaveResult, FrameWriter().PutByte(1), "s0 o0 [0|0|0] t21074", ""},
    };
    for (const Case& c : cases)
    {
        Deliver(c.handler, c.body);
        EXPECT_EQ(Describe(), c.party) << c.what;
        // Read after each message, since Tips() also clears the record for the next row.
        EXPECT_EQ(Tips(), c.tips) << c.what;
    }
}

// Bodies hold the code alone, and the party has no members, candidates or earlier requests. The
// texts are those for that bare state: invite answer 2 shows 21471 here, but 28140 once a
// candidate has been requested.
TEST_F(PartyHandlersTest, ResultCodesShowTheirTexts)
{
    struct Case
    {
        void (*handler)(Packet&);
        uint8_t code;
        const char* tips;
    } cases[] = {
        {&PartyHandlers::OnInviteResult, 1, ""},        {&PartyHandlers::OnInviteResult, 3, "7:t21432"},
        {&PartyHandlers::OnInviteResult, 12, "7:t21721"}, {&PartyHandlers::OnInviteResult, 13, ""},
        {&PartyHandlers::OnApplyResult, 1, "7:t220124"}, {&PartyHandlers::OnApplyResult, 3, "7:t220172"},
        {&PartyHandlers::OnMemberAction, 3, "7:t220118"}, {&PartyHandlers::OnMemberAction, 1, ""},
        {&PartyHandlers::OnToggleResult, 1, "7:t28137"}, {&PartyHandlers::OnToggleResult, 9, ""},
        {&PartyHandlers::OnToggleResult, 10, "7:t220253"}, {&PartyHandlers::OnStateResult, 7, "7:t220094"},
        {&PartyHandlers::OnStateResult, 2, ""},         {&PartyHandlers::OnInviteAnswer, 3, "7:t28136"},
        {&PartyHandlers::OnInviteAnswer, 2, "7:t21471"}, {&PartyHandlers::OnInviteAnswer, 6, ""},
        {&PartyHandlers::OnCandidates, 3, "7:t21353"},
    };
    for (const Case& c : cases)
    {
        Deliver(c.handler, FrameWriter().PutByte(c.code));
        // The cast prints the code as a number; a uint8_t would go to the stream as a character.
        EXPECT_EQ(Tips(), c.tips) << int(c.code);
    }
}

TEST_F(PartyHandlersTest, CandidateListsReadTheExtraByteOnlyForKindOne)
{
    // Builds a 7/6 reply: result 1, kind, count, then the entries. The count covers what is
    // written, including id 0 and repeats, so {41, 0, 42, 41} says 4 although two entries are
    // kept.
    auto list = [](uint8_t kind, const std::vector<uint32_t>& ids) {
        FrameWriter w;
        w.PutByte(1).PutByte(kind).PutByte(static_cast<uint8_t>(ids.size()));
        for (uint32_t id : ids)
        {
            w.PutUInt32(id).PutFixedText(u"N" + std::u16string(1, static_cast<char16_t>(u'0' + id % 10)), 16);
            // The second 16-bit value repeats the id, so it shows whether an entry was read from
            // the right offset.
            w.PutByte(1).PutUInt16(2).PutUInt16(static_cast<uint16_t>(id)).PutUInt16(3);
            if (kind == 1)
                w.PutByte(9);
        }
        return w;
    };
    PartyMgr* party = PartyMgr::get_Instance();
    // It takes two entries to show the extra byte: left unread in entry 31, it would shift all
    // fields of entry 32.
    Deliver(&PartyHandlers::OnCandidates, list(1, {31, 32}));
    ASSERT_EQ(party->GetCandidateCount(), 2);
    EXPECT_EQ(party->GetCandidate(1).value1, 32) << "the kind-1 entry's extra byte was read";
    EXPECT_EQ(party->GetCandidate(1).byte2, 9);
    EXPECT_EQ(party->GetListMode(), 1);

    Deliver(&PartyHandlers::OnCandidates, list(2, {41, 0, 42, 41}));
    ASSERT_EQ(party->GetCandidateCount(), 2) << "id 0 dropped, the repeated id replaced in place";
    EXPECT_EQ(party->GetCandidate(0).playerId, 41u);
    EXPECT_EQ(party->GetCandidate(1).playerId, 42u);
    // The entry at this index had 9 here in the list before, so 0 shows that nothing of the old
    // list remains.
    EXPECT_EQ(party->GetCandidate(1).byte2, 0);
    EXPECT_EQ(party->IndexOfCandidate(99), -1);
    // An index past the list gives an empty record.
    EXPECT_EQ(party->GetCandidate(5).playerId, 0u);

    // Requesting an entry of a kind-2 list invites; a requested entry is not requested again;
    // answer kind 2 for the target clears the mark.
    party->RequestCandidate(1);
    // The body is the id of the candidate as four little-endian bytes, not its index in the list.
    EXPECT_EQ(NextSent(), "7/1: 42 0 0 0");
    EXPECT_EQ(Tips(), "7:t20882");
    party->RequestCandidate(1);
    EXPECT_TRUE(party->FindCandidate(42).requested);
    // The body has no player id, so the party has to clear the mark by the target it kept from its
    // own 7/1 request.
    Deliver(&PartyHandlers::OnInviteAnswer, FrameWriter().PutByte(2));
    EXPECT_FALSE(party->FindCandidate(42).requested);
    EXPECT_EQ(Tips(), "7:t28140");
    EXPECT_EQ(NextSent(), "none") << "the second request of the same entry sent nothing";
}

TEST_F(PartyHandlersTest, RequestsCarryTheirBodies)
{
    PartyMgr* party = PartyMgr::get_Instance();
    // Gives the party the player in slot 0 and 9002 in slot 1, with slot 2 empty. No world answers
    // here, so the requests below all work on this party.
    Deliver(&PartyHandlers::OnParty, Party(0, {{1, kOwnId}, {2, 9002}}, 0, 1));
    party->LeaveOrRemove(0);
    EXPECT_EQ(NextSent(), "7/5: 1 89 27 0 0") << "the player's own slot: 1";
    party->LeaveOrRemove(1);
    // A member other than the player is sent with 2 in front; 9002 is 35 * 256 + 42.
    EXPECT_EQ(NextSent(), "7/5: 2 42 35 0 0");
    party->RequestMemberAction(2);
    party->RequestMemberAction(7);
    party->RequestCandidates(3);
    party->RequestCandidates(2);
    // Frames arrive in the order sent, so finding the kind-2 request first proves that the three
    // calls before it sent nothing.
    EXPECT_EQ(NextSent(), "7/6: 2") << "empty slots, indices outside and kind 3 send nothing";
    party->SendToggleState();
    EXPECT_EQ(NextSent(), "7/15: 0");

    // Invitations: buttons 0 and 1 decline with 2, button 2 accepts with 1; the inviter is
    // cleared after each answer. One from the player's own id is ignored.
    struct Case
    {
        int32_t button;
        const char* sent;
    } cases[] = {{0, "7/10: 2 1 2 0 0"}, {1, "7/10: 2 1 2 0 0"}, {2, "7/10: 1 1 2 0 0"}};
    for (const Case& c : cases)
    {
        // Shown anew for each button, because an answer clears the inviter. The id 513 is 2 * 256
        // + 1, which gives the bytes "1 2 0 0".
        party->ShowInvitation(513, System::String::NewUtf8("Host"));
        EXPECT_EQ(party->GetInviterId(), 513u);
        party->AnswerInvitation(c.button);
        EXPECT_EQ(NextSent(), c.sent) << c.button;
        EXPECT_EQ(party->GetInviterId(), 0u);
    }
    party->ShowInvitation(kOwnId, System::String::NewUtf8("Me"));
    EXPECT_EQ(party->GetInviterId(), 0u) << "the player's own invitation is not shown";
}

TEST_F(PartyHandlersTest, TheLoopbackWorldFormsAPartyOfTwoFixturePlayers)
{
    // The world answers requests through the server, so from here on the replies come over the
    // connection and the test must pump until they have taken effect.
    LoopbackGameWorld world(server, GameWorldConfig{});
    PartyMgr* party = PartyMgr::get_Instance();
    party->RequestCandidates(2);
    ASSERT_TRUE(NetTest::PumpUntil([party] { return party->GetCandidateCount() == 2; }));
    party->RequestCandidate(0);
    ASSERT_TRUE(NetTest::PumpUntil([party] { return party->CountMembers() == 2; }));
    // Brin's joining does not shorten the candidate list, so index 1 is still Cato.
    party->RequestCandidate(1);
    ASSERT_TRUE(NetTest::PumpUntil([party] { return party->CountMembers() == 3; }));
    EXPECT_EQ(Describe(), "s1 o0 [7001 Ayla|7101 Brin|7102 Cato] t21518");
    EXPECT_TRUE(party->IsLeader());
    // The two checks bracket the highest level in the party, which is 14, and show that the limit
    // itself counts.
    EXPECT_TRUE(party->HasMemberLevelAtLeast(14));
    EXPECT_FALSE(party->HasMemberLevelAtLeast(15));

    // Highest slot first: removing Cato leaves Brin in the party, and the player's own leaving
    // then empties it on both sides although Brin had not left.
    party->LeaveOrRemove(2);
    ASSERT_TRUE(NetTest::PumpUntil([party] { return party->CountMembers() == 2; }));
    party->LeaveOrRemove(0);
    ASSERT_TRUE(NetTest::PumpUntil([party] { return !party->IsInParty(); }));
    EXPECT_EQ(Describe(), "s0 o0 [0|0|0] t21074");
    EXPECT_TRUE(world.GetPartyMembers().empty());
    const std::vector<std::string> log = world.GetLog();
    const std::vector<std::string> expected = {"7/6 candidates of kind 2: 2 players", "7/1 invite Brin: joined",
                                               "7/1 invite Cato: joined", "7/5 leave 7102: left", "7/5 leave 7001: left"};
    EXPECT_EQ(log, expected);
}

// The world's result board (6/6): the fixture players' places reach the board lists.
TEST_F(PartyHandlersTest, TheLoopbackWorldAnswersTheResultBoard)
{
    LoopbackGameWorld world(server, GameWorldConfig{});
    // The fixture does not reset this singleton, so the test does it at both ends. The first call
    // also covers an earlier test that stopped at a failed ASSERT.
    BoardListMgr::DestroyInstance();
    BoardListMgr* boards = BoardListMgr::get_Instance();
    BoardListMgr::RequestBoardA(3);
    ASSERT_TRUE(NetTest::PumpUntil([boards] { return boards->GetRowACount() == 2; }));
    EXPECT_EQ(System::String::ToUtf8(boards->GetRowA(0)->name), "Brin");
    EXPECT_EQ(boards->GetRowA(0)->value, 1400u);
    EXPECT_EQ(System::String::ToUtf8(boards->GetRowA(1)->name), "Cato");
    EXPECT_EQ(world.GetLog(), (std::vector<std::string>{"6/6 board 3: 2 places"}));
    BoardListMgr::DestroyInstance();
}

// The leader's actor is the scene's actor of slot 0's player, through the lookup the game's start
// installs: none out of a party, none for a leader the scene does not hold.
TEST_F(PartyHandlersTest, TheLeaderActorIsTheScenesActorOfTheFirstSlot)
{
    SceneActorMgr* actors = SceneActorMgr::Attach(NewObject("Actors"));
    SceneActor* brin = Runtime::New<SceneActor>(7101, nullptr);
    ASSERT_TRUE(actors->KeepActor(brin));
    PartyMgr* party = PartyMgr::get_Instance();
    // The actor is already in the scene, so null here comes from having no party.
    EXPECT_EQ(party->GetLeaderActor(), nullptr);
    PartyMemberRecord leader{};
    leader.playerId = 7101;
    leader.slotIndex = 0;
    party->SetMember(leader, false);
    ASSERT_TRUE(party->IsInParty());
    EXPECT_EQ(party->GetLeaderActor(), brin);
    // Slot 0 now names a player without an actor; the earlier leader's actor must not be returned
    // in its place.
    leader.playerId = 7102;
    party->SetMember(leader, false);
    EXPECT_EQ(party->GetLeaderActor(), nullptr);
    SceneActorMgr::DestroyInstance();
    // The party still has its leader here, so the lookup has to cope with a scene manager that is
    // gone.
    EXPECT_EQ(party->GetLeaderActor(), nullptr);
}

TEST_F(PartyHandlersTest, MemberIconsAreTheLookOfTheMembersEntry)
{
    UIAssetCache::Reset();
    NuvraEngine::Sprite* second = CacheUISprite("icon_12");
    NuvraEngine::Sprite* first = CacheUISprite("icon_11");
    // Entry 300's looks are icons 501 and 502 (and 503, whose row is missing); icon 501 shows
    // picture 11, 502 picture 12.
    EntryRecord entry{};
    entry.id = 300;
    entry.iconIds[0] = 501;
    entry.iconIds[1] = 502;
    entry.iconIds[2] = 503;
    // The lookup runs from the member's entry and look to an icon id, then to a picture, then to a
    // sprite. Look 1 of entry 300 is icon 502, its row names picture 12, and the sprite is
    // "icon_12".
    LineupTables::get_Instance()->StoreEntries(&entry, 1);
    const IconRecord icons[] = {{501, 11}, {502, 12}, {504, 13}};
    DataMgr::get_Instance()->SetIconRecords(icons, 3);
    PartyMgr* party = PartyMgr::get_Instance();
    // Overwrites the whole slot. An id of 0 makes it empty even when entry and look are valid.
    auto member = [party](int32_t slot, uint32_t id, uint16_t entryId, uint16_t look) {
        PartyMemberRecord record{};
        record.playerId = id;
        record.slotIndex = slot;
        record.entryId = entryId;
        record.lookIndex = look;
        party->SetMember(record, false);
    };
    struct Case
    {
        const char* what;
        uint32_t id;
        uint16_t entryId;
        uint16_t look;
        NuvraEngine::Sprite* icon;
    };
    const Case cases[] = {
        {"first look", 9001, 300, 0, first},
        {"second look", 9001, 300, 1, second},
        {"a look whose icon has no row", 9001, 300, 2, nullptr},
        {"a look past the list", 9001, 300, 4, nullptr},
        {"an entry without a record", 9001, 301, 0, nullptr},
        {"an empty slot", 0, 300, 0, nullptr},
    };
    // All cases reuse slot 1, so a null after a found sprite also shows that no earlier icon is
    // kept for the slot.
    for (const Case& c : cases)
    {
        member(1, c.id, c.entryId, c.look);
        EXPECT_EQ(party->GetMemberIcon(1), c.icon) << c.what;
    }
    member(0, 9002, 300, 1);
    EXPECT_EQ(party->GetMemberIcon(0), second);
    EXPECT_EQ(party->GetMemberIcon(-1), nullptr);
    EXPECT_EQ(party->GetMemberIcon(PartyMgr::kMemberCount), nullptr);
    LineupTables::DestroyInstance();
    // The rows are a local array, so the records are emptied before it goes out of scope. The
    // tables and the sprite cache are shared as well, and the fixture resets neither.
    DataMgr::get_Instance()->SetIconRecords(nullptr, 0);
    UIAssetCache::Reset();
}

// A party reply naming a slot the party does not have is refused whole: the party, its option and
// state stay as they were, no text shows, and one warning names the message and the slot.
TEST_F(PartyHandlersTest, AMemberOutsideTheSlotsRefusesTheWholeReply)
{
    // The bodies carry option 2 and state 0 against the 4 and 1 in force, and good members come
    // before the bad one in the first. A reply applied in part would therefore show in Describe().
    struct Case
    {
        const char* what;
        FrameWriter body;
        // The trailing space ends the number, so "slot number 4 " does not match a warning about
        // slot 40.
        const char* slot;
    } cases[] = {
        {"slot number 4 after good members", Party(1, {{1, 9001}, {2, 9002}, {4, 9004}}, 2, 0), "slot number 4 "},
        {"slot number 0 first", Party(2, {{0, 9000}, {3, 9003}}, 2, 0), "slot number 0 "},
        {"a body cut short reads slot number 0", FrameWriter().PutByte(1).PutByte(200), "slot number 0 "},
    };
    for (const Case& c : cases)
    {
        // Sets the same party before each reply: "s1 o4 [7001 P1|0|9003 P3] t21518".
        Deliver(&PartyHandlers::OnParty, Party(0, {{1, kOwnId}, {3, 9003}}, 4, 1));
        const std::string before = Describe();
        Tips();
        // Starts after the valid reply, so what it captures belongs to the refused one. The short
        // body claims 200 members and must still give one warning, not one per member.
        LogCapture log;
        Deliver(&PartyHandlers::OnParty, c.body);
        EXPECT_EQ(Describe(), before) << c.what;
        EXPECT_EQ(Tips(), "") << c.what;
        // Fatal on purpose of the lines below, which read Messages()[0] and need it to exist.
        ASSERT_EQ(log.Messages().size(), 1u) << c.what;
        EXPECT_NE(log.Messages()[0].text.find("7/3"), std::string::npos) << log.Messages()[0].text;
        EXPECT_NE(log.Messages()[0].text.find(c.slot), std::string::npos) << log.Messages()[0].text;
    }
}
