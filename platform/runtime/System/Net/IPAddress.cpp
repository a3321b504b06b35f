/*
 * Holds an IPv4 or IPv6 address as raw bytes in network order and converts it to and from text and
 * native socket addresses. Both kinds share one 16-byte buffer, with m_IsV6 telling how much of it
 * counts. The constructor zeroes the unused tail, and comparison and hashing rely on that.
 */
#include "platform/runtime/System/Net/IPAddress.h"

#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>
#include <string>

namespace System::Net
{
IPAddress::IPAddress(const uint8_t* bytes, int32_t count, uint32_t scopeId) : m_ScopeId(scopeId), m_IsV6(count == 16)
{
    if (bytes == nullptr || (count != 4 && count != 16))
        Runtime::ThrowArgument("An address has 4 or 16 bytes.", "address");
    // An IPv4 address fills 4 bytes and leaves 12 zeros. Without the clearing, two equal addresses
    // could differ in leftover bytes.
    std::memset(m_Bytes, 0, sizeof(m_Bytes));
    std::memcpy(m_Bytes, bytes, static_cast<size_t>(count));
}

IPAddress* IPAddress::TryParse(String* text)
{
    if (text == nullptr)
        return nullptr;
    const std::string utf8 = text->ToUtf8();
    uint8_t bytes[16];
    // IPv4 is tried first, then IPv6; inet_pton answers 1 only for a complete address, so
    // "127.0.0" is refused. No scope is read from the text, and the scope id stays 0.
    if (inet_pton(AF_INET, utf8.c_str(), bytes) == 1)
        return Runtime::New<IPAddress>(bytes, 4);
    if (inet_pton(AF_INET6, utf8.c_str(), bytes) == 1)
        return Runtime::New<IPAddress>(bytes, 16);
    return nullptr;
}

IPAddress* IPAddress::Loopback()
{
    const uint8_t bytes[4] = {127, 0, 0, 1};
    return Runtime::New<IPAddress>(bytes, 4);
}

Sockets::AddressFamily IPAddress::GetAddressFamily() const
{
    return m_IsV6 ? Sockets::AddressFamily::InterNetworkV6 : Sockets::AddressFamily::InterNetwork;
}

// Fills the caller's buffer and answers the length of the family's own structure, which connect
// expects, not the size of the whole storage. The port is cut to 16 bits, so callers must check
// its range first, as Socket::Connect does.
uint32_t IPAddress::ToSocketAddress(int32_t port, sockaddr_storage& out) const
{
    std::memset(&out, 0, sizeof(out));
    if (m_IsV6)
    {
        auto* address = reinterpret_cast<sockaddr_in6*>(&out);
        address->sin6_family = AF_INET6;
        address->sin6_port = htons(static_cast<uint16_t>(port));
        address->sin6_scope_id = m_ScopeId;
        std::memcpy(&address->sin6_addr, m_Bytes, 16);
        return sizeof(sockaddr_in6);
    }
    auto* address = reinterpret_cast<sockaddr_in*>(&out);
    address->sin_family = AF_INET;
    // The port needs converting to network order, while the address bytes are already in it and
    // are copied as they are.
    address->sin_port = htons(static_cast<uint16_t>(port));
    std::memcpy(&address->sin_addr, m_Bytes, 4);
    return sizeof(sockaddr_in);
}

String* IPAddress::ToString()
{
    // Sized for the longest IPv6 text, which also covers IPv4. The scope id does not appear in the
    // result.
    char text[INET6_ADDRSTRLEN] = {};
    inet_ntop(m_IsV6 ? AF_INET6 : AF_INET, m_Bytes, text, sizeof(text));
    return String::NewUtf8(text);
}

bool IPAddress::Equals(Object* other)
{
    auto* address = Runtime::As<IPAddress>(other);
    // The family is compared too, since 4 bytes followed by zeros could also be an IPv6 address.
    return address != nullptr && address->m_IsV6 == m_IsV6 && address->m_ScopeId == m_ScopeId &&
           std::memcmp(address->m_Bytes, m_Bytes, sizeof(m_Bytes)) == 0;
}

// Mixes all 16 bytes in unsigned arithmetic, which wraps without undefined behaviour. Family and
// scope id are left out: equal addresses still hash equally, and those differing only there
// collide and are told apart by Equals.
int32_t IPAddress::GetHashCode()
{
    uint32_t hash = 2166136261u;
    for (uint8_t byte : m_Bytes)
        hash = (hash ^ byte) * 16777619u;
    return static_cast<int32_t>(hash);
}

void IPAddress::RegisterClass(Runtime::ClassBuilder<IPAddress>& builder)
{
    builder.Field("m_ScopeId", &IPAddress::m_ScopeId);
    builder.Field("m_IsV6", &IPAddress::m_IsV6);
}
} // namespace System::Net
