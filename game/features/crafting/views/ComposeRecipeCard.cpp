/*
 * Finds the card's widgets by child name and fills them from an item's table row. Bind must run
 * before Show, because it stores the widgets that Show and LayOutDescriptions write to. Show reads
 * the row, sets the sprites, texts and colour, then hands the description to LayOutDescriptions,
 * which measures the blocks first and stacks them in a second pass. The height found there sizes
 * the content and decides whether it scrolls. A widget that was not found stays null and its step
 * is passed over.
 */
#include "game/features/crafting/views/ComposeRecipeCard.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// The pointer test alone is not enough: an engine object that has been destroyed can still have a
// non-null pointer, and op_Implicit reports that case as false.
template <class T>
bool IsCardWidget(T* object)
{
    return object != nullptr && NuvraEngine::Object::op_Implicit(object);
}

NuvraEngine::GameObject* FindCardWidget(NuvraEngine::GameObject* root, const std::string& name)
{
    if (!IsCardWidget(root))
        return nullptr;
    NuvraEngine::GameObject* found = UIUtil::FindChildByName(root, System::String::NewUtf8(name.c_str()));
    return IsCardWidget(found) ? found : nullptr;
}

// Goes from root to named child to component and gives null as soon as one step fails, so Bind can
// store the result directly.
template <class T>
T* CardWidgetOf(NuvraEngine::GameObject* root, const std::string& name)
{
    NuvraEngine::GameObject* part = FindCardWidget(root, name);
    T* component = part != nullptr ? part->GetComponent<T>() : nullptr;
    return IsCardWidget(component) ? component : nullptr;
}

void SetCardText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (IsCardWidget(text))
        text->set_text(value);
}
} // namespace

void ComposeDescriptionBlock::RegisterClass(Runtime::ClassBuilder<ComposeDescriptionBlock>& builder)
{
    builder.Field("root", &ComposeDescriptionBlock::root, Runtime::kFieldPublic);
    builder.Field("text", &ComposeDescriptionBlock::text, Runtime::kFieldPublic);
    builder.Field("rect", &ComposeDescriptionBlock::rect, Runtime::kFieldPublic);
}

// The block array exists from construction on, so Bind and LayOutDescriptions can index it without
// a null check; its entries hold no widgets until Bind.
ComposeRecipeCard::ComposeRecipeCard() : blocks(System::ArrayOf<ComposeDescriptionBlock>::New(kBlocks)) {}

void ComposeRecipeCard::Bind(NuvraEngine::GameObject* root)
{
    icon = CardWidgetOf<NuvraEngine::UI::Image>(root, kIconName);
    qualityFrame = CardWidgetOf<NuvraEngine::UI::Image>(root, kFrameName);
    name = CardWidgetOf<NuvraEngine::UI::Text>(root, kNameName);
    level = CardWidgetOf<NuvraEngine::UI::Text>(root, kLevelName);
    textA = CardWidgetOf<NuvraEngine::UI::Text>(root, kTextAName);
    textB = CardWidgetOf<NuvraEngine::UI::Text>(root, kTextBName);
    flagText = CardWidgetOf<NuvraEngine::UI::Text>(root, kFlagName);
    content = CardWidgetOf<NuvraEngine::RectTransform>(root, kContentName);
    scroll = CardWidgetOf<NuvraEngine::Behaviour>(root, kScrollName);
    for (int32_t i = 0; i < kBlocks; ++i)
    {
        // A reference into the array, so the assignments below change the stored block and not a
        // copy.
        ComposeDescriptionBlock& block = blocks->At(i);
        block.root = FindCardWidget(root, kBlockPrefix + std::to_string(i + 1));
        // The text is searched under its own block, since both blocks use the same child name. A
        // missing block root gives null here too.
        block.text = CardWidgetOf<NuvraEngine::UI::Text>(block.root, kBlockTextName);
        NuvraEngine::RectTransform* rect =
            block.root != nullptr ? block.root->GetComponent<NuvraEngine::RectTransform>() : nullptr;
        block.rect = IsCardWidget(rect) ? rect : nullptr;
    }
}

void ComposeRecipeCard::Show(uint16_t itemId)
{
    // Zeroed first, so an id without a row still gives defined values: grade 0 and text id 0 go
    // through the same steps below.
    ItemRow item{};
    DataMgr* data = DataMgr::get_Instance();
    if (data->GetItemTable() != nullptr)
        data->TryGetItem(itemId, item);
    if (IsCardWidget(icon))
        icon->set_sprite(GameUtil::GetItemIconSprite(itemId));
    if (IsCardWidget(qualityFrame))
        qualityFrame->set_sprite(GameUtil::GetSpriteByGrade(item.grade));
    SetCardText(name, TextUtil::GetText(item.nameText));
    if (IsCardWidget(name))
        name->set_color(ColorTable::GetGradeColor(item.grade));
    SetCardText(textA, TextUtil::GetText(item.extraTextA));
    SetCardText(textB, TextUtil::GetText(item.extraTextB));
    // Flags are numbered from 1, so flag 10 is bit 9, the mask 512. A flag word of 513 counts as
    // set, one of 256 does not.
    const bool flagged = (item.flags & (1u << (kFlagNumber - 1))) != 0;
    SetCardText(flagText, TextUtil::GetText(flagged ? kFlagSetText : kFlagClearText));
    LayOutDescriptions(TextUtil::GetText(item.descriptionText), System::String::GetEmpty());
}

void ComposeRecipeCard::LayOutDescriptions(System::String* first, System::String* second)
{
    // A block that is skipped or has no text widget keeps height 0 and so adds no text height in
    // the stacking pass.
    float heights[kBlocks] = {0.0f, 0.0f};
    for (int32_t i = 0; i < kBlocks; ++i)
    {
        ComposeDescriptionBlock& block = blocks->At(i);
        System::String* value = i == 0 ? first : second;
        // Block 0 is never switched on or off here; just the second block follows its text. The
        // switch comes before the stacking pass, which reads the active state.
        if (i > 0 && IsCardWidget(block.root))
            block.root->SetActive(value != nullptr && value->GetLength() > 0);
        if (i > 0 && (value == nullptr || value->GetLength() == 0))
            continue;
        if (!IsCardWidget(block.text))
            continue;
        block.text->set_text(value);
        // Read after set_text, because the preferred height depends on the new text and on the
        // width it wraps at. That is why the width is kept below and only the height replaced.
        heights[i] = block.text->get_preferredHeight();
        NuvraEngine::RectTransform* textRect = block.text->get_rectTransform();
        textRect->set_sizeDelta(NuvraEngine::Vector2{textRect->get_sizeDelta().x, heights[i]});
        if (IsCardWidget(block.rect))
            block.rect->set_sizeDelta(NuvraEngine::Vector2{0.0f, heights[i]});
    }
    float y = -10.0f;
    // Started afresh on each call, so heights do not add up from one item to the next.
    contentHeight = 20.0f;
    for (int32_t i = 0; i < kBlocks; ++i)
    {
        ComposeDescriptionBlock& block = blocks->At(i);
        if (!IsCardWidget(block.root) || !block.root->get_activeSelf())
            continue;
        if (IsCardWidget(block.rect))
            block.rect->set_anchoredPosition3D(NuvraEngine::Vector3{0.0f, y, 0.0f});
        y -= heights[i];
        if (i > 0)
            y -= 15.0f;
        // With heights 40 and 25 the content is 20 + 40 = 60 high after block 0 and 60 + 25 + 30 =
        // 115 after block 1.
        contentHeight += heights[i] + (i > 0 ? 30.0f : 0.0f);
    }
    if (IsCardWidget(content))
    {
        content->set_sizeDelta(NuvraEngine::Vector2{0.0f, contentHeight});
        // Puts the content back to its zero position, so a scroll offset left from the previous
        // item does not carry over.
        content->set_anchoredPosition(NuvraEngine::Vector2{0.0f, 0.0f});
    }
    // With block 0 alone the content is 20 plus its text, so scrolling starts at a text height of
    // 175.
    if (IsCardWidget(scroll))
        scroll->set_enabled(contentHeight >= kScrollHeight);
}

void ComposeRecipeCard::RegisterClass(Runtime::ClassBuilder<ComposeRecipeCard>& builder)
{
    builder.Field("icon", &ComposeRecipeCard::icon);
    builder.Field("qualityFrame", &ComposeRecipeCard::qualityFrame);
    builder.Field("name", &ComposeRecipeCard::name);
    builder.Field("level", &ComposeRecipeCard::level);
    builder.Field("textA", &ComposeRecipeCard::textA);
    builder.Field("textB", &ComposeRecipeCard::textB);
    builder.Field("flagText", &ComposeRecipeCard::flagText);
    builder.Field("content", &ComposeRecipeCard::content);
    builder.Field("scroll", &ComposeRecipeCard::scroll);
    builder.Field("blocks", &ComposeRecipeCard::blocks);
    builder.Field("contentHeight", &ComposeRecipeCard::contentHeight);
}

void RegisterComposeRecipeCardClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<ComposeDescriptionBlock>(game, "", "ComposeDescriptionBlock");
    Runtime::RegisterClass<ComposeRecipeCard, System::Object>(game, "", "ComposeRecipeCard");
}
