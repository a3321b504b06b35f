/*
 * Passes a script's master server settings and requests straight to the networking layer, one
 * internal call per method. No state is kept here: a getter asks the engine each time, and a
 * setter stores nothing on this side. Getting a host list takes two steps, since RequestHostList
 * returns nothing and PollHostList hands out what the engine has received.
 */
#include "engine/scripting/api/web/MasterServer.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/web/HostData.h"
#include "platform/runtime/System/String.h"

namespace NuvraEngine
{
namespace
{
// Each string names a call with its script parameter types, while the template argument fixes what
// C++ passes. The compiler does not compare the two, so a change to a parameter has to be made in
// both.
InternalCall<System::String*()> s_GetIPAddress{"NuvraEngine.MasterServer::get_ipAddress()"};
InternalCall<void(System::String*)> s_SetIPAddress{"NuvraEngine.MasterServer::set_ipAddress(System.String)"};
InternalCall<int32_t()> s_GetPort{"NuvraEngine.MasterServer::get_port()"};
InternalCall<void(int32_t)> s_SetPort{"NuvraEngine.MasterServer::set_port(System.Int32)"};
InternalCall<int32_t()> s_GetUpdateRate{"NuvraEngine.MasterServer::get_updateRate()"};
InternalCall<void(int32_t)> s_SetUpdateRate{"NuvraEngine.MasterServer::set_updateRate(System.Int32)"};
InternalCall<int32_t()> s_GetDedicated{"NuvraEngine.MasterServer::get_dedicatedServer()"};
InternalCall<void(int32_t)> s_SetDedicated{"NuvraEngine.MasterServer::set_dedicatedServer(System.Boolean)"};
InternalCall<void(System::String*, System::String*, System::String*)> s_RegisterHost{
    "NuvraEngine.MasterServer::RegisterHost(System.String,System.String,System.String)"};
InternalCall<void()> s_UnregisterHost{"NuvraEngine.MasterServer::UnregisterHost()"};
InternalCall<void(System::String*)> s_RequestHostList{"NuvraEngine.MasterServer::RequestHostList(System.String)"};
InternalCall<System::ArrayOf<HostData*>*()> s_PollHostList{"NuvraEngine.MasterServer::PollHostList()"};
InternalCall<void()> s_ClearHostList{"NuvraEngine.MasterServer::ClearHostList()"};
} // namespace

System::String* MasterServer::get_ipAddress() { return s_GetIPAddress(); }
void MasterServer::set_ipAddress(System::String* address) { s_SetIPAddress(address); }
int32_t MasterServer::get_port() { return s_GetPort(); }
void MasterServer::set_port(int32_t port) { s_SetPort(port); }
int32_t MasterServer::get_updateRate() { return s_GetUpdateRate(); }
void MasterServer::set_updateRate(int32_t seconds) { s_SetUpdateRate(seconds); }
bool MasterServer::get_dedicatedServer() { return s_GetDedicated() != 0; }
// The flag crosses as an int32, true as 1 and false as 0; the getter above reads any nonzero
// answer as true.
void MasterServer::set_dedicatedServer(bool dedicated) { s_SetDedicated(dedicated ? 1 : 0); }
void MasterServer::RegisterHost(System::String* gameType, System::String* gameName, System::String* comment)
{
    s_RegisterHost(gameType, gameName, comment);
}
void MasterServer::UnregisterHost() { s_UnregisterHost(); }
void MasterServer::RequestHostList(System::String* gameType) { s_RequestHostList(gameType); }
// Takes no game type: which games the list covers was settled by RequestHostList. The engine's
// array is returned unchanged.
System::ArrayOf<HostData*>* MasterServer::PollHostList() { return s_PollHostList(); }
void MasterServer::ClearHostList() { s_ClearHostList(); }

void MasterServer::RegisterClass(Runtime::ClassBuilder<MasterServer>& builder)
{
    builder.Method<&MasterServer::RegisterHost>("RegisterHost");
    builder.Method<&MasterServer::RequestHostList>("RequestHostList");
    builder.Method<&MasterServer::PollHostList>("PollHostList");
}
} // namespace NuvraEngine
