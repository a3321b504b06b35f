// EntryDetailCard: the detail panel of one owned entry (TableEntryRecord): icon and frames, the
// name in the grade colour, its texts, three action buttons (their listeners set by the pages),
// up to three text blocks stacked in a scrollable content whose height follows what is shown.
// Below the text blocks, the figures linked to the item (at most eight rows; their frame 150 high,
// 190 from five figures on). Below them the item's attribute lines: the extra text ids of its item
// row under title 20500, a line for each id that is not 0 (the area hidden when all are 0; its
// frame 30 a line + 85 high). The item rows carry no category column, so the category text stays
// hidden. The attribute lines (link texts) take the link action their owner sets, run before a
// clicked link is followed. A plain object holding references to widgets of its owner's
// prefab (the bag window creates one; other windows may keep their own); it owns none of them.
// A missing widget raises NullReferenceException. Main thread. Block 8 of the game's windows.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class RichLinkText;
class SpriteFrameAnimator;
class TableEntryRecord;

namespace NuvraEngine
{
namespace Events
{
class EngineAction;
}
class Behaviour;
class GameObject;
class RectTransform;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

namespace System
{
class String;
}

// One of the card's text blocks.
struct EntryCardTextBlock
{
    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Text* text = nullptr;
    NuvraEngine::RectTransform* frame = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<EntryCardTextBlock>& builder);
};

class EntryDetailCard final : public System::Object
{
public:
    static constexpr int32_t kTextBlockCount = 3;
    static constexpr uint8_t kCountedKind = 116;
    // The type of an item's first effect that names a figure (by its value).
    static constexpr uint8_t kFigureEffect = 1;
    static constexpr uint32_t kStateTextA = 21176;
    static constexpr uint32_t kStateTextB = 21177;
    static constexpr uint32_t kRequiredLevelText = 20556;
    static constexpr uint32_t kFlagSetText = 20137;
    static constexpr uint32_t kFlagClearText = 20136;
    static constexpr uint32_t kOwnedCountText = 20338;
    static constexpr float kGlowSpeed = 2.0f;
    static constexpr int32_t kFigureRowCount = 8;
    // From this many figures on the frame is the tall one and the content grows by kManyExtra.
    static constexpr int32_t kManyFigures = 5;
    static constexpr float kFigureFrameShort = 150.0f;
    static constexpr float kFigureFrameTall = 190.0f;
    static constexpr float kManyExtra = 75.0f;
    static constexpr float kFigureGap = 35.0f;
    static constexpr uint32_t kAttributeTitleText = 20500;
    static constexpr float kAttributeLineHeight = 30.0f;
    static constexpr float kAttributeFrameBase = 85.0f;
    // Under many figures the attribute area sits this much lower.
    static constexpr float kAttributeBelowMany = 65.0f;
    static constexpr float kAttributeGap = 30.0f;

    EntryDetailCard();

    void SetIcon(uint16_t itemId, uint8_t grade);
    void SetDescription(System::String* text);
    void SetStatText(System::String* text);
    void SetName(System::String* name, uint8_t grade);
    // 0 hides the state root, 1 and 2 show it with their texts; other values change nothing.
    void SetStateText(int32_t state);
    // 0 changes nothing; else the level text, red while the player's level is below it.
    void SetRequiredLevel(uint16_t level);
    void SetFlagText(bool flag);
    void ShowButtons(bool a, bool b, bool c);
    void SetButton1Label(uint32_t textId);
    void SetButton2Label(uint32_t textId);
    // Kind 116 only: the owned count against the required count (the owned part red until it
    // reaches it); other kinds hide the text.
    void ShowCountText(TableEntryRecord* entry);
    // The text blocks and their stacking, the content height, the quality frame, the scroll
    // behaviour and the icon's glow.
    void ShowDetails(TableEntryRecord* entry);
    // Every attribute line runs the action before it follows a clicked link; null clears it.
    void SetLinkAction(NuvraEngine::Events::EngineAction* action);
    // The content's height after the last ShowDetails.
    float GetContentHeight() const { return contentHeight; }

    static void RegisterClass(Runtime::ClassBuilder<EntryDetailCard>& builder);

    // The owner's widgets, in the card's order.
    NuvraEngine::UI::Button* button1 = nullptr;
    NuvraEngine::UI::Button* button2 = nullptr;
    NuvraEngine::UI::Button* button3 = nullptr;
    NuvraEngine::UI::Text* button1Label = nullptr;
    NuvraEngine::UI::Text* button2Label = nullptr;
    NuvraEngine::UI::Text* countText = nullptr;
    NuvraEngine::UI::Text* name = nullptr;
    NuvraEngine::UI::Text* description = nullptr;
    NuvraEngine::UI::Text* statText = nullptr;
    NuvraEngine::UI::Text* requiredLevel = nullptr;
    NuvraEngine::UI::Text* flagText = nullptr;
    NuvraEngine::UI::Text* stateText = nullptr;
    NuvraEngine::UI::Text* categoryText = nullptr;
    NuvraEngine::GameObject* stateRoot = nullptr;
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Image* gradeFrame = nullptr;
    NuvraEngine::UI::Image* qualityFrame = nullptr;
    NuvraEngine::RectTransform* content = nullptr;
    NuvraEngine::Behaviour* viewport = nullptr;
    NuvraEngine::RectTransform* viewportRect = nullptr;
    System::ArrayOf<EntryCardTextBlock>* textBlocks = nullptr;
    NuvraEngine::GameObject* figureArea = nullptr;
    NuvraEngine::RectTransform* figureFrame = nullptr;
    // One element per figure row; the card skips the figures without widgets.
    System::ArrayOf<NuvraEngine::GameObject*>* figureRows = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* figureNames = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* figureFrames = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* figureIcons = nullptr;
    NuvraEngine::GameObject* attributeArea = nullptr;
    NuvraEngine::UI::Text* attributeTitle = nullptr;
    // One link text per attribute line; a missing one is skipped.
    System::ArrayOf<RichLinkText*>* attributeLines = nullptr;
    NuvraEngine::RectTransform* attributeFrame = nullptr;
    SpriteFrameAnimator* iconEffect = nullptr;

private:
    // The figure rows of the item; how many are shown.
    int32_t ShowFigures(uint16_t itemId);
    // The item's attribute lines; whether the area is shown.
    bool ShowAttributes(uint16_t itemId);

    float contentHeight = 0.0f;
};
