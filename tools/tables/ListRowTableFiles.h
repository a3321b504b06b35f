// ListRowTableFiles: the files of the tables whose rows hold lists (an int32 row count, then per
// row its fields in its record's field order, little-endian, each list a byte count then its
// elements; TableFileNames): the activity definitions, the activities' link rows, the effects'
// records, the characters' node lists, the templates' node tables, the collection's entries and
// sets, the features' settings, the camera-shot sets, the preview rows and the help topics (texts
// a 16-bit byte count, then UTF-16LE), of the rows given, in order, for fixtures and demo data; the demo rows the table
// bundle ships. Plain C++ over std::vector.
#pragma once

#include "game/data/records/LinkRow.h"
#include "game/data/tables/CollectionTables.h"
#include "game/world/scene/SceneUnitTable.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ListRowTableFiles
{
struct ActivityDefRow
{
    uint8_t key;
    uint16_t id;
    uint8_t serverTimed;
    uint8_t category;
    uint8_t tab;
    std::vector<uint16_t> values;
    uint8_t minLevel;
    uint8_t minPrivilege;
    uint16_t linkId;
    std::vector<uint32_t> amounts;
};
struct LinkListRow
{
    uint16_t key;
    std::vector<LinkItem> items;
};
struct EffectRow
{
    uint16_t effectId;
    uint16_t assetId;
    std::vector<uint32_t> soundCodes;
};

struct NodeRow
{
    uint16_t rowId;
    uint8_t slot;
    uint8_t branch;
    uint16_t key;
    uint16_t maxLevel;
    uint16_t requiredLevel;
    std::vector<uint16_t> levelValues;
};
struct NodeListRow
{
    uint16_t tableId;
    std::vector<NodeRow> nodes;
};
struct TemplateNodeRow
{
    uint16_t templateId;
    uint16_t tableId;
};
struct CollectionStepRow
{
    uint16_t need;
    uint8_t points;
    std::vector<CollectionBonus> bonuses;
};
struct CollectionEntryRow
{
    uint8_t id;
    uint8_t order;
    uint16_t ownedFlag;
    uint8_t kind;
    uint16_t roleId;
    uint8_t quality;
    std::vector<CollectionStepRow> steps;
};
struct CollectionSetRow
{
    uint8_t id;
    uint32_t nameTextId;
    std::vector<uint16_t> members;
    uint8_t kind;
    std::vector<CollectionBonus> bonuses;
    uint32_t descriptionTextId;
    uint16_t iconNumber;
};

struct FeatureSettingRow
{
    uint16_t id;
    uint16_t progressEntryId;
    uint16_t chainId;
    std::vector<uint32_t> values;
};
struct ShotStepRow
{
    uint16_t targetId;
    uint16_t secondTargetId;
    int32_t durationMs;
    int32_t values[6];
    uint8_t bytes[5];
    std::vector<int32_t> parameters;
};
struct ShotSetRow
{
    uint16_t id;
    uint16_t used;
    std::vector<ShotStepRow> steps;
};
struct PreviewListRow
{
    uint8_t key;
    uint16_t number;
    uint8_t kind;
    uint16_t values[3];
    std::u16string text;
    uint8_t group;
};

std::vector<uint8_t> ActivityDefTableFile(const std::vector<ActivityDefRow>& rows);
std::vector<uint8_t> ActivityLinkTableFile(const std::vector<LinkListRow>& rows);
std::vector<uint8_t> EffectRecordTableFile(const std::vector<EffectRow>& rows);
std::vector<uint8_t> CharacterNodeListTableFile(const std::vector<NodeListRow>& rows);
std::vector<uint8_t> TemplateNodeTableFile(const std::vector<TemplateNodeRow>& rows);
std::vector<uint8_t> CollectionEntryTableFile(const std::vector<CollectionEntryRow>& rows);
std::vector<uint8_t> CollectionSetTableFile(const std::vector<CollectionSetRow>& rows);
std::vector<uint8_t> FeatureSettingTableFile(const std::vector<FeatureSettingRow>& rows);
std::vector<uint8_t> CameraShotSetTableFile(const std::vector<ShotSetRow>& rows);
std::vector<uint8_t> PreviewRowTableFile(const std::vector<PreviewListRow>& rows);
// A help topic of window 58: its id and its text (its first line the topic's heading).
struct HelpTopicRow
{
    int32_t id;
    std::u16string text;
};
std::vector<uint8_t> HelpTopicTableFile(const std::vector<HelpTopicRow>& rows);
// The scene units' file (SceneTableFiles: the spawn points each their 20 bytes in field order).
std::vector<uint8_t> SceneUnitTableFile(const std::vector<SceneUnitRecord>& rows);
// A row of the feature configuration table: its id, the tier row id it names and its parameters.
struct FeatureConfigDemoRow
{
    uint16_t id;
    uint16_t tierId;
    std::vector<int32_t> params;
};
// The feature configuration table's file (FeatureConfigTable::ReadTable: per row u16 id, u16
// tier row id, a byte count and that many int32 parameters).
std::vector<uint8_t> FeatureConfigTableFile(const std::vector<FeatureConfigDemoRow>& rows);

// Activity 501 (key 1, category 1, tab 1, values 1 and 2, level 10, link 1, amounts 100 and 200),
// activity 502 (key 2, server-timed, category 1, tab 2, no lists, link 2) and the monthly sign-in's
// entry (the loopback world's: its key, its id, server-timed, values the flag of today's sign-in
// and the two counter keys, its link); then the activity tiles of window 114 (category 2,
// ActivityTileDemo): three of tab 1 (the third needing level 99) and one of tab 2, each with its
// title, picture number and subtitle (amounts 6, 7 and 8).
std::vector<ActivityDefRow> ActivityDefDemoRows();
struct ActivityTileDemo
{
    static constexpr int32_t kTiles = 4;
    static constexpr uint16_t kIds[kTiles] = {41, 42, 43, 44};
    static constexpr uint8_t kTabs[kTiles] = {1, 1, 1, 2};
    static constexpr uint8_t kLockedLevel = 99;
    static constexpr uint32_t kTitleTexts[kTiles] = {918301, 918302, 918303, 918304};
    static constexpr uint32_t kSubtitleTexts[kTiles] = {918311, 918312, 918313, 918314};
    // The tiles' pictures: "activity_tile_<n>.png" of the local folder (ActivitySlotLineCell).
    static constexpr uint32_t kPictures[kTiles] = {1, 2, 3, 4};
};
// The tiles' titles and subtitles, in our own words.
std::vector<std::pair<uint32_t, std::u16string>> ActivityTileDemoTextRows();
// Link 1: item 302 (caption 650001, table 1) and item 301 (caption 650002, flag 900); link 2 empty;
// the monthly sign-in's link (SignInDemoDays).
std::vector<LinkListRow> ActivityLinkDemoRows();
// The monthly sign-in's days, one a day of the longest month: reward packages 1, 2 and 3 in turn
// (FixedRowTableFiles' demo rewards), every fifth day's bonus for tier kSignInBonusTier and up,
// held with flag kSignInBonusFlag + day / 5.
constexpr uint32_t kSignInBonusTier = 2;
constexpr uint16_t kSignInBonusFlag = 880;
std::vector<LinkItem> SignInDemoDays();
// Effect 51: asset 7, sound codes 3001 and 3002.
std::vector<EffectRow> EffectDemoRows();
// Node table 1: node 1 (the shipped node detail's key; slot 1, levels 1 to 3 of values 10, 20,
// 30, from level 1); template 1 uses node table 1.
std::vector<NodeListRow> NodeListDemoRows();
std::vector<TemplateNodeRow> TemplateNodeDemoRows();
// Entry 1: order 1, owned flag 901, kind 1, role 1, quality 2, one step (need 10, 1 point, bonus
// kind 1 of 5); set 1: name text 660001, member entry 1, kind 1, bonus kind 2 of 10, description
// 660002, icon 81.
std::vector<CollectionEntryRow> CollectionEntryDemoRows();
std::vector<CollectionSetRow> CollectionSetDemoRows();
// Feature setting 1: progress entry 2, chain 3, values 5, 6 and 7.
std::vector<FeatureSettingRow> FeatureSettingDemoRows();
// Shot set 1: one step on target 1 for 1500 ms at (0, 2000, -5000), parameters 1 and 2.
std::vector<ShotSetRow> ShotSetDemoRows();
// Preview row 1: number 10, kind 1, values 1, 2, 3, text "Preview", group 1.
std::vector<PreviewListRow> PreviewDemoRows();
// Topics 1 to 4: battles, units, items and guilds, each a heading line and its advice.
std::vector<HelpTopicRow> HelpTopicDemoRows();
// Unit 900: model 1, kind 1, name text 670001, at (100, 200), scale 100, one spawn point there.
std::vector<SceneUnitRecord> SceneUnitDemoRows();

// Row 21 (the timed gifts): tier 1 for the gifts, tier 2 for the final rewards.
std::vector<FeatureConfigDemoRow> FeatureConfigDemoRows();

// Every table's file of its demo rows, named after the table.
std::vector<std::pair<std::string, std::vector<uint8_t>>> DemoAssets();
// The monthly sign-in's tables as the demo's table bundle ships them (the activity definitions
// and links, the reward packages), read by the game's loads of those tables; false when one is
// refused.
bool ReadSignInDemoTables();

// The unlock list's tables (UnlockTableFiles): a group (UnlockGroupTable::ReadTable: byte id, per
// mode 1 then 2 a u16 flag and a u16 counter, then per mode a byte count and the u16 entry ids,
// after the file's u32 label base and its row count) and a tracked record (TrackedRecordTable::
// ReadTable: u16 id, u32 title text, byte slot, u16 counter, u16 unlock flag, u32 label text, u16
// minimum level, i32 argument, a byte step count and per step a u32 text and seven u32 target
// values).
struct UnlockGroupRow
{
    uint8_t id;
    uint16_t flagIds[2];
    uint16_t counterIds[2];
    std::vector<uint16_t> entries[2];
};
struct TrackedRecordRow
{
    uint16_t id;
    uint32_t titleText;
    uint8_t slot;
    uint16_t counterId;
    uint16_t unlockFlag;
    uint32_t labelText;
    uint16_t minimumLevel;
    int32_t argument;
    std::vector<uint32_t> stepTexts;
};
std::vector<uint8_t> UnlockGroupTableFile(uint32_t labelBase, const std::vector<UnlockGroupRow>& rows);
// Each step's target values are zeros.
std::vector<uint8_t> TrackedRecordTableFile(const std::vector<TrackedRecordRow>& rows);

// The demo's unlock list (window 44's first two tabs): group 1 "Roads of the vale" (mode 1: records
// 9101 and 9102; mode 2: record 9103) and group 2 "Coast and harbour" (mode 1: record 9103; not
// listed in mode 2), both unlocked by flag kGroupFlag; the records' own flags kRecordFlags unlock
// them, their labels are their names and record 9103 needs level kHighLevel.
struct UnlockListDemo
{
    static constexpr uint32_t kLabelBase = 968400;
    static constexpr uint16_t kGroupFlag = 920;
    static constexpr uint16_t kLockedFlag = 929;
    static constexpr int32_t kRecords = 3;
    static constexpr uint16_t kRecordIds[kRecords] = {9101, 9102, 9103};
    static constexpr uint16_t kRecordFlags[kRecords] = {921, 922, 923};
    static constexpr uint32_t kRecordTexts[kRecords] = {968411, 968412, 968413};
    static constexpr uint16_t kHighLevel = 60;
};
std::vector<UnlockGroupRow> UnlockGroupDemoRows();
std::vector<TrackedRecordRow> TrackedRecordDemoRows();
std::vector<std::pair<uint32_t, std::u16string>> UnlockListDemoTextRows();
// The quests of the demo's records, as rows of the quest table (each row's numbers in file order,
// its objectives empty): each quest has its record's id and label, the category of the mode that
// lists it, and rewards that window 44 shows as the record's requirements: the login's items 302,
// 301 and 310 (kind 2, counted in no total) and amounts of no item of kinds 3, 6, 1 and 16 (the
// detail's totals).
std::vector<std::vector<uint32_t>> UnlockListQuestDemoRows();
// Both files, named as the loads look them up.
std::vector<std::pair<std::string, std::vector<uint8_t>>> UnlockListDemoAssets();
} // namespace ListRowTableFiles
