#include "game/features/common/views/ItemRewardCells.h"
#include "game/features/common/views/WindowListItemClasses.h"

// The shared list rows of the windows' lists, and the item and reward cells they are drawn with.
void RegisterCommonViews()
{
    RegisterWindowListItemClasses();
    RegisterItemRewardCellClasses();
}
