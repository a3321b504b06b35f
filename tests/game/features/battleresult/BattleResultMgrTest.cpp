// The battle result's rewards: the totalled kinds, kind 0 and zero amounts dropped, totals that
// stop at the largest value, unknown kinds skipped, the stage grade for grade 0, the shown
// amount, the grouped entries of the listed rewards, the window not refreshed while hidden, and
// the rewards the scripted world sends after a won battle (3/100 of kind 1) with the line the
// player logs of them. The advice lists by
// level, second role and main role class; the advice actions' role checks and pages; the
// battle's end opening the advice page or going back to the world; leaving the result window for
// another page; the group-19 rewards of 3/100 reason 2. Window 34 through the manager: a won
// battle's reward lines, texts, effect, sound and stars; the repeat button by the battle's
// repeat flag, the player's flag 806, the chain mode and its countdown; a lost battle's advice
// lists; the repeat button's requests, its click wired at the window's set-up; hiding the window.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/StageRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerProgress.h"
#include "game/data/tables/TextTable.h"
#include "game/data/tables/TimedEventTable.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/Group19Mgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/battleresult/BattleResultMgr.h"
#include "game/features/battleresult/views/BattleResultWindow.h"
#include "game/features/eventchains/EventChainMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/world/startup/GrantHandlers.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/battleresult/BattleResultWindowFixture.h"
#include "tests/game/framework/EchoTextSource.h"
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
// Follows a battle's result from the reward entries, set directly or read from a 3/100 packet, to
// the window that shows them and the requests its buttons send. BattleResultMgrTest runs the
// manager with fresh data, and BattleResultFlowTest adds the window, scene, battle and loopback
// server around it. A flow test sets the battle and the rewards first and opens the window after
// that. Time then moves in two ways: Frames drives the coroutines that place the stars, and
// DOTween::ManualUpdate drives the countdown. The effect hooks and event listeners are plain
// functions, so what they record sits in function statics that Clear empties between tests.
System::ArrayOf<RewardEntry>* Entries(std::initializer_list<RewardEntry> list)
{
    // An empty list gives an array of length 0, which the grade test passes as a result without
    // rewards.
    auto* array = System::ArrayOf<RewardEntry>::New(static_cast<int32_t>(list.size()));
    int32_t i = 0;
    for (const RewardEntry& entry : list)
        array->At(i++) = entry;
    return array;
}

// The three managers are process-wide, so they are destroyed both before and after a test: neither
// an earlier suite nor a failed test can hand its state on. As the base class, its constructor
// runs before the flow fixture's and its destructor after it.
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
        // The three arrays run in parallel: position i in each describes the same item, so a new
        // item needs a value in all three and a larger row count.
        const uint16_t ids[] = {301, 302, 303, 15};
        const uint8_t kinds[] = {3, 3, 105, 0};
        const uint8_t grades[] = {1, 2, 1, 0};
        auto* items = System::ArrayOf<ItemRow>::New(4);
        for (int32_t i = 0; i < 4; ++i)
        {
            // Init comes before the assignments, so it cannot overwrite the values set here.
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

    // Looks the instance up on each call instead of keeping a pointer, because a test may destroy
    // the manager halfway through and go on with a new one.
    static BattleResultMgr* Result() { return BattleResultMgr::get_Instance(); }
};

// A static reached through a function, since the listener is a plain function without access to
// the fixture. It outlives the test, so Clear has to empty it.
std::vector<int32_t>& HeardEvents()
{
    static std::vector<int32_t> s_Events;
    return s_Events;
}
void HearEvent(int32_t kind)
{
    HeardEvents().push_back(kind);
}
int& HiddenSlotCalls()
{
    static int s_Calls = 0;
    return s_Calls;
}
void CountHiddenSlots()
{
    ++HiddenSlotCalls();
}

// The result window's scene effects as the test installs them: each play recorded (its handle a
// new object), stops marked, the objects there once EffectsReady is set.
struct PlayedEffect
{
    uint16_t id;
    // The third argument of the play hook, kept so that a test can check what the window passed.
    bool flag;
    NuvraEngine::Vector3 offset;
    // Identifies one play. It is compared by address, never by its text.
    System::Object* handle;
    bool stopped;
};
std::vector<PlayedEffect>& PlayedEffects()
{
    static std::vector<PlayedEffect> s_Effects;
    return s_Effects;
}
bool& EffectsReady()
{
    static bool s_Ready = false;
    return s_Ready;
}
// Stands in for the function that plays an effect. The two expectations are not fatal, so a wrong
// call is reported and still recorded.
System::Object* RecordEffect(int32_t kind, uint16_t id, bool flag, NuvraEngine::Transform* parent,
                             NuvraEngine::Vector3 offset)
{
    EXPECT_EQ(kind, 0);
    EXPECT_NE(parent, nullptr);
    System::Object* handle = System::String::NewUtf8("fx");
    PlayedEffects().push_back({id, flag, offset, handle, false});
    return handle;
}
// Marks the entry and leaves it in the list, so positions in PlayedEffects keep the play order
// even after a stop. An unknown handle changes nothing.
void StopRecordedEffect(System::Object* handle)
{
    for (PlayedEffect& effect : PlayedEffects())
        if (effect.handle == handle)
            effect.stopped = true;
}
// Ignores the handle: one switch makes all effects ready or not ready at once.
bool IsRecordedEffectReady(System::Object*)
{
    return EffectsReady();
}
// "id@x,y,z" of the effects not stopped, in play order.
std::vector<std::string> LiveEffects()
{
    std::vector<std::string> live;
    for (const PlayedEffect& effect : PlayedEffects())
        if (!effect.stopped)
        {
            // %g drops trailing zeros, so an offset of -28, 135, 1 reads "65@-28,135,1" and the
            // expected strings need no decimals.
            char text[64];
            std::snprintf(text, sizeof text, "%u@%g,%g,%g", effect.id, effect.offset.x, effect.offset.y, effect.offset.z);
            live.push_back(text);
        }
    return live;
}

// The player (level, units, the main role's class), the windows the result reaches (11, 13, 15,
// 34, 126), the scene in the battle view after scene kind 1, the event hub and a battle manager.
class BattleResultFlowTest : public BattleResultMgrTest
{
protected:
    // The order matters: Clear drops leftover managers first, then the UI manager exists before
    // windows are registered with it, and the text source and hooks are in place before a test
    // opens window 34.
    BattleResultFlowTest()
    {
        Clear();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        for (int32_t id : {11, 13, 15, 126})
        {
            NuvraEngine::GameObject* holder = NewObject("Window");
            holder->SetActive(false);
            EXPECT_TRUE(ui->RegisterWindow(id, holder->AddComponent<WindowBase>()));
        }
        window = MakeResultWindow();
        EXPECT_TRUE(ui->RegisterWindow(BattleResultMgr::kWindowId, window));
        TextUtil::SetTextSource(&texts);
        // Gives the countdown text a pattern, so that the label shows the number. Texts not set
        // here come back as "t" and their id.
        texts.Set(BattleResultWindow::kCountdownText, "in {0}");
        BattleResultWindow::SetEffectHooks({&RecordEffect, &StopRecordedEffect, &IsRecordedEffectReady});
        // Two changes in a row, so the battle view has scene kind 1 behind it. Going back to the
        // world is later checked as a return to kind 1.
        SceneMgr::get_Instance()->SetSceneKind(1, false);
        SceneMgr::get_Instance()->SetSceneKind(BattleResultMgr::kBattleViewKind, false);
        // Added after the scene changes above, so neither of them can appear in HeardEvents.
        GameEventHub::get_Instance()->AddSceneListener(static_cast<SceneEventCallback*>(
            System::Delegate::Of<&HearEvent>(Runtime::ClassOf<SceneEventCallback>(), nullptr)));
        battle = BattleMgr::Attach(NewObject("Battle"));
        BattleResultMgr::SetHideModelSlots(&CountHiddenSlots);
    }
    // Takes things down from the users to the used: coroutines and tweens stop first, because a
    // later step of theirs would still reach the window, the hooks and the texts.
    ~BattleResultFlowTest() override
    {
        CoroutineMgr::StopAll();
        DG::Tweening::DOTween::KillAll();
        BattleResultWindow::SetEffectHooks({});
        // The source is a member of this fixture and is about to go, so the static pointer to it
        // must be dropped here.
        TextUtil::SetTextSource(nullptr);
        // The client closes before the server it is connected to stops.
        NetClient::Close();
        server.Stop();
        NuvraEngine::Object::DestroyImmediate(battle->get_CachedGameObject());
        BattleMgr::ResetStatics();
        BattleResultMgr::SetHideModelSlots(nullptr);
        Clear();
    }
    static void Clear()
    {
        HeardEvents().clear();
        HiddenSlotCalls() = 0;
        PlayedEffects().clear();
        EffectsReady() = false;
        GameAudioMgr::DestroyInstance();
        TimedActivityMgr::DestroyInstance();
        EventChainMgr::DestroyInstance();
        TimedEventTable::DestroyInstance();
        PlayerProgress::DestroyInstance();
        DisplayOptions::DestroyInstance();
        Group19Mgr::DestroyInstance();
        EntryListMgr::DestroyInstance();
        GameEventHub::DestroyInstance();
        SceneMgr::DestroyInstance();
        UIMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        // Called as a static after the instance is gone, so entries of one test's windows do not
        // remain for GoBack in the next.
        UIMgr::ClearNavigationStack();
    }

    // Level, the unit ids of slots 0 and up, the class of the main role's character row.
    static void SetPlayer(uint16_t level, const std::vector<uint16_t>& units, uint8_t mainClass)
    {
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        int32_t slot = 0;
        for (uint16_t id : units)
        {
            // Just the data id is set; the rest of the row keeps its defaults.
            PlayerRow row;
            row.dataId = id;
            player->StoreUnit(slot++, row);
        }
        player->SetMainLevel(level);
        player->SetUnitCount(static_cast<uint16_t>(units.size()));
        auto* characters = System::ArrayOf<CharacterRow>::New(1);
        characters->At(0).Init(0);
        // The unit in slot 0 is the main role, and it is the one character given a row. The list
        // must hold at least one unit, since front() of an empty vector is undefined.
        characters->At(0).id = units.front();
        characters->At(0).classKind = mainClass;
        DataMgr::get_Instance()->StoreCharacterRows(characters);
    }
    static std::vector<int32_t> AdviceTexts()
    {
        std::vector<int32_t> texts;
        for (int32_t i = 0; i < Result()->GetAdviceCount(); ++i)
            texts.push_back(Result()->GetAdvice(i).textId);
        return texts;
    }
    BattleResultWindow* MakeResultWindow()
    {
        return MakeBattleResultWindow([this](const char* name, NuvraEngine::GameObject* parent) { return NewObject(name, parent); });
    }
    static std::string TextOf(NuvraEngine::UI::Text* text) { return Utf8(text->get_text()); }
    // Reads the button object's own switch, so the answer does not depend on whether its parents
    // are shown.
    bool RepeatShown() const { return window->repeatButton->get_gameObject()->get_activeSelf(); }
    // Goes through the button's click event, not straight to OnAgain, so it fails if the window's
    // set-up has not added its listener.
    void ClickRepeat() const { Runtime::Cast<NuvraEngine::UI::Button>(window->repeatButton)->get_onClick()->Invoke(); }
    // The main button moves with the repeat button: x is 154 beside it and 21.5 without it.
    float MainButtonX() const { return window->mainButtonRect->get_anchoredPosition().x; }
    // The battle's side of the result: won, its mode, the repeat flag, the player's flag 806.
    void SetBattle(bool won, int32_t mode, bool repeatAllowed, bool flag806)
    {
        // Result 1 stands for a won battle and 2 for a lost one. The value 0, used in the battle
        // end's cases, is neither.
        battle->SetBattleResult(won ? 1 : 2);
        battle->SetBattleMode(mode);
        battle->SetRepeatAllowed(repeatAllowed);
        PlayerDataMgr::get_Instance()->SetFlag(BattleResultWindow::kRepeatFlag, flag806);
    }
    static void StartChain() { StartStageChain(); }
    // Advances the given number of frames, so the time covered is the product: Frames(10, 0.1) is
    // one second.
    void Frames(int32_t count, double seconds = 0.02)
    {
        for (int32_t i = 0; i < count; ++i)
            Frame(seconds);
    }
    // Opens window 34 through the UI manager with no arguments. The fatal check returns from this
    // helper alone, so after a failure the calling test still goes on.
    void ShowResult()
    {
        ui->OpenWindow(BattleResultMgr::kWindowId, System::ArrayOf<int32_t>::New(0));
        ASSERT_TRUE(ui->IsWindowVisible(BattleResultMgr::kWindowId));
    }

    UIMgr* ui = nullptr;
    BattleMgr* battle = nullptr;
    BattleResultWindow* window = nullptr;
    EchoTextSource texts{"t"};
    // Not started by the fixture. A test that reads sent frames has to start it and connect first.
    LoopbackGameServer server;
};
} // namespace

TEST_F(BattleResultMgrTest, RewardsAreTotalledListedOrDropped)
{
    // Kinds 6 and 12 make the first total, 100 + 20 = 120, kinds 7 and 13 the second, 5 + 6 = 11,
    // and kinds 16 and 17 the third, 1 + 2 = 3. Kind 0 and the zero amount of kind 5 disappear,
    // and what remains is listed in the order given.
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
    // Index 3 is one past the end and gives an empty entry.
    EXPECT_EQ(Result()->GetReward(3), (RewardEntry{}));

    // A new array replaces everything; the shown amount is the second total when the first is 0.
    Result()->SetRewards(Entries({{7, 9}}), 1);
    EXPECT_EQ(Result()->GetFirstTotal(), 0);
    EXPECT_EQ(Result()->GetShownAmount(), 9);
    EXPECT_EQ(Result()->GetRewardCount(), 0);
}

TEST_F(BattleResultMgrTest, TotalsStopAtTheirLargestValueAndUnknownKindsAreSkipped)
{
    const uint32_t huge = std::numeric_limits<uint32_t>::max();
    // Amounts are unsigned 32-bit while the totals are signed. A single huge amount already
    // exceeds a total's range, and 0x7FFFFFFF + 1 would turn negative if it wrapped.
    Result()->SetRewards(Entries({{6, huge}, {12, huge}, {7, 0x7FFFFFFF}, {13, 1}}), 1);
    EXPECT_EQ(Result()->GetFirstTotal(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Result()->GetSecondTotal(), std::numeric_limits<int32_t>::max());

    StoreRows();
    // Kind 999 has no item row and leaves no gap: 302 moves up to index 1.
    Result()->SetRewards(Entries({{301, 2}, {999, 5}, {302, 1}}), 1);
    ASSERT_EQ(Result()->GetRewardCount(), 2);
    EXPECT_EQ(Result()->GetReward(1).kind, 302);
}

TEST_F(BattleResultMgrTest, GradeZeroTakesTheStageGrade)
{
    // No battle running: no stage, grade 1.
    Result()->SetRewards(Entries({}), 0);
    EXPECT_EQ(Result()->GetGrade(), 1);
    // The grade was 1 after the first part. With it cleared, the 4 below can come from the
    // argument alone.
    Result()->SetGrade(0);
    Result()->SetRewards(Entries({}), 4);
    EXPECT_EQ(Result()->GetGrade(), 4);
}

TEST_F(BattleResultMgrTest, TheListedRewardsAreGroupedForTheWindow)
{
    StoreRows();
    // For kind 15 the amount is the character's id, so {15, 7} becomes one of character 7. The
    // character leads, then the two items of type 3 with the higher grade first, then 303 of type
    // 105, whatever the order given.
    Result()->SetRewards(Entries({{303, 1}, {301, 3}, {15, 7}, {302, 2}}), 2);
    EXPECT_EQ(Result()->Describe(), "grade 2 rewards character 7 x1, 302 x2, 301 x3, 303 x1");
    Result()->RefreshWindow(); // window 34 not visible: nothing
    EXPECT_EQ(Result()->GetRefreshCount(), 0);
    // Reset empties the rewards and keeps the grade, whereas closing a shown result sets the grade
    // to 0 as well.
    Result()->Reset();
    EXPECT_EQ(Result()->Describe(), "grade 2 rewards none");
}

TEST_F(BattleResultMgrTest, TheWorldsBattleRewardsReachTheResult)
{
    StoreRows();
    FrameWriter w;
    // The body is built from the scripted world's own list, so a change of that list shows up in
    // the expected totals and line below.
    const auto granted = LoopbackGameWorld::BattleRewards();
    // Layout of the body: the reason byte, a count byte, then a 16-bit kind and a 32-bit amount
    // for each entry. The count limits a packet to 255 entries.
    w.PutByte(1).PutByte(static_cast<uint8_t>(granted.size()));
    for (const auto& [kind, amount] : granted)
        w.PutUInt16(kind).PutUInt32(amount);
    Packet packet = HandlerPacket(3, 100, w.Body());
    // Static because the sink's lambda captures nothing. It keeps its lines when the test is run
    // again in one process, hence the clear.
    static std::vector<std::string> s_Lines;
    s_Lines.clear();
    BattleResultMgr::SetResultSink([](System::String* line) { s_Lines.push_back(Utf8(line)); });
    GrantHandlers::OnGrants(packet);
    BattleResultMgr::SetResultSink(nullptr);
    EXPECT_EQ(Result()->GetFirstTotal(), 150);
    EXPECT_EQ(Result()->GetSecondTotal(), 500);
    // The line the player logs, once.
    EXPECT_EQ(s_Lines, std::vector<std::string>{"Battle result: grade 1 rewards character 7 x1, 302 x2, 301 x1"});
    // front() of an empty vector is undefined, and the check above does not end the test, so the
    // empty case is handled here.
    std::printf("%s\n", s_Lines.empty() ? "" : s_Lines.front().c_str());
}

TEST_F(BattleResultFlowTest, AdviceListsFollowLevelSecondRoleAndMainClass)
{
    // Compared row by row: main class 2 or 3 brings text 56014 and class 9 does not, a second unit
    // brings 20239, and the second list grows from one entry to two between levels 4 and 5.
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
        // SetPlayer stores the slots it is given and removes none, so a case with one unit needs a
        // new player, or the second role of the case before could remain.
        PlayerDataMgr::DestroyInstance();
        SetPlayer(c.level, c.units, c.mainClass);
        Result()->BuildAdviceList();
        Result()->BuildExtraList();
        EXPECT_EQ(AdviceTexts(), c.advice) << "level " << c.level;
        EXPECT_EQ(Result()->GetExtraCount(), c.extras) << "level " << c.level;
    }
    // The last case: the actions in table order, entry B of the second list last.
    EXPECT_EQ(Result()->GetAdvice(5).action, AdviceAction::Advice5);
    EXPECT_EQ(Result()->GetExtra(1).textId, 20987);
    EXPECT_EQ(Result()->GetExtra(1).action, AdviceAction::Extra1);
    // An index outside the list, above it or negative, gives an empty entry instead of reading
    // past the end.
    EXPECT_EQ(Result()->GetAdvice(6).action, AdviceAction::None);
    EXPECT_EQ(Result()->GetExtra(-1).iconName, nullptr);
}

TEST_F(BattleResultFlowTest, AdviceActionsNeedTheirRolesAndOpenTheirPages)
{
    // A row number that none of the actions choose here. If it is still selected afterwards, the
    // action did not touch the selection, which a start at 0 could not tell apart from choosing
    // row 0.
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
        EXPECT_EQ(EntryListMgr::get_Instance()->GetEntryCount(), c.listed);
        // Leaves whichever window the action ended on, so that the next case does not start on top
        // of it.
        ui->GoBack();
    }
}

TEST_F(BattleResultFlowTest, TheBattlesEndOpensTheAdvicePageOrGoesBackToTheWorld)
{
    // Level 9, one unit and main class 2 give two advice entries, the count expected below
    // whenever the advice page opens.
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
        // Window 11 is up when the battle ends, so the checks can show that it is gone on both
        // ways out.
        ui->OpenWindow(11, System::ArrayOf<int32_t>::New(0));
        // Enters the battle view anew in each case, since a case that went back to the world
        // leaves scene kind 1.
        SceneMgr::get_Instance()->SetSceneKind(1, false);
        SceneMgr::get_Instance()->SetSceneKind(BattleResultMgr::kBattleViewKind, false);
        HeardEvents().clear();
        battle->SetBattleResult(c.battleResult);
        battle->SetBattleMode(c.mode);
        battle->SetResultState(c.exitState);
        // Switched on beforehand, so that finding it off proves OnBattleEnd cleared it.
        Result()->SetAdviceMode(true);
        Result()->OnBattleEnd();
        EXPECT_FALSE(Result()->GetAdviceMode());
        EXPECT_EQ(ui->IsWindowVisible(BattleResultMgr::kWindowId), c.advice);
        EXPECT_EQ(ui->IsWindowVisible(11), false);
        EXPECT_EQ(Result()->GetAdviceCount(), c.advice ? 2 : 0);
        EXPECT_EQ(SceneMgr::get_Instance()->get_SceneKind(), c.advice ? BattleResultMgr::kBattleViewKind : 1);
        // Event 7 is heard when the scene goes back to the world, and nothing is heard while the
        // advice page keeps the battle view.
        EXPECT_EQ(HeardEvents(), c.advice ? std::vector<int32_t>{} : std::vector<int32_t>{7});
        // The advice page replaced window 11; leave it for the next case.
        if (c.advice)
            ui->GoBack();
        // Drops the advice list this case built; otherwise a following case that expects none
        // would count it.
        BattleResultMgr::DestroyInstance();
    }
}

TEST_F(BattleResultFlowTest, LeavingTheResultClosesItAndOpensThePage)
{
    // The server must be listening before the client connects. Both checks are fatal, because the
    // sent frame could not be read without them.
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    Group19Mgr::Attach(NewObject("Group19"))->SetStateWord(1);

    Result()->SetRewards(Entries({{8, 4}}), 3);
    ShowResult();
    Result()->OnExtra1();
    EXPECT_EQ(Result()->GetGrade(), 0);
    EXPECT_EQ(Result()->GetRewardCount(), 0);
    EXPECT_EQ(SceneMgr::get_Instance()->get_SceneKind(), 1);
    EXPECT_FALSE(ui->IsWindowVisible(BattleResultMgr::kWindowId));
    ASSERT_TRUE(ui->IsWindowVisible(13));
    EXPECT_EQ(ui->GetCurrentEntry().args->At(0), 1);
    EXPECT_EQ(HiddenSlotCalls(), 1);
    EXPECT_EQ(HeardEvents(), std::vector<int32_t>{7});
    EXPECT_EQ(NetTest::NextSentFrame(server), "19/2:");

    // Closing while the window is hidden only resets; advice without its guide jump stays put.
    HeardEvents().clear();
    Result()->SetRewards(Entries({{8, 4}}), 3);
    Result()->CloseResult();
    EXPECT_EQ(Result()->GetRewardCount(), 0);
    EXPECT_EQ(HiddenSlotCalls(), 1);
    EXPECT_TRUE(HeardEvents().empty());
    ShowResult();
    Result()->RunAction(AdviceAction::Advice3);
    EXPECT_TRUE(ui->IsWindowVisible(BattleResultMgr::kWindowId));
}

TEST_F(BattleResultFlowTest, GroupNineteenRewardsCountTheGroupsResultsAsTheGrade)
{
    FrameWriter w;
    // Reason 2 with two entries: 40 of kind 6, which goes into the first total, and 3 of kind 8,
    // which is listed.
    w.PutByte(2).PutByte(2).PutUInt16(6).PutUInt32(40).PutUInt16(8).PutUInt32(3);
    // Without the group-19 state nothing is taken.
    Packet ignored = HandlerPacket(3, 100, w.Body());
    GrantHandlers::OnGrants(ignored);
    EXPECT_FALSE(ui->IsWindowVisible(BattleResultMgr::kWindowId));
    EXPECT_EQ(Result()->GetFirstTotal(), 0);

    Group19Mgr* group19 = Group19Mgr::Attach(NewObject("Group19"));
    group19->SetStateWord(1);
    auto* results = System::ArrayOf<int32_t>::New(4);
    // These give grade 2 although three of the four values are nonzero, so the grade is not a
    // plain count of the nonzero ones.
    const int32_t values[] = {5, 0, 7, 9};
    for (int32_t i = 0; i < 4; ++i)
        results->At(i) = values[i];
    group19->SetResultValues(results);
    // The same bytes in a new packet, so reading starts at the first byte whatever the ignored
    // call has already taken.
    Packet packet = HandlerPacket(3, 100, w.Body());
    GrantHandlers::OnGrants(packet);
    // The test never sets a battle result itself: taking the rewards marks the battle as won.
    EXPECT_TRUE(battle->IsWon());
    EXPECT_TRUE(Result()->GetAdviceMode());
    EXPECT_TRUE(ui->IsWindowVisible(BattleResultMgr::kWindowId));
    EXPECT_EQ(Result()->GetGrade(), 2);
    EXPECT_EQ(Result()->GetFirstTotal(), 40);
    EXPECT_EQ(Result()->GetReward(0), (RewardEntry{8, 3}));
}

TEST_F(BattleResultFlowTest, AWonBattlesResultShowsItsRewardLinesTextsEffectSoundAndStars)
{
    StoreRows();
    SetBattle(true, 0, false, false);
    // Kinds 6 and 16 go into totals and get no line: 120 becomes the first value and 9 the second.
    // The other four entries make the four lines.
    Result()->SetRewards(Entries({{303, 1}, {301, 3}, {15, 7}, {302, 2}, {6, 120}, {16, 9}}), 2);
    ShowResult();
    EXPECT_TRUE(window->victoryPanel->get_activeSelf());
    EXPECT_FALSE(window->defeatPanel->get_activeSelf());
    // One line for each grouped entry (character 7, items 302, 301, 303).
    EXPECT_EQ(window->victoryList->GetLineCount(), 4);
    EXPECT_EQ(Result()->GetVictoryListCount(), 4);
    EXPECT_EQ(TextOf(window->label1), "t20746");
    EXPECT_EQ(TextOf(window->label2), "t20747");
    EXPECT_EQ(TextOf(window->value1), "120");
    EXPECT_EQ(TextOf(window->value2), "9");
    ASSERT_EQ(GameAudioMgr::get_Instance()->GetSoundCount(), 1);
    EXPECT_EQ(GameAudioMgr::get_Instance()->GetSound(0).id, BattleResultWindow::kVictorySound);
    EXPECT_EQ(LiveEffects(), std::vector<std::string>{"64@0,0,0"});
    EXPECT_TRUE(PlayedEffects()[0].flag);

    // The stars wait for the result effect's object, polled every half second.
    Frames(10, 0.1);
    EXPECT_EQ(window->GetStarEffectCount(), 0);
    EffectsReady() = true;
    Frames(10, 0.1);
    // Effect 64 is the won result's and each 65 is a star. Grade 2 places two stars, with their
    // own x positions.
    EXPECT_EQ(LiveEffects(), (std::vector<std::string>{"64@0,0,0", "65@-28,135,1", "65@44,135,1"}));

    // A 3/100 arriving while the window is up redraws the lines, the texts and the stars.
    Result()->SetRewards(Entries({{301, 1}, {7, 40}}), 3);
    Result()->RefreshWindow();
    EXPECT_EQ(window->victoryList->GetLineCount(), 1);
    EXPECT_EQ(TextOf(window->value1), "40");
    Frames(10, 0.1);
    EXPECT_EQ(LiveEffects(), (std::vector<std::string>{"64@0,0,0", "65@16,135,1", "65@77,135,1", "65@-45,135,1"}));

    // Hiding stops every effect.
    ui->GoBack();
    EXPECT_TRUE(LiveEffects().empty());
    EXPECT_EQ(window->GetResultEffect(), nullptr);

    // A star routine under way when the window hides still places its stars, after the full
    // 10 s wait (the stopped result effect never comes back).
    ShowResult();
    ui->GoBack();
    // 17 * 0.5 = 8.5 seconds, still short of the 10 second limit. The 20 seconds after it go well
    // past the limit, and the three stars of grade 3 appear.
    Frames(17, 0.5);
    EXPECT_EQ(window->GetStarEffectCount(), 0);
    Frames(40, 0.5);
    EXPECT_EQ(window->GetStarEffectCount(), 3);
}

TEST_F(BattleResultFlowTest, TheResultKindChoosesTheTextsAndOtherStarCountsShowNone)
{
    struct Case
    {
        uint8_t kind;
        const char* label1;
        const char* label2;
        const char* value1;
        const char* value2;
    } cases[] = {
        {3, "t21245", "t21246", "7", "4294967295"},
        {2, "t21344", "", "7", ""},
        {0, "t20746", "t20747", "5", "0"},
    };
    SetBattle(true, 0, false, false);
    // Ready from the start, so missing stars come from the grade of 4 and not from waiting for the
    // effect.
    EffectsReady() = true;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind));
        battle->SetReplyByte(c.kind);
        Result()->SetRewards(Entries({{7, 5}}), 4);
        Result()->SetGainValue(7);
        // The second value is printed as unsigned 32-bit, so -1 reads 4294967295 for kind 3. Kind
        // 0 ignores this value and the gain, and shows the reward totals 5 and 0.
        Result()->SetBaseValue(-1);
        ShowResult();
        EXPECT_EQ(TextOf(window->label1), c.label1);
        EXPECT_EQ(TextOf(window->label2), c.label2);
        EXPECT_EQ(TextOf(window->value1), c.value1);
        EXPECT_EQ(TextOf(window->value2), c.value2);
        Frames(5, 0.1);
        EXPECT_EQ(window->GetStarEffectCount(), 0) << "four stars show none";
        ui->GoBack();
    }
}

TEST_F(BattleResultFlowTest, TheRepeatButtonFollowsTheBattlesFlagThePlayersFlagAndTheChain)
{
    // In the chain's mode 13 a won battle has its own label, 161651, and the button needs a chain
    // under way. A lost chain battle falls back to the ordinary repeat label, even with the option
    // set.
    struct Case
    {
        const char* name;
        bool won;
        int32_t mode;
        bool repeatAllowed;
        bool flag806;
        bool chain;
        bool autoOption;
        bool shown;
        const char* label;
        bool countdown;
    } cases[] = {
        {"repeat", true, 0, true, true, false, false, true, "t20748", false},
        {"no flag 806", true, 0, true, false, false, false, false, "", false},
        {"no repeat", true, 0, false, true, false, false, false, "", false},
        {"lost chain battle", false, 13, true, true, true, true, true, "t20748", false},
        {"chain ended", true, 13, true, true, false, true, false, "t161651", false},
        {"chain, no option", true, 13, true, true, true, false, true, "t161651", false},
        {"chain, option 14", true, 13, true, true, true, true, true, "in 3", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EventChainMgr::DestroyInstance();
        DisplayOptions::DestroyInstance();
        // Emptied in each case, so an expected "" means that the window left the label alone
        // rather than that it kept the text of the case before.
        window->repeatLabel->set_text(Text(""));
        SetBattle(c.won, c.mode, c.repeatAllowed, c.flag806);
        if (c.chain)
            StartChain();
        // Options are bits of one word: option 14 is 1 << 14 = 16384, and 0 turns all of them off.
        DisplayOptions::get_Instance()->SetOptionBits(c.autoOption ? 1u << BattleResultWindow::kAutoContinueOption : 0);
        ShowResult();
        // The countdown writes its first text on a tween step, not on opening, so a very short
        // step is enough to read "in 3".
        DG::Tweening::DOTween::ManualUpdate(0.01f);
        EXPECT_EQ(RepeatShown(), c.shown);
        EXPECT_FLOAT_EQ(MainButtonX(), c.shown ? 154.0f : 21.5f);
        EXPECT_EQ(TextOf(window->repeatLabel), c.label);
        EXPECT_EQ(window->GetCountdown() != nullptr, c.countdown);
        ui->GoBack();
        EXPECT_EQ(window->GetCountdown(), nullptr) << "hiding kills the countdown";
    }
}

TEST_F(BattleResultFlowTest, TheChainCountdownStartsTheNextStageUnlessTheWindowIsHidden)
{
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    SetBattle(true, 13, true, true);
    DisplayOptions::get_Instance()->SetOptionBits(1u << BattleResultWindow::kAutoContinueOption);
    StartChain();
    // Starting the chain sends these two frames. They are read here because frames come back in
    // the order sent and would otherwise be taken for the countdown's request.
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/106: 05 34 35 36 37 38");
    EXPECT_EQ(NetTest::NextSentFrame(server), "5/11: 66 00 00 00");
    Result()->SetRewards(Entries({{7, 5}}), 2);

    ShowResult();
    std::vector<std::string> labels;
    for (int32_t i = 0; i < 4; ++i)
    {
        // The first step of 0.01 s brings up "in 3", and each full second after it the next text.
        // The fourth step, at 3.01 s, ends the countdown and sends the request checked below.
        DG::Tweening::DOTween::ManualUpdate(i == 0 ? 0.01f : 1.0f);
        labels.push_back(TextOf(window->repeatLabel));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"in 3", "in 2", "in 1", "t161651"}));
    EXPECT_EQ(NetTest::NextSentFrame(server), "5/11: 66 00 00 00");

    // Hidden during the countdown: it is killed and the chain does not move on.
    ui->GoBack();
    ShowResult();
    // A reopened window counts from 3 again: 1.5 s passes one whole second, hence "in 2".
    DG::Tweening::DOTween::ManualUpdate(1.5f);
    EXPECT_EQ(TextOf(window->repeatLabel), "in 2");
    ui->GoBack();
    // Long enough for the rest of the countdown, so an unchanged label shows that it was killed
    // and not merely unfinished.
    DG::Tweening::DOTween::ManualUpdate(3.0f);
    EXPECT_EQ(TextOf(window->repeatLabel), "in 2");
    // Nothing more was sent: the next frame is the one sent now.
    NetClient::Send(3, 1, false);
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/1:");

    // A dropped connection during the countdown ends it at its next step: no later text.
    ui->GoBack();
    ShowResult();
    DG::Tweening::DOTween::ManualUpdate(0.01f);
    EXPECT_EQ(TextOf(window->repeatLabel), "in 3");
    NetClient::Close();
    DG::Tweening::DOTween::ManualUpdate(1.0f);
    EXPECT_EQ(window->GetCountdown(), nullptr);
    // Three more seconds would reach the end of the countdown if it still ran, yet the label keeps
    // "in 3".
    DG::Tweening::DOTween::ManualUpdate(3.0f);
    EXPECT_EQ(TextOf(window->repeatLabel), "in 3");
}

TEST_F(BattleResultFlowTest, ALostBattleShowsTheAdviceListsAndNoStars)
{
    // The same player as the last advice case, which gives the six and two lines expected below.
    SetPlayer(25, {7, 8}, 3);
    SetBattle(false, 0, false, false);
    EffectsReady() = true;
    // Grade 3 would place three stars after a won battle, and the effects are ready, so their
    // absence comes from the loss.
    Result()->SetRewards(Entries({{8, 4}}), 3);
    // The window shows the lists it finds, so both are built before it opens.
    Result()->BuildAdviceList();
    Result()->BuildExtraList();
    ShowResult();
    EXPECT_FALSE(window->victoryPanel->get_activeSelf());
    EXPECT_TRUE(window->defeatPanel->get_activeSelf());
    EXPECT_EQ(window->defeatListA->GetLineCount(), 6);
    EXPECT_EQ(window->defeatListB->GetLineCount(), 2);
    ASSERT_EQ(GameAudioMgr::get_Instance()->GetSoundCount(), 1);
    EXPECT_EQ(GameAudioMgr::get_Instance()->GetSound(0).id, BattleResultWindow::kDefeatSound);
    Frames(10, 0.1);
    EXPECT_EQ(LiveEffects(), std::vector<std::string>{"66@0,0,0"});
}

TEST_F(BattleResultFlowTest, TheRepeatButtonFightsTheStageAgainOrGoesOnInTheChain)
{
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    auto* stages = System::ArrayOf<StageRow>::New(1);
    stages->At(0) = StageRow{};
    stages->At(0).id = 70002;
    DataMgr::get_Instance()->StoreStageRows(stages);
    // The battle's clean-up has cleared the stage it requested: the copy taken at the battle's
    // set-up names it.
    battle->SendBattleRequest(70002);
    EXPECT_EQ(NetTest::NextSentFrame(server), "5/1: 72 11 01 00");
    battle->ResetBattle();
    battle->CleanUpBattle();
    // Fatal, because with the id still set the repeat below would prove nothing about the copy.
    ASSERT_EQ(battle->GetStageId(), 0);
    SetBattle(true, 0, true, true);
    Result()->SetRewards(Entries({{7, 5}}), 2);
    ShowResult();
    // The click reaches the window through the listener its set-up wired.
    ClickRepeat();
    // A grade of 0 shows that the click closed the result before the stage is fought again.
    EXPECT_EQ(Result()->GetGrade(), 0);
    EXPECT_EQ(NetTest::NextSentFrame(server), "5/1: 72 11 01 00");

    // In an event (900, one entry a day): entered again, back to the main screen, the stage again.
    auto* events = System::ArrayOf<TimedEventRecord>::New(1);
    events->At(0).id = 900;
    events->At(0).category = 2;
    events->At(0).dailyLimit = 1;
    TimedEventTable::get_Instance()->StoreRows(events);
    PlayerDataMgr::get_Instance()->SetNibbleByte(0, 0);
    TimedActivityMgr::get_Instance()->SetEventId(900);
    // Set to a known value before each call: 0 afterwards means the result was closed, and 2 means
    // it was left alone.
    Result()->SetGrade(2);
    window->OnAgain();
    // The entry into event 900, 0x384 low byte first, has to go out before the stage request read
    // further down.
    EXPECT_EQ(NetTest::NextSentFrame(server), "19/1: 84 03 00 00");
    EXPECT_FALSE(ui->IsWindowVisible(BattleResultMgr::kWindowId));
    EXPECT_EQ(Result()->GetGrade(), 0);
    EXPECT_EQ(NetTest::NextSentFrame(server), "5/1: 72 11 01 00");

    // Without entries left: the tip, nothing sent.
    events->At(0).dailyLimit = 0;
    ShowResult();
    Result()->SetGrade(2);
    window->OnAgain();
    EXPECT_EQ(Result()->GetGrade(), 2);
    EXPECT_TRUE(ui->IsWindowVisible(BattleResultMgr::kWindowId));

    // The chain mode starts the chain's current step instead.
    TimedActivityMgr::DestroyInstance();
    StartChain();
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/106: 05 34 35 36 37 38");
    EXPECT_EQ(NetTest::NextSentFrame(server), "5/11: 66 00 00 00");
    battle->SetBattleMode(BattleResultWindow::kChainBattleMode);
    window->OnAgain();
    EXPECT_EQ(NetTest::NextSentFrame(server), "5/11: 66 00 00 00");
    // In the chain mode the result is not closed by the button, unlike the two repeats above.
    EXPECT_EQ(Result()->GetGrade(), 2);
    // A frame sent as a marker: if the button had sent anything besides 5/11, that would be read
    // before 3/1.
    NetClient::Send(3, 1, false);
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/1:");
}

TEST_F(BattleResultFlowTest, Window34HearsTheRedrawsOnlyWhileShownAndNotOnceDestroyed)
{
    SetBattle(true, 0, false, false);
    ShowResult();
    // Showing a window that is already shown must not add its listener a second time, or one
    // refresh would redraw it twice.
    window->SetVisible(true);
    EXPECT_EQ(Result()->Redraws().GetListenerCount(), 1) << "shown twice, listed once";
    ui->GoBack();
    EXPECT_EQ(Result()->Redraws().GetListenerCount(), 0);

    ShowResult();
    // Destroyed while shown, so the usual way of leaving the list, by hiding, is not taken. A
    // listener left behind would have the refresh below call into a destroyed window.
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
    EXPECT_EQ(Result()->Redraws().GetListenerCount(), 0);
    Result()->SetRewards(Entries({{301, 1}}), 1);
    Result()->RefreshWindow();
    EXPECT_EQ(Result()->GetRewardCount(), 1);
}
