#include "game/features/entries/UnitLevelCost.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/features/entries/EntryListMgr.h"

#include <vector>

UnitLevelCost UnitLevelCost::At(uint16_t level)
{
    UnitLevelCost cost;
    cost.a = EntryRuleTables::get_Instance()->GetLevelRecord(level).requiredAmount;
    cost.b = static_cast<int64_t>(level) * EntryListMgr::get_Instance()->GetPerLevelPrice();
    return cost;
}

void UnitLevelCost::Range(uint16_t from, uint16_t to, UnitLevelCost* costs)
{
    if (to <= from)
        return;
    std::vector<int64_t> amounts(static_cast<size_t>(to - from));
    EntryRuleTables::get_Instance()->CopyLevelAmounts(from, to, amounts.data());
    const int64_t price = EntryListMgr::get_Instance()->GetPerLevelPrice();
    for (int32_t level = from; level < to; ++level)
        costs[level - from] = UnitLevelCost{amounts[static_cast<size_t>(level - from)], level * price};
}

int64_t UnitLevelCost::HeldA()
{
    return PlayerDataMgr::get_Instance()->GetResourceAmount(kResourceA);
}

int64_t UnitLevelCost::HeldB()
{
    return PlayerDataMgr::get_Instance()->GetResourceAmount(kResourceB);
}
