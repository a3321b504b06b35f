/*
 * Runs the start-up sequence as a resumable routine: each MoveNext call does one stage, leaves the
 * routine to wait for in current and returns true, or returns false to end. The probe,
 * continuation and end callback are shared by all runs, so they have to be set before a run
 * reaches them. Each restart makes a new object that begins at step 0.
 */
#include "game/world/startup/StartupRoutine.h"

#include "game/data/records/GameConst.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ResPath.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/framework/update/LoadingStage.h"
#include "game/world/main/GameRoot.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

namespace
{
System::String* (*g_AddressProbe)() = nullptr;
void (*g_Continuation)() = nullptr;
RoutineCallback* g_EndCallback = nullptr;
// The handle keeps the callback object alive while the raw pointer above is in use; 0 means none
// is held.
uint32_t g_EndCallbackHandle = 0;

// Drops the routine that Restart returns, as the restart action is a function without a result.
void RestartSequence()
{
    StartupRoutine::Restart();
}
} // namespace

bool StartupRoutine::MoveNext()
{
    // Cleared first, so a run that ends here doesn't still offer the routine it last waited for.
    current = nullptr;
    switch (step)
    {
    case 0:
    {
        System::String* address = g_AddressProbe != nullptr ? g_AddressProbe() : nullptr;
        // A missing probe or a null address passes the check; only the exact no-network address
        // stops the run.
        if (address != nullptr && System::String::ToUtf8(address) == kNoNetworkAddress)
        {
            ResUpdateMgr::ShowNoNetworkDialog();
            // No case handles step 3, so further calls reach the default and keep returning false.
            step = 3;
            return false;
        }
        step = 1;
        // The fetch returns a different type from the one current holds, hence the cast to the
        // object base.
        current = dynamic_cast<System::Object*>(ResPath::FetchServerList());
        return true;
    }
    case 1:
        // A server list that failed (or mapped no folder) ends the sequence: nothing is fetched
        // from a content folder that was never selected.
        if (ResUpdateMgr::GetFailState() != 0 || !ResPath::HasContentFolderPath())
        {
            step = 3;
            return false;
        }
        // Set only after the check above, so a failed server list never moves the loading stage
        // on.
        LoadingStage::Set(kUpdateStage);
        step = 2;
        current = dynamic_cast<System::Object*>(ResUpdateMgr::EnsureUpdated());
        return true;
    case 2:
        // Marked as ended before anything else, so every way out of this case leaves the run
        // finished.
        step = 3;
        if (ResUpdateMgr::GetFailState() != 0)
            return false;
        LoadingStage::Set(kTablesStage);
        // Called directly, so its work is done before this run reports its end.
        if (g_Continuation != nullptr)
            g_Continuation();
        return false;
    default: return false;
    }
}

CoroutineEx* StartupRoutine::Restart()
{
    // An earlier run is not stopped here; the new one has its own step and current.
    return CoroutineMgr::StartRoutine(Runtime::New<StartupRoutine>(), g_EndCallback);
}

void StartupRoutine::Install()
{
    ResUpdateMgr::SetRestartAction(&RestartSequence);
    // The client-outdated dialog's confirm opens the build's download page (the game constant's
    // value) before it quits.
    ResUpdateMgr::SetDownloadPage(GameConst::QuitPageAddress());
    GameRoot::SetLoadingStarter(&StartupRoutine::Restart);
}

void StartupRoutine::SetAddressProbe(System::String* (*probe)())
{
    g_AddressProbe = probe;
}

void StartupRoutine::SetContinuation(void (*next)())
{
    g_Continuation = next;
}

void StartupRoutine::SetEndCallback(RoutineCallback* callback)
{
    // The old handle is freed first, or the previous callback would stay alive for good. A null
    // callback leaves the handle at 0 and later runs without one.
    if (g_EndCallbackHandle != 0)
        Runtime::GCHandle::Free(g_EndCallbackHandle);
    g_EndCallbackHandle = callback != nullptr ? Runtime::GCHandle::New(callback) : 0;
    g_EndCallback = callback;
}

void StartupRoutine::RegisterClass(Runtime::ClassBuilder<StartupRoutine>& builder)
{
    builder.Field("current", &StartupRoutine::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&StartupRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&StartupRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

void RegisterStartupClasses()
{
    static bool s_Registered = false;
    // The plain flag is enough because registration stays on the main thread.
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<StartupRoutine, System::Object>(game, "", "StartupRoutine");
}
