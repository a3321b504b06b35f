// StatusEffectState: a status effect on a fighting unit: a copy of its StatusEffectRow and the
// battle code's values beside it. StatusEffectSnapshot: a copy of a status-effect row with the
// values the feature code lists it with. Plain values.
#pragma once

#include "game/data/records/BattleAttrEntry.h"
#include "game/data/records/StatusEffectRow.h"
#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct StatusEffectState
{
    StatusEffectRow row;
    uint16_t wordA;
    uint8_t index;
    uint8_t byteA;
    BattleIntPairEntry pair;
    int32_t intA;

    // The row copy cleared and every other field 0.
    void Clear();

    static void RegisterClass(Runtime::ClassBuilder<StatusEffectState>& builder);
};

struct StatusEffectSnapshot
{
    StatusEffectRow row;
    int64_t refA;
    int32_t intA;
    int32_t intB;

    static void RegisterClass(Runtime::ClassBuilder<StatusEffectSnapshot>& builder);
};
