#include "game/features/challenges/ChallengeMgr.h"
#include "game/features/challenges/RepeatRunMgr.h"

// The challenges managers' classes.
void RegisterChallenges()
{
    RegisterChallengeClasses();
    RegisterRepeatRunClasses();
}
