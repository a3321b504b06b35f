// The pause as scripts see it, end to end: the host starts on the demo bundle in its run loop, a
// scenario resigns and re-activates the application, and a script in the first scene records in
// which frame "OnApplicationPause" arrives with true and with false.
#include "host/NuvraAppController.h"
#include "host/PlatformEvents.h"
#include "host/PlayerEntryPoints.h"
#include "host/PlayerPrefsFile.h"
#include "host/PlayerStartup.h"
#include "host/SensorsAndJoysticks.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/PlayerSettings.h"
#include "engine/core/Utilities/PlayerPrefs.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "platform/ios/NSBundle.h"
#include "platform/ios/UIApplication.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "tests/host/DemoBundleForTests.h"
#include "tools/demo/DemoScripts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
const char* const kPauseProbeArguments[] = {"player"};
int gPauseProbeFrames = 0;
int gPausedInFrame = 0;
int gResumedInFrame = 0;
int gUpdatesInPausedFrame = 0;
int gUpdatesBeforeResume = 0; // in the resumed frame, before the resume message
bool gPrefsWrittenAtResume = false;
bool gFocusLost = false;
int gPauseProbeBehaviour = 0; // "iosAppInBackgroundBehavior" from the first frame on
std::string gPauseProbePrefs;

// Stands in the demo scene for the demo's own counter script (same class name and fields).
class PauseProbeScript : public NuvraEngine::MonoBehaviour
{
public:
    void Update()
    {
        if (gPauseProbeFrames == gPausedInFrame)
            ++gUpdatesInPausedFrame;
        if (gResumedInFrame == 0 && gPausedInFrame != 0 && gPauseProbeFrames > gPausedInFrame)
            ++gUpdatesBeforeResume;
    }
    void OnApplicationFocus(bool focused) { gFocusLost = gFocusLost || !focused; }
    void OnApplicationPause(bool paused)
    {
        if (paused && gPausedInFrame == 0)
            gPausedInFrame = gPauseProbeFrames;
        if (!paused && gResumedInFrame == 0)
        {
            gResumedInFrame = gPauseProbeFrames;
            gPrefsWrittenAtResume = std::filesystem::exists(gPauseProbePrefs);
        }
    }
    static void RegisterClass(Runtime::ClassBuilder<PauseProbeScript>& builder)
    {
        builder.Field("m_Mover", &PauseProbeScript::m_Mover);
        builder.Method<&PauseProbeScript::Update>("Update");
        builder.Method<&PauseProbeScript::OnApplicationPause>("OnApplicationPause");
        builder.Method<&PauseProbeScript::OnApplicationFocus>("OnApplicationFocus");
    }

private:
    NuvraEngine::GameObject* m_Mover = nullptr;
};

void RegisterPauseProbe()
{
    RegisterScriptingAPI();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage(kDemoAssemblyName);
    if (Runtime::MetadataRegistry::FindClass(game, kDemoNamespace, kUpdateCounterClassName) == nullptr)
        Runtime::RegisterClass<PauseProbeScript, NuvraEngine::MonoBehaviour>(game, kDemoNamespace,
                                                                            kUpdateCounterClassName);
    RegisterDemoScripts();
}

void CountPauseProbeFrame()
{
    if (Nuvra::PlayerSettings* settings = Nuvra::GetPlayerSettingsIfLoaded())
        settings->iosAppInBackgroundBehavior = gPauseProbeBehaviour;
    if (++gPauseProbeFrames >= 8 && Nuvra::GetInputManagerPtr() != nullptr)
        Nuvra::GetInputManager().SetShouldQuit(true);
}

void ReportPauseProbe()
{
    if (gPauseProbeBehaviour != 0)
    {
        const bool focusOnly = gFocusLost && gPausedInFrame == 0 && gResumedInFrame == 0 && gPauseProbeFrames == 8;
        std::fprintf(stderr, "%s: paused in frame %d, resumed in frame %d, frames %d\n",
                     focusOnly ? "focus only" : "more than focus", gPausedInFrame, gResumedInFrame, gPauseProbeFrames);
        return;
    }
    const bool seen = gPausedInFrame > 0 && gUpdatesInPausedFrame > 0 && gResumedInFrame == gPausedInFrame + 1 &&
                      gUpdatesBeforeResume == 0 && gPrefsWrittenAtResume && gPauseProbeFrames == 8;
    std::fprintf(stderr, "%s: paused in frame %d (updates %d), resumed in frame %d (updates before %d), prefs %d, "
                         "frames %d\n",
                 seen ? "pause seen" : "pause missed", gPausedInFrame, gUpdatesInPausedFrame, gResumedInFrame,
                 gUpdatesBeforeResume, gPrefsWrittenAtResume ? 1 : 0, gPauseProbeFrames);
}
// The host as the player runs it, on `bundle`, with the pause scenario.
[[noreturn]] void RunPauseProbe(const std::string& bundle, int backgroundBehaviour)
{
    gPauseProbeBehaviour = backgroundBehaviour;
    static PlayerPrefsFile prefs(gPauseProbePrefs);
    PlayerPrefs::SetStore(&prefs);
    NSBundle::setMainBundlePath(bundle);
    std::vector<UIScriptedEvent> events;
    std::string error;
    if (!ParseEventScript("3 resignActive\n6 becomeActive\n", events, error))
        std::exit(2);
    UIApplication::setEventScript(std::move(events));
    InitPlatformFlags();
    PlayerSetupCommandLine(1, kPauseProbeArguments);
    ClearInputSwitches();
    SetPlayerScriptRegistration(&RegisterPauseProbe);
    SetPlayerFrameHook(&CountPauseProbeFrame);
    std::atexit(&ReportPauseProbe);
    RegisterNuvraAppControllerClass();
    static char playerName[] = "player";
    static char* argv[] = {playerName, nullptr};
    UIApplicationMain(1, argv, nullptr, kNuvraAppControllerClassName);
    std::exit(3); // not reached: the quit ends the process from the frame step
}
} // namespace

// Resigning active (background behaviour 0 in the demo's settings) renders one more frame in
// which scripts hear "OnApplicationPause" true, then the player pauses with its preferences
// written and runs no frame; becoming active resumes it, and the first frame after delivers false
// before any update. With behaviour -1 resigning only drops the focus.
TEST(HostPauseTest, ScriptsHearThePauseInTheRepaintedFrameAndTheResumeInTheNext)
{
    char pattern[] = "/tmp/host-pause-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string bundle = pattern;
    WriteDemoBundleInChild(bundle);

    gPauseProbePrefs = bundle + "/prefs.txt";
    EXPECT_EXIT(RunPauseProbe(bundle, 0), testing::ExitedWithCode(0), "pause seen: paused in frame");
    // Any other behaviour only drops the focus: no pause message, the frames go on after it.
    EXPECT_EXIT(RunPauseProbe(bundle, -1), testing::ExitedWithCode(0), "focus only: ");
    std::filesystem::remove_all(bundle);
}
