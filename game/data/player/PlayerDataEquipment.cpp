// PlayerDataMgr: the items the units wear, their equipment tables and the formation power.
#include "game/data/player/PlayerDataMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"

namespace
{
// Guards direct indexing of unitStats, which has kMaxRows elements: -1 and kMaxRows itself are
// both refused.
bool InSlots(int32_t slot)
{
    return slot >= 0 && slot < PlayerRowTable::kMaxRows;
}

// Id 0 is an empty item row and gives kind 0 without a table lookup. EquipSlotOfKind answers -1
// for that kind, so a rebuild skips it.
uint8_t KindOf(uint16_t itemId)
{
    return itemId == 0 ? 0 : DataMgr::get_Instance()->GetItem(itemId).type;
}
} // namespace

UnitStats PlayerDataMgr::GetUnitStats(int32_t slot) const
{
    return InSlots(slot) ? unitStats[slot] : UnitStats{};
}

void PlayerDataMgr::StoreUnitStats(int32_t slot, const UnitStats& stats)
{
    if (InSlots(slot) && HasUnit(slot))
        unitStats[slot] = stats;
}

void PlayerDataMgr::ResetUnitStats(int32_t slot)
{
    if (InSlots(slot))
        unitStats[slot] = UnitStats{};
}

void PlayerDataMgr::AllocateUnitStats()
{
    for (UnitStats& stats : unitStats)
        stats = UnitStats{};
}

int32_t PlayerDataMgr::EquipSlotOfKind(uint8_t kind, bool slot6Taken)
{
    if (kind >= 101 && kind <= 109)
        return 0;
    switch (kind)
    {
    case 110: return 1;
    case 111: return 2;
    case 112: return 3;
    case 113: return 4;
    case 115: return 5;
    case 114: return slot6Taken ? 7 : 6;
    default: return -1;
    }
}

int32_t PlayerDataMgr::SingleEquipSlotOfKind(uint8_t kind)
{
    if (kind == 114)
        return 6;
    // Turns the -1 of an unlisted kind into slot 0, so the result can index equipSlots unchecked:
    // kind 113 gives 4, kind 120 gives -1 and then 0.
    const int32_t slot = EquipSlotOfKind(kind, false);
    return slot < 0 ? 0 : slot;
}

void PlayerDataMgr::RebuildEquipSlots(int32_t slot)
{
    if (!InSlots(slot))
        return;
    UnitStats& stats = unitStats[slot];
    // Bonus and entries are cleared before the scan because the loop adds to the one and tests the
    // other: a stale entry 6 would send the first kind 114 item to slot 7.
    stats.equipBonus = 0;
    for (int16_t& entry : stats.equipSlots)
        entry = -1;
    for (int32_t index = 0; index < GetItemRowCount(); ++index)
    {
        const PlayerRowRecord item = GetItemRowAt(index);
        if (item.id == 0 || item.Owner() != slot)
            continue;
        // The first worn item of kind 114 finds entry 6 at -1 and takes it, and the second goes to
        // 7. For other kinds a later item replaces an earlier one in the same slot.
        const int32_t equip = EquipSlotOfKind(KindOf(item.id), stats.equipSlots[6] != -1);
        if (equip < 0)
            continue;
        stats.equipSlots[equip] = static_cast<int16_t>(index);
        // The sum is kept to 8 bits, so 250 plus 10 is stored as 4.
        stats.equipBonus = static_cast<uint8_t>(stats.equipBonus + item.BonusByte());
    }
    // A unit's values follow its new equipment (an empty slot keeps only the table).
    RecomputeUnitPart(slot, 0);
}

void PlayerDataMgr::RebuildAllEquipSlots()
{
    if (!ready)
        return;
    for (int32_t slot = 0; slot < PlayerRowTable::kMaxRows; ++slot)
        RebuildEquipSlots(slot);
}

void PlayerDataMgr::EquipItem(int32_t itemIndex, int32_t slot)
{
    if (!InSlots(slot))
        return;
    const PlayerRowRecord item = GetItemRowAt(itemIndex);
    // Sets this one table entry and leaves equipBonus as it was; the rebuild inside RefreshUnit
    // sums the bonus again.
    unitStats[slot].equipSlots[SingleEquipSlotOfKind(KindOf(item.id))] = static_cast<int16_t>(itemIndex);
    // A unit's values follow (its table then comes again from the items' owners).
    if (RecomputeUnitPart(slot, 2))
    {
        RecomputeUnitPart(slot, 8);
        RefreshUnit(slot);
    }
}

int32_t PlayerDataMgr::GetFormationPower() const
{
    // Slot -1 names no unit, so the members count with their stored power and the empty stats are
    // not used.
    return GetFormationPowerWith(-1, UnitStats{});
}

int32_t PlayerDataMgr::GetFormationPowerWith(int32_t slot, const UnitStats& stats) const
{
    int32_t power = 0;
    for (const PlacementEntry& entry : GetFormation(currentFormation).entries)
    {
        if (entry.rowIndex == PlayerRowTable::kNoRow)
            continue;
        // Tested before HasUnit, so a preview counts even for a slot that holds no unit yet. With
        // stored powers 100 and 200 and a preview of 250 for the second unit, the result is 350.
        if (entry.rowIndex == slot)
            power += stats.power;
        else if (HasUnit(entry.rowIndex))
            power += GetUnitStats(entry.rowIndex).power;
    }
    return power;
}
