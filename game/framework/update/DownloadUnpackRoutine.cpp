/*
 * Unpacks one transferred file as a routine the manager steps once per frame. The first step reads
 * the temporary file into memory and starts the installed unpacker as a second routine; later
 * steps wait until OnUnpackerEnded sets a flag. The last step closes the task, deletes the
 * temporary file and invokes the callback. An error is thrown out of MoveNext, so that this
 * routine fails and DownloadMgr::OnUnpackEnded can fail the whole download.
 */
#include "game/framework/update/DownloadUnpackRoutine.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/DownloadMgr.h"
#include "game/framework/update/DownloadTask.h"
#include "game/framework/update/ResPath.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/IO/FileStream.h"
#include "platform/runtime/System/InvalidOperationException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <filesystem>
#include <limits>
#include <string>

namespace
{
System::ArrayOf<uint8_t>* ReadWholeFile(System::String* path)
{
    auto* file = Runtime::New<System::IO::FileStream>(path, System::IO::FileMode::Open, System::IO::FileAccess::Read);
    try
    {
        const int64_t length = file->GetLength();
        // Arrays are indexed by int32_t, so 2147483647 bytes is the most the cast below can carry.
        if (length > std::numeric_limits<int32_t>::max())
            Runtime::ThrowInvalidOperation("The downloaded file is too large to unpack.");
        auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(length));
        int32_t done = 0;
        // Read may return fewer bytes than asked: 25000 bytes could arrive as 10000, 10000 and
        // 5000, with done as the offset of the next part. An empty file skips the loop and gives
        // an empty array.
        while (done < bytes->GetLength())
        {
            const int32_t got = file->Read(bytes, done, bytes->GetLength() - done);
            // Zero means the end of the file came before the length measured above; without this
            // check the loop would not end.
            if (got <= 0)
                Runtime::ThrowInvalidOperation("The downloaded file ended early.");
            done += got;
        }
        file->Close();
        return bytes;
    }
    catch (System::Exception*)
    {
        // Closed on the error path too, so a failed read leaves no open handle on the temporary
        // file.
        file->Close();
        throw;
    }
}
} // namespace

// step is 0 before the start, 1 while the unpacker runs and 2 once its end was handled. True asks
// for another frame, false ends the routine.
bool DownloadUnpackRoutine::MoveNext()
{
    if (step == 0)
    {
        step = 1;
        System::ArrayOf<uint8_t>* bytes = ReadWholeFile(task->get_LocalPath());
        const DownloadMgr::Unpacker& unpacker = DownloadMgr::GetUnpacker();
        System::Collections::IEnumerator* routine = nullptr;
        if (task->get_Kind() == DownloadKind::Bundle)
        {
            if (unpacker.unpackFile == nullptr)
                Runtime::ThrowInvalidOperation("No content unpacker is installed.");
            // A bundle gets its extension back here, as the task keeps the bare name. A pack needs
            // no target path, since its unpacker decides which files to write.
            System::String* bundleName = System::String::NewUtf8(
                (System::String::ToUtf8(task->get_Name()) + ResPath::kBundleExtension).c_str());
            routine = unpacker.unpackFile(bytes, ResPath::LocalPath(bundleName));
        }
        else
        {
            if (unpacker.unpackPack == nullptr)
                Runtime::ThrowInvalidOperation("No content unpacker is installed.");
            routine = unpacker.unpackPack(bytes);
        }
        auto* ended = static_cast<RoutineCallback*>(
            System::Delegate::Of<&DownloadUnpackRoutine::OnUnpackerEnded>(Runtime::ClassOf<RoutineCallback>(), this));
        // The unpacker may end inside this call and set unpackerEnded at once; the result is still
        // handled on the next MoveNext, because this step returns true either way.
        CoroutineMgr::StartRoutine(routine, ended);
        current = nullptr;
        return true;
    }
    // Frame by frame until the unpacker's routine ended (its end callback says so).
    if (step == 1 && !unpackerEnded)
        return true;
    if (step == 1)
    {
        // Moved on before anything that can throw or call out, so a further MoveNext can't close
        // the task or invoke the callback twice.
        step = 2;
        current = nullptr;
        // On this path the task isn't closed with notify, its callback isn't invoked and the
        // temporary file stays on disk.
        if (unpackerFailed)
            Runtime::Throw(Runtime::New<System::InvalidOperationException>(
                unpackerError != nullptr ? unpackerError : System::String::NewUtf8("The unpacker failed.")));
        // Must come before the callback: it takes the task off the manager's list and clears busy,
        // so code in the callback sees this file as finished.
        task->Close(true);
        // A temporary file that can't be deleted doesn't fail a download whose content is already
        // unpacked.
        std::error_code ignored;
        std::filesystem::remove(System::String::ToUtf8(task->get_LocalPath()), ignored);
        if (DownloadCallback* callback = task->get_Callback())
            callback->Invoke(task->get_Kind(), task->get_UserData(), true, true);
        return false;
    }
    return false;
}

// Any end other than Completed counts as a failure, including a stop from outside. The error text
// is taken now, since an ended record goes back to the routine manager's pool and may be reused
// before the next MoveNext.
void DownloadUnpackRoutine::OnUnpackerEnded(CoroutineEx* record, RoutineEndReason reason)
{
    unpackerEnded = true;
    if (reason == RoutineEndReason::Completed)
        return;
    unpackerFailed = true;
    unpackerError = record->get_Error() != nullptr ? record->get_Error()
                                                   : System::String::NewUtf8("The unpacker's routine did not complete.");
}

void DownloadUnpackRoutine::RegisterClass(Runtime::ClassBuilder<DownloadUnpackRoutine>& builder)
{
    builder.Field("task", &DownloadUnpackRoutine::task);
    builder.Field("current", &DownloadUnpackRoutine::current);
    builder.Field("step", &DownloadUnpackRoutine::step);
    // The routine manager drives this object through IEnumerator, so the interface is registered
    // along with MoveNext and get_Current.
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&DownloadUnpackRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&DownloadUnpackRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
