// The level records the level-up window tests share, loaded through the table writer: levels 1
// to count, level L costing base + perLevel x L of amount A. Main thread.
#pragma once

#include "game/data/records/EntryRuleRows.h"
#include "game/data/tables/EntryRuleTables.h"
#include "tools/tables/CountedRowFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

inline void LoadLevelCosts(uint16_t count, uint32_t base, uint32_t perLevel)
{
    std::vector<LevelRecord> levels;
    for (uint16_t level = 1; level <= count; ++level)
    {
        LevelRecord record{};
        record.level = level;
        record.requiredAmount = base + perLevel * level;
        levels.push_back(record);
    }
    const std::vector<uint8_t> file = CountedRowFile(levels);
    ASSERT_TRUE(EntryRuleTables::get_Instance()->LoadTable(EntryRuleTable::Levels, file.data(), file.size()));
}
