#include "game/features/challenges/views/ChallengeWindow.h"
#include "game/features/challenges/views/StageMapWindow.h"

// The challenges views' windows, panels and cells.
void RegisterChallengesViews()
{
    RegisterStageWindowClasses();
    RegisterChallengeWindowClasses();
}
