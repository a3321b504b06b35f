// ButtonItem and ToggleItem: the visuals of one button or one toggle, whose interactable state
// drives the look. A state change sets the control's interactable flag at once and marks the
// item; the next Apply pushes the flag again and marks the look (normal when interactable, grey
// otherwise); the Apply after that recolours. The content accessors work on the item's first
// text and its images (a toggle: the enabled flag of the first image, the sprite of the second)
// and need those elements. Value records. Main thread.
#pragma once

#include "game/ui/ItemVisuals.h"

namespace System
{
class String;
}
namespace NuvraEngine
{
class Sprite;
}
namespace NuvraEngine::UI
{
class Button;
class Toggle;
}

struct ButtonItem
{
    bool interactable = false;
    bool dirty = false;
    NuvraEngine::UI::Button* button = nullptr;
    ItemVisuals visuals;

    NuvraEngine::GameObject* get_root();
    bool get_interactable() const { return interactable; }
    void SetInteractable(bool value);
    void Init();
    void Apply();
    System::String* GetText();
    void SetText(System::String* text);
    NuvraEngine::Sprite* GetSprite();
    void SetSprite(NuvraEngine::Sprite* sprite);

    static void RegisterClass(Runtime::ClassBuilder<ButtonItem>& builder);
};

struct ToggleItem
{
    bool interactable = false;
    bool dirty = false;
    NuvraEngine::UI::Toggle* toggle = nullptr;
    ItemVisuals visuals;

    NuvraEngine::GameObject* get_root();
    bool get_interactable() const { return interactable; }
    void SetInteractable(bool value);
    void Init();
    void Apply();
    bool get_isOn();
    void set_isOn(bool value);
    System::String* GetText();
    void SetText(System::String* text);
    bool GetImageEnabled();
    void SetImageEnabled(bool enabled);
    NuvraEngine::Sprite* GetSprite();
    void SetSprite(NuvraEngine::Sprite* sprite);

    static void RegisterClass(Runtime::ClassBuilder<ToggleItem>& builder);
};
