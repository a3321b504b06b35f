/*
 * Forwards other features' battle calls to the battle manager singleton.
 */
#include "game/features/battle/BattleRequests.h"

#include "game/features/battle/rules/BattleMgr.h"

void BattleRequests::SendBattleRequest(uint32_t stageId)
{
    BattleMgr::get_Instance()->SendBattleRequest(stageId);
}

void BattleRequests::SendBattleResult()
{
    // With a null manager, the result is silently dropped.
    if (BattleMgr* battle = BattleMgr::get_Instance())
        battle->SendBattleResult();
}
