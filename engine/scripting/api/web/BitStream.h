// NuvraEngine.BitStream: what "OnSerializeNetworkView" writes a script's state to or reads it
// from. The engine hands the script a stream whose native pointer is the message's packer for the
// duration of the call and clears it afterwards; through a stream without one every call does
// nothing (and it is neither reading nor writing). Values travel as the packer's (Part of network
// views): a bool as one bit, an int and a float as 32 bits, vectors and rotations as their floats,
// a view ID compressed, a player as its index; floats within `maxDelta` of the last state sent
// count as unchanged. Main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
struct NetworkPlayer;
struct NetworkViewID;
struct Quaternion;
struct Vector3;

class BitStream final : public System::Object
{
public:
    static constexpr float kDefaultMaxDelta = 0.00001f;

    void Serialize(bool& value);
    void Serialize(int32_t& value);
    void Serialize(float& value, float maxDelta = kDefaultMaxDelta);
    void Serialize(Vector3& value, float maxDelta = kDefaultMaxDelta);
    void Serialize(Quaternion& value, float maxDelta = kDefaultMaxDelta);
    void Serialize(NetworkViewID& value);
    void Serialize(NetworkPlayer& value);
    bool get_isReading();
    bool get_isWriting();

    void* GetNativePtr() const { return m_Ptr; }
    void SetNativePtr(void* native) { m_Ptr = native; }

    static void RegisterClass(Runtime::ClassBuilder<BitStream>& builder);

private:
    void* m_Ptr = nullptr;
};
} // namespace NuvraEngine
