// The battle result's rewards: the totalled kinds, kind 0 and zero amounts dropped, totals that
// stop at the largest value, unknown kinds skipped, the stage grade for grade 0, the shown
// amount, the grouped entries of the listed rewards, the window not refreshed while hidden, and
// the rewards the scripted world sends after a won battle (3/100 of kind 1). The advice lists by
// level, second role and main role class; the advice actions' role checks and pages; the
// battle's end opening the advice page or going back to the world; leaving the result window for
// another page; the group-19 rewards of 3/100 reason 2.
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/TextTable.h"
#include "game/net/NetClient.h"
#include "game/ui/Group19Mgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/windows/battle/rules/BattleMgr.h"
#include "game/windows/battleresult/BattleResultMgr.h"
#include "game/windows/entries/EntryListMgr.h"
#include "game/windows/events/GameEventHub.h"
#include "game/windows/scene/SceneMgr.h"
#include "game/windows/rewards/RewardListMgr.h"
#include "game/world/startup/GrantHandlers.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Copies the list in order into a managed array of exactly that length, so an empty list gives an
// array of length 0 and not null.
System::ArrayOf<RewardEntry>* Entries(std::initializer_list<RewardEntry> list)
{
    auto* array = System::ArrayOf<RewardEntry>::New(static_cast<int32_t>(list.size()));
    int32_t i = 0;
    for (const RewardEntry& entry : list)
        array->At(i++) = entry;
    return array;
}

// The singletons are dropped both before and after each test, so totals, grade and item rows can't
// carry over. No battle manager is attached here, which is why the grade tests on this fixture see
// no stage.
class BattleResultMgrTest : public ApiTest
{
protected:
    BattleResultMgrTest()
    {
        BattleResultMgr::DestroyInstance();
        RewardListMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }
    ~BattleResultMgrTest() override
    {
        BattleResultMgr::DestroyInstance();
        RewardListMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }

    // Items 301 (kind 3), 302 (kind 3, quality 2), 303 (kind 105), the character grant id 15
    // and character 7 (grade 2).
    static void StoreRows()
    {
        // The three arrays are read in parallel, and the literal 4 below must match their length.
        // Index 1, for example, makes the row with id 302, type 3 and grade 2.
        const uint16_t ids[] = {301, 302, 303, 15};
        const uint8_t kinds[] = {3, 3, 105, 0};
        const uint8_t grades[] = {1, 2, 1, 0};
        auto* items = System::ArrayOf<ItemRow>::New(4);
        for (int32_t i = 0; i < 4; ++i)
        {
            items->At(i).Init(0);
            items->At(i).id = ids[i];
            items->At(i).type = kinds[i];
            items->At(i).grade = grades[i];
        }
        DataMgr::get_Instance()->StoreItemRows(items);
        auto* characters = System::ArrayOf<CharacterRow>::New(1);
        characters->At(0).Init(0);
        characters->At(0).id = 7;
        characters->At(0).grade = 2;
        DataMgr::get_Instance()->StoreCharacterRows(characters);
    }

    static BattleResultMgr* Result() { return BattleResultMgr::get_Instance(); }
};

// The delegate calls a plain function with no target object, so the heard kinds need static
// storage. They outlive a test, and Clear has to empty them.
std::vector<int32_t>& HeardEvents()
{
    static std::vector<int32_t> s_Events;
    return s_Events;
}
void HearEvent(int32_t kind)
{
    HeardEvents().push_back(kind);
}
// Static for the same reason as the event list: the hook is a bare function pointer.
int& HiddenSlotCalls()
{
    static int s_Calls = 0;
    return s_Calls;
}
void CountHiddenSlots()
{
    ++HiddenSlotCalls();
}

// The player (level, units, the main role's class), the windows the result reaches (11, 13, 15,
// 34, 126), the scene in the battle view after scene kind 1, the event hub and a battle manager.
class BattleResultFlowTest : public BattleResultMgrTest
{
protected:
    // The base constructor has already run, and Clear then removes the managers it doesn't cover.
    // The UI manager must be attached before windows can be registered with it.
    BattleResultFlowTest()
    {
        Clear();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        for (int32_t id : {11, 13, 15, 34, 126})
        {
            NuvraEngine::GameObject* holder = NewObject("Window");
            // The holder is made inactive first, so each window starts hidden; the tests rely on a
            // window being visible only after something opened it.
            holder->SetActive(false);
            // EXPECT and not ASSERT, because a fatal gtest assertion returns from the function and
            // can't be used in a constructor.
            EXPECT_TRUE(ui->RegisterWindow(id, holder->AddComponent<WindowBase>()));
        }
        // Kind 1 is set before the battle view so that there is a scene to go back to; the tests
        // expect kind 1 after the result is left.
        SceneMgr::get_Instance()->SetSceneKind(1, false);
        SceneMgr::get_Instance()->SetSceneKind(BattleResultMgr::kBattleViewKind, false);
        // The listener is added after the two scene changes above, so the set-up itself leaves no
        // events in the list.
        GameEventHub::get_Instance()->AddSceneListener(static_cast<SceneEventCallback*>(
            System::Delegate::Of<&HearEvent>(Runtime::ClassOf<SceneEventCallback>(), nullptr)));
        battle = BattleMgr::Attach(NewObject("Battle"));
        BattleResultMgr::SetHideModelSlots(&CountHiddenSlots);
    }
    // Runs before the base destructor, so the result manager still exists here. The client is
    // closed before its server stops, and both calls are made even in tests that never connected.
    ~BattleResultFlowTest() override
    {
        NetClient::Close();
        server.Stop();
        // The battle object is reached through the member pointer, so it is destroyed before the
        // statics are reset.
        NuvraEngine::Object::DestroyImmediate(battle->get_CachedGameObject());
        BattleMgr::ResetStatics();
        // The hook is a static setting that would otherwise still point at the counter in the next
        // test.
        BattleResultMgr::SetHideModelSlots(nullptr);
        Clear();
    }
    // Shared by constructor and destructor. DataMgr, RewardListMgr and BattleResultMgr are left to
    // the base fixture.
    static void Clear()
    {
        HeardEvents().clear();
        HiddenSlotCalls() = 0;
        Group19Mgr::DestroyInstance();
        EntryListMgr::DestroyInstance();
        GameEventHub::DestroyInstance();
        SceneMgr::DestroyInstance();
        UIMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        // The navigation stack is cleared by a static call of its own, after the instance is gone,
        // so pages of one test can't be returned to in the next.
        UIMgr::ClearNavigationStack();
    }

    // Level, the unit ids of slots 0 and up, the class of the main role's character row.
    static void SetPlayer(uint16_t level, const std::vector<uint16_t>& units, uint8_t mainClass)
    {
        // The list must hold at least one unit, because the first one is taken as the main role.
        // Units {7, 8} fill slots 0 and 1 and give a count of 2.
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        auto* roles = System::ArrayOf<RoleEntry>::New(1);
        roles->At(0) = RoleEntry{level, 0};
        player->SetRoleEntries(roles);
        int32_t slot = 0;
        for (uint16_t id : units)
        {
            PlayerRow row;
            row.dataId = id;
            player->StoreUnit(slot++, row);
        }
        player->SetUnitCount(static_cast<uint16_t>(units.size()));
        // Replaces the whole character table with one row, for the main role. The other units have
        // no character row.
        auto* characters = System::ArrayOf<CharacterRow>::New(1);
        characters->At(0).Init(0);
        characters->At(0).id = units.front();
        characters->At(0).classKind = mainClass;
        DataMgr::get_Instance()->StoreCharacterRows(characters);
    }
    // Keeps the list order, so comparing the vectors checks the order and the number of entries
    // together.
    static std::vector<int32_t> AdviceTexts()
    {
        std::vector<int32_t> texts;
        for (int32_t i = 0; i < Result()->GetAdviceCount(); ++i)
            texts.push_back(Result()->GetAdvice(i).textId);
        return texts;
    }
    void ShowResult()
    {
        ui->OpenWindow(BattleResultMgr::kWindowId, System::ArrayOf<int32_t>::New(0));
        // A failure here returns only from this helper; the calling test goes on.
        ASSERT_TRUE(ui->IsWindowVisible(BattleResultMgr::kWindowId));
    }

    UIMgr* ui = nullptr;
    BattleMgr* battle = nullptr;
    LoopbackGameServer server;
};
} // namespace

TEST_F(BattleResultMgrTest, RewardsAreTotalledListedOrDropped)
{
    // Kinds 6 and 12 make the first total (100 + 20 = 120), 7 and 13 the second (5 + 6 = 11), 16
    // and 17 the third (1 + 2 = 3). Kind 0 and the zero amount of kind 5 vanish, and 8, 18 and 3
    // stay listed in input order.
    Result()->SetRewards(Entries({{6, 100}, {8, 4}, {12, 20}, {0, 9}, {7, 5}, {13, 6}, {16, 1}, {17, 2}, {5, 0},
                                  {18, 3}, {3, 1}}),
                         3);
    EXPECT_EQ(Result()->GetGrade(), 3);
    EXPECT_EQ(Result()->GetFirstTotal(), 120);
    EXPECT_EQ(Result()->GetSecondTotal(), 11);
    EXPECT_EQ(Result()->GetThirdTotal(), 3);
    EXPECT_EQ(Result()->GetShownAmount(), 120);
    ASSERT_EQ(Result()->GetRewardCount(), 3);
    EXPECT_EQ(Result()->GetReward(0), (RewardEntry{8, 4}));
    EXPECT_EQ(Result()->GetReward(1), (RewardEntry{18, 3}));
    EXPECT_EQ(Result()->GetReward(2), (RewardEntry{3, 1}));
    // An index equal to the count gives an empty entry.
    EXPECT_EQ(Result()->GetReward(3), (RewardEntry{}));

    // A new array replaces everything; the shown amount is the second total when the first is 0.
    Result()->SetRewards(Entries({{7, 9}}), 1);
    EXPECT_EQ(Result()->GetFirstTotal(), 0);
    EXPECT_EQ(Result()->GetShownAmount(), 9);
    EXPECT_EQ(Result()->GetRewardCount(), 0);
}

TEST_F(BattleResultMgrTest, TotalsStopAtTheirLargestValueAndUnknownKindsAreSkipped)
{
    // Two such amounts would wrap in 32 bits, and 0x7FFFFFFF + 1 would pass the largest signed
    // value. Both totals must stop at the signed maximum.
    const uint32_t huge = std::numeric_limits<uint32_t>::max();
    Result()->SetRewards(Entries({{6, huge}, {12, huge}, {7, 0x7FFFFFFF}, {13, 1}}), 1);
    EXPECT_EQ(Result()->GetFirstTotal(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Result()->GetSecondTotal(), std::numeric_limits<int32_t>::max());

    StoreRows();
    // Kind 999 has no item row. It is left out without ending the loop, so 302 moves up to index
    // 1.
    Result()->SetRewards(Entries({{301, 2}, {999, 5}, {302, 1}}), 1);
    ASSERT_EQ(Result()->GetRewardCount(), 2);
    EXPECT_EQ(Result()->GetReward(1).kind, 302);
}

TEST_F(BattleResultMgrTest, GradeZeroTakesTheStageGrade)
{
    // No battle running: no stage, grade 1.
    Result()->SetRewards(Entries({}), 0);
    EXPECT_EQ(Result()->GetGrade(), 1);
    // Clears the grade so that the 4 below can only come from the SetRewards call, which takes a
    // non-zero grade as given.
    Result()->SetGrade(0);
    Result()->SetRewards(Entries({}), 4);
    EXPECT_EQ(Result()->GetGrade(), 4);
}

TEST_F(BattleResultMgrTest, TheListedRewardsAreGroupedForTheWindow)
{
    StoreRows();
    Result()->SetRewards(Entries({{303, 1}, {301, 3}, {15, 7}, {302, 2}}), 2);
    // The output order differs from the input order: the character comes first, then 302 before
    // 301 (same type, higher grade), then 303. For id 15 the amount is the character id, so {15,
    // 7} reads as character 7 x1.
    EXPECT_EQ(Result()->Describe(), "grade 2 rewards character 7 x1, 302 x2, 301 x3, 303 x1");
    Result()->RefreshWindow(); // window 34 not visible: nothing
    EXPECT_EQ(Result()->GetRefreshCount(), 0);
    Result()->Reset();
    // Reset drops the rewards but keeps the grade, unlike leaving the result window, after which
    // the grade is 0.
    EXPECT_EQ(Result()->Describe(), "grade 2 rewards none");
}

TEST_F(BattleResultMgrTest, TheWorldsBattleRewardsReachTheResult)
{
    StoreRows();
    FrameWriter w;
    const auto granted = LoopbackGameWorld::BattleRewards();
    // The body is a reason byte (1), a count byte, then a 16-bit kind and a 32-bit amount for each
    // reward.
    w.PutByte(1).PutByte(static_cast<uint8_t>(granted.size()));
    for (const auto& [kind, amount] : granted)
        w.PutUInt16(kind).PutUInt32(amount);
    Packet packet = HandlerPacket(3, 100, w.Body());
    GrantHandlers::OnGrants(packet);
    // These totals and the line below depend on the list in LoopbackGameWorld::BattleRewards and
    // must change with it.
    EXPECT_EQ(Result()->GetFirstTotal(), 150);
    EXPECT_EQ(Result()->GetSecondTotal(), 500);
    const std::string line = "Battle result: " + Result()->Describe();
    EXPECT_EQ(line, "Battle result: grade 1 rewards character 7 x1, 302 x2, 301 x1");
    std::printf("%s\n", line.c_str());
}

TEST_F(BattleResultFlowTest, AdviceListsFollowLevelSecondRoleAndMainClass)
{
    // Text 56012 is in every list. A second unit adds 20239, and main classes 2 and 3 add 56014
    // where class 9 doesn't. The second list has one entry at level 4 and two from level 5.
    struct Case
    {
        uint16_t level;
        std::vector<uint16_t> units;
        uint8_t mainClass;
        std::vector<int32_t> advice;
        int32_t extras;
    } cases[] = {
        {9, {7}, 2, {56012, 56014}, 2},
        {9, {7}, 9, {56012}, 2},
        {4, {7, 8}, 9, {20239, 56012}, 1},
        {5, {7}, 9, {56012}, 2},
        {19, {7, 8}, 9, {20239, 56012, 20984, 56015}, 2},
        {25, {7, 8}, 3, {20239, 56012, 20984, 56014, 56015, 230492}, 2},
    };
    for (const Case& c : cases)
    {
        // Without this, unit 8 from a two-role case would still be stored when the next case has
        // one role.
        PlayerDataMgr::DestroyInstance();
        SetPlayer(c.level, c.units, c.mainClass);
        // The result manager is kept between cases, so the exact comparison also proves that
        // building starts from an empty list.
        Result()->BuildAdviceList();
        Result()->BuildExtraList();
        EXPECT_EQ(AdviceTexts(), c.advice) << "level " << c.level;
        EXPECT_EQ(Result()->GetExtraCount(), c.extras) << "level " << c.level;
    }
    // The last case: the actions in table order, entry B of the second list last.
    EXPECT_EQ(Result()->GetAdvice(5).action, AdviceAction::Advice5);
    EXPECT_EQ(Result()->GetExtra(1).textId, 20987);
    EXPECT_EQ(Result()->GetExtra(1).action, AdviceAction::Extra1);
    EXPECT_EQ(Result()->GetAdvice(6).action, AdviceAction::None);
    EXPECT_EQ(Result()->GetExtra(-1).iconName, nullptr);
}

TEST_F(BattleResultFlowTest, AdviceActionsNeedTheirRolesAndOpenTheirPages)
{
    // No case lists more than two roles, so row 5 can't be a real selection and shows that the
    // action left the row alone.
    constexpr uint8_t kUntouched = 5;
    struct Case
    {
        AdviceAction action;
        std::vector<uint16_t> units;
        bool resultShown; // the guide jumps are not built: their advice leaves the window open
        uint8_t selected;
        int32_t listed;
    } cases[] = {
        {AdviceAction::Advice0, {7}, true, kUntouched, 0}, // no second role: nothing
        {AdviceAction::Advice0, {7, 8}, true, kUntouched, 1},
        {AdviceAction::Advice4, {7}, true, kUntouched, 0},
        {AdviceAction::Advice4, {7, 8, 9}, true, 1, 2}, // the first of the other roles selected
        {AdviceAction::Advice1, {7, 8}, false, 0, 2},   // every role listed, window 15 on row 0
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "advice " << static_cast<int>(c.action) - 1 << " roles "
                                        << c.units.size());
        PlayerDataMgr::DestroyInstance();
        EntryListMgr::DestroyInstance();
        SetPlayer(25, c.units, 3);
        EntryListMgr::get_Instance()->SetSelectedRow(kUntouched);
        // One reward serves as a marker: it is still there if the result stayed open and gone if
        // the action closed it.
        Result()->SetRewards(Entries({{8, 4}}), 3);
        ShowResult();
        Result()->RunAction(c.action);
        EXPECT_EQ(ui->IsWindowVisible(BattleResultMgr::kWindowId), c.resultShown);
        EXPECT_EQ(ui->IsWindowVisible(EntryListMgr::kEntryWindowId), !c.resultShown);
        EXPECT_EQ(Result()->GetRewardCount(), c.resultShown ? 1 : 0);
        EXPECT_EQ(EntryListMgr::get_Instance()->GetSelectedRow(), c.selected);
        // Advice0 and Advice4 list the roles without the main one (two roles give 1, three give
        // 2), while Advice1 includes it (two roles give 2).
        EXPECT_EQ(EntryListMgr::get_Instance()->GetEntryCount(), c.listed);
        ui->GoBack();
    }
}

TEST_F(BattleResultFlowTest, TheBattlesEndOpensTheAdvicePageOrGoesBackToTheWorld)
{
    // Level 9, one role and class 2 give the two advice entries 56012 and 56014, the count
    // expected below when the advice page opens.
    SetPlayer(9, {7}, 2);
    struct Case
    {
        uint8_t battleResult;
        int32_t mode;
        int32_t exitState;
        bool advice;
    } cases[] = {
        {1, 2, 0, true},   // won, battle type 1 to 3
        {1, 5, 1, false},  // won, another type: the exit state is not read
        {2, 0, 1, true},   // lost, result 1
        {2, 0, 2, false},  // lost, result 2: the group-19 prompt (logged), then the world
        {0, 3, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "result " << int(c.battleResult) << " mode " << c.mode << " exit "
                                        << c.exitState);
        // An open window 11 gives the battle's end a page to remove; it must be gone in both
        // outcomes.
        ui->OpenWindow(11, System::ArrayOf<int32_t>::New(0));
        SceneMgr::get_Instance()->SetSceneKind(1, false);
        SceneMgr::get_Instance()->SetSceneKind(BattleResultMgr::kBattleViewKind, false);
        // The listener is already attached here, so events of the scene changes above are dropped
        // before the part under test.
        HeardEvents().clear();
        battle->SetBattleResult(c.battleResult);
        battle->SetBattleMode(c.mode);
        battle->SetResultState(c.exitState);
        // Set to true first, so that the false below shows OnBattleEnd cleared it.
        Result()->SetAdviceMode(true);
        Result()->OnBattleEnd();
        EXPECT_FALSE(Result()->GetAdviceMode());
        EXPECT_EQ(ui->IsWindowVisible(BattleResultMgr::kWindowId), c.advice);
        EXPECT_EQ(ui->IsWindowVisible(11), false);
        EXPECT_EQ(Result()->GetAdviceCount(), c.advice ? 2 : 0);
        EXPECT_EQ(SceneMgr::get_Instance()->get_SceneKind(), c.advice ? BattleResultMgr::kBattleViewKind : 1);
        EXPECT_EQ(HeardEvents(), c.advice ? std::vector<int32_t>{} : std::vector<int32_t>{7});
        // The advice page replaced window 11; leave it for the next case.
        if (c.advice)
            ui->GoBack();
        // A fresh manager for the next case; otherwise its advice list would spoil the expected
        // count of 0.
        BattleResultMgr::DestroyInstance();
    }
}

TEST_F(BattleResultFlowTest, LeavingTheResultClosesItAndOpensThePage)
{
    // The connection must stand before OnExtra1, because the frame it sends is read back at the
    // end.
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    Group19Mgr::Attach(NewObject("Group19"))->SetStateWord(1);

    Result()->SetRewards(Entries({{8, 4}}), 3);
    ShowResult();
    Result()->OnExtra1();
    // Leaving clears the grade as well as the rewards.
    EXPECT_EQ(Result()->GetGrade(), 0);
    EXPECT_EQ(Result()->GetRewardCount(), 0);
    EXPECT_EQ(SceneMgr::get_Instance()->get_SceneKind(), 1);
    EXPECT_FALSE(ui->IsWindowVisible(BattleResultMgr::kWindowId));
    // Fatal, because the next line reads the arguments of the current page and means nothing if
    // window 13 isn't it.
    ASSERT_TRUE(ui->IsWindowVisible(13));
    EXPECT_EQ(ui->GetCurrentEntry().args->At(0), 1);
    EXPECT_EQ(HiddenSlotCalls(), 1);
    EXPECT_EQ(HeardEvents(), std::vector<int32_t>{7});
    // One frame of group 19, subtype 2, with an empty body.
    EXPECT_EQ(NetTest::NextSentFrame(server), "19/2:");

    // Closing while the window is hidden only resets; advice without its guide jump stays put.
    HeardEvents().clear();
    Result()->SetRewards(Entries({{8, 4}}), 3);
    Result()->CloseResult();
    EXPECT_EQ(Result()->GetRewardCount(), 0);
    // The counter was not cleared with the events, so 1 means no further call.
    EXPECT_EQ(HiddenSlotCalls(), 1);
    EXPECT_TRUE(HeardEvents().empty());
    ShowResult();
    Result()->RunAction(AdviceAction::Advice3);
    EXPECT_TRUE(ui->IsWindowVisible(BattleResultMgr::kWindowId));
}

TEST_F(BattleResultFlowTest, GroupNineteenRewardsCountTheGroupsResultsAsTheGrade)
{
    // Reason 2 with two rewards: 40 of kind 6, which goes to the first total, and 3 of kind 8,
    // which is listed.
    FrameWriter w;
    w.PutByte(2).PutByte(2).PutUInt16(6).PutUInt32(40).PutUInt16(8).PutUInt32(3);
    // Without the group-19 state nothing is taken.
    Packet ignored = HandlerPacket(3, 100, w.Body());
    GrantHandlers::OnGrants(ignored);
    EXPECT_FALSE(ui->IsWindowVisible(BattleResultMgr::kWindowId));
    EXPECT_EQ(Result()->GetFirstTotal(), 0);

    Group19Mgr* group19 = Group19Mgr::Attach(NewObject("Group19"));
    group19->SetStateWord(1);
    auto* results = System::ArrayOf<int32_t>::New(4);
    // These values give grade 2, although three of them are non-zero, so the grade isn't a plain
    // count of the non-zero entries.
    const int32_t values[] = {5, 0, 7, 9};
    for (int32_t i = 0; i < 4; ++i)
        results->At(i) = values[i];
    group19->SetResultValues(results);
    // The same body as before, so the different outcome comes from the group-19 state alone.
    Packet packet = HandlerPacket(3, 100, w.Body());
    GrantHandlers::OnGrants(packet);
    // The test never sets a battle result; handling the rewards marks the battle as won, turns
    // advice mode on and opens the window.
    EXPECT_TRUE(battle->IsWon());
    EXPECT_TRUE(Result()->GetAdviceMode());
    EXPECT_TRUE(ui->IsWindowVisible(BattleResultMgr::kWindowId));
    EXPECT_EQ(Result()->GetGrade(), 2);
    EXPECT_EQ(Result()->GetFirstTotal(), 40);
    EXPECT_EQ(Result()->GetReward(0), (RewardEntry{8, 3}));
}
