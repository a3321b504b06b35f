/*
 * Casts the manager's battle window to IBattleView; a null manager yields null.
 */
#include "game/features/battle/BattleView.h"

#include "game/features/battle/rules/BattleMgr.h"
#include "game/ui/WindowBase.h"

IBattleView* BattleViewOf(BattleMgr* mgr)
{
    return mgr == nullptr ? nullptr : dynamic_cast<IBattleView*>(mgr->GetBattleWindow());
}
