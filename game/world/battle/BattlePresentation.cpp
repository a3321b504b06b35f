/*
 * Keeps the last accepted mode with its time; a refused mode leaves all three fields alone, while
 * setting the same mode again still raises the change count.
 */
#include "game/world/battle/BattlePresentation.h"

#include "platform/runtime/ClassBuilder.h"

bool BattlePresentation::SetMode(int32_t value, int32_t durationMs)
{
    if (value < kFirstMode || value > kLastMode)
        return false;
    mode = value;
    modeDurationMs = durationMs > 0 ? durationMs : 0;
    ++modeChanges;
    return true;
}

void BattlePresentation::RegisterClass(Runtime::ClassBuilder<BattlePresentation>& builder)
{
    builder.Field("mode", &BattlePresentation::mode);
    builder.Field("modeDurationMs", &BattlePresentation::modeDurationMs);
    builder.Field("modeChanges", &BattlePresentation::modeChanges);
}
