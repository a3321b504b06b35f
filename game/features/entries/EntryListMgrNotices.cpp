// EntryListMgr: the notice checks over the owned entries of the current lineup.
#include "game/features/entries/EntryListMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/GameConst.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/entries/FunctionMenuMgr.h"
#include "game/features/entries/MainSkillTree.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/paid/PaidActionMgr.h"


namespace
{
constexpr uint8_t kResourceA = 3;
constexpr uint8_t kResourceB = 1;
// The main currency: it pays the head kinds' skill levels.
constexpr uint8_t kResourceC = 26;
// Entry ids 1 to this are the head kinds (their skills come from the skill tree).
constexpr uint16_t kHeadKindLimit = 10;
// Cost of one skill level per level already held, for entries that are not head kinds: going up
// from level 12 costs 12 * 100 = 1200.
constexpr int32_t kSkillLevelStep = 100;

// Both ends are inclusive. An entry at highest cannot advance further, and lowest only matters for
// the first step, when the stored stage is still 1.
struct StageRange
{
    uint8_t lowest;
    uint8_t highest;
};

PlayerDataMgr* Player() { return PlayerDataMgr::get_Instance(); }
uint32_t AmountA() { return Player()->GetResourceAmount(kResourceA); }
uint16_t HeadLevel() { return Player()->GetMainLevel(); }
// Id 0 is ruled out first because it marks an empty row, which would otherwise pass the upper
// limit test.
bool IsHeadKind(uint16_t id) { return id != 0 && id <= kHeadKindLimit; }

// The row numbers of the current lineup's members, 255 for an empty one.
Lineup CurrentLineup() { return LineupMgr::GetPlayerLineup(Player()->GetCurrentFormationIndex()); }

// The stage of a row: the byte at position 52 of its wire form (the low byte of the fourth value
// of its second block).
uint8_t StageOf(const PlayerRow& row) { return static_cast<uint8_t>(row.valuesB[3]); }

// Picks the stage numbers an entry moves through, by the path flag of its record and by whether it
// is row 0. The two paths share their border stage: 28 ends the first path of ordinary rows and
// begins the second, and 127 does the same for row 0.
StageRange AdvanceRange(uint8_t pathFlag, bool headRow)
{
    if (pathFlag == 0)
        return headRow ? StageRange{100, 127} : StageRange{1, 28};
    return headRow ? StageRange{127, 154} : StageRange{28, 55};
}

// The rows but `row` of the whole row array whose id is `id`, whatever their state.
int32_t OtherRowsWithId(uint8_t row, uint16_t id)
{
    // Walks the full capacity, not only the counted rows, and does not filter out id 0, which
    // would match the empty rows.
    int32_t count = 0;
    for (int32_t i = 0; i < Player()->GetUnitCapacity(); ++i)
        if (i != row && Player()->GetUnitRow(i).dataId == id)
            ++count;
    return count;
}
} // namespace

// Empty places hold 255, so asking for row 255 would answer the first empty place rather than "not
// in it". Callers have to rule that value out beforehand.
uint8_t EntryListMgr::LineupPlaceOfRow(uint8_t row)
{
    const Lineup lineup = CurrentLineup();
    for (int32_t i = 0; i < Lineup::kMemberCount; ++i)
        if (lineup.members[i].slot == row)
            return static_cast<uint8_t>(i);
    return kNotInLineup;
}

bool EntryListMgr::EntryHasNotice(uint8_t row, bool checkSkills)
{
    // The 255 test has to come before the lookup, since an empty place would match it and the row
    // would pass as a member.
    if (row == kNotInLineup || LineupPlaceOfRow(row) == kNotInLineup)
        return false;
    FunctionMenuMgr* menu = FunctionMenuMgr::get_Instance();
    bool result = false;
    if (CanLevelUpRow(row))
    {
        menu->SetNotice(FunctionMenuMgr::kLevelUpKey, true);
        result = true;
    }
    if (CanAdvanceRow(row, true))
    {
        menu->SetNotice(FunctionMenuMgr::kAdvanceKey, true);
        result = true;
    }
    // The call stands on the left of the || so that the skill check runs even when an earlier
    // check already set the result. It marks no menu notice here and only adds to the answer.
    if (checkSkills)
        result = AnySkillUpgradable(Player()->GetUnitRow(row), 0) || result;
    // Row 0 never gets a grade notice. The menu's required level is tested here because
    // CanRaiseGrade does not look at it, unlike CanAdvanceRow and CanUseFreeAction, which test
    // their own.
    if (row != 0 && HeadLevel() >= menu->GetRequiredLevel(FunctionMenuMgr::kGradeKey) && CanRaiseGrade(row))
    {
        menu->SetNotice(FunctionMenuMgr::kGradeKey, true);
        result = true;
    }
    if (CanUseFreeAction())
    {
        menu->SetNotice(FunctionMenuMgr::kFreeActionKey, true);
        result = true;
    }
    return result;
}

bool EntryListMgr::AnyLineupEntryHasNotice()
{
    const Lineup lineup = CurrentLineup();
    // Stops at the first member with a notice, so the checks of the members after it do not run in
    // this call.
    for (const LineupMember& member : lineup.members)
        if (member.slot != kNotInLineup && EntryHasNotice(member.slot, true))
            return true;
    return false;
}

bool EntryListMgr::CanLevelUpRow(uint8_t row) const
{
    const uint16_t level = Player()->GetUnitRow(row).Level();
    // An entry may not pass the player level. As that is row 0's own level, row 0 always fails
    // here.
    if (level >= HeadLevel())
        return false;
    const uint32_t need = EntryRuleTables::get_Instance()->GetLevelRecord(level).requiredAmount;
    if (need > Player()->GetResourceAmount(kResourceB))
        return false;
    // The price grows with the current level: at a per-level price of 50, an entry at level 20
    // needs 1000 of amount A. While the price is still 0, this test always passes.
    return static_cast<uint32_t>(level) * perLevelPrice <= AmountA();
}

bool EntryListMgr::CanAdvanceRow(uint8_t row, bool countOtherRows)
{
    if (HeadLevel() < FunctionMenuMgr::get_Instance()->GetRequiredLevel(FunctionMenuMgr::kAdvanceKey))
        return false;
    if (AmountA() < kAdvanceAmountFloor)
        return false;
    const PlayerRow entry = Player()->GetUnitRow(row);
    const uint8_t stage = StageOf(entry);
    const StageRange range = AdvanceRange(LineupTables::get_Instance()->GetLinkedRecord(entry.dataId).pathFlag, row == 0);
    // Leaves before the next stage is worked out, so no record past the end of the path is asked
    // for.
    if (stage == range.highest)
        return false;
    // Stage 1 is the common start of every path, so its next stage comes from the range: 2 for an
    // ordinary row on the first path, 29 on the second, 101 or 128 for row 0. Any other stage
    // simply steps by one, such as 30 to 31.
    const uint8_t next = stage == 1 ? static_cast<uint8_t>(range.lowest + 1) : static_cast<uint8_t>(stage + 1);
    const EntryRuleTables* rules = EntryRuleTables::get_Instance();
    const StageRecord record = rules->GetStageRecord(next);
    if (record.blocked == 1)
        return false;
    // A unit's next stage may not be of a higher tier than row 0's present stage. Row 0 itself is
    // exempt, otherwise it could never enter a new tier.
    if (row != 0 && record.tier > rules->GetStageRecord(StageOf(Player()->GetUnitRow(0))).tier)
        return false;
    if (record.requiredLevel > HeadLevel())
        return false;
    const BagMgr* bag = BagMgr::get_Instance();
    const EntryListMgr* lists = get_Instance();
    int32_t count = 0;
    int32_t dupNeeded = 0;
    for (int32_t j = 0; j < StageRecord::kRequirementCount; ++j)
    {
        const EntryRequirement& need = record.requirements[j];
        if (need.itemId != kAnyOtherRow)
            count += bag->CountOfId(need.itemId) >= need.amount ? 1 : 0;
        else if (countOtherRows)
            count += OtherRowsWithId(row, entry.dataId) >= ++dupNeeded ? 1 : 0;
        else
            count += lists->GetReservedRow(j) != kNotInLineup ? 1 : 0;
    }
    return count == StageRecord::kRequirementCount;
}

bool EntryListMgr::CanRaiseGrade(uint8_t row) const
{
    const PlayerRow entry = Player()->GetUnitRow(row);
    const uint8_t grade = entry.StarRank();
    if (grade == kTopGrade)
        return false;
    // The requirements of the next grade: its row is keyed grade + 1 (+ 100 for head-kind
    // entries), as the star page reads it.
    const uint8_t next = static_cast<uint8_t>(grade + 1);
    // An entry at grade 3 reads key 4, or key 104 when its id is 1 to 10.
    const uint8_t key = IsHeadKind(entry.dataId) ? static_cast<uint8_t>(next + kHeadGradeOffset) : next;
    const EntryRuleTables* rules = EntryRuleTables::get_Instance();
    if (!rules->HasGradeRequirements(key))
        return false;
    const GradeRequirementRecord record = rules->GetGradeRequirements(key);
    const BagMgr* bag = BagMgr::get_Instance();
    int32_t met = 0;
    int32_t dupNeeded = 0;
    for (const EntryRequirement& need : record.requirements)
    {
        // 0 is an empty place; 0xFFFF asks for a row of the entry's own id.
        if (need.itemId == 0)
            ++met;
        else if (need.itemId == kAnyOtherRow)
            met += CountRowsWithId(entry.dataId, 1) >= ++dupNeeded ? 1 : 0;
        else
            met += bag->CountOfId(need.itemId) >= need.amount ? 1 : 0;
    }
    // At least four requirements must count as met, and empty places add to that number. The
    // running dupNeeded again makes the second same-id requirement ask for two rows, here counted
    // without the busy ones.
    return met > 3;
}

bool EntryListMgr::CanUseFreeAction() const
{
    // The count stays 0 until the pair asked for by RequestFreeCount has arrived, so no notice
    // shows before that.
    if (freeCount == 0)
        return false;
    if (static_cast<int64_t>(AmountA()) < PaidActionMgr::get_Instance()->GetCostAmount(kFreeActionId))
        return false;
    return HeadLevel() >= FunctionMenuMgr::get_Instance()->GetRequiredLevel(FunctionMenuMgr::kFreeActionKey);
}

bool EntryListMgr::AnySkillUpgradable(const PlayerRow& row, int32_t extraLevels) const
{
    for (uint8_t p = 0; p < PlayerRow::kPairCount; ++p)
    {
        // The reason for a refusal is dropped: a skill that only lacks the amount counts as not
        // upgradable.
        bool isShort = false;
        if (CanUpgradeSkill(row, p, extraLevels, isShort))
            return true;
    }
    return false;
}

// Tests one more level on top of extraLevels already planned for the selected skill. Those planned
// levels raise the base only at the selected position, but their cost is taken off the available
// amount for every position, as they are all paid from it.
bool EntryListMgr::CanUpgradeSkill(const PlayerRow& row, uint8_t position, int32_t extraLevels, bool& isShort) const
{
    isShort = false;
    if (position >= PlayerRow::kPairCount)
        return false;
    const PlayerRowPair skill = row.pairs[position];
    // For a selected skill at level 5 with 2 extra levels, base is 7. An ordinary entry then needs
    // 700 for the next level after 500 + 600 = 1100 for the planned ones, 1800 in all.
    const int64_t base = position == selectedSkill ? skill.amount + extraLevels : skill.amount;
    const uint32_t cost = SelectedSkillCost(row, extraLevels);
    int64_t need = 0;
    uint32_t amount = 0;
    if (IsHeadKind(row.dataId))
    {
        // The head kinds' skills are the main unit's nodes: open by their node, up to the node's
        // top level, paid in the main currency.
        MainSkillTree::Refresh();
        if (!MainSkillTree::IsOpen(skill.key) || MainSkillTree::IsAtMax(skill.key, static_cast<int32_t>(base)))
            return false;
        need = MainSkillTree::Cost(skill.key, static_cast<int32_t>(base));
        amount = Player()->GetResourceAmount(kResourceC);
    }
    else
    {
        // An ordinary entry's skill has to stay at or below the entry's level: at entry level 20,
        // a base of 19 may still rise and 20 may not.
        if (!IsSkillSlotOpen(position, row.StarRank()) || base >= row.Level())
            return false;
        need = base * kSkillLevelStep;
        amount = AmountA();
    }
    // Clamped at 0 because both values are unsigned and the difference would wrap to a huge
    // amount. Nothing left over counts as short, whatever the need.
    const int64_t have = amount > cost ? amount - cost : 0;
    if (have == 0 || have < need)
    {
        isShort = true;
        return false;
    }
    // Uses the stored level without the extra levels. A refusal here leaves isShort false, since
    // the amount was sufficient.
    return !MainSkillTree::IsAtMax(skill.key, skill.amount);
}

// Adds up the price of each planned level in turn, always for the selected skill of the given row.
// Zero or negative levels, or a selection past the row's skills, cost nothing.
uint32_t EntryListMgr::SelectedSkillCost(const PlayerRow& row, int32_t levels) const
{
    if (levels <= 0 || selectedSkill >= PlayerRow::kPairCount)
        return 0;
    const uint32_t level = row.pairs[selectedSkill].amount;
    uint32_t sum = 0;
    if (IsHeadKind(row.dataId))
    {
        for (int32_t j = 0; j < levels; ++j)
            sum += MainSkillTree::Cost(row.pairs[selectedSkill].key, static_cast<int32_t>(level) + j);
        return sum;
    }
    // The i-th step is priced by the level before it: from level 5, three levels cost 500 + 600 +
    // 700 = 1800.
    for (int32_t i = 1; i <= levels; ++i)
        sum += (level + static_cast<uint32_t>(i) - 1) * kSkillLevelStep;
    return sum;
}

// Members are tried in lineup order. With 0 extra levels the planned cost is 0, so the selected
// skill does not affect the answer.
uint8_t EntryListMgr::FirstLineupRowWithSkillUpgrade() const
{
    const Lineup lineup = CurrentLineup();
    for (const LineupMember& member : lineup.members)
        if (member.slot != kNotInLineup && AnySkillUpgradable(Player()->GetUnitRow(member.slot), 0))
            return member.slot;
    return kNotInLineup;
}

bool EntryListMgr::LineupHasFillablePlace()
{
    const Lineup lineup = CurrentLineup();
    if (lineup.members[0].slot != 0)
        return false;
    // This replaces the main list, so positions a caller took from it earlier no longer hold. The
    // list includes busy rows and row 0, which is why the loop below filters again.
    RebuildEntryList(0, 0, 0, 0);
    const uint8_t open = UnlockedLineupPlaces();
    const LineupTables* tables = LineupTables::get_Instance();
    const auto lineupHoldsClass = [&](uint16_t classId) {
        for (const LineupMember& member : lineup.members)
            if (member.slot != kNotInLineup &&
                tables->GetLinkedRecord(Player()->GetUnitRow(member.slot).dataId).classId == classId)
                return true;
        return false;
    };
    // The bound is inclusive because open is the index of the last open place, not a count: 2
    // means places 0, 1 and 2.
    for (int32_t i = 0; i < Lineup::kMemberCount && i <= open; ++i)
    {
        if (lineup.members[i].slot != kNotInLineup)
            continue;
        for (const OwnedEntry& entry : entries)
        {
            const PlayerRow row = Player()->GetUnitRow(entry.row);
            if (row.dataId == 0 || LineupPlaceOfRow(entry.row) != kNotInLineup)
                continue;
            // A row placed in some formation is not free, and a class may appear only once in the
            // lineup, so both are passed over.
            if (row.inFormation != 0 || lineupHoldsClass(tables->GetLinkedRecord(row.dataId).classId))
                continue;
            return true;
        }
    }
    return false;
}

uint8_t EntryListMgr::UnlockedLineupPlaces() { return PlacesForLevel(HeadLevel()); }

// Relies on the thresholds being in ascending order, since the loop ends at the first one above
// the level. With thresholds 1, 10, 20 and level 15 the answer is index 1. A level below the first
// threshold and a table that is null both give 0.
uint8_t EntryListMgr::PlacesForLevel(uint16_t level)
{
    // The lineup-place thresholds of the game's constants (six entries, set up as zeros).
    const System::ArrayOf<uint8_t>* thresholds = GameConst::SixByteTable();
    uint8_t passed = 0;
    for (int32_t i = 0; thresholds != nullptr && i < thresholds->GetLength(); ++i)
    {
        if (thresholds->At(i) > level)
            break;
        passed = static_cast<uint8_t>(i);
    }
    return passed;
}
