/*
 * Fills the widgets of one entry's detail panel and lays its parts out as a vertical stack in a
 * scrollable content. The small setters are independent of one another: they check their widgets
 * with Need and write texts, colours, sprites or visibility. ShowDetails does the layout: it fills
 * the text blocks, lets ShowFigures and ShowAttributes fill and size their areas, and then reads
 * those sizes back to place everything from the top down. The total goes to contentHeight, which
 * GetContentHeight hands out, so that value is current only after ShowDetails has run for the
 * entry.
 */
#include "game/features/bag/views/EntryDetailCard.h"
#include "game/features/bag/views/internal/BagWidgets.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/common/views/ItemCellUtil.h"
#include "game/ui/RichLinkText.h"
#include "game/ui/SpriteFrameAnimator.h"
#include "game/features/items/TableEntryRecord.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>

using BagWidgets::Need;
using NuvraEngine::GameObject;
using NuvraEngine::Vector2;
using NuvraEngine::Vector3;
using NuvraEngine::UI::Text;

namespace
{
// Positions run downwards as negative y, so the first block shown starts at -10.
constexpr float kStackTop = -10.0f;
// Taken off y after a block with an index above 0; the content height grows by kBlockSpacing for
// the same block, so the two sums are not mirror images.
constexpr float kBlockGap = 15.0f;
// The content height starts with this padding, and ShowDetails takes it off again when the
// attribute area closes the stack.
constexpr float kContentPadding = 20.0f;
constexpr float kBlockSpacing = 30.0f;

NuvraEngine::Color Rgba(uint8_t r, uint8_t g, uint8_t b)
{
    return ColorTable::FromBytes(r, g, b, 255);
}

// StringFormatter::Format takes its values as an object array, so the number has to be boxed
// first.
System::ArrayOf<System::Object*>* Args(int32_t a)
{
    auto* args = System::ArrayOf<System::Object*>::New(1);
    args->At(0) = Runtime::Box(a);
    return args;
}

// The block's text sized to its preferred height (the width kept), the frame to (0, height).
void FitBlock(EntryCardTextBlock& block, System::String* text)
{
    // The text must be set before the height is read, because the preferred height depends on it.
    // Need raises on a missing widget, which is why the next lines use block.text directly.
    Need(block.text)->set_text(text);
    const float height = block.text->get_preferredHeight();
    if (auto* rect = dynamic_cast<NuvraEngine::RectTransform*>(block.text->get_transform()))
        rect->set_sizeDelta(Vector2{rect->get_sizeDelta().x, height});
    // This frame height is what ShowDetails reads back when it stacks the blocks.
    Need(block.frame)->set_sizeDelta(Vector2{0.0f, height});
}

// The quality frame of a figure item: its figure's grade + 1 (a figure without a record counts
// grade 0); 0 (none) unless the item's first effect is of type 1.
int32_t FigureFrameOf(uint16_t itemId)
{
    // The tests run from left to right: the item table must exist before the lookup, and the
    // lookup must succeed before row.refs is read. An empty list leaves before At(0).
    DataMgr* data = DataMgr::get_Instance();
    ItemRow row{};
    if (data->GetItemTable() == nullptr || !data->TryGetItem(itemId, row) || row.refs == nullptr ||
        row.refs->GetLength() == 0 || row.refs->At(0).kind != EntryDetailCard::kFigureEffect)
        return 0;
    // For an effect of type 1 the amount is the figure's id, not a quantity. A figure of grade 3
    // gives frame 4, and grade 0 still gives 1, which keeps it apart from the 0 that means no
    // frame.
    const uint16_t figure = row.refs->At(0).amount;
    const uint8_t grade = data->GetCharacterTable() != nullptr ? data->GetCharacter(figure).grade : 0;
    return grade + 1;
}

bool IsEmpty(System::String* text)
{
    return text == nullptr || text->GetLength() == 0;
}
} // namespace

void EntryCardTextBlock::RegisterClass(Runtime::ClassBuilder<EntryCardTextBlock>& builder)
{
    builder.Field("root", &EntryCardTextBlock::root, Runtime::kFieldPublic);
    builder.Field("text", &EntryCardTextBlock::text, Runtime::kFieldPublic);
    builder.Field("frame", &EntryCardTextBlock::frame, Runtime::kFieldPublic);
}

// The array holds the three blocks by value. Their widget references have to be filled in by the
// owner before ShowDetails, which raises on a missing text, frame or root it needs.
EntryDetailCard::EntryDetailCard() : textBlocks(System::ArrayOf<EntryCardTextBlock>::New(kTextBlockCount)) {}

void EntryDetailCard::SetIcon(uint16_t itemId, uint8_t grade)
{
    Need(icon)->set_sprite(GameUtil::GetItemIconSprite(itemId));
    Need(gradeFrame)->set_sprite(GameUtil::GetSpriteByGrade(grade));
}

void EntryDetailCard::SetDescription(System::String* text) { Need(description)->set_text(text); }
void EntryDetailCard::SetStatText(System::String* text) { Need(statText)->set_text(text); }

// The grade affects only the colour here; the frame behind the icon gets its grade through
// SetIcon.
void EntryDetailCard::SetName(System::String* text, uint8_t grade)
{
    Need(name)->set_text(text);
    name->set_color(ColorTable::GetGradeColor(grade));
}

void EntryDetailCard::SetStateText(int32_t state)
{
    // State 0 goes on to the next test after hiding the root and returns there, so the text keeps
    // its last value while hidden.
    if (state == 0)
        Need(stateRoot)->SetActive(false);
    if (state != 1 && state != 2)
        return;
    Need(stateRoot)->SetActive(true);
    Need(stateText)->set_text(TextUtil::GetText(state == 1 ? kStateTextA : kStateTextB));
}

void EntryDetailCard::SetRequiredLevel(uint16_t level)
{
    // Level 0 leaves both the text and its colour from the previous call in place.
    if (level == 0)
        return;
    Need(requiredLevel)->set_text(System::StringFormatter::Format(TextUtil::GetText(kRequiredLevelText), Args(level)));
    // A level equal to the required one counts as met: with 30 required, a player of level 29 gets
    // the red and one of level 30 the brown.
    const bool below = PlayerDataMgr::get_Instance()->GetLevel() < level;
    requiredLevel->set_color(below ? Rgba(187, 0, 0) : Rgba(64, 32, 10));
}

void EntryDetailCard::SetFlagText(bool flag)
{
    Need(flagText)->set_text(TextUtil::GetText(flag ? kFlagSetText : kFlagClearText));
}

// The arguments belong to buttons 1, 2 and 3 in that order. The game object is switched, so a
// hidden button takes its label with it.
void EntryDetailCard::ShowButtons(bool a, bool b, bool c)
{
    Need(button1)->get_gameObject()->SetActive(a);
    Need(button2)->get_gameObject()->SetActive(b);
    Need(button3)->get_gameObject()->SetActive(c);
}

void EntryDetailCard::SetButton1Label(uint32_t textId) { Need(button1Label)->set_text(TextUtil::GetText(textId)); }
void EntryDetailCard::SetButton2Label(uint32_t textId) { Need(button2Label)->set_text(TextUtil::GetText(textId)); }

void EntryDetailCard::ShowCountText(TableEntryRecord* entry)
{
    // The whole object is switched, so a card reused for another kind does not keep the count of
    // the previous entry.
    GameObject* object = Need(countText)->get_gameObject();
    if (Need(entry)->get_Kind() != kCountedKind)
    {
        object->SetActive(false);
        return;
    }
    object->SetActive(true);
    const int32_t owned = BagMgr::get_Instance()->CountOfId(entry->get_Id());
    const int32_t required = entry->get_NeededCount();
    auto* args = System::ArrayOf<System::Object*>::New(2);
    // The first argument is either a boxed number or a string with colour markup; the object array
    // takes both. With 3 owned of 5 the 3 is red, with 5 of 5 it is plain. A required count of 0
    // takes the red branch whatever is owned.
    if (required != 0 && owned >= required)
        args->At(0) = Runtime::Box(owned);
    else
        args->At(0) = ColorTable::Colorize(System::String::NewUtf8(std::to_string(owned).c_str()), Rgba(225, 75, 75));
    args->At(1) = Runtime::Box(required);
    countText->set_text(System::StringFormatter::Format(TextUtil::GetText(kOwnedCountText), args));
}

// The action is handed to the line widgets that exist now, not kept in the card, so it must be set
// again if attributeLines is replaced.
void EntryDetailCard::SetLinkAction(NuvraEngine::Events::EngineAction* action)
{
    if (attributeLines == nullptr)
        return;
    for (RichLinkText* line : *attributeLines)
        if (NuvraEngine::Object::op_Implicit(line))
            line->SetBeforeClickCallback(action);
}

void EntryDetailCard::ShowDetails(TableEntryRecord* entry)
{
    // Checked before any widget is touched, so a null entry raises without leaving the card half
    // filled.
    Need(entry);
    System::ArrayOf<EntryCardTextBlock>* blocks = Need(textBlocks);
    // Block 0 the entry's note, block 1 unused here, block 2 its extra text when it has one.
    FitBlock(blocks->At(0), entry->get_NoteText());
    // Hiding the root is enough to take the block out of the layout, since the stacking loop skips
    // blocks that are not active.
    Need(blocks->At(1).root)->SetActive(false);
    const bool extra = !IsEmpty(entry->get_ExtraText());
    Need(blocks->At(2).root)->SetActive(extra);
    if (extra)
        FitBlock(blocks->At(2), entry->get_ExtraText());
    // Both calls come before the stacking because they set the heights of figureFrame and
    // attributeFrame that are read below. ShowAttributes stands first in its condition so that the
    // lines are filled even without a frame to place.
    const int32_t figures = ShowFigures(entry->get_Id());
    const bool attributes = ShowAttributes(entry->get_Id()) && attributeFrame != nullptr;
    if (categoryText != nullptr)
        categoryText->get_gameObject()->SetActive(false);

    // y is where the next block goes and height is the content's total; they are summed
    // separately. With block 0 at 40 high and block 2 at 60, the blocks land at -10 and -50, and
    // height goes 20, 60, 150.
    float y = kStackTop;
    float height = kContentPadding;
    int32_t last = -1;
    float lastY = 0.0f;
    float lastHeight = 0.0f;
    for (int32_t i = 0; i < kTextBlockCount; ++i)
    {
        EntryCardTextBlock& block = blocks->At(i);
        if (!block.root->get_activeSelf())
            continue;
        block.frame->set_anchoredPosition3D(Vector3{0.0f, y, 0.0f});
        const float blockHeight = block.frame->get_sizeDelta().y;
        // The last block shown is remembered with its place, because the areas below hang from its
        // lower edge and not from y, which already includes the gap.
        last = i;
        lastY = y;
        lastHeight = blockHeight;
        y -= blockHeight + (i > 0 ? kBlockGap : 0.0f);
        height += blockHeight + (i > 0 ? kBlockSpacing : 0.0f);
    }
    // The figures under the last block shown (right under block 0, 35 lower under the others).
    const bool figuresShown = figures > 0 && figureFrame != nullptr;
    if (figuresShown)
    {
        // Continuing the example with three figures: -50 - 60 - 35 puts the frame at -145, and
        // height grows by 150 to 300. From five figures on the frame's 190 and the extra 75 are
        // added instead.
        const float below = last > 0 ? kFigureGap : 0.0f;
        figureFrame->set_anchoredPosition3D(Vector3{0.0f, lastY - lastHeight - below, 0.0f});
        height += figureFrame->get_sizeDelta().y + (figures >= kManyFigures ? kManyExtra : 0.0f);
    }
    // The attribute lines under the figures (lower under many), else 30 under the last block.
    if (attributes)
    {
        // In the same example two attribute lines make a frame of 145. It goes to -145 - 150 =
        // -295, and height becomes 300 + 145 - 20 = 425. Without figures it would start at -50 -
        // 60 - 30 = -140.
        float at = lastY - lastHeight - kAttributeGap;
        if (figuresShown)
            at = figureFrame->get_anchoredPosition3D().y - figureFrame->get_sizeDelta().y -
                 (figures >= kManyFigures ? kAttributeBelowMany : 0.0f);
        attributeFrame->set_anchoredPosition3D(Vector3{0.0f, at, 0.0f});
        height += attributeFrame->get_sizeDelta().y - kContentPadding;
    }
    contentHeight = height;
    // Only the height is set, and the position goes back to zero so that a new entry does not open
    // at the scroll offset of the previous one.
    Need(content)->set_sizeDelta(Vector2{0.0f, height});
    content->set_anchoredPosition(Vector2{0.0f, 0.0f});

    // Levelled equipment shows the frame of its level, a figure item (kind 116 whose first effect
    // is of type 1) the frame of its figure's grade + 1.
    const uint8_t kind = entry->get_Kind();
    // Frame 0 means no quality frame; it stays 0 for equipment of level 0 and for kinds that match
    // neither case.
    int32_t frame = 0;
    if (BagMgr::IsEquipKind(kind))
        frame = entry->get_Level();
    else if (kind == kCountedKind)
        frame = FigureFrameOf(entry->get_Id());
    Need(qualityFrame)->get_gameObject()->SetActive(frame != 0);
    if (frame != 0)
        qualityFrame->set_sprite(GameUtil::GetNumberedSprite(frame));

    // The viewport behaviour runs only when the content is at least as high as the visible rect;
    // shorter content has it switched off.
    if (viewport != nullptr && viewportRect != nullptr)
        viewport->set_enabled(height >= viewportRect->get_sizeDelta().y);
    if (iconEffect != nullptr)
        ItemCellUtil::ApplyGlow(entry, iconEffect);
}

bool EntryDetailCard::ShowAttributes(uint16_t itemId)
{
    DataMgr* data = DataMgr::get_Instance();
    ItemRow row{};
    // Without an item table or a row the list is null, which counts as no lines and hides the
    // area.
    System::ArrayOf<uint32_t>* ids =
        data->GetItemTable() != nullptr && data->TryGetItem(itemId, row) ? row.extraTexts : nullptr;
    int32_t count = 0;
    for (int32_t i = 0; ids != nullptr && i < ids->GetLength(); ++i)
        count += ids->At(i) != 0 ? 1 : 0;
    if (attributeArea != nullptr)
        attributeArea->SetActive(count > 0);
    // The title and lines keep their old texts when the area is hidden. Past this point ids cannot
    // be null, because a count above 0 needs at least one id.
    if (count == 0)
        return false;
    if (attributeTitle != nullptr)
        attributeTitle->set_text(ColorTable::Colorize(TextUtil::GetText(kAttributeTitleText), Rgba(168, 255, 185)));
    const int32_t lines = attributeLines != nullptr ? attributeLines->GetLength() : 0;
    for (int32_t i = 0; i < lines; ++i)
    {
        RichLinkText* line = attributeLines->At(i);
        if (!NuvraEngine::Object::op_Implicit(line))
            continue;
        const uint32_t id = i < ids->GetLength() ? ids->At(i) : 0;
        line->get_gameObject()->SetActive(id != 0);
        if (id != 0)
            line->set_text(TextUtil::GetText(id));
    }
    // The height follows the ids that are not 0, so the example above gives 30 * 2 + 85 = 145. The
    // width is kept.
    if (attributeFrame != nullptr)
        attributeFrame->set_sizeDelta(
            Vector2{attributeFrame->get_sizeDelta().x, kAttributeLineHeight * static_cast<float>(count) + kAttributeFrameBase});
    return true;
}

int32_t EntryDetailCard::ShowFigures(uint16_t itemId)
{
    System::ArrayOf<uint16_t>* linked = BagMgr::GetLinkedFigures(itemId);
    // The result is this capped list length, and ShowDetails picks its spacing by it. Ten linked
    // figures count as 8.
    const int32_t count = std::min(linked->GetLength(), kFigureRowCount);
    if (figureArea != nullptr)
        figureArea->SetActive(count > 0);
    if (count == 0)
        return 0;
    // All rows are hidden first, so an item with two figures does not keep rows of a previous one
    // with six.
    const int32_t rows = figureRows != nullptr ? figureRows->GetLength() : 0;
    for (int32_t i = 0; i < rows; ++i)
        if (GameObject* row = figureRows->At(i))
            row->SetActive(false);
    DataMgr* data = DataMgr::get_Instance();
    for (int32_t i = 0; i < std::min(count, rows); ++i)
    {
        const uint16_t id = linked->At(i);
        const CharacterRow figure = data->GetCharacter(id);
        if (GameObject* row = figureRows->At(i))
            row->SetActive(true);
        // The three widget arrays are checked one by one against their own length, so a shorter or
        // missing array leaves out that part of the row and the rest is still filled.
        if (NuvraEngine::UI::Text* text = figureNames != nullptr && i < figureNames->GetLength() ? figureNames->At(i) : nullptr)
        {
            text->set_text(TextUtil::GetText(figure.nameText));
            text->set_color(ColorTable::GetGradeColor(figure.grade));
        }
        if (NuvraEngine::UI::Image* image = figureIcons != nullptr && i < figureIcons->GetLength() ? figureIcons->At(i) : nullptr)
            image->set_sprite(GameUtil::GetCharacterIcon(id));
        // The frame sprite is taken one above the figure's grade, as in FigureFrameOf, while the
        // name colour uses the grade itself.
        if (NuvraEngine::UI::Image* frame = figureFrames != nullptr && i < figureFrames->GetLength() ? figureFrames->At(i) : nullptr)
            frame->set_sprite(GameUtil::GetSpriteByGrade(figure.grade + 1));
    }
    // Four figures give the frame 150, five give 190; the width is kept. ShowDetails uses the same
    // kManyFigures limit for its extra height, so the two have to change together.
    if (figureFrame != nullptr)
        figureFrame->set_sizeDelta(Vector2{figureFrame->get_sizeDelta().x, count >= kManyFigures ? kFigureFrameTall : kFigureFrameShort});
    return count;
}

// Binds the fields to the names the runtime knows them by. The widget references are registered as
// public; contentHeight is private state and goes without that flag.
void EntryDetailCard::RegisterClass(Runtime::ClassBuilder<EntryDetailCard>& builder)
{
    builder.Field("button1", &EntryDetailCard::button1, Runtime::kFieldPublic);
    builder.Field("button2", &EntryDetailCard::button2, Runtime::kFieldPublic);
    builder.Field("button3", &EntryDetailCard::button3, Runtime::kFieldPublic);
    builder.Field("button1Label", &EntryDetailCard::button1Label, Runtime::kFieldPublic);
    builder.Field("button2Label", &EntryDetailCard::button2Label, Runtime::kFieldPublic);
    builder.Field("countText", &EntryDetailCard::countText, Runtime::kFieldPublic);
    builder.Field("name", &EntryDetailCard::name, Runtime::kFieldPublic);
    builder.Field("description", &EntryDetailCard::description, Runtime::kFieldPublic);
    builder.Field("statText", &EntryDetailCard::statText, Runtime::kFieldPublic);
    builder.Field("requiredLevel", &EntryDetailCard::requiredLevel, Runtime::kFieldPublic);
    builder.Field("flagText", &EntryDetailCard::flagText, Runtime::kFieldPublic);
    builder.Field("stateText", &EntryDetailCard::stateText, Runtime::kFieldPublic);
    builder.Field("categoryText", &EntryDetailCard::categoryText, Runtime::kFieldPublic);
    builder.Field("stateRoot", &EntryDetailCard::stateRoot, Runtime::kFieldPublic);
    builder.Field("icon", &EntryDetailCard::icon, Runtime::kFieldPublic);
    builder.Field("gradeFrame", &EntryDetailCard::gradeFrame, Runtime::kFieldPublic);
    builder.Field("qualityFrame", &EntryDetailCard::qualityFrame, Runtime::kFieldPublic);
    builder.Field("content", &EntryDetailCard::content, Runtime::kFieldPublic);
    builder.Field("viewport", &EntryDetailCard::viewport, Runtime::kFieldPublic);
    builder.Field("viewportRect", &EntryDetailCard::viewportRect, Runtime::kFieldPublic);
    builder.Field("textBlocks", &EntryDetailCard::textBlocks, Runtime::kFieldPublic);
    builder.Field("figureArea", &EntryDetailCard::figureArea, Runtime::kFieldPublic);
    builder.Field("figureFrame", &EntryDetailCard::figureFrame, Runtime::kFieldPublic);
    builder.Field("figureRows", &EntryDetailCard::figureRows, Runtime::kFieldPublic);
    builder.Field("figureNames", &EntryDetailCard::figureNames, Runtime::kFieldPublic);
    builder.Field("figureFrames", &EntryDetailCard::figureFrames, Runtime::kFieldPublic);
    builder.Field("figureIcons", &EntryDetailCard::figureIcons, Runtime::kFieldPublic);
    builder.Field("attributeArea", &EntryDetailCard::attributeArea, Runtime::kFieldPublic);
    builder.Field("attributeTitle", &EntryDetailCard::attributeTitle, Runtime::kFieldPublic);
    builder.Field("attributeLines", &EntryDetailCard::attributeLines, Runtime::kFieldPublic);
    builder.Field("attributeFrame", &EntryDetailCard::attributeFrame, Runtime::kFieldPublic);
    builder.Field("iconEffect", &EntryDetailCard::iconEffect, Runtime::kFieldPublic);
    builder.Field("contentHeight", &EntryDetailCard::contentHeight);
}
