// ItemGroup: builds, at start-up, the item records of its own game object and applies their
// pending changes every frame. By mode: Buttons and Toggles take the active buttons or toggles
// of the object and its descendants (hierarchy order); Children takes plain items: those set up
// beforehand, else itemCount items whose roots are the descendants named itemNamePrefix
// followed by 0, 1, ... (a missing one gives an item without a root), else (itemCount 0 or less)
// one item rooted at the object itself; None does nothing. Stored fields, in order: "mode",
// "itemNamePrefix", "itemCount", "items", "buttons", "toggles". Main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"
#include "game/ui/ButtonItemGroup.h"

#include <cstdint>

enum class ItemGroupMode : int32_t
{
    None = 0,
    Children = 1,
    Buttons = 2,
    Toggles = 3,
};

class ItemGroup : public CachedBehaviour
{
public:
    ItemGroup();

    void Start();
    void Update();
    void Init();

    ItemGroupMode get_mode() const { return mode; }
    void set_mode(ItemGroupMode value) { mode = value; }
    void set_itemNamePrefix(System::String* value) { itemNamePrefix = value; }
    void set_itemCount(int32_t value) { itemCount = value; }
    System::ArrayOf<ItemVisuals>* get_items() const { return items; }
    ButtonItemGroup& get_buttons() { return buttons; }
    ToggleItemGroup& get_toggles() { return toggles; }

    void SetItemLook(int32_t index, bool normal);
    void SetAllItemsLook(bool normal);
    int32_t SelectedButtonIndex() const { return buttons.get_selectedIndex(); }
    void SelectButton(int32_t index) { buttons.SetSelected(index); }
    void SetButtonState(int32_t index, bool interactable) { buttons.SetItemState(index, interactable); }
    void SetButtonSprite(int32_t index, NuvraEngine::Sprite* sprite) { buttons.SetItemSprite(index, sprite); }
    void SetButtonText(int32_t index, System::String* text) { buttons.SetItemText(index, text); }
    void OnToggleChanged(int32_t index) { toggles.OnToggleChanged(index); }
    void SetToggleState(int32_t index, bool interactable) { toggles.SetItemState(index, interactable); }
    void SetToggleImageEnabled(int32_t index, bool enabled) { toggles.SetItemImageEnabled(index, enabled); }
    void SetToggleSprite(int32_t index, NuvraEngine::Sprite* sprite) { toggles.SetItemSprite(index, sprite); }
    void SetToggleText(int32_t index, System::String* text) { toggles.SetItemText(index, text); }

    static void RegisterClass(Runtime::ClassBuilder<ItemGroup>& builder);

private:
    void InitChildren();

    ItemGroupMode mode = ItemGroupMode::None;
    System::String* itemNamePrefix = nullptr;
    int32_t itemCount = 0;
    System::ArrayOf<ItemVisuals>* items;
    ButtonItemGroup buttons;
    ToggleItemGroup toggles;
};
