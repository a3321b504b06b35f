/*
 * Turns the start-up's table files into stored tables, one routine object per file. TableFileLoads
 * builds the routines, each pairing an asset name with a reader function and a table number.
 * MoveNext first yields for the asset, then on its next step passes the bytes through Load to the
 * reader. The readers that parse rows here hand them to their table only once the file is
 * accepted, while the group readers leave both steps to the table's own LoadTable. The
 * registration at the end makes the table classes and the routine's class known to the runtime.
 */
#include "game/data/tables/TableFileLoad.h"

#include "game/data/DataMgr.h"
#include "game/data/internal/CountedRows.h"
#include "game/data/records/EffectRecord.h"
#include "game/data/records/HelpEntry.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/tables/ActivityTables.h"
#include "game/data/tables/AffinityTables.h"
#include "game/data/tables/CameraShotSets.h"
#include "game/data/tables/CharacterNodeTable.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/CraftTables.h"
#include "game/data/tables/EnhanceTable.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/FeatureSettingTables.h"
#include "game/data/tables/FeatureMenuTable.h"
#include "game/data/tables/ItemAppearanceTables.h"
#include "game/data/tables/ItemGroupTable.h"
#include "game/data/tables/ItemUseRules.h"
#include "game/data/tables/KindLevelTable.h"
#include "game/data/tables/LevelEntryRecords.h"
#include "game/data/tables/LineupTables.h"
#include "game/data/tables/FeatureEntryTable.h"
#include "game/data/tables/LinkTable.h"
#include "game/data/tables/ListRowCursor.h"
#include "game/data/tables/ModelRecordTable.h"
#include "game/data/tables/PageLayoutTable.h"
#include "game/data/tables/PreviewRowTable.h"
#include "game/data/tables/RefineTargetTable.h"
#include "game/data/tables/RosterBonusTable.h"
#include "game/data/tables/RuleTable.h"
#include "game/data/tables/TaskTables.h"
#include "game/data/tables/TimedEventTable.h"
#include "game/data/tables/UpgradeEntryTable.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
bool ReadLineupTable(int32_t table, const uint8_t* bytes, size_t length)
{
    // One reader serves the whole group: the number kept in the routine is turned back into the
    // enum value that TableFileLoads started from.
    return LineupTables::get_Instance()->LoadTable(static_cast<LineupTable>(table), bytes, length);
}

bool ReadCraftTable(int32_t table, const uint8_t* bytes, size_t length)
{
    return CraftTables::get_Instance()->LoadTable(static_cast<CraftTable>(table), bytes, length);
}

bool ReadTaskTable(int32_t table, const uint8_t* bytes, size_t length)
{
    return TaskTables::get_Instance()->LoadTable(static_cast<TaskTable>(table), bytes, length);
}

bool ReadEntryRuleTable(int32_t table, const uint8_t* bytes, size_t length)
{
    return EntryRuleTables::get_Instance()->LoadTable(static_cast<EntryRuleTable>(table), bytes, length);
}

bool ReadAffinityTable(int32_t table, const uint8_t* bytes, size_t length)
{
    return AffinityTables::get_Instance()->LoadTable(static_cast<AffinityTable>(table), bytes, length);
}

bool ReadItemAppearanceTable(int32_t table, const uint8_t* bytes, size_t length)
{
    return ItemAppearanceTables::get_Instance()->LoadTable(static_cast<ItemAppearanceTable>(table), bytes, length);
}

bool ReadEnhanceTable(int32_t table, const uint8_t* bytes, size_t length)
{
    // LoadTable is static here, so no instance is fetched. Any table number other than 0 is
    // refused before the bytes are looked at.
    return table == 0 && EnhanceTable::LoadTable(bytes, length);
}

bool ReadTimedEventTable(int32_t table, const uint8_t* bytes, size_t length)
{
    return table == 0 && TimedEventTable::get_Instance()->LoadTable(bytes, length);
}

// The rows of a counted table file of fixed-size rows as they lie in memory; null (and the error
// line naming the table) for a refused file.
template <class Row>
System::ArrayOf<Row>* ReadRows(const char* tableName, const uint8_t* bytes, size_t length)
{
    // Null and empty differ: null is a refused file, while a file with a count of 0 gives an array
    // of length 0 that is stored like any other.
    System::ArrayOf<Row>* rows = CountedRows::Read<Row>(bytes, length);
    if (rows == nullptr)
        CountedRows::ReportRefused(tableName, length);
    return rows;
}

// A reader of one such table: its rows handed to the table's store as a pointer and a count.
template <class Row, const char* const* Name, void (*Store)(const Row*, int32_t)>
bool ReadCountedRows(int32_t, const uint8_t* bytes, size_t length)
{
    // Name is the address of a name constant because a string literal cannot be a template
    // argument; reading through it gives the text for the error line.
    System::ArrayOf<Row>* rows = ReadRows<Row>(*Name, bytes, length);
    if (rows == nullptr)
        return false;
    // At(0) needs an element to point to, so an empty file is passed on as null with a count of 0.
    // The stores used with this reader must accept that pair.
    Store(rows->GetLength() == 0 ? nullptr : &rows->At(0), rows->GetLength());
    return true;
}

// The same for a table that keeps the array read.
template <class Row, const char* const* Name, void (*Store)(System::ArrayOf<Row>*)>
bool ReadRowArray(int32_t, const uint8_t* bytes, size_t length)
{
    System::ArrayOf<Row>* rows = ReadRows<Row>(*Name, bytes, length);
    if (rows == nullptr)
        return false;
    // The array itself is handed over, so it may be empty but is never null here.
    Store(rows);
    return true;
}

// The reward table's file: an int32 row count, then per row its 16-bit id, a byte entry count and
// that many entries {16-bit id, 32-bit amount, kind byte}, nothing after the last row.
bool ReadRewardTable(int32_t, const uint8_t* bytes, size_t length)
{
    ListRowCursor file{bytes, length};
    // The 3 bytes are the smallest possible row: a 16-bit id and an entry count of 0.
    auto* rows = file.TakeRows<RewardRecord>(sizeof(uint16_t) + sizeof(uint8_t), [&](RewardRecord& row) {
        uint8_t entries = 0;
        // The && stops at the first failed read. Its result can be dropped because Done judges the
        // whole file at the end.
        file.Take(row.id) && file.Take(entries);
        // entries starts at 0, so a row whose id could not be read gets an empty array and the
        // loop below does not run.
        row.entries = System::ArrayOf<QuestRewardEntry>::New(entries);
        // The sound test ends a broken row early instead of trying up to 255 entries against a
        // file that has already failed.
        for (int32_t j = 0; file.sound && j < entries; ++j)
        {
            QuestRewardEntry& entry = row.entries->At(j);
            file.Take(entry.wordA) && file.Take(entry.value) && file.Take(entry.byteA);
        }
    });
    // Nothing reaches the data manager before this check, so a refused file leaves the stored
    // rewards as they were.
    if (!file.Done(TableFileNames::kRewards))
        return false;
    DataMgr::get_Instance()->StoreRewardRecords(rows);
    return true;
}

// The activity definitions: per row key, id, server-timed, category, tab, the 16-bit values' list,
// least level, least privilege, link id and the 32-bit amounts' list.
bool ReadActivityDefTable(int32_t, const uint8_t* bytes, size_t length)
{
    ListRowCursor file{bytes, length};
    auto* rows = file.TakeRows<ActivityDef>(12, [&](ActivityDef& row) {
        // The order of the reads is the file's layout. The chain is split around the two lists
        // because a list is taken by its return value and not into a field by reference; moving a
        // read shifts everything behind it.
        file.Take(row.key) && file.Take(row.id) && file.Take(row.serverTimed) && file.Take(row.category) &&
            file.Take(row.tab);
        row.values = file.TakeList<uint16_t>();
        file.Take(row.minLevel) && file.Take(row.minPrivilege) && file.Take(row.linkId);
        row.amounts = file.TakeList<uint32_t>();
    });
    if (!file.Done(TableFileNames::kActivityDefs))
        return false;
    ActivityTables::get_Instance()->StoreActivityDefs(rows);
    return true;
}

// The activities' link rows: per row its 16-bit key and its items' list {32-bit value, 32-bit
// caption text, 16-bit table id, 16-bit flag id}.
bool ReadActivityLinkTable(int32_t, const uint8_t* bytes, size_t length)
{
    // The four fields take 4 + 4 + 2 + 2 = 12 bytes, so there is no padding. A new or wider field
    // would change the size of an item in the file as well, and the build stops here until both
    // are looked at.
    static_assert(sizeof(LinkItem) == 12, "the link items are read as they lie in memory");
    ListRowCursor file{bytes, length};
    // The 3 is the 16-bit key and one byte for an empty list.
    auto* rows = file.TakeRows<LinkRow>(3, [&](LinkRow& row) {
        file.Take(row.key);
        row.items = file.TakeList<LinkItem>();
    });
    if (!file.Done(TableFileNames::kActivityLinks))
        return false;
    ActivityTables::get_Instance()->StoreLinkRows(rows);
    return true;
}

// The effects' records: per row the 16-bit effect id, the 16-bit asset id and the 32-bit sound
// codes' list. A load replaces every record.
bool ReadEffectRecordTable(int32_t, const uint8_t* bytes, size_t length)
{
    ListRowCursor file{bytes, length};
    // The 5 is two 16-bit ids and one byte for an empty list of sound codes.
    const int32_t count = file.TakeCount(5);
    std::vector<std::pair<uint16_t, EffectRecord>> rows(static_cast<size_t>(count));
    for (auto& [id, record] : rows)
    {
        System::ArrayOf<uint32_t>* codes = nullptr;
        // The list is read only after both ids were, and a null list ends the loop, so codes is
        // never null when it is copied below. Leaving early is enough to report the failure, since
        // Done follows.
        if (!(file.Take(id) && file.Take(record.assetId) && (codes = file.TakeList<uint32_t>()) != nullptr))
            break;
        // The record keeps its codes in a container of its own, so the array read from the file is
        // not needed afterwards.
        record.soundCodes.assign(codes->Data(), codes->Data() + codes->GetLength());
    }
    if (!file.Done(TableFileNames::kEffectRecords))
        return false;
    // Cleared only after the file was accepted; clearing earlier would lose the old effects to a
    // refused file. Rows are then stored in file order, their records moved because the local
    // vector ends here anyway.
    EffectRecordTable::Clear();
    for (auto& [id, record] : rows)
        EffectRecordTable::Store(id, std::move(record));
    return true;
}

// The characters' node lists: per row the 16-bit node table id and its nodes' list {16-bit row id,
// slot byte, branch byte, 16-bit key, 16-bit maximum level, 16-bit required level, the 16-bit
// values' list by level}.
bool ReadCharacterNodeListTable(int32_t, const uint8_t* bytes, size_t length)
{
    ListRowCursor file{bytes, length};
    // The 3 is the 16-bit table id and one byte for an empty node list.
    const int32_t count = file.TakeCount(3);
    std::vector<std::pair<uint16_t, CharacterNodeList*>> rows(static_cast<size_t>(count));
    // Each pair starts as id 0 with a null list. When the loop breaks, the later pairs stay that
    // way, which does no harm because the stores below are reached only for an accepted file.
    for (auto& [tableId, nodes] : rows)
    {
        file.Take(tableId);
        // The lambda runs once per node and uses the same cursor by reference, so each node starts
        // where the value list of the one before it ended.
        nodes = file.TakeListOf<CharacterNode>([&](CharacterNode& node) {
            file.Take(node.rowId) && file.Take(node.slot) && file.Take(node.branch) && file.Take(node.key) &&
                file.Take(node.maxLevel) && file.Take(node.requiredLevel);
            node.levelValues = file.TakeList<uint16_t>();
        });
        if (!file.sound)
            break;
    }
    if (!file.Done(TableFileNames::kCharacterNodeLists))
        return false;
    // No clear comes before these stores, unlike with the effect records: each row is handed over
    // on its own, in file order.
    for (const auto& [tableId, nodes] : rows)
        CharacterNodeTable::get_Instance()->StoreNodeList(tableId, nodes);
    return true;
}

// The character templates' node tables: rows of {16-bit template id, 16-bit node table id}.
bool ReadTemplateNodeTable(int32_t, const uint8_t* bytes, size_t length)
{
    ListRowCursor file{bytes, length};
    const int32_t count = file.TakeCount(4);
    std::vector<std::pair<uint16_t, uint16_t>> rows(static_cast<size_t>(count));
    // There is no break on a failed read; the remaining rows just fail or are ignored, as Done
    // decides for the file as a whole.
    for (auto& [templateId, tableId] : rows)
        file.Take(templateId) && file.Take(tableId);
    if (!file.Done(TableFileNames::kTemplateNodeTables))
        return false;
    // Each row is a separate assignment, so an accepted file with no rows changes nothing here.
    for (const auto& [templateId, tableId] : rows)
        CharacterNodeTable::get_Instance()->SetTemplateNodeTable(templateId, tableId);
    return true;
}

// Shared by the steps of the collection entries and by the collection sets, so both files keep the
// same layout for a bonus: a kind byte and a 16-bit value.
void TakeCollectionBonus(ListRowCursor& file, CollectionBonus& bonus)
{
    file.Take(bonus.kind) && file.Take(bonus.value);
}

// The collection's entries: per row id, order, 16-bit owned flag, kind, 16-bit role id, quality and
// the steps' list {16-bit need, points byte, the bonuses' list {kind byte, 16-bit value}}.
bool ReadCollectionEntryTable(int32_t, const uint8_t* bytes, size_t length)
{
    ListRowCursor file{bytes, length};
    auto* rows = file.TakeRows<CollectionEntryRecord>(9, [&](CollectionEntryRecord& row) {
        file.Take(row.id) && file.Take(row.order) && file.Take(row.ownedFlag) && file.Take(row.kind) &&
            file.Take(row.roleId) && file.Take(row.quality);
        // Lists lie inside lists here: an entry holds steps and a step holds bonuses. All the
        // lambdas share one cursor, so the bytes are read strictly front to back, and the bonuses
        // of a step come before the need of the next step.
        row.steps = file.TakeListOf<CollectionStep>([&](CollectionStep& step) {
            file.Take(step.need) && file.Take(step.points);
            step.bonuses = file.TakeListOf<CollectionBonus>([&](CollectionBonus& bonus) { TakeCollectionBonus(file, bonus); });
        });
    });
    if (!file.Done(TableFileNames::kCollectionEntries))
        return false;
    CollectionTables::get_Instance()->StoreEntries(rows);
    return true;
}

// The collection's sets: per row id, 32-bit name text, the 16-bit members' list, kind, the
// bonuses' list {kind byte, 16-bit value}, 32-bit description text and 16-bit icon number.
bool ReadCollectionSetTable(int32_t, const uint8_t* bytes, size_t length)
{
    ListRowCursor file{bytes, length};
    // The 14 is the row with both lists empty: one byte each for the id, the kind and the two
    // lists, 4 for each of the two texts and 2 for the icon number.
    auto* rows = file.TakeRows<CollectionSetRecord>(14, [&](CollectionSetRecord& row) {
        file.Take(row.id) && file.Take(row.nameTextId);
        row.members = file.TakeList<uint16_t>();
        file.Take(row.kind);
        row.bonuses = file.TakeListOf<CollectionBonus>([&](CollectionBonus& bonus) { TakeCollectionBonus(file, bonus); });
        file.Take(row.descriptionTextId) && file.Take(row.iconNumber);
    });
    if (!file.Done(TableFileNames::kCollectionSets))
        return false;
    CollectionTables::get_Instance()->StoreSets(rows);
    return true;
}

// The features' settings: per row 16-bit id, progress entry id and chain id, and the 32-bit values'
// list.
bool ReadFeatureSettingTable(int32_t, const uint8_t* bytes, size_t length)
{
    ListRowCursor file{bytes, length};
    // The 7 is three 16-bit ids and one byte for an empty value list.
    std::vector<FeatureSettingRecord> rows(static_cast<size_t>(file.TakeCount(7)));
    for (FeatureSettingRecord& row : rows)
    {
        System::ArrayOf<uint32_t>* values = nullptr;
        // Same pattern as for the effect records: values is set inside the condition, so the copy
        // below runs only with a list that was read.
        if (!(file.Take(row.id) && file.Take(row.progressEntryId) && file.Take(row.chainId) &&
              (values = file.TakeList<uint32_t>()) != nullptr))
            break;
        row.values.assign(values->Data(), values->Data() + values->GetLength());
    }
    if (!file.Done(TableFileNames::kFeatureSettings))
        return false;
    FeatureSettingTables::StoreFeatureSettings(rows);
    return true;
}

// The camera-shot sets: per row 16-bit id and use, and the steps' list {16-bit target and second
// target ids, 32-bit duration in milliseconds, 6 32-bit values, 5 bytes, the 32-bit parameters'
// list}.
bool ReadCameraShotSetTable(int32_t, const uint8_t* bytes, size_t length)
{
    ListRowCursor file{bytes, length};
    auto* rows = file.TakeRows<CameraShotSet>(5, [&](CameraShotSet& row) {
        file.Take(row.id) && file.Take(row.used);
        row.steps = file.TakeListOf<CameraShotStep>([&](CameraShotStep& step) {
            // values and bytes are fixed arrays taken whole. The fixed part of a step is thus 2 +
            // 2 + 4 + 24 + 5 = 37 bytes, followed by the parameter list.
            file.Take(step.targetId) && file.Take(step.secondTargetId) && file.Take(step.durationMs) &&
                file.Take(step.values) && file.Take(step.bytes);
            step.parameters = file.TakeList<int32_t>();
        });
    });
    if (!file.Done(TableFileNames::kCameraShotSets))
        return false;
    // An empty array has no element 0 to point to, so it is stored as null with a count of 0.
    CameraShotSets::get_Instance()->Store(rows->GetLength() == 0 ? nullptr : &rows->At(0), rows->GetLength());
    return true;
}

// The preview rows: per row key, 16-bit number, kind, 3 16-bit values, the text and the group.
bool ReadPreviewRowTable(int32_t, const uint8_t* bytes, size_t length)
{
    ListRowCursor file{bytes, length};
    // The 13 is a row with an empty text, which still takes its 2 bytes; the three 16-bit values
    // take 6 of the rest.
    auto* rows = file.TakeRows<PreviewRow>(13, [&](PreviewRow& row) {
        file.Take(row.key) && file.Take(row.number) && file.Take(row.kind) && file.Take(row.values);
        row.text = file.TakeText();
        file.Take(row.group);
    });
    if (!file.Done(TableFileNames::kPreviewRows))
        return false;
    PreviewRowTable::get_Instance()->StoreRows(rows);
    return true;
}

// The help topics: per row its int32 id and its text; an empty file stores no topics.
bool ReadHelpTopicTable(int32_t, const uint8_t* bytes, size_t length)
{
    ListRowCursor file{bytes, length};
    // 4 bytes for the id and 2 for an empty text.
    auto* rows = file.TakeRows<HelpEntry>(4 + 2, [&](HelpEntry& row) {
        file.Take(row.id);
        row.text = file.TakeText();
    });
    if (!file.Done(TableFileNames::kHelpTopics))
        return false;
    // The data manager takes a list, so the rows are copied over from the array in file order.
    auto* topics = Runtime::New<System::Collections::Generic::List<HelpEntry>>();
    for (int32_t i = 0; i < rows->GetLength(); ++i)
        topics->Add(rows->At(i));
    // A file without topics is passed on as null, not as an empty list.
    DataMgr::get_Instance()->StoreHelpEntries(topics->GetCount() == 0 ? nullptr : topics);
    return true;
}

// These small functions exist because the reader templates need a plain function as an argument,
// and a member function of a singleton is not one. The instance is fetched when the rows are
// stored, not when the list of loads is built.
void StoreRules(const RuleRow* rows, int32_t count) { RuleTable::get_Instance()->StoreRows(rows, count); }
void StoreItemUseRules(const ItemUseRuleRecord* rows, int32_t count) { ItemUseRules::get_Instance()->StoreRules(rows, count); }
void StoreEffectGroups(const EffectGroupRecord* rows, int32_t count)
{
    ItemUseRules::get_Instance()->StoreEffectGroups(rows, count);
}
void StoreLevelEntries(const LevelEntryRecord* rows, int32_t count) { LevelEntryRecords::get_Instance()->Store(rows, count); }
void StoreKindLevels(System::ArrayOf<KindLevelRow>* rows) { KindLevelTable::get_Instance()->Store(rows); }
void StoreIcons(const IconRecord* rows, int32_t count) { DataMgr::get_Instance()->SetIconRecords(rows, count); }
void StoreUpgradeSlots(const UpgradeSlotRecord* rows, int32_t count)
{
    LineupTables::get_Instance()->StoreSlotRecords(rows, count);
}
void StoreCollectionSetHeads(System::ArrayOf<CollectionSetHeadRecord>* rows)
{
    CollectionTables::get_Instance()->StoreSetHeads(rows);
}
void StoreAchievements(System::ArrayOf<AchievementRow>* rows) { ActivityTables::get_Instance()->StoreAchievementRows(rows); }
void StoreOffers(System::ArrayOf<OfferRecord>* rows) { ActivityTables::get_Instance()->StoreOfferRecords(rows); }
void StoreMapPoints(System::ArrayOf<MapPointRecord>* rows) { ActivityTables::get_Instance()->StoreMapPoints(rows); }
void StoreByteKeyItems(const ByteKeyItemRecord* rows, int32_t count)
{
    // For an empty file rows is null and count is 0; the range is then empty and so is the vector.
    FeatureSettingTables::StoreByteKeyItems(std::vector<ByteKeyItemRecord>(rows, rows + count));
}
void StoreCharacterNodeDetails(System::ArrayOf<CharacterNodeDetail>* rows)
{
    CharacterNodeTable::get_Instance()->StoreNodeDetails(rows);
}
} // namespace

// The name serves the base routine as a runtime string, while the reader and the number stay here
// unused until the bytes have arrived.
TableFileLoad::TableFileLoad(const char* tableName, Reader tableReader, int32_t which)
    : TableLoadRoutine(nullptr, System::String::NewUtf8(tableName)), reader(tableReader), table(which)
{
}

// Driven step by step: the first call starts the asset load and yields, the second does all the
// reading and ends the routine. Further calls return false without reading again.
bool TableFileLoad::MoveNext()
{
    switch (BeginStep())
    {
    case 0:
        return YieldAssetLoad();
    case 1:
        break;
    default:
        return false;
    }
    // Without an asset the reader is not called, so the table keeps what it had and counted is not
    // touched.
    if (GetLoadedAsset() == nullptr)
        return false;
    // A runtime exception from taking the bytes or from a reader is logged under this table's name
    // and ends just this routine; it does not reach the caller that is stepping through the loads.
    // A reader that returns false raises nothing and is not logged here.
    try
    {
        Load(TakeTextBytes());
    }
    catch (System::Exception* error)
    {
        LogTableFailure(name, error);
    }
    // False means finished, not failed: success, refusal and a caught exception all end here, and
    // Load's result is kept in counted.
    return false;
}

bool TableFileLoad::Load(System::ArrayOf<uint8_t>* assetBytes)
{
    // Returning here leaves counted as it was; it is only written once a reader has run.
    if (assetBytes == nullptr || reader == nullptr)
        return false;
    counted = reader(table, assetBytes->Data(), static_cast<size_t>(assetBytes->GetLength()));
    return counted;
}

void TableFileLoad::RegisterClass(Runtime::ClassBuilder<TableFileLoad>& builder)
{
    // The interface and the two virtual methods let the runtime step through this class as an
    // enumerator.
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&TableFileLoad::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&TableFileLoad::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

// Makes new routines on every call, one per table file. The order of the list is the order of the
// pushes below, and building it reads no file.
std::vector<TableFileLoad*> TableFileLoads()
{
    std::vector<TableFileLoad*> loads;
    // One load per table of the group; the loop number gives the file name and is also the number
    // the shared reader gets back.
    for (int32_t table = 0; table < LineupTables::kTableCount; ++table)
        loads.push_back(Runtime::New<TableFileLoad>(LineupTables::TableName(static_cast<LineupTable>(table)),
                                                    &ReadLineupTable, table));
    for (int32_t table = 0; table < CraftTables::kTableCount; ++table)
        loads.push_back(Runtime::New<TableFileLoad>(CraftTables::TableName(static_cast<CraftTable>(table)),
                                                    &ReadCraftTable, table));
    for (int32_t table = 0; table < TaskTables::kTableCount; ++table)
        loads.push_back(Runtime::New<TableFileLoad>(TaskTables::TableName(static_cast<TaskTable>(table)),
                                                    &ReadTaskTable, table));
    loads.push_back(Runtime::New<TableFileLoad>(FeatureMenuTable::kTableName, &FeatureMenuTable::ReadFile, 0));
    loads.push_back(Runtime::New<TableFileLoad>(UpgradeEntryTable::kTableName, &UpgradeEntryTable::ReadFile, 0));
    loads.push_back(Runtime::New<TableFileLoad>(RosterBonusTable::kTableName, &RosterBonusTable::ReadFile, 0));
    loads.push_back(Runtime::New<TableFileLoad>(LinkTable::kTableName, &LinkTable::ReadFile, 0));
    loads.push_back(Runtime::New<TableFileLoad>(PageLayoutTable::kTableName, &PageLayoutTable::ReadFile, 0));
    loads.push_back(Runtime::New<TableFileLoad>(RefineTargetTable::kTableName, &RefineTargetTable::ReadFile, 0));
    // Tables of this group are listed by name and not by a loop, so a further one needs its own
    // line here and a higher count below.
    loads.push_back(Runtime::New<TableFileLoad>(EntryRuleTables::TableName(EntryRuleTable::GradeRequirements),
                                                &ReadEntryRuleTable, static_cast<int32_t>(EntryRuleTable::GradeRequirements)));
    loads.push_back(Runtime::New<TableFileLoad>(EntryRuleTables::TableName(EntryRuleTable::Stages), &ReadEntryRuleTable,
                                                static_cast<int32_t>(EntryRuleTable::Stages)));
    loads.push_back(Runtime::New<TableFileLoad>(ItemGroupTable::kTableName, &ItemGroupTable::ReadFile, 0));
    loads.push_back(Runtime::New<TableFileLoad>(AffinityTables::TableName(AffinityTable::ItemGroupKeys), &ReadAffinityTable,
                                                static_cast<int32_t>(AffinityTable::ItemGroupKeys)));
    loads.push_back(Runtime::New<TableFileLoad>(FeatureEntryTable::kTableName, &FeatureEntryTable::ReadFile, 0));
    loads.push_back(Runtime::New<TableFileLoad>(ModelRecordTable::kTableName, &ModelRecordTable::ReadFile, 0));
    for (ItemAppearanceTable table : {ItemAppearanceTable::ItemAppearances, ItemAppearanceTable::Appearances})
        loads.push_back(Runtime::New<TableFileLoad>(ItemAppearanceTables::TableName(table), &ReadItemAppearanceTable,
                                                    static_cast<int32_t>(table)));
    loads.push_back(Runtime::New<TableFileLoad>(EnhanceTable::kTableName, &ReadEnhanceTable, 0));
    loads.push_back(Runtime::New<TableFileLoad>(TimedEventTable::TableName(), &ReadTimedEventTable, 0));
    // Each name stands twice, as the asset to load and as the template argument for the error
    // line. Both must be the same constant, or a refused file is reported under another table's
    // name.
    const std::pair<const char*, TableFileLoad::Reader> counted[] = {
        {TableFileNames::kRules, &ReadCountedRows<RuleRow, &TableFileNames::kRules, &StoreRules>},
        {TableFileNames::kItemUseRules, &ReadCountedRows<ItemUseRuleRecord, &TableFileNames::kItemUseRules, &StoreItemUseRules>},
        {TableFileNames::kEffectGroups, &ReadCountedRows<EffectGroupRecord, &TableFileNames::kEffectGroups, &StoreEffectGroups>},
        {TableFileNames::kLevelEntries, &ReadCountedRows<LevelEntryRecord, &TableFileNames::kLevelEntries, &StoreLevelEntries>},
        {TableFileNames::kKindLevels, &ReadRowArray<KindLevelRow, &TableFileNames::kKindLevels, &StoreKindLevels>},
        {TableFileNames::kIcons, &ReadCountedRows<IconRecord, &TableFileNames::kIcons, &StoreIcons>},
        {TableFileNames::kUpgradeSlots, &ReadCountedRows<UpgradeSlotRecord, &TableFileNames::kUpgradeSlots, &StoreUpgradeSlots>},
        {TableFileNames::kCollectionSetHeads, &ReadRowArray<CollectionSetHeadRecord, &TableFileNames::kCollectionSetHeads, &StoreCollectionSetHeads>},
        {TableFileNames::kAchievements, &ReadRowArray<AchievementRow, &TableFileNames::kAchievements, &StoreAchievements>},
        {TableFileNames::kOffers, &ReadRowArray<OfferRecord, &TableFileNames::kOffers, &StoreOffers>},
        {TableFileNames::kMapPoints, &ReadRowArray<MapPointRecord, &TableFileNames::kMapPoints, &StoreMapPoints>},
        {TableFileNames::kByteKeyItems, &ReadCountedRows<ByteKeyItemRecord, &TableFileNames::kByteKeyItems, &StoreByteKeyItems>},
        {TableFileNames::kCharacterNodeDetails, &ReadRowArray<CharacterNodeDetail, &TableFileNames::kCharacterNodeDetails, &StoreCharacterNodeDetails>},
    };
    // These readers ignore the table number, so 0 is passed for all of them.
    for (const auto& [name, reader] : counted)
        loads.push_back(Runtime::New<TableFileLoad>(name, reader, 0));
    // The files from here on have rows of varying length or need their rows converted, so each has
    // its own reader.
    loads.push_back(Runtime::New<TableFileLoad>(TableFileNames::kRewards, &ReadRewardTable, 0));
    loads.push_back(Runtime::New<TableFileLoad>(TableFileNames::kActivityDefs, &ReadActivityDefTable, 0));
    loads.push_back(Runtime::New<TableFileLoad>(TableFileNames::kActivityLinks, &ReadActivityLinkTable, 0));
    loads.push_back(Runtime::New<TableFileLoad>(TableFileNames::kEffectRecords, &ReadEffectRecordTable, 0));
    loads.push_back(Runtime::New<TableFileLoad>(TableFileNames::kCharacterNodeLists, &ReadCharacterNodeListTable, 0));
    loads.push_back(Runtime::New<TableFileLoad>(TableFileNames::kTemplateNodeTables, &ReadTemplateNodeTable, 0));
    loads.push_back(Runtime::New<TableFileLoad>(TableFileNames::kCollectionEntries, &ReadCollectionEntryTable, 0));
    loads.push_back(Runtime::New<TableFileLoad>(TableFileNames::kCollectionSets, &ReadCollectionSetTable, 0));
    loads.push_back(Runtime::New<TableFileLoad>(TableFileNames::kFeatureSettings, &ReadFeatureSettingTable, 0));
    loads.push_back(Runtime::New<TableFileLoad>(TableFileNames::kCameraShotSets, &ReadCameraShotSetTable, 0));
    loads.push_back(Runtime::New<TableFileLoad>(TableFileNames::kPreviewRows, &ReadPreviewRowTable, 0));
    loads.push_back(Runtime::New<TableFileLoad>(TableFileNames::kHelpTopics, &ReadHelpTopicTable, 0));
    return loads;
}

// The 41 are the loads outside the three loops over whole groups: 16 single pushes up to the timed
// events (the two appearance tables included), 13 from the counted array and 12 with their own
// readers. The pushes themselves are not counted by the compiler, so a new load must raise both
// this number and the constant.
static_assert(kTableFileLoadCount == LineupTables::kTableCount + CraftTables::kTableCount + TaskTables::kTableCount + 41);

void RegisterTableFileLoadClass(Runtime::Image* image)
{
    // The refine target table is not in this list because its rows live in a plain vector and it
    // has no runtime class.
    RegisterLineupTableClasses();
    RegisterCraftTableClasses();
    RegisterTaskTableClasses();
    RegisterFeatureMenuTableClasses();
    RegisterUpgradeEntryTableClasses();
    RegisterRosterBonusTableClasses();
    RegisterLinkTableClasses();
    RegisterPageLayoutTableClasses();
    RegisterEntryRuleTableClasses();
    RegisterItemGroupTableClasses();
    RegisterAffinityTableClasses();
    RegisterFeatureEntryTableClasses();
    RegisterModelRecordTableClasses();
    RegisterItemAppearanceTableClasses();
    RegisterTimedEventTableClasses();
    RegisterRuleTableClasses();
    RegisterItemUseRuleClasses();
    RegisterLevelEntryRecordClasses();
    RegisterKindLevelTableClasses();
    RegisterCollectionTableClasses();
    RegisterActivityTableClasses();
    RegisterCharacterNodeTableClasses();
    RegisterCameraShotSetClasses();
    RegisterPreviewRowTableClasses();
    // Registered with TableLoadRoutine as its base and in the image the caller gives, while the
    // calls above take no image.
    Runtime::RegisterClass<TableFileLoad, TableLoadRoutine>(image, "", "TableFileLoad",
                                                            Runtime::kClassPublic | Runtime::kClassSealed);
}
