#include "engine/modules/network/NetworkBindings.h"

#include "engine/modules/network/LocalAddress.h"
#include "engine/modules/network/NetworkManager.h"
#include "engine/modules/network/NetworkRPCInvocation.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "platform/runtime/System/String.h"

namespace
{
System::String* PlayerIPAddress(int32_t player)
{
    Nuvra::NetworkManager* manager = Nuvra::GetNetworkManagerPtr();
    return System::String::NewUtf8(manager != nullptr ? manager->GetIPAddress(player).c_str() : "");
}

System::String* LocalIP() { return System::String::NewUtf8(GetLocalIP().c_str()); }

int32_t OwnPlayer()
{
    Nuvra::NetworkManager* manager = Nuvra::GetNetworkManagerPtr();
    return manager != nullptr ? manager->GetPlayerID() : -1;
}

template <class F>
const void* NetworkFn(F* function)
{
    return reinterpret_cast<const void*>(function);
}
} // namespace

void RegisterNetworkInternalCalls()
{
    RegisterInternalCall("NuvraEngine.NetworkPlayer::Internal_GetIPAddress", NetworkFn(&PlayerIPAddress));
    RegisterInternalCall("NuvraEngine.NetworkPlayer::Internal_GetLocalIP", NetworkFn(&LocalIP));
    RegisterInternalCall("NuvraEngine.NetworkPlayer::Internal_GetPlayerIndex", NetworkFn(&OwnPlayer));
    RegisterInternalCall("NuvraEngine.Network::Internal_GetPlayer", NetworkFn(&OwnPlayer));
    InstallNetworkRPCInvocation();
}
