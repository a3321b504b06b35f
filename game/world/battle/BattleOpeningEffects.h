// BattleOpeningEffects: the opening's effects as scene effects on the battle window (or the
// scene), their end carried to the opening routine. An effect the data does not hold (its load
// gives no prefab) ends at once: it is logged once and remembered, so later openings do not
// play it again and go on at once. Main thread.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

class BattleOpeningEffectEnd;
class FxHandle;

class BattleOpeningEffectWatch final : public System::Object
{
public:
    BattleOpeningEffectWatch() {}

    // The opening routine's effect player: false when the effect is known to be missing.
    static bool Play(int32_t kind, uint16_t id, int32_t layer, BattleOpeningEffectEnd* onEnd);
    static bool IsMissing(int32_t kind, uint16_t id);
    // Forgets the missing effects (new data).
    static void ForgetMissing();

    // The scene effect's end: a missing one is logged and remembered, then the routine hears.
    void Ended(FxHandle* fx);

    static void RegisterClass(Runtime::ClassBuilder<BattleOpeningEffectWatch>& builder);

    BattleOpeningEffectEnd* onEnd = nullptr;
    int32_t kind = 0;
    uint16_t id = 0;
};
