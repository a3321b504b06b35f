// ResUpdateRoutine: ResUpdater::RunUpdate (kRun) and ResUpdateMgr::EnsureUpdated (kEnsure) as
// explicit state machines. Run: waits for a run under way, else empties the remote list, runs the
// patch then the main list routine, shows the fail state's dialog, releases the unpacker and
// sets `done`. Ensure: runs RunUpdate when no run was started, then ends once `done`. Main
// thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class ResUpdater;

class ResUpdateRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    static constexpr int32_t kRun = 0;
    static constexpr int32_t kEnsure = 1;

    ResUpdateRoutine() {}
    ResUpdateRoutine(ResUpdater* owner, int32_t routineMode) : updater(owner), mode(routineMode) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<ResUpdateRoutine>& builder);

private:
    bool StepRun();
    bool StepEnsure();

    ResUpdater* updater = nullptr;
    int32_t mode = kRun;
    int32_t step = 0;
    System::Object* current = nullptr;
};
