// NuvraEngine.HostData: one game server of a host list from the master server (MasterServer's
// PollHostList): whether it uses NAT punch-through, its game type and name, player count and
// limit, its interface addresses and port, whether a password protects it, its comment and its
// kit GUID text. Plain fields the engine fills. Main thread.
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
class HostData final : public System::Object
{
public:
    int32_t m_Nat = 0;
    System::String* m_GameType = nullptr;
    System::String* m_GameName = nullptr;
    int32_t m_ConnectedPlayers = 0;
    int32_t m_PlayerLimit = 0;
    System::ArrayOf<System::String*>* m_IP = nullptr;
    int32_t m_Port = 0;
    int32_t m_PasswordProtected = 0;
    System::String* m_Comment = nullptr;
    System::String* m_GUID = nullptr;

    bool get_useNat() const { return m_Nat != 0; }
    System::String* get_gameType() const { return m_GameType; }
    System::String* get_gameName() const { return m_GameName; }
    int32_t get_connectedPlayers() const { return m_ConnectedPlayers; }
    int32_t get_playerLimit() const { return m_PlayerLimit; }
    System::ArrayOf<System::String*>* get_ip() const { return m_IP; }
    int32_t get_port() const { return m_Port; }
    bool get_passwordProtected() const { return m_PasswordProtected != 0; }
    System::String* get_comment() const { return m_Comment; }
    System::String* get_guid() const { return m_GUID; }

    static void RegisterClass(Runtime::ClassBuilder<HostData>& builder);
};
} // namespace NuvraEngine
