#include "game/features/rewards/views/RewardListWindow.h"

// The reward list's window.
void RegisterRewardsViews()
{
    RegisterRewardListWindowClasses();
}
