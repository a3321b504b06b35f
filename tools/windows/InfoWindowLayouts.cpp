/*
 * Builds the layouts of three windows as plain data: lists of LayoutField rows, each giving a
 * widget, its place and, where the window needs to reach it, the name of the window's field. Small
 * helper builders make the common rows, and the three window builders put these together with
 * their lists, whose lines also carry a wiring function. Labels and captions hold only text ids,
 * and the table at the end supplies the words for them. Field, parent and call names are strings,
 * so a renamed member or child must be changed here by hand too.
 */
#include "tools/windows/InfoWindowLayouts.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/common/views/ItemDisplay.h"
#include "game/features/common/views/ItemRewardCells.h"
#include "game/features/help/views/HelpTextWindow.h"
#include "game/features/help/views/StaticInfoWindow.h"
#include "game/features/timedrewards/views/TimedRewardWindow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "tools/ui/UIPrefab.h"

// Named apart: the library's sources are compiled in batches.
namespace infolayouts
{
using NuvraEngine::Vector2;
using L = InfoWindowLayout;

// Tints colour plates, lists and buttons, while the colours further down are for text. kPanelTint
// is the default of Plate and kLineColour that of Text and Label, so changing either alters every
// row that doesn't pass its own.
constexpr ColorRGBA32 kPanelTint{30, 34, 52, 255};
constexpr ColorRGBA32 kListTint{22, 24, 38, 255};
constexpr ColorRGBA32 kButtonTint{70, 90, 150, 255};
constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
constexpr ColorRGBA32 kLineColour{255, 255, 255, 255};
constexpr ColorRGBA32 kValueColour{170, 220, 255, 255};

// A null field name means that the row is decoration: no window member is named for it.
LayoutField Plate(const char* child, Vector2 centre, Vector2 size, ColorRGBA32 tint = kPanelTint)
{
    LayoutField row{nullptr, LayoutWidget::Image, child, centre, size};
    row.tint = tint;
    return row;
}

// Pass the window's field name when code fills the text, or null for fixed words, as Label does.
LayoutField Text(const char* field, const char* child, Vector2 centre, Vector2 size, ColorRGBA32 colour = kLineColour,
                 int32_t fontSize = 26)
{
    LayoutField row{field, LayoutWidget::Text, child, centre, size};
    row.fontSize = fontSize;
    row.colour = colour;
    return row;
}

// The words come from the table by id, so a new label needs its row in TextRows as well.
LayoutField Label(const char* child, uint32_t text, Vector2 centre, Vector2 size, ColorRGBA32 colour = kLineColour,
                  int32_t fontSize = 26)
{
    LayoutField row = Text(nullptr, child, centre, size, colour, fontSize);
    row.labelText = text;
    return row;
}

// Takes the row by value and hands back the changed copy, so it can wrap another builder inside an
// initializer list. The row's centre is then an offset from the parent: RunningLight at 0, 0 sits
// in the middle of RunningMark at -400, 210.
LayoutField Under(LayoutField row, const char* parent)
{
    row.parent = parent;
    return row;
}

// The tap is tied to a method by its name in `call`, not by a pointer.
LayoutField CallButton(const char* child, uint32_t caption, const char* call, Vector2 centre, Vector2 size = {220.0f, 60.0f})
{
    LayoutField row{nullptr, LayoutWidget::Button, child, centre, size};
    row.tint = kButtonTint;
    row.fontSize = 28;
    row.captionText = caption;
    row.valueCall = call;
    return row;
}

// A gained item's line: its display over the line's plate (the root), icon, name and amount.
void WireTimedRewardLine(System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes)
{
    // The indices follow the order of the list's lineParts: 0 the plate, 1 the icon, 2 the name, 3
    // the amount. Reordering the parts means changing these too. An item of another class, or
    // fewer than four nodes, leaves the line as it was.
    auto* line = dynamic_cast<TimedRewardLine*>(item);
    if (line == nullptr || nodes.size() < 4)
        return;
    // Each wired line gets a display of its own, so lines never share widgets.
    auto* display = Runtime::New<ItemDisplay>();
    display->root = parts.Node(nodes[0]);
    display->icon = parts.Get<NuvraEngine::UI::Image>(nodes[1]);
    display->name = parts.Get<NuvraEngine::UI::Text>(nodes[2]);
    display->amount = parts.Get<NuvraEngine::UI::Text>(nodes[3]);
    line->display = display;
}

WindowLayout TimedRewards()
{
    // The list row is filled in first, since it needs more members than the short form gives, and
    // joins the other fields further down.
    LayoutField rewards{"rewardList", LayoutWidget::List, "Rewards", {0.0f, -90.0f}, {700.0f, 180.0f}};
    rewards.tint = kListTint;
    // A height of 180 holds four whole lines of 44, with 4 units over.
    rewards.lineHeight = 44.0f;
    rewards.poolSize = 5;
    rewards.colour = ColorRGBA32(0, 0, 0, 0);
    rewards.lineItem = Runtime::ClassOf<TimedRewardLine>();
    // The number after a part's name is its parent's index in this same list, with -1 for the
    // line's root part. The others are placed from the plate's centre: the plate spans -340 to
    // 340, the icon -331 to -299, the name -290 to 170 and the amount 190 to 330, so none overlap.
    rewards.lineParts = {LayoutLinePart{"Item", -1, LayoutWidget::Image, {0.0f, 0.0f}, {680.0f, 40.0f}},
                         LayoutLinePart{"Icon", 0, LayoutWidget::Image, {-315.0f, 0.0f}, {32.0f, 32.0f}},
                         LayoutLinePart{"Name", 0, LayoutWidget::Text, {-60.0f, 0.0f}, {460.0f, 38.0f}, 24},
                         LayoutLinePart{"Amount", 0, LayoutWidget::Text, {260.0f, 0.0f}, {140.0f, 38.0f}, 24, kValueColour}};
    // Set after the list is assigned, as the short form above stops before the tint.
    rewards.lineParts[0].tint = kPanelTint;
    rewards.lineWire = &WireTimedRewardLine;
    std::vector<LayoutField> fields = {Plate("Panel", {0.0f, 0.0f}, {900.0f, 500.0f}),
                                       Text("stateText", "State", {0.0f, 210.0f}, {760.0f, 50.0f}, kTitleColour, 32),
                                       LayoutField{"runningObject", LayoutWidget::Node, "RunningMark", {-400.0f, 210.0f}, {40.0f, 40.0f}},
                                       Under(Plate("RunningLight", {0.0f, 0.0f}, {28.0f, 28.0f}, ColorRGBA32(60, 190, 90, 255)), "RunningMark"),
                                       Label("BoostLabel", L::kBoostLabelText, {-300.0f, 150.0f}, {200.0f, 44.0f}),
                                       Text("levelText", "Boost", {-150.0f, 150.0f}, {100.0f, 44.0f}, kValueColour),
                                       Label("TimeLabel", L::kTimeLabelText, {90.0f, 150.0f}, {220.0f, 44.0f}),
                                       Text("timeText", "Time", {290.0f, 150.0f}, {180.0f, 44.0f}, kValueColour),
                                       Text("stageText", "Stage", {0.0f, 95.0f}, {760.0f, 44.0f}),
                                       Label("TotalsLabel", L::kTotalsLabelText, {-340.0f, 40.0f}, {160.0f, 44.0f})};
    const char* totals[4][2] = {{"amountText1", "TotalA"}, {"amountText2", "TotalB"}, {"amountText3", "TotalC"}, {"amountText4", "TotalD"}};
    // The centres come out at -180, -30, 120 and 270. At 140 wide this leaves gaps of 10, and the
    // first box starts at -250, just right of the label that ends at -260.
    for (int i = 0; i < 4; ++i)
        fields.push_back(Text(totals[i][0], totals[i][1], {-180.0f + 150.0f * static_cast<float>(i), 40.0f}, {140.0f, 44.0f}, kValueColour));
    fields.push_back(rewards);
    // The empty note shares the list's centre, so it stands where the lines would be.
    fields.push_back(LayoutField{"emptyListObject", LayoutWidget::Node, "EmptyRewards", {0.0f, -90.0f}, {700.0f, 60.0f}});
    fields.push_back(Under(Label("EmptyNote", L::kEmptyRewardsText, {0.0f, 0.0f}, {660.0f, 50.0f}), "EmptyRewards"));
    fields.push_back(CallButton("Switch", L::kSwitchText, "OnToggleClick", {-260.0f, -210.0f}));
    fields.push_back(CallButton("BuyBoost", L::kBoostText, "OnActionClick", {0.0f, -210.0f}));
    fields.push_back(CallButton("Back", L::kBackText, "OnCloseClick", {260.0f, -210.0f}));
    return WindowLayout{"UI019TimedReward", Runtime::ClassOf<TimedRewardWindow>(), std::move(fields)};
}

// Only the extra group names a window field here; all the other rows are fixed.
WindowLayout StaticInfo()
{
    std::vector<LayoutField> fields = {Plate("Panel", {0.0f, 0.0f}, {900.0f, 500.0f}),
                                       Label("Title", L::kInfoTitleText, {0.0f, 205.0f}, {760.0f, 56.0f}, kTitleColour, 34)};
    // The bound equals the size of kInfoLineTexts. The lines Line1 to Line3 land at heights 140,
    // 80 and 20, and a fourth at -40 would run into the extra group, whose top edge is at -40.
    for (int i = 0; i < 3; ++i)
    {
        const std::string child = "Line" + std::to_string(i + 1);
        fields.push_back(Label(child.c_str(), L::kInfoLineTexts[i], {0.0f, 140.0f - 60.0f * static_cast<float>(i)}, {880.0f, 48.0f}));
    }
    fields.push_back(LayoutField{"extraObject", LayoutWidget::Node, "Extra", {0.0f, -70.0f}, {880.0f, 60.0f}});
    fields.push_back(Under(Label("ExtraNote", L::kInfoExtraText, {0.0f, 0.0f}, {860.0f, 48.0f}, kValueColour), "Extra"));
    fields.push_back(CallButton("Home", L::kHomeText, "OnHomeClick", {-150.0f, -200.0f}));
    fields.push_back(CallButton("Back", L::kBackText, "OnBackClick", {150.0f, -200.0f}));
    return WindowLayout{"UI020StaticInfo", Runtime::ClassOf<StaticInfoWindow>(), std::move(fields)};
}

WindowLayout HelpText()
{
    LayoutField topics{"topicList", LayoutWidget::List, "TopicList", {0.0f, -30.0f}, {260.0f, 300.0f}};
    topics.tint = kListTint;
    topics.lineHeight = 44.0f;
    topics.poolSize = 8;
    // Centres of rows in this group count from its own centre at -300, -30, so the list at 0, -30
    // lies at -300, -60 in the window.
    topics.parent = "Topics";
    // Each topic's line is a plate whose tap shows the topic, its heading over it.
    topics.lineItem = Runtime::ClassOf<HelpTopicRow>();
    // At 38 high in a line of 44, neighbouring plates stay 6 units apart.
    LayoutLinePart plate{"Plate", -1, LayoutWidget::Button, {0.0f, 0.0f}, {252.0f, 38.0f}};
    plate.tint = ColorRGBA32(44, 46, 62, 255);
    // The child's name is taken from the row class, so the layout and the class can't drift apart.
    LayoutLinePart heading{HelpTopicRow::kLabelName, 0, LayoutWidget::Text, {0.0f, 0.0f}, {236.0f, 36.0f}};
    heading.fontSize = 22;
    heading.colour = kLineColour;
    topics.lineParts = {plate, heading};
    // Same contract as the timed reward line: node 0 is the plate's button and node 1 the heading,
    // in lineParts order.
    topics.lineWire = [](System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes) {
        auto* line = dynamic_cast<HelpTopicRow*>(item);
        if (line == nullptr || nodes.size() < 2)
            return;
        line->button = parts.Get<NuvraEngine::UI::Button>(nodes[0]);
        line->label = parts.Get<NuvraEngine::UI::Text>(nodes[1]);
    };
    // The window's field is the image; its caption is a separate child row with a fixed text.
    LayoutField modeLabel{"modeLabel", LayoutWidget::Image, "TopicsLabel", {0.0f, 150.0f}, {200.0f, 40.0f}};
    modeLabel.tint = kButtonTint;
    modeLabel.parent = "Topics";
    LayoutField contents{"contentView", LayoutWidget::Scroll, "Content", {130.0f, -40.0f}, {500.0f, 330.0f}};
    contents.tint = kListTint;
    // The window moves the title within its bar and sizes the panel by its mode.
    return WindowLayout{"UI058HelpText",
                        Runtime::ClassOf<HelpTextWindow>(),
                        {LayoutField{"panelRect", LayoutWidget::Rect, "Panel", {0.0f, -20.0f}, {892.0f, 420.0f}},
                         Under(Plate("PanelPlate", {0.0f, 0.0f}, {892.0f, 420.0f}), "Panel"),
                         LayoutField{nullptr, LayoutWidget::Node, "TitleBar", {0.0f, 215.0f}, {892.0f, 60.0f}},
                         Under(LayoutField{"titleRect", LayoutWidget::Rect, "TitleBox", {0.0f, 4.0f}, {420.0f, 56.0f}}, "TitleBar"),
                         Under(Text("titleText", "Title", {0.0f, 0.0f}, {420.0f, 56.0f}, kTitleColour, 32), "TitleBox"),
                         LayoutField{"topicGroup", LayoutWidget::Node, "Topics", {-300.0f, -30.0f}, {280.0f, 380.0f}},
                         modeLabel,
                         Under(Label("TopicsLabelText", L::kTopicsLabelText, {0.0f, 0.0f}, {190.0f, 36.0f}), "TopicsLabel"),
                         topics,
                         contents,
                         CallButton("Close", L::kCloseText, "Close", {370.0f, 215.0f}, {140.0f, 52.0f})}};
}

std::vector<std::pair<uint32_t, std::u16string>> TextRows()
{
    // The first five ids belong to the window classes, the rest to InfoWindowLayout. The {0} is a
    // placeholder to be filled in when the line is shown, so keep it when rewording. The two
    // "Boost" rows have separate ids, one for the button and one for the label, and can be worded
    // apart.
    return {{TimedRewardWindow::kRunningText, u"The reward timer is running"},
            {TimedRewardWindow::kStoppedText, u"The reward timer is stopped"},
            {TimedRewardWindow::kStageText, u"Rewards from {0}"},
            {HelpTextWindow::kTextTitle, u"Help"},
            {HelpTextWindow::kTopicsTitle, u"Help topics"},
            {L::kTotalsLabelText, u"Totals"},
            {L::kEmptyRewardsText, u"No rewards gathered yet"},
            {L::kSwitchText, u"Start / stop"},
            {L::kBoostText, u"Boost"},
            {L::kBackText, u"Back"},
            {L::kHomeText, u"Home"},
            {L::kInfoTitleText, u"About the realm"},
            {L::kInfoLineTexts[0], u"Stages open as your level rises."},
            {L::kInfoLineTexts[1], u"Units grow stronger with training and gear."},
            {L::kInfoLineTexts[2], u"Guild members share their rewards each day."},
            {L::kInfoExtraText, u"Tap Home to return to the town."},
            {L::kBoostLabelText, u"Boost"},
            {L::kCloseText, u"Close"},
            {L::kTopicsLabelText, u"Topics"},
            {L::kTimeLabelText, u"Running for"},
            {L::kHelpSampleText, u"Win stages to earn stars; stars open the chests."}};
}
} // namespace infolayouts

WindowLayout TimedRewardWindowLayout() { return infolayouts::TimedRewards(); }
WindowLayout StaticInfoWindowLayout() { return infolayouts::StaticInfo(); }
WindowLayout HelpTextWindowLayout() { return infolayouts::HelpText(); }

std::vector<WindowLayout> InfoWindowLayouts()
{
    // Each call builds the layouts afresh, so a caller may change its copy freely.
    return {TimedRewardWindowLayout(), StaticInfoWindowLayout(), HelpTextWindowLayout()};
}

std::vector<std::pair<uint32_t, std::u16string>> InfoWindowTextRows() { return infolayouts::TextRows(); }

// Call this before building a layout, because the builders ask Runtime::ClassOf for the window and
// line classes as they run.
void RegisterInfoWindowClasses()
{
    RegisterTimedRewardWindowClasses();
    RegisterItemRewardCellClasses();
    RegisterHelpTextClasses();
}
