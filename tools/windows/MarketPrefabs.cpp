/*
 * Builds the widget tree of the market window as a prefab spec, and supplies the class
 * registration and text rows that go with it. Helpers add buttons, lists and input fields to a
 * node table and answer each node's index; those indexes are the one link between the layout and
 * the code that binds it. Setup functions stored with the components later turn the indexes into
 * live widgets and hand them to the line cells and the window. A node therefore has to be added
 * before any setup that names it is written. The window's own component comes last, since it
 * refers to nodes from the whole tree.
 */
#include "tools/windows/MarketPrefabs.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/imgui/Event.h"
#include "game/ui/LoopScrollList.h"
#include "game/features/common/views/ItemCellView.h"
#include "game/ui/RowHighlight.h"
#include "game/features/market/MarketMgr.h"
#include "game/features/market/views/MarketWindow.h"
#include "game/features/market/views/MarketBuyPage.h"
#include "game/features/market/views/MarketListingRow.h"
#include "game/features/market/views/MarketSellPage.h"
#include "game/features/market/views/OptionLineCell.h"
#include "platform/runtime/New.h"
#include "tools/ui/UIPrefab.h"
#include "tools/windows/BagPrefabs.h"
#include "tools/windows/PrefabParts.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
using MarketLayout = MarketPrefabLayout;
namespace UI = NuvraEngine::UI;
using MarketPrefabTable = prefabparts::NodeTable;

// Finds the component of type T on the node with the given index. Pass only an index that the
// table answered: the cast to size_t would turn -1 into a huge position.
template <class T>
T* MarketPart(const UIPrefabParts& parts, int node)
{
    return parts.Get<T>(static_cast<size_t>(node));
}

// A button over its plate with a label; answers the button's node (the label is the next one).
// A caption text id of 0 leaves the label to the window.
int MarketButtonNode(MarketPrefabTable& table, const std::string& name, int parent, float x, float y, float width,
                     float height, uint32_t captionText = 0, const std::string& labelName = "")
{
    // On the bag's tab sprite: the window paints its live buttons white.
    std::vector<UIComponentSpec> plate = prefabparts::PlateButton<UI::Button>(MarketLayout::kTab);
    // The first component of a plate button is its plate, so the sprite goes on that one, and it
    // has to be set here, before the list is moved into the table.
    prefabparts::OnSpriteWhenShipped(plate[0], BagPrefabLayout::kTabSprite);
    const int button = table.At(name, parent, x, y, width, height, std::move(plate));
    // The label has to be added straight after the button, with no node in between: the window's
    // setup finds a tab's or category's label as the button's index plus one.
    table.AddRect(labelName.empty() ? name + "Label" : labelName, button, UIStretch(),
                  {captionText == 0 ? prefabparts::Caption(18, MarketLayout::kLabel)
                                    : prefabparts::TextIdCaption(18, MarketLayout::kLabel, captionText)});
    return button;
}

// A list as a page of rows stacked from its top with its line template (a plate, and the line's
// cell when one is given); answers the list's node, and the line's in `lineNode`.
int MarketListNode(MarketPrefabTable& table, const char* name, int parent, float x, float y, float width, float height,
                   std::vector<UIComponentSpec> cell = {}, int* lineNode = nullptr)
{
    // The list starts with only its layout group. The scrolling component needs the index of the
    // line template, and the template needs the list as its parent, so that component is added
    // further down.
    const int list = table.At(name, parent, x, y, width, height,
                              {UIComponent<UI::VerticalLayoutGroup>([](UI::VerticalLayoutGroup& rows, const UIPrefabParts&) {
                                  rows.set_childAlignment(1);
                                  rows.set_spacing(MarketLayout::kLineSpacing);
                                  // With expansion off, spare room in the list is not shared out
                                  // among the lines, and they keep the size their layout element
                                  // asks for.
                                  rows.set_expandChildWidth(false);
                                  rows.set_expandChildHeight(false);
                              })});
    std::vector<UIComponentSpec> parts = {prefabparts::Plate(MarketLayout::kPlate),
                                          UIComponent<UI::LayoutElement>([width](UI::LayoutElement& size, const UIPrefabParts&) {
                                              // The width is captured by value because this setup
                                              // runs after the function has returned.
                                              size.set_preferredWidth(width);
                                              size.set_preferredHeight(MarketLayout::kLineHeight);
                                          })};
    // The cell's components go behind the plate and the layout element, so a single cell is the
    // last component of the line. The callers count on that when they reach it with back().
    parts.insert(parts.end(), cell.begin(), cell.end());
    const int line = table.At("Line", list, 0.0f, 0.0f, width, MarketLayout::kLineHeight, std::move(parts));
    if (lineNode != nullptr)
        *lineNode = line;
    // The list is reached by index again, now that the line exists. Five pooled lines take 5 * 46
    // + 4 * 8 = 262 units, which fits the 300 units of the category and listing lists; a sixth
    // would need 316.
    table.prefab.nodes[static_cast<size_t>(list)].components.push_back(
        UIComponent<LoopScrollList>([line](LoopScrollList& scroll, const UIPrefabParts& parts) {
            scroll.Configure(parts.Node(static_cast<size_t>(line)), MarketLayout::kPoolLines);
        }));
    return list;
}

// An input field: a plate with its text label; answers the field's node.
int MarketFieldNode(MarketPrefabTable& table, const char* name, int parent, float x, float y)
{
    const int field = table.At(name, parent, x, y, 200.0f, 36.0f, {prefabparts::Plate(MarketLayout::kPlate, true)});
    // The insets leave a text area of 184 by 28 inside the 200 by 36 plate.
    const int text = table.AddRect("Text", field, UIStretch({8.0f, 4.0f}, {-8.0f, -4.0f}), {prefabparts::Caption(16, MarketLayout::kLabel)});
    // Added after the label for the same reason as the list's scrolling component: the setup needs
    // the label's index.
    table.prefab.nodes[static_cast<size_t>(field)].components.push_back(
        UIComponent<UI::InputField>([text](UI::InputField& input, const UIPrefabParts& parts) {
            input.set_labelText(parts.Get<UI::Text>(static_cast<size_t>(text)));
        }));
    return field;
}
} // namespace

// MarketWindowPrefab does not call this, so a caller has to run both, this one first.
void RegisterMarketPrefabClasses()
{
    // The input fields keep an event of the immediate-mode GUI.
    NuvraEngine::RegisterNuvraEngineGUIEventClass();
    RegisterMarketClasses();
    RegisterMarketPageClasses();
    RegisterMarketWindowClasses();
}

UIPrefabSpec MarketWindowPrefab()
{
    UIPrefabSpec prefab;
    // Set before the root is added, because the root node takes its name from here.
    prefab.name = MarketLayout::kWindowName;
    // The table works on this same spec: what it adds is what the end of the function reaches
    // through prefab.nodes and returns.
    MarketPrefabTable table{prefab};
    const int root = table.AddRect(prefab.name, -1, UIStretch());
    table.AddRect("Panel", root, UIStretch({30.0f, 30.0f}, {-30.0f, -30.0f}), {prefabparts::Plate(MarketLayout::kPanel)});
    // Image and text are siblings on one centre, not parent and child, and the window gets each of
    // them separately. The text box is 10 units narrower on either side and 4 lower at top and
    // bottom.
    const int titleImage = table.Add("TitleImage", root, MarketLayout::kTitleCentre, {320.0f, 48.0f}, {prefabparts::Plate(MarketLayout::kPlate)});
    const int titleText = table.Add("TitleText", root, MarketLayout::kTitleCentre, {300.0f, 40.0f},
                                    {prefabparts::TextIdCaption(26, MarketLayout::kTitle, MarketLayout::kMarketTitleText)});
    const int money = table.At("Money", root, 330.0f, 235.0f, 160.0f, 32.0f, {prefabparts::Caption(20, MarketLayout::kLabel)});
    // The page tabs are named after their page ("Tab0" buys, "Tab1" sells): a tab's tap calls the
    // window's OnTabClick with the tab's own object, whose name the page turns into the page.
    int tabs[2];
    int tabMarks[2];
    for (int32_t i = 0; i < 2; ++i)
    {
        // The node's name counts from 0 and its label's from 1, so "Tab0" carries "PageTab1Label".
        // The tabs are 110 wide at x -380 and -260, which leaves a gap of 10.
        tabs[i] = MarketButtonNode(table, "Tab" + std::to_string(i), root, -380.0f + 120.0f * i, 175.0f, 110.0f, 40.0f,
                                   i == 0 ? MarketLayout::kBuyTabText : MarketLayout::kSellTabText, "PageTab" + std::to_string(i + 1) + "Label");
        // The tab reaches 20 units below its centre and the marker covers -21 to -27, so it sits
        // as a bar just under the tab.
        tabMarks[i] = table.At("Marker", tabs[i], 0.0f, -24.0f, 100.0f, 6.0f, {prefabparts::Plate(MarketLayout::kTitle)});
    }
    // The sell page's item categories sit on its marker panel, hidden with it on the buy page.
    const NuvraEngine::Vector2 sellACentre{-150.0f, -20.0f};
    // Serves as a holder, and its small size plays no part in placing the children. Their
    // positions count from its centre, hence the subtraction below: the first category, meant for
    // (-380, 110), gets the offset (-230, 130), and the next two get y 70 and 10.
    const int sellA = table.At("SellPanelA", root, sellACentre.x, sellACentre.y, 16.0f, 16.0f);
    // These buttons repeat the names "Tab0" and "Tab1" of the page tabs under another parent, so a
    // search by name alone is ambiguous. The setup uses the indexes instead.
    int categories[3];
    // Named after their category the same way ("Tab0" is the first), each tap calls the window's
    // OnCategoryClick with the button's object.
    for (int32_t i = 0; i < 3; ++i)
        categories[i] = MarketButtonNode(table, "Tab" + std::to_string(i), sellA, MarketLayout::kCategoryCentre.x - sellACentre.x,
                                         MarketLayout::kCategoryCentre.y - MarketLayout::kCategoryStep * i - sellACentre.y,
                                         MarketLayout::kCategorySize.x, MarketLayout::kCategorySize.y, 0,
                                         "Category" + std::to_string(i + 1) + "Label");
    // The buy page's panels: the category tree, the search with its two buttons.
    const int buyA = table.At("BuyPanelA", root, -165.0f, -20.0f, 220.0f, 320.0f);
    // MarketListNode overwrites this through the pointer. Without that argument it would stay -1,
    // which is no valid parent or index for the code below.
    int categoryLine = -1;
    const int categoryList =
        MarketListNode(table, "CategoryList", buyA, 0.0f, 0.0f, 220.0f, 300.0f, {UIComponent<OptionLineCell>()}, &categoryLine);
    // Both markers of a line share one spot and differ in colour, so one would cover the other if
    // both were shown.
    const int kindMark = table.At("FirstMarker", categoryLine, -95.0f, 0.0f, 12.0f, 12.0f, {prefabparts::Plate(MarketLayout::kTitle)});
    const int filterMark = table.At("SecondMarker", categoryLine, -95.0f, 0.0f, 12.0f, 12.0f, {prefabparts::Plate(MarketLayout::kLabel)});
    const int categoryButton = table.AddRect("LineButton", categoryLine, UIStretch(), prefabparts::PlateButton<UI::Button>(MarketLayout::kPlate));
    const int categoryLabel = table.AddRect("CategoryLineLabel", categoryLine, UIStretch({20.0f, 0.0f}, {0.0f, 0.0f}),
                                            {prefabparts::Caption(20, MarketLayout::kLabel)});
    // The cell was handed over without a setup because its child nodes did not exist yet; it gets
    // one here. back() is the cell only while nothing else has been added to the line. If another
    // component came last, the cast below would give null and the cell would silently stay
    // unbound.
    table.prefab.nodes[static_cast<size_t>(categoryLine)].components.back().setup =
        [=](System::Object* component, const UIPrefabParts& parts) {
            auto* cell = dynamic_cast<OptionLineCell*>(component);
            if (cell == nullptr)
                return;
            cell->lineRoot = parts.Node(static_cast<size_t>(categoryLine));
            cell->firstMarker = MarketPart<UI::Image>(parts, kindMark);
            cell->secondMarker = MarketPart<UI::Image>(parts, filterMark);
            cell->button = MarketPart<UI::Button>(parts, categoryButton);
            cell->label = MarketPart<UI::Text>(parts, categoryLabel);
        };
    const int buyB = table.At("BuyPanelB", root, 150.0f, -220.0f, 400.0f, 50.0f);
    // Within the panel the field covers x -190 to 10, and the two buttons start at 25 and 120.
    const int search = MarketFieldNode(table, "SearchField", buyB, -90.0f, 0.0f);
    const int first = MarketButtonNode(table, "FirstActionButton", buyB, 70.0f, 0.0f, 90.0f, 40.0f, MarketLayout::kBuyCaptionText);
    const int second = MarketButtonNode(table, "SecondActionButton", buyB, 165.0f, 0.0f, 90.0f, 40.0f, MarketLayout::kSearchCaptionText);
    // The listings of both pages and the hint of an empty search.
    int listingLine = -1;
    const int listingList = MarketListNode(table, "ListingList", root, 150.0f, 0.0f, 400.0f, 300.0f,
                                           {UIComponent<MarketListingRow>()}, &listingLine);
    // A listing line: the row's button over the line, the filled panel with the item's cell, the
    // level, count, time left and price, and the empty panel with its label.
    const int rowButton = table.AddRect("RowButton", listingLine, UIStretch(), prefabparts::PlateButton<UI::Button>(MarketLayout::kPlate));
    const int filled = table.AddRect("FilledPanel", rowButton, UIStretch());
    // The item's cell at the line's left: its plate is the cell's frame and its own button (the
    // item's tip), with the icon, the amount on the plate under it, the grade's rim over both and
    // the selected line's mark under the cell.
    const NuvraEngine::Vector2 cell = MarketLayout::kItemCellSize;
    const int itemCell = table.At("ItemCell", filled, MarketLayout::kItemCellX, 0.0f, cell.x, cell.y,
                                  prefabparts::PlateButton<UI::Button>(MarketLayout::kTab));
    // A white tint leaves a sprite's own colours as they are, which the icon and the grade's rim
    // need.
    const NuvraEngine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    // In the 40 by 40 cell the icon is 26 square and raised by 6, which leaves the bottom strip to
    // the amount.
    const int itemIcon = table.At("Icon", itemCell, 0.0f, 6.0f, cell.x - 14.0f, cell.y - 14.0f, {prefabparts::Plate(white)});
    const int itemAmount = table.At("Amount", itemCell, 0.0f, -13.0f, cell.x - 4.0f, 14.0f, {prefabparts::Caption(12, MarketLayout::kLabel)});
    const int itemRim = table.At("GradeFrame", itemCell, 0.0f, 0.0f, cell.x, cell.y, {prefabparts::Plate(white)});
    // Centred at y -21 and 3 high, the mark reaches down to -22.5, still inside the line, whose
    // half height is 23.
    const int itemMark = table.At("SelectedMark", itemCell, 0.0f, -cell.y * 0.5f - 1.0f, cell.x, 3.0f, {prefabparts::Plate(MarketLayout::kTitle)});
    // The columns fill the 400 wide line from left to right without touching: cell -196 to -156,
    // level -153 to -83, count -79 to -49, time -40 to 130, price 136 to 196. Widening one means
    // moving its neighbours.
    const int level = table.At("LevelLabel", filled, -118.0f, 0.0f, 70.0f, 36.0f, {prefabparts::Caption(18, MarketLayout::kLabel)});
    const int count = table.At("CountLabel", filled, -64.0f, 0.0f, 30.0f, 36.0f, {prefabparts::Caption(18, MarketLayout::kLabel)});
    const int timeLeft = table.At("TimeLabel", filled, 45.0f, 0.0f, 170.0f, 36.0f, {prefabparts::Caption(18, MarketLayout::kLabel)});
    const int priceLabel = table.At("PriceLabel", filled, 166.0f, 0.0f, 60.0f, 36.0f, {prefabparts::Caption(18, MarketLayout::kTitle)});
    const int emptyRow = table.AddRect("EmptyPanel", rowButton, UIStretch());
    const int emptyLabel = table.AddRect("EmptyLabel", emptyRow, UIStretch(), {prefabparts::Caption(18, MarketLayout::kLabel)});
    // Set late for the same reason as the category line's cell, and under the same condition: the
    // row must still be the line's last component.
    table.prefab.nodes[static_cast<size_t>(listingLine)].components.back().setup =
        [=](System::Object* component, const UIPrefabParts& parts) {
            auto* row = dynamic_cast<MarketListingRow*>(component);
            if (row == nullptr)
                return;
            // The widget set and the item view below are plain objects and not components of a
            // node, so the setup has to create them itself.
            auto* widgets = Runtime::New<MarketListingRowWidgets>();
            widgets->rowButton = MarketPart<UI::Button>(parts, rowButton);
            widgets->filledPanel = parts.Node(static_cast<size_t>(filled));
            widgets->levelLabel = MarketPart<UI::Text>(parts, level);
            widgets->countLabel = MarketPart<UI::Text>(parts, count);
            widgets->timeLabel = MarketPart<UI::Text>(parts, timeLeft);
            widgets->priceLabel = MarketPart<UI::Text>(parts, priceLabel);
            auto* icon = Runtime::New<ItemCellView>();
            icon->root = parts.Node(static_cast<size_t>(itemCell));
            icon->icon = MarketPart<UI::Image>(parts, itemIcon);
            icon->gradeFrame = MarketPart<UI::Image>(parts, itemRim);
            icon->amount = MarketPart<UI::Text>(parts, itemAmount);
            icon->selectionMarker = parts.Node(static_cast<size_t>(itemMark));
            widgets->icon = icon;
            // One node plays three parts here: root of the item view, button and frame. Hiding it
            // therefore takes the icon, the amount, the rim and the mark with it.
            widgets->iconButton = MarketPart<UI::Button>(parts, itemCell);
            widgets->iconFrame = parts.Node(static_cast<size_t>(itemCell));
            widgets->emptyPanel = parts.Node(static_cast<size_t>(emptyRow));
            widgets->emptyLabel = MarketPart<UI::Text>(parts, emptyLabel);
            // Assigned last, so the row receives a complete set.
            row->widgets = widgets;
        };
    // A bare node on the centre of the listing list; the window is given the object alone.
    const int emptyHint = table.At("EmptyResultHint", root, 150.0f, 0.0f, 200.0f, 30.0f);
    // The sell page's other panel: the withdraw button and the slot count.
    const int sellB = table.Add("SellPanelB", root, MarketLayout::kSellPanelBCentre, {400.0f, 50.0f});
    const int withdraw = MarketButtonNode(table, "WithdrawButton", sellB, -120.0f, 0.0f, 120.0f, 40.0f, MarketLayout::kWithdrawCaptionText);
    const int slotCount = table.At("SlotCountText", sellB, MarketLayout::kSlotCountOffset, 0.0f, 180.0f, 36.0f,
                                   {prefabparts::Caption(26, MarketLayout::kLabel)});
    // The post panel over the list: the sellable items, the price and the post button.
    const int post = table.At("PostPanel", root, 0.0f, 0.0f, 420.0f, 360.0f, {prefabparts::Plate(MarketLayout::kPanel)});
    // No cell and no index are asked for, so the line template is only a plate. The list ends at y
    // -100, and the price field and post button below it begin at about -130.
    const int sellableList = MarketListNode(table, "SellableList", post, 0.0f, 30.0f, 380.0f, 260.0f);
    const int noSellable = table.At("NoSellableHint", post, 0.0f, 30.0f, 200.0f, 30.0f);
    const int price = MarketFieldNode(table, "PriceField", post, -80.0f, -150.0f);
    const int postButton = MarketButtonNode(table, "PostButton", post, 120.0f, -150.0f, 100.0f, 40.0f, MarketLayout::kPostCaptionText);
    const int extra = table.At("ExtraPanel", root, 420.0f, -250.0f, 16.0f, 16.0f);

    // The capture copies every index, the three arrays included, because the locals are gone by
    // the time the setup runs.
    prefab.nodes[static_cast<size_t>(root)].components.push_back(UIComponent<MarketWindow>([=](MarketWindow& window,
                                                                                                 const UIPrefabParts& parts) {
        window.money.text = MarketPart<UI::Text>(parts, money);
        // The length has to match the number of tabs built above and the loop that fills the
        // entries.
        window.pageTabs = System::ArrayOf<TabEntry*>::New(2);
        for (int32_t i = 0; i < 2; ++i)
        {
            auto* tab = Runtime::New<TabEntry>();
            tab->image = MarketPart<UI::Image>(parts, tabs[i]);
            // The label is the node right after the button, as MarketButtonNode lays it out.
            tab->label = MarketPart<UI::Text>(parts, tabs[i] + 1);
            tab->marker = parts.Node(static_cast<size_t>(tabMarks[i]));
            window.pageTabs->At(i) = tab;
            // The handler is named by a string, so the compiler will not notice if the window's
            // method is renamed. The last argument is the tab's own object, passed on with the
            // tap.
            prefabparts::BindStoredClick(MarketPart<UI::Button>(parts, tabs[i]), &window, "OnTabClick", parts.Node(static_cast<size_t>(tabs[i])));
        }
        window.categoryButtons = System::ArrayOf<ButtonEntry*>::New(3);
        for (int32_t i = 0; i < 3; ++i)
        {
            auto* entry = Runtime::New<ButtonEntry>();
            entry->button = MarketPart<UI::Button>(parts, categories[i]);
            // The category buttons were built with caption id 0, so their text is empty until it
            // is written through this label.
            entry->label = MarketPart<UI::Text>(parts, categories[i] + 1);
            window.categoryButtons->At(i) = entry;
            prefabparts::BindStoredClick(MarketPart<UI::Button>(parts, categories[i]), &window, "OnCategoryClick", parts.Node(static_cast<size_t>(categories[i])));
        }
        window.buyPanelA = parts.Node(static_cast<size_t>(buyA));
        window.sellPanelA = parts.Node(static_cast<size_t>(sellA));
        window.extraPanel = parts.Node(static_cast<size_t>(extra));
        window.emptyResultHint = parts.Node(static_cast<size_t>(emptyHint));
        window.buyPanelB = parts.Node(static_cast<size_t>(buyB));
        window.firstActionButton = MarketPart<UI::Button>(parts, first);
        window.secondActionButton = MarketPart<UI::Button>(parts, second);
        window.searchField = MarketPart<UI::InputField>(parts, search);
        window.sellPanelB = parts.Node(static_cast<size_t>(sellB));
        window.withdrawButton = MarketPart<UI::Button>(parts, withdraw);
        window.slotCountText = MarketPart<UI::Text>(parts, slotCount);
        window.postPanel = parts.Node(static_cast<size_t>(post));
        window.noSellableHint = parts.Node(static_cast<size_t>(noSellable));
        window.priceField = MarketPart<UI::InputField>(parts, price);
        window.postButton = MarketPart<UI::Button>(parts, postButton);
        // The three list nodes carry their scrolling component because MarketListNode added it; a
        // list built another way would need one for this lookup.
        window.categoryList = MarketPart<LoopScrollList>(parts, categoryList);
        window.listingList = MarketPart<LoopScrollList>(parts, listingList);
        window.sellableList = MarketPart<LoopScrollList>(parts, sellableList);
        window.titleImage = MarketPart<UI::Image>(parts, titleImage);
        window.titleText = MarketPart<UI::Text>(parts, titleText);
    }));
    return prefab;
}

// Pairs a text id with its wording. Each caption id that the prefab stores needs a row here, so a
// new button caption means a new entry. "Buy" is listed twice on purpose of lookup: the tab and
// the action button use different ids and can be reworded separately.
std::vector<std::pair<uint32_t, std::u16string>> MarketWindowTextRows()
{
    // The kinds' names (the first one, 20194, is the bag's "Gear" row; the filters' ids also name
    // other windows' texts: only the materials' one filter, which is the kind's own text, is
    // listed).
    return {
        {20127, u"Armour"},
        {20474, u"Materials"},
        {MarketWindow::kSellTitleText, u"Sell Goods"},
        {MarketWindow::kSlotCountText, u"Slots %112&0%/%112&1%"},
        {MarketBuyPage::kEmptyRowText, u"No listing"},
        {MarketSellPage::kEmptySlotText, u"Free slot"},
        {MarketSellPage::kLockedSlotText, u"Locked slot"},
        {MarketSellPage::kLockedSlot3Text, u"Opens with the first pass"},
        {MarketSellPage::kLockedSlot4Text, u"Opens with the second pass"},
        {20008, u"Lv.{0}"},
        {21078, u"More than 2 days"},
        {21079, u"1 to 2 days"},
        {21080, u"3 to 24 hours"},
        {21081, u"1 to 3 hours"},
        {21082, u"Under an hour"},
        {21083, u"Ending soon"},
        {MarketPrefabLayout::kBuyCaptionText, u"Buy"},
        {MarketPrefabLayout::kSearchCaptionText, u"Search"},
        {MarketPrefabLayout::kWithdrawCaptionText, u"Withdraw"},
        {MarketPrefabLayout::kPostCaptionText, u"Post"},
        {MarketPrefabLayout::kBuyTabText, u"Buy"},
        {MarketPrefabLayout::kSellTabText, u"Sell"},
        {MarketPrefabLayout::kMarketTitleText, u"Market"},
    };
}
