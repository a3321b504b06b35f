// AttributeCalc: the character attribute calculation over the static tables. A character's
// final attributes and combat power follow from its unit record (id, grade, level, skills, own
// points, stage), the sums other code keeps for it (UnitSources) and the tables read through
// DataMgr: the definition (GetCharacter), its base attribute set (GetAttributeSet), class
// coefficients (GetClassAttribute of the definition's type byte), grade multiplier
// (GetGradeRecord), skills and their effects, items (GetItem) with their scaling rates
// (GetDataTable44Record), sets (TryGetParamSet), stage bonuses (GetCombination), conditional
// bonuses (GetEnumEntry) and slot bonuses (GetMemberSet).
//
// Pipeline (Calculate): reset; base values; flat block 1 into the totals; block 2 into the
// bonus set; skills; equipment (sets, scaled main and extra values, sub-bonuses, gems); own
// points; stage bonuses; block 0; conditional bonuses (kind 1 only); slot bonuses; blocks 3, 4,
// 5; block 6; primaries; derived values; combat power; copy to the final record.
// CalculatePartial leaves out the conditional bonuses and block 6.
//
// Arithmetic: single-precision float in the order written, floor then narrowed to the field
// (low 16 or 8 bits), integer sums wrapping at 32 bits; every float-to-integer step converts as
// the managed runtime does (Runtime::FloorToInt32: saturating, NaN 0), so any table value is
// safe. Absent records read as zeroed and add nothing, and so does every record of a table that
// was never stored. Stateless; main thread (the data manager's tables).
#pragma once

#include "game/data/AttributeSets.h"

#include <cstdint>

struct CharacterRow;

class AttributeCalc
{
public:
    // The highest id of the player's own (lead) characters, and the cap of IsBelowCap.
    static constexpr int32_t kLeadCharacterMaxId = 10;
    static constexpr int32_t kValueCap = 100;

    // ---- Pipeline.
    static FinalAttributes Calculate(const UnitRecord& unit, FinalAttributes final, const UnitSources& sources);
    static void CalculatePartial(const UnitRecord& unit, FinalAttributes& final, const UnitSources& sources);

    // ---- Attribute codes and sets.
    // Adds value to the field of code. Totals: codes 1 to 7 and 9 take the full value, 14 and
    // 15 its low 8 bits, the other fields its low 16 bits (sums wrap at 32 bits). Bonus: the sum
    // kept at the field's width (codes 10 and 55 add the value's low 16 bits). Final: codes 1
    // to 28 at the final widths (code 10 adds the low 16 bits). Codes without a field: nothing.
    static void AddToTotals(int32_t code, int32_t value, AttributeTotals& totals);
    static void AddToBonus(int32_t code, int32_t value, AttributeBonus& bonus);
    static void AddToFinal(int32_t code, int32_t value, FinalAttributes& final);
    // The flat codes of a bonus-form block added into a final record at the final widths.
    static void AddBlockToFinal(const AttributeBonus& block, FinalAttributes& final);
    // For a rate code 29 to 54 the final value of code - 28; 0 for any other code.
    static int32_t ReadRateTarget(int32_t code, const FinalAttributes& final);
    static uint8_t RateBaseCode(uint8_t code) { return code > 28 ? static_cast<uint8_t>(code - 28) : 0; }
    // True for the ids 1 to 10.
    static bool IsLeadCharacterId(int32_t id) { return id >= 1 && id <= kLeadCharacterMaxId; }
    static bool IsBelowCap(int32_t value) { return value < kValueCap; }
    // Condition 1 always; 2 to 7 ranges of the position byte; 8 to 57 the definition's colour
    // index against the condition's offset; 0 and above 57 never.
    static bool MatchesCondition(int32_t condition, const CharacterRow& definition, uint8_t value);
    // floor(base * (rate * 0.001 + L + 1)): rate the last field of slot group slot - 1 of the
    // DataTable44 record of key (0 for a slot outside 1 to 5 or an absent record), L the level
    // factor of the index (0 outside 0 to 7).
    static int32_t ScaledValue(uint8_t key, uint8_t slot, uint8_t levelIndex, int32_t base);

    // ---- Steps.
    static void AddBaseValues(const UnitRecord& unit, AttributeTotals& totals);
    static void AddFlatBlock(const AttributeBonus& block, AttributeTotals& totals);
    static void AddBonusBlock(const AttributeBonus& block, AttributeBonus& bonus);
    static void AddBlocksOneAndTwo(AttributeTotals& totals, AttributeBonus& bonus, const UnitSources& sources);
    static void AddBlockZero(AttributeBonus& bonus, const UnitSources& sources);
    static void AddSkillBonuses(const UnitRecord& unit, AttributeTotals& totals, AttributeBonus& bonus);
    // extraLow / extraHigh: the weapon's and the other positions' extra values (mod 65536).
    static void AddEquipmentBonuses(AttributeTotals& totals, AttributeBonus& bonus, const UnitSources& sources,
                                    uint16_t& extraLow, uint16_t& extraHigh);
    static void AddOwnPoints(const UnitRecord& unit, AttributeTotals& totals);
    static void AddStageBonuses(const UnitRecord& unit, AttributeTotals& totals, AttributeBonus& bonus);
    static void AddConditionalBonuses(const UnitRecord& unit, AttributeBonus& bonus, const UnitSources& sources);
    static void AddSlotBonuses(const UnitRecord& unit, uint8_t unlockMask, AttributeBonus& bonus);
    static void AddBonusBlocks(AttributeBonus& bonus, const UnitSources& sources);
    // The level factor of the primaries: 1.0 above level 100, else floor(L * 0.1) * 0.1 * 0.5 + 0.5.
    static float LevelFactor(uint16_t level);
    static void ComputePrimary(AttributeTotals& totals, const AttributeBonus& bonus, const UnitRecord& unit);
    static void ComputeDerived(AttributeTotals& totals, AttributeBonus bonus, const UnitRecord& unit,
                               const UnitSources& sources, uint16_t extraLow, uint16_t extraHigh);
    static void ComputeCombatPower(AttributeTotals& totals, const UnitRecord& unit, const UnitSources& sources);
    static void CopyToFinal(const AttributeTotals& totals, FinalAttributes& final);
    // The primary and combat-power steps over a final record's own fields.
    static void ComputePrimaryFinal(FinalAttributes& final, const AttributeBonus& bonus, const UnitRecord& unit);
    static void ComputeCombatPowerFinal(FinalAttributes& final, const UnitSources& sources, bool lead);

    // The value of code in a set (0 for a code without a field), at the set's width.
    static int64_t TotalsValue(const AttributeTotals& totals, int32_t code);
    static int64_t BonusValue(const AttributeBonus& bonus, int32_t code);
    static int64_t FinalValue(const FinalAttributes& final, int32_t code);
};
