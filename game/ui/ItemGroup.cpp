/*
 * Chooses by mode which set of item records to build and which to update. Start calls Init, which
 * gathers the toggles, the buttons or the plain child items; Update then calls Apply on the same
 * set each frame. The setters change the records, and Apply brings the pending changes to the
 * screen. The mode should therefore be set before Start, or Init called again after changing it.
 */
#include "game/ui/ItemGroup.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/internal/StoredField.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

// All three sets start with empty arrays rather than null, so the loops and index checks here work
// before Init has run.
ItemGroup::ItemGroup()
    : items(System::ArrayOf<ItemVisuals>::New(0))
{
    buttons.items = System::ArrayOf<ButtonItem>::New(0);
    toggles.items = System::ArrayOf<ToggleItem>::New(0);
}

void ItemGroup::Start()
{
    Init();
}

void ItemGroup::Update()
{
    // Only the set of the current mode is applied; changes made to another set stay pending.
    switch (mode)
    {
    case ItemGroupMode::Toggles: toggles.Apply(); break;
    case ItemGroupMode::Buttons: buttons.Apply(); break;
    case ItemGroupMode::Children:
        for (int32_t i = 0; i < items->GetLength(); ++i)
            items->At(i).Apply();
        break;
    default: break;
    }
}

void ItemGroup::Init()
{
    NuvraEngine::GameObject* own = get_CachedGameObject();
    switch (mode)
    {
    case ItemGroupMode::Toggles:
        // The false argument leaves out inactive objects, so a toggle that is hidden at this
        // moment gets no record or index.
        toggles.Init(Runtime::Ref<NuvraEngine::GameObject>(own)->GetComponentsInChildren<NuvraEngine::UI::Toggle>(false));
        break;
    case ItemGroupMode::Buttons:
        buttons.Init(Runtime::Ref<NuvraEngine::GameObject>(own)->GetComponentsInChildren<NuvraEngine::UI::Button>(false),
                     own);
        break;
    case ItemGroupMode::Children: InitChildren(); break;
    default: break;
    }
}

void ItemGroup::InitChildren()
{
    // Items set up beforehand are kept. A second Init also finds the array filled and keeps the
    // roots, even if the prefix or count has changed since.
    if (Runtime::Ref<System::ArrayOf<ItemVisuals>>(items)->GetLength() == 0)
    {
        NuvraEngine::GameObject* own = get_CachedGameObject();
        if (itemCount <= 0)
        {
            items = System::ArrayOf<ItemVisuals>::New(1);
            items->At(0).root = own;
        }
        else
        {
            items = System::ArrayOf<ItemVisuals>::New(itemCount);
            // With prefix "Slot" and count 3 the roots are the descendants Slot0, Slot1 and Slot2;
            // numbering starts at 0 so that name and array index agree.
            for (int32_t i = 0; i < itemCount; ++i)
                items->At(i).root = FindNamedChild(own, System::String::Concat(itemNamePrefix, System::Number::ToString(i)));
        }
    }
    // Runs for found and preset items alike, and only after the roots are assigned.
    for (int32_t i = 0; i < items->GetLength(); ++i)
        items->At(i).Init();
}

void ItemGroup::SetItemLook(int32_t index, bool normal)
{
    // An index outside the array is ignored, so callers may pass -1 for no item.
    if (index >= 0 && index < items->GetLength())
        items->At(index).set_normalLook(normal);
}

void ItemGroup::SetAllItemsLook(bool normal)
{
    for (int32_t i = 0; i < items->GetLength(); ++i)
        items->At(i).set_normalLook(normal);
}

void ItemGroup::RegisterClass(Runtime::ClassBuilder<ItemGroup>& builder)
{
    // The order of these calls is the order of the stored fields, so a new field must not be put
    // between them without regard to existing data.
    GameUI::StoreField(builder, "mode", &ItemGroup::mode);
    GameUI::StoreField(builder, "itemNamePrefix", &ItemGroup::itemNamePrefix);
    GameUI::StoreField(builder, "itemCount", &ItemGroup::itemCount);
    GameUI::StoreField(builder, "items", &ItemGroup::items);
    GameUI::StoreField(builder, "buttons", &ItemGroup::buttons);
    GameUI::StoreField(builder, "toggles", &ItemGroup::toggles);
    builder.Method<&ItemGroup::Start>("Start");
    builder.Method<&ItemGroup::Update>("Update");
    // The handler a toggle row's prefab binds to each toggle's value change, with its index.
    builder.Method<&ItemGroup::OnToggleChanged>("OnToggleChanged");
}
