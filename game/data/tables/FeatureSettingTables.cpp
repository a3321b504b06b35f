/*
 * Holds two lookup tables in function-local statics, reached only through the free functions here.
 * Settings sit in an ordered map, byte-keyed items in a 256-slot array with a presence flag per
 * slot. Each store empties its table before filling it, and lookups copy the record out.
 */
#include "game/data/tables/FeatureSettingTables.h"

#include <array>
#include <map>

namespace FeatureSettingTables
{
namespace
{
std::map<uint16_t, FeatureSettingRecord>& Settings()
{
    static std::map<uint16_t, FeatureSettingRecord> settings;
    return settings;
}

// The flag tells a stored record from an empty slot, as id 0 is a usable key.
struct ByteKeyItems
{
    std::array<ByteKeyItemRecord, 256> records{};
    std::array<bool, 256> present{};
};

ByteKeyItems& Items()
{
    static ByteKeyItems items;
    return items;
}
} // namespace

void StoreFeatureSettings(const std::vector<FeatureSettingRecord>& records)
{
    Settings().clear();
    // emplace leaves an existing key alone, which keeps the first record of an id.
    for (const FeatureSettingRecord& record : records)
        Settings().emplace(record.id, record);
}

bool TryGetFeatureSetting(uint16_t id, FeatureSettingRecord& record)
{
    const auto found = Settings().find(id);
    if (found == Settings().end())
        return false;
    record = found->second;
    return true;
}

void StoreByteKeyItems(const std::vector<ByteKeyItemRecord>& records)
{
    Items() = ByteKeyItems{};
    for (const ByteKeyItemRecord& record : records)
    {
        if (Items().present[record.id])
            continue;
        Items().present[record.id] = true;
        Items().records[record.id] = record;
    }
}

bool TryGetByteKeyItemRecord(int32_t id, ByteKeyItemRecord& record)
{
    // The range is tested before the array is indexed; an id of 300 is refused, not cut to 44.
    if (id < 0 || id >= 256 || !Items().present[id])
        return false;
    record = Items().records[id];
    return true;
}

void Clear()
{
    Settings().clear();
    Items() = ByteKeyItems{};
}
} // namespace FeatureSettingTables
