/*
 * Runs each content file through an asynchronous request, a chain of reads into a temporary file,
 * and an unpack driven from the frame loop. StartDownload begins the request; OnResponse starts
 * the first read, and each OnRead writes its bytes and begins the next until an empty read ends
 * the transfer. Workers don't touch the task list: they publish a task's state or record a
 * failure, and Update polls both. The statistics are atomics shared by the whole process, while
 * the failure fields sit behind failureLock. A task's lock is held only for a step of its transfer
 * or its closing.
 */
#include "game/framework/update/DownloadMgr.h"

#include "game/framework/ContentSettings.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ResPath.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/framework/update/LoadingStage.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/AsyncCallback.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Diagnostics/Stopwatch.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/IAsyncResult.h"
#include "platform/runtime/System/IO/FileStream.h"
#include "platform/runtime/System/Net/HttpWebRequest.h"
#include "platform/runtime/System/Net/WebRequest.h"
#include "platform/runtime/System/Net/WebResponse.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/System/String.h"

#include <atomic>
#include <cmath>
#include <filesystem>
#include <string>

namespace
{
// Set by the first Update and not cleared here; GetByteProgress answers 0 until then.
std::atomic<bool> g_Started{false};
std::atomic<int32_t> g_ActiveCount{0};
std::atomic<int64_t> g_TotalBytes{0};
std::atomic<int64_t> g_ReceivedBytes{0};
// A float because the progress getters return and divide floats; fetch_add on an atomic float
// needs C++20.
std::atomic<float> g_ReceivedCount{0.0f};
std::atomic<float> g_UnpackedCount{0.0f};
// Never zeroed: what the process downloaded in all.
std::atomic<int64_t> g_AllReceivedBytes{0};
std::atomic<int32_t> g_AllUnpackedCount{0};
DownloadMgr::Unpacker g_Unpacker;

// Leaves the two whole-process totals and g_Started alone. Runs when Update finds no task left and
// on every CancelAll.
void ZeroCounters()
{
    g_ActiveCount.store(0);
    g_TotalBytes.store(0);
    g_ReceivedBytes.store(0);
    g_ReceivedCount.store(0.0f);
    g_UnpackedCount.store(0.0f);
}

// Rounds to hundredths by scaling up and down: 1234567 bytes are 1.1774 megabytes, 117.74 rounds
// to 118, and the text shows 1.18.
System::String* MegabytesText(int64_t bytes)
{
    const double megabytes = std::round(static_cast<double>(bytes) / 1048576.0 * 100.0) / 100.0;
    return System::StringFormatter::Format(DownloadMgr::kSizeFormat, {Runtime::Box(megabytes)});
}

// Binds the callback to the manager, not to a task; the task travels as the request's async state,
// and OnResponse and OnRead take it back from there.
System::AsyncCallback* CompletionOf(DownloadMgr* manager, bool response)
{
    System::Delegate* completion =
        response ? System::Delegate::Of<&DownloadMgr::OnResponse>(Runtime::ClassOf<System::AsyncCallback>(), manager)
                 : System::Delegate::Of<&DownloadMgr::OnRead>(Runtime::ClassOf<System::AsyncCallback>(), manager);
    return static_cast<System::AsyncCallback*>(completion);
}
} // namespace

void DownloadMgr::SetUnpacker(const Unpacker& unpacker)
{
    // Copies the function pointers, so the caller's struct need not outlive the call. An unpack
    // reads them when it starts, so they must be installed before the first transferred file is
    // picked up.
    g_Unpacker = unpacker;
}

const DownloadMgr::Unpacker& DownloadMgr::GetUnpacker()
{
    return g_Unpacker;
}

void DownloadMgr::StartDownload(DownloadKind kind, System::Object* userData, System::String* name,
                                DownloadCallback* callback, int64_t listedBytes)
{
    // The name becomes the temporary path and the unpacked file's path: one that could leave the
    // persistent folder fails the download before anything is requested.
    if (!ResPath::IsSafeName(name))
    {
        Fail(System::String::NewUtf8(("Refused content file name \"" + System::String::ToUtf8(name) + "\"").c_str()));
        return;
    }
    DownloadTask* task = DownloadTask::Create(kind, userData, name, callback);
    try
    {
        task->request = System::Net::WebRequest::Create(task->url);
        if (auto* http = dynamic_cast<System::Net::HttpWebRequest*>(task->request))
        {
            // A listed size of 5000 allows 5000 plus the margin; 0 or the default -1 falls back to
            // the bundle limit, whatever the file's kind.
            const uint64_t cap = listedBytes > 0 ? static_cast<uint64_t>(listedBytes) + ContentSettings::packMarginBytes
                                                  : ContentSettings::bundleMaxBytes;
            http->set_MaximumResponseBytes(static_cast<int64_t>(cap));
            http->set_Timeout(static_cast<int32_t>(ContentSettings::packTransferMilliseconds));
        }
        // Count and list the task before the request begins, because its completion runs on a
        // worker and may come at once. Counted afterwards, a quick transfer could take the count
        // from 0 to -1, and FinishTransfer would miss the 1 that marks the last file.
        g_ActiveCount.fetch_add(1);
        AddTask(task);
        task->request->BeginGetResponse(CompletionOf(this, true), task);
    }
    catch (System::Exception* exception)
    {
        // Only records the failure. A task already listed stays there until the next Update
        // cancels it.
        Fail(exception->ToString(), task->url);
    }
}

void DownloadMgr::OnResponse(System::IAsyncResult* result)
{
    auto* task = static_cast<DownloadTask*>(result->get_AsyncState());
    try
    {
        // Close takes the same lock, so a cancel comes either before this block, which then sees
        // closed, or after the new response and stream are stored where Close can find them.
        std::lock_guard<std::mutex> guard(task->lock);
        if (task->closed)
            return;
        task->timer->Restart();
        task->response = task->request->EndGetResponse(result);
        task->responseStream = task->response->GetResponseStream();
        BeginNextRead(task);
    }
    catch (System::Exception* exception)
    {
        // The guard was released when the exception left the try block, so Fail takes failureLock
        // without the task's lock held. A closed task's error is the result of its own cancel and
        // is dropped.
        if (!task->closed)
            Fail(exception->ToString(), task->url);
    }
}

// Under the task's lock.
void DownloadMgr::BeginNextRead(DownloadTask* task)
{
    // One buffer serves all reads of a task, so the next read may begin only after the previous
    // bytes are written.
    task->responseStream->BeginRead(task->buffer, 0, bufferSize, CompletionOf(this, false), task);
}

void DownloadMgr::OnRead(System::IAsyncResult* result)
{
    auto* task = static_cast<DownloadTask*>(result->get_AsyncState());
    try
    {
        System::IO::Stream* stream = nullptr;
        {
            // The stream pointer is copied under the lock because Close sets the field to null.
            // EndRead then runs without the lock, so a cancel need not wait for it.
            std::lock_guard<std::mutex> guard(task->lock);
            if (task->closed)
                return;
            stream = task->responseStream;
        }
        const int32_t n = stream->EndRead(result);
        if (n < 1)
        {
            // Call this without the task's lock: Finish and Close take it themselves, and
            // std::mutex can't be locked twice by one thread.
            task->Finish();
            return;
        }
        std::lock_guard<std::mutex> guard(task->lock);
        // Checked again because a cancel may have come during EndRead; by then Close has dropped
        // the buffer and the file.
        if (task->closed)
            return;
        // The file is opened with the first bytes, not with the request. Create mode empties a
        // leftover file of the same path, so old bytes can't trail the new ones.
        if (task->file == nullptr)
        {
            const std::filesystem::path path(System::String::ToUtf8(task->localPath));
            std::error_code ignored;
            std::filesystem::create_directories(path.parent_path(), ignored);
            task->file = Runtime::New<System::IO::FileStream>(task->localPath, System::IO::FileMode::Create);
        }
        g_ReceivedBytes.fetch_add(n);
        g_AllReceivedBytes.fetch_add(n);
        task->file->Write(task->buffer, 0, n);
        BeginNextRead(task);
    }
    catch (System::Exception* exception)
    {
        // A cancelled task's pending read fails by design.
        if (!task->closed)
            Fail(exception->ToString(), task->url);
    }
}

void DownloadMgr::FinishTransfer()
{
    // fetch_sub returns the value before the subtraction: with three transfers under way the calls
    // see 3, 2 and 1, and only the one that sees 1 sets the stage.
    if (g_ActiveCount.fetch_sub(1) == 1)
        LoadingStage::Set(4);
    g_ReceivedCount.fetch_add(1.0f);
}

void DownloadMgr::Fail(System::String* text, System::String* url)
{
    std::lock_guard<std::mutex> guard(failureLock);
    // Test before setting the flag: failed also marks that an address was already kept, and a
    // later failure must not replace it, even when that address is null.
    if (!failed)
        errorUrl = url;
    failed = true;
    errorText = text;
}

bool DownloadMgr::IsFailed()
{
    std::lock_guard<std::mutex> guard(failureLock);
    return failed;
}

System::String* DownloadMgr::GetErrorText()
{
    std::lock_guard<std::mutex> guard(failureLock);
    return errorText != nullptr ? errorText : System::String::NewUtf8("");
}

// Returns true when there is nothing more to do, whether all files are unpacked or the download
// failed; callers tell the two apart by IsFailed or the fail state.
bool DownloadMgr::Update()
{
    g_Started.store(true);
    // An empty list alone isn't success: a refused name fails without adding a task, and must
    // reach the failure branch below.
    if (taskCount == 0 && !IsFailed())
    {
        ZeroCounters();
        return true;
    }
    if (IsFailed())
    {
        CancelAll();
        System::String* url = nullptr;
        {
            // The scope ends before GetErrorText is called, since that locks the same
            // non-recursive mutex.
            std::lock_guard<std::mutex> guard(failureLock);
            url = errorUrl;
        }
        ResUpdateMgr::ReportFetchFailure(url, GetErrorText());
        ResUpdateMgr::SetFailState(static_cast<int32_t>(ResFailState::DownloadFailed));
        if (unpackRoutine != nullptr)
        {
            unpackRoutine->Stop();
            unpackRoutine = nullptr;
        }
        return true;
    }
    if (busy)
        return false;
    DownloadTask* next = nullptr;
    for (int32_t i = 0; i < taskCount && next == nullptr; ++i)
    {
        // Tasks still transferring are passed over: with states 1, 2, 2 the second task is
        // unpacked next, so one slow file doesn't hold back the others.
        if (tasks->At(i)->get_State() == DownloadTask::kTransferred)
            next = tasks->At(i);
    }
    if (next == nullptr)
        return false;
    // Set before the routine starts, because a routine that ends inside StartRoutine has already
    // cleared it through OnTaskUnpacked; set afterwards, it would stay true and block later files.
    busy = true;
    auto* ended = static_cast<RoutineCallback*>(
        System::Delegate::Of<&DownloadMgr::OnUnpackEnded>(Runtime::ClassOf<RoutineCallback>(), this));
    CoroutineEx* record = CoroutineMgr::StartRoutine(next->UnpackRoutine(), ended);
    // A routine that ended inside its start is back in the pool: keep no hold on it.
    unpackRoutine = record->get_IsRunning() ? record : nullptr;
    return false;
}

void DownloadMgr::OnUnpackEnded(CoroutineEx* record, RoutineEndReason reason)
{
    // For a routine that ends inside StartRoutine, Update hasn't stored the record yet, so the
    // comparison keeps this from clearing something else.
    if (record == unpackRoutine)
        unpackRoutine = nullptr;
    // An unpack that did not complete fails the download (else `busy` would hold every later file
    // back and the update would wait for good).
    if (reason == RoutineEndReason::Failed)
    {
        System::String* error = record->get_Error();
        Fail(error != nullptr ? error : System::String::NewUtf8("Unpacking a downloaded file failed."));
    }
}

// Reached through DownloadTask::Close(true), before the temporary file is deleted and the task's
// callback runs. The callback therefore finds the task already off the list and the manager free
// for the next file.
void DownloadMgr::OnTaskUnpacked(DownloadTask* task)
{
    busy = false;
    RemoveTask(task);
    g_UnpackedCount.fetch_add(1.0f);
    g_AllUnpackedCount.fetch_add(1);
}

void DownloadMgr::AddTask(DownloadTask* task)
{
    // Capacity goes 0, 16, 32, 64; the old entries are copied in order.
    if (tasks == nullptr || taskCount == tasks->GetLength())
    {
        auto* grown = System::ArrayOf<DownloadTask*>::New(taskCount == 0 ? 16 : taskCount * 2);
        for (int32_t i = 0; i < taskCount; ++i)
            grown->At(i) = tasks->At(i);
        tasks = grown;
    }
    tasks->At(taskCount++) = task;
}

// Shifts the later tasks down instead of swapping in the last one, because Update relies on start
// order. Removing A from A, B, C gives B, C, C, then B, C, null. A task not in the list changes
// nothing.
void DownloadMgr::RemoveTask(DownloadTask* task)
{
    for (int32_t i = 0; i < taskCount; ++i)
    {
        if (tasks->At(i) != task)
            continue;
        for (int32_t j = i + 1; j < taskCount; ++j)
            tasks->At(j - 1) = tasks->At(j);
        tasks->At(--taskCount) = nullptr;
        return;
    }
}

void DownloadMgr::CancelAll()
{
    // Without an instance only the counters are zeroed; no manager is made just to cancel.
    if (HasInstance())
    {
        DownloadMgr* manager = get_Instance();
        while (manager->taskCount > 0)
        {
            DownloadTask* task = manager->tasks->At(0);
            // Closing without notify skips OnTaskUnpacked, so a cancelled file isn't counted as
            // unpacked.
            task->Close(false);
            manager->RemoveTask(task);
        }
    }
    ZeroCounters();
}

void DownloadMgr::AddTotalBytes(int64_t bytes)
{
    g_TotalBytes.fetch_add(bytes);
}

void DownloadMgr::ResetActiveCount()
{
    g_ActiveCount.store(0);
}

int32_t DownloadMgr::GetActiveCount()
{
    return g_ActiveCount.load();
}

System::String* DownloadMgr::GetTotalSizeText()
{
    return MegabytesText(g_TotalBytes.load());
}

System::String* DownloadMgr::GetReceivedSizeText()
{
    return MegabytesText(g_ReceivedBytes.load());
}

int64_t DownloadMgr::GetAllReceivedBytes()
{
    return g_AllReceivedBytes.load();
}

int32_t DownloadMgr::GetAllUnpackedCount()
{
    return g_AllUnpackedCount.load();
}

float DownloadMgr::get_ReceivedCount()
{
    return g_ReceivedCount.load();
}

float DownloadMgr::get_UnpackedCount()
{
    return g_UnpackedCount.load();
}

// Received over announced bytes: 3 MB of 4 MB gives 0.75. It isn't clamped, so receiving more than
// AddTotalBytes announced gives a value above 1.
float DownloadMgr::GetByteProgress()
{
    const int64_t total = g_TotalBytes.load();
    if (!g_Started.load() || total == 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(g_ReceivedBytes.load()) / static_cast<double>(total));
}

// Measured against files received so far, not all files started, so it can fall: 2 unpacked of 4
// received is 0.5, and a fifth arrival makes it 0.4.
float DownloadMgr::GetUnpackProgress()
{
    const float received = g_ReceivedCount.load();
    return received == 0.0f ? 0.0f : g_UnpackedCount.load() / received;
}

void DownloadMgr::RegisterClass(Runtime::ClassBuilder<DownloadMgr>& builder)
{
    builder.Field("restartCount", &DownloadMgr::restartCount);
    builder.Field("busy", &DownloadMgr::busy);
    builder.Field("failed", &DownloadMgr::failed);
    builder.Field("errorText", &DownloadMgr::errorText);
    builder.Field("unpackRoutine", &DownloadMgr::unpackRoutine);
}
