// DownloadTask: one content file on its way from the content server: its transfer (a web
// request whose body is streamed in reads of at most DownloadMgr::bufferSize bytes into a
// temporary file under the persistent folder), then its unpacking on the main thread.
//
// state: 1 transferring (its worker threads own the transfer fields), 2 transferred (published
// after the temporary file was closed; the main thread owns the task from then on), 4 unpacked
// and closed. Close may come from the main thread while a worker is still transferring (a
// cancel): a per-task lock makes Close and the worker's file writes take turns, and a closed
// task's worker stops at its next step.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/System/Object.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace System
{
class String;
}
namespace System::Collections
{
class IEnumerator;
}
namespace System::Diagnostics
{
class Stopwatch;
}
namespace System::IO
{
class FileStream;
class Stream;
} // namespace System::IO
namespace System::Net
{
class WebRequest;
class WebResponse;
} // namespace System::Net

// 0 and 1: content packs (their list kind's address, unpacked by the pack unpacker); 2: an asset
// bundle (the main address, unpacked into the bundle's local file).
enum class DownloadKind : int32_t
{
    Full = 0,
    Patch = 1,
    Bundle = 2,
};

// (kind, user data, ok, save): called once the file was unpacked.
class DownloadCallback : public System::MulticastDelegate
{
};

class DownloadTask final : public System::Object
{
public:
    static constexpr int32_t kTransferring = 1;
    static constexpr int32_t kTransferred = 2;
    static constexpr int32_t kUnpacked = 4;

    DownloadTask() {}

    // The task of one file: its address and temporary path by kind, a fresh buffer and timer.
    static DownloadTask* Create(DownloadKind kind, System::Object* userData, System::String* name,
                                DownloadCallback* callback);

    // Drops timer and buffer, aborts the request, closes the response, its stream and the file.
    // With notify: state 4 and the manager hears the task was unpacked.
    void Close(bool notify);
    // The end of the transfer (a worker thread): file closed, state 2, counters moved.
    void Finish();
    // The routine that unpacks the transferred file and reports it (main thread).
    System::Collections::IEnumerator* UnpackRoutine();

    int32_t get_State() const { return state.load(); }
    DownloadKind get_Kind() const { return kind; }
    System::String* get_Url() const { return url; }
    System::String* get_LocalPath() const { return localPath; }
    System::String* get_Name() const { return name; }
    System::Object* get_UserData() const { return userData; }
    DownloadCallback* get_Callback() const { return callback; }

    static void RegisterClass(Runtime::ClassBuilder<DownloadTask>& builder);

private:
    friend class DownloadMgr;

    std::atomic<int32_t> state{0};
    DownloadKind kind = DownloadKind::Full;
    System::ArrayOf<uint8_t>* buffer = nullptr;
    System::Net::WebRequest* request = nullptr;
    System::Net::WebResponse* response = nullptr;
    System::IO::Stream* responseStream = nullptr;
    System::String* url = nullptr;
    System::String* localPath = nullptr;
    System::IO::FileStream* file = nullptr;
    System::Diagnostics::Stopwatch* timer = nullptr;
    System::Object* userData = nullptr;
    System::String* name = nullptr;
    DownloadCallback* callback = nullptr;
    // Closed without notify (cancelled or transferred): the worker stops at its next step.
    std::atomic<bool> closed{false};
    std::mutex lock;
};
