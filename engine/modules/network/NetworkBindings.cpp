/*
 * Bridges script calls to the native network code: RegisterNetworkInternalCalls binds each
 * script-side name to a small adapter in the anonymous namespace. The player adapters ask the
 * network manager, while the stream adapters fetch the StatePacker behind the script's BitStream
 * and let it read or write one value. Each Serialize adapter takes a pointer, so one script call
 * serves both directions: the value goes to the packer and whatever the packer leaves there is
 * stored back.
 */
#include "engine/modules/network/NetworkBindings.h"

#include "engine/modules/network/LocalAddress.h"
#include "engine/modules/network/NetworkManager.h"
#include "engine/modules/network/NetworkRPCInvocation.h"
#include "engine/modules/network/StatePacker.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/scripting/api/math/Vector3.h"
#include "engine/scripting/api/web/BitStream.h"
#include "engine/scripting/api/web/NetworkPlayer.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "platform/runtime/System/String.h"

namespace
{
System::String* PlayerIPAddress(int32_t player)
{
    Nuvra::NetworkManager* manager = Nuvra::GetNetworkManagerPtr();
    // The temporary string returned by GetIPAddress lives until the end of this full expression,
    // so its c_str() stays valid while NewUtf8 reads it. Splitting the pointer into a variable of
    // its own would leave it dangling.
    return System::String::NewUtf8(manager != nullptr ? manager->GetIPAddress(player).c_str() : "");
}

System::String* LocalIP() { return System::String::NewUtf8(GetLocalIP().c_str()); }

int32_t OwnPlayer()
{
    Nuvra::NetworkManager* manager = Nuvra::GetNetworkManagerPtr();
    return manager != nullptr ? manager->GetPlayerID() : -1;
}

// The packer of the "OnSerializeNetworkView" call in progress; null outside it (every call then does
// nothing).
StatePacker* PackerOf(NuvraEngine::BitStream* stream)
{
    return stream != nullptr ? static_cast<StatePacker*>(stream->GetNativePtr()) : nullptr;
}

void SerializeBool(NuvraEngine::BitStream* stream, int32_t* value)
{
    if (StatePacker* packer = PackerOf(stream))
    {
        // The script side passes the flag as a 32-bit integer. It goes through a real bool, so 5
        // enters the packer as true and the stored result is 0 or 1.
        bool flag = *value != 0;
        packer->Serialize(flag);
        *value = flag ? 1 : 0;
    }
}

void SerializeInt(NuvraEngine::BitStream* stream, int32_t* value)
{
    if (StatePacker* packer = PackerOf(stream))
        packer->Serialize(*value);
}

void SerializeFloat(NuvraEngine::BitStream* stream, float* value, float maxDelta)
{
    if (StatePacker* packer = PackerOf(stream))
        packer->Serialize(*value, maxDelta);
}

void SerializeVector(NuvraEngine::BitStream* stream, NuvraEngine::Vector3* value, float maxDelta)
{
    if (StatePacker* packer = PackerOf(stream))
    {
        // The packer works on the engine's vector type, so the components are copied in and copied
        // back afterwards; without the copy back, a value read from the stream would be lost.
        Vector3f native(value->x, value->y, value->z);
        packer->Serialize(native, maxDelta);
        *value = NuvraEngine::Vector3{native.x, native.y, native.z};
    }
}

void SerializeRotation(NuvraEngine::BitStream* stream, NuvraEngine::Quaternion* value, float maxDelta)
{
    if (StatePacker* packer = PackerOf(stream))
    {
        Quaternionf native(value->x, value->y, value->z, value->w);
        packer->Serialize(native, maxDelta);
        *value = NuvraEngine::Quaternion{native.x, native.y, native.z, native.w};
    }
}

void SerializeViewID(NuvraEngine::BitStream* stream, NuvraEngine::NetworkViewID* value)
{
    if (StatePacker* packer = PackerOf(stream))
    {
        ::NetworkViewID native{value->m_LevelPrefix, value->m_ID, value->m_Type};
        packer->Serialize(native);
        *value = NuvraEngine::NetworkViewID{native.m_LevelPrefix, native.m_ID, native.m_Type};
    }
}

bool StreamIsReading(NuvraEngine::BitStream* stream)
{
    // Without a packer both this and StreamIsWriting return false, so one being false does not
    // imply that the other is true.
    StatePacker* packer = PackerOf(stream);
    return packer != nullptr && packer->IsReading();
}

bool StreamIsWriting(NuvraEngine::BitStream* stream)
{
    StatePacker* packer = PackerOf(stream);
    return packer != nullptr && !packer->IsReading();
}

template <class F>
const void* NetworkFn(F* function)
{
    return reinterpret_cast<const void*>(function);
}
} // namespace

void RegisterNetworkInternalCalls()
{
    // The name and the adapter's parameter list must agree with the script declaration: NetworkFn
    // erases the function's type, so the compiler cannot catch a mismatch.
    RegisterInternalCall("NuvraEngine.NetworkPlayer::Internal_GetIPAddress", NetworkFn(&PlayerIPAddress));
    RegisterInternalCall("NuvraEngine.NetworkPlayer::Internal_GetLocalIP", NetworkFn(&LocalIP));
    RegisterInternalCall("NuvraEngine.NetworkPlayer::Internal_GetPlayerIndex", NetworkFn(&OwnPlayer));
    RegisterInternalCall("NuvraEngine.Network::Internal_GetPlayer", NetworkFn(&OwnPlayer));
    RegisterInternalCall("NuvraEngine.BitStream::Serializeb", NetworkFn(&SerializeBool));
    RegisterInternalCall("NuvraEngine.BitStream::Serializei", NetworkFn(&SerializeInt));
    RegisterInternalCall("NuvraEngine.BitStream::Serializef", NetworkFn(&SerializeFloat));
    RegisterInternalCall("NuvraEngine.BitStream::Serializev", NetworkFn(&SerializeVector));
    RegisterInternalCall("NuvraEngine.BitStream::Serializeq", NetworkFn(&SerializeRotation));
    RegisterInternalCall("NuvraEngine.BitStream::Serializen", NetworkFn(&SerializeViewID));
    RegisterInternalCall("NuvraEngine.BitStream::get_isReading", NetworkFn(&StreamIsReading));
    RegisterInternalCall("NuvraEngine.BitStream::get_isWriting", NetworkFn(&StreamIsWriting));
    RegisterNetworkScriptInternalCalls();
    InstallNetworkRPCInvocation();
}
