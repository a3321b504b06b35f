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

struct NetworkViewID;

// NuvraEngine.Network: the local peer, and starting, joining, leaving and testing a session.
// `InitializeServer` and `Connect` answer 0 when started, else the failure code (-2 the proxy
// refused the connect, -3 the attempt was refused, -1 the socket could not be bound);
// `TestConnection` starts a test (phase 2, or 1 with `testNat`) unless one runs and answers the
// last status. Endpoints of the relay proxy and the connection tester are settings.
class Network final : public System::Object
{
public:
    static int32_t Internal_GetPlayer();
    static NetworkPlayer get_player() { return NetworkPlayer{Internal_GetPlayer()}; }
    static bool get_isServer();
    static bool get_isClient();
    static int32_t InitializeServer(int32_t connections, int32_t listenPort);
    static int32_t Connect(System::String* host, int32_t remotePort, System::String* password);
    static void Disconnect(int32_t timeout = 200);
    static NetworkViewID AllocateViewID();
    static int32_t TestConnection(bool forceTest = false, bool testNat = false);
    static void set_useProxy(bool useProxy);
    static void set_proxyIP(System::String* address);
    static void set_proxyPort(int32_t port);
    static void set_connectionTesterIP(System::String* address);
    static void set_connectionTesterPort(int32_t port);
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

// Registers WebForm, NetworkPlayer, Network, NetworkViewID, NetworkMessageInfo, BitStream, HostData,
// MasterServer, NetworkView and RPC in "NuvraEngine.dll" (once).
void RegisterNuvraEngineWebClasses();
} // namespace NuvraEngine
