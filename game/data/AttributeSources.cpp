/*
 * Adds up a character's attributes, one source per method, into two accumulators passed by the
 * caller: the 32-bit totals and the bonus set. Base values and own points go to the totals,
 * conditional bonuses to the bonus set, and skills, equipment and stages can reach both. The
 * methods that need table rows fetch them from DataMgr and test them for a zero id or a null list,
 * so a missing row adds nothing instead of failing. The equipment step works only if
 * totals.equipment has been set beforehand, because its length limits the positions walked.
 */
#include "game/data/AttributeCalc.h"

#include "game/data/DataMgr.h"
#include "game/data/SkillSlotRule.h"
#include "game/data/internal/AttributeFields.h"
#include "game/data/internal/AttributeReads.h"
#include "game/data/records/AttributeSetRow.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/CombinationRow.h"
#include "game/data/records/ComboMemberEntry.h"
#include "game/data/records/EnumEntryRow.h"
#include "game/data/records/ParamSetRow.h"
#include "game/data/records/RecordConventions.h"
#include "game/data/records/SkillEffectRow.h"
#include "game/data/records/SkillRow.h"
#include "game/data/tables/ItemRow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <vector>

namespace
{
// Skills of this category grant attributes; the special item is of this type.
constexpr uint8_t kAttributeSkillCategory = 9;
constexpr uint8_t kSpecialItemType = 151;

// Steps 5 and 8 route codes up to 28 into the totals, the others into the bonus set.
void AddRouted(int32_t code, int32_t value, AttributeTotals& totals, AttributeBonus& bonus)
{
    // Only the low byte counts: 284 becomes 28 and lands in the totals, while 29 goes to the bonus
    // set.
    const int32_t narrowed = code & 0xFF;
    if (narrowed <= 28)
        AttributeCalc::AddToTotals(narrowed, value, totals);
    else
        AttributeCalc::AddToBonus(narrowed, value, bonus);
}

// Unsigned, so a sum past 32 bits wraps; signed overflow would be undefined.
uint32_t Wrapped(uint32_t a, uint32_t b) { return a + b; }

// The set ids in the order first met, with their counts.
struct SetCount
{
    uint16_t setId;
    uint8_t count;
};

// A linear search is enough, as there is at most one entry per equipment position.
void CountSet(std::vector<SetCount>& sets, uint16_t setId)
{
    for (SetCount& set : sets)
    {
        if (set.setId == setId)
        {
            set.count = static_cast<uint8_t>(set.count + 1);
            return;
        }
    }
    sets.push_back({setId, 1});
}
} // namespace

void ItemRecord::RegisterClass(Runtime::ClassBuilder<ItemRecord>& builder)
{
    RECORD_FIELD(builder, ItemRecord, itemId);
    RECORD_FIELD(builder, ItemRecord, values);
    RECORD_FIELD(builder, ItemRecord, gems);
    RECORD_FIELD(builder, ItemRecord, level);
    RECORD_FIELD(builder, ItemRecord, factorIndex);
}

void UnitSources::Init(int32_t)
{
    *this = UnitSources{};
    // This must follow the clearing above, which would wipe it. An itemId of 0 makes
    // AddEquipmentBonuses skip the entry.
    equipment = System::ArrayOf<ItemRecord>::New(kEquipmentCount);
    position = kNoPosition;
}

void RegisterAttributeClasses(Runtime::Image* game) { Runtime::RegisterValueType<ItemRecord>(game, "", "ItemRecord"); }

// Follows two keys, from the unit id to the character row and from its value18 to the attribute
// set row.
void AttributeCalc::AddBaseValues(const UnitRecord& unit, AttributeTotals& totals)
{
    if (unit.id == 0)
        return;
    DataMgr* data = DataMgr::get_Instance();
    const CharacterRow definition = AttributeReads::OrZero([&] { return data->GetCharacter(unit.id); });
    const AttributeSetRow base = AttributeReads::OrZero([&] { return data->GetAttributeSet(definition.value18); });
    if (base.id == 0)
        return;
    // values[i] belongs to codes[i], so both lists must change together. The numbers in the row's
    // field names are not codes: attr1 goes to code 6, and attr20 to code 26 because 25 is left
    // out.
    const uint32_t values[21] = {base.attr1,  base.attr2,  base.attr3,  base.attr4,  base.attr5,  base.attr6,
                                 base.attr7,  base.attr8,  base.attr9,  base.attr10, base.attr11, base.attr12,
                                 base.attr13, base.attr14, base.attr15, base.attr16, base.attr17, base.attr18,
                                 base.attr19, base.attr20, base.attr21};
    const int32_t codes[21] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 28};
    for (int32_t i = 0; i < 21; ++i)
    {
        const AttributeFields::FieldRef field = AttributeFields::TotalsField(totals, codes[i]);
        AttributeFields::Write(field, Wrapped(AttributeFields::Read(field), values[i]));
    }
}

void AttributeCalc::AddSkillBonuses(const UnitRecord& unit, AttributeTotals& totals, AttributeBonus& bonus)
{
    if (unit.id == 0 || unit.skills == nullptr || unit.skills->GetLength() == 0)
        return;
    DataMgr* data = DataMgr::get_Instance();
    const int32_t count = unit.skills->GetLength();
    for (int32_t i = 0; i < count; ++i)
    {
        const ShortPairEntry pair = unit.skills->Data()[i];
        const SkillRow skill = AttributeReads::OrZero([&] { return data->GetSkill(pair.first); });
        // The index in the list is the skill's slot, so moving a skill to another index can switch
        // it on or off for the same grade.
        if (skill.category != kAttributeSkillCategory ||
            !IsSkillSlotActive(static_cast<uint8_t>(i), unit.grade))
            continue;
        const SkillEffectRow effects = AttributeReads::OrZero([&] { return data->GetSkillEffect(skill.effectId); });
        if (effects.effects == nullptr)
            continue;
        // Level 1 takes no step. With param3 50 and param4 10, level 1 gives 50 and level 3 gives
        // 70; level 0 wraps to minus one step and gives 40.
        const uint32_t steps = static_cast<uint32_t>(pair.second) - 1u;
        const int32_t groups = effects.effects->GetLength() < 4 ? effects.effects->GetLength() : 4;
        for (int32_t g = 0; g < groups; ++g)
        {
            const SkillEffectEntry& effect = effects.effects->Data()[g];
            const uint32_t amount = steps * effect.param4 + effect.param3;
            // Kind 13 adds the amount and kind 14 takes it away; other kinds are ignored. The
            // negation is done unsigned so that it cannot overflow.
            if (effect.kind == 13)
                AddRouted(effect.param2, static_cast<int32_t>(amount), totals, bonus);
            else if (effect.kind == 14)
                AddRouted(effect.param2, static_cast<int32_t>(0u - amount), totals, bonus);
        }
    }
}

// Works in two passes: the items first, then the set bonuses, since the set counts are final only
// after the last item.
void AttributeCalc::AddEquipmentBonuses(AttributeTotals& totals, AttributeBonus& bonus, const UnitSources& sources,
                                        uint16_t& extraLow, uint16_t& extraHigh)
{
    if (sources.equipment == nullptr || totals.equipment == nullptr)
        return;
    DataMgr* data = DataMgr::get_Instance();
    std::vector<SetCount> sets;
    // The sources' list is at least as long as the positions walked; a shorter one stops there.
    const int32_t positions = totals.equipment->GetLength() < sources.equipment->GetLength()
                                  ? totals.equipment->GetLength()
                                  : sources.equipment->GetLength();
    for (int32_t i = 0; i < positions; ++i)
    {
        const ItemRecord& entry = sources.equipment->Data()[i];
        if (entry.itemId == 0)
            continue;
        const ItemRow item = AttributeReads::OrZero([&] { return data->GetItem(entry.itemId); });
        if (item.id == 0)
            continue;
        // ScaledValue gets the grade of the item row as its slot, not the loop position.
        const uint8_t slot = item.grade;
        // Counted before the position test below, so items at positions 5 to 7 count towards their
        // set too.
        if (item.value15 != 0)
            CountSet(sets, item.value15);
        const int32_t valueCount = entry.values != nullptr ? entry.values->GetLength() : 0;
        // Positions 5 to 7 skip the item's own two values and its extra, but still add bonuses and
        // gems.
        if (i < 5 || i > 7)
        {
            for (int32_t v = 0; v < 2; ++v)
            {
                if (item.refs == nullptr || v >= item.refs->GetLength())
                    break;
                // A value missing from the entry counts as base 0 and is still passed through
                // ScaledValue.
                const int32_t base = v < valueCount ? entry.values->Data()[v] : 0;
                AddToTotals(item.refs->Data()[v].kind, ScaledValue(entry.level, slot, entry.factorIndex, base), totals);
            }
            int32_t extra = item.bonus.value;
            // At level 0 the extra is taken unscaled.
            if (entry.level != 0)
                extra = ScaledValue(entry.level, slot, entry.factorIndex, extra);
            // The weapon's extra is kept apart from the others. Both sums hold 16 bits, so 65540
            // would be stored as 4.
            if (i == 0)
                extraLow = static_cast<uint16_t>(extraLow + extra);
            else
                extraHigh = static_cast<uint16_t>(extraHigh + extra);
        }
        // These are scaled by level and factor; the gems below are added as they stand.
        if (item.bonuses != nullptr)
        {
            for (const AttributeBonusEntry& sub : *item.bonuses)
                AddToBonus(sub.attribute, ScaledValue(entry.level, slot, entry.factorIndex, sub.value), bonus);
        }
        if (entry.gems != nullptr)
        {
            for (const AttributeBonusEntry& gem : *entry.gems)
                AddToBonus(gem.attribute, gem.value, bonus);
        }
    }
    for (const SetCount& set : sets)
    {
        if (set.setId == 0 || set.count < 2)
            continue;
        ParamSetRow row{};
        if (!AttributeReads::OrZero([&] { return data->TryGetParamSet(set.setId, row); }) || row.id == 0 ||
            row.entries == nullptr)
            continue;
        // Two pieces open the first entry, three the first two, and five or more the first four.
        // Each entry holds two code and value pairs, so three pieces make up to four additions.
        int32_t groups = set.count - 1;
        if (groups > 4)
            groups = 4;
        if (groups > row.entries->GetLength())
            groups = row.entries->GetLength();
        for (int32_t g = 0; g < groups; ++g)
        {
            const ParamSetEntry& entry = row.entries->Data()[g];
            AddToBonus(entry.value1, entry.value2, bonus);
            AddToBonus(entry.value3, entry.value4, bonus);
        }
    }
}

void AttributeCalc::AddOwnPoints(const UnitRecord& unit, AttributeTotals& totals)
{
    AddToTotals(1, unit.ownPoints.value1, totals);
    AddToTotals(2, unit.ownPoints.value2, totals);
    // value3 belongs to code 4 and value4 to code 3; pairing them by number would swap two
    // primaries.
    AddToTotals(4, unit.ownPoints.value3, totals);
    AddToTotals(3, unit.ownPoints.value4, totals);
    AddToTotals(5, unit.ownPoints.value5, totals);
}

void AttributeCalc::AddStageBonuses(const UnitRecord& unit, AttributeTotals& totals, AttributeBonus& bonus)
{
    DataMgr* data = DataMgr::get_Instance();
    const CharacterRow definition = AttributeReads::OrZero([&] { return data->GetCharacter(unit.id); });
    const bool second = definition.value6 == 1;
    // Each case has its own run of 28 keys: 101 to 128 or 128 to 155 for lead characters, 2 to 29
    // or 29 to 56 for the others. Neighbouring runs share their border key.
    int32_t first = 0;
    if (IsLeadCharacterId(unit.id))
        first = second ? 128 : 101;
    else
        first = second ? 29 : 2;
    if (unit.stage < first)
        return;
    // Stages accumulate: with first 2 and stage 5, rows 2, 3, 4 and 5 are all added. A missing row
    // is skipped without ending the walk.
    for (int32_t key = first; key <= unit.stage && key <= first + 27; ++key)
    {
        const CombinationRow row = AttributeReads::OrZero([&] { return data->GetCombination(static_cast<uint16_t>(key)); });
        if (row.id == 0 || row.members == nullptr)
            continue;
        const int32_t groups = row.members->GetLength() < 3 ? row.members->GetLength() : 3;
        for (int32_t g = 0; g < groups; ++g)
        {
            // Here kind is the attribute code and memberId the amount.
            const ComboMemberEntry& member = row.members->Data()[g];
            AddRouted(member.kind, member.memberId, totals, bonus);
        }
    }
}

void AttributeCalc::AddConditionalBonuses(const UnitRecord& unit, AttributeBonus& bonus, const UnitSources& sources)
{
    const ItemRecord& special = sources.special;
    if (special.itemId == 0 || special.values == nullptr || special.values->GetLength() == 0)
        return;
    DataMgr* data = DataMgr::get_Instance();
    const ItemRow item = AttributeReads::OrZero([&] { return data->GetItem(special.itemId); });
    if (item.id == 0 || item.type != kSpecialItemType)
        return;
    // For the special item value15 picks the row of lines, by its low byte; for worn items the
    // same field is the set id.
    const EnumEntryRow lines = AttributeReads::OrZero([&] { return data->GetEnumEntry(static_cast<uint8_t>(item.value15)); });
    if (lines.id == 0 || lines.entries == nullptr)
        return;
    const CharacterRow definition = AttributeReads::OrZero([&] { return data->GetCharacter(unit.id); });
    // This is the index of the last open line, not a count: 0 opens one line and 2 opens three.
    const int32_t last = special.values->Data()[0];
    const int32_t groups = lines.entries->GetLength() < 4 ? lines.entries->GetLength() : 4;
    for (int32_t j = 0; j <= last && j < groups; ++j)
    {
        const EnumEntryPart& part = lines.entries->Data()[j];
        // A failed condition drops this line only; the later ones are still tested.
        if (part.value1 != 0 || !MatchesCondition(part.value2, definition, sources.position))
            continue;
        // With level 3, value6 5 and value5 20 the amount is 35, or -35 when value4 is not zero.
        uint32_t amount = static_cast<uint32_t>(special.level) * part.value6 + part.value5;
        if (part.value4 != 0)
            amount = 0u - amount;
        AddToBonus(part.value3, static_cast<int32_t>(amount), bonus);
    }
}
