/*
 * Takes the engine from process start to process end on behalf of the host. Start-up runs in two
 * phases, first scripting and the engine core, then the graphics device, and a failure in either
 * prints its message and exits. The script registration callback and the rendering API are only
 * stored by their setters and read by the phase that follows, so they must be set before it. Each
 * frame step checks for a quit request and, when there is one, runs the same clean-up that the
 * host calls at termination.
 */
#include "host/PlayerEntryPoints.h"

#include "engine/serialize/DataFileFailures.h"

#include "host/GameCenter/GameCenterBridge.h"
#include "host/AssetCatalogFileSystemHandler.h"
#include "host/HardwareSurvey.h"
#include "host/web/WWWConnection.h"
#include "host/NuvraAppController.h"
#include "host/PlatformEvents.h"
#include "host/PlayerStartup.h"
#include "host/RenderSurfaceBridge.h"
#include "host/ScreenManagerIPhone.h"
#include "host/SensorsAndJoysticks.h"
#include "host/TouchInput.h"
#include "host/VR/VRModule.h"
#include "engine/core/Objects/PlayerLoopServices.h"
#include "engine/core/Objects/PlayerSettings.h"
#include "engine/gfx/ScreenManager.h"
#include "host/UI/OrientationSupport.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/ObjectRefusals.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Utilities/PathUtilities.h"
#include "engine/core/Utilities/PlayerPrefs.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceCreation.h"
#include "engine/scripting/MonoManager.h"
#include "engine/core/Utilities/CommandLine.h"
#include "engine/ui/UIClasses.h"
#include "platform/runtime/System/Net/WebTransfers.h"

#include <cstdlib>
#include <string>

const char* const kScriptingInitFailedText = "Trelox intialization failed";
const char* const kEngineInitFailedText = "engine intialization failed";
const char* const kGfxDeviceInitFailedText = "gfx device intialization failed";
const char* const kGfxInitFailedText = "gfx intialization failed";

namespace
{
// Null means that the player has no script classes of its own to register.
void (*gRegisterScripts)() = nullptr;
bool gPlayerStarted = false;
// OpenGL ES 3 unless the platform side chose otherwise.
int gRenderingApi = 3;

int HostRenderingApi()
{
    // Reads the variable at call time, so the device creation sees the last API that was set.
    return gRenderingApi;
}

[[noreturn]] void FailStartup(const char* message)
{
    printf_console("   %s\n", message);
    // Nothing started so far is shut down here; `PlayerCleanup` is not called.
    std::exit(1);
}
} // namespace

void PlayerSetupCommandLine(int argc, const char* const* argv)
{
    PlayerProcessSetup();
    InitCommandLine(argc, argv);
}

void SetPlayerScriptRegistration(void (*registerScripts)())
{
    gRegisterScripts = registerScripts;
}

void PlayerInitNoGraphics(const char* bundlePath)
{
    const std::string dataFolder = AppendPathName(bundlePath, "Data");
    const std::string managedFolder = AppendPathName(dataFolder, "Managed");
    // The runtime is given one argument, an empty string, and not the command line of the process.
    const char* const arguments[] = {""};
    // Zero is the failure result here, unlike the usual convention for status codes.
    if (InitializeScriptingRuntime(managedFolder.c_str(), managedFolder.c_str(), 1, arguments) == 0)
        FailStartup(kScriptingInitFailedText);
    InstallScriptHostHooks();
    // The UI system's script classes ("NuvraEngine.UI.dll") before the game's own.
    RegisterNuvraEngineUIClasses();
    if (gRegisterScripts != nullptr)
        gRegisterScripts();
    // Set as soon as scripting runs, before the engine start, so that a later clean-up includes
    // the engine shutdown.
    gPlayerStarted = true;
    InstallPlatformEventDelivery();
    InstallGameCenterBridge();
    InstallVRModule();
    MountAssetCatalogFileSystem();
    GetPlayerLoopServices().targetFrameRateChanged = &NotifyFramerateChange;
    if (!PlayerInitEngineNoGraphics(dataFolder.c_str(), bundlePath))
        FailStartup(kEngineInitFailedText);
    InstallScreenManagerIPhone();
    ScreenManager::SetRotationHook(&AttemptRotationToDeviceOrientation);
    InitAutoRotationFromPlayerSettings(GetScreenManager());
    // Without loaded player settings no default orientation is requested.
    if (const Nuvra::PlayerSettings* settings = Nuvra::GetPlayerSettingsIfLoaded())
        RequestDefaultOrientation(GetScreenManager(), settings->defaultScreenOrientation);
}

void PlayerSetRenderingApi(int api)
{
    gRenderingApi = api;
}

void PlayerInitGraphics()
{
    // Works on a copy of the current services: the entries not changed here keep their values, and
    // nothing takes effect until the copy is stored again. That must happen before the device is
    // created.
    GfxHostServices host = GetGfxHostServices();
    // The application controller's choice when it made one; else the API handed to the player.
    host.getRenderingApi = NuvraSelectedRenderingAPI() != 0 ? &NuvraSelectedRenderingAPI : &HostRenderingApi;
    InstallGLESHostFunctions(host);
    SetGfxHostServices(host);
    // A device that already exists is kept; creation is tried only when there is none.
    if (!IsGfxDeviceCreated() && !CreateGfxDevice())
        FailStartup(kGfxDeviceInitFailedText);
    NotifyGfxInited();
    InstallGfxDeviceServices();
    if (!PlayerInitEngineGraphics())
        FailStartup(kGfxInitFailedText);
    StartMotionSensors();
    InitTouchInput();
}

void PlayerLoadFirstScene()
{
    LoadFirstScene();
    // The scene loads without a device too; only the notice to the device is left out.
    if (IsGfxDeviceCreated())
        GetGfxDevice().AfterFirstSceneLoaded();
}

void PlayerLoopStep()
{
    PlayerLoop();
    // Looked up after the frame, so a quit request made during it ends the process in the same
    // step, once the frame is complete.
    const Nuvra::InputManager* input = Nuvra::GetInputManagerPtr();
    if (input != nullptr && input->GetShouldQuit())
    {
        PlayerCleanup();
        // The status is computed after the clean-up, so failures recorded while shutting down
        // count as well.
        std::exit(PlayerEndStatus());
    }
}

int PlayerEndStatus()
{
    // The conditional applies to the whole `&&`: the status is 0 only when both records are empty,
    // and one refused object is enough for 1.
    return GetDataFileFailures().empty() && GetRefusedObjectCount() == 0 ? 0 : 1;
}

void PlayerCleanup()
{
    if (gPlayerStarted)
    {
        // Cleared before the work starts, so a further call skips this block.
        gPlayerStarted = false;
        PlayerShutdown();
        ReleaseWWWConnections();
        // The scripts' web requests end with their threads, handles and resolvers before the
        // process does.
        if (!System::Net::AbortRunningTransfers(2000))
            printf_console("Web requests still running at quit: %d\n", System::Net::RunningTransferCount());
        ResetAllInput();
        ReleaseHardwareSurvey();
        UnmountAssetCatalogFileSystem();
    }
    // Outside the started check, because the device has its own existence test. It goes after the
    // engine shutdown.
    if (IsGfxDeviceCreated())
        DestroyGfxDevice();
    PlayerProcessTeardown();
}

void PlayerSetFocus(bool focused)
{
    SetPlayerFocus(focused);
}

void PlayerSetPaused(bool paused)
{
    SetPlayerPause(paused ? kPlayerPaused : kPlayerRunning);
    // Runs on pausing and on resuming alike. A mobile system may end a paused application without
    // another call, so the pause is the last sure moment to store values.
    PlayerPrefs::Sync();
}

bool PlayerIsPaused()
{
    return GetPlayerPauseState() == kPlayerPaused;
}
