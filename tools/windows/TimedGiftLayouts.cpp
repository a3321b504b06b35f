/*
 * Builds the timed gift window's layout and the demo data it shows. The Push functions each add
 * one area's rows to a shared list, whose order is also the drawing order, and Layout() calls them
 * from back to front. The demo data comes out in two forms, as table files and written straight
 * into the running game's stores. Both forms take rewards, tiers, configuration and the counter's
 * amounts from the same small helpers, so a change made there reaches both.
 */
#include "tools/windows/TimedGiftLayouts.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/ActivityDef.h"
#include "game/data/records/QuestObjective.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/records/TemplateLevelRow.h"
#include "game/data/tables/ActivityTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/gifts/TimedGiftMgr.h"
#include "game/features/gifts/TimedTaskEntry.h"
#include "game/features/gifts/views/TimedGiftWindow.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "game/data/tables/TableFileLoad.h"
#include "tools/tables/FixedRowTableFiles.h"
#include "tools/tables/ListRowTableFiles.h"
#include "tools/tables/TableFolder.h"
#include "tools/windows/BenchListWindow.h"
#include "tools/windows/PrefabParts.h"

#include <string>
#include <tuple>

// Named apart: the library's sources are compiled in batches.
namespace timedgiftlayouts
{
using NuvraEngine::Vector2;

constexpr ColorRGBA32 kPanelTint{24, 28, 44, 255};
constexpr ColorRGBA32 kCardTint{52, 44, 78, 255};
constexpr ColorRGBA32 kSlotTint{48, 54, 86, 255};
constexpr ColorRGBA32 kIconTint{120, 130, 170, 255};
constexpr ColorRGBA32 kButtonTint{70, 90, 150, 255};
constexpr ColorRGBA32 kTakenTint{30, 84, 52, 255};
constexpr ColorRGBA32 kMissedTint{84, 34, 34, 255};
constexpr ColorRGBA32 kDoneMarkTint{90, 190, 110, 255};
constexpr ColorRGBA32 kCurrentMarkTint{240, 200, 80, 255};
constexpr ColorRGBA32 kPopupTint{14, 16, 28, 255};
constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
constexpr ColorRGBA32 kValueColour{170, 220, 255, 255};
constexpr ColorRGBA32 kWhite{255, 255, 255, 255};
// The first model's parent's scale (the model about 100 canvas units tall).
constexpr float kModelParentScale = 0.4f;

// field is the window's field that receives the widget, and nullptr marks a row no field holds,
// such as a fixed heading. A label of 0 leaves the text for the window to fill.
LayoutField Text(const char* field, const char* child, Vector2 centre, Vector2 size, ColorRGBA32 colour, int32_t fontSize,
                 const char* parent = "", uint32_t label = 0)
{
    LayoutField row{field, LayoutWidget::Text, child, centre, size};
    row.colour = colour;
    row.fontSize = fontSize;
    row.labelText = label;
    row.parent = parent;
    return row;
}

LayoutField Node(const char* field, const char* child, Vector2 centre, Vector2 size, const char* parent = "")
{
    LayoutField row{field, LayoutWidget::Node, child, centre, size};
    row.parent = parent;
    return row;
}

LayoutField Plate(const char* field, const char* child, Vector2 centre, Vector2 size, ColorRGBA32 tint, const char* parent = "")
{
    LayoutField row{field, LayoutWidget::Image, child, centre, size};
    row.tint = tint;
    row.sprite = BenchListLayout::kPanelSprite;
    row.parent = parent;
    return row;
}

LayoutField Button(const char* field, const char* child, Vector2 centre, Vector2 size, uint32_t caption, const char* parent = "")
{
    LayoutField row{field, LayoutWidget::Button, child, centre, size};
    row.tint = kButtonTint;
    row.sprite = BenchListLayout::kPanelSprite;
    row.captionText = caption;
    row.fontSize = 20;
    row.parent = parent;
    return row;
}

// parent is an index into the cell's own part list, or -1 for the cell itself, and field is a path
// inside the cell's object rather than in the window.
LayoutCellPart Part(const char* name, int parent, LayoutWidget kind, Vector2 centre, Vector2 size, const char* field,
                    ColorRGBA32 tint = kIconTint)
{
    LayoutCellPart part{name, parent, kind, centre, size, field};
    part.tint = tint;
    if (kind != LayoutWidget::RawImage)
        part.sprite = BenchListLayout::kPanelSprite;
    part.fontSize = 18;
    return part;
}

LayoutCellPart Label(const char* name, int parent, Vector2 centre, Vector2 size, uint32_t text, const char* field = nullptr,
                     int32_t fontSize = 18)
{
    LayoutCellPart part{name, parent, LayoutWidget::Text, centre, size, field};
    part.fontSize = fontSize;
    part.labelText = text;
    return part;
}

// The five task cards: each card's picture, its front (the duration, the remaining time, the
// reward's cell under its tip button, the claim button, the four wait marks), its two result
// faces and its effect; the gifts' time lines at the cards' feet.
void PushCards(std::vector<LayoutField>& rows)
{
    LayoutField cards = Plate("cards", "Card", {-340.0f, 125.0f}, {160.0f, 160.0f}, kCardTint);
    // Five cards at a step of 170 stand at -340, -170, 0, 170 and 340; 160 wide, they leave 10
    // units between them and end at 420, inside the panel's 460.
    cards.cellCount = TimedGiftMgr::kGiftCount;
    cards.cellStep = {170.0f, 0.0f};
    // Each card is an object of its own: this field takes the card's node, and the field names in
    // the parts below are read on the same object, down to a nested one in rewardCell.icon.
    cards.cellField = "root";
    // The numbers are positions in this very list: 1 is Front, 4 Reward, 5 RewardButton, 8 Claim,
    // 10 Taken, 12 Missed and 14 Effect. A part put in before any of these shifts them, and their
    // children's numbers must follow. The two result faces hang from the card and not from Front;
    // they are as large as the card and come later, so a shown face covers the front.
    cards.cellParts = {
        Part("Picture", -1, LayoutWidget::RawImage, {0.0f, 0.0f}, {160.0f, 160.0f}, "background", kWhite),
        Part("Front", -1, LayoutWidget::Node, {0.0f, 0.0f}, {160.0f, 160.0f}, "front"),
        Label("Duration", 1, {0.0f, 60.0f}, {150.0f, 22.0f}, 0, "durationText", 16),
        Label("Remaining", 1, {0.0f, 38.0f}, {150.0f, 22.0f}, 0, "remainingText", 16),
        Part("Reward", 1, LayoutWidget::Node, {0.0f, -2.0f}, {58.0f, 58.0f}, "rewardCell.root"),
        Part("RewardButton", 4, LayoutWidget::Button, {0.0f, 0.0f}, {58.0f, 58.0f}, "rewardButton", kSlotTint),
        Part("RewardIcon", 5, LayoutWidget::Image, {0.0f, 5.0f}, {44.0f, 44.0f}, "rewardCell.icon"),
        Label("RewardAmount", 5, {0.0f, -20.0f}, {56.0f, 18.0f}, 0, "rewardCell.amount", 14),
        Part("Claim", 1, LayoutWidget::Button, {0.0f, -50.0f}, {124.0f, 30.0f}, "actionButton", kButtonTint),
        Label("ClaimCaption", 8, {0.0f, 0.0f}, {118.0f, 26.0f}, TimedGiftLayout::kClaimText, nullptr, 16),
        Part("Taken", -1, LayoutWidget::Image, {0.0f, 0.0f}, {160.0f, 160.0f}, "successFace", kTakenTint),
        Label("TakenText", 10, {0.0f, 0.0f}, {140.0f, 26.0f}, TimedGiftLayout::kTakenText),
        Part("Missed", -1, LayoutWidget::Image, {0.0f, 0.0f}, {160.0f, 160.0f}, "failFace", kMissedTint),
        Label("MissedText", 12, {0.0f, 0.0f}, {140.0f, 26.0f}, TimedGiftLayout::kMissedText),
        Part("Effect", -1, LayoutWidget::Image, {58.0f, 58.0f}, {24.0f, 24.0f}, "resultEffect", kCurrentMarkTint),
        Part(TimedGiftWindow::kEffectChildName, 14, LayoutWidget::Image, {0.0f, 0.0f}, {12.0f, 12.0f}, nullptr, kWhite),
    };
    // The wait marks on the front, two on each side of the reward's cell, hidden until the card's
    // task is the one counted down.
    static const char* const kWaitMarkFields[TimedGiftLayout::kWaitMarkCount] = {"waitMarks[0]", "waitMarks[1]", "waitMarks[2]",
                                                                                 "waitMarks[3]"};
    // The name table is sized by kWaitMarkCount but written out for four, so a larger count would
    // leave null names at its end.
    for (int32_t k = 0; k < TimedGiftLayout::kWaitMarkCount; ++k)
    {
        // Marks 0 and 1 stand left at x -70, 2 and 3 right at 70; the even one of each pair is
        // above at y 12, the odd one below at -12. Parent 1 is Front, so the marks go out of sight
        // with it.
        LayoutCellPart mark = Part(("Wait" + std::to_string(k)).c_str(), 1, LayoutWidget::Image, {k < 2 ? -70.0f : 70.0f, k % 2 == 0 ? 12.0f : -12.0f},
                                   {10.0f, 10.0f}, kWaitMarkFields[k], kCurrentMarkTint);
        mark.hidden = true;
        cards.cellParts.push_back(mark);
    }
    rows.push_back(cards);
    // The row is counted like its parent Card and has no step, so line i lies at the same place in
    // card i. It hangs from the card, not from Front, and so does not depend on the front being
    // shown.
    LayoutField times = Text("giftTimes", "GiftTime", {0.0f, -70.0f}, {150.0f, 18.0f}, kValueColour, 14, "Card");
    times.cellCount = TimedGiftMgr::kGiftCount;
    rows.push_back(times);
}

// The item cells: the six final rewards in a row, the bonus and the current task's cells on the
// line below; each cell's button first, the cell (its grade frame, icon and amount) under it.
void PushCells(std::vector<LayoutField>& rows)
{
    // The current task's cell is the last one, so its index plus one is the count: finals 0 to 5,
    // bonus 6, current task 7, eight in all.
    constexpr int32_t kCells = TimedGiftWindow::kCurrentCell + 1;
    LayoutField buttons{"cellButtons", LayoutWidget::Button, "CellButton", {-375.0f, -15.0f}, {70.0f, 70.0f}};
    buttons.tint = kSlotTint;
    buttons.sprite = BenchListLayout::kPanelSprite;
    buttons.cellCount = kCells;
    // The line breaks after the six finals: they run from x -375 to 45 at y -15, and cells 6 and 7
    // stand below at x -375 and -291, y -133.
    buttons.cellColumns = TimedGiftWindow::kRewardCells;
    buttons.cellStep = {84.0f, 118.0f};
    rows.push_back(buttons);
    LayoutField cells{"cells", LayoutWidget::Node, "Cell", {0.0f, 0.0f}, {70.0f, 70.0f}};
    cells.parent = "CellButton";
    // Cell i lies at the centre of button i, so both rows must keep the same count. The frame is
    // as large as the button and covers its plate.
    cells.cellCount = kCells;
    cells.cellField = "root";
    cells.cellParts = {Part("Frame", -1, LayoutWidget::Image, {0.0f, 0.0f}, {70.0f, 70.0f}, "gradeFrame", kSlotTint),
                       Part("Icon", -1, LayoutWidget::Image, {0.0f, 5.0f}, {52.0f, 52.0f}, "icon"),
                       Label("Amount", -1, {0.0f, -25.0f}, {66.0f, 18.0f}, 0, "amount", 14)};
    rows.push_back(cells);
    // One mark of each kind under each final reward.
    for (const auto& [field, child, tint] : {std::tuple{"progressDone", "Done", kDoneMarkTint}, std::tuple{"progressCurrent", "Now", kCurrentMarkTint}})
    {
        // Both kinds lie at one place, their top edge 5 units under the button's foot at -35. The
        // count is kRewardCells and not kCells, which leaves the bonus and the current task's
        // cells without marks.
        LayoutField marks = Plate(field, child, {0.0f, -43.0f}, {58.0f, 6.0f}, tint, "CellButton");
        marks.cellCount = TimedGiftWindow::kRewardCells;
        rows.push_back(marks);
    }
    rows.push_back(Text(nullptr, "FinalsLabel", {-165.0f, 32.0f}, {480.0f, 22.0f}, kTitleColour, 16, "", TimedGiftLayout::kFinalsText));
    // The bonus and today headings take the x of cells 6 and 7 and stand just above them, as those
    // cells reach up to y -98. A change to the buttons' cellStep has to be carried over here by
    // hand.
    rows.push_back(Text(nullptr, "BonusLabel", {-375.0f, -78.0f}, {84.0f, 18.0f}, kTitleColour, 14, "", TimedGiftLayout::kBonusText));
    rows.push_back(Text(nullptr, "TodayLabel", {-291.0f, -78.0f}, {84.0f, 18.0f}, kTitleColour, 14, "", TimedGiftLayout::kTodayText));
}

// The current task's panel beside its cell: the caption in two parts and the period, the progress
// and the time with their reached marks, the item look or the character's panel, the action button
// and the hint.
void PushCurrentPanel(std::vector<LayoutField>& rows)
{
    rows.push_back(Node("currentPanel", "CurrentPanel", {140.0f, -150.0f}, {620.0f, 160.0f}));
    rows.push_back(Plate(nullptr, "CurrentBack", {0.0f, 0.0f}, {620.0f, 160.0f}, kCardTint, "CurrentPanel"));
    rows.push_back(Text("captionHead", "CaptionHead", {-250.0f, 55.0f}, {90.0f, 24.0f}, kTitleColour, 18, "CurrentPanel"));
    rows.push_back(Text("captionTail", "CaptionTail", {-60.0f, 55.0f}, {290.0f, 24.0f}, kWhite, 16, "CurrentPanel"));
    rows.push_back(Text("dateText", "Period", {200.0f, 55.0f}, {200.0f, 22.0f}, kValueColour, 14, "CurrentPanel"));
    rows.push_back(Text("progressText", "Progress", {-250.0f, 18.0f}, {90.0f, 24.0f}, kWhite, 18, "CurrentPanel"));
    rows.push_back(Plate("progressReachedMark", "ProgressReached", {-195.0f, 18.0f}, {16.0f, 16.0f}, kDoneMarkTint, "CurrentPanel"));
    rows.push_back(Text("countdownText", "Countdown", {-110.0f, 18.0f}, {120.0f, 24.0f}, kWhite, 18, "CurrentPanel"));
    rows.push_back(Plate("countReachedMark", "CountReached", {-40.0f, 18.0f}, {16.0f, 16.0f}, kDoneMarkTint, "CurrentPanel"));
    // ItemLook and CharacterLook are two nodes of the same place and size, so the window can show
    // one instead of the other by switching a single node each.
    rows.push_back(Node("plainPanel", "ItemLook", {150.0f, -10.0f}, {260.0f, 90.0f}, "CurrentPanel"));
    rows.push_back(Plate("gradeImage", "LookGrade", {-90.0f, 0.0f}, {70.0f, 70.0f}, kSlotTint, "ItemLook"));
    rows.push_back(Plate("iconImage", "LookIcon", {-90.0f, 5.0f}, {52.0f, 52.0f}, kIconTint, "ItemLook"));
    // The amount at the icon's foot, as an item cell shows it (the icon takes taps: its tip).
    rows.push_back(Text("countText", "LookCount", {0.0f, -24.0f}, {60.0f, 18.0f}, kWhite, 14, "LookIcon"));
    rows.push_back(Text("nameText", "LookName", {40.0f, 0.0f}, {160.0f, 24.0f}, kValueColour, 16, "ItemLook"));
    rows.push_back(Node("filledPanel", "CharacterLook", {150.0f, -10.0f}, {260.0f, 90.0f}, "CurrentPanel"));
    rows.push_back(Text("filledNameText", "CharacterName", {0.0f, 0.0f}, {240.0f, 24.0f}, kWhite, 18, "CharacterLook"));
    // A ButtonObject row without a caption, unlike those Button() makes: the label is a row of its
    // own, since the window holds it as actionLabel and can change its words.
    LayoutField action{"actionButtonObject", LayoutWidget::ButtonObject, "Action", {-200.0f, -50.0f}, {140.0f, 34.0f}};
    action.tint = kButtonTint;
    action.sprite = BenchListLayout::kPanelSprite;
    action.parent = "CurrentPanel";
    rows.push_back(action);
    rows.push_back(Text("actionLabel", "ActionLabel", {0.0f, 0.0f}, {130.0f, 28.0f}, kWhite, 18, "Action"));
    rows.push_back(Text("hintObject", "Hint", {-40.0f, -50.0f}, {160.0f, 24.0f}, kTitleColour, 14, "CurrentPanel", TimedGiftLayout::kHintText));
}

// An information pop-up over the window: its plate, its text and its close button.
void PushPopup(std::vector<LayoutField>& rows, const char* field, const char* child, uint32_t text, const char* closeField)
{
    // The text and the close button are children of the plate, so the window shows or hides the
    // whole pop-up through field. Their names are built from child, which keeps the widgets of the
    // two pop-ups apart.
    rows.push_back(Plate(field, child, {0.0f, 0.0f}, {520.0f, 220.0f}, kPopupTint));
    rows.push_back(Text(nullptr, (std::string(child) + "Text").c_str(), {0.0f, 25.0f}, {480.0f, 100.0f}, kWhite, 18, child, text));
    rows.push_back(Button(closeField, (std::string(child) + "Close").c_str(), {0.0f, -70.0f}, {140.0f, 38.0f}, TimedGiftLayout::kCloseText, child));
}

WindowLayout Layout()
{
    std::vector<LayoutField> rows;
    LayoutField panel{nullptr, LayoutWidget::Plate, "Panel", {0.0f, 0.0f}, {920.0f, 520.0f}};
    panel.tint = kPanelTint;
    rows.push_back(panel);
    // The window's background picture (TimedGiftWindow::kBackgroundName from the local folder) over
    // the panel, behind everything else; hidden until it is loaded.
    LayoutField background{"backgrounds", LayoutWidget::RawImage, "Background", {0.0f, 0.0f}, {920.0f, 520.0f}};
    background.tint = kWhite;
    // backgrounds is a list on the window, so the one picture goes in as a counted row of one.
    background.cellCount = 1;
    rows.push_back(background);
    rows.push_back(Text("currentName", "CurrentName", {0.0f, 232.0f}, {420.0f, 30.0f}, kTitleColour, 22));
    rows.push_back(Button("closeButton", "Close", {400.0f, 232.0f}, {90.0f, 36.0f}, TimedGiftLayout::kCloseText));
    PushCards(rows);
    PushCells(rows);
    PushCurrentPanel(rows);
    // The first model's parent, right of the final rewards, scaled so that the model the window
    // stands below and left of it (at its own scale of 140) fits there.
    rows.push_back(Node(nullptr, TimedGiftWindow::kModelParentName, {275.0f, -41.0f}, {200.0f, 120.0f}));
    // The pop-ups are pushed last so that an open one covers the cards, the cells and the current
    // task's panel.
    PushPopup(rows, "bonusInfo", "BonusInfo", TimedGiftLayout::kBonusInfoText, "bonusInfoClose");
    PushPopup(rows, "currentInfo", "CurrentInfo", TimedGiftLayout::kCurrentInfoText, "currentInfoClose");
    WindowLayout layout{"UI112TimedGift", Runtime::ClassOf<TimedGiftWindow>(), rows};
    // The rows carry places and sizes but no scale, so the model parent's scale is set here on the
    // window object. Under 0.4 the window's model scale of 140 comes to 56.
    layout.values = [](System::Object* window) {
        prefabparts::PoseModelChild(window, TimedGiftWindow::kModelParentName, kModelParentScale, 0.0f, 0.0f);
    };
    return layout;
}
} // namespace timedgiftlayouts

WindowLayout TimedGiftWindowLayout() { return timedgiftlayouts::Layout(); }

std::vector<std::pair<uint32_t, std::u16string>> TimedGiftTextRows()
{
    // Not every id here is set by a layout row: kCaptionText and kPeriodText reach the game
    // through the counter's definition, and the item names through the demo items and tiers. The
    // period text has six places, three for each end.
    return {{TimedGiftLayout::kClaimText, u"Claim"},
            {TimedGiftLayout::kTakenText, u"Taken"},
            {TimedGiftLayout::kMissedText, u"Unmarked"},
            {TimedGiftLayout::kFinalsText, u"Take all five gifts for one of six final rewards"},
            {TimedGiftLayout::kBonusText, u"Bonus"},
            {TimedGiftLayout::kTodayText, u"Today"},
            {TimedGiftLayout::kHintText, u"Ready to claim"},
            {TimedGiftLayout::kCloseText, u"Close"},
            {TimedGiftLayout::kBonusInfoText, u"Each marked gift moves the final reward one step along the row."},
            {TimedGiftLayout::kCurrentInfoText, u"Play a while each day to fill the counter, then claim its reward."},
            {TimedGiftLayout::kCaptionText, u"Play 30 minutes a day"},
            {TimedGiftLayout::kPeriodText, u"{0}.{1}.{2} - {3}.{4}.{5}"},
            {TimedGiftLayout::kItemNameTexts[0], u"Star Shard"},
            {TimedGiftLayout::kItemNameTexts[1], u"Travel Scroll"},
            {TimedGiftLayout::kItemNameTexts[2], u"Gift Chest"},
            {TimedGiftLayout::kItemNameTexts[3], u"Festival Banner"},
            {TimedTaskEntry::kDurationText, u"Lasts %112&0% min"},
            {TimedGiftMgr::kPendingNameText, u"The final reward waits for five gifts"},
            {TimedGiftWindow::kDoneText, u"Claimed"},
            {TimedGiftWindow::kAvailableText, u"Claim"}};
}

namespace timedgiftlayouts
{
// Reward rows: five gifts, six finals, then the counter reward; one item each.
constexpr int32_t kRewardRows = TimedGiftMgr::kGiftCount + TimedGiftMgr::kFinalCount + 1;
// Rows 0 to 10 go round the first three items, and the counter's row, the last, takes the fourth.
// Amounts go round 1 to 4: row 4 gives one of item 1, row 11 gives four of item 3.
QuestRewardEntry RewardOfRow(int32_t i)
{
    const uint16_t item = i == kRewardRows - 1 ? TimedGiftLayout::kItems[3] : TimedGiftLayout::kItems[i % 3];
    return QuestRewardEntry{item, static_cast<uint32_t>(1 + i % 4), 0};
}
// The gift tier (minutes, name, reward row, flag) and the final tier (named by its item).
TemplateLevelEntry GiftLevel(int32_t i)
{
    // A gift's name and its reward's item both come from i % 3, so they agree: gift 4 is named by
    // text 1 and points to kFirstRewardRow + 4, the row that holds item 1.
    return TemplateLevelEntry{TimedGiftLayout::kGiftMinutes[i], TimedGiftLayout::kItemNameTexts[i % 3], static_cast<uint16_t>(TimedGiftLayout::kFirstRewardRow + i),
                              static_cast<uint16_t>(TimedGiftLayout::kFirstGiftFlag + i)};
}
TemplateLevelEntry FinalLevel(int32_t i)
{
    // The finals' reward rows start after the gifts': with five gifts, final 0 takes
    // kFirstRewardRow + 5 and final 5 takes kFirstRewardRow + 10. Finals have neither minutes nor
    // a flag, so both stay 0.
    return TemplateLevelEntry{0, TimedGiftLayout::kItemNameTexts[i % 3], static_cast<uint16_t>(TimedGiftLayout::kFirstRewardRow + TimedGiftMgr::kGiftCount + i), 0};
}
// Configuration row 21: the gift tier, the final tier its first parameter.
std::vector<ListRowTableFiles::FeatureConfigDemoRow> ConfigRows()
{
    return {{TimedGiftMgr::kConfigRowId, TimedGiftLayout::kGiftTier, {TimedGiftLayout::kFinalTier}}};
}
// The counter entry's definition: server-timed, its amounts the reward row, the period and
// caption texts, the daily count, the required minutes, the claimed flag and the day limit.
std::vector<uint32_t> CounterAmounts()
{
    // Position alone gives each value its meaning, so the 0 in sixth place must stay to keep the
    // claimed flag seventh. The first value is the last reward row, kFirstRewardRow + 11.
    return {static_cast<uint32_t>(TimedGiftLayout::kFirstRewardRow + kRewardRows - 1), TimedGiftLayout::kPeriodText, TimedGiftLayout::kCaptionText, TimedGiftLayout::kCounterDailyMax,
            TimedGiftLayout::kCounterMinutes, 0, static_cast<uint32_t>(TimedGiftLayout::kCounterClaimedFlag), TimedGiftLayout::kCounterDays};
}
} // namespace timedgiftlayouts

std::vector<TimedGiftDemoItem> TimedGiftDemoItems()
{
    std::vector<TimedGiftDemoItem> items;
    // The 4 covers items 0 to 3, all that RewardOfRow() hands out, so each demo reward has its
    // item row. Grades run 2, 3, 4 and 2.
    for (int32_t i = 0; i < 4; ++i)
        items.push_back({TimedGiftLayout::kItems[i], static_cast<uint8_t>(2 + i % 3), TimedGiftLayout::kItemNameTexts[i]});
    return items;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> TimedGiftTableFiles()
{
    using namespace timedgiftlayouts;
    // Starts from the stock demo rows and adds to them, so those rewards stay in the file. No
    // clash is looked for: the ids from kFirstRewardRow to kFirstRewardRow + 11 have to be free
    // there.
    std::vector<FixedRowTableFiles::RewardDemoRow> rewards = FixedRowTableFiles::RewardDemoRows();
    for (int32_t i = 0; i < kRewardRows; ++i)
        rewards.push_back({static_cast<uint16_t>(TimedGiftLayout::kFirstRewardRow + i), {RewardOfRow(i)}});
    std::vector<ListRowTableFiles::ActivityDefRow> defs = ListRowTableFiles::ActivityDefDemoRows();
    // The counter takes over the dated kind's key, so any stock definition under that key goes
    // first; otherwise the file would hold two definitions with one key.
    std::erase_if(defs, [](const ListRowTableFiles::ActivityDefRow& row) { return row.key == TimedGiftMgr::kDatedKind; });
    defs.push_back(ListRowTableFiles::ActivityDefRow{TimedGiftMgr::kDatedKind, TimedGiftMgr::kCounterEntryId, 1, 0, 0, {}, 0, 0, 0,
                                                     CounterAmounts()});
    // A tier row is flat: its id, then four numbers a level in the order value1 to value4. The
    // gift tier comes to 1 + 5 x 4 = 21 numbers and the final tier to 1 + 6 x 4 = 25.
    std::vector<std::vector<uint32_t>> tiers(2);
    tiers[0].push_back(TimedGiftLayout::kGiftTier);
    for (int32_t i = 0; i < TimedGiftMgr::kGiftCount; ++i)
    {
        const TemplateLevelEntry level = GiftLevel(i);
        tiers[0].insert(tiers[0].end(), {level.value1, level.value2, level.value3, level.value4});
    }
    tiers[1].push_back(TimedGiftLayout::kFinalTier);
    for (int32_t i = 0; i < TimedGiftMgr::kFinalCount; ++i)
    {
        const TemplateLevelEntry level = FinalLevel(i);
        tiers[1].insert(tiers[1].end(), {level.value1, level.value2, level.value3, level.value4});
    }
    return {{TimedGiftMgr::kConfigTableName, ListRowTableFiles::FeatureConfigTableFile(ConfigRows())},
            {TableFileNames::kRewards, FixedRowTableFiles::RewardTableFile(rewards)},
            {TableFileNames::kActivityDefs, ListRowTableFiles::ActivityDefTableFile(defs)},
            {"DataTable54", TableFolder::TableOfRows("DataTable54", tiers)}};
}

void StoreTimedGiftDemo()
{
    using namespace timedgiftlayouts;
    DataMgr* data = DataMgr::get_Instance();
    // The items beside the table's own (the table is replaced when none is held yet).
    System::Collections::Generic::Dictionary<uint16_t, ItemRow>* itemTable = data->GetItemTable();
    const std::vector<TimedGiftDemoItem> demoItems = TimedGiftDemoItems();
    auto* items = System::ArrayOf<ItemRow>::New(static_cast<int32_t>(demoItems.size()));
    // One pass serves both cases: with a table held, each row goes straight into it and the array
    // is not used further; with none, the filled array itself is handed over below.
    for (int32_t i = 0; i < items->GetLength(); ++i)
    {
        ItemRow& row = items->At(i);
        row.Init(0);
        row.id = demoItems[static_cast<size_t>(i)].id;
        row.grade = demoItems[static_cast<size_t>(i)].grade;
        row.nameText = demoItems[static_cast<size_t>(i)].nameText;
        if (itemTable != nullptr)
            itemTable->Set(row.id, row);
    }
    if (itemTable == nullptr)
        data->StoreItemRows(items);
    // Only the twelve demo rows are handed over here, without the stock rows that
    // TimedGiftTableFiles() keeps.
    auto* rewards = System::ArrayOf<RewardRecord>::New(kRewardRows);
    for (int32_t i = 0; i < kRewardRows; ++i)
    {
        rewards->At(i).id = static_cast<uint16_t>(TimedGiftLayout::kFirstRewardRow + i);
        rewards->At(i).entries = System::ArrayOf<QuestRewardEntry>::New(1);
        rewards->At(i).entries->At(0) = RewardOfRow(i);
    }
    data->StoreRewardRecords(rewards);
    auto* tiers = System::ArrayOf<TemplateLevelRow>::New(2);
    tiers->At(0).id = TimedGiftLayout::kGiftTier;
    tiers->At(0).levels = System::ArrayOf<TemplateLevelEntry>::New(TimedGiftMgr::kGiftCount);
    for (int32_t i = 0; i < TimedGiftMgr::kGiftCount; ++i)
        tiers->At(0).levels->At(i) = GiftLevel(i);
    tiers->At(1).id = TimedGiftLayout::kFinalTier;
    tiers->At(1).levels = System::ArrayOf<TemplateLevelEntry>::New(TimedGiftMgr::kFinalCount);
    for (int32_t i = 0; i < TimedGiftMgr::kFinalCount; ++i)
        tiers->At(1).levels->At(i) = FinalLevel(i);
    data->StoreTemplateLevelRows(tiers);
    const std::vector<uint8_t> config = ListRowTableFiles::FeatureConfigTableFile(ConfigRows());
    // On failure the items, rewards and tiers are already stored, but the counter's definition and
    // the taken flags are left out.
    if (!TimedGiftMgr::ReadConfigTable(0, config.data(), config.size()))
        return;
    // The counter entry's definition beside the tables' own; its records name it by its key (the
    // dated kind), so a held definition of that key gives way.
    ActivityTables* activities = ActivityTables::get_Instance();
    System::ArrayOf<ActivityDef>* defs = activities->GetActivityDefs();
    // A null array counts as zero definitions: both loops are skipped and grown holds the
    // counter's entry alone.
    const int32_t held = defs == nullptr ? 0 : defs->GetLength();
    int32_t kept = 0;
    for (int32_t i = 0; i < held; ++i)
        kept += defs->At(i).key != TimedGiftMgr::kDatedKind ? 1 : 0;
    // The array has a fixed length, hence the counting pass before. With ten definitions held, one
    // of them of the dated kind, kept is 9, grown has 10 places and count ends at 9, the place of
    // the new entry.
    auto* grown = System::ArrayOf<ActivityDef>::New(kept + 1);
    int32_t count = 0;
    for (int32_t i = 0; i < held; ++i)
        if (defs->At(i).key != TimedGiftMgr::kDatedKind)
            grown->At(count++) = defs->At(i);
    ActivityDef& def = grown->At(count);
    def.Init(0);
    def.key = TimedGiftMgr::kDatedKind;
    def.id = TimedGiftMgr::kCounterEntryId;
    def.serverTimed = 1;
    const std::vector<uint32_t> amounts = CounterAmounts();
    def.amounts = System::ArrayOf<uint32_t>::New(static_cast<int32_t>(amounts.size()));
    for (size_t i = 0; i < amounts.size(); ++i)
        def.amounts->At(static_cast<int32_t>(i)) = amounts[i];
    activities->StoreActivityDefs(grown);
    // The first two gifts are taken.
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // These are the flags GiftLevel() writes as a level's last value, here for gifts 0 and 1; the
    // flags of the other gifts are not touched.
    for (int32_t i = 0; i < 2; ++i)
        player->SetFlag(TimedGiftLayout::kFirstGiftFlag + i, true);
}

// Has to run before TimedGiftWindowLayout(), which asks for the class of TimedGiftWindow.
void RegisterTimedGiftLayoutClasses()
{
    RegisterTimedGiftClasses();
    RegisterTimedGiftWindowClasses();
}
