/*
 * Implements the peer, session and view identifier types for scripts, and registers the whole
 * group of web and networking classes with the runtime. A peer is nothing but its index; its
 * address and the index of the local peer are fetched from the engine on each request, so no copy
 * here can go stale. Session control goes straight through internal calls, with bools carried as
 * int32 and status codes returned as the engine gives them. RegisterNuvraEngineWebClasses is the
 * entry point for the registration, and a repeated call finds the work done and stops.
 */
#include "engine/scripting/api/web/NetworkPlayer.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/web/BitStream.h"
#include "engine/scripting/api/web/HostData.h"
#include "engine/scripting/api/web/MasterServer.h"
#include "engine/scripting/api/web/NetworkView.h"
#include "engine/scripting/api/web/WebForm.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace NuvraEngine
{
namespace
{
InternalCall<System::String*(int32_t)> s_PlayerIPAddress{"NuvraEngine.NetworkPlayer::Internal_GetIPAddress(System.Int32)"};
InternalCall<System::String*()> s_PlayerLocalIP{"NuvraEngine.NetworkPlayer::Internal_GetLocalIP()"};
InternalCall<int32_t()> s_PlayerIndex{"NuvraEngine.NetworkPlayer::Internal_GetPlayerIndex()"};
// A separate call from Internal_GetPlayerIndex above: Network::get_player builds its peer from
// this one, while NetworkPlayer::get_ipAddress compares with the other.
InternalCall<int32_t()> s_NetworkPlayer{"NuvraEngine.Network::Internal_GetPlayer()"};
InternalCall<int32_t()> s_IsServer{"NuvraEngine.Network::get_isServer()"};
InternalCall<int32_t()> s_IsClient{"NuvraEngine.Network::get_isClient()"};
InternalCall<int32_t(int32_t, int32_t)> s_InitializeServer{
    "NuvraEngine.Network::Internal_InitializeServer(System.Int32,System.Int32)"};
InternalCall<int32_t(System::String*, int32_t, System::String*)> s_Connect{
    "NuvraEngine.Network::Internal_ConnectToSingleIP(System.String,System.Int32,System.String)"};
InternalCall<void(int32_t)> s_Disconnect{"NuvraEngine.Network::Disconnect(System.Int32)"};
InternalCall<void(NetworkViewID*)> s_AllocateViewID{"NuvraEngine.Network::Internal_AllocateViewID(NuvraEngine.NetworkViewID&)"};
InternalCall<int32_t(int32_t, int32_t)> s_TestConnection{
    "NuvraEngine.Network::Internal_TestConnection(System.Boolean,System.Boolean)"};
InternalCall<void(int32_t)> s_SetUseProxy{"NuvraEngine.Network::set_useProxy(System.Boolean)"};
InternalCall<void(System::String*)> s_SetProxyIP{"NuvraEngine.Network::set_proxyIP(System.String)"};
InternalCall<void(int32_t)> s_SetProxyPort{"NuvraEngine.Network::set_proxyPort(System.Int32)"};
InternalCall<void(System::String*)> s_SetTesterIP{"NuvraEngine.Network::set_connectionTesterIP(System.String)"};
InternalCall<void(int32_t)> s_SetTesterPort{"NuvraEngine.Network::set_connectionTesterPort(System.Int32)"};
} // namespace

System::String* NetworkPlayer::Internal_GetIPAddress(int32_t index)
{
    return s_PlayerIPAddress(index);
}

System::String* NetworkPlayer::Internal_GetLocalIP()
{
    return s_PlayerLocalIP();
}

int32_t NetworkPlayer::Internal_GetPlayerIndex()
{
    return s_PlayerIndex();
}

System::String* NetworkPlayer::get_ipAddress() const
{
    // The local index is asked for on every call. With a local index of 2, player 2 gets the local
    // address, while player 5 is looked up through Internal_GetIPAddress(5).
    if (Internal_GetPlayerIndex() == index)
        return Internal_GetLocalIP();
    return Internal_GetIPAddress(index);
}

bool NetworkPlayer::Equals(System::Object* other) const
{
    // Null has to be ruled out before GetClass is called, and a foreign class before Unbox reads
    // the object as a NetworkPlayer. A boxed int32 of 3 is therefore not equal to player 3,
    // although the numbers match.
    if (other == nullptr || other->GetClass() != Runtime::ClassOf<NetworkPlayer>())
        return false;
    return Runtime::Unbox<NetworkPlayer>(other).index == index;
}

System::String* NetworkPlayer::ToString() const
{
    // The index in decimal: player 3 gives "3", and an index of -1 gives "-1". The temporary
    // std::string lives until the end of the full expression, so the pointer stays valid while
    // NewUtf8 runs.
    return System::String::NewUtf8(std::to_string(index).c_str());
}

void NetworkPlayer::RegisterClass(Runtime::ClassBuilder<NetworkPlayer>& builder)
{
    builder.Field("index", &NetworkPlayer::index, Runtime::kFieldAssembly);
    builder.Method<&NetworkPlayer::Internal_GetIPAddress>("Internal_GetIPAddress", Runtime::kMethodPrivate);
    builder.Method<&NetworkPlayer::Internal_GetLocalIP>("Internal_GetLocalIP", Runtime::kMethodPrivate);
    builder.Method<&NetworkPlayer::Internal_GetPlayerIndex>("Internal_GetPlayerIndex", Runtime::kMethodPrivate);
}

int32_t Network::Internal_GetPlayer()
{
    return s_NetworkPlayer();
}

bool Network::get_isServer() { return s_IsServer() != 0; }
bool Network::get_isClient() { return s_IsClient() != 0; }
int32_t Network::InitializeServer(int32_t connections, int32_t listenPort)
{
    return s_InitializeServer(connections, listenPort);
}
int32_t Network::Connect(System::String* host, int32_t remotePort, System::String* password)
{
    return s_Connect(host, remotePort, password);
}
void Network::Disconnect(int32_t timeout) { s_Disconnect(timeout); }
NetworkViewID Network::AllocateViewID()
{
    // The call answers only through the pointer, so the identifier starts as zeros: if nothing is
    // stored, the script gets {0, 0, 0} rather than indeterminate values.
    NetworkViewID id{0, 0, 0};
    s_AllocateViewID(&id);
    return id;
}
int32_t Network::TestConnection(bool forceTest, bool testNat)
{
    // Both flags cross as int32, so TestConnection(true, false) passes 1 and 0. The status comes
    // back unchanged.
    return s_TestConnection(forceTest ? 1 : 0, testNat ? 1 : 0);
}
void Network::set_useProxy(bool useProxy) { s_SetUseProxy(useProxy ? 1 : 0); }
void Network::set_proxyIP(System::String* address) { s_SetProxyIP(address); }
void Network::set_proxyPort(int32_t port) { s_SetProxyPort(port); }
void Network::set_connectionTesterIP(System::String* address) { s_SetTesterIP(address); }
void Network::set_connectionTesterPort(int32_t port) { s_SetTesterPort(port); }

void Network::RegisterClass(Runtime::ClassBuilder<Network>& builder)
{
    builder.Method<&Network::InitializeServer>("InitializeServer");
    builder.Method<&Network::Connect>("Connect");
    // Registered as private; C++ callers get the local peer from get_player, which wraps this
    // index in a NetworkPlayer.
    builder.Method<&Network::Internal_GetPlayer>("Internal_GetPlayer", Runtime::kMethodPrivate);
}

// AllocateViewID hands the engine a pointer to this struct itself, so the order and size of its
// three fields have to stay those of the engine's record; otherwise the numbers would land in the
// wrong fields.
void NetworkViewID::RegisterClass(Runtime::ClassBuilder<NetworkViewID>& builder)
{
    builder.Field("m_LevelPrefix", &NetworkViewID::m_LevelPrefix);
    builder.Field("m_ID", &NetworkViewID::m_ID);
    builder.Field("m_Type", &NetworkViewID::m_Type);
}

void NetworkMessageInfo::RegisterClass(Runtime::ClassBuilder<NetworkMessageInfo>& builder)
{
    // The sender and the view identifier are value types stored inline, so copying the record
    // copies the player index and the three identifier numbers with it.
    builder.Field("m_TimeStamp", &NetworkMessageInfo::m_TimeStamp);
    builder.Field("m_Sender", &NetworkMessageInfo::m_Sender);
    builder.Field("m_ViewID", &NetworkMessageInfo::m_ViewID);
    builder.Method<&NetworkMessageInfo::get_timestamp>("get_timestamp");
    builder.Method<&NetworkMessageInfo::get_sender>("get_sender");
}

void RegisterNuvraEngineWebClasses()
{
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    // WebForm is the first class registered below, so finding it means that an earlier call has
    // been here. Returning keeps the group from being registered twice.
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "WebForm") != nullptr)
        return;
    Runtime::RegisterClass<WebForm, System::Object>(engine, "NuvraEngine", "WebForm",
                                                    Runtime::kClassPublic | Runtime::kClassSealed);
    Runtime::RegisterValueType<NetworkPlayer>(engine, "NuvraEngine", "NetworkPlayer");
    Runtime::RegisterClass<Network, System::Object>(engine, "NuvraEngine", "Network",
                                                    Runtime::kClassPublic | Runtime::kClassSealed);
    Runtime::RegisterValueType<NetworkViewID>(engine, "NuvraEngine", "NetworkViewID");
    Runtime::RegisterValueType<NetworkMessageInfo>(engine, "NuvraEngine", "NetworkMessageInfo");
    Runtime::RegisterClass<BitStream, System::Object>(engine, "NuvraEngine", "BitStream",
                                                      Runtime::kClassPublic | Runtime::kClassSealed);
    Runtime::RegisterClass<HostData, System::Object>(engine, "NuvraEngine", "HostData",
                                                     Runtime::kClassPublic | Runtime::kClassSealed);
    Runtime::RegisterClass<MasterServer, System::Object>(engine, "NuvraEngine", "MasterServer",
                                                         Runtime::kClassPublic | Runtime::kClassSealed);
    // Checked apart from the group: if NetworkView is already in the image although WebForm was
    // not, the existing class is kept. The same holds for RPC below.
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "NetworkView") == nullptr)
        Runtime::RegisterClass<NetworkView, Behaviour>(engine, "NuvraEngine", "NetworkView",
                                                       Runtime::kClassPublic | Runtime::kClassSealed);
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "RPC") == nullptr)
        Runtime::RegisterClass<RPC, System::Attribute>(engine, "NuvraEngine", "RPC",
                                                       Runtime::kClassPublic | Runtime::kClassSealed);
}
} // namespace NuvraEngine
