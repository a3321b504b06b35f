// UnitSelection: the scene unit last selected, as the scene unit manager hands it to the game-event
// hub (the unit's id, the icon over its label, whether it is shown). A plain value, zeroed before
// every fill.
#pragma once

#include <cstdint>

struct UnitSelection
{
    bool valid = false;
    uint16_t unitId = 0;
    uint8_t iconId = 0;
    bool visible = false;
};
