/*
 * Works out what the next level of a unit costs and how much the player holds. One amount is
 * looked up in the level records and the other is computed from the entry list's price; nothing is
 * cached, so each call reads the current values.
 */
#include "game/features/entries/UnitLevelCost.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/features/entries/EntryListMgr.h"

UnitLevelCost UnitLevelCost::At(uint16_t level)
{
    UnitLevelCost cost;
    cost.a = EntryRuleTables::get_Instance()->GetLevelRecord(level).requiredAmount;
    // At a price of 20 per level, level 30 costs 600.
    cost.b = static_cast<int64_t>(level) * PricePerLevel();
    return cost;
}

void UnitLevelCost::RangeA(uint16_t from, uint16_t to, int64_t* amountsA)
{
    EntryRuleTables::get_Instance()->CopyLevelAmounts(from, to, amountsA);
}

int64_t UnitLevelCost::PricePerLevel()
{
    return EntryListMgr::get_Instance()->GetPerLevelPrice();
}

int64_t UnitLevelCost::HeldA()
{
    return PlayerDataMgr::get_Instance()->GetResourceAmount(kResourceA);
}

int64_t UnitLevelCost::HeldB()
{
    return PlayerDataMgr::get_Instance()->GetResourceAmount(kResourceB);
}
