// DownloadMgr: the content file downloader, a plain singleton. StartDownload makes a
// DownloadTask per file and starts its transfer at once (transfers run in parallel on the class
// library's worker threads, one per task; the caller limits how many). The main thread pumps
// Update once per frame: it unpacks one transferred file at a time, always the first in start
// order whose transfer ended, through the installed unpacker run by the routine manager, then
// deletes the temporary file and calls the task's callback. A transfer error, a refused name or
// a failed unpack sets `failed` with its error text; the next Update cancels every task, sets
// the content update's fail state DownloadFailed and answers true. Statistics for the update
// screen: bytes announced and received, files received and unpacked.
//
// The unpacker (packs into content files, bundles into their local file) belongs to the game's
// LZ4 file utilities, which sit above this library; they install it (SetUnpacker). Without one,
// every unpack fails with a clear error.
//
// Threads: StartDownload, Update, CancelAll and the statistics on the main thread; OnResponse,
// OnRead and DownloadTask::Finish on workers. The shared counters and a task's state are atomic,
// `failed` and `errorText` behind a lock.
#pragma once

#include "game/framework/Singleton.h"
#include "game/framework/update/DownloadTask.h"

#include <cstdint>
#include <mutex>

namespace System
{
class IAsyncResult;
class String;
} // namespace System
namespace System::Collections
{
class IEnumerator;
}

class CoroutineEx;
enum class RoutineEndReason : int32_t;

class DownloadMgr final : public Singleton<DownloadMgr>
{
public:
    static constexpr int32_t bufferSize = 10240;
    // Kinds 0 and 1 on the server and every temporary file.
    static constexpr const char* kContentSuffix = ".pack";
    // Before the persistent folder in a temporary path (nothing: the folder is absolute).
    static constexpr const char* kLocalPathPrefix = "";
    // The size texts: megabytes rounded to two decimals.
    static constexpr const char* kSizeFormat = "{0}MB";

    struct Unpacker
    {
        // A routine unpacking a content pack's bytes into the game's content files.
        System::Collections::IEnumerator* (*unpackPack)(System::ArrayOf<uint8_t>* bytes) = nullptr;
        // A routine writing a bundle's unpacked bytes to path.
        System::Collections::IEnumerator* (*unpackFile)(System::ArrayOf<uint8_t>* bytes, System::String* path) = nullptr;
        // Releases the unpacker's instance (the end of an update run).
        void (*release)() = nullptr;
    };
    static void SetUnpacker(const Unpacker& unpacker);
    static const Unpacker& GetUnpacker();

    DownloadMgr() {}

    // listedBytes: the file's size as its list gives it (0 or less: not listed), which bounds the transfer
    // with the content settings' margin.
    void StartDownload(DownloadKind kind, System::Object* userData, System::String* name, DownloadCallback* callback,
                       int64_t listedBytes = -1);
    bool Update();
    // Lets the downloader resume its steps after a new login (counted; GetRestartCount).
    void Restart() { ++restartCount; }
    int32_t GetRestartCount() const { return restartCount; }

    bool IsFailed();
    System::String* GetErrorText();
    bool IsBusy() const { return busy; }
    int32_t GetTaskCount() const { return taskCount; }

    static void CancelAll();
    static void AddTotalBytes(int64_t bytes);
    static void ResetActiveCount();
    static System::String* GetTotalSizeText();
    static System::String* GetReceivedSizeText();
    // What the process downloaded in all (the counters above are zeroed once no task is left):
    // the bytes received and the files unpacked.
    static int64_t GetAllReceivedBytes();
    static int32_t GetAllUnpackedCount();
    static float get_ReceivedCount();
    static float get_UnpackedCount();
    static float GetByteProgress();
    static float GetUnpackProgress();
    static int32_t GetActiveCount();

    // Worker-thread completions.
    void OnResponse(System::IAsyncResult* result);
    void OnRead(System::IAsyncResult* result);
    // Main thread: the routine manager's end of an unpack routine.
    void OnUnpackEnded(CoroutineEx* record, RoutineEndReason reason);

    static void RegisterClass(Runtime::ClassBuilder<DownloadMgr>& builder);

private:
    // A transfer ended: one fewer under way (the last sets the loading stage to 4), one more
    // received.
    static void FinishTransfer();
    friend class DownloadTask;
    friend class DownloadUnpackRoutine;

    // The first failure's address is kept for the report (null when no file was asked for).
    void Fail(System::String* text, System::String* url = nullptr);
    void OnTaskUnpacked(DownloadTask* task);
    void BeginNextRead(DownloadTask* task);
    void AddTask(DownloadTask* task);
    void RemoveTask(DownloadTask* task);

    int32_t restartCount = 0;
    bool busy = false;
    bool failed = false;
    System::String* errorText = nullptr;
    System::String* errorUrl = nullptr;
    CoroutineEx* unpackRoutine = nullptr;
    // The tasks in start order (main thread only).
    System::ArrayOf<DownloadTask*>* tasks = nullptr;
    int32_t taskCount = 0;
    std::mutex failureLock;
};
