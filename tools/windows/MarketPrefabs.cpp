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
#include "game/ui/RowHighlight.h"
#include "game/features/market/MarketMgr.h"
#include "game/features/market/views/MarketWindow.h"
#include "game/features/market/views/MarketBuyPage.h"
#include "game/features/market/views/OptionLineCell.h"
#include "platform/runtime/New.h"
#include "tools/ui/UIPrefab.h"
#include "tools/windows/PrefabParts.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
using MarketLayout = MarketPrefabLayout;
namespace UI = NuvraEngine::UI;
using MarketPrefabTable = prefabparts::NodeTable;

template <class T>
T* MarketPart(const UIPrefabParts& parts, int node)
{
    return parts.Get<T>(static_cast<size_t>(node));
}

// A button over its plate with a label; answers the button's node (the label is the next one).
int MarketButtonNode(MarketPrefabTable& table, const std::string& name, int parent, float x, float y, float width,
                     float height)
{
    const int button = table.At(name, parent, x, y, width, height, prefabparts::PlateButton<UI::Button>(MarketLayout::kTab));
    table.AddRect(name + "Label", button, UIStretch(), {prefabparts::Caption(18, MarketLayout::kLabel)});
    return button;
}

// A list as a page of rows stacked from its top with its line template (a plate, and the line's
// cell when one is given); answers the list's node, and the line's in `lineNode`.
int MarketListNode(MarketPrefabTable& table, const char* name, int parent, float x, float y, float width, float height,
                   std::vector<UIComponentSpec> cell = {}, int* lineNode = nullptr)
{
    const int list = table.At(name, parent, x, y, width, height,
                              {UIComponent<UI::VerticalLayoutGroup>([](UI::VerticalLayoutGroup& rows, const UIPrefabParts&) {
                                  rows.set_childAlignment(1);
                                  rows.set_spacing(MarketLayout::kLineSpacing);
                                  rows.set_expandChildWidth(false);
                                  rows.set_expandChildHeight(false);
                              })});
    std::vector<UIComponentSpec> parts = {prefabparts::Plate(MarketLayout::kPlate),
                                          UIComponent<UI::LayoutElement>([width](UI::LayoutElement& size, const UIPrefabParts&) {
                                              size.set_preferredWidth(width);
                                              size.set_preferredHeight(MarketLayout::kLineHeight);
                                          })};
    parts.insert(parts.end(), cell.begin(), cell.end());
    const int line = table.At("Line", list, 0.0f, 0.0f, width, MarketLayout::kLineHeight, std::move(parts));
    if (lineNode != nullptr)
        *lineNode = line;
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
    const int text = table.AddRect("Text", field, UIStretch({8.0f, 4.0f}, {-8.0f, -4.0f}), {prefabparts::Caption(16, MarketLayout::kLabel)});
    table.prefab.nodes[static_cast<size_t>(field)].components.push_back(
        UIComponent<UI::InputField>([text](UI::InputField& input, const UIPrefabParts& parts) {
            input.set_labelText(parts.Get<UI::Text>(static_cast<size_t>(text)));
        }));
    return field;
}
} // namespace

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
    prefab.name = MarketLayout::kWindowName;
    MarketPrefabTable table{prefab};
    const int root = table.AddRect(prefab.name, -1, UIStretch());
    table.AddRect("Panel", root, UIStretch({30.0f, 30.0f}, {-30.0f, -30.0f}), {prefabparts::Plate(MarketLayout::kPanel)});
    const int titleImage = table.Add("TitleImage", root, MarketLayout::kTitleCentre, {320.0f, 48.0f}, {prefabparts::Plate(MarketLayout::kPlate)});
    const int titleText = table.Add("TitleText", root, MarketLayout::kTitleCentre, {300.0f, 40.0f}, {prefabparts::Caption(26, MarketLayout::kTitle)});
    const int money = table.At("Money", root, 330.0f, 235.0f, 160.0f, 32.0f, {prefabparts::Caption(20, MarketLayout::kLabel)});
    int tabs[2];
    int tabMarks[2];
    for (int32_t i = 0; i < 2; ++i)
    {
        const std::string name = "PageTab" + std::to_string(i + 1);
        tabs[i] = table.At(name, root, -380.0f + 120.0f * i, 175.0f, 110.0f, 40.0f, {prefabparts::Plate(MarketLayout::kTab, true)});
        table.AddRect(name + "Label", tabs[i], UIStretch(), {prefabparts::Caption(18, MarketLayout::kLabel)});
        tabMarks[i] = table.At("Marker", tabs[i], 0.0f, -24.0f, 100.0f, 6.0f, {prefabparts::Plate(MarketLayout::kTitle)});
    }
    int categories[3];
    for (int32_t i = 0; i < 3; ++i)
        categories[i] = MarketButtonNode(table, "Category" + std::to_string(i + 1), root, MarketLayout::kCategoryCentre.x,
                                         MarketLayout::kCategoryCentre.y - MarketLayout::kCategoryStep * i, MarketLayout::kCategorySize.x,
                                         MarketLayout::kCategorySize.y);
    // The buy page's panels: the category tree, the search with its two buttons.
    const int buyA = table.At("BuyPanelA", root, -150.0f, -20.0f, 220.0f, 320.0f);
    int categoryLine = -1;
    const int categoryList =
        MarketListNode(table, "CategoryList", buyA, 0.0f, 0.0f, 220.0f, 300.0f, {UIComponent<OptionLineCell>()}, &categoryLine);
    const int kindMark = table.At("FirstMarker", categoryLine, -95.0f, 0.0f, 12.0f, 12.0f, {prefabparts::Plate(MarketLayout::kTitle)});
    const int filterMark = table.At("SecondMarker", categoryLine, -95.0f, 0.0f, 12.0f, 12.0f, {prefabparts::Plate(MarketLayout::kLabel)});
    const int categoryButton = table.AddRect("LineButton", categoryLine, UIStretch(), prefabparts::PlateButton<UI::Button>(MarketLayout::kPlate));
    const int categoryLabel = table.AddRect("CategoryLineLabel", categoryLine, UIStretch({20.0f, 0.0f}, {0.0f, 0.0f}),
                                            {prefabparts::Caption(20, MarketLayout::kLabel)});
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
    const int search = MarketFieldNode(table, "SearchField", buyB, -90.0f, 0.0f);
    const int first = MarketButtonNode(table, "FirstActionButton", buyB, 70.0f, 0.0f, 90.0f, 40.0f);
    const int second = MarketButtonNode(table, "SecondActionButton", buyB, 165.0f, 0.0f, 90.0f, 40.0f);
    // The listings of both pages and the hint of an empty search.
    const int listingList = MarketListNode(table, "ListingList", root, 150.0f, 0.0f, 400.0f, 300.0f);
    const int emptyHint = table.At("EmptyResultHint", root, 150.0f, 0.0f, 200.0f, 30.0f);
    // The sell page's panels: its marker panel, the withdraw button and the slot count.
    const int sellA = table.At("SellPanelA", root, -150.0f, -20.0f, 16.0f, 16.0f);
    const int sellB = table.Add("SellPanelB", root, MarketLayout::kSellPanelBCentre, {400.0f, 50.0f});
    const int withdraw = MarketButtonNode(table, "WithdrawButton", sellB, -120.0f, 0.0f, 120.0f, 40.0f);
    const int slotCount = table.At("SlotCountText", sellB, MarketLayout::kSlotCountOffset, 0.0f, 180.0f, 36.0f,
                                   {prefabparts::Caption(26, MarketLayout::kLabel)});
    // The post panel over the list: the sellable items, the price and the post button.
    const int post = table.At("PostPanel", root, 0.0f, 0.0f, 420.0f, 360.0f, {prefabparts::Plate(MarketLayout::kPanel)});
    const int sellableList = MarketListNode(table, "SellableList", post, 0.0f, 30.0f, 380.0f, 260.0f);
    const int noSellable = table.At("NoSellableHint", post, 0.0f, 30.0f, 200.0f, 30.0f);
    const int price = MarketFieldNode(table, "PriceField", post, -80.0f, -150.0f);
    const int postButton = MarketButtonNode(table, "PostButton", post, 120.0f, -150.0f, 100.0f, 40.0f);
    const int extra = table.At("ExtraPanel", root, 420.0f, -250.0f, 16.0f, 16.0f);

    prefab.nodes[static_cast<size_t>(root)].components.push_back(UIComponent<MarketWindow>([=](MarketWindow& window,
                                                                                                 const UIPrefabParts& parts) {
        window.money.text = MarketPart<UI::Text>(parts, money);
        window.pageTabs = System::ArrayOf<TabEntry*>::New(2);
        for (int32_t i = 0; i < 2; ++i)
        {
            auto* tab = Runtime::New<TabEntry>();
            tab->image = MarketPart<UI::Image>(parts, tabs[i]);
            tab->label = MarketPart<UI::Text>(parts, tabs[i] + 1);
            tab->marker = parts.Node(static_cast<size_t>(tabMarks[i]));
            window.pageTabs->At(i) = tab;
        }
        window.categoryButtons = System::ArrayOf<ButtonEntry*>::New(3);
        for (int32_t i = 0; i < 3; ++i)
        {
            auto* entry = Runtime::New<ButtonEntry>();
            entry->button = MarketPart<UI::Button>(parts, categories[i]);
            entry->label = MarketPart<UI::Text>(parts, categories[i] + 1);
            window.categoryButtons->At(i) = entry;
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
        window.categoryList = MarketPart<LoopScrollList>(parts, categoryList);
        window.listingList = MarketPart<LoopScrollList>(parts, listingList);
        window.sellableList = MarketPart<LoopScrollList>(parts, sellableList);
        window.titleImage = MarketPart<UI::Image>(parts, titleImage);
        window.titleText = MarketPart<UI::Text>(parts, titleText);
    }));
    return prefab;
}
