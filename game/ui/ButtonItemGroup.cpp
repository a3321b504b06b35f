/*
 * Runs a set of buttons or toggles as one group with a selected index. Init builds or adopts the
 * items and marks the group dirty; the next Apply pushes the group's state, and later ones let
 * each item apply its own changes. A button selection shows as a highlight, a cursor or both. A
 * toggle selection lives in the controls, and their changes have to be reported through
 * OnToggleChanged. A selected index outside the array means that nothing is selected.
 */
#include "game/ui/ButtonItemGroup.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "game/lib/generic/ChildComponent.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/String.h"

namespace
{
// Items set up beforehand are initialised as they are; otherwise one item per control.
template <class Item, class Control>
void InitItems(System::ArrayOf<Item>*& items, System::ArrayOf<Control*>* controls, Control* Item::*control)
{
    // items is a reference to the group's field, so the new array replaces it. Three buttons give
    // three items, with item 1 holding button 1. On a second Init the array is no longer empty, so
    // the old controls stay, even if other ones are passed, and only the items' own Init runs
    // again.
    if (Runtime::Ref<System::ArrayOf<Item>>(items)->GetLength() == 0 && controls != nullptr)
    {
        items = System::ArrayOf<Item>::New(controls->GetLength());
        for (int32_t i = 0; i < controls->GetLength(); ++i)
            items->At(i).*control = controls->At(i);
    }
    for (int32_t i = 0; i < items->GetLength(); ++i)
        items->At(i).Init();
}

bool IndexInRange(const System::Array* items, int32_t index)
{
    // A null array has no index in range, which lets callers use this as their only check before
    // At.
    return items != nullptr && index >= 0 && index < items->GetLength();
}

// The item's content accessor, for an index in range only.
template <class Item, class Value>
void SetItemContent(System::ArrayOf<Item>* items, int32_t index, void (Item::*set)(Value), Value value)
{
    if (IndexInRange(items, index))
        (items->At(index).*set)(value);
}

// The pass of a group with nothing pending: each item applies its own changes. False when the
// group has states to push.
template <class Item>
bool ApplyItemsUnlessDirty(System::ArrayOf<Item>* items, bool dirty)
{
    // True tells the caller that nothing is left to do, which also keeps it from looping over a
    // null array.
    if (items == nullptr)
        return true;
    if (dirty)
        return false;
    for (int32_t i = 0; i < items->GetLength(); ++i)
        items->At(i).Apply();
    return true;
}
} // namespace

bool ButtonItemGroup::InRange(int32_t index) const
{
    return IndexInRange(items, index);
}

void ButtonItemGroup::Init(System::ArrayOf<NuvraEngine::UI::Button*>* buttons, NuvraEngine::GameObject* owner)
{
    InitItems(items, buttons, &ButtonItem::button);
    // A cursor assigned beforehand is kept. If the search finds none, the field becomes null and
    // MoveCursor does nothing.
    if (!NuvraEngine::Object::op_Implicit(cursor))
    {
        auto* graphic = FindChildComponent<NuvraEngine::UI::Graphic>(owner, System::String::NewUtf8(kCursorName));
        cursor = NuvraEngine::Object::op_Implicit(graphic) ? graphic->get_rectTransform() : nullptr;
    }
    dirty = true;
}

void ButtonItemGroup::SetSelected(int32_t index)
{
    // Without highlighting only the index moves, and the looks go on showing each item's
    // interactable state.
    if (highlightSelected)
        Select(index);
    else
        selectedIndex = index;
    MoveCursor();
}

void ButtonItemGroup::Select(int32_t index)
{
    // The looks are already right for this index. SetSelected still moves the cursor afterwards,
    // so selecting the same index again realigns it with a button that has moved.
    if (index == selectedIndex)
        return;
    // Each side is checked alone, so either may be out of range. Going from 1 to -1 greys item 1
    // and gives no item the normal look.
    if (InRange(selectedIndex))
        items->At(selectedIndex).visuals.set_normalLook(false);
    if (InRange(index))
        items->At(index).visuals.set_normalLook(true);
    selectedIndex = index;
}

void ButtonItemGroup::MoveCursor()
{
    if (!NuvraEngine::Object::op_Implicit(cursor) || !InRange(selectedIndex))
        return;
    NuvraEngine::UI::Button* selected = items->At(selectedIndex).button;
    if (!NuvraEngine::Object::op_Implicit(selected))
        return;
    // Only x is taken, so the cursor keeps its own height and depth. Both positions are local, so
    // the two line up only if their parents share the same horizontal origin and scale.
    const float x = selected->get_transform()->get_localPosition().x;
    NuvraEngine::Vector3 local = cursor->get_localPosition();
    local.x = x;
    cursor->set_localPosition(local);
}

void ButtonItemGroup::SetItemState(int32_t index, bool interactable)
{
    // With highlighting on, a change to the selected item is dropped, not stored for when the
    // selection moves away.
    if (!InRange(index) || (highlightSelected && index == selectedIndex))
        return;
    ButtonItem& item = items->At(index);
    item.SetInteractable(interactable);
    // The highlight alone decides the look here: the flag changes, the look does not.
    if (highlightSelected)
        item.dirty = false;
}

void ButtonItemGroup::SetItemSprite(int32_t index, NuvraEngine::Sprite* sprite)
{
    SetItemContent(items, index, &ButtonItem::SetSprite, sprite);
}

void ButtonItemGroup::SetItemText(int32_t index, System::String* text)
{
    SetItemContent(items, index, &ButtonItem::SetText, text);
}

void ButtonItemGroup::Apply()
{
    if (ApplyItemsUnlessDirty(items, dirty))
        return;
    for (int32_t i = 0; i < items->GetLength(); ++i)
    {
        ButtonItem& item = items->At(i);
        // Sends the item's stored flag to its control again and marks the item dirty. Without
        // highlighting, the next group pass therefore marks the look and the one after it runs
        // visuals.Apply.
        item.SetInteractable(item.interactable);
        if (highlightSelected)
        {
            // The look follows the selection here. SetInteractable has just set dirty, and leaving
            // it set would let the item's next Apply replace the highlight with the look for its
            // interactable flag.
            item.visuals.set_normalLook(i == selectedIndex);
            item.dirty = false;
        }
    }
    MoveCursor();
    dirty = false;
}

void ButtonItemGroup::RegisterClass(Runtime::ClassBuilder<ButtonItemGroup>& builder)
{
    builder.Field("highlightSelected", &ButtonItemGroup::highlightSelected, Runtime::kFieldPublic);
    builder.Field("cursor", &ButtonItemGroup::cursor, Runtime::kFieldPublic);
    builder.Field("selectedIndex", &ButtonItemGroup::selectedIndex, Runtime::kFieldPublic);
    builder.Field("dirty", &ButtonItemGroup::dirty, Runtime::kFieldPublic);
    builder.Field("items", &ButtonItemGroup::items, Runtime::kFieldPublic);
}

bool ToggleItemGroup::InRange(int32_t index) const
{
    return IndexInRange(items, index);
}

void ToggleItemGroup::Init(System::ArrayOf<NuvraEngine::UI::Toggle*>* toggles)
{
    InitItems(items, toggles, &ToggleItem::toggle);
    dirty = true;
}

void ToggleItemGroup::Select(int32_t index)
{
    // Ends the chain of change events: switching the selected toggle back on leads here with the
    // same index and goes no further.
    if (index == selectedIndex)
        return;
    const int32_t previous = selectedIndex;
    // The index moves first: the previous toggle's change event then finds it no longer selected.
    selectedIndex = index;
    // Going from 0 to 2, toggle 0 goes off and its event finds 2 selected, so OnToggleChanged
    // leaves it off. Toggle 2 is not switched on here: it is either on already, when its own event
    // led here, or has to be set by the caller or a dirty Apply.
    if (InRange(previous))
        items->At(previous).set_isOn(false);
}

void ToggleItemGroup::OnToggleChanged(int32_t index)
{
    // Toggles of a group that is not exclusive are independent, and their changes leave
    // selectedIndex as it was.
    if (!exclusive || !InRange(index))
        return;
    ToggleItem& item = items->At(index);
    // When all may be off, switching the selected toggle off changes nothing here, so
    // selectedIndex can name a toggle that is off. Otherwise that toggle is switched straight back
    // on.
    if (item.get_isOn())
        Select(index);
    else if (!allowAllOff && index == selectedIndex)
        item.set_isOn(true);
}

void ToggleItemGroup::SetItemState(int32_t index, bool interactable)
{
    // In an exclusive group the selected toggle keeps its interactable flag; the request is
    // ignored.
    if (!InRange(index) || (exclusive && index == selectedIndex))
        return;
    items->At(index).SetInteractable(interactable);
}

void ToggleItemGroup::SetItemImageEnabled(int32_t index, bool enabled)
{
    SetItemContent(items, index, &ToggleItem::SetImageEnabled, enabled);
}

void ToggleItemGroup::SetItemSprite(int32_t index, NuvraEngine::Sprite* sprite)
{
    SetItemContent(items, index, &ToggleItem::SetSprite, sprite);
}

void ToggleItemGroup::SetItemText(int32_t index, System::String* text)
{
    SetItemContent(items, index, &ToggleItem::SetText, text);
}

void ToggleItemGroup::Apply()
{
    if (ApplyItemsUnlessDirty(items, dirty))
        return;
    // Brings the controls in line with selectedIndex; an index out of range switches all of them
    // off. The index does not change during the loop, so a change event raised by it finds the
    // final selection and starts no further switching.
    if (exclusive && !allowAllOff)
        for (int32_t i = 0; i < items->GetLength(); ++i)
            items->At(i).set_isOn(i == selectedIndex);
    // Unlike the button group, this pass leaves the items' interactable state alone. Items left
    // dirty by their Init are handled by the next Apply.
    dirty = false;
}

void ToggleItemGroup::RegisterClass(Runtime::ClassBuilder<ToggleItemGroup>& builder)
{
    builder.Field("selectedIndex", &ToggleItemGroup::selectedIndex, Runtime::kFieldPublic);
    builder.Field("exclusive", &ToggleItemGroup::exclusive, Runtime::kFieldPublic);
    builder.Field("allowAllOff", &ToggleItemGroup::allowAllOff, Runtime::kFieldPublic);
    builder.Field("dirty", &ToggleItemGroup::dirty, Runtime::kFieldPublic);
    builder.Field("items", &ToggleItemGroup::items, Runtime::kFieldPublic);
}
