/*
 * Describes the activity page window as a table of widgets and fills the game's tables with one
 * demo page to show in it. Layout builds the window's fields, and its list takes its row template
 * from RowParts and its wiring from WireRow; the RowPart indices tie these two together.
 * StoreActivityPageDemo writes settings, tiers, flags and progress into shared managers and hands
 * back the page's entry, while AnswerActivityPageTierStates later supplies the tiers' rewards. The
 * ids in ActivityPageLayout join the two halves: the captions, titles and rewards refer to the
 * text rows that ActivityPageTextRows lists.
 */
#include "tools/windows/ActivityPageLayouts.h"

#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/ActivityDef.h"
#include "game/data/records/TemplateLevelRow.h"
#include "game/data/tables/ActivityTables.h"
#include "game/data/tables/FeatureSettingTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/activities/ActivityData.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activitypage/ActivityPageMgr.h"
#include "game/features/activitypage/views/Window79.h"
#include "game/features/common/views/ItemCellView.h"
#include "game/features/guide/GuideMgr.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "game/features/stepchain/StepRow.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"
#include "game/ui/UIAssetCache.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/BenchListWindow.h"

#include <string>

// Named apart: the library's sources are compiled in batches.
namespace activitypagelayouts
{
using NuvraEngine::Vector2;
namespace UI = NuvraEngine::UI;
using L = ActivityPageLayout;

constexpr ColorRGBA32 kPanelTint{30, 34, 52, 255};
constexpr ColorRGBA32 kListTint{18, 20, 34, 255};
constexpr ColorRGBA32 kRowTint{44, 50, 78, 255};
constexpr ColorRGBA32 kButtonTint{62, 80, 140, 255};
constexpr ColorRGBA32 kItemTint{70, 60, 100, 255};
constexpr ColorRGBA32 kMarkTint{230, 190, 80, 255};
constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
// White also serves as the neutral tint: a tint multiplies an image's colours, so white leaves
// them as they are.
constexpr ColorRGBA32 kLineColour{255, 255, 255, 255};

// Sets just what every widget needs; the other members keep LayoutField's defaults until the
// caller changes them, as Text, Button and Layout do.
LayoutField Row(const char* field, LayoutWidget kind, const char* child, Vector2 centre, Vector2 size)
{
    return LayoutField{field, kind, child, centre, size};
}

LayoutField Text(const char* field, const char* child, Vector2 centre, Vector2 size, int32_t fontSize, ColorRGBA32 colour)
{
    LayoutField row = Row(field, LayoutWidget::Text, child, centre, size);
    row.fontSize = fontSize;
    row.colour = colour;
    return row;
}

// `caption` is the id of a text table row, not a string, so the words shown come from
// ActivityPageTextRows.
LayoutField Button(const char* field, const char* child, Vector2 centre, Vector2 size, uint32_t caption)
{
    LayoutField row = Row(field, LayoutWidget::Button, child, centre, size);
    row.tint = kButtonTint;
    row.fontSize = 22;
    row.captionText = caption;
    return row;
}

// `parent` is the index of an earlier part in the same list, or -1 for the row itself. The colour
// argument goes into `tint` alone; a text that needs another colour has `colour` set afterwards,
// as RowParts does for the first label.
LayoutLinePart Part(const char* name, int parent, LayoutWidget kind, Vector2 centre, Vector2 size, ColorRGBA32 tint = kLineColour,
                    int32_t fontSize = 22)
{
    LayoutLinePart part{name, parent, kind, centre, size};
    part.tint = tint;
    part.fontSize = fontSize;
    return part;
}

// The rows' parts, in this order.
enum RowPart : size_t
{
    kRowPlate,
    kRowFirst,
    kRowSecond,
    kRowAction,
    kRowActionLabel,
    kRowItem,
    kRowItemIcon,
    kRowAmount,
    // The first of kFlagCount consecutive indices (8, 9 and 10), so it must stay the last name
    // here: a new part goes before it, and at the same place in RowParts.
    kRowFlag0,
};
// RowParts makes this many flags and WireRow reads as many. They stand 26 apart from x = 40, so
// the third is centred at 92 and ends at 101, short of the item button's left edge at 118. A
// fourth, centred at 118, would overlap that button.
constexpr int32_t kFlagCount = 3;

// The position of each part is its RowPart value, which WireRow uses to find the node. Inserting
// or moving a part without the same change in the enum would wire the wrong widgets. Within the
// 64-pixel item button the icon spans -12 to 30 in height and the caption -32 to -12, so they meet
// without overlapping.
std::vector<LayoutLinePart> RowParts()
{
    std::vector<LayoutLinePart> parts = {
        Part("Plate", -1, LayoutWidget::Image, {0.0f, 0.0f}, {780.0f, 76.0f}, kRowTint),
        Part("First", -1, LayoutWidget::Text, {-170.0f, 14.0f}, {400.0f, 30.0f}),
        Part("Second", -1, LayoutWidget::Text, {-170.0f, -18.0f}, {400.0f, 26.0f}, kLineColour, 20),
        Part("Action", -1, LayoutWidget::Button, {310.0f, 0.0f}, {130.0f, 52.0f}, kButtonTint),
        Part("ActionCaption", kRowAction, LayoutWidget::Text, {0.0f, 0.0f}, {120.0f, 44.0f}),
        Part("Item", -1, LayoutWidget::Button, {150.0f, 0.0f}, {64.0f, 64.0f}, kItemTint),
        Part("ItemIcon", kRowItem, LayoutWidget::Image, {0.0f, 9.0f}, {42.0f, 42.0f}),
        Part("ItemCaption", kRowItem, LayoutWidget::Text, {0.0f, -22.0f}, {64.0f, 20.0f}, kLineColour, 16),
    };
    parts[kRowFirst].colour = kTitleColour;
    // The window whitens the action while the line is actionable and greys it otherwise: its look
    // is its sprite's own.
    parts[kRowAction].tint = kLineColour;
    parts[kRowAction].sprite = BenchListLayout::kPanelSprite;
    // Every row's action starts with the same caption, "Go" in ActivityPageTextRows.
    parts[kRowActionLabel].labelText = L::kActionText;
    for (int32_t k = 0; k < kFlagCount; ++k)
        parts.push_back(Part(("Flag" + std::to_string(k)).c_str(), -1, LayoutWidget::Image,
                             {40.0f + 26.0f * static_cast<float>(k), 24.0f}, {18.0f, 18.0f}, kMarkTint));
    return parts;
}

// The row's widgets in its Window79Row (the window sets the row's window when it loads).
void WireRow(System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes)
{
    // An object of another class, a null one or a list of fewer than 11 nodes (8 fixed parts and 3
    // flags) leaves the row untouched, without an error.
    auto* row = dynamic_cast<Window79Row*>(item);
    if (row == nullptr || nodes.size() < kRowFlag0 + kFlagCount)
        return;
    row->root = row->get_gameObject();
    row->firstLabel = parts.Get<UI::Text>(nodes[kRowFirst]);
    row->secondLabel = parts.Get<UI::Text>(nodes[kRowSecond]);
    row->actionButton = parts.Get<UI::Button>(nodes[kRowAction]);
    row->actionLabel = parts.Get<UI::Text>(nodes[kRowActionLabel]);
    row->itemButton = parts.Get<UI::Button>(nodes[kRowItem]);
    // The item cell: the button its root, the icon over it and the caption its amount.
    auto* cell = Runtime::New<ItemCellView>();
    // The cell's root is the same node that carries itemButton, so hiding the cell's root hides
    // the button with its icon and caption.
    cell->root = parts.Node(nodes[kRowItem]);
    cell->icon = parts.Get<UI::Image>(nodes[kRowItemIcon]);
    cell->amount = parts.Get<UI::Text>(nodes[kRowAmount]);
    row->itemIcon = cell;
    row->flagIcons = System::ArrayOf<NuvraEngine::GameObject*>::New(kFlagCount);
    for (int32_t k = 0; k < kFlagCount; ++k)
        row->flagIcons->At(k) = parts.Node(nodes[kRowFlag0 + static_cast<size_t>(k)]);
}

// Coordinates are centres measured from the middle of the panel, with y upwards. The panel reaches
// from 260 to -260: the header widgets sit above the list, which spans 150 to -190, and the two
// buttons below it, from -200 to -244.
WindowLayout Layout()
{
    std::vector<LayoutField> rows;
    // The panel has no field name, as it is only a backdrop that the window does not refer to.
    LayoutField panel = Row(nullptr, LayoutWidget::Plate, "Panel", {0.0f, 0.0f}, {920.0f, 520.0f});
    panel.tint = kPanelTint;
    rows.push_back(panel);
    rows.push_back(Row("headerImage", LayoutWidget::Image, "Header", {-360.0f, 210.0f}, {160.0f, 60.0f}));
    LayoutField title = Text("headerLabels", "Title", {40.0f, 226.0f}, {600.0f, 36.0f}, 28, kTitleColour);
    // Title and description share the field headerLabels, which is a record of labels; recordField
    // picks the member each one fills.
    title.recordField = "first";
    rows.push_back(title);
    LayoutField description = Text("headerLabels", "Description", {40.0f, 192.0f}, {600.0f, 28.0f}, 20, kLineColour);
    description.recordField = "second";
    rows.push_back(description);
    LayoutField seen = Row("markIndicator", LayoutWidget::Image, "Seen", {400.0f, 226.0f}, {20.0f, 20.0f});
    seen.tint = kMarkTint;
    rows.push_back(seen);
    LayoutField count = Row("countComponent", LayoutWidget::Image, "CountPart", {400.0f, 192.0f}, {20.0f, 20.0f});
    count.tint = ColorRGBA32(90, 190, 110, 255);
    rows.push_back(count);
    LayoutField list = Row("entryList", LayoutWidget::List, "Entries", {0.0f, -20.0f}, {800.0f, 340.0f});
    list.tint = kListTint;
    // The row plate is 76 high, which leaves 8 pixels between lines. The 340-pixel list holds four
    // full lines (336) and, part way through a scroll, slivers of two more, so six pooled rows
    // cover it.
    list.lineHeight = 84.0f;
    list.poolSize = 6;
    // Must be the class WireRow casts to, or the rows would stay unwired.
    list.lineItem = Runtime::ClassOf<Window79Row>();
    list.lineParts = RowParts();
    list.lineWire = &WireRow;
    rows.push_back(list);
    rows.push_back(Button("requestButton", "Request", {-120.0f, -222.0f}, {200.0f, 44.0f}, L::kRequestText));
    rows.push_back(Button("closeButton", "Close", {120.0f, -222.0f}, {200.0f, 44.0f}, L::kCloseText));
    return WindowLayout{"UI079ActivityPage", Runtime::ClassOf<Window79>(), rows};
}
} // namespace activitypagelayouts

WindowLayout ActivityPageWindowLayout()
{
    return activitypagelayouts::Layout();
}

std::vector<std::pair<uint32_t, std::u16string>> ActivityPageTextRows()
{
    using L = ActivityPageLayout;
    // The last two ids belong to ActivityPageMgr and ActivityTier, so these rows supply texts that
    // the game code asks for itself. {0} marks where a value is put in. The reward texts name both
    // the tiers and the items of AnswerActivityPageTierStates.
    return {{L::kTitleText, u"Harvest festival"},
            {L::kDescriptionText, u"Runs {0}"},
            {L::kActionText, u"Go"},
            {L::kRequestText, u"Refresh"},
            {L::kCloseText, u"Close"},
            {L::kRewardTexts[0], u"A bag of seeds"},
            {L::kRewardTexts[1], u"A basket of fruit"},
            {L::kRewardTexts[2], u"The golden scythe"},
            {ActivityPageMgr::kConditionText, u"Gather {0} sheaves"},
            {ActivityTier::kLeftText, u"{0} left"}};
}

// Works on the shared managers, which must already exist: their instances are used without a null
// test.
ActivityEntry* StoreActivityPageDemo()
{
    using L = ActivityPageLayout;
    // Kind 50's setting: its entry, its tier table, the required counts of the three tiers, the
    // seen flag, the title and the description's format.
    FeatureSettingTables::StoreFeatureSettings(
        {{static_cast<uint16_t>(L::kPageKind), L::kEntryId, L::kTierTableId, {3, 2, 1, 0, 0, 0, 0, L::kSeenFlag, L::kTitleText, L::kDescriptionText}}});
    // Tier 2 marks two rewards, tier 3 all three.
    FeatureSettingTables::StoreByteKeyItems({{202, {true, false, true}}, {203, {true, true, true}}});
    // One tier table with three levels at thresholds 10, 20 and 30, all reading the same progress
    // counter. Its id must equal the one in the feature setting above, which is how the page
    // refers to it.
    auto* tiers = System::ArrayOf<TemplateLevelRow>::New(1);
    tiers->At(0).id = L::kTierTableId;
    tiers->At(0).levels = System::ArrayOf<TemplateLevelEntry>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        tiers->At(0).levels->At(i) =
            TemplateLevelEntry{static_cast<uint32_t>(10 * (i + 1)), L::kRewardTexts[i], static_cast<uint16_t>(L::kProgressCounter), 0};
    DataMgr::get_Instance()->StoreTemplateLevelRows(tiers);
    // The catalogue rows of the tiers (this edition, marker 4), keyed by the tiers' thresholds.
    StepChainMgr* chain = StepChainMgr::get_Instance();
    // A step table that is already there is kept and added to, so its other rows survive.
    StepTable* table = chain->GetStepTable();
    if (table == nullptr)
    {
        table = Runtime::New<StepTable>();
        chain->SetStepTable(table);
    }
    for (int32_t i = 0; i < 3; ++i)
    {
        auto* row = Runtime::New<StepRow>();
        // Keys 201 to 203: the last two match the reward mark rows stored above, and 201 has none.
        // The order keys 10, 20 and 30 repeat the level thresholds.
        row->stepKey = static_cast<uint8_t>(201 + i);
        row->orderKey = static_cast<uint16_t>(10 * (i + 1));
        row->edition = static_cast<uint8_t>(StepChainMgr::GetEdition());
        row->marker = 4;
        table->Add(row);
    }
    // The entry's definition (always open) beside the tables' own.
    ActivityTables* activities = ActivityTables::get_Instance();
    // The array has a fixed length, so the definitions held are copied into one that is longer by
    // one, with the new definition last. With none held, the new array has that single element.
    System::ArrayOf<ActivityDef>* held = activities->GetActivityDefs();
    const int32_t count = held == nullptr ? 0 : held->GetLength();
    auto* defs = System::ArrayOf<ActivityDef>::New(count + 1);
    for (int32_t i = 0; i < count; ++i)
        defs->At(i) = held->At(i);
    // Init runs before the key and id are set, so nothing it writes can replace them.
    defs->At(count).Init(0);
    defs->At(count).key = 1;
    defs->At(count).id = L::kEntryId;
    activities->StoreActivityDefs(defs);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t flag : {ActivityPageMgr::kSceneInputFlag, GuideMgr::GuideDoneFlag, ActivityPageMgr::kUnlockFlag})
        player->SetFlag(flag, true);
    // Two sheaves gathered (the counter every tier reads): the first and third tiers still to do,
    // the second reached.
    player->AddCounter(L::kProgressCounter, 2);
    // The page's header sprite, as the UI's sprite cache holds it once preloaded.
    static UISpriteSet s_Sprites;
    // The set is static because it destroys its sprites with itself, while the cache goes on using
    // this one after the call. Looking the name up first keeps a second call from making another
    // sprite.
    NuvraEngine::Sprite* header = s_Sprites.Find(ActivityPageMgr::kHeaderSpriteName);
    if (header == nullptr)
    {
        UISpriteSpec spec;
        spec.name = ActivityPageMgr::kHeaderSpriteName;
        // The same 160 x 60 as the headerImage widget in Layout, so the sprite is drawn unscaled.
        // Without borders, the edge colour is a 1-pixel frame.
        spec.width = 160;
        spec.height = 60;
        spec.fill = ColorRGBA32(200, 120, 50, 255);
        spec.edge = ColorRGBA32(250, 210, 120, 255);
        header = s_Sprites.Add(spec);
    }
    auto* cached = System::ArrayOf<NuvraEngine::Sprite*>::New(1);
    cached->At(0) = header;
    UIAssetCache::CacheSprites(cached);
    ActivityData data{};
    data.Init(0);
    data.kind = 1;
    // Read once so that both ends count from the same moment: the page runs for exactly three
    // days, one of them past.
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    data.startTime = now.AddDays(-1.0);
    data.endTime = now.AddDays(2.0);
    ActivityEntry* entry = ActivityEntry::New(L::kEntryId, data);
    entry->SetLoaded(true);
    // Handle of the entry from the latest call, 0 before the first. The handle keeps the collector
    // from freeing the entry while native code holds the pointer. A new call frees the old handle,
    // so an earlier entry then lives only if something else refers to it.
    static uint32_t s_Held = 0;
    if (s_Held != 0)
        Runtime::GCHandle::Free(s_Held);
    s_Held = Runtime::GCHandle::New(entry);
    return entry;
}

void AnswerActivityPageTierStates()
{
    using L = ActivityPageLayout;
    DataMgr* data = DataMgr::get_Instance();
    // An empty table is stored only when there is none, so items already loaded stay.
    if (data->GetItemTable() == nullptr)
        data->StoreItemRows(System::ArrayOf<ItemRow>::New(0));
    ActivityPageMgr* page = ActivityPageMgr::get_Instance();
    for (int32_t i = 0; i < 3; ++i)
    {
        ItemRow row{};
        row.Init(0);
        row.id = L::kRewardItems[i];
        row.nameText = L::kRewardTexts[i];
        // Grades 2, 3 and 4, so that each reward differs in grade.
        row.grade = static_cast<uint8_t>(2 + i);
        if (data->GetItemTable() != nullptr)
            data->GetItemTable()->Set(row.id, row);
        // Tiers are numbered from 0 here, unlike the step keys: tier 0 gets 5 of item 7911, tier 1
        // gets 12 of 7912 and tier 2 gets 1 of 7913.
        page->SetTierState(static_cast<uint8_t>(i), TierStateRecord{L::kRewardItems[i], L::kRewardAmounts[i]});
    }
}
