#include "game/features/battleresult/BattleResultMgr.h"

// The battle result's manager.
void RegisterBattleresult()
{
    RegisterBattleResultClasses();
}
