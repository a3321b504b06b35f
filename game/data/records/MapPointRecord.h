// MapPointRecord: one point of the world map: the scene it leads to, its place on the map (x and
// y in thousandths), its kind (the group of its items) and the travel link of its travel action;
// then what its item on the map shows: the icon number, the two values of the destination text,
// whether it has a label (label flag 1), the label's and the name's text ids. A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct MapPointRecord
{
    uint16_t sceneId;
    int32_t x;
    int32_t y;
    uint8_t kind;
    uint16_t walkTarget;
    uint8_t iconNumber;
    uint16_t firstValue;
    uint16_t secondValue;
    uint8_t labelFlag;
    uint32_t labelTextId;
    uint32_t nameTextId;

    bool operator==(const MapPointRecord&) const = default;
    bool Equals(const MapPointRecord& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<MapPointRecord>& builder);
};
