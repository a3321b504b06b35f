// EffectRecord: one record of the presentation's effect table by effect id: the asset id of the
// effect prefab (0 = no effect) and its sound codes (bits 0-15 the sound id, bits 16-31 the delay
// in milliseconds), which the animation events hand to the character model's sound schedule.
// EffectRecordTable keeps the records the table load stores (a later store of an id replaces the
// earlier one) and answers a zeroed record for an id it does not hold. Native memory, no
// managed references; main thread.
#pragma once

#include <cstdint>
#include <vector>

struct EffectRecord
{
    uint16_t assetId = 0;
    std::vector<uint32_t> soundCodes;
};

class EffectRecordTable
{
public:
    static void Store(uint16_t effectId, EffectRecord record);
    static void Clear();
    static const EffectRecord& Get(uint16_t effectId);
    static int32_t GetCount();
};
