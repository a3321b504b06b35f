// CurlTransfer: one GET (or a POST of a body) over libcurl on a thread of its own (http, https and file addresses
// only). The thread appends the body to a queue of blocks that grows as needed (read blocks are
// kept for reuse, a few of them), so the transfer never
// waits for its reader (a server that answers its connections one after another is never held
// up by a reader busy elsewhere). Readers wait for the response head (first body bytes or the
// end) and for body bytes; Abort stops the transfer at its next callback and wakes every waiter.
// Connects wait at most 10 s; a transfer that moves no byte for 30 s fails; its limits may bound
// the body's bytes and the whole transfer's time as well (its error then names the limit). Native
// only (no managed objects): shared by its owner and its thread, every field behind the lock.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace System::Net::internal
{
class CurlTransfer : public std::enable_shared_from_this<CurlTransfer>
{
public:
    struct Head
    {
        // The HTTP status (0 for a file address, or when nothing was answered).
        int32_t status = 0;
        std::string reason;
        // -1 when the answer gave none.
        int64_t contentLength = -1;
        // Set when the transfer ended before a head arrived (the error text is then filled).
        bool failed = false;
        std::string error;
    };

    // 0 is no bound.
    struct Limits
    {
        uint64_t maxBytes = 0;
        int64_t totalMilliseconds = 0;
    };

    // What a transfer sends besides its address: a POST body with its content type (post false:
    // a GET), and the file of certificate authorities that https servers are checked against
    // (empty: the system's own; given: only the file's). Peer and host checks are always on.
    struct Request
    {
        bool post = false;
        std::string body;
        std::string contentType;
        std::string caFile;
    };

    static std::shared_ptr<CurlTransfer> Start(const std::string& url, const Limits& limits, const Request& request);
    static std::shared_ptr<CurlTransfer> Start(const std::string& url, const Limits& limits)
    {
        return Start(url, limits, Request{});
    }
    static std::shared_ptr<CurlTransfer> Start(const std::string& url) { return Start(url, Limits{}); }

    // At quit: aborts every transfer still running and waits up to the time for their threads to
    // end (each ends at its next callback, with its handle and resolver cleaned up). True when
    // none is left running.
    static bool AbortAll(int32_t waitMilliseconds);
    static int32_t RunningCount();

    // Managed objects hold transfers by key: a key is kept until dropped, and a lookup after the
    // drop (a read racing a Close) finds nothing instead of a freed transfer. Keys are never 0.
    static int64_t Keep(const std::shared_ptr<CurlTransfer>& transfer);
    static std::shared_ptr<CurlTransfer> Find(int64_t key);
    static void Drop(int64_t key);

    // Blocks until the head is known.
    Head WaitForHead();
    // Blocks until bytes are there or the transfer ended; answers the bytes copied (0 at the
    // end). false with error set when the transfer failed (or was aborted) and no byte is left.
    bool Read(uint8_t* destination, int32_t count, int32_t& copied, std::string& error);
    void Abort();
    bool IsAborted() const;
    // Calls ready once (at once when already so) when the head is known, resp. when a Read would
    // not wait; from the transfer's thread or the caller's. One pending wish of each kind.
    // Whether a Read would not wait now.
    bool IsReadable() const;
    void WhenHeadKnown(std::function<void()> ready);
    void WhenReadable(std::function<void()> ready);

private:
    CurlTransfer() = default;
    void Run(std::string url, Limits limits, Request request);
    static size_t OnBody(char* data, size_t size, size_t count, void* user);
    static size_t OnHeader(char* data, size_t size, size_t count, void* user);
    static int OnProgress(void* user, int64_t, int64_t, int64_t, int64_t);
    void MarkHead(void* easy);
    // Under the lock: runs the pending wishes whose condition now holds.
    void FireWishes();
    bool HeadReady() const { return m_HeadKnown || m_Done || m_Aborted; }
    bool Readable() const { return m_Buffered > 0 || m_Done || m_Aborted; }
    // Under the lock: appends body bytes, resp. takes up to count of them (the buffered ones).
    void Append(const uint8_t* data, size_t count);
    size_t Take(uint8_t* destination, size_t count);

    struct Block
    {
        std::unique_ptr<uint8_t[]> bytes;
        // The unread bytes are [begin, end).
        size_t begin = 0;
        size_t end = 0;
    };

    mutable std::mutex m_Lock;
    std::condition_variable m_Changed;
    // The body bytes not read yet, in order; m_Buffered counts them.
    std::deque<Block> m_Blocks;
    std::vector<std::unique_ptr<uint8_t[]>> m_SpareBlocks;
    size_t m_Buffered = 0;
    // Whether any body byte arrived.
    bool m_AnyBody = false;
    // Body bytes received in all, and the cap they may not pass (0: none).
    uint64_t m_Received = 0;
    uint64_t m_MaxBytes = 0;
    bool m_OverCap = false;
    Head m_Head;
    std::string m_StatusReason;
    bool m_HeadKnown = false;
    bool m_Done = false;
    bool m_Aborted = false;
    std::string m_Error;
    std::function<void()> m_OnHead;
    std::function<void()> m_OnReadable;
    // The easy handle while the thread runs it (read by its own callbacks only).
    void* m_Easy = nullptr;
};
} // namespace System::Net::internal
