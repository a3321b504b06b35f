#include "game/features/achievements/views/AchievementPanel.h"
#include "game/features/achievements/views/Window36.h"

// Window 36's classes (its panels' list items, tab buttons and clicks) and its mode-0 panel, the
// achievements'.
void RegisterAchievementsViews()
{
    RegisterWindow36Classes();
    InstallAchievementPanel();
}
