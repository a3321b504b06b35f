/*
 * Copies animation states between the provider and the packer through one temporary byte buffer.
 * The provider fills it, the packer sends or overwrites each value in turn, and on reading the
 * provider takes the whole buffer back.
 */
#include "engine/modules/network/NetworkViewAnimationStates.h"

#include "engine/core/Interfaces/IAnimationStateNetworkProvider.h"
#include "engine/modules/network/StatePacker.h"

#include <cstring>
#include <vector>

namespace
{
constexpr float kAnimationStateEpsilon = 0.01f;
}

bool SerializeAnimationStates(StatePacker& packer, Nuvra::Object& animation)
{
    IAnimationStateNetworkProvider* provider = GetAnimationStateNetworkProvider();
    if (provider == nullptr)
        return false;
    const int32_t count = provider->GetStateCount(animation);
    if (count <= 0)
        return packer.Changed();
    constexpr size_t kSize = IAnimationStateNetworkProvider::kRecordSize;
    std::vector<uint8_t> records(size_t(count) * kSize, 0);
    provider->WriteStates(animation, records.data(), count);
    for (int32_t i = 0; i < count; ++i)
    {
        // Byte 0 holds the flag, bytes 4 to 7 the weight and bytes 8 to 11 the time.
        uint8_t* record = records.data() + size_t(i) * kSize;
        bool enabled = record[0] != 0;
        float weight = 0.0f, time = 0.0f;
        std::memcpy(&weight, record + 4, 4);
        std::memcpy(&time, record + 8, 4);
        packer.Serialize(enabled);
        packer.Serialize(weight, kAnimationStateEpsilon);
        packer.Serialize(time, kAnimationStateEpsilon);
        // On reading, Serialize may have replaced the locals, so they must return to the record
        // before ReadStates gets it.
        record[0] = enabled ? 1 : 0;
        std::memcpy(record + 4, &weight, 4);
        std::memcpy(record + 8, &time, 4);
    }
    if (packer.IsReading())
        provider->ReadStates(animation, records.data(), count);
    return packer.Changed();
}
