#include "tools/frames/FaultyGameProxy.h"
#include "tools/frames/LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace
{
constexpr int kRelayPollMs = 10;
constexpr int kReorderHoldMs = 100;
constexpr size_t kFrameHeaderSize = 6;

// The length of the frame at the front of bytes: 0 while it is not whole; the bytes up to the
// next frame's magic when the front is no frame (they pass as they are).
size_t RelayedFrameLength(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < kFrameHeaderSize)
        return 0;
    if (bytes[0] != 0xED || bytes[1] != 0xB3)
    {
        for (size_t i = 1; i + 1 < bytes.size(); ++i)
            if (bytes[i] == 0xED && bytes[i + 1] == 0xB3)
                return i;
        return bytes.size();
    }
    const size_t total = static_cast<size_t>(bytes[2] | bytes[3] << 8);
    if (total < kFrameHeaderSize)
        return bytes.size();
    return bytes.size() >= total ? total : 0;
}

int ConnectToServer(uint16_t port)
{
    const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (server < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(server, reinterpret_cast<sockaddr*>(&address), sizeof(address)) < 0)
    {
        close(server);
        return -1;
    }
    return server;
}

void CloseWithConnectionReset(int socketFd)
{
    linger reset{1, 0};
    setsockopt(socketFd, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
    close(socketFd);
}
} // namespace

FaultyGameProxy::~FaultyGameProxy()
{
    Stop();
}

bool FaultyGameProxy::Start(uint16_t serverPort, Fault fault, int32_t frames)
{
    if (m_Listener >= 0)
        return true;
    const int listener = OpenLoopbackListener(m_Port);
    if (listener < 0)
        return false;
    m_Listener = listener;
    m_ServerPort = serverPort;
    m_Fault = fault;
    m_FaultAfter = frames;
    m_Stopping = false;
    m_Thread = std::thread(&FaultyGameProxy::Relay, this);
    return true;
}

void FaultyGameProxy::Stop()
{
    if (m_Listener < 0)
        return;
    m_Stopping = true;
    if (m_Thread.joinable())
        m_Thread.join();
    close(m_Listener);
    m_Listener = -1;
}

bool FaultyGameProxy::SendAll(int client, const uint8_t* bytes, size_t count)
{
    while (count > 0)
    {
        const ssize_t sent = send(client, bytes, count, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes += sent;
        count -= static_cast<size_t>(sent);
    }
    return true;
}

bool FaultyGameProxy::HandOn(int client, bool flush)
{
    while (!m_Stalled)
    {
        const size_t length = RelayedFrameLength(m_Pending);
        if (length == 0)
            break;
        std::vector<uint8_t> frame(m_Pending.begin(), m_Pending.begin() + static_cast<std::ptrdiff_t>(length));
        m_Pending.erase(m_Pending.begin(), m_Pending.begin() + static_cast<std::ptrdiff_t>(length));
        const bool faulted = m_Relayed >= m_FaultAfter;
        switch (m_Fault)
        {
        case Fault::kTruncate:
            if (faulted)
            {
                SendAll(client, frame.data(), frame.size() / 2);
                return false;
            }
            break;
        case Fault::kReset:
            if (faulted)
                return false;
            break;
        case Fault::kStall:
            if (faulted)
            {
                m_Stalled = true;
                return true;
            }
            break;
        case Fault::kDrip:
            for (uint8_t byte : frame)
            {
                if (!SendAll(client, &byte, 1))
                    return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ++m_Relayed;
            continue;
        case Fault::kFlood:
            if (faulted && m_FaultAfter >= 0)
            {
                const uint8_t unhandled[kFrameHeaderSize + 2] = {
                    0xED, 0xB3, kFrameHeaderSize + 2, 0, kFloodGroup, kFloodSubtype, 0x55, 0xAA};
                std::vector<uint8_t> flood;
                flood.reserve(sizeof(unhandled) * kFloodFrames);
                for (int32_t i = 0; i < kFloodFrames; ++i)
                    flood.insert(flood.end(), unhandled, unhandled + sizeof(unhandled));
                if (!SendAll(client, flood.data(), flood.size()))
                    return false;
                m_Relayed += kFloodFrames;
                m_FaultAfter = -1; // once
            }
            break;
        case Fault::kDuplicate:
            if (!SendAll(client, frame.data(), frame.size()))
                return false;
            ++m_Relayed;
            break;
        case Fault::kReorder:
            if (m_Held.empty())
            {
                m_Held = std::move(frame);
                continue;
            }
            if (!SendAll(client, frame.data(), frame.size()))
                return false;
            ++m_Relayed;
            frame = std::move(m_Held);
            m_Held.clear();
            break;
        case Fault::kNone:
            break;
        }
        if (!SendAll(client, frame.data(), frame.size()))
            return false;
        ++m_Relayed;
    }
    if (flush && !m_Held.empty())
    {
        const bool sent = SendAll(client, m_Held.data(), m_Held.size());
        m_Held.clear();
        ++m_Relayed;
        return sent;
    }
    return true;
}

void FaultyGameProxy::Relay()
{
    int client = -1;
    int server = -1;
    auto heldSince = std::chrono::steady_clock::now();
    uint8_t buffer[65536];
    while (!m_Stopping)
    {
        if (client < 0)
        {
            pollfd listening{m_Listener, POLLIN, 0};
            if (poll(&listening, 1, kRelayPollMs) <= 0)
                continue;
            client = accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            server = ConnectToServer(m_ServerPort);
            if (server < 0)
            {
                close(client);
                client = -1;
            }
            continue;
        }
        pollfd entries[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        if (poll(entries, 2, kRelayPollMs) < 0)
            break;
        bool open = true;
        if ((entries[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
        {
            const ssize_t got = recv(client, buffer, sizeof(buffer), 0);
            open = got > 0 && SendAll(server, buffer, static_cast<size_t>(got));
        }
        if (open && (entries[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
        {
            const ssize_t got = recv(server, buffer, sizeof(buffer), 0);
            if (got <= 0)
                open = false;
            else
            {
                if (m_Held.empty())
                    heldSince = std::chrono::steady_clock::now();
                m_Pending.insert(m_Pending.end(), buffer, buffer + got);
                open = HandOn(client, false);
            }
        }
        // A frame held for a partner that does not come goes on alone.
        if (open && !m_Held.empty() &&
            std::chrono::steady_clock::now() - heldSince >= std::chrono::milliseconds(kReorderHoldMs))
            open = HandOn(client, true);
        if (!open)
        {
            if (m_Fault == Fault::kReset)
                CloseWithConnectionReset(client);
            else
                close(client);
            close(server);
            client = -1;
            server = -1;
            m_Pending.clear();
            m_Held.clear();
            m_Stalled = false;
        }
    }
    if (client >= 0)
        close(client);
    if (server >= 0)
        close(server);
}
