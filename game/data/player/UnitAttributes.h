// UnitAttributes: the inputs of one unit's derived values that the player data gathers
// (PlayerDataMgr::ComputeUnitAttributes): the item rows it wears by equipment slot, the bonus
// blocks (in the bonus form of the attribute calculation, filled through AttributeCalc's adder),
// the formation's item, its grid cell (255: none) and the total of the skill levels that count.
// The combination (PlayerDataMgr::CombineUnitStats) hands them to AttributeCalc as the unit's
// sources: the global bonus is block 0, the talent bonuses of kinds up to 28 block 1 (flat) and
// above 28 block 2, the progress, unit and spare blocks 3 to 5, the support bonus block 6; the
// formation item is the special item, the grid cell the position byte and the skill total the
// combat power addend. A plain value; a zeroed record is the record of an empty slot.
#pragma once

#include "game/data/AttributeSets.h"
#include "game/data/player/PlayerRowRecord.h"

#include <cstdint>

struct UnitAttributes
{
    static constexpr int32_t kEquipCount = 10;
    static constexpr uint8_t kNoCell = 255;

    PlayerRowRecord equippedItems[kEquipCount] = {};
    AttributeBonus globalBonus{};
    AttributeBonus talentBonusLow{};
    AttributeBonus talentBonusHigh{};
    PlayerRowRecord formationItem{};
    uint8_t gridPosition = 0;
    uint16_t skillLevelTotal = 0;
    AttributeBonus progressBonus{};
    AttributeBonus unitBonus{};
    AttributeBonus spareBonus{};
    AttributeBonus supportBonus{};

    // A fresh record: no cell (255), the rest zero.
    static UnitAttributes Fresh()
    {
        UnitAttributes attributes;
        attributes.gridPosition = kNoCell;
        return attributes;
    }
};
