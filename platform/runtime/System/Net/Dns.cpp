/*
 * Turns a host name or address text into a managed array of addresses by way of getaddrinfo. The
 * resolver's linked list is walked twice, first to size the array and then to fill it, and
 * resolver failures leave as SocketException.
 */
#include "platform/runtime/System/Net/Dns.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/Net/IPAddress.h"
#include "platform/runtime/System/Net/Sockets/SocketException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <memory>
#include <string>

namespace System::Net
{
ArrayOf<IPAddress*>* Dns::GetHostAddresses(String* hostNameOrAddress)
{
    if (hostNameOrAddress == nullptr)
        Runtime::ThrowArgumentNull("hostNameOrAddress");
    const std::string host = hostNameOrAddress->ToUtf8();
    addrinfo hints{};
    // Asks for IPv4 and IPv6 alike. Without the stream hint below, the resolver may list the same
    // address once for each socket type.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    const int result = getaddrinfo(host.c_str(), nullptr, &hints, &list);
    if (result != 0)
        Sockets::SocketException::RaiseResolverError(result);
    // Takes ownership only after the result check, since a failed getaddrinfo gives no list to
    // free.
    std::unique_ptr<addrinfo, void (*)(addrinfo*)> owner(list, &freeaddrinfo);
    // This filter must match the branches of the filling loop: a list of IPv4, IPv6, IPv4 counts 3
    // and fills slots 0 to 2.
    int32_t count = 0;
    for (addrinfo* entry = list; entry != nullptr; entry = entry->ai_next)
        count += entry->ai_family == AF_INET || entry->ai_family == AF_INET6 ? 1 : 0;
    // A successful lookup without a usable family is reported as an unknown name, which keeps the
    // result from being empty.
    if (count == 0)
        Sockets::SocketException::RaiseResolverError(EAI_NONAME);
    // Each address goes straight into the managed array, where the collector sees it.
    auto* array = ArrayOf<IPAddress*>::New(count);
    int32_t index = 0;
    for (addrinfo* entry = list; entry != nullptr; entry = entry->ai_next)
    {
        if (entry->ai_family == AF_INET)
        {
            const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
            array->At(index++) = Runtime::New<IPAddress>(reinterpret_cast<const uint8_t*>(&address->sin_addr), 4);
        }
        else if (entry->ai_family == AF_INET6)
        {
            // The scope id goes along because a link-local IPv6 address is ambiguous without its
            // interface.
            const auto* address = reinterpret_cast<const sockaddr_in6*>(entry->ai_addr);
            array->At(index++) = Runtime::New<IPAddress>(reinterpret_cast<const uint8_t*>(&address->sin6_addr), 16,
                                                         address->sin6_scope_id);
        }
    }
    return array;
}
} // namespace System::Net
