/*
 * Describes the bag window's prefab in code and packs it, with its tab sprite, into a bundle.
 * Building has two phases: nodes are first appended to a table, which answers an int index for
 * each, and component setups stored on those nodes later receive the made parts and turn the
 * indexes into object references. The window's own setup sits on the root node and is attached
 * last, because it needs the indexes of the tabs, grid, card, markers and popup. Some helpers rely
 * on a label being the node right after its button, so the order in which nodes are added is part
 * of the contract.
 */
#include "tools/windows/BagPrefabs.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/PersistentListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/LoopScrollList.h"
#include "game/features/bag/views/BagCell.h"
#include "game/features/bag/views/BagWindow.h"
#include "game/features/bag/views/EntryDetailCard.h"
#include "game/features/items/TableEntryRecord.h"
#include "platform/runtime/New.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UIPrefabBundle.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/PrefabParts.h"

#include <iterator>
#include <string>

namespace
{
using Layout = BagPrefabLayout;
namespace UI = NuvraEngine::UI;

using BagPrefabTable = prefabparts::NodeTable;

// Looks up the component of type T on a node by the int index that the table answered. The index
// must come from the same table the parts were made from, and the cast means a negative one would
// turn into a huge position.
template <class T>
T* BagPart(const UIPrefabParts& parts, int node)
{
    return parts.Get<T>(static_cast<size_t>(node));
}

// A tab or category button with its label; answers the button's node.
int BagTabNode(BagPrefabTable& table, const std::string& name, int parent, float x, float y, float width, float height)
{
    std::vector<UIComponentSpec> plate = prefabparts::PlateButton<UI::Button>(Layout::kTab);
    // Changes the button's first component spec in place, so it has to happen before the list is
    // moved into the node below.
    prefabparts::OnSpriteWhenShipped(plate[0], Layout::kTabSprite);
    const int button = table.At(name, parent, x, y, width, height, std::move(plate));
    UIComponentSpec label = prefabparts::Caption(Layout::kTabFontSize);
    // The capture copies the caption's own setup before the assignment replaces it, so the new
    // setup runs the old one first and then adds the fitting sizes. Calling label.setup from
    // inside instead would not reach the caption's original.
    label.setup = [setup = label.setup](System::Object* made, const UIPrefabParts& parts) {
        setup(made, parts);
        // The setup is handed a plain System::Object, so the cast finds the Text. Another type
        // gives null and is left as the caption's setup made it.
        if (auto* text = dynamic_cast<UI::Text*>(made))
        {
            text->set_bestFit(true);
            text->set_minSize(Layout::kTabFontSize / 2);
            text->set_maxSize(Layout::kTabFontSize);
        }
    };
    // Must be the first node added after the button: BagTabOf finds the label at button + 1. The
    // inset takes 2 units off every side, so a 56 by 36 tab leaves its label 52 by 32.
    table.AddRect("Label", button, UIStretch({2.0f, 2.0f}, {-2.0f, -2.0f}), {std::move(label)});
    return button;
}

// Pairs a tab's button and label from one index. The node must be one that BagTabNode answered,
// since the label is taken from the index after it; a button whose label was added later, such as
// those of the card, cannot be bound this way.
BagTabButton* BagTabOf(const UIPrefabParts& parts, int node)
{
    auto* tab = Runtime::New<BagTabButton>();
    tab->button = BagPart<UI::Button>(parts, node);
    tab->label = BagPart<UI::Text>(parts, node + 1);
    return tab;
}

// The grid's list and its line template of four cells; answers the list's node.
int AddBagGrid(BagPrefabTable& table, int parent)
{
    // The grid node starts with its layout group alone. The list component needs the index of the
    // line template, and the template needs the grid as its parent, so the list is added at the
    // end of this method.
    const int grid = table.At("Grid", parent, Layout::kGridCentre.x, Layout::kGridCentre.y, Layout::kGridSize.x,
                              Layout::kGridSize.y,
                              {UIComponent<UI::VerticalLayoutGroup>([](UI::VerticalLayoutGroup& rows, const UIPrefabParts&) {
                                  rows.set_childAlignment(1);
                                  rows.set_spacing(Layout::kLineSpacing);
                                  // With expansion off, spare room in the grid is not shared out
                                  // among the lines; they go by the preferred size that the line's
                                  // LayoutElement gives.
                                  rows.set_expandChildWidth(false);
                                  rows.set_expandChildHeight(false);
                              })});
    // The line states its size twice: as its rectangle and as the preferred size the grid's layout
    // group reads. Both come from kLineSize and have to change together.
    const int line = table.At("Line", grid, 0.0f, 0.0f, Layout::kLineSize.x, Layout::kLineSize.y,
                              {UIComponent<UI::LayoutElement>([](UI::LayoutElement& size, const UIPrefabParts&) {
                                   size.set_preferredWidth(Layout::kLineSize.x);
                                   size.set_preferredHeight(Layout::kLineSize.y);
                               }),
                               UIComponent<BagGridLine>()});
    for (int32_t i = 0; i < BagWindow::kCellsPerLine; ++i)
    {
        // Centres the row of cells on the line. With four cells the factors are -1.5, -0.5, 0.5
        // and 1.5, so with a step of 100 the cells would stand at -150, -50, 50 and 150.
        const float x = (i - (BagWindow::kCellsPerLine - 1) * 0.5f) * Layout::kCellStep;
        const int cell = table.At("Cell" + std::to_string(i + 1), line, x, 0.0f, Layout::kCellSize, Layout::kCellSize,
                                  prefabparts::PlateButton<UI::Button>(Layout::kCellPlate));
        // The strip is 8 high and its centre lies 4 above the cell's lower edge, so it ends flush
        // with that edge at whatever kCellSize is.
        table.At("Frame", cell, 0.0f, -Layout::kCellSize * 0.5f + 4.0f, Layout::kCellSize, 8.0f, {prefabparts::Plate(Layout::kGradeStrip)});
        table.At("Icon", cell, 0.0f, Layout::kIconY, Layout::kIconSize, Layout::kIconSize, {prefabparts::Plate(Layout::kCellIcon)});
        table.At("Count", cell, 20.0f, Layout::kCountY, 44.0f, Layout::kCountHeight, {prefabparts::Caption(Layout::kCellCountFontSize)});
        // Spans 32 to 44 units from the cell's centre to the right and upwards. These are fixed
        // numbers, so the mark does not follow a change of kCellSize as the strip does.
        table.At("Selected", cell, 38.0f, 38.0f, 12.0f, 12.0f, {prefabparts::Plate(NuvraEngine::Color{1.0f, 1.0f, 1.0f, 1.0f})});
    }
    // The line's index is captured by value, because the setup runs after this method has
    // returned. The list gets the line's object as its template and kPoolLines as the pool's size.
    table.prefab.nodes[static_cast<size_t>(grid)].components.push_back(
        UIComponent<LoopScrollList>([line](LoopScrollList& list, const UIPrefabParts& parts) {
            list.Configure(parts.Node(static_cast<size_t>(line)), Layout::kPoolLines);
        }));
    return grid;
}

} // namespace

// Adds the card's nodes under the detail node, placed from its centre, and answers their indexes
// for BindBagCard. The two methods are a pair: a node added here reaches the card only when
// BindBagCard also assigns it.
BagCardNodes AddBagCard(prefabparts::NodeTable& table, int detail)
{
    // Zeroed, so an index left unassigned would name node 0, which is the window's root in
    // BagWindowPrefab, and not stand out as missing.
    BagCardNodes n{};
    // Grade, quality and icon share one centre and shrink from 96 to 88 to 72, so 4 units of grade
    // and then 8 of quality show around the icon. They are added from back to front; in another
    // order a larger plate would cover a smaller one.
    n.grade = table.At("Grade", detail, -120.0f, 160.0f, 96.0f, 96.0f, {prefabparts::Plate(Layout::kGradeStrip)});
    n.quality = table.At("Quality", detail, -120.0f, 160.0f, 88.0f, 88.0f, {prefabparts::Plate(Layout::kCellPlate)});
    n.icon = table.At("Icon", detail, -120.0f, 160.0f, 72.0f, 72.0f, {prefabparts::Plate(Layout::kCellIcon)});
    n.name = table.At("Name", detail, 50.0f, 185.0f, 220.0f, 32.0f, {prefabparts::Caption(22)});
    n.owned = table.At("Owned", detail, 50.0f, 150.0f, 220.0f, 24.0f, {prefabparts::Caption(16)});
    n.level = table.At("Level", detail, 50.0f, 125.0f, 220.0f, 24.0f, {prefabparts::Caption(16)});
    n.flag = table.At("Flag", detail, 50.0f, 100.0f, 220.0f, 24.0f, {prefabparts::Caption(16)});
    // A bare parent for the state text. The card receives both this object and the text, so the
    // line can be switched as a whole through its root.
    n.stateRoot = table.At("StateRoot", detail, 0.0f, 70.0f, 340.0f, 24.0f);
    n.state = table.At("State", n.stateRoot, 0.0f, 0.0f, 340.0f, 24.0f, {prefabparts::Caption(16)});
    n.description = table.At("Description", detail, 0.0f, 30.0f, 340.0f, 48.0f, {prefabparts::Caption(16)});
    n.stats = table.At("Stats", detail, 0.0f, -20.0f, 340.0f, 40.0f, {prefabparts::Caption(16)});
    n.content = table.At("Content", detail, 0.0f, -90.0f, 340.0f, 90.0f);
    for (int32_t i = 0; i < EntryDetailCard::kTextBlockCount; ++i)
    {
        // Blocks go down from the content's upper part in steps of 30: the first at 30, the second
        // at 0, the third at -30. At 28 high they leave 2 units between them.
        n.blocks[i] = table.At("Block" + std::to_string(i + 1), n.content, 0.0f, 30.0f - 30.0f * i, 340.0f, 28.0f);
        // Must directly follow its block, because BindBagCard reads the text from the block's
        // index + 1. The index is not kept in BagCardNodes.
        table.AddRect("Text", n.blocks[i], UIStretch(), {prefabparts::Caption(14)});
    }
    // Centres at -120, 0 and 120 with a width of 100, which leaves gaps of 20.
    for (int32_t i = 0; i < 3; ++i)
        n.buttons[i] = table.At("Button" + std::to_string(i + 1), detail, -120.0f + 120.0f * i, -190.0f, 100.0f, 44.0f,
                                prefabparts::PlateButton<UI::Button>(Layout::kTab));
    // The first two buttons get a label, the third has none. As the three buttons are added before
    // the labels, a label is not at its button's index + 1, which is why the label indexes are
    // stored: with buttons at 40 to 42 the labels are 43 and 44.
    for (int32_t i = 0; i < 2; ++i)
        n.labels[i] = table.AddRect("Label", n.buttons[i], UIStretch(), {prefabparts::Caption(16)});
    return n;
}

// Fills the card's references from the indexes of AddBagCard. It has to run inside a component's
// setup, where the parts exist, and with nodes from the same table as those parts.
void BindBagCard(EntryDetailCard* card, const BagCardNodes& n, const UIPrefabParts& parts)
{
    card->button1 = BagPart<UI::Button>(parts, n.buttons[0]);
    card->button2 = BagPart<UI::Button>(parts, n.buttons[1]);
    card->button3 = BagPart<UI::Button>(parts, n.buttons[2]);
    card->button1Label = BagPart<UI::Text>(parts, n.labels[0]);
    card->button2Label = BagPart<UI::Text>(parts, n.labels[1]);
    card->countText = BagPart<UI::Text>(parts, n.owned);
    card->name = BagPart<UI::Text>(parts, n.name);
    card->description = BagPart<UI::Text>(parts, n.description);
    card->statText = BagPart<UI::Text>(parts, n.stats);
    card->requiredLevel = BagPart<UI::Text>(parts, n.level);
    card->flagText = BagPart<UI::Text>(parts, n.flag);
    card->stateText = BagPart<UI::Text>(parts, n.state);
    card->stateRoot = parts.Node(static_cast<size_t>(n.stateRoot));
    card->icon = BagPart<UI::Image>(parts, n.icon);
    card->gradeFrame = BagPart<UI::Image>(parts, n.grade);
    card->qualityFrame = BagPart<UI::Image>(parts, n.quality);
    card->content = parts.Rect(static_cast<size_t>(n.content));
    // The textBlocks array is not made here; it must already hold at least kTextBlockCount
    // elements when this runs.
    for (int32_t i = 0; i < EntryDetailCard::kTextBlockCount; ++i)
    {
        // Taken by reference, so the assignments below land in the array's own element. The
        // block's root and frame are the same node, once as an object and once as its rectangle.
        EntryCardTextBlock& block = card->textBlocks->At(i);
        block.root = parts.Node(static_cast<size_t>(n.blocks[i]));
        block.text = BagPart<UI::Text>(parts, n.blocks[i] + 1);
        block.frame = parts.Rect(static_cast<size_t>(n.blocks[i]));
    }
}

void RegisterBagPrefabClasses()
{
    RegisterBagWindowClasses();
}

// Pairs text ids with their texts. The category ids come from the same kCategoryTexts entries that
// the window's setup stores in categoryTextIds, so changing an id there keeps both sides matched,
// while the filter tabs' ids are written out here. The numbers in braces are the places of the
// values: "{0}/{1}" with 5 and 40 reads "5/40".
std::vector<std::pair<uint32_t, std::u16string>> BagTextRows()
{
    return {{BagWindow::kCountText, u"{0}/{1}"},
            {TableEntryRecord::kCountText, u"x{0}"},
            {EntryDetailCard::kOwnedCountText, u"Owned {0} of {1}"},
            {BagWindow::kEmptyListText, u"Nothing of this kind in the bag"},
            // The strip's head, then the equipment parts of kinds 115 down to 110 and every entry.
            {Layout::kCategoryTexts[0], u"Kinds"},
            {Layout::kCategoryTexts[1], u"Part 6"},
            {Layout::kCategoryTexts[2], u"Part 5"},
            {Layout::kCategoryTexts[3], u"Part 4"},
            {Layout::kCategoryTexts[4], u"Part 3"},
            {Layout::kCategoryTexts[5], u"Part 2"},
            {Layout::kCategoryTexts[6], u"Part 1"},
            {Layout::kCategoryTexts[7], u"All"},
            // The main page's seven filter tabs, by what each lists (bag-tab values 0 to 6): every
            // entry, equipment, the stacks of kind 116, materials and the three log tabs.
            {21580, u"All"},
            {21581, u"Gear"},
            {21571, u"Stack"},
            {21583, u"Mats"},
            {21584, u"Log 1"},
            {21572, u"Log 2"},
            {21573, u"Log 3"}};
}

UIPrefabSpec BagWindowPrefab()
{
    UIPrefabSpec prefab;
    prefab.name = Layout::kWindowName;
    // The table appends to this same prefab, which is why the root can be reached through
    // prefab.nodes at the end.
    BagPrefabTable table{prefab};
    // Parent -1 makes this the node without a parent. It is added first and stretches, so the
    // nodes placed under it count from the middle of the area it fills.
    const int root = table.AddRect(prefab.name, -1, UIStretch());
    table.AddRect("Panel", root, UIStretch({30.0f, 30.0f}, {-30.0f, -30.0f}), {prefabparts::Plate(Layout::kPanel)});
    // Seven tabs at steps of 60 run from -180 to 180 around the grid's centre, with gaps of 4
    // between their 56 units of width. Their centres lie 28 above the grid's top; at 36 high they
    // end 10 above it.
    int tabs[BagWindow::kFilterTabCount];
    for (int32_t i = 0; i < BagWindow::kFilterTabCount; ++i)
        tabs[i] = BagTabNode(table, "Tab" + std::to_string(i), root, Layout::kGridCentre.x - 180.0f + 60.0f * i,
                            Layout::kGridCentre.y + Layout::kGridSize.y * 0.5f + 28.0f, 56.0f, 36.0f);
    // The category strip: a node of its own at the panel's lower left, its buttons on the node's
    // centre where the window's glide puts them. Collapsed (as the window starts) every button lies
    // on the head; expanded, button k stands kStripStep above the one before it. The head is the
    // button that only folds and unfolds the strip ("Category8"), drawn last so that it lies over
    // the others while they are folded; the seven categories above it are "Category1" to
    // "Category7" in the window's order.
    const int strip = table.At("CategoryStrip", root, Layout::kCategoryX, Layout::kStripHeadY - BagWindow::kStripTop,
                               Layout::kCategorySize.x, Layout::kCategorySize.y);
    // Indexed in the window's order with the head at 0, not in the order the nodes are added. The
    // strip's node stands kStripTop below kStripHeadY and the buttons kStripTop above that node's
    // centre, so the two cancel and the folded buttons lie at kStripHeadY.
    int categories[BagWindow::kCategoryCount];
    for (int32_t i = 1; i < BagWindow::kCategoryCount; ++i)
        categories[i] = BagTabNode(table, "Category" + std::to_string(i), strip, 0.0f, BagWindow::kStripTop, Layout::kCategorySize.x,
                                   Layout::kCategorySize.y);
    categories[0] = BagTabNode(table, "Category" + std::to_string(BagWindow::kCategoryCount), strip, 0.0f, BagWindow::kStripTop,
                               Layout::kCategorySize.x, Layout::kCategorySize.y);
    const int grid = AddBagGrid(table, root);
    // Centred 24 below the grid's lower edge and 28 high, so its top stays 10 clear of the grid.
    const int count = table.At("CountText", root, Layout::kGridCentre.x, Layout::kGridCentre.y - Layout::kGridSize.y * 0.5f - 24.0f,
                               200.0f, 28.0f, {prefabparts::Caption(Layout::kCountFontSize)});
    // The detail side: the card frame the window moves, its body and the two details, the anchor.
    const int area = table.AddRect("DetailArea", root, UIStretch());
    // The frame has no plate of its own. The body and the anchor are both its children, so moving
    // the frame carries them along, while the body can also move apart from the anchor.
    const int frame = table.At("CardFrame", area, 0.0f, 0.0f, Layout::kCardSize.x, Layout::kCardSize.y);
    const int body = table.At("CardBody", frame, 0.0f, 0.0f, Layout::kCardSize.x, Layout::kCardSize.y, {prefabparts::Plate(Layout::kCardBody)});
    // This node and the detail below both fill the body, so they overlap whenever both are active.
    const int empty = table.AddRect("EmptyDetail", body, UIStretch());
    const int detail = table.AddRect("Detail", body, UIStretch());
    const BagCardNodes card = AddBagCard(table, detail);
    const int anchor = table.At("CardAnchor", frame, 0.0f, 0.0f, 10.0f, 10.0f);
    // The switched panels and markers, small and out of the list's and the card's way.
    const char* const markNames[] = {"TabOneMarker", "PanelA", "PanelB", "PanelC", "PanelD", "ReadyMarker", "PanelE", "MergeButton", "MergeMarker"};
    // Runs parallel to markNames and to the list of window fields in the setup below. The nine
    // nodes stand 24 apart from -420 to -228, and at 16 wide leave gaps of 8.
    int marks[std::size(markNames)];
    for (size_t i = 0; i < std::size(markNames); ++i)
        marks[i] = table.At(markNames[i], root, -420.0f + 24.0f * static_cast<float>(i), -250.0f, 16.0f, 16.0f);
    const int popup = table.At("ActionPopup", root, 0.0f, 0.0f, 300.0f, 160.0f, {prefabparts::Plate(Layout::kCardBody)});
    const int useIcon = table.At("UseIcon", popup, -100.0f, 30.0f, 48.0f, 48.0f, {prefabparts::Plate(Layout::kCellIcon)});
    const int useTitle = table.At("UseTitle", popup, 40.0f, 50.0f, 200.0f, 28.0f, {prefabparts::Caption(18)});
    const int useDetail = table.At("UseDetail", popup, 40.0f, 15.0f, 200.0f, 40.0f, {prefabparts::Caption(14)});
    const int useButton = table.At("UseButton", popup, 0.0f, -50.0f, 120.0f, 40.0f, prefabparts::PlateButton<UI::Button>(Layout::kTab));
    // Captures by value, since the setup runs after this method has returned; the arrays of
    // indexes and the card's node struct are copied whole. Capturing by reference would leave it
    // reading dead locals. It is attached after the last node is added, when every index it uses
    // is known.
    prefab.nodes[static_cast<size_t>(root)].components.push_back(UIComponent<BagWindow>([=](BagWindow& window,
                                                                                              const UIPrefabParts& parts) {
        // Each filter tab is named after its bag-tab value (its place in the row: "Tab0" lists
        // every entry) and its tap calls the window's OnFilterTabClick with the tab's own object.
        window.filterTabs = System::ArrayOf<BagTabButton*>::New(BagWindow::kFilterTabCount);
        for (int32_t i = 0; i < BagWindow::kFilterTabCount; ++i)
        {
            window.filterTabs->At(i) = BagTabOf(parts, tabs[i]);
            UI::Button* button = window.filterTabs->At(i)->button;
            auto* stored = Runtime::New<NuvraEngine::Events::PersistentListener>();
            // The method is named by a string, so renaming it in BagWindow still compiles here but
            // leaves the tabs pointing at the old name.
            stored->Set(&window, System::String::NewUtf8("OnFilterTabClick"), NuvraEngine::Events::ListenerArgumentMode::ObjectArgument);
            // The argument is the tab's own object. It goes with the listener mode set above and
            // the type name stored below; the three describe one argument and have to agree.
            stored->get_arguments()->set_objectArgument(parts.Node(static_cast<size_t>(tabs[i])));
            stored->get_arguments()->set_objectArgumentAssemblyTypeName(System::String::NewUtf8("NuvraEngine.GameObject, NuvraEngine"));
            button->get_onClick()->GetPersistentListeners()->AddListener(stored);
            // Called once the listener is in the list, as it would be after loading a stored
            // event. Before AddListener it would run without the new entry.
            button->get_onClick()->OnAfterDeserialize();
        }
        // The buttons' array is made here, but categoryTextIds is not: it must already exist with
        // room for kCategoryCount ids. Index 0 is the head in both, so the button "Category8" gets
        // kCategoryTexts[0].
        window.categoryButtons = System::ArrayOf<BagTabButton*>::New(BagWindow::kCategoryCount);
        for (int32_t i = 0; i < BagWindow::kCategoryCount; ++i)
        {
            window.categoryButtons->At(i) = BagTabOf(parts, categories[i]);
            window.categoryTextIds->At(i) = Layout::kCategoryTexts[i];
        }
        window.grid = BagPart<LoopScrollList>(parts, grid);
        window.countText = BagPart<UI::Text>(parts, count);
        // The same Text object as countText, not a second component, so whatever is done to one is
        // done to the other. countText has to be assigned first.
        window.detailBehaviour = window.countText;
        window.detailArea = parts.Node(static_cast<size_t>(area));
        window.emptyDetail = parts.Node(static_cast<size_t>(empty));
        window.detail = parts.Node(static_cast<size_t>(detail));
        // Pointers to the window's fields in exactly the order of markNames: index 5, for
        // instance, is "ReadyMarker" in both. A name added or moved in one list alone would put
        // the wrong object in a field, or read past the indexes, without a compile error.
        NuvraEngine::GameObject** marked[] = {&window.tabOneMarker, &window.panelA,      &window.panelB,
                                              &window.panelC,       &window.panelD,      &window.readyMarker,
                                              &window.panelE,       &window.mergeButton, &window.mergeMarker};
        for (size_t i = 0; i < std::size(marked); ++i)
            *marked[i] = parts.Node(static_cast<size_t>(marks[i]));
        window.cardFrame = parts.Rect(static_cast<size_t>(frame));
        window.cardBody = parts.Rect(static_cast<size_t>(body));
        window.cardAnchor = parts.Rect(static_cast<size_t>(anchor));
        window.actionPopup = parts.Node(static_cast<size_t>(popup));
        // The panel object has to be made before its four fields can be assigned below.
        window.popupUsePanel = Runtime::New<BagPopupPanel>();
        window.popupUsePanel->icon = BagPart<UI::Image>(parts, useIcon);
        window.popupUsePanel->title = BagPart<UI::Text>(parts, useTitle);
        window.popupUsePanel->detail = BagPart<UI::Text>(parts, useDetail);
        window.popupUsePanel->button = BagPart<UI::Button>(parts, useButton);
        // The card is obtained from the window and not made here, so GetCard must already answer
        // one when this setup runs.
        BindBagCard(window.GetCard(), card, parts);
    }));
    return prefab;
}

// The sprite's name must equal the one BagTabNode asks for, hence the shared constant. Of its 16
// by 16 pixels a border of 3 on every side leaves a 10 by 10 middle to stretch, so the rim keeps
// its thickness on tabs of different sizes.
std::vector<UISpriteSpec> BagSpriteSpecs()
{
    UISpriteSpec tab{Layout::kTabSprite, 16, 16};
    tab.border = Vector4f(3, 3, 3, 3);
    tab.fill = ColorRGBA32(Layout::kTabFill[0], Layout::kTabFill[1], Layout::kTabFill[2], 255);
    tab.edge = ColorRGBA32(Layout::kTabRim[0], Layout::kTabRim[1], Layout::kTabRim[2], 255);
    return {tab};
}

// Gathers the sprites and a freshly described prefab and hands both to BuildUIPrefabBundle.
// Nothing is checked here: the result and the error text are whatever that call gives.
std::vector<uint8_t> BuildBagPrefabBundle(const std::string& bundleName, std::string& error)
{
    UISpriteSet sprites;
    for (const UISpriteSpec& spec : BagSpriteSpecs())
        sprites.Add(spec);
    return BuildUIPrefabBundle(bundleName, sprites, {BagWindowPrefab()}, error);
}
