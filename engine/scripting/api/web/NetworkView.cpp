/*
 * Gives scripts access to a network view whose state lives in the engine: an instance method hands
 * over the view with its arguments and returns the engine's answer. Nothing is cached here, so a
 * getter asks again each time. Identifiers and players cross as pointers to locals, which are
 * valid only until the method returns.
 */
#include "engine/scripting/api/web/NetworkView.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/System/String.h"

namespace NuvraEngine
{
namespace
{
InternalCall<void(NetworkView*, NetworkViewID*)> s_GetViewID{
    "NuvraEngine.NetworkView::Internal_GetViewID(NuvraEngine.NetworkViewID&)"};
InternalCall<void(NetworkView*, NetworkViewID*)> s_SetViewID{
    "NuvraEngine.NetworkView::INTERNAL_set_viewID(NuvraEngine.NetworkViewID&)"};
InternalCall<int32_t(NetworkView*)> s_GetMode{"NuvraEngine.NetworkView::get_stateSynchronization()"};
InternalCall<void(NetworkView*, int32_t)> s_SetMode{"NuvraEngine.NetworkView::set_stateSynchronization(System.Int32)"};
InternalCall<int32_t(NetworkView*)> s_GetGroup{"NuvraEngine.NetworkView::get_group()"};
InternalCall<void(NetworkView*, int32_t)> s_SetGroup{"NuvraEngine.NetworkView::set_group(System.Int32)"};
InternalCall<int32_t(NetworkView*)> s_IsMine{"NuvraEngine.NetworkView::get_isMine()"};
InternalCall<int32_t(NetworkView*)> s_GetOwner{"NuvraEngine.NetworkView::Internal_GetOwner()"};
InternalCall<void(NetworkView*, System::String*, int32_t, System::ArrayOf<System::Object*>*)> s_RPC{
    "NuvraEngine.NetworkView::Internal_RPC(NuvraEngine.NetworkView,System.String,NuvraEngine.RPCMode,System.Object[])"};
InternalCall<void(NetworkView*, System::String*, NetworkPlayer*, System::ArrayOf<System::Object*>*)> s_RPCTarget{
    "NuvraEngine.NetworkView::Internal_RPC_Target(NuvraEngine.NetworkView,System.String,NuvraEngine.NetworkPlayer,"
    "System.Object[])"};
InternalCall<int32_t(NetworkView*, NetworkPlayer*, int32_t)> s_SetScope{
    "NuvraEngine.NetworkView::INTERNAL_CALL_SetScope(NuvraEngine.NetworkView,NuvraEngine.NetworkPlayer&,System.Boolean)"};
InternalCall<NetworkView*(NetworkViewID*)> s_Find{"NuvraEngine.NetworkView::INTERNAL_CALL_Find(NuvraEngine.NetworkViewID&)"};
} // namespace

NetworkViewID NetworkView::get_viewID()
{
    // Zeroed first because the answer comes only through the pointer; a call that stores nothing
    // yields {0, 0, 0}.
    NetworkViewID id{0, 0, 0};
    s_GetViewID(this, &id);
    return id;
}

void NetworkView::set_viewID(NetworkViewID id)
{
    // The pointer leads to this method's own copy, so the caller's identifier cannot change
    // through it.
    s_SetViewID(this, &id);
}

int32_t NetworkView::get_stateSynchronization() { return s_GetMode(this); }
void NetworkView::set_stateSynchronization(int32_t mode) { s_SetMode(this, mode); }
int32_t NetworkView::get_group() { return s_GetGroup(this); }
void NetworkView::set_group(int32_t group) { s_SetGroup(this, group); }
bool NetworkView::get_isMine() { return s_IsMine(this) != 0; }
// The engine answers with a bare player index, which is wrapped here: an answer of 4 becomes
// NetworkPlayer{4}.
NetworkPlayer NetworkView::get_owner() { return NetworkPlayer{s_GetOwner(this)}; }

void NetworkView::RPC(System::String* name, int32_t mode, System::ArrayOf<System::Object*>* arguments)
{
    s_RPC(this, name, mode, arguments);
}

// The type of the second argument chooses between the overloads: the plain integer 2 is taken as a
// mode, NetworkPlayer{2} as the one peer to address.
void NetworkView::RPC(System::String* name, NetworkPlayer target, System::ArrayOf<System::Object*>* arguments)
{
    s_RPCTarget(this, name, &target, arguments);
}

bool NetworkView::SetScope(NetworkPlayer player, bool relevancy)
{
    // The flag is passed as 1 or 0, and any nonzero answer is returned as true.
    return s_SetScope(this, &player, relevancy ? 1 : 0) != 0;
}

NetworkView* NetworkView::Find(NetworkViewID id)
{
    return s_Find(&id);
}

void NetworkView::RegisterClass(Runtime::ClassBuilder<NetworkView>& builder)
{
    // RPC is overloaded, so its bare address would be ambiguous as a template argument; the cast
    // picks the overload that takes an int32 mode.
    builder.Method<static_cast<void (NetworkView::*)(System::String*, int32_t, System::ArrayOf<System::Object*>*)>(
        &NetworkView::RPC)>("RPC");
    builder.Method<&NetworkView::SetScope>("SetScope");
    builder.Method<&NetworkView::get_viewID>("get_viewID");
}
} // namespace NuvraEngine
