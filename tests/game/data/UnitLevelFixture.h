// Units by level in the player's roster: slot i holds unit id i + 1 at the i-th level (slot 0 is
// the main unit), for the counts that walk the roster; and the character rows of those ids, for
// the counts by grade and class.
#pragma once

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "platform/runtime/System/ArrayOf.h"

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

struct UnitCharacterFixture
{
    uint8_t grade;
    uint8_t classKind;
};

// Unit id i + 1 gets the i-th grade and class in the data manager's character table.
inline void StoreUnitCharacters(std::initializer_list<UnitCharacterFixture> characters)
{
    auto* rows = System::ArrayOf<CharacterRow>::New(static_cast<int32_t>(characters.size()));
    int32_t i = 0;
    for (const UnitCharacterFixture& c : characters)
    {
        CharacterRow row{};
        row.Init(0);
        row.id = static_cast<uint16_t>(i + 1);
        row.grade = c.grade;
        row.classKind = c.classKind;
        rows->At(i++) = row;
    }
    DataMgr::get_Instance()->StoreCharacterRows(rows);
}
