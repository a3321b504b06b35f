/*
 * Stores and reads one level byte per index with the same range check; a refused read leaves the
 * caller's level untouched, so test the result first.
 */
#include "game/features/items/QualityLevelMgr.h"

#include "platform/runtime/ClassBuilder.h"

bool QualityLevelMgr::SetLevel(int32_t index, uint8_t level)
{
    if (index < 0 || index >= kEntryCount)
        return false;
    levels[index] = level;
    return true;
}

bool QualityLevelMgr::TryGetLevel(int32_t index, uint8_t& level) const
{
    if (index < 0 || index >= kEntryCount)
        return false;
    level = levels[index];
    return true;
}

void QualityLevelMgr::RegisterClass(Runtime::ClassBuilder<QualityLevelMgr>&)
{
}
