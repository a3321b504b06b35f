// The further group-15 messages over bodies from the frame writer: the trio pick's 15/22 result
// through its stored handler (result 2 only), the request codes' tips, window 138's switch
// only while the window is visible and only for 0 and 1, the guild's option flag, the
// connection's state flag cleared by exactly the handlers that clear it, and the handlers the
// game's start stores beside the challenge's and the timed gifts' (the trio pick's and the
// leaderboard's entries among them).
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/ui/UIMgr.h"
#include "game/features/activities/Group15Handlers.h"
#include "game/features/boards/LeaderboardMgr.h"
#include "game/features/challenges/ChallengeMgr.h"
#include "game/features/gifts/TimedGiftMgr.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/guild/views/MemberGroupActivityLines.h"
#include "game/features/triopick/TrioPickMgr.h"
#include "game/features/triopick/views/Window130.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Collects each tip as its style, a space and its text, in the order shown. It is a function-local
// static because the tip handler's lambda captures nothing and needs a name to reach it. The list
// outlives a test, so the fixture's constructor empties it.
std::vector<std::string>& Group15Tips()
{
    static std::vector<std::string> tips;
    return tips;
}

// Calls the given handler directly; the subtype only goes into the packet and does not choose the
// handler. Each call builds its own packet, so one handler's reading cannot shorten the body of
// the next.
void Deliver15(void (*handler)(Packet&), uint8_t subtype, const std::vector<uint8_t>& body)
{
    Packet packet = HandlerPacket(15, subtype, body);
    handler(packet);
}

class Group15HandlersTest : public ApiTest
{
protected:
    Group15HandlersTest()
    {
        RegisterTrioPickClasses();
        RegisterWindow130Classes();
        RegisterMemberGroupActivityLineClasses();
        // Also done before the test, since managers left by an earlier one could hold candidates
        // or a guild flag, while the tests expect level 0 at first.
        DestroyManagers();
        Group15Tips().clear();
        // The echo source answers a text id with the id itself behind "#", so a recorded tip such
        // as "7 #21139" names style 7 and text 21139.
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler([](int32_t style, System::String* text) {
            Group15Tips().push_back(std::to_string(style) + " " + System::String::ToUtf8(text));
        });
    }
    ~Group15HandlersTest() override
    {
        // The handler and the text source are taken out here because TextUtil holds a pointer to
        // the member texts, which is destroyed once this body has ended.
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        UIMgr::ResetStatics();
        DestroyManagers();
    }
    static void DestroyManagers()
    {
        TrioPickMgr::DestroyInstance();
        LeaderboardMgr::DestroyInstance();
        GuildMgr::DestroyInstance();
    }

    EchoTextSource texts{"#"};
};
} // namespace

TEST_F(Group15HandlersTest, TheTrioPicksResultAndTheRequestCodesShowTheirTips)
{
    // 15/22 is the trio pick's: result 2 with slot, level, power and experience updates the slot;
    // a result 1 with the fields of another layout, an empty body and a cut result change nothing.
    void (*pick)(Packet&) = NetClient::GetHandler(15, TrioPickMgr::kPickSubtype);
    // The handler comes from NetClient's table and not by its name, so a missing registration
    // stops the test before the null pointer is called.
    ASSERT_NE(pick, nullptr);
    // Twelve bytes: result 2, slot 1, level 600 in two bytes, then power 80000 and experience 9 in
    // four bytes each.
    const std::vector<uint8_t> result = FrameWriter().PutByte(2).PutByte(1).PutUInt16(600).PutUInt32(80000).PutUInt32(9).Body();
    // The first body differs from the accepted one in its result byte alone. The last lacks one
    // byte of the experience: slot, level and power arrive whole, so the handler may store nothing
    // until the entire body has been read.
    const std::vector<std::vector<uint8_t>> refused = {
        FrameWriter().PutByte(1).PutByte(1).PutUInt16(600).PutUInt32(80000).PutUInt32(9).Body(), {},
        std::vector<uint8_t>(result.begin(), result.end() - 1)};
    for (const std::vector<uint8_t>& body : refused)
        Deliver15(pick, 22, body);
    EXPECT_EQ(TrioPickMgr::get_Instance()->GetCandidate(1).level, 0);
    EXPECT_TRUE(Group15Tips().empty());
    // The accepted body goes to the same slot after the refused ones, which shows that the level
    // of 0 above came from the refusals and not from looking at the wrong slot.
    Deliver15(pick, 22, result);
    EXPECT_EQ(TrioPickMgr::get_Instance()->GetCandidate(1).level, 600);
    EXPECT_EQ(TrioPickMgr::get_Instance()->GetCandidate(1).power, 80000u);
    EXPECT_EQ(Group15Tips(), (std::vector<std::string>{"7 #21139"}));

    Group15Tips().clear();
    // Seven deliveries, these six codes and an empty body, give three tips in all. The list below
    // fixes their number and order, not which code gave which tip.
    for (uint8_t code : {0, 1, 2, 3, 4, 5})
        Deliver15(&Group15Handlers::OnRequestCode, 23, {code});
    Deliver15(&Group15Handlers::OnRequestCode, 23, {});
    EXPECT_EQ(Group15Tips(), (std::vector<std::string>{"7 #980032", "7 #980033", "7 #980034"}));
}

TEST_F(Group15HandlersTest, Window138sSwitchFollowsOnlyWhileVisibleAndTheGuildTakesItsFlag)
{
    // A UI manager another test left behind keeps its windows.
    UIMgr::ResetStatics();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    NuvraEngine::GameObject* holder = NewObject("Window");
    auto* window = holder->AddComponent<Window138>();
    // The handler receives only a packet, so it has to find the window through the UI manager,
    // under this id.
    ASSERT_TRUE(ui->RegisterWindow(Window138::kWindowId, window));
    // Hidden: nothing.
    Deliver15(&Group15Handlers::OnWindow138Switch, 27, {1});
    EXPECT_FALSE(window->GetSwitchOn());
    window->SetVisible(true);
    // The order matters, as the switch carries over from row to row. Flag 2 arrives while it is on
    // and 255 while it is off: reading every nonzero flag as on would fail at 255, and reading
    // everything but 1 as off would fail at 2.
    const struct
    {
        uint8_t flag;
        bool after;
    } cases[] = {{1, true}, {2, true}, {0, false}, {255, false}, {1, true}};
    for (const auto& c : cases)
    {
        Deliver15(&Group15Handlers::OnWindow138Switch, 27, {c.flag});
        EXPECT_EQ(window->GetSwitchOn(), c.after) << int(c.flag);
    }
    // Sent while the switch is on, so an absent flag read as 0 would show by turning it off.
    Deliver15(&Group15Handlers::OnWindow138Switch, 27, {});
    EXPECT_TRUE(window->GetSwitchOn());

    GuildMgr* guild = GuildMgr::get_Instance();
    // Unlike the window's switch, the guild's flag takes every value: 1 sets it and 2 clears it
    // just as 0 does. A 1 comes before each of them so that the clearing can be seen.
    for (const auto& [value, on] : std::vector<std::pair<uint8_t, bool>>{{1, true}, {2, false}, {1, true}, {0, false}})
    {
        Deliver15(&Group15Handlers::OnGuildOption, 28, {value});
        EXPECT_EQ(guild->GetServerFlag(), on ? 1 : 0) << int(value);
    }
}

TEST_F(Group15HandlersTest, TheStateFlagIsClearedByTheRequestRepliesOnly)
{
    const struct
    {
        void (*handler)(Packet&);
        uint8_t subtype;
        bool clears;
    } cases[] = {{&Group15Handlers::OnCodeOnly, 13, true},         {&TrioPickMgr::OnCandidatesMessage, 21, true},
                 {&TrioPickMgr::OnPickMessage, 22, true},
                 {&Group15Handlers::OnRequestCode, 23, true},      {&Group15Handlers::OnWindow138Switch, 27, false},
                 {&Group15Handlers::OnGuildOption, 28, false},     {&Group15Handlers::OnLeaderboardEntries, 102, true}};
    for (const auto& c : cases)
    {
        // Set anew for each row, or a flag cleared by one handler would still read 0 after a
        // handler that must leave it at 3.
        NetClient::SetStateFlag(3);
        // The body is empty on purpose: the replies clear the flag even when there is nothing in
        // them to read.
        Deliver15(c.handler, c.subtype, {});
        EXPECT_EQ(NetClient::GetStateFlag(), c.clears ? 0 : 3) << int(c.subtype);
    }
    // The flag belongs to NetClient and not to the fixture, so it is put back here for the tests
    // that follow.
    NetClient::SetStateFlag(0);
}

TEST_F(Group15HandlersTest, TheGamesStartStoresTheseBesideTheChallengesTheTimedGiftsAndTheTrioPick)
{
    const struct
    {
        uint8_t subtype;
        void (*handler)(Packet&);
    } cases[] = {{11, &ChallengeMgr::OnOpponentsMessage},     {12, &ChallengeMgr::OnChallengeMessage},
                 {13, &Group15Handlers::OnCodeOnly},           {21, &TrioPickMgr::OnCandidatesMessage},
                 {22, &TrioPickMgr::OnPickMessage},
                 {23, &Group15Handlers::OnRequestCode},        {24, &TimedGiftMgr::OnStateMessage},
                 {27, &Group15Handlers::OnWindow138Switch},    {28, &Group15Handlers::OnGuildOption},
                 {102, &Group15Handlers::OnLeaderboardEntries}};
    // Compares the stored pointers themselves, so a subtype without a handler fails as well as one
    // holding another message's handler.
    for (const auto& c : cases)
        EXPECT_EQ(NetClient::GetHandler(15, c.subtype), c.handler) << int(c.subtype);
}
