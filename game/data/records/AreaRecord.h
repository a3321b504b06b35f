// AreaRecord: one row of a map's area table: the fields the map's areas read (the area's id, the
// model of its effect (0: none), its first interaction id, its corners in thousandths of a unit,
// its kind (1: shown on the minimap) and its name's text id). A plain value.
#pragma once

#include <cstdint>

// One row of the map's area table: the fields the areas read.
struct AreaRecord
{
    uint16_t areaId = 0;
    uint16_t effectModelId = 0;
    int32_t interactionId = 0;
    int32_t x1 = 0;
    int32_t z1 = 0;
    int32_t x2 = 0;
    int32_t z2 = 0;
    uint8_t kind = 0;
    uint32_t nameTextId = 0;
};
