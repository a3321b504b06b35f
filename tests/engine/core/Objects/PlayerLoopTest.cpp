/*
 * Runs whole frames of `PlayerLoop` on a fake clock and checks which steps run, in which order and
 * how often. Behaviours, hooks, services and delayed calls append their names to the one list
 * `g_PassLog`, so a test can compare a frame as a single sequence. The `PlayerLoopTest` fixture
 * swaps the process-wide hooks, services and manager slots for its own, runs warm-up frames and
 * restores them at the end. A test then installs the recorders if it needs them, advances time
 * with `Frame` and reads the log. The last test checks the frame rate cap without running a frame.
 */
#include "engine/core/Objects/PlayerLoop.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/BehaviourManager.h"
#include "engine/core/Objects/DelayedCallManager.h"
#include "engine/core/Objects/FixedBehaviourManager.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/LateBehaviourManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/core/Objects/PlayerLoopServices.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/core/Objects/TimeManager.h"
#include "tests/engine/core/Objects/BehaviourTestClasses.h"
#include "tests/engine/core/Objects/FakeRealTime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using Nuvra::DelayedCallManager;
using Nuvra::TimeManager;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace
{
// Global because the recorders are plain functions and lambdas without captures, which have no
// other way to reach the log. The fixture clears it once before and once after its warm-up frames.
std::vector<std::string> g_PassLog;
std::vector<std::pair<std::string, int>> g_Messages;
// The answers of the fake device: whether it is valid, and whether handling the invalid state
// brings it back. `PlayerLoopTest` resets both for each test.
bool g_DeviceValid = true;
bool g_DeviceRestores = false;

// The allocator's note about addresses above 16 GB (seen under the address sanitizer) is not
// the loop's.
void CaptureMessage(const char* message, const char*, int logType)
{
    if (std::string(message).find("memoryadresses") == std::string::npos)
        g_Messages.emplace_back(message, logType);
}

// A behaviour in the three global passes; each pass logs "U", "F" or "L" and runs its action.
class LoopBehaviour : public Nuvra::Behaviour
{
public:
    static constexpr int32_t kClassID = 297;
    // One list node per pass, each pointing back to this object, because the behaviour is in three
    // managers at the same time.
    LoopBehaviour(MemLabel label, ObjectCreationMode mode)
        : Behaviour(label, mode), updateNode(this), fixedNode(this), lateNode(this)
    {
    }
    int32_t GetClassID() const override { return kClassID; }

    void Update() override { Run("U", onUpdate); }
    // The null action becomes an empty `std::function`, so this pass is logged and does nothing
    // more.
    void FixedUpdate() override { Run("F", nullptr); }
    void LateUpdate() override { Run("L", onLateUpdate); }
    void AddToManager() override
    {
        Nuvra::GetBehaviourManager().AddBehaviour(updateNode, 0);
        Nuvra::GetFixedBehaviourManager().AddBehaviour(fixedNode, 0);
        Nuvra::GetLateBehaviourManager().AddBehaviour(lateNode, 0);
    }
    // Takes out the same three nodes that `AddToManager` put in. They are members of the object,
    // so this has to happen before it is destroyed.
    void RemoveFromManager() override
    {
        Nuvra::GetBehaviourManager().RemoveBehaviour(updateNode);
        Nuvra::GetFixedBehaviourManager().RemoveBehaviour(fixedNode);
        Nuvra::GetLateBehaviourManager().RemoveBehaviour(lateNode);
    }

    static void RegisterClassRecord()
    {
        RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "LoopBehaviour",
                              sizeof(LoopBehaviour), &ProduceObjectOfClass<LoopBehaviour>, false);
    }

    Nuvra::BehaviourListNode updateNode;
    Nuvra::BehaviourListNode fixedNode;
    Nuvra::BehaviourListNode lateNode;
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;

private:
    static void Run(const char* pass, const std::function<void()>& action)
    {
        // Logged before the action runs, so whatever the action logs follows the letter of its
        // pass.
        g_PassLog.push_back(pass);
        if (action)
            action();
    }
};

// Every parameterless hook and service, recorded by its field name.
struct HookEntry
{
    // A pointer to member lets one table row serve both to install the recorder in the record and
    // to name the entry in the log.
    PlayerLoopHooks::Hook PlayerLoopHooks::*field;
    const char* name;
};
// Field and text come from the same token, so a log entry cannot drift from the name of the field
// it stands for.
#define NUVRA_HOOK(name) {&PlayerLoopHooks::name, #name}
// The position in the table ties a row to its `RecordHook<I>`; it says nothing about the order of
// calls, which `OneFrameRunsEveryStepInOrder` spells out.
constexpr HookEntry kHooks[] = {
    NUVRA_HOOK(navigationBeforeUpdate), NUVRA_HOOK(navigationAfterUpdate), NUVRA_HOOK(physicsFixedStep),
    NUVRA_HOOK(physicsAfterFixedSteps), NUVRA_HOOK(physicsTimeScaleZero), NUVRA_HOOK(physicsBeforeRender),
    NUVRA_HOOK(physicsBeforeFirstFixedStep), NUVRA_HOOK(physics2DFixedStep), NUVRA_HOOK(physics2DAfterFixedSteps),
    NUVRA_HOOK(animationUpdate), NUVRA_HOOK(canvasAfterUpdateManager), NUVRA_HOOK(canvasAfterJobs),
    NUVRA_HOOK(canvasRenderOverlays), NUVRA_HOOK(canvasRefresh), NUVRA_HOOK(canvasAfterLateUpdate),
    NUVRA_HOOK(canvasWillRender), NUVRA_HOOK(textFrameStart), NUVRA_HOOK(particlesBeginUpdate),
    NUVRA_HOOK(particlesEndUpdate), NUVRA_HOOK(legacyParticlesUpdate), NUVRA_HOOK(directorAfterUpdate),
    NUVRA_HOOK(directorAfterLateUpdate), NUVRA_HOOK(directorFixedUpdate), NUVRA_HOOK(directorBeforeAnimation),
    NUVRA_HOOK(directorAfterAnimation), NUVRA_HOOK(directorAfterFixedStep), NUVRA_HOOK(directorAfterRender),
    NUVRA_HOOK(directorBeforeFixedSteps), NUVRA_HOOK(directorFixedStepBegin), NUVRA_HOOK(windUpdate),
    NUVRA_HOOK(giUpdate), NUVRA_HOOK(cloudServicesFrameStart), NUVRA_HOOK(vrAfterLateUpdate),
    NUVRA_HOOK(vrAfterLateUpdate2), NUVRA_HOOK(vrEndOfFrame), NUVRA_HOOK(vrFrameStart),
    NUVRA_HOOK(imguiRenderOverlay), NUVRA_HOOK(imguiAfterFixedSteps),
};
#undef NUVRA_HOOK

struct StepEntry
{
    PlayerLoopServices::Step PlayerLoopServices::*field;
    const char* name;
};
#define NUVRA_STEP(name) {&PlayerLoopServices::name, #name}
// Holds the services that share the `Step` type. Those that take an argument or return a value get
// their own lambdas in `InstallAllRecorders`.
constexpr StepEntry kSteps[] = {
    NUVRA_STEP(deviceBeginFrame), NUVRA_STEP(deviceEndFrame), NUVRA_STEP(deviceFinishFrame),
    NUVRA_STEP(deviceDynamicBufferFrameEnd), NUVRA_STEP(deviceResetFrameStats), NUVRA_STEP(updateWebStreams),
    NUVRA_STEP(integratePreloadedObjects), NUVRA_STEP(applyPendingRendererChanges), NUVRA_STEP(updateAllRenderers),
    NUVRA_STEP(updateSkinnedMeshes), NUVRA_STEP(renderCameras), NUVRA_STEP(clearCameraIntermediateRenderers),
    NUVRA_STEP(processShaderFallbacks),
    NUVRA_STEP(rendererSceneEndOfFrame),
    NUVRA_STEP(proceduralMaterialsUpdate), NUVRA_STEP(releaseQueuedShaderData), NUVRA_STEP(applyPendingResolution),
    NUVRA_STEP(dispatchPendingPlatformEvents), NUVRA_STEP(deliverGameCenterCallback), NUVRA_STEP(sendMouseEvents),
    NUVRA_STEP(networkingFrameUpdate), NUVRA_STEP(deliverNativeSendMessages), NUVRA_STEP(audioFixedUpdate),
    NUVRA_STEP(audioUpdate), NUVRA_STEP(updateVideoTextures), NUVRA_STEP(discardGUIEvents),
};
#undef NUVRA_STEP

// A hook gets no argument that tells which one was called, so each row needs a function of its
// own; the template index supplies it.
template <size_t I>
void RecordHook()
{
    g_PassLog.push_back(kHooks[I].name);
}
template <size_t I>
void RecordStep()
{
    g_PassLog.push_back(kSteps[I].name);
}
// The fold expression makes one assignment per row: row 0 gets `RecordHook<0>`, row 1
// `RecordHook<1>`, and so on to the end of the table.
template <size_t... I>
void InstallHooks(std::index_sequence<I...>)
{
    ((GetPlayerLoopHooks().*kHooks[I].field = &RecordHook<I>), ...);
}
template <size_t... I>
void InstallSteps(std::index_sequence<I...>)
{
    ((GetPlayerLoopServices().*kSteps[I].field = &RecordStep<I>), ...);
}

// Fills the global records with recorders. The fixture leaves them empty, so a test that wants the
// full sequence calls this first, and may replace single entries afterwards.
void InstallAllRecorders()
{
    InstallHooks(std::make_index_sequence<std::size(kHooks)>());
    InstallSteps(std::make_index_sequence<std::size(kSteps)>());
    PlayerLoopServices& services = GetPlayerLoopServices();
    services.deviceIsValidState = [] { return g_DeviceValid; };
    services.deviceHandleInvalidState = [] { return g_DeviceRestores; };
    // Answers that no device frame is open; the full sequence shows `deviceBeginFrame` right
    // before the overlays.
    services.deviceIsInsideFrame = [] { return false; };
    services.deviceFrameComplete = [](int arg) { g_PassLog.push_back("deviceFrameComplete:" + std::to_string(arg)); };
    // The device reads the frame's timings from the presented copy.
    services.devicePresent = [] {
        // The count in the entry shows that the timings were copied before the device is asked to
        // present: a frame with two fixed steps has to log "devicePresent:2".
        g_PassLog.push_back("devicePresent:" + std::to_string(GetPresentedLoopTimings().fixedStepCount));
    };
    // Reports sRGB writing as on, so the expected log has it turned off before
    // `imguiRenderOverlay` and on again after it.
    services.deviceGetSRGBWrite = [] { return true; };
    services.deviceSetSRGBWrite = [](bool on) { g_PassLog.push_back(std::string("deviceSetSRGBWrite:") + (on ? "1" : "0")); };
    services.renderTexturePoolFrameMaintenance = [](int limit) {
        g_PassLog.push_back("renderTexturePoolFrameMaintenance:" + std::to_string(limit));
    };
    services.setMouseInsideWindow = [](bool inside) {
        g_PassLog.push_back(std::string("setMouseInsideWindow:") + (inside ? "1" : "0"));
    };
    services.screenWidth = [] { return 320; };
    services.screenHeight = [] { return 480; };
    services.usesOnMouseEvents = [] { return true; };
}

void RecordDelayed(Nuvra::Object*, void* userData)
{
    // `userData` is the entry's text, which is read here and not freed. It has to live until the
    // call runs, which string literals do.
    g_PassLog.push_back(static_cast<const char*>(userData));
}

class PlayerLoopTest : public testing::Test
{
protected:
    // The copies of the hooks and services are taken in the initializer list, before the body
    // replaces both records. The body then goes from the outside in: classes, manager slots, empty
    // records, the clock, and last a behaviour and the frames that settle the time.
    PlayerLoopTest()
        : time(kMemBaseObject, kCreateObjectDefault),
          calls(kMemBaseObject, kCreateObjectDefault),
          input(kMemBaseObject, kCreateObjectDefault),
          savedHooks(GetPlayerLoopHooks()),
          savedServices(GetPlayerLoopServices())
    {
        RegisterBehaviourTestClasses();
        // The class registry outlives a single test, so the class is added just once per process.
        if (FindClassByID(LoopBehaviour::kClassID) == nullptr)
        {
            RegisterClassCallback(LoopBehaviour::kClassID, &LoopBehaviour::RegisterClassRecord, nullptr, nullptr,
                                  nullptr);
            InitializeClassRegistry();
        }
        Nuvra::Behaviour::InitializeClass();
        // Empties the slots first, so a manager left by another test takes no part. Three of them
        // are filled again below; quality settings, network and master server stay null unless a
        // test sets them.
        for (int slot : kSlots)
        {
            savedSlots.push_back(GetManagerPtrFromContext(slot));
            SetManagerInContext(slot, nullptr);
        }
        GetPlayerLoopHooks() = PlayerLoopHooks{};
        SetPlayerLoopServices(PlayerLoopServices{});
        g_PassLog.clear();
        g_Messages.clear();
        g_DeviceValid = true;
        g_DeviceRestores = false;
        g_Now = 100.0;
        // Comes before both resets, so whatever they read from the clock is the fake 100.0.
        time.SetRealTimeSource(&FakeNow);
        time.Reset();
        time.ResetTime(true);
        SetManagerInContext(ManagerContext::kTimeManager, &time);
        SetManagerInContext(ManagerContext::kDelayedCallManager, &calls);
        SetManagerInContext(ManagerContext::kInputManager, &input);
        SetScriptLogCallback(&CaptureMessage, true);

        behaviour = static_cast<LoopBehaviour*>(
            Nuvra::Object::Produce(LoopBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        behaviour->AddToManager();
        // Past the skipped and the nominal frame: the clocks run on real time, the fixed clock
        // has caught up.
        Frame(0.02);
        Frame(0.02);
        Frame(0.02);
        // Drops the passes of the three warm-up frames, so a test's log begins with its own first
        // frame.
        g_PassLog.clear();
    }
    // Undoes the constructor while the managers are still alive. Pending delayed calls are cleared
    // and the behaviour leaves its lists before it is destroyed. The slots come last: they point
    // at members of this fixture and must not do so once those are gone.
    ~PlayerLoopTest() override
    {
        SetScriptLogCallback(nullptr, false);
        calls.ClearAll();
        behaviour->RemoveFromManager();
        DestroySingleObject(behaviour);
        Nuvra::Behaviour::CleanupClass();
        GetPlayerLoopHooks() = savedHooks;
        SetPlayerLoopServices(savedServices);
        for (size_t i = 0; i < std::size(kSlots); ++i)
            SetManagerInContext(kSlots[i], savedSlots[i]);
    }

    // Advances real time, then runs one frame.
    void Frame(double seconds)
    {
        // The clock moves first, so the frame sees the step: after `Frame(0.04)` there is time for
        // two fixed steps of 0.02.
        g_Now += seconds;
        PlayerLoop();
    }
    // Ties the call to the behaviour's instance ID. The tests expect it in the next pass of the
    // given mode.
    void AddDelayed(const char* name, int mode)
    {
        calls.CallDelayed(&RecordDelayed, behaviour->GetInstanceID(), const_cast<char*>(name), nullptr, mode, 0.0f,
                          0.0f);
    }
    // Returns the matching entries themselves, so a test asks for `size()` or `empty()`.
    std::vector<std::string> Count(const char* entry) const
    {
        std::vector<std::string> out;
        std::copy_if(g_PassLog.begin(), g_PassLog.end(), std::back_inserter(out),
                     [entry](const std::string& s) { return s == entry; });
        return out;
    }
    size_t IndexOf(const std::string& entry) const
    {
        // An entry that is missing gives the size of the log, which is not a valid index.
        return size_t(std::find(g_PassLog.begin(), g_PassLog.end(), entry) - g_PassLog.begin());
    }

    // The saved managers are matched to these slots by position, so both loops have to walk the
    // array in the same order.
    static constexpr int kSlots[] = {ManagerContext::kInputManager, ManagerContext::kTimeManager,
                                     ManagerContext::kDelayedCallManager, ManagerContext::kQualitySettings,
                                     ManagerContext::kNetworkManager, ManagerContext::kMasterServerInterface};
    TimeManager time;
    DelayedCallManager calls;
    Nuvra::InputManager input;
    PlayerLoopHooks savedHooks;
    PlayerLoopServices savedServices;
    std::vector<Nuvra::Object*> savedSlots;
    LoopBehaviour* behaviour = nullptr;
};

TEST_F(PlayerLoopTest, OneFrameRunsEveryStepInOrder)
{
    InstallAllRecorders();
    // One call for each of four modes, to show where in the frame each kind of delayed call runs.
    AddDelayed("delayed:startOfFrame", DelayedCallManager::kRunStartupFrame);
    AddDelayed("delayed:fixed", DelayedCallManager::kRunFixedFrameRate);
    AddDelayed("delayed:afterUpdate", DelayedCallManager::kRunDynamicFrameRate);
    AddDelayed("delayed:endOfFrame", DelayedCallManager::kEndOfFrame);

    Frame(0.04); // two fixed steps of 0.02

    // The sequence of one fixed step. "F" stands between the audio update and the director, so
    // scripts run before animation and physics of the same step.
    const std::vector<std::string> fixedStep = {"directorFixedStepBegin", "audioFixedUpdate", "F",
                                                "directorFixedUpdate", "animationUpdate", "physicsFixedStep",
                                                "physics2DFixedStep", "directorAfterFixedStep"};
    std::vector<std::string> expected = {
        "vrFrameStart", "cloudServicesFrameStart", "setMouseInsideWindow:1", "updateWebStreams",
        "integratePreloadedObjects", "applyPendingRendererChanges", "renderTexturePoolFrameMaintenance:15",
        "textFrameStart", "canvasRefresh", "delayed:startOfFrame", "dispatchPendingPlatformEvents",
        "directorBeforeFixedSteps"};
    // The first step differs in two ways: `physicsBeforeFirstFixedStep` comes right after its
    // opening entry, and the delayed call follows it. That call does not return after the second
    // step.
    expected.push_back(fixedStep[0]);
    expected.push_back("physicsBeforeFirstFixedStep");
    expected.insert(expected.end(), fixedStep.begin() + 1, fixedStep.end());
    expected.push_back("delayed:fixed");
    expected.insert(expected.end(), fixedStep.begin(), fixedStep.end());
    const std::vector<std::string> rest = {
        "physicsAfterFixedSteps", "physics2DAfterFixedSteps", "imguiAfterFixedSteps", "sendMouseEvents",
        "navigationBeforeUpdate", "windUpdate", "U", "directorAfterUpdate", "delayed:afterUpdate",
        "navigationAfterUpdate", "directorBeforeAnimation", "animationUpdate", "directorAfterAnimation",
        "networkingFrameUpdate", "particlesBeginUpdate", "L", "canvasRefresh", "canvasAfterLateUpdate",
        "canvasWillRender", "vrAfterLateUpdate", "vrAfterLateUpdate2", "directorAfterLateUpdate", "audioUpdate",
        "legacyParticlesUpdate", "physicsBeforeRender", "particlesEndUpdate", "proceduralMaterialsUpdate",
        "updateAllRenderers", "giUpdate", "updateSkinnedMeshes", "deliverNativeSendMessages", "updateVideoTextures",
        "directorAfterRender", "canvasAfterUpdateManager", "canvasAfterJobs", "renderCameras",
        "processShaderFallbacks", "deviceBeginFrame",
        "canvasRenderOverlays", "deviceSetSRGBWrite:0", "imguiRenderOverlay", "deviceSetSRGBWrite:1",
        "deviceFinishFrame", "delayed:endOfFrame", "vrEndOfFrame", "deviceEndFrame", "deviceFrameComplete:0",
        "devicePresent:2", "rendererSceneEndOfFrame", "applyPendingResolution", "discardGUIEvents",
        "releaseQueuedShaderData", "deliverGameCenterCallback", "deviceDynamicBufferFrameEnd",
        "deviceResetFrameStats"};
    expected.insert(expected.end(), rest.begin(), rest.end());
    // An exact comparison: a recorded step that is added, lost, repeated or moved fails here, and
    // a deliberate change of the loop has to be entered in the lists above.
    EXPECT_THAT(g_PassLog, ElementsAreArray(expected));
    // Presenting cleared the frame's counts; the presented copy keeps them for a device that
    // presents on its own thread while the next frame starts.
    EXPECT_EQ(GetPlayerLoopTimings().fixedStepCount, 0);
    EXPECT_EQ(GetPlayerLoopTimings().behaviourTime, 0u);
    EXPECT_EQ(GetPresentedLoopTimings().fixedStepCount, 2);
    EXPECT_FALSE(IsInPlayerLoop());
}

TEST_F(PlayerLoopTest, UnsetHooksAndServicesAreSkipped)
{
    // Only the behaviour passes log: nothing else is installed, and nothing fails.
    Frame(0.04);
    // A frame of 0.04 gives two fixed steps, then one update and one late update.
    EXPECT_THAT(g_PassLog, ElementsAre("F", "F", "U", "L"));
    EXPECT_TRUE(g_Messages.empty());
}

TEST_F(PlayerLoopTest, NestedCallIsRefusedAndRunsNothing)
{
    InstallAllRecorders();
    int32_t framesSeenInUpdate = -1;
    // The action calls the loop from within "U", while the outer frame is still running. The
    // markers around the call enclose whatever the nested call would log.
    behaviour->onUpdate = [&] {
        framesSeenInUpdate = time.GetFrameCount();
        g_PassLog.push_back("nested:begin");
        PlayerLoop();
        g_PassLog.push_back("nested:end");
        EXPECT_EQ(time.GetFrameCount(), framesSeenInUpdate); // the clock did not move
        EXPECT_TRUE(IsInPlayerLoop());                       // the outer frame still holds the guard
    };
    Frame(0.02);

    ASSERT_EQ(g_Messages.size(), 1u);
    EXPECT_EQ(g_Messages[0].first, "PlayerLoop called recursively!");
    EXPECT_EQ(g_Messages[0].second, kLogTypeError);
    const size_t begin = IndexOf("nested:begin");
    ASSERT_LT(begin + 1, g_PassLog.size());
    // The two markers are neighbours, so the refused call logged no step; the outer frame then
    // goes on with the entry that normally follows "U".
    EXPECT_EQ(g_PassLog[begin + 1], "nested:end");
    EXPECT_EQ(g_PassLog[begin + 2], "directorAfterUpdate");
    EXPECT_EQ(Count("vrFrameStart").size(), 1u);
    EXPECT_EQ(g_PassLog.back(), "deviceResetFrameStats"); // the outer frame completed
    EXPECT_FALSE(IsInPlayerLoop());

    // The next frame runs normally.
    behaviour->onUpdate = nullptr;
    g_PassLog.clear();
    Frame(0.02);
    EXPECT_EQ(Count("U").size(), 1u);
    // Still the one message from before: the refused call did not leave the guard set.
    EXPECT_EQ(g_Messages.size(), 1u);
}

TEST_F(PlayerLoopTest, AfterUpdateDelayedCallsRunInTheirPass)
{
    InstallAllRecorders();
    behaviour->onUpdate = [&] {
        // Added during `Update`: the first after-update pass. A call that pass runs adds one more,
        // which must wait for the second pass.
        calls.CallDelayed(
            [](Nuvra::Object* object, void*) {
                // This lambda has no captures and reaches the behaviour through the object it is
                // given. It adds the next call while the first pass is still running, the case
                // where a pass could pick up its own additions.
                g_PassLog.push_back("fromUpdate");
                Nuvra::GetDelayedCallManager().CallDelayed(&RecordDelayed, object->GetInstanceID(),
                                                    const_cast<char*>("fromFirstPass"), nullptr,
                                                    DelayedCallManager::kRunDynamicFrameRate, 0.0f, 0.0f);
            },
            behaviour->GetInstanceID(), nullptr, nullptr, DelayedCallManager::kRunDynamicFrameRate, 0.0f, 0.0f);
    };
    // Added after the first pass is over, so this call can join just the second one.
    behaviour->onLateUpdate = [&] { AddDelayed("fromLateUpdate", DelayedCallManager::kRunDynamicFrameRate); };
    Frame(0.02);

    const size_t fromUpdate = IndexOf("fromUpdate");
    // The neighbours on both sides show that the first pass ran this one call and nothing else.
    EXPECT_EQ(g_PassLog[fromUpdate - 1], "directorAfterUpdate");
    EXPECT_EQ(g_PassLog[fromUpdate + 1], "navigationAfterUpdate");
    const size_t secondPass = IndexOf("directorAfterLateUpdate") + 1;
    ASSERT_LT(secondPass + 2, g_PassLog.size());
    // Both waiting calls run in the order they were added, and `audioUpdate` behind them marks the
    // end of the pass.
    EXPECT_THAT(std::vector<std::string>(g_PassLog.begin() + long(secondPass), g_PassLog.begin() + long(secondPass) + 3),
                ElementsAre("fromFirstPass", "fromLateUpdate", "audioUpdate"));
}

TEST_F(PlayerLoopTest, TimeScaleZeroStopsFixedStepsUntilRestored)
{
    InstallAllRecorders();
    time.SetTimeScale(0.0f);
    Frame(0.02); // the nominal frame after the scale change may still step once
    g_PassLog.clear();
    Frame(0.04);
    // With no scaled time the hook runs in place of the fixed steps, once in the frame, while
    // update and late update go on as usual.
    EXPECT_EQ(Count("physicsTimeScaleZero").size(), 1u);
    EXPECT_TRUE(Count("F").empty());
    EXPECT_EQ(Count("U").size(), 1u);
    EXPECT_EQ(Count("L").size(), 1u);

    time.SetTimeScale(1.0f);
    Frame(0.02);
    // The first frame after the scale change is dropped from the log here too; the next one has to
    // give 0.04 / 0.02 = 2 fixed steps again.
    g_PassLog.clear();
    Frame(0.04);
    EXPECT_TRUE(Count("physicsTimeScaleZero").empty());
    EXPECT_EQ(Count("F").size(), 2u);
}

TEST_F(PlayerLoopTest, LostDeviceSkipsTheFrameAfterTheTimeUpdate)
{
    InstallAllRecorders();
    g_DeviceValid = false;
    const int32_t frames = time.GetFrameCount();
    Frame(0.04);
    // The frame is not presented: the cameras' intermediate renderers are dropped.
    EXPECT_THAT(g_PassLog, ElementsAre("vrFrameStart", "clearCameraIntermediateRenderers"));
    // The frame still counts: the clock is updated before the device is checked, so time does not
    // stand still while the device is lost.
    EXPECT_EQ(time.GetFrameCount(), frames + 1);
    ASSERT_EQ(g_Messages.size(), 1u);
    EXPECT_EQ(g_Messages[0].first, "Skipped frame because GfxDevice is in invalid state (device lost)");
    // A lost device is logged as a plain message, unlike the nested call, which is an error.
    EXPECT_EQ(g_Messages[0].second, kLogTypeLog);
    EXPECT_FALSE(IsInPlayerLoop());

    // A device that restores itself keeps the frame.
    g_PassLog.clear();
    g_Messages.clear();
    g_DeviceValid = false;
    // The assignment is also the return value: the handler makes the device valid and reports
    // success, so the loop carries on with the same frame.
    GetPlayerLoopServices().deviceHandleInvalidState = [] { return g_DeviceValid = true; };
    Frame(0.02);
    EXPECT_EQ(Count("U").size(), 1u);
    EXPECT_FALSE(Count("renderCameras").empty());
    EXPECT_TRUE(Count("clearCameraIntermediateRenderers").empty());
    EXPECT_TRUE(g_Messages.empty());
}

TEST_F(PlayerLoopTest, FrameTimeTakesTheSyncIntervalFromTheQualityLevel)
{
    Nuvra::QualitySettings quality(kMemBaseObject, kCreateObjectDefault);
    std::vector<Nuvra::QualitySetting> levels(1);
    levels[0].vSyncCount = 2;
    quality.SetLevels(levels);
    SetManagerInContext(ManagerContext::kQualitySettings, &quality);
    // At 60 Hz and a sync count of 2 the expected interval is 60 / 2 = 30.
    GetPlayerLoopServices().screenRefreshRate = [] { return 60.0f; };
    const int32_t frames = time.GetFrameCount();
    // Called directly instead of through a frame: it takes the sync setting and advances the frame
    // count by itself.
    UpdateFrameTime();
    EXPECT_EQ(time.GetSyncFrameInterval(), 30);
    EXPECT_EQ(time.GetFrameCount(), frames + 1);

    levels[0].vSyncCount = 0;
    quality.SetLevels(levels);
    UpdateFrameTime();
    // A sync count of 0 turns the interval off, even though the refresh rate is still 60.
    EXPECT_EQ(time.GetSyncFrameInterval(), 0);
    // `quality` is local to this test, and the fixture restores the slot only after it is gone, so
    // the slot is cleared here.
    SetManagerInContext(ManagerContext::kQualitySettings, nullptr);
}

// Does not use the fixture, so it saves and restores the services and the target rate itself.
TEST(PlayerLoopFrameRate, ComputeFrameRateCap)
{
    const PlayerLoopServices saved = GetPlayerLoopServices();
    const int32_t savedTarget = GetTargetFrameRate();
    // Static, so that the lambdas below can use them without a capture.
    static float s_Refresh;
    static int s_Forwarded;
    GetPlayerLoopServices().screenRefreshRate = [] { return s_Refresh; };
    GetPlayerLoopServices().targetFrameRateChanged = [](int rate) { s_Forwarded = rate; };
    // Without sync the target is the cap if it is usable: 30 gives 30, while -1, 0 and 5000 give
    // 1000. With sync the target is ignored and the cap is the refresh rate divided by the count:
    // 120 / 1 = 120 despite a target of 30. A refresh rate of 0 or below counts as 60, so a count
    // of 3 gives 20.
    struct Case
    {
        int32_t target;
        int vSyncCount;
        float refresh;
        float cap;
    } cases[] = {
        {-1, 0, 60.0f, 1000.0f}, {30, 0, 60.0f, 30.0f},  {0, 0, 60.0f, 1000.0f},  {5000, 0, 60.0f, 1000.0f},
        {-1, 2, 60.0f, 30.0f},   {-1, 1, 0.0f, 60.0f},   {-1, 3, -5.0f, 20.0f},   {30, 1, 120.0f, 120.0f},
    };
    for (const Case& c : cases)
    {
        s_Refresh = c.refresh;
        SetTargetFrameRate(c.target);
        // The target is stored and passed on unchanged, even -1 or 5000; the limits apply only
        // when the cap is computed.
        EXPECT_EQ(s_Forwarded, c.target);
        EXPECT_EQ(GetTargetFrameRate(), c.target);
        EXPECT_FLOAT_EQ(ComputeFrameRateCap(c.vSyncCount), c.cap)
            << "target " << c.target << " vSync " << c.vSyncCount << " refresh " << c.refresh;
    }
    // The services go back first, so restoring the target rate no longer calls the recording
    // lambda.
    SetPlayerLoopServices(saved);
    SetTargetFrameRate(savedTarget);
}
} // namespace
