// TableFileLoad: the start-up load of one table that has a table file of its own (the lineup,
// craft and task tables: a row count, then the rows) from its text asset of the table bundle,
// named after the table. State 0 yields the asset's load; state 1 hands the asset's bytes to the
// table's reader (its tables' LoadTable). The table counts only when its file was read whole; a
// missing asset, an asset that is no text asset (logged naming the table) or a refused file
// leave the table as it was and uncounted. The load raises none of the data manager's counters:
// these tables are not among its start-up tables.
//
// TableFileLoads: one load per such table, the lineup tables in LineupTable order ("BondTable",
// "AssistEffectTable", "HeroProfileTable", "BondGateTable", "BondNamedTable",
// "UpgradeLevelTable", "EntryRecordTable"), then the craft tables ("RecipeTable", "PriceTable", "KindRuleTable"),
// the task tables ("DailyTaskTable", "TimeWindowTable"), the feature menu table
// ("FeatureMenuTable"), the scene upgrade entry table ("UpgradeEntryTable"), the roster bonus
// table ("RosterBonusTable"), the link table ("LinkTable"), the page layout table
// ("PageLayoutTable"), the refine target table ("RefineTargetTable"), the grade requirement
// table of the entry rule tables ("GradeRequirementTable": the star-up requirements), their
// stage table ("StageRecordTable", the unit titles), the slot items' group table
// ("ItemGroupTable"), the items' group keys of the affinity tables ("ItemGroupKeyTable"),
// through which an item finds its group, the feature entry table ("FeatureEntryTable"), the
// model record table ("ModelRecordTable"), the item appearance tables ("ItemAppearanceTable",
// "AppearanceTable": the icons of the item cells), the enhancement table ("EnhanceTable") and the
// time-limited event table ("TimedEventTable"), and the tables of fixed-size rows kept as they lie in
// memory (TableFileNames, each an int32 row count, then the rows): the rule rows, the items' use
// rules and the effects' groups, the level entries, the kind-and-level rows, the icon records,
// the lineup's upgrade slots, the collection set heads, the achievements, offers and map points
// of the activity tables, the byte-key items and the character node details; then the reward
// table ("RewardTable", DataMgr's reward records: rows of entry lists), the activity definitions,
// the activities' link rows, the effects' records, the characters' node lists and templates'
// node tables, the collection's entries and sets, the features' settings, the camera-shot sets,
// the preview rows and the help topics. Main thread.
#pragma once

#include "game/data/loading/TableLoadRoutine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The table files of fixed-size rows, named after their tables.
namespace TableFileNames
{
constexpr const char* kRules = "RuleTable";
constexpr const char* kItemUseRules = "ItemUseRuleTable";
constexpr const char* kEffectGroups = "EffectGroupTable";
constexpr const char* kLevelEntries = "LevelEntryTable";
constexpr const char* kKindLevels = "KindLevelTable";
constexpr const char* kIcons = "IconTable";
constexpr const char* kUpgradeSlots = "UpgradeSlotTable";
constexpr const char* kCollectionSetHeads = "CollectionSetHeadTable";
constexpr const char* kAchievements = "AchievementTable";
constexpr const char* kOffers = "OfferTable";
constexpr const char* kMapPoints = "MapPointTable";
constexpr const char* kByteKeyItems = "ByteKeyItemTable";
constexpr const char* kCharacterNodeDetails = "CharacterNodeDetailTable";
// Not of fixed-size rows: per row its 16-bit id, a byte entry count and the entries {16-bit id,
// 32-bit amount, kind byte} (DataMgr's reward records).
constexpr const char* kRewards = "RewardTable";
// Rows holding lists (each a byte count, then its elements), in their records' field order: the
// activity definitions (ActivityTables), the activities' link rows (ActivityTables), the effects'
// records (EffectRecordTable: per row the effect id, then the record), the characters' node lists
// (CharacterNodeTable: per row the node table id, then its nodes), the templates' node tables
// (rows of a template id and its node table id), the collection's entries and sets
// (CollectionTables), the features' settings (FeatureSettingTables), the camera-shot sets
// (CameraShotSets), the preview rows (PreviewRowTable; its text a 16-bit byte count, then
// UTF-16LE) and the help topics of window 58 (DataMgr's help entries: per row its int32 id and
// its text, stored as the list GetHelpEntries gives, in file order).
constexpr const char* kActivityDefs = "ActivityDefTable";
constexpr const char* kActivityLinks = "ActivityLinkTable";
constexpr const char* kEffectRecords = "EffectRecordTable";
constexpr const char* kCharacterNodeLists = "CharacterNodeListTable";
constexpr const char* kTemplateNodeTables = "TemplateNodeTable";
constexpr const char* kCollectionEntries = "CollectionEntryTable";
constexpr const char* kCollectionSets = "CollectionSetTable";
constexpr const char* kFeatureSettings = "FeatureSettingTable";
constexpr const char* kCameraShotSets = "CameraShotSetTable";
constexpr const char* kPreviewRows = "PreviewRowTable";
constexpr const char* kHelpTopics = "HelpTopicTable";
} // namespace TableFileNames

class TableFileLoad final : public TableLoadRoutine
{
public:
    // Reads a file into table number `table` of its tables; false for a refused file.
    using Reader = bool (*)(int32_t table, const uint8_t* bytes, size_t length);

    TableFileLoad() {}
    TableFileLoad(const char* tableName, Reader reader, int32_t table);

    bool MoveNext() override;
    // True when the file was read whole into its table (and counted).
    bool Load(System::ArrayOf<uint8_t>* assetBytes) override;
    // The table's number among its own tables (a LineupTable, CraftTable, TaskTable,
    // EntryRuleTable or AffinityTable; 0 for the feature menu, scene upgrade entry, roster bonus, link, page layout,
    // refine target, item group, feature entry, model record, enhancement, time-limited event
    // and TableFileNames tables; an ItemAppearanceTable for the item appearance tables).
    int32_t GetTable() const { return table; }

    static void RegisterClass(Runtime::ClassBuilder<TableFileLoad>& builder);

private:
    Reader reader = nullptr;
    int32_t table = 0;
};

// 7 lineup, 3 craft and 2 task tables, the feature menu, scene upgrade entry, roster bonus, link,
// page layout, refine target, grade requirement, stage, item group, item group key, feature
// entry, model record, 2 item appearance, enhancement and time-limited event tables, and the 13
// tables of fixed-size rows, the reward table and the 11 tables of list rows of TableFileNames.
constexpr int32_t kTableFileLoadCount = 53;
std::vector<TableFileLoad*> TableFileLoads();

// Registers the load's class and the tables' classes (after RegisterTableLoadClasses).
void RegisterTableFileLoadClass(Runtime::Image* image);
