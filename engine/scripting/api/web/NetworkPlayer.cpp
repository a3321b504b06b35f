#include "engine/scripting/api/web/NetworkPlayer.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/web/BitStream.h"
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
InternalCall<int32_t()> s_NetworkPlayer{"NuvraEngine.Network::Internal_GetPlayer()"};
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
    if (Internal_GetPlayerIndex() == index)
        return Internal_GetLocalIP();
    return Internal_GetIPAddress(index);
}

bool NetworkPlayer::Equals(System::Object* other) const
{
    if (other == nullptr || other->GetClass() != Runtime::ClassOf<NetworkPlayer>())
        return false;
    return Runtime::Unbox<NetworkPlayer>(other).index == index;
}

System::String* NetworkPlayer::ToString() const
{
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

void Network::RegisterClass(Runtime::ClassBuilder<Network>& builder)
{
    builder.Method<&Network::Internal_GetPlayer>("Internal_GetPlayer", Runtime::kMethodPrivate);
}

void NetworkViewID::RegisterClass(Runtime::ClassBuilder<NetworkViewID>& builder)
{
    builder.Field("m_LevelPrefix", &NetworkViewID::m_LevelPrefix);
    builder.Field("m_ID", &NetworkViewID::m_ID);
    builder.Field("m_Type", &NetworkViewID::m_Type);
}

void NetworkMessageInfo::RegisterClass(Runtime::ClassBuilder<NetworkMessageInfo>& builder)
{
    builder.Field("m_TimeStamp", &NetworkMessageInfo::m_TimeStamp);
    builder.Field("m_Sender", &NetworkMessageInfo::m_Sender);
    builder.Field("m_ViewID", &NetworkMessageInfo::m_ViewID);
    builder.Method<&NetworkMessageInfo::get_timestamp>("get_timestamp");
    builder.Method<&NetworkMessageInfo::get_sender>("get_sender");
}

void RegisterNuvraEngineWebClasses()
{
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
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
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "RPC") == nullptr)
        Runtime::RegisterClass<RPC, System::Attribute>(engine, "NuvraEngine", "RPC",
                                                       Runtime::kClassPublic | Runtime::kClassSealed);
}
} // namespace NuvraEngine
