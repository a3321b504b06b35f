#include "game/features/challenges/ChallengeMgr.h"
#include "game/features/challenges/RepeatRunMgr.h"

// The challenges managers' classes.
void RegisterChallenges()
{
    RegisterChallengeClasses();
    RegisterRepeatRunClasses();
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterChallengesHandlers()
{
    ChallengeMgr::RegisterHandlers();
}
