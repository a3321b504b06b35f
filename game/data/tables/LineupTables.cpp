#include "game/data/tables/LineupTables.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstring>

namespace
{
uint16_t KeyOf(const BondRecord& row) { return row.id; }
uint16_t KeyOf(const AssistEffectRecord& row) { return row.id; }
uint16_t KeyOf(const HeroProfileRow& row) { return row.templateId; }
uint16_t KeyOf(const BondGateRow& row) { return row.Key(); }
uint16_t KeyOf(const UpgradeLevelRow& row) { return row.level; }

template <class Row>
System::ArrayOf<uint8_t>* PackKeyedRows(const Row* rows, int32_t count)
{
    constexpr int32_t kEntry = static_cast<int32_t>(sizeof(uint16_t) + sizeof(Row));
    if (rows == nullptr || count <= 0)
        return nullptr;
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        bool repeated = false;
        for (int32_t j = 0; j < i && !repeated; ++j)
            repeated = KeyOf(rows[j]) == KeyOf(rows[i]);
        kept += repeated ? 0 : 1;
    }
    System::ArrayOf<uint8_t>* table = System::ArrayOf<uint8_t>::New(kept * kEntry);
    uint8_t* out = table->Data();
    for (int32_t i = 0; i < count; ++i)
    {
        bool repeated = false;
        for (int32_t j = 0; j < i && !repeated; ++j)
            repeated = KeyOf(rows[j]) == KeyOf(rows[i]);
        if (repeated)
            continue;
        const uint16_t key = KeyOf(rows[i]);
        std::memcpy(out, &key, sizeof(key));
        std::memcpy(out + sizeof(key), &rows[i], sizeof(Row));
        out += kEntry;
    }
    return table;
}

template <class Row>
Row FindKeyedRow(const System::ArrayOf<uint8_t>* table, uint16_t key)
{
    constexpr int32_t kEntry = static_cast<int32_t>(sizeof(uint16_t) + sizeof(Row));
    Row row{};
    if (table == nullptr)
        return row;
    const uint8_t* at = table->Data();
    for (int32_t i = 0; i + kEntry <= table->GetLength(); i += kEntry)
    {
        uint16_t entryKey = 0;
        std::memcpy(&entryKey, at + i, sizeof(entryKey));
        if (entryKey == key)
        {
            std::memcpy(&row, at + i + sizeof(entryKey), sizeof(Row));
            break;
        }
    }
    return row;
}
} // namespace

void LineupTables::StoreBonds(const BondRecord* rows, int32_t count) { bonds = PackKeyedRows(rows, count); }

void LineupTables::StoreAssistEffects(const AssistEffectRecord* rows, int32_t count)
{
    assistEffects = PackKeyedRows(rows, count);
}

void LineupTables::StoreHeroProfiles(const HeroProfileRow* rows, int32_t count)
{
    heroProfiles = PackKeyedRows(rows, count);
}

void LineupTables::StoreBondGates(const BondGateRow* rows, int32_t count) { bondGates = PackKeyedRows(rows, count); }

void LineupTables::StoreUpgradeLevels(const UpgradeLevelRow* rows, int32_t count)
{
    upgradeLevels = PackKeyedRows(rows, count);
}

BondRecord LineupTables::GetBond(uint16_t id) const { return FindKeyedRow<BondRecord>(bonds, id); }

AssistEffectRecord LineupTables::GetAssistEffect(uint8_t id) const
{
    return FindKeyedRow<AssistEffectRecord>(assistEffects, id);
}

HeroProfileRow LineupTables::GetHeroProfile(uint16_t templateId) const
{
    return FindKeyedRow<HeroProfileRow>(heroProfiles, templateId);
}

BondGateRow LineupTables::GetBondGate(uint8_t key) const { return FindKeyedRow<BondGateRow>(bondGates, key); }

UpgradeLevelRow LineupTables::GetUpgradeLevel(uint8_t level) const
{
    return FindKeyedRow<UpgradeLevelRow>(upgradeLevels, level);
}

void LineupTables::RegisterClass(Runtime::ClassBuilder<LineupTables>& builder)
{
    builder.Field("bonds", &LineupTables::bonds);
    builder.Field("assistEffects", &LineupTables::assistEffects);
    builder.Field("heroProfiles", &LineupTables::heroProfiles);
    builder.Field("bondGates", &LineupTables::bondGates);
    builder.Field("upgradeLevels", &LineupTables::upgradeLevels);
}

void RegisterLineupTableClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    Runtime::RegisterClass<LineupTables, System::Object>(game, "", "LineupTables");
}
