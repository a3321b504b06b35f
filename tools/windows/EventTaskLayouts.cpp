/*
 * Describes the event task window as data: a flat list of rows in which a row names its parent by
 * string, a text table for the ids those rows carry, and a set of demo records for the window to
 * show. The small builders fill single rows, and Layout strings them together into the window's
 * tree. The demo records are tied together by number: a definition's link id is a link row's key,
 * and a link item's reward id is a package id. Layout, text table and demo data share the ids of
 * EventTaskLayout, so a new id needs its row in EventTaskTextRows too.
 */
#include "tools/windows/EventTaskLayouts.h"

#include "game/data/DataMgr.h"
#include "game/data/records/ActivityDef.h"
#include "game/data/records/LinkRow.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/tables/ActivityTables.h"
#include "game/features/activities/ActivityData.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/tasks/views/EventTaskWindow.h"
#include "game/ui/TabGroup.h"
#include "game/ui/TaskRowView.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/GCHandle.h"

#include <iterator>
#include <string>
#include <vector>

// Named apart: the library's sources are compiled in batches.
namespace eventtasklayouts
{
using NuvraEngine::Vector2;
using L = EventTaskLayout;
using W = EventTaskWindow;

constexpr ColorRGBA32 kPanelTint{26, 30, 48, 255};
constexpr ColorRGBA32 kListTint{18, 20, 34, 255};
constexpr ColorRGBA32 kTabTint{62, 80, 140, 255};
constexpr ColorRGBA32 kSlotTint{60, 52, 90, 255};
constexpr ColorRGBA32 kHighlightTint{255, 210, 80, 255};
constexpr ColorRGBA32 kDotTint{230, 60, 60, 255};
constexpr ColorRGBA32 kLockTint{120, 120, 130, 255};
constexpr ColorRGBA32 kClaimTint{80, 170, 90, 255};
// Dark on the claim button's green.
constexpr ColorRGBA32 kClaimCaptionColour{16, 36, 18, 255};
constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
constexpr ColorRGBA32 kLineColour{255, 255, 255, 255};
constexpr ColorRGBA32 kValueColour{170, 220, 255, 255};

// The other row builders start from this one. A null field marks a piece that no window member
// holds, and an empty parent marks a row that hangs under no other row of the list.
LayoutField Row(const char* field, LayoutWidget kind, const std::string& child, Vector2 centre, Vector2 size, const std::string& parent)
{
    LayoutField row{field, kind, child, centre, size};
    row.parent = parent;
    return row;
}

// With label left at 0 the row carries no text id of its own, as for the countdown, the days and
// the later summary lines.
LayoutField Text(const char* field, const std::string& child, Vector2 centre, Vector2 size, int32_t fontSize, ColorRGBA32 colour,
                 const std::string& parent, uint32_t label = 0)
{
    LayoutField row = Row(field, LayoutWidget::Text, child, centre, size, parent);
    row.fontSize = fontSize;
    row.colour = colour;
    row.labelText = label;
    return row;
}

LayoutField Image(const std::string& child, Vector2 centre, Vector2 size, ColorRGBA32 tint, const std::string& parent)
{
    LayoutField row = Row(nullptr, LayoutWidget::Image, child, centre, size, parent);
    row.tint = tint;
    return row;
}

// Leaves callArgument alone: a caller whose method needs one sets it on the row right after
// pushing it. A caption of 0 is used where a separate Text row under the button carries the words.
LayoutField Button(const std::string& child, Vector2 centre, Vector2 size, uint32_t caption, const std::string& parent,
                   const char* call = nullptr, ColorRGBA32 tint = kTabTint)
{
    LayoutField row = Row(nullptr, LayoutWidget::Button, child, centre, size, parent);
    row.tint = tint;
    row.fontSize = 22;
    row.captionText = caption;
    row.valueCall = call;
    return row;
}

// The group is a plain node with TabGroup as its companion class. Its buttons are rows of their
// own that name this child as their parent.
LayoutField Tabs(const char* field, const char* child, Vector2 centre, Vector2 size, const std::string& parent)
{
    LayoutField row = Row(field, LayoutWidget::Node, child, centre, size, parent);
    row.companion = Runtime::ClassOf<TabGroup>();
    return row;
}

// Here the parent is an index into the same parts list, with -1 for the line itself, not a name as
// in Row. Inserting a part therefore shifts the indices of those after it.
LayoutLinePart Part(const char* name, int parent, LayoutWidget kind, Vector2 centre, Vector2 size, int32_t fontSize = 22,
                    ColorRGBA32 colour = kLineColour)
{
    LayoutLinePart part{name, parent, kind, centre, size};
    part.fontSize = fontSize;
    part.colour = colour;
    return part;
}

// The task rows: the description and progress on the left, two reward slots (icon and count),
// then the claim button with its caption (under the claimable mark) and the claimed mark on the
// right.
std::vector<LayoutLinePart> TaskRowParts()
{
    std::vector<LayoutLinePart> parts = {
        Part("Plate", -1, LayoutWidget::Image, {0.0f, 0.0f}, {640.0f, 70.0f}),
        Part("Description", -1, LayoutWidget::Text, {-110.0f, 14.0f}, {400.0f, 30.0f}, 22),
        Part("Progress", -1, LayoutWidget::Text, {-110.0f, -18.0f}, {400.0f, 26.0f}, 20, kValueColour),
    };
    // Reaches the plate by its place, so Plate has to stay the first part.
    parts[0].tint = ColorRGBA32(40, 46, 72, 255);
    for (int32_t k = 0; k < 2; ++k)
    {
        // Read before the frame is pushed, so it is the index the frame is about to get: 3 for the
        // first slot and 6 for the second. The icon and count use it as their parent.
        const int slot = static_cast<int>(parts.size());
        // The slots sit at x 130 and 200, spanning 100 to 160 and 170 to 230. The second ends
        // where the claimable mark begins (275 - 45 = 230), so a wider slot or a third one would
        // run into the mark.
        LayoutLinePart frame = Part("", -1, LayoutWidget::Image, {130.0f + 70.0f * static_cast<float>(k), 0.0f}, {60.0f, 60.0f});
        frame.name = "Reward" + std::to_string(k + 1);
        frame.tint = kSlotTint;
        parts.push_back(frame);
        parts.push_back(Part("Icon", slot, LayoutWidget::Image, {0.0f, 6.0f}, {44.0f, 44.0f}));
        parts.push_back(Part("Count", slot, LayoutWidget::Text, {0.0f, -20.0f}, {60.0f, 20.0f}, 16));
    }
    // Index 9 after the three texts and plate parts and two slots of three; like slot, it must be
    // taken before the mark is pushed.
    const int claimable = static_cast<int>(parts.size());
    LayoutLinePart mark = Part("Claimable", -1, LayoutWidget::Image, {275.0f, 0.0f}, {90.0f, 52.0f});
    mark.tint = kHighlightTint;
    parts.push_back(mark);
    // Placed relative to the mark, hence the zero centre. At 84 x 46 inside 90 x 52 it leaves 3
    // units of the highlight colour around the button.
    LayoutLinePart claim = Part("Claim", claimable, LayoutWidget::Button, {0.0f, 0.0f}, {84.0f, 46.0f});
    claim.tint = kClaimTint;
    const int claimButton = static_cast<int>(parts.size());
    parts.push_back(claim);
    LayoutLinePart caption = Part("Caption", claimButton, LayoutWidget::Text, {0.0f, 0.0f}, {80.0f, 40.0f}, 20, kClaimCaptionColour);
    caption.labelText = static_cast<uint32_t>(W::kClaimLabelText);
    parts.push_back(caption);
    // Shares the centre of the claimable mark but hangs on the line itself, so the two marks can
    // be switched independently.
    LayoutLinePart claimed = Part("Claimed", -1, LayoutWidget::Image, {275.0f, 0.0f}, {40.0f, 40.0f});
    claimed.tint = kClaimTint;
    parts.push_back(claimed);
    return parts;
}

// Rows are pushed parent first, then children. Heights are measured from the centre of a 520 high
// panel: the header takes y 201 to 251, the day bar 140 to 196, and the content reaches down to
// -258, 2 units above the panel's lower edge.
WindowLayout Layout()
{
    std::vector<LayoutField> rows;
    LayoutField panel = Row(nullptr, LayoutWidget::Plate, "Panel", {0.0f, 0.0f}, {920.0f, 520.0f}, "");
    panel.tint = kPanelTint;
    rows.push_back(panel);
    // The header: the countdown and the whole days left.
    rows.push_back(Row(nullptr, LayoutWidget::Node, "Header", {0.0f, 226.0f}, {900.0f, 50.0f}, ""));
    // One of two nodes called Inner; the other is under SummaryPage. The rows below name just
    // "Inner" as parent, so their place in the list is what tells the two apart: the header's
    // texts must stay ahead of the second Inner.
    rows.push_back(Row(nullptr, LayoutWidget::Node, "Inner", {0.0f, 0.0f}, {900.0f, 50.0f}, "Header"));
    rows.push_back(Text("countdownText", "Countdown", {-220.0f, 0.0f}, {400.0f, 40.0f}, 26, kTitleColour, "Inner"));
    rows.push_back(Text("daysText", "Days", {250.0f, 0.0f}, {60.0f, 40.0f}, 26, kTitleColour, "Inner"));
    rows.push_back(Text(nullptr, "DaysLabel", {360.0f, 0.0f}, {160.0f, 40.0f}, 22, kLineColour, "Inner", L::kDaysLeftText));
    // The day tabs, the last the summary; the first day has no lock.
    rows.push_back(Row(nullptr, LayoutWidget::Node, "DayBar", {0.0f, 168.0f}, {900.0f, 56.0f}, ""));
    rows.push_back(Tabs("dayTabs", "Tabs", {0.0f, 0.0f}, {900.0f, 56.0f}, "DayBar"));
    // Centres run from -375 to 375 in steps of 150. With 140 wide buttons that leaves gaps of 10
    // and outer edges at 445, inside the bar's 450; a seventh tab would need a new step.
    for (int32_t i = 0; i < L::kDayTabCount; ++i)
    {
        const std::string tab = "Day" + std::to_string(i);
        // A tap on an open day selects it (the window's SelectDay with the tab's place).
        rows.push_back(Button(tab, {-375.0f + 150.0f * static_cast<float>(i), 0.0f}, {140.0f, 50.0f}, L::kDayTexts[i], "Tabs", "SelectDay"));
        // Has to follow the button's push directly, since back() would be the highlight after the
        // next one. Day0 passes 0 and the summary tab passes 5.
        rows.back().callArgument = i;
        // Lies right under the button: the button's lower edge is at -25 and the strip covers -31
        // to -25.
        rows.push_back(Image(W::kHighlightName, {0.0f, -28.0f}, {140.0f, 6.0f}, kHighlightTint, tab));
        rows.push_back(Image(W::kDotName, {60.0f, 17.0f}, {12.0f, 12.0f}, kDotTint, tab));
        // Day1 to Day5 get a lock, which includes the summary tab.
        if (i > 0)
            rows.push_back(Image(W::kLockName, {-58.0f, 16.0f}, {14.0f, 14.0f}, kLockTint, tab));
    }
    // Both pages fill this area at the same centre, so they lie on top of each other. The layout
    // itself does not choose which one shows; the window holds them in taskPage and summaryPage.
    rows.push_back(Row(nullptr, LayoutWidget::Node, "Content", {0.0f, -58.0f}, {900.0f, 400.0f}, ""));
    // The task page: the page tabs down the left, the page's tasks beside them.
    rows.push_back(Row("taskPage", LayoutWidget::Node, "TaskPage", {0.0f, 0.0f}, {900.0f, 400.0f}, "Content"));
    rows.push_back(Tabs("pageTabs", "PageTabs", {-340.0f, 60.0f}, {200.0f, 260.0f}, "TaskPage"));
    for (int32_t k = 0; k < L::kPageTabCount; ++k)
    {
        const std::string tab = "Page" + std::to_string(k);
        // The tabs stand at y 90, 10 and -70, 16 units apart. The caption is 0 because the label
        // is a Text child under the name TabGroup defines, and it has no fixed text id since the
        // page names come with the grid's data.
        rows.push_back(Button(tab, {0.0f, 90.0f - 80.0f * static_cast<float>(k)}, {196.0f, 64.0f}, 0, "PageTabs", "SelectPage"));
        rows.back().callArgument = k;
        rows.push_back(Text(nullptr, TabGroup::kLabelName, {0.0f, 0.0f}, {180.0f, 56.0f}, 22, kLineColour, tab));
        rows.push_back(Image(W::kDotName, {88.0f, 22.0f}, {12.0f, 12.0f}, kDotTint, tab));
    }
    LayoutField list = Row("taskList", LayoutWidget::List, "TaskList", {110.0f, 0.0f}, {660.0f, 390.0f}, "TaskPage");
    list.tint = kListTint;
    // The plate of a line is 70 high, so 78 leaves a gap of 8 between tasks.
    list.lineHeight = 78.0f;
    // The list is 390 high and shows five lines of 78 at rest. Scrolled part way it shows parts of
    // six, so a taller list or a lower line needs a larger pool.
    list.poolSize = 6;
    list.lineItem = Runtime::ClassOf<TaskRowView>();
    list.lineParts = TaskRowParts();
    rows.push_back(list);
    // The summary page: its lines (the first two our own labels, the rest the window's), the
    // final reward's slot and the claim.
    rows.push_back(Row("summaryPage", LayoutWidget::Node, "SummaryPage", {0.0f, 0.0f}, {900.0f, 400.0f}, "Content"));
    // From here on "Inner" means this node.
    rows.push_back(Row(nullptr, LayoutWidget::Node, "Inner", {0.0f, 0.0f}, {900.0f, 400.0f}, "SummaryPage"));
    rows.push_back(Text(nullptr, "Summary1", {-200.0f, 170.0f}, {440.0f, 40.0f}, 28, kTitleColour, "Inner", L::kSummaryTitleText));
    rows.push_back(Text(nullptr, "Summary2", {-200.0f, 125.0f}, {440.0f, 30.0f}, 20, kLineColour, "Inner", L::kSummaryNoteText));
    // Names count from 1, so the offset uses i - 1: Summary3 is at y 50, Summary4 at 0, and the
    // seventh line at -150. The third is coloured as a title.
    for (int32_t i = 3; i <= W::kSummaryTextCount; ++i)
        rows.push_back(Text(nullptr, "Summary" + std::to_string(i), {-200.0f, 150.0f - 50.0f * static_cast<float>(i - 1)}, {440.0f, 34.0f},
                            22, i == 3 ? kTitleColour : kLineColour, "Inner"));
    rows.push_back(Button(W::kFinalSlotName, {260.0f, 80.0f}, {200.0f, 200.0f}, 0, "Inner", "OnFinalRewardTap", kSlotTint));
    // Pushed ahead of the icon and 20 units larger, so it leaves a rim of 10 around it.
    rows.push_back(Image("Frame", {0.0f, 20.0f}, {120.0f, 120.0f}, ColorRGBA32(90, 96, 130, 255), W::kFinalSlotName));
    rows.push_back(Image("Icon", {0.0f, 20.0f}, {100.0f, 100.0f}, kSlotTint, W::kFinalSlotName));
    rows.push_back(Text(nullptr, "Count", {30.0f, -30.0f}, {80.0f, 24.0f}, 18, kLineColour, W::kFinalSlotName));
    rows.push_back(Text(nullptr, "Name", {0.0f, -72.0f}, {190.0f, 30.0f}, 20, kTitleColour, W::kFinalSlotName, L::kFinalRewardText));
    rows.push_back(Image("Mark", {80.0f, 80.0f}, {14.0f, 14.0f}, kDotTint, W::kFinalSlotName));
    // Hangs on SummaryPage itself and not on its Inner, unlike the rest of the page, so its path
    // has one step less. It is built as a tab group though it holds a single button.
    rows.push_back(Tabs("claimGroup", "ClaimGroup", {260.0f, -120.0f}, {200.0f, 60.0f}, "SummaryPage"));
    rows.push_back(Button("Claim", {0.0f, 0.0f}, {190.0f, 56.0f}, static_cast<uint32_t>(W::kClaimLabelText), "ClaimGroup",
                          "OnFinalRewardClaim", kClaimTint));
    // The prefab is named by the window id (UI090), the window itself by its own name.
    return WindowLayout{"UI090EventTask", Runtime::ClassOf<EventTaskWindow>(), rows};
}
} // namespace eventtasklayouts

WindowLayout EventTaskWindowLayout()
{
    return eventtasklayouts::Layout();
}

// Some ids share their wording, such as the current and next target or the two "Final reward"
// rows, so changing one leaves the other as it was. The page labels and task texts are used by the
// demo's link rows, not by Layout.
std::vector<std::pair<uint32_t, std::u16string>> EventTaskTextRows()
{
    using L = EventTaskLayout;
    using W = EventTaskWindow;
    return {{L::kDayTexts[0], u"Day 1"},
            {L::kDayTexts[1], u"Day 2"},
            {L::kDayTexts[2], u"Day 3"},
            {L::kDayTexts[3], u"Day 4"},
            {L::kDayTexts[4], u"Day 5"},
            {L::kDayTexts[5], u"Summary"},
            {L::kDaysLeftText, u"days left"},
            {L::kSummaryTitleText, u"Event progress"},
            {L::kSummaryNoteText, u"Clear stages to earn the final reward"},
            {L::kFinalRewardText, u"Final reward"},
            {L::kPageLabelTexts[0], u"Warm-up"},
            {L::kPageLabelTexts[1], u"Challenge"},
            {L::kPageLabelTexts[2], u"Expert"},
            {L::kLevelTaskText, u"Reach level %112&0%"},
            {L::kStageTaskText, u"Earn %112&0% event points"},
            {static_cast<uint32_t>(W::kCountdownText), u"Ends in "},
            {static_cast<uint32_t>(W::kProgressText), u"%112&0%/%112&1%"},
            {static_cast<uint32_t>(W::kOverallText), u"Points %112&0%/%112&1%"},
            {static_cast<uint32_t>(W::kCurrentRewardText), u"Current stage reward: "},
            {static_cast<uint32_t>(W::kNextRewardText), u"Next stage reward: "},
            {static_cast<uint32_t>(W::kRewardAmountText), u"%112&0%"},
            {static_cast<uint32_t>(W::kCurrentTargetText), u"Reached at %112&0% points"},
            {static_cast<uint32_t>(W::kNextTargetText), u"Reached at %112&0% points"},
            {static_cast<uint32_t>(W::kClaimTitleText), u"Final reward"},
            {static_cast<uint32_t>(W::kClaimText), u"Claim the event's final reward?"},
            {static_cast<uint32_t>(W::kClaimLabelText), u"Claim"}};
}

// Fills the definitions, link rows and reward packages first, then makes the entry that relies on
// them. A repeated call stores the records anew and lets go of the entry the previous call
// returned.
ActivityEntry* StoreEventTaskDemoGrid()
{
    using L = EventTaskLayout;
    // The definitions: grid 22's stage rule (counter 7, the final claim from day 5, five days
    // long, the days' rules 23 to 27), then each day's rule: level tasks in its three columns.
    constexpr int32_t kRules = 1 + EventTaskWindow::kDayCount;
    auto* defs = System::ArrayOf<ActivityDef>::New(kRules);
    for (int32_t i = 0; i < kRules; ++i)
    {
        ActivityDef& def = defs->At(i);
        def.Init(0);
        def.key = static_cast<uint8_t>(i + 1);
        // Gives ids 22 to 27. The last five amounts of the stage rule list 23 to 27, so both must
        // change together.
        def.id = static_cast<uint16_t>(22 + i);
        // Must equal the key given to link row i further down, 9080 to 9085.
        def.linkId = static_cast<uint16_t>(9080 + i);
        // Both lists have eight values, written by index into the array that def already has after
        // Init, so that array must hold at least eight.
        const std::vector<uint32_t> amounts =
            i == 0 ? std::vector<uint32_t>{7, 5, 5, 23, 24, 25, 26, 27} : std::vector<uint32_t>{6, 0, 0, 6, 0, 0, 6, 0};
        for (size_t a = 0; a < amounts.size(); ++a)
            def.amounts->At(static_cast<int32_t>(a)) = amounts[a];
    }
    ActivityTables::get_Instance()->StoreActivityDefs(defs);
    // The link rows: the stage rule's own stages (50, 100, 150 points), then each day's tiers:
    // four level tasks on the first page, two on the second, one on the third, and the pages'
    // labels on tiers 9, 19 and 30.
    auto* rows = System::ArrayOf<LinkRow>::New(kRules);
    for (int32_t i = 0; i < kRules; ++i)
    {
        std::vector<LinkItem> items;
        if (i == 0)
            for (uint32_t s = 1; s <= 3; ++s)
                items.push_back(LinkItem{50 * s, L::kStageTaskText, static_cast<uint16_t>(9100 + s), static_cast<uint16_t>(0)});
        else
        {
            // Makes index 30, the last label's tier, valid. Tiers not written below keep the
            // item's default values.
            items.resize(31);
            // Raises the levels by 5 a day. Day 1 asks for 5, 10, 15 and 20, then 35 and 45, then
            // 65; day 5 asks for 25 to 40, then 55 and 65, then 85.
            const uint32_t base = static_cast<uint32_t>(5 * i);
            for (int32_t t = 0; t < 4; ++t)
                items[static_cast<size_t>(t)] = LinkItem{base + 5u * static_cast<uint32_t>(t), L::kLevelTaskText, 9110, 0};
            for (int32_t t = 0; t < 2; ++t)
                items[static_cast<size_t>(10 + t)] = LinkItem{base + 30u + 10u * static_cast<uint32_t>(t), L::kLevelTaskText, 9111, 0};
            items[20] = LinkItem{base + 60u, L::kLevelTaskText, 9112, 0};
            items[9].captionText = L::kPageLabelTexts[0];
            items[19].captionText = L::kPageLabelTexts[1];
            items[30].captionText = L::kPageLabelTexts[2];
        }
        rows->At(i).key = static_cast<uint16_t>(9080 + i);
        rows->At(i).items = System::ArrayOf<LinkItem>::New(static_cast<int32_t>(items.size()));
        for (size_t j = 0; j < items.size(); ++j)
            rows->At(i).items->At(static_cast<int32_t>(j)) = items[j];
    }
    ActivityTables::get_Instance()->StoreLinkRows(rows);
    // The reward packages the stages and the tasks name, in the reward table: each stage's
    // reward (the summary shows its first entry's amount), two items for each task of the first
    // page, one for the second page's, two for the third page's.
    struct Package
    {
        uint16_t id;
        std::vector<QuestRewardEntry> entries;
    };
    // The ids are those the link items above carry as their third value.
    const Package packages[] = {{9101, {{302, 20, 0}}},
                                {9102, {{302, 40, 0}}},
                                {9103, {{302, 80, 0}, {310, 1, 0}}},
                                {9110, {{301, 1, 0}, {302, 3, 0}}},
                                {9111, {{310, 2, 0}}},
                                {9112, {{310, 1, 0}, {301, 2, 0}}}};
    auto* rewards = System::ArrayOf<RewardRecord>::New(static_cast<int32_t>(std::size(packages)));
    for (int32_t p = 0; p < rewards->GetLength(); ++p)
    {
        const Package& package = packages[p];
        rewards->At(p).id = package.id;
        rewards->At(p).entries = System::ArrayOf<QuestRewardEntry>::New(static_cast<int32_t>(package.entries.size()));
        for (size_t e = 0; e < package.entries.size(); ++e)
            rewards->At(p).entries->At(static_cast<int32_t>(e)) = package.entries[e];
    }
    DataMgr::get_Instance()->StoreRewardRecords(rewards);
    ActivityData data{};
    data.Init(0);
    data.kind = 1;
    data.value = 3;
    // Counted back from the server's clock, so the demo looks the same whenever it runs: of five
    // days, 3.7 remain.
    data.startTime = DataMgr::get_Instance()->GetServerNow().AddDays(-1.3);
    ActivityEntry* entry = ActivityEntry::New(TaskGridMgr::kFirstGrid, data);
    static uint32_t s_Held = 0;
    // Frees the handle of the previous call before a new one is taken, so at most one demo entry
    // is held here. A pointer from an earlier call must not be relied on after this.
    if (s_Held != 0)
        Runtime::GCHandle::Free(s_Held);
    s_Held = Runtime::GCHandle::New(entry);
    return entry;
}
