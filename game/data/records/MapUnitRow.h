// MapUnitRow: an actor placed on the current map (templateId names its ActorRow; 0 hands the
// row to the second spawn kind) with two points. MapPointRow: a point of the current map with
// two points among values the world code passes on. Plain values.
#pragma once

#include "game/data/records/IntPairEntry.h"
#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct MapUnitRow
{
    uint16_t templateId;
    uint16_t id;
    uint16_t value3;
    uint8_t value4;
    uint8_t value5;
    uint8_t value6;
    uint32_t value7;
    IntPairEntry pointA;
    IntPairEntry pointB;
    uint8_t value10;
    uint32_t value11;
    uint8_t value12;
    uint8_t value13;

    // value11.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const MapUnitRow&) const = default;
    bool Equals(const MapUnitRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<MapUnitRow>& builder);
};

struct MapPointRow
{
    uint16_t id;
    uint16_t value2;
    uint8_t value3;
    uint8_t value4;
    uint8_t value5;
    uint32_t value6;
    uint16_t value7;
    IntPairEntry pointA;
    IntPairEntry pointB;
    uint16_t value10;
    uint8_t value11;
    uint32_t value12;
    uint32_t value13;
    uint16_t value14;
    uint8_t value15;
    uint8_t value16;
    uint8_t value17;
    uint8_t value18;
    uint8_t value19;

    static void RegisterClass(Runtime::ClassBuilder<MapPointRow>& builder);
};
