// PlayerDataMgr: the unit roster and the formations.
#include "game/data/player/PlayerDataMgr.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/data/DataMgr.h"
#include "game/data/DataMgrCollections.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// Guards the slot writers below: for a slot outside 0 to 99 it logs a warning and the caller
// returns with nothing changed. CopyUnit makes its own test and stays silent.
bool SlotInTable(int32_t slot)
{
    if (slot >= 0 && slot < PlayerRowTable::kMaxRows)
        return true;
    NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
        ("Player data: unit slot " + std::to_string(slot) + " lies outside the 100 slots; skipped.").c_str()));
    return false;
}
} // namespace

uint16_t PlayerDataMgr::CountOccupiedUnits() const
{
    uint16_t count = 0;
    for (int32_t slot = 0; slot < PlayerRowTable::kMaxRows; ++slot)
        if (HasUnit(slot))
            ++count;
    return count;
}

// Counts first and fills second, because the array gets its length when it is made. Key 0 is the
// mark of an empty row, so it leaves the count at 0 and the result is an array of no elements.
System::ArrayOf<PlayerRow>* PlayerDataMgr::GetRowsWithKey(uint16_t key) const
{
    int32_t count = 0;
    for (int32_t slot = 0; slot < PlayerRowTable::kMaxRows; ++slot)
        if (key != 0 && GetUnitRow(slot).dataId == key)
            ++count;
    System::ArrayOf<PlayerRow>* rows = System::ArrayOf<PlayerRow>::New(count);
    // Stops as soon as the last match is copied; with matches in slots 2 and 7 the walk ends after
    // slot 7.
    for (int32_t slot = 0, at = 0; slot < PlayerRowTable::kMaxRows && at < count; ++slot)
        if (GetUnitRow(slot).dataId == key)
            rows->At(at++) = GetUnitRow(slot);
    return rows;
}

uint64_t PlayerDataMgr::GetFirstRowValue() const
{
    const PlayerRow row = GetUnitRow(0);
    // Both halves pass through uint32_t so that a negative valueA cannot spread its sign into the
    // upper half. With valueA 5 and valueB 2 the result is 2 x 2^32 + 5 = 8589934597.
    // PutLevelBlock splits a block the same way.
    return static_cast<uint64_t>(static_cast<uint32_t>(row.valueA)) |
           static_cast<uint64_t>(static_cast<uint32_t>(row.valueB)) << 32;
}

// Replaces the row and nothing else: even an empty row runs no leave step and leaves stats and
// formation entries as they are. SetUnit is the one that clears up behind a removed unit.
void PlayerDataMgr::StoreUnit(int32_t slot, const PlayerRow& row)
{
    if (SlotInTable(slot))
        rowTable.PutRow(slot, row);
}

void PlayerDataMgr::SetUnit(int32_t slot, const PlayerRow& row)
{
    if (!SlotInTable(slot))
        return;
    // A nonzero id takes the short way: the row is replaced, and the stats and formation entries
    // of the slot stay.
    if (row.dataId != 0)
    {
        rowTable.PutRow(slot, row);
        return;
    }
    // The leave step runs while the old row is still in the table, so it can still look the unit
    // up by its slot; after the next PutRow that row is gone.
    if (HasUnit(slot) && s_UnitLeaveStep != nullptr)
        s_UnitLeaveStep(slot);
    rowTable.PutRow(slot, PlayerRow{});
    ResetUnitStats(slot);
    // Formations refer to units by slot number, so an entry left behind would point at whichever
    // unit takes this slot next. Only the slot number is replaced; the entry keeps its cell.
    for (int32_t f = 0; f < kFormationCount; ++f)
        for (PlacementEntry& entry : rowTable.FormationAt(f)->entries)
            if (entry.rowIndex == slot)
                entry.rowIndex = PlayerRowTable::kNoRow;
}

uint8_t PlayerDataMgr::AddUnit(uint16_t id, uint16_t level)
{
    const uint8_t slot = rowTable.FirstIndexWithDataId(0);
    // The kNoRow test must come first, since 255 is no slot and must not index newUnitSlots. A
    // slot still marked as new is refused as well, and the caller gets kNoRow.
    if (slot == PlayerRowTable::kNoRow || newUnitSlots[slot])
        return PlayerRowTable::kNoRow;
    PlayerRow row{};
    row.dataId = id;
    // The level fills the low 16 bits of valueA; the high bits and the experience start at 0.
    row.valueA = level;
    SetUnit(slot, row);
    newUnitSlots[slot] = true;
    return slot;
}

void PlayerDataMgr::SetInFormation(int32_t slot, uint8_t value)
{
    if (!SlotInTable(slot))
        return;
    // The table hands out copies, so a change to one field is a read, an edit and a PutRow;
    // without the last step it would be lost.
    PlayerRow row = rowTable.GetEntryRow(slot);
    row.inFormation = value;
    rowTable.PutRow(slot, row);
}

// Outside the table the destination keeps what it held, so a caller can preset a default.
void PlayerDataMgr::CopyUnit(int32_t slot, PlayerRow& destination) const
{
    if (slot >= 0 && slot < PlayerRowTable::kMaxRows)
        destination = rowTable.GetEntryRow(slot);
}

namespace
{
void PutLevelBlock(PlayerRow& row, uint64_t block)
{
    row.valueA = static_cast<int32_t>(static_cast<uint32_t>(block));
    row.valueB = static_cast<int32_t>(static_cast<uint32_t>(block >> 32));
}
} // namespace

void PlayerDataMgr::SetUnitLevelBlock(int32_t slot, uint64_t block)
{
    if (!SlotInTable(slot))
        return;
    PlayerRow row = rowTable.GetEntryRow(slot);
    PutLevelBlock(row, block);
    rowTable.PutRow(slot, row);
    // Comes after PutRow so that the refresh finds the new level and experience in the table. The
    // setters for the main unit below store the row without this call.
    RefreshUnit(slot);
}

void PlayerDataMgr::SetMainLevelBlock(uint64_t block)
{
    PlayerRow row = rowTable.GetEntryRow(0);
    PutLevelBlock(row, block);
    rowTable.PutRow(0, row);
}

void PlayerDataMgr::SetMainLevel(uint16_t level)
{
    PlayerRow row = rowTable.GetEntryRow(0);
    // Replaces only the low 16 bits: valueA 0x00030005 with level 6 becomes 0x00030006.
    row.valueA = static_cast<int32_t>((static_cast<uint32_t>(row.valueA) & 0xFFFF0000u) | level);
    rowTable.PutRow(0, row);
}

void PlayerDataMgr::SetMainExp(uint32_t exp)
{
    PlayerRow row = rowTable.GetEntryRow(0);
    row.valueB = static_cast<int32_t>(exp);
    rowTable.PutRow(0, row);
}

namespace
{
// Walks the occupied slots as the counting queries do: slot 0 counts towards the occupied total
// but is never tested.
template <class Test>
int32_t CountUnits(const PlayerDataMgr& player, Test test)
{
    // The total lets the walk stop early. With units in slots 0, 3 and 4 it is 3, the loop ends
    // after slot 4, and two units were tested.
    const int32_t occupied = player.CountOccupiedUnits();
    int32_t seen = 0;
    int32_t count = 0;
    for (int32_t slot = 0; slot < PlayerRowTable::kMaxRows && seen < occupied; ++slot)
    {
        const PlayerRow row = player.GetUnitRow(slot);
        if (row.dataId == 0)
            continue;
        ++seen;
        if (slot != 0 && test(row))
            ++count;
    }
    return count;
}
} // namespace

int32_t PlayerDataMgr::CountUnitsByRank(uint8_t value, bool atLeast) const
{
    return CountUnits(*this, [&](const PlayerRow& row) { return atLeast ? row.StarRank() >= value : row.StarRank() == value; });
}

int32_t PlayerDataMgr::CountUnitsByLevel(uint32_t value) const
{
    // Counts units at or above the value. The level has 16 bits, so a value over 65535 matches
    // none.
    return CountUnits(*this, [&](const PlayerRow& row) { return static_cast<uint32_t>(row.Level()) >= value; });
}

namespace
{
// A missing table or an unknown id gives a zeroed row. Its grade and class read 0, so such a unit
// still passes an "at least 0" test.
CharacterRow UnitCharacter(uint16_t unitId)
{
    CharacterRow unit{};
    auto* units = DataMgr::get_Instance()->GetCharacterTable();
    if (units == nullptr || !units->TryGetValue(unitId, unit))
        unit = CharacterRow{};
    return unit;
}

bool Passes(uint8_t read, uint8_t value, bool atLeast) { return atLeast ? read >= value : read == value; }
} // namespace

int32_t PlayerDataMgr::CountUnitsByTableGrade(uint8_t value, bool atLeast) const
{
    return CountUnits(*this, [&](const PlayerRow& row) { return Passes(UnitCharacter(row.dataId).grade, value, atLeast); });
}

int32_t PlayerDataMgr::CountUnitsByTableClass(uint8_t value, bool atLeast) const
{
    return CountUnits(*this,
                      [&](const PlayerRow& row) { return Passes(UnitCharacter(row.dataId).classKind, value, atLeast); });
}

void PlayerDataMgr::SetCurrentFormation(uint8_t index)
{
    // The bound is the members-per-formation constant, as the server's lineup switch checks it;
    // reads of an index from 3 to 5 give a fresh formation.
    if (index < kFormationSize)
        currentFormation = index;
}

void PlayerDataMgr::SetFormationValue(int32_t index, int32_t value)
{
    if (FormationRow* row = rowTable.FormationAt(index))
        row->value = value;
}

uint16_t PlayerDataMgr::GetFormationEntry(int32_t index, int32_t entry) const
{
    if (entry < 0 || entry >= kFormationSize)
        return 0;
    const PlacementEntry e = GetFormation(index).entries[entry];
    // Slot number in the low byte, cell in the high byte: slot 7 on cell 3 gives 0x0307.
    // SetFormationEntry unpacks the same layout.
    return static_cast<uint16_t>(e.rowIndex | (e.cell << 8));
}

// Writes the entry as given and leaves the units' in-formation bytes alone; SetFormation is the
// way that keeps them in step.
void PlayerDataMgr::SetFormationEntry(int32_t index, int32_t entry, uint16_t value)
{
    FormationRow* row = rowTable.FormationAt(index);
    if (row == nullptr || entry < 0 || entry >= kFormationSize)
        return;
    row->entries[entry] = PlacementEntry{static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
}

void PlayerDataMgr::PlaceInFormation(uint8_t unitSlot, int32_t entry, uint8_t cell)
{
    // Entry 0 cannot be replaced here, and cells run from 0 to 9. The placement goes to formation
    // 0, whichever formation is current.
    if (unitSlot == PlayerRowTable::kNoRow || entry <= 0 || entry >= kFormationSize || cell > 9)
        return;
    rowTable.SetPlacement(entry, PlacementEntry{unitSlot, cell});
}

void PlayerDataMgr::ResetFormations()
{
    for (int32_t f = 0; f < kFormationCount; ++f)
        *rowTable.FormationAt(f) = FormationRow::Fresh();
}

void PlayerDataMgr::SetFormation(int32_t index, int32_t value, const PlacementEntry* entries, int32_t count)
{
    FormationRow* row = rowTable.FormationAt(index);
    if (row == nullptr)
        return;
    // A unit may stand in several formations but has one in-formation byte, so the byte may be
    // cleared only when no other formation holds its slot. If slot 7 is in formations 0 and 1,
    // replacing formation 0 leaves its byte at 1.
    const auto heldElsewhere = [this, index](uint8_t slot) {
        for (int32_t f = 0; f < kFormationCount; ++f)
            if (f != index)
                for (const PlacementEntry& e : rowTable.FormationAt(f)->entries)
                    if (e.rowIndex == slot)
                        return true;
        return false;
    };
    // Must run before the entries are overwritten, as it needs the old members.
    for (const PlacementEntry& entry : row->entries)
        if (HasUnit(entry.rowIndex) && !heldElsewhere(entry.rowIndex))
            SetInFormation(entry.rowIndex, 0);
    row->value = value;
    // Entries past count keep their old members: with count 4, entries 4 and 5 stay, and the last
    // loop sets their units' bytes to 1 again.
    for (int32_t i = 0; i < count && i < kFormationSize; ++i)
        row->entries[i] = entries[i];
    for (const PlacementEntry& entry : row->entries)
        if (HasUnit(entry.rowIndex))
            SetInFormation(entry.rowIndex, 1);
}

// Only sets bytes to 1; units outside the current formation keep the byte they have.
void PlayerDataMgr::MarkCurrentFormationMembers()
{
    for (const PlacementEntry& entry : GetFormation(currentFormation).entries)
        if (HasUnit(entry.rowIndex))
            SetInFormation(entry.rowIndex, 1);
}

uint16_t PlayerDataMgr::SumSkillLevels(bool notMain, const PlayerRow& row)
{
    uint16_t total = 0;
    for (int32_t i = 0; i < PlayerRow::kPairCount; ++i)
    {
        const PlayerRowPair& skill = row.pairs[i];
        const int32_t rank = row.StarRank();
        // For units other than the main one the star rank opens the skills: the first two count at
        // any rank, the third from rank 4 (4 - 2 >= 2), the fourth from rank 5. The main unit's
        // skills are asked for by id instead. The sum is kept to 16 bits.
        const bool counts = notMain ? (i < 2 || (i <= 4 && rank - 2 >= i) || rank > 5)
                                    : IsSkillAvailable(skill.key);
        if (counts)
            total = static_cast<uint16_t>(total + skill.amount);
    }
    return total;
}

// Gives the address of the member, so the setter and the getter share one mapping from number to
// table. An unknown number gives null, which both callers test.
System::ArrayOf<uint8_t>** PlayerDataMgr::TalentSlot(int32_t table)
{
    switch (table)
    {
    case 0: return &talentTable0;
    case 1: return &talentTable1;
    case 2: return &talentTable2;
    case 3: return &talentTable3;
    case 4: return &talentTable4;
    default: return nullptr;
    }
}

void PlayerDataMgr::SetTalentTable(int32_t table, System::ArrayOf<uint8_t>* levels)
{
    // Keeps the pointer itself, not a copy of the levels; a later SetTalentLevel writes into the
    // caller's array.
    if (System::ArrayOf<uint8_t>** slot = TalentSlot(table))
        *slot = levels;
}

System::ArrayOf<uint8_t>* PlayerDataMgr::GetTalentTable(int32_t table) const
{
    System::ArrayOf<uint8_t>** slot = const_cast<PlayerDataMgr*>(this)->TalentSlot(table);
    return slot == nullptr ? nullptr : *slot;
}

void PlayerDataMgr::SetTalentLevel(int32_t table, int32_t position, uint8_t level)
{
    System::ArrayOf<uint8_t>* levels = GetTalentTable(table);
    // Positions count from 1, so position 3 is element 2. Position 0, one past the length or a
    // table not set changes nothing, and GetTalentLevel reads 0 there.
    if (levels != nullptr && position >= 1 && position <= levels->GetLength())
        levels->At(position - 1) = level;
}

uint8_t PlayerDataMgr::GetTalentLevel(int32_t table, int32_t position) const
{
    System::ArrayOf<uint8_t>* levels = GetTalentTable(table);
    return levels != nullptr && position >= 1 && position <= levels->GetLength() ? levels->At(position - 1) : 0;
}

// Zeroes the levels in place; the arrays stay set with their lengths, so positions remain
// writable.
void PlayerDataMgr::ClearTalentLevels()
{
    for (int32_t table = 0; table < kTalentTableCount; ++table)
        if (System::ArrayOf<uint8_t>* levels = GetTalentTable(table))
            for (int32_t i = 0; i < levels->GetLength(); ++i)
                levels->At(i) = 0;
}
