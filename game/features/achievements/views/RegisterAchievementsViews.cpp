#include "game/features/achievements/views/Window36.h"

// Window 36's classes (its panels' list items, tab buttons and clicks).
void RegisterAchievementsViews()
{
    RegisterWindow36Classes();
}
