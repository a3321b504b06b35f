// ArrivalPointRow: an arrival point of the arrival table (lengths and the angle in
// thousandths); ArrivalPoint: the form the data manager stores, lengths in units and the angle
// in whole degrees (0 to 360). Plain values.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct ArrivalPointRow
{
    uint16_t id;
    uint8_t kind;
    uint16_t mapId;
    int32_t offsetX;
    int32_t offsetZ;
    uint16_t value6;
    int32_t value7;
    int32_t value8;
    uint32_t angle;
    uint8_t value10;
    uint16_t value11;

    static void RegisterClass(Runtime::ClassBuilder<ArrivalPointRow>& builder);
};

struct ArrivalPoint
{
    uint8_t kind;
    uint16_t mapId;
    float offsetX;
    float offsetZ;
    uint16_t value5;
    float value6;
    float value7;
    uint16_t angle;
    uint8_t value9;
    uint16_t value10;

    ArrivalPoint() = default;
    // Lengths / 1000.0; the angle read as signed, / 1000 toward zero, clamped to 0..360. The row's
    // id is not carried.
    explicit ArrivalPoint(const ArrivalPointRow& row);

    static void RegisterClass(Runtime::ClassBuilder<ArrivalPoint>& builder);
};
