/*
 * Prepares a download's addresses and transfer objects, and takes those objects down again when
 * the transfer ends or is cancelled. Close is the shared teardown: Finish calls it on a worker
 * without notify, a cancel does the same from the main thread, and the unpack routine calls it
 * with notify to report the file done. The lock guards the transfer fields, while the atomic state
 * hands the finished file to the main thread.
 */
#include "game/framework/update/DownloadTask.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/framework/update/DownloadMgr.h"
#include "game/framework/update/DownloadUnpackRoutine.h"
#include "game/framework/update/ResPath.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Diagnostics/Stopwatch.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/IO/FileStream.h"
#include "platform/runtime/System/Net/WebRequest.h"
#include "platform/runtime/System/Net/WebResponse.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
System::String* TaskText(const std::string& text)
{
    return System::String::NewUtf8(text.data(), static_cast<int32_t>(text.size()));
}

ResListKind ListKindOf(DownloadKind kind)
{
    switch (kind)
    {
    case DownloadKind::Full: return ResListKind::Full;
    case DownloadKind::Patch: return ResListKind::Patch;
    // Bundles have no list kind of their own and are fetched from the main address.
    default: return ResListKind::Main;
    }
}
} // namespace

DownloadTask* DownloadTask::Create(DownloadKind kind, System::Object* userData, System::String* name,
                                   DownloadCallback* callback)
{
    DownloadTask* task = Runtime::New<DownloadTask>();
    task->state.store(kTransferring);
    task->kind = kind;
    task->buffer = System::ArrayOf<uint8_t>::New(DownloadMgr::bufferSize);
    const std::string nameText = System::String::ToUtf8(name);
    // Only the remote name depends on the kind. A bundle "a" is requested as "a" plus the bundle
    // extension but stored as "a.pack" until it is unpacked, apart from its final file.
    const char* suffix = kind == DownloadKind::Bundle ? ResPath::kBundleExtension : DownloadMgr::kContentSuffix;
    task->url = ResPath::RemoteUrl(ListKindOf(kind), TaskText(nameText + suffix));
    task->localPath = TaskText(std::string(DownloadMgr::kLocalPathPrefix) +
                               System::String::ToUtf8(NuvraEngine::Application::get_persistentDataPath()) +
                               ResPath::kSeparator + nameText + DownloadMgr::kContentSuffix);
    task->timer = Runtime::New<System::Diagnostics::Stopwatch>();
    task->userData = userData;
    task->name = name;
    task->callback = callback;
    return task;
}

void DownloadTask::Close(bool notify)
{
    {
        std::lock_guard<std::mutex> guard(lock);
        // Set first, under the lock, so a worker waiting for the lock stops once it gets it
        // instead of using the fields cleared below.
        closed = true;
        timer = nullptr;
        buffer = nullptr;
        // Each step on its own: a failure closing one part must not keep the others open.
        try
        {
            if (request != nullptr)
                request->Abort();
        }
        catch (System::Exception*)
        {
        }
        try
        {
            if (response != nullptr)
                response->Close();
            if (responseStream != nullptr)
                responseStream->Close();
        }
        catch (System::Exception*)
        {
        }
        try
        {
            // Null when no bytes arrived, or when an earlier Close already took the file down.
            if (file != nullptr)
            {
                file->Flush();
                file->Close();
            }
        }
        catch (System::Exception*)
        {
        }
        // Clearing the fields makes a second Close harmless. A normal download needs that: Finish
        // closes the transfer, and the unpack routine later calls Close(true), which then finds
        // nothing to close.
        request = nullptr;
        response = nullptr;
        responseStream = nullptr;
        file = nullptr;
    }
    if (!notify)
        return;
    state.store(kUnpacked);
    // Runs after the lock's scope has ended and touches the manager's task list, so Close(true)
    // belongs on the main thread.
    DownloadMgr::get_Instance()->OnTaskUnpacked(this);
}

void DownloadTask::Finish()
{
    {
        // This scope must end before Close, which locks the same mutex.
        std::lock_guard<std::mutex> guard(lock);
        // Cancelled meanwhile: the counters were zeroed and the task forgotten.
        if (closed)
            return;
        if (timer != nullptr)
            timer->Stop();
    }
    Close(false);
    // Stored only after Close has flushed and closed the file: once Update sees this state it may
    // start the unpack, which opens the same path.
    state.store(kTransferred);
    DownloadMgr::FinishTransfer();
}

System::Collections::IEnumerator* DownloadTask::UnpackRoutine()
{
    return Runtime::New<DownloadUnpackRoutine>(this);
}

void DownloadTask::RegisterClass(Runtime::ClassBuilder<DownloadTask>& builder)
{
    builder.Field("kind", &DownloadTask::kind);
    builder.Field("url", &DownloadTask::url);
    builder.Field("localPath", &DownloadTask::localPath);
    builder.Field("userData", &DownloadTask::userData);
    builder.Field("name", &DownloadTask::name);
}
