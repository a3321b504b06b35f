/*
 * Forwards a script's state, one value at a time, to the packer of the network message being read
 * or written. The same Serialize call serves both directions: the engine gets the address of a
 * variable, so it can take the value from there or store a new one. The stream itself holds only
 * the native pointer; the direction is asked of the engine.
 */
#include "engine/scripting/api/web/BitStream.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/scripting/api/math/Vector3.h"
#include "engine/scripting/api/web/NetworkPlayer.h"

namespace NuvraEngine
{
namespace
{
InternalCall<void(BitStream*, int32_t*)> s_Serializeb{"NuvraEngine.BitStream::Serializeb(System.Int32&)"};
InternalCall<void(BitStream*, int32_t*)> s_Serializei{"NuvraEngine.BitStream::Serializei(System.Int32&)"};
InternalCall<void(BitStream*, float*, float)> s_Serializef{"NuvraEngine.BitStream::Serializef(System.Single&,System.Single)"};
InternalCall<void(BitStream*, Vector3*, float)> s_Serializev{
    "NuvraEngine.BitStream::Serializev(NuvraEngine.Vector3&,System.Single)"};
InternalCall<void(BitStream*, Quaternion*, float)> s_Serializeq{
    "NuvraEngine.BitStream::Serializeq(NuvraEngine.Quaternion&,System.Single)"};
InternalCall<void(BitStream*, NetworkViewID*)> s_Serializen{
    "NuvraEngine.BitStream::Serializen(NuvraEngine.NetworkViewID&)"};
InternalCall<bool(BitStream*)> s_IsReading{"NuvraEngine.BitStream::get_isReading()"};
InternalCall<bool(BitStream*)> s_IsWriting{"NuvraEngine.BitStream::get_isWriting()"};
} // namespace

void BitStream::Serialize(bool& value)
{
    // The call works on a 32-bit integer, so the bool goes through a local and back. Writing true
    // passes 1; on reading, a stored 0 becomes false and any other number true. If the call stores
    // nothing, the value stays as it was.
    int32_t asInt = value ? 1 : 0;
    s_Serializeb(this, &asInt);
    value = asInt != 0;
}

void BitStream::Serialize(int32_t& value)
{
    s_Serializei(this, &value);
}

void BitStream::Serialize(float& value, float maxDelta)
{
    s_Serializef(this, &value, maxDelta);
}

void BitStream::Serialize(Vector3& value, float maxDelta)
{
    s_Serializev(this, &value, maxDelta);
}

void BitStream::Serialize(Quaternion& value, float maxDelta)
{
    s_Serializeq(this, &value, maxDelta);
}

void BitStream::Serialize(NetworkViewID& value)
{
    s_Serializen(this, &value);
}

void BitStream::Serialize(NetworkPlayer& value)
{
    // A player travels as its bare index through the integer call, so player 3 is packed as the
    // int 3 would be.
    s_Serializei(this, &value.index);
}

bool BitStream::get_isReading()
{
    return s_IsReading(this);
}

bool BitStream::get_isWriting()
{
    return s_IsWriting(this);
}

void BitStream::RegisterClass(Runtime::ClassBuilder<BitStream>& builder)
{
    builder.Field("m_Ptr", &BitStream::m_Ptr, Runtime::kFieldAssembly);
    builder.Method<&BitStream::get_isReading>("get_isReading");
    builder.Method<&BitStream::get_isWriting>("get_isWriting");
}
} // namespace NuvraEngine
