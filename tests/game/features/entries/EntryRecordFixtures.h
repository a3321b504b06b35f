// The entry records the owned-entry list tests share: entry ids 1 to 9, record kind (id - 1) % 5,
// group id % 3, class id 100 + id, loaded through the table writer. Main thread.
#pragma once

#include "game/data/records/LineupRows.h"
#include "game/data/tables/LineupTables.h"
#include "tests/game/data/LineupTableFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

inline void StoreNineEntryRecords()
{
    std::vector<EntryRecord> records;
    for (uint16_t id = 1; id <= 9; ++id)
    {
        EntryRecord record{};
        record.id = id;
        record.classId = static_cast<uint16_t>(100 + id);
        record.kind = static_cast<uint8_t>((id - 1) % 5);
        record.group = static_cast<uint8_t>(id % 3);
        records.push_back(record);
    }
    ASSERT_TRUE(LoadLineupRows(LineupTable::Entries, records.data(), records.size()));
}
