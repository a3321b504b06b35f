#include "game/features/boards/views/LeaderboardWindow.h"
#include "game/features/boards/views/OptionRowA.h"
#include "game/features/boards/views/RewardPreviewWindow.h"

// The boards' reward preview window and option rows.
void RegisterBoardsViews()
{
    RegisterRewardPreviewWindowClasses();
    RegisterOptionRowAClasses();
    RegisterLeaderboardWindowClasses();
}
