// Records that game-rule code and the world presentation build: RowRefInfo (two values and a
// copy of an item pack row), DoubleBlockInfo (a kind, two values, two owned-entry views and a
// word) and EventPayloadInfo (the payload of the tracked character's move event: a number, the
// position at the previous such event and the current position). Plain values.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/data/records/ItemPackRow.h"
#include "game/data/records/OwnedEntryView.h"
#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct RowRefInfo
{
    uint32_t value1;
    uint32_t value2;
    ItemPackRow row;

    // Every field 0, the row a zeroed row (its items null).
    void Init(int32_t ignored) { *this = RowRefInfo{}; }

    static void RegisterClass(Runtime::ClassBuilder<RowRefInfo>& builder);
};

struct DoubleBlockInfo
{
    uint8_t kind;
    uint32_t value2;
    uint32_t value3;
    OwnedEntryView first;
    OwnedEntryView second;
    uint16_t value6;

    // Every field 0, both views zeroed records.
    void Init(int32_t ignored) { *this = DoubleBlockInfo{}; }
    // kind, value2, value3 and value6 0; Clear of both views in place.
    void Reset();

    static void RegisterClass(Runtime::ClassBuilder<DoubleBlockInfo>& builder);
};

struct EventPayloadInfo
{
    int32_t value1;
    NuvraEngine::Vector3 first;
    NuvraEngine::Vector3 second;

    static void RegisterClass(Runtime::ClassBuilder<EventPayloadInfo>& builder);
};
