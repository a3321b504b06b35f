#include "game/features/common/views/ItemRewardCells.h"

// The item and reward cells the windows' lists are drawn with.
void RegisterCommonViews()
{
    RegisterItemRewardCellClasses();
}
