#include "game/features/timedrewards/TimedRewardMgr.h"
#include "game/framework/SessionResetList.h"

namespace
{
void ResetTimedRewards()
{
    if (TimedRewardMgr::HasInstance())
        TimedRewardMgr::get_Instance()->Reset();
}
} // namespace

// The timed rewards' manager.
void RegisterTimedrewards()
{
    RegisterTimedRewardClasses();
    AddSessionResetStep({"TimedRewardMgr::Reset", &ResetTimedRewards, 17});
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterTimedrewardsHandlers()
{
    TimedRewardMgr::RegisterHandlers();
}
