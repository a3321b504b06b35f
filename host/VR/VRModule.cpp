/*
 * Owns the one VR device and decides when it is created, replaced and destroyed. A switch is first
 * recorded as a pending kind, then carried out at the start of a frame or directly on some scene
 * loads, so a device is not replaced by the request itself. After creation through
 * `CreateVRDevice` there is always a device, the null one if need be. The player-loop hooks that
 * drive a device's frame are set only for a device that initialised.
 */
#include "host/VR/VRModule.h"

#include "host/PlayerStartup.h"
#include "host/VR/VRDevice.h"
#include "host/VR/VREngineRenderServices.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/EngineCallbacks.h"
#include "engine/core/Objects/GlobalCallbacks.h"
#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/core/Objects/PlayerSettings.h"
#include "engine/core/Utilities/PlayerPrefs.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceCallbacks.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/core/Utilities/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>

namespace
{
// The owner; the engine's slot holds just the raw pointer, so the two must be changed together.
std::unique_ptr<VRDevice> gVRDevice;
bool gVRSwitchPending = false;
// Meaningful only while `gVRSwitchPending` is set. There is one place, so a later request replaces
// an earlier one.
int gVRPendingKind = 0;

bool VRSupported()
{
    // Settings that are not loaded yet count as no support.
    const Nuvra::PlayerSettings* settings = Nuvra::GetPlayerSettingsIfLoaded();
    return settings != nullptr && settings->virtualRealitySupported;
}

void PrepareVRFrame()
{
    if (gVRDevice != nullptr)
        gVRDevice->PrepareFrame();
}
void LateUpdateVR()
{
    if (gVRDevice != nullptr)
        gVRDevice->LateUpdate();
}
void EndVRFrame()
{
    if (gVRDevice != nullptr)
        gVRDevice->EndFrame();
}

void SetVRHooks(bool installed)
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.vrAfterLateUpdate = installed ? &PrepareVRFrame : nullptr;
    hooks.vrAfterLateUpdate2 = installed ? &LateUpdateVR : nullptr;
    hooks.vrEndOfFrame = installed ? &EndVRFrame : nullptr;
}

} // namespace

void InstallVRDevice(std::unique_ptr<VRDevice> device)
{
    gVRDevice = std::move(device);
    SetIVRDevice(gVRDevice.get());
}

int ChooseVRDeviceKind()
{
    if (CommandLineHasOption("runUnitTests"))
        return kVRDeviceNone;
    const Nuvra::PlayerSettings* settings = Nuvra::GetPlayerSettingsIfLoaded();
    std::string name = settings != nullptr && settings->virtualRealitySupported ? "oculus" : "none";
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // Stereo wins over the name chosen above. With the setting on and the preference missing, the
    // default 1 gives "stereo", hence kind 1; a stored 0 leaves "oculus" or "none".
    if (settings != nullptr && settings->m_Stereoscopic3D && PlayerPrefs::GetInt("Screenmanager Stereo 3D", 1) != 0)
        name = "stereo";
    for (int kind = kVRDeviceNone; kind <= kVRDeviceMorpheus; ++kind)
        if (name == VRDeviceKindName(kind))
            return kind;
    return kVRDeviceNone;
}

void DestroyVRDevice()
{
    // The hooks go first, so the player loop has no way left to call into the device. The slot is
    // emptied before the device is freed, so it does not point at a destroyed object.
    SetVRHooks(false);
    // A device may have left its own targets bound (eye textures, stereo targets).
    if (IsGfxDeviceCreated())
        GetGfxDevice().ReapplyRenderTargets();
    SetIVRDevice(nullptr);
    gVRDevice.reset();
}

void CreateVRDevice(int kind)
{
    DestroyVRDevice();
    std::unique_ptr<VRDevice> device;
    if (kind == kVRDeviceStereo)
        device = std::make_unique<VRDeviceStereo>();
    else if (kind == kVRDeviceSplit)
        device = std::make_unique<VRDeviceSplit>();
    else
    {
        // The null device gets no player-loop hooks and no log line.
        InstallVRDevice(std::make_unique<VRDeviceNull>());
        return;
    }
    // Installed before it is initialised, so `GetVRDevice` already returns it while `Initialize`
    // runs.
    InstallVRDevice(std::move(device));
    if (gVRDevice->Initialize())
    {
        printf_console("[VRDevice] Successfully created device %s.\n", VRDeviceKindName(kind));
        SetVRHooks(true);
        return;
    }
    printf_console("[VRDevice] Initialization of device %s failed.\n", VRDeviceKindName(kind));
    DestroyVRDevice();
    InstallVRDevice(std::make_unique<VRDeviceNull>());
}

VRDevice* GetVRDevice()
{
    return gVRDevice.get();
}

void VRPlayerPauseChanged(bool paused)
{
    if (gVRDevice != nullptr)
        gVRDevice->SetPaused(paused);
}

void RequestVRDeviceSwitch(int kind, bool force)
{
    if (!VRSupported())
    {
        ReportEngineMessage("Virtual Reality is not supported in this project. Enable Virtual Reality Supported in "
                            "Player Settings.",
                            0, "", 0, kLogError);
        return;
    }
    if (kind > kVRDeviceMorpheus)
        return;
    if (!force && gVRDevice != nullptr && gVRDevice->GetKind() == kind)
        return;
    // The work is left to `PerformPendingVRSwitch`, so the current device stays valid for the
    // caller.
    gVRSwitchPending = true;
    gVRPendingKind = kind;
}

bool IsVRDeviceSwitchPending()
{
    return gVRSwitchPending;
}

void PerformPendingVRSwitch()
{
    if (!gVRSwitchPending)
        return;
    // Both early returns keep the request pending; it is tried again at the next frame start.
    if (GetPlayerPauseState() == kPlayerPaused)
        return;
    if (IsGfxDeviceCreated() && GetGfxDevice().GetRenderer() == kGfxRendererNull)
        return;
    // The old device has to let go of its graphics resources while it still exists, since
    // `CreateVRDevice` destroys it.
    if (gVRDevice != nullptr)
    {
        gVRDevice->Deactivate();
        gVRDevice->OnGraphicsShutdown();
    }
    CreateVRDevice(gVRPendingKind);
    // Needs no null test, as `CreateVRDevice` leaves a device in every case. Graphics resources
    // come before activation.
    gVRDevice->OnGraphicsReady();
    gVRDevice->Activate();
    // Cleared last, so `IsVRDeviceSwitchPending` answers true throughout the switch.
    gVRSwitchPending = false;
}

void VRSceneLoaded(int loadMode)
{
    if (gVRDevice == nullptr)
        return;
    switch (loadMode)
    {
    case 0: gVRDevice->ApplyTracking(); break;
    case 3: gVRDevice->Deactivate(); break;
    case 2:
    case 4:
    {
        // An earlier request is dropped, as the kind is chosen afresh from the settings and
        // preference.
        gVRSwitchPending = false;
        const int kind = ChooseVRDeviceKind();
        // The second test also rebuilds a device of the right kind that is not ready, such as a
        // stereo device while the screen manager reports no stereoscopic 3D.
        if (kind != gVRDevice->GetKind() || (VRSupported() && !gVRDevice->IsReady()))
        {
            gVRSwitchPending = true;
            gVRPendingKind = kind;
            // If the player is paused this returns without switching, and the frame-start hook
            // finishes the job later.
            PerformPendingVRSwitch();
        }
        else
            gVRDevice->Activate();
        break;
    }
    default: break;
    }
}

namespace
{
void CreateChosenVRDevice()
{
    CreateVRDevice(ChooseVRDeviceKind());
}
void VRGraphicsReady()
{
    if (gVRDevice != nullptr)
        gVRDevice->OnGraphicsReady();
}
void VRGraphicsShutdown()
{
    if (gVRDevice != nullptr)
        gVRDevice->OnGraphicsShutdown();
}
void VRSceneLoadedHook(int32_t, PostLoadWakeQueue*, int32_t loadMode)
{
    VRSceneLoaded(loadMode);
}
} // namespace

void InstallVRModule()
{
    InstallVREngineRenderServices();
    // Set apart from `SetVRHooks`, so a switch away from the null device still works.
    GetPlayerLoopHooks().vrFrameStart = &PerformPendingVRSwitch;
    EngineCallbacks& engine = GetEngineCallbacks();
    // The graphics device does not exist yet at this point, so the VR device is told later,
    // through `VRGraphicsReady`.
    CallbackArray::RegisterOnce(engine.beforeGfxDeviceCreated(), &CreateChosenVRDevice);
    CallbackArray::RegisterOnce(engine.afterEngineGraphicsStart(), &VRGraphicsReady);
    CallbackArray::RegisterOnce(engine.beforeShutdown(), &VRGraphicsShutdown);
    CallbackArray::RegisterOnce(GetGfxDeviceCallbacks().BeforeDeviceTeardown(), &VRGraphicsShutdown);
    CallbackArray::RegisterOnce(GetGfxDeviceCallbacks().AfterDeviceRecreated(), &VRGraphicsReady);
    CallbackArray::RegisterOnce(engine.engineCleanupStart(), &DestroyVRDevice);
    // The cast hides the signature from the compiler: the parameters of `VRSceneLoadedHook` must
    // be kept in step by hand with what `sceneLoaded` passes.
    CallbackArray::RegisterOnce(GetGlobalCallbacks().sceneLoaded, reinterpret_cast<CallbackArray::Function>(&VRSceneLoadedHook));
}
