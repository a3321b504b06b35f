#include "tools/windows/ChallengeLayouts.h"

#include "game/features/challenges/ChallengeMgr.h"
#include "game/features/challenges/views/ChallengeWindow.h"
#include "platform/runtime/ClassOf.h"

#include <string>

// Named apart: the library's sources are compiled in batches.
namespace challengelayouts
{
using NuvraEngine::Vector2;
using L = ChallengeLayout;

constexpr ColorRGBA32 kPanelTint{30, 28, 44, 255};
constexpr ColorRGBA32 kSlotTint{52, 46, 80, 255};
constexpr ColorRGBA32 kFrameTint{240, 200, 80, 255};
constexpr ColorRGBA32 kButtonTint{70, 90, 150, 255};
constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
constexpr ColorRGBA32 kValueColour{170, 220, 255, 255};
constexpr ColorRGBA32 kWhite{255, 255, 255, 255};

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
    LayoutField back1{"background1", LayoutWidget::RawImage, "Back1", {0.0f, 205.0f}, {860.0f, 90.0f}};
    LayoutField back2{"background2", LayoutWidget::RawImage, "Back2", {0.0f, -205.0f}, {860.0f, 90.0f}};
    LayoutField title{nullptr, LayoutWidget::Text, "Title", {0.0f, 205.0f}, {500.0f, 50.0f}};
    title.colour = kTitleColour;
    title.fontSize = 32;
    title.labelText = L::kTitleText;
    // The second frame's home, left of the slots; the frame follows the selected slot.
    LayoutField home{"frame2Home", LayoutWidget::Node, "Frame2Home", {-400.0f, 20.0f}, {40.0f, 40.0f}};
    LayoutField frame2{"frame2", LayoutWidget::RawImage, "Frame2", {0.0f, 0.0f}, {36.0f, 36.0f}};
    frame2.parent = "Frame2Home";
    LayoutField slots{"slots", LayoutWidget::Button, "Slot", {-270.0f, 20.0f}, {250.0f, 260.0f}};
    slots.tint = kSlotTint;
    slots.cellCount = ChallengeWindow::kSlotCount;
    slots.cellStep = {270.0f, 0.0f};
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
    frame.parent = "Deselect";
    return WindowLayout{"UI125Challenge",
                        Runtime::ClassOf<ChallengeWindow>(),
                        {panel, back1, back2, title, home, frame2, slots, deselect, frame}};
}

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
    return {{L::kTitleText, u"Challenge"},
            {L::kDeselectText, u"None"},
            {ChallengeWindow::kFirstNumberText, u"Power {0}"},
            {ChallengeWindow::kSecondNumberText, u"Points {0}"}};
}

std::vector<uint8_t> ChallengeDemoOpponents()
{
    using challengelayouts::PutUInt;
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
        for (int32_t unit = 0; unit < ChallengeMgr::kNameUnits; ++unit)
            PutUInt(body, unit < static_cast<int32_t>(name.size()) ? name[static_cast<size_t>(unit)] : 0u, 2);
    }
    return body;
}

void RegisterChallengeLayoutClasses()
{
    RegisterChallengeClasses();
    RegisterChallengeWindowClasses();
}
