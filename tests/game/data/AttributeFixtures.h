// Fixtures of the attribute calculation tests: the tables it reads, given as row records,
// written as table files by the project's table writer, read back by the game's loaders and
// handed to the data manager's real stores (an empty list stores an empty file's rows).
#pragma once

#include "game/data/AttributeCalc.h"
#include "game/data/DataMgr.h"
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
#include "tests/game/data/TableFixtures.h"
#include "tools/tables/RecordTableFile.h"
#include "tools/tables/TableLoaders.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

// The rows of a table file written from the records and read back by the table's loader (a
// braced list of rows makes a scanned list).
template <class Row, class Allocator = Runtime::ScannedAllocator<Row>>
System::ArrayOf<Row>* LoadedRows(const char* table, const std::vector<Row, Allocator>& rows)
{
    const NamedTableLoader* loader = TableLoaders::Find(table);
    if (loader == nullptr)
        throw std::invalid_argument(std::string("no loader for ") + table);
    return static_cast<System::ArrayOf<Row>*>(loader->load(ManagedBytes(RecordTableFile(rows))));
}

// A new data manager as the one instance (the calculation reads DataMgr::get_Instance()).
inline DataMgr* FreshDataMgr()
{
    DataMgr::DestroyInstance();
    return DataMgr::get_Instance();
}

// The tables the calculation reads, each stored (empty or not) by StoreAll.
struct AttributeTables
{
    ScannedRows<CharacterRow> characters;   // DataTable07
    ScannedRows<AttributeSetRow> baseSets;  // DataTable27
    ScannedRows<ClassAttributeRow> classes; // DataTable26
    ScannedRows<UpgradeCostRow> grades;     // DataTable74
    ScannedRows<SkillRow> skills;           // DataTable09
    ScannedRows<SkillEffectRow> effects;    // DataTable10
    ScannedRows<ItemRow> items;             // EntryTable
    ScannedRows<CategoryRow> rates;         // DataTable44
    ScannedRows<ParamSetRow> sets;          // DataTable65
    ScannedRows<CombinationRow> stages;     // DataTable49
    ScannedRows<EnumEntryRow> lines;        // DataTable64
    ScannedRows<MemberSetRow> slotBonuses;  // DataTable52

    DataMgr* StoreAll() const
    {
        DataMgr* data = FreshDataMgr();
        data->StoreCharacterRows(LoadedRows("DataTable07", characters));
        data->StoreAttributeSetRows(LoadedRows("DataTable27", baseSets));
        data->StoreClassAttributeRows(LoadedRows("DataTable26", classes));
        data->StoreDataTable74(LoadedRows("DataTable74", grades));
        data->StoreSkillRows(LoadedRows("DataTable09", skills));
        data->StoreSkillEffectRows(LoadedRows("DataTable10", effects));
        data->StoreItemRows(LoadedRows("EntryTable", items));
        data->StoreCategoryRows(LoadedRows("DataTable44", rates));
        data->StoreParamSetRows(LoadedRows("DataTable65", sets));
        data->StoreCombinationRows(LoadedRows("DataTable49", stages));
        data->StoreEnumEntryRows(LoadedRows("DataTable64", lines));
        data->StoreMemberSetRows(LoadedRows("DataTable52", slotBonuses));
        return data;
    }
};

// A definition: the same base and growth for every primary, the class (its type byte), the
// base attribute set key, the stage-range byte and the six slot-bonus ids.
inline CharacterRow Definition(uint16_t id, uint16_t base, uint16_t growth, uint8_t classId,
                               std::array<uint16_t, 6> slotBonuses = {}, uint16_t baseSet = 0, uint8_t stageRange = 0,
                               uint8_t colorIndex = 0)
{
    CharacterRow row{};
    row.Init(0);
    row.id = id;
    row.typeKind = classId;
    row.valuesA = {base, base, base, base, base};
    row.valuesB = {growth, growth, growth, growth, growth};
    row.value18 = baseSet;
    row.value6 = stageRange;
    row.colorIndex = colorIndex;
    for (int32_t i = 0; i < 6; ++i)
        row.values29->At(i) = slotBonuses[i];
    return row;
}

// A class record of the coefficients k0 to k18.
inline ClassAttributeRow ClassRecord(uint16_t id, std::array<uint8_t, 19> k)
{
    ClassAttributeRow row{};
    row.id = id;
    uint8_t* fields[19] = {&row.percent1,  &row.percent2,  &row.percent3,  &row.percent4,  &row.percent5,
                           &row.percent6,  &row.percent7,  &row.percent8,  &row.percent9,  &row.percent10,
                           &row.percent11, &row.percent12, &row.percent13, &row.percent14, &row.percent15,
                           &row.percent16, &row.percent17, &row.percent18, &row.percent19};
    for (int32_t i = 0; i < 19; ++i)
        *fields[i] = k[i];
    return row;
}

// A grade record: key and multiplier in hundredths.
inline UpgradeCostRow GradeRecord(uint8_t key, uint16_t hundredths)
{
    UpgradeCostRow row{};
    row.level = key;
    row.value2 = hundredths;
    row.materials = System::ArrayOf<CostItemEntry>::New(UpgradeCostRow::kMaterialCount);
    return row;
}

inline SkillRow Skill(uint16_t id, uint8_t category, uint16_t effectId)
{
    SkillRow row{};
    row.Init(0);
    row.id = id;
    row.category = category;
    row.effectId = effectId;
    return row;
}

struct EffectGroup
{
    uint8_t kind;
    uint16_t code;
    uint16_t base;
    uint16_t step;
};

inline SkillEffectRow SkillEffect(uint16_t id, std::vector<EffectGroup> groups)
{
    SkillEffectRow row{};
    row.Init(0);
    row.id = id;
    for (size_t i = 0; i < groups.size(); ++i)
    {
        SkillEffectEntry& entry = row.effects->At(static_cast<int32_t>(i));
        entry.kind = groups[i].kind;
        entry.param2 = groups[i].code;
        entry.param3 = groups[i].base;
        entry.param4 = groups[i].step;
    }
    return row;
}

// An item: type, slot kind, the codes of its two main values, sub-bonuses, extra value, weapon
// factor and set id (for the special item, its enumeration key).
inline ItemRow Item(uint16_t id, uint8_t slot, std::array<uint8_t, 2> mainCodes = {}, std::vector<AttributeBonusEntry> subs = {},
                    uint16_t extra = 0, uint16_t weaponFactor = 0, uint16_t setId = 0, uint8_t type = 1)
{
    ItemRow row{};
    row.Init(0);
    row.id = id;
    row.type = type;
    row.grade = slot;
    row.refs->At(0).kind = mainCodes[0];
    row.refs->At(1).kind = mainCodes[1];
    for (size_t i = 0; i < subs.size(); ++i)
        row.bonuses->At(static_cast<int32_t>(i)) = subs[i];
    row.bonus.value = extra;
    row.value13 = weaponFactor;
    row.value15 = setId;
    return row;
}

// A scaling-rate record: the per-mille rate of each slot kind 1 to 5.
inline CategoryRow Rates(uint8_t id, std::array<uint16_t, 5> rates)
{
    CategoryRow row{};
    row.Init(0);
    row.id = id;
    for (int32_t i = 0; i < 5; ++i)
        row.steps->At(i).value6 = rates[i];
    return row;
}

// A set record: its four groups of two (code, value) pairs.
inline ParamSetRow SetRecord(uint16_t id, std::vector<ParamSetEntry> groups)
{
    ParamSetRow row{};
    row.Init(0);
    row.id = id;
    for (size_t i = 0; i < groups.size(); ++i)
        row.entries->At(static_cast<int32_t>(i)) = groups[i];
    return row;
}

// A stage record: three (code, value) groups.
inline CombinationRow StageCombination(uint8_t id, std::vector<ComboMemberEntry> groups)
{
    CombinationRow row{};
    row.Init(0);
    row.id = id;
    for (size_t i = 0; i < groups.size(); ++i)
        row.members->At(static_cast<int32_t>(i)) = groups[i];
    return row;
}

inline EnumEntryRow LineRecord(uint8_t id, std::vector<EnumEntryPart> parts)
{
    EnumEntryRow row{};
    row.Init(0);
    row.id = id;
    for (size_t i = 0; i < parts.size(); ++i)
        row.entries->At(static_cast<int32_t>(i)) = parts[i];
    return row;
}

// A slot bonus: two (code, value) pairs.
inline MemberSetRow SlotBonus(uint16_t id, uint8_t code1, uint16_t value1, uint8_t code2, uint16_t value2)
{
    MemberSetRow row{};
    row.Init(0);
    row.id = id;
    row.value5 = code1;
    row.value6 = value1;
    row.value7 = code2;
    row.value8 = value2;
    return row;
}

inline ItemRecord Worn(uint16_t itemId, std::vector<uint16_t> values = {}, uint8_t level = 0,
                       std::vector<AttributeBonusEntry> gems = {}, uint8_t factorIndex = 0)
{
    ItemRecord record{};
    record.itemId = itemId;
    record.values = System::ArrayOf<uint16_t>::New(static_cast<int32_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        record.values->At(static_cast<int32_t>(i)) = values[i];
    record.gems = System::ArrayOf<AttributeBonusEntry>::New(static_cast<int32_t>(gems.size()));
    for (size_t i = 0; i < gems.size(); ++i)
        record.gems->At(static_cast<int32_t>(i)) = gems[i];
    record.level = level;
    record.factorIndex = factorIndex;
    return record;
}

inline UnitRecord Unit(uint16_t id, uint8_t grade, uint16_t level, std::vector<ShortPairEntry> skills = {},
                       uint8_t stage = 0, uint8_t kind = 0)
{
    UnitRecord unit{};
    unit.id = id;
    unit.grade = grade;
    unit.level = level;
    unit.kind = kind;
    unit.stage = stage;
    unit.skills = System::ArrayOf<ShortPairEntry>::New(static_cast<int32_t>(skills.size()));
    for (size_t i = 0; i < skills.size(); ++i)
        unit.skills->At(static_cast<int32_t>(i)) = skills[i];
    return unit;
}

// A final record whose equipment list is the sources' (as the game creates them together).
inline FinalAttributes FinalFor(const UnitSources& sources, uint8_t unlockMask = 0)
{
    FinalAttributes final{};
    final.equipment = sources.equipment;
    final.unlockMask = unlockMask;
    return final;
}

inline UnitSources Sources()
{
    UnitSources sources{};
    sources.Init(0);
    return sources;
}
