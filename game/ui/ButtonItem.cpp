/*
 * Ties a button or toggle to its visuals through two records that share the templates below. Init
 * comes first: it prepares the visuals and takes the starting state from the control. After that,
 * SetInteractable records changes and repeated Apply calls carry them into the look, while text,
 * sprite and on/off accessors reach the UI objects directly, without the dirty flag.
 */
#include "game/ui/ButtonItem.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Ref.h"

using NuvraEngine::UI::Image;
using NuvraEngine::UI::Text;

namespace
{
// The control's side of a state change and of a dirty Apply, shared by both kinds of item.
template <class Item, class Control>
void SetItemInteractable(Item& item, Control* control, bool value)
{
    item.interactable = value;
    Runtime::Ref<Control>(control)->set_interactable(value);
    // Set even when the value is unchanged, so repeating a state still makes the next Apply mark
    // the look again.
    item.dirty = true;
}

template <class Item, class Control>
void ApplyItem(Item& item, Control* control)
{
    if (!item.dirty)
    {
        // Reached only by a clean item. A state change before each pass would keep the item dirty
        // and put this call off every time.
        item.visuals.Apply();
        return;
    }
    // The item's value wins here: a flag changed directly on the control since the last
    // SetInteractable is overwritten.
    Runtime::Ref<Control>(control)->set_interactable(item.interactable);
    item.visuals.set_normalLook(item.interactable);
    item.dirty = false;
}

Text* FirstText(ItemVisuals& visuals)
{
    return Runtime::Ref<System::ArrayOf<Text*>>(visuals.texts)[0];
}

Image* ImageAt(ItemVisuals& visuals, int32_t index)
{
    return Runtime::Ref<System::ArrayOf<Image*>>(visuals.images)[index];
}
} // namespace

NuvraEngine::GameObject* ButtonItem::get_root()
{
    return Runtime::Ref<NuvraEngine::UI::Button>(button)->get_gameObject();
}

void ButtonItem::SetInteractable(bool value)
{
    SetItemInteractable(*this, button, value);
}

void ButtonItem::Init()
{
    // visuals.Init takes no arguments, so the root has to be in place before it runs.
    visuals.root = get_root();
    visuals.Init();
    // Reading the control first matters because interactable starts as false: without this, a
    // later dirty Apply would disable a control that was set up as enabled. The call also leaves
    // the item dirty, so the first Apply marks the look.
    SetInteractable(button->get_interactable());
}

void ButtonItem::Apply()
{
    ApplyItem(*this, button);
}

System::String* ButtonItem::GetText()
{
    return Runtime::Ref<Text>(FirstText(visuals))->get_text();
}

void ButtonItem::SetText(System::String* text)
{
    // Takes effect at once and leaves dirty alone, so no Apply is needed for content.
    Runtime::Ref<Text>(FirstText(visuals))->set_text(text);
}

NuvraEngine::Sprite* ButtonItem::GetSprite()
{
    return Runtime::Ref<Image>(ImageAt(visuals, 0))->get_sprite();
}

void ButtonItem::SetSprite(NuvraEngine::Sprite* sprite)
{
    Runtime::Ref<Image>(ImageAt(visuals, 0))->set_sprite(sprite);
}

void ButtonItem::RegisterClass(Runtime::ClassBuilder<ButtonItem>& builder)
{
    builder.Field("interactable", &ButtonItem::interactable, Runtime::kFieldPublic);
    builder.Field("dirty", &ButtonItem::dirty, Runtime::kFieldPublic);
    builder.Field("button", &ButtonItem::button, Runtime::kFieldPublic);
    builder.Field("visuals", &ButtonItem::visuals, Runtime::kFieldPublic);
}

NuvraEngine::GameObject* ToggleItem::get_root()
{
    return Runtime::Ref<NuvraEngine::UI::Toggle>(toggle)->get_gameObject();
}

void ToggleItem::SetInteractable(bool value)
{
    SetItemInteractable(*this, toggle, value);
}

void ToggleItem::Init()
{
    visuals.root = get_root();
    visuals.Init();
    SetInteractable(toggle->get_interactable());
}

void ToggleItem::Apply()
{
    ApplyItem(*this, toggle);
}

bool ToggleItem::get_isOn()
{
    // The on/off state lives only in the control; the item holds no copy that could fall out of
    // step.
    return Runtime::Ref<NuvraEngine::UI::Toggle>(toggle)->get_isOn();
}

void ToggleItem::set_isOn(bool value)
{
    Runtime::Ref<NuvraEngine::UI::Toggle>(toggle)->set_isOn(value);
}

System::String* ToggleItem::GetText()
{
    return Runtime::Ref<Text>(FirstText(visuals))->get_text();
}

void ToggleItem::SetText(System::String* text)
{
    Runtime::Ref<Text>(FirstText(visuals))->set_text(text);
}

bool ToggleItem::GetImageEnabled()
{
    return Runtime::Ref<Image>(ImageAt(visuals, 0))->get_enabled();
}

void ToggleItem::SetImageEnabled(bool enabled)
{
    Runtime::Ref<Image>(ImageAt(visuals, 0))->set_enabled(enabled);
}

NuvraEngine::Sprite* ToggleItem::GetSprite()
{
    // Index 1, where a button uses 0. A toggle with a single image can use the enabled accessors
    // but not the sprite ones.
    return Runtime::Ref<Image>(ImageAt(visuals, 1))->get_sprite();
}

void ToggleItem::SetSprite(NuvraEngine::Sprite* sprite)
{
    Runtime::Ref<Image>(ImageAt(visuals, 1))->set_sprite(sprite);
}

void ToggleItem::RegisterClass(Runtime::ClassBuilder<ToggleItem>& builder)
{
    builder.Field("interactable", &ToggleItem::interactable, Runtime::kFieldPublic);
    builder.Field("dirty", &ToggleItem::dirty, Runtime::kFieldPublic);
    builder.Field("toggle", &ToggleItem::toggle, Runtime::kFieldPublic);
    builder.Field("visuals", &ToggleItem::visuals, Runtime::kFieldPublic);
}
