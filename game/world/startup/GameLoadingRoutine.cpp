/*
 * Takes the game from its first windows to the main screen as one enumerator: MoveNext does the
 * current state's work, stores the next state and leaves a sub-routine in current for the routine
 * manager to run. The sub-routines come from one shared table that is read again on every step.
 * Each Start makes a fresh enumerator at state 0, so what must outlive a restart is kept in
 * GameRoot's start-up-done flag and not here.
 */
#include "game/world/startup/GameLoadingRoutine.h"

#include "game/data/DataMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/LoadingStage.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
#include "game/features/entries/EntryLinkMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/main/GameRoot.h"
#include "game/world/scene/ActorViewPool.h"
#include "game/world/scene/SelectionMarker.h"
#include "game/world/startup/StartupRoutine.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GarbageCollector.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"

namespace
{
// Like the wrappers below, gives a singleton's member call the plain function form a step needs;
// the manager is fetched only when the step is reached.
System::Collections::IEnumerator* BootWindows()
{
    return UIMgr::get_Instance()->LoadResourceWindows();
}

System::Collections::IEnumerator* ContentSequence()
{
    return Runtime::New<StartupRoutine>();
}

System::Collections::IEnumerator* DataTables()
{
    return DataMgr::get_Instance()->LoadTablesRoutine();
}

System::Collections::IEnumerator* StartupWindows()
{
    return UIMgr::get_Instance()->PreloadWindows();
}

// The table is filled from DefaultSteps on first use, so SetSteps may come before or after the
// first routine.
GameLoadingRoutine::Steps& CurrentSteps()
{
    static GameLoadingRoutine::Steps steps = GameLoadingRoutine::DefaultSteps();
    return steps;
}

// The restart action returns nothing, so Start's routine handle is dropped here.
void RestartLoading()
{
    GameLoadingRoutine::Start();
}
} // namespace

// Moves the state on before calling the source, so the next MoveNext enters the next step. A null
// source or routine still returns true with a null current: the pass ends here and the next step
// waits for the following call.
bool GameLoadingRoutine::Wait(StepSource source, int32_t next)
{
    state = next;
    System::Collections::IEnumerator* routine = source != nullptr ? source() : nullptr;
    current = dynamic_cast<System::Object*>(routine);
    return true;
}

bool GameLoadingRoutine::MoveNext()
{
    // Cleared first, so a step that yields without a sub-routine, such as 5, does not hand back
    // the previous one.
    current = nullptr;
    const Steps& steps = CurrentSteps();
    switch (state)
    {
    // A first pass runs 0, 1, 2 and so on; a later one goes from 0 to 2, skipping the loading
    // screen call in 1.
    case 0:
        if (!GameRoot::IsStartupDone())
            return Wait(steps.bootWindows, 1);
        return Wait(steps.content, 2);
    case 1:
        RequestWaitMgr::ShowLoadingScreen();
        GameRoot::SetStartupDone(true);
        return Wait(steps.content, 2);
    // Leaving here goes to state -1 without FinishLoading, the only place in this routine that
    // hides the loading screen.
    case 2:
        // The content sequence ends short of the tables on no network, a failed server list or a
        // failed update, each with its own dialog.
        if (ResUpdateMgr::GetFailState() != 0 || LoadingStage::Get() != StartupRoutine::kTablesStage)
            break;
        return Wait(steps.tables, 3);
    case 3:
        GameRoot::SetPhase(kUiAssetsPhase);
        return Wait(steps.uiAssets, 4);
    case 4:
        GameRoot::SetPhase(kWindowsPhase);
        return Wait(steps.windows, 5);
    case 5:
        Runtime::GarbageCollector::Collect();
        GameRoot::SetPhase(kInWorldPhase);
        state = 6;
        return true;
    case 6: FinishLoading(); break;
    default: break;
    }
    // No case matches -1, so further calls end here again and return false.
    state = -1;
    return false;
}

void GameLoadingRoutine::FinishLoading()
{
    RequestWaitMgr::HideLoadingScreen(false);
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->ShowWindow(kMainScreenWindow, nullptr);
    auto* marker = Runtime::Cast<SelectionMarker>(NuvraEngine::Object::FindObjectOfType(NuvraEngine::TypeOf<SelectionMarker>()));
    // A scene without a marker gives null, which this test passes over.
    if (NuvraEngine::Object::op_Implicit(marker))
        marker->EnsureMarker();
    EntryLinkMgr::get_Instance()->SetOption(GameRoot::GetOptionA());
    SceneMgr::get_Instance()->SetUpdateEnabled(GameRoot::GetSceneUpdateOn());
    ActorViewPool::get_Instance();
}

CoroutineEx* GameLoadingRoutine::Start()
{
    return CoroutineMgr::StartRoutine(Runtime::New<GameLoadingRoutine>());
}

void GameLoadingRoutine::Install()
{
    ResUpdateMgr::SetRestartAction(&RestartLoading);
    GameRoot::SetLoadingStarter(&GameLoadingRoutine::Start);
}

void GameLoadingRoutine::SetSteps(const Steps& steps)
{
    // A routine already under way uses the new steps from its next MoveNext.
    CurrentSteps() = steps;
}

void GameLoadingRoutine::ResetSteps()
{
    CurrentSteps() = DefaultSteps();
}

GameLoadingRoutine::Steps GameLoadingRoutine::DefaultSteps()
{
    Steps steps;
    steps.bootWindows = &BootWindows;
    steps.content = &ContentSequence;
    steps.tables = &DataTables;
    steps.uiAssets = &UIAssetCache::StartPreload;
    steps.windows = &StartupWindows;
    return steps;
}

void GameLoadingRoutine::RegisterClass(Runtime::ClassBuilder<GameLoadingRoutine>& builder)
{
    builder.Field("state", &GameLoadingRoutine::state);
    builder.Field("current", &GameLoadingRoutine::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&GameLoadingRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&GameLoadingRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

void RegisterGameLoadingClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work, so a repeated call returns at once.
    s_Registered = true;
    RegisterStartupClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<GameLoadingRoutine, System::Object>(game, "", "GameLoadingRoutine");
}
