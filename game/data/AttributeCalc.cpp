/*
 * Turns a unit record and its bonus blocks into final attributes and combat power. RunPipeline
 * gathers everything into two working sets: totals, which the grade multiplier and the rates
 * scale, and the bonus set, which holds those rates and the flat amounts mostly added after
 * scaling. Both must be complete before ComputePrimary runs; ComputeDerived then reads the
 * finished primaries, combat power reads the derived values, and CopyToFinal narrows the result.
 * The Compute steps overwrite their own inputs, so each may run only once on a set. The Final
 * variants apply the same formulas to a finished record.
 */
#include "game/data/AttributeCalc.h"

#include "game/data/DataMgr.h"
#include "game/data/internal/AttributeFields.h"
#include "game/data/internal/AttributeReads.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/ClassAttributeRow.h"
#include "game/data/records/MemberSetRow.h"
#include "game/data/records/UpgradeCostRow.h"
#include "game/data/tables/ItemRow.h"
#include "platform/runtime/NumericConversion.h"

#include <algorithm>

using Runtime::FloorToInt32;

namespace
{
// Adds in unsigned arithmetic because signed overflow is undefined in C++; the cast back gives the
// wrapped 32-bit result.
int32_t Sum(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t Times(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
// Keeps the low bits and does not clamp: 65536 becomes 0 and -1 becomes 65535.
int32_t Low16(int32_t value) { return static_cast<uint16_t>(value); }
int32_t Low8(int32_t value) { return static_cast<uint8_t>(value); }
// The 64-bit parameter takes both signed and unsigned 32-bit values unchanged, so a large unsigned
// value does not turn negative before the conversion.
float F(int64_t value) { return static_cast<float>(value); }

// The five primaries in the definition's group order (codes 1, 2, 4, 3, 5).
constexpr int32_t kPrimaryCodes[5] = {1, 2, 4, 3, 5};

// The index is a position in the group (0 to 4, unchecked), not an attribute code; position 2
// belongs to code 4.
uint16_t GroupValue(const AttributeFiveEntry& group, int32_t index)
{
    const uint16_t values[5] = {group.value1, group.value2, group.value3, group.value4, group.value5};
    return values[index];
}

// Step 14 over five primary values held at any width: values[k] is the total of
// kPrimaryCodes[k] and receives its result (0 to 65535).
void PrimaryArithmetic(int32_t (&values)[5], const AttributeBonus& bonus, const UnitRecord& unit)
{
    DataMgr* data = DataMgr::get_Instance();
    const CharacterRow definition = AttributeReads::OrZero([&] { return data->GetCharacter(unit.id); });
    const UpgradeCostRow grade = AttributeReads::OrZero([&] { return data->GetGradeRecord(unit.id, unit.grade); });
    const float level = F(unit.level);
    const float factor = AttributeCalc::LevelFactor(unit.level);
    // The grade value is a percentage. An absent grade record gives multiplier 0, which leaves
    // only the flat bonus in each primary.
    const float multiplier = F(grade.value2) / 100.0f;
    for (int32_t k = 0; k < 5; ++k)
    {
        const int32_t code = kPrimaryCodes[k];
        // Growth rises with the level twice, through the level itself and through the factor: at
        // level 50 the factor is 0.75, so a group value of 20 gives floor(20 * 0.75 * 0.1 * 50) =
        // 75.
        const int32_t growth = FloorToInt32(F(GroupValue(definition.valuesB, k)) * factor * 0.1f * level);
        const int32_t total = Sum(Sum(growth, GroupValue(definition.valuesA, k)), values[k]);
        // The rate of a primary sits 28 codes above it (29 to 33) and counts in thousandths.
        const float rate = F(AttributeCalc::BonusValue(bonus, code + 28));
        const int32_t result = FloorToInt32(multiplier * F(total) * (rate * 0.001f + 1.0f));
        // The flat bonus comes after grade and rate, so neither scales it. With total 100, grade
        // value 150, rate 500 and flat bonus 5: floor(1.5 * 100 * 1.5) + 5 = 230.
        values[k] = Low16(Sum(static_cast<int32_t>(AttributeCalc::BonusValue(bonus, code)), result));
    }
}

// Step 16's sum over the attribute values by code.
template <class ValueOf>
int32_t CombatPower(ValueOf v, uint16_t addend, bool lead)
{
    // Each weighted group below is floored on its own before it is added, so merging or reordering
    // groups can change the result. Primaries count three times: a sum of 1000 gives 3100 here and
    // 310 after the final tenth.
    int32_t p = Sum(Times(Sum(Sum(Sum(Sum(v(1), v(2)), v(3)), v(4)), v(5)), 3), 100);
    p = Sum(p, Sum(Sum(v(8), Times(2, Sum(v(6), v(7)))), FloorToInt32(F(v(9)) * 1.8f)));
    p = Sum(p, Sum(Sum(FloorToInt32(F(v(10)) * 1.5f), Times(2, v(11))), FloorToInt32(F(Sum(v(12), v(13))) * 1.3f)));
    p = Sum(p, FloorToInt32(F(Sum(Sum(Sum(v(14), v(15)), v(19)), v(20))) * 1.2f));
    p = Sum(p, Sum(v(16), FloorToInt32(F(Sum(v(17), v(18))) * 2.5f)));
    p = Sum(p, Sum(FloorToInt32(F(Sum(v(21), v(23))) * 1.5f), FloorToInt32(F(Sum(v(22), v(24))) * 1.3f)));
    p = Sum(p, Sum(FloorToInt32(F(v(26)) * 1.1f), FloorToInt32(F(v(28)) * 1.4f)));
    // The wrapped sum is read as unsigned, so a total past the signed range still scales as a
    // positive number.
    const int32_t scaled = FloorToInt32(F(static_cast<uint32_t>(p)) * 0.1f);
    // The addend joins after the scaling by a tenth: an addend of 10 adds 300 for a lead character
    // and 10 for others.
    return Sum(scaled, Times(addend, lead ? 30 : 1));
}

void RunPipeline(const UnitRecord& unit, FinalAttributes& final, const UnitSources& sources, bool full)
{
    AttributeTotals totals{};
    AttributeBonus bonus{};
    uint16_t extraLow = 0;
    uint16_t extraHigh = 0;
    // Codes 25 and 27 have no field; their reference has width 0 and the write does nothing. The
    // reset leaves equipment and unlockMask alone, and both are read below.
    for (int32_t code = 1; code <= 28; ++code)
        AttributeFields::Write(AttributeFields::FinalField(final, code), 0);
    totals.equipment = final.equipment;

    AttributeCalc::AddBaseValues(unit, totals);
    AttributeCalc::AddBlocksOneAndTwo(totals, bonus, sources);
    AttributeCalc::AddSkillBonuses(unit, totals, bonus);
    AttributeCalc::AddEquipmentBonuses(totals, bonus, sources, extraLow, extraHigh);
    AttributeCalc::AddOwnPoints(unit, totals);
    AttributeCalc::AddStageBonuses(unit, totals, bonus);
    AttributeCalc::AddBlockZero(bonus, sources);
    if (full && unit.kind == 1)
        AttributeCalc::AddConditionalBonuses(unit, bonus, sources);
    AttributeCalc::AddSlotBonuses(unit, final.unlockMask, bonus);
    AttributeCalc::AddBonusBlocks(bonus, sources);
    if (full)
        AttributeCalc::AddBonusBlock(sources.block6, bonus);
    // Amounts added to the bonus set after this point would miss the primaries, and through them
    // the derived values.
    AttributeCalc::ComputePrimary(totals, bonus, unit);
    AttributeCalc::ComputeDerived(totals, bonus, unit, sources, extraLow, extraHigh);
    AttributeCalc::ComputeCombatPower(totals, unit, sources);
    AttributeCalc::CopyToFinal(totals, final);
}
} // namespace

// The record comes in by value: the caller's copy stays as it was, and fields the pipeline does
// not write return unchanged.
FinalAttributes AttributeCalc::Calculate(const UnitRecord& unit, FinalAttributes final, const UnitSources& sources)
{
    RunPipeline(unit, final, sources, true);
    return final;
}

// Unlike Calculate, this overwrites the caller's record in place.
void AttributeCalc::CalculatePartial(const UnitRecord& unit, FinalAttributes& final, const UnitSources& sources)
{
    RunPipeline(unit, final, sources, false);
}

// Only codes up to 28 are taken, so rates and the flat amount of code 56 in the block are ignored.
// The block is copied because the field lookup needs a mutable record.
void AttributeCalc::AddFlatBlock(const AttributeBonus& block, AttributeTotals& totals)
{
    AttributeBonus source = block;
    for (int32_t code = 1; code <= 28; ++code)
    {
        const AttributeFields::FieldRef from = AttributeFields::BonusField(source, code);
        if (from.address != nullptr)
            AttributeFields::Add(AttributeFields::TotalsField(totals, code), AttributeFields::Read(from));
    }
}

// Sums wrap at the width of each bonus field: 65000 + 1000 in a 16-bit field leaves 464. Going
// through the fields directly keeps all 32 bits of codes 10 and 55, which AddToBonus would cut to
// 16.
void AttributeCalc::AddBonusBlock(const AttributeBonus& block, AttributeBonus& bonus)
{
    AttributeBonus source = block;
    for (int32_t code = 1; code <= 57; ++code)
    {
        const AttributeFields::FieldRef from = AttributeFields::BonusField(source, code);
        if (from.address != nullptr)
            AttributeFields::Add(AttributeFields::BonusField(bonus, code), AttributeFields::Read(from));
    }
}

void AttributeCalc::AddBlocksOneAndTwo(AttributeTotals& totals, AttributeBonus& bonus, const UnitSources& sources)
{
    // The choice of set matters: a primary from block 1 is multiplied by grade and rate, while one
    // from block 2 is added afterwards unscaled.
    AddFlatBlock(sources.block1, totals);
    AddBonusBlock(sources.block2, bonus);
}

void AttributeCalc::AddBlockZero(AttributeBonus& bonus, const UnitSources& sources) { AddBonusBlock(sources.block0, bonus); }

void AttributeCalc::AddSlotBonuses(const UnitRecord& unit, uint8_t unlockMask, AttributeBonus& bonus)
{
    DataMgr* data = DataMgr::get_Instance();
    const CharacterRow definition = AttributeReads::OrZero([&] { return data->GetCharacter(unit.id); });
    // Covers both an absent definition, which reads as zeroed, and one without a slot list.
    if (definition.values29 == nullptr)
        return;
    const int32_t count = definition.values29->GetLength();
    for (int32_t slot = 1; slot <= count; ++slot)
    {
        const uint16_t id = definition.values29->Data()[slot - 1];
        // Bit slot - 1 opens a slot, so mask 5 opens slots 1 and 3. The mask has eight bits; slots
        // past 8 cannot be opened.
        if (id == 0 || slot > 8 || ((unlockMask >> (slot - 1)) & 1) == 0)
            continue;
        const MemberSetRow row = AttributeReads::OrZero([&] { return data->GetMemberSet(id); });
        if (row.id == 0)
            continue;
        // A row holds two pairs of code and amount; a code without a bonus field adds nothing.
        AddToBonus(row.value5, row.value6, bonus);
        AddToBonus(row.value7, row.value8, bonus);
    }
}

void AttributeCalc::AddBonusBlocks(AttributeBonus& bonus, const UnitSources& sources)
{
    AddBonusBlock(sources.block3, bonus);
    AddBonusBlock(sources.block4, bonus);
    AddBonusBlock(sources.block5, bonus);
}

// Rises in steps of ten levels: 0.5 for levels 0 to 9, 0.55 from 10, 1.0 at 100. The early return
// keeps level 110 from reaching 1.05.
float AttributeCalc::LevelFactor(uint16_t level)
{
    if (level > 100)
        return 1.0f;
    return F(FloorToInt32(F(level) * 0.1f)) * 0.1f * 0.5f + 0.5f;
}

void AttributeCalc::ComputePrimary(AttributeTotals& totals, const AttributeBonus& bonus, const UnitRecord& unit)
{
    // Code 4 comes before code 3, as in kPrimaryCodes. Loading or storing in plain order would
    // give the two each other's growth and rates.
    int32_t values[5] = {totals.attr1, totals.attr2, totals.attr4, totals.attr3, totals.attr5};
    PrimaryArithmetic(values, bonus, unit);
    totals.attr1 = values[0];
    totals.attr2 = values[1];
    totals.attr4 = values[2];
    totals.attr3 = values[3];
    totals.attr5 = values[4];
}

// Starts from the record's 16-bit values. The results already fit 16 bits, so the casts lose
// nothing.
void AttributeCalc::ComputePrimaryFinal(FinalAttributes& final, const AttributeBonus& bonus, const UnitRecord& unit)
{
    int32_t values[5] = {final.attr1, final.attr2, final.attr4, final.attr3, final.attr5};
    PrimaryArithmetic(values, bonus, unit);
    final.attr1 = static_cast<uint16_t>(values[0]);
    final.attr2 = static_cast<uint16_t>(values[1]);
    final.attr4 = static_cast<uint16_t>(values[2]);
    final.attr3 = static_cast<uint16_t>(values[3]);
    final.attr5 = static_cast<uint16_t>(values[4]);
}

// The bonus set is a copy because its codes 22 and 24 are capped here. Statement order matters:
// code 22 reads the finished code 21, and code 24 the finished code 23.
void AttributeCalc::ComputeDerived(AttributeTotals& t, AttributeBonus b, const UnitRecord& unit,
                                   const UnitSources& sources, uint16_t extraLow, uint16_t extraHigh)
{
    DataMgr* data = DataMgr::get_Instance();
    const CharacterRow definition = AttributeReads::OrZero([&] { return data->GetCharacter(unit.id); });
    const ClassAttributeRow c = AttributeReads::OrZero([&] { return data->GetClassAttribute(definition.typeKind); });
    const uint8_t k[19] = {c.percent1,  c.percent2,  c.percent3,  c.percent4,  c.percent5,  c.percent6,  c.percent7,
                           c.percent8,  c.percent9,  c.percent10, c.percent11, c.percent12, c.percent13, c.percent14,
                           c.percent15, c.percent16, c.percent17, c.percent18, c.percent19};
    const float level = F(unit.level);
    // Dilutes what code 5 and code 3 contribute as the level grows: 0.1 at level 0, 0.01 at level
    // 90.
    const float g = 1.0f / (level + 10.0f);
    uint16_t weaponId = 0;
    if (sources.equipment != nullptr && sources.equipment->GetLength() > 0)
        weaponId = sources.equipment->Data()[0].itemId;
    // The first equipment entry supplies the weapon factor in thousandths. A zero, as from an
    // absent item, becomes 1 so that code 11 keeps its primary share.
    float weapon = F(AttributeReads::OrZero([&] { return data->GetItem(weaponId); }).value13) * 0.001f;
    if (weapon == 0.0f)
        weapon = 1.0f;
    const float flat56 = F(b.flat56);
    // The shared rate 57 adds to the attribute's own rate before scaling: 200 and 300 give 1.5.
    auto rate = [&](uint16_t own) { return F(static_cast<int32_t>(b.rate57) + own) * 0.001f + 1.0f; };

    // With T6 100, k[2] 50, T1 200, k[3] 0, a rate of 1.5, B6 10 and flat 5, the result is 5 + 10
    // + (100 + 100) * 1.5 = 315.
    t.attr6 = FloorToInt32(flat56 + (F(b.attr6) + (F(t.attr6) + F(k[2]) * F(t.attr1) * 0.01f + F(k[3]) * F(t.attr4) * 0.01f) *
                                                      rate(b.rate34)));
    t.attr7 = FloorToInt32(flat56 + (F(b.attr7) + (F(t.attr7) + F(k[4]) * F(t.attr2) * 0.01f + F(k[5]) * F(t.attr3) * 0.01f) *
                                                      rate(b.rate35)));
    // Here the rate scales only the share from the primaries, not T8 itself.
    const int32_t u = FloorToInt32(F(t.attr8) + F(k[7]) * F(Sum(Times(t.attr3, 3), t.attr2)) * 0.01f * rate(b.rate36));
    t.attr8 = Low16(Sum(Sum(b.attr8, u), b.flat56));
    t.attr9 = FloorToInt32(
        flat56 + (F(b.attr9) + (F(t.attr9) + F(k[1]) * (level * 50.0f + F(k[0]) * F(t.attr4) * 0.01f) * 0.01f) * rate(b.rate37)));
    t.attr10 = FloorToInt32(flat56 + (F(b.attr10) + (F(t.attr10) + F(k[6]) * F(t.attr4) * 0.01f) * rate(b.rate38)));
    // Floored before the weapon factor and rate apply, so the fraction is lost early.
    const int32_t h = FloorToInt32(F(k[8]) * (g * F(t.attr5) * 7.0f) * 0.01f);
    t.attr11 = Low16(FloorToInt32(flat56 + (F(b.attr11) + (F(t.attr11) + weapon * F(h) * rate(b.rate39)))));
    t.attr12 = Low16(Sum(b.attr12, FloorToInt32(F(t.attr12) + F(k[9]) * (g * F(t.attr5)) * 0.01f)));
    t.attr13 = Low16(Sum(b.attr13, FloorToInt32(F(t.attr13) + F(k[10]) * (g * F(t.attr5)) * 0.01f)));
    // Narrowing comes before the cap: a sum of 260 becomes 4, not 50.
    t.attr14 = std::min(Low8(Sum(b.attr14, FloorToInt32(F(k[11]) * 30.0f * 0.01f + F(t.attr14)))), 50);
    // The bonus multiplies here: k[12] 5 and B15 2 add 15 * 3 = 45, and B15 0 still adds the 15
    // once.
    t.attr15 = std::min(Low8(Sum(t.attr15, Times(k[12] + 10, b.attr15 + 1))), 70);
    t.attr16 = std::min(Low16(FloorToInt32(F(k[13]) / 100.0f * 300.0f + F(t.attr16) + F(b.attr16))), 500);
    t.attr17 = Low16(Sum(t.attr17, b.attr17));
    t.attr18 = Low16(Sum(t.attr18, b.attr18));
    t.attr19 = Low16(Sum(Sum(k[14], t.attr19), b.attr19));
    t.attr20 = Low16(Sum(Sum(k[15], t.attr20), b.attr20));
    // The cap limits the factor to 5.
    const float rate21 = F(std::min<int32_t>(b.rate49, 4000)) / 1000.0f + 1.0f;
    t.attr21 = Low16(FloorToInt32(F(Sum(std::min<int32_t>(extraLow, 2000), t.attr21)) * rate21));
    // Code 21 ends at 1 or more, and code 22 builds on it.
    if (t.attr21 == 0)
        t.attr21 = 1;
    // Two separate caps: up to 7000 from the bonus set and up to 3000 from the rest, 10000
    // together. Code 24 does the same with 300 and 350.
    b.attr22 = std::min<uint16_t>(b.attr22, 7000);
    t.attr22 = Low16(Sum(
        b.attr22, FloorToInt32(std::min(F(t.attr22) + (F(k[17]) * 0.01f + 1.0f) * (F(t.attr21) * 0.05f), 3000.0f))));
    // The code-23 rate is capped as the code-21 one is; B23 does not enter T23.
    const float rate23 = F(std::min<int32_t>(b.rate51, 4000)) * 0.001f + 1.0f;
    t.attr23 = Low16(FloorToInt32(F(Sum(std::min<int32_t>(extraHigh, 2000), t.attr23)) * rate23));
    b.attr24 = std::min<uint16_t>(b.attr24, 300);
    t.attr24 = Low16(Sum(
        b.attr24, FloorToInt32(std::min(F(t.attr24) + (F(k[18]) * 0.01f + 1.0f) * (F(t.attr23) * 0.0125f), 350.0f))));
    const int32_t inner =
        FloorToInt32(F(t.attr26) + g * (F(k[16]) * 0.05f * F(t.attr3)) * (F(b.attr26) * 0.01f + 1.0f));
    t.attr26 = Low16(FloorToInt32(F(inner) * 10.0f * 0.1f));
    t.attr28 = std::min(Low16(Sum(t.attr28, b.attr28)), 10000);
    t.carried55 += b.value55;
}

void AttributeCalc::ComputeCombatPower(AttributeTotals& totals, const UnitRecord& unit, const UnitSources& sources)
{
    totals.combatPower = CombatPower([&](int32_t code) { return static_cast<int32_t>(TotalsValue(totals, code)); },
                                     sources.combatPowerAddend, IsLeadCharacterId(unit.id));
}

// Takes the lead flag from the caller because a final record is read here without its unit record.
void AttributeCalc::ComputeCombatPowerFinal(FinalAttributes& final, const UnitSources& sources, bool lead)
{
    final.combatPower = CombatPower([&](int32_t code) { return static_cast<int32_t>(FinalValue(final, code)); },
                                    sources.combatPowerAddend, lead);
}

void AttributeCalc::CopyToFinal(const AttributeTotals& totals, FinalAttributes& final)
{
    for (int32_t code = 1; code <= 28; ++code)
    {
        const AttributeFields::FieldRef to = AttributeFields::FinalField(final, code);
        if (to.address != nullptr)
            AttributeFields::Write(to, static_cast<uint32_t>(TotalsValue(totals, code)));
    }
    // Combat power has no attribute code, so the loop does not reach it.
    final.combatPower = totals.combatPower;
}
