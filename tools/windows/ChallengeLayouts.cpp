/*
 * Describes window 125 as a list of LayoutField rows, and supplies the text rows and the opponent
 * reply it is shown with. Layout gives each row the window field it binds, its widget, child name,
 * centre and size, then hands the list over with the window's class, so the classes must be
 * registered before it is called. Strings tie the pieces together: a parent is given by its child
 * name, a button's action by its call name. The text rows use the id constants of the layout, the
 * window and the manager, and the demo reply is packed byte by byte through PutUInt.
 */
#include "tools/windows/ChallengeLayouts.h"

#include "game/features/challenges/ChallengeMgr.h"
#include "game/features/challenges/views/ChallengeWindow.h"
#include "platform/runtime/ClassOf.h"
#include "tools/windows/BenchListWindow.h"

#include <string>

// Named apart: the library's sources are compiled in batches.
namespace challengelayouts
{
using NuvraEngine::Vector2;
using L = ChallengeLayout;

constexpr ColorRGBA32 kPanelTint{30, 28, 44, 255};
constexpr ColorRGBA32 kSlotTint{52, 46, 80, 255};
// Shared by the selection frame, the done dot and the progress bar, so a change here recolours all
// three.
constexpr ColorRGBA32 kFrameTint{240, 200, 80, 255};
constexpr ColorRGBA32 kButtonTint{70, 90, 150, 255};
constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
constexpr ColorRGBA32 kValueColour{170, 220, 255, 255};
constexpr ColorRGBA32 kWhite{255, 255, 255, 255};

// Makes one text line of an opponent slot. The centre is relative to the cell, so y -50 lies below
// the slot's middle, and the 220 width stays inside the 250 wide slot button.
LayoutCellPart SlotText(const char* name, Vector2 centre, const char* field, ColorRGBA32 colour, int32_t fontSize)
{
    LayoutCellPart part{name, -1, LayoutWidget::Text, centre, {220.0f, 34.0f}, field};
    part.colour = colour;
    part.fontSize = fontSize;
    return part;
}

// Makes a text row bound to a window field. It sets no labelText, so these lines get no text id
// from the layout; the title, which needs one, is filled in by hand in Layout.
LayoutField Line(const char* field, const char* child, Vector2 centre, Vector2 size, ColorRGBA32 colour, int32_t fontSize)
{
    LayoutField row{field, LayoutWidget::Text, child, centre, size};
    row.colour = colour;
    row.fontSize = fontSize;
    return row;
}

// Puts the rows together from back to front: the panel comes first, the track before the bar that
// covers it, and each parent before the row that names it. Keep that order when adding rows.
WindowLayout Layout()
{
    LayoutField panel{nullptr, LayoutWidget::Plate, "Panel", {0.0f, 0.0f}, {880.0f, 520.0f}};
    panel.tint = kPanelTint;
    LayoutField back1{"background1", LayoutWidget::RawImage, "Back1", {0.0f, 205.0f}, {860.0f, 90.0f}};
    LayoutField back2{"background2", LayoutWidget::RawImage, "Back2", {0.0f, -205.0f}, {860.0f, 90.0f}};
    LayoutField title{nullptr, LayoutWidget::Text, "Title", {0.0f, 205.0f}, {500.0f, 50.0f}};
    title.colour = kTitleColour;
    title.fontSize = 32;
    title.labelText = L::kTitleText;
    // The second frame's home, left of the slots; the frame follows the selected slot.
    LayoutField home{"frame2Home", LayoutWidget::Node, "Frame2Home", {-400.0f, 20.0f}, {40.0f, 40.0f}};
    LayoutField frame2{"frame2", LayoutWidget::RawImage, "Frame2", {0.0f, 0.0f}, {36.0f, 36.0f}};
    // Must equal the child name of the home row exactly. The frame's centre of 0, 0 is then the
    // home's centre, which leaves the 36 unit frame in the middle of the 40 unit home.
    frame2.parent = "Frame2Home";
    LayoutField slots{"slots", LayoutWidget::Button, "Slot", {-270.0f, 20.0f}, {250.0f, 260.0f}};
    slots.tint = kSlotTint;
    slots.cellCount = ChallengeWindow::kSlotCount;
    // The slots' centre is the first cell's, so three cells stand at x -270, 0 and 270; at 250
    // wide they leave 20 between neighbours.
    slots.cellStep = {270.0f, 0.0f};
    // Each cell is a record, not a bare button: this names the record's field that takes the
    // button itself, while the last name in each part below is the field that takes that part.
    slots.cellField = "selectButton";
    slots.cellParts = {
        LayoutCellPart{"Holder", -1, LayoutWidget::Rect, {0.0f, 50.0f}, {200.0f, 140.0f}, "modelHolder"},
        SlotText("Name", {0.0f, -50.0f}, "nameText", kWhite, 26),
        SlotText("Power", {0.0f, -85.0f}, "firstNumberText", kValueColour, 22),
        SlotText("Points", {0.0f, -115.0f}, "secondNumberText", kValueColour, 22),
    };
    LayoutField deselect{"deselectButton", LayoutWidget::Button, "Deselect", {0.0f, -150.0f}, {200.0f, 44.0f}};
    deselect.tint = kButtonTint;
    deselect.fontSize = 22;
    deselect.captionText = L::kDeselectText;
    // A thin bar the window moves under the selected slot's button (or the deselect button).
    LayoutField frame{"selectionFrame", LayoutWidget::Image, "SelectionFrame", {0.0f, 26.0f}, {200.0f, 6.0f}};
    frame.tint = kFrameTint;
    // The frame's centre is counted from its parent. The deselect button is 44 high, so its top
    // edge is at 22; the 6 high bar centred at 26 covers 23 to 29, just clear of it.
    frame.parent = "Deselect";
    // The vector takes copies, so a field has to be complete by here; a later change to panel,
    // slots or frame would not reach the layout.
    std::vector<LayoutField> rows = {panel, back1, back2, title, home, frame2, slots, deselect, frame};
    // Beside the title: the attempts and the power on the left, the number display (its caption
    // and the number), the count and the special counter on the right.
    rows.push_back(Line("statusText", "Status", {-310.0f, 222.0f}, {240.0f, 30.0f}, kValueColour, 20));
    rows.push_back(Line("powerLabel", "Power", {-310.0f, 188.0f}, {240.0f, 30.0f}, kValueColour, 20));
    rows.push_back(Line("numberCaption", "NumberCaption", {290.0f, 222.0f}, {180.0f, 30.0f}, kValueColour, 20));
    // The caption's box ends at x 290 + 90 = 380 and the number's begins at 410 - 25 = 385, so
    // widening either one makes them overlap.
    rows.push_back(Line("numberText", "Number", {410.0f, 222.0f}, {50.0f, 30.0f}, kTitleColour, 24));
    rows.push_back(Line("countLabel", "Count", {290.0f, 188.0f}, {180.0f, 30.0f}, kValueColour, 20));
    rows.push_back(Line("specialCounterLabel", "SpecialCounter", {410.0f, 188.0f}, {50.0f, 30.0f}, kTitleColour, 20));
    // Under the slots, left of the deselect button: the done mark (shown once the bar is full),
    // the progress bar over its track and its label; right of it the two message texts in one
    // place (the window shows one).
    LayoutField done{"doneMark", LayoutWidget::Node, "DoneMark", {-422.0f, -138.0f}, {16.0f, 16.0f}};
    rows.push_back(done);
    LayoutField doneDot{nullptr, LayoutWidget::Plate, "DoneDot", {0.0f, 0.0f}, {16.0f, 16.0f}};
    doneDot.tint = kFrameTint;
    // The mark itself is a bare node with nothing to draw; the dot hangs under it so that it
    // appears and disappears with the mark the window holds.
    doneDot.parent = "DoneMark";
    rows.push_back(doneDot);
    LayoutField track{nullptr, LayoutWidget::Plate, "ProgressTrack", {-322.0f, -138.0f}, {170.0f, 14.0f}};
    track.tint = kSlotTint;
    rows.push_back(track);
    // Has the same centre and size as the track and follows it in the list, so the unfilled part
    // of the bar leaves the track showing.
    LayoutField bar{"progressBar", LayoutWidget::Image, "ProgressBar", {-322.0f, -138.0f}, {170.0f, 14.0f}, BenchListLayout::kPanelSprite};
    bar.tint = kFrameTint;
    bar.filled = true;
    rows.push_back(bar);
    rows.push_back(Line("progressLabel", "ProgressLabel", {-172.0f, -138.0f}, {120.0f, 26.0f}, kWhite, 18));
    rows.push_back(Line("messageOn", "MessageOn", {290.0f, -148.0f}, {280.0f, 30.0f}, kTitleColour, 18));
    // Shares its centre and size with the line above; both would be drawn over each other if the
    // window showed them together.
    rows.push_back(Line("messageOff", "MessageOff", {290.0f, -148.0f}, {280.0f, 30.0f}, kValueColour, 18));
    // The navigation buttons along the foot, on the second background.
    const char* calls[L::kButtonCount] = {"OnChallengeClick", "OnLineupClick", "OnBoardsClick", "OnNewOpponentsClick",
                                          "OnShopClick",      "OnHomeClick",   "OnBackClick"};
    // Centres run from -360 (i = 0) to 360 (i = 6) in steps of 120. The 112 wide buttons leave
    // gaps of 8 and end at x 416, inside the panel's edge at 440, so an eighth button would not
    // fit at this step.
    for (int32_t i = 0; i < L::kButtonCount; ++i)
    {
        LayoutField button{nullptr, LayoutWidget::Button, "Nav" + std::to_string(i),
                           {-360.0f + 120.0f * static_cast<float>(i), -212.0f}, {112.0f, 44.0f}};
        button.tint = kButtonTint;
        button.fontSize = 20;
        button.captionText = L::kButtonTexts[i];
        // Calls and captions are paired by index alone: entry 3 joins OnNewOpponentsClick to
        // kButtonTexts[3]. Reorder both together, and give every button a call, since an array
        // entry left out would be null.
        button.valueCall = calls[i];
        rows.push_back(button);
    }
    return WindowLayout{"UI125Challenge", Runtime::ClassOf<ChallengeWindow>(), rows};
}

// Appends the low bytes of value, lowest first: 1001 (0x03E9) in 2 bytes becomes E9 03. Higher
// bytes are dropped without notice, and bytes must not exceed 4, as a shift by 32 or more is
// undefined for a 32-bit value.
void PutUInt(std::vector<uint8_t>& body, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        body.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
} // namespace challengelayouts

WindowLayout ChallengeWindowLayout() { return challengelayouts::Layout(); }

std::vector<std::pair<uint32_t, std::u16string>> ChallengeTextRows()
{
    using L = ChallengeLayout;
    // The numbered places in braces are filled when a line is shown, so a changed wording has to
    // keep the same ones. The button captions follow the order of kButtonTexts, which is also the
    // order of the calls in Layout.
    return {{L::kTitleText, u"Challenge"},
            {L::kDeselectText, u"None"},
            {ChallengeWindow::kFirstNumberText, u"Power {0}"},
            {ChallengeWindow::kSecondNumberText, u"Points {0}"},
            {ChallengeMgr::kAttemptsText, u"Attempts {0}"},
            {ChallengeMgr::kAttemptsCountText, u"{0}/{1}"},
            {ChallengeMgr::kStreakText, u"Wins to a free draw: {0}"},
            {ChallengeMgr::kStreakCountText, u"{0} of {1}"},
            {ChallengeMgr::kStreakRefreshText, u"New rivals for {0}"},
            {ChallengeWindow::kProgressFullText, u"Chest ready"},
            {ChallengeWindow::kProgressText, u"Not yet"},
            {ChallengeWindow::kNumberCaptionText, u"+{0}"},
            {L::kButtonTexts[0], u"Challenge"},
            {L::kButtonTexts[1], u"Lineup"},
            {L::kButtonTexts[2], u"Ranks"},
            {L::kButtonTexts[3], u"New rivals"},
            {L::kButtonTexts[4], u"Shop"},
            {L::kButtonTexts[5], u"Home"},
            {L::kButtonTexts[6], u"Back"}};
}

// Writes a count byte, then one record of fixed size for each slot: 10 bytes of numbers and 2 *
// kNameUnits bytes of name. The last slot, for example, holds 2, 26, 1003, 3 and 5200 before its
// name. The field order and widths are the reply's format, so none can change here alone.
std::vector<uint8_t> ChallengeDemoOpponents()
{
    using challengelayouts::PutUInt;
    // Needs one name for each slot: a missing entry would be a null pointer, from which the string
    // below cannot be built.
    const char16_t* names[ChallengeWindow::kSlotCount] = {u"Tamsin", u"Oren", u"Willa"};
    std::vector<uint8_t> body = {static_cast<uint8_t>(ChallengeWindow::kSlotCount)};
    for (int32_t slot = 0; slot < ChallengeWindow::kSlotCount; ++slot)
    {
        body.push_back(static_cast<uint8_t>(slot));
        PutUInt(body, static_cast<uint32_t>(16 + 5 * slot), 2);
        PutUInt(body, static_cast<uint32_t>(1001 + slot), 2);
        body.push_back(static_cast<uint8_t>(1 + slot));
        PutUInt(body, 3800u + 700u * static_cast<uint32_t>(slot), 4);
        const std::u16string name = names[slot];
        // The name has no length in front of it. It always takes kNameUnits units, padded with
        // zeros when shorter and cut when longer, so that the next record starts at a fixed
        // distance.
        for (int32_t unit = 0; unit < ChallengeMgr::kNameUnits; ++unit)
            PutUInt(body, unit < static_cast<int32_t>(name.size()) ? name[static_cast<size_t>(unit)] : 0u, 2);
    }
    return body;
}

// Covers the feature's own classes as well as the window's. There is no guard here, so repeated
// calls rely on the two functions below to do nothing the second time.
void RegisterChallengeLayoutClasses()
{
    RegisterChallengeClasses();
    RegisterChallengeWindowClasses();
}
