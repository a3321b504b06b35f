#include "game/features/achievements/AchievementHandlers.h"
#include "game/features/achievements/AchievementMgr.h"

// The achievements managers' classes.
void RegisterAchievements()
{
    RegisterAchievementClasses();
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterAchievementsHandlers()
{
    AchievementHandlers::Register();
}
