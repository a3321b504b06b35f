/*
 * Runs one service thread that accepts a client on the loopback listener, collects what it sends
 * and answers it, while other threads send and wait through the public methods. Received bytes
 * pile up in m_Received, which is never trimmed; two cursors walk it independently, m_ScriptOffset
 * for the automatic answers and m_ReadOffset for ReadFrame and ReadSentFrame, so both see the same
 * frames. m_Mutex guards the client, the buffers and the scripting tables, and methods ending in
 * Locked expect it held. m_Changed is notified when a client is accepted and after each read
 * attempt on its socket, which is what the waiting methods sleep on.
 */
#include "tools/frames/LoopbackGameServer.h"
#include "tools/frames/LoopbackListener.h"

#include "tools/frames/FrameWriter.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <utility>

namespace
{
// The longest one poll call blocks. It bounds how late an idle service thread notices Stop, and
// how far past kPairWaitMs a lone waiting frame may go out: about 120 ms instead of 100.
constexpr int kPollMs = 20;
}

LoopbackGameServer::~LoopbackGameServer()
{
    Stop();
}

bool LoopbackGameServer::Start()
{
    // A server that already listens keeps its port and thread; a second thread would race the
    // first for the same sockets.
    if (m_Listener >= 0)
        return true;
    const int listener = OpenLoopbackListener(m_Port);
    if (listener < 0)
        return false;
    m_Listener = listener;
    // Cleared before the thread starts: after an earlier Stop the flag is still true, and Serve
    // would return at once.
    m_Stopping = false;
    m_Thread = std::thread(&LoopbackGameServer::Serve, this);
    return true;
}

void LoopbackGameServer::Stop()
{
    if (m_Listener < 0)
        return;
    m_Stopping = true;
    // Joined before the lock is taken, since the service thread needs m_Mutex to finish its round;
    // holding it here would deadlock. After the join no other code polls the two descriptors, so
    // they can be closed.
    if (m_Thread.joinable())
        m_Thread.join();
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Client >= 0)
        close(m_Client);
    m_Client = -1;
    close(m_Listener);
    m_Listener = -1;
}

void LoopbackGameServer::Serve()
{
    uint8_t buffer[65536];
    while (!m_Stopping)
    {
        SendWaitingFrame();
        int client;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            // A copy, so that poll runs without the lock and other threads can send meanwhile. The
            // number stays valid during the poll because, while this thread runs, it alone closes
            // client descriptors.
            client = m_Client;
        }
        pollfd entries[2] = {{m_Listener, POLLIN, 0}, {client, POLLIN, 0}};
        const int ready = poll(entries, client >= 0 ? 2 : 1, kPollMs);
        if (ready <= 0)
            continue;
        if (entries[0].revents & POLLIN)
        {
            const int accepted = accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (accepted >= 0)
            {
                // Without TCP_NODELAY the kernel may hold small frames back to merge them, which
                // would blur the timing of answers.
                const int one = 1;
                setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
                std::lock_guard<std::mutex> lock(m_Mutex);
                if (m_Client >= 0)
                    close(m_Client);
                m_Client = accepted;
                // A frame waiting for its pair belonged to the old connection, and the silence
                // left by a kill ends with the new one.
                m_Waiting.clear();
                m_Silent = false;
                ++m_Accepts;
                m_Changed.notify_all();
            }
            // The client entry of this poll may name the descriptor just closed, so it is not
            // looked at; the next round polls the new one.
            continue;
        }
        if (client >= 0 && (entries[1].revents & (POLLIN | POLLHUP | POLLERR)))
        {
            // Read with the lock held (poll said the bytes are there, so this does not block): a
            // waiter that holds the lock sees every byte either in the socket or in m_Received.
            std::lock_guard<std::mutex> lock(m_Mutex);
            const ssize_t count = recv(client, buffer, sizeof(buffer), 0);
            if (count > 0)
            {
                m_Received.insert(m_Received.end(), buffer, buffer + count);
                AnswerScriptedLocked();
            }
            else if (m_Client == client && (count == 0 || (errno != EINTR && errno != EAGAIN)))
            {
                // Reached when the peer closed (count 0) or on a real error; EINTR and EAGAIN
                // leave the connection open for another try.
                close(m_Client);
                m_Client = -1;
                m_Waiting.clear();
            }
            m_Changed.notify_all();
        }
    }
}

void LoopbackGameServer::SendWaitingFrame()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Waiting.empty() ||
        std::chrono::steady_clock::now() - m_WaitingSince < std::chrono::milliseconds(kPairWaitMs))
        return;
    const std::vector<uint8_t> alone = std::move(m_Waiting);
    // A moved-from vector has no promised content, and an empty m_Waiting is what means that no
    // frame waits.
    m_Waiting.clear();
    SendNowLocked(alone);
}

void LoopbackGameServer::SetReorderedPairs(bool on)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ReorderedPairs = on;
    // Switching the mode off must not strand a frame that still waits for its pair, so it is sent
    // now.
    if (!on && !m_Waiting.empty())
    {
        const std::vector<uint8_t> alone = std::move(m_Waiting);
        m_Waiting.clear();
        SendNowLocked(alone);
    }
}

int32_t LoopbackGameServer::GetSwappedPairCount()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_SwappedPairs;
}

bool LoopbackGameServer::WaitForClient(int32_t ms)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    return m_Changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_Client >= 0; });
}

uint64_t LoopbackGameServer::GetAcceptCount()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Accepts;
}

bool LoopbackGameServer::WaitForClientAfter(uint64_t accepted, int32_t ms)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    // Needs both conditions: the count alone would also hold for a newer client that has already
    // left, and a client alone could be the old one whose hang-up is not yet noticed.
    return m_Changed.wait_for(lock, std::chrono::milliseconds(ms),
                              [this, accepted] { return m_Accepts > accepted && m_Client >= 0; });
}

bool LoopbackGameServer::HasClient()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Client >= 0;
}

void LoopbackGameServer::DropClient()
{
    // Only the service thread closes the descriptor: a number closed here could be reused by
    // another socket of the process while that thread still polls it.
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (m_Client < 0)
        return;
    // shutdown makes the service thread's recv report the end of the stream, after which it closes
    // the descriptor and notifies. The wait below releases the lock so that this can happen, and
    // gives up after a second.
    shutdown(m_Client, SHUT_RDWR);
    m_Changed.wait_for(lock, std::chrono::milliseconds(1000), [this] { return m_Client < 0; });
}

bool LoopbackGameServer::SendBytes(const std::vector<uint8_t>& bytes)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return SendLocked(bytes);
}

bool LoopbackGameServer::SendLocked(const std::vector<uint8_t>& bytes)
{
    if (!m_ReorderedPairs || m_Client < 0)
        return SendNowLocked(bytes);
    if (m_Waiting.empty())
    {
        m_Waiting = bytes;
        m_WaitingSince = std::chrono::steady_clock::now();
        // True here means only that the frame was accepted for sending; it leaves with the next
        // one or through SendWaitingFrame.
        return true;
    }
    const std::vector<uint8_t> first = std::move(m_Waiting);
    m_Waiting.clear();
    ++m_SwappedPairs;
    // The newer frame goes first: after calls with A and then B the client receives B, A. If B
    // fails, A is not tried.
    return SendNowLocked(bytes) && SendNowLocked(first);
}

bool LoopbackGameServer::SendNowLocked(const std::vector<uint8_t>& bytes)
{
    if (m_Client < 0)
        return false;
    size_t sent = 0;
    // send may take only part of the bytes, so the loop goes on from where it stopped.
    // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would end
    // the process.
    while (sent < bytes.size())
    {
        const ssize_t count = send(m_Client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        sent += static_cast<size_t>(count);
    }
    return true;
}

bool LoopbackGameServer::SendFrame(uint8_t group, uint8_t subtype, const std::vector<uint8_t>& body)
{
    return SendBytes(FrameWriter::Frame(group, subtype, body));
}

namespace
{
// The whole frame at the offset (bytes before a frame without the magic, or with a total length
// below the header, are skipped one by one); nothing while the frame is not whole yet.
std::optional<LoopbackGameServer::ReceivedFrame> ParseFrameAt(const std::vector<uint8_t>& bytes, size_t& offset)
{
    // The offset never passes the end, as it moves by one byte with at least six left or by a
    // frame known to be whole, so the unsigned subtraction cannot wrap.
    while (bytes.size() - offset >= FrameWriter::kHeaderSize)
    {
        const uint8_t* head = bytes.data() + offset;
        if (head[0] != 0xED || head[1] != 0xB3)
        {
            ++offset;
            continue;
        }
        // Low byte first: 0A 01 gives 10 + 256 = 266, a frame with a 260-byte body.
        const uint16_t total = static_cast<uint16_t>(head[2] | (head[3] << 8));
        if (total < FrameWriter::kHeaderSize)
        {
            ++offset;
            continue;
        }
        // The offset stays on the frame's first byte, so the next call tries it again once more
        // bytes have arrived.
        if (bytes.size() - offset < total)
            return std::nullopt;
        LoopbackGameServer::ReceivedFrame parsed;
        parsed.totalLength = total;
        parsed.group = head[4];
        parsed.subtype = head[5];
        parsed.body.assign(head + FrameWriter::kHeaderSize, head + total);
        offset += total;
        return parsed;
    }
    return std::nullopt;
}
} // namespace

void LoopbackGameServer::SetScriptedReply(uint8_t group, uint8_t subtype, std::vector<std::vector<uint8_t>> frames)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Group in the high byte, subtype in the low one: 1/71 becomes 256 + 71 = 327.
    // AnswerScriptedLocked builds its keys the same way.
    const uint16_t key = static_cast<uint16_t>(group << 8 | subtype);
    if (frames.empty())
        m_Scripted.erase(key);
    else
        m_Scripted[key] = std::move(frames);
}

void LoopbackGameServer::ClearScriptedReplies()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Scripted.clear();
}

void LoopbackGameServer::SetReplyRule(uint8_t group, uint8_t subtype, ReplyRule rule)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const uint16_t key = static_cast<uint16_t>(group << 8 | subtype);
    if (rule)
        m_Rules[key] = std::move(rule);
    else
        m_Rules.erase(key);
}

void LoopbackGameServer::SetKill(uint8_t group, uint8_t subtype, KillKind kind, std::function<void()> onKill)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_KillId = static_cast<uint32_t>(group << 8 | subtype);
    m_KillKind = kind;
    m_OnKill = std::move(onKill);
}

void LoopbackGameServer::ClearKill()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // One above the largest 16-bit key, so no arriving frame can match it.
    m_KillId = 0x10000;
    m_OnKill = nullptr;
}

int32_t LoopbackGameServer::GetKillCount()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Kills;
}

void LoopbackGameServer::AnswerScriptedLocked()
{
    while (std::optional<ReceivedFrame> frame = ParseFrameAt(m_Received, m_ScriptOffset))
    {
        // Frames are still parsed while silent, so m_ScriptOffset moves past them and a later
        // connection is not sent their answers.
        if (m_Silent)
            continue;
        if (static_cast<uint32_t>(frame->group << 8 | frame->subtype) == m_KillId)
        {
            // Disarmed before the callback runs, so the kill fires once.
            m_KillId = 0x10000;
            ++m_Kills;
            if (m_OnKill)
                m_OnKill();
            m_OnKill = nullptr;
            // A closed connection answers nothing more either; the service thread closes it once
            // it sees the hang-up.
            m_Silent = true;
            if (m_KillKind == KillKind::kClose && m_Client >= 0)
                shutdown(m_Client, SHUT_RDWR);
            continue;
        }
        const uint16_t key = static_cast<uint16_t>(frame->group << 8 | frame->subtype);
        std::vector<std::vector<uint8_t>> answer;
        const auto rule = m_Rules.find(key);
        // A rule wins over the table even when it returns no frames; the scripted entry is then
        // not consulted.
        if (rule != m_Rules.end())
            answer = rule->second(*frame);
        else if (const auto entry = m_Scripted.find(key); entry != m_Scripted.end())
            answer = entry->second;
        // A fault needs an answer to damage: a request answered with nothing leaves it armed for
        // the next one of its id.
        if (key == m_FaultId && !answer.empty())
        {
            m_FaultId = 0x10000;
            if (m_OnFault)
                m_OnFault();
            m_OnFault = nullptr;
            answer = DamageFrames(m_Fault, std::move(answer));
        }
        for (const std::vector<uint8_t>& reply : answer)
            SendLocked(reply);
    }
}

void LoopbackGameServer::SetFrameFault(uint8_t group, uint8_t subtype, FrameFault fault, std::function<void()> onFault)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_FaultId = static_cast<uint32_t>(group << 8 | subtype);
    m_Fault = fault;
    m_OnFault = std::move(onFault);
}

void LoopbackGameServer::ClearFrameFault()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_FaultId = 0x10000;
    m_OnFault = nullptr;
}

std::vector<std::vector<uint8_t>> LoopbackGameServer::DamageFrames(FrameFault fault,
                                                                   std::vector<std::vector<uint8_t>> frames)
{
    if (frames.empty() || frames[0].size() < FrameWriter::kHeaderSize)
        return frames;
    std::vector<uint8_t>& first = frames[0];
    switch (fault)
    {
        case FrameFault::kShortLength:
            first[2] = 4;
            first[3] = 0;
            break;
        case FrameFault::kBadMagic:
            std::swap(first[0], first[1]);
            break;
        case FrameFault::kOversize:
            // 65536 more bytes leave the 16-bit length as it was.
            first.insert(first.end(), 65536, 0);
            break;
        case FrameFault::kUnknownMessage:
            frames.insert(frames.begin(), FrameWriter::Frame(kUnknownGroup, kUnknownSubtype, {0x01, 0x02}));
            break;
        case FrameFault::kReorderedPair:
            // Five frames 0 1 2 3 4 become 1 0 3 2 4.
            for (size_t i = 0; i + 1 < frames.size(); i += 2)
                std::swap(frames[i], frames[i + 1]);
            break;
    }
    return frames;
}

std::optional<LoopbackGameServer::ReceivedFrame> LoopbackGameServer::ReadFrame(int32_t ms)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    std::optional<ReceivedFrame> frame;
    auto tryParse = [this, &frame] {
        // Finding a frame also moves m_ReadOffset past it. wait_for stops calling its predicate
        // once that is true, so one call takes one frame at most.
        frame = ParseFrameAt(m_Received, m_ReadOffset);
        return frame.has_value();
    };
    m_Changed.wait_for(lock, std::chrono::milliseconds(ms), tryParse);
    return frame;
}

std::optional<LoopbackGameServer::ReceivedFrame> LoopbackGameServer::ReadSentFrame(int32_t ms)
{
    using Clock = std::chrono::steady_clock;
    // How long "all in, no whole frame" must hold before it counts: bytes on their way through
    // the loopback device are not yet in the socket.
    constexpr auto kQuiet = std::chrono::milliseconds(100);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
    std::unique_lock<std::mutex> lock(m_Mutex);
    // SIZE_MAX stands for no quiet period running, as no buffer reaches that size.
    size_t quietSize = SIZE_MAX;
    Clock::time_point quietSince;
    for (;;)
    {
        std::optional<ReceivedFrame> frame = ParseFrameAt(m_Received, m_ReadOffset);
        const Clock::time_point now = Clock::now();
        if (frame || now >= deadline)
            return frame;
        int waiting = -1;
        // FIONREAD tells how many bytes the socket holds unread. The service thread reads with the
        // lock held, so zero here means that everything delivered so far is already in m_Received.
        if (m_Client >= 0 && ioctl(m_Client, FIONREAD, &waiting) == 0 && waiting == 0)
        {
            // The quiet time counts only while the size stays the same; any new byte restarts it.
            if (quietSize == m_Received.size() && now - quietSince >= kQuiet)
                return std::nullopt;
            if (quietSize != m_Received.size())
            {
                quietSize = m_Received.size();
                quietSince = now;
            }
        }
        else
            quietSize = SIZE_MAX;
        // Wakes every 10 ms at the latest, because the passing of the quiet time is not notified.
        m_Changed.wait_until(lock, std::min(deadline, now + std::chrono::milliseconds(10)));
    }
}

std::vector<uint8_t> LoopbackGameServer::ReceivedBytes()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Received;
}

bool LoopbackGameServer::WaitForBytes(size_t count, int32_t ms)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    return m_Changed.wait_for(lock, std::chrono::milliseconds(ms), [this, count] { return m_Received.size() >= count; });
}
