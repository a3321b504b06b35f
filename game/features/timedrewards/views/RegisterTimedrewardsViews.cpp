#include "game/features/timedrewards/views/TimedRewardWindow.h"

// The timed rewards' window.
void RegisterTimedrewardsViews()
{
    RegisterTimedRewardWindowClasses();
}
