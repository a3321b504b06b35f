// DownloadUnpackRoutine: DownloadTask::UnpackRoutine as a routine of the routine manager. Step
// one reads the transferred file whole, starts the installed unpacker's routine on its bytes
// (a pack for kinds 0 and 1, the bundle's local file for kind 2) and waits, frame by frame, until
// that routine's end callback ran; then it
// closes the task with notify, deletes the temporary file and calls the task's callback with
// (kind, user data, true, true). A missing file (an empty body), a missing unpacker or an
// unpacker routine that failed raise, so the routine ends Failed with that error and the task is
// not reported. Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

class CoroutineEx;
class DownloadTask;
enum class RoutineEndReason : int32_t;

namespace System
{
class String;
}

class DownloadUnpackRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    DownloadUnpackRoutine() {}
    explicit DownloadUnpackRoutine(DownloadTask* unpacked) : task(unpacked) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    // The end of the unpacker's routine.
    void OnUnpackerEnded(CoroutineEx* record, RoutineEndReason reason);

    static void RegisterClass(Runtime::ClassBuilder<DownloadUnpackRoutine>& builder);

private:
    DownloadTask* task = nullptr;
    System::Object* current = nullptr;
    int32_t step = 0;
    bool unpackerEnded = false;
    bool unpackerFailed = false;
    System::String* unpackerError = nullptr;
};
