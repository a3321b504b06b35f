// The internal calls of the network script classes NuvraEngine.Network (sessions, the proxy and
// tester settings, connection tests), NuvraEngine.NetworkView and NuvraEngine.MasterServer; see
// NetworkBindings.h.
#include "engine/modules/network/NetworkBindings.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/modules/network/ConnectionTester.h"
#include "engine/modules/network/MasterServerInterface.h"
#include "engine/modules/network/NetworkManager.h"
#include "engine/modules/network/NetworkView.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/ScriptingExceptions.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/scripting/api/math/Vector3.h"
#include "engine/scripting/api/web/HostData.h"
#include "engine/scripting/api/web/MasterServer.h"
#include "engine/scripting/api/web/NetworkView.h"
#include "platform/kits/network/NetworkBitStream.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

namespace
{
using Nuvra::GetNetworkManagerPtr;
using Nuvra::NetworkManager;

// Shorthand for the script strings arriving in the calls below; the result is the function's own
// copy, so it stays valid while the native side works on it.
std::string Utf8(System::String* text) { return System::String::ToUtf8(text); }

// The text is handed over as a C string, so anything behind an embedded zero byte is cut off. An
// empty text gives a managed string made from "", not a null reference.
System::String* Managed(const std::string& text) { return System::String::NewUtf8(text.c_str()); }

::NetworkViewID Native(const NuvraEngine::NetworkViewID& id) { return ::NetworkViewID{id.m_LevelPrefix, id.m_ID, id.m_Type}; }

// Both view ID structs are filled by position (level prefix, ID, type). Changing the field order
// in one of them would still compile and silently swap the numbers, so this function and Native
// have to follow it.
NuvraEngine::NetworkViewID Managed(const ::NetworkViewID& id)
{
    return NuvraEngine::NetworkViewID{id.m_LevelPrefix, id.m_ID, id.m_Type};
}

// ---- NuvraEngine.Network ----

int32_t IsServer()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    // Truth values cross to the scripts as the integers 1 and 0. Without a manager the answer is
    // 0, the same as for a manager that runs no server.
    return manager != nullptr && manager->IsServer() ? 1 : 0;
}

// Follows the same pattern as IsServer; with no manager both answer 0, so a script sees itself as
// neither server nor client.
int32_t IsClient()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr && manager->IsClient() ? 1 : 0;
}

// Answers 0 on success and -1 on failure. A missing manager, a port outside the range and a start
// the manager refuses all look the same to the script.
int32_t InitializeServer(int32_t connections, int32_t port)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    // The range has to be tested before the cast to 16 bits: 65536 would become port 0 and -1
    // would become port 65535.
    if (manager == nullptr || port < 0 || port > 65535)
        return -1;
    return manager->InitializeServer(connections, uint16_t(port)) ? 0 : -1;
}

// Answers -3 by itself when there is no manager or the port is out of range; in all other cases
// the manager's own result code goes to the script unchanged.
int32_t ConnectToSingleIP(System::String* host, int32_t port, System::String* password)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr || port < 0 || port > 65535)
        return -3;
    return manager->ConnectToAddress(Utf8(host), uint16_t(port), Utf8(password));
}

void Disconnect(int32_t timeout)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->Disconnect(timeout, true);
}

// The ID goes back through the out pointer rather than as a return value. It is written in both
// cases: without a manager the script gets a default-constructed ID.
void AllocateViewID(NuvraEngine::NetworkViewID* out)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    *out = Managed(manager != nullptr ? manager->AllocateViewID() : ::NetworkViewID{});
}

// Starts a test when needed and answers with the current status, so a script can call it
// repeatedly to follow a test. Without a manager the answer is -2.
int32_t TestConnection(int32_t forceTest, int32_t testNat)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return -2;
    // The tester is looked at only to decide about starting. The status below is asked from the
    // manager again, because StartConnectionTest may have changed which tester there is.
    const Nuvra::ConnectionTester* tester = manager->GetConnectionTester();
    // A first call starts a test whatever forceTest says. Later calls start one only when forced
    // and the tester is in phase 0: with forceTest 1 and phase 3, the running test is left alone
    // and only its status is returned. The test kind passed on is 1 with testNat set and 2
    // without.
    if (tester == nullptr || (forceTest != 0 && tester->GetPhase() == 0))
        manager->StartConnectionTest(testNat != 0 ? 1 : 2);
    return manager->GetConnectionTesterStatus();
}

void SetUseProxy(int32_t useProxy)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->SetUseProxy(useProxy != 0);
}

// Dotted text or a host name; one that does not resolve leaves the address as it was.
SystemAddress WithHost(SystemAddress address, System::String* host)
{
    // The address arrives by value, so only this copy changes and its port is kept. The caller has
    // to store the returned address for the change to take effect.
    address.SetHost(Utf8(host).c_str());
    return address;
}

// The port when it is one (0 to 65535); otherwise the address as it was.
SystemAddress WithPort(SystemAddress address, int32_t port)
{
    // Tested before narrowing, since 70000 would otherwise wrap to port 4464.
    if (port >= 0 && port <= 65535)
        address.port = uint16_t(port);
    return address;
}

// Reads the whole address, replaces the host and stores it back. The port set earlier survives, so
// scripts may set the host and the port in either order.
void SetProxyIP(System::String* address)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->SetProxyAddress(WithHost(manager->GetProxyAddress(), address));
}

// The counterpart of SetProxyIP: the host part is kept, and a port outside the range stores the
// address back as it was.
void SetProxyPort(int32_t port)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->SetProxyAddress(WithPort(manager->GetProxyAddress(), port));
}

// Works like SetProxyIP, on the connection tester's address.
void SetTesterIP(System::String* address)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->SetConnectionTesterAddress(WithHost(manager->GetConnectionTesterAddress(), address));
}

void SetTesterPort(int32_t port)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->SetConnectionTesterAddress(WithPort(manager->GetConnectionTesterAddress(), port));
}

// ---- NuvraEngine.NetworkView ----

Nuvra::NetworkView& NativeView(NuvraEngine::NetworkView* wrapper)
{
    // A null wrapper and a wrapper without a native object are treated alike. The stored pointer
    // is taken as an Object first and then cast down; that cast checks nothing, so the wrapper has
    // to belong to a network view.
    auto* native = wrapper == nullptr ? nullptr : static_cast<Nuvra::Object*>(wrapper->GetCachedPtr());
    // The raise has to leave this function, because the next statement dereferences the pointer.
    // Callers therefore get a reference and need no null check of their own.
    if (native == nullptr)
        RaiseNullExceptionObject(nullptr);
    return *static_cast<Nuvra::NetworkView*>(native);
}

void GetViewID(NuvraEngine::NetworkView* self, NuvraEngine::NetworkViewID* out)
{
    *out = Managed(NativeView(self).GetViewID());
}

// The script's ID arrives by pointer and is converted before the native view takes it; the view
// then works out its owner and resets its scope from it.
void SetViewID(NuvraEngine::NetworkView* self, NuvraEngine::NetworkViewID* id)
{
    NativeView(self).SetViewID(Native(*id));
}

int32_t GetMode(NuvraEngine::NetworkView* self) { return NativeView(self).GetStateSynchronization(); }
// The number is passed on unchecked. The native view takes 0 as not synchronised, 1 as
// synchronised with a kept previous state, and other values as synchronised without one.
void SetMode(NuvraEngine::NetworkView* self, int32_t mode) { NativeView(self).SetStateSynchronization(mode); }
int32_t GetGroup(NuvraEngine::NetworkView* self) { return int32_t(NativeView(self).GetGroup()); }
// The group is unsigned on the native side, so a script's -1 goes in as 4294967295.
void SetGroup(NuvraEngine::NetworkView* self, int32_t group) { NativeView(self).SetGroup(uint32_t(group)); }

int32_t IsMine(NuvraEngine::NetworkView* self)
{
    // The view is resolved before the manager is asked for, so a wrapper without a native object
    // raises even when there is no manager.
    Nuvra::NetworkView& view = NativeView(self);
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr && manager->IsViewIDMine(view.GetViewID()) ? 1 : 0;
}

// Answers the owner's player index, or -1 when there is no manager to ask.
int32_t GetOwner(NuvraEngine::NetworkView* self)
{
    Nuvra::NetworkView& view = NativeView(self);
    NetworkManager* manager = GetNetworkManagerPtr();
    return manager != nullptr ? manager->GetViewIDOwner(view.GetViewID()) : -1;
}

// The arguments in the forms the receiver decodes; false (logged) for a type a call cannot carry.
bool WriteRPCArguments(System::ArrayOf<System::Object*>* arguments, const std::string& name, NetworkBitStream& out)
{
    // A null array means a call without arguments, which is valid: nothing is written and the call
    // is sent.
    if (arguments == nullptr)
        return true;
    // The values are written back to back with no count and no type marks; the receiver reads them
    // by the parameter types of its method. An int 5 followed by true takes 32 + 1 = 33 bits, so
    // order and types have to match the method exactly.
    for (int32_t i = 0; i < arguments->GetLength(); ++i)
    {
        System::Object* argument = (*arguments)[i];
        // A null argument has no class, so it matches none of the types below and the call is
        // refused; that includes a null string. The comparison is for the exact class, so a boxed
        // enum does not pass as an int.
        const Runtime::Class* klass = argument != nullptr ? argument->GetClass() : nullptr;
        if (klass == Runtime::ClassOf<int32_t>())
            out.WriteInt32(Runtime::Unbox<int32_t>(argument));
        else if (klass == Runtime::ClassOf<float>())
            out.WriteFloat(Runtime::Unbox<float>(argument));
        else if (klass == Runtime::ClassOf<bool>())
            out.WriteBit(Runtime::Unbox<bool>(argument));
        else if (klass == Runtime::ClassOf<System::String>())
            out.WriteString(static_cast<System::String*>(argument)->ToUtf8());
        else if (klass == Runtime::ClassOf<NuvraEngine::Vector3>())
        {
            // Three separate floats in the order x, y, z, which is the order the receiver fills
            // them in.
            const auto v = Runtime::Unbox<NuvraEngine::Vector3>(argument);
            out.WriteFloat(v.x);
            out.WriteFloat(v.y);
            out.WriteFloat(v.z);
        }
        else if (klass == Runtime::ClassOf<NuvraEngine::Quaternion>())
        {
            // Four floats with w last; the receiver depends on this order as well.
            const auto q = Runtime::Unbox<NuvraEngine::Quaternion>(argument);
            out.WriteFloat(q.x);
            out.WriteFloat(q.y);
            out.WriteFloat(q.z);
            out.WriteFloat(q.w);
        }
        else if (klass == Runtime::ClassOf<NuvraEngine::NetworkPlayer>())
            out.WriteInt32(Runtime::Unbox<NuvraEngine::NetworkPlayer>(argument).index);
        else if (klass == Runtime::ClassOf<NuvraEngine::NetworkViewID>())
            Native(Runtime::Unbox<NuvraEngine::NetworkViewID>(argument)).Write(out);
        else
        {
            // The name and the zero-based position tell the script author which argument to
            // change. The stream may already hold the arguments before it, so callers have to drop
            // it when the result is false.
            NUVRA_ERROR_MSG(Format("Cannot send RPC '%s': argument %d is of a type a remote call cannot carry",
                                   name.c_str(), int(i))
                                .c_str());
            return false;
        }
    }
    return true;
}

// Encodes the arguments into a stream of their own; NetworkView::RPC puts the head (view ID, mode,
// target) in front of them. When an argument cannot be encoded, nothing is sent.
void ViewRPC(NuvraEngine::NetworkView* self, System::String* name, int32_t mode,
             System::ArrayOf<System::Object*>* arguments)
{
    Nuvra::NetworkView& view = NativeView(self);
    const std::string call = Utf8(name);
    NetworkBitStream encoded;
    // Only three bits of the mode travel in the head, so the mode is cut to them here: 9 becomes
    // 1. This way the local decisions in RPC see the same mode as the receiver.
    if (WriteRPCArguments(arguments, call, encoded))
        view.RPC(call, uint8_t(mode & 7), encoded);
}

void ViewRPCToPlayer(NuvraEngine::NetworkView* self, System::String* name, NuvraEngine::NetworkPlayer* target,
                     System::ArrayOf<System::Object*>* arguments)
{
    Nuvra::NetworkView& view = NativeView(self);
    const std::string call = Utf8(name);
    NetworkBitStream encoded;
    // Mode 3 is the targeted mode. The native view writes the player index into the head and the
    // server uses it to pass the call on.
    if (WriteRPCArguments(arguments, call, encoded))
        view.RPC(call, 3, encoded, target->index);
}

// Answers 1 when the player was found and its scope set, and 0 when there is no manager or no such
// player; in that case the view is left unchanged.
int32_t SetViewScope(NuvraEngine::NetworkView* self, NuvraEngine::NetworkPlayer* player, int32_t relevancy)
{
    Nuvra::NetworkView& view = NativeView(self);
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return 0;
    // The script knows a player by its ID, while a view keeps its scope by scope index. The
    // player's record is what links the two, so the list is searched for it.
    for (const Nuvra::NetworkPlayerRecord& record : manager->GetPlayers())
        if (record.playerID == player->index)
        {
            view.SetScope(record.scopeIndex, relevancy != 0);
            return 1;
        }
    return 0;
}

NuvraEngine::NetworkView* FindView(NuvraEngine::NetworkViewID* id)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    // Without a manager the search is skipped and handled like an ID that no view has: a null view
    // goes to the wrapper lookup.
    Nuvra::NetworkView* view = manager != nullptr ? manager->FindView(Native(*id)) : nullptr;
    return static_cast<NuvraEngine::NetworkView*>(Scripting::WrapperForObject(view));
}

// ---- NuvraEngine.MasterServer ----

Nuvra::MasterServerInterface* Master() { return Nuvra::GetMasterServerInterfacePtr(); }

// Without the master server interface the script gets an empty string.
System::String* GetMasterIP()
{
    Nuvra::MasterServerInterface* master = Master();
    return Managed(master != nullptr ? master->GetMasterServerHost() : std::string());
}

void SetMasterIP(System::String* host)
{
    // Host and port are stored in one call, so each of the two setters reads the other half back
    // and passes it along unchanged.
    if (Nuvra::MasterServerInterface* master = Master())
        master->SetMasterServerHost(Utf8(host), master->GetMasterServerAddress().port);
}

int32_t GetMasterPort()
{
    Nuvra::MasterServerInterface* master = Master();
    return master != nullptr ? master->GetMasterServerAddress().port : 0;
}

void SetMasterPort(int32_t port)
{
    // A port outside 0 to 65535 is ignored without a message and the old one stays in use. The
    // test comes before the cast, which would wrap the number.
    if (Nuvra::MasterServerInterface* master = Master(); master != nullptr && port >= 0 && port <= 65535)
        master->SetMasterServerHost(master->GetMasterServerHost(), uint16_t(port));
}

int32_t GetUpdateRate()
{
    Nuvra::MasterServerInterface* master = Master();
    // 0 stands for a missing interface here, so a script cannot tell that case from an interval of
    // 0.
    return master != nullptr ? master->GetUpdateInterval() : 0;
}

void SetUpdateRate(int32_t seconds)
{
    if (Nuvra::MasterServerInterface* master = Master())
        master->SetUpdateInterval(seconds);
}

int32_t GetDedicated()
{
    Nuvra::MasterServerInterface* master = Master();
    return master != nullptr && master->IsDedicatedServer() ? 1 : 0;
}

void SetDedicated(int32_t dedicated)
{
    // Any non-zero number counts as true.
    if (Nuvra::MasterServerInterface* master = Master())
        master->SetDedicatedServer(dedicated != 0);
}

void RegisterHost(System::String* gameType, System::String* gameName, System::String* comment)
{
    if (Nuvra::MasterServerInterface* master = Master())
        master->RegisterHost(Utf8(gameType), Utf8(gameName), Utf8(comment));
}

void UnregisterHost()
{
    if (Nuvra::MasterServerInterface* master = Master())
        master->UnregisterHost();
}

// Nothing comes back from this call. Scripts read the hosts with PollHostList, which copies
// whatever list the interface holds at that moment.
void RequestHostList(System::String* gameType)
{
    if (Nuvra::MasterServerInterface* master = Master())
        master->QueryHostList(Utf8(gameType));
}

// Builds new managed objects on each call, so a script may keep or change the result without
// touching the native list. With no hosts or no interface it returns an array of length 0, not
// null.
System::ArrayOf<NuvraEngine::HostData*>* PollHostList()
{
    Nuvra::MasterServerInterface* master = Master();
    // Gives the reference below a list that outlives the statement when there is no interface, so
    // the loop needs no null check.
    static const std::vector<Nuvra::HostData> kNone;
    const std::vector<Nuvra::HostData>& hosts = master != nullptr ? master->GetHostList() : kNone;
    auto* list = System::ArrayOf<NuvraEngine::HostData*>::New(int32_t(hosts.size()));
    for (size_t i = 0; i < hosts.size(); ++i)
    {
        const Nuvra::HostData& host = hosts[i];
        auto* data = Runtime::New<NuvraEngine::HostData>();
        data->m_Nat = host.useNat;
        data->m_GameType = Managed(host.gameType);
        data->m_GameName = Managed(host.gameName);
        data->m_ConnectedPlayers = host.connectedPlayers;
        data->m_PlayerLimit = host.playerLimit;
        // A host can have several addresses, so they go into an array sized for this host, with
        // the order kept.
        data->m_IP = System::ArrayOf<System::String*>::New(int32_t(host.ip.size()));
        for (size_t a = 0; a < host.ip.size(); ++a)
            (*data->m_IP)[int32_t(a)] = Managed(host.ip[a]);
        data->m_Port = host.port;
        // The managed field is a number, so the flag is stored as 1 or 0.
        data->m_PasswordProtected = host.passwordProtected ? 1 : 0;
        data->m_Comment = Managed(host.comment);
        data->m_GUID = Managed(host.guid);
        (*list)[int32_t(i)] = data;
    }
    return list;
}

void ClearHostList()
{
    if (Nuvra::MasterServerInterface* master = Master())
        master->ClearHostList();
}

template <class F>
const void* ScriptFn(F* function)
{
    // Brings functions of different signatures into one table column. The cast drops the parameter
    // types, so the compiler no longer checks them: each function has to match its managed
    // declaration by hand, in parameter count, order and width.
    return reinterpret_cast<const void*>(function);
}
} // namespace

void RegisterNetworkScriptInternalCalls()
{
    // Each row pairs a managed name, written as class, two colons and method, with its function. A
    // misspelt name still compiles. The table lives on the stack, but the names are string
    // literals and stay valid after the function returns.
    const struct
    {
        const char* name;
        const void* function;
    } calls[] = {
        {"NuvraEngine.Network::get_isServer", ScriptFn(&IsServer)},
        {"NuvraEngine.Network::get_isClient", ScriptFn(&IsClient)},
        {"NuvraEngine.Network::Internal_InitializeServer", ScriptFn(&InitializeServer)},
        {"NuvraEngine.Network::Internal_ConnectToSingleIP", ScriptFn(&ConnectToSingleIP)},
        {"NuvraEngine.Network::Disconnect", ScriptFn(&Disconnect)},
        {"NuvraEngine.Network::Internal_AllocateViewID", ScriptFn(&AllocateViewID)},
        {"NuvraEngine.Network::Internal_TestConnection", ScriptFn(&TestConnection)},
        {"NuvraEngine.Network::set_useProxy", ScriptFn(&SetUseProxy)},
        {"NuvraEngine.Network::set_proxyIP", ScriptFn(&SetProxyIP)},
        {"NuvraEngine.Network::set_proxyPort", ScriptFn(&SetProxyPort)},
        {"NuvraEngine.Network::set_connectionTesterIP", ScriptFn(&SetTesterIP)},
        {"NuvraEngine.Network::set_connectionTesterPort", ScriptFn(&SetTesterPort)},
        {"NuvraEngine.NetworkView::Internal_GetViewID", ScriptFn(&GetViewID)},
        {"NuvraEngine.NetworkView::INTERNAL_set_viewID", ScriptFn(&SetViewID)},
        {"NuvraEngine.NetworkView::get_stateSynchronization", ScriptFn(&GetMode)},
        {"NuvraEngine.NetworkView::set_stateSynchronization", ScriptFn(&SetMode)},
        {"NuvraEngine.NetworkView::get_group", ScriptFn(&GetGroup)},
        {"NuvraEngine.NetworkView::set_group", ScriptFn(&SetGroup)},
        {"NuvraEngine.NetworkView::get_isMine", ScriptFn(&IsMine)},
        {"NuvraEngine.NetworkView::Internal_GetOwner", ScriptFn(&GetOwner)},
        {"NuvraEngine.NetworkView::Internal_RPC", ScriptFn(&ViewRPC)},
        {"NuvraEngine.NetworkView::Internal_RPC_Target", ScriptFn(&ViewRPCToPlayer)},
        {"NuvraEngine.NetworkView::INTERNAL_CALL_SetScope", ScriptFn(&SetViewScope)},
        {"NuvraEngine.NetworkView::INTERNAL_CALL_Find", ScriptFn(&FindView)},
        {"NuvraEngine.MasterServer::get_ipAddress", ScriptFn(&GetMasterIP)},
        {"NuvraEngine.MasterServer::set_ipAddress", ScriptFn(&SetMasterIP)},
        {"NuvraEngine.MasterServer::get_port", ScriptFn(&GetMasterPort)},
        {"NuvraEngine.MasterServer::set_port", ScriptFn(&SetMasterPort)},
        {"NuvraEngine.MasterServer::get_updateRate", ScriptFn(&GetUpdateRate)},
        {"NuvraEngine.MasterServer::set_updateRate", ScriptFn(&SetUpdateRate)},
        {"NuvraEngine.MasterServer::get_dedicatedServer", ScriptFn(&GetDedicated)},
        {"NuvraEngine.MasterServer::set_dedicatedServer", ScriptFn(&SetDedicated)},
        {"NuvraEngine.MasterServer::RegisterHost", ScriptFn(&RegisterHost)},
        {"NuvraEngine.MasterServer::UnregisterHost", ScriptFn(&UnregisterHost)},
        {"NuvraEngine.MasterServer::RequestHostList", ScriptFn(&RequestHostList)},
        {"NuvraEngine.MasterServer::PollHostList", ScriptFn(&PollHostList)},
        {"NuvraEngine.MasterServer::ClearHostList", ScriptFn(&ClearHostList)},
    };
    for (const auto& call : calls)
        RegisterInternalCall(call.name, call.function);
}
