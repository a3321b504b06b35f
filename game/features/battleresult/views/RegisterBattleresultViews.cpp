#include "game/features/battleresult/views/BattleResultWindow.h"

// The battle result window's classes.
void RegisterBattleresultViews()
{
    RegisterBattleResultWindowClasses();
}
