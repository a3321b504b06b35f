/*
 * Keeps an entry count and a selected index that is either -1 or below the count.
 */
#include "game/features/selection/SelectionMgr.h"

#include "platform/runtime/ClassBuilder.h"

void SelectionMgr::SetCount(int32_t value)
{
    count = value < 0 ? 0 : value;
    // With index 4 selected, a count of 5 keeps it and 4 drops it.
    if (current >= count)
        current = -1;
}

void SelectionMgr::Select(int32_t index)
{
    if (index != current && index >= 0 && index < count)
        current = index;
}

void SelectionMgr::RegisterClass(Runtime::ClassBuilder<SelectionMgr>& builder)
{
    builder.Field("count", &SelectionMgr::count);
    builder.Field("current", &SelectionMgr::current);
}
