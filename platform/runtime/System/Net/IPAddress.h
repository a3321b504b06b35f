// System::Net::IPAddress ("System.Net.IPAddress"): an IPv4 or IPv6 address (network byte order,
// with the IPv6 scope id). Immutable; any thread.
#pragma once

#include "platform/runtime/System/Net/Sockets/SocketEnums.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

struct sockaddr_storage;

namespace System::Net
{
class IPAddress final : public Object
{
public:
    IPAddress() {}
    // 4 bytes make an IPv4 address, 16 an IPv6 one; other counts raise ArgumentException.
    IPAddress(const uint8_t* bytes, int32_t count, uint32_t scopeId = 0);

    // Parses a dotted IPv4 or an IPv6 text; null when it is neither.
    static IPAddress* TryParse(System::String* text);
    static IPAddress* Loopback();

    Sockets::AddressFamily GetAddressFamily() const;
    // 4 or 16 bytes, network order.
    const uint8_t* GetAddressBytes() const { return m_Bytes; }
    int32_t GetByteCount() const { return m_IsV6 ? 16 : 4; }
    uint32_t GetScopeId() const { return m_ScopeId; }
    // The socket address of this address and port; answers its byte length.
    uint32_t ToSocketAddress(int32_t port, sockaddr_storage& out) const;

    String* ToString() override;
    bool Equals(Object* other) override;
    int32_t GetHashCode() override;

    static void RegisterClass(Runtime::ClassBuilder<IPAddress>& builder);

private:
    uint8_t m_Bytes[16];
    uint32_t m_ScopeId;
    bool m_IsV6;
};
} // namespace System::Net
