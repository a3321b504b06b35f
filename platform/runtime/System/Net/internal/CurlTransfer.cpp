/*
 * Runs each web transfer on a detached thread of its own with a blocking libcurl call, and hands
 * head and body to readers on other threads. Start launches Run; libcurl calls OnHeader, OnBody
 * and OnProgress from there, and OnBody appends to a queue of blocks that Read drains. The state
 * they share is guarded by m_Lock, with m_Changed waking blocked readers and FireWishes running
 * one-time callbacks. Two global tables stand apart: kept transfers found by key, and running ones
 * for AbortAll.
 */
#include "platform/runtime/System/Net/internal/CurlTransfer.h"

#include "platform/runtime/System/Net/WebAddress.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <set>
#include <thread>

namespace System::Net::internal
{
namespace
{
constexpr long kReceiveBlockBytes = 256 * 1024;
// The body's blocks, and how many read ones are kept for reuse.
constexpr size_t kBodyBlockBytes = 256 * 1024;
// Bounds the idle memory of a transfer to 4 x 256 KB = 1 MB.
constexpr size_t kSpareBodyBlocks = 4;
std::once_flag g_CurlInitialised;
std::mutex g_KeysLock;
// Keys start at 1, which leaves 0 free to mean "closed" in WebConnectionStream.
int64_t g_NextKey = 1;

// The transfers whose threads have not ended yet (each thread holds its transfer alive).
std::mutex g_RunningLock;
std::condition_variable g_RunningEnded;
// Hands out the set without locking; callers hold g_RunningLock for as long as they use it. Kept()
// works the same way with g_KeysLock.
std::set<CurlTransfer*>& Running()
{
    static std::set<CurlTransfer*> running;
    return running;
}

std::map<int64_t, std::shared_ptr<CurlTransfer>>& Kept()
{
    static std::map<int64_t, std::shared_ptr<CurlTransfer>> kept;
    return kept;
}
} // namespace

int64_t CurlTransfer::Keep(const std::shared_ptr<CurlTransfer>& transfer)
{
    std::lock_guard<std::mutex> lock(g_KeysLock);
    const int64_t key = g_NextKey++;
    Kept()[key] = transfer;
    return key;
}

std::shared_ptr<CurlTransfer> CurlTransfer::Find(int64_t key)
{
    std::lock_guard<std::mutex> lock(g_KeysLock);
    auto found = Kept().find(key);
    return found != Kept().end() ? found->second : nullptr;
}

void CurlTransfer::Drop(int64_t key)
{
    // Declared before the lock so that it is destroyed after it: if this was the last share, the
    // transfer's destructor runs with g_KeysLock already released.
    std::shared_ptr<CurlTransfer> dropped;
    std::lock_guard<std::mutex> lock(g_KeysLock);
    auto found = Kept().find(key);
    if (found == Kept().end())
        return;
    dropped = std::move(found->second);
    Kept().erase(found);
}

std::shared_ptr<CurlTransfer> CurlTransfer::Start(const std::string& url, const Limits& limits, const Request& request)
{
    std::call_once(g_CurlInitialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::shared_ptr<CurlTransfer> transfer(new CurlTransfer());
    transfer->m_MaxBytes = limits.maxBytes;
    {
        // Registered before the thread exists, so the thread's erase cannot come before the insert
        // and AbortAll sees a transfer that has barely begun.
        std::lock_guard<std::mutex> lock(g_RunningLock);
        Running().insert(transfer.get());
    }
    std::thread([transfer, url, limits, request] {
        transfer->Run(url, limits, request);
        std::lock_guard<std::mutex> lock(g_RunningLock);
        Running().erase(transfer.get());
        g_RunningEnded.notify_all();
    }).detach();
    return transfer;
}

bool CurlTransfer::AbortAll(int32_t waitMilliseconds)
{
    // Aborted outside the lock: an abort runs the transfer's waiting callbacks.
    std::vector<std::shared_ptr<CurlTransfer>> running;
    {
        std::lock_guard<std::mutex> lock(g_RunningLock);
        // The set holds bare pointers. Taking a share is valid because each thread keeps its
        // transfer alive until after it has erased it, which needs the lock held here.
        for (CurlTransfer* transfer : Running())
            running.push_back(transfer->shared_from_this());
    }
    for (const std::shared_ptr<CurlTransfer>& transfer : running)
        transfer->Abort();
    running.clear();
    std::unique_lock<std::mutex> lock(g_RunningLock);
    // A time of zero or less checks once without waiting. A transfer started after the list was
    // taken is not aborted, yet still counts as running here.
    return g_RunningEnded.wait_for(lock, std::chrono::milliseconds(waitMilliseconds > 0 ? waitMilliseconds : 0),
                                   [] { return Running().empty(); });
}

int32_t CurlTransfer::RunningCount()
{
    std::lock_guard<std::mutex> lock(g_RunningLock);
    return static_cast<int32_t>(Running().size());
}

void CurlTransfer::Run(std::string url, Limits limits, Request request)
{
    const bool hostless = IsWebAddressWithoutHost(url);
    // A line break in the content type would start a header of the caller's text.
    const bool badType = request.contentType.find_first_of("\r\n") != std::string::npos;
    // A refused request never gets a handle; the result chosen on the next line then serves as its
    // outcome. CURLE_FAILED_INIT survives only when curl_easy_init itself answers null.
    CURL* easy = hostless || badType ? nullptr : curl_easy_init();
    CURLcode result = hostless ? CURLE_URL_MALFORMAT : badType ? CURLE_BAD_FUNCTION_ARGUMENT : CURLE_FAILED_INIT;
    curl_slist* headers = nullptr;
    if (easy != nullptr)
    {
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        // Narrower than the first list: a file address may be asked for directly, but a server's
        // redirect cannot lead to a local file.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
        // Keeps libcurl from using signals for timeouts, which does not work with several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, 10000L);
        // Together with the next line: less than 1 byte per second for 30 seconds ends the
        // transfer. The timeout message below spells out the 30 s, so the two must change
        // together.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 30L);
        if (limits.totalMilliseconds > 0)
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalMilliseconds));
        // Ends the transfer early when the announced length is over the cap; OnBody counts the
        // bytes for answers that announce none.
        if (limits.maxBytes > 0)
            curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
        // Large receive blocks: one callback (and at most one reader woken) per block instead of
        // per 16 KB; a trickling answer still comes through as each part of it arrives.
        curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBlockBytes);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        // Without this libcurl never calls OnProgress, and an abort during a silent stretch would
        // go unnoticed until a byte or a timeout came.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        if (request.post)
        {
            // The body lives in this frame until the transfer ends; no "Expect: 100-continue" wait.
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
            headers = curl_slist_append(headers, "Expect:");
            if (!request.contentType.empty())
                headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        }
        if (!request.caFile.empty())
        {
            curl_easy_setopt(easy, CURLOPT_CAINFO, request.caFile.c_str());
            // Clears the default certificate directory, so that only the given file decides which
            // authorities are accepted.
            curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
        }
        // OnBody needs the handle for MarkHead, so it is stored before the transfer begins.
        m_Easy = easy;
        // An HTTP error status is no failure here: a 404 gives CURLE_OK, with the status in the
        // head and the error page as the body.
        result = curl_easy_perform(easy);
    }
    std::lock_guard<std::mutex> lock(m_Lock);
    // An answer without a body never reached OnBody, so its head is read now, while the handle
    // still exists.
    if (!m_HeadKnown && easy != nullptr)
        MarkHead(easy);
    if (result != CURLE_OK)
    {
        // Abort and cap are tested before libcurl's code, because a stop made by our own callbacks
        // comes back only as a general write or callback error.
        if (m_Aborted)
            m_Error = "The request was aborted: The request was canceled.";
        else if (badType)
            m_Error = "The content type holds a line break.";
        else if (m_OverCap || result == CURLE_FILESIZE_EXCEEDED)
            m_Error = "The response is larger than its cap of " + std::to_string(limits.maxBytes) + " bytes.";
        else if (result == CURLE_OPERATION_TIMEDOUT && limits.totalMilliseconds > 0)
            m_Error = std::string(curl_easy_strerror(result)) + " (limits: " + std::to_string(limits.totalMilliseconds) +
                      " ms in all, 30 s without a byte).";
        else
            m_Error = curl_easy_strerror(result);
    }
    // The head fails only if nothing arrived. After a 200 cut short, the head stays good and Read
    // reports m_Error once the buffered bytes are gone. The body test matters for file addresses,
    // whose status is 0 even on success.
    if (result != CURLE_OK && m_Head.status == 0 && !m_AnyBody)
    {
        m_Head.failed = true;
        m_Head.error = m_Error;
    }
    // Set under the same lock as the error, so a woken reader cannot take a failed transfer for a
    // finished one.
    m_Done = true;
    m_Changed.notify_all();
    FireWishes();
    if (easy != nullptr)
        curl_easy_cleanup(easy);
    // Freed after the handle, which refers to the list without copying it.
    curl_slist_free_all(headers);
}

// Under the lock.
void CurlTransfer::MarkHead(void* easy)
{
    long status = 0;
    curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_RESPONSE_CODE, &status);
    // Stays -1 when the length is unknown.
    curl_off_t length = -1;
    curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    m_Head.status = static_cast<int32_t>(status);
    m_Head.reason = m_StatusReason;
    m_Head.contentLength = length;
    m_HeadKnown = true;
}

size_t CurlTransfer::OnHeader(char* data, size_t size, size_t count, void* user)
{
    auto* self = static_cast<CurlTransfer*>(user);
    const std::string line(data, size * count);
    // Each response in a redirect chain brings its own status line, so the last reason wins. For
    // the 404 example the spaces are at 8 and 12, and the text from 13 on is kept; a line without
    // a reason leaves it empty.
    if (line.compare(0, 5, "HTTP/") == 0)
    {
        // "HTTP/1.1 404 Not Found\r\n": the reason after the second space.
        const size_t first = line.find(' ');
        const size_t second = first == std::string::npos ? std::string::npos : line.find(' ', first + 1);
        std::string reason = second == std::string::npos ? std::string() : line.substr(second + 1);
        while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n'))
            reason.pop_back();
        std::lock_guard<std::mutex> lock(self->m_Lock);
        self->m_StatusReason = reason;
    }
    return size * count;
}

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* user)
{
    auto* self = static_cast<CurlTransfer*>(user);
    std::lock_guard<std::mutex> lock(self->m_Lock);
    // Taking fewer bytes than offered makes libcurl end the transfer with a write error, and Run
    // then gives the real cause.
    if (self->m_Aborted)
        return 0;
    self->m_Received += size * count;
    // The block that crosses the cap is dropped whole. With a cap of 100, 60 bytes followed by 50
    // make 110, so the reader gets 60 and then the error; exactly 100 passes.
    if (self->m_MaxBytes > 0 && self->m_Received > self->m_MaxBytes)
    {
        self->m_OverCap = true;
        return 0;
    }
    if (!self->m_HeadKnown)
        self->MarkHead(self->m_Easy);
    self->Append(reinterpret_cast<const uint8_t*>(data), size * count);
    self->m_Changed.notify_all();
    self->FireWishes();
    return size * count;
}

int CurlTransfer::OnProgress(void* user, int64_t, int64_t, int64_t, int64_t)
{
    auto* self = static_cast<CurlTransfer*>(user);
    std::lock_guard<std::mutex> lock(self->m_Lock);
    // A nonzero answer stops the transfer. libcurl also calls this while idle, about once a
    // second, so an abort may take that long to end the thread.
    return self->m_Aborted ? 1 : 0;
}

CurlTransfer::Head CurlTransfer::WaitForHead()
{
    std::unique_lock<std::mutex> lock(m_Lock);
    m_Changed.wait(lock, [this] { return HeadReady(); });
    // An abort after the head became known still answers that head; only a wait cut short gets
    // this made-up failure.
    if (m_Aborted && !m_HeadKnown)
    {
        Head head;
        head.failed = true;
        head.error = "The request was aborted: The request was canceled.";
        return head;
    }
    return m_Head;
}

bool CurlTransfer::Read(uint8_t* destination, int32_t count, int32_t& copied, std::string& error)
{
    copied = 0;
    std::unique_lock<std::mutex> lock(m_Lock);
    m_Changed.wait(lock, [this] { return Readable(); });
    // Tested before the buffer, so an abort discards bytes not yet read, whereas a failed transfer
    // still delivers them first.
    if (m_Aborted)
    {
        error = "The request was aborted: The request was canceled.";
        return false;
    }
    if (m_Buffered == 0)
    {
        if (!m_Error.empty())
        {
            error = m_Error;
            return false;
        }
        // True with copied at 0 means the end of the body. A count of 0 looks the same, which is
        // why WebConnectionStream answers that case itself.
        return true;
    }
    copied = static_cast<int32_t>(Take(destination, static_cast<size_t>(count < 0 ? 0 : count)));
    return true;
}

// The caller holds m_Lock, as for Take. Data fills the tail block before a new one is added: with
// 200 KB in the tail, 100 KB more splits into 56 KB there and 44 KB in the next.
void CurlTransfer::Append(const uint8_t* data, size_t count)
{
    m_AnyBody = m_AnyBody || count > 0;
    while (count > 0)
    {
        if (m_Blocks.empty() || m_Blocks.back().end == kBodyBlockBytes)
        {
            Block block;
            if (!m_SpareBlocks.empty())
            {
                block.bytes = std::move(m_SpareBlocks.back());
                m_SpareBlocks.pop_back();
            }
            else
                block.bytes.reset(new uint8_t[kBodyBlockBytes]);
            m_Blocks.push_back(std::move(block));
        }
        Block& tail = m_Blocks.back();
        const size_t part = std::min(count, kBodyBlockBytes - tail.end);
        std::memcpy(tail.bytes.get() + tail.end, data, part);
        tail.end += part;
        data += part;
        count -= part;
        m_Buffered += part;
    }
}

size_t CurlTransfer::Take(uint8_t* destination, size_t count)
{
    // Never more than is buffered, so the loop cannot reach an empty queue.
    const size_t wanted = std::min(count, m_Buffered);
    size_t taken = 0;
    while (taken < wanted)
    {
        Block& head = m_Blocks.front();
        const size_t part = std::min(wanted - taken, head.end - head.begin);
        std::memcpy(destination + taken, head.bytes.get() + head.begin, part);
        head.begin += part;
        taken += part;
        // A drained block leaves the queue even if it was never filled; only its memory is reused,
        // under a new Block with fresh positions.
        if (head.begin == head.end)
        {
            if (m_SpareBlocks.size() < kSpareBodyBlocks)
                m_SpareBlocks.push_back(std::move(head.bytes));
            m_Blocks.pop_front();
        }
    }
    m_Buffered -= wanted;
    return wanted;
}

// Only sets the flag and wakes the waiters; the thread ends when a libcurl callback next sees it.
// Calling it again is harmless.
void CurlTransfer::Abort()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Aborted = true;
    m_Changed.notify_all();
    FireWishes();
}

// Runs with m_Lock held, and that mutex is not recursive: a callback that calls back into this
// transfer would deadlock, so it should do no more than queue work.
void CurlTransfer::FireWishes()
{
    if (m_OnHead && HeadReady())
    {
        std::function<void()> ready = std::move(m_OnHead);
        // A moved-from std::function has no specified content; clearing it ensures the callback
        // runs once.
        m_OnHead = nullptr;
        ready();
    }
    if (m_OnReadable && Readable())
    {
        std::function<void()> ready = std::move(m_OnReadable);
        m_OnReadable = nullptr;
        ready();
    }
}

void CurlTransfer::WhenHeadKnown(std::function<void()> ready)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_OnHead = std::move(ready);
    FireWishes();
}

// Holds one callback: a second call before the first has fired replaces it. If the transfer is
// already readable, the callback runs at once on the calling thread.
void CurlTransfer::WhenReadable(std::function<void()> ready)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_OnReadable = std::move(ready);
    FireWishes();
}

bool CurlTransfer::IsReadable() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return Readable();
}

bool CurlTransfer::IsAborted() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Aborted;
}
} // namespace System::Net::internal
