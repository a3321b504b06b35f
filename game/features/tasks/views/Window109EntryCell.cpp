/*
 * Draws one entry of Window109Mgr as a row of a recycling list and runs that entry's shortcut when
 * the row is pressed. Fill stores the entry in the cell before it draws, and OnClick reads that
 * stored entry, so a press acts on whatever the last successful fill showed. The tag pairs and the
 * state markers are switched on and off afresh by ShowTags and SetState because the same cell
 * serves many entries in turn. RegisterWindow109EntryClasses has to run before cells are created
 * through the runtime.
 */
#include "game/features/tasks/views/Window109EntryCell.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/tasks/views/TaskPointsWindow.h"
#include "game/features/tasks/Window109Mgr.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/CenteredRow.h"
#include "game/ui/UIComponentClasses.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <string>

using NuvraEngine::Object;

namespace
{
// A shortcut that took the player away: window 109, when shown, rebuilds its list.
void EntryShortcutDone(int32_t result)
{
    // Other results leave the list as it stands. Refresh checks for itself that the window is
    // loaded and shown, so this may also run after the window has gone.
    if (result == GameUtil::kTravelShortcut)
        TaskPointsWindow::Refresh();
}

// "<progress>/<target>".
System::String* ProgressOfTarget(int32_t progress, int32_t target)
{
    return System::String::NewUtf8((std::to_string(progress) + "/" + std::to_string(target)).c_str());
}

// The four bytes of the value, lowest first, joined by dots.
System::String* FourParts(int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    std::string text;
    for (int32_t i = 0; i < 4; ++i)
    {
        if (i > 0)
            text += '.';
        text += std::to_string((bits >> (8 * i)) & 0xFFu);
    }
    return System::String::NewUtf8(text.c_str());
}

// Takes a null object as well, so callers can pass array elements that were never assigned.
void SetShown(NuvraEngine::GameObject* object, bool shown)
{
    if (Object::op_Implicit(object))
        object->SetActive(shown);
}
} // namespace

// The label ids are copied into an array indexed by tag value, which is why a tag must be below
// kTagCount before ShowPair may use it.
Window109EntryCell::Window109EntryCell() : tagLabels(System::ArrayOf<uint32_t>::New(kTagCount))
{
    for (int32_t i = 0; i < kTagCount; ++i)
        tagLabels->At(i) = kTagLabelTexts[i];
}

void Window109EntryCell::Fill(int32_t line)
{
    Window109Mgr::Entries* entries = Window109Mgr::get_Instance()->GetEntries();
    // A recycled row can be asked for a line past the end after the list has shrunk; it is hidden
    // and keeps its old contents.
    if (line < 0 || line >= entries->GetCount())
    {
        get_gameObject()->SetActive(false);
        return;
    }
    entry = entries->Get(line);
    if (entry == nullptr)
    {
        get_gameObject()->SetActive(false);
        return;
    }
    if (Object::op_Implicit(nameText))
        nameText->set_text(entry->name);
    if (Object::op_Implicit(iconImage))
        iconImage->set_sprite(entry->icon);
    if (Object::op_Implicit(levelText))
    {
        // The formatter takes objects, so the level is widened to int32 and boxed first.
        auto* args = System::ArrayOf<System::Object*>::New(1);
        args->At(0) = Runtime::Box(static_cast<int32_t>(entry->level));
        levelText->set_text(TextUtil::GetFormattedText(kLevelText, args));
    }
    if (Object::op_Implicit(progressText))
        progressText->set_text(ProgressOfTarget(entry->progress, entry->target));
    if (Object::op_Implicit(descriptionText))
    {
        descriptionText->set_text(entry->description);
        const int32_t size = descriptionText->get_fontSize();
        // The height limit is one line plus half the font size, the half rounded down. With size
        // 20 and spacing 1 the limit is 20 + 10 = 30, so a measured height of 40 goes to the upper
        // left and one of 24 to the upper centre. The text must be set before this, since the
        // preferred height is measured from it.
        const float oneLineAndAHalf = static_cast<float>(size) * descriptionText->get_lineSpacing() + static_cast<float>(size / 2);
        descriptionText->set_alignment(descriptionText->get_preferredHeight() > oneLineAndAHalf ? kUpperLeft : kUpperCenter);
    }
    ShowTags(entry->tags);
    if (Object::op_Implicit(valueText))
        valueText->set_text(entry->value == 0 ? TextUtil::GetText(kZeroValueText) : FourParts(entry->value));
    // The order is the priority: a finished entry with status 0 shows marker 1, not 3.
    if (entry->finished)
        SetState(1);
    else if (entry->secondFinished)
        SetState(2);
    else if (entry->status == 0)
        SetState(3);
    else if (entry->status == 1 || entry->status == 2)
        SetState(0);
    // Needed on each successful fill, because an earlier fill of this same cell may have hidden
    // it.
    get_gameObject()->SetActive(true);
}

// Expects tagPairs to be set, pair to lie inside it and tag to be below kTagCount; ShowTags checks
// all three. tagTexts may be shorter or absent, in which case the pair appears without its label
// being changed.
void Window109EntryCell::ShowPair(int32_t pair, uint8_t tag, int32_t color)
{
    NuvraEngine::UI::Text* label = tagTexts != nullptr && pair < tagTexts->GetLength() ? tagTexts->At(pair) : nullptr;
    if (Object::op_Implicit(label))
    {
        label->set_text(TextUtil::GetText(tagLabels->At(tag)));
        label->set_color(ColorTable::Entry(color));
    }
    SetShown(tagPairs->At(pair), true);
}

void Window109EntryCell::ShowTags(System::ArrayOf<uint8_t>* tags)
{
    if (tagPairs == nullptr)
        return;
    const int32_t tagCount = tags != nullptr ? tags->GetLength() : 0;
    bool anyShown = false;
    for (int32_t i = 0; i < tagPairs->GetLength(); ++i)
    {
        // Pairs beyond the entry's tags read as tag 0 and are hidden. With tags {3, 7} and three
        // pairs, the first turns green (3 is odd), the second yellow (7 is above 6) and the third
        // is hidden.
        const uint8_t tag = i < tagCount ? tags->At(i) : 0;
        if (tag < 1 || tag > 8)
        {
            SetShown(tagPairs->At(i), false);
            continue;
        }
        const int32_t color = tag <= 6 ? (tag % 2 == 1 ? kGreenColor : kRedColor) : kYellowColor;
        ShowPair(i, tag, color);
        anyShown = true;
    }
    // A first tag without a label of its own (past the nine) leaves the pair hidden.
    if (!anyShown && tagPairs->GetLength() > 0 && tagCount > 0 && tags->At(0) < kTagCount)
        ShowPair(0, tags->At(0), kYellowColor);
    // Runs last, once it is settled which pairs are visible.
    if (Object::op_Implicit(tagRow))
        tagRow->Arrange();
}

void Window109EntryCell::SetState(int32_t value)
{
    // Stored even when there are no markers, so GetState still reports it.
    state = value;
    for (int32_t i = 0; stateMarkers != nullptr && i < stateMarkers->GetLength(); ++i)
        SetShown(stateMarkers->At(i), i == value);
}

void Window109EntryCell::OnClick()
{
    if (entry == nullptr || entry->finished)
        return;
    // The callback is a plain function without a pointer to the cell, so it does not matter if the
    // row has been refilled with another entry by the time it runs.
    GameUtil::RunShortcut(entry->status, entry->shortcutId, entry->shortcutArgument, &EntryShortcutDone);
}

void Window109EntryCell::RegisterClass(Runtime::ClassBuilder<Window109EntryCell>& builder)
{
    builder.Method<&Window109EntryCell::OnClick>("OnClick");
    builder.Implements<IListItem>();
    // The widgets are stored with the line's template (the list's clones take them); the tag
    // labels, the entry and the state are the line's own.
    builder.Field("nameText", &Window109EntryCell::nameText, Runtime::kFieldPublic);
    builder.Field("iconImage", &Window109EntryCell::iconImage, Runtime::kFieldPublic);
    builder.Field("levelText", &Window109EntryCell::levelText, Runtime::kFieldPublic);
    builder.Field("progressText", &Window109EntryCell::progressText, Runtime::kFieldPublic);
    builder.Field("valueText", &Window109EntryCell::valueText, Runtime::kFieldPublic);
    builder.Field("descriptionText", &Window109EntryCell::descriptionText, Runtime::kFieldPublic);
    builder.Field("stateMarkers", &Window109EntryCell::stateMarkers, Runtime::kFieldPublic);
    builder.Field("tagTexts", &Window109EntryCell::tagTexts, Runtime::kFieldPublic);
    builder.Field("tagPairs", &Window109EntryCell::tagPairs, Runtime::kFieldPublic);
    builder.Field("tagRow", &Window109EntryCell::tagRow, Runtime::kFieldPublic);
    builder.Field("tagLabels", &Window109EntryCell::tagLabels);
    builder.Field("entry", &Window109EntryCell::entry);
    builder.Field("state", &Window109EntryCell::state);
}

void RegisterWindow109EntryClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations below, so a nested call returns at once.
    s_Registered = true;
    RegisterGameUIClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Window109Entry, System::Object>(game, "", "Window109Entry");
    Runtime::RegisterClass<Window109Mgr, System::Object>(game, "", "Window109Mgr");
    Runtime::RegisterClass<Window109EntryCell, NuvraEngine::MonoBehaviour>(game, "", "Window109EntryCell");
}
