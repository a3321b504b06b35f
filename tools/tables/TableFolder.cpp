/*
 * Generates a folder of demo tables, loads such a folder through the game's own loads, and builds
 * table files with hand-made rows for fixtures. The start-up list of steps drives both directions:
 * Gen and BundleAssets write an asset for the steps that have a layout, and Load runs the same
 * steps over the files found. Tables outside that list come from TableFileAssets and are read by a
 * second group of loads. Since the writing and the reading side share asset names and
 * DownloadPath, a file is looked for under the name it was written with.
 */
#include "tools/tables/TableFolder.h"

#include "engine/core/Utilities/ProgramOptions.h"
#include "game/data/DataMgr.h"
#include "game/data/loading/JsonTableDownload.h"
#include "game/data/loading/StartupTableRoutine.h"
#include "game/data/loading/StartupTables.h"
#include "game/data/loading/TableLoadRoutine.h"
#include "game/data/loading/TableLoadStep.h"
#include "game/data/records/ActorRow.h"
#include "game/data/records/BattleUnitRow.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/ModelRow.h"
#include "game/data/records/ServerRow.h"
#include "game/data/records/StageRow.h"
#include "game/data/records/StatusEffectRow.h"
#include "game/data/records/TaskRow.h"
#include "game/data/tables/AffinityTables.h"
#include "game/data/tables/EnhanceTable.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/FeatureMenuTable.h"
#include "game/data/tables/FeatureEntryTable.h"
#include "game/data/tables/LinkTable.h"
#include "game/data/tables/ModelRecordTable.h"
#include "game/data/tables/PageLayoutTable.h"
#include "game/data/tables/RefineTargetTable.h"
#include "game/data/tables/RosterBonusTable.h"
#include "game/data/tables/TimedEventTable.h"
#include "game/data/tables/UpgradeEntryTable.h"
#include "game/data/tables/TableFileLoad.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/MapRow.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/net/PacketCodec.h"
#include "game/world/scene/MapObjectTypeTable.h"
#include "game/world/scene/SceneObjectDefTable.h"
#include "game/world/scene/SceneTableFiles.h"
#include "game/features/boards/BoardTableFiles.h"
#include "game/features/catalogue/CatalogMgr.h"
#include "game/features/gifts/TimedGiftMgr.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "game/features/unlocks/UnlockListMgr.h"
#include "tools/tables/BoardTableFile.h"
#include "tools/tables/StepTableFile.h"
#include "tools/tables/TopicBookTableFile.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"
#include "tools/serialize/TextAssetBundleWriter.h"
#include "tools/tables/CountedRowFile.h"
#include "tools/tables/CraftTableFiles.h"
#include "tools/tables/EnhanceTableFile.h"
#include "tools/tables/FeatureMenuTableFile.h"
#include "tools/tables/FixedRowTableFiles.h"
#include "tools/tables/ListRowTableFiles.h"
#include "tools/tables/GradeRequirementTableFile.h"
#include "tools/tables/ItemAppearanceTableFiles.h"
#include "tools/tables/ItemGroupTableFile.h"
#include "tools/tables/LineupTableFiles.h"
#include "tools/tables/FeatureEntryTableFile.h"
#include "tools/tables/EventScriptTableWriter.h"
#include "tools/tables/LinkTableFile.h"
#include "tools/tables/ModelRecordTableFile.h"
#include "tools/tables/PageLayoutTableFile.h"
#include "tools/tables/RefineTargetTableFile.h"
#include "tools/tables/StageRecordTableFile.h"
#include "tools/tables/TaskTableFiles.h"
#include "tools/tables/TimedEventTableFile.h"
#include "tools/tables/RosterBonusTableFile.h"
#include "tools/tables/UpgradeEntryTableFile.h"
#include "tools/tables/TableFileWriter.h"
#include "tools/tables/TableLayouts.h"
#include "tools/tables/TableRecordFields.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string_view>

namespace
{
// Steps() gives a bare pointer, so this count is what bounds the loops over the list; it has to
// match the list's length.
constexpr int32_t kStartupLoads = 77;
// The start-up list: the two downloads, the JSON asset, then the binary tables.
constexpr int32_t kJsonAssetIndex = 2;
// Indexes 3 to 76 are the steps looked up by layout when the bundle is built and when a folder is
// loaded.
constexpr int32_t kFirstBinaryIndex = 3;
constexpr const char* kJsonAssetName = "ActionTimingTable";

// Replaces a file already at the path but does not create folders. A stream that failed to open
// also tests false after the write, so one check covers both failures.
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::vector<uint8_t> BytesOf(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// A table file whole (a folder or another kind of file in its place reads as missing).
bool ReadFile(const std::string& path, std::vector<uint8_t>& content)
{
    std::string bytes;
    std::string error;
    // content is assigned after a successful read alone, so on failure the caller's vector stays
    // as it was.
    if (!ReadProgramFile(path, 0x7FFFFFC7u, bytes, error))
        return false;
    content.assign(bytes.begin(), bytes.end());
    return true;
}

// The row count a table file declares: its first four bytes after inflating; -1 when short.
int32_t DeclaredRows(System::ArrayOf<uint8_t>* bytes, bool compressed)
{
    // The count lies inside the zlib stream of a compressed table, so the length can be tested
    // only after inflating. A null result is treated like a short file. A file that declares no
    // rows gives 0, which differs from -1.
    if (compressed)
        bytes = PacketCodec::Decompress(bytes, 0, bytes->GetLength());
    if (bytes == nullptr || bytes->GetLength() < 4)
        return -1;
    int32_t rows = 0;
    // The four bytes are taken in the host's byte order, which equals the file's on a
    // little-endian host.
    std::memcpy(&rows, bytes->Data(), sizeof rows);
    return rows;
}

// Appends a "name=text" line per field in the order of the walk and leaves lines already in the
// list alone. Row must be a class registered with the runtime.
template <class Row>
void Print(const Row& row, std::vector<std::string>& lines)
{
    for (const TableRecordField& field : TableRecordFields::Walk(&row, Runtime::ClassOf<Row>()))
        lines.push_back(field.name + "=" + field.text);
}
} // namespace

namespace TableFolder
{
// Writes loose tables first, then the JSON kinds, then the bundle, and stops at the first file
// that fails. Files written before a failure stay on disk, and written names them, with paths
// relative to the folder. The folder itself must exist beforehand, because the first tables are
// written before any directory is created.
bool Gen(const std::string& folder, int32_t scale, std::vector<std::string>& written)
{
    const TableLoadStep* steps = StartupTables::Steps();
    for (int32_t i = 0; i < kStartupLoads; ++i)
    {
        // A step whose asset has no layout cannot be generated from one, so it is passed over here
        // without counting as a failure.
        const TableLayout* layout = TableLayouts::Find(steps[i].assetName);
        if (layout == nullptr)
            continue;
        if (!WriteBytes(folder + "/" + steps[i].assetName, TableLayouts::WriteAsset(*layout, kRowsPerScale * scale)))
            return false;
        written.push_back(steps[i].assetName);
    }
    // The same row count as above is asked for, though many of these tables have a fixed set of
    // rows and do not follow it.
    for (const auto& [name, bytes] : TableFileAssets(kRowsPerScale * scale))
    {
        if (!WriteBytes(folder + "/" + name, bytes))
            return false;
        written.push_back(name);
    }
    // Under its bare asset name this table is stored deflated, as in the bundle. The loop below
    // writes the same text uncompressed with the download suffix added, so the two files do not
    // collide.
    if (!WriteBytes(folder + "/" + kJsonAssetName, TableFileWriter::Compress(BytesOf(JsonTable(kJsonAssetName, scale)))))
        return false;
    written.push_back(kJsonAssetName);
    // The three JSON tables as plain text.
    for (int32_t i = 0; i <= kJsonAssetIndex; ++i)
    {
        const std::string name = std::string(steps[i].assetName) + JsonTableDownload<ServerRow>::kDownloadSuffix;
        if (!WriteBytes(folder + "/" + name, BytesOf(JsonTable(steps[i].assetName, scale))))
            return false;
        written.push_back(name);
    }
    std::error_code code;
    // With an error_code the call reports a failure instead of throwing. The loop below tests the
    // code before it writes, so a folder that could not be made ends Gen with false.
    std::filesystem::create_directories(folder + "/" + JsonTableDownload<ServerRow>::kDownloadFolder, code);
    for (int32_t i = 0; i < kJsonAssetIndex; ++i)
    {
        // Load builds its path for the two downloads with the same function; a change to one side
        // alone would make them read as missing.
        const std::string path = DownloadPath(steps[i].assetName);
        if (code || !WriteBytes(folder + "/" + path, BytesOf(JsonTable(steps[i].assetName, scale))))
            return false;
        written.push_back(path);
    }
    const std::string bundle = std::string(StartupTableRoutine::kTableBundleName) + ".assetbundle";
    // The bundle is built anew from the scale and not from the files just written, so editing a
    // loose table in the folder does not change the bundle.
    if (!WriteBytes(folder + "/" + bundle, BuildBundle(scale)))
        return false;
    written.push_back(bundle);
    return true;
}

std::vector<MapObjectTypeRecord> MapObjectTypeDemoRows()
{
    std::vector<MapObjectTypeRecord> rows(2);
    // Clears padding as well as fields, so a field not set below goes into the file as 0, as row
    // 1's value does. It has to come before the assignments.
    std::memset(static_cast<void*>(rows.data()), 0, rows.size() * sizeof(MapObjectTypeRecord));
    rows[0].id = 9101;
    rows[0].nameTextId = 650001;
    rows[0].value = 3;
    rows[1].id = 9102;
    rows[1].nameTextId = 650002;
    return rows;
}

std::vector<SceneObjectDef> SceneObjectDefDemoRows()
{
    std::vector<SceneObjectDef> rows(1);
    // sizeof covers one row, which is all the vector holds; with more rows the size must be
    // multiplied by their number, as in MapObjectTypeDemoRows.
    std::memset(static_cast<void*>(rows.data()), 0, sizeof(SceneObjectDef));
    rows[0].id = 9101;
    rows[0].modelId = 1;
    rows[0].posX = 2000;
    rows[0].posZ = -1500;
    rows[0].yaw = 90;
    rows[0].nameTextId = 650101;
    rows[0].scalePercent = 100;
    rows[0].solid = 1;
    return rows;
}

// Returns name and bytes for the tables written by their own functions, which Gen stores as loose
// files and BundleAssets appends to the bundle. The row count reaches the lineup, craft, task and
// upgrade entry tables; the others have fixed demo rows. Names are taken from the classes that own
// the tables, so a renamed table is followed here without a second edit.
std::vector<std::pair<std::string, std::vector<uint8_t>>> TableFileAssets(int32_t rows)
{
    // The lineup assets start the list, and later groups are moved in behind them so that their
    // bytes are not copied.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> assets = LineupTableAssets(rows);
    for (auto& asset : CraftTableAssets(rows))
        assets.push_back(std::move(asset));
    for (auto& asset : TaskTableAssets(rows))
        assets.push_back(std::move(asset));
    // The menu's rows name real features: the same rows whatever the count asked.
    assets.emplace_back(FeatureMenuTable::kTableName, FeatureMenuTableFile(FeatureMenuDemoRows()));
    assets.emplace_back(UpgradeEntryTable::kTableName, UpgradeEntryTableFile(UpgradeEntryDemoRows(rows)));
    assets.emplace_back(RosterBonusTable::kTableName, RosterBonusTableFile(RosterBonusDemoRows()));
    assets.emplace_back(LinkTable::kTableName, LinkTableFile(LinkDemoRows()));
    assets.emplace_back(ModelRecordTable::kTableName, ModelRecordTableFile(ModelRecordDemoRows()));
    assets.emplace_back(PageLayoutTable::kTableName, PageLayoutTableFile(PageLayoutDemoPages()));
    assets.emplace_back(RefineTargetTable::kTableName, RefineTargetTableFile(RefineTargetDemoRows()));
    assets.emplace_back(EntryRuleTables::TableName(EntryRuleTable::GradeRequirements),
                        GradeRequirementTableFile(GradeRequirementDemoRows()));
    assets.emplace_back(EntryRuleTables::TableName(EntryRuleTable::Stages), StageRecordTableFile(StageDemoRows()));
    assets.emplace_back(ItemGroupTable::kTableName, ItemGroupTableFile(ItemGroupDemoRows()));
    assets.emplace_back(AffinityTables::TableName(AffinityTable::ItemGroupKeys), ItemGroupKeyTableFile(ItemGroupKeyDemoRows()));
    assets.emplace_back(FeatureEntryTable::kTableName, FeatureEntryTableFile(FeatureEntryDemoRows()));
    assets.emplace_back(ItemAppearanceTables::TableName(ItemAppearanceTable::ItemAppearances),
                        ItemAppearanceTableFile(ItemAppearanceDemoRows()));
    assets.emplace_back(ItemAppearanceTables::TableName(ItemAppearanceTable::Appearances),
                        AppearanceTableFile(AppearanceDemoRows()));
    assets.emplace_back(EnhanceTable::kTableName, EnhanceTableFile(EnhanceDemoRows()));
    assets.emplace_back(TimedEventTable::TableName(), TimedEventTableFile(TimedEventDemoRows()));
    for (auto& asset : FixedRowTableFiles::DemoAssets())
        assets.push_back(std::move(asset));
    for (auto& asset : ListRowTableFiles::DemoAssets())
        assets.push_back(std::move(asset));
    assets.emplace_back(SceneTableFiles::kMapObjectTypes, CountedRowFile(MapObjectTypeDemoRows()));
    assets.emplace_back(SceneTableFiles::kSceneObjectDefs, CountedRowFile(SceneObjectDefDemoRows()));
    assets.emplace_back(SceneTableFiles::kSceneUnits, ListRowTableFiles::SceneUnitTableFile(ListRowTableFiles::SceneUnitDemoRows()));
    for (auto& asset : BoardDemoAssets())
        assets.push_back(std::move(asset));
    for (auto& asset : ListRowTableFiles::UnlockListDemoAssets())
        assets.push_back(std::move(asset));
    assets.push_back(TopicBookDemoAsset());
    assets.push_back(StepTableDemoAsset());
    assets.emplace_back(TimedGiftMgr::kConfigTableName,
                        ListRowTableFiles::FeatureConfigTableFile(ListRowTableFiles::FeatureConfigDemoRows()));
    return assets;
}

// Puts the JSON asset first, then the binary start-up tables, then the tables with their own
// writers. The two downloads at indexes 0 and 1 are left out, since Load takes them from the
// download folder.
std::vector<std::pair<std::string, std::vector<uint8_t>>> BundleAssets(int32_t scale)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> assets;
    const TableLoadStep* steps = StartupTables::Steps();
    assets.emplace_back(kJsonAssetName, TableFileWriter::Compress(BytesOf(JsonTable(kJsonAssetName, scale))));
    // A step without a layout, other than the event scripts, adds no asset, so the bundle can hold
    // fewer tables than the list has steps.
    for (int32_t i = kFirstBinaryIndex; i < kStartupLoads; ++i)
    {
        // The event scripts are the demo's own: a script of made-up calls would run made-up actions.
        if (std::string_view(steps[i].assetName) == kEventScriptTable)
            assets.emplace_back(steps[i].assetName, TableFileWriter::Compress(WriteEventScriptTable(EventScriptDemoRows())));
        else if (const TableLayout* layout = TableLayouts::Find(steps[i].assetName))
            assets.emplace_back(steps[i].assetName, TableLayouts::WriteAsset(*layout, kRowsPerScale * scale));
    }
    for (auto& asset : TableFileAssets(kRowsPerScale * scale))
        assets.push_back(std::move(asset));
    return assets;
}

std::vector<uint8_t> BuildBundle(int32_t scale)
{
    return BuildBundle(scale, {});
}

std::vector<uint8_t> BuildBundle(int32_t scale, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& replaced)
{
    std::vector<BundleStreamFile> files;
    for (auto& [name, bytes] : BundleAssets(scale))
    {
        // There is no break, so when a name is listed twice the later replacement wins. A name
        // that the bundle does not hold is ignored without a sign, so a misspelt table leaves the
        // generated one in place.
        for (const auto& [replacedName, replacement] : replaced)
            if (replacedName == name)
                bytes = replacement;
        // bytes refers into the list made for this loop, so it can be moved out once the
        // replacements are done.
        files.push_back({name, std::move(bytes)});
    }
    return BuildTextAssetBundle(StartupTableRoutine::kTableBundleName, files);
}

namespace
{
// The table of BundleAssets(scale) with `count` rows after its own, each row 0's values with every
// number 0 but those `fill`(row, values) sets.
template <class Fill>
std::vector<uint8_t> TableWithRows(const char* table, int32_t scale, size_t count, Fill fill)
{
    // The layout is used without a null test, so the table must be one that TableLayouts knows;
    // TableWith, which takes its name from a caller, checks that first.
    const TableLayout* layout = TableLayouts::Find(table);
    const int32_t rows = kRowsPerScale * scale;
    // The writer puts the count down at once, so it must already include the added rows: the
    // generated ones plus count.
    TableFileWriter writer(rows + static_cast<int32_t>(count));
    for (int32_t row = 0; row < rows; ++row)
        TableLayouts::WriteRow(writer, TableLayouts::RowValues(*layout, row));
    for (size_t added = 0; added < count; ++added)
    {
        // Starting from a generated row gives the added one the right number and kinds of fields.
        // Texts are not cleared here: unless fill replaces them, the added row carries row 0's
        // texts.
        std::vector<TableFieldValue> values = TableLayouts::RowValues(*layout, 0);
        for (TableFieldValue& value : values)
            value.number = 0;
        fill(added, values);
        TableLayouts::WriteRow(writer, values);
    }
    // Compression comes last, over the finished file with its row count, because the loader
    // inflates before it reads the count.
    std::vector<uint8_t> bytes = writer.GetBytes();
    return layout->compressed ? TableFileWriter::Compress(bytes) : bytes;
}
} // namespace

// Indexes 2 and 5, the description and the required level, are skipped and so stay 0, as do
// numbers after index 7. The unit size at index 6 is 1 for all added items.
std::vector<uint8_t> ItemTableWith(int32_t scale, const std::vector<HandItem>& items)
{
    return TableWithRows("EntryTable", scale, items.size(), [&](size_t i, std::vector<TableFieldValue>& values) {
        // id, name, description, kind, grade, required level, unit size, count cap.
        values[0].number = items[i].id;
        values[1].number = items[i].nameText;
        values[3].number = items[i].kind;
        values[4].number = items[i].grade;
        values[6].number = 1;
        values[7].number = items[i].countCap;
    });
}

// Appends the texts after the generated ones. Here the text field is replaced too, so nothing of
// row 0 is left in these two fields. The ids are not compared with those of the generated rows.
std::vector<uint8_t> TextTableWith(int32_t scale, const std::vector<std::pair<uint32_t, std::u16string>>& texts)
{
    return TableWithRows("TextTable", scale, texts.size(), [&](size_t i, std::vector<TableFieldValue>& values) {
        values[0].number = texts[i].first;
        values[1].text = texts[i].second;
    });
}

// The caller gives one price, which fills both the list price and the price, so the goods show no
// difference between them. Offered and count are fixed at 1.
std::vector<uint8_t> ShopGoodsTableWith(int32_t scale, const std::vector<HandGoods>& goods)
{
    return TableWithRows("DataTable39", scale, goods.size(), [&](size_t i, std::vector<TableFieldValue>& values) {
        // id, shop kind, tab, slot, offered, item, count, cost type, list price, price, then
        // value15 (the 15th field) the charge item.
        const uint32_t numbers[10] = {goods[i].id,     goods[i].shopKind, goods[i].tab,      goods[i].slot, 1,
                                      goods[i].itemId, 1,                 goods[i].costType, goods[i].price, goods[i].price};
        // The array follows the table's field order, so position n in it is field n of the row;
        // reordering the entries would put values in the wrong columns.
        for (size_t n = 0; n < 10; ++n)
            values[n].number = numbers[n];
        // Index 14 is the 15th field, counting from 0. Indexes 10 to 13 are not set and keep the 0
        // that TableWithRows gave them.
        values[14].number = goods[i].chargeId;
    });
}

std::vector<uint8_t> RechargeProductTableWith(int32_t scale, const std::vector<HandRechargeProduct>& products)
{
    return TableWithRows("DataTable78", scale, products.size(), [&](size_t i, std::vector<TableFieldValue>& values) {
        // id, value2 (the quantity), ..., price (the eighth field).
        values[0].number = products[i].id;
        // The second field takes the quantity and the eighth, index 7, the price; the five numbers
        // between them stay 0.
        values[1].number = products[i].quantity;
        values[7].number = products[i].price;
    });
}

// Makes a table of just the rows given, with none of the generated ones. An unknown table gives an
// empty vector, while a known table with no rows still gives a file holding its row count of 0.
std::vector<uint8_t> TableOfRows(const std::string& table, const std::vector<std::vector<uint32_t>>& rows)
{
    const TableLayout* layout = TableLayouts::Find(table);
    if (layout == nullptr)
        return {};
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    for (const std::vector<uint32_t>& numbers : rows)
    {
        std::vector<TableFieldValue> values = TableLayouts::RowValues(*layout, 0);
        for (size_t n = 0; n < values.size(); ++n)
        {
            // Short rows are padded with 0 and numbers past the last field are dropped: {7, 3} in
            // a row of four fields becomes 7, 3, 0, 0. A number meant for a text field has no
            // visible effect, as the texts are emptied.
            values[n].number = n < numbers.size() ? numbers[n] : 0;
            values[n].text.clear();
        }
        TableLayouts::WriteRow(writer, values);
    }
    std::vector<uint8_t> bytes = writer.GetBytes();
    return layout->compressed ? TableFileWriter::Compress(bytes) : bytes;
}

// Works like TableOfRows for the padding and the emptied texts, but puts the rows after the
// generated ones.
std::vector<uint8_t> TableWith(const std::string& table, int32_t scale, const std::vector<std::vector<uint32_t>>& rows)
{
    // This test must come before TableWithRows, which relies on the layout being there.
    if (TableLayouts::Find(table) == nullptr)
        return {};
    return TableWithRows(table.c_str(), scale, rows.size(), [&](size_t i, std::vector<TableFieldValue>& values) {
        for (size_t n = 0; n < values.size(); ++n)
        {
            values[n].number = n < rows[i].size() ? rows[i][n] : 0;
            values[n].text.clear();
        }
    });
}

// Builds an array of small objects numbered from 1, in the shape of the named table. The name is
// tested inside the loop, so an unknown one gives an empty string when there are rows to write,
// but "[]" when the scale leaves none.
std::string JsonTable(const std::string& assetName, int32_t scale)
{
    const int32_t rows = kRowsPerScale * scale;
    std::string text = "[";
    for (int32_t i = 1; i <= rows; ++i)
    {
        const std::string n = std::to_string(i);
        if (i > 1)
            text += ",";
        if (assetName == "DataTable04")
            text += R"({"id":)" + n + R"(,"state":)" + std::to_string(i % 2) + R"(,"name":"Server )" + n +
                    R"(","host":"127.0.0.1"})";
        else if (assetName == "NoticeTable")
            text += R"({"key":)" + std::to_string(i % 256) + R"(,"text":"Notice )" + n + R"("})";
        else if (assetName == kJsonAssetName)
            text += R"({"id":)" + n + "}";
        else
            return std::string();
    }
    return text + "]";
}

// The folder constant is joined to the name with no separator of its own, so it has to end in one.
// The result is relative to the table folder.
std::string DownloadPath(const std::string& assetName)
{
    return std::string(JsonTableDownload<ServerRow>::kDownloadFolder) + assetName +
           JsonTableDownload<ServerRow>::kDownloadSuffix;
}

// Runs the start-up steps first and the separate table loads second, adding an entry per table in
// that order whether or not its file was found. The steps fill the data manager passed in. A
// missing file keeps the entry's starting values: not present, not counted and -1 rows.
std::vector<TableFolderEntry> Load(const std::string& folder, DataMgr* data)
{
    std::vector<TableFolderEntry> entries;
    const TableLoadStep* steps = StartupTables::Steps();
    for (int32_t i = 0; i < kStartupLoads; ++i)
    {
        TableFolderEntry entry{steps[i].assetName, false, false, -1};
        // The downloads lie where the content server serves them from.
        const std::string file = i < kJsonAssetIndex ? DownloadPath(entry.assetName) : entry.assetName;
        std::vector<uint8_t> content;
        if (ReadFile(folder + "/" + file, content))
        {
            entry.present = true;
            auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(content.size()));
            // An empty vector may have a null data pointer, which memcpy must not be given even
            // for a length of 0.
            if (!content.empty())
                std::memcpy(bytes->Data(), content.data(), content.size());
            // The declared count is read before the load runs, so a file that the load refuses
            // still reports how many rows it claims to have. Comparing it with counted shows such
            // a file.
            const TableLayout* layout = i >= kFirstBinaryIndex ? TableLayouts::Find(entry.assetName) : nullptr;
            // A file without a table layout (the JSON kinds) declares no row count.
            entry.rows = layout != nullptr ? DeclaredRows(bytes, layout->compressed) : -1;
            TableLoadRoutine* load = steps[i].create(data, System::String::NewUtf8(entry.assetName.c_str()));
            // A damaged file is logged by the load and stays uncounted (also when the log fails).
            try
            {
                load->Load(bytes);
            }
            catch (System::Exception*)
            {
            }
            // Asked after the catch, so a load that threw and one that finished are judged by the
            // same state.
            entry.counted = load->IsCounted();
        }
        entries.push_back(entry);
    }
    // These tables are not start-up steps; their loads come from several owners and are gathered
    // first so that one loop can treat them alike. A feature with a load of its own has to be
    // added here to appear in the report.
    std::vector<TableFileLoad*> loads = TableFileLoads();
    for (TableFileLoad* load : SceneTableFiles::Loads())
        loads.push_back(load);
    for (TableFileLoad* load : BoardTableFiles::Loads())
        loads.push_back(load);
    for (TableFileLoad* load : UnlockTableFiles::Loads())
        loads.push_back(load);
    loads.push_back(TimedGiftMgr::ConfigTableLoad());
    loads.push_back(CatalogMgr::TableLoad());
    loads.push_back(StepChainMgr::TableLoad());
    for (TableFileLoad* load : loads)
    {
        TableFolderEntry entry{System::String::ToUtf8(load->GetAssetName()), false, false, -1};
        std::vector<uint8_t> content;
        if (ReadFile(folder + "/" + entry.assetName, content))
        {
            entry.present = true;
            auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(content.size()));
            if (!content.empty())
                std::memcpy(bytes->Data(), content.data(), content.size());
            // Passing false means that these files are taken as plain, not as a zlib stream.
            entry.rows = DeclaredRows(bytes, false);
            // This kind of load returns whether the table counted, where a start-up load is asked
            // for it afterwards.
            entry.counted = load->Load(bytes);
        }
        entries.push_back(entry);
    }
    return entries;
}

// Generates the character table, runs it through the real load into a data manager of its own, and
// collects the icon numbers from the loaded rows. This way the icon is found by its record field
// and not by a position in the layout.
std::vector<uint16_t> CharacterIconNumbers(int32_t scale)
{
    constexpr const char* kCharacterTable = "DataTable07";
    const TableLayout* layout = TableLayouts::Find(kCharacterTable);
    const TableLoadStep* steps = StartupTables::Steps();
    // A set drops repeats and sorts, so icons 5, 3, 5 come back as 3, 5.
    std::set<uint16_t> icons;
    // The layout test sits in the loop's condition: without a layout no step is tried and the
    // result is empty.
    for (int32_t i = kFirstBinaryIndex; i < kStartupLoads && layout != nullptr; ++i)
    {
        if (std::string_view(steps[i].assetName) != kCharacterTable)
            continue;
        const std::vector<uint8_t> asset = TableLayouts::WriteAsset(*layout, kRowsPerScale * scale);
        auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(asset.size()));
        std::memcpy(bytes->Data(), asset.data(), asset.size());
        // A fresh manager keeps these rows out of data that a caller may have loaded already.
        DataMgr* data = Runtime::New<DataMgr>();
        steps[i].create(data, System::String::NewUtf8(kCharacterTable))->Load(bytes);
        // The table pointer is null when nothing was stored, and then no icons are added.
        if (auto* characters = data->GetCharacterTable())
            for (const auto& entry : *characters)
                icons.insert(entry.value.iconNumber);
    }
    return std::vector<uint16_t>(icons.begin(), icons.end());
}

// Picks the getter by table name and prints the row's fields through its record class. True means
// that the table is one of those listed here, and false leaves lines untouched. A new table needs
// a branch of its own, as the row types differ.
bool Lookup(DataMgr* data, const std::string& table, uint32_t key, std::vector<std::string>& lines)
{
    // Getters with 16-bit ids get the key's low half, so key 65537 looks up id 1. DataTable06 and
    // DataTable23 are given the full 32-bit key instead.
    const uint16_t id = static_cast<uint16_t>(key);
    if (table == "EntryTable")
        Print(data->GetItem(id), lines);
    else if (table == "DataTable05")
        Print(data->FindMapRow(id), lines);
    else if (table == "DataTable06")
        Print(data->GetMapScene(key), lines);
    else if (table == "DataTable07")
        Print(data->GetCharacter(id), lines);
    else if (table == "DataTable14")
        Print(data->GetActor(id), lines);
    else if (table == "DataTable16")
        Print(data->GetModel(id), lines);
    else if (table == "DataTable23")
        Print(data->GetStage(key), lines);
    else if (table == "DataTable25")
        Print(data->GetBattleUnit(id), lines);
    else if (table == "DataTable42")
        Print(data->GetTask(id), lines);
    else if (table == "DataTable50")
        Print(data->GetStatusEffect(id), lines);
    else
        return false;
    return true;
}
} // namespace TableFolder
