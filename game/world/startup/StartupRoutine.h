// StartupRoutine: the start-up sequence of the main game component as far as the content goes,
// an explicit state machine stepped by the routine manager:
// 1. the device's network address; the no-network address shows the no-network dialog and ends
//    the sequence;
// 2. the server list (ResPath::FetchServerList), waited for;
// 3. a fail state ends the sequence (its dialog is showing); else loading stage 3 and the
//    content update (ResUpdateMgr::EnsureUpdated), waited for;
// 4. a fail state ends the sequence; else loading stage 5 and the installed continuation (the
//    static tables and the windows, which the main component brings).
//
// The address comes from the installed probe (the engine's network player address); without a
// probe the check is passed. Install makes Restart the content update's restart action and the
// root component's loading routine (GameRoot::StartLoading), as the content-update run needs, and
// gives the content update the build's download page; the game's full loading
// (GameLoadingRoutine) runs this sequence as one of its steps. Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

class CoroutineEx;
class RoutineCallback;

class StartupRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    // The address a device without a network reports.
    static constexpr const char* kNoNetworkAddress = "0.0.0.0";
    static constexpr uint8_t kUpdateStage = 3;
    static constexpr uint8_t kTablesStage = 5;

    StartupRoutine() {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    // Starts the sequence through the routine manager (with the installed end callback).
    static CoroutineEx* Restart();
    // Makes Restart the content update's restart action and sets the download page that the
    // client-outdated dialog opens.
    static void Install();
    static void SetAddressProbe(System::String* (*probe)());
    static void SetContinuation(void (*next)());
    // Called with the record and the end reason whenever a started sequence ends (null: none).
    static void SetEndCallback(RoutineCallback* callback);

    static void RegisterClass(Runtime::ClassBuilder<StartupRoutine>& builder);

private:
    int32_t step = 0;
    System::Object* current = nullptr;
};

// Registers the start-up routine's class in the game's assembly; later calls do nothing.
void RegisterStartupClasses();
