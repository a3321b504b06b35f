// TableFolder: a folder of the start-up tables as plain files, one per table file, named after
// its asset ("TextTable", "EntryTable", "DataTable05" …) and stored as its asset stores it
// (compressed where the table's layout says so). Gen writes every table that has a layout, the
// JSON asset ("ActionTimingTable", compressed), the three JSON tables as plain text
// ("DataTable04.json", "NoticeTable.json", "ActionTimingTable.json"), the table bundle
// ("tables.assetbundle": the binary tables, the lineup tables, the feature menu table and the
// JSON asset as text assets
// under their asset names; it needs the engine's classes registered) and the two downloads as the content server
// serves them below the content root ("tables/DataTable04.json", "tables/NoticeTable.json").
// Load hands each file present (the downloads from below "tables/") to its start-up load (parser
// and store, through the load kind's Load) on one data manager, then each file of the lineup,
// craft and task tables to its TableFileLoad, and reports what was counted;
// Lookup prints one record of a loaded table. Needs the managed runtime with the game's data
// classes registered. Main thread.
#pragma once

#include "game/world/scene/MapObjectTypeTable.h"
#include "game/world/scene/SceneObjectDefTable.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class DataMgr;

struct TableFolderEntry
{
    std::string assetName;
    bool present;  // a file of that name was found
    bool counted;  // its load parsed and stored it
    int32_t rows;  // the row count its file declares (-1 when absent or unreadable)
};

namespace TableFolder
{
// The rows of each generated table per scale step.
inline constexpr int32_t kRowsPerScale = 3;
// Writes 3 × scale rows of every start-up table that has a layout; false when a file cannot be
// written. The names written, in start-up order.
bool Gen(const std::string& folder, int32_t scale, std::vector<std::string>& written);
// The files of the tables with files of their own (the lineup, craft and task tables, of `rows`
// rows each, then the feature menu table's FeatureMenuDemoRows, the scene upgrade entry table's
// UpgradeEntryDemoRows of `rows` rows, the roster bonus table's RosterBonusDemoRows, the link
// table's LinkDemoRows, the page layout table's PageLayoutDemoPages, the refine target table's
// RefineTargetDemoRows, the grade requirement table's GradeRequirementDemoRows, the stage table's
// StageDemoRows, the item group table's ItemGroupDemoRows, the item group key table's
// ItemGroupKeyDemoRows, the feature entry table's FeatureEntryDemoRows and the item appearance
// tables' ItemAppearanceDemoRows and AppearanceDemoRows), in TableFileLoads order; after the
// scene's and the boards' files the feature configuration table's FeatureConfigDemoRows.
std::vector<std::pair<std::string, std::vector<uint8_t>>> TableFileAssets(int32_t rows);
// The scene's demo rows of its table files (SceneTableFiles): map-object types 9101 (name text
// 650001, value 3) and 9102; scene object 9101 (model 1, at (2000, -1500) thousandths, heading
// 90, name text 650101, scale 100 %, solid).
std::vector<MapObjectTypeRecord> MapObjectTypeDemoRows();
std::vector<SceneObjectDef> SceneObjectDefDemoRows();
// The table bundle's assets: the JSON asset, every binary start-up table with a layout (3 × scale
// rows) in start-up order, the event scripts' table (DataTable01) holding EventScriptDemoRows in
// their place, then the TableFileAssets (3 × scale rows each).
std::vector<std::pair<std::string, std::vector<uint8_t>>> BundleAssets(int32_t scale);
// The table bundle's bytes (BundleAssets under the start-up routine's bundle name).
std::vector<uint8_t> BuildBundle(int32_t scale);
// The same with the named assets' bytes replaced (a name that is no asset of the bundle is left
// out).
std::vector<uint8_t> BuildBundle(int32_t scale, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& replaced);
// An item the demo's item table adds by hand: the id, kind, grade and count cap of its row, and
// the text id of its name (0: none).
struct HandItem
{
    uint16_t id;
    uint8_t kind;
    uint8_t grade;
    uint8_t countCap;
    uint32_t nameText = 0;
};
// The item table ("EntryTable") of BundleAssets(scale) with a row for each item after its own
// rows: the item's id, name text, kind, grade and count cap, required level 0, a unit size of 1
// and every other number 0 (no other texts, references or bonuses), for a replacement of
// BuildBundle.
std::vector<uint8_t> ItemTableWith(int32_t scale, const std::vector<HandItem>& items);
// The text table ("TextTable") of BundleAssets(scale) with a row for each (id, text) after its own
// rows, for a replacement of BuildBundle.
std::vector<uint8_t> TextTableWith(int32_t scale, const std::vector<std::pair<uint32_t, std::u16string>>& texts);
// A goods row the demo's shop goods table adds by hand: its id, shop kind and tab, the item (one
// unit), the resource that pays it and the price, its slot and the charge item it pays (the
// word value15, 0: none; goods of cost type 2 are bought with money through that charge item).
struct HandGoods
{
    uint16_t id;
    uint8_t shopKind;
    uint16_t tab;
    uint16_t itemId;
    uint16_t costType;
    uint32_t price;
    uint8_t slot = 1;
    uint16_t chargeId = 0;
};
// The shop goods table ("DataTable39") of BundleAssets(scale) with a row for each goods after its
// own rows: offered, its slot, the price as list price and price, its charge item, every other
// number 0 (no tag, requirement, mark condition or label; always on sale), for a replacement of
// BuildBundle.
std::vector<uint8_t> ShopGoodsTableWith(int32_t scale, const std::vector<HandGoods>& goods);
// The recharge product table ("DataTable78") of BundleAssets(scale) with a product for each
// (id, quantity, price) after its own rows: the quantity as value2, every other number 0.
struct HandRechargeProduct
{
    uint8_t id;
    uint16_t quantity;
    uint16_t price;
};
std::vector<uint8_t> RechargeProductTableWith(int32_t scale, const std::vector<HandRechargeProduct>& products);
// The table file of exactly these rows (no generated ones), each row's numbers in file field
// order, fields past them 0 and texts empty; compressed when the table's layout says so; empty for
// a table without a layout. For a replacement of BuildBundle.
std::vector<uint8_t> TableOfRows(const std::string& table, const std::vector<std::vector<uint32_t>>& rows);
// The table of BundleAssets(scale) with these rows after its own generated ones, each row's
// numbers in file field order, fields past them 0 and texts empty. For a replacement of
// BuildBundle.
std::vector<uint8_t> TableWith(const std::string& table, int32_t scale, const std::vector<std::vector<uint32_t>>& rows);
// The JSON text of a JSON-kind table ("DataTable04", "NoticeTable", "ActionTimingTable"), 3 ×
// scale rows; empty for any other name.
std::string JsonTable(const std::string& assetName, int32_t scale);
// The path of a download below the content root ("tables/<name>.json").
std::string DownloadPath(const std::string& assetName);
// One entry per start-up load, in start-up order, then one per TableFileLoad (91 in all).
std::vector<TableFolderEntry> Load(const std::string& folder, DataMgr* data);
// The fields of the record of key in table as "name=value" lines; false for a table without a
// lookup here (the record of an absent key is the table's zeroed or default record).
bool Lookup(DataMgr* data, const std::string& table, uint32_t key, std::vector<std::string>& lines);
// The icon numbers (CharacterRow::iconNumber, the portraits' "unit_<n>") of the character rows
// BundleAssets(scale) ships, read back through the character table's own start-up load, once
// each, in ascending order (the game's data classes registered, as for Load).
std::vector<uint16_t> CharacterIconNumbers(int32_t scale);
} // namespace TableFolder
