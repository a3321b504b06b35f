#include "game/features/boards/views/RewardPreviewWindow.h"

// The boards' reward preview window.
void RegisterBoardsViews()
{
    RegisterRewardPreviewWindowClasses();
}
