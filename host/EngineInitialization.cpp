/*
 * Brings the engine up in two stages and takes it down again. The first stage registers classes,
 * creates the shared services, installs the modules and runs their start hooks, then adds the
 * scripting layer with its internal calls. The graphics stage follows it, running the class
 * post-initialisation hooks, registering the built-in resources and announcing that graphics have
 * started. Shutdown finishes pending output, destroys the objects while their classes are still
 * registered, and then removes modules and services. Three file-level flags carry what has been
 * done from one stage to the next.
 */
#include "host/EngineInitialization.h"

#include "engine/core/Objects/EngineCallbacks.h"

#include "host/FontHostServices.h"
#include "host/ServicesSettings.h"
#include "host/Video/CameraCapture.h"
#include "engine/modules/audio/AudioModule.h"
#include "engine/gfx/textures/WebCamDevices.h"
#include "engine/ui/imgui/BuiltinTexture2D.h"
#include "engine/ui/imgui/GUIText.h"
#include "engine/ui/imgui/IMGUIModule.h"
#include "engine/core/Files/AsyncReadManager.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/BatchDelete.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/EngineCallbacks.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Threads/Thread.h"
#include "engine/gfx/ScreenshotCapture.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/GraphicsSettings.h"
#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/effects/SkyboxDrawing.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/modules/animation/AnimationClassRegistration.h"
#include "engine/modules/animation/QuorvinAnimation.h"
#include "engine/modules/navigation/NavigationClassRegistration.h"
#include "engine/modules/network/NetworkBindings.h"
#include "engine/modules/network/NetworkClassRegistration.h"
#include "engine/modules/particles/ParticlesClassRegistration.h"
#include "engine/modules/particles/ParticleSystemBindings.h"
#include "engine/modules/particles/ParticlesModule.h"
#include "engine/modules/particles/legacy/LegacyParticles.h"
#include "engine/modules/physics/PhysicsBindings.h"
#include "engine/modules/physics/PhysicsClassRegistration.h"
#include "engine/modules/physics/TerrainCollider.h"
#include "engine/modules/physics2d/Physics2DManager.h"
#include "engine/modules/terrain/TerrainBindings.h"
#include "engine/modules/terrain/TerrainManager.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/scripting/StaticModules.h"
#include "engine/serialize/assets/BuiltinResourceManager.h"
#include "engine/serialize/assets/DestroyAllObjects.h"
#include "engine/serialize/assets/SceneLoadHooks.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "engine/gfx/lighting/gi/EnlightenRuntimeManager.h"
#include "engine/ui/text/TextRenderingModule.h"
#include "platform/ios/ScriptedInput.h"

#include <string>

const char* const kEngineVersionText = "5.2.5f1";

namespace
{
// True between a completed graphics start and the graphics shutdown; the shutdown tests it so that
// a repeated call does nothing.
bool gGraphicsInitialized = false;
// Set at the first graphics start and not cleared by shutdown, so the body of the graphics
// initialisation runs at most once in a process.
bool gGraphicsEverInitialized = false;
// Records that the job scheduler was created here. One that already existed is used but left alone
// by the shutdown.
bool gOwnsJobScheduler = false;

// The scenario's "screenshot <file name>" lines: the request scripts make through
// Application.CaptureScreenshot, reported once the writer has stored the file.
void RequestScriptedScreenshot(const std::string& fileName)
{
    Nuvra::RequestScreenshot(fileName, 0, true);
}
} // namespace

bool InitializeEngine()
{
    // Done before the next call starts a thread, while start-up is still on the calling thread
    // alone.
    RecordMainThreadID();
    StartBatchDeleteThread();
    // The registrations from here down to the animation classes come before
    // InitializeClassRegistry, so the registry is initialised with these classes already known to
    // it. A class callback added after that call would miss this step.
    RegisterAllClasses();
    RegisterGfxClassCallbacks();
    RegisterServicesClassCallbacks();
    RegisterTextRenderingClasses();
    RegisterAudioClassCallbacks();
    TextRenderingPrivate::RegisterGUITextClasses();
    RegisterCanvasClassCallbacks();
    RegisterPhysicsClassCallbacks();
    RegisterTerrainPhysicsModule();
    RegisterNavigationClassCallbacks();
    RegisterNetworkClassCallbacks();
    RegisterParticlesClassCallbacks();
    RegisterPhysics2DModule();
    Nuvra::RegisterTerrainModule();
    RegisterAnimationModuleClasses();
    InitializeClassRegistry();
    // Keeps a manager that is already in place instead of creating a second one.
    if (GetAsyncReadManager() == nullptr)
        CreateAsyncReadManager();
    // Culling, light culling and the per-object light lists run their work as jobs, on one
    // worker for each processor but the main thread's.
    if (GetJobScheduler() == nullptr)
    {
        CreateJobScheduler();
        gOwnsJobScheduler = true;
    }
    InitializeMessageRegistry();
    InitializeManagerContext();
    // The modules' registration (and its after-registration list) are the start-up hooks of
    // the global callback registry; their start hooks are the modules' initialisation.
    EnsureStaticModulesRegistered();
    // These modules are put in place before RunModuleStartHooks, so that hooks they add are there
    // when it runs.
    RegisterTextRenderingModule();
    RegisterIMGUIModule();
    RegisterAudioModule();
    InitializeEnlightenModule();
    LoadAnimationModule();
    InstallParticlesModule();
    InstallLegacyParticlesModule();
    SetCameraDeviceEnumerator(&NuvraCameraCaptureEnumerateDevices);
    // The address taken is that of an object returned by reference, which the engine side can go
    // on using after this statement.
    SetCameraCaptureFunctions(&NuvraCameraCaptureFunctions());
    InstallFontHostServices();
    RunModuleStartHooks();
    // First half of the class hooks; the post-initialisation half waits for the graphics stage.
    CallClassInitializationHooks();
    InstallScriptingLayer();
    // The internal calls of the four modules are added once the scripting layer is installed.
    RegisterPhysicsInternalCalls();
    RegisterTerrainInternalCalls();
    RegisterNetworkInternalCalls();
    RegisterParticleSystemInternalCalls();
    InstallSceneLoadHooks();
    SetScriptedScreenshotHandler(&RequestScriptedScreenshot);
    // No step above reports a failure to this function, so the result is true whenever it returns.
    return true;
}

// Expects the first stage to have run, since it uses the message registry and the class hooks set
// up there. A second call returns true at once without repeating the work.
bool InitializeEngineGraphics()
{
    if (gGraphicsEverInitialized)
        return true;
    printf_console("Initialize engine version: %s\n", kEngineVersionText);
    BuildMessageMasks();
    // The render settings' post-initialisation builds the built-in textures (with a device).
    Nuvra::SetBuiltinTexturesInitializer(&Nuvra::InitializeBuiltinTextures);
    // Has to follow the setter above: the render settings' hook is what runs the texture
    // initialiser.
    CallClassPostInitializationHooks();
    GetBuiltinResourceManager().RegisterResources();
    // The preloaded variant collections compile their programs before the first frame.
    if (Nuvra::GraphicsSettings* settings = Nuvra::GetGraphicsSettingsPtr())
        settings->WarmUpPreloadedShaders();
    // Both flags are set before the callback is invoked, so a listener that asks
    // IsEngineGraphicsInitialized already gets true.
    gGraphicsInitialized = true;
    gGraphicsEverInitialized = true;
    GetEngineCallbacks().afterEngineGraphicsStart().Invoke();
    return true;
}

// Succeeds without doing anything when graphics are not running, so the host may call it before
// ShutdownEngine, which calls it again.
bool ShutdownEngineGraphics()
{
    if (!gGraphicsInitialized)
        return true;
    GetBuiltinResourceManager().UnloadAll();
    gGraphicsInitialized = false;
    return true;
}

bool IsEngineGraphicsInitialized()
{
    return gGraphicsInitialized;
}

void ShutdownEngine()
{
    // The engine can be shut down without a graphics device, hence the test.
    if (IsGfxDeviceCreated())
        GetGfxDevice().FinishFrame();
    // Listeners run here while the objects, modules and class registry still exist.
    GetEngineCallbacks().engineCleanupStart().Invoke();
    // A screenshot still being written finishes first.
    Nuvra::WaitForScreenshotWriter();
    Nuvra::DropPendingScreenshot();
    // The temporary textures go with the objects; the sky's buffers and the pool after them.
    if (Nuvra::RenderBufferManager* pool = Nuvra::GetRenderBufferManagerPtr())
        pool->Cleanup();
    // Comes before CleanupClassRegistry so that objects are destroyed while their class records
    // are available.
    DestroyAllObjects();
    Nuvra::ReleaseSkyboxBuffers();
    Nuvra::DestroyRenderBufferManager();
    CleanupClassRegistry();
    // The two particle modules leave in the reverse of the order in which they were installed.
    UninstallLegacyParticlesModule();
    UninstallParticlesModule();
    RunModuleStopHooks();
    ShutdownEngineGraphics();
    StopBatchDeleteThread();
    CleanupMessageRegistry();
    DestroyAsyncReadManager();
    // The scheduler goes last, after the objects, modules and read manager that could still have
    // work on it.
    if (gOwnsJobScheduler)
    {
        DestroyJobScheduler();
        gOwnsJobScheduler = false;
    }
}
