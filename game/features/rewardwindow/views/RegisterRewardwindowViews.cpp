#include "game/features/rewardwindow/views/RewardWindow.h"

// The reward window (window 6).
void RegisterRewardwindowViews()
{
    RegisterRewardWindowClasses();
}
