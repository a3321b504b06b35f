// The scene change: the same scene only re-places the main actor, another scene resets the world
// in order and reports its arrival with 2/2, a map without a row keeps the scene on show, a second
// change waits for the first, leaving to no scene; the camera placements; the group-2 messages
// of the scene manager, one table of (body, state after) per message.
#include "engine/gfx/lighting/Light.h"
#include "engine/scripting/api/core/GameObject.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/HeadLabel.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Light.h"
#include "game/data/DataMgr.h"
#include "game/data/loading/MapTableRoutine.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/MapRow.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/LoadingStage.h"
#include "game/net/NetClient.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/HudNotice.h"
#include "game/features/account/AccountStore.h"
#include "game/features/objectives/GuideGate.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/features/scene/SceneEnterRoutine.h"
#include "game/features/scene/SceneHandlers.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/scene/SceneTeamRegistry.h"
#include "game/features/progress/ProgressListMgr.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorHandlers.h"
#include "game/world/scene/SceneActorMgr.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "game/features/events/GameEventHub.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "game/world/actors/FollowCamera.h"
#include "game/world/actors/PlayerMoveController.h"
#include "game/world/actors/IntroStaging.h"
#include "game/world/effects/EffectAsset.h"
#include "game/world/effects/SceneFx.h"
#include "game/world/scene/MapObjectMgr.h"
#include "game/world/scene/SceneAreaMgr.h"
#include "game/world/scene/SceneModelMgr.h"
#include "game/world/scene/SceneObjectHandlers.h"
#include "game/world/scene/SceneObjectMgr.h"
#include "game/world/scene/SceneUnitTable.h"
#include "game/world/scene/SceneTriggerMgr.h"
#include "game/world/scene/WorldCellMgr.h"
#include "game/features/battleresult/BattleResultMgr.h"
#include "game/script/EventScriptMgr.h"
#include "game/world/scene/ModelAssetCache.h"
#include "game/world/stages/ModelSlotMgr.h"
#include "game/world/stages/ModelSlotRequest.h"
#include "game/world/stages/RoleStage.h"
#include "game/world/stages/TitleStage.h"
#include "game/world/startup/SceneResetWiring.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include <functional>
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace
{
// One log shared by the step, placement and camera recorders, which are plain functions without a
// fixture to write to. The order of its entries is the order in which the scene manager called its
// hooks, so the tests compare it whole or look at its front and back. It lives across tests, and
// the fixture's constructor empties it.
std::vector<std::string>& Log()
{
    static std::vector<std::string> s_Log;
    return s_Log;
}

// A reset step is called without an argument, so the step's number has to be part of the function
// itself: each N gives a separate function, and RecordStep<3> logs "step 3".
template <int N>
void RecordStep()
{
    Log().push_back("step " + std::to_string(N));
}

// Expands to one SetResetStep call per index of the sequence, in rising order. Made from
// SceneResetStep::Count, the sequence runs from 0 to Count - 1, so a step added to the enum before
// Count gets its recorder without a change here.
template <int... I>
void InstallSteps(std::integer_sequence<int, I...>)
{
    (SceneMgr::SetResetStep(static_cast<SceneResetStep>(I), &RecordStep<I>), ...);
}

// Logs the arrival as the scene manager hands it over, already reduced from the request's number:
// a request with 2500 at (3, 4) is logged as "place 2 3 4". The casts to int drop the fraction, so
// tests that compare this text need whole coordinates.
void RecordPlace(uint32_t arrival, float x, float z)
{
    Log().push_back("place " + std::to_string(arrival) + " " + std::to_string(static_cast<int>(x)) + " " +
                    std::to_string(static_cast<int>(z)));
}

// std::to_string prints a float with six decimals, so a near clip of 0.3 is logged as "camera
// 0.300000"; a test has to compare with exactly that text.
void RecordCamera(const SceneCameraPlacement& placement)
{
    Log().push_back("camera " + std::to_string(placement.nearClip));
}

// Init runs before the fields are set. A row made here has its values9 array, which the fixture
// writes into for map 9001, while the camera test gives its plain MapRow an array by hand. setId
// decides the scene kind (99 and below is the open world, 100 and above a small scene), and
// sceneSettings names the MapSceneRow to use.
MapRow Row(uint16_t id, uint8_t setId, uint16_t sceneSettings)
{
    MapRow row{};
    row.Init(0);
    row.id = id;
    row.value4 = setId;
    row.sceneId = sceneSettings;
    return row;
}

System::String* T(const char* text)
{
    return System::String::NewUtf8(text);
}

// Fixture with a fresh scene manager whose world is replaced by recorders. Its maps share settings
// row 7: map 20 has set 3 and so is an open-world scene, map 21 has set 100 and is a small scene,
// and map 9001 carries the extra entry that the camera placement looks at. A test enters a scene
// with EnterScene and steps the returned routine itself, so it can look at the state between two
// frames.
class SceneChangeTest : public ApiTest
{
protected:
    SceneChangeTest()
    {
        // The managers of an earlier test go first; otherwise its scene value, kind and player
        // flags would decide whether an entry counts as a change and whether the guide is pending.
        SceneMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        Log().clear();
        InstallSteps(std::make_integer_sequence<int, static_cast<int>(SceneResetStep::Count)>());
        SceneWorldHooks hooks;
        hooks.placeMainActor = &RecordPlace;
        hooks.placeCamera = &RecordCamera;
        SceneMgr::SetWorldHooks(hooks);
        auto* rows = System::ArrayOf<MapRow>::New(3);
        rows->At(0) = Row(20, 3, 7);
        rows->At(1) = Row(21, 100, 7);
        rows->At(2) = Row(9001, 3, 7);
        rows->At(2).values9->At(0) = 1;
        DataMgr::get_Instance()->StoreMapRows(rows);
        auto* settings = System::ArrayOf<MapSceneRow>::New(1);
        settings->At(0) = MapSceneRow{};
        settings->At(0).id = 7;
        // Rules are counted from 1 and bits from 0, so rule 18 is bit 17. The line messages choose
        // their text by this rule, and MapRule18 reads it once a map with settings row 7 is
        // entered.
        settings->At(0).sceneFlags = 1u << 17; // rule 18
        DataMgr::get_Instance()->StoreMapSceneRows(settings);
        scene = SceneMgr::get_Instance();
    }
    // The reset steps and world hooks are static and outlive the manager, so they are taken out by
    // hand; a recorder left installed would go on logging in tests of other fixtures. Routines are
    // stopped and the connection closed before the managers they work with are destroyed.
    ~SceneChangeTest() override
    {
        CoroutineMgr::StopAll();
        NetClient::Close();
        for (int32_t i = 0; i < static_cast<int32_t>(SceneResetStep::Count); ++i)
            SceneMgr::SetResetStep(static_cast<SceneResetStep>(i), nullptr);
        SceneMgr::SetWorldHooks({});
        SceneMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }

    // Steps the routine to its end; the number of frames it asked for.
    static int32_t RunToEnd(SceneEnterRoutine* routine)
    {
        int32_t frames = 0;
        // MoveNext comes first in the condition, so a routine that ends at once gives 0 frames.
        // One that never ends is stepped 101 times and gives 100 instead of hanging the run; the
        // limit itself fails nothing, and the test's later expectations have to notice it.
        while (routine->MoveNext() && frames < 100)
            ++frames;
        return frames;
    }

    // The log that a complete reset leaves: each step once, in the order of the enum. It also pins
    // the enum's order, since the recorders log the enum's values.
    static std::vector<std::string> AllSteps()
    {
        std::vector<std::string> steps;
        for (int32_t i = 0; i < static_cast<int32_t>(SceneResetStep::Count); ++i)
            steps.push_back("step " + std::to_string(i));
        return steps;
    }

    SceneMgr* scene = nullptr;
};

TEST_F(SceneChangeTest, TheSameSceneAndLineOnlyReplacesTheMainActor)
{
    scene->SetSceneValue(20);
    scene->SetLines(1, nullptr);
    // Set by hand so the test can see that the short path clears it too. If it stayed set after a
    // mere re-placing, the scene would count as changing with no entry left to end it.
    scene->SetSceneChanging(true);
    EXPECT_EQ(RunToEnd(scene->EnterScene(20, 1, 2500, false, 3.0f, 4.0f)), 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"place 2 3 4"}));
    EXPECT_FALSE(scene->IsSceneChanging());
    EXPECT_EQ(LoadingStage::Get(), SceneMgr::kPhaseInScene);
    EXPECT_EQ(scene->GetRunningEntry(), nullptr);

    // Another line, or the reload flag, is a real change.
    Log().clear();
    RunToEnd(scene->EnterScene(20, 2, SceneMgr::kNoArrival, false, 3.0f, 4.0f));
    EXPECT_EQ(Log().front(), "step 0");
    EXPECT_EQ(scene->GetArrivalValue(), 0u);
    Log().clear();
    RunToEnd(scene->EnterScene(20, 2, 0, true, 3.0f, 4.0f));
    EXPECT_EQ(Log().front(), "step 0");
}

// Follows one complete change from scene 5 to 20, frame by frame. After the first MoveNext the
// reset is done, the new line is taken and progress stands at 0; the later frames load the map's
// tables and the ground, and the end sets progress to 1 and sends the arrival message. A real
// loopback connection is used so that the sent bytes themselves are checked.
TEST_F(SceneChangeTest, AnotherSceneResetsInOrderThenTakesTheMapAndReportsArrival)
{
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    // Any value other than 20 will do: it makes the entry a real change and not a re-placing.
    scene->SetSceneValue(5);
    SceneEnterRoutine* routine = scene->EnterScene(20, 2, 7250, false, 1.0f, 1.0f);
    ASSERT_TRUE(routine->MoveNext());
    // The reset ran in one step, in its order (RefreshMainActor ... HideGround).
    EXPECT_EQ(Log(), AllSteps());
    EXPECT_EQ(LoadingStage::Get(), SceneMgr::kPhaseEntering);
    EXPECT_EQ(SceneMgr::GetLoadProgress(), 0.0f);
    EXPECT_EQ(scene->GetCurrentLine(), 2);
    // The map's own tables and the ground's routine are routines the entry waits for.
    bool mapTablesWaited = false;
    bool groundWaited = false;
    for (int32_t i = 0; i < 100 && routine->MoveNext(); ++i)
    {
        // The entry shows the routine it waits for as its current value, and a later frame
        // replaces it. The flags therefore remember each sighting; looking at get_Current after
        // the loop would miss both.
        mapTablesWaited = mapTablesWaited || dynamic_cast<MapTableRoutine*>(routine->get_Current()) != nullptr;
        groundWaited = groundWaited || dynamic_cast<SceneGroundRoutine*>(routine->get_Current()) != nullptr;
    }
    EXPECT_TRUE(mapTablesWaited);
    EXPECT_TRUE(groundWaited);
    EXPECT_EQ(scene->GetSceneValue(), 20);
    EXPECT_EQ(scene->get_SceneKind(), SceneMgr::kOpenWorldKind);
    // Map type 7 comes from the map row's settings id, and rule 18 from bit 17 of the settings row
    // with that id, so these two lines show that both tables were followed.
    EXPECT_EQ(scene->GetMapType(), 7u);
    EXPECT_TRUE(scene->MapRule18());
    // 7250 becomes 7: the arrival keeps the whole thousands and drops the rest.
    EXPECT_EQ(scene->GetArrivalValue(), 7u);
    EXPECT_EQ(SceneMgr::GetLoadProgress(), 1.0f);
    EXPECT_EQ(LoadingStage::Get(), SceneMgr::kPhaseInScene);
    // The camera is placed after the reset and the loading, so its entry is the last in the log.
    // Kind 2 uses near clip 0.3.
    EXPECT_EQ(Log().back(), "camera 0.300000");
    // 2/2 with an empty body.
    const auto frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->group, 2);
    EXPECT_EQ(frame->subtype, 2);
    EXPECT_TRUE(frame->body.empty());
    NetClient::Close();
    server.Stop();
}

// The hook lambda captures nothing, so its count lives in a static that a test sets back to 0
// before use.
int32_t& TrackedUnitAsks()
{
    static int32_t asks = 0;
    return asks;
}

// The actor manager and the scene manager speak one numbering: a finished actor batch (event 3)
// is the event after which the scene manager asks whether the units' models are in (event 2 is
// the units' own), and the world reset of a scene change closes a batch still open.
TEST_F(SceneChangeTest, TheActorManagerHearsTheWorldResetAndItsLoadedBatchAsksForTheUnits)
{
    // Starts from the installed hooks and changes two of them. A fresh SceneWorldHooks would drop
    // the recorders for the main actor and the camera.
    SceneWorldHooks hooks = SceneMgr::GetWorldHooks();
    // This hook must not be called in the test: a finished actor batch asks about the units, and
    // asking about the actors would mean that events 2 and 3 were mixed up. It therefore fails the
    // test as soon as it runs.
    hooks.trackedActorsGone = [] {
        ADD_FAILURE() << "an actor batch asked for the actors";
        return false;
    };
    hooks.trackedUnitsGone = [] {
        ++TrackedUnitAsks();
        return false;
    };
    SceneMgr::SetWorldHooks(hooks);
    TrackedUnitAsks() = 0;
    scene->ListenToSceneEvents();
    SceneActorMgr* actors = SceneActorMgr::Attach(NewObject("Actors"));
    // A batch without actors has nothing to wait for, so it raises its event inside this call and
    // the manager asks for the units once. The scene manager has to be listening already, hence
    // ListenToSceneEvents above. The batch itself stays open with 0 pending, which is what the
    // reset below has to close.
    actors->AddActors(nullptr);
    EXPECT_TRUE(actors->IsBatchLoading());
    EXPECT_EQ(actors->GetPendingCount(), 0);
    EXPECT_EQ(TrackedUnitAsks(), 1);

    scene->SetSceneValue(5);
    SceneEnterRoutine* routine = scene->EnterScene(21, 1, SceneMgr::kNoArrival, false, 0.0f, 0.0f);
    // One step is enough, because the whole reset, with the world event that closes the batch,
    // runs in the first MoveNext.
    ASSERT_TRUE(routine->MoveNext());
    EXPECT_FALSE(actors->IsBatchLoading()) << "the world reset closes the batch";
    RunToEnd(routine);

    // Released, the manager no longer listens: a reopened batch stays open through the next reset.
    actors->AddActors(nullptr);
    SceneActorMgr::DestroyInstance();
    RunToEnd(scene->EnterScene(20, 1, SceneMgr::kNoArrival, false, 0.0f, 0.0f));
    EXPECT_TRUE(actors->IsBatchLoading());
    // The first AddActors made one ask and the reopened batch the second. Neither scene change
    // added any.
    EXPECT_EQ(TrackedUnitAsks(), 2);
}

// Music ids in the order the scene manager asked for them, filled by the sink that the music test
// puts in place of the audio manager's own.
std::vector<int32_t>& HeardMusic()
{
    static std::vector<int32_t> heard;
    return heard;
}

// Checks the music choice in two ways: first with a recording sink, which shows each id asked for,
// then with the audio manager's own sink, which shows that an id already playing is not started
// again.
TEST_F(SceneChangeTest, EachSceneKindPlaysItsMusicThroughTheAudioManager)
{
    RegisterGameAudioClasses();
    // Kept because the sink is static: it is replaced by the recorder below and has to go back,
    // both for the second half of this test and for the tests after it.
    auto* const audioSink = SceneMgr::GetMusicSink();
    ASSERT_NE(audioSink, nullptr) << "the audio manager installs itself";
    SceneMgr::SetMusicSink([](int32_t id) { HeardMusic().push_back(id); });
    HeardMusic().clear();
    MapRow row = Row(22, 3, 7);
    // value10 is the music of the open world and value11 that of the battle view. With 12 and 13
    // the test can tell which of the two was taken.
    row.value10 = 12;
    row.value11 = 13;
    auto* rows = System::ArrayOf<MapRow>::New(2);
    rows->At(0) = row;
    rows->At(1) = Row(23, 120, 7);
    DataMgr::get_Instance()->StoreMapRows(rows);

    RunToEnd(scene->EnterScene(22, 1, SceneMgr::kNoArrival, false, 0.0f, 0.0f));
    EXPECT_EQ(HeardMusic(), (std::vector<int32_t>{12})) << "open world: the first music id";
    scene->SetSceneKind(SceneMgr::kBattleViewKind, false);
    scene->RestoreSceneKind();
    scene->SetSceneKind(0, false);
    // Read in order: 12 from the entry, 13 for the battle view, 12 again when RestoreSceneKind
    // returns to the open world, and the default music for kind 0, which uses neither of the row's
    // ids.
    EXPECT_EQ(HeardMusic(), (std::vector<int32_t>{12, 13, 12, SceneMgr::kDefaultMusic}));
    HeardMusic().clear();
    RunToEnd(scene->EnterScene(23, 1, SceneMgr::kNoArrival, false, 0.0f, 0.0f));
    EXPECT_EQ(scene->get_SceneKind(), SceneMgr::kSmallSceneKind);
    EXPECT_EQ(HeardMusic(), (std::vector<int32_t>{0})) << "a row without music: id 0, which plays nothing";

    SceneMgr::SetMusicSink(audioSink);
    GameAudioMgr* audio = GameAudioMgr::get_Instance();
    scene->SetSceneMusic(12, 13);
    scene->SetSceneKind(SceneMgr::kBattleViewKind, false);
    EXPECT_EQ(audio->GetMusicId(), 13);
    // The number of starts is read before the same kind is set again; the music id alone would
    // look the same whether the track went on or began anew.
    const int32_t starts = audio->GetMusicStarts();
    scene->SetSceneKind(SceneMgr::kBattleViewKind, false);
    EXPECT_EQ(audio->GetMusicStarts(), starts) << "the music already playing goes on";
}

// The row is looked up before anything is torn down. For map 77 the routine ends in its first
// call, with no reset step, no placing and no camera logged, and releases the running entry so
// that the next change is not held up.
TEST_F(SceneChangeTest, AMapWithoutARowKeepsTheSceneOnShow)
{
    scene->SetSceneValue(20);
    scene->SetSceneKind(SceneMgr::kOpenWorldKind, false);
    Log().clear();
    EXPECT_EQ(RunToEnd(scene->EnterScene(77, 1, 0, false, 0.0f, 0.0f)), 0);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(scene->GetSceneValue(), 20);
    EXPECT_EQ(scene->get_SceneKind(), SceneMgr::kOpenWorldKind);
    EXPECT_EQ(LoadingStage::Get(), SceneMgr::kPhaseInScene);
    EXPECT_EQ(scene->GetRunningEntry(), nullptr);
}

// Two changes are open at once and stepped by hand. The second one stays in state 0, its waiting
// state, and asks for another frame as long as the first is the running entry; only after the
// first has ended does its own reset begin.
TEST_F(SceneChangeTest, ASecondChangeWaitsForTheFirst)
{
    SceneEnterRoutine* first = scene->EnterScene(20, 1, 0, false, 0.0f, 0.0f);
    ASSERT_TRUE(first->MoveNext());
    SceneEnterRoutine* second = scene->EnterScene(21, 1, 0, false, 0.0f, 0.0f);
    // Cleared after the first entry's reset, so anything logged during the next three frames could
    // only come from the second entry starting too early.
    Log().clear();
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(second->MoveNext());
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(second->GetState(), 0);
    RunToEnd(first);
    EXPECT_EQ(scene->GetSceneValue(), 20);
    RunToEnd(second);
    EXPECT_EQ(scene->GetSceneValue(), 21);
    EXPECT_EQ(scene->get_SceneKind(), SceneMgr::kSmallSceneKind);
    // The second entry found the open world of map 20, so that is the previous kind: the changes
    // were applied one after the other and none was skipped.
    EXPECT_EQ(scene->GetPreviousKind(), SceneMgr::kOpenWorldKind);
}

TEST_F(SceneChangeTest, AStepThatRaisesEndsTheChangeWithoutBlockingTheNext)
{
    // A step in the middle of the reset raises an exception. It leaves through MoveNext, and on
    // its way out the running entry must be released; if it stayed set, each later change would
    // wait for a routine that never ends.
    SceneMgr::SetResetStep(SceneResetStep::SceneUnits, [] { Runtime::ThrowNullReference(); });
    SceneEnterRoutine* failing = scene->EnterScene(20, 1, 0, false, 0.0f, 0.0f);
    EXPECT_ANY_THROW(failing->MoveNext());
    EXPECT_EQ(scene->GetRunningEntry(), nullptr);
    // A routine that failed is finished: stepping it again returns false and does not take up the
    // reset where it broke off.
    EXPECT_FALSE(failing->MoveNext());
    // Without this the same step would raise again in the next entry, and the test could not show
    // that a new change works.
    SceneMgr::SetResetStep(SceneResetStep::SceneUnits, nullptr);
    RunToEnd(scene->EnterScene(21, 1, 0, false, 0.0f, 0.0f));
    EXPECT_EQ(scene->GetSceneValue(), 21);
}

// Scene 0 has no map row either, but unlike an unknown map it is a real change: the old scene is
// left, progress goes from 0 to 1, and scene value and kind both end at 0.
TEST_F(SceneChangeTest, LeavingToNoSceneCountsOneStepAndEndsInKindZero)
{
    RunToEnd(scene->EnterScene(20, 1, 0, false, 0.0f, 0.0f));
    SceneEnterRoutine* leave = scene->EnterScene(0, 1, 0, false, 0.0f, 0.0f);
    ASSERT_TRUE(leave->MoveNext());
    EXPECT_EQ(SceneMgr::GetLoadProgress(), 0.0f);
    RunToEnd(leave);
    EXPECT_EQ(SceneMgr::GetLoadProgress(), 1.0f);
    EXPECT_EQ(scene->GetSceneValue(), 0);
    EXPECT_EQ(scene->get_SceneKind(), 0);
}

// Uses only static functions of the scene manager, so it needs no fixture and no instance.
TEST(SceneCameraTest, PlacementsByKindAndScene)
{
    MapRow spot{};
    spot.values9 = System::ArrayOf<uint32_t>::New(1);
    spot.values9->At(0) = 1;
    const MapRow none{};
    struct Case
    {
        // Each row is one call of GetCameraPlacement. The placement with x 8.1 needs both scene
        // 9001 and a first values9 entry of 1: scene 9000 with the entry and 9001 without it both
        // get the ordinary 12.39. Kind 3 moves from 17.96 to 14.2 on a wide screen, and kinds 0
        // and 4 have no placement of their own, which leaves x at 0.
        int32_t kind;
        uint16_t sceneId;
        const MapRow* record;
        bool wide;
        float x;
        float nearClip;
        bool fov35;
    } cases[] = {
        {1, 20, &none, false, 12.39f, 0.3f, false},  {2, 9000, &spot, false, 12.39f, 0.3f, false},
        {2, 9001, &spot, false, 8.1f, 0.3f, false},  {2, 9001, &none, false, 12.39f, 0.3f, false},
        {3, 20, &none, false, 17.96f, 0.01f, true},  {3, 20, &none, true, 14.2f, 0.01f, true},
        {0, 20, &none, false, 0.0f, 0.01f, false},   {4, 20, &none, false, 0.0f, 0.01f, false},
    };
    for (const Case& c : cases)
    {
        const SceneCameraPlacement placement = SceneMgr::GetCameraPlacement(c.kind, c.sceneId, *c.record, c.wide);
        EXPECT_FLOAT_EQ(placement.position.x, c.x) << c.kind << " " << c.sceneId;
        EXPECT_FLOAT_EQ(placement.nearClip, c.nearClip) << c.kind;
        EXPECT_EQ(placement.fov35, c.fov35) << c.kind;
    }
    MapRow set{};
    // 99 and 100 are the two sides of the limit between an open-world set and a small scene.
    set.value4 = 99;
    EXPECT_EQ(SceneMgr::KindOfRecord(set), SceneMgr::kOpenWorldKind);
    set.value4 = 100;
    EXPECT_EQ(SceneMgr::KindOfRecord(set), SceneMgr::kSmallSceneKind);
    // The zoom curve runs between two equal placements.
    for (float t : {0.0f, 0.5f, 1.0f})
    {
        EXPECT_FLOAT_EQ(SceneMgr::GetZoomPosition(t).y, 16.43f);
        EXPECT_FLOAT_EQ(SceneMgr::GetZoomEuler(t).x, 40.78f);
    }
    // The "no arrival" number is tested for before the division; divided like the others it would
    // give 4294967 instead of 0. 2500 shows that the division rounds down.
    EXPECT_EQ(SceneMgr::ArrivalValue(0xFFFFFFFFu), 0u);
    EXPECT_EQ(SceneMgr::ArrivalValue(2500), 2u);
}

// The kind set places the camera with the data manager's screen: the battle view takes the
// wide-screen placement on a wide screen.
TEST_F(SceneChangeTest, TheBattleViewOnAWideScreenTakesTheWideScreenPlacement)
{
    // A static local can be used by a lambda that captures nothing, which is how the placed x gets
    // out of the hook.
    static float s_PlacedX = 0.0f;
    SceneWorldHooks hooks = SceneMgr::GetWorldHooks();
    hooks.placeCamera = [](const SceneCameraPlacement& placement) { s_PlacedX = placement.position.x; };
    SceneMgr::SetWorldHooks(hooks);
    const MapRow record = Row(20, 3, 7);
    DataMgr* data = DataMgr::get_Instance();
    // The data manager is shared and the fixture does not replace it, so the screen setting is
    // remembered here and put back at the end.
    const bool wide = data->IsWideScreen();
    for (const bool screen : {true, false})
    {
        data->SetWideScreen(screen);
        scene->SetSceneKind(SceneMgr::kBattleViewKind, false);
        EXPECT_FLOAT_EQ(s_PlacedX, SceneMgr::GetCameraPlacement(SceneMgr::kBattleViewKind, 20, record, screen).position.x)
            << screen;
    }
    // Guards the loop above: if both placements had the same x, the loop would pass even with the
    // screen setting ignored.
    EXPECT_NE(SceneMgr::GetCameraPlacement(3, 20, record, true).position.x,
              SceneMgr::GetCameraPlacement(3, 20, record, false).position.x);
    data->SetWideScreen(wide);
}

// Checks the sun's numbers without a light object: first the two conversion functions, then the
// pitch that the kind sets and the clock turns. The pitch is kept as a running sum and may leave
// the range of 0 to 360; SunEulerX turns it into the angle that a transform reports.
TEST_F(SceneChangeTest, TheSunTurnsThreeDegreesAMinuteOfServerTime)
{
    // From 0 to 90 degrees the intensity is pitch / 90 + 0.3, so 45 gives 0.8 and 90 gives 1.3.
    // Just past 90 it falls to the base value of 0.3.
    const std::pair<float, float> intensities[] = {{90.0f, 1.3f}, {90.01f, 0.3f}, {0.0f, 0.3f}, {45.0f, 0.8f}};
    for (const auto& [pitch, intensity] : intensities)
        EXPECT_FLOAT_EQ(SceneMgr::SunIntensityOf(pitch), intensity) << pitch;
    // A transform reports x between -90 and 90, written as 0 to 90 or 270 to 360. An angle past
    // the vertical is mirrored: -165 is the same as 195, and 180 - 195 = -15 reads as 345. In the
    // same way 100 reads as 80, while -30 needs no mirroring and is just 330.
    EXPECT_FLOAT_EQ(SceneMgr::SunEulerX(-165.0f), 345.0f);
    EXPECT_FLOAT_EQ(SceneMgr::SunEulerX(100.0f), 80.0f);
    EXPECT_FLOAT_EQ(SceneMgr::SunEulerX(-30.0f), 330.0f);

    DataMgr* data = DataMgr::get_Instance();
    const double day = 46000.0;
    // Server time is counted in days, so 13:25 is 805 / 1440 of a day. The extra second (1 /
    // 86400) keeps rounding from placing the time just before the minute, which would read as
    // 13:24 and put the pitch 3 degrees off.
    data->SetServerTime(day + (13.0 * 60.0 + 25.0) / 1440.0 + 1.0 / 86400.0);
    scene->SetSunCycleEnabled(true);
    scene->SetSceneKind(SceneMgr::kOpenWorldKind, false);
    // With the cycle on, the open world starts at 90. This is the base from which the clock turns,
    // so the cycle has to be enabled before the kind is set.
    EXPECT_FLOAT_EQ(scene->GetSunPitch(), 90.0f);
    scene->StartSunLight();
    EXPECT_TRUE(scene->IsSunActive());
    // 13:25: -3 x (1 x 60 + 25) = -255 degrees.
    EXPECT_FLOAT_EQ(scene->GetSunPitch(), -165.0f);
    EXPECT_FLOAT_EQ(scene->GetSunIntensity(), 0.3f);
    // The same minute: nothing; two minutes later: -6 more.
    scene->UpdateSceneClock();
    EXPECT_FLOAT_EQ(scene->GetSunPitch(), -165.0f);
    // 13:27 and ten seconds. Whole minutes count, so the seconds add nothing and the step is 2 x 3
    // = 6 degrees, from -165 to -171.
    data->SetServerTime(day + (13.0 * 60.0 + 27.0) / 1440.0 + 10.0 / 86400.0);
    scene->UpdateSceneClock();
    EXPECT_FLOAT_EQ(scene->GetSunPitch(), -171.0f);
    scene->StopSunLight();
    EXPECT_FALSE(scene->IsSunActive());
    // Without the cycle the light never turns.
    scene->SetSunCycleEnabled(false);
    scene->SetSceneKind(SceneMgr::kSmallSceneKind, false);
    // Without the cycle the kind sets a fixed pitch of 70, and StartSunLight leaves the sun
    // inactive, so no clock update can move it.
    EXPECT_FLOAT_EQ(scene->GetSunPitch(), 70.0f);
    scene->StartSunLight();
    EXPECT_FALSE(scene->IsSunActive());
}

namespace
{
::Light& NativeLight(NuvraEngine::Light* wrapper)
{
    // NuvraEngine::Light is the script-side wrapper and ::Light the engine's own object behind it.
    // The cached pointer is first taken as the engine's base object and then cast down to the
    // light. The reference is good only as long as the engine object lives.
    return *static_cast<::Light*>(static_cast<Nuvra::Object*>(wrapper->GetCachedPtr()));
}
} // namespace

// The first entry makes the sun (once; again after it was destroyed) with its settings; the kind
// points it, the clock's turning sets its intensity, the shadow setting switches its shadows,
// and it goes with the manager.
TEST_F(SceneChangeTest, TheEntryMakesTheSunWhichTheKindPointsAndTheClockTurns)
{
    AccountStore::DestroyInstance(); // no account: the sun keeps its soft shadows
    EXPECT_EQ(scene->GetSunLight(), nullptr);
    // The sun does not exist before the first entry; the entry creates it, and the kind set during
    // that entry points it.
    RunToEnd(scene->EnterScene(20, 1, 0, false, 0.0f, 0.0f));
    NuvraEngine::Light* sun = scene->GetSunLight();
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(Utf8(sun->get_gameObject()->get_name()), SceneMgr::kSunLightName);
    const ::Light& light = NativeLight(sun);
    EXPECT_EQ(light.GetType(), kLightDirectional);
    EXPECT_FLOAT_EQ(light.GetColor().r, 251.0f / 255.0f);
    EXPECT_FLOAT_EQ(light.GetColor().g, 243.0f / 255.0f);
    EXPECT_FLOAT_EQ(light.GetColor().b, 200.0f / 255.0f);
    EXPECT_FLOAT_EQ(light.GetIntensity(), 1.3f) << "without the sun cycle nothing turns it";
    EXPECT_FLOAT_EQ(light.GetBounceIntensity(), 0.8f);
    EXPECT_EQ(light.GetShadowType(), static_cast<int32_t>(NuvraEngine::LightShadows::Soft));
    EXPECT_FLOAT_EQ(light.GetShadowSettings().m_Strength, 0.6f);
    // Kind 2 without the cycle: Euler (70, 30, 0).
    NuvraEngine::Vector3 euler = sun->get_transform()->get_localEulerAngles();
    EXPECT_NEAR(euler.x, 70.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 30.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);

    // The second entry must find the light of the first and reuse it. A new one per scene would
    // leave two directional lights shining together.
    RunToEnd(scene->EnterScene(21, 1, 0, false, 0.0f, 0.0f));
    EXPECT_EQ(scene->GetSunLight(), sun) << "one sun";
    // Kind 0 points the sun at x 0. The 70 degrees of the small scene before it must not stay.
    scene->SetSceneKind(0, false);
    EXPECT_NEAR(sun->get_transform()->get_localEulerAngles().x, 0.0f, 1e-3f);

    // With the cycle at 13:25 the kind's 90 turns by -255 to 195, which reads as Euler x 345
    // (yaw flipped), so the intensity is 0.3; two minutes on it is 351.
    DataMgr* data = DataMgr::get_Instance();
    data->SetServerTime(46000.0 + (13.0 * 60.0 + 25.0) / 1440.0 + 1.0 / 86400.0);
    scene->SetSunCycleEnabled(true);
    scene->SetSceneKind(SceneMgr::kOpenWorldKind, false);
    scene->StartSunLight();
    euler = sun->get_transform()->get_localEulerAngles();
    EXPECT_NEAR(euler.x, 345.0f, 1e-2f);
    EXPECT_NEAR(euler.y, 210.0f, 1e-2f);
    EXPECT_FLOAT_EQ(light.GetIntensity(), 0.3f);
    // 14:05 is 40 minutes after 13:25, so the pitch goes from -165 to -285, which is the same
    // direction as 75. That lies within 0 to 90, so the intensity follows the pitch again instead
    // of staying at 0.3.
    data->SetServerTime(46000.0 + (14.0 * 60.0 + 5.0) / 1440.0 + 10.0 / 86400.0);
    scene->UpdateSceneClock();
    // 40 minutes on: -120 more, 75 degrees: 75 / 90 + 0.3.
    EXPECT_NEAR(sun->get_transform()->get_localEulerAngles().x, 75.0f, 1e-2f);
    EXPECT_FLOAT_EQ(light.GetIntensity(), 75.0f / 90.0f + 0.3f);
    scene->SetSunCycleEnabled(false);

    // The call is static and reaches the sun that already exists; the shadow type changes on the
    // same engine light, without a new entry.
    SceneMgr::SetLightShadows(false);
    EXPECT_EQ(light.GetShadowType(), static_cast<int32_t>(NuvraEngine::LightShadows::None));
    SceneMgr::SetLightShadows(true);
    EXPECT_EQ(light.GetShadowType(), static_cast<int32_t>(NuvraEngine::LightShadows::Soft));

    // From here on the engine object is gone and the reference named light must not be read again.
    // The manager still holds its wrapper but reports no sun, and that is what makes the next
    // entry create one.
    NuvraEngine::Object::DestroyImmediate(sun->get_gameObject());
    EXPECT_EQ(scene->GetSunLight(), nullptr);
    RunToEnd(scene->EnterScene(20, 1, 0, false, 0.0f, 0.0f));
    sun = scene->GetSunLight();
    ASSERT_NE(sun, nullptr) << "a destroyed sun is made again";
    // The game object is kept in a local so that it can still be asked whether it is alive after
    // its manager is gone.
    NuvraEngine::GameObject* object = sun->get_gameObject();
    SceneMgr::DestroyInstance();
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(object)) << "the sun goes with its manager";
    // The fixture's pointer would otherwise still name the destroyed manager.
    scene = SceneMgr::get_Instance();
}

// Adds what the message tests need on top of the scene fixture: a text table, a UI manager and one
// tip window in which the handlers' texts appear. The tests build a packet body, call the handler
// directly and read the tip or the managers' state.
class SceneMessagesTest : public SceneChangeTest
{
protected:
    SceneMessagesTest()
    {
        // Each id has a different text, so a tip shows which id the handler chose without the test
        // having to look at ids.
        const std::pair<uint32_t, const char*> texts[] = {
            {980003, "Line full"}, {980004, "Line closed"}, {21653, "One line"}, {21649, "Busy"}, {21664, "Rule line"},
            {21665, "Result two"}, {21669, "Result seven"}};
        auto* rows = System::ArrayOf<TextTable>::New(static_cast<int32_t>(std::size(texts)));
        for (int32_t i = 0; i < rows->GetLength(); ++i)
            rows->At(i) = TextTable{texts[i].first, T(texts[i].second)};
        DataMgr::get_Instance()->StoreTextTable(rows);
        UIMgr::ResetStatics(); // the last test's manager may still wait for its destruction
        ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* holder = NewObject("Tip");
        // The window has to start hidden; it becomes visible when a handler opens it.
        holder->SetActive(false);
        tip = holder->AddComponent<TipWindow>();
        ui->RegisterWindow(TipWindow::kWindowId, tip);
    }

    // Builds the body of message 2/1 and runs its handler. The order and width of the fields are
    // the wire format and have to match what the handler reads: scene id, x, z, a byte, a 32-bit
    // number, the flag, the return id, a bool and the text. Only the values that the tests vary
    // are parameters.
    static void Enter(uint16_t sceneId, uint16_t returnId, uint8_t flag, float x, float z)
    {
        FrameWriter body;
        body.PutUInt16(sceneId).PutSingle(x).PutSingle(z).PutByte(1).PutUInt32(0).PutByte(flag);
        body.PutUInt16(returnId).PutBool(false).PutText(u"Harbour");
        Packet packet = HandlerPacket(2, 1, body.Body());
        SceneHandlers::OnEnter(packet);
    }

    // Before the first tip the text is null; it reads as an empty string here, so tests can
    // compare without a special case.
    std::string Tip() const { return tip->GetTipText() == nullptr ? "" : System::String::ToUtf8(tip->GetTipText()); }

    UIMgr* ui = nullptr;
    TipWindow* tip = nullptr;
};

TEST_F(SceneMessagesTest, EnterKeepsOrClearsTheReturnPoint)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // returnId 0 keeps the return point of another scene; the scene status starts again at 0.
    player->SetMapId(20);
    player->SetSceneStatus(4);
    player->SetPlaceRecord(ScenePlaceRecord{31, 2, 9, 1.0f, 1.0f});
    // The player stands on map 20 and the kept return point belongs to scene 31. Since they differ
    // and the message brings no return id, the record stays.
    Enter(21, 0, 0, 5.0f, 6.0f);
    EXPECT_EQ(player->GetSceneStatus(), 0);
    EXPECT_EQ(player->GetPlaceRecord().sceneId, 31);
    EXPECT_EQ(player->GetMapId(), 21);
    EXPECT_FLOAT_EQ(player->GetPositionX(), 5.0f);
    EXPECT_FLOAT_EQ(player->GetPositionZ(), 6.0f);
    EXPECT_TRUE(scene->IsSceneReady());
    EXPECT_EQ(System::String::ToUtf8(scene->GetSceneText()), "Harbour");
    // A return point of the scene the player is on is cleared first.
    player->SetPlaceRecord(ScenePlaceRecord{21, 2, 9, 1.0f, 1.0f});
    // The entry before moved the player to map 21, and the return point now names 21 as well. The
    // comparison uses the map the player is leaving, not map 20 of the new message, so the record
    // is cleared.
    Enter(20, 0, 0, 5.0f, 6.0f);
    EXPECT_EQ(player->GetPlaceRecord().sceneId, 0);
    // A return id stores the new one.
    Enter(21, 44, 3, 7.0f, 8.0f);
    const ScenePlaceRecord& kept = player->GetPlaceRecord();
    // The stored record is put together from the message: its scene id, its flag 3, its return id
    // 44 as the value, and its position.
    EXPECT_EQ(kept.sceneId, 21);
    EXPECT_EQ(kept.flag, 3);
    EXPECT_EQ(kept.value, 44);
    EXPECT_FLOAT_EQ(kept.x, 7.0f);
    // A body cut before its fixed fields changes nothing.
    player->SetSceneStatus(4);
    // Four bytes hold the scene id and half of x. The handler has to read all of its fixed fields
    // before it stores the first one; otherwise the map id would already be 20 and the status 0
    // here.
    Packet cut = HandlerPacket(2, 1, {20, 0, 0, 0});
    SceneHandlers::OnEnter(cut);
    EXPECT_EQ(player->GetMapId(), 21);
    EXPECT_EQ(player->GetSceneStatus(), 4);
    // 2/2 ends the scene change; the scene stays ready (its scripts and chat go on).
    EXPECT_TRUE(scene->IsSceneChanging());
    Packet arrived = HandlerPacket(2, 2, {});
    SceneHandlers::OnArrived(arrived);
    EXPECT_FALSE(scene->IsSceneChanging());
    EXPECT_TRUE(scene->IsSceneReady());
}

// Message 2/10 replaces the counters: they are cleared first, then as many index and value pairs
// are read as the count says and the body holds. The second body has pairs (3, 7), (11, 9) and (1,
// 258); the last value is the bytes 2 and 1 with the low byte first, 2 + 1 x 256.
TEST_F(SceneMessagesTest, CountersTakeTheirValuesBoundedByTheBody)
{
    struct Case
    {
        std::vector<uint8_t> body;
        std::vector<std::pair<int32_t, uint16_t>> after;
    } cases[] = {
        // count 0 only clears
        {{0}, {{3, 0}, {1, 0}}},
        // two pairs; index 11 is ignored
        {{3, 3, 7, 0, 11, 9, 0, 1, 2, 1}, {{3, 7}, {1, 258}, {10, 0}}},
        // a count past the body reads the pairs present
        {{200, 2, 5, 0}, {{2, 5}, {3, 0}}},
    };
    for (const Case& c : cases)
    {
        // A value that none of the bodies sends. If the handler did not clear first, counter 3
        // would still hold 99 after the first and third body.
        scene->SetCounterValue(3, 99);
        Packet packet = HandlerPacket(2, 10, c.body);
        SceneHandlers::OnCounters(packet);
        for (const auto& [index, value] : c.after)
            EXPECT_EQ(scene->GetCounterValue(index), value) << index;
    }
    Packet one = HandlerPacket(2, 12, {4, 7, 0});
    SceneHandlers::OnCounter(one);
    EXPECT_EQ(scene->GetCounterValue(4), 7);
    // Message 2/12 sets the counter alone; the packed value with the same index is kept apart and
    // stays 0 in its low half.
    EXPECT_EQ(scene->GetPackedValue(4) & 0xFFFF, 0);
}

TEST_F(SceneMessagesTest, LineResultsAndLineListsShowTheirTexts)
{
    const std::pair<std::vector<uint8_t>, std::string> results[] = {
        {{0}, ""}, {{1}, "Line full"}, {{2}, "Line closed"}, {{3}, "One line"}, {{4}, "Busy"}, {{5}, ""}};
    for (const auto& [body, text] : results)
    {
        // Codes 0 and 5 have no text. For them the tip must remain what the code before showed, so
        // it is read before the handler runs.
        const std::string before = Tip();
        Packet packet = HandlerPacket(2, 17, body);
        SceneHandlers::OnLineResult(packet);
        EXPECT_EQ(Tip(), text.empty() ? before : text) << int(body[0]);
    }
    // One line: a text, the map's rule 18 choosing which.
    Packet single = HandlerPacket(2, 18, {1, 1});
    SceneHandlers::OnLines(single);
    EXPECT_EQ(Tip(), "One line");
    // Before this entry no map is set, so rule 18 does not hold and the plain text appears. Map 20
    // brings settings row 7 with the rule's bit, and the same packet then gives the other text.
    RunToEnd(scene->EnterScene(20, 1, 0, false, 0.0f, 0.0f));
    SceneHandlers::OnLines(single);
    EXPECT_EQ(Tip(), "Rule line");
    // Three lines are kept with their flags, the current line stays.
    Packet three = HandlerPacket(2, 18, {3, 1, 0, 1});
    // The first byte is the number of lines, followed by one flag per line: 1, 0, 1.
    SceneHandlers::OnLines(three);
    EXPECT_EQ(scene->GetLineCount(), 3);
    EXPECT_TRUE(scene->IsLineFlagged(0));
    EXPECT_FALSE(scene->IsLineFlagged(1));
    EXPECT_EQ(scene->GetCurrentLine(), 1);
    // Fewer flags than lines: nothing changes.
    Packet cut = HandlerPacket(2, 18, {4, 1});
    // The body announces four lines and has one flag. The list of three from before stays as it
    // was, so the handler checks the length before it replaces anything.
    SceneHandlers::OnLines(cut);
    EXPECT_EQ(scene->GetLineCount(), 3);
}
} // namespace

namespace
{
// Needs a player manager without flags, so it destroys the shared one before and after. Scene 999
// is the intro scene as long as the guide's done flag is not set; 998 is not the intro scene in
// either state.
TEST(GuideGateTest, TheIntroSceneOnlyWhileTheGuideIsPending)
{
    PlayerDataMgr::DestroyInstance();
    EXPECT_TRUE(GuideGate::IsIntroScene(999));
    EXPECT_FALSE(GuideGate::IsIntroScene(998));
    PlayerDataMgr::get_Instance()->SetFlag(GuideGate::kGuideDoneFlag, true);
    EXPECT_FALSE(GuideGate::IsIntroScene(999));
    EXPECT_FALSE(GuideGate::IsIntroScene(998));
    PlayerDataMgr::DestroyInstance();
}
} // namespace

namespace
{
// The scene objects' group-2 messages: one table per message of (body, state after).
class SceneObjectMessagesTest : public SceneMessagesTest
{
protected:
    // The object manager is a singleton that the base fixtures leave alone. Units kept from
    // another test would change the counts and make their ids count as held.
    SceneObjectMessagesTest() { SceneObjectMgr::DestroyInstance(); }
    ~SceneObjectMessagesTest() override { SceneObjectMgr::DestroyInstance(); }

    // One unit record of 20 bytes: data id 500, a zero, the unit's id and state (16 bits each),
    // then x, z and a 32-bit number. The tests cut records at fixed offsets, so a change in this
    // layout moves their cuts.
    static std::vector<uint8_t> Record(uint16_t id, uint16_t state, float x, float z)
    {
        FrameWriter record;
        record.PutUInt16(500).PutUInt16(0).PutUInt16(id).PutUInt16(state).PutSingle(x).PutSingle(z).PutInt32(9);
        return record.Body();
    }

    // The test names the handler itself, so nothing is looked up by message number here; the
    // subtype only labels the packet.
    static void Send(uint8_t subtype, const std::vector<uint8_t>& body, void (*handler)(Packet&))
    {
        Packet packet = HandlerPacket(2, subtype, body);
        handler(packet);
    }
};

TEST_F(SceneObjectMessagesTest, ObjectListsAreBoundedByTheirBodies)
{
    SceneObjectMgr* objects = SceneObjectMgr::get_Instance();
    FrameWriter list;
    list.PutByte(4).PutBytes(Record(31, 0, 10.0f, 20.0f)).PutBytes(Record(32, 4, 1.0f, 2.0f));
    list.PutBytes(Record(33, 0, NAN, 2.0f));
    // A count of 4 over three records: the three are read, the one not finite skipped.
    Send(7, list.Body(), &SceneObjectHandlers::OnObjects);
    EXPECT_EQ(objects->GetObjectCount(), 2);
    EXPECT_FLOAT_EQ(objects->Find(31)->GetZ(), 20.0f);
    // The record's state decides whether the unit is seen: 0 shows it and 4 hides it, but both are
    // held and counted.
    EXPECT_EQ(objects->Find(31)->GetState(), SceneObject::kShown);
    EXPECT_EQ(objects->Find(32)->GetState(), SceneObject::kHidden);
    EXPECT_EQ(objects->Find(33), nullptr);
    // A record cut short is not read.
    std::vector<uint8_t> cut{1};
    const std::vector<uint8_t> whole = Record(34, 0, 1.0f, 1.0f);
    // Twelve of the record's 20 bytes reach as far as x. Since z is missing, the record is dropped
    // whole and no unit is made from the part that was there.
    cut.insert(cut.end(), whole.begin(), whole.begin() + 12);
    Send(7, cut, &SceneObjectHandlers::OnObjects);
    EXPECT_EQ(objects->Find(34), nullptr);

    struct Case
    {
        uint8_t subtype;
        std::vector<uint8_t> body;
        // The rows run in order on unit 31, and each expectation includes what the rows before
        // left. It starts shown at x 10; kind 2 hides it, kind 1 shows it at the new point. A
        // missing z, an unknown kind and a position that is not a number change neither state nor
        // place, so the last row leaves it hidden at x 5.
        uint8_t state;
        float x;
    } cases[] = {
        {8, FrameWriter().PutUInt16(31).PutByte(2).Body(), SceneObject::kHidden, 10.0f},
        {8, FrameWriter().PutUInt16(31).PutByte(1).PutSingle(5.0f).PutSingle(6.0f).Body(), SceneObject::kShown, 5.0f},
        {8, FrameWriter().PutUInt16(31).PutByte(1).PutSingle(7.0f).Body(), SceneObject::kShown, 5.0f},
        {8, FrameWriter().PutUInt16(31).PutByte(3).PutSingle(7.0f).PutSingle(7.0f).Body(), SceneObject::kShown, 5.0f},
        {24, FrameWriter().PutUInt16(31).PutByte(2).Body(), SceneObject::kHidden, 5.0f},
        {8, FrameWriter().PutUInt16(31).PutByte(1).PutSingle(NAN).PutSingle(6.0f).Body(), SceneObject::kHidden, 5.0f},
    };
    for (const Case& c : cases)
    {
        Send(c.subtype, c.body, c.subtype == 8 ? &SceneObjectHandlers::OnShowOrHide : &SceneObjectHandlers::OnObjectChange);
        EXPECT_EQ(objects->Find(31)->GetState(), c.state) << int(c.subtype);
        EXPECT_FLOAT_EQ(objects->Find(31)->GetX(), c.x) << int(c.subtype);
    }
    // Kind 4 of message 2/24 sets a point to walk to. It is kept apart from the position, hence
    // the check of the walk target and not of x.
    Send(24, FrameWriter().PutUInt16(31).PutByte(4).PutSingle(8.0f).PutSingle(9.0f).Body(),
         &SceneObjectHandlers::OnObjectChange);
    EXPECT_FLOAT_EQ(objects->Find(31)->GetWalkX(), 8.0f);
}

TEST_F(SceneObjectMessagesTest, ResultCodesShowTheirTexts)
{
    // Puts a known text into the tip first. Each row below is then judged against the tip that the
    // row before left, so a code without a text of its own has to leave that earlier text in
    // place.
    Packet line = HandlerPacket(2, 17, {3});
    SceneHandlers::OnLineResult(line);
    const std::pair<uint8_t, const char*> results[] = {
        {1, "One line"}, {2, "Result two"}, {15, "Result two"}, {9, "Result seven"}, {0, "Result seven"}};
    for (const auto& [code, tip] : results)
    {
        Send(27, {code}, &SceneObjectHandlers::OnResult);
        EXPECT_EQ(Tip(), tip) << "code " << int(code) << (code == 9 ? " shows code 7's text" : "");
    }
    Send(27, {}, &SceneObjectHandlers::OnResult);
    EXPECT_EQ(Tip(), "Result seven") << "an empty body shows nothing";
}

// Message 2/9 carries a unit id, a kind and a rest that depends on the kind: 1 sets a state, 2 a
// walk target, 3 an actor to follow, and 4 with a 0 brings the unit back to state 0. The cases
// form one story on unit 31, so their order matters.
TEST_F(SceneObjectMessagesTest, ObjectActionsSetStatesWalksAndFollows)
{
    SceneObjectMgr* objects = SceneObjectMgr::get_Instance();
    objects->AddObject(31);
    objects->ShowAt(31, 10.0f, 20.0f);
    SceneActorMgr* actors = SceneActorMgr::Attach(NewObject("Actors"));
    // Following goes by actor id and needs the actor's model, so an actor with id 77 and a model
    // is kept in the actor manager. Id 78 in the table has no such actor and must change nothing.
    auto* actor = Runtime::New<SceneActor>(77, nullptr);
    actor->SetModel(NewObject("Rider"), true);
    ASSERT_TRUE(actors->KeepActor(actor));
    NuvraEngine::GameObject* rider = actor->GetModelObject();

    struct Case
    {
        std::vector<uint8_t> body;
        uint8_t state;
        float walkX;
        // Whether the unit follows the rider after the message. Following starts from state 0
        // only, which is why the same message does nothing in the second row and works in the
        // seventh. Setting state 0 ends it and clears the target.
        bool following;
    } cases[] = {
        {FrameWriter().PutUInt16(31).PutByte(1).PutByte(2).Body(), 2, 0.0f, false},
        {FrameWriter().PutUInt16(31).PutByte(3).PutUInt32(77).Body(), 2, 0.0f, false}, // only from state 0
        {FrameWriter().PutUInt16(31).PutByte(4).PutByte(0).Body(), 0, 0.0f, false},
        {FrameWriter().PutUInt16(31).PutByte(2).PutSingle(5.0f).PutSingle(6.0f).Body(), 0, 5.0f, false},
        {FrameWriter().PutUInt16(31).PutByte(2).PutSingle(NAN).PutSingle(6.0f).Body(), 0, 5.0f, false},
        {FrameWriter().PutUInt16(31).PutByte(3).PutUInt32(78).Body(), 0, 5.0f, false}, // no such actor
        {FrameWriter().PutUInt16(31).PutByte(3).PutUInt32(77).Body(), SceneObject::kFollowing, 5.0f, true},
        {FrameWriter().PutUInt16(31).PutByte(9).PutByte(4).Body(), SceneObject::kFollowing, 5.0f, true},
        {FrameWriter().PutUInt16(31).PutByte(1).Body(), SceneObject::kFollowing, 5.0f, true}, // cut short
        {FrameWriter().PutUInt16(31).PutByte(1).PutByte(0).Body(), 0, 5.0f, false},
        {FrameWriter().PutUInt16(99).PutByte(1).PutByte(2).Body(), 0, 5.0f, false}, // unknown id
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        Send(9, cases[i].body, &SceneObjectHandlers::OnObjectAction);
        const SceneObject* object = objects->Find(31);
        EXPECT_EQ(object->GetState(), cases[i].state) << i;
        EXPECT_FLOAT_EQ(object->GetWalkX(), cases[i].walkX) << i;
        EXPECT_EQ(object->GetFollowTarget(), cases[i].following ? rider : nullptr) << i;
    }
    // The last row sent an action for unit 99. An action must not create the unit it names.
    EXPECT_EQ(objects->Find(99), nullptr);
    EXPECT_FLOAT_EQ(objects->Find(31)->GetX(), 10.0f) << "a state-0 object back on its own position";

    // 2/24: a state (kind 1) and a value (kind 3).
    const std::pair<std::vector<uint8_t>, std::pair<uint8_t, uint32_t>> changes[] = {
        {FrameWriter().PutUInt16(31).PutByte(1).PutByte(4).Body(), {4, 0}},
        {FrameWriter().PutUInt16(31).PutByte(3).PutUInt32(500).Body(), {4, 500}},
        {FrameWriter().PutUInt16(31).PutByte(3).PutUInt16(7).Body(), {4, 500}},
        {FrameWriter().PutUInt16(31).PutByte(1).PutByte(0).Body(), {0, 500}},
    };
    for (const auto& [body, after] : changes)
    {
        // These rows build on each other as well: the state and the value are changed
        // independently, and a value of two bytes where four are needed leaves the 500 in place.
        Send(24, body, &SceneObjectHandlers::OnObjectChange);
        EXPECT_EQ(objects->Find(31)->GetState(), after.first);
        EXPECT_EQ(objects->Find(31)->GetValue(), after.second);
    }
    SceneActorMgr::DestroyInstance();
}

TEST_F(SceneObjectMessagesTest, AddedObjectsAreBoundedAndAHeldIdEndsTheMessage)
{
    SceneObjectMgr* objects = SceneObjectMgr::get_Instance();
    objects->AddObject(31);
    // An entry of message 2/25 is a unit record followed by its value and its maximum, 28 bytes in
    // all. The record's state is 2, a dead unit.
    const auto entry = [](uint16_t id, float x, uint32_t value, uint32_t maxValue) {
        return FrameWriter().PutBytes(Record(id, 2, x, 3.0f)).PutUInt32(value).PutUInt32(maxValue).Body();
    };
    FrameWriter list;
    // The four entries test different rules in one message: 40 is added, 41 is skipped because its
    // x is not a number, 31 is already held and ends the reading, so 42 is never reached although
    // its entry is complete.
    list.PutByte(4).PutBytes(entry(40, 1.0f, 7, 9)).PutBytes(entry(41, NAN, 1, 1));
    list.PutBytes(entry(31, 1.0f, 5, 5)).PutBytes(entry(42, 1.0f, 5, 5));
    Send(25, list.Body(), &SceneObjectHandlers::OnAddObjects);
    const SceneObject* added = objects->Find(40);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetDataId(), 500);
    EXPECT_EQ(added->GetState(), SceneObject::kHidden) << "a dead unit is removed by its refresh";
    EXPECT_FLOAT_EQ(added->GetZ(), 3.0f);
    EXPECT_EQ(added->GetValue(), 7u);
    EXPECT_EQ(added->GetMaxValue(), 9u);
    EXPECT_EQ(objects->Find(41), nullptr) << "not finite: skipped";
    EXPECT_EQ(objects->Find(31)->GetValue(), 0u) << "the held object is kept";
    EXPECT_EQ(objects->Find(42), nullptr) << "after the held id nothing is read";
    // A count past the body reads the whole entries present.
    std::vector<uint8_t> cut = FrameWriter().PutByte(3).PutBytes(entry(43, 1.0f, 1, 1)).Body();
    const std::vector<uint8_t> part = entry(44, 1.0f, 1, 1);
    // 24 of 28 bytes: the entry lacks just its maximum value, and that is enough to leave unit 44
    // out.
    cut.insert(cut.end(), part.begin(), part.begin() + 24);
    Send(25, cut, &SceneObjectHandlers::OnAddObjects);
    EXPECT_NE(objects->Find(43), nullptr);
    EXPECT_EQ(objects->Find(44), nullptr);
    // Units 31, 40 and 43.
    EXPECT_EQ(objects->GetObjectCount(), 3);
}

TEST_F(SceneObjectMessagesTest, ModelChangesNeedARole)
{
    SceneObjectMgr* objects = SceneObjectMgr::get_Instance();
    const SceneObject* object = objects->AddObject(31);
    // The body names the unit, the role, the variant and a name in a field of fixed size. The same
    // builder with role 0 and role 12 shows that the role alone decides whether the change is
    // applied.
    const auto change = [](uint16_t role) {
        return FrameWriter().PutUInt16(31).PutUInt16(role).PutByte(2).PutFixedText(u"Lantern", 16).Body();
    };
    Send(33, change(0), &SceneObjectHandlers::OnModelChange);
    EXPECT_EQ(object->GetModelRole(), 0);
    EXPECT_EQ(object->GetRefreshCount(), 0) << "role 0 reads the whole body and does nothing";
    std::vector<uint8_t> cut = change(12);
    // Takes away the last byte of the name field. "Lantern" is shorter than the field, so the
    // letters are all still there; the length of the field counts, not that of the text.
    cut.pop_back();
    Send(33, cut, &SceneObjectHandlers::OnModelChange);
    EXPECT_EQ(object->GetModelRole(), 0) << "a name cut short";
    Send(33, change(12), &SceneObjectHandlers::OnModelChange);
    EXPECT_EQ(object->GetModelRole(), 12);
    EXPECT_EQ(object->GetModelVariant(), 2);
    EXPECT_EQ(System::String::ToUtf8(object->GetModelName()), "Lantern");
}

TEST_F(SceneObjectMessagesTest, TalkAndEncounterAnswersClearTheBattleStartFlagButForKindOne)
{
    SceneActorMgr::Attach(NewObject("Actors"));
    BattleMgr* battle = BattleMgr::get_Instance();
    const std::pair<uint8_t, std::vector<uint8_t>> cases[] = {{21, {1}}, {22, {1}}, {21, {}}, {21, {2}}, {22, {0}}};
    // What remains of the flag after each case, by the same index as the cases. Kind 1 and an
    // empty body leave the request pending; kinds 2 and 0 clear it. Both message numbers go
    // through the same handler.
    const bool pendingAfter[] = {true, true, true, false, false};
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        // Set again in each round, because a case that clears the flag would otherwise hide what
        // the next one does.
        battle->SetRequestPending(true);
        Send(cases[i].first, cases[i].second, &SceneActorHandlers::OnModelRefresh);
        EXPECT_EQ(battle->IsRequestPending(), pendingAfter[i]) << i;
    }
    BattleMgr::DestroyInstance();
    BattleMgr::ResetStatics();
    SceneActorMgr::DestroyInstance();
}

TEST_F(SceneObjectMessagesTest, TeamMessagesKeepTheScenesTeams)
{
    SceneTeamRegistry::DestroyInstance();
    SceneActorMgr::Attach(NewObject("Actors"));
    SceneTeamRegistry* teams = SceneTeamRegistry::get_Instance();
    // A team record: its id, its state and room for three member ids, where 0 is an empty place.
    // The first member is the leader.
    const auto team = [](int32_t id, uint8_t state, uint32_t a, uint32_t b, uint32_t c) {
        return FrameWriter().PutInt32(id).PutByte(state).PutUInt32(a).PutUInt32(b).PutUInt32(c).Body();
    };
    // Message 2/13 is several messages in one; its first byte says which. This helper puts that
    // byte in front of the rest.
    const auto message = [](uint8_t sub, std::vector<uint8_t> rest) {
        rest.insert(rest.begin(), sub);
        return rest;
    };
    struct Case
    {
        // The rows run in order on one registry. Kinds 1 and 5 add teams and leave a held one
        // unchanged, 3, 4 and 6 replace teams already held, and 2 drops one. Team 5, for example,
        // is added marching, survives a second add with state 0, is dropped, and is not brought
        // back by the kind 7 message after that.
        std::vector<uint8_t> body;
        // (team id, state), state -1: no entry
        std::vector<std::pair<int32_t, int32_t>> after;
    } cases[] = {
        {message(1, FrameWriter().PutByte(2).PutBytes(team(5, 1, 10, 11, 12)).PutBytes(team(6, 0, 20, 0, 0)).Body()),
         {{5, 1}, {6, 0}}},
        // a kept team is not replaced by an add
        {message(1, FrameWriter().PutByte(1).PutBytes(team(5, 0, 99, 0, 0)).Body()), {{5, 1}}},
        {message(5, team(7, 1, 30, 31, 0)), {{7, 1}}},
        {message(3, team(6, 1, 20, 21, 0)), {{6, 1}}},
        {message(4, team(6, 0, 20, 0, 0)), {{6, 0}}},
        {message(6, team(7, 0, 30, 31, 0)), {{7, 0}}},
        {message(2, FrameWriter().PutInt32(5).Body()), {{5, -1}, {6, 0}}},
        // a replace keeps no team that is not kept already, a dropped one neither
        {message(7, team(5, 1, 10, 11, 12)), {{5, -1}}},
        {message(3, team(11, 1, 50, 51, 0)), {{11, -1}}},
        {message(4, team(11, 1, 50, 51, 0)), {{11, -1}}},
        {message(6, team(11, 1, 50, 51, 0)), {{11, -1}}},
        {message(8, team(8, 1, 1, 2, 3)), {{8, -1}}},
        {message(3, FrameWriter().PutInt32(9).PutByte(1).PutUInt32(1).Body()), {{9, -1}}}, // cut short
        // a count past the body reads the records present
        {message(1, FrameWriter().PutByte(3).PutBytes(team(10, 1, 40, 41, 0)).PutUInt16(1).Body()), {{10, 1}}},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        Packet packet = HandlerPacket(2, 13, cases[i].body);
        SceneActorHandlers::OnTeams(packet);
        for (const auto& [id, state] : cases[i].after)
        {
            SceneTeamEntry* entry = teams->GetEntry(id);
            EXPECT_EQ(entry == nullptr ? -1 : entry->State, state) << i << " team " << id;
        }
    }
    EXPECT_EQ(teams->GetEntry(6)->MemberIds->At(0), 20u);
    // Team 10 came from a list that announced three teams and held one whole record; its members
    // 40 and 41 were read all the same.
    EXPECT_EQ(teams->TeamOf(41), 10);
    EXPECT_EQ(teams->TeamOf(11), SceneTeamRegistry::kNoTeam) << "team 5 was dropped";
    EXPECT_EQ(teams->TeamOf(51), SceneTeamRegistry::kNoTeam);
    EXPECT_TRUE(teams->IsFollower(10, 41));
    EXPECT_FALSE(teams->IsFollower(10, 40)) << "the first member leads";
    // Kind 6 set team 7 to state 0. Its second member 31 is still a member but follows nobody as
    // long as the team does not march.
    EXPECT_FALSE(teams->IsFollower(7, 31)) << "team 7 does not march";
    SceneActorMgr::DestroyInstance();
    SceneTeamRegistry::DestroyInstance();
}

TEST_F(SceneObjectMessagesTest, ModelListsUpdatesAndStates)
{
    SceneModelMgr::DestroyInstance();
    SceneModelMgr* models = SceneModelMgr::get_Instance();
    SceneObjectDef def;
    def.id = 60;
    SceneObjectDef other = def;
    other.id = 61;
    // An entry of the model list is used only if its id has a definition. With 60 and 61 defined,
    // 63 stands for an id that the table does not know.
    SceneObjectDefTable::Store({def, other});
    const auto entry = [](uint16_t id, uint8_t kind, int32_t a) {
        return FrameWriter().PutUInt16(id).PutByte(kind).PutByte(1).PutInt32(a).PutInt32(-a).Body();
    };
    // A count of 3 over two whole entries and a cut one: two read.
    std::vector<uint8_t> list = FrameWriter().PutByte(7).PutBytes(entry(0, 0, 5)).PutBytes(entry(60, 1, 100))
                                    .PutBytes(entry(63, 0, 1)).PutBytes(entry(61, 3, 7)).PutBytes(entry(60, 0, 8))
                                    .Body();
    // Adds the first three bytes of a sixth entry. The list announces seven: id 0 is skipped, 60
    // is taken, 63 has no definition, 61 is taken, the second 60 is ignored, and the cut entry
    // ends the reading. That leaves two models.
    list.insert(list.end(), {62, 0, 1});
    Send(20, list, &SceneObjectHandlers::OnModelList);
    ASSERT_EQ(models->GetModelCount(), 2)
        << "id 0 and an id without a definition skipped, the entries after them read, one object of id 60";
    EXPECT_EQ(models->Find(63), nullptr);
    EXPECT_EQ(models->Find(0), nullptr);
    // The first entry for 60 was made with 100, the second with 8; -8 here would mean that a later
    // entry replaced the first.
    EXPECT_EQ(models->Find(60)->GetEntry().valueB, -100) << "the first entry of an id kept";
    EXPECT_EQ(models->Find(61)->GetEntry().kind, 3);
    Send(20, {0}, &SceneObjectHandlers::OnModelList);
    EXPECT_EQ(models->GetModelCount(), 2) << "count 0 changes nothing";

    struct Case
    {
        std::vector<uint8_t> body;
        int32_t count;
        // The update count shows whether the record was really applied. It rises once, with the
        // first row, whose third value is 7; the cut record, the other kinds and the unknown id
        // leave both the count and that value alone.
        int32_t updates; // of model 60
        uint16_t value2;
    } cases[] = {
        {FrameWriter().PutUInt16(60).PutByte(3).PutByte(1).PutByte(2).PutUInt16(5).PutUInt16(6).PutUInt16(7).Body(), 2, 1, 7},
        {FrameWriter().PutUInt16(60).PutByte(3).PutByte(1).PutByte(2).PutUInt16(9).Body(), 2, 1, 7}, // cut short
        {FrameWriter().PutUInt16(60).PutByte(4).PutByte(1).Body(), 2, 1, 7},
        {FrameWriter().PutUInt16(60).PutByte(5).PutByte(2).Body(), 2, 1, 7}, // other kinds
        {FrameWriter().PutUInt16(99).PutByte(4).PutByte(2).Body(), 2, 1, 7}, // unknown id
        {FrameWriter().PutUInt16(61).PutByte(4).PutByte(2).Body(), 1, 1, 7}, // state 2 drops it
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        Send(19, cases[i].body, &SceneObjectHandlers::OnModelUpdate);
        EXPECT_EQ(models->GetModelCount(), cases[i].count) << i;
        EXPECT_EQ(models->Find(60)->GetUpdateCount(), cases[i].updates) << i;
        EXPECT_EQ(models->Find(60)->GetRecord().values[2], cases[i].value2) << i;
    }
    EXPECT_EQ(models->Find(60)->GetState(), 1);
    EXPECT_EQ(models->Find(61), nullptr);
    SceneModelMgr::DestroyInstance();
    SceneObjectDefTable::Clear();
}

TEST_F(SceneObjectMessagesTest, AreaUpdatesWaitForTheirAreasAndCountZeroHidesThemAll)
{
    SceneAreaMgr::DestroyInstance();
    SceneAreaMgr* areas = SceneAreaMgr::get_Instance();
    areas->CreateArea(70);
    areas->CreateArea(71);
    // One area update: the area's id, its interaction id, four bounds and the state, 26 bytes in
    // all. State 0 is a shown area and 1 a hidden one.
    const auto update = [](uint16_t id, int32_t interaction, uint32_t state) {
        return FrameWriter().PutUInt16(id).PutInt32(interaction).PutInt32(1000).PutInt32(2000).PutInt32(2999)
            .PutInt32(4000).PutUInt32(state).Body();
    };
    struct Case
    {
        std::vector<uint8_t> body;
        // An update for an area that does not exist yet is kept until the area is created, so 72
        // reads as -1 in the table while its update is pending. The rows build on each other: 71
        // is shown at first, hidden by the message with count 0, and shown again by the last row.
        std::vector<std::pair<uint16_t, int32_t>> after; // (area, state), -1: no area
        bool pending72;
    } cases[] = {
        {FrameWriter().PutByte(2).PutBytes(update(70, 201, 1)).PutBytes(update(72, 202, 0)).Body(), {{70, 1}, {71, 0}, {72, -1}}, true},
        // a second waiting update of 72 ends the message: 71 stays shown
        {FrameWriter().PutByte(2).PutBytes(update(72, 203, 1)).PutBytes(update(71, 1, 1)).Body(), {{71, 0}}, true},
        {FrameWriter().PutByte(0).Body(), {{70, 1}, {71, 1}, {72, -1}}, true},
        // a count past the body reads the whole updates present
        {FrameWriter().PutByte(5).PutBytes(update(71, 9, 0)).PutUInt16(70).Body(), {{71, 0}, {70, 1}}, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        Send(30, cases[i].body, &SceneObjectHandlers::OnAreas);
        for (const auto& [id, state] : cases[i].after)
        {
            const SceneArea* area = areas->GetArea(id);
            EXPECT_EQ(area == nullptr ? -1 : area->GetState(), state) << i << " area " << id;
        }
        EXPECT_EQ(areas->IsPending(72), cases[i].pending72) << i;
    }
    EXPECT_EQ(areas->GetArea(70)->GetBounds().interactionId, 201);
    EXPECT_EQ(areas->GetArea(70)->GetBounds().x2, 2999);
    // The waiting update is applied once when its area is created, and not again.
    const SceneArea* created = areas->CreateArea(72);
    // 202 comes from the first update that waited for area 72. The later one with 203 did not
    // replace it.
    EXPECT_EQ(created->GetBounds().interactionId, 202);
    EXPECT_EQ(created->GetState(), 0);
    EXPECT_EQ(created->GetAppliedCount(), 1);
    EXPECT_FALSE(areas->IsPending(72));
    // Creating an area that already exists returns it as it is; the count stays 1, since the
    // waiting update was used up by the first creation.
    EXPECT_EQ(areas->CreateArea(72)->GetAppliedCount(), 1);
    SceneAreaMgr::DestroyInstance();
}
} // namespace

TEST_F(SceneObjectMessagesTest, MapObjectMessagesWithoutObjectsChangeNothingAndAnAbsentIdSaysSo)
{
    MapObjectMgr::ResetStatics();
    MapObjectMgr* objects = MapObjectMgr::Attach(NewObject("MapObjects"));
    auto* texts = System::ArrayOf<TextTable>::New(1);
    // The texts stored here contain the one for an absent object, so the tip at the end can come
    // only from Interact.
    texts->At(0) = TextTable{MapObjectMgr::kAbsentText, T("Nothing there")};
    DataMgr::get_Instance()->StoreTextTable(texts);
    // Count 0, an unknown type (no type table here) and a body cut short: nothing is asked.
    Send(31, {0}, &MapObjectMgr::OnObjects);
    Send(31, FrameWriter().PutByte(1).PutUInt16(5).PutUInt16(3).PutSingle(1.0f).PutSingle(1.0f).Body(),
         &MapObjectMgr::OnObjects);
    Send(32, FrameWriter().PutUInt16(5).Body(), &MapObjectMgr::OnObjectChanged);
    // This body is complete, but object 5 is not held, so the change has nothing to act on.
    Send(32, FrameWriter().PutUInt16(5).PutByte(1).Body(), &MapObjectMgr::OnObjectChanged);
    EXPECT_EQ(objects->GetRequester()->GetCount(), 0);
    EXPECT_EQ(objects->GetObjectCount(), 0);
    // Interact reports failure to its caller and tells the player as well; both are checked
    // because a caller that ignores the result still has to show the text.
    EXPECT_FALSE(objects->Interact(5));
    EXPECT_EQ(Tip(), "Nothing there");
    MapObjectMgr::ResetStatics();
}

TEST_F(SceneMessagesTest, TheStagedScenesCameraCommandsReachTheMainCamerasRig)
{
    // Without a main camera nothing is reached.
    SetMainCameraFollowing(false);
    // The rig sits on the parent and the camera on a child, so the commands have to go from the
    // main camera up to the object that follows. The rig is set following first, so that a command
    // that reaches it shows.
    NuvraEngine::GameObject* rigObject = NewObject("Rig");
    FollowCamera* rig = rigObject->AddComponent<FollowCamera>();
    rig->SetFollowing(true);
    NuvraEngine::GameObject* cameraObject = NewObject("Camera");
    cameraObject->get_transform()->SetParent(rigObject->get_transform(), false);
    NuvraEngine::Camera* camera = cameraObject->AddComponent<NuvraEngine::Camera>();
    // The tag makes this camera the main one. Until it is set the commands find no camera.
    cameraObject->set_tag(T("MainCamera"));
    SetMainCameraFollowing(false);
    EXPECT_FALSE(rig->IsFollowing());
    SetMainCameraFollowing(true);
    EXPECT_TRUE(rig->IsFollowing());
    SetMainCameraCullingLayer(3);
    EXPECT_EQ(camera->get_cullingMask(), 1 << 3);
    // Layers run from 0 to 31, the bits of the mask. 32 is refused and the mask keeps layer 3;
    // shifting by 32 would have no defined result.
    SetMainCameraCullingLayer(32);
    EXPECT_EQ(camera->get_cullingMask(), 1 << 3);
    NuvraEngine::Transform* boat = NewObject("Boat")->get_transform();
    SetMainCameraFollowTarget(boat);
    EXPECT_EQ(rig->GetTarget(), boat);
}

TEST_F(SceneMessagesTest, TheIntroStagingPlacesCameraAndCharacterAndShowsItsWindow)
{
    NuvraEngine::GameObject* cameraObject = NewObject("Camera");
    cameraObject->AddComponent<NuvraEngine::Camera>();
    cameraObject->set_tag(T("MainCamera"));
    // Here the follower sits on the camera object itself, the other arrangement that the commands
    // must handle. It has to stop following, or it would pull the camera away from the staged
    // position.
    FollowCamera* follower = cameraObject->AddComponent<FollowCamera>();
    follower->SetFollowing(true);
    NuvraEngine::GameObject* holder = NewObject("IntroWindow");
    holder->SetActive(false);
    ui->RegisterWindow(IntroStaging::kIntroWindow, holder->AddComponent<TipWindow>());
    SceneActorMgr* actors = SceneActorMgr::Attach(NewObject("Actors"));
    auto* actor = Runtime::New<SceneActor>();
    NuvraEngine::GameObject* model = NewObject("Model");
    actor->SetModel(model, true);
    actors->SetMainActor(actor);
    EXPECT_TRUE(actor->GetModelFlag()) << "a model keeps its flag set until the staging";

    IntroStaging::StageIntro();
    EXPECT_FALSE(actor->GetModelFlag());
    EXPECT_FALSE(follower->IsFollowing());
    EXPECT_EQ(cameraObject->get_transform()->get_position(), IntroStaging::kCameraPosition);
    EXPECT_EQ(model->get_transform()->get_position(), IntroStaging::kCharPosition);
    const NuvraEngine::Vector3 euler = model->get_transform()->get_localEulerAngles();
    EXPECT_NEAR(euler.y, 30.0f, 1e-3f);
    ASSERT_GT(actor->GetPlayedStates()->GetCount(), 0);
    // The staging plays its state last, so the final entry of the list is compared and earlier
    // states do not matter.
    EXPECT_EQ(actor->GetPlayedStates()->Get(actor->GetPlayedStates()->GetCount() - 1), IntroStaging::kIntroState);
    EXPECT_TRUE(ui->IsWindowVisible(IntroStaging::kIntroWindow));

    // Without a main actor only the camera and the window are staged.
    actors->SetMainActor(nullptr);
    // Moves the model to a point that the staging never uses. If StageIntro still reached the old
    // actor's model, the model would jump back to the character position.
    model->get_transform()->set_position(NuvraEngine::Vector3{1, 2, 3});
    IntroStaging::StageIntro();
    EXPECT_EQ(model->get_transform()->get_position(), (NuvraEngine::Vector3{1, 2, 3}));
}

namespace
{
// Scene events in the order they were raised, as heard by a listener that a test adds to the hub.
// A test clears the list before the part it wants to look at.
std::vector<int32_t>& HeardSceneEvents()
{
    static std::vector<int32_t> s_Kinds;
    return s_Kinds;
}
// A free function, because System::Delegate::Of is given the function as a template argument and
// null as its target.
void HearSceneEvent(int32_t kind)
{
    HeardSceneEvents().push_back(kind);
}
// The answer of the tracked-actors hook. It is static so that a test can change the answer after
// the hook has been installed.
bool& ActorsGone()
{
    static bool s_Gone = false;
    return s_Gone;
}
int& MainActorRefreshes()
{
    static int s_Count = 0;
    return s_Count;
}
} // namespace

TEST_F(SceneObjectMessagesTest, AUnitListIsOneBatchThatCountsTheModelsItWaitsFor)
{
    SceneObjectMgr* units = SceneObjectMgr::get_Instance();
    EXPECT_TRUE(units->IsLoadingUnits()) << "before any batch";
    // The same delegate is kept for RemoveSceneListener at the end. The hub outlives the test, and
    // a listener left on it would go on filling the list during later tests.
    auto* listener = static_cast<SceneEventCallback*>(
        System::Delegate::Of<&HearSceneEvent>(Runtime::ClassOf<SceneEventCallback>(), nullptr));
    GameEventHub::get_Instance()->AddSceneListener(listener);
    struct Case
    {
        // With the release switch on, units in state 2 or 4 get no model, so nothing is waited
        // for: states 0, 2, 4 and 1 give 2 models instead of 4. With it off, states 0, 2 and 4 all
        // count.
        bool release;
        std::vector<uint16_t> states;
        int32_t expected;
    } cases[] = {
        {false, {}, 0},
        {false, {0, 2, 4}, 3},
        {true, {0, 2, 4, 1}, 2},
        // the release switch on and every unit dead or removed: no model to wait for
        {true, {2, 4}, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SceneObjectMgr::SetReleaseHiddenModels(cases[i].release);
        HeardSceneEvents().clear();
        FrameWriter list;
        list.PutByte(static_cast<uint8_t>(cases[i].states.size()));
        for (size_t k = 0; k < cases[i].states.size(); ++k)
            list.PutBytes(Record(static_cast<uint16_t>(40 + k), cases[i].states[k], 1.0f, 2.0f));
        Send(7, list.Body(), &SceneObjectHandlers::OnObjects);
        EXPECT_EQ(units->GetPendingModels(), cases[i].expected) << i;
        EXPECT_EQ(units->IsLoadingUnits(), cases[i].expected > 0) << i;
        // An empty list raises event 2 right away, since no model will ever come to raise it. A
        // list whose units are all dead has 0 pending too, but raises nothing.
        EXPECT_EQ(std::count(HeardSceneEvents().begin(), HeardSceneEvents().end(), 2), cases[i].states.empty() ? 1 : 0)
            << i << ": only an empty list raises at once";
    }
    SceneObjectMgr::SetReleaseHiddenModels(false);

    // Three models: the last one raises event 2, and so does every later one until the reset.
    Send(7, FrameWriter().PutByte(3).PutBytes(Record(50, 0, 1, 1)).PutBytes(Record(51, 0, 1, 1))
                .PutBytes(Record(52, 0, 1, 1)).Body(), &SceneObjectHandlers::OnObjects);
    HeardSceneEvents().clear();
    // Counts down from three: 50 leaves 2, the unknown 999 leaves 1, and 52 leaves 0 and raises
    // event 2. The second 52 raises it again while the count stays at 0, which gives the two
    // events below.
    units->OnModelSpawned(50);
    units->OnModelSpawned(999); // a unit no longer held counts too
    EXPECT_TRUE(HeardSceneEvents().empty());
    EXPECT_TRUE(units->IsLoadingUnits());
    units->OnModelSpawned(52);
    EXPECT_FALSE(units->IsLoadingUnits());
    units->OnModelSpawned(52);
    EXPECT_EQ(HeardSceneEvents(), (std::vector<int32_t>{2, 2}));
    EXPECT_EQ(units->GetPendingModels(), 0) << "never below 0";
    // Event 5 is the world reset of a scene change. It ends the batch, so models that arrive late
    // from the old scene no longer raise anything.
    GameEventHub::get_Instance()->RaiseSceneEvent(5);
    EXPECT_FALSE(units->IsBatchActive());
    EXPECT_TRUE(units->IsLoadingUnits()) << "no batch: loading";
    HeardSceneEvents().clear();
    units->OnModelSpawned(50);
    EXPECT_TRUE(HeardSceneEvents().empty()) << "after the reset nothing is raised";
    GameEventHub::get_Instance()->RemoveSceneListener(listener);

    // Pairs of unit kind and marker icon; 255 means no icon. The list includes kinds without a
    // marker between others that have one, so the mapping cannot be a plain offset.
    const std::pair<uint8_t, uint8_t> icons[] = {{0, 255}, {1, 1},   {2, 5},   {9, 11},  {10, 255},
                                                 {11, 12}, {13, 3},  {14, 13}, {16, 12}, {17, 255},
                                                 {18, 255}, {19, 2}, {20, 255}, {255, 255}};
    for (const auto& [kind, icon] : icons)
        EXPECT_EQ(SceneObjectMgr::KindToMarkerIcon(kind), icon) << int(kind);
}

TEST_F(SceneMessagesTest, TheLastTrackedActorAsksOnceToLeaveAndEventEightRefreshesTheMainActor)
{
    NuvraEngine::GameObject* holder = NewObject("LeaveWindow");
    holder->SetActive(false);
    ui->RegisterWindow(SceneMgr::kLeaveWindow, holder->AddComponent<TipWindow>());
    SceneWorldHooks hooks = SceneMgr::GetWorldHooks();
    hooks.trackedActorsGone = [] { return ActorsGone(); };
    hooks.refreshMainActor = [] { ++MainActorRefreshes(); };
    SceneMgr::SetWorldHooks(hooks);
    HeardSceneEvents().clear();
    ActorsGone() = false;
    MainActorRefreshes() = 0;
    auto* listener = static_cast<SceneEventCallback*>(
        System::Delegate::Of<&HearSceneEvent>(Runtime::ClassOf<SceneEventCallback>(), nullptr));
    GameEventHub* hub = GameEventHub::get_Instance();
    hub->AddSceneListener(listener);
    scene->ListenToSceneEvents();
    // The guard lets the prompt through once per scene. It has to be off here, or the events below
    // would open nothing.
    scene->SetStageCleared(false);

    hub->RaiseSceneEvent(2);
    EXPECT_FALSE(ui->IsWindowVisible(SceneMgr::kLeaveWindow)) << "tracked actors are left";
    ActorsGone() = true;
    // Event 3 asks for the units, event 2 for the actors. Although the actors are gone now, event
    // 3 does not clear the stage, because no hook answers for the units and that counts as units
    // being left.
    hub->RaiseSceneEvent(3);
    EXPECT_FALSE(scene->IsStageCleared()) << "no unit count installed: some are left";
    hub->RaiseSceneEvent(2);
    EXPECT_TRUE(scene->IsStageCleared());
    EXPECT_TRUE(ui->IsWindowVisible(SceneMgr::kLeaveWindow));
    hub->RaiseSceneEvent(2);
    // The window would look the same after a second prompt, so the raised events are counted
    // instead.
    EXPECT_EQ(std::count(HeardSceneEvents().begin(), HeardSceneEvents().end(), SceneMgr::kLeavePromptEvent), 1)
        << "once per scene";
    hub->RaiseSceneEvent(8);
    EXPECT_EQ(MainActorRefreshes(), 1);
    hub->RemoveSceneListener(listener);
}

// With the world's answers installed, the scene is ready (window 8 shown, event 4 raised, the
// stage-cleared guard set) once both the actors and the units' models are in, whichever comes
// last; the next scene waits for both again.
TEST_F(SceneMessagesTest, TheSceneIsReadyOnceBothTheActorsAndTheUnitsAreIn)
{
    NuvraEngine::GameObject* holder = NewObject("Overlay");
    holder->SetActive(false);
    ui->RegisterWindow(SceneMgr::kLeaveWindow, holder->AddComponent<TipWindow>());
    // Puts the world's own answers in place of the fixture's recorders, so that readiness depends
    // on the real batches of the two managers.
    WorldCellMgr::InstallSceneHooks();
    SceneObjectMgr::DestroyInstance();
    SceneObjectMgr* units = SceneObjectMgr::get_Instance();
    SceneActorMgr* actors = SceneActorMgr::Attach(NewObject("Actors"));
    HeardSceneEvents().clear();
    auto* listener = static_cast<SceneEventCallback*>(
        System::Delegate::Of<&HearSceneEvent>(Runtime::ClassOf<SceneEventCallback>(), nullptr));
    GameEventHub::get_Instance()->AddSceneListener(listener);
    scene->ListenToSceneEvents();
    scene->SetStageCleared(false);
    const auto readyCount = [] {
        return std::count(HeardSceneEvents().begin(), HeardSceneEvents().end(), SceneMgr::kLeavePromptEvent);
    };

    // An empty actor batch is in at once and asks for the units. Before their first batch the
    // units count as still loading, so the scene is not ready.
    actors->AddActors(nullptr);
    EXPECT_FALSE(scene->IsStageCleared()) << "no unit batch yet";
    // An empty unit batch is complete at once and raises event 2. That asks for the actors, whose
    // batch is already in, and the scene becomes ready.
    units->LoadUnits(nullptr, 0);
    EXPECT_TRUE(scene->IsStageCleared());
    EXPECT_TRUE(ui->IsWindowVisible(SceneMgr::kLeaveWindow));
    EXPECT_EQ(readyCount(), 1);

    // The next scene's reset closes both batches; now the units come first.
    scene->SetStageCleared(false);
    GameEventHub::get_Instance()->RaiseSceneEvent(5);
    // The other order. After event 5 the actors' old batch no longer counts, so complete units
    // alone are not enough until AddActors opens and finishes a new batch.
    units->LoadUnits(nullptr, 0);
    EXPECT_FALSE(scene->IsStageCleared()) << "the actors are not in";
    actors->AddActors(nullptr);
    EXPECT_TRUE(scene->IsStageCleared());
    // The count runs over both scenes: one event for each, none raised twice.
    EXPECT_EQ(readyCount(), 2);
    GameEventHub::get_Instance()->RemoveSceneListener(listener);
    SceneActorMgr::DestroyInstance();
    SceneObjectMgr::DestroyInstance();
}

// Counts the calls of the main screen's refresh, which is installed as a lambda without captures.
int32_t& MainScreenRefreshes()
{
    static int32_t refreshes = 0;
    return refreshes;
}

// After the arrival: the main screen stays closed during the guide, opens once the guide is done
// and, when shown, is refreshed in place instead of being opened again.
TEST_F(SceneMessagesTest, TheArrivalOpensTheMainScreenAfterTheGuideOrRefreshesItWhenShown)
{
    NuvraEngine::GameObject* holder = NewObject("MainScreen");
    holder->SetActive(false);
    ui->RegisterWindow(SceneMgr::kMainScreenWindow, holder->AddComponent<TipWindow>());
    SceneMgr::SetMainScreenRefresh([] { ++MainScreenRefreshes(); });
    MainScreenRefreshes() = 0;

    // The fixture starts with new player data, so the guide's done flag is not set and the arrival
    // leaves the screen closed.
    RunToEnd(scene->EnterScene(20, 1, 0, false, 0.0f, 0.0f));
    EXPECT_FALSE(ui->IsWindowVisible(SceneMgr::kMainScreenWindow)) << "the guide is pending";
    PlayerDataMgr::get_Instance()->SetFlag(GuideGate::kGuideDoneFlag, true);
    RunToEnd(scene->EnterScene(21, 1, 0, false, 0.0f, 0.0f));
    EXPECT_TRUE(ui->IsWindowVisible(SceneMgr::kMainScreenWindow));
    EXPECT_EQ(MainScreenRefreshes(), 0) << "opened, not refreshed";
    // The depth of the navigation stack tells a refresh from a second opening: the window would be
    // visible in both cases, but a second opening would add an entry.
    const int32_t depth = UIMgr::GetNavigationStack()->GetLength();
    RunToEnd(scene->EnterScene(20, 1, 0, false, 0.0f, 0.0f));
    EXPECT_EQ(MainScreenRefreshes(), 1);
    EXPECT_EQ(UIMgr::GetNavigationStack()->GetLength(), depth) << "not opened a second time";
    // The refresh callback is static and outlives the test.
    SceneMgr::SetMainScreenRefresh(nullptr);
}

TEST_F(SceneChangeTest, RequestTwoTenCarriesTheIdAndThePoint)
{
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    // 513 is 2 x 256 + 1, so its two bytes differ and a lost or swapped byte would show; the
    // negative z does the same for the sign.
    SceneMgr::SendMsg2_10(513, 1.5f, -2.0f);
    const auto frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->group, 2);
    EXPECT_EQ(frame->subtype, 10);
    EXPECT_EQ(frame->body, FrameWriter().PutUInt16(513).PutSingle(1.5f).PutSingle(-2.0f).Body());
    server.Stop();
}

namespace
{
// Makes a member list for the registry calls. An empty list gives an array of length 0, not null.
System::ArrayOf<uint32_t>* ids(std::initializer_list<uint32_t> values)
{
    auto* array = System::ArrayOf<uint32_t>::New(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (uint32_t v : values)
        array->At(i++) = v;
    return array;
}
} // namespace

TEST(SceneTeamRegistryTest, AddingAKnownTeamKeepsTheFirstRecord)
{
    SceneTeamRegistry::DestroyInstance();
    SceneTeamRegistry* teams = SceneTeamRegistry::get_Instance();
    teams->AddEntry(4, ids({10, 11}), SceneTeamRegistry::kMarching);
    // AddEntry for a held id is ignored as a whole: neither the members nor the state of the
    // second call is taken, and 20 belongs to no team.
    teams->AddEntry(4, ids({20}), 0);
    ASSERT_NE(teams->GetEntry(4), nullptr);
    EXPECT_EQ(teams->GetEntry(4)->MemberIds->GetLength(), 2);
    EXPECT_EQ(teams->GetEntry(4)->State, SceneTeamRegistry::kMarching);
    EXPECT_EQ(teams->TeamOf(11), 4);
    EXPECT_EQ(teams->TeamOf(20), SceneTeamRegistry::kNoTeam);
    EXPECT_TRUE(teams->IsFollower(4, 11));
    EXPECT_FALSE(teams->IsFollower(4, 10)) << "the first member leads";
    SceneTeamRegistry::DestroyInstance();
}

TEST(SceneTeamRegistryTest, TheTeamQueriesFollowTheMarchingStateAndTheMembers)
{
    SceneTeamRegistry::DestroyInstance();
    SceneTeamRegistry* teams = SceneTeamRegistry::get_Instance();
    PlayerDataMgr::get_Instance()->SetPlayerId(12);
    // UpdateEntry changes a held team only; SetEntry below is the call that also adds one.
    teams->UpdateEntry(2, ids({30}), SceneTeamRegistry::kMarching);
    EXPECT_FALSE(teams->Contains(2)) << "an update adds no team";
    teams->SetEntry(1, ids({10, 11, 12}), SceneTeamRegistry::kMarching);
    teams->SetEntry(2, ids({20, 21}), 0);

    struct Case
    {
        uint32_t actor;
        // An actor is free unless it belongs to a marching team, and the leader counts as attached
        // too. So 10 and 11 are not free, while 21, in a team that does not march, and 99, in no
        // team, are.
        bool free;
    };
    for (const Case& c : {Case{11, false}, Case{10, false}, Case{21, true}, Case{99, true}})
    {
        EXPECT_EQ(teams->IsFreeActor(c.actor), c.free) << c.actor;
        EXPECT_EQ(SceneTeamRegistry::IsActorAttached(c.actor), !c.free) << c.actor;
    }
    EXPECT_TRUE(teams->GroupHasPlayer(1));
    EXPECT_FALSE(teams->GroupHasPlayer(2));
    EXPECT_FALSE(teams->GroupHasPlayer(7));
    EXPECT_TRUE(teams->AnyGroupHasPlayer());
    EXPECT_TRUE(teams->IsAttachedUnderOtherLeader(1, 11));
    EXPECT_FALSE(teams->IsAttachedUnderOtherLeader(1, 10)) << "its own leader";
    EXPECT_FALSE(teams->IsAttachedUnderOtherLeader(2, 99)) << "team 2 does not march";

    // The member at the first position where the new list differs; a shorter list differs where
    // it ends; an unchanged list or an unknown team gives none.
    uint32_t changed = 0;
    // Old list 10, 11, 12 against new list 10, 15, 12: position 1 is the first difference, and the
    // member reported is the old one, 11. The shorter list with just 10 ends before position 1 and
    // so gives 11 as well.
    EXPECT_TRUE(teams->FindChangedMember(1, ids({10, 15, 12}), changed));
    EXPECT_EQ(changed, 11u);
    EXPECT_TRUE(teams->FindChangedMember(1, ids({10}), changed));
    EXPECT_EQ(changed, 11u);
    // Set back to 0 so that the last check can see that a call without a change leaves the output
    // alone.
    changed = 0;
    EXPECT_FALSE(teams->FindChangedMember(1, ids({10, 11, 12}), changed));
    EXPECT_FALSE(teams->FindChangedMember(7, ids({1}), changed));
    EXPECT_EQ(changed, 0u);

    // An update replaces a known team; mode 5 forgets every team before it is kept.
    teams->UpdateEntry(2, ids({20, 12}), SceneTeamRegistry::kMarching);
    // Actor 20 leads team 2, which the update has just set marching, so it is no longer free.
    EXPECT_FALSE(teams->IsFreeActor(21 - 1));
    teams->SetMode(4);
    EXPECT_TRUE(teams->Contains(1));
    teams->SetMode(SceneTeamRegistry::kClearingMode);
    EXPECT_FALSE(teams->Contains(1));
    EXPECT_FALSE(teams->AnyGroupHasPlayer());
    EXPECT_EQ(teams->GetMode(), SceneTeamRegistry::kClearingMode);
    // The player data are shared with other tests, so the player's id is put back to 0.
    PlayerDataMgr::get_Instance()->SetPlayerId(0);
    SceneTeamRegistry::DestroyInstance();
}

TEST_F(SceneObjectMessagesTest, AUnitsSpawnPositionIsItsFirstPointWhoseConditionsHold)
{
    SceneObjectMgr* units = SceneObjectMgr::get_Instance();
    SceneObject* unit = units->AddObject(12);
    unit->PlaceAt(3.0f, 4.0f);
    EXPECT_EQ(unit->GetIconId(), 255) << "no icon until one is set";
    EXPECT_EQ(unit->GetState(), SceneObject::kShown);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Flags are counted from 1: flag 1996 is bit 1995, which is bit 3 of byte 249, since 249 x 8 +
    // 3 = 1995.
    player->SetFlagByte(1995 / 8, uint8_t(1u << (1995 % 8))); // flag 1996 set
    ProgressListMgr::DestroyInstance();
    ProgressListMgr::get_Instance()->SetValue(40, 5);
    // Coordinates of a spawn point are whole thousandths, so (1000, 2000) stands for the position
    // (1, 2) that is expected below.
    const auto point = [](int32_t x, int32_t z) {
        UnitSpawnPoint p;
        p.x = x;
        p.z = z;
        return p;
    };
    UnitSpawnPoint needsFlag = point(1000, 2000);
    needsFlag.requiredFlag = 1996;
    UnitSpawnPoint forbidsFlag = point(7000, 7000);
    forbidsFlag.forbiddenFlag = 1996;
    UnitSpawnPoint inRange = point(-1500, 500);
    inRange.requiredEntry = 40;
    // Both ends of the range count: the progress value 5 passes a minimum of 5 and fails the
    // minimum of 6 in the copy.
    inRange.requiredMin = 5;
    inRange.requiredMax = 9;
    UnitSpawnPoint outOfRange = inRange;
    outOfRange.requiredMin = 6;
    UnitSpawnPoint forbidsEntry = point(9000, 9000);
    forbidsEntry.forbiddenEntry = 40;
    // Entry 41 is not in the progress list. Its range from 0 to 100 would admit a 0, so the
    // refusal shows that a missing entry is not read as value 0.
    UnitSpawnPoint absentEntry = point(8000, 0);
    absentEntry.requiredEntry = 41;
    absentEntry.requiredMax = 100;
    const UnitSpawnPoint end = point(UnitSpawnPoint::kEndOfList, 0);
    struct Case
    {
        std::vector<UnitSpawnPoint> points;
        // 0 means that there are no points, 1 that one was found, and 2 that there were points but
        // none whose conditions hold. With 0 and 2 the output is the unit's own position (3, 4).
        // The end marker stops the search: in the last row the usable point behind it is never
        // looked at.
        int32_t result;
        float x, z;
    } cases[] = {
        {{}, 0, 3, 4},
        {{end, needsFlag}, 0, 3, 4},
        {{forbidsFlag}, 2, 3, 4},
        {{forbidsFlag, needsFlag}, 1, 1, 2},
        {{outOfRange, forbidsEntry, absentEntry, inRange}, 1, -1.5f, 0.5f},
        {{outOfRange, end, inRange}, 2, 3, 4},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        float x = 0, z = 0;
        EXPECT_EQ(unit->FindSpawnPosition(cases[i].points.data(), static_cast<int32_t>(cases[i].points.size()), x, z),
                  cases[i].result)
            << i;
        EXPECT_FLOAT_EQ(x, cases[i].x) << i;
        EXPECT_FLOAT_EQ(z, cases[i].z) << i;
    }
    player->SetFlagByte(1995 / 8, 0);
    ProgressListMgr::DestroyInstance();

    GameEventHub* hub = GameEventHub::get_Instance();
    // The hub is shared, so its count is taken as a starting value and the expectations are
    // relative to it.
    const int32_t sent = hub->GetUnitSelectionCount();
    units->SelectUnitWithIcon(12, 7);
    EXPECT_EQ(unit->GetIconId(), 7);
    EXPECT_TRUE(units->GetSelection().valid);
    EXPECT_EQ(units->GetSelection().unitId, 12);
    EXPECT_TRUE(units->GetSelection().visible);
    EXPECT_EQ(hub->GetUnitSelectionCount(), sent + 1) << "the hub hears each selection";
    EXPECT_EQ(hub->GetLastUnitSelection().unitId, 12);
    EXPECT_EQ(hub->GetLastUnitSelection().iconId, 7);
    EXPECT_TRUE(hub->GetLastUnitSelection().valid && hub->GetLastUnitSelection().visible);
    // A hidden unit can still be selected: the selection and the hub's message are made, but
    // marked as not visible.
    units->Hide(12);
    units->SelectUnitWithIcon(12, 8);
    EXPECT_FALSE(units->GetSelection().visible) << "a removed unit";
    EXPECT_FALSE(hub->GetLastUnitSelection().visible);
    EXPECT_EQ(hub->GetLastUnitSelection().iconId, 8);
    units->SelectUnitWithIcon(99, 1);
    EXPECT_EQ(units->GetSelection().unitId, 12) << "no such unit: nothing";
    EXPECT_EQ(hub->GetUnitSelectionCount(), sent + 2) << "nothing sent for an unknown unit";
    units->HideAllIcons();
    EXPECT_EQ(unit->GetIconId(), 255);
    units->RestoreAllIcons();
    EXPECT_EQ(unit->GetIconId(), 0) << "no label: its icon 0";

    SceneUnitRecord chest{};
    chest.id = 13;
    chest.kind = 5;
    // The kind of a unit is looked up in this table, so the record is stored before unit 13 is
    // added.
    SceneUnitTable::Store({chest});
    SceneObjectRecord record{};
    record.objectId = 13;
    SceneObject* other = units->AddObject(record, 0, 0);
    ASSERT_NE(other, nullptr);
    other->SetIcon(false, false, 3);
    unit->SetIcon(false, false, 4);
    // Units 13 and 12 both have an icon now; only 13 has a record of kind 5, so only its icon
    // goes.
    units->HideIconsOfKind(5);
    EXPECT_EQ(other->GetIconId(), 255) << "a unit of the kind";
    EXPECT_EQ(unit->GetIconId(), 4) << "a unit of another kind keeps its icon";

    // With a label, a unit of a kind other than 1 shows its kind's icon while it has no quest
    // icon; a quest icon keeps its own, and a hiding call leaves the icon hidden.
    NuvraEngine::GameObject* bodyObject = ActorBody::CreateObject();
    ActorBody* body = bodyObject->GetComponent<ActorBody>();
    body->CreateHeadLabel(true, 0);
    HeadLabel* label = body->GetHeadLabel();
    ASSERT_NE(label, nullptr);
    other->SetBody(bodyObject);
    auto* names = System::ArrayOf<System::String*>::New(HeadLabel::kKindCount);
    // The array is indexed by unit kind. Only kind 5 gets a name, which is the kind of unit 13.
    names->At(5) = System::String::NewUtf8("unit_kind_5");
    HeadLabel::SetKindIconNames(names);
    const struct
    {
        bool hidden;
        uint8_t icon;
        uint8_t labelIcon;
        bool shown;
    } steps[] = {{false, 0, 0, true}, {true, 255, 0, false}, {false, 3, 3, true}, {false, 0, 0, true}};
    for (const auto& step : steps)
    {
        // The rows run in order on the same label. The hiding call keeps icon 0 in the label and
        // just switches the display off; icon 3 replaces the kind's icon, and icon 0 brings it
        // back.
        other->SetIcon(false, step.hidden, step.icon);
        EXPECT_EQ(label->GetIconId(), step.labelIcon) << int(step.icon) << step.hidden;
        EXPECT_EQ(label->IsIconShown(), step.shown) << int(step.icon) << step.hidden;
    }
    HeadLabel::SetKindIconNames(nullptr);
    other->SetIcon(false, false, 0);
    EXPECT_FALSE(label->IsIconShown()) << "no name for the kind: nothing shown";
    // The unit lets go of the body before the object is destroyed, so it does not keep a body that
    // no longer exists.
    other->SetBody(nullptr);
    NuvraEngine::Object::DestroyImmediate(bodyObject);
    SceneUnitTable::Clear();
}

TEST_F(SceneObjectMessagesTest, AStagedTriggerMarksTheUnitsOfItsStageOnTheCurrentMap)
{
    SceneTriggerMgr::DestroyInstance();
    SceneTriggerMgr* triggers = SceneTriggerMgr::get_Instance();
    SceneObjectMgr* units = SceneObjectMgr::get_Instance();
    for (uint16_t id : {31, 32, 33})
        units->AddObject(id);
    MapRow map{};
    map.id = 7;
    // Map 7 becomes the current map. Marks for another map are passed over, even if the unit they
    // name is held.
    SceneMgr::get_Instance()->SetSceneRecord(map);
    const auto mark = [](uint16_t mapKey, uint16_t unit, uint8_t icon, uint32_t value = 0) {
        TriggerMark m;
        m.markValue = value;
        m.mapKey = mapKey;
        // The action holds two numbers: what to do in the low 16 bits and the unit's id in the
        // high 16. For unit 31 that is kMarkUnit plus 31 x 65536.
        m.action = TriggerMark::kMarkUnit | (uint32_t{unit} << 16);
        m.param = icon;
        return m;
    };
    const auto stage = [](uint32_t value, std::initializer_list<TriggerMark> marks) {
        auto* made = Runtime::New<TriggerStage>();
        made->stageValue = value;
        made->marks = System::ArrayOf<TriggerMark>::New(static_cast<int32_t>(marks.size()));
        int32_t i = 0;
        for (const TriggerMark& m : marks)
            made->marks->At(i++) = m;
        return made;
    };
    auto* trigger = Runtime::New<StagedTrigger>();
    trigger->id = 500;
    // CollectIds gives idA and then the stage value 30000. The 5 in idB, the stage value 0 and the
    // mark value 1000001 are left out, so two ids are expected.
    trigger->idA = 20001;
    trigger->idB = 5;
    trigger->doneFlag = 1996;
    trigger->requiredFlag = StagedTrigger::kNoFlag;
    trigger->SetStageCount(2);
    // Stages are counted from 1 and element 0 stays empty. Stage 1 has a mark on map 7 and one on
    // map 8, and that is why the trigger is found under both maps but not under map 9.
    trigger->stages->At(1) = stage(30000, {mark(7, 31, 4, 1000001), mark(8, 32, 5)});
    trigger->stages->At(2) = stage(0, {mark(7, 33, 6)});
    triggers->Register(trigger);
    triggers->Register(trigger);
    ASSERT_NE(triggers->GetTriggers(8), nullptr);
    EXPECT_EQ(triggers->GetTriggers(7)->GetCount(), 1) << "registered once";
    EXPECT_EQ(triggers->GetTriggers(9), nullptr);
    auto* ids = trigger->CollectIds();
    ASSERT_NE(ids, nullptr);
    EXPECT_EQ(ids->GetLength(), 2);
    EXPECT_EQ(ids->At(0), 20001u);
    EXPECT_EQ(ids->At(1), 30000u);

    const auto icons = [&] {
        return std::vector<int32_t>{units->Find(31)->GetIconId(), units->Find(32)->GetIconId(),
                                    units->Find(33)->GetIconId()};
    };
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    struct Case
    {
        uint16_t map;
        // The rows run in order on the same units. Going to stage 2 clears the icon of unit 31 to
        // 0 and gives unit 33 icon 6. Unit 32 keeps 255 throughout, since its mark belongs to map
        // 8. Firing a stage that does not exist still reports true but changes no icon.
        uint32_t stage;
        bool done;
        bool fired;
        std::vector<int32_t> icons;
    } cases[] = {
        {7, 1, false, true, {4, 255, 255}}, // stage 1: element 0 is empty, map 8's mark skipped
        {7, 2, false, true, {0, 255, 6}},
        {7, 3, false, true, {0, 255, 6}},   // past the last stage: nothing
        {9, 1, false, false, {0, 255, 6}},  // not a trigger of map 9
        {7, 1, true, true, {0, 255, 0}},    // done: only the last stage is cleared
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        player->SetFlagByte(1995 / 8, cases[i].done ? uint8_t(1u << (1995 % 8)) : uint8_t(0));
        // The key holds the trigger's id in its low half and the stage in its high half: stage 1
        // of trigger 500 is 500 + 65536 = 66036.
        EXPECT_EQ(triggers->Fire(cases[i].map, 500u | (cases[i].stage << 16)), cases[i].fired) << i;
        EXPECT_EQ(icons(), cases[i].icons) << i;
    }
    player->SetFlagByte(1995 / 8, 0);

    // A required flag not set, or a level not reached: nothing.
    trigger->requiredFlag = 1996;
    triggers->Fire(7, 500u | (1u << 16));
    // The flag condition is lifted before the level is raised, so that each of the two is shown to
    // stop the trigger without the other.
    trigger->requiredFlag = 0;
    trigger->minLevel = 5;
    triggers->Fire(7, 500u | (1u << 16));
    EXPECT_EQ(icons(), (std::vector<int32_t>{0, 255, 0}));
    trigger->minLevel = 0;

    // The map's refresh (scene event 4) applies the stage the progress holds.
    ProgressListMgr::DestroyInstance();
    // The progress entry has the trigger's id as its key and the stage as its value: 500 with 2
    // means stage 2, which marks unit 33 again.
    ProgressListMgr::get_Instance()->SetValue(500, 2);
    GameEventHub::get_Instance()->RaiseSceneEvent(SceneTriggerMgr::kRefreshEvent);
    EXPECT_EQ(icons(), (std::vector<int32_t>{0, 255, 6}));
    ProgressListMgr::DestroyInstance();
    SceneTriggerMgr::DestroyInstance();
}

// Heads-up notices follow the current map record: kind 7 always takes them; id 0, a set scene
// state or kinds 2, 3 and 5 take none. Without a scene manager nothing is allowed.
TEST_F(SceneChangeTest, HudNoticesFollowTheCurrentMapRecord)
{
    struct Case
    {
        uint16_t id;
        // Kind 7 is decided before anything else, so it is allowed even with id 0 or a state set.
        // For the other kinds the states 0 and 2 refuse the notices, while state 3 does not.
        uint8_t kind;
        int32_t state; // the scene state set, -1 none
        bool allowed;
    };
    const Case cases[] = {{20, 1, -1, true}, {20, 7, -1, true}, {0, 7, -1, true},  {0, 1, -1, false},
                          {20, 2, -1, false}, {20, 3, -1, false}, {20, 5, -1, false}, {20, 4, -1, true},
                          {20, 1, 0, false},  {20, 1, 2, false},  {20, 7, 1, true},  {20, 1, 3, true}};
    RegisterSceneClasses();
    HudNotice::SetAllowedCheck(&SceneMgr::AllowsHudNotices);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.id << " kind " << int(c.kind) << " state " << c.state);
        MapRow record = Row(c.id, 3, 7);
        record.value3 = c.kind;
        scene->SetSceneRecord(record);
        HudNotice::SetSceneState(c.state, true);
        EXPECT_EQ(HudNotice::IsAllowed(), c.allowed);
        // The states are static in HudNotice, so each row takes its own back before the next one
        // starts.
        HudNotice::SetSceneState(c.state, false);
    }
    EXPECT_FALSE(HudNotice::IsSceneStateSet(3));
    // The check installed above is a static function, so it can be called without a manager and
    // has to answer no then.
    SceneMgr::DestroyInstance();
    EXPECT_FALSE(HudNotice::IsAllowed());
    HudNotice::SetAllowedCheck(nullptr);
}

namespace
{
AppearanceModel AppearanceModelOf(uint16_t id)
{
    // Model 500 and 600 have records; 700 has none.
    if (id == 500)
        return AppearanceModel{500, 51, 52, 150, 2500};
    if (id == 600)
        return AppearanceModel{600, 61, 62, 50, 750};
    return AppearanceModel{};
}
} // namespace

// The map type's appearance rule comes with the scene's kind; an actor with a main model takes
// the chosen model's record (second model id as main, first as secondary, the parameters scaled),
// and anything without a choice or a record leaves the info as it was.
TEST_F(SceneChangeTest, TheAppearanceRuleChoosesAModelRecordForTheActorsInfo)
{
    auto* settings = System::ArrayOf<MapSceneRow>::New(1);
    settings->At(0) = MapSceneRow{};
    settings->At(0).id = 7;
    // In the settings row value8 is the rule, value9 model A and value10 model B.
    settings->At(0).value8 = 1;
    settings->At(0).value9 = 500;
    settings->At(0).value10 = 600;
    DataMgr::get_Instance()->StoreMapSceneRows(settings);
    RunToEnd(scene->EnterScene(20, 1, 0, false, 0.0f, 0.0f));
    // Rule and model A share one word, the rule in the low 16 bits and the model in the high 16: 1
    // + 500 x 65536 = 32768001. Model B is kept separately.
    EXPECT_EQ(scene->GetAppearanceRuleWord(), 1u | (500u << 16));
    EXPECT_EQ(scene->GetAppearanceModelB(), 600);

    SceneMgr::SetAppearanceModelSource(&AppearanceModelOf);
    // Rule 2 compares the actor's group with the player's legion, so 9 is the matching group in
    // the table.
    PlayerDataMgr::get_Instance()->SetLegionId(9);
    struct Case
    {
        uint8_t rule;
        uint16_t modelA, modelB;
        uint8_t side;
        uint16_t group;
        uint8_t classByte;
        uint16_t mainModel;
        // 52 is the second model id of record 500 and 62 that of record 600, so the expected
        // number also tells which model was chosen. Each rule has its own fallback: rule 1 goes to
        // model B when A is missing, but rule 3 does not.
        uint16_t expectedMain; // 0: unchanged
    };
    const Case cases[] = {
        {1, 500, 600, 1, 0, 0, 3, 52},  // side 1: model A
        {1, 500, 600, 2, 0, 0, 3, 62},  // another side: model B
        {1, 0, 600, 1, 0, 0, 3, 62},    // no model A: model B
        {1, 500, 0, 2, 0, 0, 3, 0},     // no model B
        {2, 500, 600, 0, 9, 0, 3, 52},  // the player's legion
        {2, 500, 600, 0, 8, 0, 3, 62},  // another legion
        {2, 0, 0, 0, 9, 0, 3, 0},       // neither model
        {3, 500, 600, 0, 0, 5, 3, 62},  // class 5: model B
        {3, 500, 600, 0, 0, 4, 3, 52},  // class 4: model A
        {3, 0, 600, 0, 0, 4, 3, 0},     // class 4 without model A: none, not model B
        {3, 500, 600, 0, 0, 2, 3, 0},   // other classes
        {0, 500, 600, 1, 9, 4, 3, 0},   // no rule
        {4, 500, 600, 1, 9, 4, 3, 0},   // an unknown rule
        {1, 500, 600, 1, 0, 0, 0, 0},   // an actor without a main model
        {1, 700, 600, 1, 0, 0, 3, 0},   // a model without a record
    };
    for (const Case& c : cases)
    {
        MapSceneRow row{};
        row.value8 = c.rule;
        row.value9 = c.modelA;
        row.value10 = c.modelB;
        scene->SetMapTypeRecord(row);
        // The rule is a copy taken from the map type's record, so it has to be loaded again after
        // each new record; without this call each row would be tested with the rule of the scene
        // entry.
        scene->LoadAppearanceRule();
        ActorAppearance info{c.side, c.group, c.classByte, c.mainModel, 4, 1.0f, 2.0f};
        scene->ApplyAppearanceOverride(info);
        const std::string label = "rule " + std::to_string(c.rule) + " A " + std::to_string(c.modelA) + " B " +
                                  std::to_string(c.modelB) + " side " + std::to_string(c.side) + " group " +
                                  std::to_string(c.group) + " class " + std::to_string(c.classByte);
        if (c.expectedMain == 0)
        {
            // All four fields are checked, because an override applied in part would leave the
            // actor with the ids of one model and the display values of another.
            EXPECT_EQ(info.mainModelId, c.mainModel) << label;
            EXPECT_EQ(info.secondaryModelId, 4) << label;
            EXPECT_FLOAT_EQ(info.displayA, 1.0f) << label;
            EXPECT_FLOAT_EQ(info.displayB, 2.0f) << label;
            continue;
        }
        EXPECT_EQ(info.mainModelId, c.expectedMain) << label;
        // The test's model records have consecutive ids (51 and 52, 61 and 62), so the secondary
        // id is always one below the main one.
        EXPECT_EQ(info.secondaryModelId, c.expectedMain - 1) << label;
        EXPECT_FLOAT_EQ(info.displayA, c.expectedMain == 52 ? 1.5f : 0.5f) << label;
        EXPECT_FLOAT_EQ(info.displayB, c.expectedMain == 52 ? 2.5f : 0.75f) << label;
    }
    SceneMgr::SetAppearanceModelSource(nullptr);
}

// Counts the refreshes; static because the callback captures nothing.
int32_t& PendingListRefreshes()
{
    static int32_t refreshes = 0;
    return refreshes;
}

// The value that the installed source returns. The test changes it between arrivals to give a
// filled or an empty pending list.
uint16_t& PendingListValue()
{
    static uint16_t value = 0;
    return value;
}

// The first arrival after start-up, and the first after MarkRefreshPending, refresh the pending
// list when its value is not 0; the flag is spent either way.
TEST_F(SceneChangeTest, TheFirstArrivalAfterStartOrAMarkRefreshesThePendingList)
{
    SceneMgr::SetPendingListRefresh([] { return PendingListValue(); }, [] { ++PendingListRefreshes(); });
    PendingListRefreshes() = 0;
    PendingListValue() = 3;
    // A new manager starts with the mark set, so the first arrival needs no MarkRefreshPending.
    EXPECT_TRUE(scene->IsRefreshPending());
    RunToEnd(scene->EnterScene(20, 1, 0, false, 0.0f, 0.0f));
    EXPECT_EQ(PendingListRefreshes(), 1);
    EXPECT_FALSE(scene->IsRefreshPending());
    RunToEnd(scene->EnterScene(21, 1, 0, false, 0.0f, 0.0f));
    EXPECT_EQ(PendingListRefreshes(), 1) << "spent by the first arrival";

    scene->MarkRefreshPending();
    PendingListValue() = 0;
    // The value 0 stops the refresh but not the spending of the mark. A list that fills up later
    // is therefore not refreshed by the next arrival unless the mark is set again.
    RunToEnd(scene->EnterScene(20, 1, 0, false, 0.0f, 0.0f));
    EXPECT_EQ(PendingListRefreshes(), 1) << "an empty pending list needs no refresh";
    EXPECT_FALSE(scene->IsRefreshPending());
    SceneMgr::SetPendingListRefresh(nullptr, nullptr);
}

// The world's reset steps clear what each manager kept of the scene before: one row per manager,
// with the state a scene entry leaves behind and the check that it is gone.
TEST_F(SceneChangeTest, AnotherSceneClearsWhatTheManagersKeptOfTheSceneBefore)
{
    struct Row
    {
        const char* name;
        // dirty puts the manager into the state that the old scene would leave, and cleared asks
        // afterwards whether it is gone. They are std::function because the ground's pair captures
        // the fixture; a plain function pointer could not hold it.
        std::function<void()> dirty;
        std::function<bool()> cleared;
    };
    const std::vector<Row> rows = {
        {"role stage", [] { RoleStage::StartLoad(); }, [] { return !RoleStage::get_Instance()->IsLoading(); }},
        {"title stage", [] { TitleStage::get_Instance()->PlayPopIn(); },
         [] { return TitleStage::get_Instance()->GetTween() == nullptr; }},
        {"model cache",
         [] { ModelAssetCache::GetModels()->Set(ModelAssetCache::GetModelKey(7), nullptr); },
         [] { return ModelAssetCache::GetModels()->GetCount() == 0; }},
        {"effect assets",
         [] {
             // Called for its effect alone: it makes sure that the effect manager exists before
             // its asset cache is filled.
             SceneFx::get_Instance();
             SceneFx::GetAssetCache()->Set(SceneFx::EffectAssetName(2, 404), nullptr);
         },
         [] { return SceneFx::GetAssetCache()->GetCount() == 0; }},
        {"model slots", [] { ModelSlotMgr::GetRequest(3)->Set(nullptr, nullptr); },
         [] { return !ModelSlotMgr::GetRequest(3)->pending; }},
        {"event scripts", [] { EventScriptMgr::get_Instance()->SetRunState(2); },
         [] { return EventScriptMgr::get_Instance()->GetRun().state == 0; }},
        {"battle", [] { BattleMgr::get_Instance()->SetBattleResult(2); },
         [] { return BattleMgr::get_Instance()->GetBattleResult() == 0; }},
        {"battle result", [] { BattleResultMgr::get_Instance()->SetGainValue(40); },
         [] { return BattleResultMgr::get_Instance()->GetGainValue() == 0; }},
        // The scene's ground is the scene manager's own: shown by the last entry, hidden by the reset.
        {"ground",
         [this] {
             // The ground object is kept through the reset and only switched off, so the check
             // asks for both: it still exists and it is not active.
             scene->MakeGround(NewObject("GroundPrefab"));
             scene->ShowGround();
         },
         [this] { return scene->HasGround() && !scene->GetGroundObject()->get_activeSelf(); }},
    };
    // Replaces the recorders of those steps that have a real one. It comes after the fixture's
    // constructor, which would otherwise put its recorders over the real steps.
    InstallSceneResetSteps();
    // All managers are filled before one single scene change, so the test also shows that no step
    // undoes or needs what another has cleared.
    for (const Row& row : rows)
        row.dirty();
    RunToEnd(scene->EnterScene(21, 1, 0, false, 0.0f, 0.0f));
    for (const Row& row : rows)
        EXPECT_TRUE(row.cleared()) << row.name;
    // The installed steps take the places of the recorded ones; the others still run.
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "step " + std::to_string(int(SceneResetStep::ModelCache))), 0);
    // The step for the world cells still has its recorder and has to run exactly once; a second
    // entry in the log would mean a second reset.
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "step " + std::to_string(int(SceneResetStep::WorldCells))), 1);
    // The fixture knows only the scene and player managers, so the singletons and static caches
    // filled by this test are taken down here, each instance before its statics.
    ModelSlotMgr::ResetStatics();
    RoleStage::DestroyInstance();
    RoleStage::ResetStatics();
    TitleStage::DestroyInstance();
    TitleStage::ResetStatics();
    BattleMgr::DestroyInstance();
    BattleMgr::ResetStatics();
    BattleResultMgr::DestroyInstance();
    SceneFx::DestroyInstance();
    SceneFx::ResetStatics();
}
