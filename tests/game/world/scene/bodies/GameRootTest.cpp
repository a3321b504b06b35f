// The root component's position reports against the project's loopback game server: a main actor
// walking every frame reports no more often than every 0.2 s and sends 2/6 (float x, float z)
// only while no move request is outstanding (the server's 2/6 answers free the next one), the
// player data and the move listeners still hear every report; standing still reports nothing for
// 10 s; scene kind 3 reports nothing. The 2/6 handler moves other actors and refuses positions
// that are not finite; the 2/3, 2/4 and 2/5 handlers never read past a body; 2/16 and 2/34 place
// actors, 2/26 updates one. The loopback world logs and answers the player's moves; its other
// players (2/3) are tapped through the scene target manager and its 5/10 answers the interaction. The joystick
// window (window 49) walks the main actor relative to the camera's view, its moves reach the
// server, and its action buttons act on the scene target manager's current target.
#include "game/world/main/GameRoot.h"
#include "game/framework/LocalCache.h"
#include "game/framework/WorldStateCheck.h"
#include "game/script/EventScriptMgr.h"
#include "game/features/featurestate/FeatureStateMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/party/PartyMgr.h"
#include "game/framework/update/ResPath.h"
#include "game/features/battle/EncounterCheck.h"
#include "game/features/battle/rules/BattleMgr.h"

#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/TagManager.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/modules/physics/PhysicsManager.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/data/DataMgr.h"
#include "game/data/records/EncounterZoneRow.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/ActorInfo.h"
#include "game/data/records/ActorRow.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/net/RequestWaitMgr.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/bindings/ScriptHostServices.h"
#include "game/features/account/LoginMgr.h"
#include "game/features/events/CountdownMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/events/ServerTimerList.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/BodyLink.h"
#include "game/world/scene/SceneObjectMgr.h"
#include "game/world/scene/ModelHost.h"
#include "game/world/scene/SceneObjectSpawner.h"
#include "game/world/scene/ActorViewPool.h"
#include "game/world/scene/SceneUnitTable.h"
#include "game/net/web/WwwRequestMgr.h"
#include "game/net/web/WwwServiceForwarder.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorHandlers.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/data/TableParser.h"
#include "game/world/scene/AreaBox.h"
#include "game/world/scene/SceneAreaMgr.h"
#include "game/world/scene/SceneTargetMgr.h"
#include "game/features/joystick/views/JoystickWindow.h"
#include "game/data/records/StatusEffectRow.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/features/effects/TimedEffectMgr.h"
#include "game/features/prompts/PromptChanges.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextSource.h"
#include "game/framework/TextUtil.h"
#include "game/features/objectives/GuideGate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "game/world/scene/SceneTrigger.h"
#include "game/world/scene/ScriptInteraction.h"
#include "game/world/scene/InteractiveSceneObject.h"
#include "game/world/scene/MainActorWalk.h"
#include "game/script/PlayerScriptOps.h"
#include "game/features/players/PlayerInfoMgr.h"
#include "game/features/events/SceneObjectEvent.h"
#include "game/features/events/SceneTarget.h"
#include "game/world/scene/WorldCellMgr.h"
#include "game/world/scene/WorldCellTemplates.h"
#include "platform/kits/pathfinding/AstarPath.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/game/framework/scene/SceneTestHost.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/frames/LoopbackGameWorld.h"
#include "tools/tables/EventScriptTableWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <fstream>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <limits>
#include <vector>

namespace
{
using NuvraEngine::Vector3;

// The count lives in a function static because the listener is a plain function with no object to
// hold it. It outlives a test, so the fixture's constructor sets it back to 0 before it registers
// the listener.
int& MovedCount()
{
    static int count = 0;
    return count;
}

// Called by the event hub once per position report. The record is ignored, because the tests
// compare the number of calls with the number of times ReportPosition answered true.
void CountMoved(PlayerMovedRecord*)
{
    ++MovedCount();
}

// The character models' access as the model classes install it, over the bodies that carry a
// model in these tests (only the pointer travels) and one readiness for all of them.
std::vector<ActorBody*>& ModelledBodies()
{
    static std::vector<ActorBody*> bodies;
    return bodies;
}
bool& ModelsReady()
{
    static bool ready = true;
    return ready;
}
void InstallModelAccess()
{
    // The hooks are lambdas without captures, so the state they consult has to sit in the statics
    // above. A test changes what the code sees by editing ModelledBodies or ModelsReady and does
    // not need to install the access again.
    SceneActor::CharacterModelAccess access{};
    // A listed body is answered as its own model by casting the pointer, and an unlisted one gets
    // null, which means "no model". The cast pointer must never be dereferenced as a
    // CharacterModel, since there is an ActorBody behind it.
    access.find = [](ActorBody* body) {
        const auto& bodies = ModelledBodies();
        return std::find(bodies.begin(), bodies.end(), body) != bodies.end() ? reinterpret_cast<CharacterModel*>(body)
                                                                             : nullptr;
    };
    access.isReady = [](CharacterModel*) { return ModelsReady(); };
    SceneActor::SetCharacterModelAccess(&access);
}

// The shared fixture puts a main actor with id 77 on a flat floor, beside a root component
// connected to a loopback server. Much of the state it touches is in singletons that survive a
// test, so whatever a test sets beyond what the constructor and destructor reset has to be undone
// by that test.
class GameRootTest : public SceneTest
{
protected:
    static constexpr int32_t kPlayer = 77;

    GameRootTest()
    {
        RefreshClassTables();
        MovedCount() = 0;
        // Physics comes first, because the floor and the actors made below carry colliders. The
        // fixture produces the manager, hands it to the manager context and destroys it in its
        // destructor.
        m_Physics = static_cast<PhysicsManager*>(
            Nuvra::Object::Produce(PhysicsManager::kClassID, 0, kMemDefault, kCreateObjectDefault));
        SetManagerInContext(ManagerContext::kPhysicsManager, m_Physics);
        m_Physics->OnAfterLoad(0);
        NuvraEngine::GameObject* floor = NewObject("Floor");
        floor->set_layer(30);
        // The box is one unit high and centred at y = -0.5, so its top face lies at y = 0. With a
        // size of 400 it reaches 200 units from the origin along x and z, far more than the tests
        // walk.
        floor->get_transform()->set_position(Vector3{0, -0.5f, 0});
        floor->AddComponent<NuvraEngine::BoxCollider>()->set_size(Vector3{400, 1, 400});
        Nuvra::GetRenderManager();
        NuvraEngine::GameObject* camera = NewObject("Camera");
        // Camera::get_main finds its camera by this tag. The taps, the drags and the joystick's
        // view-relative steering all depend on it.
        camera->set_tag(SceneText("MainCamera"));
        camera->AddComponent<NuvraEngine::Camera>();

        PlayerDataMgr::get_Instance()->SetPlayerId(kPlayer);
        // A move left pending by an earlier test would keep the first report from sending its
        // request, and a held position would stop the reports altogether, so both are cleared
        // before the root exists.
        PlayerDataMgr::get_Instance()->SetMovePending(false);
        PlayerDataMgr::get_Instance()->SetPositionHold(false);
        SceneMgr::get_Instance()->SetSceneKind(1);
        // The actor table start-up loads: the actor lists and updates read their body codes' rows
        // from it (an empty one, row 0 being skipped).
        DataMgr::get_Instance()->StoreActorRows(System::ArrayOf<ActorRow>::New(1));
        // The hub is made anew before the counting listener is added, so listeners and counters of
        // an earlier test are gone. Several tests compare its battle start count with an absolute
        // 0.
        GameEventHub::DestroyInstance();
        GameEventHub::get_Instance()->AddMoveListener(static_cast<PlayerMovedCallback*>(
            System::Delegate::Of<&CountMoved>(Runtime::ClassOf<PlayerMovedCallback>(), nullptr)));

        // The manager has to exist before MakeActor runs, because that helper ends by handing the
        // new actor to it.
        manager = SceneActorMgr::Attach(NewObject("Actors"));
        actor = MakeActor(kPlayer, Vector3{0, 0.1f, 0});
        manager->SetMainActor(actor);
        // Just the main actor's body is listed as carrying a model. Actors made later through
        // MakeActor have none unless a test installs another access.
        ModelledBodies() = {actor->GetBody()};
        ModelsReady() = true;
        InstallModelAccess();

        EXPECT_TRUE(server.Start());
        // The installer is set before the connection is made, so the scene actor handlers are in
        // place when the first frame from the server arrives.
        NetClient::SetHandlerInstaller(&SceneActorHandlers::Register);
        root = NewObject("Root")->AddComponent<GameRoot>();
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
        Frame();
    }
    // The client is shut down while the server still runs, and the test objects go while the
    // physics manager still exists, since they own colliders. The manager is taken out of the
    // context before it is destroyed, so the context never points at a dead manager.
    ~GameRootTest() override
    {
        NetClient::Shutdown();
        NetClient::SetHandlerInstaller(nullptr);
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        SceneActor::SetCharacterModelAccess(nullptr);
        ModelledBodies().clear();
        WorldStateCheck::Clear();
        PartyMgr::get_Instance()->SetState(0);
        PartyMgr::get_Instance()->SetMemberId(0, 0);
        SceneActorMgr::DestroyInstance();
        GameEventHub::DestroyInstance();
        SceneMgr::get_Instance()->SetSceneKind(0);
        PlayerDataMgr::get_Instance()->SetMovePending(false);
        AstarPath::UpdatePaths();
        DestroyTestObjects();
        m_Physics->SimulateStep(0.02f);
        SetManagerInContext(ManagerContext::kPhysicsManager, nullptr);
        DestroySingleObject(m_Physics);
    }

    // Builds a body with its info, a collider two units high and its speed applied, and only then
    // activates and places it. KeepActor at the end is what lets the message handlers and GetActor
    // find the actor by its id. The tracked object is destroyed with the fixture.
    SceneActor* MakeActor(int32_t id, Vector3 at)
    {
        NuvraEngine::GameObject* object = Track(ActorBody::CreateObject());
        auto* body = object->GetComponent<ActorBody>();
        auto* info = Runtime::New<ActorInfo>();
        info->Id = id;
        info->BodyHeight = 2.0f;
        body->SetInfo(info);
        body->SetCollider(true, 2.0f);
        body->ApplySpeed();
        object->SetActive(true);
        body->get_CachedTransform()->set_position(at);
        auto* made = Runtime::New<SceneActor>(id, nullptr);
        made->SetBody(body);
        manager->KeepActor(made);
        return made;
    }

    // One frame of 0.05 s: the main actor steered along +x when walking, the behaviours' update
    // (the body, the root's pump), then the root's report. Answers whether it reported.
    bool Step(bool walking)
    {
        // The direction is given again on every walking frame. A step that is not walking gives
        // none, and the tests let the body settle for a few such steps before they expect silence.
        if (walking)
            actor->GetBody()->SetMoveDirection(Vector3{1, 0, 0});
        Frame(0.05);
        // Called by hand because the root reports from its late update, while the test frame runs
        // the update pass. Moving this before Frame would report the previous frame's position.
        return root->ReportPosition();
    }
    // Frames the server got so far (waiting up to ms for the first).
    std::vector<LoopbackGameServer::ReceivedFrame> Received(int32_t ms)
    {
        std::vector<LoopbackGameServer::ReceivedFrame> frames;
        // The first read waits up to ms, the following ones do not wait at all. The result is
        // therefore what had arrived by then: a frame that comes a moment later is left for the
        // next call.
        for (auto frame = server.ReadFrame(ms); frame.has_value(); frame = server.ReadFrame(0))
            frames.push_back(*frame);
        return frames;
    }
    // Copies the bytes instead of casting the pointer, so the offset needs no alignment. The four
    // bytes must lie inside the body, which is why callers check its size first: offset 0 is x and
    // offset 4 is z in a 2/6 request.
    static float FloatAt(const std::vector<uint8_t>& body, size_t offset)
    {
        float value = 0;
        std::memcpy(&value, body.data() + offset, sizeof(value));
        return value;
    }

    LoopbackGameServer server;
    SceneActorMgr* manager = nullptr;
    SceneActor* actor = nullptr;
    GameRoot* root = nullptr;
    // Owned by the fixture from its production in the constructor to DestroySingleObject in the
    // destructor. Tests call SimulateStep on it themselves after placing or moving colliders.
    PhysicsManager* m_Physics = nullptr;
};
} // namespace

TEST_F(GameRootTest, WalkingReportsAtMostEveryFifthOfASecondAndSendsOneMoveAtATime)
{
    ASSERT_TRUE(NuvraEngine::Object::op_Implicit(NuvraEngine::Camera::get_main()));
    // Every move request is answered with a 2/6 for the player: the next one may go.
    server.SetScriptedReply(2, 6, {FrameWriter().PutUInt32(kPlayer).PutSingle(0).PutSingle(0).PutByte(0).PutInt32(0).Frame(2, 6)});
    std::vector<float> reportTimes;
    // Forty frames of 0.05 s are 2 s of walking. A report needs more than 0.2 s since the last, so
    // with one every fifth frame, 0.25 s apart, about 8 fit in, and the check for at least 6
    // leaves some slack.
    for (int i = 0; i < 40; ++i)
    {
        if (Step(true))
            reportTimes.push_back(NuvraEngine::Time::get_time());
        // The answer comes back before the next frame, as on a quiet line (a loaded machine may
        // take longer than a frame's time to deliver it).
        NetTest::PumpUntil([] { return !PlayerDataMgr::get_Instance()->GetMovePending(); }, 5000);
    }
    ASSERT_GE(reportTimes.size(), 6u);
    for (size_t i = 1; i < reportTimes.size(); ++i)
        EXPECT_GT(reportTimes[i] - reportTimes[i - 1], 0.2f) << i;
    // The requests were collecting on the server during the walk, so one call returns them
    // together. Nothing above has read from the server yet.
    const std::vector<LoopbackGameServer::ReceivedFrame> frames = Received(1000);
    // The last request may still be on its way back.
    ASSERT_GE(frames.size(), reportTimes.size() - 1);
    for (const auto& frame : frames)
    {
        EXPECT_EQ(frame.group, 2);
        EXPECT_EQ(frame.subtype, 6);
        ASSERT_EQ(frame.body.size(), 8u) << "float x, float z";
    }
    // The first and the last request are compared rather than exact positions, so the test does
    // not depend on the walking speed.
    EXPECT_GT(FloatAt(frames.back().body, 0), FloatAt(frames.front().body, 0)) << "walking along +x";
    EXPECT_NEAR(FloatAt(frames.front().body, 4), 0.0f, 1e-3f);
    EXPECT_EQ(MovedCount(), static_cast<int>(reportTimes.size()));
    EXPECT_FLOAT_EQ(PlayerDataMgr::get_Instance()->GetPositionY(), 0.0f) << "the height is dropped";
    EXPECT_NEAR(PlayerDataMgr::get_Instance()->GetPositionX(), root->GetLastReportedPosition().x, 1e-5f);

    // Standing still: nothing for 10 s.
    for (int i = 0; i < 5; ++i)
        Step(false);
    // Empties the server's queue of what the walk and the settling steps sent. Without this, the
    // final check that nothing was received would count old requests.
    Received(200);
    const int moved = MovedCount();
    bool reported = false;
    // 200 frames of 0.05 s make the 10 s. The call to Step stands on the left of the "or", so it
    // still runs on each pass after a report has been seen.
    for (int i = 0; i < 200; ++i)
        reported = Step(false) || reported;
    EXPECT_FALSE(reported);
    EXPECT_EQ(MovedCount(), moved);
    EXPECT_TRUE(Received(100).empty());
}

TEST_F(GameRootTest, WhileAMoveIsOutstandingReportsStillUpdateThePlayerButSendNothing)
{
    // No reply is scripted here, so the first request stays outstanding for the whole test. Thirty
    // frames are 1.5 s, which at 0.25 s per report gives about 6, while the server must get one.
    int reports = 0;
    for (int i = 0; i < 30; ++i)
        reports += Step(true) ? 1 : 0;
    EXPECT_GE(reports, 4);
    EXPECT_EQ(MovedCount(), reports);
    EXPECT_TRUE(PlayerDataMgr::get_Instance()->GetMovePending());
    EXPECT_EQ(Received(1000).size(), 1u) << "no answer came: one request only";
    // The stored position is that of the last report, so it may trail the actor by up to one
    // report interval of walking. The tolerance of half a unit covers that.
    EXPECT_NEAR(PlayerDataMgr::get_Instance()->GetPositionX(), actor->GetPosition().x, 0.5f);

    // Scene kind 3 and a held position report nothing.
    SceneMgr::get_Instance()->SetSceneKind(3);
    // The scene kind stops the report itself, not merely the request: Step answers false, whereas
    // with a move outstanding it still answered true.
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(Step(true));
    // The open scene kind is put back first, so that in the second loop the held position is the
    // one thing that can stop the reports.
    SceneMgr::get_Instance()->SetSceneKind(1);
    PlayerDataMgr::get_Instance()->SetPositionHold(true);
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(Step(true));
}

TEST_F(GameRootTest, WithoutAConnectionReportsSendNothingAndHoldNoMoveBack)
{
    // After Shutdown and Init the client is usable again but has no connection. The handlers and
    // the root stay as they were, so the reports run through their normal path.
    NetClient::Shutdown();
    NetClient::Init();
    ASSERT_FALSE(NetClient::IsConnected());
    // The loss count is compared with this starting value rather than with 0, because the shutdown
    // above and earlier tests may already have counted.
    const int32_t losses = NetClient::GetLossCount();
    int reports = 0;
    for (int i = 0; i < 10; ++i)
        reports += Step(true) ? 1 : 0;
    EXPECT_GE(reports, 1);
    EXPECT_EQ(MovedCount(), reports) << "the player data and the move listeners still hear them";
    EXPECT_FALSE(PlayerDataMgr::get_Instance()->GetMovePending()) << "no move waits for an answer that cannot come";
    EXPECT_EQ(NetClient::GetLossCount(), losses) << "no request without a connection";

    // Once connected, the next report goes out.
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    bool sent = false;
    // Ten frames are 0.5 s, enough for at least one report. The loop ends with the first step that
    // both reported and left a move outstanding, which is why exactly one frame is expected on the
    // server afterwards.
    for (int i = 0; i < 10 && !sent; ++i)
        sent = Step(true) && PlayerDataMgr::get_Instance()->GetMovePending();
    EXPECT_TRUE(sent);
    const std::vector<LoopbackGameServer::ReceivedFrame> frames = Received(2000);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].group, 2);
    EXPECT_EQ(frames[0].subtype, 6);
}

TEST_F(GameRootTest, AClimbAloneIsReportedWithXAndZOnly)
{
    // Walks until the first report, so that the root has a last reported position for the climb to
    // be compared with.
    bool reported = false;
    for (int i = 0; i < 30 && !reported; ++i)
        reported = Step(true);
    ASSERT_TRUE(reported);
    // The body settles, then stands: more than 0.2 s without a report.
    for (int i = 0; i < 5; ++i)
        Step(false);
    Received(1000);
    // No answer is scripted, so the walk's request would stay outstanding and the climb would be
    // reported without a frame. Clearing the mark by hand lets the request out.
    PlayerDataMgr::get_Instance()->SetMovePending(false);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(Step(false));
    const Vector3 at = actor->GetPosition();
    // Only y changes, by 3, and ReportPosition is called without a frame in between, so the body
    // cannot fall back first. The difference in height triggers the report, yet the request
    // carries the unchanged x and z.
    actor->GetBody()->get_CachedTransform()->set_position(at + Vector3{0, 3, 0});
    EXPECT_TRUE(root->ReportPosition()) << "all three axes are compared";
    const std::vector<LoopbackGameServer::ReceivedFrame> frames = Received(2000);
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames[0].body.size(), 8u);
    EXPECT_NEAR(FloatAt(frames[0].body, 0), at.x, 1e-4f);
    EXPECT_NEAR(FloatAt(frames[0].body, 4), at.z, 1e-4f);
    EXPECT_FLOAT_EQ(PlayerDataMgr::get_Instance()->GetPositionY(), 0.0f);
}

TEST_F(GameRootTest, NothingIsReportedUntilThePlayerIsFreeToMove)
{
    // Each state that holds the player still, set and cleared again.
    struct Case
    {
        // The setters are plain function pointers made from lambdas without captures, so they
        // reach their state through singletons and statics. Each takes true to hold the player and
        // false to free it again.
        const char* name;
        void (*set)(bool on);
    } cases[] = {
        {"battle busy", [](bool on) { BattleMgr::get_Instance()->SetBusy(on); }},
        {"in a battle", [](bool on) { BattleMgr::get_Instance()->SetInBattle(on); }},
        {"event script running",
         [](bool on) { EventScriptMgr::get_Instance()->GetRun().result = on ? 1 : EventScriptRun::kIdle; }},
        {"player state pending", [](bool on) { PlayerDataMgr::get_Instance()->SetPendingState(on ? 3 : 0); }},
        {"model not ready", [](bool on) { ModelsReady() = !on; }},
        {"in a party led by another", [](bool on) {
             // Member 0 is the party's leader. With the player's id at 77 the value 78 makes
             // someone else lead, and a 0 together with state 0 puts the player back outside a
             // party.
             PartyMgr::get_Instance()->SetState(on ? PartyMgr::kGrouped : 0);
             PartyMgr::get_Instance()->SetMemberId(0, on ? kPlayer + 1 : 0);
         }},
    };
    // Counts the reports over a number of walking frames. Ten frames last 0.5 s, longer than the
    // 0.2 s between reports, so a free player yields at least one.
    const auto reports = [&](int frames) {
        int count = 0;
        for (int i = 0; i < frames; ++i)
            count += Step(true) ? 1 : 0;
        return count;
    };
    // A state is cleared before the next is set, so a failure names the one state responsible. The
    // free half of each pass also shows that the silence before it did not come from a stopped
    // actor.
    for (const Case& c : cases)
    {
        c.set(true);
        EXPECT_FALSE(WorldStateCheck::IsFreeToMove()) << c.name;
        EXPECT_EQ(reports(10), 0) << c.name;
        c.set(false);
        EXPECT_TRUE(WorldStateCheck::IsFreeToMove()) << c.name;
        EXPECT_GE(reports(10), 1) << c.name;
    }
    // The party's leader moves; a main actor without a character model reports nothing.
    PartyMgr::get_Instance()->SetState(PartyMgr::kGrouped);
    // The party state stays on and only the leader's id changes, to the player's own number. This
    // shows that being grouped does not hold the player, following another leader does.
    PartyMgr::get_Instance()->SetMemberId(0, static_cast<uint32_t>(PlayerDataMgr::get_Instance()->GetPlayerNumber()));
    EXPECT_GE(reports(10), 1);
    // With the list empty the installed find hook answers null for the main actor's body. That is
    // another case than a model that is present but not ready.
    ModelledBodies().clear();
    EXPECT_EQ(reports(10), 0);
    // The battle and script managers were created by the setters, and the fixture's destructor
    // does not drop them, so the test does it here.
    BattleMgr::DestroyInstance();
    BattleMgr::ResetStatics();
    EventScriptMgr::DestroyInstance();
}

TEST_F(GameRootTest, TheLoopbackWorldLogsEveryMoveBodyAndAnswersIt)
{
    GameWorldConfig config;
    config.characterId = kPlayer;
    // From here on the world object answers what the client sends, in place of scripted replies.
    // It has to be told the player's id so that its answers concern this player.
    LoopbackGameWorld world(server, config);
    std::vector<float> sent;
    for (int i = 0; i < 30; ++i)
    {
        // Read before the step, because the step itself marks a move as outstanding when it sends.
        // A report made while one was already pending would not have sent a frame and must not be
        // counted.
        const bool outstanding = PlayerDataMgr::get_Instance()->GetMovePending();
        if (Step(true) && !outstanding)
            sent.push_back(root->GetLastReportedPosition().x);
        // The world's answer frees the next request.
        ASSERT_TRUE(NetTest::PumpUntil([] { return !PlayerDataMgr::get_Instance()->GetMovePending(); }, 5000)) << i;
    }
    ASSERT_GE(sent.size(), 4u);
    std::vector<std::string> moves;
    // The log also holds lines for other messages, so the lines starting with "2/6 " are picked
    // out. Their number must equal the number of requests sent, one line for each.
    for (const std::string& line : world.GetLog())
        if (line.rfind("2/6 ", 0) == 0)
            moves.push_back(line);
    ASSERT_EQ(moves.size(), sent.size());
    char expected[64];
    std::snprintf(expected, sizeof(expected), "2/6 move (%.2f, %.2f)", sent.back(), root->GetLastReportedPosition().z);
    EXPECT_EQ(moves.back(), expected);
    // The world's answer names the player's own id. The handler uses it to free the next request
    // and leaves the walking body where it is.
    EXPECT_NEAR(actor->GetPosition().x, root->GetLastReportedPosition().x, 0.5f) << "the player's own 2/6 moves no one";

    // A coordinate that is not finite is refused and not answered.
    SceneMgr::SendMove(std::numeric_limits<float>::infinity(), 1.0f);
    // Waiting for the log line proves that the world has read the request. The move then remains
    // outstanding, because a refused request gets no 2/6 back.
    ASSERT_TRUE(NetTest::PumpUntil([&world] { return world.GetLog().back() == "2/6 move: refused (8 bytes)"; }, 5000));
    EXPECT_TRUE(PlayerDataMgr::get_Instance()->GetMovePending());
}

TEST_F(GameRootTest, TheMoveMessageMovesOtherActorsAndRefusesNonFinitePositions)
{
    SceneActor* other = MakeActor(9, Vector3{5.5f, 0.1f, 5.5f});
    Frame();
    // The mark is set by hand and serves as a signal: the handler clears it even though the
    // message names another actor and has a NaN position. Once it is clear, the message has been
    // handled and the checks that nothing moved mean something.
    PlayerDataMgr::get_Instance()->SetMovePending(true);
    server.SendFrame(2, 6, FrameWriter().PutUInt32(9).PutSingle(std::numeric_limits<float>::quiet_NaN()).PutSingle(3).PutByte(0).PutInt32(0).Body());
    ASSERT_TRUE(NetTest::PumpUntil([] { return !PlayerDataMgr::get_Instance()->GetMovePending(); }));
    EXPECT_EQ(other->GetBody()->GetPathState(), 0) << "a NaN position moves nobody";
    EXPECT_EQ(other->GetBody()->get_MoveTarget(), Vector3::zero());

    // No pathfinding instance here: the path order is taken (target, speed) but walks nowhere.
    server.SendFrame(2, 6, FrameWriter().PutUInt32(9).PutSingle(20).PutSingle(5.5f).PutByte(0).PutInt32(50).Body());
    // Waits for the target itself to change, since no move was marked as outstanding this time.
    // The target's y is 0 because the message carries x and z alone.
    ASSERT_TRUE(NetTest::PumpUntil([other] { return other->GetBody()->get_MoveTarget() != Vector3::zero(); }));
    EXPECT_EQ(other->GetBody()->get_MoveTarget(), (Vector3{20, 0, 5.5f}));
    EXPECT_FLOAT_EQ(other->GetBody()->get_MoveSpeed(), 12.0f);
}

TEST_F(GameRootTest, ActorListsFromTheServerNeverReadPastTheirBody)
{
    // This is flag 1996. Counted from 1 it is index 1995, and 1995 = 249 * 8 + 3, so it is bit 3
    // of byte 249, which is the mask 0x08.
    PlayerDataMgr::get_Instance()->SetFlagByte(249, 0x08);
    FrameWriter list;
    // A count of 50 over two records, the second at a NaN x.
    list.PutUInt16(50);
    // A record is an id, a text, an int, x, z and an int, then three body codes, a second text and
    // two 16-bit values. Both records are complete, so the parser meets the end of the body
    // exactly where the third of the claimed 50 would begin.
    list.PutUInt32(31).PutText(u"Ann").PutInt32(0).PutSingle(2.5f).PutSingle(3.5f).PutInt32(0);
    list.PutUInt32(0x00010001u).PutUInt32(0).PutUInt32(0).PutText(u"").PutUInt16(1).PutUInt16(2);
    list.PutUInt32(32).PutText(u"Bob").PutInt32(0).PutSingle(std::numeric_limits<float>::quiet_NaN()).PutSingle(1);
    list.PutInt32(0).PutUInt32(1).PutUInt32(0).PutUInt32(0).PutText(u"").PutUInt16(0).PutUInt16(0);
    server.SendFrame(2, 3, list.Body());
    ASSERT_TRUE(NetTest::PumpUntil([this] { return manager->ContainsActor(31); }));
    EXPECT_FALSE(manager->ContainsActor(32)) << "a NaN position is refused";
    EXPECT_EQ(manager->GetPendingCount(), 1) << "the batch holds the records read";
    // The loader answers in the manager's frame update.
    Frame();
    ASSERT_TRUE(manager->GetActor(31)->HasBody());
    EXPECT_NEAR(manager->GetActor(31)->GetPosition().z, 3.5f, 1e-4f);

    // A name claiming more code units than the body holds: nothing is read past it.
    server.SendFrame(2, 4, FrameWriter().PutUInt32(33).PutUInt16(4000).PutBytes(std::vector<uint8_t>(60, 0)).Body());
    // The valid removal of actor 31 is sent after the malformed message. Frames are handled in
    // order, so once 31 is gone the malformed one has been dealt with, and the absence of 33 is a
    // real result.
    server.SendFrame(2, 5, FrameWriter().PutUInt32(31).Body());
    ASSERT_TRUE(NetTest::PumpUntil([this] { return !manager->ContainsActor(31); }));
    EXPECT_FALSE(manager->ContainsActor(33));
    // The actors that came from the list are not known to the fixture's object tracking, so they
    // are cleared here, with a frame to finish it, before the flag byte is put back.
    manager->ClearActors();
    Frame();
    PlayerDataMgr::get_Instance()->SetFlagByte(249, 0);
}

TEST_F(GameRootTest, ThePhaseIsTheStartUpStageTheSequenceWrites)
{
    // The stage is global, so its value is kept and restored. The test goes both ways, writing
    // through the stage and reading through the root, then the reverse, which shows there is one
    // value behind the two.
    const uint8_t before = LoadingStage::Get();
    LoadingStage::Set(5);
    EXPECT_EQ(GameRoot::GetPhase(), 5);
    GameRoot::SetPhase(GameRoot::kPhaseInWorld);
    EXPECT_EQ(LoadingStage::Get(), GameRoot::kPhaseInWorld);
    LoadingStage::Set(before);
}

TEST_F(GameRootTest, ServerPlacementsAndUpdatesReachTheActors)
{
    SceneActor* other = MakeActor(9, Vector3{5.5f, 0.1f, 5.5f});
    Frame();
    // The body is id, x, z, a byte, the facing, a flag byte and a 16-bit value, 20 bytes in all.
    // The facing is in thousandths of a degree, so 90000 below turns the actor to 90 degrees.
    const auto place = [this](uint32_t id, float x, float z, uint32_t facing) {
        server.SendFrame(2, 16, FrameWriter().PutUInt32(id).PutSingle(x).PutSingle(z).PutByte(0).PutUInt32(facing).PutByte(0).PutUInt16(0).Body());
    };
    // The placement with a NaN goes first and the good one second. When the good position shows
    // up, the bad one has already been handled without upsetting the actor or the connection.
    place(9, std::numeric_limits<float>::quiet_NaN(), 1, 0);
    place(9, 8.5f, 3.5f, 90000);
    ASSERT_TRUE(NetTest::PumpUntil([other] { return std::fabs(other->GetPosition().x - 8.5f) < 1e-3f; }));
    EXPECT_NEAR(other->GetPosition().z, 3.5f, 1e-3f);
    EXPECT_NEAR(other->GetEulerAngles().y, 90.0f, 0.5f);
    // Cut short: nothing.
    server.SendFrame(2, 16, FrameWriter().PutUInt32(9).PutSingle(1).Body());

    FrameWriter update;
    // The two floats are the record's x and z, both 0. The check further down that the actor is
    // still at 8.5 shows that an update does not apply them.
    update.PutUInt32(9).PutText(u"Ann").PutInt32(0).PutSingle(0).PutSingle(0).PutInt32(55);
    update.PutUInt32(0x07000001u).PutUInt32(0).PutUInt32(0).PutText(u"Guard").PutUInt16(3).PutUInt16(4);
    server.SendFrame(2, 26, update.Body());
    ASSERT_TRUE(NetTest::PumpUntil([other] { return other->GetTitleId() == 55; }));
    // The style is the top byte of the first body code: 0x07000001 shifted right by 24 bits is 7.
    EXPECT_EQ(other->GetInfo()->Style, 7) << "the style byte of code 0";
    EXPECT_EQ(other->GetInfo()->ValueA, 3);
    EXPECT_EQ(other->GetInfo()->ValueB, 0) << "an update keeps only the first value";
    ASSERT_NE(other->GetBodyCodes(), nullptr);
    EXPECT_EQ(other->GetBodyCodes()->At(0), 0x07000001u);
    // This also covers the placement that was cut short. It was sent before the update, so it had
    // been handled by now, and it left the position alone.
    EXPECT_NEAR(other->GetPosition().x, 8.5f, 1e-3f) << "an update does not move";

    // This message has no id, just x and z, and applies to the main actor.
    server.SendFrame(2, 34, FrameWriter().PutSingle(12.5f).PutSingle(4.5f).Body());
    ASSERT_TRUE(NetTest::PumpUntil([this] { return std::fabs(actor->GetPosition().x - 12.5f) < 1e-3f; }));
    EXPECT_NEAR(actor->GetPosition().z, 4.5f, 1e-3f);
}

TEST_F(GameRootTest, StartUpStoresTheScreenMetrics)
{
    DataMgr* data = DataMgr::get_Instance();
    EXPECT_FLOAT_EQ(data->GetScreenWidth(), 1024.0f) << "from the root's Awake";
    EXPECT_TRUE(ResPath::IsInitialised()) << "the resource paths come first";
    // The halves follow from the 1024 by 768 screen: 1024 / 2 = 512 and 768 / 2 = 384.
    EXPECT_FLOAT_EQ(data->GetHalfScreenWidth(), 512.0f);
    EXPECT_FLOAT_EQ(data->GetHalfScreenHeight(), 384.0f);
    // Without the UI manager's scaler the UI scale is left as it is.
    data->SetUiScale(0.5f);
    // The scale is first set to 0.5 so that a default written by this call would be noticed.
    GameRoot::StoreScreenMetrics();
    EXPECT_FLOAT_EQ(data->GetUiScale(), 0.5f);
}

// The root's start makes the web request service and carries its forwarder once, so the web
// service's messages to the root object reach the service.
TEST_F(GameRootTest, StartUpAddsTheWebServiceForwarderOnce)
{
    NuvraEngine::GameObject* self = root->get_gameObject();
    EXPECT_TRUE(WwwRequestMgr::HasInstance());
    EXPECT_EQ(self->GetComponents<WwwServiceForwarder>()->GetLength(), 1);
    // Calls the start-up step a second time on the same object. It has to find the forwarder
    // already present, since two of them would hand each message on twice.
    root->AddServices();
    EXPECT_EQ(self->GetComponents<WwwServiceForwarder>()->GetLength(), 1);
    // The service made at start-up is dropped before the message is sent, so the forwarder has to
    // obtain the service at the time of the message and cannot lean on an instance kept from
    // before.
    WwwRequestMgr::DestroyInstance();
    self->SendMessage(SceneText("OnComplete"));
    EXPECT_EQ(WwwRequestMgr::get_Instance()->get_Mode(), WwwRequestMgr::kWebServiceMode);
}

TEST_F(GameRootTest, APlacementOfTheMainActorWithItsFlagIsKeptInThePlayerData)
{
    SceneActor* other = MakeActor(9, Vector3{5.5f, 0.1f, 5.5f});
    Frame();
    // The kept record takes its scene from this value, as the message does not carry one. It is
    // set back to 0 at the end for later tests.
    SceneMgr::get_Instance()->SetSceneValue(12);
    const auto place = [this](uint32_t id, float x, uint8_t flag, uint16_t value) {
        server.SendFrame(2, 16, FrameWriter().PutUInt32(id).PutSingle(x).PutSingle(2.5f).PutByte(0).PutUInt32(UINT32_MAX).PutByte(flag).PutUInt16(value).Body());
    };
    // Starts from an empty record, because the player data survives from test to test and an old
    // record could satisfy the checks.
    PlayerDataMgr::get_Instance()->SetPlaceRecord(ScenePlaceRecord{});
    place(kPlayer, 6.5f, 1, 300);
    ASSERT_TRUE(NetTest::PumpUntil([this] { return std::fabs(actor->GetPosition().x - 6.5f) < 1e-3f; }));
    ScenePlaceRecord kept = PlayerDataMgr::get_Instance()->GetPlaceRecord();
    EXPECT_EQ(kept.sceneId, 12);
    EXPECT_EQ(kept.flag, 1);
    EXPECT_EQ(kept.value, 300);
    EXPECT_FLOAT_EQ(kept.x, 6.5f);
    EXPECT_FLOAT_EQ(kept.z, 2.5f);

    // Another actor's placement, and the main actor's without the flag, keep nothing.
    place(9, 7.5f, 1, 301);
    // The player's placement goes last, so its arrival at 8.5 shows that the other actor's message
    // has been handled too.
    place(kPlayer, 8.5f, 0, 302);
    ASSERT_TRUE(NetTest::PumpUntil([this] { return std::fabs(actor->GetPosition().x - 8.5f) < 1e-3f; }));
    EXPECT_NEAR(other->GetPosition().x, 7.5f, 1e-3f);
    // Had either message been kept, the value would read 301 or 302 and x would be 7.5 or 8.5. The
    // first placement's 300 and 6.5 must still stand.
    kept = PlayerDataMgr::get_Instance()->GetPlaceRecord();
    EXPECT_EQ(kept.value, 300);
    EXPECT_FLOAT_EQ(kept.x, 6.5f);
    SceneMgr::get_Instance()->SetSceneValue(0);
}

namespace
{
int& Expiries()
{
    static int count = 0;
    return count;
}
void CountExpiry()
{
    ++Expiries();
}
int& TimerTicks()
{
    static int count = 0;
    return count;
}
void CountTimerTick()
{
    ++TimerTicks();
}
// Wraps a plain function as an EngineAction with no target object. The function is a template
// argument, so it must be known at compile time, and whatever it counts has to be in a static.
template <void (*F)()>
NuvraEngine::Events::EngineAction* ActionOf()
{
    return static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<F>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), nullptr));
}
} // namespace

TEST_F(GameRootTest, TheCountdownTimersAndTimeTickRunOnlyInGame)
{
    Expiries() = 0;
    CountdownMgr::DestroyInstance();
    LoginMgr::get_Instance()->SetLoggedIn(false);
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    // The end lies one tick in the past, so the countdown is due from the start. That makes the
    // missing login the only reason for it not to expire in the two frames that follow.
    CountdownMgr::get_Instance()->Start(now.AddTicks(-1), ActionOf<&CountExpiry>());
    // Taken as a base, because the ticks are counted from the hub's creation and the test is
    // concerned with the difference.
    const int32_t ticks = GameEventHub::get_Instance()->GetTimeTickCount();
    Frame();
    Frame();
    EXPECT_EQ(GameEventHub::get_Instance()->GetTimeTickCount(), ticks) << "not in the game yet";
    EXPECT_EQ(Expiries(), 0);
    EXPECT_FALSE(CountdownMgr::get_Instance()->IsExpired());

    LoginMgr::get_Instance()->SetLoggedIn(true);
    Frame();
    Frame();
    EXPECT_EQ(GameEventHub::get_Instance()->GetTimeTickCount(), ticks + 2) << "one tick a frame";
    EXPECT_EQ(GameEventHub::get_Instance()->GetLastTickTime(), root->GetServerNow());
    EXPECT_FALSE(root->GetServerNow() < now);
    EXPECT_TRUE(CountdownMgr::get_Instance()->IsExpired());
    // No countdown is active once it has expired. That is why the second frame in the game did not
    // run the expiry again and the count stays at 1.
    EXPECT_EQ(CountdownMgr::get_Instance()->GetActive(), 0);
    EXPECT_EQ(Expiries(), 1) << "the expiry runs once";

    // A countdown whose end has not come stays active.
    CountdownMgr::get_Instance()->Start(now.AddTicks(System::TimeSpan::kTicksPerDay), nullptr);
    // The end is a day away and there is no action, which shows that a countdown may be started
    // without one. It is still active after the frame, unlike the one that was already due.
    Frame();
    EXPECT_EQ(CountdownMgr::get_Instance()->GetActive(), 1);
    EXPECT_FALSE(CountdownMgr::get_Instance()->IsExpired());
    LoginMgr::get_Instance()->SetLoggedIn(false);
    CountdownMgr::DestroyInstance();
}

TEST(ServerTimerListTest, ActiveTimersTickOncePerIntervalOfServerTime)
{
    TimerTicks() = 0;
    ServerTimerList::Clear();
    ServerTimerList::SetInterval(System::TimeSpan::kTicksPerSecond);
    auto* active = Runtime::New<ServerTimer>(ActionOf<&CountTimerTick>());
    auto* idle = Runtime::New<ServerTimer>(ActionOf<&CountTimerTick>());
    // An inactive timer may be registered and counts as an entry. It shares the counting function
    // with the active one, so a tick given to it by mistake would double the numbers in the table
    // below.
    idle->Active = false;
    ServerTimerList::Register(active);
    ServerTimerList::Register(active);
    ServerTimerList::Register(idle);
    // Three registrations leave two entries, because the second one of the same timer is ignored.
    EXPECT_EQ(ServerTimerList::GetCount(), 2) << "registered once";
    const System::DateTime start = System::DateTime::FromTicks(630000000000000000);
    // Turns seconds into a server time after the start, so the table can be read in seconds
    // against the interval of one second.
    const auto at = [start](double seconds) {
        return start.AddTicks(static_cast<int64_t>(seconds * System::TimeSpan::kTicksPerSecond));
    };
    // The values fit a due time that moves on by one interval per tick. At exactly 1.0 nothing
    // happens, 1.1 passes 1.0 and 2.2 passes 2.0. The jump to 9.0 gives one tick, for 3.0, and 9.1
    // gives the next, for 4.0, so missed ticks are caught up one per call.
    const struct
    {
        double seconds;
        int ticks;
    } kSteps[] = {{0.0, 0}, {0.5, 0}, {1.0, 0}, {1.1, 1}, {1.5, 1}, {2.2, 2}, {2.3, 2}, {9.0, 3}, {9.1, 4}};
    for (const auto& step : kSteps)
    {
        ServerTimerList::Tick(at(step.seconds));
        EXPECT_EQ(TimerTicks(), step.ticks) << step.seconds;
    }
    // By 20.0 several intervals are still owed to this timer, so it would tick at once if it were
    // still in the list. The count must stay at 4.
    ServerTimerList::Unregister(active);
    ServerTimerList::Tick(at(20.0));
    EXPECT_EQ(TimerTicks(), 4);
    ServerTimerList::Clear();
}

TEST_F(GameRootTest, LoadingStartsTheInstalledRoutineAndTheSystemVersionIsReadFromTheHost)
{
    EXPECT_EQ(GameRoot::StartLoading(), nullptr) << "no routine installed";
    // The starter is a lambda without captures, so its counter has to be static. It is set to 0
    // separately because a static's initial value applies only once, even if the test is run
    // repeatedly.
    static int s_Starts = 0;
    s_Starts = 0;
    GameRoot::SetLoadingStarter([]() -> CoroutineEx* {
        ++s_Starts;
        return nullptr;
    });
    GameRoot::PlayIntroMovie();
    EXPECT_EQ(s_Starts, 1) << "the intro movie hands over to the loading";
    EXPECT_TRUE(NativeEventListener::HasInstance()) << "the native services started";
    NativeEventListener::DestroyInstance();
    NativeEventListener::ResetStatics();
    // The starter is held statically and would outlive this test, so it is removed again.
    GameRoot::SetLoadingStarter(nullptr);

    static std::string s_System;
    using namespace Scripting::Bindings;
    // Copies the current services and replaces the operating system's name alone, leaving the
    // others working. The saved copy goes back at the end, since the services are shared by the
    // whole process.
    ScriptHostServices services = GetScriptHostServices();
    const ScriptHostServices saved = services;
    services.operatingSystem = []() { return s_System; };
    SetScriptHostServices(&services);
    // Version 7 matches under both names of the system. Version 8.1 of the same system, another
    // system and an empty name do not.
    for (const auto& [text, matches] : std::vector<std::pair<std::string, bool>>{
             {"iPhone OS 7.1.2", true}, {"iOS 7.0", true}, {"iPhone OS 8.1", false}, {"Linux 6.1", false}, {"", false}})
    {
        s_System = text;
        EXPECT_EQ(GameRoot::IsSystemVersion(), matches) << text;
    }
    SetScriptHostServices(&saved);
}

TEST_F(GameRootTest, InteractingWithAnActorInRangeSendsItsId)
{
    MakeActor(9, Vector3{5.5f, 0.1f, 5.5f});
    EXPECT_FALSE(manager->InteractWith(404, 100.0f)) << "absent";
    // The actor stands 5.5 away on both axes, and the square root of 5.5 * 5.5 * 2 is about 7.78.
    // A range of 7.7 therefore refuses it and the 7.8 used below accepts it.
    EXPECT_FALSE(manager->InteractWith(9, 7.7f)) << "7.78 away over x and z";
    BattleMgr::get_Instance()->SetBusy(true);
    EXPECT_FALSE(manager->InteractWith(9, 8.0f)) << "not while the player is held";
    BattleMgr::get_Instance()->SetBusy(false);
    ASSERT_TRUE(manager->InteractWith(9, 7.8f));
    const std::vector<LoopbackGameServer::ReceivedFrame> frames = Received(2000);
    // Just one frame may have arrived, which also proves that the three refused calls above sent
    // nothing.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].group, SceneActor::kInteractGroup);
    EXPECT_EQ(frames[0].subtype, SceneActor::kInteractSubtype);
    // The body is the actor's id as four bytes, lowest first.
    EXPECT_EQ(frames[0].body, (std::vector<uint8_t>{9, 0, 0, 0}));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Comparisons with NaN are false in both directions, so a range test has to be written so that
    // a NaN ends as "not within".
    EXPECT_FALSE(EventScriptMgr::IsWithinRange(0, 0, nan, 0, 0, 10));
    // Over x and z the distance is that of the 3-4-5 triangle. It equals the range of 5, so the
    // limit itself counts as within, and the height of 100 has no part in it.
    EXPECT_TRUE(EventScriptMgr::IsWithinRange(0, 0, 3, 100, 4, 5)) << "the height is not read";
    EXPECT_FALSE(GameUtil::CanInteract(1, nullptr));
    BattleMgr::DestroyInstance();
    BattleMgr::ResetStatics();
}

TEST_F(GameRootTest, TheTitleMessageReachesTheActorAndThePlayersOwnTitle)
{
    SceneActor* other = MakeActor(9, Vector3{5.5f, 0.1f, 5.5f});
    FeatureStateMgr::get_Instance()->SetActorTitle(0);
    // Here the title is one byte where the message needs two. The next one is complete but names
    // an id that no actor has.
    server.SendFrame(4, 118, FrameWriter().PutUInt32(9).PutByte(1).Body());
    server.SendFrame(4, 118, FrameWriter().PutUInt32(404).PutUInt16(5).Body());
    server.SendFrame(4, 118, FrameWriter().PutUInt32(9).PutUInt16(321).Body());
    // The player's own title goes last, so waiting for it guarantees that the three messages
    // before it have been handled.
    server.SendFrame(4, 118, FrameWriter().PutUInt32(kPlayer).PutUInt16(654).Body());
    ASSERT_TRUE(NetTest::PumpUntil([] { return FeatureStateMgr::get_Instance()->GetActorTitle() != 0; }));
    EXPECT_EQ(other->GetTitleId(), 321) << "a body cut short and an absent id change nothing";
    EXPECT_EQ(actor->GetTitleId(), 654);
    EXPECT_EQ(FeatureStateMgr::get_Instance()->GetActorTitle(), 654);
    FeatureStateMgr::DestroyInstance();
}

namespace
{
std::vector<std::pair<ActorBody*, uint8_t>>& LevelsSet()
{
    static std::vector<std::pair<ActorBody*, uint8_t>> levels;
    return levels;
}
} // namespace

TEST_F(GameRootTest, TheEffectLevelMessageReachesTheActorsModel)
{
    LevelsSet().clear();
    // The body stands in for its model: only the pointer travels.
    SceneActor::CharacterModelAccess access{};
    // Unlike the fixture's hook this one gives every body a model, so that actor 9 has one too.
    // The second hook casts the pointer back, which is how the test can tell whose model was
    // reached.
    access.find = [](ActorBody* body) { return reinterpret_cast<CharacterModel*>(body); };
    access.setEffectLevel = [](CharacterModel* model, uint8_t level) { LevelsSet().emplace_back(reinterpret_cast<ActorBody*>(model), level); };
    SceneActor::SetCharacterModelAccess(&access);
    SceneActor* other = MakeActor(9, Vector3{5.5f, 0.1f, 5.5f});
    server.SendFrame(2, 29, FrameWriter().PutUInt32(9).Body());
    server.SendFrame(2, 29, FrameWriter().PutUInt32(404).PutByte(1).Body());
    // This complete message comes after the two faulty ones, so when the first level is recorded
    // those have already been handled, and a single entry shows that they set nothing.
    server.SendFrame(2, 29, FrameWriter().PutUInt32(9).PutByte(1).Body());
    ASSERT_TRUE(NetTest::PumpUntil([] { return !LevelsSet().empty(); }));
    ASSERT_EQ(LevelsSet().size(), 1u) << "a body cut short and an absent id set nothing";
    EXPECT_EQ(LevelsSet()[0].first, other->GetBody());
    EXPECT_EQ(LevelsSet()[0].second, 1);
    EXPECT_FALSE(manager->SetActorEffectLevel(404, 2));
    SceneActor::SetCharacterModelAccess(nullptr);
    // The answer says whether the actor exists, not whether a level was set. Actor 9 answers true
    // without any model access, while the absent 404 answered false above.
    EXPECT_TRUE(manager->SetActorEffectLevel(9, 2)) << "no access: nothing happens";
    EXPECT_EQ(LevelsSet().size(), 1u);
}

namespace
{
// Encounter area 5 east of x = 0 at the rate the test sets, no encounters west of it.
uint8_t& CellRate()
{
    static uint8_t rate = 100;
    return rate;
}
// A pure function of x makes the map predictable. At x = 0 and beyond it gives area 5 with the
// current rate, and west of that the default cell, whose area reads 0.
EncounterCell EastCells(float x, float)
{
    return x >= 0.0f ? EncounterCell{5, CellRate()} : EncounterCell{};
}
// A fixed roll removes chance from the tests. Whether an encounter starts then depends on the
// cell's rate alone: 50 and above does, 49 does not.
int32_t RollFifty()
{
    return 50;
}

// Replaces the two inputs of the encounter check, the cell lookup and the roll, on top of the full
// game root fixture.
class EncounterTest : public GameRootTest
{
protected:
    EncounterTest()
    {
        // The counters of the warm-up and of the steps live in the instance, so dropping it starts
        // both from 0.
        EncounterCheck::DestroyInstance();
        EncounterCheck::SetCellSource(&EastCells);
        EncounterCheck::SetRoll(&RollFifty);
        CellRate() = 100;
    }
    ~EncounterTest() override
    {
        // Null takes the replacements out again; without a cell source the check reads its cells
        // from the data tables. The fixture's hub still exists here, as the base destructor runs
        // after this one.
        EncounterCheck::SetCellSource(nullptr);
        EncounterCheck::SetRoll(nullptr);
        EncounterCheck::DestroyInstance();
        PlayerDataMgr::get_Instance()->SetStateFlags(0);
        BattleMgr::DestroyInstance();
        BattleMgr::ResetStatics();
    }
    // The steps (at x = 1) until the first encounter, at most limit.
    static int32_t StepsToEncounter(int32_t limit)
    {
        // Encounters are noticed through the hub's count of battle starts, taken as a base so that
        // calls can follow one another. The result is the number of the step that started one, or
        // -1 when the limit is reached without any.
        const int32_t before = GameEventHub::get_Instance()->GetBattleStartCount();
        for (int32_t steps = 1; steps <= limit; ++steps)
        {
            EncounterCheck::get_Instance()->OnStep(1.0f, 1.0f);
            if (GameEventHub::get_Instance()->GetBattleStartCount() != before)
                return steps;
        }
        return -1;
    }
};
} // namespace

TEST_F(EncounterTest, FortyOneStepsWarmUpThenEveryEleventhStepRolls)
{
    EncounterCheck* check = EncounterCheck::get_Instance();
    // 41 + 11 = 52: the warm-up steps do not count towards the roll. The roll of 50 is below the
    // rate of 100, so the first roll already succeeds.
    EXPECT_EQ(StepsToEncounter(200), 52) << "41 warm-up steps, then the 11th counted step";
    EXPECT_EQ(GameEventHub::get_Instance()->GetLastBattleStartKind(), EncounterCheck::kBattleKind);
    EXPECT_EQ(check->GetWarmup(), 0.0f) << "the warm-up starts again";
    EXPECT_EQ(check->GetLastCell().AreaId, 5);
    // The same 52 again means that both counters were reset by the encounter. A leftover step
    // count would bring the second one earlier.
    EXPECT_EQ(StepsToEncounter(200), 52) << "the step counter fell back to 0 at the roll";

    // Steps outside the area change no counter; the cell is still kept.
    for (int i = 0; i < 20; ++i)
        check->OnStep(-1.0f, 1.0f);
    EXPECT_EQ(check->GetWarmup(), 0.0f);
    EXPECT_EQ(check->GetLastCell().AreaId, 0);

    // The roll must be at or below the rate.
    struct Case
    {
        // The roll is 50 throughout, so 49 is the highest rate that fails and 50 the lowest that
        // succeeds. A rate of 0 gives none.
        uint8_t rate;
        bool encounters;
    } cases[] = {{49, false}, {50, true}, {0, false}};
    for (const Case& c : cases)
    {
        // Each case needs the counters at 0, because the limit of 52 steps allows for exactly one
        // roll, on the last step.
        EncounterCheck::DestroyInstance();
        CellRate() = c.rate;
        EXPECT_EQ(StepsToEncounter(52) == 52, c.encounters) << int(c.rate);
    }
}

TEST_F(EncounterTest, StateFlagOneAndABattleInProgressStopEncounters)
{
    PlayerDataMgr::get_Instance()->SetStateFlags(PlayerDataMgr::kNoEncounterFlag);
    // 200 steps would be enough for several rolls, so the -1 shows that the flag blocks them all
    // and not just the first.
    EXPECT_EQ(StepsToEncounter(200), -1);
    EXPECT_EQ(EncounterCheck::get_Instance()->GetWarmup(), 0.0f) << "a blocked step counts nothing";
    PlayerDataMgr::get_Instance()->SetStateFlags(0);

    BattleMgr::get_Instance()->SetInBattle(true);
    // Called directly, past the step counting, to show that the start itself is refused during a
    // battle and that the hub hears nothing of it.
    EXPECT_FALSE(EncounterCheck::StartEncounter());
    EXPECT_EQ(GameEventHub::get_Instance()->GetBattleStartCount(), 0);
    BattleMgr::get_Instance()->SetInBattle(false);
}

TEST_F(EncounterTest, CellsAreTheDataTablesZonesOfThePlayersMap)
{
    // The fixture's replacement is removed, so GetCell looks in the stored zone rows for the
    // player's current map.
    EncounterCheck::SetCellSource(nullptr);
    // Map 703: a zone in cell 102 (x 0-45, z 45-90) and in the last cell of the largest grid.
    auto* rows = System::ArrayOf<EncounterZoneRow>::New(2);
    // The cell ids fit squares of 45 units, numbered from 1: the x column times 100 plus the z
    // row. A point at x = 10, z = 50 is in column 1 and row 2, which is cell 102. At 809 both are
    // 17 + 1 = 18, which is cell 1818.
    rows->At(0) = EncounterZoneRow{1, 703, 102, 35, nullptr};
    rows->At(1) = EncounterZoneRow{2, 703, 1818, 60, nullptr};
    DataMgr::get_Instance()->StoreEncounterZoneRows(rows);
    PlayerDataMgr::get_Instance()->SetMapId(703);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The cases take both sides of a border: 44.9 is still column 1 while 45 is column 2, which
    // has no zone. The x of 10 + 256 * 45 falls in column 257, which would wrap to 1 in a single
    // byte and wrongly find cell 102. Negative, NaN and infinite positions give no cell.
    struct Case
    {
        float x, z;
        uint16_t area;
        uint8_t rate;
    } cases[] = {
        {10, 50, 102, 35}, {44.9f, 89.9f, 102, 35}, {45, 50, 0, 0},   {10, 10, 0, 0},
        {809, 809, 1818, 60}, {810, 809, 0, 0},   {-1, 50, 0, 0},     {10 + 256 * 45, 50, 0, 0},
        {nan, 50, 0, 0},    {10, std::numeric_limits<float>::infinity(), 0, 0},
    };
    for (const Case& c : cases)
    {
        const EncounterCell cell = EncounterCheck::GetCell(c.x, c.z);
        EXPECT_EQ(cell.AreaId, c.area) << c.x << ", " << c.z;
        EXPECT_EQ(cell.Rate, c.rate) << c.x << ", " << c.z;
    }
    PlayerDataMgr::get_Instance()->SetMapId(704);
    EXPECT_EQ(EncounterCheck::GetCell(10, 50).AreaId, 0) << "another map has no zone there";
    PlayerDataMgr::get_Instance()->SetMapId(0);
}

TEST_F(EncounterTest, AReportInAFieldSceneTakesTheStepThatSendsTheEncounter)
{
    actor->GetBody()->get_CachedTransform()->set_position(Vector3{1, 0.1f, 1});
    // 51 steps are one short of the 52 that a first encounter takes. The next step, wherever it
    // comes from, will start one.
    for (int i = 0; i < 51; ++i)
        EncounterCheck::get_Instance()->OnStep(1.0f, 1.0f);
    ASSERT_EQ(GameEventHub::get_Instance()->GetBattleStartCount(), 0);

    // Walks until one report is made, for at most 30 frames, and stops there. Each successful call
    // thus stands for a single report, and so for at most one step.
    const auto report = [&] {
        for (int i = 0; i < 30; ++i)
            if (Step(true))
                return true;
        return false;
    };
    // A town scene reports without a step.
    ASSERT_TRUE(report());
    EXPECT_EQ(GameEventHub::get_Instance()->GetBattleStartCount(), 0);
    // The first report left the count at 0 in the fixture's scene kind, so it took no step. With
    // this kind the next report supplies the 52nd.
    SceneMgr::get_Instance()->SetSceneKind(GameRoot::kEncounterSceneKind);
    ASSERT_TRUE(report());
    EXPECT_EQ(GameEventHub::get_Instance()->GetBattleStartCount(), 1);
    // Frames sent before it come first: read until the request comes (or 10 s pass).
    bool encounter = false;
    // Real time is used here, because the wait is for a frame on the socket and not for game time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!encounter && std::chrono::steady_clock::now() < deadline)
    {
        // The time left is worked out anew for each read, so frames that do not match cannot
        // stretch the total. It is raised to at least 1 ms, as it may have run out between the
        // loop's check and this line.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const auto frame = server.ReadFrame(int32_t(std::max<int64_t>(left.count(), 1)));
        if (frame.has_value() && frame->group == EncounterCheck::kRequestGroup &&
            frame->subtype == EncounterCheck::kRequestSubtype)
        {
            encounter = true;
            EXPECT_TRUE(frame->body.empty());
        }
    }
    EXPECT_TRUE(encounter) << "request 2/22";
}

TEST_F(GameRootTest, ThePhysicsStepTellsACellTriggerThatThePlayersColliderCameIn)
{
    Nuvra::GetTagManager().RegisterTag(20011, EngineString(GameUtil::kGroundTag));
    // The tag has to be known before set_tag can give it to the player's collider below.
    Nuvra::GetTagManager().RegisterTag(20012, EngineString(WorldCellTrigger::kPlayerColliderTag));
    WorldCellMgr::DestroyInstance();
    NuvraEngine::GameObject* cell = NewObject("Cell");
    // The middle of cell 102, which spans x from 0 to 45 and z from 45 to 90. The height of 100
    // keeps the trigger well away from the fixture's floor and its main actor.
    cell->get_transform()->set_position(Vector3{22.5f, 100, 67.5f});
    auto* trigger = cell->AddComponent<WorldCellTrigger>();
    trigger->SetCellId(102);
    trigger->Setup();
    NuvraEngine::GameObject* player = NewObject("PlayerCollider");
    player->set_tag(SceneText(WorldCellTrigger::kPlayerColliderTag));
    player->get_transform()->set_position(Vector3{30, 100, 60});
    player->AddComponent<NuvraEngine::SphereCollider>();
    // Without gravity the body stays where the test puts it during a step, so entering and leaving
    // depend on the set positions alone.
    player->AddComponent<NuvraEngine::Rigidbody>()->set_useGravity(false);
    m_Physics->SimulateStep(0.02f);
    EXPECT_EQ(WorldCellMgr::get_Instance()->GetCurrentCell(), 102);
    // Lifted straight up: x and z still lie inside the cell, but the collider is no longer in the
    // trigger's volume. Leaving is told by the physics contact and not worked out from the map
    // position.
    player->get_transform()->set_position(Vector3{30, 300, 60});
    m_Physics->SimulateStep(0.02f);
    EXPECT_EQ(WorldCellMgr::get_Instance()->GetCurrentCell(), 0) << "left for no other cell: the previous one";
    WorldCellMgr::DestroyInstance();
}

TEST_F(GameRootTest, QuittingWritesOutEveryQueuedCacheFile)
{
    const auto path = [](const char* name) { return System::String::ToUtf8(ResPath::LocalPath(System::String::NewUtf8(name))); };
    const std::string first = path("root_cache_a.bin");
    const std::string second = path("root_cache_b.bin");
    // Files of an earlier run are removed first, because they could make the checks pass without
    // anything being written.
    std::remove(first.c_str());
    std::remove(second.c_str());
    LocalCache::Enqueue("root_cache_a.bin", {1, 2});
    // This name lies in a folder that does not exist, so the write must fail. It is queued between
    // good entries to show that a failure does not stop the ones after it.
    LocalCache::Enqueue("no such folder/c.bin", {9});
    LocalCache::Enqueue("root_cache_b.bin", {});
    LocalCache::Enqueue("root_cache_a.bin", {3, 4, 5});
    EXPECT_EQ(LocalCache::GetPendingCount(), 4);
    // The four entries hold 2 + 1 + 0 + 3 = 6 bytes. Both entries for the first name are counted,
    // as queueing does not merge them.
    EXPECT_EQ(LocalCache::GetPendingBytes(), 6);
    root->OnQuit();
    EXPECT_EQ(LocalCache::GetPendingCount(), 0) << "an unwritable entry is dropped too";
    EXPECT_EQ(LocalCache::GetPendingBytes(), 0);
    const auto read = [](const std::string& file) {
        // A file that is missing would read as an empty vector here, which is why the empty second
        // file is checked by opening it instead.
        std::ifstream in(file, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(read(first), (std::vector<uint8_t>{3, 4, 5})) << "the later entry for a name wins";
    EXPECT_TRUE(std::ifstream(second).good()) << "an empty entry still makes its file";
    // Nothing is left to write after quitting, so a further flush handles no entry.
    EXPECT_EQ(LocalCache::FlushAll(), 0);
    std::remove(first.c_str());
    std::remove(second.c_str());
    // Other frames may have been sent before the goodbye, so the reader skips ahead until 1/9
    // turns up or until there are no more.
    std::string sent = NetTest::NextSentFrame(server, false);
    while (sent != "none" && sent.rfind("1/9:", 0) != 0)
        sent = NetTest::NextSentFrame(server, false);
    EXPECT_EQ(sent.rfind("1/9:", 0), 0u) << "the goodbye while connected";
    EXPECT_EQ(PacketCodec::GetBody().data, nullptr) << "then the client is shut down";

    // Without a connection nothing is sent and the client is left as it is; the cache still goes.
    NetClient::Init();
    // The new Init gives the client its packet buffer back. Finding the buffer still there after
    // the second quit shows that an unconnected client was not shut down.
    ASSERT_FALSE(NetClient::IsConnected());
    LocalCache::Enqueue("root_cache_a.bin", {7});
    root->OnQuit();
    EXPECT_NE(PacketCodec::GetBody().data, nullptr);
    EXPECT_EQ(LocalCache::GetPendingCount(), 0);
    std::remove(first.c_str());
}

TEST_F(GameRootTest, WalkingIntoAnAreasTriggerBoxStartsItsScript)
{
    constexpr int32_t kScript = 9301;
    EventScriptSpec script{kScript, SceneTrigger::kEnter, {{255, 0, 0, 0, 255, 255}}, {{1}}, {{0}}};
    DataMgr::get_Instance()->StoreEventScriptRows(
        TableParser::LoadDataTable01(NetTest::ManagedBytes(WriteEventScriptTable({script}))));
    Nuvra::TagManager& tags = Nuvra::GetTagManager();
    // Registered only when missing, as the tag manager keeps its tags from one test to the next.
    if (tags.LookUpTagByName(EngineString(SceneTrigger::kPlayerTag)) < 0)
        tags.RegisterTag(20013, EngineString(SceneTrigger::kPlayerTag));
    SceneAreaMgr::DestroyInstance();
    SceneAreaMgr* areas = SceneAreaMgr::get_Instance();
    areas->CreateArea(61);
    AreaState update;
    update.interactionId = kScript;
    // Area corners are in thousandths of a unit, so 10000 to 14000 is the square from 10 to 14 on
    // both axes. The player's second position at 12, 12 is its centre, and the first at 30, 30
    // lies well outside.
    update.x1 = 10000;
    update.z1 = 10000;
    update.x2 = 14000;
    update.z2 = 14000;
    areas->UpdateArea(61, update);
    ASSERT_NE(areas->GetArea(61)->GetBox()->GetTrigger(), nullptr);

    NuvraEngine::GameObject* player = NewObject("PlayerCollider");
    player->set_tag(SceneText(SceneTrigger::kPlayerTag));
    player->get_transform()->set_position(Vector3{30, 0, 30});
    player->AddComponent<NuvraEngine::SphereCollider>();
    player->AddComponent<NuvraEngine::Rigidbody>()->set_useGravity(false);
    // One step with the collider outside comes first, so that the move into the box is an entry
    // seen by the next step.
    m_Physics->SimulateStep(0.02f);
    player->get_transform()->set_position(Vector3{12, 0, 12});
    m_Physics->SimulateStep(0.02f);
    bool started = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20); // a hang guard
    while (!started && std::chrono::steady_clock::now() < deadline)
    {
        const auto frame = server.ReadFrame(100);
        // The script's end report is recognised by its whole content: group, subtype, and a body
        // made of the script's id and a byte of 1. Other frames are read and passed over.
        started = frame.has_value() && frame->group == EventScriptMgr::kGroup &&
                  frame->subtype == EventScriptMgr::kEndReport &&
                  frame->body == FrameWriter().PutInt32(kScript).PutByte(1).Body();
    }
    EXPECT_TRUE(started) << "the script ran to its end";
    SceneAreaMgr::DestroyInstance();
}

namespace
{
// Keeps the codes in the order they were fired, so a test can compare the whole sequence and
// notice a code too many as well as a missing one.
struct TargetCodes final : IGameEventListener<TargetEventCode>
{
    std::vector<int32_t> codes;
    void OnGameEvent(TargetEventCode code) override { codes.push_back(static_cast<int32_t>(code)); }
};

// A new target manager past the first-play guide, the target codes it fires heard; all of it
// undone at the end.
struct TapTargets
{
    // The guide flag matters because scene input is blocked until it is set. Tests that tap
    // without it would see nothing happen and could pass for the wrong reason.
    TapTargets()
    {
        SceneTargetMgr::DestroyInstance();
        targets = SceneTargetMgr::get_Instance();
        PlayerDataMgr::get_Instance()->SetFlag(GuideGate::kGuideDoneFlag, true);
        GameEventHub::get_Instance()->AddListener<TargetEventCode>(&codes);
    }
    ~TapTargets()
    {
        // The hub outlives this object, so the listener must be taken off before the codes member
        // is destroyed, or the next code fired would call into a dead object.
        GameEventHub::get_Instance()->RemoveListener<TargetEventCode>(&codes);
        SceneTargetMgr::DestroyInstance();
        PlayerDataMgr::get_Instance()->SetFlag(GuideGate::kGuideDoneFlag, false);
    }
    SceneTargetMgr* targets = nullptr;
    TargetCodes codes;
};

// A scene tag, registered once.
void RegisterSceneTag(const char* name)
{
    // A new tag gets the number 20020 plus the length of its name. Names registered this way must
    // therefore differ in length, or two of them would ask for the same number.
    Nuvra::TagManager& tags = Nuvra::GetTagManager();
    if (tags.LookUpTagByName(EngineString(name)) < 0)
        tags.RegisterTag(20020 + static_cast<int32_t>(std::strlen(name)), EngineString(name));
}

void RegisterInteractableTag()
{
    RegisterSceneTag(ScriptInteraction::kInteractableTag);
}

// The current scene's map type with the rules given (rule n: bit n - 1 of its flag word).
void SetMapRules(std::initializer_list<int32_t> rules)
{
    MapSceneRow row{};
    // Rules count from 1, so rule n sets bit n - 1. For rules 10 and 23 those are bits 9 and 22,
    // which gives 0x400200. The record is built anew on each call, so an empty list clears the
    // rules of the call before.
    for (int32_t n : rules)
        row.sceneFlags |= 1u << (n - 1);
    SceneMgr::get_Instance()->SetMapTypeRecord(row);
}

// Another player's actor as the scene shows it in the open world: a kept actor whose body
// carries the character tag, in a scene whose map type lets players target each other.
SceneActor* OpenWorldPlayer(SceneActor* made)
{
    // The scene kind set here is put back by the fixture, but the map rules are not. Tests that
    // use this helper end with an empty rule set themselves.
    RegisterSceneTag(SceneObjectSpawner::kCharacterTag);
    made->GetModelObject()->set_tag(SceneText(SceneObjectSpawner::kCharacterTag));
    SceneMgr::get_Instance()->SetSceneKind(SceneMgr::kOpenWorldKind);
    SetMapRules({SceneActorMgr::kTargetSceneRule});
    return made;
}

// The pick's tags registered and the main camera 20 units above the origin looking straight
// down; answers the screen's centre.
Vector3 LookDownOnTheOrigin()
{
    Nuvra::TagManager& tags = Nuvra::GetTagManager();
    for (const char* name : {ScriptInteraction::kInteractableTag, GameUtil::kGroundTag, BodyLink::kObjectColliderTag})
        if (tags.LookUpTagByName(EngineString(name)) < 0)
            tags.RegisterTag(20020 + static_cast<int32_t>(std::strlen(name)), EngineString(name));
    NuvraEngine::Camera* camera = NuvraEngine::Camera::get_main();
    camera->get_transform()->set_position(Vector3{0, 20, 0});
    // A pitch of 90 degrees turns the view straight down, so a ray through the screen's centre
    // runs along the y axis and meets whatever is stacked over x = 0, z = 0.
    camera->get_transform()->set_rotation(NuvraEngine::Quaternion::Euler(90, 0, 0));
    const NuvraEngine::Rect pixels = camera->get_pixelRect();
    return Vector3{pixels.center().x, pixels.center().y, 0};
}
} // namespace

TEST_F(GameRootTest, ATapPicksTheNearestTaggedObjectThroughTriggersAndWalksOnTheGround)
{
    ASSERT_NE(NuvraEngine::Camera::get_main(), nullptr);
    const Vector3 centre = LookDownOnTheOrigin();
    // Unit boxes stacked on the camera's axis, so height alone decides which is met first: from 20
    // down come the volume at 12, the chest at 8 and the ground at -3.
    const auto box = [this](const char* name, float y, bool trigger) {
        NuvraEngine::GameObject* object = NewObject(name);
        object->get_transform()->set_position(Vector3{0, y, 0});
        object->AddComponent<NuvraEngine::BoxCollider>()->set_isTrigger(trigger);
        return object;
    };
    box("Volume", 12, true);
    NuvraEngine::GameObject* chest = box("Chest", 8, false);
    chest->set_tag(SceneText(ScriptInteraction::kInteractableTag));
    NuvraEngine::GameObject* floor = box("Ground", -3, false);
    floor->get_transform()->set_localScale(Vector3{50, 1, 50});
    floor->set_tag(SceneText(GameUtil::kGroundTag));
    // A physics step follows each change to the colliders in this test, before the next tap casts
    // its ray.
    m_Physics->SimulateStep(0.02f);

    TapTargets tap;
    SceneTargetMgr* targets = tap.targets;
    TargetCodes& codes = tap.codes;
    targets->OnTap(centre);
    EXPECT_EQ(targets->GetCurrent()->GetTarget(), chest) << "the trigger volume lets the pick go on";
    EXPECT_EQ(targets->GetCurrent()->GetKind(), SceneTarget::kObject);
    // A tap ending a drag does nothing, the next one interacts with the current target.
    targets->OnDragStart();
    targets->OnDragEnd();
    // The tap that follows a drag is swallowed and clears the skip mark. The tap after it finds
    // the chest already current, and so interacts with it instead of selecting it.
    targets->OnTap(centre);
    EXPECT_EQ(targets->GetInteractCount(), 0);
    EXPECT_FALSE(targets->IsSkippingNextTap());
    targets->OnTap(centre);
    EXPECT_EQ(targets->GetInteractCount(), 1);
    EXPECT_EQ(targets->GetLastInteracted(), chest);

    chest->SetActive(false);
    // With the chest gone the ray passes through the trigger volume and ends on the ground.
    m_Physics->SimulateStep(0.02f);
    targets->OnTap(centre);
    EXPECT_EQ(codes.codes, (std::vector<int32_t>{SceneTargetMgr::kDragCode, SceneTargetMgr::kGroundWalkCode}))
        << "the ground under the volume";
    EXPECT_EQ(targets->GetCurrent()->GetTarget(), chest) << "walking keeps the target";

    // A scene object's collider (a trigger too) stands for its body: targeted, then interacted
    // with; without a link the pick ends there.
    NuvraEngine::GameObject* gate = Track(ActorBody::CreateObject());
    NuvraEngine::GameObject* lever = box("Lever", 10, true);
    lever->set_tag(SceneText(BodyLink::kObjectColliderTag));
    // The link is what leads from the collider that is hit to the body it belongs to. The target
    // becomes the gate, although the ray met the lever.
    lever->AddComponent<BodyLink>()->Set(gate->GetComponent<ActorBody>(), nullptr);
    m_Physics->SimulateStep(0.02f);
    targets->OnTap(centre);
    EXPECT_EQ(targets->GetCurrent()->GetTarget(), gate);
    targets->OnTap(centre);
    EXPECT_EQ(targets->GetLastInteracted(), gate);
    NuvraEngine::Object::DestroyImmediate(lever->GetComponent<BodyLink>());
    // The number of codes so far is kept, because a pick that fell through to the ground would add
    // a walk code. The interaction count of 2 below stands for the chest and the gate.
    const size_t heard = codes.codes.size();
    targets->OnTap(centre);
    EXPECT_EQ(codes.codes.size(), heard) << "no walk to the ground below";
    EXPECT_EQ(targets->GetInteractCount(), 2);
    EXPECT_EQ(targets->GetLastCommand().kind, 0) << "a body without a unit or model id sends no command";
}

TEST_F(GameRootTest, InteractingSendsTheMoveAndActCommandOfTheTargetsKind)
{
    RegisterInteractableTag();
    TapTargets tap;
    SceneTargetMgr* targets = tap.targets;
    RegisterEventScriptClasses();
    PlayerScriptOps* ops = PlayerScriptOps::get_Instance();
    // The script operations are a singleton, so an interaction left waiting by an earlier test is
    // dropped before this one looks at it.
    ops->ClearPendingInteraction();

    // A server model's object: kind 4 with its id (its walk needs the model in the registry).
    NuvraEngine::GameObject* chest = NewObject("Chest");
    chest->AddComponent<InteractiveSceneObject>()->SetObjectId(31);
    targets->Interact(chest);
    EXPECT_EQ(targets->GetLastCommand().kind, kMoveActModel);
    EXPECT_EQ(targets->GetLastCommand().targetId, 31);

    // An interactable unit's body: kind 1 with its actor id; the walk starts from the object's
    // place, within its interaction radius + 0.7, the pending interaction waiting for it.
    NuvraEngine::GameObject* unit = Track(ActorBody::CreateObject());
    unit->set_tag(SceneText(ScriptInteraction::kInteractableTag));
    auto* info = Runtime::New<ActorInfo>();
    info->Id = 0;
    unit->GetComponent<ActorBody>()->SetInfo(info);
    targets->Interact(unit);
    // The last command is still the chest's, because a unit without an id sends none and leaves
    // the record alone.
    EXPECT_EQ(targets->GetLastCommand().kind, kMoveActModel) << "actor id 0: nothing sent";
    info->Id = 57;
    unit->GetComponent<ActorBody>()->SetInfo(info);
    // The place (6, 8) is 10 units from the main actor, well beyond the stop distance. With the
    // radius of 1.5 set below, that distance is 1.5 + 0.7 = 2.2, the value given to MoveAndAct
    // further down.
    unit->get_transform()->set_position(Vector3{6, 0, 8});
    unit->AddComponent<ScriptInteractable>()->interactionRadius = 1.5f;
    targets->Interact(unit);
    EXPECT_EQ(targets->GetLastCommand().kind, kMoveActUnit);
    EXPECT_EQ(targets->GetLastCommand().targetId, 57);
    // Chest, unit without an id, unit with an id: the count goes up with each interaction,
    // including the one that sent no command.
    EXPECT_EQ(targets->GetInteractCount(), 3);

    // A drag steering the main actor forgets the walk and its pending interaction.
    const int32_t scene = static_cast<int32_t>(SceneMgr::get_Instance()->GetSceneValue()) + 1;
    // The scene is one above the current value, so it is not 0 when the current one is. The check
    // for 0 after the drag then shows that the walk target was really cleared.
    ASSERT_TRUE(MoveAndAct(scene, kMoveActUnit, 57, nullptr, true, 0, 6.0f, 8.0f, 2.2f));
    EXPECT_EQ(ops->GetPendingInteraction().kind, 3);
    EXPECT_EQ(ops->GetWalkTarget().sceneId, scene);
    targets->OnDragStart();
    // The start of a drag is not the whole of it: the offset is what steers the actor, and the
    // walk and its pending interaction are dropped in favour of that steering.
    targets->OnDrag(100, 0);
    targets->OnDragEnd();
    EXPECT_EQ(ops->GetPendingInteraction().kind, PendingInteraction::kNone);
    EXPECT_EQ(ops->GetWalkTarget().sceneId, 0);
    actor->Stop();
}

TEST_F(GameRootTest, TheTargetingRuleWeighsTheSceneTheOwnActorThePartyAndTheGroups)
{
    SceneActor* other = MakeActor(55, Vector3{6, 0.1f, 0});
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PartyMgr* party = PartyMgr::get_Instance();
    struct Case
    {
        // Rule 10 opens targeting at all. By default the group bytes are compared, and a player in
        // group 0 may target anyone. Rule 23 ignores groups but spares party members. Rule 24
        // compares the group numbers instead: bytes 3 and 3 with numbers 400 and 401 are allowed,
        // bytes 3 and 4 with 400 twice are not.
        const char* name;
        std::initializer_list<int32_t> rules;
        uint8_t ownGroup, otherGroup;
        uint16_t ownNumber, otherNumber;
        bool inParty;
        bool expected;
    } cases[] = {
        {"no rule 10", {}, 1, 2, 0, 0, false, false},
        {"other groups", {10}, 1, 2, 0, 0, false, true},
        {"the same group", {10}, 3, 3, 7, 8, false, false},
        {"the player in no group", {10}, 0, 0, 0, 0, false, true},
        {"rule 23: any group", {10, 23}, 3, 3, 0, 0, false, true},
        {"rule 23: a party member", {10, 23}, 1, 2, 0, 0, true, false},
        {"rule 24: other group numbers", {10, 24}, 3, 3, 400, 401, false, true},
        {"rule 24: the same group number", {10, 24}, 3, 4, 400, 400, false, false},
        {"rule 24: the player in no group", {10, 24}, 3, 3, 0, 0, false, true},
    };
    for (const Case& c : cases)
    {
        SetMapRules(c.rules);
        player->SetGroupByte(c.ownGroup);
        player->SetGroupNumber(c.ownNumber);
        other->SetGroupByte(c.otherGroup);
        other->SetGroupNumber(c.otherNumber);
        // Party slot 1 holds the other actor's id or 0, written for each case, so that no case
        // inherits the party of the one before.
        party->SetMemberId(1, c.inParty ? 55 : 0);
        EXPECT_EQ(SceneActorMgr::CanTarget(SceneActorMgr::kTargetPlayer, other), c.expected) << c.name;
    }
    party->SetMemberId(1, 0);
    SetMapRules({10, 23});
    EXPECT_FALSE(SceneActorMgr::CanTarget(SceneActorMgr::kTargetPlayer, actor)) << "the player's own actor";
    EXPECT_FALSE(SceneActorMgr::CanTarget(SceneActorMgr::kTargetPlayer, nullptr));
    // Actor 55 would pass as a player under these rules, so the refusal comes from the target kind
    // of 2 alone.
    EXPECT_FALSE(SceneActorMgr::CanTarget(2, other)) << "no non-player record";
    SetMapRules({});
    player->SetGroupByte(0);
    player->SetGroupNumber(0);
}

TEST_F(GameRootTest, InteractingWithAnotherPlayersActorWalksToItAndAsksTheServerOnArrival)
{
    TapTargets tap;
    SceneTargetMgr* targets = tap.targets;
    RegisterEventScriptClasses();
    PlayerScriptOps* ops = PlayerScriptOps::get_Instance();
    ops->ClearPendingInteraction();
    SceneActor* other = MakeActor(55, Vector3{6, 0.1f, 0});
    NuvraEngine::GameObject* body = other->GetModelObject();
    NuvraEngine::GameObject* stranger = NewObject("Stranger");
    // This object has a body and, below, the character tag, but it was never handed to the
    // manager. Looking like a player is therefore not enough to be interacted with.
    stranger->AddComponent<ActorBody>();
    OpenWorldPlayer(other);
    stranger->set_tag(SceneText(SceneObjectSpawner::kCharacterTag));

    struct Case
    {
        const char* name;
        NuvraEngine::GameObject* target;
        std::initializer_list<int32_t> rules;
        float x; // the actor's place
    } quiet[] = {
        {"a character that is no kept actor's body", stranger, {10}, 6},
        {"the targeting rule fails", body, {}, 6},
        {"the main actor stands near it already", body, {10}, 2},
    };
    // A kind of 0 means that no command has been recorded since the target manager was made. The
    // check holds for all three cases only as long as none of them sends one, so the case that
    // works is tried after the loop.
    for (const Case& c : quiet)
    {
        SetMapRules(c.rules);
        body->get_transform()->set_position(Vector3{c.x, 0.1f, 0});
        targets->Interact(c.target);
        EXPECT_EQ(targets->GetLastCommand().kind, 0) << c.name;
    }
    body->get_transform()->set_position(Vector3{6, 0.1f, 0});
    SetMapRules({10});
    targets->Interact(body);
    EXPECT_EQ(targets->GetLastCommand().kind, kMoveActActor);
    // Another player is named by actorId, and targetId stays 0. For units and models it is
    // targetId that carries the number.
    EXPECT_EQ(targets->GetLastCommand().targetId, 0);
    EXPECT_EQ(targets->GetLastCommand().actorId, 55);
    EXPECT_EQ(ops->GetWalkTarget().targetKind, kMoveActActor);
    EXPECT_EQ(ops->GetWalkTarget().targetActorId, 55);
    EXPECT_FLOAT_EQ(ops->GetWalkTarget().point[0], 6.0f) << "the walk heads for the actor";

    // Arrived beside it: the interaction request with the actor's id.
    actor->Stop();
    body->get_transform()->set_position(Vector3{1.5f, 0.1f, 0});
    // Arrival is simulated: the walk is stopped, the other body is put 1.5 units away and the
    // completion is called directly. The request must go out at this point and not when the walk
    // began.
    MoveAndActArrived(true);
    EXPECT_EQ(ops->GetPendingInteraction().kind, PendingInteraction::kNone);
    std::vector<LoopbackGameServer::ReceivedFrame> asked;
    // Other requests may be among the frames, so the interaction requests are picked out before
    // they are counted.
    for (const auto& frame : Received(2000))
        if (frame.group == SceneActor::kInteractGroup && frame.subtype == SceneActor::kInteractSubtype)
            asked.push_back(frame);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].body, (std::vector<uint8_t>{55, 0, 0, 0}));
    SetMapRules({});
}

// The loopback world's other players, from its 2/3 to its answer of 5/10: their bodies carry the
// character tag, a tap from above picks one as the actor target, the interact button walks to it
// and, arrived, the world hears and answers 5/10.
TEST_F(GameRootTest, TheLoopbackWorldsOtherPlayersAreTappedAndInteractedWithThroughTheWorld)
{
    TapTargets tap;
    SceneTargetMgr* targets = tap.targets;
    RegisterEventScriptClasses();
    PlayerScriptOps* ops = PlayerScriptOps::get_Instance();
    ops->ClearPendingInteraction();
    GameWorldConfig config;
    config.characterId = kPlayer;
    // Asks the world to include its other players in what it answers to the arrival message.
    config.otherPlayers = true;
    LoopbackGameWorld world(server, config);
    // The bodies come from a pool of this test's own.
    ActorViewPool::ResetStatics();
    ActorViewPool::Attach(NewObject("Bodies"));
    // Flag 1996 (bit 3 of flag-table byte 249): past the introduction every record makes an actor.
    PlayerDataMgr::get_Instance()->SetFlagByte(249, 0x08);
    RegisterSceneTag(SceneObjectSpawner::kCharacterTag);
    SceneMgr::get_Instance()->SetSceneKind(SceneMgr::kOpenWorldKind);
    SetMapRules({SceneActorMgr::kTargetSceneRule});

    // Scene frames (the root pumps the client, the manager's loader delivers bodies) until done()
    // holds; a guard of 10 s against a hang.
    const auto until = [this](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done())
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            // Game time moves on by 0.02 s per pass while the short sleep gives the socket real
            // time to deliver. The deadline is in real time, so a slow machine does not shorten
            // the wait in frames.
            Frame(0.02);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    };
    // The arrival (2/2) is answered with the scene's other players among its frames.
    NetClient::Send(2, 2, true);
    // Both parts are needed: an actor exists as soon as its record is read, but its body comes
    // from the loader in a later frame.
    const auto bodied = [this](uint32_t id) {
        SceneActor* other = manager->GetActor(id);
        return other != nullptr && other->HasBody();
    };
    ASSERT_TRUE(until([&] { return bodied(LoopbackGameWorld::kOtherActorIds[0]) && bodied(LoopbackGameWorld::kOtherActorIds[1]); }));
    const std::vector<std::string> arrived = world.GetLog();
    EXPECT_NE(std::find(arrived.begin(), arrived.end(), "2/2 arrived on map 1: 2 other actors, 3 units, 1 map object, 1 area"),
              arrived.end());
    const std::vector<LoopbackGameWorld::WorldOtherActor> listed = LoopbackGameWorld::OtherActors();
    for (const LoopbackGameWorld::WorldOtherActor& entry : listed)
    {
        SceneActor* other = manager->GetActor(entry.id);
        EXPECT_TRUE(other->GetModelObject()->CompareTag(SceneText(SceneObjectSpawner::kCharacterTag))) << entry.id;
        EXPECT_NEAR(other->GetPosition().x, entry.x, 1e-3f) << entry.id;
        EXPECT_NEAR(other->GetPosition().z, entry.z, 1e-3f) << entry.id;
        // A limit of 6 units around the entry point keeps these players near the place where the
        // main actor arrives.
        EXPECT_LT(std::hypot(entry.x - LoopbackGameWorld::kEntryX, entry.z - LoopbackGameWorld::kEntryZ), 6.0f)
            << "beside the entry point";
    }

    // The camera 20 units above the first of them, looking straight down: a tap on the screen's
    // centre hits its body.
    SceneActor* first = manager->GetActor(listed[0].id);
    NuvraEngine::Camera* camera = NuvraEngine::Camera::get_main();
    camera->get_transform()->set_position(Vector3{listed[0].x, 20, listed[0].z});
    camera->get_transform()->set_rotation(NuvraEngine::Quaternion::Euler(90, 0, 0));
    // The bodies were placed by the client's handlers, so a step is run before the ray is cast at
    // the first of them.
    m_Physics->SimulateStep(0.02f);
    const NuvraEngine::Rect pixels = camera->get_pixelRect();
    targets->OnTap(Vector3{pixels.center().x, pixels.center().y, 0});
    EXPECT_EQ(targets->GetCurrent()->GetTarget(), first->GetModelObject());
    EXPECT_EQ(targets->GetCurrent()->GetKind(), SceneTarget::kActor);

    // The button takes the current target, which the tap has just set, so it needs no position of
    // its own.
    targets->OnInteractButton();
    EXPECT_EQ(targets->GetLastCommand().kind, kMoveActActor);
    EXPECT_EQ(targets->GetLastCommand().actorId, static_cast<int32_t>(listed[0].id));
    actor->Stop();
    // The body is brought beside the main actor before the arrival is reported, as the real walk
    // would have brought the two together.
    first->GetBody()->get_CachedTransform()->set_position(Vector3{1.5f, 0.1f, 0});
    MoveAndActArrived(true);
    const std::string answered = "5/10 interact with " + std::to_string(listed[0].id) + ": code 1";
    EXPECT_TRUE(until([&] {
        // Works on one copy of the log, so that the iterators compared below belong to the same
        // vector.
        const std::vector<std::string> log = world.GetLog();
        return std::find(log.begin(), log.end(), answered) != log.end();
    })) << ::testing::PrintToString(world.GetLog());

    // An id of no one in the scene gets code 0; a body of another size is refused.
    PacketCodec::WriteUInt32(9);
    NetClient::Send(SceneActor::kInteractGroup, SceneActor::kInteractSubtype, true);
    // A two-byte id makes the body half the expected size. This request goes last, so waiting for
    // its log line ensures that the request for id 9 has been logged as well.
    PacketCodec::WriteUInt16(9);
    NetClient::Send(SceneActor::kInteractGroup, SceneActor::kInteractSubtype, true);
    EXPECT_TRUE(until([&] { return world.GetLog().back() == "5/10 interact: refused (2 bytes)"; }))
        << ::testing::PrintToString(world.GetLog());
    const std::vector<std::string> log = world.GetLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "5/10 interact with 9: code 0"), log.end());
    SetMapRules({});
    RequestWaitMgr::get_Instance()->ClearAll();
    PlayerDataMgr::get_Instance()->SetFlagByte(249, 0);
    // The loaded bodies go back to the pool (at the end of the frame), out of the next test's way.
    manager->ClearActors();
    Frame();
}

TEST_F(GameRootTest, TapsAndDragsLeaveTheMainActorAloneWhileThePlayerMayNotSteerIt)
{
    ASSERT_NE(NuvraEngine::Camera::get_main(), nullptr);
    const Vector3 centre = LookDownOnTheOrigin();
    // Tilted, so that the view has a forward on the ground for the drag.
    NuvraEngine::Camera::get_main()->get_transform()->set_rotation(NuvraEngine::Quaternion::Euler(60, 0, 0));
    NuvraEngine::GameObject* floor = NewObject("Ground");
    floor->get_transform()->set_position(Vector3{0, -3, 0});
    // The ground's top is at -2.5, which is 22.5 below the camera. At a pitch of 60 degrees the
    // ray lands about 22.5 / tan 60 = 13 units ahead, inside the 25 that the box reaches along z.
    floor->get_transform()->set_localScale(Vector3{50, 1, 50});
    floor->AddComponent<NuvraEngine::BoxCollider>();
    floor->set_tag(SceneText(GameUtil::kGroundTag));
    m_Physics->SimulateStep(0.02f);
    TapTargets tap;
    SceneTargetMgr* targets = tap.targets;
    TargetCodes& codes = tap.codes;
    // A drag of 100 pixels to the right (+x on the ground) for half a second, from a walk towards
    // -z when asked: how far the actor went over x and z.
    const auto dragged = [&](bool walking) {
        // The drag pulls along +x and the optional walk along -z, so the two components of the
        // result tell which of them moved the actor.
        const Vector3 from = actor->GetBody()->get_CachedTransform()->get_position();
        if (walking)
            actor->MoveTo(false, true, from.x, from.z - 5.0f);
        targets->OnDragStart();
        for (int i = 0; i < 10; ++i)
        {
            targets->OnDrag(100, 0);
            Frame(0.05);
        }
        targets->OnDragEnd();
        targets->OnTap(centre); // the tap that ends the drag
        // Whatever still moves the actor is stopped, so that one measurement does not run on into
        // the next. Height is left out of the result, because settling on the floor is not
        // walking.
        actor->Stop();
        const Vector3 to = actor->GetBody()->get_CachedTransform()->get_position();
        return Vector3{to.x - from.x, 0, to.z - from.z};
    };

    struct Case
    {
        const char* name;
        void (*set)(bool on);
    } cases[] = {
        {"battle busy", [](bool on) { BattleMgr::get_Instance()->SetBusy(on); }},
        {"event script running",
         [](bool on) { EventScriptMgr::get_Instance()->GetRun().result = on ? 1 : EventScriptRun::kIdle; }},
        {"player state pending", [](bool on) { PlayerDataMgr::get_Instance()->SetPendingState(on ? 3 : 0); }},
        {"model not ready", [](bool on) { ModelsReady() = !on; }},
    };
    for (const Case& c : cases)
    {
        // While the state holds, a tap must fire no code, a drag must not move a standing actor,
        // and a walk already under way must carry on. After the state is cleared the same tap and
        // drag are repeated and must take effect.
        c.set(true);
        codes.codes.clear();
        targets->OnTap(centre);
        EXPECT_TRUE(codes.codes.empty()) << c.name << ": no walk to the ground";
        EXPECT_LT(dragged(false).magnitude(), 1e-3f) << c.name;
        // A walk under way (a script's, the server's) goes on: the drag neither stops nor steers it.
        const Vector3 walked = dragged(true);
        // The walk was ordered to go 5 units towards -z. Having covered more than 1 with hardly
        // any x shows that the drag neither stopped nor bent it.
        EXPECT_LT(walked.z, -1.0f) << c.name;
        EXPECT_NEAR(walked.x, 0.0f, 0.05f) << c.name;
        c.set(false);
        codes.codes.clear();
        targets->OnTap(centre);
        EXPECT_EQ(codes.codes, (std::vector<int32_t>{SceneTargetMgr::kGroundWalkCode})) << c.name;
        actor->Stop();
        // The same drag over the same kind of walk now moves the actor along +x, so the earlier
        // silence came from the held state and not from the drag.
        EXPECT_GT(dragged(true).x, 1.0f) << c.name << ": the drag takes over the walk";
    }
    BattleMgr::DestroyInstance();
    BattleMgr::ResetStatics();
    EventScriptMgr::DestroyInstance();
}

TEST_F(GameRootTest, TheNearestCandidateIsSelectedAndALeavingTargetIsDropped)
{
    SceneTargetMgr::DestroyInstance();
    SceneTargetMgr* targets = SceneTargetMgr::get_Instance();
    // Scene object events are ignored until the scene is ready, as the end of this test shows.
    SceneMgr::get_Instance()->SetSceneReady(true);
    auto* event = Runtime::New<SceneObjectEvent>();
    // A single event object is filled again for each post. That works because Fire has called the
    // listeners by the time it returns, before the next post changes the kind and target.
    const auto post = [event](int32_t kind, NuvraEngine::GameObject* target) {
        event->SetKind(kind);
        event->SetTarget(target);
        GameEventHub::get_Instance()->Fire<SceneObjectEvent*>(event);
    };
    const auto at = [this](const char* name, float x, float z) {
        NuvraEngine::GameObject* object = NewObject(name);
        object->get_transform()->set_position(Vector3{x, 5, z});
        return object;
    };
    // The main actor stands at the origin: near and far on the ground, height not counted.
    NuvraEngine::GameObject* far = at("Far", 6, 0);
    NuvraEngine::GameObject* nearA = at("NearA", 0, 3);
    NuvraEngine::GameObject* nearB = at("NearB", -3, 0);
    NuvraEngine::GameObject* hidden = at("Hidden", 1, 0);
    hidden->SetActive(false);
    for (NuvraEngine::GameObject* object : {far, nearA, nearB, hidden, nearA})
        post(3, object);
    EXPECT_EQ(targets->GetCandidates()->GetCount(), 3) << "active ones, once each";
    // Coming near only makes an object a candidate. This event is what lets the manager choose a
    // current target among them.
    GameEventHub::get_Instance()->Fire(SceneValueEvent{1});
    EXPECT_EQ(targets->GetCurrent()->GetTarget(), nearA) << "among equals the lowest index";

    post(4, nearA);
    EXPECT_EQ(targets->GetCandidates()->GetCount(), 2);
    EXPECT_EQ(targets->GetCurrent()->GetTarget(), nearB) << "the target left: the nearest one left";
    // The far object remains a candidate: it is still there to be chosen when the last near one is
    // dropped below.
    post(6, far);
    EXPECT_EQ(targets->GetCurrent()->GetTarget(), nearB) << "another object's leave changes nothing";
    // Kind 5 on the current target shows it as a character, handed to the player info as its
    // picked target; on another object nothing.
    PlayerInfoMgr::get_Instance()->SetPickedTarget(nullptr);
    post(5, far);
    EXPECT_EQ(PlayerInfoMgr::get_Instance()->GetPickedTarget(), nullptr);
    post(5, nearB);
    EXPECT_EQ(PlayerInfoMgr::get_Instance()->GetPickedTarget(), targets->GetCurrent());
    EXPECT_EQ(targets->GetInfo().TargetShownFlag, 1);
    nearB->SetActive(false);
    targets->SelectNearest();
    EXPECT_EQ(targets->GetCandidates()->GetCount(), 1) << "an inactive candidate is dropped";
    EXPECT_EQ(targets->GetCurrent()->GetTarget(), far);

    SceneMgr::get_Instance()->SetSceneReady(false);
    post(3, nearA);
    EXPECT_EQ(targets->GetCandidates()->GetCount(), 1) << "the scene not ready: ignored";
    // The reset works although the scene is not ready. It empties the candidates and clears the
    // current target.
    GameEventHub::get_Instance()->Fire(static_cast<GameEventCode>(SceneTargetMgr::kResetCode));
    EXPECT_EQ(targets->GetCandidates()->GetCount(), 0);
    EXPECT_EQ(targets->GetCurrent()->GetTarget(), nullptr);
    SceneTargetMgr::DestroyInstance();
}

TEST_F(GameRootTest, UnitsReportTheirModelAndTalkWhenTheMainActorStandsNear)
{
    RegisterInteractableTag();
    // The spawner keeps static state, so it is reset before this test attaches its own and again
    // at the end, after that one has been destroyed.
    SceneObjectSpawner::ResetStatics();
    SceneObjectSpawner* spawner = SceneObjectSpawner::Attach(NewObject("Spawner"));
    SceneObjectMgr::DestroyInstance();
    SceneObjectMgr* units = SceneObjectMgr::get_Instance();
    SceneUnitRecord hidden;
    hidden.id = 40;
    hidden.kind = SceneObjectMgr::kHiddenAtPointKind;
    SceneUnitRecord ferryman;
    ferryman.id = 41;
    ferryman.kind = 3;
    ferryman.talkId = 5;
    SceneUnitRecord statue;
    statue.id = 42;
    statue.kind = 3;
    // The table is stored before the units are added, since a unit's kind and talk are looked up
    // there by its id. The statue is of the ferryman's kind but has no talk, which separates the
    // two in the checks below.
    SceneUnitTable::Store({hidden, ferryman, statue});
    const auto record = [](uint16_t id, float x) {
        SceneObjectRecord unit;
        unit.dataId = 7;
        unit.objectId = id;
        unit.x = x;
        return unit;
    };
    EXPECT_FALSE(units->CheckUnitInteraction(41)) << "no unit yet";
    units->AddObject(record(40, 30.0f), 0, 0);
    units->AddObject(record(41, 2.0f), 0, 0);
    units->AddObject(record(42, 1.0f), 0, 0);
    EXPECT_FALSE(units->CheckUnitInteraction(41)) << "no model yet";
    // Adding a unit does not give it a model at once. The frames let the spawner deliver the
    // hosts, and before that an interaction is refused.
    for (int32_t i = 0; i < 6; ++i)
        Frame(0.05);
    ASSERT_NE(units->Find(41)->GetHost(), nullptr);
    // Three units received models, yet one frame is expected: of these kinds, only that of unit 40
    // reports to the server when its model is ready. Its id travels as two bytes, lowest first.
    std::vector<LoopbackGameServer::ReceivedFrame> frames = Received(2000);
    ASSERT_EQ(frames.size(), 1u) << "the kind-14 unit's model";
    EXPECT_EQ(frames[0].group, SceneObjectMgr::kGroup);
    EXPECT_EQ(frames[0].subtype, SceneObjectMgr::kModelReadySubtype);
    EXPECT_EQ(frames[0].body, (std::vector<uint8_t>{40, 0}));

    NuvraEngine::GameObject* player = NewObject("PlayerModel"); // at the origin
    // The main actor gets a model object standing at the origin, which gives the nearness checks a
    // definite place to measure from.
    actor->SetModel(player, true);
    // The ferryman's talk, the one frame sent.
    const auto expectTalk = [&](const char* when) {
        Frame(0.05);
        frames = Received(2000);
        ASSERT_EQ(frames.size(), 1u) << when;
        EXPECT_EQ(frames[0].subtype, SceneObjectMgr::kTalkSubtype) << when;
        EXPECT_EQ(frames[0].body, (std::vector<uint8_t>{41, 0})) << when;
    };
    EXPECT_TRUE(units->CheckUnitInteraction(41));
    expectTalk("standing near");
    units->Find(41)->GetHost()->SetPosition(Vector3{9, 0, 0});
    // True means that the unit has something to do, not that a request was sent. The statue
    // answers false because it has nothing to offer at any distance.
    EXPECT_TRUE(units->CheckUnitInteraction(41)) << "too far: nothing sent";
    EXPECT_FALSE(units->CheckUnitInteraction(42)) << "neither talk nor interaction";
    Frame(0.05);
    EXPECT_TRUE(Received(200).empty());

    // The move-and-act command of kind 1 walks to the unit (its place, whatever the point given)
    // and, arrived in the walk's scene, runs the unit's interaction: the ferryman's talk. A
    // cancelled command, or one cut short, acts on nothing.
    RegisterEventScriptClasses();
    PlayerScriptOps* ops = PlayerScriptOps::get_Instance();
    const int32_t scene = static_cast<int32_t>(SceneMgr::get_Instance()->GetSceneValue());
    const auto move = [&] {
        // The point given, (-4, -4), is deliberately not where the unit stands. The walk target
        // must come out with the unit's x of 9 instead.
        return MoveAndAct(scene, kMoveActUnit, 41, nullptr, true, 0, -4.0f, -4.0f, SceneTargetMgr::kStopDistance);
    };
    ASSERT_TRUE(move());
    EXPECT_EQ(ops->GetPendingInteraction().kind, 3);
    EXPECT_EQ(ops->GetWalkTarget().targetId, 41);
    EXPECT_FLOAT_EQ(ops->GetWalkTarget().point[0], 9.0f);
    actor->Stop();
    units->Find(41)->GetHost()->SetPosition(Vector3{1, 0, 0});
    MoveAndActArrived(true);
    EXPECT_EQ(ops->GetPendingInteraction().kind, PendingInteraction::kNone);
    expectTalk("arrived");
    units->Find(41)->GetHost()->SetPosition(Vector3{9, 0, 0});
    ASSERT_TRUE(move());
    actor->Stop();
    units->Find(41)->GetHost()->SetPosition(Vector3{1, 0, 0});
    // An arrival reported as false keeps the interaction waiting. After the walk is cancelled,
    // even a true arrival must not run it.
    MoveAndActArrived(false);
    EXPECT_EQ(ops->GetPendingInteraction().kind, 3) << "cut short: still waiting";
    ops->CancelAutoMove();
    MoveAndActArrived(true);
    Frame(0.05);
    EXPECT_TRUE(Received(200).empty()) << "cancelled";
    ops->ClearPendingInteraction();
    units->Find(41)->GetHost()->SetPosition(Vector3{9, 0, 0});

    // Following the main actor's body: from afar the model walks to it; within 1.5 the talk goes
    // out and the unit settles on state 0.
    ModelHost* ferry = units->Find(41)->GetHost();
    units->Follow(41, actor->GetModelObject());
    EXPECT_EQ(units->Find(41)->GetState(), SceneObject::kFollowing);
    EXPECT_EQ(ferry->GetBody()->GetWaypointCount(), 1);
    // The unit is stopped and put 1 unit from the actor by hand, then its following state is
    // applied again. That makes it measure the distance anew, without waiting for the walk.
    ferry->GetBody()->Stop();
    ferry->SetPosition(Vector3{1, 0, 0});
    units->SetState(41, SceneObject::kFollowing, false);
    EXPECT_EQ(units->Find(41)->GetState(), SceneObject::kShown);
    Frame(0.05);
    frames = Received(2000);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].subtype, SceneObjectMgr::kTalkSubtype);

    units->Clear();
    SceneObjectMgr::DestroyInstance();
    SceneUnitTable::Clear();
    // The spawner is destroyed before its statics are reset, and the units were cleared before
    // that, so nothing is left that refers to it.
    NuvraEngine::Object::DestroyImmediate(spawner->get_CachedGameObject());
    SceneObjectSpawner::ResetStatics();
}

namespace
{
// The pointer the joystick window reads, in screen pixels.
NuvraEngine::Vector2& Pointer()
{
    // Static, because the mouse position is served by a host function without captures. The tests
    // write it and the window reads it through the script services.
    static NuvraEngine::Vector2 pointer{};
    return pointer;
}

// Window 49 as its prefab holds it, its pointer events delivered by the UI system's dispatch: the pad area, the base, the thumb, the extra object and the two
// buttons (no label: this process has no text generator), on a 1024 x 768 screen at UI scale 1 (UI units from the screen's middle).
class JoystickWindowTest : public GameRootTest
{
protected:
    JoystickWindowTest()
    {
        using namespace Scripting::Bindings;
        savedHost = GetScriptHostServices();
        ScriptHostServices host = savedHost;
        // Replaces the mouse position in a copy of the services and leaves the rest alone. The
        // original set is kept in the fixture until the destructor restores it.
        host.mousePosition = [](float& x, float& y) {
            x = Pointer().x;
            y = Pointer().y;
        };
        SetScriptHostServices(&host);
        DataMgr* data = DataMgr::get_Instance();
        data->SetScreenWidth(1024);
        data->SetScreenHeight(768);
        // At a scale of 1 a screen pixel is one UI unit, so the helpers below convert by adding
        // half the screen size and nothing else.
        data->SetUiScale(1.0f);
        SceneTargetMgr::DestroyInstance();
        targets = SceneTargetMgr::get_Instance();
        PlayerDataMgr::get_Instance()->SetFlag(GuideGate::kGuideDoneFlag, true);

        window = NewObject("UI049Joystick")->AddComponent<JoystickWindow>();
        // The parts that the prefab would supply are assigned by hand, and all of them are in
        // place before OnInit runs.
        window->padArea = NewObject("Pad");
        window->padBase = NewObject("Base")->AddComponent<NuvraEngine::UI::Image>();
        window->thumb = NewObject("Thumb")->AddComponent<NuvraEngine::UI::Image>();
        window->extraObject = NewObject("Extra")->get_transform();
        // Goes through pointers to the window's two button members, so that one loop body can
        // build and assign both.
        for (NuvraEngine::UI::Button** button : {&window->buttonA, &window->buttonB})
        {
            NuvraEngine::GameObject* object = NewObject("Button");
            auto* image = object->AddComponent<NuvraEngine::UI::Image>();
            *button = object->AddComponent<NuvraEngine::UI::Button>();
            (*button)->set_image(image);
        }
        window->OnInit();
        window->OnVisible(true);
        event = Runtime::New<NuvraEngine::UI::PointerEventData>(nullptr);
    }
    ~JoystickWindowTest() override
    {
        // Runs before the base fixture's destructor, so the target manager is gone while the scene
        // actors and the event hub still exist.
        PlayerDataMgr::get_Instance()->SetFlag(GuideGate::kGuideDoneFlag, false);
        SceneTargetMgr::DestroyInstance();
        Scripting::Bindings::SetScriptHostServices(&savedHost);
    }

    // A press at the UI point (x, y), on the pad area or on another object.
    void Press(float x, float y, bool onPad = true)
    {
        // UI units count from the screen's middle and pixels from its corner, so the point (100,
        // 50) is pixel (612, 434).
        Pointer() = NuvraEngine::Vector2{x + 512, y + 384};
        // Whether a press belongs to the stick is decided by the object the ray met, not by the
        // coordinates. The same point can therefore be pressed on and off the pad.
        event->pointerPressRaycast.gameObject = onPad ? window->padArea : window->extraObject->get_gameObject();
        Send(NuvraEngine::UI::ExecuteEvents::pointerDownHandler());
    }
    void DragTo(float x, float y)
    {
        Pointer() = NuvraEngine::Vector2{x + 512, y + 384};
        Send(NuvraEngine::UI::ExecuteEvents::dragHandler());
    }
    void Lift()
    {
        // A lifted finger produces a release and then a click. Both are sent, because the window
        // has to keep that click from acting as an interaction of its own.
        Send(NuvraEngine::UI::ExecuteEvents::pointerUpHandler());
        Send(NuvraEngine::UI::ExecuteEvents::pointerClickHandler());
    }
    // Delivered to the window's object as the event system delivers it.
    template <class Function>
    void Send(Function function)
    {
        // Execute answers true when a component of the object handles the event, so the helper
        // also checks that the window implements the handler being sent.
        EXPECT_TRUE(NuvraEngine::UI::ExecuteEvents::Execute(window->get_gameObject(), event, function));
    }
    Vector3 ThumbAt() const { return window->thumb->get_transform()->get_localPosition(); }
    bool Shown(NuvraEngine::Component* component) const { return component->get_gameObject()->get_activeSelf(); }
    Vector3 ActorAt() const { return actor->GetBody()->get_CachedTransform()->get_position(); }

    Scripting::Bindings::ScriptHostServices savedHost{};
    SceneTargetMgr* targets = nullptr;
    JoystickWindow* window = nullptr;
    NuvraEngine::UI::PointerEventData* event = nullptr;
};
} // namespace

TEST_F(JoystickWindowTest, TheStickShowsOnTheFrameAfterAPressAndKeepsTheThumbWithinItsRadius)
{
    EXPECT_FALSE(Shown(window->padBase));
    EXPECT_FALSE(Shown(window->thumb));
    Press(100, 50, false);
    EXPECT_FALSE(targets->IsDragActive()) << "a touch outside the pad area";
    Lift();
    EXPECT_EQ(targets->GetInteractCount(), 0);
    PlayerDataMgr::get_Instance()->SetFlag(GuideGate::kGuideDoneFlag, false);
    Press(100, 50);
    EXPECT_FALSE(targets->IsDragActive()) << "scene input is blocked until the guide is done";
    Lift();
    PlayerDataMgr::get_Instance()->SetFlag(GuideGate::kGuideDoneFlag, true);

    Press(100, 50);
    EXPECT_TRUE(targets->IsDragActive());
    // The base jumps to the point of the press, and the later offsets are measured from there.
    EXPECT_EQ(window->padBase->get_transform()->get_localPosition(), (Vector3{100, 50, 0}));
    EXPECT_FALSE(Shown(window->padBase)) << "until the next frame";
    Frame(0.05);
    EXPECT_TRUE(Shown(window->padBase));
    EXPECT_TRUE(Shown(window->thumb));
    EXPECT_FALSE(targets->IsDirty()) << "the window took the look";

    // The finger is 100 units right of the base and the radius is 40, so the thumb is held at 100
    // + 40 = 140 and the direction is (40, 0).
    DragTo(200, 50);
    EXPECT_EQ(ThumbAt(), (Vector3{140, 50, 0})) << "100 units right: the thumb stops at the radius";
    EXPECT_EQ(window->GetDirection(), (NuvraEngine::Vector2{40, 0}));
    // The offset is now (3, -4), which is 5 units long and inside the radius, so the thumb sits
    // exactly under the finger.
    DragTo(103, 46);
    EXPECT_EQ(ThumbAt(), (Vector3{103, 46, 0}));

    // Hiding the window while the finger is down releases the stick and recentres the thumb.
    window->OnVisible(false);
    EXPECT_FALSE(targets->IsDragActive());
    EXPECT_EQ(ThumbAt(), (Vector3{100, 50, 0}));
    // Releasing the stick takes effect on the manager at once, but the images are hidden by the
    // next frame's update, just as they were shown by one.
    Frame(0.05);
    EXPECT_FALSE(Shown(window->padBase));
    EXPECT_FALSE(Shown(window->thumb));
}

TEST_F(JoystickWindowTest, TheStickWalksTheMainActorRelativeToTheCameraView)
{
    struct Case
    {
        float yaw;
        NuvraEngine::Vector2 drag;
        Vector3 walk; // the expected heading on the ground, zero when the actor stands
    };
    const float half = std::sqrt(0.5f);
    // At a yaw of 90 degrees the view's forward is +x and its right is -z, so pushing up walks
    // along +x and pushing right along -z. The drag (7, 7) is about 9.9 units long, just under the
    // 10 needed. The drag (-60, -60) gives a heading with two components of 0.707.
    for (const Case& c : std::vector<Case>{{0, {100, 0}, {1, 0, 0}},
                                           {0, {0, 100}, {0, 0, 1}},
                                           {0, {-60, -60}, {-half, 0, -half}},
                                           {90, {0, 100}, {1, 0, 0}},
                                           {90, {100, 0}, {0, 0, -1}},
                                           {0, {7, 7}, {0, 0, 0}}})
    {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << ", drag " << c.drag.x << ", " << c.drag.y);
        NuvraEngine::Camera::get_main()->get_transform()->set_rotation(NuvraEngine::Quaternion::Euler(0, c.yaw, 0));
        // Every case starts from the origin with a frame to settle, so the distance walked in one
        // case does not add to the next.
        actor->GetBody()->get_CachedTransform()->set_position(Vector3{0, 0.1f, 0});
        Frame(0.05);
        Press(0, 0);
        DragTo(c.drag.x, c.drag.y);
        const Vector3 from = ActorAt();
        for (int i = 0; i < 10; ++i)
            Frame(0.05);
        const Vector3 moved{ActorAt().x - from.x, 0, ActorAt().z - from.z};
        if (c.walk == Vector3{0, 0, 0})
            EXPECT_LT(moved.magnitude(), 1e-3f) << "an offset under 10 units stops the actor";
        else
        {
            EXPECT_GT(moved.magnitude(), 2.0f);
            // Only the heading is compared, because the distance depends on the speed. The check
            // above asks for more than 2 units first, since the heading of a tiny movement would
            // mean little.
            const Vector3 heading = Vector3::Normalize(moved);
            EXPECT_NEAR(heading.x, c.walk.x, 0.02f);
            EXPECT_NEAR(heading.z, c.walk.z, 0.02f);
        }
        // Released, the kept offset walks nobody.
        Lift();
        const Vector3 rest = ActorAt();
        // The walk covered over 2 units in 0.5 s, more than 4 a second. Four frames at that pace
        // would add more than 0.8, so staying under 0.5 shows that the actor stopped.
        for (int i = 0; i < 4; ++i)
            Frame(0.05);
        EXPECT_LT((Vector3{ActorAt().x - rest.x, 0, ActorAt().z - rest.z}).magnitude(), 0.5f);
    }
}

TEST_F(JoystickWindowTest, TheActionButtonsActOnTheTargetedObject)
{
    SceneMgr::get_Instance()->SetSceneReady(true);
    NuvraEngine::GameObject* chest = NewObject("Chest");
    chest->get_transform()->set_position(Vector3{2, 0, 0});
    auto* near = Runtime::New<SceneObjectEvent>();
    near->SetKind(3);
    near->SetTarget(chest);
    GameEventHub::get_Instance()->Fire<SceneObjectEvent*>(near);
    GameEventHub::get_Instance()->Fire(SceneValueEvent{1});
    ASSERT_EQ(targets->GetCurrent()->GetTarget(), chest);
    EXPECT_FALSE(Shown(window->buttonA));
    // The button follows the target on the window's update, so selecting the chest shows nothing
    // until a frame has run.
    Frame(0.05);
    EXPECT_TRUE(Shown(window->buttonA)) << "a target shown: the action button";
    EXPECT_TRUE(Shown(window->extraObject));

    window->buttonA->get_onClick()->Invoke();
    window->buttonB->get_onClick()->Invoke();
    EXPECT_EQ(targets->GetInteractCount(), 2);
    EXPECT_EQ(targets->GetLastInteracted(), chest);

    // The object leaves the scene: the button goes with it.
    near->SetKind(4);
    GameEventHub::get_Instance()->Fire<SceneObjectEvent*>(near);
    Frame(0.05);
    EXPECT_FALSE(Shown(window->buttonA));
    EXPECT_FALSE(Shown(window->extraObject));
    // The click is invoked directly on the hidden button, which a player could not do. It shows
    // that the handler checks for a target itself and does not rely on the button being hidden.
    window->buttonA->get_onClick()->Invoke();
    EXPECT_EQ(targets->GetInteractCount(), 2) << "no target: nothing";
    SceneMgr::get_Instance()->SetSceneReady(false);
}

namespace
{
struct DialogsShown final : IGameEventListener<DialogChange*>
{
    // Listens for exactly as long as the object lives. The changes are copied, so the test can
    // inspect a dialog after the event that announced it is over.
    DialogsShown() { DialogChanges().AddListener(this); }
    ~DialogsShown() { DialogChanges().RemoveListener(this); }
    void OnGameEvent(DialogChange* change) override
    {
        if (change->step == DialogStep::Show)
            shown.push_back(*change);
    }
    std::vector<DialogChange> shown;
};

// Each text is its id.
struct IdTexts final : TextSource
{
    // With the id as the text, a dialog's title and question can be checked by number and no text
    // table has to be loaded.
    bool TryGetText(uint32_t id, System::String*& text) override
    {
        text = System::String::NewUtf8(std::to_string(id).c_str());
        return true;
    }
    System::String* GetTableText(uint32_t id) override { return System::String::NewUtf8(std::to_string(id).c_str()); }
    void PlayTextVoice(uint32_t) override {}
    void StopSound(uint16_t) override {}
    int32_t GetForbiddenNameCount() override { return 0; }
    System::String* GetForbiddenName(int32_t, uint8_t&) override { return nullptr; }
};
} // namespace

TEST_F(JoystickWindowTest, InTheOpenWorldTheActionButtonActsOnAPlayersActorOrAsksFirstUnderAnEffectOfKind113)
{
    SceneActor* other = OpenWorldPlayer(MakeActor(55, Vector3{6, 0.1f, 0}));
    // The target is set directly, without a tap, since this test is about what the button does
    // with it.
    targets->SetCurrent(other->GetModelObject(), SceneTarget::kActor);
    DialogsShown dialogs;
    IdTexts texts;
    TextSource* savedTexts = TextUtil::GetTextSource();
    TextUtil::SetTextSource(&texts);
    const auto press = [&] {
        // A walk started by an earlier press is ended first, so each press is judged from a
        // standing actor.
        actor->Stop();
        window->buttonA->get_onClick()->Invoke();
    };

    press();
    EXPECT_EQ(targets->GetInteractCount(), 1) << "no effect of kind 113: at once";
    EXPECT_EQ(targets->GetLastCommand().actorId, 55);
    EXPECT_TRUE(dialogs.shown.empty());

    // A timed effect whose row holds 113: the question first, its confirming button interacts.
    auto* rows = System::ArrayOf<StatusEffectRow>::New(2);
    rows->At(1).id = 40;
    rows->At(1).value10 = TimedEffectMgr::kConfirmInteractionKind;
    DataMgr::get_Instance()->StoreStatusEffectRows(rows);
    // The message is built in memory and handed to the handler directly, without passing through
    // the server. Its effect id, 40, leads to the row stored above, and that row's value is what
    // turns the confirmation on.
    Packet effects = HandlerPacket(4, 116, FrameWriter().PutByte(1).PutByte(3).PutUInt16(40).PutDouble(0).Body());
    TimedEffectMgr::OnEffectsMessage(effects);
    ASSERT_TRUE(TimedEffectMgr::get_Instance()->HasKind113());
    press();
    EXPECT_EQ(targets->GetInteractCount(), 1) << "asked, not acted";
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // A reference into the recorded list, which a further dialog could move. It is therefore used
    // up before the next press.
    const DialogChange& asked = dialogs.shown[0];
    EXPECT_EQ(asked.title->ToUtf8(), "68592");
    EXPECT_EQ(asked.text->ToUtf8(), "21678");
    EXPECT_EQ(asked.buttons[0].callback, nullptr);
    EXPECT_EQ(asked.buttons[1].callback, nullptr) << "the middle button only closes";
    ASSERT_NE(asked.buttons[2].callback, nullptr);
    // Invokes the third button's callback with the value stored beside it, as the dialog would.
    // The interaction count rises only now, not when the question was shown.
    asked.buttons[2].callback->Invoke(static_cast<System::Object*>(nullptr), asked.buttons[2].value);
    EXPECT_EQ(targets->GetInteractCount(), 2);

    // A party member fails the rule: its player's summary is asked for instead.
    Received(200);
    // Frames of the confirmed interaction have been drained above, so the one frame that follows
    // belongs to this press. The slot is emptied right after it, before the checks, so the party
    // does not stay changed.
    PartyMgr::get_Instance()->SetMemberId(1, 55);
    press();
    PartyMgr::get_Instance()->SetMemberId(1, 0);
    EXPECT_EQ(targets->GetInteractCount(), 2);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    std::vector<LoopbackGameServer::ReceivedFrame> frames = Received(2000);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].group, 1);
    EXPECT_EQ(frames[0].subtype, 5);

    // The replacement source is a local object, so the previous one must be back before the
    // function returns.
    TextUtil::SetTextSource(savedTexts);
    TimedEffectMgr::get_Instance()->Reset();
    DataMgr::get_Instance()->StoreStatusEffectRows(System::ArrayOf<StatusEffectRow>::New(0));
    SetMapRules({});
}

TEST_F(JoystickWindowTest, AStickDragReachesTheServerAsTheMainActorsMoves)
{
    // With each move answered, a new request can follow every report. Without this script the
    // first would stay outstanding and the two frames checked for below would not come.
    server.SetScriptedReply(2, 6, {FrameWriter().PutUInt32(kPlayer).PutSingle(0).PutSingle(0).PutByte(0).PutInt32(0).Frame(2, 6)});
    Press(0, 0);
    DragTo(100, 0);
    // Twenty frames are 1 s, room for about four reports at 0.25 s apart. The stick is not touched
    // again in the loop: the held offset keeps steering until Lift.
    for (int i = 0; i < 20; ++i)
    {
        Frame(0.05);
        root->ReportPosition(); // the root's late update (the test frame runs the update pass)
        NetTest::PumpUntil([] { return !PlayerDataMgr::get_Instance()->GetMovePending(); }, 5000);
    }
    Lift();
    const std::vector<LoopbackGameServer::ReceivedFrame> frames = Received(1000);
    ASSERT_GE(frames.size(), 2u);
    for (const auto& frame : frames)
        ASSERT_EQ(frame.body.size(), 8u);
    EXPECT_GT(FloatAt(frames.back().body, 0), FloatAt(frames.front().body, 0)) << "walking along +x";
    EXPECT_NEAR(FloatAt(frames.back().body, 4), 0.0f, 1e-3f);
}

TEST_F(JoystickWindowTest, OutsideTheOpenWorldTheActionButtonAsksForAPickedPlayersSummary)
{
    SceneActor* other = MakeActor(55, Vector3{3, 0.1f, 0});
    NuvraEngine::GameObject* stranger = NewObject("Stranger");
    struct Case
    {
        NuvraEngine::GameObject* target;
        // The last four bytes are the actor's id 55, lowest byte first. The second case's object
        // belongs to no actor, so there is no id to ask about and nothing is sent.
        std::vector<uint8_t> body; // the 1/5 request, empty when nothing is sent
    };
    for (const Case& c : std::vector<Case>{{other->GetModelObject(), {108, 1, 55, 0, 0, 0}}, {stranger, {}}})
    {
        SCOPED_TRACE(c.target->get_name()->ToUtf8());
        targets->SetCurrent(c.target, SceneTarget::kActor);
        window->buttonA->get_onClick()->Invoke();
        // Proving silence costs the full wait, so it is kept to 200 ms. An expected frame ends its
        // wait as soon as it arrives and can be given the longer limit.
        const std::vector<LoopbackGameServer::ReceivedFrame> frames = Received(c.body.empty() ? 200 : 2000);
        if (c.body.empty())
        {
            EXPECT_TRUE(frames.empty());
            continue;
        }
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].group, 1);
        EXPECT_EQ(frames[0].subtype, 5);
        EXPECT_EQ(frames[0].body, c.body);
    }
    EXPECT_EQ(targets->GetInteractCount(), 0) << "a character is not interacted with here";
}
