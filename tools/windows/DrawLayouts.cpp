/*
 * Builds the layout of the draw window as plain data, and with it the demo content the window
 * shows: label texts, figures and pool rows. Small helpers each fill one kind of layout row, and
 * the layout function joins them into a tree by parent name. The demo side starts from one list of
 * figures, from which both the stored character rows and the numeric table rows are made, while
 * the pool rows work out the same figure ids by the same index. Further pools are tied to unlock
 * flags by one formula, used both where the flags are named and where they are set, so the two
 * must change together.
 */
#include "tools/windows/DrawLayouts.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/features/shop/DrawPoolMgr.h"
#include "game/features/shop/views/DrawWindow.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tools/windows/BenchListWindow.h"

#include <string>

// Named apart: the library's sources are compiled in batches.
namespace drawlayouts
{
using NuvraEngine::Vector2;
using L = DrawLayout;

// All these colours are opaque (alpha 255). kWhite serves both as a text colour and as the tint
// handed to parts that have no colour of their own.
constexpr ColorRGBA32 kPanelTint{26, 30, 46, 255};
constexpr ColorRGBA32 kBackgroundTint{34, 38, 60, 255};
constexpr ColorRGBA32 kTabTint{28, 32, 52, 255};
constexpr ColorRGBA32 kSlotTint{48, 54, 86, 255};
constexpr ColorRGBA32 kPortraitTint{120, 130, 170, 255};
constexpr ColorRGBA32 kFrameTint{240, 200, 80, 255};
constexpr ColorRGBA32 kLockTint{200, 60, 60, 255};
constexpr ColorRGBA32 kButtonTint{70, 90, 150, 255};
constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
constexpr ColorRGBA32 kValueColour{170, 220, 255, 255};
constexpr ColorRGBA32 kWhite{255, 255, 255, 255};
constexpr ColorRGBA32 kCountPlateTint{6, 6, 10, 255};

// A text row. The two fixed labels, which name no window field, pass a text id as label; the texts
// bound to a field leave it at 0.
LayoutField Text(const char* field, const char* child, Vector2 centre, Vector2 size, ColorRGBA32 colour, int32_t fontSize,
                 uint32_t label = 0)
{
    LayoutField row{field, LayoutWidget::Text, child, centre, size};
    row.colour = colour;
    row.fontSize = fontSize;
    row.labelText = label;
    return row;
}

// A draw button: its click calls the window's OnButton with the button's index.
LayoutField Button(const char* field, const char* child, Vector2 centre, uint32_t caption, int32_t index)
{
    // The size is the same for the four draw buttons: 180 wide on centres 220 apart leaves 40
    // between neighbours.
    LayoutField row{field, LayoutWidget::Button, child, centre, {180.0f, 48.0f}};
    row.valueCall = "OnButton";
    row.callArgument = index;
    // A dark plate: the window lights the button and its caption near-white or greys them both.
    row.tint = kButtonTint;
    row.sprite = BenchListLayout::kPanelSprite;
    row.fontSize = 20;
    row.captionText = caption;
    return row;
}

// The null field means that no member of the window is bound to the plate. At 190 x 36 it shows a
// rim of 5 at the sides and 3 above and below the 180 x 30 count label on the same centre.
LayoutField CountPlate(const char* child, Vector2 centre)
{
    LayoutField row{nullptr, LayoutWidget::Image, child, centre, {190.0f, 36.0f}};
    row.tint = kCountPlateTint;
    return row;
}

// One part of a repeated cell. Its centre is an offset within the cell, and field names the member
// of the cell's record, not of the window.
LayoutCellPart Part(const char* name, LayoutWidget kind, Vector2 centre, Vector2 size, const char* field, ColorRGBA32 tint)
{
    LayoutCellPart part{name, -1, kind, centre, size, field};
    part.tint = tint;
    return part;
}

// Sets the text colour and leaves the part's tint at its default, unlike Part, which sets the tint
// alone.
LayoutCellPart PartText(const char* name, Vector2 centre, Vector2 size, const char* field, int32_t fontSize)
{
    LayoutCellPart part{name, -1, LayoutWidget::Text, centre, size, field};
    part.colour = kWhite;
    part.fontSize = fontSize;
    return part;
}

// Rows that need a parent, cells or a tint of their own are built as locals first, then listed
// with the helpers' rows. A parent is given by the child name of another row, so renaming "Main",
// "Featured" or "KindTitle" means changing the rows that refer to it; in the list each parent
// stands before its children.
WindowLayout Layout()
{
    using namespace DrawWindowLayout;
    LayoutField panel{nullptr, LayoutWidget::Plate, "Panel", {0.0f, 0.0f}, {920.0f, 520.0f}};
    panel.tint = kPanelTint;
    LayoutField background{"backgroundPicture", LayoutWidget::Image, "Background", {0.0f, -20.0f}, {900.0f, 470.0f}};
    background.tint = kBackgroundTint;
    LayoutField title{"kindTitleObject", LayoutWidget::Node, "KindTitle", {0.0f, 230.0f}, {360.0f, 40.0f}};
    // Centred on 0, 0 because the position is taken from its parent KindTitle, which already
    // stands at 230.
    LayoutField titleText = Text("kindTitleText", "KindTitleText", {0.0f, 0.0f}, {360.0f, 40.0f}, kTitleColour, 28);
    titleText.parent = "KindTitle";
    // The five kind tabs, their selected marks left and right of the label.
    LayoutField tabs{"kindTabs", LayoutWidget::Button, "Tab", {-350.0f, 180.0f}, {160.0f, 46.0f}};
    tabs.tint = kTabTint;
    // The count comes from the window's own constant, so the layout makes as many tabs as the
    // window has kinds. Five tabs from -350 in steps of 175 end at 350, with 15 between tabs 160
    // wide.
    tabs.cellCount = DrawWindow::kKindCount;
    tabs.cellStep = {175.0f, 0.0f};
    tabs.cellField = "button";
    tabs.cellParts = {
        PartText(kTabLabel, {0.0f, 0.0f}, {130.0f, 36.0f}, "label", 20),
        Part(kTabLock, LayoutWidget::Image, {70.0f, 12.0f}, {12.0f, 12.0f}, "lockMark", kLockTint),
        Part(kTabMarkA, LayoutWidget::Node, {-72.0f, 0.0f}, {6.0f, 36.0f}, "markA", kWhite),
        Part(kTabMarkB, LayoutWidget::Node, {72.0f, 0.0f}, {6.0f, 36.0f}, "markB", kWhite),
    };
    LayoutField main{"mainPanel", LayoutWidget::Node, "Main", {0.0f, -30.0f}, {900.0f, 420.0f}};
    LayoutField featured{"featuredArea", LayoutWidget::Node, "Featured", {0.0f, 50.0f}, {900.0f, 260.0f}};
    featured.parent = "Main";
    // Ten featured slots, five a line; FillFeatured shows those of the pool's top grade.
    LayoutField slots{"featuredSlots", LayoutWidget::Node, "Figure", {-340.0f, 60.0f}, {150.0f, 115.0f}};
    slots.parent = "Featured";
    // With five columns the slots span 4 * 170 + 150 = 830 of the area's 900, and two lines take
    // 125 + 115 = 240 of its 260. A third line would not fit without a smaller step or a taller
    // area.
    slots.cellCount = DrawWindow::kFeaturedCount;
    slots.cellColumns = 5;
    slots.cellStep = {170.0f, 125.0f};
    slots.cellField = "root";
    slots.cellParts = {
        Part(kSlotButton, LayoutWidget::Button, {0.0f, 0.0f}, {150.0f, 115.0f}, "button", kSlotTint),
        Part(kSlotPortrait, LayoutWidget::Image, {0.0f, 18.0f}, {64.0f, 64.0f}, "portrait", kPortraitTint),
        Part(kSlotModel, LayoutWidget::Rect, {0.0f, 18.0f}, {64.0f, 64.0f}, "model", kWhite),
        Part(kSlotFrame, LayoutWidget::Image, {0.0f, -20.0f}, {130.0f, 5.0f}, "frame", kFrameTint),
        PartText(kSlotName, {0.0f, -40.0f}, {140.0f, 26.0f}, "name", 18),
    };
    LayoutField overflowA{"overflowMarkA", LayoutWidget::Node, "OverflowA", {-440.0f, 50.0f}, {8.0f, 60.0f}};
    overflowA.parent = "Main";
    LayoutField overflowB{"overflowMarkB", LayoutWidget::Node, "OverflowB", {440.0f, 50.0f}, {8.0f, 60.0f}};
    overflowB.parent = "Main";
    // Takes the row by value and hands it back with its parent set, so a helper's result can go
    // straight into the list below without a named local.
    auto under = [](LayoutField row, const char* parent) {
        row.parent = parent;
        return row;
    };
    // Positions of rows under "Main" count from its centre at -30: a count label at -175 stands at
    // -205 in the window. Rows without a parent, such as the balances and the unlock label, count
    // from the window's centre.
    return WindowLayout{
        "UI073Draw",
        Runtime::ClassOf<DrawWindow>(),
        {panel,
         background,
         title,
         titleText,
         tabs,
         main,
         featured,
         slots,
         overflowA,
         overflowB,
         // The draw counts show red when the tickets run short: on near-black plates they read.
         under(CountPlate("DrawOncePlate", {-330.0f, -175.0f}), "Main"),
         under(CountPlate("DrawTenPlate", {-110.0f, -175.0f}), "Main"),
         under(Button("drawOnceButton", "DrawOnce", {-330.0f, -135.0f}, L::kDrawOnceText, 1), "Main"),
         under(Text("drawOnceCountLabel", "DrawOnceCount", {-330.0f, -175.0f}, {180.0f, 30.0f}, kValueColour, 20), "Main"),
         under(Button("drawTenButton", "DrawTen", {-110.0f, -135.0f}, L::kDrawTenText, 2), "Main"),
         under(Text("drawTenCountLabel", "DrawTenCount", {-110.0f, -175.0f}, {180.0f, 30.0f}, kValueColour, 20), "Main"),
         under(Button("paidOnceButton", "PaidOnce", {110.0f, -135.0f}, L::kPaidOnceText, 3), "Main"),
         under(Text("paidOnceCostLabel", "PaidOnceCost", {110.0f, -175.0f}, {180.0f, 30.0f}, kValueColour, 20), "Main"),
         under(Button("paidTenButton", "PaidTen", {330.0f, -135.0f}, L::kPaidTenText, 4), "Main"),
         under(Text("paidTenCostLabel", "PaidTenCost", {330.0f, -175.0f}, {180.0f, 30.0f}, kValueColour, 20), "Main"),
         Text(nullptr, "TicketsLabel", {290.0f, 230.0f}, {110.0f, 30.0f}, kWhite, 18, L::kTicketsLabelText),
         Text("ticketCountText", "Tickets", {380.0f, 230.0f}, {60.0f, 30.0f}, kValueColour, 20),
         Text(nullptr, "CurrencyLabel", {-380.0f, 230.0f}, {110.0f, 30.0f}, kWhite, 18, L::kCurrencyLabelText),
         Text("currencyText", "Currency", {-290.0f, 230.0f}, {80.0f, 30.0f}, kValueColour, 20),
         Text("unlockLabel", "Unlock", {0.0f, -235.0f}, {600.0f, 30.0f}, kWhite, 18)}};
}
} // namespace drawlayouts

// Looks up the window's class while building, so RegisterDrawLayoutClasses has to run before this
// call.
WindowLayout DrawPoolWindowLayout() { return drawlayouts::Layout(); }

// The kind names take their ids from DrawWindow::KindNameId, so they follow the window's
// numbering. Figure names are written out one by one: a figure added to DrawLayout needs its row
// here too.
std::vector<std::pair<uint32_t, std::u16string>> DrawTextRows()
{
    using L = DrawLayout;
    return {{L::kDrawOnceText, u"Draw once"},
            {L::kDrawTenText, u"Draw ten"},
            {L::kPaidOnceText, u"Buy one"},
            {L::kPaidTenText, u"Buy ten"},
            {L::kTicketsLabelText, u"Tickets"},
            {L::kCurrencyLabelText, u"Gems"},
            {DrawWindow::KindNameId(1), u"Dawn"},
            {DrawWindow::KindNameId(2), u"Tide"},
            {DrawWindow::KindNameId(3), u"Ember"},
            {DrawWindow::KindNameId(4), u"Frost"},
            {DrawWindow::KindNameId(5), u"Dusk"},
            {L::kFigureNameTexts[0], u"Solen"},
            {L::kFigureNameTexts[1], u"Maru"},
            {L::kFigureNameTexts[2], u"Tavik"},
            {L::kFigureNameTexts[3], u"Irwe"},
            {L::kFigureNameTexts[4], u"Dosk"},
            {L::kFurtherFigureNameTexts[0], u"Nerra"},
            {L::kFurtherFigureNameTexts[1], u"Kelp"},
            {L::kFurtherFigureNameTexts[2], u"Cindra"},
            {L::kFurtherFigureNameTexts[3], u"Ashon"},
            {L::kFurtherFigureNameTexts[4], u"Rime"},
            {L::kFurtherFigureNameTexts[5], u"Hallow"},
            {L::kFurtherFigureNameTexts[6], u"Veska"},
            {L::kFurtherFigureNameTexts[7], u"Umbrel"}};
}

// Ids run on without a gap over both groups. For i = 6 the figure is a further one: id 7307, name
// text kFurtherFigureNameTexts[1] (917577) and grade 3.
std::vector<DrawDemoFigure> DrawDemoFigures()
{
    using L = DrawLayout;
    // Sized by kFigures: if that grows without a new value here, the added figures get grade 0.
    constexpr uint8_t kGrades[L::kFigures] = {3, 3, 3, 2, 1};
    std::vector<DrawDemoFigure> figures;
    for (int32_t i = 0; i < L::kFigures + L::kFurtherFigures; ++i)
    {
        const bool further = i >= L::kFigures;
        // The conditionals evaluate just the chosen side, so neither group's arrays are read past
        // their end. uint8_t{3} keeps the grade's type; a bare 3 would make the result an int,
        // which the braces refuse to narrow.
        figures.push_back({static_cast<uint16_t>(L::kFirstFigure + i),
                           further ? L::kFurtherFigureNameTexts[i - L::kFigures] : L::kFigureNameTexts[i],
                           further ? uint8_t{3} : kGrades[i]});
    }
    return figures;
}

// Figure rows take ids 1 to 13 and the plain rows 20 + pool, so 22 to 25. The ids stay distinct up
// to 21 figures; beyond that the plain rows need a higher base.
std::vector<DrawPoolRow> DrawDemoPoolRows()
{
    using L = DrawLayout;
    std::vector<DrawPoolRow> rows;
    for (int32_t i = 0; i < L::kFigures + L::kFurtherFigures; ++i)
    {
        // Whole-number division groups the further figures by pool: i = 7 gives 2 + (7 - 5) / 2 =
        // 3, and the last, i = 12, gives 2 + 7 / 2 = 5.
        const uint8_t pool = i >= L::kFigures ? static_cast<uint8_t>(2 + (i - L::kFigures) / L::kPoolFigures) : 1;
        rows.push_back(
            DrawPoolRow{static_cast<uint16_t>(i + 1), pool, static_cast<uint16_t>(L::kFirstFigure + i), 0, 0});
    }
    // A plain row per further pool: its value is the pool's unlock flag.
    for (uint8_t pool = 2; pool <= DrawWindow::kKindCount; ++pool)
        rows.push_back(DrawPoolRow{static_cast<uint16_t>(20 + pool), pool, 0,
                                   static_cast<uint16_t>(L::kFirstLockedPoolFlag + pool - 2), 0});
    return rows;
}

// Column order differs from the order in which DrawPoolRow is filled: here the value comes last,
// after a 0, so the members can't simply be copied across in sequence.
std::vector<std::vector<uint32_t>> DrawDemoPoolTableRows()
{
    std::vector<std::vector<uint32_t>> rows;
    for (const DrawPoolRow& row : DrawDemoPoolRows())
        rows.push_back({row.id, row.pool, row.characterId, 0, row.value});
    return rows;
}

// Columns count by position: the six zeros hold places 1 to 6, so that the name text lands at 7
// and the grade at 8.
std::vector<std::vector<uint32_t>> DrawDemoFigureTableRows()
{
    std::vector<std::vector<uint32_t>> rows;
    for (const DrawDemoFigure& figure : DrawDemoFigures())
        rows.push_back({figure.id, 0, 0, 0, 0, 0, 0, figure.nameText, figure.grade});
    return rows;
}

// Stores the figures before the pool rows that refer to them by id. It sets no player flag itself;
// opening the further pools is left to UnlockDrawDemoPools.
void StoreDrawDemoPools()
{
    const std::vector<DrawDemoFigure> figures = DrawDemoFigures();
    auto* characters = System::ArrayOf<CharacterRow>::New(static_cast<int32_t>(figures.size()));
    for (size_t i = 0; i < figures.size(); ++i)
    {
        CharacterRow& figure = characters->At(static_cast<int32_t>(i));
        // Init comes before the assignments, so that the demo's id, name and grade are what the
        // row ends up with.
        figure.Init(0);
        figure.id = figures[i].id;
        figure.nameText = figures[i].nameText;
        figure.grade = figures[i].grade;
    }
    DataMgr::get_Instance()->StoreCharacterRows(characters);
    DrawPoolMgr::SetPoolTable(DrawDemoPoolRows());
}

// Uses the formula of the plain rows in DrawDemoPoolRows: pool 2 has flag 8102 and pool 5 has
// 8105. Pool 1 is left out, as it has no such row.
void UnlockDrawDemoPools()
{
    for (int32_t pool = 2; pool <= DrawWindow::kKindCount; ++pool)
        PlayerDataMgr::get_Instance()->SetFlag(DrawLayout::kFirstLockedPoolFlag + pool - 2, true);
}

void RegisterDrawLayoutClasses()
{
    RegisterDrawWindowClasses();
}
