// The device's local IPv4 address and interface list, and the one-shot ICMP echo (ping) that the
// network manager runs on its ping thread.
//
// `GetLocalIP` connects a UDP socket to the lookup endpoint (nothing is sent; it only selects the
// outgoing interface) and answers the socket's local address; when that fails, the first entry of
// the interface list, else "0.0.0.0". The interface list holds up to `kMaxInterfaceAddresses`
// dotted IPv4 texts of interfaces that are up, loopback ("127.0.0.1") left out, in the system's
// order. Socket failures are printed on standard error with the system's error text and never reach
// the engine log. Main thread (the ping: its own thread).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

struct ifaddrs;

constexpr int kMaxInterfaceAddresses = 10;
constexpr int kInterfaceAddressLength = 16;
using InterfaceAddressBuffer = char[kMaxInterfaceAddresses * kInterfaceAddressLength];

// The lookup endpoint, a setting: a public IPv4 address that need not answer, and its port.
void SetLocalAddressLookupEndpoint(const char* address, uint16_t port);
std::string GetLocalIP();
// Zeroes the buffer and fills it; the number of entries (0 to 10).
int GetInterfaceAddresses(InterfaceAddressBuffer& buffer);
// The list's rules over a given system list (the buffer is zeroed first).
int CollectInterfaceAddresses(const ifaddrs* list, InterfaceAddressBuffer& buffer);

// One ping, shared by the requester and the ping thread through an atomic reference count (one at
// creation, the requester's). The time is the round trip in milliseconds, -1 before a measurement
// and after a receive failure or the 1-second time-out; is done is set when the result is final and
// stays false when the run stopped early (no host, a socket, option, connect or send failure, an
// empty reply).
class PingTime
{
public:
    explicit PingTime(std::string host) : m_Host(std::move(host)) {}

    std::string GetHost() const;
    int32_t GetTime() const;
    bool IsDone() const;
    void SetResult(int32_t time, bool done);
    void Retain() { m_References.fetch_add(1, std::memory_order_relaxed); }
    // The owner that drops the last reference frees the ping.
    void Release();

private:
    ~PingTime() = default;

    mutable std::mutex m_Lock;
    std::string m_Host;
    int32_t m_Time = -1;
    bool m_IsDone = false;
    std::atomic<int32_t> m_References{1};
};

// The ping thread's body for one ping; drops the thread's reference at its end.
void PingThread(PingTime& ping);
// The Internet checksum (RFC 1071) over native 16-bit words (an odd last byte counts as a word
// with a zero high half); over data that holds its own checksum the result is 0.
uint16_t InternetChecksum(const uint8_t* bytes, size_t length);
// The echo request of 64 bytes: type 8, code 0, the checksum, zero identifier and sequence, then 'X'.
void BuildEchoRequest(uint8_t (&packet)[64]);
