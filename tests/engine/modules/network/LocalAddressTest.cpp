// The interface list's rules over a made-up system list, the local address on this machine, the
// echo request's checksum, and pings of 127.0.0.1 (a time, or the socket error where the system
// refuses unprivileged ICMP sockets) and of an empty host.
#include "engine/core/Logging/LogAssert.h"
#include "engine/modules/network/LocalAddress.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace
{
// A system interface list built from entries of {name, family, address, up}.
class InterfaceList
{
public:
    // Appends one interface and links it behind the previous one. The entries point into
    // themselves and at each other, which works because a deque leaves existing elements in place
    // when it grows at the end; a vector could move them and leave the pointers dangling.
    void Add(const char* name, int family, const char* address, bool up)
    {
        Entry& entry = m_Entries.emplace_back();
        entry.name = name;
        // Taken after the name is assigned, since the assignment may change the string's buffer.
        entry.item.ifa_name = entry.name.data();
        entry.item.ifa_flags = up ? IFF_UP : 0;
        // Without an address `ifa_addr` stays null, as getifaddrs may also report it, so the
        // collector has to check before reading the family.
        if (address != nullptr)
        {
            // The family is stored as given, but the address is parsed as IPv4 in every case. The
            // AF_INET6 entry thus holds a readable IPv4 address, and only the family check can
            // reject it.
            entry.address.sin_family = sa_family_t(family);
            inet_pton(AF_INET, address, &entry.address.sin_addr);
            entry.item.ifa_addr = reinterpret_cast<sockaddr*>(&entry.address);
        }
        if (m_Entries.size() > 1)
            m_Entries[m_Entries.size() - 2].item.ifa_next = &entry.item;
    }
    const ifaddrs* Head() const { return m_Entries.empty() ? nullptr : &m_Entries.front().item; }

private:
    struct Entry
    {
        std::string name;
        ifaddrs item{};
        sockaddr_in address{};
    };
    std::deque<Entry> m_Entries;
};

// The buffer is a row of fixed-size slots, each read up to its terminating zero; slots from
// `count` on are not looked at.
std::vector<std::string> Entries(const InterfaceAddressBuffer& buffer, int count)
{
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.emplace_back(buffer + i * kInterfaceAddressLength);
    return out;
}
} // namespace

TEST(LocalAddressTest, TheInterfaceListSkipsLoopbackDownAndForeignFamiliesAndStopsAtTen)
{
    InterfaceList only;
    only.Add("lo", AF_INET, "127.0.0.1", true);
    only.Add("eth0", AF_INET, "10.0.0.9", false);
    InterfaceAddressBuffer buffer;
    // Filled with a non-zero byte first, so the check of `buffer[0]` shows that the collector
    // clears the buffer even when it finds nothing.
    std::memset(buffer, 'z', sizeof(buffer));
    EXPECT_EQ(CollectInterfaceAddresses(only.Head(), buffer), 0) << "only loopback is up";
    EXPECT_EQ(buffer[0], 0) << "zeroed";

    InterfaceList list;
    // One entry for each reason to skip: loopback, no address, foreign family. The eleven good
    // ones that follow are one more than fit.
    list.Add("lo", AF_INET, "127.0.0.1", true);
    list.Add("none", AF_INET, nullptr, true);
    list.Add("six", AF_INET6, "10.9.9.9", true);
    for (int i = 1; i <= 11; ++i)
        list.Add("eth", AF_INET, ("192.168.0." + std::to_string(i)).c_str(), true);
    const int count = CollectInterfaceAddresses(list.Head(), buffer);
    ASSERT_EQ(count, kMaxInterfaceAddresses);
    const std::vector<std::string> entries = Entries(buffer, count);
    EXPECT_EQ(entries.front(), "192.168.0.1");
    EXPECT_EQ(entries.back(), "192.168.0.10") << "the eleventh is not listed";
    EXPECT_EQ(CollectInterfaceAddresses(nullptr, buffer), 0);
}

TEST(LocalAddressTest, TheLocalAddressFallsBackToTheFirstInterfaceOrZeros)
{
    InterfaceAddressBuffer buffer;
    const int count = GetInterfaceAddresses(buffer);
    ASSERT_LE(count, kMaxInterfaceAddresses);
    for (const std::string& entry : Entries(buffer, count))
        EXPECT_NE(entry, "127.0.0.1");
    // The first slot starts the buffer, so reading it as a string gives just the first address.
    const std::string fallback = count > 0 ? std::string(buffer) : "0.0.0.0";

    // Without SO_BROADCAST a UDP connect to the broadcast address is refused: the fallback runs.
    SetLocalAddressLookupEndpoint("255.255.255.255", 80);
    EXPECT_EQ(GetLocalIP(), fallback);
    SetLocalAddressLookupEndpoint("127.0.0.1", 80);
    EXPECT_EQ(GetLocalIP(), "127.0.0.1") << "the route to the endpoint picks loopback";
    SetLocalAddressLookupEndpoint("8.8.8.8", 80);
    // The result depends on the machine's routes, so only its form is checked.
    in_addr parsed{};
    EXPECT_EQ(inet_pton(AF_INET, GetLocalIP().c_str(), &parsed), 1) << "always a dotted address";
}

TEST(LocalAddressTest, TheEchoRequestCarriesItsChecksum)
{
    // An ICMP echo request is type 8, code 0, with an 8-byte header; the filler therefore starts
    // at byte 8.
    uint8_t packet[64];
    BuildEchoRequest(packet);
    EXPECT_EQ(packet[0], 8);
    EXPECT_EQ(packet[1], 0);
    EXPECT_EQ(packet[8], 'X');
    EXPECT_EQ(packet[62], 'X');
    // The checksum is the complement of the sum, so summing the packet with it included gives all
    // ones, whose complement is 0.
    EXPECT_EQ(InternetChecksum(packet, sizeof(packet)), 0) << "the packet holds its own checksum";
    // RFC 1071's example words 0001 f203 f4f5 f6f7 sum to ddf2 (in native words: the same bytes).
    const uint8_t example[] = {0x00, 0x01, 0xf2, 0x03, 0xf4, 0xf5, 0xf6, 0xf7};
    const uint16_t checksum = InternetChecksum(example, sizeof(example));
    uint8_t stored[2];
    // Comparing bytes in memory instead of the number holds on either byte order. The words add up
    // to 2ddf0; folding the carry gives ddf2, so the stored bytes are 22 0d.
    std::memcpy(stored, &checksum, 2);
    EXPECT_EQ(stored[0], uint8_t(~0xdd));
    EXPECT_EQ(stored[1], uint8_t(~0xf2));
    const uint8_t odd[] = {0x01, 0x02, 0x03}, padded[] = {0x01, 0x02, 0x03, 0x00};
    EXPECT_EQ(InternetChecksum(odd, 3), InternetChecksum(padded, 4)) << "an odd last byte is a padded word";
}

TEST(LocalAddressTest, PingsAnswerATimeOrStopOnTheSocketErrorAndAnEmptyHostIsAnError)
{
    PingTime* ping = new PingTime("127.0.0.1");
    ping->Retain(); // the thread's reference
    // Called directly, so the ping has finished when it returns. The reference taken above is the
    // one the thread gives up; the test's own keeps the object readable until Release.
    PingThread(*ping);
    if (ping->IsDone())
    {
        EXPECT_GE(ping->GetTime(), 0) << "loopback answers within the time-out";
        EXPECT_LT(ping->GetTime(), 1000);
    }
    else
        EXPECT_EQ(ping->GetTime(), -1) << "the system refused the ICMP socket";
    ping->Release();

    // The error count runs over the whole process, so only the difference is compared.
    const long long errors = GetLoggedErrorCount();
    PingTime* empty = new PingTime("");
    empty->Retain();
    PingThread(*empty);
    EXPECT_FALSE(empty->IsDone());
    EXPECT_EQ(empty->GetTime(), -1);
    EXPECT_EQ(GetLoggedErrorCount(), errors + 1);
    empty->Release();
}
