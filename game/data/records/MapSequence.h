// The map-sequence forms: MapSequenceStepEntry (a step with its own 10 values; Copy never shares
// them), MapSequenceRow (the table row: 30 step slots and the used count) and MapSequence (what
// the data manager keeps per id: the used steps only). The conversions copy the first used
// steps, the count cut to 0..30 and to the steps present, each step copied deeply; a
// MapSequence can also be built from a list of step sources (IMapSequenceStepSource), one step
// per source. Plain values.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class Object;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

struct MapSequenceStepEntry
{
    static constexpr int32_t kValueCount = 10;

    uint16_t value1;
    uint16_t value2;
    int32_t value3;
    int32_t value4;
    int32_t value5;
    int32_t value6;
    int32_t value7;
    int32_t value8;
    int32_t value9;
    uint8_t value10;
    uint8_t value11;
    uint8_t value12;
    uint8_t value13;
    uint8_t value14;
    System::ArrayOf<int32_t>* values;

    // Every number 0, values a new array of 10 zeros.
    void Init(int32_t ignored);
    // Every scalar, and a new array of 10 holding the first (up to) 10 of values.
    MapSequenceStepEntry Copy() const;

    static void RegisterClass(Runtime::ClassBuilder<MapSequenceStepEntry>& builder);
};

struct MapSequence
{
    uint16_t value1;
    uint16_t id;
    System::ArrayOf<MapSequenceStepEntry>* steps;

    MapSequence() = default;
    // value1, id and copies of the row's first stepCount steps.
    explicit MapSequence(const struct MapSequenceRow& row);
    // value1, id and one step per object, in list order: a copy of what the object (an
    // IMapSequenceStepSource) converts itself to. A null list or object raises
    // NullReferenceException, an object of another class InvalidCastException.
    MapSequence(uint16_t value1, uint16_t id, System::Collections::Generic::List<System::Object*>* sources);

    static void RegisterClass(Runtime::ClassBuilder<MapSequence>& builder);
};

struct MapSequenceRow
{
    static constexpr int32_t kStepSlots = 30;

    uint16_t value1;
    uint16_t id;
    int32_t stepCount;
    System::ArrayOf<MapSequenceStepEntry>* steps;

    MapSequenceRow() = default;
    // value1, id, the count of the sequence's steps (at most 30) and 30 slots: copies of those
    // steps, then steps after Init.
    explicit MapSequenceRow(const MapSequence& sequence);

    static void RegisterClass(Runtime::ClassBuilder<MapSequenceRow>& builder);
};
