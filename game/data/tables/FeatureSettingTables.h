// FeatureSettingTables: two small static tables beside the data manager: the feature setting
// records by id (the step chain reads record 17, its progress entry and its chain) and the
// byte-keyed item records, whose three marks give a reward its flags 1, 2 and 4 (from the
// start-up's "ByteKeyItemTable" or from code). Each store replaces its table; the first record
// of an id wins. Main thread.
#pragma once

#include <cstdint>
#include <vector>

struct FeatureSettingRecord
{
    uint16_t id = 0;
    uint16_t progressEntryId = 0;
    uint16_t chainId = 0;
    // The feature's own values (the activity page: required counts, seen flag, title, format).
    std::vector<uint32_t> values{};
};

struct ByteKeyItemRecord
{
    uint8_t id = 0;
    bool marks[3] = {};
    // Flags 1, 2 and 4 for the marks that are set.
    int32_t GetFlags() const { return (marks[0] ? 1 : 0) | (marks[1] ? 2 : 0) | (marks[2] ? 4 : 0); }
};

namespace FeatureSettingTables
{
void StoreFeatureSettings(const std::vector<FeatureSettingRecord>& records);
// False (record untouched) when the id has no record.
bool TryGetFeatureSetting(uint16_t id, FeatureSettingRecord& record);

void StoreByteKeyItems(const std::vector<ByteKeyItemRecord>& records);
// False for ids of 256 and more and for ids without a record.
bool TryGetByteKeyItemRecord(int32_t id, ByteKeyItemRecord& record);

// Both tables empty (the state before any store).
void Clear();
} // namespace FeatureSettingTables
