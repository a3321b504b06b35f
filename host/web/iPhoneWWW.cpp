/*
 * Connects the engine's web requests to the HTTP transport. Static initialisation installs
 * `iPhoneWWW::Make` as the factory; the constructor then registers the request and starts its
 * transfer. Transfer events come back through the WWWOn* functions with the request's address as
 * udata, and `ChangeRegistered` runs the matching On* method only if that address is still in the
 * shared list. Registration therefore has to come before the transfer starts, and removal before
 * the connection is destroyed.
 */
#include "host/web/iPhoneWWW.h"

#include "engine/core/Utilities/Clock.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

namespace
{
struct LiveWWWRequests
{
    std::mutex lock;
    std::vector<iPhoneWWW*> requests;
};

LiveWWWRequests& LiveRequests()
{
    // Allocated once and never deleted, so the list and its mutex stay usable during static
    // initialisation and for requests destroyed late in shutdown.
    static LiveWWWRequests* s_Live = new LiveWWWRequests;
    return *s_Live;
}

// Runs the change on the request when it is still registered, under the registry lock.
template <class Change>
void ChangeRegistered(void* udata, Change change)
{
    LiveWWWRequests& live = LiveRequests();
    std::lock_guard<std::mutex> lock(live.lock);
    // The pointer is only compared until it is found in the list, so a destroyed request is not
    // dereferenced. The mutex is not recursive and stays held during the change: a change must not
    // create or destroy a request or call `IsRegistered`, or it would deadlock.
    auto* request = static_cast<iPhoneWWW*>(udata);
    if (std::find(live.requests.begin(), live.requests.end(), request) != live.requests.end())
        change(*request);
}

// The host installs the transport with its first reference to this unit.
[[maybe_unused]] const bool gWWWTransportInstalled = (InstallWWWTransport(), true);
} // namespace

void InstallWWWTransport()
{
    WWW::SetFactory(&iPhoneWWW::Make);
}

WWW* iPhoneWWW::Make(const char* url, const void* postData, int postLength, const Headers& headers,
                     bool crossDomainChecking)
{
    return new iPhoneWWW(url, postData, postLength, headers, crossDomainChecking);
}

// The base class gets the URL without credentials, while the transport below gets the original
// one, since it needs them to answer a challenge.
iPhoneWWW::iPhoneWWW(const char* url, const void* postData, int postLength, const Headers& headers, bool)
    : WWW(StripURLCredentials(url != nullptr ? url : "").c_str())
{
    {
        LiveWWWRequests& live = LiveRequests();
        std::lock_guard<std::mutex> lock(live.lock);
        // Registered before the transfer starts, so that an event raised while starting already
        // finds the request.
        live.requests.push_back(this);
    }
    m_StartTime = GetTimeSinceStartup();
    const WWWHeaderList fields(headers.begin(), headers.end());
    try
    {
        if (postData != nullptr && postLength > 0)
            m_Connection = StartWWWConnectionPost(this, fields, url, postData, postLength);
        else
            m_Connection = StartWWWConnectionGet(this, fields, url);
    }
    catch (...)
    {
        // A constructor that throws gets no destructor call, so the entry is removed here;
        // otherwise the list would keep a dangling address.
        LiveWWWRequests& live = LiveRequests();
        std::lock_guard<std::mutex> lock(live.lock);
        live.requests.erase(std::remove(live.requests.begin(), live.requests.end(), this), live.requests.end());
        throw;
    }
}

iPhoneWWW::~iPhoneWWW()
{
    {
        LiveWWWRequests& live = LiveRequests();
        std::lock_guard<std::mutex> lock(live.lock);
        live.requests.erase(std::remove(live.requests.begin(), live.requests.end(), this), live.requests.end());
    }
    // Runs after the removal and outside the lock: a callback raised during the teardown can take
    // the mutex, finds no entry and does nothing.
    DestroyWWWConnection(m_Connection);
}

bool iPhoneWWW::IsRegistered(const iPhoneWWW* request)
{
    LiveWWWRequests& live = LiveRequests();
    std::lock_guard<std::mutex> lock(live.lock);
    return std::find(live.requests.begin(), live.requests.end(), request) != live.requests.end();
}

void iPhoneWWW::Cancel()
{
    if (!IsFinished())
        AbortWWWConnection(m_Connection.get());
}

float iPhoneWWW::GetProgress() const
{
    if (IsFinished())
        return 1.0f;
    // Without a length from the server, a streamed bundle's header announces one.
    const uint64_t expected = m_ExpectedLength != 0 ? m_ExpectedLength : GetStreamSize();
    if (expected == 0)
        return 0.0f;
    // With 50 of 200 expected bytes this gives 0.25. The cap holds the result at 1 when more
    // arrives than was announced.
    return static_cast<float>(std::min(1.0, static_cast<double>(GetConnectionDataLength()) / static_cast<double>(expected)));
}

void iPhoneWWW::WaitForTransport()
{
    WaitForWWWConnection(m_Connection.get());
}

void iPhoneWWW::OnHTTPError(int32_t status, const char* reason)
{
    char number[16];
    // The number and its separator take at most 8 characters.
    std::snprintf(number, 9, "%d: ", status);
    // Status 404 with "Not Found" becomes "404: Not Found"; a null reason leaves "404: ".
    SetTransportError(std::string(number) + (reason != nullptr ? reason : ""));
}

void iPhoneWWW::OnResponse(int32_t, uint64_t expectedLength, const char* headers)
{
    m_ResponseReceived = true;
    m_ExpectedLength = static_cast<uint32_t>(expectedLength);
    // Reserves only while no bytes are held, and at most `kMaxReserve`: an announced 100 MiB
    // reserves 32 MiB, so a header alone can't force a huge allocation.
    if (m_ExpectedLength > 0 && GetSize() == 0)
        ReserveDownloadedBytes(std::min<uint64_t>(m_ExpectedLength, NuvraWWWConnectionDelegate::kMaxReserve));
    if (headers != nullptr)
        SetResponseHeaders(headers);
}

void iPhoneWWW::OnData(const uint8_t* chunk, size_t chunkLength, uint32_t received, uint32_t expected)
{
    // Estimates the time left from the average rate since construction. 100000 of 400000 bytes
    // after 2 s is 50000 bytes/s, so 6 s remain. The 0.1 s floor prevents a division by zero and
    // wild early rates; the comparison keeps the unsigned subtraction from wrapping when the
    // length is unknown or exceeded.
    const double elapsed = std::max(GetTimeSinceStartup() - m_StartTime, 0.1);
    const double rate = received / elapsed;
    const double remaining = expected > received ? static_cast<double>(expected - received) : 0.0;
    m_TimeLeft = rate > 0.0 ? remaining / rate : 0.0;
    FeedDownloadedBytes(chunk, chunkLength, false);
}

void iPhoneWWW::OnUpload(uint32_t written, uint32_t expected)
{
    // An upload of unknown or zero size counts as 0 here; `GetUploadProgress` reports 1 once the
    // response has arrived.
    m_UploadProgress = expected > 0 ? static_cast<double>(written) / static_cast<double>(expected) : 0.0;
}

void iPhoneWWW::OnFail(const char* error)
{
    SetTransportError(error != nullptr ? error : "");
}

void iPhoneWWW::OnFinish()
{
    // An empty feed with the last flag set marks the end of the body; `OnData` passes false for
    // each chunk.
    FeedDownloadedBytes(nullptr, 0, true);
}

void WWWOnHTTPError(void* udata, int32_t status, const char* reason)
{
    ChangeRegistered(udata, [&](iPhoneWWW& request) { request.OnHTTPError(status, reason); });
}

void WWWOnResponse(void* udata, int32_t status, uint64_t expectedLength, const char* headers)
{
    ChangeRegistered(udata, [&](iPhoneWWW& request) { request.OnResponse(status, expectedLength, headers); });
}

void WWWOnData(void* udata, const uint8_t* chunk, size_t chunkLength, uint32_t received, uint32_t expected)
{
    ChangeRegistered(udata, [&](iPhoneWWW& request) { request.OnData(chunk, chunkLength, received, expected); });
}

void WWWOnUpload(void* udata, uint32_t written, uint32_t expected)
{
    ChangeRegistered(udata, [&](iPhoneWWW& request) { request.OnUpload(written, expected); });
}

void WWWOnFail(void* udata, const char* error)
{
    ChangeRegistered(udata, [&](iPhoneWWW& request) { request.OnFail(error); });
}

void WWWOnFinish(void* udata)
{
    ChangeRegistered(udata, [&](iPhoneWWW& request) { request.OnFinish(); });
}
