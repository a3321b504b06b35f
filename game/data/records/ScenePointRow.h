// ScenePointRow: one point of a map's scene display, kept by its position in the table (mapId
// may repeat): the map, a point (two int32) and values, two of them referenced ids.
// ScenePointKind names the points' kinds. A plain value; Init and Clear set every field to 0,
// the point (0, 0) rather than the unset pair.
#pragma once

#include "game/data/records/IntPairEntry.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct ScenePointRow
{
    uint16_t mapId;
    uint8_t value2;
    IntPairEntry point;
    uint16_t value4;
    uint16_t value5;
    uint8_t value6;
    uint16_t value7;
    uint8_t value8;
    uint32_t value9;
    uint32_t value10;

    void Init(int32_t ignored) { *this = ScenePointRow{}; }
    void Clear() { *this = ScenePointRow{}; }
    // value9, value10.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const ScenePointRow&) const = default;
    bool Equals(const ScenePointRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<ScenePointRow>& builder);
};

enum class ScenePointKind : uint8_t
{
    None = 0,
    Entrance = 1,
    Exit = 2,
    Marker = 3,
    Spawn = 4,
};
