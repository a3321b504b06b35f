// PlayerDataMgr: each unit's attribute inputs and the derived values the attribute calculation
// makes of them.
#include "game/data/player/PlayerDataMgr.h"

#include "game/data/AttributeCalc.h"
#include "game/data/records/ShortPairRecord.h"
#include "game/data/tables/ItemRow.h"

#include <algorithm>
#include <iterator>

namespace
{
bool StatsSlotInRange(int32_t slot)
{
    return slot >= 0 && slot < PlayerRowTable::kMaxRows;
}

// Skill i of a unit other than the main unit counts below 2, from 2 to 4 when the star rank - 2
// reaches it, and always above a star rank of 5.
bool SkillCountsForRank(int32_t i, int32_t rank)
{
    // At rank 4 skills 0 to 2 count, at rank 5 skills 0 to 3, and from rank 6 all of them.
    return i < 2 || (i <= 4 && rank - 2 >= i) || rank > 5;
}

// An item row as the calculation reads a worn item: its id, its two values, its non-empty slots
// as (attribute code, value) gems, byte E as its level and the first data byte as its factor.
ItemRecord WornItemRecord(const PlayerRowRecord& row)
{
    ItemRecord item{};
    item.itemId = row.id;
    if (row.id == 0)
        return item;
    item.values = System::ArrayOf<uint16_t>::New(PlayerRowRecord::kPairCount);
    for (int32_t i = 0; i < PlayerRowRecord::kPairCount; ++i)
        item.values->At(i) = row.pair[i];
    // Counted first so that the array has the exact size. Filled slots are then packed in order:
    // first codes 5, 0 and 9 give two gems, at 0 and 1.
    int32_t gems = 0;
    for (const PlayerRowSlot& slot : row.slots)
        gems += slot.first != 0 ? 1 : 0;
    item.gems = System::ArrayOf<AttributeBonusEntry>::New(gems);
    int32_t next = 0;
    for (const PlayerRowSlot& slot : row.slots)
        if (slot.first != 0)
            item.gems->At(next++) = AttributeBonusEntry{static_cast<uint8_t>(slot.first), slot.second};
    item.level = row.byteE;
    item.factorIndex = row.data[0];
    return item;
}
} // namespace

// Gathers the inputs of the calculation without changing the player. The worn items come from the
// equip slots in the unit's stored stats, so those must be up to date before the call.
UnitAttributes PlayerDataMgr::ComputeUnitAttributes(int32_t slot, const FormationRow& formation) const
{
    const PlayerRow row = GetUnitRow(slot);
    if (row.dataId == 0)
        return UnitAttributes{};
    UnitAttributes attributes = UnitAttributes::Fresh();
    const UnitStats stats = GetUnitStats(slot);
    // An equip slot of -1 is empty and gives a blank row; other values index the item rows.
    for (int32_t i = 0; i < UnitAttributes::kEquipCount; ++i)
        attributes.equippedItems[i] = stats.equipSlots[i] == -1 ? PlayerRowRecord{} : GetItemRowAt(stats.equipSlots[i]);
    if (row.inFormation == 1)
    {
        // Here -1 means no formation item. The cast reads other negative values as high row
        // numbers, -2 as 65534, and GetItemRowAt answers with a blank row if that lies outside the
        // bag.
        if (formation.value != -1)
            attributes.formationItem = GetItemRowAt(static_cast<uint16_t>(formation.value));
        for (const PlacementEntry& entry : formation.entries)
            if (entry.rowIndex == slot)
                attributes.gridPosition = entry.cell;
    }
    attributes.globalBonus = ComputeGlobalBonus();
    // Slot 0 is the main unit. Other units keep the talent bonuses that Fresh gave them.
    if (slot == 0)
        ComputeMainTalentBonus(attributes.talentBonusLow, attributes.talentBonusHigh);
    attributes.skillLevelTotal = SumSkillLevels(slot != 0, row);
    // Without a collection source, these two bonuses also stay as Fresh set them.
    if (HasCollectionSource())
    {
        attributes.progressBonus = ComputeProgressBonus();
        attributes.unitBonus = ComputeUnitBonus(row.dataId, GetUnitClassKey(row.dataId));
    }
    attributes.supportBonus = ComputeSupportBonus(slot, formation);
    return attributes;
}

UnitRecord PlayerDataMgr::ToUnitRecord(int32_t slot, const PlayerRow& row, uint8_t kind)
{
    UnitRecord unit{};
    unit.id = row.dataId;
    unit.kind = kind;
    unit.grade = row.StarRank();
    unit.level = row.Level();
    int32_t count = 0;
    // This condition must stay identical to the one in the filling loop below, or the array would
    // overflow or keep unused entries. Slot 0 skips the rank rule: with five keyed pairs at rank 4
    // it gets five skills, another unit three.
    for (int32_t i = 0; i < PlayerRow::kPairCount; ++i)
        count += (slot == 0 || SkillCountsForRank(i, row.StarRank())) && row.pairs[i].key != 0 ? 1 : 0;
    unit.skills = System::ArrayOf<ShortPairEntry>::New(count);
    int32_t next = 0;
    for (int32_t i = 0; i < PlayerRow::kPairCount; ++i)
        if ((slot == 0 || SkillCountsForRank(i, row.StarRank())) && row.pairs[i].key != 0)
            unit.skills->At(next++) = ShortPairEntry{row.pairs[i].key, row.pairs[i].amount};
    unit.ownPoints = {row.valuesA[0], row.valuesA[1], row.valuesA[2], row.valuesA[3], row.valuesA[4]};
    unit.stage = row.tail[0];
    return unit;
}

UnitSources PlayerDataMgr::ToUnitSources(const UnitAttributes& attributes)
{
    UnitSources sources{};
    // Must come before the loop, which writes into the equipment list straight away.
    sources.Init(0);
    for (int32_t i = 0; i < UnitAttributes::kEquipCount; ++i)
        sources.equipment->At(i) = WornItemRecord(attributes.equippedItems[i]);
    sources.block0 = attributes.globalBonus;
    sources.block1 = attributes.talentBonusLow;
    sources.block2 = attributes.talentBonusHigh;
    sources.block3 = attributes.progressBonus;
    sources.block4 = attributes.unitBonus;
    sources.block5 = attributes.spareBonus;
    sources.block6 = attributes.supportBonus;
    sources.special = WornItemRecord(attributes.formationItem);
    sources.position = attributes.gridPosition;
    sources.combatPowerAddend = attributes.skillLevelTotal;
    return sources;
}

UnitStats PlayerDataMgr::CombineUnitStats(const UnitStats& old, int32_t slot, const PlayerRow& row,
                                          const UnitAttributes& attributes)
{
    // Starting from the old stats carries over what the calculation doesn't set, such as the equip
    // slots and flags.
    UnitStats stats = old;
    const UnitSources sources = ToUnitSources(attributes);
    // The equipment step walks the final record's list: the sources' own (as they are made
    // together).
    FinalAttributes start{};
    // The unlock mask is carried over by hand, as the calculation starts from an otherwise empty
    // record.
    start.unlockMask = old.values.unlockMask;
    start.equipment = sources.equipment;
    stats.values = AttributeCalc::Calculate(ToUnitRecord(slot, row, 1), start, sources);
    // The list belongs to this one calculation, so the stored stats must not keep pointing to it.
    stats.values.equipment = nullptr;
    stats.power = stats.values.combatPower;
    return stats;
}

void PlayerDataMgr::RefreshUnit(int32_t slot)
{
    if (!StatsSlotInRange(slot))
        return;
    // Must precede the calculation, which reads the worn items through these slots. It also runs
    // for an empty unit, whose other stats are then left alone.
    RebuildEquipSlots(slot);
    const PlayerRow row = GetUnitRow(slot);
    if (row.dataId == 0)
        return;
    unitStats[slot] = CombineUnitStats(unitStats[slot], slot, row, ComputeUnitAttributesCurrent(slot));
}

// Trusts the equip slots as they stand and doesn't rebuild them, so a caller that has changed
// equipment must do that first, as RecomputeAndReportPower does.
void PlayerDataMgr::RecomputeAllUnits()
{
    if (!ready)
        return;
    for (int32_t slot = 0; slot < unitCount && slot < PlayerRowTable::kMaxRows; ++slot)
    {
        const PlayerRow row = GetUnitRow(slot);
        if (row.dataId != 0)
            unitStats[slot] = CombineUnitStats(unitStats[slot], slot, row, ComputeUnitAttributesCurrent(slot));
    }
}

void PlayerDataMgr::RecomputeFormationUnits()
{
    if (!ready)
        return;
    for (const PlacementEntry& entry : GetFormation(currentFormation).entries)
        if (entry.rowIndex != PlayerRowTable::kNoRow && HasUnit(entry.rowIndex))
            RefreshUnit(entry.rowIndex);
}

void PlayerDataMgr::RecomputeAndReportPower()
{
    if (!ready)
        return;
    for (int32_t slot = 0; slot < PlayerRowTable::kMaxRows; ++slot)
        RebuildEquipSlots(slot);
    // Taken after the slots are rebuilt but before any value is recalculated, so it is still the
    // old power. The listener is called once for the whole pass, and not at all if the total is
    // unchanged.
    const int32_t before = GetFormationPower();
    RecomputeAllUnits();
    const int32_t after = GetFormationPower();
    if (before != after && s_PowerListener != nullptr)
        s_PowerListener(before, after);
}

// Nothing is stored. The given row supplies level, rank, skills and points, while items and
// bonuses still come from the slot's own data.
UnitStats PlayerDataMgr::PreviewUnitStats(int32_t slot, const PlayerRow& row) const
{
    return CombineUnitStats(GetUnitStats(slot), slot, row, ComputeUnitAttributesCurrent(slot));
}

bool PlayerDataMgr::RecomputeUnitPart(int32_t slot, int32_t part)
{
    (void)part;
    const PlayerRow row = GetUnitRow(slot);
    if (row.dataId == 0)
        return false;
    UnitStats& stats = unitStats[slot];
    // A fresh formation is passed instead of the current one, so its item and placements don't
    // enter this calculation.
    UnitAttributes attributes = ComputeUnitAttributes(slot, FormationRow::Fresh());
    const UnitSources sources = ToUnitSources(attributes);
    // Works on a copy of the stored values, which the partial calculation updates in place; they
    // are written back once the temporary equipment list is detached.
    FinalAttributes values = stats.values;
    values.equipment = sources.equipment;
    AttributeCalc::CalculatePartial(ToUnitRecord(slot, row, 0), values, sources);
    values.equipment = nullptr;
    // The values follow the equipment; the power stays the full combination's.
    stats.values = values;
    return true;
}

System::ArrayOf<PlayerRowRecord>* PlayerDataMgr::GetItemsOfSlots(const System::ArrayOf<int16_t>* indices) const
{
    System::ArrayOf<PlayerRowRecord>* rows = System::ArrayOf<PlayerRowRecord>::New(UnitStats::kEquipSlotCount);
    // The result has kEquipSlotCount rows whatever the input: a null or short list and entries of
    // -1 leave default rows, and extra indices are ignored.
    const int32_t count = indices == nullptr ? 0 : std::min(indices->GetLength(), UnitStats::kEquipSlotCount);
    for (int32_t i = 0; i < count; ++i)
        if (indices->Data()[i] != -1)
            rows->At(i) = GetItemRowAt(indices->Data()[i]);
    return rows;
}

int32_t PlayerDataMgr::GetMainEquipDisplayValue() const
{
    const UnitAttributes attributes = ComputeUnitAttributesCurrent(0);
    const int32_t v = attributes.equippedItems[5].pair[0];
    // At most one 1000 is taken off before the division drops the last digit: 1257 gives 257 / 10
    // = 25, and 870 gives 87.
    return (v >= 1000 ? v - 1000 : v) / 10;
}

void PlayerDataMgr::ResetStatsFlags()
{
    // Clears the flags of each unit slot, used or not; values, power and equip slots stay.
    for (UnitStats& stats : unitStats)
        std::fill(std::begin(stats.flags), std::end(stats.flags), false);
}
