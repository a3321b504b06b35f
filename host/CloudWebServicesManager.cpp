/*
 * Drives web services from the frame loop: the manager drops inactive runners and lets each
 * remaining one advance its request queue, its event dispatcher and its timed task. A runner sends
 * one request at a time and reports the end of it to the request's listener, a script method and
 * its own listener. Buffer flushes and timed steps go through a CloudJobQueue, which runs them one
 * after another, on the job scheduler when there is one. A flushed buffer can be written to disk
 * as a batch folder and is passed to a listener.
 */
#include "host/CloudWebServicesManager.h"

#include "engine/core/Files/FileAccessor.h"
#include "engine/core/Files/FileAccessorHandler.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Utilities/Clock.h"
#include "engine/core/Files/FileSystemEntry.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/EngineCallbacks.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/core/Utilities/HashSpooky.h"
#include "engine/core/Utilities/PathUtilities.h"
#include "engine/scripting/ManagedHandle.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/serialize/assets/WWW.h"

#include <cmath>

#include <cstdio>
#include <ctime>

namespace Nuvra
{
namespace
{
// File flags that keep a file out of backups on this platform.
constexpr uint32_t kCloudBackupFlags = 10;
constexpr uint64_t kCloudHashSeed = 0x12345678;

std::atomic<uint16_t> gBatchSequence{0};

char UpperASCII(char c)
{
    // Only a to z change; other bytes pass through, whatever the locale.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualIgnoringASCIICase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (UpperASCII(a[i]) != UpperASCII(b[i]))
            return false;
    }
    return true;
}

// The leading decimal number of the text; 0 without digits or when it does not fit 32 bits.
uint32_t LeadingNumber(const std::string& text)
{
    uint64_t value = 0;
    size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        value = value * 10 + static_cast<uint64_t>(text[i] - '0');
        // Checked after each digit, so the 64-bit sum cannot overflow on a long run of digits.
        // "404 Not Found" gives 404.
        if (value > 0xFFFFFFFFull)
            return 0;
    }
    return static_cast<uint32_t>(value);
}

void CloudFramePassHook()
{
    if (CloudWebServicesManager* manager = GetCloudWebServicesManager())
        manager->FramePass();
}

void CloudStopPassHook()
{
    if (CloudWebServicesManager* manager = GetCloudWebServicesManager())
        manager->StopPass();
}

bool WriteBatchFile(const std::string& path, const std::string& contents)
{
    FileSystemEntry entry(path.c_str());
    // The file is created before anything is written, so that the backup flags are in place first;
    // if they cannot be set, nothing is written.
    entry.CreateFile();
    if (!entry.SetFlags(kCloudBackupFlags, kCloudBackupFlags))
        return false;
    FileAccessor file;
    if (!file.Open(entry, kFileWrite))
        return false;
    uint64_t written = 0;
    // A short write counts as a failure.
    const bool ok = file.Write(contents.size(), contents.data(), &written) && written == contents.size();
    // Close comes first in the condition, so the file is closed even after a failed write.
    return file.Close() && ok;
}
} // namespace

const std::string* FindHeaderIgnoringCase(const CloudHeaderMap& headers, const std::string& name)
{
    // ParseResponseHeaders stores names in upper case, so a search for "ETag" has to match "ETAG".
    for (const auto& entry : headers)
    {
        if (EqualIgnoringASCIICase(entry.first, name))
            return &entry.second;
    }
    return nullptr;
}

// Fills the header map from raw response text and derives a status from the status line, the error
// text or a default. Existing entries in the map stay unless a header of the same name replaces
// them.
void ParseResponseHeaders(const std::string& text, CloudHeaderMap& headers, uint32_t& status, const char* error)
{
    status = 0;
    bool headerSeen = false;
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        // A last line without a line break runs to the end of the text; start then passes the size
        // and the loop ends.
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Several status lines in a row are all read and the last one wins. Once a header has been
        // stored, a line starting with HTTP is treated like any other.
        if (!headerSeen && line.compare(0, 4, "HTTP") == 0)
        {
            const size_t space = line.find(' ');
            if (space != std::string::npos)
            {
                // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, so the three characters
                // between them give 404.
                const size_t next = line.find(' ', space + 1);
                status = LeadingNumber(line.substr(space + 1, next == std::string::npos ? std::string::npos
                                                                                         : next - space - 1));
            }
            continue;
        }
        if (line.size() < 2)
            continue;
        const size_t separator = line.find(": ");
        if (separator == std::string::npos)
            continue;
        headerSeen = true;
        std::string name = line.substr(0, separator);
        for (char& c : name)
            c = UpperASCII(c);
        // A repeated name keeps only its last value.
        headers[name] = line.substr(separator + 2);
    }
    // An error text overrides the status line: "404 Not Found" gives 404, and one without leading
    // digits gives 0. With no error and no status found, 200 is assumed.
    if (error != nullptr)
        status = LeadingNumber(error);
    else if (status == 0)
        status = 200;
}

CloudServiceRequest::~CloudServiceRequest()
{
    // The request owns its handle on the callback object and must give it back.
    ManagedHandle::Release(callbackObject);
}

void CloudServiceRequest::SetScriptCallback(System::Object* object, const char* methodName)
{
    ManagedHandle::Release(callbackObject);
    callbackObject = 0;
    callbackMethod.clear();
    // The old callback is already gone here, so a null object or an empty name simply clears it.
    if (object == nullptr || methodName == nullptr || *methodName == '\0')
        return;
    callbackObject = ManagedHandle::Acquire(object);
    callbackMethod = methodName;
}

// Polled once per frame for the head of the queue. True means that the request is over and may
// leave the queue; a request without a transfer counts as over.
bool CloudServiceRequest::Advance()
{
    if (listener == nullptr || transfer == nullptr)
        return transfer == nullptr;
    if (transfer->IsDone() && !examined)
    {
        // Keeps the headers from being parsed again should a finished request be polled once more.
        examined = true;
        const char* error = transfer->GetError();
        ParseResponseHeaders(transfer->GetResponseHeaders(), responseHeaders, statusCode, error);
        // Only 200 is a success; replies such as 204 or 304 end in OnFailed.
        result = statusCode == 200 ? kSucceeded : kFailed;
    }
    // An error ends the wait even when the transfer does not report itself done.
    if (!transfer->IsDone() && transfer->GetError() == nullptr)
        return false;
    WWW* finished = transfer;
    transfer = nullptr;
    if (result == kSucceeded)
    {
        // The bytes belong to the transfer, so they are handed over before its release;
        // OnSucceeded follows after it.
        listener->OnReceived(finished->GetData(), finished->GetSize());
        finished->Release();
        listener->OnSucceeded();
    }
    else
    {
        finished->Release();
        listener->OnFailed();
    }
    return true;
}

void CloudServiceRequest::CheckEntityTag()
{
    // Content counts as changed unless proved otherwise: only a reply tag equal to the
    // If-None-Match value that was sent gives false. A reply without a tag leaves entityTag as it
    // was.
    changed = true;
    const std::string* tag = FindHeaderIgnoringCase(responseHeaders, "ETag");
    if (tag == nullptr)
        return;
    entityTag = *tag;
    if (const std::string* known = FindHeaderIgnoringCase(requestHeaders, "If-None-Match"))
        changed = *known != *tag;
}

void CloudServiceRunner::Start(CloudServiceRequest& request)
{
    WWW::Headers headers(request.requestHeaders.begin(), request.requestHeaders.end());
    // An empty body is passed as null with length -1, not as a body of zero bytes.
    request.transfer = WWW::Create(request.url.c_str(), request.body.empty() ? nullptr : request.body.data(),
                                   request.body.empty() ? -1 : static_cast<int>(request.body.size()), headers);
}

void CloudServiceRunner::Queue(std::unique_ptr<CloudServiceRequest> request)
{
    m_Queue.push_back(std::move(request));
    // A size of 1 means that nothing was in progress. Otherwise the head is already being
    // transferred, and RequestStep starts this request when its turn comes.
    if (m_Queue.size() == 1)
        Start(*m_Queue.front());
}

void CloudServiceRunner::RequestStep()
{
    if (m_Queue.empty())
        return;
    CloudServiceRequest& head = *m_Queue.front();
    if (!head.Advance())
        return;
    // The head stays queued while the callbacks run. A request they add finds the queue occupied
    // and is not started twice, and the reference stays good because the queue holds pointers.
    head.CheckEntityTag();
    InvokeScriptCallback(head);
    if (listener != nullptr)
        listener(head.url, head.entityTag, head.changed, head.statusCode);
    m_Queue.erase(m_Queue.begin());
    if (!m_Queue.empty())
        Start(*m_Queue.front());
}

// The script method receives the address, the entity tag, the changed flag and the status, in that
// order. A missing name, target or method makes the call a silent no-op.
void CloudServiceRunner::InvokeScriptCallback(const CloudServiceRequest& request)
{
    if (request.callbackMethod.empty())
        return;
    System::Object* target = ManagedHandle::GetTarget(request.callbackObject);
    if (target == nullptr)
        return;
    ScriptingInvocation invocation(target, request.callbackMethod.c_str());
    if (invocation.method == nullptr)
        return;
    invocation.AddString(request.url.c_str());
    invocation.AddString(request.entityTag.c_str());
    invocation.AddBoolean(request.changed);
    invocation.AddInt(static_cast<int32_t>(request.statusCode));
    // A managed exception is logged by the invocation and goes no further.
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
}

void CloudServiceRunner::FrameStep(double now)
{
    // Requests advance on the calling thread. The two steps below share one job queue, so a flush
    // and a timed step of the same runner never overlap.
    RequestStep();
    dispatcher.Step(now, m_Jobs);
    timedTask.Step(now, m_Jobs);
}

CloudJobQueue::~CloudJobQueue()
{
    // A running job holds a plain pointer to this queue, so destruction has to wait for it.
    Drain();
}

void CloudJobQueue::Post(JobFunction function, void* target, int32_t argument)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Jobs.push_back({function, target, argument});
        // While a loop is running it will pick up the job just added, so at most one loop exists
        // per queue and jobs keep their order.
        if (m_Running)
            return;
        m_Running = true;
    }
    // Without a scheduler the jobs run right here, before Post returns.
    if (GetJobScheduler() != nullptr)
        ScheduleJob(m_Fence, &CloudJobQueue::RunJobs, this);
    else
        RunJobs(this);
}

void CloudJobQueue::RunJobs(void* queue)
{
    CloudJobQueue& self = *static_cast<CloudJobQueue*>(queue);
    for (;;)
    {
        Job job;
        {
            std::lock_guard<std::mutex> lock(self.m_Mutex);
            if (self.m_Jobs.empty())
            {
                // Cleared under the same lock as the empty test. Otherwise a Post in between would
                // still see a running loop and leave its job stranded.
                self.m_Running = false;
                return;
            }
            job = self.m_Jobs.front();
            self.m_Jobs.pop_front();
        }
        // Runs outside the lock, so a job may itself call Post.
        job.function(job.target, job.argument);
    }
}

void CloudJobQueue::Drain()
{
    SyncFence(m_Fence);
}

void CloudEventBuffer::Clear()
{
    // The folder is not reset. The empty name and zero creation time make the next write choose a
    // new batch identity.
    batchName.clear();
    data.clear();
    lines.clear();
    batchId = 0;
    creationTime = 0;
    sequence = 0;
    dirty = false;
    keep = false;
    readyFlags = 0;
}

bool CloudEventDispatcher::IsFlushing(int32_t index) const
{
    // One bit per buffer: buffer 2 is tested with the mask 4.
    return index >= 0 && index < kBufferCount && (m_Flushing.load() & (1u << index)) != 0;
}

void CloudEventDispatcher::Step(double now, CloudJobQueue& jobs)
{
    if (state.load() != kRunning || flushInterval == 0)
        return;
    const int64_t value = pendingValue.load();
    // Each change of the pending value restarts the wait, so a flush comes only after the value
    // has stood still for the interval. With an interval of 5 and a change at 10.0, a step at 14.9
    // floors to 4 and waits, while one at 15.0 goes on.
    if (!m_HasRemembered || value != m_RememberedValue)
    {
        m_HasRemembered = true;
        m_RememberedValue = value;
        m_RememberedTime = now;
    }
    if (std::floor(now - m_RememberedTime) < static_cast<double>(flushInterval))
        return;
    // Taking the index and leaving kBufferCount, which means none, in one atomic step ensures that
    // a request to flush is served once.
    const int32_t index = flushIndex.exchange(kBufferCount);
    if (index < 0 || index >= kBufferCount)
        return;
    // Set before the post: without a scheduler Flush runs inside Post and clears the bit, which
    // would otherwise be set afterwards and stay.
    m_Flushing.fetch_or(1u << index);
    jobs.Post(&CloudEventDispatcher::FlushJob, this, index);
}

void CloudEventDispatcher::FlushJob(void* dispatcher, int32_t index)
{
    static_cast<CloudEventDispatcher*>(dispatcher)->Flush(index);
}

void CloudEventDispatcher::Flush(int32_t index)
{
    if (index < 0 || index >= kBufferCount)
        return;
    CloudEventBuffer& buffer = buffers[index];
    const int32_t current = state.load();
    if (buffer.readyFlags != 0 && (current == kRunning || current == kStopping))
    {
        int32_t filling = index;
        // Changes the fill state only if it still names this buffer; any other value is left
        // alone.
        fillState.compare_exchange_strong(filling, 4);
        buffer.readyFlags = 0;
        if (buffer.dirty)
            WriteEventBufferToDisk(buffer);
        if (listener != nullptr)
            listener(buffer, listenerContext);
        // The listener has already seen the full buffer by now; keep preserves its contents beyond
        // the flush.
        if (!buffer.keep)
            buffer.Clear();
    }
    // Reached for a skipped buffer as well, so that IsFlushing does not stay true.
    m_Flushing.fetch_and(~(1u << index));
}

void CloudTimedTask::Step(double now, CloudJobQueue& jobs)
{
    if (state != kRunning || source == nullptr)
        return;
    // Proceed runs on the frame's thread, whereas Step is posted as a job.
    if (source->IsReady())
        source->Proceed();
    if (delay == 0 || std::floor(now - startTime) < static_cast<double>(delay))
        return;
    // Reset before the post so that one delay leads to one step, and so that a delay set during an
    // inline step would not be wiped.
    delay = 0;
    jobs.Post(&CloudTimedTask::StepJob, source, 0);
}

void CloudTimedTask::StepJob(void* source, int32_t)
{
    static_cast<CloudTimedTaskSource*>(source)->Step();
}

void CloudServiceHandler::Release()
{
    // fetch_sub returns the count before the decrement, so 1 marks the last reference.
    if (references.fetch_sub(1) != 1)
        return;
    Stop();
    delete this;
}

bool WriteEventBufferToDisk(CloudEventBuffer& buffer)
{
    // A name that is already set is reused, so writing the buffer again goes to the same folder.
    if (buffer.batchName.empty())
    {
        if (buffer.creationTime == 0)
        {
            buffer.creationTime = static_cast<uint32_t>(std::time(nullptr));
            buffer.sequence = gBatchSequence.fetch_add(1);
            // The sequence is below 65536 and fits the five decimal places freed by the factor:
            // time 1700000000 with sequence 7 gives 170000000000007. It tells apart batches made
            // in the same second.
            buffer.batchId = static_cast<uint64_t>(buffer.creationTime) * 100000u + buffer.sequence;
        }
        uint64_t first = kCloudHashSeed;
        uint64_t second = kCloudHashSeed;
        ComputeHash128(buffer.data.data(), buffer.data.size(), &first, &second);
        char name[48];
        // The name is the batch id, a dot and eight hex digits from the low half of the first hash
        // word, so it also depends on the data.
        std::snprintf(name, sizeof(name), "%llu.%08x", static_cast<unsigned long long>(buffer.batchId),
                      static_cast<uint32_t>(first));
        buffer.batchName = name;
    }
    const std::string folder = AppendPathName(buffer.folder, buffer.batchName);
    FileSystemEntry folderEntry(folder.c_str());
    if (!folderEntry.IsExistingFolder() && !folderEntry.CreateDirectory())
        return false;
    std::string events;
    for (const CloudEventBuffer::Line& line : buffer.lines)
    {
        // Line number 0 means no prefix; number 3 with the text "x" gives "(3)x".
        if (line.number != 0)
            events += "(" + std::to_string(line.number) + ")";
        events += line.text;
        events += '\n';
    }
    if (!WriteBatchFile(AppendPathName(folder, "e"), events) || !WriteBatchFile(AppendPathName(folder, "s"), buffer.data))
        return false;
    // Reached only when both files are complete; after any failure the buffer stays dirty.
    buffer.dirty = false;
    return true;
}

CloudWebServicesManager::CloudWebServicesManager(MemLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode)
{
    // The hooks are plain functions without an object, so they fetch the manager from the context
    // on each call.
    GetPlayerLoopHooks().cloudServicesFrameStart = &CloudFramePassHook;
    CallbackArray::Register(GetEngineCallbacks().beforeShutdown(), &CloudStopPassHook);
}

CloudWebServicesManager::~CloudWebServicesManager()
{
    CallbackArray::Unregister(GetEngineCallbacks().beforeShutdown(), &CloudStopPassHook);
    // Cleared only while it still holds this hook, so a replacement is left in place.
    if (GetPlayerLoopHooks().cloudServicesFrameStart == &CloudFramePassHook)
        GetPlayerLoopHooks().cloudServicesFrameStart = nullptr;
    // The loop walks a copy, so a handler leaving m_Handlers while it stops cannot upset the
    // iteration.
    const std::map<int32_t, CloudServiceHandler*> handlers = m_Handlers;
    for (const auto& entry : handlers)
    {
        entry.second->Stop();
        // Drops the manager's reference. If it is the last one, Release calls Stop again, so
        // handlers must accept a second Stop.
        entry.second->Release();
    }
    m_Handlers.clear();
    m_Runners.clear();
}

void CloudWebServicesManager::FramePass()
{
    FramePass(GetTimeSinceStartup());
}

void CloudWebServicesManager::FramePass(double now)
{
    for (auto it = m_Runners.begin(); it != m_Runners.end();)
    {
        if (!(*it)->active)
        {
            // erase already returns the next runner, so the increment is skipped.
            it = m_Runners.erase(it);
            continue;
        }
        (*it)->FrameStep(now);
        ++it;
    }
}

void CloudWebServicesManager::StopPass()
{
    for (const auto& entry : m_Handlers)
    {
        // Handlers are stopped but not released here; the manager's references last until its
        // destructor.
        if (entry.second->state != 2)
            entry.second->Stop();
    }
}

void CloudWebServicesManager::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, GlobalGameManager::kClassID, &GlobalGameManager::RegisterClassRecord,
                          "CloudWebServicesManager", int32_t(sizeof(CloudWebServicesManager)),
                          &ProduceObjectOfClass<CloudWebServicesManager>, false);
}

CloudWebServicesManager* GetCloudWebServicesManager()
{
    return static_cast<CloudWebServicesManager*>(GetManagerPtrFromContext(ManagerContext::kCloudWebServicesManager));
}
} // namespace Nuvra
