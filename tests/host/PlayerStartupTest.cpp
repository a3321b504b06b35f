/*
 * Runs the player's start, frames and shutdown in gtest exit-test child processes, so the engine's
 * process-wide state begins afresh for each case. One child writes a mainData file into a
 * temporary folder; a second child starts the engine from that folder and turns its verdict into
 * an exit code, 0 for success. The parent sees just that code and stderr, so children judge
 * captured console text, the recorder's static log and the instance ID table themselves before
 * exiting. Test classes are registered after process setup and before the no-graphics start, and a
 * graphics device has to be in place before the graphics start.
 */
#include "host/PlayerStartup.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/Behaviour.h"
#include "engine/core/Objects/BehaviourListNode.h"
#include "engine/core/Objects/BehaviourManager.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/scripting/StaticModules.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/assets/BuildSettings.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include <unistd.h>

namespace
{
// Filled inside a child once it installs CaptureConsole; the parent's copy stays empty, so text
// from one case cannot show up in another.
std::string gConsole;

int CaptureConsole(int, const char* format, va_list args)
{
    // vsnprintf cuts a message at 1023 characters plus the terminator. An expected text longer
    // than that could not be matched.
    char text[1024];
    std::vsnprintf(text, sizeof(text), format, args);
    gConsole += text;
    return 1;
}

// A behaviour that counts its updates and logs the application messages it receives; its quit
// handler withdraws the quit request, which must not stop a shutdown.
class AppEventRecorder : public Nuvra::Behaviour
{
public:
    static constexpr int32_t kClassID = 316;
    // The list node is built around this behaviour and is the same one handed over in AddToManager
    // and RemoveFromManager, so it has to live as long as the object.
    AppEventRecorder(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode), m_Node(this) {}
    int32_t GetClassID() const override { return kClassID; }
    void Update() override { ++s_Updates; }
    void AddToManager() override { Nuvra::GetBehaviourManager().AddBehaviour(m_Node, 0); }
    void RemoveFromManager() override { Nuvra::GetBehaviourManager().RemoveBehaviour(m_Node); }

    static void RegisterClassRecord()
    {
        RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "AppEventRecorder",
                              sizeof(AppEventRecorder), &ProduceObjectOfClass<AppEventRecorder>, false);
    }
    static void InitializeClass()
    {
        // The argument kind has to agree with what the handler reads: OnFocus takes
        // data.boolValue, while OnQuit ignores its data.
        RegisterMessage(kClassID, kOnApplicationFocus, &OnFocus, kMessageArgumentBool);
        RegisterMessage(kClassID, kOnApplicationQuit, &OnQuit, kMessageArgumentNone);
    }
    // Each entry ends with a space, so entries simply run together: focus gained, focus lost and a
    // quit give "focus1 focus0 quit ".
    static void OnFocus(Nuvra::Object*, int32_t, MessageData& data) { s_Log += data.boolValue ? "focus1 " : "focus0 "; }
    static void OnQuit(Nuvra::Object*, int32_t, MessageData&)
    {
        // The request is read before it is withdrawn, so the log tells whether it was already
        // raised when the message came. A shutdown that sent the message without raising it would
        // log "quit-without-request " and fail the comparison.
        s_Log += Nuvra::GetInputManager().GetShouldQuit() ? "quit " : "quit-without-request ";
        Nuvra::GetInputManager().SetShouldQuit(false);
    }

    Nuvra::BehaviourListNode m_Node;
    // Static, because the component is created by class ID and no test holds a pointer to it, and
    // because the counts and the log are read after the object itself has been destroyed.
    static inline int s_Updates = 0;
    static inline std::string s_Log;
};

// The component is made from its class ID, so RegisterTestClasses must have run before the engine
// set up its class registry. Both callers add the object after LoadFirstScene.
void AddRecorderObject()
{
    Nuvra::GameObject* go = CreateGameObjectWithHideFlags("Recorder", true, 0, nullptr);
    AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
    AddComponentWithClassID(*go, AppEventRecorder::kClassID, nullptr, nullptr, nullptr);
}

// Before the engine registers its classes.
void RegisterTestClasses()
{
    RegisterClassCallback(AppEventRecorder::kClassID, &AppEventRecorder::RegisterClassRecord,
                          &AppEventRecorder::InitializeClass, nullptr, nullptr);
}


// Writes `folder`/mainData with a default instance of every global manager class the engine
// registers (except `omitted`), the build settings carrying `version`. Runs in its own process:
// the class registration it needs is once per process.
void WriteMainData(const std::string& folder, int32_t omitted, const char* version)
{
    // The file on disk is what outlives the child. EXPECT_EXIT is not fatal, so a failed write is
    // reported here and the calling test still goes on to its own child.
    EXPECT_EXIT(
        {
            PlayerProcessSetup();
            RegisterTestClasses();
            RegisterAllClasses();
            RegisterGfxClassCallbacks();
            InitializeClassRegistry();
            InitializeManagerContext();
            SerializedFileBuilder builder;
            for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
            {
                const int32_t classID = GetManagerContext().m_ManagerClassIDs[slot];
                // A slot with a negative class ID is never looked up and is passed over below.
                // That is why -1 as `omitted` leaves no real class out.
                const ClassRecord* record = classID >= 0 ? FindClassByID(classID) : nullptr;
                if (classID == omitted || record == nullptr || record->factory == nullptr)
                    continue;
                Nuvra::Object* manager = record->factory(kMemBaseObject, kCreateObjectFromLoadingThread);
                // Reset gives the fresh instance its default values, and the version is set
                // afterwards so the defaults cannot replace it.
                manager->Reset();
                if (classID == Nuvra::BuildSettings::kClassID)
                    static_cast<Nuvra::BuildSettings*>(manager)->SetVersion(version);
                // The file ID comes from the slot, not from a running count, so a skipped slot
                // leaves a gap: without slot 10 there is no object 11, and slot 11 is still object
                // 12. The builder must be done with the manager when AddObject returns, since it
                // is destroyed before the file is written.
                builder.AddObject(slot + 1, *manager);
                Nuvra::Object::DestroyPreparedObject(manager);
            }
            std::exit(builder.WriteToFile((folder + "/mainData").c_str()) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

class PlayerStartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and is copied into m_Folder only afterwards.
        char pattern[] = "/tmp/player-startup-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Folder = pattern;
    }
    // Runs in the parent alone: the children leave through std::exit, which skips the fixture, so
    // the folder is still there for the next child.
    void TearDown() override { std::filesystem::remove_all(m_Folder); }

    std::string m_Folder;
};
} // namespace

TEST_F(PlayerStartupTest, DataFolderWithoutMainDataQuitsBeforeAnyObjectExists)
{
    // The console text is compared whole here, not searched, so a single extra line would fail the
    // test. The empty object table and the null persistent manager show that the start gave up
    // before creating either.
    EXPECT_EXIT(
        {
            PlayerProcessSetup();
            SetPrintfConsoleCallback(&CaptureConsole);
            const bool started = PlayerInitEngineNoGraphics(m_Folder.c_str(), m_Folder.c_str());
            std::fputs(gConsole.c_str(), stderr);
            std::exit(!started && gConsole == "No mainData file was found, quitting player!\n" &&
                              Nuvra::Object::GetInstanceIDTable().size() == 0 && GetPersistentManagerPtr() == nullptr
                          ? 0
                          : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(PlayerStartupTest, MainDataWithoutBuildSettingsFailsThePreload)
{
    WriteMainData(m_Folder, Nuvra::BuildSettings::kClassID, "5.2.5f1");
    // With the build settings left out, the preload has to stop at slot 10. The i=2 in the message
    // fits slot 10 coming third, after slots 0 and 1, the order in which the full start test lists
    // the preloaded slots.
    EXPECT_EXIT(
        {
            PlayerProcessSetup();
            RegisterTestClasses();
            SetPrintfConsoleCallback(&CaptureConsole);
            const bool started = PlayerInitEngineNoGraphics(m_Folder.c_str(), m_Folder.c_str());
            std::fputs(gConsole.c_str(), stderr);
            const char* expected =
                "PlayerInitEngineNoGraphics settings: Could..... not preload global game manager #10   i=2\n";
            std::exit(!started && gConsole.find(expected) != std::string::npos ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// The whole life of a player: both start steps, the first scene, frames with a pause between
// them, the quit and the shutdown that leaves no object behind.
TEST_F(PlayerStartupTest, GoodMainDataStartsRunsFramesAndShutsDownToNoObjects)
{
    WriteMainData(m_Folder, -1, "5.2.5f1");
    // Process setup, graphics start and process teardown are each called twice, so a repeat has to
    // be harmless; the version line's first and last positions must coincide. The table is checked
    // for objects just before the shutdown, which gives the later count of 0 its meaning. The
    // captured console is printed only when a check failed.
    EXPECT_EXIT(
        {
            PlayerProcessSetup();
            PlayerProcessSetup();
            RegisterTestClasses();
            SetPrintfConsoleCallback(&CaptureConsole);
            int failures = 0;
            auto check = [&](bool ok, const char* what) {
                // Failures are counted instead of ending the run, so one run names each broken
                // step. A gtest expectation would not do here, because the child's result is the
                // exit code it passes to std::exit.
                if (!ok)
                {
                    std::fprintf(stderr, "failed: %s\n", what);
                    ++failures;
                }
            };
            check(PlayerInitEngineNoGraphics(m_Folder.c_str(), m_Folder.c_str()), "no-graphics start");
            for (int slot : {0, 1, 10, 6, 11, 18})
                check(GetManagerPtrFromContext(slot) != nullptr, "preloaded slot");
            check(GetManagerPtrFromContext(ManagerContext::kTagManager) == nullptr, "tag manager waits for graphics");
            check(GetPersistentManager().RemapToPhysicalPath("library/nuvra default resources") ==
                      m_Folder + "/Data/nuvra default resources",
                  "default resources alias");
            check(GetPersistentManager().RemapToPhysicalPath("resources/nuvra_builtin_extra") ==
                      "Resources/nuvra_builtin_extra",
                  "builtin extra alias");

            check(CreateNullGfxDevice() != nullptr, "device");
            InstallGfxDeviceServices();
            check(PlayerInitEngineGraphics(), "graphics start");
            check(PlayerInitEngineGraphics(), "graphics start again");
            check(gConsole.find("Initialize engine version: ") == gConsole.rfind("Initialize engine version: "),
                  "version logged once");
            check(GetManagerPtrFromContext(ManagerContext::kTagManager) != nullptr, "all managers loaded");
            LoadFirstScene();
            AddRecorderObject();
            // The host runs a frame only while the player is not paused.
            auto hostFrames = [](int count) {
                for (int frame = 0; frame < count; ++frame)
                {
                    // `count` is host frames, not updates: three running frames bring the recorder
                    // to 3, three paused ones leave it there, and two after resuming make 5.
                    if (GetPlayerPauseState() == kPlayerRunning)
                        PlayerLoop();
                }
            };
            hostFrames(3);
            check(AppEventRecorder::s_Updates == 3, "updates while running");

            // Pause: 0 while running changes nothing, 2 twice pauses once, 0 resumes.
            SetPlayerPause(kPlayerRunning);
            check(GetPlayerPauseState() == kPlayerRunning, "still running");
            SetPlayerPause(kPlayerPaused);
            SetPlayerPause(kPlayerPaused);
            check(GetPlayerPauseState() == kPlayerPaused, "paused");
            hostFrames(3);
            check(AppEventRecorder::s_Updates == 3, "no update while paused");
            SetPlayerPause(kPlayerRunning);
            check(GetPlayerPauseState() == kPlayerRunning, "resumed");
            hostFrames(2);
            check(AppEventRecorder::s_Updates == 5, "updates after resuming");

            check(Nuvra::Object::GetInstanceIDTable().size() > 0, "objects while running");
            PlayerShutdown();
            check(GetPlayerPauseState() == kPlayerPaused, "paused from shutdown on");
            check(Nuvra::Object::GetInstanceIDTable().size() == 0, "every object destroyed");
            check(GetPersistentManagerPtr() == nullptr, "persistent manager deleted");
            DestroyGfxDevice();
            PlayerProcessTeardown();
            PlayerProcessTeardown();
            if (failures != 0)
                std::fputs(gConsole.c_str(), stderr);
            std::exit(failures == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// An OpenGL ES 3 device at level 2 whose driver reports no version ends the graphics start with
// the requirement message; the same device reporting 3.0 starts.
TEST_F(PlayerStartupTest, ADriverBelowTheDevicesApiLevelEndsTheGraphicsStart)
{
    class OpenGLES3Device : public NullGfxDevice
    {
    public:
        // Only the renderer type differs from the null device, which is enough to bring the OpenGL
        // ES 3 check into play without a real driver.
        OpenGLES3Device() { m_Renderer = kGfxRendererOpenGLES3x; }
    };
    WriteMainData(m_Folder, -1, "5.2.5f1");
    // Both rounds read the same mainData, and each has its own child, so the refused start leaves
    // nothing behind for the second.
    for (int major : {0, 3})
    {
        SCOPED_TRACE(major);
        // The capabilities are filled in before the graphics start that judges them. For 0,
        // `started` must be false and `reported` true; for 3, the reverse. `ok` must hold in both,
        // so a failure in an earlier step cannot pass for the expected refusal.
        EXPECT_EXIT(
            {
                PlayerProcessSetup();
                RegisterTestClasses();
                SetPrintfConsoleCallback(&CaptureConsole);
                bool ok = PlayerInitEngineNoGraphics(m_Folder.c_str(), m_Folder.c_str());
                void* memory = AllocateMemory(sizeof(OpenGLES3Device), alignof(OpenGLES3Device), kMemGfxDevice);
                ok = ok && SetGfxDevice(new (memory) OpenGLES3Device());
                GraphicsCaps& caps = GetGraphicsCaps();
                caps.graphicsDeviceName = "Test GPU";
                caps.glLevel = 2;
                caps.glMajorVersion = major;
                const bool started = ok && PlayerInitEngineGraphics();
                const bool reported = gConsole.find("PlayerInitEngineGraphics: GPU not supported; Your GPU (Test GPU) "
                                                    "or driver doesn't support OpenGL ES 3\n") != std::string::npos;
                if (started)
                    PlayerShutdown();
                std::fputs(gConsole.c_str(), stderr);
                std::exit(ok && started == (major == 3) && reported == (major == 0) ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

// Focus messages only reach data newer than 2.6.1f3; the quit message reaches every active object
// once, and a handler that withdraws the quit request does not stop the shutdown.
TEST_F(PlayerStartupTest, FocusFollowsTheDataVersionAndQuitCannotBeWithdrawn)
{
    struct Case
    {
        const char* version;
        // The recorder's whole log, compared exactly, including the space after each entry.
        const char* log;
    };
    // The limit is strict: 2.6.1f3 itself gets no focus messages, while 2.6.1f4, one step above
    // it, does.
    const Case cases[] = {
        {"2.6.1f3", "quit "},
        {"2.6.1f4", "focus1 focus0 quit "},
        {"5.2.5f1", "focus1 focus0 quit "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        // Each round writes mainData again in the same folder, so the start reads this round's
        // version.
        WriteMainData(m_Folder, -1, c.version);
        EXPECT_EXIT(
            {
                PlayerProcessSetup();
                RegisterTestClasses();
                bool ok = PlayerInitEngineNoGraphics(m_Folder.c_str(), m_Folder.c_str());
                ok = ok && CreateNullGfxDevice() != nullptr && PlayerInitEngineGraphics();
                if (ok)
                {
                    LoadFirstScene();
                    AddRecorderObject();
                    SetPlayerFocus(true);
                    SetPlayerFocus(false);
                    // Nothing in this test raises a quit request, so the shutdown must do so
                    // itself before sending the message. The handler then withdraws it, and the
                    // object table must still end up empty.
                    PlayerShutdown();
                }
                std::fprintf(stderr, "log: %s\n", AppEventRecorder::s_Log.c_str());
                std::exit(ok && AppEventRecorder::s_Log == c.log && Nuvra::Object::GetInstanceIDTable().size() == 0 ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}
