// Window 138's six pages: what each shows and asks for, the reached tier and the member lines
// with their click, the player's own tier, the achievements with their holders' names, the paid
// actions' limit by rank and the switch; the requests read back at a loopback server.
#include "game/features/guild/Group10Handlers.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/game/features/guild/MemberGroupActivityFixture.h"
#include "tests/game/net/support/HandlerPacket.h"

#include <algorithm>
#include <iterator>

namespace
{
using Frames = std::vector<std::string>;
using Page = MemberGroupActivityWindow::Page;
// The guild's refresh: record, members, settings, applicants, log, the server flag, the 10/30 list.
const Frames kGroupRefresh = {"10/11", "10/12", "10/14", "10/13", "10/23 0 29", "15/28", "10/30"};

Frames Plus(Frames a, const Frames& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace

TEST_F(MemberGroupActivityTest, EachPageShowsItsPartsAndAsksTheServer)
{
    struct Case
    {
        int32_t page;
        bool members, paid, tiers;
        const char* title;
        uint16_t kind, flag;
        int32_t rewardLines;
        Frames frames;
    };
    const Case cases[] = {
        {Page::MembersPage, true, false, false, "#210174", 35, 0, 0, kGroupRefresh},
        {Page::GroupTierPage, false, false, true, "#210291", 7, 7002, 2, kGroupRefresh},
        // The claim flag is set by pages 2, 3 and 4 only.
        {Page::MembersPage, true, false, false, "#210174", 35, 7002, 0, kGroupRefresh},
        {Page::OwnTierPage, false, false, true, "#210296", 32, 8003, 0, kGroupRefresh},
        {Page::AchievementPage, false, false, true, "#210293", 34, 7017, 0, kGroupRefresh},
        // Page 5 asks for its three actions' prices and never for the switch.
        {Page::PaidPage, false, true, false, "#210314", 31, 7017, 0, Plus({"3/30 3 118 0 0 119 0 0 120 0 0"}, kGroupRefresh)},
        // Page 6 asks for the switch only.
        {Page::SwitchPage, false, false, true, "#210449", 38, 7017, 2, {"15/27"}},
    };
    for (const Case& c : cases)
    {
        const Frames sent = Sent([&] { Show(c.page); });
        EXPECT_EQ(sent, c.frames) << c.page;
        EXPECT_EQ(window->memberPageRoot->get_activeSelf(), c.members) << c.page;
        EXPECT_EQ(window->paidPageRoot->get_activeSelf(), c.paid) << c.page;
        EXPECT_EQ(window->tierPageRoot->get_activeSelf(), c.tiers) << c.page;
        EXPECT_EQ(Shown(window->titleText), c.title) << c.page;
        EXPECT_EQ(window->GetActivityKind(), c.kind) << c.page;
        EXPECT_EQ(window->GetClaimFlag(), c.flag) << c.page;
        EXPECT_EQ(window->GetRewardCount(), c.rewardLines) << c.page;
    }
    // Page 6's texts, its values fixed texts; page 2's, its caption.
    EXPECT_EQ(Shown(window->subtitleText) + "|" + Shown(window->infoLabels->At(0)) + "|" + Shown(window->infoLabels->At(1)) + "|" +
                  Value(0) + "|" + Value(1) + "|" + Shown(window->descriptionText),
              "#210471|#210472|#210474|#210473|#210475|#210478");
    Sent([&] { Show(Page::GroupTierPage); });
    EXPECT_EQ(Shown(window->subtitleText) + "|" + Shown(window->infoLabels->At(0)) + "|" + Shown(window->infoLabels->At(1)) + "|" +
                  Shown(window->descriptionText) + "|" + Shown(window->actionCaption),
              "#210358|#210359|#210360|#210362|#210361");
    // The definition is the player's selector's (the other one of kind 35 names rows that do not
    // exist); without a guild the refresh asks for nothing.
    EXPECT_EQ(MemberGroupActivityWindow::FindActivityConfig(35).linkId, kMemberRows);
    EXPECT_EQ(MemberGroupActivityWindow::FindActivityConfig(36).id, 0);
    PlayerDataMgr::get_Instance()->SetLegionId(0);
    EXPECT_EQ(Sent([&] { Show(Page::MembersPage); }), Frames{});
}

TEST_F(MemberGroupActivityTest, TheMemberPageReachesTheLastTierOfTheGuildsPointsAndItsLinesSendTheClick)
{
    Group10Handlers::Register();
    Sent([&] { Show(Page::MembersPage); });
    // No member list yet on a new window: no tier reached.
    SetMembers({});
    window->Refresh();
    EXPECT_EQ(Shown(window->tierText), "#210347 0");
    // 40 + 25 + 10 = 75 reaches the rows of 30 and 70: the later one's value.
    SetMembers({{7100, 0, 40, 0}, {kOwnId, 2, 25, 0}, {7300, 4, 10, 1}});
    window->SetVisible(true);
    Packet reply = HandlerPacket(10, 12, {2});
    NetClient::GetHandler(10, 12)(reply);
    EXPECT_EQ(Shown(window->tierText), "#210347 6");
    EXPECT_EQ(Shown(window->allowanceText), "#210348 1");
    EXPECT_EQ(window->GetMemberCount(), 3);
    // Fewer points later keep the tier reached.
    SetMembers({{7100, 0, 1, 0}});
    window->Refresh();
    EXPECT_EQ(Shown(window->tierText), "#210347 6");
    SetMembers({{7100, 0, 40, 0}, {kOwnId, 2, 25, 0}, {7300, 4, 10, 1}});
    window->Refresh();

    auto line = [&](int32_t index) {
        MemberLineRecord record{};
        record.name = NewText("Name", root);
        record.level = NewText("Level", root);
        record.job = NewText("Job", root);
        record.post = NewText("Post", root);
        record.points = NewText("Points", root);
        record.action = NewObject("Button", root)->AddComponent<NuvraEngine::UI::Button>();
        window->FillMemberLine(index, record);
        return record;
    };
    MemberLineRecord first = line(0);
    EXPECT_EQ(first.playerId, 7100);
    EXPECT_EQ(Shown(first.name) + "|" + Shown(first.level) + "|" + Shown(first.job) + "|" + Shown(first.post) + "|" + Shown(first.points),
              "<b>M7100</b>|#20008 10|#20463|#20961|40");
    // Another player's name is shown as written, never as markup.
    EXPECT_FALSE(first.name->get_richText());
    EXPECT_TRUE(first.action->get_gameObject()->get_activeSelf());
    const MemberLineRecord blocked = line(2);
    EXPECT_EQ(Shown(blocked.post), "#20965");
    EXPECT_FALSE(blocked.action->get_gameObject()->get_activeSelf());

    // A fill twice leaves one listener: the click sends 15/4 with the kind and the member once.
    window->FillMemberLine(0, first);
    EXPECT_EQ(Sent([&] { first.action->get_onClick()->Invoke(); }), Frames{"15/4 35 0 188 27 0 0"});
    // Without the guild's allowance: the refusal, nothing sent.
    GuildInfo info = GuildMgr::get_Instance()->GetGuildInfo();
    info.value48 = 0;
    GuildMgr::get_Instance()->SetGuildInfo(info);
    EXPECT_EQ(Sent([&] { first.action->get_onClick()->Invoke(); }), Frames{});
    EXPECT_EQ(Tip(), "#210392");
    // Page 1 counts no reward lines: its main action does nothing.
    EXPECT_EQ(Sent([&] { window->OnMainAction(); }), Frames{});
}

TEST_F(MemberGroupActivityTest, TheOwnTierPageRewardsThePlayersPointsOnly)
{
    struct Case
    {
        uint32_t points;
        bool claimed;
        const char* reward;
        bool available;
        Frames claim;
    };
    const Case cases[] = {
        // Below every threshold: 0, the unavailable sprite, no claim.
        {10, false, "0", false, {}},
        // The pack's first entry counts, hidden item or not.
        {25, false, "30", true, {"15/4 32 0"}},
        {35, false, "7", true, {"15/4 32 0"}},
        {35, true, "7", false, {}},
    };
    for (const Case& c : cases)
    {
        SetFlags(c.claimed ? std::initializer_list<int32_t>{8003} : std::initializer_list<int32_t>{});
        SetMembers({{7100, 0, 40, 0}, {kOwnId, 2, c.points, 0}});
        Sent([&] { Show(Page::OwnTierPage); });
        window->Refresh();
        EXPECT_EQ(window->GetRewardCount(), 2) << c.points;
        EXPECT_EQ(Value(0), std::to_string(c.points));
        EXPECT_EQ(Value(1), c.reward) << c.points;
        EXPECT_EQ(window->IsActionAvailable(), c.available) << c.points;
        EXPECT_EQ(Sent([&] { window->OnMainAction(); }), c.claim) << c.points;
    }
}

TEST_F(MemberGroupActivityTest, TheGuildTierPageShowsTheCountersAndTheRowsRewards)
{
    Sent([&] { Show(Page::GroupTierPage); });
    window->Refresh();
    EXPECT_EQ(Value(0) + "|" + Value(1), "2|3");
    EXPECT_TRUE(window->IsActionAvailable());
    RewardLineRecord record{NewText("First", root), NewText("Second", root)};
    window->FillRewardLine(0, record);
    EXPECT_EQ(Shown(record.first), "#601");
    // The pack's first item that shows (item 29 does not), its amount after it.
    const std::string reward = Shown(record.second);
    EXPECT_NE(reward.find("#901"), std::string::npos) << reward;
    EXPECT_EQ(reward.substr(reward.size() - 4), " x40") << reward;
    // A row without a pack empties the second text.
    window->FillRewardLine(1, record);
    EXPECT_EQ(Shown(record.first) + "|" + Shown(record.second), "#602|");
    EXPECT_EQ(Sent([&] { window->OnMainAction(); }), Frames{"15/4 7 0"});
    SetFlags({7002});
    window->Refresh();
    EXPECT_FALSE(window->IsActionAvailable());
    EXPECT_EQ(Sent([&] { window->OnMainAction(); }), Frames{});
}

TEST_F(MemberGroupActivityTest, TheAchievementPageAsksTheHoldersNamesAndShowsThem)
{
    Sent([&] { Show(Page::AchievementPage); });
    // The 10/30 list is asked for until it came.
    EXPECT_EQ(Sent([&] { window->Refresh(); }), Frames{"10/30"});
    // An empty list: no name request, the placeholder, nothing to claim.
    LegionRankingMgr::get_Instance()->OnRanking(System::ArrayOf<LegionRankEntry>::New(0));
    EXPECT_EQ(Sent([&] { window->Refresh(); }), Frames{});
    EXPECT_EQ(Value(0) + "|" + Value(1), "0|-");
    EXPECT_FALSE(window->IsActionAvailable());
    EXPECT_EQ(Sent([&] { window->OnMainAction(); }), Frames{});

    // Two holders: title 5 is a row's (its text with the count), title 9 none.
    auto* list = System::ArrayOf<LegionRankEntry>::New(2);
    list->At(0) = LegionRankEntry{5, 3, 7100};
    list->At(1) = LegionRankEntry{9, 1, 7300};
    LegionRankingMgr::get_Instance()->OnRanking(list);
    EXPECT_EQ(Sent([&] { window->Refresh(); }), Frames{"1/5 138 2 188 27 0 0 132 28 0 0"});
    // A reply naming more players than were asked for names the rows there are.
    auto* names = System::ArrayOf<PlayerSummary>::New(3);
    const char* written[] = {"<i>Ann</i>", "Bo", "Extra"};
    for (int32_t i = 0; i < 3; ++i)
        names->At(i).name = System::String::NewUtf8(written[i]);
    window->OnAchievementNames(names);
    EXPECT_EQ(window->GetRewardCount(), 2);
    EXPECT_EQ(Value(0) + "|" + Value(1), "2|4");
    EXPECT_TRUE(window->IsActionAvailable());
    RewardLineRecord record{NewText("First", root), NewText("Second", root)};
    window->FillRewardLine(0, record);
    EXPECT_EQ(Shown(record.first) + "|" + Shown(record.second), "Title 3|<i>Ann</i>");
    EXPECT_FALSE(record.second->get_richText());
    window->FillRewardLine(1, record);
    EXPECT_EQ(Shown(record.first) + "|" + Shown(record.second), "|Bo");
    EXPECT_EQ(Sent([&] { window->OnMainAction(); }), Frames{"15/4 34 0"});
    // The 10/30 reply reaches the visible window: one holder (a slot of value 0 is no entry).
    Group10Handlers::Register();
    window->SetVisible(true);
    std::vector<uint8_t> body(1 + 30 * 7, 0);
    const uint8_t holder[] = {5, 0, 3, 188, 27, 0, 0};
    std::copy(std::begin(holder), std::end(holder), body.begin() + 1);
    Packet reply = HandlerPacket(10, 30, body);
    EXPECT_EQ(Sent([&] { NetClient::GetHandler(10, 30)(reply); }), Frames{"1/5 138 1 188 27 0 0"});
    // Another page takes no 10/30 list.
    Sent([&] { Show(Page::GroupTierPage); });
    EXPECT_EQ(Sent([&] { window->BuildAchievementRows(list); }), Frames{});
    // The line that showed a holder's name as it is shows the tier's reward coloured again.
    window->FillRewardLine(0, record);
    EXPECT_TRUE(record.second->get_richText()) << Shown(record.second);
}

TEST_F(MemberGroupActivityTest, ThePaidPageShowsPricesOnceKnownAndLimitsTheUsesByRank)
{
    // Prices unknown: the rewards show at once, the costs only with the answer.
    Sent([&] { Show(Page::PaidPage); });
    EXPECT_EQ(Shown(window->paidRewardTexts->At(0)) + "|" + Shown(window->paidRewardTexts->At(1)), "#210353 30 40|#210353 7 8");
    EXPECT_EQ(Shown(window->paidCostTexts->At(0)), "");
    for (int32_t id : {118, 119, 120})
        PaidActionMgr::get_Instance()->SetEntry(static_cast<uint8_t>(id), 1, 0, 0, 0);
    PaidActionMgr::get_Instance()->SetEntry(119, 1, 0, 0, 0);
    Sent([&] { Show(Page::PaidPage); });
    EXPECT_EQ(Shown(window->paidCostTexts->At(0)) + "|" + Shown(window->paidCostTexts->At(2)), "0|0");

    // The member list's reply asks for today's uses (the player value 38).
    EXPECT_EQ(Sent([&] { window->Refresh(); }), Frames{"4/106 1 38"});
    // The fourth row's limits: rank 0 its threshold, 1 its text, 2 its pack, 3 its value, else 0.
    struct Case
    {
        uint8_t post, used;
        int32_t remaining;
    };
    const Case cases[] = {{0, 1, 4}, {1, 1, 3}, {2, 1, 2}, {3, 1, 1}, {4, 0, 0}, {9, 0, 0}, {0, 9, 0}};
    for (const Case& c : cases)
    {
        SetMembers({{7100, 0, 0, 0}, {kOwnId, c.post, 0, 0}, {7300, 3, 0, 0}});
        auto* values = Runtime::New<System::Collections::Generic::Dictionary<uint8_t, PairVarEntry>>();
        values->Add(MemberGroupActivityWindow::kUsageVar, PairVarEntry{MemberGroupActivityWindow::kUsageVar, 7, c.used});
        window->OnUsageReply(true, values);
        EXPECT_EQ(window->GetRemainingUses(), c.remaining) << int(c.post) << " used " << int(c.used);
        EXPECT_EQ(Shown(window->remainingText), "#210356 " + std::to_string(c.remaining));
        EXPECT_EQ(Sent([&] { window->OnPaidAction(1); }), c.remaining > 0 ? Frames{"3/31 119 0 0"} : Frames{}) << int(c.post);
    }
    EXPECT_EQ(Shown(window->ownPaidText) + "|" + Shown(window->groupPaidText), "#210354 200|#210355 600");
    // A failed answer changes nothing.
    window->OnUsageReply(false, nullptr);
    EXPECT_EQ(window->GetRemainingUses(), 0);
}

TEST_F(MemberGroupActivityTest, TheSwitchAsksForItsStateAndTurnsOnOnlyFromOff)
{
    Sent([&] { Show(Page::SwitchPage); });
    EXPECT_EQ(Sent([&] { window->SetSwitchState(false); }), Frames{});
    EXPECT_EQ(Shown(window->actionCaption), "#210476");
    EXPECT_TRUE(window->IsActionAvailable());
    // Off: the button asks again, and the answer turns it on with 15/5.
    EXPECT_EQ(Sent([&] { window->OnMainAction(); }), Frames{"15/27"});
    EXPECT_TRUE(window->GetSwitchPending());
    EXPECT_EQ(Sent([&] { window->SetSwitchState(false); }), Frames{"15/5 38 0"});
    EXPECT_FALSE(window->GetSwitchPending());
    window->SetSwitchState(true);
    EXPECT_EQ(Shown(window->actionCaption), "#210477");
    EXPECT_FALSE(window->IsActionAvailable());
    EXPECT_EQ(Sent([&] { window->OnMainAction(); }), Frames{});
}
