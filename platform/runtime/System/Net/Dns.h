// System::Net::Dns ("System.Net.Dns"): host-name resolution over getaddrinfo. Static; any
// attached thread (the call blocks while the resolver works).
#pragma once

#include "platform/runtime/System/ArrayOf.h"

namespace System
{
class String;
}

namespace System::Net
{
class IPAddress;

class Dns
{
public:
    // The addresses of a host name or address text, in the resolver's order (stream sockets
    // only, one entry per address). A null name raises ArgumentNullException; a name that does
    // not resolve raises SocketException (HostNotFound, TryAgain ...). Never an empty array.
    static ArrayOf<IPAddress*>* GetHostAddresses(String* hostNameOrAddress);
};
} // namespace System::Net
