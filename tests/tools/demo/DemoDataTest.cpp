/*
 * Tests the demo data from writing to playing. A child process writes a bundle into a temporary
 * folder; a test then looks at the files on disk or starts the player on them in a second child
 * and steps some frames. Engine start-up changes process-wide state, so it happens inside
 * death-test bodies, which report through their exit code. The checks of the player run count
 * failures and print them to stderr, followed by the captured console text when something failed.
 */
#include "tools/demo/DemoDataWriter.h"

#include "host/EngineInitialization.h"
#include "host/PlayerStartup.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/gfx/GraphicsSettings.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/lighting/FlareManager.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/modules/particles/legacy/ParticleEmitter.h"
#include "engine/modules/particles/legacy/ParticleRenderer.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/ShaderVariantCollection.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/MonoManager.h"
#include "engine/serialize/PersistentManager.h"
#include "tools/demo/DemoScripts.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
// Worker threads (the lighting's) log too.
std::mutex gConsoleLock;
// The messages in order of arrival, guarded by gConsoleLock. They are printed when the player run
// fails and otherwise dropped.
std::string gConsole;

int CaptureConsole(int, const char* format, va_list args)
{
    // vsnprintf keeps at most 2047 characters and the terminator, so a longer message loses its
    // tail but does not overrun the buffer.
    char text[2048];
    std::vsnprintf(text, sizeof(text), format, args);
    // Formatting works on the local buffer, so the lock covers the append alone.
    std::lock_guard<std::mutex> guard(gConsoleLock);
    gConsole += text;
    return 1;
}


// The live game objects of that name.
std::vector<Nuvra::GameObject*> FindGameObjects(const char* name)
{
    std::vector<Nuvra::GameObject*> found;
    for (const auto& [instanceID, object] : Nuvra::Object::GetInstanceIDTable())
    {
        // Null entries are skipped before they are called. The class ID must match exactly, which
        // justifies the static_cast below and leaves out other objects that report the same name.
        if (object != nullptr && object->GetClassID() == Nuvra::GameObject::kClassID &&
            std::string(object->GetName()) == name)
            found.push_back(static_cast<Nuvra::GameObject*>(object));
    }
    return found;
}

// Null when no object has the name and also when several share it, so a duplicated object fails
// the callers' checks just as a missing one does.
Nuvra::GameObject* FindOne(const char* name)
{
    std::vector<Nuvra::GameObject*> found = FindGameObjects(name);
    return found.size() == 1 ? found[0] : nullptr;
}

// Passes null through, so it can be chained onto FindOne without a test in between.
Nuvra::Transform* TransformOf(Nuvra::GameObject* go)
{
    return go == nullptr ? nullptr
                         : static_cast<Nuvra::Transform*>(go->QueryComponentByClassID(Nuvra::Transform::kClassID));
}

// The player's start on a written bundle, as the host does it.
bool StartPlayerOn(const std::string& bundle)
{
    const std::string data = bundle + "/Data";
    const std::string managed = data + "/Managed";
    PlayerProcessSetup();
    // Installed before the scripting runtime and the engine start, so the messages of both are
    // captured.
    SetPrintfConsoleCallback(&CaptureConsole);
    InitializeScriptingRuntime(managed.c_str(), managed.c_str(), 0, nullptr);
    // Comes between the runtime's start and the engine's, the same order WriteBundle keeps.
    RegisterDemoScripts();
    if (!PlayerInitEngineNoGraphics(data.c_str(), bundle.c_str()))
        return false;
    // The null device lets the run do without a display. It is made between the two halves of the
    // engine's start, since the graphics half needs a device and its services in place.
    if (CreateNullGfxDevice() == nullptr)
        return false;
    InstallGfxDeviceServices();
    if (!PlayerInitEngineGraphics())
        return false;
    LoadFirstScene();
    return true;
}

// Gives each test a new, empty folder and deletes it with everything in it afterwards.
class DemoDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so this has to be a writable array; afterwards it
        // holds the real path.
        char pattern[] = "/tmp/demo-data-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Bundle = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_Bundle); }

    // Writes the bundle in a child process (class registration is once per process).
    void WriteBundle()
    {
        // The child exits with 0 only when the write succeeded and the instance table is empty, so
        // an object the writer leaves behind fails the test like a write error. The block has to
        // end in an exit: running off its end counts as a failed death test. The reason for a
        // failed write goes to stderr.
        EXPECT_EXIT(
            {
                PlayerProcessSetup();
                const std::string managed = m_Bundle + "/Data/Managed";
                InitializeScriptingRuntime(managed.c_str(), managed.c_str(), 0, nullptr);
                RegisterDemoScripts();
                RegisterDemoScripts();
                InitializeEngine();
                std::string error;
                const bool written = WriteDemoData(m_Bundle, error);
                if (!written)
                    std::fprintf(stderr, "write failed: %s\n", error.c_str());
                std::exit(written && Nuvra::Object::GetInstanceIDTable().size() == 0 ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }

    // Root of the bundle, without a trailing slash; the data files lie in its Data folder.
    std::string m_Bundle;
};
} // namespace

TEST_F(DemoDataTest, WritesEveryFileOfTheBundle)
{
    // The child has exited when this returns, so the files are complete and can be looked at from
    // here.
    WriteBundle();
    namespace fs = std::filesystem;
    const fs::path data = fs::path(m_Bundle) / "Data";
    for (const char* name : {"mainData", "sharedassets0.assets", "nuvra default resources"})
        EXPECT_TRUE(fs::is_regular_file(data / name)) << name;
    EXPECT_TRUE(fs::is_directory(data / "Managed"));
    // The folder has to exist although nothing is written into it: StartPlayerOn hands its path to
    // the scripting runtime.
    EXPECT_TRUE(fs::is_empty(data / "Managed"));
}

// A bundle folder that cannot be made (a file is in the way) fails with a message, no object left.
TEST_F(DemoDataTest, UnwritableBundleFolderFailsWithAMessage)
{
    const std::string blocked = m_Bundle + "/file";
    // An empty regular file takes the place of the bundle folder, so no Data folder can be made
    // beneath it, whatever rights the user has.
    std::fclose(std::fopen(blocked.c_str(), "w"));
    // Exit code 0 needs all three: the write reports failure, the message names the Data path, and
    // no object remains in the instance table.
    EXPECT_EXIT(
        {
            PlayerProcessSetup();
            InitializeScriptingRuntime("", "", 0, nullptr);
            RegisterDemoScripts();
            InitializeEngine();
            std::string error;
            const bool written = WriteDemoData(blocked, error);
            std::fprintf(stderr, "error: %s\n", error.c_str());
            std::exit(!written && error.find(blocked + "/Data") != std::string::npos && Nuvra::Object::GetInstanceIDTable().size() == 0 ? 0
                                                                                                                : 1);
        },
        testing::ExitedWithCode(0), "");
}

// The player's whole life on the demo data: every global manager, the scene with its hierarchy,
// both script behaviours living through Awake, Start and one Update per frame, nothing left
// after the shutdown.
TEST_F(DemoDataTest, PlayerRunsTheDemoSceneScripts)
{
    // Written by a child of its own, so the player below starts in a process where no engine class
    // has been registered yet.
    WriteBundle();
    EXPECT_EXIT(
        {
            int failures = 0;
            auto check = [&](bool ok, const std::string& what) {
                // Counts instead of stopping, so one run reports every broken expectation. Later
                // checks must therefore cope with the nulls that earlier ones complained about.
                if (!ok)
                {
                    std::fprintf(stderr, "failed: %s\n", what.c_str());
                    ++failures;
                }
            };
            const bool started = StartPlayerOn(m_Bundle);
            check(started, "player start");
            if (started)
            {
                for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
                {
                    // A negative class ID marks a slot that expects no manager; every other slot
                    // must be filled by now.
                    const bool needed = GetManagerContext().m_ManagerClassIDs[slot] >= 0;
                    check(!needed || GetManagerPtrFromContext(slot) != nullptr, "global manager slot " +
                                                                                    std::to_string(slot));
                }
                Nuvra::GameObject* root = FindOne("Demo");
                Nuvra::Transform* rootTransform = TransformOf(root);
                // Having no parent makes it a root of the scene. The count is exact, so the two
                // counters checked below are its only children.
                check(rootTransform != nullptr && rootTransform->GetParent() == nullptr &&
                          rootTransform->GetChildrenCount() == 2,
                      "root Demo with two children");
                for (const char* name : {"Counter A", "Counter B"})
                {
                    Nuvra::GameObject* child = FindOne(name);
                    Nuvra::Transform* transform = TransformOf(child);
                    // Both null tests matter: without the one on rootTransform, a parentless child
                    // would match a missing root, null against null.
                    check(transform != nullptr && rootTransform != nullptr && transform->GetParent() == rootTransform,
                          std::string(name) + " under Demo");
                    auto* behaviour = child == nullptr ? nullptr
                                                       : static_cast<Nuvra::MonoBehaviour*>(
                                                             child->QueryComponentByClassID(Nuvra::MonoBehaviour::kClassID));
                    // The class pointer must be the very one found by assembly, namespace and
                    // name, so a live instance of another script class does not pass.
                    check(behaviour != nullptr && behaviour->IsInstanceAlive() &&
                              behaviour->GetScriptClass() ==
                                  FindScriptingClassOfGlobalManager(kDemoAssemblyName, kDemoNamespace,
                                                                    kUpdateCounterClassName),
                          std::string(name) + " has a live UpdateCounter");
                }
                // Our built-in shaders (found as built-in resources) and the avatar atlas shader: named in the
                // shader name map.
                ScriptMapper* mapper = GetScriptMapper();
                check(mapper != nullptr, "shader name map loaded");
                for (const char* name : {"Standard", "Hidden/Internal-Clear", "Hidden/BlitCopy",
                                         "Hidden/InternalErrorShader", "Hidden/Internal-Flare", "Hidden/Internal-Halo",
                                         "Avatar/AtlasBlit"})
                {
                    Shader* shader = mapper != nullptr ? mapper->FindShader(name) : nullptr;
                    // The name is asked of the shader itself, so a map entry that leads to the
                    // wrong shader is caught as well as a missing one.
                    check(shader != nullptr && shader->GetParsedName() == name, std::string("shader ") + name);
                }
                // The first test keeps a missing clear shader from comparing equal to a missing
                // map entry.
                check(Shader::GetClearShader() != nullptr &&
                          Shader::GetClearShader() == (mapper != nullptr ? mapper->FindShader("Hidden/Internal-Clear")
                                                                         : nullptr),
                      "the clear shader is the built-in resource the map names");
                // The graphics start-up warmed the preloaded collection up.
                Nuvra::GraphicsSettings* settings = Nuvra::GetGraphicsSettingsPtr();
                // Index 0 is read only when the list holds exactly one entry; in all other cases
                // the pointer stays null and the check below fails.
                auto* preloaded = settings != nullptr && settings->GetPreloadedShaders().size() == 1
                                      ? PPtr<Nuvra::ShaderVariantCollection>(settings->GetPreloadedShaders()[0]).Get()
                                      : nullptr;
                check(preloaded != nullptr && preloaded->IsPrewarmed() && preloaded->GetShaders().size() == 1 &&
                          preloaded->GetShaders()[0].first ==
                              (mapper != nullptr ? mapper->FindShader("Standard")->GetInstanceID() : 0),
                      "the preloaded collection of the Standard shader is prewarmed");
                // Five frames with two counters give the 2 × 5 = 10 updates expected below, while
                // Awake and Start count once per counter, 2 each.
                for (int frame = 0; frame < 5; ++frame)
                    PlayerLoop();
                // The red lamp's halo and lens flare, the main camera's flare layer, the cube's smoke.
                Nuvra::GameObject* lamp = FindOne("Lamp");
                const Light* light = lamp != nullptr ? lamp->QueryComponentExact<Light>() : nullptr;
                // The two handles mark "none" differently: 0 for the halo, −1 for the flare.
                check(light != nullptr && light->GetHaloHandle() != 0 && light->GetFlareHandle() != -1,
                      "the lamp holds a halo and a flare");
                Nuvra::GameObject* eye = FindOne("Main Camera");
                const Nuvra::Camera* camera = eye != nullptr ? eye->QueryComponentExact<Nuvra::Camera>() : nullptr;
                check(camera != nullptr && GetFlareManagerPtr() != nullptr && GetFlareManagerPtr()->HasCamera(*camera),
                      "the main camera draws flares");
                Nuvra::GameObject* smoke = FindOne("Demo Smoke");
                check(smoke != nullptr && smoke->QueryComponent<ParticleEmitter>() != nullptr &&
                          smoke->QueryComponent<ParticleRenderer>() != nullptr,
                      "the cube's legacy smoke");
                // Read while the player is still up, so the numbers cover the start and the five
                // frames alone.
                const DemoScriptCounts counts = GetDemoScriptCounts();
                check(counts.awake == 2 && counts.start == 2 && counts.update == 10,
                      "counts awake " + std::to_string(counts.awake) + " start " + std::to_string(counts.start) +
                          " update " + std::to_string(counts.update));
                PlayerShutdown();
                // The table is looked at only after the shutdown, and the graphics device is
                // destroyed after that, so it outlives the scene's objects.
                check(Nuvra::Object::GetInstanceIDTable().size() == 0, "every object destroyed");
                check(GetPersistentManagerPtr() == nullptr, "persistent manager deleted");
                DestroyGfxDevice();
            }
            PlayerProcessTeardown();
            if (failures != 0)
            {
                // Takes the lock CaptureConsole uses, since the text is shared with the threads
                // that log.
                std::lock_guard<std::mutex> guard(gConsoleLock);
                std::fputs(gConsole.c_str(), stderr);
            }
            std::exit(failures == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
