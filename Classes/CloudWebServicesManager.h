// `CloudWebServicesManager` (class 301, manager-context slot 19): the global manager that hosts
// the service handlers of the engine's web services and drives their runners once per frame
// (the player loop's cloud-services hook), stopping the handlers when play ends. No module of
// this player adds handlers or runners, so both tables stay empty; the mechanics below bind any
// that are added: a runner's first-in first-out queue of web requests (one in flight) with
// entity-tag revalidation, the response-header parser, and the on-disk form of event batches.
// Main thread, except event-batch writes, which run wherever a flush runs (one batch at a time).
#pragma once

#include "engine/core/Objects/GlobalGameManager.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class WWW;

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

    // Advances the transfer (see the runner); true once it is finished.
    bool Advance();
    // The entity-tag check: "ETag" of the response kept, changed false exactly when it equals the
    // request's "If-None-Match" byte for byte.
    void CheckEntityTag();
};

// A runner's queue: the head is in flight; finished requests are handed to the listener and
// the next one starts.
class CloudServiceRunner
{
public:
    using Listener = void (*)(const std::string& url, const std::string& entityTag, bool changed, uint32_t status);
    bool active = true;
    Listener listener = nullptr;

    // Queues a request; it starts at once when the queue was empty.
    void Queue(std::unique_ptr<CloudServiceRequest> request);
    void RequestStep();
    size_t GetQueueLength() const { return m_Queue.size(); }

private:
    static void Start(CloudServiceRequest& request);
    std::vector<std::unique_ptr<CloudServiceRequest>> m_Queue;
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

    // Inactive runners leave the list; active ones run their request step.
    void FramePass();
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
