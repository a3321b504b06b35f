/*
 * Builds the unit rows a battle starts from and hands them to the manager as formations. A path
 * through this code makes a row of cleared units, turns its source (the player's team, a server
 * list, a monster group, explicit entries or received bytes) into unit records, fills units from
 * them and offers the used records to the battle log. BuildGroupFormation and BuildReceivedSide
 * return the row and leave adding it to their caller; the other methods end in AddFormation, whose
 * first argument is true for side index 1. Where a record is built here, a word1 of 0 means there
 * is no unit.
 */
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/PacketCodec.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/BattlePlayerEntry.h"
#include "game/features/battle/rules/BattleRecordStore.h"
#include "game/features/battle/rules/BattleRules.h"
#include "game/features/battle/rules/StatusModifierTable.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

namespace
{
// Puts a cleared unit object in each slot, so callers index the row and fill units in place
// without a null test, and slots they skip stay as empty units.
BattleMgr::UnitRow* NewUnitRow()
{
    BattleMgr::UnitRow* row = BattleMgr::UnitRow::New(BattleMgr::kSlotCount);
    for (int32_t i = 0; i < BattleMgr::kSlotCount; ++i)
    {
        row->Data()[i] = Runtime::New<BattleManData>();
        row->Data()[i]->ClearUnit();
    }
    return row;
}

// Logging is optional: without a store instance the record is dropped and the set-up goes on
// unchanged.
void KeepRecord(const BattleUnitState& record)
{
    if (BattleRecordStore::HasInstance())
        BattleRecordStore::get_Instance()->AddUnitRecord(record);
}

// A group member's nonzero values replace the built monster's (attributes 6, 7, the maximum HP,
// attributes 10 and 11, in the member's order); with withValue its death value (also 0) goes
// with the unit, else the unit keeps its own.
void ApplyMemberValues(BattleUnitState& record, const MonsterGroupMember& member, bool withValue)
{
    BattleAttrEntry& a = record.core.attrs;
    // overrides[0..3] pair with these four fields in this order. overrides[4] is handled apart
    // because attr6 is a 16-bit field, and the cast keeps the low 16 bits.
    int32_t* wide[] = {&a.attr1, &a.attr2, &a.attr4, &a.attr5};
    for (int32_t i = 0; i < 4; ++i)
        if (member.overrides[i] != 0)
            *wide[i] = static_cast<int32_t>(member.overrides[i]);
    if (member.overrides[4] != 0)
        a.attr6 = static_cast<uint16_t>(member.overrides[4]);
    if (withValue)
        record.valueB = member.deathValue;
}
} // namespace

// The unit's place in the row is its index in the team array, and a team longer than kSlotCount is
// cut off. A missing team still adds a formation, made of cleared units.
void BattleMgr::SetupOwnSide(int32_t corePercent)
{
    SetDefaultOwnRange();
    UnitRow* row = NewUnitRow();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    System::ArrayOf<BattleUnitState>* team = player->GetBattleTeam();
    System::ArrayOf<uint16_t>* effects = player->GetBattleEffects();
    const int32_t count = team == nullptr ? 0 : std::min(team->GetLength(), kSlotCount);
    for (int32_t j = 0; j < count; ++j)
    {
        const BattleUnitState& record = team->Data()[j];
        if (record.indexB == kNoSlot)
            continue;
        BattleManData* unit = row->Data()[j];
        unit->FillFromRecord(record, 0);
        // Runs after FillFromRecord because the side and slot handed on are read back from the
        // unit. Effect ids of 0 are unused entries.
        for (int32_t e = 0; effects != nullptr && e < effects->GetLength(); ++e)
            if (effects->Data()[e] != 0)
                StatusModifierTable::ApplyStatusAtLevelOne(effects->Data()[e], unit->GetSide(), unit->GetSlot(), unit);
        // The percentage goes on in tenths, so 50 is passed as 500; 0 means no adjustment and
        // skips the call.
        if (corePercent != 0)
            unit->ApplyCorePercent(corePercent * 10);
        unit->SetOwn(true);
        KeepRecord(record);
    }
    AddFormation(false, row);
}

void BattleMgr::SetupFromPlayerList(System::ArrayOf<BattlePlayerEntry>* players)
{
    if (players == nullptr || players->GetLength() == 0)
        return;
    // The first entry's side decides for the whole list; the side bytes of later entries are not
    // read. Sides count from 1 here, so any other value leaves the manager untouched.
    const int32_t side = SideNumberOf(players->Data()[0].side);
    if (side != 1 && side != 2)
        return;
    if (side == 2)
        opponentName = PacketCodec::CleanFixedString(players->Data()[0].name);
    else
        ownUnitFirst = -1;
    const int32_t localId = PlayerDataMgr::get_Instance()->GetPlayerId();
    UnitRow* row = NewUnitRow();
    // Units are packed in order of arrival: index moves on just for a unit that was built and runs
    // on across players. If the first player brings two units, the second player's start at row
    // index 2, whatever grid slot their entries name.
    int32_t index = 0;
    for (int32_t p = 0; p < players->GetLength() && index < kSlotCount; ++p)
    {
        const BattlePlayerEntry& player = players->Data()[p];
        const int32_t first = index;
        for (int32_t u = 0; u < player.GetUnitCount() && index < kSlotCount; ++u)
        {
            const uint8_t* entry = player.units->Data() + u * BattlePlayerEntry::kUnitEntryBytes;
            // Slot + 1: 0 and 255 mark no unit; a slot outside the grid is skipped too.
            if (entry[0] == 0 || entry[0] > kSlotCount)
                continue;
            // The list counts side and slot from 1, the rules from 0: side 2 with slot byte 5
            // builds a unit for side 1, slot 4.
            BattleUnitState record =
                BattleRules::BuildHeroUnit(static_cast<uint8_t>(side - 1), static_cast<uint8_t>(entry[0] - 1),
                                           entry + BattlePlayerEntry::kUnitBlockAt,
                                           BattlePlayerEntry::kUnitEntryBytes - BattlePlayerEntry::kUnitBlockAt);
            if (record.word1 == 0)
                continue;
            // Ids up to the limit stand for a player's own character and take the player's name;
            // other units keep the name they were built with.
            if (record.word1 <= kPlayerCharacterIdLimit)
                record.name = PacketCodec::CleanFixedString(player.name);
            BattleManData* unit = row->Data()[index];
            unit->FillFromRecord(record, 0);
            KeepRecord(record);
            ++index;
        }
        // The index > first test covers a local player without a usable unit, for whom index - 1
        // would lie before first. With first 2 and index 4 the own range becomes 2 to 3.
        if (static_cast<int32_t>(player.playerId) == localId && index > first)
        {
            ownUnitFirst = first;
            ownUnitLast = index - 1;
            row->Data()[first]->SetOwn(true);
            row->Data()[index - 1]->SetOwn(true);
        }
    }
    AddFormation(side == 2, row);
}

// A member's number is also its grid slot, so members without a monster id leave a gap in the row
// and the others do not move up.
BattleMgr::UnitRow* BattleMgr::BuildGroupFormation(int32_t side, const MonsterGroupRow& group, const GroupPlacement& how)
{
    UnitRow* row = NewUnitRow();
    for (int32_t j = 0; j < MonsterGroupRow::kMemberCount; ++j)
    {
        const MonsterGroupMember& member = group.members[j];
        if (member.monsterId == 0)
            continue;
        BattleUnitState record = BattleRules::BuildMonsterUnit(static_cast<uint8_t>(side), static_cast<uint8_t>(j),
                                                               member.monsterId, member.monsterId);
        if (record.word1 == 0)
            continue;
        // Must come before FillFromRecord and KeepRecord, so that the unit and the log both see
        // the group's values.
        ApplyMemberValues(record, member, how.withStageValue);
        // Bit j marks member j: a mask of 5 marks members 0 and 2. A clear bit leaves the flag as
        // it was built.
        if ((how.markMask >> j & 1) != 0)
            record.flag1 = true;
        BattleManData* unit = row->Data()[j];
        // One slot can start with HP carried over through heldHp; the others pass 0, as the other
        // set-up methods do.
        unit->FillFromRecord(record, j == how.heldSlot ? how.heldHp : 0);
        if (side == 0)
            unit->SetOwn(true);
        KeepRecord(record);
    }
    return row;
}

// Adds one formation per group id, in list order. Side 1 also gets a round entry just before each
// formation, so the two stay paired; side 0 gets none.
void BattleMgr::SetupScripted(int32_t side, const System::ArrayOf<int32_t>* groupIds)
{
    CheckSide(side);
    if (groupIds == nullptr)
        return;
    const DataMgr* data = DataMgr::get_Instance();
    for (int32_t g = 0; g < groupIds->GetLength(); ++g)
    {
        // Ids are narrowed to 16 bits for the lookup, so 65537 would read group 1.
        const MonsterGroupRow group = data->GetMonsterGroup(static_cast<uint16_t>(groupIds->Data()[g]));
        if (side == 1)
            AddRoundEntry({group.tacticGroupId, group.titleTextId, group.subtitleTextId});
        AddFormation(side == 1, BuildGroupFormation(side, group, GroupPlacement{}));
    }
}

void BattleMgr::AddStageWave(uint16_t stageId, const GroupPlacement& how)
{
    const MonsterGroupRow group = DataMgr::get_Instance()->GetMonsterGroup(stageId);
    AddRoundEntry({group.tacticGroupId, group.titleTextId, group.subtitleTextId});
    AddFormation(true, BuildGroupFormation(1, group, how));
}

void BattleMgr::AddExplicitWave(const ExplicitUnit* units, int32_t count)
{
    UnitRow* row = NewUnitRow();
    for (int32_t i = 0; i < count; ++i)
    {
        const ExplicitUnit& entry = units[i];
        if (!IsSlotIndex(entry.slot))
            continue;
        BattleUnitState record = BattleRules::BuildMonsterUnit(1, entry.slot, entry.unitId, entry.levelId);
        if (record.word1 == 0)
            continue;
        // The entry can add the mark but not take away one the built monster already has.
        record.flag1 = record.flag1 || entry.marked;
        // Two entries for the same slot fill the same unit, the later one last, while both records
        // go to the log.
        row->Data()[entry.slot]->FillFromRecord(record, 0);
        KeepRecord(record);
    }
    // An explicit wave has no group row to take tactic and texts from, but still adds an empty
    // round entry so that this formation has one like the stage waves.
    AddRoundEntry(BattleRoundEntry{});
    AddFormation(true, row);
}

BattleMgr::UnitRow* BattleMgr::BuildReceivedSide(int32_t side, const uint8_t* entries, int32_t count,
                                                 System::String* name, bool byPosition)
{
    // The stride must equal the slot byte plus the hero block, or each entry after the first would
    // be read at a shifted offset.
    static_assert(kReceivedEntryBytes == 1 + BattleRules::kHeroBlockBytes);
    constexpr uint32_t kUnnamedText = 21171;
    CheckSide(side);
    if (System::String::IsNullOrEmpty(name))
        name = TextUtil::GetText(kUnnamedText);
    UnitRow* row = NewUnitRow();
    for (int32_t k = 0; k < count && entries != nullptr; ++k)
    {
        const uint8_t* entry = entries + k * kReceivedEntryBytes;
        const uint8_t slotByte = entry[0];
        // With byPosition the entry number becomes the row index, so entries from kSlotCount on
        // are skipped as well; otherwise the slot byte alone bounds the index.
        if (slotByte < 1 || slotByte > kSlotCount || (byPosition && k >= kSlotCount))
            continue;
        BattleUnitState record = BattleRules::BuildHeroUnit(static_cast<uint8_t>(side),
                                                            static_cast<uint8_t>(slotByte - 1), entry + 1,
                                                            BattleRules::kHeroBlockBytes);
        if (record.word1 == 0)
            continue;
        if (record.word1 <= kPlayerCharacterIdLimit)
            record.name = name;
        // Only the place in the row depends on byPosition. A first entry with slot byte 5 goes to
        // index 0 by position and to index 4 otherwise, and its record is built for slot 4 both
        // ways.
        BattleManData* unit = row->Data()[byPosition ? k : slotByte - 1];
        unit->FillFromRecord(record, 0);
        if (byPosition && side == 0)
            unit->SetOwn(true);
        KeepRecord(record);
    }
    return row;
}
