// ComposeRecipeCard: window 91's card of the selected recipe's item: its icon and grade frame, its
// name in the grade's colour, the item's two further texts, the flag line (text 20137 while flag
// 10 of the item's flag word is set, else 20136) and the description blocks. Block 0 holds the
// item's description, block 1 a second description and is hidden while that is empty (the item
// table carries one description, so Show leaves block 1 hidden); each block's text keeps its width
// and takes its preferred height, the blocks stack from y -10 down (15 more between them), and the
// content is 20 high plus the shown blocks (block 1 with 30 more), scrolling from 195 up. The
// widgets are the window's children by name (Bind; see the constants); a missing one is left
// alone. Main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}
namespace NuvraEngine
{
class Behaviour;
class GameObject;
class RectTransform;
namespace UI
{
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

// One description block: its root, its text and the block's rectangle.
struct ComposeDescriptionBlock
{
    NuvraEngine::GameObject* root;
    NuvraEngine::UI::Text* text;
    NuvraEngine::RectTransform* rect;

    static void RegisterClass(Runtime::ClassBuilder<ComposeDescriptionBlock>& builder);
};

class ComposeRecipeCard final : public System::Object
{
public:
    static constexpr int32_t kBlocks = 2;
    static constexpr int32_t kFlagNumber = 10;
    static constexpr uint32_t kFlagSetText = 20137;
    static constexpr uint32_t kFlagClearText = 20136;
    static constexpr float kScrollHeight = 195.0f;
    static constexpr const char* kIconName = "CardIcon";
    static constexpr const char* kFrameName = "CardFrame";
    static constexpr const char* kNameName = "CardName";
    static constexpr const char* kLevelName = "CardLevel";
    static constexpr const char* kTextAName = "CardTextA";
    static constexpr const char* kTextBName = "CardTextB";
    static constexpr const char* kFlagName = "CardFlag";
    static constexpr const char* kContentName = "CardContent";
    static constexpr const char* kScrollName = "CardScroll";
    // "CardBlock1" and "CardBlock2", each with its text child kBlockTextName.
    static constexpr const char* kBlockPrefix = "CardBlock";
    static constexpr const char* kBlockTextName = "BlockText";

    ComposeRecipeCard();
    // The widgets found under the window's root.
    void Bind(NuvraEngine::GameObject* root);
    // The item's card (a zeroed row for an id the item table lacks).
    void Show(uint16_t itemId);
    // The two blocks from their texts (an empty second text hides block 1), stacked, with the
    // content's height and scroll switch.
    void LayOutDescriptions(System::String* first, System::String* second);
    // The content's height of the last lay-out.
    float GetContentHeight() const { return contentHeight; }

    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Image* qualityFrame = nullptr;
    NuvraEngine::UI::Text* name = nullptr;
    NuvraEngine::UI::Text* level = nullptr;
    NuvraEngine::UI::Text* textA = nullptr;
    NuvraEngine::UI::Text* textB = nullptr;
    NuvraEngine::UI::Text* flagText = nullptr;
    NuvraEngine::RectTransform* content = nullptr;
    NuvraEngine::Behaviour* scroll = nullptr;
    System::ArrayOf<ComposeDescriptionBlock>* blocks = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ComposeRecipeCard>& builder);

private:
    float contentHeight = 0.0f;
};

// Registers the card; later calls do nothing.
void RegisterComposeRecipeCardClasses();
