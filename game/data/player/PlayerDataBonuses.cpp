// PlayerDataMgr: the role collection's share of a unit's attribute inputs, the progress bonus of
// the collection score and the unit bonus of the collection's entries.
#include "game/data/player/PlayerDataMgr.h"

#include "game/data/AttributeCalc.h"
#include "game/data/DataMgr.h"
#include "game/data/DataMgrCollections.h"

namespace
{
// Every bonus of the list (null: none) through the attribute adder.
void AddCollectionBonuses(const System::ArrayOf<AttributeBonusEntry>* bonuses, AttributeBonus& block)
{
    for (int32_t i = 0; bonuses != nullptr && i < bonuses->GetLength(); ++i)
        AttributeCalc::AddToBonus(bonuses->At(i).attribute, bonuses->At(i).value, block);
}
} // namespace

AttributeBonus PlayerDataMgr::ComputeProgressBonus()
{
    AttributeBonus block = EmptyAttributeBlock();
    auto* steps = DataMgr::get_Instance()->GetTotalBonusTable();
    if (!HasCollectionSource() || steps == nullptr)
        return block;
    const uint16_t score = s_Collection.score();
    for (auto& pair : *steps)
        if (pair.value.threshold != 0 && pair.value.threshold <= score)
            AddCollectionBonuses(pair.value.bonuses, block);
    return block;
}

AttributeBonus PlayerDataMgr::ComputeUnitBonus(uint16_t unitId, uint8_t classKey)
{
    AttributeBonus block = EmptyAttributeBlock();
    if (!HasCollectionSource())
        return block;
    DataMgr* data = DataMgr::get_Instance();
    if (auto* sets = data->GetBonusSetTable())
    {
        for (auto& pair : *sets)
        {
            const BonusSetRow& set = pair.value;
            if (set.id == 0 || set.characterId != unitId || !s_Collection.isActive(set.id))
                continue;
            const int32_t reached = s_Collection.reachedStages(set.id);
            for (int32_t j = 0; set.stages != nullptr && j < set.stages->GetLength() && j < reached; ++j)
                AddCollectionBonuses(set.stages->At(j).bonuses, block);
        }
    }
    if (auto* effects = data->GetBonusEffectTable())
    {
        const int32_t owned = s_Collection.ownedCount();
        for (int32_t i = 0; i < owned; ++i)
        {
            const uint8_t entry = s_Collection.ownedAt(i);
            BonusEffectRow effect{};
            if (entry == 0 || !effects->TryGetValue(entry, effect))
                continue;
            if (effect.kind == classKey || effect.kind == kEveryClass)
                AddCollectionBonuses(effect.bonuses, block);
        }
    }
    return block;
}

uint8_t PlayerDataMgr::GetUnitClassKey(uint16_t unitId)
{
    CharacterRow unit{};
    auto* units = DataMgr::get_Instance()->GetCharacterTable();
    return units != nullptr && units->TryGetValue(unitId, unit) ? unit.colorIndex : 0;
}
