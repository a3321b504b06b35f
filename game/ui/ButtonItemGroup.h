// ButtonItemGroup and ToggleItemGroup: rows of button or toggle items with one selected index.
// Value records; their item arrays must exist (they may be empty). State changes are deferred:
// they mark the group or its items, and Apply (once a frame) pushes them.
//
// Buttons: with highlightSelected the selected button has the normal look and all others the
// grey one, and the selected button's state cannot be changed by index; an optional cursor (a
// rect transform, found at Init under the owner by the name "Cursor" when none is set) follows
// the selected button's local x.
// Toggles: with exclusive, switching one on switches the previous one off, and the selected one
// cannot be switched off (its state by index cannot change) unless allowAllOff. The toggles'
// value-changed events are expected to call OnToggleChanged with their own index.
// Operations taking an index ignore one out of range. Main thread.
#pragma once

#include "game/ui/ButtonItem.h"

#include <cstdint>

namespace NuvraEngine
{
class RectTransform;
}

struct ButtonItemGroup
{
    // The name of the cursor graphic under the group's owner.
    static constexpr const char* kCursorName = "Cursor";

    bool highlightSelected = false;
    NuvraEngine::RectTransform* cursor = nullptr;
    int32_t selectedIndex = 0;
    bool dirty = false;
    System::ArrayOf<ButtonItem>* items = nullptr;

    int32_t get_selectedIndex() const { return selectedIndex; }
    // Items set up beforehand keep their buttons; otherwise one item per button, in order.
    void Init(System::ArrayOf<NuvraEngine::UI::Button*>* buttons, NuvraEngine::GameObject* owner);
    void SetSelected(int32_t index);
    void Select(int32_t index);
    void MoveCursor();
    void SetItemState(int32_t index, bool interactable);
    void SetItemSprite(int32_t index, NuvraEngine::Sprite* sprite);
    void SetItemText(int32_t index, System::String* text);
    void Apply();

    static void RegisterClass(Runtime::ClassBuilder<ButtonItemGroup>& builder);

private:
    bool InRange(int32_t index) const;
};

struct ToggleItemGroup
{
    int32_t selectedIndex = 0;
    bool exclusive = false;
    bool allowAllOff = false;
    bool dirty = false;
    System::ArrayOf<ToggleItem>* items = nullptr;

    int32_t get_selectedIndex() const { return selectedIndex; }
    void Init(System::ArrayOf<NuvraEngine::UI::Toggle*>* toggles);
    void Select(int32_t index);
    void OnToggleChanged(int32_t index);
    void SetItemState(int32_t index, bool interactable);
    void SetItemImageEnabled(int32_t index, bool enabled);
    void SetItemSprite(int32_t index, NuvraEngine::Sprite* sprite);
    void SetItemText(int32_t index, System::String* text);
    void Apply();

    static void RegisterClass(Runtime::ClassBuilder<ToggleItemGroup>& builder);

private:
    bool InRange(int32_t index) const;
};
