/*
 * Maps attribute codes to fields, so the calculation can add, read and copy attributes by number.
 * The three lookup functions turn a code into an address and a bit width, and Read, Write and Add
 * work on that pair alone. A code without a field yields a null address with width 0, which reads
 * as 0 and ignores writes. Widths differ between the sets, so the same amount can wrap in one and
 * fit in another. The value getters work on copies; the Add functions change the caller's record.
 */
#include "game/data/AttributeCalc.h"

#include "game/data/DataMgr.h"
#include "game/data/internal/AttributeFields.h"
#include "game/data/internal/AttributeReads.h"
#include "game/data/records/CategoryRow.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/GameConst.h"
#include "platform/runtime/NumericConversion.h"

using AttributeFields::FieldRef;

namespace AttributeFields
{
// Each field here is 32 bits wide, so sums can pass the 8- or 16-bit limits of the other sets
// until the Compute steps narrow them. Codes 25, 27 and those above 28 have no field.
FieldRef TotalsField(AttributeTotals& t, int32_t code)
{
    switch (code)
    {
    case 1: return {&t.attr1, 32};
    case 2: return {&t.attr2, 32};
    case 3: return {&t.attr3, 32};
    case 4: return {&t.attr4, 32};
    case 5: return {&t.attr5, 32};
    case 6: return {&t.attr6, 32};
    case 7: return {&t.attr7, 32};
    case 8: return {&t.attr8, 32};
    case 9: return {&t.attr9, 32};
    case 10: return {&t.attr10, 32};
    case 11: return {&t.attr11, 32};
    case 12: return {&t.attr12, 32};
    case 13: return {&t.attr13, 32};
    case 14: return {&t.attr14, 32};
    case 15: return {&t.attr15, 32};
    case 16: return {&t.attr16, 32};
    case 17: return {&t.attr17, 32};
    case 18: return {&t.attr18, 32};
    case 19: return {&t.attr19, 32};
    case 20: return {&t.attr20, 32};
    case 21: return {&t.attr21, 32};
    case 22: return {&t.attr22, 32};
    case 23: return {&t.attr23, 32};
    case 24: return {&t.attr24, 32};
    case 26: return {&t.attr26, 32};
    case 28: return {&t.attr28, 32};
    default: return {nullptr, 0};
    }
}

// The width must match the member's real size: 32 on a 16-bit member would overwrite its
// neighbour. Codes 25, 27, 40 to 48, 50 and 52 to 54 have no field, so bonuses under them are
// dropped.
FieldRef BonusField(AttributeBonus& b, int32_t code)
{
    switch (code)
    {
    case 1: return {&b.attr1, 16};
    case 2: return {&b.attr2, 16};
    case 3: return {&b.attr3, 16};
    case 4: return {&b.attr4, 16};
    case 5: return {&b.attr5, 16};
    case 6: return {&b.attr6, 32};
    case 7: return {&b.attr7, 32};
    case 8: return {&b.attr8, 16};
    case 9: return {&b.attr9, 32};
    case 10: return {&b.attr10, 32};
    case 11: return {&b.attr11, 16};
    case 12: return {&b.attr12, 16};
    case 13: return {&b.attr13, 16};
    case 14: return {&b.attr14, 8};
    case 15: return {&b.attr15, 8};
    case 16: return {&b.attr16, 16};
    case 17: return {&b.attr17, 16};
    case 18: return {&b.attr18, 16};
    case 19: return {&b.attr19, 16};
    case 20: return {&b.attr20, 16};
    case 21: return {&b.attr21, 16};
    case 22: return {&b.attr22, 16};
    case 23: return {&b.attr23, 16};
    case 24: return {&b.attr24, 16};
    case 26: return {&b.attr26, 16};
    case 28: return {&b.attr28, 16};
    case 29: return {&b.rate29, 16};
    case 30: return {&b.rate30, 16};
    case 31: return {&b.rate31, 16};
    case 32: return {&b.rate32, 16};
    case 33: return {&b.rate33, 16};
    case 34: return {&b.rate34, 16};
    case 35: return {&b.rate35, 16};
    case 36: return {&b.rate36, 16};
    case 37: return {&b.rate37, 16};
    case 38: return {&b.rate38, 16};
    case 39: return {&b.rate39, 16};
    case 49: return {&b.rate49, 16};
    case 51: return {&b.rate51, 16};
    case 55: return {&b.value55, 32};
    case 56: return {&b.flat56, 16};
    case 57: return {&b.rate57, 16};
    default: return {nullptr, 0};
    }
}

// Codes 1 to 28 have the same widths as in BonusField, so a block's value fits the final field it
// is added to.
FieldRef FinalField(FinalAttributes& f, int32_t code)
{
    switch (code)
    {
    case 1: return {&f.attr1, 16};
    case 2: return {&f.attr2, 16};
    case 3: return {&f.attr3, 16};
    case 4: return {&f.attr4, 16};
    case 5: return {&f.attr5, 16};
    case 6: return {&f.attr6, 32};
    case 7: return {&f.attr7, 32};
    case 8: return {&f.attr8, 16};
    case 9: return {&f.attr9, 32};
    case 10: return {&f.attr10, 32};
    case 11: return {&f.attr11, 16};
    case 12: return {&f.attr12, 16};
    case 13: return {&f.attr13, 16};
    case 14: return {&f.attr14, 8};
    case 15: return {&f.attr15, 8};
    case 16: return {&f.attr16, 16};
    case 17: return {&f.attr17, 16};
    case 18: return {&f.attr18, 16};
    case 19: return {&f.attr19, 16};
    case 20: return {&f.attr20, 16};
    case 21: return {&f.attr21, 16};
    case 22: return {&f.attr22, 16};
    case 23: return {&f.attr23, 16};
    case 24: return {&f.attr24, 16};
    case 26: return {&f.attr26, 16};
    case 28: return {&f.attr28, 16};
    default: return {nullptr, 0};
    }
}

// Narrow fields are zero-extended and never read as negative. Width 0 returns before the null
// address is touched.
uint32_t Read(FieldRef field)
{
    switch (field.width)
    {
    case 8: return *static_cast<uint8_t*>(field.address);
    case 16: return *static_cast<uint16_t*>(field.address);
    case 32: return *static_cast<uint32_t*>(field.address);
    default: return 0;
    }
}

void Write(FieldRef field, uint32_t value)
{
    switch (field.width)
    {
    case 8: *static_cast<uint8_t*>(field.address) = static_cast<uint8_t>(value); break;
    case 16: *static_cast<uint16_t*>(field.address) = static_cast<uint16_t>(value); break;
    case 32: *static_cast<uint32_t*>(field.address) = value; break;
    default: break;
    }
}

// The unsigned sum is cut to the field's width: 250 + 10 in an 8-bit field leaves 4. A negative
// amount passed as unsigned still subtracts: 5 plus the bits of -1 gives 4.
void Add(FieldRef field, uint32_t value)
{
    if (field.address != nullptr)
        Write(field, Read(field) + value);
}
} // namespace AttributeFields

// The mask makes negative amounts positive for the narrower codes: -1 takes one from code 1, but
// adds 65535 to code 12 and 255 to code 14.
void AttributeCalc::AddToTotals(int32_t code, int32_t value, AttributeTotals& totals)
{
    const FieldRef field = AttributeFields::TotalsField(totals, code);
    uint32_t added = static_cast<uint32_t>(value);
    // Codes 14 and 15 also lie in the range of the next test, so they must be checked first.
    if (code == 14 || code == 15)
        added &= 0xFFu;
    else if (code == 8 || (code >= 10 && code <= 28))
        added &= 0xFFFFu;
    AttributeFields::Add(field, added);
}

void AttributeCalc::AddToBonus(int32_t code, int32_t value, AttributeBonus& bonus)
{
    uint32_t added = static_cast<uint32_t>(value);
    // Only the 32-bit fields need this mask among the two codes' peers in width that take less
    // than the full amount: 70000 adds 4464 to code 10 but all 70000 to code 9. Narrow fields are
    // cut when written.
    if (code == 10 || code == 55)
        added &= 0xFFFFu;
    AttributeFields::Add(AttributeFields::BonusField(bonus, code), added);
}

void AttributeCalc::AddToFinal(int32_t code, int32_t value, FinalAttributes& final)
{
    uint32_t added = static_cast<uint32_t>(value);
    if (code == 10)
        added &= 0xFFFFu;
    AttributeFields::Add(AttributeFields::FinalField(final, code), added);
}

// Reads the block's fields directly, so code 10 adds its full 32 bits here, unlike in AddToFinal.
// Rates above code 28 are left out.
void AttributeCalc::AddBlockToFinal(const AttributeBonus& block, FinalAttributes& final)
{
    AttributeBonus source = block;
    for (int32_t code = 1; code <= 28; ++code)
    {
        const FieldRef from = AttributeFields::BonusField(source, code);
        if (from.address != nullptr)
            AttributeFields::Add(AttributeFields::FinalField(final, code), AttributeFields::Read(from));
    }
}

int32_t AttributeCalc::ReadRateTarget(int32_t code, const FinalAttributes& final)
{
    if (code < 29 || code > 54)
        return 0;
    // Code 34 reads attribute 6. Code 53 passes the range check but leads to 25, which has no
    // field, and gives 0.
    return static_cast<int32_t>(FinalValue(final, code - 28));
}

bool AttributeCalc::MatchesCondition(int32_t condition, const CharacterRow& definition, uint8_t value)
{
    const int32_t colour = definition.colorIndex;
    switch (condition)
    {
    case 1: return true;
    case 2: return value < 3;
    case 3: return value >= 3 && value <= 5;
    case 4: return value >= 6 && value <= 8;
    // Cases 5 to 7 join the three basic ranges in pairs: 0 to 5, 3 to 8, and 0 to 2 with 6 to 8.
    case 5: return value < 6;
    case 6: return value >= 3 && value <= 8;
    case 7: return value <= 2 || (value >= 6 && value <= 8);
    default: break;
    }
    // The first two ranges count colours from 0, the third from 1: conditions 12, 32 and 41 all
    // ask for colour 4.
    if (condition >= 8 && condition <= 27)
        return colour == condition - 8;
    if (condition >= 28 && condition <= 37)
        return colour == condition - 28;
    if (condition >= 38 && condition <= 57)
        return colour == condition - 37;
    return false;
}

int32_t AttributeCalc::ScaledValue(uint8_t key, uint8_t slot, uint8_t levelIndex, int32_t base)
{
    const CategoryRow record = AttributeReads::OrZero([&] { return DataMgr::get_Instance()->GetDataTable44Record(key); });
    float rate = 0.0f;
    if (record.steps != nullptr && slot >= 1 && slot <= record.steps->GetLength())
        rate = static_cast<float>(record.steps->Data()[slot - 1].value6);
    float factor = 0.0f;
    System::ArrayOf<float>* factors = GameConst::FactorTable();
    if (factors != nullptr && levelIndex < factors->GetLength())
        factor = factors->Data()[levelIndex];
    return Runtime::FloorToInt32(static_cast<float>(base) * (rate * 0.001f + factor + 1.0f));
}

int64_t AttributeCalc::TotalsValue(const AttributeTotals& totals, int32_t code)
{
    AttributeTotals copy = totals;
    const FieldRef field = AttributeFields::TotalsField(copy, code);
    // The cast restores the sign that Read drops, so a total below zero stays negative.
    return field.address != nullptr ? static_cast<int32_t>(AttributeFields::Read(field)) : 0;
}

// The result is unsigned in a 64-bit value: a 32-bit field with all bits set gives 4294967295, not
// -1. The whole set is copied per call because the lookup needs a mutable record.
int64_t AttributeCalc::BonusValue(const AttributeBonus& bonus, int32_t code)
{
    AttributeBonus copy = bonus;
    return AttributeFields::Read(AttributeFields::BonusField(copy, code));
}

int64_t AttributeCalc::FinalValue(const FinalAttributes& final, int32_t code)
{
    FinalAttributes copy = final;
    return AttributeFields::Read(AttributeFields::FinalField(copy, code));
}
