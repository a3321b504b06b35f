/*
 * Builds the prefab of the task points window in two steps: Layout() lists the widgets as rows,
 * and TaskPointsWindowPrefab() has them turned into nodes and then adjusts nodes it finds by name.
 * A row gives its parent by name and stands after it, while the parts of a task line point to each
 * other by index. Row order is also drawing order, so later rows cover earlier ones. Captions and
 * the bar's sprite are only ids and a name in the layout; TaskPointsTextRows() and
 * TaskPointsSpriteSpecs() supply what they stand for.
 */
#include "tools/windows/TaskPointsLayouts.h"

#include "engine/ui/Image.h"
#include "game/features/tasks/views/TaskPointsWindow.h"
#include "game/ui/TabGroup.h"
#include "game/ui/TaskRowView.h"
#include "platform/runtime/ClassOf.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/WindowLayouts.h"

#include <string>

// Named apart: the library's sources are compiled in batches.
namespace taskpointslayouts
{
using NuvraEngine::Vector2;
using L = TaskPointsLayout;
using W = TaskPointsWindow;

constexpr ColorRGBA32 kPanelTint{28, 32, 48, 255};
constexpr ColorRGBA32 kListTint{18, 20, 32, 255};
constexpr ColorRGBA32 kButtonTint{70, 90, 150, 255};
constexpr ColorRGBA32 kSlotTint{60, 52, 90, 255};
constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
constexpr ColorRGBA32 kLineColour{255, 255, 255, 255};
constexpr ColorRGBA32 kLineTint{40, 46, 72, 255};
constexpr ColorRGBA32 kDoneTint{40, 110, 60, 255};
// The task list's scroll view; its content, which holds the list, is renamed to the window's name.
constexpr const char* kTaskScrollName = "TaskScroll";

// The leading nullptr leaves the row without a window field, since this window looks its widgets
// up by child name. With an empty parent the centre is measured from the window's own centre.
LayoutField Text(const char* child, Vector2 centre, Vector2 size, int32_t fontSize, ColorRGBA32 colour, const char* parent = "")
{
    LayoutField row{nullptr, LayoutWidget::Text, child, centre, size};
    row.fontSize = fontSize;
    row.colour = colour;
    row.parent = parent;
    return row;
}

LayoutField Button(const std::string& child, Vector2 centre, Vector2 size, uint32_t caption, const char* parent = "",
                   ColorRGBA32 tint = kButtonTint)
{
    LayoutField row{nullptr, LayoutWidget::Button, child, centre, size};
    row.tint = tint;
    row.fontSize = 24;
    row.captionText = caption;
    row.parent = parent;
    return row;
}

LayoutField Image(const char* child, Vector2 centre, Vector2 size, ColorRGBA32 tint, const std::string& parent)
{
    LayoutField row{nullptr, LayoutWidget::Image, child, centre, size};
    row.tint = tint;
    row.parent = parent;
    return row;
}

// parent is an index into the list the part goes into, or -1 for a part that sits on the line
// itself.
LayoutLinePart LinePart(const char* name, int parent, LayoutWidget kind, Vector2 centre, Vector2 size, int32_t fontSize = 20)
{
    LayoutLinePart part{name, parent, kind, centre, size};
    part.fontSize = fontSize;
    part.colour = kLineColour;
    return part;
}

// A task line (the parts TaskRowView finds by name): its plate, the description on the left, the
// progress on the right, where the done mark stands instead once the task is done.
std::vector<LayoutLinePart> TaskLineParts()
{
    std::vector<LayoutLinePart> parts = {
        LinePart("Plate", -1, LayoutWidget::Image, {0.0f, 0.0f}, {430.0f, 58.0f}),
        LinePart("Description", -1, LayoutWidget::Text, {-55.0f, 0.0f}, {310.0f, 50.0f}, 20),
        LinePart("Progress", -1, LayoutWidget::Text, {160.0f, 0.0f}, {96.0f, 40.0f}, 22),
    };
    parts[0].tint = kLineTint;
    // The mark's index is taken before the mark is pushed: three parts are in the list, so done is
    // 3 and DoneLabel hangs from part 3. A part pushed between here and the mark would put the
    // label on the wrong parent.
    const int done = static_cast<int>(parts.size());
    LayoutLinePart mark = LinePart("Claimed", -1, LayoutWidget::Image, {160.0f, 0.0f}, {96.0f, 40.0f});
    mark.tint = kDoneTint;
    parts.push_back(mark);
    LayoutLinePart label = LinePart("DoneLabel", done, LayoutWidget::Text, {0.0f, 0.0f}, {96.0f, 40.0f}, 20);
    label.labelText = TaskPointsLayout::kDoneText;
    parts.push_back(label);
    return parts;
}

WindowLayout Layout()
{
    std::vector<LayoutField> rows;
    LayoutField panel{nullptr, LayoutWidget::Plate, "Panel", {0.0f, 0.0f}, {920.0f, 520.0f}};
    panel.tint = kPanelTint;
    rows.push_back(panel);
    // The labels: the heading, the list's and the rewards' headings and three lines of the points.
    rows.push_back(Text("Label1", {-300.0f, 228.0f}, {300.0f, 46.0f}, 32, kTitleColour));
    rows.push_back(Text("Label2", {-230.0f, 130.0f}, {420.0f, 32.0f}, 22, kTitleColour));
    rows.push_back(Text("Label3", {230.0f, 130.0f}, {420.0f, 32.0f}, 22, kTitleColour));
    rows.push_back(Text("Label4", {230.0f, 88.0f}, {420.0f, 28.0f}, 20, kLineColour));
    rows.push_back(Text("Label5", {230.0f, -178.0f}, {420.0f, 28.0f}, 18, kLineColour));
    rows.push_back(Text("Label6", {230.0f, -212.0f}, {420.0f, 28.0f}, 18, kLineColour));
    LayoutField tabs{nullptr, LayoutWidget::Node, W::kTabsName, {-230.0f, 178.0f}, {440.0f, 50.0f}};
    tabs.companion = Runtime::ClassOf<TabGroup>();
    rows.push_back(tabs);
    // kTabTexts has three entries and is read up to kTabCount, so the two must grow together.
    for (int32_t i = 0; i < W::kTabCount; ++i)
    {
        const std::string tab = "Tab" + std::to_string(i + 1);
        // Centres -145, 0 and 145 with a width of 140 leave 5 units between the tabs and keep all
        // three inside the 440 of their parent, from whose centre they are measured.
        rows.push_back(Button(tab, {-145.0f + 145.0f * static_cast<float>(i), 0.0f}, {140.0f, 46.0f}, L::kTabTexts[i], W::kTabsName));
        // The selected tab's mark, a bar along its foot, which the window shows on that tab only.
        LayoutField mark = Image(W::kTabSelectedName, {0.0f, -20.0f}, {140.0f, 6.0f}, kTitleColour, tab);
        // At y -20 with a height of 6 the bar reaches down to -23, the lower edge of the 46 high
        // tab.
        mark.hidden = true;
        rows.push_back(mark);
    }
    LayoutField list{nullptr, LayoutWidget::List, kTaskScrollName, {-230.0f, -75.0f}, {440.0f, 360.0f}};
    list.tint = kListTint;
    list.lineHeight = 64.0f;
    list.poolSize = 7;
    list.lineItem = Runtime::ClassOf<TaskRowView>();
    list.lineParts = TaskLineParts();
    rows.push_back(list);
    rows.push_back(Text(W::kPointsTextName, {230.0f, 48.0f}, {420.0f, 34.0f}, 26, kLineColour));
    LayoutField bar{nullptr, LayoutWidget::Image, W::kPointsBarName, {230.0f, 12.0f}, {400.0f, 20.0f}};
    bar.tint = ColorRGBA32(90, 190, 110, 255);
    // The fill cuts the sprite, so the name in kBarSprite has to be among the sprites the prefab
    // is made with.
    bar.filled = true;
    bar.sprite = L::kBarSprite;
    rows.push_back(bar);
    for (int32_t j = 0; j < W::kSlotCount; ++j)
    {
        const std::string slot = W::kSlotPrefix + std::to_string(j + 1);
        // Slots stand 110 apart and are 100 wide: four of them have their centres at 65, 175, 285
        // and 395, and the last ends at 445, inside the panel's edge at 460.
        const Vector2 centre{65.0f + 110.0f * static_cast<float>(j), -80.0f};
        LayoutField button = Button(slot, centre, {100.0f, 130.0f}, 0, "", kListTint);
        rows.push_back(button);
        // The glow is 84 wide against the icon's 72 and comes before it, so it shows as a rim of 6
        // units around the icon.
        rows.push_back(Image(W::kSlotGlowName, {0.0f, 18.0f}, {84.0f, 84.0f}, ColorRGBA32(230, 190, 80, 255), slot));
        rows.push_back(Image(W::kSlotIconName, {0.0f, 18.0f}, {72.0f, 72.0f}, kSlotTint, slot));
        rows.push_back(Text(W::kSlotRequiredName, {0.0f, -46.0f}, {96.0f, 28.0f}, 18, kLineColour, slot.c_str()));
        LayoutField ready{nullptr, LayoutWidget::Node, W::kSlotReadyName, {0.0f, 18.0f}, {84.0f, 30.0f}};
        ready.parent = slot;
        // Shown by the window for a slot that can be claimed.
        ready.hidden = true;
        rows.push_back(ready);
        LayoutField readyLabel = Text("ReadyLabel", {0.0f, 0.0f}, {84.0f, 30.0f}, 18, kTitleColour, W::kSlotReadyName);
        readyLabel.labelText = L::kReadyText;
        rows.push_back(readyLabel);
    }
    rows.push_back(Button(W::kHelpName, {250.0f, 228.0f}, {120.0f, 48.0f}, L::kHelpText));
    rows.push_back(Button(W::kCloseName, {390.0f, 228.0f}, {120.0f, 48.0f}, L::kCloseText));
    return WindowLayout{"UI109TaskPoints", Runtime::ClassOf<TaskPointsWindow>(), rows};
}
} // namespace taskpointslayouts

UIPrefabSpec TaskPointsWindowPrefab()
{
    // The scroll view's inner nodes exist only once the rows have been turned into a prefab, which
    // is why the list is renamed here and not in Layout().
    UIPrefabSpec prefab = WindowLayoutPrefab(taskpointslayouts::Layout());
    // The window finds its list by name: the scroll view's content, which carries it. A slot's
    // glow starts off: the window lights it for a slot that can be claimed.
    int scroll = -1;
    for (size_t i = 0; i < prefab.nodes.size(); ++i)
    {
        UINodeSpec& node = prefab.nodes[i];
        if (node.name == TaskPointsWindow::kSlotGlowName && !node.components.empty())
        {
            UIComponentSpec& glow = node.components.front();
            glow.setup = [laid = glow.setup](System::Object* made, const UIPrefabParts& parts) {
                laid(made, parts);
                if (auto* image = dynamic_cast<NuvraEngine::UI::Image*>(made))
                    image->set_enabled(false);
            };
        }
        else if (node.name == taskpointslayouts::kTaskScrollName)
            scroll = static_cast<int>(i);
        else if (scroll >= 0 && node.name == "Content" && node.parent >= 0 && prefab.nodes[static_cast<size_t>(node.parent)].parent == scroll)
        {
            // Content counts only when its grandparent is the scroll node, so a node of that name
            // elsewhere keeps it. scroll is -1 until that node has been met, which relies on
            // parents standing before their children in nodes.
            prefab.nodes[i].name = TaskPointsWindow::kTaskListName;
            break;
        }
    }
    return prefab;
}

std::vector<UISpriteSpec> TaskPointsSpriteSpecs()
{
    UISpriteSpec bar;
    bar.name = TaskPointsLayout::kBarSprite;
    bar.width = 16;
    bar.height = 16;
    return {bar};
}

std::vector<std::pair<uint32_t, std::u16string>> TaskPointsTextRows()
{
    using L = TaskPointsLayout;
    using W = TaskPointsWindow;
    // The label, points and required rows use ids the window defines; the others are ids that
    // Layout() puts on captions and labels, and a new one there needs its row here. Layout() gives
    // the six labels no text of their own.
    return {{W::kLabelTexts[0], u"Daily tasks"},
            {W::kLabelTexts[1], u"Finish tasks to earn points"},
            {W::kLabelTexts[2], u"Point rewards"},
            {W::kLabelTexts[3], u"Reach a slot's points to claim it"},
            {W::kLabelTexts[4], u"Points start again each day"},
            {W::kLabelTexts[5], u"Tap a slot to see its rewards"},
            {W::kPointsText, u"Points: %112&0%"},
            {W::kRequiredText, u"%112&0% pts"},
            {L::kTabTexts[0], u"Today"},
            {L::kTabTexts[1], u"Week"},
            {L::kTabTexts[2], u"Events"},
            {L::kHelpText, u"Help"},
            {L::kCloseText, u"Close"},
            {L::kReadyText, u"Ready!"},
            {L::kDoneText, u"Done"}};
}
