#include "game/features/challenges/BattleStageMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/tables/StageRules.h"

bool BattleStageMgr::IsStageOpen(uint32_t id)
{
    return DataMgr::HasInstance() && StageRules::IsOpen(*DataMgr::get_Instance(), id);
}
