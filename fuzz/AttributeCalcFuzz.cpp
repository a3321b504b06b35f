// The character attribute calculation over arbitrary small tables and an arbitrary unit and
// sources record: the input is read as a stream of numbers (zeros once it runs out) that first
// fill a few rows of every table the calculation reads (ids drawn from small ranges so that
// lookups meet them; any table may stay unstored), handed to the data manager's stores, then the
// unit, its equipment, special item and bonus blocks. The full and the partial pipeline and the
// final-record forms run on them. Any crash or sanitizer report (built with UndefinedBehavior-
// Sanitizer as well) is a finding; the results are not checked.
#include "engine/scripting/bindings/CoreBindings.h"
#include "game/data/AttributeCalc.h"
#include "game/data/DataMgr.h"
#include "game/data/GameDataClasses.h"
#include "game/data/records/AttributeSetRow.h"
#include "game/data/records/CategoryRow.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/ClassAttributeRow.h"
#include "game/data/records/CombinationRow.h"
#include "game/data/records/ComboMemberEntry.h"
#include "game/data/records/CostItemEntry.h"
#include "game/data/records/EnumEntryRow.h"
#include "game/data/records/MemberSetRow.h"
#include "game/data/records/ParamSetRow.h"
#include "game/data/records/SkillEffectRow.h"
#include "game/data/records/SkillRow.h"
#include "game/data/records/UpgradeCostRow.h"
#include "game/data/tables/ItemRow.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
// Nothing can run without the managed runtime, so a failure aborts instead of letting inputs pass
// untested. The runtime has to be up before the class library, the game data classes and the
// internal calls are registered.
bool InitializeAttributeCalcFuzz()
{
    if (!Runtime::ManagedRuntime::Initialize("Fuzz Domain"))
        std::abort();
    System::RegisterClassLibrary();
    RegisterGameDataClasses();
    RegisterCoreInternalCalls();
    return true;
}

// Reading past the end is allowed and yields zeros without moving the offset, so no caller checks
// the length and every input, even an empty one, makes a complete record.
class NumberStream
{
public:
    NumberStream(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    uint8_t U8() { return m_Offset < m_Size ? m_Data[m_Offset++] : 0; }
    uint16_t U16() { return static_cast<uint16_t>(U8() | (U8() << 8)); }
    uint32_t U32() { return static_cast<uint32_t>(U16()) | (static_cast<uint32_t>(U16()) << 16); }
    // A small id (0 to range - 1) so that lookups meet the stored rows.
    uint16_t Id(uint16_t range) { return static_cast<uint16_t>(U8() % range); }
    // A count of -1 to limit (-1: the table or list stays absent).
    int32_t Count(int32_t limit) { return U8() % (limit + 2) - 1; }

private:
    // Borrowed from the fuzz engine for the length of one run; nothing is copied or freed.
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Offset = 0;
};

// Makes a managed array and fills it in index order, so the rows take their numbers from the
// stream in a fixed order. Callers pass a count of 0 or more; 0 gives an empty array, which is
// stored as a table without rows.
template <class Row, class Fill>
System::ArrayOf<Row>* Rows(int32_t count, Fill fill)
{
    auto* rows = System::ArrayOf<Row>::New(count);
    for (int32_t i = 0; i < count; ++i)
        fill(rows->At(i));
    return rows;
}

// Tables are drawn in a fixed order, a count first and then the rows. Moving a table or a field
// shifts every number after it and gives saved inputs another meaning.
void StoreTables(DataMgr* data, NumberStream& in)
{
    // Worked through for a limit of 4: byte 0 gives 0 % 6 - 1 = -1 and the table is not stored,
    // while byte 11 gives 11 % 6 - 1 = 4 rows. An exhausted stream reads 0, so the remaining
    // tables stay absent.
    int32_t n = in.Count(4);
    if (n >= 0)
        data->StoreCharacterRows(Rows<CharacterRow>(n, [&](CharacterRow& row) {
            // Init comes before the drawn values, so it cannot overwrite them, and values29 is
            // used below without being created here.
            row.Init(0);
            // The unit's id is drawn from the same 0 to 23, so at most four rows sometimes match
            // it and sometimes miss.
            row.id = in.Id(24);
            row.colorIndex = in.U8();
            row.value6 = in.U8() & 1;
            row.typeKind = in.Id(4);
            // Braced lists are evaluated from left to right, so the five numbers are taken from
            // the stream in field order.
            row.valuesA = {in.U16(), in.U16(), in.U16(), in.U16(), in.U16()};
            row.valuesB = {in.U16(), in.U16(), in.U16(), in.U16(), in.U16()};
            row.value18 = in.Id(4);
            // Values 0 to 3, the range from which the attribute set rows draw their ids.
            for (int32_t i = 0; i < CharacterRow::kSetCount; ++i)
                row.values29->At(i) = in.Id(4);
        }));
    if ((n = in.Count(3)) >= 0)
        data->StoreAttributeSetRows(Rows<AttributeSetRow>(n, [&](AttributeSetRow& row) {
            row.id = in.Id(4);
            row.attr1 = in.U32();
            row.attr2 = in.U32();
            row.attr4 = in.U32();
            row.attr5 = in.U32();
            row.attr9 = in.U8();
            row.attr21 = in.U16();
        }));
    if ((n = in.Count(3)) >= 0)
        data->StoreClassAttributeRows(Rows<ClassAttributeRow>(n, [&](ClassAttributeRow& row) {
            row.id = in.Id(4);
            // Pointers to the separately named fields let one loop fill all 19 from the stream in
            // order.
            uint8_t* k[19] = {&row.percent1,  &row.percent2,  &row.percent3,  &row.percent4,  &row.percent5,
                              &row.percent6,  &row.percent7,  &row.percent8,  &row.percent9,  &row.percent10,
                              &row.percent11, &row.percent12, &row.percent13, &row.percent14, &row.percent15,
                              &row.percent16, &row.percent17, &row.percent18, &row.percent19};
            for (uint8_t* coefficient : k)
                *coefficient = in.U8();
        }));
    if ((n = in.Count(4)) >= 0)
        data->StoreDataTable74(Rows<UpgradeCostRow>(n, [&](UpgradeCostRow& row) {
            row.level = in.U8();
            row.value2 = in.U16();
            // The array is created at its full length, but its entries are not drawn from the
            // input.
            row.materials = System::ArrayOf<CostItemEntry>::New(UpgradeCostRow::kMaterialCount);
        }));
    if ((n = in.Count(4)) >= 0)
        data->StoreSkillRows(Rows<SkillRow>(n, [&](SkillRow& row) {
            row.Init(0);
            row.id = in.Id(8);
            // An odd byte gives 9 and an even one 0, so both values are common instead of one
            // turning up once in 256 bytes.
            row.category = (in.U8() & 1) != 0 ? 9 : 0;
            row.effectId = in.Id(4);
        }));
    if ((n = in.Count(3)) >= 0)
        data->StoreSkillEffectRows(Rows<SkillEffectRow>(n, [&](SkillEffectRow& row) {
            row.Init(0);
            // Ids run from 1 to 3 while a skill's effectId runs from 0 to 3, so an effectId of 0
            // never meets a row.
            row.id = static_cast<uint16_t>(1 + in.Id(3));
            // The first field is kept to 12 to 15; the three 16-bit values are unrestricted.
            for (SkillEffectEntry& effect : *row.effects)
                effect = {static_cast<uint8_t>(12 + in.Id(4)), 0, in.U16(), in.U16(), in.U16(), 0};
        }));
    if ((n = in.Count(8)) >= 0)
        data->StoreItemRows(Rows<ItemRow>(n, [&](ItemRow& row) {
            row.Init(0);
            row.id = in.Id(16);
            // Limited to two types, chosen by one bit, as a free byte would seldom produce either.
            row.type = (in.U8() & 1) != 0 ? 151 : 1;
            row.grade = in.U8() % 7;
            row.refs->At(0).kind = in.U8();
            row.refs->At(1).kind = in.U8();
            // The codes here are full bytes, unlike those of ReadBlock, which stay below 60, so
            // item rows also carry codes of 60 and above.
            for (AttributeBonusEntry& bonus : *row.bonuses)
                bonus = {in.U8(), in.U16()};
            row.bonus.value = in.U16();
            row.value13 = in.U16();
            row.value15 = in.Id(4);
        }));
    if ((n = in.Count(4)) >= 0)
        data->StoreCategoryRows(Rows<CategoryRow>(n, [&](CategoryRow& row) {
            row.Init(0);
            row.id = static_cast<uint8_t>(in.Id(6));
            for (CategoryStepEntry& step : *row.steps)
                step.value6 = in.U16();
        }));
    if ((n = in.Count(3)) >= 0)
        data->StoreParamSetRows(Rows<ParamSetRow>(n, [&](ParamSetRow& row) {
            row.Init(0);
            row.id = in.Id(4);
            for (ParamSetEntry& entry : *row.entries)
                entry = {in.U8(), in.U16(), in.U8(), in.U16()};
        }));
    if ((n = in.Count(6)) >= 0)
        data->StoreCombinationRows(Rows<CombinationRow>(n, [&](CombinationRow& row) {
            row.Init(0);
            row.id = in.U8();
            for (ComboMemberEntry& member : *row.members)
                member = {in.U8(), in.U16()};
        }));
    if ((n = in.Count(2)) >= 0)
        data->StoreEnumEntryRows(Rows<EnumEntryRow>(n, [&](EnumEntryRow& row) {
            row.Init(0);
            row.id = static_cast<uint8_t>(in.Id(4));
            // The first field is reduced to 0 or 1; the other five take whatever the stream gives.
            for (EnumEntryPart& part : *row.entries)
                part = {static_cast<uint8_t>(in.U8() & 1), in.U8(), in.U8(), in.U8(), in.U16(), in.U16()};
        }));
    if ((n = in.Count(3)) >= 0)
        data->StoreMemberSetRows(Rows<MemberSetRow>(n, [&](MemberSetRow& row) {
            row.Init(0);
            row.id = in.Id(4);
            row.value5 = in.U8();
            row.value6 = in.U16();
            row.value7 = in.U8();
            row.value8 = in.U16();
        }));
}

// Serves both the equipment entries and the special item. The item starts value-initialized, so a
// list that is not drawn stays null.
ItemRecord ReadItem(NumberStream& in)
{
    ItemRecord item{};
    item.itemId = in.Id(16);
    const int32_t values = in.Count(4);
    // Three cases come out of the count: -1 leaves the list null, 0 makes an empty list and 1 to 4
    // a filled one. The gems below work the same way with up to 3.
    if (values >= 0)
    {
        item.values = System::ArrayOf<uint16_t>::New(values);
        for (uint16_t& value : *item.values)
            value = in.U16();
    }
    const int32_t gems = in.Count(3);
    if (gems >= 0)
    {
        item.gems = System::ArrayOf<AttributeBonusEntry>::New(gems);
        for (AttributeBonusEntry& gem : *item.gems)
            gem = {in.U8(), in.U16()};
    }
    // Level stays in 0 to 7 and factorIndex in 0 to 9, while the list values above are free 16-bit
    // numbers.
    item.level = in.Id(8);
    item.factorIndex = in.U8() % 10;
    return item;
}

// Adds up to five bonuses through AddToBonus instead of writing fields directly. The same code may
// be drawn more than once for a block, and amounts cover the whole signed 32-bit range: 0xFFFFFFFF
// becomes -1.
void ReadBlock(NumberStream& in, AttributeBonus& block)
{
    for (int32_t count = in.U8() % 6; count > 0; --count)
        AttributeCalc::AddToBonus(in.U8() % 60, static_cast<int32_t>(in.U32()), block);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_Ready = InitializeAttributeCalcFuzz();
    (void)s_Ready;
    NumberStream in(data, size);
    // Drops the tables of the previous input. A table that this input leaves absent would
    // otherwise still be there from an earlier run, and a finding could not be reproduced from its
    // input alone.
    DataMgr::DestroyInstance();
    StoreTables(DataMgr::get_Instance(), in);

    UnitRecord unit{};
    unit.id = in.Id(24);
    unit.kind = in.U8() % 3;
    unit.grade = in.U8();
    unit.level = in.U16();
    unit.stage = in.U8();
    unit.ownPoints = {in.U16(), in.U16(), in.U16(), in.U16(), in.U16()};
    // Gives -1 to 10: no skill list, an empty one or up to ten entries, whose ids come from the
    // same 0 to 7 as the skill rows.
    const int32_t skills = in.Count(10);
    if (skills >= 0)
    {
        unit.skills = System::ArrayOf<ShortPairEntry>::New(skills);
        for (ShortPairEntry& skill : *unit.skills)
            skill = {in.Id(8), in.U16()};
    }

    UnitSources sources{};
    const int32_t equipment = in.Count(12);
    if (equipment >= 0)
    {
        sources.equipment = System::ArrayOf<ItemRecord>::New(equipment);
        for (ItemRecord& item : *sources.equipment)
            item = ReadItem(in);
    }
    // Always drawn, unlike the equipment list; on an exhausted stream it is an item with id 0 and
    // null lists.
    sources.special = ReadItem(in);
    sources.position = in.U8();
    sources.combatPowerAddend = in.U16();
    // Collects the separately named blocks so that one loop fills them in order, with zero to five
    // bonuses each.
    AttributeBonus* blocks[7] = {&sources.block0, &sources.block1, &sources.block2, &sources.block3,
                                 &sources.block4, &sources.block5, &sources.block6};
    for (AttributeBonus* block : blocks)
        ReadBlock(in, *block);

    FinalAttributes final{};
    final.unlockMask = in.U8();
    // Three cases for the list in the final record. 0 leaves it null, 1 shares the array of the
    // sources rather than a copy, and 2 makes a separate array one entry shorter, so 3 items give
    // 2. With 2 and no items the list stays null, which also keeps the new length from going
    // negative; one item gives an empty array.
    const uint8_t listChoice = in.U8() % 3;
    if (listChoice == 1)
        final.equipment = sources.equipment;
    else if (listChoice == 2 && equipment > 0)
        final.equipment = System::ArrayOf<ItemRecord>::New(equipment - 1);

    // Only this result is kept: the final-record forms below work on it, so they start from
    // calculated attributes. The partial calculation's result is dropped.
    FinalAttributes result = AttributeCalc::Calculate(unit, final, sources);
    AttributeCalc::CalculatePartial(unit, final, sources);
    AttributeCalc::ComputePrimaryFinal(result, sources.block0, unit);
    AttributeCalc::ComputeCombatPowerFinal(result, sources, (in.U8() & 1) != 0);
    AttributeCalc::AddBlockToFinal(sources.block6, result);
    // Reads back all 60 codes that ReadBlock can draw. The values are discarded, as only the
    // lookups themselves are being exercised.
    for (int32_t code = 0; code < 60; ++code)
        (void)AttributeCalc::ReadRateTarget(code, result);
    return 0;
}
