// NuvraEngine.MasterServer: the master server interface as scripts see it. Settings: the master
// server's address and port, the update rate of a registered host and whether this is a dedicated
// server. Operations: register this server under a game type, name and comment, unregister,
// request the host list of a game type, poll the list received (an array of HostData, empty before
// any) and clear it. Each is one internal call that legacy networking registers; results arrive as
// the "OnMasterServerEvent" messages. Main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

namespace NuvraEngine
{
class HostData;

class MasterServer final : public System::Object
{
public:
    static System::String* get_ipAddress();
    static void set_ipAddress(System::String* address);
    static int32_t get_port();
    static void set_port(int32_t port);
    static int32_t get_updateRate();
    static void set_updateRate(int32_t seconds);
    static bool get_dedicatedServer();
    static void set_dedicatedServer(bool dedicated);
    static void RegisterHost(System::String* gameType, System::String* gameName, System::String* comment);
    static void UnregisterHost();
    static void RequestHostList(System::String* gameType);
    static System::ArrayOf<HostData*>* PollHostList();
    static void ClearHostList();

    static void RegisterClass(Runtime::ClassBuilder<MasterServer>& builder);
};
} // namespace NuvraEngine
