// MapPropRow: an object placed on the current map (the map's prop table): its id, its model
// (ModelRow id) and three placement points (IntTripleEntry, x, y, z), among values the world
// code passes on. MapCellRow: a cell of the current map's grid, keyed row x 100 + column. Plain
// values; MapPropRow::Init allocates the placement.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct IntTripleEntry
{
    int32_t x;
    int32_t y;
    int32_t z;

    static void RegisterClass(Runtime::ClassBuilder<IntTripleEntry>& builder);
};

struct MapPropRow
{
    static constexpr int32_t kPlacementCount = 3;

    uint16_t id;
    uint32_t value2;
    uint16_t modelId;
    uint8_t value4;
    System::ArrayOf<IntTripleEntry>* placement;
    uint8_t value6;
    uint8_t value7;

    // Every number 0, placement 3 zeroed points.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<MapPropRow>& builder);
};

struct MapCellRow
{
    uint16_t key;
    uint8_t value2;
    uint8_t value3;
    uint8_t value4;
    uint8_t value5;
    uint16_t value6;

    void Clear() { *this = MapCellRow{}; }

    static void RegisterClass(Runtime::ClassBuilder<MapCellRow>& builder);
};
