/*
 * Runs the start-up routine from a component and reports its outcome on standard output. Start
 * hooks the routine's end and its continuation, then restarts it; the end callback prints the line
 * and either quits at once or sets a flag that Update polls until the table load settles. Two
 * file-level flags carry this state between the callback, Update and the unfinished report, so it
 * belongs to the process and not to one component.
 */
#include "game/world/startup/ContentUpdateRun.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "game/framework/ContentSettings.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/GameFrameworkClasses.h"
#include "game/framework/update/DownloadMgr.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/framework/lz4/PackUnpacker.h"
#include "game/world/startup/StartupRoutine.h"
#include "game/world/startup/StartupTableLoad.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <cstdio>
#include <string>

namespace
{
// The sequence ended with the table load under way: quit once it settles.
bool g_QuitWhenTablesSettle = false;
// Set by the first printed line and not cleared here, which turns a later
// ReportUnfinishedContentUpdate into a no-op.
bool g_Reported = false;

// The text in ending goes before "fail state", not at the line's end: "not finished, " with state
// 0, 3 groups and 1024 bytes gives "content update: not finished, fail state 0, groups 3, bytes
// 1024".
void PrintContentUpdateLine(const char* ending)
{
    g_Reported = true;
    const std::string& reason = ResUpdateMgr::GetFailReason();
    // A refused server list leaves the fail state 0 (the start goes on behind its dialog): the
    // line names the refusal so that it does not read as an update that went well.
    std::printf("nuvra-player: content update: %sfail state %d%s, groups %d, bytes %lld%s%s\n", ending,
                ResUpdateMgr::GetFailState(), ResUpdateMgr::IsServerListRefused() ? " (server list refused)" : "",
                DownloadMgr::GetAllUnpackedCount(),
                static_cast<long long>(DownloadMgr::GetAllReceivedBytes()), reason.empty() ? "" : "; ", reason.c_str());
    // Standard output may be buffered when it is not a terminal, so the line is pushed out before
    // the application quits.
    std::fflush(stdout);
}

void OnSequenceEnded(CoroutineEx*, RoutineEndReason)
{
    PrintContentUpdateLine("");
    // An empty summary quits at once, whatever the settled test says; a load that has already
    // settled quits here too, without waiting for Update.
    if (!GetStartupTableLoadSummary().empty() && !IsStartupTableLoadSettled())
        g_QuitWhenTablesSettle = true;
    else
        NuvraEngine::Application::Quit();
}
} // namespace

void ContentUpdateRun::Start()
{
    StartupRoutine::SetEndCallback(static_cast<RoutineCallback*>(
        System::Delegate::Of<&OnSequenceEnded>(Runtime::ClassOf<RoutineCallback>(), nullptr)));
    StartupRoutine::Install();
    // The sequence's last step goes on with the static tables.
    StartupRoutine::SetContinuation(&BeginStartupTableLoad);
    // Comes last so that the end callback and the continuation are in place before the routine
    // runs.
    StartupRoutine::Restart();
}

void ContentUpdateRun::Update()
{
    if (g_QuitWhenTablesSettle && IsStartupTableLoadSettled())
    {
        // Cleared first, so a further Update does not ask to quit again.
        g_QuitWhenTablesSettle = false;
        NuvraEngine::Application::Quit();
    }
}

void ContentUpdateRun::RegisterClass(Runtime::ClassBuilder<ContentUpdateRun>& builder)
{
    builder.Method<&ContentUpdateRun::Start>("Start");
    builder.Method<&ContentUpdateRun::Update>("Update");
}

void ReportUnfinishedContentUpdate()
{
    if (!g_Reported)
        PrintContentUpdateLine("not finished, ");
}

void ConfigureContentUpdateRun(const std::string& contentHost)
{
    ContentSettings::serverHost = contentHost;
}

void RegisterContentUpdateRun()
{
    RegisterGameFrameworkClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    RegisterPackUnpackerClasses(game);
    RegisterStartupClasses();
    if (Runtime::MetadataRegistry::FindClass(game, "", "ContentUpdateRun") == nullptr)
        Runtime::RegisterClass<ContentUpdateRun, NuvraEngine::MonoBehaviour>(game, "", "ContentUpdateRun");
}

void StartContentUpdateRun()
{
    auto* holder = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Content Update"));
    holder->AddComponent<ContentUpdateRun>();
}
