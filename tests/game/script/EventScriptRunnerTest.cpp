// The runner against the loopback game server: the reports it sends (18/1, 18/2, 18/3, 18/254)
// byte for byte, and the group-18 replies that resume, chain or reset the run.
#include "game/net/NetClient.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/actors/PlayerMoveController.h"
#include "tests/game/script/EventScriptTestSupport.h"

using namespace ScriptTest;

namespace
{
constexpr int32_t kEndsAtOnce = 9101;
constexpr int32_t kThreeSteps = 9102;
constexpr int32_t kQueuedA = 9103;
constexpr int32_t kQueuedB = 9104;
constexpr int32_t kChainsItself = 9105;
constexpr int32_t kJumpsToItself = 9107;

void StoreFixtureScripts()
{
    static bool s_Stored = false;
    if (s_Stored)
        return;
    s_Stored = true;
    StoreScripts({
        {kEndsAtOnce, 0, {{255, 0, 0, 0, 255, 255}}, {{1}}, {{0}}},
        // Step 0 jumps to step 1 (257 is step 1), whose condition the server decides; step 2,
        // reached on the choice's reply, jumps past the last step.
        {kThreeSteps, 2, {{0, 0, 0, 0, 255, 255}, {1, 1, 255, 255, 255, 255}, {0, 0, 1, 1, 255, 255}}, {{1}, {160}},
         {{3, 257}, {3, 3}}},
        {kQueuedA, 0, {{0, 0, 0, 0, 255, 255}}, {{1}}, {{0}}},
        {kQueuedB, 0, {{0, 0, 0, 0, 255, 255}}, {{1}}, {{0}}},
        {kChainsItself, 0, {{0, 0, 0, 0, 255, 255}}, {{1}}, {{5, kChainsItself}}},
        {kJumpsToItself, 2, {{0, 0, 0, 0, 255, 255}}, {{1}}, {{3, 0}}},
    });
}

class EventScriptRunnerTest : public ScriptFixture
{
protected:
    EventScriptRunnerTest() { StoreFixtureScripts(); }

    void Reply(uint8_t subtype, const std::vector<uint8_t>& body)
    {
        ASSERT_TRUE(server.SendFrame(18, subtype, body));
        // A keep-alive after the reply: its answer shows the reply was dispatched.
        const size_t before = server.ReceivedBytes().size();
        ASSERT_TRUE(server.SendFrame(1, 51, {1, 0, 0, 0}));
        EXPECT_TRUE(NetTest::PumpUntil([&] { return server.ReceivedBytes().size() > before; }));
    }
    void ExpectFrame(uint8_t subtype, const std::vector<uint8_t>& body)
    {
        LoopbackGameServer::ReceivedFrame frame = NextFrame();
        EXPECT_EQ(frame.group, 18);
        EXPECT_EQ(frame.subtype, subtype);
        EXPECT_EQ(frame.body, body) << "18/" << int(subtype);
    }
    void ExpectKeepAlive()
    {
        LoopbackGameServer::ReceivedFrame frame = NextFrame();
        EXPECT_EQ(frame.group, 1);
        EXPECT_EQ(frame.subtype, 51);
    }
    void StartThreeSteps()
    {
        Scripts()->Start(nullptr, kThreeSteps, 5, 2, 77);
        // The trigger as a record: source, script id, kind, scene value, owner id.
        ExpectFrame(1, {5, 0x8E, 0x23, 0, 0, 2, 0, 0, 77, 0, 0, 0});
    }
};
} // namespace

TEST_F(EventScriptRunnerTest, AnEndMarkAtStepZeroReportsCompletionAndResets)
{
    Scripts()->Start(nullptr, kEndsAtOnce, 1, 0, 0);
    ExpectFrame(254, EndBody(kEndsAtOnce, 1));
    EXPECT_FALSE(Scripts()->IsRunning());
    // While the battle is busy (a kind it allows) the report is held back; the run still ends.
    BattleBusy() = true;
    Scripts()->Start(nullptr, kEndsAtOnce, 1, 3, 0);
    EXPECT_FALSE(Scripts()->IsRunning());
    ExpectNoFrameBeforeMark();
}

TEST_F(EventScriptRunnerTest, AThreeStepScriptReportsResumesOnTheReplyAndCompletes)
{
    StartThreeSteps();
    EXPECT_EQ(Scripts()->GetRun().step, 1);
    EXPECT_EQ(Scripts()->GetRun().state, EventScriptRun::kStateAwaitServer);
    // A second start, whatever its kind, does nothing while the run is active.
    Scripts()->Start(nullptr, kEndsAtOnce, 1, 0, 0);
    EXPECT_EQ(Scripts()->GetRun().trigger.scriptId, kThreeSteps);

    Reply(1, {7});
    ExpectKeepAlive();
    EXPECT_EQ(Scripts()->GetRun().result, EventScriptRun::kWaiting);
    // A window answers with choice 2 and step 2: the choice goes to the server.
    Scripts()->SetChoiceAndStep(2, 2);
    Scripts()->Update();
    ExpectFrame(2, {0x8E, 0x23, 0, 0, 2});
    Reply(2, {1});
    ExpectFrame(254, EndBody(kThreeSteps, 1));
    ExpectKeepAlive();
    EXPECT_FALSE(Scripts()->IsRunning());
}

TEST_F(EventScriptRunnerTest, QueuedStartsRunInOrderAndTheLastReplyFinishes)
{
    EXPECT_TRUE(Scripts()->EnqueueScript(kQueuedA));
    EXPECT_TRUE(Scripts()->EnqueueScript(kQueuedB));
    EXPECT_FALSE(Scripts()->IsRunning());
    Scripts()->StartNext();
    ExpectFrame(3, {0x8F, 0x23, 0, 0});
    Reply(1, {1});
    ExpectFrame(3, {0x90, 0x23, 0, 0});
    ExpectKeepAlive();
    EXPECT_EQ(HubCodes(), std::vector<int32_t>({8, 8, 8, 8}));
    Reply(1, {1});
    ExpectKeepAlive();
    EXPECT_FALSE(Scripts()->IsRunning());
    EXPECT_EQ(HubCodes().back(), EventScriptMgr::kFinishedCode);
    // Nothing began: an empty queue finishes without the hub's code.
    HubCodes().clear();
    Scripts()->StartNext();
    EXPECT_TRUE(HubCodes().empty());
}

TEST_F(EventScriptRunnerTest, AScriptThatChainsItselfEndsAtTheDepthLimit)
{
    SetGuideDone(false);
    EXPECT_TRUE(Scripts()->EnqueueScript(kChainsItself));
    Scripts()->StartNext();
    ExpectFrame(254, EndBody(kChainsItself, 1));
    EXPECT_FALSE(Scripts()->IsRunning());
    EXPECT_EQ(Scripts()->GetQueuedStartCount(), 0);
}

TEST_F(EventScriptRunnerTest, AStepThatJumpsToItselfStopsAtTheDepthLimitAndEndsSilently)
{
    Scripts()->Start(nullptr, kJumpsToItself, 1, 2, 0);
    EXPECT_FALSE(Scripts()->IsRunning());
    EXPECT_EQ(Scripts()->GetRun().depth, 0);
    ExpectNoFrameBeforeMark();
}

TEST_F(EventScriptRunnerTest, RepliesHoldResetOrAreDroppedWhenShort)
{
    StartThreeSteps();
    // Too short for its code: dropped, the run waits on.
    Reply(1, {});
    ExpectKeepAlive();
    EXPECT_TRUE(Scripts()->IsRunning());
    EXPECT_EQ(Scripts()->GetRun().state, EventScriptRun::kStateAwaitServer);
    // Code 9 without its id is short too.
    Reply(1, {9, 1});
    ExpectKeepAlive();
    EXPECT_TRUE(Scripts()->IsRunning());

    Reply(1, {9, 0x92, 0x10, 0, 0});
    ExpectKeepAlive();
    EXPECT_TRUE(Scripts()->IsScriptHeld(4242));
    EXPECT_FALSE(Scripts()->IsRunning());

    // A held script does not start; 18/24 queues a start.
    Scripts()->Start(nullptr, 4242, 0, 0, 0);
    EXPECT_FALSE(Scripts()->IsRunning());
    Reply(24, {0x8F, 0x23, 0, 0});
    ExpectKeepAlive();
    EXPECT_EQ(Scripts()->GetQueuedStartCount(), 1);

    StartThreeSteps();
    Reply(3, {0});
    ExpectKeepAlive();
    EXPECT_FALSE(Scripts()->IsRunning());
}

TEST_F(EventScriptRunnerTest, TheScriptWindowReplyOpensWindow46WithCallStyleArguments)
{
    UIMgr::DestroyInstance();
    UIMgr::ClearNavigationStack();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    NuvraEngine::GameObject* holder = NewObject("Window");
    holder->SetActive(false);
    ASSERT_TRUE(ui->RegisterWindow(46, holder->AddComponent<WindowBase>()));
    FrameWriter w;
    w.PutUInt32(1).PutUInt32(7).PutByte(6).PutByte(2).PutByte(3).PutByte(4).PutByte(5);
    for (uint32_t v = 11; v <= 15; ++v)
        w.PutUInt32(v);
    for (uint16_t v = 16; v <= 20; ++v)
        w.PutUInt16(v);
    ASSERT_EQ(w.Body().size(), 43u);
    std::vector<uint8_t> shortBody = w.Body();
    shortBody.pop_back();
    Reply(22, shortBody);
    ExpectKeepAlive();
    EXPECT_FALSE(ui->IsWindowVisible(46));
    Reply(22, w.Body());
    ExpectKeepAlive();
    EXPECT_TRUE(ui->IsWindowVisible(46));
}

TEST_F(EventScriptRunnerTest, QueuedStartsRunThroughOnTheServersScriptedReplies)
{
    // Every start report is answered with "start the next".
    server.SetScriptedReply(18, 3, {FrameWriter::Frame(18, 1, {1})});
    EXPECT_TRUE(Scripts()->EnqueueScript(kQueuedA));
    EXPECT_TRUE(Scripts()->EnqueueScript(kQueuedB));
    Scripts()->StartNext();
    EXPECT_TRUE(NetTest::PumpUntil([] { return !EventScriptMgr::get_Instance()->IsRunning(); }));
    ExpectFrame(3, {0x8F, 0x23, 0, 0});
    ExpectFrame(3, {0x90, 0x23, 0, 0});
    EXPECT_EQ(HubCodes().back(), EventScriptMgr::kFinishedCode);
}

TEST_F(EventScriptRunnerTest, ATimedActivityUnderWayKeepsScriptsFromStartingUntilItEnds)
{
    TimedActivityMgr::DestroyInstance();
    DataMgr::get_Instance()->SetServerTime(45000.0);
    DataMgr::get_Instance()->UpdateServerTime();
    FrameWriter w;
    w.PutByte(1).PutUInt32(77).PutDouble(44999.0).PutDouble(45001.0).PutByte(1).PutByte(2).PutByte(3).PutByte(4).PutByte(5);
    std::vector<uint8_t> shortBody = w.Body();
    shortBody.pop_back();
    ASSERT_TRUE(server.SendFrame(19, 1, shortBody));
    Reply(3, {0});
    ExpectKeepAlive();
    EXPECT_FALSE(TimedActivityMgr::get_Instance()->IsActive());
    ASSERT_TRUE(server.SendFrame(19, 1, w.Body()));
    // Value A at index 0 names nothing; value B takes index 0 as 1.
    ASSERT_TRUE(server.SendFrame(19, 3, {0, 9}));
    ASSERT_TRUE(server.SendFrame(19, 5, {0, 8}));
    Reply(3, {0});
    ExpectKeepAlive();
    TimedActivityMgr* activity = TimedActivityMgr::get_Instance();
    EXPECT_EQ(activity->GetActivityId(), 77u);
    EXPECT_EQ(activity->GetValueA(0), 1);
    EXPECT_EQ(activity->GetValueA(2), 3);
    EXPECT_EQ(activity->GetValueB(0), 8);
    EXPECT_EQ(activity->GetValueB(1), 5);
    EXPECT_TRUE(activity->IsActivityUnderway());

    Scripts()->Start(nullptr, kEndsAtOnce, 1, 0, 0);
    EXPECT_FALSE(Scripts()->IsRunning());
    ExpectNoFrameBeforeMark();
    ASSERT_TRUE(server.SendFrame(19, 13, {}));
    Reply(3, {0});
    ExpectKeepAlive();
    EXPECT_FALSE(activity->IsActive());
    Scripts()->Start(nullptr, kEndsAtOnce, 1, 0, 0);
    ExpectFrame(254, EndBody(kEndsAtOnce, 1));
    TimedActivityMgr::DestroyInstance();
}

// The game's start installs the scene-ready test: a start asked while the scene manager's flag is
// clear (between leaving a scene and entering the next) is dropped, one asked once it is set runs.
// It also gives the staged scenes' camera commands the main camera's rig.
TEST_F(EventScriptRunnerTest, TheStartInstallsTheScenesReadyFlagAsTheGateAndTheCameraCommands)
{
    SceneMgr* scene = SceneMgr::get_Instance();
    scene->SetSceneReady(false);
    EXPECT_FALSE(EventScriptMgr::IsSceneReady());
    EXPECT_FALSE(EventScriptMgr::CanRunScripts());
    Scripts()->Start(nullptr, kEndsAtOnce, 1, 0, 0);
    EXPECT_FALSE(Scripts()->IsRunning());
    ExpectNoFrameBeforeMark();

    scene->SetSceneReady(true);
    EXPECT_TRUE(EventScriptMgr::CanRunScripts());
    Scripts()->Start(nullptr, kEndsAtOnce, 1, 0, 0);
    ExpectFrame(254, EndBody(kEndsAtOnce, 1));

    const SceneWorldHooks hooks = SceneMgr::GetWorldHooks();
    EXPECT_EQ(hooks.setCameraFollowing, &SetMainCameraFollowing);
    EXPECT_EQ(hooks.setCameraCullingLayer, &SetMainCameraCullingLayer);
}
