/*
 * Runs one engine frame as a fixed sequence of direct calls, module hooks and host services.
 * `PlayerLoop` guards against nesting, updates the time and checks the device, then `RunFrame`
 * does the simulation passes, rendering, presentation and clean-up. Durations gather in `gTimings`
 * through scoped timers until `PresentFrame` copies them to `gPresentedTimings` and clears them.
 * Later steps build on the results of earlier ones, so moving a call changes what the hooks after
 * it see.
 */
#include "engine/core/Objects/PlayerLoop.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/BehaviourManager.h"
#include "engine/core/Objects/DelayedCallManager.h"
#include "engine/core/Objects/FixedBehaviourManager.h"
#include "engine/core/Objects/GameManager.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/LateBehaviourManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/core/Objects/PlayerLoopServices.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/UpdateManager.h"
#include "engine/core/Utilities/DeferredMainThreadCall.h"
#include "engine/core/Utilities/PlatformInfo.h"

#include <cmath>

namespace
{
constinit bool gInPlayerLoop = false;
// Values of 0 or less set no target: `ComputeFrameRateCap` then answers 1000.
constinit int32_t gTargetFrameRate = -1;
constinit PlayerLoopTimings gTimings{};
constinit PlayerLoopTimings gPresentedTimings{};

constexpr float kMaximumFrameRate = 1000.0f;
constexpr int kRenderTexturePoolFrameLimit = 15;

void Call(PlayerLoopServices::Step step)
{
    if (step != nullptr)
        step();
}

bool DeviceIsValidState()
{
    // A host without this service counts as having a valid device, so its frames are not skipped.
    const PlayerLoopServices& services = GetPlayerLoopServices();
    return services.deviceIsValidState == nullptr || services.deviceIsValidState();
}

bool DeviceHandleInvalidState()
{
    // An unset handler counts as a failed recovery, which makes `RenderFrame` give up instead of
    // asking again.
    const PlayerLoopServices& services = GetPlayerLoopServices();
    return services.deviceHandleInvalidState != nullptr && services.deviceHandleInvalidState();
}

// Adds the ticks since construction to one timing field.
class ScopedTiming
{
public:
    explicit ScopedTiming(uint64_t& field) : m_Field(field), m_Start(GetPlatformTicks()) {}
    // Adding instead of assigning lets several scopes share one field, as the update and
    // late-update blocks do with `behaviourTime`.
    ~ScopedTiming() { m_Field += GetPlatformTicks() - m_Start; }
    ScopedTiming(const ScopedTiming&) = delete;
    ScopedTiming& operator=(const ScopedTiming&) = delete;

private:
    uint64_t& m_Field;
    uint64_t m_Start;
};

void RunDelayedCalls(int mask)
{
    Nuvra::DelayedCallManager* calls = Nuvra::GetDelayedCallManagerPtr();
    if (calls == nullptr)
        return;
    ScopedTiming timing(gTimings.delayedCallTime);
    calls->Update(mask);
}

void NetworkUpdate(int slot)
{
    // The cast yields null for an empty slot and for a manager of another type, so both are
    // skipped.
    if (auto* manager = dynamic_cast<Nuvra::GameManager*>(GetManagerPtrFromContext(slot)))
        manager->NetworkUpdate();
}

void RunFixedSteps(const PlayerLoopHooks& hooks, const PlayerLoopServices& services)
{
    // Each pass of the loop runs one fixed step for as long as `StepFixedTime` answers true. A
    // frame may have no step at all; `physicsBeforeFirstFixedStep` is then not called, while the
    // after-steps hooks in `RunFrame` still are. With three steps that hook runs once and the
    // others three times.
    Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr();
    int32_t step = 0;
    while (time != nullptr && time->StepFixedTime())
    {
        CallPlayerLoopHook(hooks.directorFixedStepBegin);
        if (step == 0)
            CallPlayerLoopHook(hooks.physicsBeforeFirstFixedStep);
        Call(services.audioFixedUpdate);
        {
            ScopedTiming timing(gTimings.fixedBehaviourTime);
            Nuvra::GetFixedBehaviourManager().Update();
            CallPlayerLoopHook(hooks.directorFixedUpdate);
        }
        {
            ScopedTiming timing(gTimings.animationTime);
            CallPlayerLoopHook(hooks.animationUpdate);
        }
        {
            ScopedTiming timing(gTimings.physicsTime);
            CallPlayerLoopHook(hooks.physicsFixedStep);
            CallPlayerLoopHook(hooks.physics2DFixedStep);
        }
        CallPlayerLoopHook(hooks.directorAfterFixedStep);
        RunDelayedCalls(Nuvra::DelayedCallManager::kRunFixedFrameRate);
        ++step;
    }
    // Assigned, unlike the durations, which are added up.
    gTimings.fixedStepCount = step;
}

// Everything after the recursion guard and the device check; the caller clears the guard.
void RunFrame(const PlayerLoopHooks& hooks, const PlayerLoopServices& services)
{
    CallPlayerLoopHook(hooks.cloudServicesFrameStart);
    UpdateMouseInsideWindow();

    Call(services.updateWebStreams);
    Call(services.integratePreloadedObjects);
    Call(services.applyPendingRendererChanges);
    if (services.renderTexturePoolFrameMaintenance != nullptr)
        services.renderTexturePoolFrameMaintenance(kRenderTexturePoolFrameLimit);
    CallPlayerLoopHook(hooks.textFrameStart);
    CallPlayerLoopHook(hooks.canvasRefresh);

    Nuvra::InputManager* input = Nuvra::GetInputManagerPtr();
    Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr();
    // Without a time manager the input is processed with a delta of 0.
    if (input != nullptr)
        input->ProcessFrameInput(time != nullptr ? time->GetDeltaTime() : 0.0f);

    RunDelayedCalls(Nuvra::DelayedCallManager::kRunStartupFrame);

    // The tolerance treats a tiny scale as a stopped clock: 0.0000005 calls the hook, 0.001 does
    // not.
    if (time != nullptr && std::fabs(time->GetTimeScale()) <= 0.000001f)
        CallPlayerLoopHook(hooks.physicsTimeScaleZero);

    Call(services.dispatchPendingPlatformEvents);
    ExecuteDeferredMainThreadCalls();

    CallPlayerLoopHook(hooks.directorBeforeFixedSteps);
    RunFixedSteps(hooks, services);
    CallPlayerLoopHook(hooks.physicsAfterFixedSteps);
    CallPlayerLoopHook(hooks.physics2DAfterFixedSteps);

    // Remembered before the GUI hook and the later passes can switch text input on. If it is off
    // here and on after `EndFrame`, the input state is reset near the end of the frame; if it is
    // already on here, no reset follows.
    const bool textFieldInputBefore = input != nullptr && input->GetTextFieldInput();
    CallPlayerLoopHook(hooks.imguiAfterFixedSteps);

    if (services.usesOnMouseEvents != nullptr && services.usesOnMouseEvents())
        Call(services.sendMouseEvents);

    CallPlayerLoopHook(hooks.navigationBeforeUpdate);
    CallPlayerLoopHook(hooks.windUpdate);
    {
        ScopedTiming timing(gTimings.behaviourTime);
        Nuvra::GetBehaviourManager().Update();
        CallPlayerLoopHook(hooks.directorAfterUpdate);
    }
    RunDelayedCalls(Nuvra::DelayedCallManager::kRunDynamicFrameRate);
    CallPlayerLoopHook(hooks.navigationAfterUpdate);

    {
        ScopedTiming timing(gTimings.animationTime);
        CallPlayerLoopHook(hooks.directorBeforeAnimation);
        CallPlayerLoopHook(hooks.animationUpdate);
        CallPlayerLoopHook(hooks.directorAfterAnimation);
    }
    NetworkUpdate(ManagerContext::kNetworkManager);
    NetworkUpdate(ManagerContext::kMasterServerInterface);
    Call(services.networkingFrameUpdate);

    CallPlayerLoopHook(hooks.particlesBeginUpdate);
    {
        ScopedTiming timing(gTimings.behaviourTime);
        Nuvra::GetLateBehaviourManager().Update();
        CallPlayerLoopHook(hooks.canvasRefresh);
        CallPlayerLoopHook(hooks.canvasAfterLateUpdate);
        CallPlayerLoopHook(hooks.canvasWillRender);
        CallPlayerLoopHook(hooks.vrAfterLateUpdate);
        CallPlayerLoopHook(hooks.vrAfterLateUpdate2);
        CallPlayerLoopHook(hooks.directorAfterLateUpdate);
    }
    // This mask has already run once after the update pass, so the delayed calls are updated twice
    // with it in each frame.
    RunDelayedCalls(Nuvra::DelayedCallManager::kRunDynamicFrameRate);

    Call(services.audioUpdate);
    CallPlayerLoopHook(hooks.legacyParticlesUpdate);
    // The hook is tested first, so the device is asked for its state only when there is something
    // to run.
    if (hooks.physicsBeforeRender != nullptr && DeviceIsValidState())
        hooks.physicsBeforeRender();
    CallPlayerLoopHook(hooks.particlesEndUpdate);
    Call(services.proceduralMaterialsUpdate);
    Call(services.updateAllRenderers);
    CallPlayerLoopHook(hooks.giUpdate);
    if (services.updateSkinnedMeshes != nullptr && DeviceIsValidState())
    {
        ScopedTiming timing(gTimings.skinningTime);
        services.updateSkinnedMeshes();
    }
    Call(services.deliverNativeSendMessages);
    Nuvra::GetUpdateManager().Update();
    // The state is asked again at each of these points, because a device can be lost in the middle
    // of a frame. Only the steps that depend on it are skipped and the frame goes on.
    if (DeviceIsValidState())
    {
        Call(services.updateVideoTextures);
        CallPlayerLoopHook(hooks.directorAfterRender);
    }
    CallPlayerLoopHook(hooks.canvasAfterUpdateManager);
    if (JobScheduler* scheduler = GetJobScheduler())
        scheduler->ExecuteMainThreadJob();
    CallPlayerLoopHook(hooks.canvasAfterJobs);

    {
        // `PresentFrame` clears the timings, this field included; the time of this block is
        // what is left in it afterwards.
        ScopedTiming timing(gTimings.renderTime);
        // The calls below run even when `RenderFrame` returned early on an invalid device. The
        // end-of-frame delayed calls are timed twice, in `delayedCallTime` and as part of this
        // block.
        RenderFrame();
        EndOfFrameCallbacks();
        Call(services.deviceEndFrame);
        PresentFrame();
    }

    Call(services.rendererSceneEndOfFrame);
    Call(services.applyPendingResolution);

    if (input != nullptr)
        input->EndFrame();
    Call(services.discardGUIEvents);
    Call(services.releaseQueuedShaderData);
    if (input != nullptr && !textFieldInputBefore && input->GetTextFieldInput())
        input->ResetInputState();

    GetMemoryManager().FrameMaintenance(false);
    Call(services.runManagedFinalizers);
    Call(services.deliverGameCenterCallback);

    Call(services.deviceDynamicBufferFrameEnd);
    Call(services.deviceResetFrameStats);
}
} // namespace

void PlayerLoop()
{
    // The guard comes before the time update, so that a refused nested call leaves the clocks of
    // the running frame alone.
    if (gInPlayerLoop)
    {
        NUVRA_ERROR_MSG("PlayerLoop called recursively!");
        return;
    }
    gInPlayerLoop = true;
    UpdateFrameTime();

    const PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    const PlayerLoopServices& services = GetPlayerLoopServices();
    CallPlayerLoopHook(hooks.vrFrameStart);

    // Recovery is tried only when the device is invalid, and a successful one lets the frame run.
    // The time manager has been updated by now, so a skipped frame still counts for the clocks.
    if (!DeviceIsValidState() && !DeviceHandleInvalidState())
    {
        NUVRA_LOG_MSG("Skipped frame because GfxDevice is in invalid state (device lost)");
        // A frame that ends without presenting: no camera drew its intermediate renderers.
        Call(services.clearCameraIntermediateRenderers);
    }
    else
    {
        RunFrame(hooks, services);
    }

    // Both branches must reach this line: a return added above it without clearing the flag would
    // make every later call look nested.
    gInPlayerLoop = false;
}

bool IsInPlayerLoop()
{
    return gInPlayerLoop;
}

namespace
{
bool gWorldPlaying = true;
}

bool IsWorldPlaying()
{
    return gWorldPlaying;
}

void SetIsWorldPlaying(bool playing)
{
    gWorldPlaying = playing;
}

void UpdateFrameTime()
{
    int vSyncCount = 0;
    const Nuvra::QualitySettings* quality = Nuvra::GetQualitySettingsIfLoaded();
    // The index is checked against the level list before the level is read. Missing settings or an
    // index out of range leave the count at 0, which means no vertical sync.
    if (quality != nullptr && quality->GetCurrentIndex() >= 0 && quality->GetCurrentIndex() < quality->GetLevelCount())
        vSyncCount = quality->GetCurrentLevel().vSyncCount;

    const float rate = ComputeFrameRateCap(vSyncCount);
    Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr();
    if (time == nullptr)
        return;
    // Only a cap that comes from vertical sync is stored, with its fraction cut off: 59.94 becomes
    // 59. With a count of 0 the interval is 0, whatever the target frame rate.
    time->SetSyncFrameInterval(vSyncCount >= 1 ? int32_t(rate) : 0);
    time->Update();
}

float ComputeFrameRateCap(int vSyncCount)
{
    float rate;
    if (vSyncCount >= 1)
    {
        const PlayerLoopServices& services = GetPlayerLoopServices();
        float refresh = services.screenRefreshRate != nullptr ? services.screenRefreshRate() : 0.0f;
        // The negated comparison also catches NaN. With the fallback of 60, a count of 2 gives a
        // rate of 30.
        if (!(refresh > 0.0f))
            refresh = 60.0f;
        rate = refresh / float(vSyncCount);
    }
    else
    {
        rate = float(gTargetFrameRate);
    }
    // The default target of -1 becomes 1000, and so does 2000, while 144 stays as it is.
    if (!(rate > 0.0f) || rate > kMaximumFrameRate)
        rate = kMaximumFrameRate;
    return rate;
}

void UpdateMouseInsideWindow()
{
    const PlayerLoopServices& services = GetPlayerLoopServices();
    const Nuvra::InputManager* input = Nuvra::GetInputManagerPtr();
    if (services.setMouseInsideWindow == nullptr || input == nullptr)
        return;
    const float x = input->mousePosition[0];
    const float y = input->mousePosition[1];
    // An unset size service gives 0. The far edges belong to the window: with a width of 800, x =
    // 800 is still inside.
    const float w = services.screenWidth != nullptr ? float(services.screenWidth()) : 0.0f;
    const float h = services.screenHeight != nullptr ? float(services.screenHeight()) : 0.0f;
    services.setMouseInsideWindow(x >= 0.0f && y >= 0.0f && x <= w && y <= h);
}

void RenderFrame()
{
    const PlayerLoopServices& services = GetPlayerLoopServices();
    // After a recovery reported as successful the state is checked again, so the cameras are
    // rendered only once the device says it is valid.
    while (!DeviceIsValidState())
    {
        if (!DeviceHandleInvalidState())
        {
            NUVRA_LOG_MSG("Skipped rendering frame because GfxDevice is in invalid state (device lost)");
            return;
        }
    }
    Call(services.renderCameras);
    Call(services.processShaderFallbacks);
    // The device may already be inside a frame after the camera pass, and a second begin must then
    // be avoided. An unset query counts as being outside.
    if (services.deviceBeginFrame != nullptr && !(services.deviceIsInsideFrame != nullptr && services.deviceIsInsideFrame()))
        services.deviceBeginFrame();
    CallPlayerLoopHook(GetPlayerLoopHooks().canvasRenderOverlays);
    RenderGUIOverlay();
    Call(services.deviceFinishFrame);
}

void RenderGUIOverlay()
{
    const PlayerLoopServices& services = GetPlayerLoopServices();
    // Both services are needed: with only one of them the setting could not be read and put back,
    // so it is left untouched.
    const bool switchSRGB = services.deviceGetSRGBWrite != nullptr && services.deviceSetSRGBWrite != nullptr;
    const bool saved = switchSRGB && services.deviceGetSRGBWrite();
    if (switchSRGB)
        services.deviceSetSRGBWrite(false);
    CallPlayerLoopHook(GetPlayerLoopHooks().imguiRenderOverlay);
    if (switchSRGB)
        services.deviceSetSRGBWrite(saved);
}

void PresentFrame()
{
    const PlayerLoopServices& services = GetPlayerLoopServices();
    if (services.deviceFrameComplete != nullptr)
        services.deviceFrameComplete(0);
    // In a frame run by `RunFrame` the render block is still being timed here. The copied
    // `renderTime` is therefore that of the previous frame, which its timer added after the reset
    // below.
    SetPresentedLoopTimings(gTimings);
    Call(services.devicePresent);
    gTimings = PlayerLoopTimings{};
}

void EndOfFrameCallbacks()
{
    RunDelayedCalls(Nuvra::DelayedCallManager::kEndOfFrame);
    CallPlayerLoopHook(GetPlayerLoopHooks().vrEndOfFrame);
}

int32_t GetTargetFrameRate()
{
    return gTargetFrameRate;
}

void SetTargetFrameRate(int32_t targetFrameRate)
{
    // Stored before the callback, so that a callback reading `GetTargetFrameRate` sees the new
    // value. The host is told even when the value has not changed.
    gTargetFrameRate = targetFrameRate;
    if (auto changed = GetPlayerLoopServices().targetFrameRateChanged)
        changed(targetFrameRate);
}

PlayerLoopTimings& GetPlayerLoopTimings()
{
    // Callers get the live record itself, and whatever they add to it is cleared by the next
    // `PresentFrame`.
    return gTimings;
}

const PlayerLoopTimings& GetPresentedLoopTimings()
{
    return gPresentedTimings;
}

void SetPresentedLoopTimings(const PlayerLoopTimings& timings)
{
    gPresentedTimings = timings;
}
