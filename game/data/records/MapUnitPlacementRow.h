// MapUnitPlacementRow: a unit placed on a map (the placement table): its actor, position and
// second point, name text id, values and ten point entries (MapUnitPointEntry: a point, unset
// by Init, and six words). MapUnitSource: the larger source form a placement row can be built
// from; its extra fields are not carried. Plain values; Init allocates the points.
#pragma once

#include "game/data/records/IntPairEntry.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct MapUnitPointEntry
{
    IntPairEntry point;
    uint16_t value2;
    uint16_t value3;
    uint16_t value4;
    uint16_t value5;
    uint16_t value6;
    uint16_t value7;

    // point unset, the six words 0.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<MapUnitPointEntry>& builder);
};

struct MapUnitSource
{
    static constexpr int32_t kPointCount = 10;

    uint16_t id;
    uint8_t value2;
    uint16_t actorId;
    uint8_t value4;
    uint8_t value5;
    uint8_t value6;
    int32_t value7;
    uint16_t value8;
    IntPairEntry position;
    IntPairEntry pointB;
    uint16_t value11;
    uint8_t value12;
    uint8_t extraA;
    uint8_t extraB;
    uint8_t extraC;
    uint8_t extraD;
    uint8_t extraE;
    uint8_t extraF;
    uint8_t extraG;
    uint8_t value13;
    uint8_t value14;
    uint8_t extraH;
    uint16_t extraI;
    uint16_t extraJ;
    uint16_t value15;
    uint8_t extraK;
    uint8_t extraL;
    uint32_t nameText;
    uint32_t value17;
    uint16_t value18;
    uint8_t value19;
    uint32_t value20;
    uint16_t value21;
    uint8_t value22;
    System::ArrayOf<MapUnitPointEntry>* points;
    uint16_t value24;

    // Every number 0, position and pointB (0, 0); 10 points, each unset.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<MapUnitSource>& builder);
};

struct MapUnitPlacementRow
{
    static constexpr int32_t kPointCount = 10;

    uint16_t id;
    uint8_t value2;
    uint16_t actorId;
    uint8_t value4;
    uint8_t value5;
    uint8_t value6;
    int32_t value7;
    uint16_t value8;
    IntPairEntry position;
    IntPairEntry pointB;
    uint16_t value11;
    uint8_t value12;
    uint8_t value13;
    uint8_t value14;
    uint16_t value15;
    uint32_t nameText;
    uint32_t value17;
    uint16_t value18;
    uint8_t value19;
    uint32_t value20;
    uint16_t value21;
    uint8_t value22;
    System::ArrayOf<MapUnitPointEntry>* points;
    uint16_t value24;

    MapUnitPlacementRow() = default;
    // The carried fields of the source and a new array of its 10 point entries (a source without
    // its points raises NullReferenceException, one with fewer IndexOutOfRangeException).
    explicit MapUnitPlacementRow(const MapUnitSource& source);
    // Every number 0, position and pointB (0, 0); 10 points, each unset.
    void Init(int32_t ignored);
    // nameText, value17.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const MapUnitPlacementRow&) const = default;
    bool Equals(const MapUnitPlacementRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<MapUnitPlacementRow>& builder);
};
