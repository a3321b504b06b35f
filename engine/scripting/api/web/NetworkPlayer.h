// NuvraEngine.NetworkPlayer, one peer of a network game by its player index (equal exactly when
// the indices are; the hash is the index), and NuvraEngine.Network reduced to `player`, the local
// peer, and the RPC attribute. Addresses and the local index come from the legacy networking layer
// through internal calls. `RegisterNuvraEngineWebClasses` registers them with WWW's neighbours. Main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Attribute.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

namespace NuvraEngine
{
struct NetworkPlayer
{
    int32_t index;

    static System::String* Internal_GetIPAddress(int32_t index);
    static System::String* Internal_GetLocalIP();
    static int32_t Internal_GetPlayerIndex();
    // The local address for the local peer, else the networking layer's address of the index.
    System::String* get_ipAddress() const;
    int32_t GetHashCode() const { return index; }
    // True only for a boxed NetworkPlayer of the same index.
    bool Equals(System::Object* other) const;
    System::String* ToString() const;
    static void RegisterClass(Runtime::ClassBuilder<NetworkPlayer>& builder);
};

class Network final : public System::Object
{
public:
    static int32_t Internal_GetPlayer();
    static NetworkPlayer get_player() { return NetworkPlayer{Internal_GetPlayer()}; }
    static void RegisterClass(Runtime::ClassBuilder<Network>& builder);
};

// NuvraEngine.NetworkViewID: a network view's identifier (level prefix, identifier, type 1 for a
// scene view), laid out as the engine's.
struct NetworkViewID
{
    uint32_t m_LevelPrefix;
    uint32_t m_ID;
    uint32_t m_Type;
    static void RegisterClass(Runtime::ClassBuilder<NetworkViewID>& builder);
};

// NuvraEngine.NetworkMessageInfo: what a call or a state message tells a script of its origin.
struct NetworkMessageInfo
{
    double m_TimeStamp;
    NetworkPlayer m_Sender;
    NetworkViewID m_ViewID;
    double get_timestamp() const { return m_TimeStamp; }
    NetworkPlayer get_sender() const { return m_Sender; }
    static void RegisterClass(Runtime::ClassBuilder<NetworkMessageInfo>& builder);
};

// NuvraEngine.RPC: marks a script method that remote procedure calls may run.
class RPC final : public System::Attribute
{
};

// Registers WebForm, NetworkPlayer, Network, NetworkViewID, NetworkMessageInfo, BitStream and RPC in "NuvraEngine.dll" (once).
void RegisterNuvraEngineWebClasses();
} // namespace NuvraEngine
