#include "game/features/achievements/AchievementMgr.h"

// The achievements managers' classes.
void RegisterAchievements()
{
    RegisterAchievementClasses();
}
