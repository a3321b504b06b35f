/*
 * Runs the start-up routine from a component and ends the player once that routine, and a table
 * load it may have left running, are done. The end callback prints the result line, then either
 * quits at once or sets a flag that Update polls each frame. The flag is file-level state because
 * the callback is a free function that isn't given the component.
 */
#include "tools/demo/update/ContentUpdateDemo.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "game/framework/ContentSettings.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/GameFrameworkClasses.h"
#include "game/framework/update/DownloadMgr.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/world/lz4/PackUnpacker.h"
#include "game/world/startup/StartupRoutine.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "tools/demo/DemoScripts.h"
#include "tools/demo/update/TableLoadDemo.h"

#include <cstdio>

namespace
{
// The sequence ended with the table load under way: quit once it settles.
bool g_QuitWhenTablesSettle = false;

// An empty summary means that no table load was started, so there is nothing to wait for and the
// player quits from here. With a load still unsettled, quitting is left to Update.
void OnSequenceEnded(CoroutineEx*, RoutineEndReason)
{
    std::printf("nuvra-player: content update: fail state %d, groups %d, bytes %lld\n", ResUpdateMgr::GetFailState(),
                DownloadMgr::GetAllUnpackedCount(), static_cast<long long>(DownloadMgr::GetAllReceivedBytes()));
    // Output to a pipe or a file is buffered, so the line is pushed out before the player is asked
    // to quit.
    std::fflush(stdout);
    if (!GetTableLoadSummary().empty() && !IsTableLoadSettled())
        g_QuitWhenTablesSettle = true;
    else
        NuvraEngine::Application::Quit();
}
} // namespace

namespace Demo
{
void ContentUpdateDemo::Start()
{
    // The callback and the continuation are both in place before Restart, so the run can't reach
    // its end without them.
    StartupRoutine::SetEndCallback(static_cast<RoutineCallback*>(
        System::Delegate::Of<&OnSequenceEnded>(Runtime::ClassOf<RoutineCallback>(), nullptr)));
    StartupRoutine::Install();
    // The sequence's last step goes on with the static tables.
    StartupRoutine::SetContinuation(&StartTableLoadDemo);
    StartupRoutine::Restart();
}

void ContentUpdateDemo::Update()
{
    if (g_QuitWhenTablesSettle && IsTableLoadSettled())
    {
        // Cleared first, so that a further Update before the player stops doesn't ask to quit
        // again.
        g_QuitWhenTablesSettle = false;
        NuvraEngine::Application::Quit();
    }
}

void ContentUpdateDemo::RegisterClass(Runtime::ClassBuilder<ContentUpdateDemo>& builder)
{
    builder.Method<&ContentUpdateDemo::Start>("Start");
    builder.Method<&ContentUpdateDemo::Update>("Update");
}
} // namespace Demo

void ConfigureContentUpdateDemo(const std::string& contentHost)
{
    ContentSettings::serverHost = contentHost;
}

void RegisterContentUpdateDemo()
{
    RegisterGameFrameworkClasses();
    RegisterPackUnpackerClasses(Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll"));
    RegisterStartupClasses();
    Runtime::Image* demo = Runtime::MetadataRegistry::CreateImage(kDemoAssemblyName);
    // A repeated call finds the class in the image and doesn't register it a second time.
    if (Runtime::MetadataRegistry::FindClass(demo, kDemoNamespace, "ContentUpdateDemo") == nullptr)
        Runtime::RegisterClass<Demo::ContentUpdateDemo, NuvraEngine::MonoBehaviour>(demo, kDemoNamespace,
                                                                                   "ContentUpdateDemo");
}

void StartContentUpdateDemo()
{
    auto* holder = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Content Update Demo"));
    holder->AddComponent<Demo::ContentUpdateDemo>();
}
