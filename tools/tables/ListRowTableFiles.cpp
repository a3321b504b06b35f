/*
 * Serialises tables whose rows contain lists or text, field by field, and supplies demo rows for
 * them. A writer function starts a TableFileWriter with the row count, appends the fields in file
 * order and returns the bytes; nested lists are preceded by a one-byte count. Nothing in the bytes
 * marks where a field begins, so the order and width of the writes are the file format. DemoAssets
 * joins rows and writers under table names, and ReadSignInDemoTables feeds some of those files to
 * the registered loaders. The unlock list has its own builders and its own asset list at the end.
 */
#include "tools/tables/ListRowTableFiles.h"

#include "game/data/tables/TableFileLoad.h"
#include "game/world/scene/SceneTableFiles.h"
#include "game/features/unlocks/UnlockListMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tools/frames/LoopbackGameWorld.h"
#include "tools/tables/FixedRowTableFiles.h"
#include "tools/tables/TableFileWriter.h"

#include <algorithm>

namespace
{
// The overload is chosen by the vector's element type, which also fixes the width on file.
// Changing a row's list from uint16_t to uint32_t therefore changes the file layout without any
// edit at the call.
void WriteList(TableFileWriter& writer, const std::vector<uint16_t>& values)
{
    // A one-byte count limits a list to 255 values; an empty list is just the byte 0.
    writer.WriteUInt8(static_cast<uint8_t>(values.size()));
    for (uint16_t value : values)
        writer.WriteUInt16(value);
}

void WriteList(TableFileWriter& writer, const std::vector<uint32_t>& values)
{
    writer.WriteUInt8(static_cast<uint8_t>(values.size()));
    for (uint32_t value : values)
        writer.WriteUInt32(value);
}
void WriteList(TableFileWriter& writer, const std::vector<int32_t>& values)
{
    writer.WriteUInt8(static_cast<uint8_t>(values.size()));
    for (int32_t value : values)
        writer.WriteInt32(value);
}

// Takes 1 byte plus 3 for each bonus, so two bonuses occupy 7 bytes.
void WriteBonuses(TableFileWriter& writer, const std::vector<CollectionBonus>& bonuses)
{
    writer.WriteUInt8(static_cast<uint8_t>(bonuses.size()));
    for (const CollectionBonus& bonus : bonuses)
    {
        writer.WriteUInt8(bonus.kind);
        writer.WriteUInt16(bonus.value);
    }
}
} // namespace

namespace ListRowTableFiles
{
// Two lists of varying length sit inside the row, so the fields after values have no fixed offset
// and have to be read in sequence.
std::vector<uint8_t> ActivityDefTableFile(const std::vector<ActivityDefRow>& rows)
{
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    for (const ActivityDefRow& row : rows)
    {
        writer.WriteUInt8(row.key);
        writer.WriteUInt16(row.id);
        writer.WriteUInt8(row.serverTimed);
        writer.WriteUInt8(row.category);
        writer.WriteUInt8(row.tab);
        WriteList(writer, row.values);
        writer.WriteUInt8(row.minLevel);
        writer.WriteUInt8(row.minPrivilege);
        writer.WriteUInt16(row.linkId);
        WriteList(writer, row.amounts);
    }
    return writer.GetBytes();
}

// A row takes 3 bytes plus 12 for each item: the first demo row with two items is 27 bytes long,
// the empty second one 3.
std::vector<uint8_t> ActivityLinkTableFile(const std::vector<LinkListRow>& rows)
{
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    for (const LinkListRow& row : rows)
    {
        writer.WriteUInt16(row.key);
        writer.WriteUInt8(static_cast<uint8_t>(row.items.size()));
        for (const LinkItem& item : row.items)
        {
            writer.WriteUInt32(item.value);
            writer.WriteUInt32(item.captionText);
            writer.WriteUInt16(item.tableId);
            writer.WriteUInt16(item.flagId);
        }
    }
    return writer.GetBytes();
}

std::vector<uint8_t> EffectRecordTableFile(const std::vector<EffectRow>& rows)
{
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    for (const EffectRow& row : rows)
    {
        writer.WriteUInt16(row.effectId);
        writer.WriteUInt16(row.assetId);
        WriteList(writer, row.soundCodes);
    }
    return writer.GetBytes();
}

// Lists are nested two deep: a table holds nodes, and each node ends with its own level values. A
// node is 10 bytes plus that list, so a reader must walk through one node to find the next.
std::vector<uint8_t> CharacterNodeListTableFile(const std::vector<NodeListRow>& rows)
{
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    for (const NodeListRow& row : rows)
    {
        writer.WriteUInt16(row.tableId);
        writer.WriteUInt8(static_cast<uint8_t>(row.nodes.size()));
        for (const NodeRow& node : row.nodes)
        {
            writer.WriteUInt16(node.rowId);
            writer.WriteUInt8(node.slot);
            writer.WriteUInt8(node.branch);
            writer.WriteUInt16(node.key);
            writer.WriteUInt16(node.maxLevel);
            writer.WriteUInt16(node.requiredLevel);
            WriteList(writer, node.levelValues);
        }
    }
    return writer.GetBytes();
}

// The rows here are a plain 4 bytes each, without a list.
std::vector<uint8_t> TemplateNodeTableFile(const std::vector<TemplateNodeRow>& rows)
{
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    for (const TemplateNodeRow& row : rows)
    {
        writer.WriteUInt16(row.templateId);
        writer.WriteUInt16(row.tableId);
    }
    return writer.GetBytes();
}

// Nests three deep: entry, steps, bonuses. The demo entry takes 9 bytes up to and including its
// step count, then 7 for its one step with one bonus, 16 in all.
std::vector<uint8_t> CollectionEntryTableFile(const std::vector<CollectionEntryRow>& rows)
{
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    for (const CollectionEntryRow& row : rows)
    {
        writer.WriteUInt8(row.id);
        writer.WriteUInt8(row.order);
        writer.WriteUInt16(row.ownedFlag);
        writer.WriteUInt8(row.kind);
        writer.WriteUInt16(row.roleId);
        writer.WriteUInt8(row.quality);
        writer.WriteUInt8(static_cast<uint8_t>(row.steps.size()));
        for (const CollectionStepRow& step : row.steps)
        {
            writer.WriteUInt16(step.need);
            writer.WriteUInt8(step.points);
            WriteBonuses(writer, step.bonuses);
        }
    }
    return writer.GetBytes();
}

// The member list comes before kind and the bonus list before the description text, so both later
// parts shift with the list lengths.
std::vector<uint8_t> CollectionSetTableFile(const std::vector<CollectionSetRow>& rows)
{
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    for (const CollectionSetRow& row : rows)
    {
        writer.WriteUInt8(row.id);
        writer.WriteUInt32(row.nameTextId);
        WriteList(writer, row.members);
        writer.WriteUInt8(row.kind);
        WriteBonuses(writer, row.bonuses);
        writer.WriteUInt32(row.descriptionTextId);
        writer.WriteUInt16(row.iconNumber);
    }
    return writer.GetBytes();
}

std::vector<uint8_t> FeatureSettingTableFile(const std::vector<FeatureSettingRow>& rows)
{
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    for (const FeatureSettingRow& row : rows)
    {
        writer.WriteUInt16(row.id);
        writer.WriteUInt16(row.progressEntryId);
        writer.WriteUInt16(row.chainId);
        WriteList(writer, row.values);
    }
    return writer.GetBytes();
}

std::vector<uint8_t> CameraShotSetTableFile(const std::vector<ShotSetRow>& rows)
{
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    for (const ShotSetRow& row : rows)
    {
        writer.WriteUInt16(row.id);
        writer.WriteUInt16(row.used);
        writer.WriteUInt8(static_cast<uint8_t>(row.steps.size()));
        for (const ShotStepRow& step : row.steps)
        {
            writer.WriteUInt16(step.targetId);
            writer.WriteUInt16(step.secondTargetId);
            writer.WriteInt32(step.durationMs);
            // The values and the bytes after them are written without a count, so a reader must
            // know how many there are; parameters below carries its own count.
            for (int32_t value : step.values)
                writer.WriteInt32(value);
            for (uint8_t byte : step.bytes)
                writer.WriteUInt8(byte);
            WriteList(writer, step.parameters);
        }
    }
    return writer.GetBytes();
}

std::vector<uint8_t> PreviewRowTableFile(const std::vector<PreviewListRow>& rows)
{
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    for (const PreviewListRow& row : rows)
    {
        writer.WriteUInt8(row.key);
        writer.WriteUInt16(row.number);
        writer.WriteUInt8(row.kind);
        // No count precedes these values either, so their number is part of the row format.
        for (uint16_t value : row.values)
            writer.WriteUInt16(value);
        writer.WriteText(row.text);
        writer.WriteUInt8(row.group);
    }
    return writer.GetBytes();
}

std::vector<uint8_t> HelpTopicTableFile(const std::vector<HelpTopicRow>& rows)
{
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    for (const HelpTopicRow& row : rows)
    {
        writer.WriteInt32(row.id);
        writer.WriteText(row.text);
    }
    return writer.GetBytes();
}

// A unit takes 33 bytes up to and including its spawn point count, then 20 for each point; the
// demo unit with one point takes 53.
std::vector<uint8_t> SceneUnitTableFile(const std::vector<SceneUnitRecord>& rows)
{
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    for (const SceneUnitRecord& row : rows)
    {
        writer.WriteUInt16(row.id);
        writer.WriteUInt16(row.modelId);
        writer.WriteUInt8(row.kind);
        writer.WriteUInt32(row.nameTextId);
        writer.WriteUInt32(row.titleTextId);
        writer.WriteInt32(row.x);
        writer.WriteInt32(row.z);
        writer.WriteUInt16(row.rotationY);
        writer.WriteUInt16(row.scalePercent);
        writer.WriteUInt16(row.talkId);
        writer.WriteInt32(row.interactionId);
        writer.WriteUInt8(row.animKind);
        writer.WriteUInt8(static_cast<uint8_t>(row.spawnPoints.size()));
        for (const UnitSpawnPoint& point : row.spawnPoints)
        {
            writer.WriteInt32(point.x);
            writer.WriteInt32(point.z);
            // The order inside the braces is the file order. The six fields must share one type,
            // or the braced list cannot be deduced.
            for (uint16_t value : {point.forbiddenEntry, point.requiredEntry, point.requiredMin, point.requiredMax,
                                   point.forbiddenFlag, point.requiredFlag})
                writer.WriteUInt16(value);
        }
    }
    return writer.GetBytes();
}

// A row takes 5 bytes plus 4 for each parameter, so the demo row with its one parameter takes 9.
std::vector<uint8_t> FeatureConfigTableFile(const std::vector<FeatureConfigDemoRow>& rows)
{
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    for (const FeatureConfigDemoRow& row : rows)
    {
        writer.WriteUInt16(row.id);
        writer.WriteUInt16(row.tierId);
        writer.WriteUInt8(static_cast<uint8_t>(row.params.size()));
        for (int32_t param : row.params)
            writer.WriteInt32(param);
    }
    return writer.GetBytes();
}

std::vector<FeatureConfigDemoRow> FeatureConfigDemoRows()
{
    return {FeatureConfigDemoRow{21, 1, {2}}};
}

// Starts with two plain activities and the sign-in activity, then adds one row for each tile. The
// link ids 1, 2 and kSignInLink refer to rows of ActivityLinkDemoRows.
std::vector<ActivityDefRow> ActivityDefDemoRows()
{
    using World = LoopbackGameWorld;
    std::vector<ActivityDefRow> rows = {
        ActivityDefRow{1, 501, 0, 1, 1, {1, 2}, 10, 0, 1, {100, 200}}, ActivityDefRow{2, 502, 1, 1, 2, {}, 0, 0, 2, {}},
        ActivityDefRow{World::kSignInKind, World::kSignInEntry, 1, 0, 0,
                       {World::kSignInTodayFlag, World::kSignInDaysKey, World::kSignInMakeUpKey}, 0, 0, World::kSignInLink, {}}};
    using D = ActivityTileDemo;
    // The row key is the tile's id cut to one byte, so tile ids must stay distinct within 0 to 255
    // and apart from the keys above. The tile at index 2 alone has a minimum level. In the ten
    // amounts, the title text, picture and subtitle text sit at indices 6, 7 and 8, so the zeros
    // around them are needed as placeholders.
    for (int32_t i = 0; i < D::kTiles; ++i)
        rows.push_back(ActivityDefRow{static_cast<uint8_t>(D::kIds[i]), D::kIds[i], 0, 2, D::kTabs[i], {},
                                      static_cast<uint8_t>(i == 2 ? D::kLockedLevel : 0), 0, 0,
                                      {0, 0, 0, 0, 0, 0, D::kTitleTexts[i], D::kPictures[i], D::kSubtitleTexts[i], 0}});
    return rows;
}

// Builds one link item per day of the month, in day order, so a day's position in the list is the
// day minus one.
std::vector<LinkItem> SignInDemoDays()
{
    std::vector<LinkItem> days;
    for (uint16_t day = 1; day <= LoopbackGameWorld::kSignInMonthDays; ++day)
    {
        const bool bonus = day % 5 == 0;
        // The table id cycles 1, 2, 3, ids that the demo rewards also use, and each fifth day adds
        // a bonus tier and flag. Day 5 gets table id 1 + 4 % 3 = 2 and flag kSignInBonusFlag + 1;
        // day 6 gets table id 3 with tier and flag 0.
        days.push_back(LinkItem{bonus ? kSignInBonusTier : 0u, 0, static_cast<uint16_t>(1 + (day - 1) % 3),
                                static_cast<uint16_t>(bonus ? kSignInBonusFlag + day / 5 : 0)});
    }
    return days;
}

// Supplies the words for the title and subtitle ids that ActivityDefDemoRows puts in its tile
// rows; a new tile needs both entries here.
std::vector<std::pair<uint32_t, std::u16string>> ActivityTileDemoTextRows()
{
    using D = ActivityTileDemo;
    return {{D::kTitleTexts[0], u"Harvest fair"},    {D::kSubtitleTexts[0], u"Games in the square"},
            {D::kTitleTexts[1], u"River race"},      {D::kSubtitleTexts[1], u"Boats at dawn"},
            {D::kTitleTexts[2], u"Dragon hunt"},     {D::kSubtitleTexts[2], u"For seasoned heroes"},
            {D::kTitleTexts[3], u"Lantern night"},   {D::kSubtitleTexts[3], u"Lights over the lake"}};
}

std::vector<LinkListRow> ActivityLinkDemoRows()
{
    // The second row has no items on purpose of its linked activity 502, so a list length of 0
    // also occurs in the demo file.
    return {LinkListRow{1, {LinkItem{302, 650001, 1, 0}, LinkItem{301, 650002, 0, 900}}}, LinkListRow{2, {}},
            LinkListRow{LoopbackGameWorld::kSignInLink, SignInDemoDays()}};
}

std::vector<EffectRow> EffectDemoRows()
{
    // Effect 51 is the id that the demo's item use rules and effect groups carry as well.
    return {EffectRow{51, 7, {3001, 3002}}};
}

std::vector<NodeListRow> NodeListDemoRows()
{
    // The three level values go with the node's maximum level of 3. The node's key 1 is the one
    // that CharacterNodeDetailDemoRows describes.
    return {NodeListRow{1, {NodeRow{1, 1, 0, 1, 3, 1, {10, 20, 30}}}}};
}

std::vector<TemplateNodeRow> TemplateNodeDemoRows()
{
    // The second value is the table id of the list in NodeListDemoRows.
    return {TemplateNodeRow{1, 1}};
}

std::vector<CollectionEntryRow> CollectionEntryDemoRows()
{
    return {CollectionEntryRow{1, 1, 901, 1, 1, 2, {CollectionStepRow{10, 1, {CollectionBonus{1, 5}}}}}};
}

std::vector<CollectionSetRow> CollectionSetDemoRows()
{
    // The member list {1} names the entry id from CollectionEntryDemoRows, so the two must agree.
    return {CollectionSetRow{1, 660001, {1}, 1, {CollectionBonus{2, 10}}, 660002, 81}};
}

std::vector<FeatureSettingRow> FeatureSettingDemoRows()
{
    return {FeatureSettingRow{1, 2, 3, {5, 6, 7}}};
}

std::vector<ShotSetRow> ShotSetDemoRows()
{
    return {ShotSetRow{1, 1, {ShotStepRow{1, 0, 1500, {0, 2000, -5000, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 2}}}}};
}

std::vector<PreviewListRow> PreviewDemoRows()
{
    return {PreviewListRow{1, 10, 1, {1, 2, 3}, u"Preview", 1}};
}

std::vector<HelpTopicRow> HelpTopicDemoRows()
{
    // Each text opens with a short heading, and the newline separates it from the body.
    // Neighbouring literals are joined by the compiler, so the space at the end of a piece is what
    // keeps two words apart.
    return {HelpTopicRow{1, u"Battles\nYour team fights in turns. Tap a skill when its unit's turn comes; "
                            u"a unit whose health runs out leaves the battle."},
            HelpTopicRow{2, u"Units\nUnits grow with training and gear. Raise their level with experience "
                            u"and their stars with the materials each star asks for."},
            HelpTopicRow{3, u"Items\nItems gathered in stages wait in the bag. Tap one to read what it does "
                            u"and to use it."},
            HelpTopicRow{4, u"Guilds\nGuild members share rewards each day and face the guild's bosses together."}};
}

// Gives the unit one spawn point at the unit's own position, (100, 200), so both sources of
// coordinates agree.
std::vector<SceneUnitRecord> SceneUnitDemoRows()
{
    SceneUnitRecord unit;
    unit.id = 900;
    unit.modelId = 1;
    unit.kind = 1;
    unit.nameTextId = 670001;
    unit.x = 100;
    unit.z = 200;
    unit.scalePercent = 100;
    UnitSpawnPoint point;
    point.x = 100;
    point.z = 200;
    unit.spawnPoints.push_back(point);
    return {unit};
}

// Scene units, feature configs and the unlock list are not included here. Their files have to be
// built through their own functions.
std::vector<std::pair<std::string, std::vector<uint8_t>>> DemoAssets()
{
    return {
        {TableFileNames::kActivityDefs, ActivityDefTableFile(ActivityDefDemoRows())},
        {TableFileNames::kActivityLinks, ActivityLinkTableFile(ActivityLinkDemoRows())},
        {TableFileNames::kEffectRecords, EffectRecordTableFile(EffectDemoRows())},
        {TableFileNames::kCharacterNodeLists, CharacterNodeListTableFile(NodeListDemoRows())},
        {TableFileNames::kTemplateNodeTables, TemplateNodeTableFile(TemplateNodeDemoRows())},
        {TableFileNames::kCollectionEntries, CollectionEntryTableFile(CollectionEntryDemoRows())},
        {TableFileNames::kCollectionSets, CollectionSetTableFile(CollectionSetDemoRows())},
        {TableFileNames::kFeatureSettings, FeatureSettingTableFile(FeatureSettingDemoRows())},
        {TableFileNames::kCameraShotSets, CameraShotSetTableFile(ShotSetDemoRows())},
        {TableFileNames::kPreviewRows, PreviewRowTableFile(PreviewDemoRows())},
        {TableFileNames::kHelpTopics, HelpTopicTableFile(HelpTopicDemoRows())},
    };
}

// Loads the activity definitions, activity links and rewards from the demo data, and returns true
// when exactly three loads succeed. The loaders come from TableFileLoads, so that list decides the
// loading order, not the order of the files.
bool ReadSignInDemoTables()
{
    // Both asset lists are needed: the activity tables come from this namespace and the reward
    // table from FixedRowTableFiles.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files = DemoAssets();
    for (auto& asset : FixedRowTableFiles::DemoAssets())
        files.push_back(std::move(asset));
    int32_t read = 0;
    for (TableFileLoad* load : TableFileLoads())
    {
        // Asset names are runtime strings while the file names are std::string, so the name is
        // converted to UTF-8 before comparing.
        const std::string name = System::String::ToUtf8(load->GetAssetName());
        if (name != TableFileNames::kActivityDefs && name != TableFileNames::kActivityLinks && name != TableFileNames::kRewards)
            continue;
        for (const auto& [fileName, bytes] : files)
        {
            if (fileName != name)
                continue;
            // Load takes a runtime array, not a std::vector, so the bytes are copied into a new
            // array of the same length first.
            auto* data = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(bytes.size()));
            std::copy(bytes.begin(), bytes.end(), data->Data());
            // Stops at the first failure. Tables loaded before it are not rolled back here, so a
            // false result can leave some of the three loaded.
            if (!load->Load(data))
                return false;
            ++read;
        }
    }
    // Catches a table that was never reached: if a loader is not registered or no file has its
    // name, the loops simply pass it by and the count stays below 3.
    return read == 3;
}

std::vector<uint8_t> UnlockGroupTableFile(uint32_t labelBase, const std::vector<UnlockGroupRow>& rows)
{
    // The label base comes before the row count.
    TableFileWriter writer(static_cast<int32_t>(labelBase));
    // The writer's constructor emits one int32, which is usually the row count. Here the label
    // base takes that place, so the count has to be written by hand.
    writer.WriteInt32(static_cast<int32_t>(rows.size()));
    for (const UnlockGroupRow& row : rows)
    {
        writer.WriteUInt8(row.id);
        // The row keeps its flags and counters in separate arrays, but the file interleaves them
        // by mode: flag 0, counter 0, flag 1, counter 1.
        for (int32_t mode = 0; mode < 2; ++mode)
        {
            writer.WriteUInt16(row.flagIds[mode]);
            writer.WriteUInt16(row.counterIds[mode]);
        }
        // Each list has its own count, but the number of lists is not written. Demo group 1, with
        // two entries and then one, takes 1 + 8 + 5 + 3 = 17 bytes.
        for (const std::vector<uint16_t>& entries : row.entries)
        {
            writer.WriteUInt8(static_cast<uint8_t>(entries.size()));
            for (uint16_t id : entries)
                writer.WriteUInt16(id);
        }
    }
    return writer.GetBytes();
}

// A row takes 22 bytes up to and including its step count, then 32 for each step, so a demo row
// with one step takes 54.
std::vector<uint8_t> TrackedRecordTableFile(const std::vector<TrackedRecordRow>& rows)
{
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    for (const TrackedRecordRow& row : rows)
    {
        writer.WriteUInt16(row.id);
        writer.WriteUInt32(row.titleText);
        writer.WriteUInt8(row.slot);
        writer.WriteUInt16(row.counterId);
        writer.WriteUInt16(row.unlockFlag);
        writer.WriteUInt32(row.labelText);
        writer.WriteUInt16(row.minimumLevel);
        writer.WriteInt32(row.argument);
        writer.WriteUInt8(static_cast<uint8_t>(row.stepTexts.size()));
        for (uint32_t text : row.stepTexts)
        {
            writer.WriteUInt32(text);
            // The row holds just a text for each step, so the step's other seven numbers go out as
            // 0. They must still be written, or the next step or row would be read from the wrong
            // place.
            for (int32_t value = 0; value < 7; ++value)
                writer.WriteUInt32(0);
        }
    }
    return writer.GetBytes();
}

std::vector<UnlockGroupRow> UnlockGroupDemoRows()
{
    using D = UnlockListDemo;
    // The record at index 2 belongs to both groups, so a record may appear more than once. Group 2
    // has a different flag for its second mode and an empty list there, which is written as a
    // single 0 byte.
    return {UnlockGroupRow{1, {D::kGroupFlag, D::kGroupFlag}, {0, 0}, {{D::kRecordIds[0], D::kRecordIds[1]}, {D::kRecordIds[2]}}},
            UnlockGroupRow{2, {D::kGroupFlag, D::kLockedFlag}, {0, 0}, {{D::kRecordIds[2]}, {}}}};
}

std::vector<TrackedRecordRow> TrackedRecordDemoRows()
{
    using D = UnlockListDemo;
    std::vector<TrackedRecordRow> rows;
    const uint16_t levels[D::kRecords] = {1, 5, D::kHighLevel};
    // The levels array above runs parallel to the demo's id, text and flag arrays. A record's id
    // doubles as its counter id, and one text serves as title, label and single step.
    for (int32_t i = 0; i < D::kRecords; ++i)
        rows.push_back(TrackedRecordRow{D::kRecordIds[i], D::kRecordTexts[i], 0, D::kRecordIds[i], D::kRecordFlags[i],
                                        D::kRecordTexts[i], levels[i], 0, {D::kRecordTexts[i]}});
    return rows;
}

// A group's label is the label base plus the group id, so groups 1 and 2 need the first two
// entries; a new group needs another at its own offset.
std::vector<std::pair<uint32_t, std::u16string>> UnlockListDemoTextRows()
{
    using D = UnlockListDemo;
    return {{D::kLabelBase + 1, u"Roads of the vale"},
            {D::kLabelBase + 2, u"Coast and harbour"},
            {D::kRecordTexts[0], u"Clear the old road"},
            {D::kRecordTexts[1], u"Guard the ferry"},
            {D::kRecordTexts[2], u"Light the beacon"}};
}

// Builds quest rows as flat lists of numbers for the same records that TrackedRecordDemoRows
// tracks, sharing their ids and texts.
std::vector<std::vector<uint32_t>> UnlockListQuestDemoRows()
{
    using D = UnlockListDemo;
    struct Reward
    {
        uint32_t id;
        uint32_t amount;
        uint32_t kind;
    };
    const std::vector<Reward> rewards[D::kRecords] = {{{302, 2, 2}, {0, 50, 3}},
                                                      {{301, 1, 2}, {302, 3, 2}, {0, 120, 6}, {0, 40, 1}},
                                                      {{310, 1, 2}, {0, 200, 16}}};
    // Indexed by record like rewards above, so both must be extended together when a record is
    // added.
    const uint32_t categories[D::kRecords] = {1, 1, 2};
    // The header's ten fields, the objective count and 20 objectives of 40 numbers each, then the
    // reward count and 20 rewards of three.
    constexpr size_t kHeaderFields = 10;
    constexpr size_t kObjectiveNumbers = 20 * 40;
    // The index of the reward count: 10 header fields, 1 objective count and 800 objective numbers
    // put it at 811.
    constexpr size_t kRewardCountAt = kHeaderFields + 1 + kObjectiveNumbers;
    std::vector<std::vector<uint32_t>> rows;
    for (int32_t i = 0; i < D::kRecords; ++i)
    {
        // The row has 811 + 1 + 60 = 872 numbers, all starting at 0. The objective count at index
        // 10 is never set, so these quests have no objectives, but their space is kept so that the
        // rewards land at the right index.
        std::vector<uint32_t> row(kRewardCountAt + 1 + 20 * 3, 0);
        row[0] = D::kRecordIds[i];
        row[1] = D::kRecordTexts[i];
        row[3] = categories[i];
        // There is room for 20 rewards; a longer list would make the loop below write past the end
        // of the row.
        row[kRewardCountAt] = static_cast<uint32_t>(rewards[i].size());
        for (size_t r = 0; r < rewards[i].size(); ++r)
        {
            // Rewards lie three numbers apart starting at index 812, so the second one (r = 1)
            // fills 815, 816 and 817.
            row[kRewardCountAt + 1 + r * 3] = rewards[i][r].id;
            row[kRewardCountAt + 2 + r * 3] = rewards[i][r].amount;
            row[kRewardCountAt + 3 + r * 3] = rewards[i][r].kind;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> UnlockListDemoAssets()
{
    // The label base written into the group file must be the one UnlockListDemoTextRows counts
    // from, or the group labels would point to other texts.
    return {{UnlockTableFiles::kGroups, UnlockGroupTableFile(UnlockListDemo::kLabelBase, UnlockGroupDemoRows())},
            {UnlockTableFiles::kRecords, TrackedRecordTableFile(TrackedRecordDemoRows())}};
}
} // namespace ListRowTableFiles
