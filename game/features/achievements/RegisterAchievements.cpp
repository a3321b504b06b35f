#include "game/features/achievements/AchievementHandlers.h"
#include "game/features/achievements/AchievementMgr.h"
#include "game/framework/SessionResetList.h"

namespace
{
// The progress state of the player who left: the next login queries it again (lists, titles and
// dots stay).
void ResetAchievementState()
{
    if (AchievementMgr::HasInstance())
        AchievementMgr::get_Instance()->ResetState();
}
} // namespace

// The achievements managers' classes, and their step of the logout reset.
void RegisterAchievements()
{
    RegisterAchievementClasses();
    AddSessionResetStep({"AchievementMgr::ResetState", &ResetAchievementState});
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterAchievementsHandlers()
{
    AchievementHandlers::Register();
}
