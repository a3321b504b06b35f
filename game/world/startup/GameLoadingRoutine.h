// GameLoadingRoutine: the root component's loading routine (GameRoot::StartLoading), an explicit
// state machine stepped by the routine manager; each waiting step yields a sub-routine, which the
// manager runs to its end first:
// 0. on the first pass the three boot windows (UIMgr::LoadResourceWindows), waited for; a later
//    pass (GameRoot::IsStartupDone) goes straight to the content sequence;
// 1. the loading window (RequestWaitMgr::ShowLoadingScreen), the start-up-done flag set; then
//    the content sequence (StartupRoutine: the network check with its no-network dialog, the
//    server list, phase 3 and the content update, phase 5), waited for;
// 2. unless the sequence reached phase 5 without a fail state (it has shown its own dialog):
//    the data tables (DataMgr::LoadTablesRoutine), waited for; else the routine ends;
// 3. phase 6, the UI asset cache's preload (UIAssetCache::StartPreload), waited for;
// 4. phase 7, the 13 start-up windows (UIMgr::PreloadWindows), waited for;
// 5. a full collection, phase 11, one frame;
// 6. the loading window hidden (plain hide), window 101 shown without arguments (when the UI
//    manager exists), the selection marker made (on the scene's first SelectionMarker), the entry
//    links' option (EntryLinkMgr) set from GameRoot::GetOptionA and the scene manager's update
//    switch from GameRoot::GetSceneUpdateOn, the body pool singleton
//    (ActorViewPool) made; the end.
// The resource update's closing step between the windows and the collection is not part of the
// update yet, so nothing runs there. SetSteps replaces the waited-for sub-routines (a null one
// is not waited for); ResetSteps brings back the ones above. Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class CoroutineEx;

class GameLoadingRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    static constexpr uint8_t kUiAssetsPhase = 6;
    static constexpr uint8_t kWindowsPhase = 7;
    static constexpr uint8_t kInWorldPhase = 11;
    static constexpr int32_t kMainScreenWindow = 101;

    using StepSource = System::Collections::IEnumerator* (*)();
    struct Steps
    {
        StepSource bootWindows = nullptr;
        StepSource content = nullptr;
        StepSource tables = nullptr;
        StepSource uiAssets = nullptr;
        StepSource windows = nullptr;
    };

    GameLoadingRoutine() {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    // -1 once ended.
    int32_t GetState() const { return state; }

    // Starts a new routine through the routine manager.
    static CoroutineEx* Start();
    // Makes Start the root component's loading and the content update's restart action.
    static void Install();
    static void SetSteps(const Steps& steps);
    static void ResetSteps();
    static Steps DefaultSteps();

    static void RegisterClass(Runtime::ClassBuilder<GameLoadingRoutine>& builder);

private:
    bool Wait(StepSource source, int32_t next);
    void FinishLoading();

    int32_t state = 0;
    System::Object* current = nullptr;
};

// Registers the loading routine's class (with the start-up routine's); later calls do nothing.
void RegisterGameLoadingClasses();
