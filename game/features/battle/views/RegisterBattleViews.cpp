#include "game/features/battle/views/BattleWindow.h"

// The battle window, its unit cards, markers and slot indicators, and their hooks onto the battle.
void RegisterBattleViews()
{
    RegisterBattleViewClasses();
}
