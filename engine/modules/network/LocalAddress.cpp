/*
 * Finds this machine's IPv4 address and measures round-trip times with ICMP echo. The address
 * comes from the route the system picks towards a lookup endpoint, with the interface list as
 * fallback. A ping runs in PingThread, which shares a reference-counted PingTime with its readers:
 * the lock guards the fields and the last Release deletes the object.
 */
#include "engine/modules/network/LocalAddress.h"

#include "engine/core/Logging/LogAssert.h"
#include "platform/kits/network/NetworkClock.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace
{
struct LookupEndpoint
{
    std::string address = "8.8.8.8";
    uint16_t port = 80;
};

// The endpoint is shared and has no lock, so it must be set before other threads call GetLocalIP.
LookupEndpoint& GetLookupEndpoint()
{
    static LookupEndpoint endpoint;
    return endpoint;
}

std::string FirstInterfaceOrNone()
{
    InterfaceAddressBuffer buffer;
    // The buffer holds fixed-size, zero-terminated slots, so the conversion to a string takes just
    // the first address.
    if (GetInterfaceAddresses(buffer) > 0)
        return buffer;
    return "0.0.0.0";
}
} // namespace

void SetLocalAddressLookupEndpoint(const char* address, uint16_t port)
{
    GetLookupEndpoint().address = address != nullptr ? address : "";
    GetLookupEndpoint().port = port;
}

// Connecting a UDP socket sends no packet; it makes the system choose a route and bind the
// matching local address, which getsockname then reads. The remote end therefore need not answer.
std::string GetLocalIP()
{
    const int fd = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (fd <= 0)
    {
        std::perror("GetLocalIP: Error setting socket");
        if (fd == 0)
            close(fd);
        return "0.0.0.0";
    }
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(GetLookupEndpoint().port);
    inet_pton(AF_INET, GetLookupEndpoint().address.c_str(), &remote.sin_addr);
    if (connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof(remote)) != 0)
    {
        std::perror("GetLocalIP: Error during connect");
        close(fd);
        return FirstInterfaceOrNone();
    }
    sockaddr_in local{};
    socklen_t length = sizeof(local);
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0)
    {
        std::perror("GetLocalIP: Error using getsockname");
        close(fd);
        return FirstInterfaceOrNone();
    }
    close(fd);
    char text[INET_ADDRSTRLEN] = {};
    if (inet_ntop(AF_INET, &local.sin_addr, text, sizeof(text)) == nullptr)
        return "0.0.0.0";
    return text;
}

// Packs the accepted addresses into consecutive slots. A slot counts as used only at the end of
// the loop body, so a rejected entry is wiped and its slot reused: with loopback first and one
// other interface second, the other address ends up in slot 0.
int CollectInterfaceAddresses(const ifaddrs* list, InterfaceAddressBuffer& buffer)
{
    std::memset(buffer, 0, sizeof(buffer));
    int used = 0;
    for (const ifaddrs* entry = list; entry != nullptr && used < kMaxInterfaceAddresses; entry = entry->ifa_next)
    {
        // Interfaces can come without an address, so the null test must precede the read of the
        // family.
        if (entry->ifa_addr == nullptr || (entry->ifa_flags & IFF_UP) == 0 || entry->ifa_addr->sa_family != AF_INET)
            continue;
        char* slot = buffer + used * kInterfaceAddressLength;
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, slot, kInterfaceAddressLength) == nullptr)
        {
            printf_console("%s: inet_ntop failed!\n", entry->ifa_name != nullptr ? entry->ifa_name : "");
            std::memset(slot, 0, kInterfaceAddressLength);
            continue;
        }
        if (std::strcmp(slot, "127.0.0.1") == 0)
        {
            std::memset(slot, 0, kInterfaceAddressLength);
            continue;
        }
        ++used;
    }
    return used;
}

int GetInterfaceAddresses(InterfaceAddressBuffer& buffer)
{
    // Cleared before the query, so a failed call leaves an empty buffer along with the count 0.
    std::memset(buffer, 0, sizeof(buffer));
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
    {
        std::perror("Error getting interface addresses");
        return 0;
    }
    const int count = CollectInterfaceAddresses(list, buffer);
    // The entries live in the system's list, so it is freed only after the addresses were turned
    // into text.
    freeifaddrs(list);
    return count;
}

std::string PingTime::GetHost() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Host;
}

int32_t PingTime::GetTime() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Time;
}

bool PingTime::IsDone() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_IsDone;
}

// Time and flag change under one lock, so a reader that sees IsDone true and then calls GetTime
// does not get the time from before that result.
void PingTime::SetResult(int32_t time, bool done)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Time = time;
    m_IsDone = done;
}

void PingTime::Release()
{
    // fetch_sub returns the count before the decrease, so 1 means this was the last reference. The
    // acquire-release order makes the other holders' writes visible before the delete. The object
    // must come from new and must not be touched by the caller afterwards.
    if (m_References.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

// One's complement sum of 16-bit words; an odd last byte is padded with a zero byte. Words are
// read in native order, which works because the result is stored in native order too.
uint16_t InternetChecksum(const uint8_t* bytes, size_t length)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < length; i += 2)
    {
        uint16_t word = 0;
        std::memcpy(&word, bytes + i, length - i >= 2 ? 2 : 1);
        sum += word;
    }
    // One fold can carry again, hence the loop: 0x1FFFF becomes 0x10000, then 1, and the result is
    // 0xFFFE.
    while ((sum >> 16) != 0)
        sum = (sum & 0xFFFFu) + (sum >> 16);
    return uint16_t(~sum);
}

// The checksum field must still be zero while the sum is taken, so it is filled in last. Any
// change to the packet has to come before that step. The payload fills bytes 8 to 62 and byte 63
// stays zero.
void BuildEchoRequest(uint8_t (&packet)[64])
{
    std::memset(packet, 0, sizeof(packet));
    packet[0] = 8;
    std::memset(packet + 8, 'X', 55);
    // Stored in native order.
    const uint16_t checksum = InternetChecksum(packet, sizeof(packet));
    std::memcpy(packet + 2, &checksum, 2);
}

namespace
{
// Steps up to the result; false when the run stopped early.
bool MeasurePing(const std::string& host, int32_t& result)
{
    const int fd = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (fd < 0)
    {
        std::perror("Ping: Error creating socket");
        return false;
    }
    // Limits the wait for the reply to one second, after which recv fails and the thread can end.
    timeval timeout{1, 0};
    if (setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout)) != 0)
    {
        std::perror("Ping: Error setting socket options");
        close(fd);
        return false;
    }
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    // Accepts a dotted IPv4 address, not a host name. Connecting the socket lets send and recv
    // work without naming the remote end.
    if (inet_pton(AF_INET, host.c_str(), &remote.sin_addr) != 1 ||
        connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof(remote)) != 0)
    {
        std::perror("Ping: Error during connect");
        close(fd);
        return false;
    }
    uint8_t packet[64];
    BuildEchoRequest(packet);
    const uint64_t sent = GetNetworkTimeMS();
    if (send(fd, packet, sizeof(packet), 0) != ssize_t(sizeof(packet)))
    {
        std::perror("Ping: Error sending ICMP packet");
        close(fd);
        return false;
    }
    uint8_t reply[64];
    const ssize_t received = recv(fd, reply, sizeof(reply), 0);
    // A failed receive still counts as a finished ping, with time -1, whereas the failures above
    // return false and leave the ping not done.
    if (received < 0)
    {
        std::perror("Ping: Error receiving ICMP packet response. Possibly a timeout.");
        result = -1;
    }
    else if (received == 0)
    {
        printf_console("Ping: Nothing to receive");
        close(fd);
        return false;
    }
    else
        result = int32_t(GetNetworkTimeMS() - sent);
    if (close(fd) != 0)
        std::perror("Ping: Error closing socket");
    return true;
}
} // namespace

// The thread owns one reference to ping and gives it up as its last step, because the object may
// be deleted there. The host is copied out first, so the lock is not held during the measurement.
void PingThread(PingTime& ping)
{
    ping.SetResult(-1, false);
    const std::string host = ping.GetHost();
    int32_t result = -1;
    if (host.empty())
        NUVRA_ERROR_MSG("No IP present in PingTime structure.");
    else if (MeasurePing(host, result))
        ping.SetResult(result, true);
    ping.Release();
}
