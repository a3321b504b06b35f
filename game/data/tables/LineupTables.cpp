#include "game/data/tables/LineupTables.h"

#include "game/data/internal/KeyedRows.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"

namespace
{
uint16_t KeyOf(const BondRecord& row) { return row.id; }
uint16_t KeyOf(const AssistEffectRecord& row) { return row.id; }
uint16_t KeyOf(const HeroProfileRow& row) { return row.templateId; }
uint16_t KeyOf(const BondGateRow& row) { return row.Key(); }
uint16_t KeyOf(const UpgradeLevelRow& row) { return row.level; }
uint16_t KeyOf(const BondNamedRow& row) { return row.key; }

// The rows' own keys, in row order, for the table's entries.
template <class Row>
System::ArrayOf<uint8_t>* PackKeyedRows(const Row* rows, int32_t count)
{
    if (rows == nullptr || count <= 0)
        return nullptr;
    System::ArrayOf<uint16_t>* keys = System::ArrayOf<uint16_t>::New(count);
    for (int32_t i = 0; i < count; ++i)
        keys->At(i) = KeyOf(rows[i]);
    return KeyedRows::Pack(keys->Data(), rows, count);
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

BondRecord LineupTables::GetBond(uint16_t id) const { return KeyedRows::Find<BondRecord>(bonds, id); }

AssistEffectRecord LineupTables::GetAssistEffect(uint8_t id) const
{
    return KeyedRows::Find<AssistEffectRecord>(assistEffects, id);
}

HeroProfileRow LineupTables::GetHeroProfile(uint16_t templateId) const
{
    return KeyedRows::Find<HeroProfileRow>(heroProfiles, templateId);
}

BondGateRow LineupTables::GetBondGate(uint8_t key) const { return KeyedRows::Find<BondGateRow>(bondGates, key); }

void LineupTables::StoreBondNamedRows(const BondNamedRow* rows, int32_t count)
{
    bondNamedRows = PackKeyedRows(rows, count);
}

BondNamedRow LineupTables::GetBondNamedRow(uint8_t key) const
{
    return KeyedRows::Find<BondNamedRow>(bondNamedRows, key);
}

UpgradeLevelRow LineupTables::GetUpgradeLevel(uint8_t level) const
{
    return KeyedRows::Find<UpgradeLevelRow>(upgradeLevels, level);
}

void LineupTables::RegisterClass(Runtime::ClassBuilder<LineupTables>& builder)
{
    builder.Field("bonds", &LineupTables::bonds);
    builder.Field("assistEffects", &LineupTables::assistEffects);
    builder.Field("heroProfiles", &LineupTables::heroProfiles);
    builder.Field("bondGates", &LineupTables::bondGates);
    builder.Field("bondNamedRows", &LineupTables::bondNamedRows);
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
