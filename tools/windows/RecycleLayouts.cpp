/*
 * Describes the recycle window as layout rows and makes a prefab of them. CellParts and TrayParts
 * list the widgets of one list line; WireCell and WireTray later receive the node indices of those
 * widgets and store the components in the line object. The two sides agree by position alone, so a
 * change to the order of the parts must be made in both. RecycleWindowPrefab then extends the
 * setups of the two named buttons with calls into the window.
 */
#include "tools/windows/RecycleLayouts.h"

#include "engine/scripting/api/events/PersistentListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/entries/views/RecycleWindow.h"
#include "game/features/entries/views/UnitRecyclePage.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tools/ui/UIPrefab.h"

#include <string>

namespace
{
// Named inside: the writer's sources are compiled together.
namespace recycle_layout
{
using RL = RecycleLayout;
using NuvraEngine::Vector2;
namespace UI = NuvraEngine::UI;

// The cell line's parts, in this order.
enum CellPart : size_t
{
    // These values index the nodes that WireCell receives, so they must match the list CellParts
    // returns, entry for entry.
    kCellToggle,
    kCellFrame,
    kCellIcon,
    kCellName,
    kCellLevel,
    kCellBadge,
    kCellMark,
    // Has to stay last: WireCell compares the node count with it to know that all the parts are
    // there.
    kCellDetail,
};

std::vector<LayoutLinePart> CellParts()
{
    // The fixed width of 260 around x = -30 spans -160 to 100, which ends just where the toggle
    // button begins (150 - 50 = 100).
    auto text = [](const char* name, Vector2 centre, float height, int32_t size) {
        LayoutLinePart part{name, -1, LayoutWidget::Text, centre, {260.0f, height}};
        part.fontSize = size;
        part.colour = RL::kLabelColour;
        return part;
    };
    LayoutLinePart toggle{"Toggle", -1, LayoutWidget::Button, {150.0f, 0.0f}, {100.0f, 44.0f}};
    toggle.tint = RL::kButtonTint;
    LayoutLinePart frame{"Frame", -1, LayoutWidget::Image, {-200.0f, 0.0f}, {50.0f, 50.0f}};
    frame.tint = ColorRGBA32(120, 90, 50, 255);
    // Shares the frame's centre and is 8 units smaller, so a 4-unit rim of the frame shows on each
    // side.
    LayoutLinePart icon{"Icon", -1, LayoutWidget::Image, {-200.0f, 0.0f}, {42.0f, 42.0f}};
    icon.tint = ColorRGBA32(60, 110, 150, 255);
    LayoutLinePart badge{"Badge", -1, LayoutWidget::Image, {-178.0f, -18.0f}, {16.0f, 16.0f}};
    LayoutLinePart mark{"Mark", -1, LayoutWidget::Image, {-222.0f, 18.0f}, {12.0f, 12.0f}};
    mark.tint = ColorRGBA32(220, 60, 60, 255);
    LayoutLinePart detail{"Detail", -1, LayoutWidget::Button, {218.0f, 0.0f}, {32.0f, 32.0f}};
    detail.tint = RL::kButtonTint;
    // Follows CellPart, not the order on screen: the toggle comes first here though it lies to the
    // right of the name.
    return {toggle, frame, icon, text("Name", {-30.0f, 12.0f}, 30.0f, RL::kLineFontSize),
            text("Level", {-30.0f, -16.0f}, 24.0f, 18), badge, mark, detail};
}

void WireCell(System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes)
{
    // A different item type, or fewer than eight nodes, leaves the line unwired rather than
    // reading past the end of nodes.
    auto* line = dynamic_cast<RecycleCellLine*>(item);
    if (line == nullptr || nodes.size() <= kCellDetail)
        return;
    RecycleCellWidgets& cell = line->cell;
    cell.nameText = parts.Get<UI::Text>(nodes[kCellName]);
    cell.levelText = parts.Get<UI::Text>(nodes[kCellLevel]);
    cell.unitIcon = parts.Get<UI::Image>(nodes[kCellIcon]);
    cell.toggleButton = parts.Get<UI::Button>(nodes[kCellToggle]);
    cell.detailButton = parts.Get<UI::Button>(nodes[kCellDetail]);
    cell.frameImage = parts.Get<UI::Image>(nodes[kCellFrame]);
    // Taken from the same node as toggleButton, so tinting the line colours the select button. The
    // button's node must therefore carry an Image as well.
    cell.tint = parts.Get<UI::Image>(nodes[kCellToggle]);
    cell.starImage = parts.Get<UI::Image>(nodes[kCellBadge]);
    // Takes the node itself where the lines above take a component, so the marker can be handled
    // as a whole object.
    cell.abilityMarker = parts.Node(nodes[kCellMark]);
    // The root is the line's own object and does not come from the list of parts.
    cell.cellRoot = line->get_gameObject();
}

// Each tray slot's parts (button, frame, icon, level, badge), five slots one after the other.
constexpr size_t kSlotParts = 5;

// Frame, icon and badge have the same names in every slot, so WireTray goes by position and not by
// name.
std::vector<LayoutLinePart> TrayParts()
{
    std::vector<LayoutLinePart> parts;
    for (int32_t i = 0; i < RecycleWindow::kTrayPerLine; ++i)
    {
        // The 2 centres five slots: i = 0 gives -172, i = 2 gives 0 and i = 4 gives 172. A
        // different kTrayPerLine needs a different offset. With a step of 86 and buttons 78 wide,
        // 8 units stay free between slots.
        const float x = (static_cast<float>(i) - 2.0f) * RL::kTraySlotStep;
        LayoutLinePart button{"Slot" + std::to_string(i), -1, LayoutWidget::Button, {x, 0.0f}, {78.0f, 78.0f}};
        button.tint = ColorRGBA32(50, 40, 30, 255);
        LayoutLinePart frame{"Frame", -1, LayoutWidget::Image, {x, 6.0f}, {60.0f, 60.0f}};
        frame.tint = ColorRGBA32(120, 90, 50, 255);
        LayoutLinePart icon{"Icon", -1, LayoutWidget::Image, {x, 6.0f}, {50.0f, 50.0f}};
        icon.tint = ColorRGBA32(60, 110, 150, 255);
        LayoutLinePart level{"Level" + std::to_string(i), -1, LayoutWidget::Text, {x, -30.0f}, {84.0f, 22.0f}};
        level.fontSize = 16;
        level.colour = RL::kLabelColour;
        LayoutLinePart badge{"Badge", -1, LayoutWidget::Image, {x + 28.0f, 28.0f}, {16.0f, 16.0f}};
        // This order gives the offsets 0 to 4 that WireTray adds to a slot's first index, and its
        // length must equal kSlotParts.
        for (LayoutLinePart part : {button, frame, icon, level, badge})
            parts.push_back(part);
    }
    return parts;
}

void WireTray(System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes)
{
    // The line must already own its slots array; wiring fills the entries but does not create the
    // array.
    auto* line = dynamic_cast<RecycleTrayLine*>(item);
    if (line == nullptr || line->slots == nullptr)
        return;
    for (int32_t i = 0; i < line->slots->GetLength(); ++i)
    {
        // Slot 3 starts at node 15, so its level text is node 18. The check below stops at the
        // first slot whose five nodes are not all present, and later slots stay as they were.
        const size_t at = static_cast<size_t>(i) * kSlotParts;
        if (at + kSlotParts > nodes.size())
            return;
        // A reference, so the assignments below write into the array's own entry.
        RecycleTraySlot& slot = line->slots->At(i);
        slot.slotButton = parts.Get<UI::Button>(nodes[at]);
        slot.slotBase = parts.Node(nodes[at]);
        slot.frameImage = parts.Get<UI::Image>(nodes[at + 1]);
        slot.unitIcon = parts.Get<UI::Image>(nodes[at + 2]);
        slot.levelText = parts.Get<UI::Text>(nodes[at + 3]);
        slot.starImage = parts.Get<UI::Image>(nodes[at + 4]);
    }
}
} // namespace recycle_layout
} // namespace

WindowLayout RecycleWindowLayout()
{
    using namespace recycle_layout;
    // An empty parent leaves the label directly on the window. The button labels name their button
    // and pass a zero centre, which puts them in its middle.
    const auto text = [](const char* field, const char* child, Vector2 centre, const char* parent = "") {
        LayoutField row{field, LayoutWidget::Text, child, centre, RL::kLabelSize};
        row.fontSize = RL::kFontSize;
        row.colour = RL::kLabelColour;
        row.parent = parent;
        return row;
    };
    // Names no window field; RecycleWindowPrefab finds these buttons again by their child names.
    const auto button = [](const char* child, Vector2 centre) {
        LayoutField row{nullptr, LayoutWidget::Button, child, centre, RL::kButtonSize};
        row.tint = RL::kButtonTint;
        return row;
    };
    const Vector2 none{0.0f, 0.0f};
    // One unit by one: the three button row nodes exist to fill the window's fields and take up
    // almost no room.
    const Vector2 dot{1.0f, 1.0f};
    LayoutField cells{"cellList", LayoutWidget::List, "CellList", RL::kCellListCentre, RL::kCellListSize};
    cells.lineHeight = RL::kCellLineHeight;
    cells.poolSize = 7;
    cells.lineItem = Runtime::ClassOf<RecycleCellLine>();
    cells.lineParts = CellParts();
    // Goes with lineParts above: the wiring function reads exactly the order that list sets up, so
    // the two are replaced together.
    cells.lineWire = &WireCell;
    cells.tint = ColorRGBA32(30, 24, 18, 255);
    LayoutField tray{"tray", LayoutWidget::List, "Tray", RL::kTrayCentre, RL::kTraySize};
    tray.lineHeight = RL::kTrayLineHeight;
    // Two lines of 88 fill 176 of the tray's 180 units, and the pool holds one more.
    tray.poolSize = 3;
    tray.lineItem = Runtime::ClassOf<RecycleTrayLine>();
    tray.lineParts = TrayParts();
    tray.lineWire = &WireTray;
    tray.tint = ColorRGBA32(30, 24, 18, 255);
    // Copies tray and cells, so both must be complete by this point; later changes to them would
    // not reach the layout.
    std::vector<LayoutField> fields = {
        LayoutField{"buttonObject1", LayoutWidget::Node, "ButtonRow1", none, dot},
        LayoutField{"buttonObject2", LayoutWidget::Node, "ButtonRow2", none, dot},
        text("titleText", "Title", RL::kTitleCentre),
        LayoutField{"buttonObject3", LayoutWidget::Node, "ButtonRow3", none, dot},
        text("title2Text", "Title2", RL::kTitle2Centre),
        button("ButtonA", RL::kButtonACentre),
        text("buttonAText", "ButtonALabel", none, "ButtonA"),
        button("ButtonB", RL::kButtonBCentre),
        text("buttonBText", "ButtonBLabel", none, "ButtonB"),
        text("title3Text", "Title3", RL::kTitle3Centre),
        text("totalBText", "TotalB", RL::kTotalBCentre),
        text("totalAText", "TotalA", RL::kTotalACentre),
        tray,
        cells,
        // Over the cell list, which it stands for while the list is empty.
        text("hintText", "Hint", RL::kHintCentre),
    };
    return WindowLayout{RecycleWindow::kName, Runtime::ClassOf<RecycleWindow>(), fields};
}

UIPrefabSpec RecycleWindowPrefab()
{
    UIPrefabSpec prefab = WindowLayoutPrefab(RecycleWindowLayout());
    // The first name must equal the child name given in RecycleWindowLayout. If it does not, no
    // node matches and that button gets no call, without any error.
    const std::pair<const char*, const char*> handlers[] = {{"ButtonA", "OnMaxUpgradeClick"}, {"ButtonB", "OnUpgradeClick"}};
    for (UINodeSpec& node : prefab.nodes)
        for (const auto& [name, handler] : handlers)
        {
            if (node.name != name)
                continue;
            for (UIComponentSpec& component : node.components)
            {
                // A button's node can hold other components too, and only the Button itself has a
                // click event to extend.
                if (component.klass != Runtime::ClassOf<NuvraEngine::UI::Button>())
                    continue;
                // Copied out before component.setup is overwritten, so that the new setup can
                // still run the old one first.
                const auto laid = component.setup;
                const std::string method = handler;
                component.setup = [laid, method](System::Object* object, const UIPrefabParts& parts) {
                    if (laid)
                        laid(object, parts);
                    auto* pressed = dynamic_cast<NuvraEngine::UI::Button*>(object);
                    // The window is looked up on node 0, the root, when the setup runs. If it or
                    // the button is missing, no call is added.
                    RecycleWindow* window = parts.Get<RecycleWindow>(0);
                    if (pressed == nullptr || window == nullptr)
                        return;
                    // The button's persistent call, as the game's prefab holds it.
                    auto* call = Runtime::New<NuvraEngine::Events::PersistentListener>();
                    // Bound by method name with no argument, so the handler must be callable
                    // without parameters.
                    call->Set(window, System::String::NewUtf8(method.c_str()), NuvraEngine::Events::ListenerArgumentMode::NoArgument);
                    pressed->get_onClick()->GetPersistentListeners()->AddListener(call);
                    pressed->get_onClick()->OnAfterDeserialize();
                };
            }
        }
    return prefab;
}

std::vector<std::pair<uint32_t, std::u16string>> RecycleTextRows()
{
    // The ids must be the ones the window asks for. Numbered braces are filled in at run time:
    // "Lv.{0}" with 12 reads "Lv.12".
    return {{21383, u"Recycle"},
            {21384, u"Your units"},
            {21385, u"Chosen"},
            {20349, u"Recycle"},
            {21386, u"Select all"},
            {21446, u"No units to recycle"},
            {UnitRecyclePage::kCellLevelText, u"Lv.{0} ({1})"},
            {UnitRecyclePage::kTrayLevelText, u"Lv.{0}"}};
}
