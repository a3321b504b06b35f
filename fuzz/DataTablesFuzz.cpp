// Loads arbitrary bytes with one of the game's table loaders: the first byte picks the table
// (in the order of TableLoaders::All), the rest is the table file; a table stored compressed
// is also loaded from the inflation of the rest, as its asset is. A loader either returns every
// row, each holding its fixed arrays at their full length, or raises the class library's error;
// any crash, sanitizer report or other escape is a finding. The same bytes also go to the lineup
// tables' loader (the first byte picking the table), which takes exactly the rows its count
// names or refuses the file; a lookup afterwards must not crash. So do the item appearance and
// affinity tables' loaders, the craft and daily task tables' loaders, the owned entries' rule
// tables' loaders, and the feature menu table's, which keeps at most one row an id.
#include "game/data/GameDataClasses.h"
#include "game/data/records/LineupRows.h"
#include "game/data/tables/AffinityTables.h"
#include "game/data/tables/CraftTables.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/FeatureMenuTable.h"
#include "game/data/tables/ItemAppearanceTables.h"
#include "game/data/tables/LineupTables.h"
#include "game/data/tables/TaskTables.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Exception.h"
#include "tools/tables/TableLayouts.h"
#include "tools/tables/TableLoaders.h"
#include "tools/tables/TableRecordFields.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
bool InitializeDataTablesFuzz()
{
    if (!Runtime::ManagedRuntime::Initialize("Fuzz Domain"))
        std::abort();
    System::RegisterClassLibrary();
    RegisterGameDataClasses();
    RegisterLineupTableClasses();
    RegisterCraftTableClasses();
    RegisterEntryRuleTableClasses();
    RegisterTaskTableClasses();
    RegisterFeatureMenuTableClasses();
    return true;
}

void LoadAndWalk(const NamedTableLoader& loader, System::ArrayOf<uint8_t>* bytes)
{
    System::Array* rows = nullptr;
    try
    {
        rows = loader.load(bytes);
    }
    catch (System::Exception*)
    {
        return;
    }
    if (rows == nullptr)
        std::abort();
    // Walking every field reads every array element and text: a null array of a row that was
    // read is a finding.
    for (int32_t i = 0; i < rows->GetLength(); ++i)
    {
        for (const TableRecordField& field : TableRecordFields::Walk(
                 rows->GetElementAddress(i, rows->GetElementSize()), rows->GetElementClass()))
        {
            if (field.text == "null")
                std::abort();
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeDataTablesFuzz();
    (void)initialized;
    if (size < 1 || size > (1u << 20))
        return 0;
    const std::span<const NamedTableLoader> loaders = TableLoaders::All();
    const NamedTableLoader& loader = loaders[data[0] % loaders.size()];
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(size - 1));
    if (size > 1)
        std::memcpy(bytes->Data(), data + 1, size - 1);
    LoadAndWalk(loader, bytes);
    LineupTables* lineupTables = LineupTables::get_Instance();
    const auto lineupTable = static_cast<LineupTable>(data[0] % LineupTables::kTableCount);
    const size_t lineupRows = LineupTables::RowBytes(lineupTable);
    // Grade rows load in their older, shorter form too.
    const bool shortForm = lineupTable == LineupTable::AssistEffects && size >= 5 &&
                           (size - 5) % AssistEffectRecord::kShortRowBytes == 0;
    const bool fits = shortForm || (size >= 5 && (size - 5) % lineupRows == 0);
    if (lineupTables->LoadTable(lineupTable, data + 1, size - 1) && !fits)
        std::abort();
    (void)lineupTables->GetBond(data[1 % size]);
    (void)lineupTables->GetUpgradeLevel(data[1 % size]);
    const uint16_t key = static_cast<uint16_t>(data[1 % size] | (data[2 % size] << 8));
    ItemAppearanceTables* looks = ItemAppearanceTables::get_Instance();
    looks->LoadTable(static_cast<ItemAppearanceTable>(data[0] % 2), data + 1, size - 1);
    uint16_t look = 0;
    for (int32_t index = -1; index <= ItemAppearanceRow::kMaxAppearances; ++index)
        if (looks->TryGetAppearanceId(key, index, look))
            (void)looks->GetAppearanceRecord(look);
    AffinityTables* affinities = AffinityTables::get_Instance();
    affinities->LoadTable(static_cast<AffinityTable>(data[0] % 3), data + 1, size - 1);
    (void)affinities->GetAffinityRecord(key);
    (void)affinities->GetRoleRecord(key);
    (void)affinities->GetGroupKey(key);
    const auto craftTable = static_cast<CraftTable>(data[0] % CraftTables::kTableCount);
    const size_t craftRows = CraftTables::RowBytes(craftTable);
    if (CraftTables::get_Instance()->LoadTable(craftTable, data + 1, size - 1) && !(size >= 5 && (size - 5) % craftRows == 0))
        std::abort();
    (void)CraftTables::get_Instance()->GetPriceRow(key);
    const auto taskTable = static_cast<TaskTable>(data[0] % TaskTables::kTableCount);
    const size_t taskRows = TaskTables::RowBytes(taskTable);
    if (TaskTables::get_Instance()->LoadTable(taskTable, data + 1, size - 1) && !(size >= 5 && (size - 5) % taskRows == 0))
        std::abort();
    TimeWindowRow windows{};
    (void)TaskTables::get_Instance()->GetTimeWindowRecord(key, windows);
    EntryRuleTables* rules = EntryRuleTables::get_Instance();
    const auto ruleTable = static_cast<EntryRuleTable>(data[0] % EntryRuleTables::kTableCount);
    if (rules->LoadTable(ruleTable, data + 1, size - 1) &&
        !(size >= 5 && (size - 5) % EntryRuleTables::RowBytes(ruleTable) == 0))
        std::abort();
    (void)rules->GetLevelRecord(key);
    (void)rules->GetStageRecord(data[1 % size]);
    (void)rules->GetGradeRequirements(data[1 % size]);
    (void)rules->GetTalentEntryAt(rules->GetTalentEntryCount() - 1);
    if (FeatureMenuTable::get_Instance()->LoadTable(data + 1, size - 1))
    {
        System::ArrayOf<FeatureMenuRow>* menu = FeatureMenuTable::get_Instance()->GetRows();
        if (size < 5 || (size - 5) % sizeof(FeatureMenuRow) != 0 || menu == nullptr ||
            static_cast<size_t>(menu->GetLength()) > (size - 5) / sizeof(FeatureMenuRow))
            std::abort();
        bool seen[256] = {};
        for (int32_t i = 0; i < menu->GetLength(); ++i)
        {
            if (seen[menu->At(i).id])
                std::abort();
            seen[menu->At(i).id] = true;
        }
    }
    const TableLayout* layout = TableLayouts::Find(loader.table);
    if (layout != nullptr && layout->compressed)
    {
        if (System::ArrayOf<uint8_t>* inflated = PacketCodec::Decompress(bytes, 0, bytes->GetLength()))
            LoadAndWalk(loader, inflated);
    }
    return 0;
}
