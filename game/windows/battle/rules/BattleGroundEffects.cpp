/*
 * Registers the battle ground's anchors and its two completion flags as named fields with the
 * runtime's class builder; nothing else happens here.
 */
#include "game/windows/battle/rules/BattleGroundEffects.h"

#include "game/windows/battle/rules/BattleSlotAnchors.h"
#include "platform/runtime/ClassBuilder.h"

void BattleGroundEffects::RegisterClass(Runtime::ClassBuilder<BattleGroundEffects>& builder)
{
    builder.Field("anchors", &BattleGroundEffects::anchors);
    builder.Field("loaded", &BattleGroundEffects::loaded);
    builder.Field("slideDone", &BattleGroundEffects::slideDone);
}
