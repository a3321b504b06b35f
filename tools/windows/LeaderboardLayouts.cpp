/*
 * Describes a window with two scrolling lists, a description and a separate row for the player's
 * own entry. Parts of a list line name their parent by its position in the line's part list, while
 * the window's other rows name theirs by child name. The own row repeats the places and part names
 * of an entry line, because the same RankingRow class drives both. The captions those rows format
 * are supplied at the end.
 */
#include "tools/windows/LeaderboardLayouts.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/features/boards/LeaderboardMgr.h"
#include "game/features/boards/views/LeaderboardWindow.h"
#include "game/features/boards/views/BoardMenuRow.h"
#include "game/features/boards/views/RankingRow.h"
#include "platform/runtime/ClassOf.h"
#include "tools/ui/UIPrefab.h"

WindowLayout LeaderboardWindowLayout()
{
    using L = LeaderboardLayout;
    using R = RankingRow;
    // The parent is an index into the line's parts, or -1 for the line itself.
    const auto text = [](const char* name, int parent, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size, ColorRGBA32 colour) {
        LayoutLinePart part{name, parent, LayoutWidget::Text, centre, size};
        part.colour = colour;
        return part;
    };
    // Images in a line are square, so one side is enough.
    const auto image = [](const char* name, int parent, NuvraEngine::Vector2 centre, float side) {
        LayoutLinePart part{name, parent, LayoutWidget::Image, centre, {side, side}};
        part.tint = ColorRGBA32(90, 90, 110, 255);
        return part;
    };
    const ColorRGBA32 white(255, 255, 255, 255);
    // Part 1 is the medal and part 9 the item cell, both plain nodes.
    LayoutField list{"entryList", LayoutWidget::List, LeaderboardWindow::kEntryListName, L::kListCentre, L::kListSize};
    list.lineHeight = L::kLineHeight;
    list.poolSize = L::kPoolSize;
    list.lineItem = Runtime::ClassOf<RankingRow>();
    list.tint = ColorRGBA32(30, 30, 40, 255);
    // The order matters: the medal label points at index 1, and the icon, frame and quality at
    // index 9, so inserting or removing a part ahead of those moves the numbers. The names come
    // from RankingRow's constants, and this list sets no lineWire of its own, unlike the menu
    // below. The medal and the place text share one centre, and the name stands above the level,
    // spanning 34 to -2 against -4 to -36.
    list.lineParts = {image(R::kPortraitName, -1, {-330.0f, 0.0f}, 64.0f),
                      LayoutLinePart{R::kMedalName, -1, LayoutWidget::Node, {-255.0f, 0.0f}, {70.0f, 40.0f}},
                      text(R::kMedalLabelName, 1, {0.0f, 0.0f}, {70.0f, 40.0f}, white),
                      text(R::kPlaceName, -1, {-255.0f, 0.0f}, {70.0f, 40.0f}, white),
                      text(R::kNameName, -1, {-125.0f, 16.0f}, {190.0f, 36.0f}, L::kNameColour),
                      text(R::kLevelName, -1, {-125.0f, -20.0f}, {190.0f, 32.0f}, L::kLevelColour),
                      text(R::kScoreName, -1, {50.0f, 16.0f}, {180.0f, 36.0f}, L::kScoreColour),
                      // The row places its value beside the score.
                      text(R::kValueName, -1, {RankingRow::kValueX, RankingRow::kValueY}, {180.0f, 32.0f}, white),
                      text(R::kTitleTextName, -1, {300.0f, 20.0f}, {140.0f, 32.0f}, white),
                      LayoutLinePart{"Item0", -1, LayoutWidget::Node, {320.0f, -16.0f}, {44.0f, 44.0f}},
                      image(RankingItemCell::kIconName, 9, {0.0f, 0.0f}, 40.0f),
                      image(RankingItemCell::kFrameName, 9, {0.0f, 0.0f}, 44.0f),
                      image(RankingItemCell::kQualityName, 9, {14.0f, 14.0f}, 14.0f),
                      image(R::kTitleNames[0], -1, {240.0f, 20.0f}, 28.0f),
                      image(R::kTitleNames[1], -1, {360.0f, 20.0f}, 28.0f)};
    // The menu of group and board lines left of the entries (each line's label its child "Label").
    LayoutField menu{"menuList", LayoutWidget::List, LeaderboardWindow::kMenuListName, L::kMenuCentre, L::kMenuSize};
    // The line height also sizes the plate and label below, so changing it keeps their margins.
    menu.lineHeight = L::kMenuLineHeight;
    menu.poolSize = L::kMenuPoolSize;
    menu.lineItem = Runtime::ClassOf<LeaderboardMenuRow>();
    menu.tint = ColorRGBA32(30, 30, 40, 255);
    // A line's tap is its plate's click (its item's own: a group opened or closed, a board chosen),
    // the label over the plate.
    LayoutLinePart plate{"Plate", -1, LayoutWidget::Button, {0.0f, 0.0f}, {L::kMenuSize.x - 8.0f, L::kMenuLineHeight - 6.0f}};
    // The plate is 8 narrower and 6 lower than the line, a margin of 4 at each side and 3 above
    // and below, which keeps neighbouring lines apart.
    plate.tint = ColorRGBA32(44, 46, 62, 255);
    // The plate must stay first: the label names it as parent 0, and lineWire takes the button
    // from nodes[0] and the label from nodes[1].
    menu.lineParts = {plate, text(BoardMenuRow::kLabelName, 0, {0.0f, 0.0f}, {L::kMenuSize.x - 20.0f, L::kMenuLineHeight - 8.0f}, white)};
    // Runs with one line's item and the node indexes of its parts, in the order of lineParts, and
    // fills the item's members directly.
    menu.lineWire = [](System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes) {
        auto* line = dynamic_cast<BoardMenuRow*>(item);
        // An item of another class is left unwired, and so is a line with fewer than two nodes,
        // since both indexes are read below.
        if (line == nullptr || nodes.size() < 2)
            return;
        line->button = parts.Get<NuvraEngine::UI::Button>(nodes[0]);
        line->label = parts.Get<NuvraEngine::UI::Text>(nodes[1]);
    };
    // The chosen board's description above its entries.
    LayoutField description{nullptr, LayoutWidget::Text, LeaderboardWindow::kDescriptionName, {L::kListCentre.x, 255.0f}, {L::kListSize.x, 28.0f}};
    description.fontSize = 20;
    description.colour = L::kNameColour;
    // The own entry's row below the list: a ranking row of its own over the same parts.
    LayoutField own{nullptr, LayoutWidget::Node, LeaderboardWindow::kOwnRowName, L::kOwnRowCentre, {L::kListSize.x, L::kLineHeight}};
    // The companion puts a RankingRow on this node itself, outside the list and its pool.
    own.companion = Runtime::ClassOf<RankingRow>();
    // Builds a text directly under the own row. The places are written out again here, so moving a
    // text in the list's lines means moving it here as well.
    const auto ownText = [](const char* name, NuvraEngine::Vector2 centre, NuvraEngine::Vector2 size, ColorRGBA32 colour) {
        LayoutField row{nullptr, LayoutWidget::Text, name, centre, size};
        row.colour = colour;
        row.parent = LeaderboardWindow::kOwnRowName;
        return row;
    };
    // Matches the list's portrait in place, size and tint. The own row has no title parts and no
    // item cell.
    LayoutField ownPortrait{nullptr, LayoutWidget::Image, R::kPortraitName, {-330.0f, 0.0f}, {64.0f, 64.0f}};
    ownPortrait.tint = ColorRGBA32(90, 90, 110, 255);
    ownPortrait.parent = LeaderboardWindow::kOwnRowName;
    LayoutField ownMedal{nullptr, LayoutWidget::Node, R::kMedalName, {-255.0f, 0.0f}, {70.0f, 40.0f}};
    ownMedal.parent = LeaderboardWindow::kOwnRowName;
    LayoutField ownMedalLabel = ownText(R::kMedalLabelName, {0.0f, 0.0f}, {70.0f, 40.0f}, white);
    // Replaces the parent ownText set: the label belongs to the medal, so its centre of (0, 0) is
    // the medal's and not the row's.
    ownMedalLabel.parent = R::kMedalName;
    // The own row comes before the parts that name it as parent, and its medal before the medal's
    // label.
    return WindowLayout{L::kWindowName,
                        Runtime::ClassOf<LeaderboardWindow>(),
                        {list,
                         menu,
                         description,
                         LayoutField{nullptr, LayoutWidget::Node, LeaderboardWindow::kDetailName, {L::kListCentre.x, 270.0f}, {760.0f, 60.0f}},
                         LayoutField{nullptr, LayoutWidget::Node, LeaderboardWindow::kEmptyName, {L::kListCentre.x, 0.0f}, {400.0f, 60.0f}},
                         own,
                         ownPortrait,
                         ownMedal,
                         ownMedalLabel,
                         ownText(R::kPlaceName, {-255.0f, 0.0f}, {70.0f, 40.0f}, white),
                         ownText(R::kNameName, {-125.0f, 16.0f}, {190.0f, 36.0f}, L::kNameColour),
                         ownText(R::kLevelName, {-125.0f, -20.0f}, {190.0f, 32.0f}, L::kLevelColour),
                         ownText(R::kScoreName, {50.0f, 16.0f}, {180.0f, 36.0f}, L::kScoreColour),
                         ownText(R::kValueName, {RankingRow::kValueX, RankingRow::kValueY}, {180.0f, 32.0f}, white)}};
}

std::vector<std::pair<uint32_t, std::u16string>> LeaderboardWindowTextRows()
{
    // {0} is the place of the value filled in at run time: a level of 12 reads "Lv 12". The text
    // without a placeholder, "-", is shown as it is.
    return {{RankingRow::kLevelText, u"Lv {0}"},
            {LeaderboardMgr::kNoCountText, u"-"},
            {LeaderboardLayout::kScoreText, u"Score {0}"},
            {LeaderboardLayout::kValueText, u"Might {0}"}};
}
