#include "tools/windows/PanelWindowLayouts.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/PersistentListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/achievements/views/AchievementPanel.h"
#include "game/features/achievements/views/PanelListItem.h"
#include "game/features/achievements/views/Window36.h"
#include "tools/windows/BenchListWindow.h"
#include "game/features/catalogue/views/TopicBookWindow.h"
#include "game/features/confirm/views/TimedActionWindow.h"
#include "game/features/guide/views/GuideWindow.h"
#include "game/features/joystick/views/JoystickWindow.h"
#include "game/features/timedentry/views/TimedEntryWindow.h"
#include "game/features/trackers/views/TaskTrackerWindow.h"
#include "game/features/common/views/ItemDisplay.h"
#include "game/features/unlocks/views/UnlockEntryLineCell.h"
#include "game/features/upgrade/views/Window59.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "tools/ui/UIPrefab.h"

#include <iterator>

// Named apart: the library's sources are compiled in batches.
namespace panellayouts
{
using NuvraEngine::Vector2;
using L = PanelWindowLayout;

constexpr ColorRGBA32 kPanelTint{30, 34, 52, 255};
constexpr ColorRGBA32 kListTint{22, 24, 38, 255};
constexpr ColorRGBA32 kButtonTint{70, 90, 150, 255};
constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
constexpr ColorRGBA32 kLineColour{255, 255, 255, 255};
constexpr ColorRGBA32 kValueColour{170, 220, 255, 255};
// A title line's plate: dark enough for the grey of a title not owned.
constexpr ColorRGBA32 kTitleLineTint{34, 38, 58, 255};

LayoutField Plate(const char* child, Vector2 centre, Vector2 size, ColorRGBA32 tint = kPanelTint)
{
    LayoutField row{nullptr, LayoutWidget::Image, child, centre, size};
    row.tint = tint;
    return row;
}

LayoutField Text(const char* field, const char* child, Vector2 centre, Vector2 size, ColorRGBA32 colour = kLineColour,
                 int32_t fontSize = 26)
{
    LayoutField row{field, LayoutWidget::Text, child, centre, size};
    row.fontSize = fontSize;
    row.colour = colour;
    return row;
}

LayoutField Label(const char* child, uint32_t text, Vector2 centre, Vector2 size, ColorRGBA32 colour = kLineColour)
{
    LayoutField row = Text(nullptr, child, centre, size, colour);
    row.labelText = text;
    return row;
}

LayoutField Under(LayoutField row, const char* parent)
{
    row.parent = parent;
    return row;
}

LayoutField Node(const char* field, const char* child, Vector2 centre, Vector2 size)
{
    return LayoutField{field, LayoutWidget::Node, child, centre, size};
}

LayoutField List(const char* field, const char* child, Vector2 centre, Vector2 size, Runtime::Class* lineItem = nullptr)
{
    LayoutField row{field, LayoutWidget::List, child, centre, size};
    row.tint = kListTint;
    row.lineHeight = 48.0f;
    row.poolSize = 7;
    row.lineItem = lineItem;
    return row;
}

WindowLayout TimedEntry()
{
    // The effects' cells, one a shown effect, down the content: each its plate, the effect's icon,
    // name over description and countdown; the action button stays hidden unless the entry
    // allows it. The cells start hidden: the window shows those it fills.
    LayoutField cells = Under(Node(nullptr, "Effect", {0.0f, 132.0f}, {680.0f, 60.0f}), "Content");
    cells.field = "cells";
    cells.cellCount = L::kEffectCells;
    cells.cellColumns = 1;
    cells.cellStep = {0.0f, 66.0f};
    cells.cellField = "root";
    cells.hidden = true;
    const auto part = [](const char* name, int parent, LayoutWidget kind, Vector2 centre, Vector2 size, const char* field) {
        return LayoutCellPart{name, parent, kind, centre, size, field};
    };
    LayoutCellPart plate = part("Plate", -1, LayoutWidget::Image, {0.0f, 0.0f}, {680.0f, 60.0f}, nullptr);
    plate.tint = kTitleLineTint;
    LayoutCellPart icon = part("Icon", -1, LayoutWidget::Image, {-305.0f, 0.0f}, {44.0f, 44.0f}, "icon");
    icon.sprite = BenchListLayout::kPanelSprite;
    LayoutCellPart name = part("Name", -1, LayoutWidget::Text, {-30.0f, 13.0f}, {480.0f, 30.0f}, "nameText");
    LayoutCellPart info = part("Info", -1, LayoutWidget::Text, {-30.0f, -15.0f}, {480.0f, 26.0f}, "infoText");
    info.fontSize = 18;
    info.colour = kValueColour;
    LayoutCellPart countdown = part("Countdown", -1, LayoutWidget::Text, {265.0f, 0.0f}, {130.0f, 32.0f}, "countdownText");
    countdown.colour = kTitleColour;
    LayoutCellPart action = part("Action", -1, LayoutWidget::Button, {265.0f, 0.0f}, {130.0f, 44.0f}, "actionButton");
    action.tint = kButtonTint;
    action.hidden = true;
    cells.cellParts = {plate, icon, name, info, countdown, action};
    // The empty note lies on its plate under the first cell: the first effect's cell covers it.
    return WindowLayout{"UI007TimedEntry",
                        Runtime::ClassOf<TimedEntryWindow>(),
                        {Plate("Panel", {0.0f, 0.0f}, {760.0f, 460.0f}),
                         Text("title", "Title", {0.0f, 190.0f}, {700.0f, 56.0f}, kTitleColour, 32),
                         Plate("EmptyPlate", {0.0f, 102.0f}, {680.0f, 60.0f}),
                         Under(Label("EmptyNote", L::kNoEffectsText, {0.0f, 0.0f}, {660.0f, 50.0f}), "EmptyPlate"),
                         Node("list", "List", {0.0f, -30.0f}, {700.0f, 340.0f}),
                         Under(Node("content", "Content", {0.0f, 0.0f}, {700.0f, 340.0f}), "List"),
                         cells}};
}

WindowLayout Achievement()
{
    WindowLayout layout{"UI036Achievement",
                        Runtime::ClassOf<Window36>(),
                        {Plate("Panel", {0.0f, 0.0f}, {880.0f, 500.0f}),
                         Text("titleText", "Title", {0.0f, 200.0f}, {440.0f, 56.0f}, kTitleColour, 34),
                         Node("firstPage", "FirstPage", {0.0f, -40.0f}, {900.0f, 400.0f}),
                         // The reached count belongs to the achievements page.
                         Under(Label("CountLabel", L::kReachedLabelText, {-130.0f, 170.0f}, {300.0f, 50.0f}), "FirstPage"),
                         Under(Text("countText", "Count", {110.0f, 170.0f}, {160.0f, 50.0f}, kValueColour, 30), "FirstPage")}};
    // The tab strip: two buttons either side of the title, each with its label (the window writes
    // it), its selected mark along its foot and its new mark.
    for (const char* tab : {Window36::kFirstTabName, Window36::kSecondTabName})
    {
        const float x = tab == Window36::kFirstTabName ? -L::kTabX : L::kTabX;
        // The window tints the tab in its selected or dimmed colour: over the dark plate sprite,
        // so that the label in the same colour reads on it.
        LayoutField button{nullptr, LayoutWidget::Button, tab, {x, 200.0f}, L::kTabSize};
        button.sprite = BenchListLayout::kPanelSprite;
        layout.fields.push_back(button);
        layout.fields.push_back(Under(Text(nullptr, "Label", {0.0f, 0.0f}, L::kTabSize, kLineColour, 26), tab));
        LayoutField mark = Under(Plate("Selected", {0.0f, -L::kTabSize.y / 2.0f + 3.0f}, {L::kTabSize.x, 6.0f}, kTitleColour), tab);
        layout.fields.push_back(mark);
        LayoutField fresh = Under(Plate("New", {L::kTabSize.x / 2.0f - 8.0f, L::kTabSize.y / 2.0f - 8.0f}, {12.0f, 12.0f},
                                        ColorRGBA32(230, 60, 60, 255)),
                                  tab);
        fresh.hidden = true;
        layout.fields.push_back(fresh);
    }
    // The titles page. It is active in the prefab, so that the caption of its toggle reads from
    // the text table as the window loads (texts under an inactive object keep their key); the
    // panel shows the page of the tab it opens and hides the other.
    LayoutField second = Node("secondPage", "SecondPage", {0.0f, -40.0f}, {900.0f, 400.0f});
    layout.fields.push_back(second);
    const auto onPage = [](LayoutField row) { return Under(std::move(row), "SecondPage"); };
    // On the left the title list (list3: a line a title, its name over its description, its two
    // bonuses on the right, the chosen line's bar at its left edge and the worn title's mark; a
    // tap on the line chooses it) over the owned-only toggle (its change calls OnOwnedOnlyToggle
    // with the toggle itself) and the owned count; on the right the worn title over its
    // display, the bonus summary and the equip button, each under its caption.
    LayoutField titles = List("list3", "TitleList", {-210.0f, 10.0f}, {420.0f, 300.0f}, Runtime::ClassOf<PanelListItem>());
    titles.lineHeight = L::kTitleLineHeight;
    titles.poolSize = 6;
    const Vector2 line{420.0f - 8.0f, L::kTitleLineHeight - 6.0f};
    titles.lineParts = {
        {"Pick", -1, LayoutWidget::Button, {0.0f, 0.0f}, line, 24, kLineColour, kTitleLineTint},
        {"Name", 0, LayoutWidget::Text, {-50.0f, 12.0f}, {line.x - 120.0f, 28.0f}, 22, kLineColour},
        {"About", 0, LayoutWidget::Text, {-50.0f, -14.0f}, {line.x - 120.0f, 22.0f}, 16, kLineColour},
        {"BonusA", 0, LayoutWidget::Text, {line.x / 2.0f - 60.0f, 12.0f}, {110.0f, 24.0f}, 16, kLineColour},
        {"BonusB", 0, LayoutWidget::Text, {line.x / 2.0f - 60.0f, -14.0f}, {110.0f, 24.0f}, 16, kLineColour},
        {"Chosen", 0, LayoutWidget::Image, {-line.x / 2.0f + 3.0f, 0.0f}, {6.0f, line.y}, 24, kLineColour, kTitleColour},
        {"Worn", 0, LayoutWidget::Image, {line.x / 2.0f - 8.0f, line.y / 2.0f - 8.0f}, {10.0f, 10.0f}, 24, kLineColour, kValueColour},
    };
    titles.lineWire = [](System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes) {
        auto* line = dynamic_cast<PanelListItem*>(item);
        if (line == nullptr || nodes.size() < 7)
            return;
        line->view.root = line->get_gameObject();
        line->view.buttonG = parts.Get<NuvraEngine::UI::Button>(nodes[0]);
        line->view.textA = parts.Get<NuvraEngine::UI::Text>(nodes[1]);
        line->view.textB = parts.Get<NuvraEngine::UI::Text>(nodes[2]);
        line->view.textJ = parts.Get<NuvraEngine::UI::Text>(nodes[3]);
        line->view.textK = parts.Get<NuvraEngine::UI::Text>(nodes[4]);
        line->view.markI = parts.Node(nodes[5]);
        line->view.markH = parts.Node(nodes[6]);
    };
    layout.fields.push_back(onPage(titles));
    LayoutField ownedOnly{"ownedOnlyToggle", LayoutWidget::Toggle, "OwnedOnly", {-300.0f, -175.0f}, {200.0f, 44.0f}};
    ownedOnly.tint = kButtonTint;
    ownedOnly.colour = kTitleColour;
    ownedOnly.fontSize = 22;
    ownedOnly.captionText = L::kOwnedOnlyText;
    ownedOnly.valueCall = "OnOwnedOnlyToggle";
    ownedOnly.callPassesControl = true;
    layout.fields.push_back(onPage(ownedOnly));
    layout.fields.push_back(onPage(Text("ownedCountText", "OwnedCount", {-90.0f, -175.0f}, {160.0f, 44.0f}, kValueColour, 26)));
    const float captionY[3] = {150.0f, -95.0f, 40.0f};
    for (int32_t i = 0; i < 3; ++i)
        layout.fields.push_back(onPage(Text(nullptr, AchievementPanel::kTitleCaptionNames[i], {220.0f, captionY[i]}, {380.0f, 40.0f},
                                            kTitleColour, 26)));
    layout.fields.push_back(onPage(Node(nullptr, AchievementPanel::kTitleDisplayName, {220.0f, 100.0f}, {380.0f, 50.0f})));
    layout.fields.push_back(Under(Node(nullptr, AchievementPanel::kNoTitleName, {0.0f, 0.0f}, {16.0f, 16.0f}),
                                  AchievementPanel::kTitleDisplayName));
    // The worn title's plate either side of its name, hidden until a title with a plate is worn
    // (the window puts the plate's sprite on both).
    for (int32_t i = 0; i < 2; ++i)
    {
        LayoutField plate = Under(Plate(AchievementPanel::kPlateNames[i], {i == 0 ? -170.0f : 170.0f, 0.0f}, {40.0f, 40.0f},
                                        ColorRGBA32(255, 255, 255, 255)),
                                  AchievementPanel::kTitleDisplayName);
        plate.hidden = true;
        layout.fields.push_back(plate);
    }
    layout.fields.push_back(onPage(Text("titleNameText", "TitleName", {220.0f, 100.0f}, {380.0f, 46.0f}, kLineColour, 28)));
    layout.fields.push_back(onPage(Text("bonusText", "Bonus", {220.0f, -10.0f}, {380.0f, 60.0f}, kLineColour, 22)));
    LayoutField equip{"equipButton", LayoutWidget::Button, "Equip", {220.0f, -150.0f}, {200.0f, 50.0f}};
    equip.tint = kButtonTint;
    equip.valueCall = "OnEquipTitle";
    layout.fields.push_back(onPage(equip));
    layout.fields.push_back(Under(Text(nullptr, "EquipLabel", {0.0f, 0.0f}, {200.0f, 50.0f}, kLineColour, 26), "Equip"));
    layout.values = [](System::Object* object) {
        auto* window = dynamic_cast<Window36*>(object);
        if (window == nullptr)
            return;
        // The window reads the strip as its two tab records; a tab's tap calls OnTabToggle with
        // the tab's own object, whose name tells the tabs apart.
        window->tabButtons = System::ArrayOf<WindowTabButton>::New(2);
        int32_t i = 0;
        for (const char* name : {Window36::kFirstTabName, Window36::kSecondTabName})
        {
            NuvraEngine::Transform* found = window->get_transform()->Find(System::String::NewUtf8(name));
            if (!NuvraEngine::Object::op_Implicit(found))
                continue;
            const auto child = [found](const char* part) -> NuvraEngine::GameObject* {
                NuvraEngine::Transform* at = found->Find(System::String::NewUtf8(part));
                return NuvraEngine::Object::op_Implicit(at) ? at->get_gameObject() : nullptr;
            };
            WindowTabButton& tab = window->tabButtons->At(i++);
            tab.background = found->get_gameObject()->GetComponent<NuvraEngine::UI::Image>();
            tab.selectedMark = child("Selected");
            tab.newMark = child("New");
            tab.label = child("Label") != nullptr ? child("Label")->GetComponent<NuvraEngine::UI::Text>() : nullptr;
            auto* button = found->get_gameObject()->GetComponent<NuvraEngine::UI::Button>();
            if (button == nullptr)
                continue;
            auto* stored = Runtime::New<NuvraEngine::Events::PersistentListener>();
            stored->Set(window, System::String::NewUtf8("OnTabToggle"), NuvraEngine::Events::ListenerArgumentMode::ObjectArgument);
            stored->get_arguments()->set_objectArgument(found->get_gameObject());
            stored->get_arguments()->set_objectArgumentAssemblyTypeName(System::String::NewUtf8("NuvraEngine.GameObject, NuvraEngine"));
            button->get_onClick()->GetPersistentListeners()->AddListener(stored);
            button->get_onClick()->OnAfterDeserialize();
        }
    };
    return layout;
}

WindowLayout TopicBook()
{
    LayoutField close{nullptr, LayoutWidget::Button, "Close", {350.0f, 205.0f}, {150.0f, 56.0f}};
    close.tint = kButtonTint;
    close.fontSize = 28;
    close.captionText = L::kCloseText;
    close.valueCall = "OnClose";
    LayoutField body = Text("body", "Body", {130.0f, -40.0f}, {520.0f, 340.0f});
    body.wraps = true;
    // Each line (a group or a topic) is a plate whose tap is its line's click, its label over it;
    // the selected topic's line shows its mark, a bar at the plate's left edge.
    LayoutField topics = List("list", "Topics", {-290.0f, -40.0f}, {260.0f, 380.0f}, Runtime::ClassOf<TopicBookRow>());
    LayoutLinePart plate{"Plate", -1, LayoutWidget::Button, {0.0f, 0.0f}, {252.0f, 42.0f}};
    plate.tint = kTitleLineTint;
    LayoutLinePart mark{BoardMenuRow::kMarkName, 0, LayoutWidget::Image, {-119.0f, 0.0f}, {8.0f, 34.0f}};
    mark.tint = kTitleColour;
    LayoutLinePart label{BoardMenuRow::kLabelName, 0, LayoutWidget::Text, {0.0f, 0.0f}, {220.0f, 40.0f}};
    label.fontSize = 22;
    label.colour = kLineColour;
    topics.lineParts = {plate, mark, label};
    topics.lineWire = [](System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes) {
        auto* line = dynamic_cast<BoardMenuRow*>(item);
        if (line == nullptr || nodes.size() < 3)
            return;
        line->button = parts.Get<NuvraEngine::UI::Button>(nodes[0]);
        line->mark = parts.Node(nodes[1]);
        line->label = parts.Get<NuvraEngine::UI::Text>(nodes[2]);
    };
    return WindowLayout{"UI057TopicBook",
                        Runtime::ClassOf<TopicBookWindow>(),
                        {Plate("Panel", {0.0f, -10.0f}, {880.0f, 500.0f}),
                         Label("TopicsLabel", L::kTopicsLabelText, {-290.0f, 190.0f}, {260.0f, 50.0f}, kTitleColour),
                         topics,
                         Text("title", "Title", {80.0f, 205.0f}, {400.0f, 56.0f}, kTitleColour, 32), body, close}};
}

// The parts of an upgrade line, in this order under the line.
enum UpgradeLinePart : size_t
{
    kUpgradePreview,
    kUpgradePreviewFrame,
    kUpgradePreviewIcon,
    kUpgradePreviewName,
    kUpgradePreviewCount,
    kUpgradeName,
    kUpgradeDescription,
    kUpgradeHolding,
    kUpgradeLocked,
    kUpgradeUnlocked,
    kUpgradeAction,
    kUpgradeCaption,
    kUpgradeLineParts,
};

// Hands an upgrade line's cell its widgets and its preview's item display.
void WireUpgradeLine(System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes)
{
    auto* cell = dynamic_cast<UnlockEntryLineCell*>(item);
    if (cell == nullptr || nodes.size() < kUpgradeLineParts)
        return;
    namespace UI = NuvraEngine::UI;
    auto* display = Runtime::New<ItemDisplay>();
    display->root = parts.Node(nodes[kUpgradePreview]);
    display->button = parts.Get<UI::Button>(nodes[kUpgradePreview]);
    display->gradeFrame = parts.Get<UI::Image>(nodes[kUpgradePreviewFrame]);
    display->icon = parts.Get<UI::Image>(nodes[kUpgradePreviewIcon]);
    display->name = parts.Get<UI::Text>(nodes[kUpgradePreviewName]);
    display->amount = parts.Get<UI::Text>(nodes[kUpgradePreviewCount]);
    cell->preview = display;
    cell->nameText = parts.Get<UI::Text>(nodes[kUpgradeName]);
    cell->descriptionText = parts.Get<UI::Text>(nodes[kUpgradeDescription]);
    cell->holdingText = parts.Get<UI::Text>(nodes[kUpgradeHolding]);
    cell->lockedMarker = parts.Get<UI::Image>(nodes[kUpgradeLocked]);
    cell->unlockedMarker = parts.Node(nodes[kUpgradeUnlocked]);
    cell->actionButton = parts.Get<UI::Button>(nodes[kUpgradeAction]);
    cell->captionText = parts.Get<UI::Text>(nodes[kUpgradeCaption]);
    cell->lineRoot = cell->get_gameObject();
}

WindowLayout SceneUpgrade()
{
    // A line an upgrade entry (UnlockEntryLineCell): the preview item on the left, the required
    // item's name over the entry's description, the holding over the locked mark, and on the
    // right the action button over the done mark.
    // Five lines fit: one of each state (done, enough stones, more to get, level too low, and short
    // with no way to get more: no button).
    LayoutField entries = List("entryList", "Entries", {0.0f, -72.0f}, {760.0f, 5.0f * L::kUpgradeLineHeight},
                               Runtime::ClassOf<UnlockEntryLineCell>());
    entries.lineHeight = L::kUpgradeLineHeight;
    entries.poolSize = 6;
    const ColorRGBA32 previewTint{96, 80, 56, 255};
    entries.lineParts = {
        {"Preview", -1, LayoutWidget::Button, {-325.0f, 0.0f}, {66.0f, 66.0f}, 24, kLineColour, previewTint},
        {"Frame", 0, LayoutWidget::Image, {0.0f, 0.0f}, {60.0f, 60.0f}, 24, kLineColour, previewTint},
        {"Icon", 0, LayoutWidget::Image, {0.0f, 7.0f}, {38.0f, 38.0f}, 24, kLineColour, ColorRGBA32(230, 200, 90, 255)},
        {"PreviewName", 0, LayoutWidget::Text, {0.0f, -21.0f}, {66.0f, 22.0f}, 14, kLineColour},
        {"Count", 0, LayoutWidget::Text, {22.0f, 22.0f}, {24.0f, 20.0f}, 13, kLineColour},
        {"Name", -1, LayoutWidget::Text, {-130.0f, 16.0f}, {280.0f, 32.0f}, 24, kLineColour},
        {"Description", -1, LayoutWidget::Text, {-130.0f, -17.0f}, {280.0f, 28.0f}, 18, kValueColour},
        {"Holding", -1, LayoutWidget::Text, {100.0f, 16.0f}, {150.0f, 30.0f}, 20, kLineColour},
        {"Locked", -1, LayoutWidget::Image, {100.0f, -17.0f}, {22.0f, 22.0f}, 24, kLineColour, ColorRGBA32(170, 60, 60, 255)},
        {"Done", -1, LayoutWidget::Image, {280.0f, 0.0f}, {160.0f, 54.0f}, 24, kLineColour, ColorRGBA32(60, 150, 80, 255)},
        {"Action", -1, LayoutWidget::Button, {280.0f, 0.0f}, {160.0f, 54.0f}, 24, kLineColour, kButtonTint},
        {"Caption", 10, LayoutWidget::Text, {0.0f, 0.0f}, {160.0f, 54.0f}, 19, kLineColour},
        {"DoneLabel", 9, LayoutWidget::Text, {0.0f, 0.0f}, {160.0f, 54.0f}, 22, ColorRGBA32(16, 32, 20, 255), {}, {}, L::kUpgradeDoneText},
    };
    entries.lineWire = &WireUpgradeLine;
    return WindowLayout{"UI059SceneUpgrades",
                        Runtime::ClassOf<Window59>(),
                        {Plate("Panel", {0.0f, 0.0f}, {880.0f, 500.0f}),
                         Text("title", "Title", {0.0f, 210.0f}, {760.0f, 56.0f}, kTitleColour, 32),
                         Node("subtitleGroup", "Subtitle", {0.0f, 170.0f}, {760.0f, 48.0f}),
                         Under(Text("subtitle", "SubtitleText", {0.0f, 0.0f}, {760.0f, 48.0f}), "Subtitle"),
                         Node("usageGroup", "Usage", {0.0f, 124.0f}, {760.0f, 48.0f}),
                         Under(Text("usageLine", "UsageLine", {0.0f, 0.0f}, {760.0f, 48.0f}, kValueColour), "Usage"),
                         entries}};
}

WindowLayout TimedAction()
{
    // The action's line over the bar its seconds fill, low on the screen.
    LayoutField bar{"bar", LayoutWidget::Slider, "Bar", {0.0f, -170.0f}, {520.0f, 28.0f}};
    bar.tint = kListTint;
    bar.colour = ColorRGBA32(90, 190, 110, 255);
    return WindowLayout{"UI054TimedAction",
                        Runtime::ClassOf<TimedActionWindow>(),
                        {Plate("Panel", {0.0f, -150.0f}, {600.0f, 110.0f}),
                         Text("label", "Line", {0.0f, -125.0f}, {560.0f, 44.0f}), bar}};
}

WindowLayout Guide()
{
    // The dark mask over the screen, the info panel with its text and picture, the pointer group
    // (the hand, the highlight frame, the hole picture and the tap area), the pointer's label,
    // the speech bubble and the figure's anchor; the window shows the parts its guide step asks.
    LayoutField mask{"mask", LayoutWidget::Node, "Mask", {0.0f, 0.0f}, {960.0f, 540.0f}};
    LayoutField maskPlate{"maskGraphic", LayoutWidget::Image, "MaskPlate", {0.0f, 0.0f}, {960.0f, 540.0f}};
    maskPlate.tint = ColorRGBA32(0, 0, 0, 150);
    maskPlate.parent = "Mask";
    LayoutField picture{"infoPicture", LayoutWidget::Image, "InfoPicture", {0.0f, 40.0f}, {320.0f, 180.0f}};
    picture.tint = kListTint;
    picture.parent = "InfoPanel";
    LayoutField hand{"handPointer", LayoutWidget::Image, "Hand", {0.0f, 0.0f}, {64.0f, 64.0f}};
    hand.tint = ColorRGBA32(240, 220, 180, 255);
    hand.parent = "Pointer";
    LayoutField frame{"highlightFrame", LayoutWidget::Image, "Highlight", {0.0f, 0.0f}, {140.0f, 90.0f}};
    frame.tint = ColorRGBA32(255, 220, 90, 160);
    frame.parent = "Pointer";
    LayoutField hole{"hole", LayoutWidget::RawImage, "Hole", {0.0f, 0.0f}, {140.0f, 90.0f}};
    hole.tint = ColorRGBA32(255, 255, 255, 255);
    hole.parent = "Pointer";
    LayoutField tap{"clickArea", LayoutWidget::Button, "TapArea", {0.0f, 0.0f}, {140.0f, 90.0f}};
    tap.tint = ColorRGBA32(0, 0, 0, 0);
    tap.parent = "Pointer";
    LayoutField bubbleFrame{"bubbleFrame", LayoutWidget::Image, "BubbleFrame", {0.0f, 0.0f}, {360.0f, 110.0f}};
    bubbleFrame.tint = kPanelTint;
    bubbleFrame.parent = "Bubble";
    return WindowLayout{"UI056Guide",
                        Runtime::ClassOf<GuideWindow>(),
                        {mask, maskPlate, Node("infoPanel", "InfoPanel", {0.0f, 0.0f}, {420.0f, 320.0f}),
                         Under(Plate("InfoPlate", {0.0f, 0.0f}, {420.0f, 320.0f}), "InfoPanel"), picture,
                         Under(Text("infoText", "InfoText", {0.0f, -100.0f}, {380.0f, 80.0f}), "InfoPanel"),
                         LayoutField{"pointerGroup", LayoutWidget::Rect, "Pointer", {0.0f, 0.0f}, {140.0f, 90.0f}}, frame, hole, tap,
                         hand, Node("pointerLabel", "PointerLabel", {0.0f, 80.0f}, {200.0f, 40.0f}),
                         LayoutField{"bubble", LayoutWidget::Rect, "Bubble", {200.0f, 150.0f}, {360.0f, 110.0f}}, bubbleFrame,
                         Under(Text("bubbleText", "BubbleText", {0.0f, 0.0f}, {330.0f, 90.0f}), "Bubble"),
                         LayoutField{"modelParent", LayoutWidget::Rect, "Figure", {-330.0f, -150.0f}, {160.0f, 200.0f}}}};
}

WindowLayout TaskTracker()
{
    // The tracker on the left of the screen: its header, the tracked task's title, name and
    // description over a plate that flashes, the walk line with its dots; the scene panel under it
    // (its info line, the help button with its mark and the rewards button) and the counter button
    // at the top left, each bound to its handler. The
    // two instance-scene parts start hidden, as the open world has them until the window's
    // refresh shows them inside an instance scene.
    LayoutField flash{"flashGraphic", LayoutWidget::Image, "Flash", {0.0f, 0.0f}, {300.0f, 170.0f}};
    flash.tint = kPanelTint;
    flash.parent = "Tracker";
    LayoutField sceneButton{"sceneButtonImage", LayoutWidget::Button, "SceneButton", {0.0f, -40.0f}, {200.0f, 44.0f}};
    sceneButton.tint = kButtonTint;
    sceneButton.parent = "ScenePanel";
    sceneButton.valueCall = "OnClickSceneButton";
    // Extra C: the special map's rewards.
    LayoutField sceneAction{"extraC", LayoutWidget::Button, "ExtraC", {0.0f, -70.0f}, {280.0f, 20.0f}};
    sceneAction.tint = kButtonTint;
    sceneAction.parent = "ScenePanel";
    sceneAction.valueCall = "OnClickSceneAction";
    LayoutField counter{"counterButton", LayoutWidget::Button, "Counter", {-380.0f, 210.0f}, {180.0f, 60.0f}};
    counter.tint = kButtonTint;
    counter.hidden = true;
    counter.valueCall = "OnClickCounter";
    LayoutField scenePanel = Node("scenePanelRoot", "ScenePanel", {-320.0f, -110.0f}, {300.0f, 110.0f});
    scenePanel.hidden = true;
    LayoutField counterIcon{"counterIcon", LayoutWidget::Image, "CounterIcon", {-65.0f, 0.0f}, {36.0f, 36.0f}};
    counterIcon.tint = kTitleColour;
    counterIcon.parent = "Counter";
    return WindowLayout{
        "UI051TaskTracker",
        Runtime::ClassOf<TaskTrackerWindow>(),
        {Node("trackerRoot", "Tracker", {-320.0f, 40.0f}, {300.0f, 170.0f}), flash,
         Under(Text("headerText", "Header", {0.0f, 65.0f}, {280.0f, 34.0f}, kTitleColour, 24), "Tracker"),
         Under(Text("titleText", "Title", {0.0f, 30.0f}, {280.0f, 30.0f}, kValueColour, 22), "Tracker"),
         Under(Text("taskNameText", "TaskName", {0.0f, -2.0f}, {280.0f, 30.0f}, kLineColour, 22), "Tracker"),
         Under(Text("taskDescText", "TaskDesc", {0.0f, -40.0f}, {280.0f, 44.0f}, kLineColour, 18), "Tracker"),
         Under(Node("walkIndicator", "Walk", {0.0f, -72.0f}, {280.0f, 26.0f}), "Tracker"),
         Under(Text("walkLabel", "WalkLabel", {-20.0f, 0.0f}, {200.0f, 26.0f}, kLineColour, 18), "Walk"),
         Under(Text("dotsText", "Dots", {110.0f, 0.0f}, {50.0f, 26.0f}, kLineColour, 18), "Walk"),
         scenePanel,
         Under(Text("sceneInfoText", "SceneInfo", {0.0f, 20.0f}, {280.0f, 36.0f}, kLineColour, 20), "ScenePanel"),
         Under(Node("sceneButtonRoot", "SceneButtonRoot", {0.0f, 0.0f}, {300.0f, 110.0f}), "ScenePanel"), sceneButton,
         Under(Text("sceneButtonText", "SceneButtonText", {0.0f, 0.0f}, {190.0f, 40.0f}, kLineColour, 20), "SceneButton"),
         Under(Node("sceneButtonMark", "SceneButtonMark", {90.0f, 15.0f}, {14.0f, 14.0f}), "SceneButton"),
         Under(Node("extraA", "ExtraA", {0.0f, -70.0f}, {280.0f, 20.0f}), "ScenePanel"),
         Under(Node("extraB", "ExtraB", {0.0f, -70.0f}, {280.0f, 20.0f}), "ScenePanel"),
         sceneAction, counter, counterIcon,
         Under(Text("counterText", "CounterValue", {40.0f, 10.0f}, {100.0f, 28.0f}, kLineColour, 20), "Counter"),
         Under(Text("counterNameText", "CounterName", {40.0f, -14.0f}, {100.0f, 24.0f}, kValueColour, 16), "Counter")}};
}

WindowLayout Joystick()
{
    // The pad takes the touches over the whole screen and draws nothing; the base and the thumb
    // come up where a finger goes down.
    LayoutField pad{"padArea", LayoutWidget::Plate, "Pad", {0.0f, 0.0f}, {960.0f, 540.0f}};
    pad.tint = ColorRGBA32(0, 0, 0, 0);
    LayoutField base{"padBase", LayoutWidget::Image, "Base", {-330.0f, -140.0f}, {120.0f, 120.0f}};
    base.tint = ColorRGBA32(60, 70, 100, 200);
    LayoutField thumb{"thumb", LayoutWidget::Image, "Thumb", {-330.0f, -140.0f}, {50.0f, 50.0f}};
    thumb.tint = ColorRGBA32(200, 210, 240, 230);
    return WindowLayout{"UI049Joystick", Runtime::ClassOf<JoystickWindow>(), {pad, base, thumb}};
}

std::vector<std::pair<uint32_t, std::u16string>> TextRows()
{
    return {{TimedEntryWindow::kTitleText, u"Active effects"},
            {Window36::kAchievementTitleText, u"Achievements"},
            {Window59::kUsageText, u"Upgrade level {0} of {1}"},
            {TaskTrackerWindow::kHeaderText, u"Current task"},
            {L::kReachedLabelText, u"Reached"},
            {L::kTopicsLabelText, u"Topics"},
            {L::kCloseText, u"Close"},
            {L::kNoEffectsText, u"No effect is running"},
            {AchievementPanel::kSecondTabText, u"Titles"},
            {AchievementPanel::kTitleCaptionTexts[0], u"Worn title"},
            {AchievementPanel::kTitleCaptionTexts[1], u"Equip"},
            {AchievementPanel::kTitleCaptionTexts[2], u"Bonuses"},
            {AchievementPanel::kNoTitleText, u"No title worn"},
            {AchievementPanel::kBonusFormatText, u"{0}"},
            {L::kOwnedOnlyText, u"Owned only"},
            {L::kTitleNameBase + 1, u"Road Warden"},
            {L::kTitleNameBase + 2, u"Tide Caller"},
            {L::kTitleNameBase + 3, u"Ember Crown"},
            {L::kTitleDescriptionBase + 1, u"Walked every road of the vale"},
            {L::kTitleDescriptionBase + 2, u"Answered the sea's call"},
            {L::kTitleDescriptionBase + 3, u"Kept the hearth fire alight"},
            {L::kUpgradeSceneTitleText, u"Harbour upgrades"},
            {L::kUpgradeCommonTitleText, u"Upgrades of every scene"},
            {L::kUpgradeDoneText, u"Done"},
            {L::kUpgradeDescriptionBase, u"Widens the market"},
            {L::kUpgradeDescriptionBase + 1, u"Raises the lighthouse"},
            {L::kUpgradeDescriptionBase + 2, u"Opens the deep dock"},
            {L::kUpgradeDescriptionBase + 3, u"Steadies every road"},
            {L::kUpgradeDescriptionBase + 4, u"Lights the quay"},
            {L::kUpgradeDescriptionBase + 5, u"Paves the old slip"},
            {L::kUpgradeItemNameBase, u"Hearth Stone"},
            {L::kUpgradeItemNameBase + 1, u"Banner"},
            {L::kUpgradeItemNameBase + 2, u"Lantern"},
            {UnlockEntryLineCell::kHoldingText, u"Held {0}"},
            {UnlockEntryLineCell::kLevelCaption, u"Level too low"},
            {UnlockEntryLineCell::kUnlockCaption, u"Upgrade"},
            {UnlockEntryLineCell::kGetMoreCaption, u"Get more"}};
}
} // namespace panellayouts

WindowLayout TimedEntryWindowLayout() { return panellayouts::TimedEntry(); }
WindowLayout AchievementWindowLayout() { return panellayouts::Achievement(); }
WindowLayout TopicBookWindowLayout() { return panellayouts::TopicBook(); }
WindowLayout SceneUpgradeWindowLayout() { return panellayouts::SceneUpgrade(); }
WindowLayout JoystickWindowLayout() { return panellayouts::Joystick(); }
WindowLayout TimedActionWindowLayout() { return panellayouts::TimedAction(); }
WindowLayout GuideWindowLayout() { return panellayouts::Guide(); }
WindowLayout TaskTrackerWindowLayout() { return panellayouts::TaskTracker(); }

std::vector<WindowLayout> PanelWindowLayouts()
{
    return {TimedEntryWindowLayout(), JoystickWindowLayout(),  TaskTrackerWindowLayout(), TimedActionWindowLayout(),
            GuideWindowLayout(),      TopicBookWindowLayout(), SceneUpgradeWindowLayout(), AchievementWindowLayout()};
}

std::vector<std::pair<uint32_t, std::u16string>> PanelWindowTextRows() { return panellayouts::TextRows(); }

std::vector<UpgradeEntryRow> SceneUpgradeDemoRows(uint16_t sceneKey)
{
    using L = PanelWindowLayout;
    struct Entry
    {
        uint16_t scene;
        uint16_t count;
        uint8_t getMore;
        uint8_t level;
    };
    const Entry entries[] = {{sceneKey, 2, 0, 0}, {sceneKey, 5, 1, 0}, {sceneKey, 5, 0, L::kUpgradeHighLevel}, {0, 1, 0, 0},
                             {sceneKey, 2, 0, 0}, {sceneKey, 3, 0, 0}};
    std::vector<UpgradeEntryRow> rows;
    for (size_t i = 0; i < std::size(entries); ++i)
    {
        const Entry& entry = entries[i];
        UpgradeEntryRow row{};
        row.entryId = static_cast<int16_t>(i + 1);
        row.sceneKey = entry.scene;
        row.sortKey = static_cast<uint8_t>(i + 1);
        row.titleTextId = entry.scene == 0 ? L::kUpgradeCommonTitleText : L::kUpgradeSceneTitleText;
        row.requiredItemId = L::kUpgradeStone;
        row.requiredCount = entry.count;
        row.value16 = L::kUpgradeDescriptionBase + static_cast<uint32_t>(i);
        row.value20 = L::kUpgradePreviewRows[i % 2];
        row.doneFlag = static_cast<uint16_t>(L::kUpgradeDoneFlag + i);
        row.value24[0] = entry.getMore;
        row.dialogValue = entry.level;
        row.levelSlot = 1;
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::vector<uint32_t>> AchievementTitleDemoRows()
{
    using L = PanelWindowLayout;
    // Colour codes 33, 51 and 66: the worn title's name in one of the three title colours.
    constexpr uint32_t kColourCodes[L::kDemoTitles] = {33, 51, 66};
    // Two bonuses a title (attribute kind, value): attack and health, defence alone, attack and
    // defence.
    constexpr uint32_t kBonuses[L::kDemoTitles][4] = {{9, 12, 6, 40}, {10, 8, 0, 0}, {9, 5, 10, 5}};
    // Plate kinds: the first two titles' plates (the head plate's title frames 1 and 2), the
    // third a name alone.
    constexpr uint32_t kPlates[L::kDemoTitles] = {1, 2, 0};
    std::vector<std::vector<uint32_t>> rows;
    for (uint32_t id = 1; id <= static_cast<uint32_t>(L::kDemoTitles); ++id)
    {
        const uint32_t* bonus = kBonuses[id - 1];
        rows.push_back({id, L::kTitleFlags[id - 1], kPlates[id - 1], bonus[0], bonus[1], bonus[2], bonus[3], kColourCodes[id - 1], 0});
    }
    return rows;
}

std::vector<std::vector<uint32_t>> AchievementTitleKindRows()
{
    using L = PanelWindowLayout;
    return {{static_cast<uint32_t>(AchievementPanel::kTitleNameKind), L::kTitleNameBase},
            {static_cast<uint32_t>(AchievementPanel::kTitleDescriptionKind), L::kTitleDescriptionBase}};
}

void RegisterPanelWindowClasses()
{
    RegisterTimedEntryClasses();
    RegisterWindow36Classes();
    RegisterJoystickClasses();
    RegisterTimedActionWindowClasses();
    RegisterGuideWindowClasses();
    RegisterTaskTrackerWindowClasses();
    RegisterTopicBookWindowClasses();
    RegisterWindow59Classes();
    RegisterUnlockEntryLineClasses();
}
