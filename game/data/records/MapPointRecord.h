// MapPointRecord: one point of the world map: the scene it leads to, its place on the map (x and
// y in thousandths), its kind and the target point of its walk action. A plain value.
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

    bool operator==(const MapPointRecord&) const = default;
    bool Equals(const MapPointRecord& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<MapPointRecord>& builder);
};
