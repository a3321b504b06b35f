// NuvraEngine.NetworkView: the wrapper of a network view component. Scripts read and set its view
// ID, synchronisation mode and group, ask whether this peer owns it and who does, find a view by
// its ID, put players in or out of its scope and send remote procedure calls by mode or to one
// player with boxed arguments (int, float, bool, string,
// Vector3, Quaternion, NetworkPlayer, NetworkViewID; any other argument refuses the call with a
// logged error). Each is one internal call that legacy networking registers. Registered in
// "NuvraEngine.dll" with the other network classes. Main thread.
#pragma once

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/web/NetworkPlayer.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

namespace NuvraEngine
{
class NetworkView final : public Behaviour
{
public:
    NetworkViewID get_viewID();
    void set_viewID(NetworkViewID id);
    int32_t get_stateSynchronization();
    void set_stateSynchronization(int32_t mode);
    int32_t get_group();
    void set_group(int32_t group);
    bool get_isMine();
    NetworkPlayer get_owner();
    // Mode as the RPC modes: 0 the server, 1 the others, 2 everyone, 4 to 6 the same buffered.
    void RPC(System::String* name, int32_t mode, System::ArrayOf<System::Object*>* arguments);
    // To one player only (through the server when this peer is a client).
    void RPC(System::String* name, NetworkPlayer target, System::ArrayOf<System::Object*>* arguments);
    // Whether the player receives this view's state; false when no such player is connected.
    bool SetScope(NetworkPlayer player, bool relevancy);
    static NetworkView* Find(NetworkViewID id);

    static void RegisterClass(Runtime::ClassBuilder<NetworkView>& builder);
};
} // namespace NuvraEngine
