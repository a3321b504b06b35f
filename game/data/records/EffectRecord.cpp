/*
 * Keeps effect records in one process-wide map, which the table's static methods reach through a
 * single accessor that creates it on first use.
 */
#include "game/data/records/EffectRecord.h"

#include <unordered_map>

namespace
{
std::unordered_map<uint16_t, EffectRecord>& EffectRecords()
{
    static std::unordered_map<uint16_t, EffectRecord> records;
    return records;
}
} // namespace

void EffectRecordTable::Store(uint16_t effectId, EffectRecord record)
{
    EffectRecords()[effectId] = std::move(record);
}

void EffectRecordTable::Clear()
{
    EffectRecords().clear();
}

// Returns a reference into the map, not a copy. Storing other ids leaves it valid, but Clear ends
// its life, and storing the same id changes what it shows.
const EffectRecord& EffectRecordTable::Get(uint16_t effectId)
{
    static const EffectRecord kMissing{};
    auto found = EffectRecords().find(effectId);
    return found != EffectRecords().end() ? found->second : kMissing;
}

int32_t EffectRecordTable::GetCount()
{
    return static_cast<int32_t>(EffectRecords().size());
}
