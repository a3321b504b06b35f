#include "game/features/timedrewards/TimedRewardMgr.h"

// The timed rewards' manager.
void RegisterTimedrewards()
{
    RegisterTimedRewardClasses();
}
