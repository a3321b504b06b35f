/*
 * Keeps battle modes in a table indexed by their byte key, with a flag that tells a loaded key
 * from an absent one.
 */
#include "game/data/DataMgr.h"

#include <algorithm>
#include <iterator>

void DataMgr::SetBattleModes(const BattleModeRecord* records, int32_t count)
{
    std::fill(std::begin(battleModeKnown), std::end(battleModeKnown), false);
    std::fill(std::begin(battleModes), std::end(battleModes), BattleModeRecord{});
    for (int32_t i = 0; i < count; ++i)
    {
        const uint8_t key = records[i].GetKey();
        // The first record with a key wins; a later duplicate is dropped.
        if (battleModeKnown[key])
            continue;
        battleModeKnown[key] = true;
        battleModes[key] = records[i];
    }
}

BattleModeRecord DataMgr::GetBattleMode(uint8_t key) const
{
    return battleModeKnown[key] ? battleModes[key] : BattleModeRecord{};
}
