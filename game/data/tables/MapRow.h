// MapRow: one row of the map table: the map's id (the key), the text id of its name and the
// key of its scene settings (sceneId, a MapSceneRow id) among values the client passes on.
// values9 holds the map's four service entries (the scene's item ids on the world map); value13
// is the world-map scene id (the destination scene of the waypoint that stands for this map on
// the world map; 0: none), the 16-bit field after the scene settings' key. A plain value; a
// zero row has every field 0 (values9 null); Init allocates values9.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct MapRow
{
    uint16_t id;
    uint32_t nameText;
    uint8_t value3;
    uint8_t value4;
    uint8_t value5;
    uint16_t value6;
    uint16_t value7;
    uint8_t value8;
    System::ArrayOf<uint32_t>* values9;
    uint16_t value10;
    uint16_t value11;
    uint16_t sceneId;
    uint16_t value13;
    uint16_t value14;

    static constexpr int32_t kServiceCount = 4;

    // Every number 0, values9 a new array of 4 zeros.
    void Init(int32_t ignored);
    bool IsValue4AtLeast100() const { return value4 >= 100; }
    uint16_t GetWorldMapSceneId() const { return value13; }
    // nameText.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const MapRow&) const = default;
    bool Equals(const MapRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<MapRow>& builder);
};
