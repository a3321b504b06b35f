/*
 * Takes the player process from its first engine call to its last, each stage relying on what the
 * one before it left behind. Process setup builds memory, files and runtime statics; the stage
 * without graphics finds the data file, creates the persistent manager and preloads managers; the
 * graphics stage checks the GPU and loads the rest. After that the first scene can load, and
 * pause, focus and quit events are passed on to managers and game objects. The event functions
 * test a manager context slot first, so a call that comes before the player data is loaded does
 * nothing. Shutdown goes through the layers in a fixed order, because quit handlers still need
 * scripts, managers and preferences.
 */
#include "host/PlayerStartup.h"

#include "host/EngineInitialization.h"
#include "host/HardwareSurvey.h"
#include "host/VR/VRModule.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/EngineCallbacks.h"
#include "engine/core/Objects/GameManager.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/SceneManager.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/FileUtilities.h"
#include "engine/core/Utilities/PathUtilities.h"
#include "engine/core/Utilities/PlayerPrefs.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/core/Utilities/StringUtilities.h"
#include "engine/core/Utilities/VersionString.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/gfx/shaders/GraphicsApiRequirements.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/RuntimeInitializeOnLoadManager.h"
#include "engine/serialize/PathNamePersistentManager.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/PostLoadWakeQueue.h"
#include "engine/serialize/assets/BuildSettings.h"
#include "engine/serialize/assets/CachingManager.h"
#include "engine/serialize/assets/GlobalManagers.h"
#include "engine/serialize/assets/PreloadManager.h"
#include "engine/serialize/files/MemoryFileSystem.h"

#include <string>
#include <unistd.h>

const char* const kPlayerDataFileName = "mainData";

namespace
{
constexpr const char* kSharedAssetsFileName = "sharedassets0.assets";
constexpr const char* kDefaultResourcesKey = "library/nuvra default resources";
constexpr const char* kBuiltinExtraPath = "Resources/nuvra_builtin_extra";
constexpr size_t kMaxCurrentDirectoryLength = 1040;
constexpr int kFirstSceneRequestKind = 2;

// Set between setup and teardown. Both functions test it first, so a repeated call returns at
// once, and setup can run again after a teardown.
bool gEngineProcessInitialized = false;
int32_t gPlayerPauseState = kPlayerRunning;
int gFocusMessagesEnabled = -1; // -1 until first asked

bool FocusMessagesEnabled()
{
    // The answer is worked out once and kept for the process. Missing build settings would be kept
    // as "no", so SetPlayerFocus asks only after it has seen the build settings slot filled. The
    // comparison is strict: data made with exactly 2.6.1f3 gets no focus messages.
    if (gFocusMessagesEnabled < 0)
    {
        const Nuvra::BuildSettings* settings = Nuvra::GetBuildSettings();
        gFocusMessagesEnabled = settings != nullptr && settings->GetVersionNumber() > VersionStringToNumber("2.6.1f3");
    }
    return gFocusMessagesEnabled == 1;
}

// Names the player data file when its global managers could not be read: its open error, or
// that it opened but holds no usable managers.
void ReportPlayerDataFailure()
{
    std::string error = GetPersistentManager().GetLoadErrorMessage(kPlayerDataFileName);
    if (error.empty())
        error = Format("The global game managers in '%s' could not be read.", kPlayerDataFileName);
    NUVRA_ERROR_MSG(error.c_str());
}

// An empty folder leaves the current directory alone. A failed change is printed and start-up goes
// on; relative names such as "mainData" then resolve against the old directory.
void SetCurrentDirectoryForRelativePaths(const char* folder)
{
    std::string path(folder);
    if (path.size() > kMaxCurrentDirectoryLength)
        path.resize(kMaxCurrentDirectoryLength);
    if (!path.empty() && chdir(path.c_str()) != 0)
        printf_console("Could not change the current directory to %s\n", path.c_str());
}
} // namespace

void PlayerProcessSetup()
{
    if (gEngineProcessInitialized)
        return;
    // The thread that makes this call becomes the main thread, and this is recorded before any
    // subsystem is created.
    RecordMainThreadID();
    gEngineProcessInitialized = true;
    GetMemoryManager().ThreadInitialize();
    // The factory is installed before the file system is created, and the runtime statics come
    // last, when memory and files are ready for them.
    InstallMemoryFileSystemFactory();
    CreateFileSystem();
    InstallBuiltinShaderNameTables();
    SetCacheLibraryFolder(DefaultCacheLibraryFolder());
    InitializeRuntimeStatics();
}

void PlayerProcessTeardown()
{
    if (!gEngineProcessInitialized)
        return;
    gEngineProcessInitialized = false;
    // Undoes the setup in reverse: statics go while the file system and allocator still exist,
    // then the file system, and the thread's allocator state last.
    DestroyRuntimeStatics();
    DestroyFileSystem();
    GetMemoryManager().FrameMaintenance(true);
    GetMemoryManager().ThreadCleanup();
}

bool PlayerInitEngineNoGraphics(const char* dataFolder, const char* applicationFolder)
{
    // The test uses the full path because the current directory has not changed yet. From the
    // change below onwards, the bare name "mainData" is enough, and the preload relies on that.
    if (!IsFileCreated(AppendPathName(dataFolder, kPlayerDataFileName)))
    {
        printf_console("No mainData file was found, quitting player!\n");
        return false;
    }
    // Must come before SetupDefaultResourcePaths, which registers its remaps with this manager.
    CreatePathNamePersistentManager();
    SetCurrentDirectoryForRelativePaths(dataFolder);
    SetupDefaultResourcePaths(applicationFolder);
    if (!InitializeEngine())
    {
        printf_console("PlayerInitEngineNoGraphics: InitializeEngine failed\n");
        return false;
    }
    const std::string errors = PreloadGlobalManagers(kPlayerDataFileName);
    if (!errors.empty())
    {
        // Two texts are reported: the reason the data file could not be used as an error, then the
        // preload's own error text on the console.
        ReportPlayerDataFailure();
        printf_console("PlayerInitEngineNoGraphics settings: %s\n", errors.c_str());
        return false;
    }
    // Callbacks run only after a preload without errors, so they can count on the preloaded
    // managers.
    GetEngineCallbacks().afterGlobalManagersPreloaded().Invoke();
    return true;
}

void SetupDefaultResourcePaths(const char* applicationFolder)
{
    PersistentManager& manager = GetPersistentManager();
    // With an application folder "/app", the default resources key leads to "/app/Data/nuvra
    // default resources", whatever the current directory is.
    manager.SetPathRemap(kDefaultResourcesKey,
                         AppendPathName(applicationFolder, "Data/nuvra default resources").c_str());
    // The key is the lower-case form of the path and the target keeps its capital "R", which
    // matters on a case-sensitive file system. The target is relative, so it is found through the
    // data folder set as the current directory.
    manager.SetPathRemap(ToLowerASCIIText(kBuiltinExtraPath).c_str(), kBuiltinExtraPath);
}

bool PlayerInitEngineGraphics()
{
    if (!InitializeEngineGraphics())
    {
        printf_console("PlayerInitEngineGraphics: InitializeEngineGraphics failed\n");
        return false;
    }
    // The GPU is checked before the remaining managers are loaded, so an unsupported device ends
    // start-up without that work.
    const std::string unsupported = CheckGraphicsApiRequirements(GetGraphicsCaps());
    if (!unsupported.empty())
    {
        printf_console("PlayerInitEngineGraphics: GPU not supported; %s\n", unsupported.c_str());
        return false;
    }
    const std::string errors = PlayerLoadGlobalManagers(kPlayerDataFileName);
    if (!errors.empty())
    {
        ReportPlayerDataFailure();
        printf_console("PlayerInitEngineGraphics: %s\n", errors.c_str());
        return false;
    }
    // The graphics device exists: the once-per-installation survey may go out.
    SendHardwareSurvey();
    return true;
}

void LoadFirstScene()
{
    // Must outlive RefreshManagerContext, which is handed the queue by reference.
    PostLoadWakeQueue queue(kMemTempAlloc);
    RefreshManagerContext(queue);
    auto* loadMethods = static_cast<Nuvra::RuntimeInitializeOnLoadManager*>(
        GetManagerPtrFromContext(ManagerContext::kRuntimeInitializeOnLoadManager));
    if (loadMethods != nullptr)
        loadMethods->ExecuteInitializeOnLoad(true);
    LoadFirstSceneFiles(false);
    // Looked up again instead of reusing the pointer from before the load, since loading can
    // change what the context slot holds. True above selects the methods that run before the
    // scene, false those that run after it.
    loadMethods = static_cast<Nuvra::RuntimeInitializeOnLoadManager*>(
        GetManagerPtrFromContext(ManagerContext::kRuntimeInitializeOnLoadManager));
    if (loadMethods != nullptr)
        loadMethods->ExecuteInitializeOnLoad(false);
}

AsyncOperation* LoadFirstSceneFiles(bool asynchronous)
{
    // Objects kept across scene loads are cleared and the time is reset before either kind of
    // load, so the first scene starts from a fresh state.
    GetSceneManager().ClearDontDestroyOnLoad();
    if (Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr())
        time->ResetTime(true);
    if (!asynchronous)
    {
        GetSceneManager().LoadSceneSync(kPlayerDataFileName, kSharedAssetsFileName, 0, kFirstSceneRequestKind);
        return nullptr;
    }
    SceneRecord* scene = nullptr;
    return GetSceneManager().RequestSceneLoad(kPlayerDataFileName, kSharedAssetsFileName, 0,
                                              kFirstSceneRequestKind, false, &scene);
}

void SetPlayerPause(int32_t state)
{
    if (state == gPlayerPauseState)
        return;
    // Returning here leaves the stored state unchanged, so the same request still takes effect
    // when it is repeated once build settings exist.
    if (!IsManagerContextSlotSet(ManagerContext::kBuildSettings))
        return;
    // Runs on pausing and on resuming, so that the time spent paused does not show up as one long
    // frame.
    if (Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr())
        time->ResetDeltaAfterPause();
    if (state != kPlayerPaused && state != kPlayerRunning)
        return;
    gPlayerPauseState = state;
    VRPlayerPauseChanged(state == kPlayerPaused);
}

int32_t GetPlayerPauseState()
{
    return gPlayerPauseState;
}

void SetPlayerFocus(bool focused)
{
    if (!IsManagerContextSlotSet(ManagerContext::kBuildSettings))
        return;
    if (!FocusMessagesEnabled())
        return;
    MessageData data = MessageData::FromBool(kMessageArgumentBool, focused);
    Nuvra::SendMessageToAllActiveGameObjects(kOnApplicationFocus, data);
}

void NotifyQuit()
{
    if (!IsManagerContextSlotSet(ManagerContext::kPlayerSettings))
        return;
    // Set before the messages go out, so a script's quit handler already sees the request.
    if (Nuvra::InputManager* input = Nuvra::GetInputManagerPtr())
        input->SetShouldQuit(true);
    MessageData none;
    Nuvra::SendMessageToAllActiveGameObjects(kOnApplicationQuit, none);
    // Either slot may be empty; a manager that is present is told after the scripts have had their
    // quit message.
    for (int slot : {int(ManagerContext::kNetworkManager), int(ManagerContext::kMasterServerInterface)})
    {
        if (auto* manager = static_cast<Nuvra::GameManager*>(GetManagerPtrFromContext(slot)))
            manager->NetworkOnQuit();
    }
    if (PreloadManager* preload = GetPreloadManagerPtr())
        preload->Stop();
}

void PlayerShutdown()
{
    // Written directly instead of through SetPlayerPause, so the time manager and VR module get no
    // pause call during shutdown.
    gPlayerPauseState = kPlayerPaused;
    NotifyQuit();
    GetEngineCallbacks().beforeShutdown().Invoke();
    DeletePreloadManager();
    // Saved after the quit messages, so values that scripts set in their quit handlers are
    // included, and before the engine goes down. Without an installed store there is nothing to
    // write.
    if (PlayerPrefs::GetStore() != nullptr)
        PlayerPrefs::Sync();
    ShutdownEngine();
    // The runtime is shut down only if it was started, so shutdown also works after a start-up
    // that stopped early; the persistent manager is tested for the same reason.
    if (GetScriptingRuntimeStartInfo().started)
        ShutdownScriptingRuntime();
    if (GetPersistentManagerPtr() != nullptr)
        DeletePersistentManager();
}
