// ActorRow: one actor of the actor table, keyed by id: its name text id, parameter, model
// (ModelRow id), scale in percent, size, two spawn times and two dialogue times in
// milliseconds, and an effect id and code, among values the client passes on. A plain value; a
// zero row stands for a missing actor.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct ActorRow
{
    uint16_t id;
    uint32_t nameText;
    uint32_t value3;
    uint16_t param;
    uint16_t modelId;
    uint16_t scalePercent;
    uint8_t size;
    int32_t timeBMs;
    int32_t timeAMs;
    uint8_t value10;
    uint16_t effectId;
    int32_t dialogTimeAMs;
    int32_t dialogTimeBMs;
    int32_t value14;
    uint8_t effectCode;
    uint8_t value16;

    void Clear() { *this = ActorRow{}; }
    // nameText, value3.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const ActorRow&) const = default;
    bool Equals(const ActorRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<ActorRow>& builder);
};
