// `CloudWebServicesManager` (class 301, manager-context slot 19): the global manager that hosts
// the service handlers of the engine's web services and drives their runners once per frame
// (the player loop's cloud-services hook), stopping the handlers when play ends. No module of
// this player adds handlers or runners, so both tables stay empty; the mechanics below bind any
// that are added: a runner's first-in first-out queue of web requests (one in flight) with
// entity-tag revalidation and script callbacks, the response-header parser, the event dispatcher
// and its batches on disk, and the timed task.
// Main thread, except event-batch flushes, which run on the runner's job queue (one at a time).
#pragma once

#include "engine/core/Objects/GlobalGameManager.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Jobs/JobFence.h"

class WWW;
namespace System
{
class Object;
}

namespace Nuvra
{
// Header names stored upper-cased; looked up without regard to ASCII case.
using CloudHeaderMap = std::map<std::string, std::string>;
// The value under a name compared without regard to ASCII case; null when there is none.
const std::string* FindHeaderIgnoringCase(const CloudHeaderMap& headers, const std::string& name);

// The raw response-header text into `headers` (names upper-cased) and `status`: a line beginning
// with "HTTP" before any header gives the status (the decimal second space-separated part; 0
// when it is no number or does not fit); other lines of two or more characters split at the first
// ": ", lines without one are skipped. Then an error text sets the status to its leading number
// (0 without one); without an error a status still 0 becomes 200.
void ParseResponseHeaders(const std::string& text, CloudHeaderMap& headers, uint32_t& status, const char* error);

// The transfer's listener: the downloaded bytes, then success; or failure.
class CloudRequestListener
{
public:
    virtual ~CloudRequestListener() = default;
    virtual void OnReceived(const uint8_t* data, size_t size) = 0;
    virtual void OnSucceeded() = 0;
    virtual void OnFailed() = 0;
};

struct CloudServiceRequest
{
    enum Result
    {
        kUnknown = 0,
        kSucceeded = 1,
        kFailed = 2,
    };
    std::string url;
    CloudHeaderMap requestHeaders;
    std::vector<uint8_t> body;
    WWW* transfer = nullptr;
    CloudRequestListener* listener = nullptr;
    Result result = kUnknown;
    bool examined = false;
    uint32_t statusCode = 0;
    CloudHeaderMap responseHeaders;
    std::string entityTag;
    bool changed = true;
    // The script callback: a managed object (a strong handle the request releases) and the
    // name of its method taking (string url, string entityTag, bool changed, int status).
    uint32_t callbackObject = 0;
    std::string callbackMethod;

    CloudServiceRequest() = default;
    CloudServiceRequest(const CloudServiceRequest&) = delete;
    CloudServiceRequest& operator=(const CloudServiceRequest&) = delete;
    ~CloudServiceRequest();
    // Keeps `object` for the callback (a null object or an empty name sets none).
    void SetScriptCallback(System::Object* object, const char* methodName);

    // Advances the transfer (see the runner); true once it is finished.
    bool Advance();
    // The entity-tag check: "ETag" of the response kept, changed false exactly when it equals the
    // request's "If-None-Match" byte for byte.
    void CheckEntityTag();
};

// A runner's serial job queue: posted jobs run one at a time in posting order on the engine's
// job system (on the posting thread when there is no job scheduler). Posted from the main thread;
// `Drain` (and destruction) waits until every posted job has run.
class CloudJobQueue
{
public:
    using JobFunction = void (*)(void* target, int32_t argument);

    CloudJobQueue() = default;
    CloudJobQueue(const CloudJobQueue&) = delete;
    CloudJobQueue& operator=(const CloudJobQueue&) = delete;
    ~CloudJobQueue();

    void Post(JobFunction function, void* target, int32_t argument);
    void Drain();

private:
    struct Job
    {
        JobFunction function;
        void* target;
        int32_t argument;
    };
    static void RunJobs(void* queue);

    std::mutex m_Mutex;
    std::deque<Job> m_Jobs;
    bool m_Running = false;
    JobFence m_Fence;
};

// One buffered batch of events and its on-disk form.
struct CloudEventBuffer
{
    struct Line
    {
        std::string text;
        uint32_t number = 0;
    };
    std::string folder;
    std::string batchName;
    std::string data;
    std::vector<Line> lines;
    uint64_t batchId = 0;
    uint32_t creationTime = 0;
    uint16_t sequence = 0;
    bool dirty = false;
    // Kept after a flush (not cleared).
    bool keep = false;
    // Non-zero: the buffer is ready to be flushed.
    uint32_t readyFlags = 0;

    // Empties the batch name, data and lines and zeroes the id, time, sequence and flags.
    void Clear();
};

// The event dispatcher of a runner: up to five buffers, flushed when the pending value has
// stayed unchanged for the flush interval. Its step runs on the main thread; a flush runs on the
// runner's job queue and owns its buffer until it ends (the services module leaves a buffer
// alone while `IsFlushing` says so).
class CloudEventDispatcher
{
public:
    static constexpr int32_t kBufferCount = 5;
    enum State
    {
        kIdle = 0,
        kRunning = 1,
        kStopping = 2,
    };
    using Listener = void (*)(CloudEventBuffer& buffer, void* context);

    std::atomic<int32_t> state{kIdle};
    // Whole seconds; 0: never flushed by the step.
    uint32_t flushInterval = 0;
    // The value the services module changes as events arrive.
    std::atomic<int64_t> pendingValue{0};
    // The buffer to flush next (0 to 4; anything larger flushes nothing); taken by the step.
    std::atomic<int32_t> flushIndex{kBufferCount};
    // The buffer being filled; becomes 4 when a flush takes it.
    std::atomic<int32_t> fillState{0};
    Listener listener = nullptr;
    void* listenerContext = nullptr;
    CloudEventBuffer buffers[kBufferCount];

    // `now` in seconds since start-up.
    void Step(double now, CloudJobQueue& jobs);
    bool IsFlushing(int32_t index) const;
    // The flush of one buffer, as the job queue runs it.
    void Flush(int32_t index);

private:
    static void FlushJob(void* dispatcher, int32_t index);
    bool m_HasRemembered = false;
    int64_t m_RememberedValue = 0;
    double m_RememberedTime = 0;
    std::atomic<uint32_t> m_Flushing{0};
};

// What a timed task drives: polled every step, told to proceed when ready, stepped on the job
// queue once its delay has passed.
class CloudTimedTaskSource
{
public:
    virtual ~CloudTimedTaskSource() = default;
    virtual bool IsReady() = 0;
    virtual void Proceed() = 0;
    virtual void Step() = 0;
};

struct CloudTimedTask
{
    enum State
    {
        kIdle = 0,
        kRunning = 1,
    };
    int32_t state = kIdle;
    CloudTimedTaskSource* source = nullptr;
    // Whole seconds after `startTime` (seconds since start-up); 0: no delay pending.
    uint32_t delay = 0;
    double startTime = 0;

    void Step(double now, CloudJobQueue& jobs);

private:
    static void StepJob(void* source, int32_t);
};

// A runner's queue: the head is in flight; finished requests are handed to the listener and
// the next one starts. Each frame the runner also steps its event dispatcher and timed task.
class CloudServiceRunner
{
public:
    using Listener = void (*)(const std::string& url, const std::string& entityTag, bool changed, uint32_t status);
    bool active = true;
    Listener listener = nullptr;
    CloudEventDispatcher dispatcher;
    CloudTimedTask timedTask;

    // Queues a request; it starts at once when the queue was empty.
    void Queue(std::unique_ptr<CloudServiceRequest> request);
    void RequestStep();
    // The request, dispatcher and timed-task steps, in that order.
    void FrameStep(double now);
    size_t GetQueueLength() const { return m_Queue.size(); }
    CloudJobQueue& GetJobQueue() { return m_Jobs; }

private:
    static void Start(CloudServiceRequest& request);
    static void InvokeScriptCallback(const CloudServiceRequest& request);
    std::vector<std::unique_ptr<CloudServiceRequest>> m_Queue;
    CloudJobQueue m_Jobs;
};

class CloudServiceHandler
{
public:
    virtual ~CloudServiceHandler() = default;
    virtual void Stop() = 0;
    int32_t state = 0; // 2: stopped
    std::atomic<int32_t> references{1};
    // The last release stops the handler once more and destroys it.
    void Release();
};

// The batch folder "<folder>/<batch id>.<hash>" with "e" (the lines, "(<n>)<text>\n" or
// "<text>\n") and "s" (the data), both excluded from backups; the batch id is the creation time
// times 100000 plus a per-process sequence number. True when both files were written (the buffer
// is then clean).
bool WriteEventBufferToDisk(CloudEventBuffer& buffer);

class CloudWebServicesManager : public GlobalGameManager
{
public:
    static constexpr int32_t kClassID = 301;

    CloudWebServicesManager(MemLabel label, ObjectCreationMode mode);
    ~CloudWebServicesManager() override;

    int32_t GetClassID() const override { return kClassID; }
    static void RegisterClassRecord();

    // Inactive runners leave the list; active ones run their frame step (`now`: seconds since
    // start-up, the clock's when not given).
    void FramePass();
    void FramePass(double now);
    // Every handler not yet stopped is stopped, in ascending id order.
    void StopPass();

    std::map<int32_t, CloudServiceHandler*>& GetHandlers() { return m_Handlers; }
    std::list<CloudServiceRunner*>& GetRunners() { return m_Runners; }

private:
    std::map<int32_t, CloudServiceHandler*> m_Handlers;
    std::list<CloudServiceRunner*> m_Runners;
};

// The manager of manager-context slot 19 (null when unset).
CloudWebServicesManager* GetCloudWebServicesManager();
} // namespace Nuvra
