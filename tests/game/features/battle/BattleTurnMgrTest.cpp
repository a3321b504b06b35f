// The turn controller with the null view: the command countdown, the end of a battle (result
// byte 3, a simultaneous wipe-out), pausing, an automatic battle played to its end in frames and
// the in-battle flag around it; the battle's own event scripts (the deferred starts, a unit's
// death script, the tactic's battle script) through the battle gate; the battle result reset by
// a new battle, told of its end and left when the next battle loads.
#include "game/data/TableParser.h"
#include "game/script/EventConditionTable.h"
#include "game/script/EventScriptMgr.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battle/ScriptTweenPlayer.h"
#include "game/features/battle/rules/BattlePlayerEntry.h"
#include "game/features/battle/rules/FightInfo.h"
#include "game/features/battle/rules/RoundCommandList.h"
#include "game/features/battleresult/BattleResultMgr.h"
#include "game/features/battleresult/views/BattleResultWindow.h"
#include "game/features/events/GameEventHub.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/runtime/GarbageCollector.h"
#include "game/features/scene/SceneMgr.h"
#include "tests/game/features/battle/BattleFlowFixtures.h"
#include "tools/tables/EventScriptTableWriter.h"

#include <string>

namespace
{
std::vector<std::string> g_Actions;

void KeepAction(const sFightInfo& info)
{
    g_Actions.push_back(std::to_string(info.actions[0].actorSide) + ":" + std::to_string(info.actions[0].actorSlot) +
                        " " + std::to_string(info.actions[0].skill.id));
}

const std::vector<LineUpUnit> kThreeAgainstThree = {
    {0, 0, 1, 2400, 120, 3, 420}, {0, 1, 2, 2000, 90, 2, 380}, {0, 4, 3, 2600, 70, 2, 350},
    {1, 0, 4, 2200, 110, 3, 400}, {1, 2, 5, 2100, 95, 2, 390}, {1, 4, 6, 2500, 60, 2, 360},
};

class BattleTurnMgrTest : public BattleFlowTest
{
protected:
    void StartAutoBattle(const std::vector<LineUpUnit>& units)
    {
        StoreFightTables();
        uint8_t kind[BattleMgr::kBattleKindBytes] = {};
        kind[6] = 2;
        mgr->SetBattleKind(kind);
        mgr->ResetBattle();
        AddFormations(units);
        mgr->StartBattleRoutine();
        mgr->FinishStartInPlace();
    }
};

TEST_F(BattleTurnMgrTest, TheManagersResetClearsTheRoundAndThePreviousStateOnly)
{
    StartAutoBattle(kThreeAgainstThree);
    turns->Tick(1.0f);
    ASSERT_EQ(turns->GetRound(), 1);
    ASSERT_EQ(turns->GetState(), BattleTurnMgr::kCommandPhase);
    ASSERT_NE(turns->GetPreviousState(), 0);
    mgr->ResetBattle();
    EXPECT_EQ(turns->GetRound(), 0);
    EXPECT_EQ(turns->GetPreviousState(), 0);
    EXPECT_EQ(mgr->GetRoundNumber(), 0);
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kCommandPhase);
}

TEST_F(BattleTurnMgrTest, TheCountdownFrom16Shows15To1AndEndsTheInput)
{
    StoreFightTables();
    mgr->ResetBattle();
    AddFormations(kThreeAgainstThree);
    mgr->StartBattleRoutine();
    mgr->FinishStartInPlace();
    ASSERT_EQ(turns->GetState(), BattleTurnMgr::kResolving);
    turns->Tick(1.0f);
    ASSERT_EQ(turns->GetState(), BattleTurnMgr::kCommandPhase);
    EXPECT_EQ(turns->GetRound(), 1);
    // The battle window's countdown label shows the same numbers.
    auto* window = NewObject("battle window")->AddComponent<BattleWindow>();
    auto* label = NewObject("countdown")->AddComponent<NuvraEngine::UI::Text>();
    window->SetCountdownLabel(label);
    mgr->SetBattleWindow(window);
    mgr->ScreenChanges().AddListener(window);
    std::vector<int32_t> shown;
    std::vector<std::string> labels;
    while (turns->GetState() == BattleTurnMgr::kCommandPhase && shown.size() < 40)
    {
        turns->Tick(1.0f);
        if (turns->GetState() == BattleTurnMgr::kCommandPhase)
        {
            shown.push_back(turns->GetCountdownShown());
            labels.push_back(System::String::ToUtf8(label->get_text()));
        }
    }
    mgr->ScreenChanges().RemoveListener(window);
    mgr->SetBattleWindow(nullptr);
    const std::vector<int32_t> expected = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    EXPECT_EQ(shown, expected);
    std::vector<std::string> expectedLabels;
    for (int32_t n : expected)
        expectedLabels.push_back(std::to_string(n));
    EXPECT_EQ(labels, expectedLabels);
    // The player gave no command: the round is resolved on the rules' own choice.
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);
    EXPECT_EQ(turns->GetPreviousState(), BattleTurnMgr::kCommandPhase);
}

std::vector<std::pair<int32_t, int32_t>> g_SideAnimations;

TEST_F(BattleTurnMgrTest, ResultByte3EndsOnTheNextFrameWithoutTheVictoryWait)
{
    struct Case
    {
        uint8_t result;
        float factor;
        int32_t frames;
        // The side that plays the victory animation; -1: none.
        int32_t cheering;
    };
    // Frame 1 arms the countdown, frame 2 starts it (result 3: at 0), the last one finishes.
    const Case cases[] = {{3, 0.8f, 3, -1}, {1, 0.8f, 2 + 20 + 1, 0}, {2, 1.0f, 2 + 25 + 1, 1}, {0, 0.8f, 2 + 20 + 1, -1}};
    BattleTurnMgr::SetSideAnimator([](int32_t side, int32_t kind) { g_SideAnimations.emplace_back(side, kind); });
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.result));
        g_SideAnimations.clear();
        StartAutoBattle(kThreeAgainstThree);
        NuvraEngine::GameObject* marker = NewObject("ground marker");
        mgr->GetGroundEffects()->SetMarkers(marker, nullptr);
        mgr->SetScripted(true);
        turns->SetTimeFactor(c.factor);
        mgr->ForceEnd(c.result, 0);
        ASSERT_EQ(turns->GetState(), BattleTurnMgr::kBattleOver);
        int32_t frames = 0;
        while (mgr->IsBattleStarted() && frames < 100)
        {
            turns->Tick(0.1f);
            ++frames;
        }
        // A few hundredths either way: the countdown is a float.
        EXPECT_NEAR(frames, c.frames, 1);
        EXPECT_FALSE(mgr->IsInBattle());
        EXPECT_FALSE(marker->get_activeSelf());
        const std::vector<std::pair<int32_t, int32_t>> cheered =
            c.cheering < 0 ? std::vector<std::pair<int32_t, int32_t>>{} : std::vector<std::pair<int32_t, int32_t>>{{c.cheering, 6}};
        EXPECT_EQ(g_SideAnimations, cheered);
    }
    BattleTurnMgr::SetSideAnimator(nullptr);
}

TEST_F(BattleTurnMgrTest, BothSidesEmptiedInOneActionStillEndWithTheResultUnchanged)
{
    StartAutoBattle(kThreeAgainstThree);
    mgr->SetBattleResult(0);
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t slot = 0; slot < 9; ++slot)
            mgr->GetFormationSlot(side, slot)->SetHp(0);
    turns->Step();
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kBattleOver);
    EXPECT_EQ(mgr->GetBattleResult(), 0);

    // One side left: its result.
    StartAutoBattle(kThreeAgainstThree);
    for (int32_t slot = 0; slot < 9; ++slot)
        mgr->GetFormationSlot(1, slot)->SetHp(0);
    EXPECT_TRUE(BattleTurnMgr::CheckBattleOver());
    EXPECT_EQ(mgr->GetBattleResult(), 1);
}

TEST_F(BattleTurnMgrTest, AScriptsSequenceHoldsTheFightWhileItPlays)
{
    StartAutoBattle(kThreeAgainstThree);
    ASSERT_EQ(turns->GetState(), BattleTurnMgr::kResolving);
    ScriptTweenPlayer* player = ScriptTweenPlayer::get_Instance();
    // Built but not played: the next update starts it and holds.
    player->AddObjectStep(DG::Tweening::DOTween::Sequence()->AppendInterval(0.5f));
    turns->Tick(0.1f);
    EXPECT_TRUE(player->IsPlaying());
    turns->Tick(0.1f);
    EXPECT_EQ(turns->GetRound(), 0);
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);
    for (int32_t i = 0; i < 6; ++i)
        DG::Tweening::DOTween::ManualUpdate(0.125f);
    EXPECT_FALSE(player->IsPlaying());
    turns->Tick(0.1f);
    EXPECT_EQ(turns->GetRound(), 1);
    ScriptTweenPlayer::DestroyInstance();
    DG::Tweening::DOTween::KillAll();
}

TEST_F(BattleTurnMgrTest, PausingHoldsTheFightUnlessTheServerPacesIt)
{
    StartAutoBattle(kThreeAgainstThree);
    turns->Pause();
    turns->Tick(0.1f);
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);
    EXPECT_EQ(turns->GetRound(), 0);
    // A server-paced battle steps on: its empty first queue asks the server for the round.
    mgr->SetServerPaced(true);
    turns->Tick(0.1f);
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kWaitingForServer);
    turns->Resume();
    EXPECT_FALSE(turns->GetPaused());
}

TEST_F(BattleTurnMgrTest, TheInBattleFlagHoldsFromTheStartToTheCleanUpAlsoWhenTheSceneIsLeft)
{
    EXPECT_FALSE(mgr->IsInBattle());
    StartAutoBattle(kThreeAgainstThree);
    EXPECT_TRUE(mgr->IsInBattle());
    // Leaving for the main screen runs the battle's clean-up.
    SceneMgr::ReturnToMainScreen();
    EXPECT_FALSE(mgr->IsInBattle());
    EXPECT_FALSE(mgr->IsBattleStarted());
    EXPECT_EQ(mgr->GetFormationSlot(0, 0)->GetUnitId(), 0);
    StartAutoBattle(kThreeAgainstThree);
    EXPECT_TRUE(mgr->IsInBattle());
    mgr->CleanUpBattle();
    EXPECT_FALSE(mgr->IsInBattle());
    EXPECT_EQ(turns->GetTurnQueue()->GetCount(), 0);
}

TEST_F(BattleTurnMgrTest, AnAutomaticBattleRunsToItsEndInFramesTheSameWayTwice)
{
    std::vector<std::string> runs[2];
    uint8_t results[2] = {};
    for (int32_t run = 0; run < 2; ++run)
    {
        g_Actions.clear();
        BattleTurnMgr::SetActionSink(&KeepAction);
        StartAutoBattle(kThreeAgainstThree);
        EXPECT_TRUE(mgr->IsInBattle());
        mgr->SetScripted(true);
        const int32_t frames = RunToEnd();
        EXPECT_LT(frames, 20000);
        EXPECT_FALSE(mgr->IsBattleStarted());
        EXPECT_FALSE(mgr->IsInBattle());
        results[run] = mgr->GetBattleResult();
        runs[run] = g_Actions;
        EXPECT_GT(turns->GetPresentedCount(), 0);
        // The next run starts from the same seed and the same records.
        PlayerDataMgr::get_Instance()->SetBattleSeed({1, 5, 3});
    }
    EXPECT_TRUE(results[0] == 1 || results[0] == 2);
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(runs[0], runs[1]);
    ASSERT_GE(runs[0].size(), 6u);
    // The first round in speed order: 120, 110, 95, 90, 70, 60.
    EXPECT_EQ(runs[0][0].substr(0, 3), "0:0");
    EXPECT_EQ(runs[0][1].substr(0, 3), "1:0");
    EXPECT_EQ(runs[0][2].substr(0, 3), "1:2");
    BattleTurnMgr::SetActionSink(nullptr);
}
} // namespace

namespace
{
std::vector<int32_t> g_SceneEvents;
void HearSceneEvent(int32_t kind)
{
    g_SceneEvents.push_back(kind);
}

TEST_F(BattleTurnMgrTest, TheBattleResultIsResetByANewBattleToldOfItsEndAndLeftWhenTheNextLoads)
{
    BattleResultMgr::DestroyInstance();
    GameEventHub::DestroyInstance();
    SceneMgr::DestroyInstance();
    UIMgr::ResetStatics();
    UIMgr::ClearNavigationStack();
    UIMgr* ui = UIMgr::Attach(NewObject("ui"));
    for (int32_t id : {BattleMgr::kBattleWindowId, BattleResultMgr::kWindowId})
    {
        NuvraEngine::GameObject* holder = NewObject("window");
        holder->SetActive(false);
        WindowBase* window = id == BattleResultMgr::kWindowId ? holder->AddComponent<BattleResultWindow>()
                                                              : holder->AddComponent<WindowBase>();
        ASSERT_TRUE(ui->RegisterWindow(id, window));
    }
    g_SceneEvents.clear();
    GameEventHub::get_Instance()->AddSceneListener(static_cast<SceneEventCallback*>(
        System::Delegate::Of<&HearSceneEvent>(Runtime::ClassOf<SceneEventCallback>(), nullptr)));
    SceneMgr::get_Instance()->SetSceneKind(1, false);
    BattleResultMgr* result = BattleResultMgr::get_Instance();
    auto* rewards = System::ArrayOf<RewardEntry>::New(2);
    rewards->At(0) = RewardEntry{8, 4};
    rewards->At(1) = RewardEntry{6, 10};

    // A new battle drops the last one's rewards; a result not on show stays where it is.
    result->SetRewards(rewards, 3);
    StartAutoBattle(kThreeAgainstThree);
    EXPECT_EQ(result->GetRewardCount(), 0);
    EXPECT_EQ(result->GetFirstTotal(), 0);
    EXPECT_EQ(result->GetGrade(), 3);
    ASSERT_EQ(SceneMgr::get_Instance()->get_SceneKind(), BattleResultMgr::kBattleViewKind);

    // Its end (mode 0: no advice page) goes back to the world from the battle window.
    ASSERT_TRUE(ui->IsWindowVisible(BattleMgr::kBattleWindowId));
    mgr->SetScripted(true);
    RunToEnd();
    ASSERT_FALSE(mgr->IsBattleStarted());
    EXPECT_FALSE(ui->IsWindowVisible(BattleMgr::kBattleWindowId));
    EXPECT_EQ(SceneMgr::get_Instance()->get_SceneKind(), 1);
    EXPECT_EQ(g_SceneEvents, std::vector<int32_t>{BattleResultMgr::kResultDoneEvent});

    // A result still on show when the next battle loads is left through its window's leave.
    ui->OpenWindow(BattleResultMgr::kWindowId, System::ArrayOf<int32_t>::New(0));
    result->SetRewards(rewards, 3);
    StartAutoBattle(kThreeAgainstThree);
    EXPECT_FALSE(ui->IsWindowVisible(BattleResultMgr::kWindowId));
    EXPECT_EQ(result->GetGrade(), 0);
    mgr->CleanUpBattle();
    UIMgr::ResetStatics();
    UIMgr::ClearNavigationStack();
    SceneMgr::DestroyInstance();
    GameEventHub::DestroyInstance();
    BattleResultMgr::DestroyInstance();
}

TEST_F(BattleTurnMgrTest, LeavingTheBattleScreenResetsSpeedAndAutoThenCleansUp)
{
    StartAutoBattle(kThreeAgainstThree);
    auto* window = NewObject("battle window")->AddComponent<BattleWindow>();
    mgr->SetBattleWindow(window);
    mgr->ScreenChanges().AddListener(window);
    turns->SetTimeFactor(0.5f);
    turns->SetAutoCommand(true);
    mgr->ExitBattleUi();
    EXPECT_EQ(turns->GetTimeFactor(), 0.8f);
    EXPECT_FALSE(turns->GetAutoCommand());
    EXPECT_FALSE(mgr->IsBattleStarted());
    EXPECT_FALSE(mgr->IsInBattle());
    mgr->ScreenChanges().RemoveListener(window);
    mgr->SetBattleWindow(nullptr);
}

TEST_F(BattleTurnMgrTest, AComponentParentedToTheBattleHangsUnderTheManager)
{
    auto* card = NewObject("card")->AddComponent<BattleWindow>();
    BattleTurnMgr::ParentToBattle(card);
    EXPECT_EQ(card->get_transform()->get_parent(), mgr->get_transform());
    BattleTurnMgr::ParentToBattle(nullptr);
}

TEST(BattleValueTypes, ThoseHoldingReferencesAreScannedByTheCollector)
{
    // An array of a value type the collector takes for pointer-free is not scanned: the lists
    // and texts its elements hold would be collected while they are still in use.
    EXPECT_FALSE(Runtime::ClassOf<FightTargetResult>()->IsPointerFree());
    EXPECT_FALSE(Runtime::ClassOf<EffectLine>()->IsPointerFree());
    EXPECT_FALSE(Runtime::ClassOf<StoredUnitRecord>()->IsPointerFree());
    EXPECT_FALSE(Runtime::ClassOf<BattlePlayerEntry>()->IsPointerFree());
    EXPECT_TRUE(Runtime::ClassOf<RoundCommand>()->IsPointerFree());
}

TEST_F(BattleTurnMgrTest, ResolvedActionsSurviveACollectionWhileTheyWait)
{
    StoreFightTables();
    PlaceLineUp(kThreeAgainstThree);
    turns->BuildTurnOrder();
    turns->ResolveNext();
    ASSERT_EQ(turns->GetResults()->GetCount(), 1);
    Runtime::GarbageCollector::Collect();
    // Fresh allocations that would reuse collected lists.
    for (int32_t i = 0; i < 1000; ++i)
        Runtime::New<BattleTurnMgr::List<FightTargetResult>>()->Add(FightTargetResult{});
    const sFightInfo& info = (*turns->GetResults())[0]->info;
    ASSERT_NE(info.actions[0].targets, nullptr);
    ASSERT_EQ(info.actions[0].targets->GetCount(), 1);
    EXPECT_EQ((*info.actions[0].targets)[0].side, 1);
    EXPECT_GT((*info.actions[0].targets)[0].damage, 0u);
}

// The scripts the battle starts: each one's only condition (slot 599) notes the start and ends the
// run, so the manager is free again for the next.
constexpr int32_t kNoteSlot = 599;
std::vector<std::string> g_Starts;

bool NoteStart(System::Object*, EventScriptRun& run, System::ArrayOf<int32_t>*)
{
    g_Starts.push_back(std::to_string(run.trigger.scriptId) + " face " + std::to_string(run.trigger.source) + " kind " +
                       std::to_string(run.trigger.kind) + " character " + std::to_string(run.trigger.ownerId));
    // Script 904 queues another start while the deferred starts run (as a death inside it would).
    if (run.trigger.scriptId == 904)
        BattleTurnMgr::get_Instance()->QueueScript(nullptr, 900, 5);
    run.result = EventScriptRun::kEnd;
    return false;
}

void StoreNotingScripts(const std::vector<std::pair<int32_t, uint8_t>>& scripts)
{
    std::vector<EventScriptSpec> specs;
    for (const auto& [id, kind] : scripts)
        specs.push_back({id, kind, {{0, 0, 255, 255, 255, 255}}, {{kNoteSlot}}, {}});
    const std::vector<uint8_t> table = WriteEventScriptTable(specs);
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(table.size()));
    std::copy(table.begin(), table.end(), bytes->Data());
    DataMgr::get_Instance()->StoreEventScriptRows(TableParser::LoadDataTable01(bytes));
}

TEST_F(BattleTurnMgrTest, TheBattlesOwnScriptsStartInTheBattleAndOthersStayRefused)
{
    // Installed once for the whole run (a slot keeps its first handler).
    EventConditionTable::InstallHandler(kNoteSlot, &NoteStart);
    EventScriptMgr::DestroyInstance();
    g_Starts.clear();
    StoreNotingScripts({{900, 3}, {901, 4}, {902, 2}, {904, 3}});
    StartAutoBattle(kThreeAgainstThree);
    ASSERT_TRUE(mgr->IsInBattle());
    EventScriptMgr* scripts = EventScriptMgr::get_Instance();

    // The ordinary gate is closed in a battle; the battle's gate takes only kinds 3 and 4.
    scripts->Start(nullptr, 902, 1, 2, 0);
    scripts->Start(nullptr, 900, 1, 3, 0);
    scripts->StartBattleScript(nullptr, 902, 1, 2, 0);
    EXPECT_TRUE(g_Starts.empty());

    // A unit's death queues its death script (record offset 20) with its slot; the next update
    // starts it with face flag 1 and kind 3, once however often the dead unit is hit.
    BattleManData* unit = mgr->GetFormationSlot(1, 2);
    BattleUnitState record = unit->GetRecord();
    record.valueB = 900;
    unit->SetRecord(record);
    unit->TakeDamage(static_cast<int32_t>(unit->GetHp()));
    unit->TakeDamage(5);
    ASSERT_EQ(turns->GetDeferredActions()->GetCount(), 1);
    EXPECT_TRUE(g_Starts.empty());
    turns->Tick(0.1f);
    EXPECT_EQ(turns->GetDeferredActions()->GetCount(), 0);
    EXPECT_EQ(g_Starts, std::vector<std::string>{"900 face 1 kind 3 character 2"});
    EXPECT_FALSE(turns->GetOneShotPending());

    // A start for one script needs the one-shot flag (or state 1); the battle script a request.
    g_Starts.clear();
    turns->TryScriptFor(nullptr, 900, 1, 3, 0);
    BattleTacticRow tactic = mgr->GetTactic(true);
    tactic.value2 = 901;
    mgr->SetTactic(true, tactic);
    turns->TryBattleScript();
    EXPECT_TRUE(g_Starts.empty());
    turns->TryBattleScriptNow();
    EXPECT_EQ(g_Starts, std::vector<std::string>{"901 face 2 kind 4 character 0"});
    EXPECT_FALSE(turns->GetScriptCheckRequested());

    // A start queued while the deferred starts run is kept for the next update, not cleared.
    g_Starts.clear();
    turns->QueueScript(nullptr, 904, 1);
    turns->Tick(0.1f);
    ASSERT_EQ(turns->GetDeferredActions()->GetCount(), 1);
    turns->Tick(0.1f);
    EXPECT_EQ(g_Starts, (std::vector<std::string>{"904 face 1 kind 3 character 1", "900 face 1 kind 3 character 5"}));

    EventScriptMgr::DestroyInstance();
}
TEST_F(BattleTurnMgrTest, TheTacticsBattleScriptIsTriedAtTheOpeningAndAtEveryRound)
{
    EventConditionTable::InstallHandler(kNoteSlot, &NoteStart);
    EventScriptMgr::DestroyInstance();
    g_Starts.clear();
    StoreNotingScripts({{905, 4}});
    StoreFightTables();
    BattleTableWriter::StoreTactics({{1, {1}, 905}});
    mgr->ResetBattle();
    AddFormations(kThreeAgainstThree);
    mgr->StartBattleRoutine();
    mgr->FinishStartInPlace();
    // The start's script step ran before the wave's tactics were chosen (none named yet); the
    // opening's finish tries the chosen tactic's script.
    EXPECT_EQ(g_Starts, std::vector<std::string>{"905 face 2 kind 4 character 0"});
    turns->Tick(0.1f);
    ASSERT_EQ(turns->GetRound(), 1);
    EXPECT_EQ(g_Starts.size(), 2u);
    EventScriptMgr::DestroyInstance();
}

} // namespace
