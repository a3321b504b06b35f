/*
 * Builds the window bench's data for the party match window: its layout, its text rows and a
 * packed list of demo candidates. Layout assembles rows through the small Text, Button and
 * SlotText helpers, which tie widgets to Window130 by member and method names held as strings.
 * Text is referred to by id, and the id's wording comes from TrioPickTextRows. The slot count from
 * Window130 sizes both the row of cells and the candidate list, so the two stay in step.
 */
#include "tools/windows/TrioPickLayouts.h"

#include "game/features/triopick/TrioPickMgr.h"
#include "game/features/triopick/views/Window130.h"
#include "platform/runtime/ClassOf.h"
#include "tools/windows/BenchListWindow.h"

#include <string>

// Named apart: the library's sources are compiled in batches.
namespace triopicklayouts
{
using NuvraEngine::Vector2;
using L = TrioPickLayout;

constexpr ColorRGBA32 kPanelTint{28, 32, 48, 255};
constexpr ColorRGBA32 kSlotTint{44, 50, 76, 255};
constexpr ColorRGBA32 kButtonTint{70, 90, 150, 255};
constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
constexpr ColorRGBA32 kValueColour{170, 220, 255, 255};
constexpr ColorRGBA32 kWhite{255, 255, 255, 255};
constexpr ColorRGBA32 kFrameTint{255, 214, 110, 255};

// A row either binds a window member through field or shows a fixed text through label: the title
// passes a null field with a text id, the counter passes its field and leaves label at 0.
LayoutField Text(const char* field, const char* child, Vector2 centre, Vector2 size, ColorRGBA32 colour, int32_t fontSize,
                 uint32_t label = 0)
{
    LayoutField row{field, LayoutWidget::Text, child, centre, size};
    row.colour = colour;
    row.fontSize = fontSize;
    row.labelText = label;
    return row;
}

// No member is bound, so the button acts on the window only through call. That is a method name in
// a string: renaming the method in the window still compiles and leaves the name here stale.
LayoutField Button(const char* child, Vector2 centre, Vector2 size, uint32_t caption, const char* call)
{
    LayoutField row{nullptr, LayoutWidget::Button, child, centre, size};
    row.tint = kButtonTint;
    row.fontSize = 24;
    row.captionText = caption;
    row.valueCall = call;
    return row;
}

// The width of 220 keeps a line inside the 250 wide slot, with 15 to spare on either side.
LayoutCellPart SlotText(const char* name, Vector2 centre, const char* field, ColorRGBA32 colour, int32_t fontSize)
{
    LayoutCellPart part{name, -1, LayoutWidget::Text, centre, {220.0f, 34.0f}, field};
    part.colour = colour;
    part.fontSize = fontSize;
    return part;
}

WindowLayout Layout()
{
    LayoutField panel{nullptr, LayoutWidget::Plate, "Panel", {0.0f, 0.0f}, {880.0f, 520.0f}};
    panel.tint = kPanelTint;
    LayoutField top{"topImage", LayoutWidget::RawImage, "Top", {0.0f, 205.0f}, {860.0f, 90.0f}};
    LayoutField marker{"markerImage", LayoutWidget::RawImage, "Marker", {-380.0f, 205.0f}, {70.0f, 70.0f}};
    // The slots: each one's button (the cell) with the model's anchor over its upper half and
    // its three lines below.
    LayoutField slots{"slotWidgets", LayoutWidget::Button, "Slot", {-280.0f, 20.0f}, {250.0f, 260.0f}};
    slots.tint = kSlotTint;
    // Cells repeat from the first centre by cellStep: with three slots the centres are x = -280, 0
    // and 280, and a width of 250 leaves gaps of 30. A changed count needs a new start and step to
    // stay centred on the panel.
    slots.cellCount = Window130::kSlotCount;
    slots.cellStep = {280.0f, 0.0f};
    slots.cellField = "button";
    slots.cellParts = {
        LayoutCellPart{"Anchor", -1, LayoutWidget::Rect, {0.0f, 50.0f}, {200.0f, 140.0f}, "modelAnchor"},
        SlotText("Name", {0.0f, -50.0f}, "nameText", kWhite, 26),
        SlotText("Power", {0.0f, -85.0f}, "powerText", kValueColour, 22),
        SlotText("Level", {0.0f, -115.0f}, "levelText", kValueColour, 22),
    };
    // The selection frame, a little larger than a slot: laid out behind the first slot, the window
    // moves it under the selected slot's button (and the marker into that slot, over its model).
    LayoutField frame{"selectionFrame", LayoutWidget::Image, "SelectionFrame", {-280.0f, 20.0f}, {266.0f, 276.0f},
                      BenchListLayout::kPanelSprite};
    frame.tint = kFrameTint;
    LayoutField history{"listPanel", LayoutWidget::Plate, "History", {0.0f, 0.0f}, {600.0f, 420.0f}};
    history.tint = kSlotTint;
    LayoutField list{"list", LayoutWidget::List, "HistoryList", {0.0f, 30.0f}, {560.0f, 300.0f}};
    // The list, the hint and the close button hang under the History plate, so they move and hide
    // with it, and their centres are measured from its middle.
    list.parent = "History";
    list.tint = kPanelTint;
    list.fontSize = 22;
    // A height of 300 at 44 a line gives room for six whole rows.
    list.lineHeight = 44.0f;
    // The bound member is this node, not the text: the wording sits in a child at the node's
    // centre, so switching the node covers both.
    LayoutField hint{"emptyHint", LayoutWidget::Node, "EmptyHint", {0.0f, 30.0f}, {560.0f, 40.0f}};
    hint.parent = "History";
    LayoutField hintText = Text(nullptr, "EmptyHintText", {0.0f, 0.0f}, {560.0f, 40.0f}, kWhite, 22, L::kEmptyText);
    hintText.parent = "EmptyHint";
    LayoutField close = Button("CloseHistory", {0.0f, -170.0f}, {160.0f, 50.0f}, L::kCloseText, "HideList");
    close.parent = "History";
    // Order matters where rows overlap: the title follows the top picture it lies on, the frame
    // precedes the slots, and the history plate comes after the main controls it covers, followed
    // by its own children.
    WindowLayout layout{"UI130Party",
                        Runtime::ClassOf<Window130>(),
                        {panel,
                         top,
                         marker,
                         Text(nullptr, "Title", {0.0f, 205.0f}, {500.0f, 50.0f}, kTitleColour, 32, L::kTitleText),
                         frame,
                         slots,
                         Text("counterText", "Counter", {-250.0f, -140.0f}, {340.0f, 36.0f}, kWhite, 22),
                         Text("countdownText", "Countdown", {200.0f, -140.0f}, {420.0f, 36.0f}, kValueColour, 22),
                         Button("Match", {-340.0f, -210.0f}, {150.0f, 54.0f}, L::kMatchText, "Match"),
                         Button("Pick", {-170.0f, -210.0f}, {150.0f, 54.0f}, L::kPickText, "StartParty"),
                         Button("HistoryButton", {0.0f, -210.0f}, {150.0f, 54.0f}, L::kHistoryText, "ShowList"),
                         Button("Shop", {170.0f, -210.0f}, {150.0f, 54.0f}, L::kShopText, "OpenWindow80"),
                         Button("Back", {340.0f, -210.0f}, {150.0f, 54.0f}, L::kBackText, "GoBack"),
                         history,
                         list,
                         hint,
                         hintText,
                         close}};
    // Sets plain positions that no widget row carries. The cast yields null for an object of
    // another class, which is then left untouched.
    layout.values = [](System::Object* made) {
        if (auto* window = dynamic_cast<Window130*>(made))
        {
            window->selectionFramePosition = L::kFramePosition;
            window->markerPosition = L::kMarkerPosition;
        }
    };
    return layout;
}

// Appends the low bytes of value, lowest first: 4850 (0x12F2) in 4 bytes becomes F2 12 00 00. Keep
// bytes within 0 to 4, since a shift by 32 or more is undefined for a 32-bit value.
void PutUInt(std::vector<uint8_t>& body, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        body.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
} // namespace triopicklayouts

WindowLayout TrioPickWindowLayout() { return triopicklayouts::Layout(); }

// Joins the ids used by the layout with those Window130 owns. Placeholders such as {0} are stored
// unfilled, so keep them when rewording. A new caption id in Layout needs its row here too.
std::vector<std::pair<uint32_t, std::u16string>> TrioPickTextRows()
{
    using L = TrioPickLayout;
    return {{L::kTitleText, u"Party match"},   {L::kMatchText, u"Match"},  {L::kPickText, u"Pick"},
            {L::kHistoryText, u"History"},     {L::kShopText, u"Shop"},    {L::kBackText, u"Back"},
            {L::kCloseText, u"Close"},         {L::kEmptyText, u"No matches yet"},
            {Window130::kPowerText, u"Power {0}"}, {Window130::kLevelText, u"Lv.{0}"},
            {Window130::kCountdownText, u"%112&0% %112&1%"}, {Window130::kCooldownText, u"Next match in"},
            {Window130::kOverText, u"Ready to match"}};
}

// Packs one count byte, then a fixed-size record for each slot: 14 bytes of numbers and
// kNameLength 16-bit name units. Field order and widths are the format, so a change must be
// matched by whatever reads it.
std::vector<uint8_t> TrioPickDemoCandidates()
{
    using triopicklayouts::PutUInt;
    // The array is sized by kSlotCount: a larger count needs more names, because a missing one is
    // a null pointer and the string built from it below would be undefined.
    const char16_t* names[Window130::kSlotCount] = {u"Ardel", u"Brisa", u"Corvin"};
    std::vector<uint8_t> body = {static_cast<uint8_t>(Window130::kSlotCount)};
    for (int32_t slot = 0; slot < Window130::kSlotCount; ++slot)
    {
        // For slot 1 the numbers written are 1, 22, 1002, 3, 4850 and 1800, in widths of 1, 2, 2,
        // 1, 4 and 4 bytes.
        body.push_back(static_cast<uint8_t>(slot));
        PutUInt(body, static_cast<uint32_t>(18 + 4 * slot), 2);
        PutUInt(body, static_cast<uint32_t>(1001 + slot), 2);
        body.push_back(static_cast<uint8_t>(2 + slot));
        PutUInt(body, 4200u + 650u * static_cast<uint32_t>(slot), 4);
        PutUInt(body, 900u * static_cast<uint32_t>(slot + 1), 4);
        const std::u16string name = names[slot];
        // Short names are padded with zero units and longer ones cut at kNameLength, so the record
        // size never varies. A name that fills the field has no terminating zero.
        for (int32_t unit = 0; unit < TrioPickMgr::kNameLength; ++unit)
            PutUInt(body, unit < static_cast<int32_t>(name.size()) ? name[static_cast<size_t>(unit)] : 0u, 2);
    }
    return body;
}

// Keeps no guard of its own: a repeated call runs both registrations again.
void RegisterTrioPickLayoutClasses()
{
    RegisterPartyWindowClasses();
    RegisterWindow130Classes();
}
