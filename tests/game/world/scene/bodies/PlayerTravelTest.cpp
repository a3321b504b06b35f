// The player's travel to a target: the travel of a target value, the arrival with its callback
// and reset, the pending travel's resume and drop by state events, the travel message in whole
// units and the point rotation, the hub's state codes and scene events reaching them, the scene
// entry (2/1) dropping a travel on the map left and keeping one to the map entered, with the
// walk recorded in place of the main actor's.
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/scene/SceneHandlers.h"
#include "game/features/scene/SceneMgr.h"
#include "game/net/Packet.h"
#include "game/script/PlayerScriptOps.h"
#include "game/world/scene/PlayerTravel.h"
#include "game/world/scene/SceneObjectMgr.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// One recorded call of the walker. The recorder fills it by position, so the order of the fields
// must match the order in its braces.
struct Walk
{
    int32_t map;
    uint16_t kind;
    uint16_t id;
    bool pending;
    float x;
    float z;
};

// The recorders are lambdas without captures, so what they write to must be reachable from
// anywhere. The list outlives a test, which is why the fixture's constructor clears it.
std::vector<Walk>& Walks()
{
    static std::vector<Walk> walks;
    return walks;
}

// Interactions and arrival callbacks share one list so that their order can be checked too. An
// interaction is stored as kind * 1000 + id, so kind 1 with id 9 gives 1009, and the arrival
// callback is stored as 0.
std::vector<int32_t>& Events()
{
    static std::vector<int32_t> events;
    return events;
}

// Fixture that replaces the main actor's walk and the interaction with recorders, so the travel
// logic runs without a world or an actor. The player data and script state are singletons, dropped
// both before and after a test.
class PlayerTravelTest : public testing::Test
{
protected:
    PlayerTravelTest()
    {
        PlayerDataMgr::DestroyInstance();
        PlayerScriptOps::DestroyInstance();
        Walks().clear();
        Events().clear();
        // Returning true reports the walk as started. The walker's fifth and last arguments are
        // not recorded.
        PlayerTravel::SetWalker([](int32_t map, uint16_t kind, uint16_t id, bool pending, int32_t, float x, float z, float) {
            Walks().push_back({map, kind, id, pending, x, z});
            return true;
        });
        PlayerTravel::SetInteraction([](uint16_t kind, uint16_t id, int32_t) { Events().push_back(kind * 1000 + id); });
    }
    // PlayerTravel keeps its hooks statically, so each one a test may have set is taken off here,
    // or it would still be called in the next test.
    ~PlayerTravelTest() override
    {
        PlayerTravel::SetLoadReadyTest(nullptr);
        PlayerTravel::SetSpecialMapAction(nullptr);
        SceneObjectMgr::DestroyInstance();
        PlayerTravel::SetWalker(nullptr);
        PlayerTravel::SetInteraction(nullptr);
        PlayerTravel::SetBattleStateSource(nullptr);
        PlayerTravel::SetOnArrive(nullptr);
        PlayerDataMgr::DestroyInstance();
        PlayerScriptOps::DestroyInstance();
    }

    // Sets the walk target without a point: the coordinates keep the defaults of WalkTarget, and a
    // test that needs a point gets it from a scene object.
    static void Target(int32_t map, uint16_t kind, uint16_t id, int32_t actor)
    {
        WalkTarget target;
        target.sceneId = map;
        target.targetKind = kind;
        target.targetId = id;
        target.targetActorId = actor;
        PlayerScriptOps::get_Instance()->SetWalkTarget(target, nullptr);
    }
};
} // namespace

TEST_F(PlayerTravelTest, ATargetValueTravelsUnlessItsMapIsZero)
{
    // The last value packs two numbers, the id in the high 16 bits and the kind in the low 16: (7
    // << 16) | 1 = 458753 is id 7, kind 1. Map 0 means no target, so the call returns 0 and no
    // walk starts.
    EXPECT_EQ(PlayerTravel::TravelToTarget(TravelTargetValue{0, 1.0f, 2.0f, (7u << 16) | 1u}, true), 0);
    EXPECT_TRUE(Walks().empty());
    EXPECT_EQ(PlayerTravel::TravelToTarget(TravelTargetValue{12, 1.0f, 2.0f, (7u << 16) | 1u}, true), 1);
    ASSERT_EQ(Walks().size(), 1u);
    EXPECT_EQ(Walks()[0].map, 12);
    EXPECT_EQ(Walks()[0].kind, 1);
    EXPECT_EQ(Walks()[0].id, 7);
    EXPECT_TRUE(Walks()[0].pending);
}

// Each case completes a travel and compares the whole event list, which checks both whether the
// interaction happened and that it came before the callback.
TEST_F(PlayerTravelTest, ArrivalInteractsOnlyOnTheTargetsMapButAlwaysCallsBackAndResets)
{
    // The player stands on map 5, so the case with map 6 must skip the interaction even though it
    // has arrived and has an id.
    PlayerDataMgr::get_Instance()->SetMapId(5);
    struct Case
    {
        const char* what;
        int32_t map;
        uint16_t id;
        int32_t actor;
        bool arrived;
        std::vector<int32_t> events;
    } cases[] = {
        {"another map", 6, 9, 0, true, {0}},
        {"arrived at an object", 5, 9, 0, true, {1009, 0}},
        {"not arrived", 5, 9, 0, false, {0}},
        {"an actor without an id", 5, 0, 44, true, {1000, 0}},
        {"neither id nor actor", 5, 0, 0, true, {0}},
    };
    for (const Case& c : cases)
    {
        Events().clear();
        Target(c.map, 1, c.id, c.actor);
        // Set again for each case because completing a travel also drops the callback.
        PlayerTravel::SetOnArrive([] { Events().push_back(0); });
        PlayerTravel::CompleteTravel(c.arrived);
        EXPECT_EQ(Events(), c.events) << c.what;
        EXPECT_EQ(PlayerScriptOps::get_Instance()->GetWalkTarget().sceneId, 0) << c.what;
    }
    Events().clear();
    // With target and callback both gone, a second completion has nothing to report.
    PlayerTravel::CompleteTravel(true);
    EXPECT_TRUE(Events().empty()) << "the callback went with the reset";
}

// Event 7 resumes a pending travel and event 8 drops it. Both leave the pending slot cleared, so
// the test fills it again before each event that needs one.
TEST_F(PlayerTravelTest, StateEventsResumeOrDropThePendingTravel)
{
    PlayerScriptOps* ops = PlayerScriptOps::get_Instance();
    PlayerTravel::OnStateEvent(8);
    EXPECT_EQ(ops->GetPendingInteraction().kind, PlayerTravel::kIdle) << "state 4: nothing";

    ops->SetPendingInteraction(3, 1, 8, PlayerTravel::kWaiting, 4.0f, 6.0f);
    PlayerTravel::OnStateEvent(8);
    EXPECT_EQ(ops->GetPendingInteraction().sceneId, 0);
    EXPECT_TRUE(Walks().empty());

    ops->SetPendingInteraction(3, 1, 8, PlayerTravel::kWaiting, 4.0f, 6.0f);
    PlayerTravel::OnStateEvent(7);
    ASSERT_EQ(Walks().size(), 1u);
    EXPECT_EQ(Walks()[0].map, 3);
    // The walk uses the point stored with the pending travel, (4, 6), since no target was set in
    // this test.
    EXPECT_EQ(Walks()[0].x, 4.0f);
    EXPECT_EQ(ops->GetPendingInteraction().kind, PlayerTravel::kIdle);

    // State 0 waits for the battle state 1; it is cleared either way.
    ops->SetPendingInteraction(3, 1, 8, 0, 4.0f, 6.0f);
    PlayerTravel::OnStateEvent(7);
    EXPECT_EQ(Walks().size(), 1u);
    EXPECT_EQ(ops->GetPendingInteraction().sceneId, 0);
    // With the battle state at 1 the same pending travel now walks. Without it the event above
    // cleared the slot and the number of walks stayed at 1.
    PlayerTravel::SetBattleStateSource([] { return uint8_t{1}; });
    ops->SetPendingInteraction(3, 1, 8, 0, 4.0f, 6.0f);
    PlayerTravel::OnStateEvent(7);
    EXPECT_EQ(Walks().size(), 2u);
}

TEST_F(PlayerTravelTest, MessagesTravelInWholeUnitsAndPointsRotate)
{
    const int32_t values[] = {12, 1999, -2500};
    // Two messages that must be ignored: the right type with two values where three are needed,
    // then three values under another type.
    PlayerTravel::OnTravelMessage(1, values, 2);
    PlayerTravel::OnTravelMessage(2, values, 3);
    EXPECT_TRUE(Walks().empty());
    PlayerTravel::OnTravelMessage(1, values, 3);
    ASSERT_EQ(Walks().size(), 1u);
    EXPECT_EQ(Walks()[0].map, 12);
    // Coordinates arrive in thousandths and lose their fraction toward zero: 1999 becomes 1 and
    // -2500 becomes -2, not -3.
    EXPECT_EQ(Walks()[0].x, 1.0f);
    EXPECT_EQ(Walks()[0].z, -2.0f);

    float x = 0.0f;
    float z = 0.0f;
    // A turn of 90 degrees takes (1, 0) to (cos 90, sin 90) = (0, 1), that is from +x toward +z.
    PlayerTravel::RotateXZ(1.0f, 0.0f, 90.0f, x, z);
    EXPECT_NEAR(x, 0.0f, 1e-6f);
    EXPECT_NEAR(z, 1.0f, 1e-6f);

    PlayerDataMgr::get_Instance()->SetMapId(12);
    Target(12, 1, 3, 0);
    // OnMapEntered compares the target's map with the map id the player data holds at that moment.
    // Both are 12 here, so the target is dropped.
    PlayerTravel::OnMapEntered();
    EXPECT_EQ(PlayerScriptOps::get_Instance()->GetWalkTarget().sceneId, 0);
}

namespace
{
// Both are at file scope so that the captureless hooks below can reach them. The fixture does not
// reset them, so the test that uses them sets them first.
bool s_Ready = false;
int32_t s_SpecialRuns = 0;
} // namespace

// CheckArrival starts a travel when it can find a point for the target. On the player's own map
// that point comes from the target object, which has to be present and shown.
TEST_F(PlayerTravelTest, ArrivalChecksFindThePointOfTheTargetObject)
{
    SceneObjectMgr::DestroyInstance();
    PlayerDataMgr::get_Instance()->SetMapId(6);
    EXPECT_FALSE(PlayerTravel::CheckArrival()) << "no target id and no point";

    // A target object on this map lends its ground point; a hidden or missing one does not.
    Target(6, 1, 40, 0);
    EXPECT_FALSE(PlayerTravel::CheckArrival()) << "object 40 is not in the scene";
    SceneObject* object = SceneObjectMgr::get_Instance()->AddObject(40);
    SceneObjectMgr::get_Instance()->Hide(40);
    EXPECT_FALSE(PlayerTravel::CheckArrival());
    EXPECT_TRUE(Walks().empty());
    SceneObjectMgr::get_Instance()->Show(40);
    EXPECT_TRUE(PlayerTravel::CheckArrival());
    ASSERT_EQ(Walks().size(), 1u);
    EXPECT_EQ(Walks()[0].map, 6);
    EXPECT_EQ(Walks()[0].id, 40);
    EXPECT_TRUE(Walks()[0].pending);
    EXPECT_EQ(Walks()[0].x, object->GetX());

    // On another map the target travels with the point it has.
    Target(9, 2, 41, 0);
    EXPECT_TRUE(PlayerTravel::CheckArrival());
    EXPECT_EQ(Walks().back().map, 9);
}

// The continuation waits for the ready test, then sets the arrival-handled flag, which blocks a
// second run until the next map entry clears it.
TEST_F(PlayerTravelTest, TheContinuationAfterALoadRunsOncePerMapWhenTheSceneIsReady)
{
    s_Ready = false;
    s_SpecialRuns = 0;
    PlayerTravel::SetLoadReadyTest([] { return s_Ready; });
    // True means the action has dealt with the map and the travel is skipped; false lets the
    // travel go on.
    PlayerTravel::SetSpecialMapAction([](uint16_t map) {
        ++s_SpecialRuns;
        return map == 77;
    });
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    SceneObjectMgr::get_Instance()->AddObject(40);
    player->SetMapId(6);
    Target(6, 1, 40, 0);

    PlayerTravel::OnLoadEvent(4);
    // A try that came too early must leave the flag clear, or the later event could not continue
    // the travel.
    EXPECT_FALSE(player->GetArrivalHandled()) << "the scene is not ready";
    s_Ready = true;
    PlayerTravel::OnLoadEvent(3);
    EXPECT_TRUE(Walks().empty()) << "other load events do nothing";
    // State event 4 leads to the same continuation as load event 4, so whichever comes first once
    // the scene is ready does the work.
    PlayerTravel::OnStateEvent(4);
    EXPECT_TRUE(player->GetArrivalHandled());
    EXPECT_EQ(Walks().size(), 1u) << "the travel to the target";
    PlayerTravel::OnLoadEvent(4);
    EXPECT_EQ(Walks().size(), 1u) << "once per map";
    // The special action was also asked for map 6, answered false, and the travel went ahead.
    EXPECT_EQ(s_SpecialRuns, 1);

    // Entering a special map: its action instead of the travel.
    player->SetMapId(77);
    // Entering a map clears the flag, which lets the continuation run again for map 77.
    PlayerTravel::OnMapEntered();
    EXPECT_FALSE(player->GetArrivalHandled());
    PlayerTravel::OnLoadEvent(4);
    EXPECT_TRUE(player->GetArrivalHandled());
    EXPECT_EQ(s_SpecialRuns, 2);
    EXPECT_EQ(Walks().size(), 1u);
}

TEST_F(PlayerTravelTest, TheHubsStateCodesAndSceneEventsReachTheTravelFromThePlayerDataOn)
{
    // A local object whose destructor also runs when a failed ASSERT leaves the test early. It
    // unregisters the listeners before it destroys the hub they are registered with.
    struct HooksGone
    {
        ~HooksGone()
        {
            PlayerTravel::UnregisterEvents();
            PlayerDataMgr::SetTravelEventHooks(nullptr, nullptr);
            GameEventHub::DestroyInstance();
        }
    } gone;
    PlayerScriptOps* ops = PlayerScriptOps::get_Instance();
    GameEventHub* hub = GameEventHub::get_Instance();
    const auto wait = [ops] { ops->SetPendingInteraction(3, 1, 8, PlayerTravel::kWaiting, 4.0f, 6.0f); };

    // Not installed: the hub's codes reach nothing.
    wait();
    hub->Fire(static_cast<GameEventCode>(7));
    EXPECT_TRUE(Walks().empty());

    // Installed while the player data exists: registered at once, and once however often.
    PlayerTravel::InstallEventHooks();
    // The install has already registered, as the player data exists by now. This second call must
    // not add another listener, or one event would resume the travel twice.
    PlayerTravel::RegisterEvents();
    EXPECT_EQ(hub->GetListenerCount<GameEventCode>(), 1);
    hub->Fire(static_cast<GameEventCode>(7));
    ASSERT_EQ(Walks().size(), 1u) << "state code 7 resumes the pending travel";
    EXPECT_EQ(Walks()[0].map, 3);
    wait();
    hub->Fire(static_cast<GameEventCode>(8));
    EXPECT_EQ(ops->GetPendingInteraction().sceneId, 0) << "state code 8 drops it";

    // Scene event 4 (the main actor ready) continues after the load, once per map.
    int32_t readyTests = 0;
    // The hook captures nothing, so it reaches the local counter through this static pointer. The
    // fixture's destructor takes the hook off.
    static int32_t* s_ReadyTests = nullptr;
    s_ReadyTests = &readyTests;
    PlayerTravel::SetLoadReadyTest([] {
        ++*s_ReadyTests;
        return true;
    });
    // Event 2 does not even ask whether the scene is ready; event 4 does, and then marks the
    // arrival as handled.
    hub->RaiseSceneEvent(2);
    EXPECT_EQ(readyTests, 0);
    hub->RaiseSceneEvent(4);
    EXPECT_EQ(readyTests, 1);
    EXPECT_TRUE(PlayerDataMgr::get_Instance()->GetArrivalHandled());

    // Taken off again: nothing more.
    PlayerDataMgr::get_Instance()->UnregisterEvents();
    EXPECT_EQ(hub->GetListenerCount<GameEventCode>(), 0);
    // Cleared so that a set flag cannot be what stops the continuation: the ready test staying at
    // 1 then shows that the listener is really gone.
    PlayerDataMgr::get_Instance()->SetArrivalHandled(false);
    hub->RaiseSceneEvent(4);
    EXPECT_EQ(readyTests, 1);
    wait();
    hub->Fire(static_cast<GameEventCode>(7));
    EXPECT_EQ(Walks().size(), 1u);

    // A player data made after the install registers as it is made.
    PlayerDataMgr::DestroyInstance();
    PlayerDataMgr::get_Instance();
    EXPECT_EQ(hub->GetListenerCount<GameEventCode>(), 1);
    hub->Fire(static_cast<GameEventCode>(7));
    EXPECT_EQ(Walks().size(), 2u);
}

// Sends real entry packets through the scene handler to check the order inside an entry: the old
// travel is judged while the player data still holds the map being left, and the new map id is
// stored after that.
TEST_F(PlayerTravelTest, ASceneEntryDropsATravelOnTheMapLeftAndCarriesOneToTheMapEnteredOn)
{
    struct HooksGone
    {
        ~HooksGone()
        {
            SceneHandlers::SetMapEnterListener(nullptr);
            SceneHandlers::SetEntryStarter(nullptr);
            PlayerTravel::UnregisterEvents();
            PlayerDataMgr::SetTravelEventHooks(nullptr, nullptr);
            GameEventHub::DestroyInstance();
            SceneMgr::DestroyInstance();
        }
    } gone;
    // The start-up's install (the hub there first); the scene change that 2/1 starts is not run
    // here.
    GameEventHub::get_Instance();
    PlayerTravel::InstallEventHooks();
    SceneHandlers::SetEntryStarter([](SceneEnterRoutine*) {});
    PlayerTravel::SetLoadReadyTest([] { return true; });
    // Builds the body of an entry message field by field, in the order the handler reads it. The
    // map is the one value that varies; the rest are fixed fillers.
    const auto enter = [](uint16_t map) {
        FrameWriter body;
        body.PutUInt16(map).PutSingle(1.0f).PutSingle(2.0f).PutByte(1).PutUInt32(0).PutByte(0);
        body.PutUInt16(0).PutBool(false).PutText(u"");
        Packet packet = HandlerPacket(2, 1, body.Body());
        SceneHandlers::OnEnter(packet);
    };
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PlayerScriptOps* ops = PlayerScriptOps::get_Instance();
    player->SetMapId(6);
    // Set by hand so that the false checked after the entry can be put down to the entry itself.
    player->SetArrivalHandled(true);

    // A travel to object 40 of map 9: entering map 9 keeps it, and the continuation after the
    // load walks to the object.
    Target(9, 1, 40, 0);
    enter(9);
    EXPECT_EQ(player->GetMapId(), 9);
    // The player was still on map 6 when the target was judged, so a target on map 9 did not count
    // as one on the map left.
    EXPECT_EQ(ops->GetWalkTarget().sceneId, 9);
    EXPECT_FALSE(player->GetArrivalHandled()) << "cleared for the map entered";
    // Added before scene event 4 because the player is now on the target's map, where the
    // continuation needs the object to find its point.
    SceneObjectMgr::get_Instance()->AddObject(40);
    GameEventHub::get_Instance()->RaiseSceneEvent(4);
    ASSERT_EQ(Walks().size(), 1u);
    EXPECT_EQ(Walks()[0].map, 9);
    EXPECT_EQ(Walks()[0].id, 40);

    // Leaving map 9 while that travel is still on: it is dropped with its pending copy.
    ops->SetPendingInteraction(9, 1, 40, PlayerTravel::kWaiting, 0.0f, 0.0f);
    // Now map 9 is the one being left and the target is on it, so the target and its pending copy
    // are both cleared, and the entry still moves the player to map 11.
    enter(11);
    EXPECT_EQ(ops->GetWalkTarget().sceneId, 0);
    EXPECT_EQ(ops->GetPendingInteraction().sceneId, 0);
    EXPECT_EQ(player->GetMapId(), 11);
}
