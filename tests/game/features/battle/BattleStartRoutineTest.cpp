// The battle's start sequence under the routine manager, frame by frame: one own and one enemy
// formation ask for 18 model loads (the empty slots count down at once, the two units' loads
// are asked for with kind 4 and the unit as owner), the progress goes 0.3, 0.7, 1.0 and the fight
// starts only once the loads are in; with the battle kind's ninth byte set the loading screen
// shows without its argument, the progress starts at 0 and the screen fades out at the end. The
// first round entry's scene bytes, the defaults for zero ones; a battle ended while loading ends
// at the end of the sequence; a load that never answers is given up after 10 s with one line.
// The ground's load: the prefab's anchors, the root at the arena origin, and a second load that
// only puts the scenery back.
#include "game/features/battle/BattleStartRoutine.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/framework/PooledModelLoader.h"
#include "game/framework/update/LoadingStage.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/battle/rules/BattleGroundEffects.h"
#include "game/features/battle/rules/BattleRoundEntry.h"
#include "game/features/battle/rules/BattleSlotAnchors.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/LogCapture.h"
#include "game/framework/CoroutineMgr.h"
#include "tests/game/features/battle/BattleFlowFixtures.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
std::vector<std::string> g_Screen;
std::vector<System::Object*> g_LoadOwners;
std::vector<std::pair<int, int>> g_Scenes;
NuvraEngine::GameObject* g_Prefab = nullptr;

NuvraEngine::GameObject* CountLoad(PooledLoad* load)
{
    g_LoadOwners.push_back(load->GetOwner());
    return nullptr;
}

System::Collections::IEnumerator* KeepScene(uint8_t a, uint8_t b)
{
    g_Scenes.emplace_back(a, b);
    return nullptr;
}

System::Collections::IEnumerator* GivePrefab(System::String*, ObjectHolder* holder)
{
    holder->set_Value(g_Prefab);
    return nullptr;
}

class BattleStartRoutineTest : public BattleFlowTest
{
protected:
    void SetUp() override
    {
        BattleFlowTest::SetUp();
        g_Screen.clear();
        g_LoadOwners.clear();
        g_Scenes.clear();
        RequestWaitMgr::WaitWindowHost host;
        host.showLoading = [](bool flagged) { g_Screen.push_back(flagged ? "show 1" : "show"); };
        host.hideLoading = [](bool fade) { g_Screen.push_back(fade ? "fade" : "hide"); };
        RequestWaitMgr::SetWaitWindowHost(host);
        PooledModelLoader::SetMaker(BattleStartRoutine::kUnitModelKind, &CountLoad);
        BattleStartServices services;
        services.loadBattleScene = &KeepScene;
        services.defaultSceneA = 7;
        services.defaultSceneB = 9;
        BattleStartRoutine::SetServices(services);
        StoreFightTables();
        mgr->ResetBattle();
        AddFormations({{0, 0, 1, 900, 90}, {1, 0, 2, 900, 80}});
    }
    void TearDown() override
    {
        mgr->CleanUpBattle();
        BattleStartRoutine::SetServices({});
        PooledModelLoader::SetMaker(BattleStartRoutine::kUnitModelKind, nullptr);
        RequestWaitMgr::SetWaitWindowHost({});
        BattleFlowTest::TearDown();
    }
    void SetNoPrelude(bool value)
    {
        uint8_t kind[BattleMgr::kBattleKindBytes] = {};
        kind[8] = value ? 1 : 0;
        mgr->SetBattleKind(kind);
    }
    // One frame: the routines, then the manager's loaders.
    void Step(double seconds = 0.02)
    {
        Frame(seconds);
        mgr->Update();
    }
    // Frames until the sequence is over; the progress values seen on the way, each once.
    std::vector<float> RunStart(int32_t& frames)
    {
        std::vector<float> progress{mgr->GetLoadProgress()};
        for (frames = 0; mgr->IsLoading() && frames < 50; ++frames)
        {
            Step();
            if (progress.back() != mgr->GetLoadProgress())
                progress.push_back(mgr->GetLoadProgress());
        }
        return progress;
    }
};
} // namespace

TEST_F(BattleStartRoutineTest, TwoFormationsWaitForEighteenLoadsOverSeveralFrames)
{
    mgr->SetLoadProgress(0.5f);
    BattleManData* own = (*mgr->GetFormations(false))[0]->Data()[0];
    BattleManData* enemy = (*mgr->GetFormations(true))[0]->Data()[0];
    mgr->StartBattleRoutine();
    EXPECT_TRUE(mgr->IsLoading());
    EXPECT_EQ(turns->GetState(), 1);
    EXPECT_EQ(mgr->GetRoundEntryIndex(), 1);
    EXPECT_EQ(g_Screen, (std::vector<std::string>{"show 1"}));
    // Nothing placed yet: the first wave comes in at the end.
    EXPECT_EQ(mgr->GetFormationSlot(0, 0)->GetUnitId(), 0);

    int32_t frames = 0;
    std::vector<float> progress = RunStart(frames);
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 0.3f, 0.7f, 1.0f}));
    EXPECT_GE(frames, 4);
    EXPECT_FALSE(mgr->IsLoading());
    EXPECT_EQ(mgr->GetUnitsLoading(), 0);
    // One load a unit, for the unit; the 16 empty slots asked for none.
    ASSERT_EQ(g_LoadOwners.size(), 2u);
    EXPECT_EQ(g_LoadOwners[0], own);
    EXPECT_EQ(g_LoadOwners[1], enemy);
    EXPECT_EQ(mgr->GetFormationSlot(0, 0)->GetUnitId(), 1);
    EXPECT_EQ(mgr->GetLivingCount(1), 1);
    EXPECT_EQ(LoadingStage::Get(), BattleStartRoutine::kStageInWorld);
    EXPECT_EQ(g_Screen, (std::vector<std::string>{"show 1", "hide"}));
    EXPECT_EQ(mgr->GetStartRoutine(), nullptr);
    // The fight has begun: the opening with the null view ends at once.
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);
}

TEST_F(BattleStartRoutineTest, TheTurnControllersResetStopsTheRoutineItKeepsAsItsOpening)
{
    // A running routine (the start sequence, waiting for its loads) kept as the opening.
    mgr->StartBattleRoutine();
    CoroutineEx* routine = mgr->GetStartRoutine();
    ASSERT_NE(routine, nullptr);
    Frame();
    ASSERT_TRUE(routine->get_IsRunning());
    turns->SetOpeningRoutine(routine);
    turns->SetOpeningBusy(true);
    turns->SetOneShotPending(true);
    turns->Reset();
    EXPECT_EQ(turns->GetOpeningRoutine(), nullptr);
    EXPECT_FALSE(turns->GetOpeningBusy());
    EXPECT_FALSE(turns->GetOneShotPending());
    for (int32_t i = 0; i < 3; ++i)
        Step();
    EXPECT_FALSE(routine->get_IsRunning());
    // Nothing kept: stopping again is a no-op.
    turns->StopOpening();
    mgr->SetStartRoutine(nullptr);
}

TEST_F(BattleStartRoutineTest, TheModelWaitHoldsUntilTheLastLoadAnswers)
{
    mgr->StartBattleRoutine();
    // The loads are answered by the manager's loader step, which does not run here.
    for (int32_t i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(mgr->IsLoading());
    EXPECT_EQ(mgr->GetUnitsLoading(), 2);
    EXPECT_FLOAT_EQ(mgr->GetLoadProgress(), 0.3f);
    int32_t frames = 0;
    RunStart(frames);
    EXPECT_FALSE(mgr->IsLoading());
}

TEST_F(BattleStartRoutineTest, WithoutPreludeTheScreenHasNoArgumentAndFadesOut)
{
    SetNoPrelude(true);
    mgr->SetLoadProgress(0.5f);
    mgr->StartBattleRoutine();
    EXPECT_EQ(LoadingStage::Get(), BattleStartRoutine::kStageBattle);
    int32_t frames = 0;
    EXPECT_EQ(RunStart(frames), (std::vector<float>{0.0f, 0.3f, 0.7f, 1.0f}));
    EXPECT_EQ(g_Screen, (std::vector<std::string>{"show", "fade"}));
}

TEST_F(BattleStartRoutineTest, TheSceneComesFromTheFirstEntryOrTheDefaults)
{
    struct Case
    {
        uint8_t a, b;
        std::pair<int, int> loaded;
    };
    const Case cases[] = {{0, 0, {7, 9}}, {3, 4, {3, 4}}, {3, 0, {3, 9}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.a) * 10 + c.b);
        g_Scenes.clear();
        mgr->GetRoundEntries()->Clear();
        BattleRoundEntry entry{};
        entry.sceneA = c.a;
        entry.sceneB = c.b;
        mgr->AddRoundEntry(entry);
        mgr->StartBattleRoutine();
        mgr->FinishStartInPlace();
        EXPECT_EQ(g_Scenes, (std::vector<std::pair<int, int>>{c.loaded}));
        mgr->ResetBattle();
        AddFormations({{0, 0, 1, 900, 90}, {1, 0, 2, 900, 80}});
    }
}

TEST_F(BattleStartRoutineTest, TheStartInPlacePlaysTheWholeSequenceWithoutARoutineLeftWaiting)
{
    const int32_t routines = CoroutineMgr::get_Count();
    // The start of a driver without frames, twice: each leaves no record waiting for a frame.
    for (int32_t battle = 0; battle < 2; ++battle)
    {
        SCOPED_TRACE(battle);
        g_Screen.clear();
        g_Scenes.clear();
        EXPECT_TRUE(mgr->StartBattleInPlace());
        EXPECT_EQ(CoroutineMgr::get_Count(), routines);
        EXPECT_EQ(mgr->GetStartRoutine(), nullptr);
        EXPECT_FALSE(mgr->IsLoading());
        EXPECT_TRUE(mgr->IsBattleStarted());
        EXPECT_EQ(g_Scenes, (std::vector<std::pair<int, int>>{{7, 9}}));
        EXPECT_EQ(g_Screen, (std::vector<std::string>{"show 1", "hide"}));
        EXPECT_EQ(mgr->GetFormationSlot(0, 0)->GetUnitId(), 1);
        EXPECT_EQ(mgr->GetLivingCount(1), 1);
        EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);
        mgr->CleanUpBattle();
        mgr->ResetBattle();
        AddFormations({{0, 0, 1, 900, 90}, {1, 0, 2, 900, 80}});
    }
}

TEST_F(BattleStartRoutineTest, ABattleEndedWhileLoadingEndsWhenTheSequenceDoes)
{
    mgr->StartBattleRoutine();
    mgr->ForceEnd(2, 0);
    // EndBattle while loading only marks the end.
    mgr->EndBattle();
    EXPECT_TRUE(mgr->IsBattleStarted());
    int32_t frames = 0;
    RunStart(frames);
    EXPECT_FALSE(mgr->IsBattleStarted());
    EXPECT_FALSE(mgr->IsInBattle());
    ASSERT_NE(mgr->GetLastResultLine(), nullptr);
    EXPECT_EQ(System::String::ToUtf8(mgr->GetLastResultLine()).rfind("Battle: stage 0 result 2 ", 0), 0u);
}

TEST_F(BattleStartRoutineTest, ALoadThatNeverAnswersIsGivenUpAfterTenSeconds)
{
    LogCapture log;
    mgr->StartBattleRoutine();
    for (int32_t i = 0; i < 10 && mgr->GetUnitsLoading() == 0; ++i)
        Frame();
    ASSERT_EQ(mgr->GetUnitsLoading(), 2);
    // A load lost on the way: the count never reaches 0.
    mgr->SetUnitsLoading(mgr->GetUnitsLoading() + 1);
    const float start = NuvraEngine::Time::get_time();
    int32_t frames = 0;
    while (mgr->IsLoading() && frames < 200)
    {
        Step(0.25);
        ++frames;
    }
    EXPECT_FALSE(mgr->IsLoading());
    const float waited = NuvraEngine::Time::get_time() - start;
    EXPECT_GE(waited, 10.0f);
    EXPECT_LE(waited, 10.6f);
    size_t lines = 0;
    for (const CapturedMessage& m : log.Messages())
        lines += m.text.find("Battle start: the unit models' load did not finish within 10 s") != std::string::npos;
    EXPECT_EQ(lines, 1u);
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);
}

TEST_F(BattleStartRoutineTest, TheGroundLoadsItsPrefabsAnchorsOnceAndThenOnlyResetsTheScenery)
{
    g_Prefab = NewObject("prefab");
    NewObject("SlotA1", g_Prefab);
    BattleStartServices services;
    services.loadPrefab = &GivePrefab;
    BattleStartRoutine::SetServices(services);
    BattleGroundEffects* ground = mgr->GetGroundEffects();
    System::Collections::IEnumerator* load = ground->LoadRoutine();
    int32_t steps = 0;
    while (load->MoveNext() && steps < 10)
        ++steps;
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(ground->IsLoaded());
    ASSERT_TRUE(NuvraEngine::Object::op_Implicit(ground->GetAnchors()));
    // Collected by the load, before the component's own start: the units' models are placed under
    // them the step after.
    NuvraEngine::GameObject* first = ground->GetAnchors()->GetAnchor(0, 0);
    ASSERT_TRUE(NuvraEngine::Object::op_Implicit(first));
    EXPECT_EQ(System::String::ToUtf8(first->get_name()), "SlotA1");
    NuvraEngine::GameObject* root = ground->GetRoot();
    EXPECT_EQ(root->get_transform()->get_parent(), mgr->get_CachedTransform());
    EXPECT_FLOAT_EQ(root->get_transform()->get_position().x, mgr->GetArenaOrigin().x);
    EXPECT_EQ(ground->GetAnchors()->get_transform()->get_parent(), root->get_transform());
    NuvraEngine::GameObject* scenery = ground->GetSceneryRoot();
    ASSERT_TRUE(NuvraEngine::Object::op_Implicit(scenery));
    EXPECT_EQ(scenery->get_transform()->get_parent(), root->get_transform());

    scenery->get_transform()->set_localPosition(NuvraEngine::Vector3{0.0f, 0.0f, -22.5f});
    BattleSlotAnchors* anchors = ground->GetAnchors();
    EXPECT_FALSE(ground->LoadRoutine()->MoveNext());
    EXPECT_FLOAT_EQ(scenery->get_transform()->get_localPosition().z, 0.0f);
    EXPECT_EQ(ground->GetAnchors(), anchors);
    g_Prefab = nullptr;
}
