// Units by level in the player's roster: slot i holds unit id i + 1 at the i-th level (slot 0 is
// the main unit), for the counts that walk the roster.
#pragma once

#include "game/data/player/PlayerDataMgr.h"

#include <cstdint>
#include <initializer_list>

inline void StoreUnitLevels(std::initializer_list<uint16_t> levels)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    int32_t slot = 0;
    for (uint16_t level : levels)
    {
        PlayerRow row{};
        row.dataId = static_cast<uint16_t>(slot + 1);
        row.valueA = level;
        player->StoreUnit(slot++, row);
    }
}
