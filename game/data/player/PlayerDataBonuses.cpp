// PlayerDataMgr: the roster bonus of the player's flags, the role collection's share of a unit's
// attribute inputs (the progress bonus of the collection score and the unit bonus of the
// collection's entries) and the support bonus of the lineup's assist links, and the main
// character's talent bonuses.
#include "game/data/player/PlayerDataMgr.h"

#include "game/data/AttributeCalc.h"
#include "game/data/DataMgr.h"
#include "game/data/DataMgrCollections.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/LineupTables.h"
#include "game/data/tables/RosterBonusTable.h"
#include "platform/runtime/NumericConversion.h"

#include <cmath>

namespace
{
// Every bonus of the list (null: none) through the attribute adder.
void AddCollectionBonuses(const System::ArrayOf<AttributeBonusEntry>* bonuses, AttributeBonus& block)
{
    // The null test sits in the loop condition, so a missing list simply runs no pass.
    for (int32_t i = 0; bonuses != nullptr && i < bonuses->GetLength(); ++i)
        AttributeCalc::AddToBonus(bonuses->At(i).attribute, bonuses->At(i).value, block);
}

// Holds the flag set while a partner's inputs are computed (also when that throws).
struct SupportNestingGuard
{
    // A reference to the caller's flag. The destructor writes false rather than the earlier value,
    // which is enough because ComputeSupportBonus returns before creating a guard when the flag is
    // already set.
    bool& flag;
    explicit SupportNestingGuard(bool& nesting) : flag(nesting) { flag = true; }
    ~SupportNestingGuard() { flag = false; }
    // A copy would clear the flag at its own end, while the first guard is still meant to hold it.
    SupportNestingGuard(const SupportNestingGuard&) = delete;
    SupportNestingGuard& operator=(const SupportNestingGuard&) = delete;
};
} // namespace

// Adds two attribute pairs for every roster row whose flag the player has set. Rows with id 0
// count as empty.
AttributeBonus PlayerDataMgr::ComputeGlobalBonus() const
{
    AttributeBonus block = EmptyAttributeBlock();
    const RosterBonusTable* table = RosterBonusTable::get_Instance();
    const int32_t count = table->GetRowCount();
    for (int32_t i = 0; i < count; ++i)
    {
        const RosterBonusRow row = table->GetRowAt(i);
        if (row.id == 0 || !IsFlagSet(row.flagBit))
            continue;
        AttributeCalc::AddToBonus(row.kind1, row.value1, block);
        AttributeCalc::AddToBonus(row.kind2, row.value2, block);
    }
    return block;
}

// The steps add up instead of the highest one replacing the rest: with thresholds 10, 20 and 30
// and a score of 25, the bonuses of the first two are both added.
AttributeBonus PlayerDataMgr::ComputeProgressBonus()
{
    AttributeBonus block = EmptyAttributeBlock();
    auto* steps = DataMgr::get_Instance()->GetTotalBonusTable();
    if (!HasCollectionSource() || steps == nullptr)
        return block;
    const uint16_t score = s_Collection.score();
    // Threshold 0 needs its own test, because 0 is never above the score and such a row would
    // otherwise always pay.
    for (auto& pair : *steps)
        if (pair.value.threshold != 0 && pair.value.threshold <= score)
            AddCollectionBonuses(pair.value.bonuses, block);
    return block;
}

// Sums two sources: the active sets that belong to this unit, by the stages reached, and the owned
// entries whose effect fits the unit's class. Either table may be absent without affecting the
// other.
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
            // Limited by both the stages in the row and the stages reached: with 3 reached and 2
            // in the row, 2 are added. Earlier stages keep paying when a later one is reached.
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
            // An effect applies to its own class or, with kEveryClass, to units of any class.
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
    // The whole && chain is the condition of the ?:, so a missing table or an unknown unit gives
    // 0.
    return units != nullptr && units->TryGetValue(unitId, unit) ? unit.colorIndex : 0;
}

// Adds a share of each linked partner's stats. The slot decides only whether the formation gets
// anything: every slot found in its entries receives the same sum over all links.
AttributeBonus PlayerDataMgr::ComputeSupportBonus(int32_t slot, const FormationRow& formation) const
{
    AttributeBonus block = EmptyAttributeBlock();
    DataMgr* data = DataMgr::get_Instance();
    auto* combinations = data->GetComboBonusTable();
    auto* characters = data->GetCharacterTable();
    // While a partner's attributes are being computed the flag is set, and a nested call gets the
    // empty block. This keeps support from feeding on support, and two units from recursing into
    // each other.
    if (s_InSupportStep || s_SupportLinkCount == nullptr || s_SupportLinkAt == nullptr || combinations == nullptr ||
        characters == nullptr)
        return block;
    bool inFormation = false;
    for (const PlacementEntry& entry : formation.entries)
        inFormation = inFormation || entry.rowIndex == slot;
    if (!inFormation)
        return block;
    const int32_t links = s_SupportLinkCount();
    for (int32_t i = 0; i < links; ++i)
    {
        const SupportLink link = s_SupportLinkAt(i);
        if (link.key == 0 || link.partnerSlot == 0 || link.partnerSlot == PlayerRowTable::kNoRow)
            continue;
        const PlayerRow partner = GetUnitRow(link.partnerSlot);
        CharacterRow character{};
        ComboBonusRow combination{};
        // The order matters: each lookup fills the row that the next tests read, and the length
        // test is what allows the loop below to index kMemberCount members.
        if (partner.dataId == 0 || !characters->TryGetValue(partner.dataId, character) || character.id == 0 ||
            !combinations->TryGetValue(link.key, combination) || combination.members == nullptr ||
            combination.members->GetLength() < ComboBonusRow::kMemberCount)
            continue;
        // Kind 2 compares the partner's value2 and kind 1 its colorIndex; any other kind never
        // holds. A failed condition does not cancel the link, it only leaves the factor at 1.0.
        const bool holds = (combination.conditionKind == 2 && combination.conditionValue == character.value2) ||
                           (combination.conditionKind == 1 && combination.conditionValue == character.colorIndex);
        const double factor = holds ? SupportFactor(combination.tier) : 1.0;
        UnitAttributes inputs{};
        {
            // The inner braces end the guard right after this call, so the flag is down again
            // before the stats are combined.
            SupportNestingGuard nesting(s_InSupportStep);
            inputs = ComputeUnitAttributesCurrent(link.partnerSlot);
        }
        const UnitStats stats = CombineUnitStats(GetUnitStats(link.partnerSlot), link.partnerSlot, partner, inputs);
        for (int32_t m = 0; m < ComboBonusRow::kMemberCount; ++m)
        {
            const ComboMemberEntry& member = combination.members->At(m);
            const int32_t value = AttributeCalc::ReadRateTarget(member.kind, stats.values);
            // memberId serves as a rate per thousand here. With rate 150, value 2345 and factor
            // 1.2 the share is 351.75, times 1.2 is 422.1, and 422 is added. Rounding down comes
            // once, after the factor.
            const double amount = std::floor(factor * (member.memberId * static_cast<double>(value) / 1000.0));
            AttributeCalc::AddToBonus(AttributeCalc::RateBaseCode(member.kind), Runtime::ConvertToInt32(amount), block);
        }
    }
    return block;
}

uint8_t PlayerDataMgr::GetUnitTableByte(uint16_t unitId)
{
    return LineupTables::get_Instance()->GetLinkedRecord(unitId).treeClass;
}

// Both blocks are emptied before the table checks, so the caller never keeps old contents after an
// early return. The talents of the main unit's class are then followed from talent to skill to
// effects.
void PlayerDataMgr::ComputeMainTalentBonus(AttributeBonus& low, AttributeBonus& high) const
{
    low = EmptyAttributeBlock();
    high = EmptyAttributeBlock();
    DataMgr* data = DataMgr::get_Instance();
    auto* skills = data->GetSkillTable();
    auto* effectRows = data->GetSkillEffectTable();
    if (skills == nullptr || effectRows == nullptr)
        return;
    const uint8_t talentClass = GetMainUnitTableByte();
    const EntryRuleTables* talents = EntryRuleTables::get_Instance();
    const int32_t count = talents->GetTalentEntryCount();
    for (int32_t i = 0; i < count; ++i)
    {
        const TalentEntry talent = talents->GetTalentEntryAt(i);
        if (talent.slot == 0 || talent.kind != talentClass)
            continue;
        const uint8_t level = GetTalentLevel(talent.tab, talent.slot);
        SkillRow skill{};
        SkillEffectRow effects{};
        // Level 0 means the talent gives nothing; ruling it out here also keeps level - 1 below
        // from wrapping around.
        if (level == 0 || !skills->TryGetValue(talent.slotRecordId, skill) || skill.category != kAttributeTalentCategory ||
            !effectRows->TryGetValue(skill.effectId, effects) || effects.effects == nullptr)
            continue;
        for (int32_t e = 0; e < effects.effects->GetLength(); ++e)
        {
            const SkillEffectEntry& effect = effects.effects->At(e);
            if (effect.kind != 13 && effect.kind != 14)
                continue;
            // param3 is the amount at level 1 and param4 the gain per further level: 50 and 10 at
            // level 3 give 50 + 10 * 2 = 70.
            const uint32_t amount = effect.param3 + effect.param4 * (static_cast<uint32_t>(level) - 1u);
            // Kind 14 is the lowering twin of kind 13. The negation is done in unsigned
            // arithmetic, where it wraps instead of overflowing, and the cast turns it into the
            // negative number: 70 becomes -70.
            const int32_t signedAmount = static_cast<int32_t>(effect.kind == 13 ? amount : 0u - amount);
            // param2 is the attribute code and also picks the block: 28 still goes to low, 29 to
            // high.
            AttributeCalc::AddToBonus(static_cast<uint8_t>(effect.param2), signedAmount, effect.param2 <= 28 ? low : high);
        }
    }
}
