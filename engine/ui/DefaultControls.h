// NuvraEngine.UI.DefaultControlFactory: builds each standard control as a new tree of game objects
// with rect transforms, components, sprites, colours, anchors and sizes set, so that code creates
// a control in one call. Every builder takes a record of sprites (any of them may be null) and
// returns the root of the new tree, which has no parent: the caller attaches it. The built
// selectables keep the default colour record. Main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

namespace NuvraEngine
{
class GameObject;
class Sprite;
} // namespace NuvraEngine

namespace NuvraEngine::UI
{
class Text;

struct DefaultControlResources
{
    // Button, slider fill, scrollbar handle, toggle box, dropdown background and template.
    Sprite* standard = nullptr;
    // Panel, slider background, scrollbar background, scroll view background.
    Sprite* background = nullptr;
    Sprite* inputField = nullptr;
    // Slider handle.
    Sprite* knob = nullptr;
    // Toggle and dropdown item check marks.
    Sprite* checkmark = nullptr;
    Sprite* dropdown = nullptr;
    // Viewports of the dropdown template and of the scroll view.
    Sprite* mask = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<DefaultControlResources>& builder);
};

class DefaultControlFactory final : public System::Object
{
public:
    static constexpr Vector2 kThickElementSize{160.0f, 30.0f};
    static constexpr Vector2 kThinElementSize{160.0f, 20.0f};
    static constexpr Vector2 kImageElementSize{100.0f, 100.0f};
    static constexpr Color kDefaultSelectableColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kPanelColor{1.0f, 1.0f, 1.0f, 0.392f};
    static constexpr Color kTextColor{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};

    // The fixed names and texts of the built objects.
    static constexpr const char* kButtonName = "Button";
    static constexpr const char* kToggleName = "Toggle";
    static constexpr const char* kDefaultText = "New Text";
    static constexpr const char* kInputPrompt = "Enter text...";
    static constexpr const char* kOptionTexts[3] = {"Option A", "Option B", "Option C"};

    static GameObject* CreatePanel(const DefaultControlResources& resources);
    static GameObject* CreateButton(const DefaultControlResources& resources);
    static GameObject* CreateText(const DefaultControlResources& resources);
    static GameObject* CreateImage(const DefaultControlResources& resources);
    static GameObject* CreateRawImage(const DefaultControlResources& resources);
    static GameObject* CreateSlider(const DefaultControlResources& resources);
    static GameObject* CreateScrollbar(const DefaultControlResources& resources);
    static GameObject* CreateToggle(const DefaultControlResources& resources);
    static GameObject* CreateInputField(const DefaultControlResources& resources);
    static GameObject* CreateDropdown(const DefaultControlResources& resources);
    static GameObject* CreateScrollView(const DefaultControlResources& resources);

    // A parentless object of that name with a rect transform of that size.
    static GameObject* CreateRootObject(const char* name, Vector2 size);
    // An object of that name with a rect transform, attached to the parent.
    static GameObject* CreateChildObject(const char* name, GameObject* parent);
    // Parents the child (keeping its local placement) and gives its tree the parent's layer;
    // nothing without a parent.
    static void AttachToParent(GameObject* child, GameObject* parent);
    static void SetLayerDeep(GameObject* gameObject, int32_t layer);
    static void ApplyDefaultTextColor(Text* text);

    static void RegisterClass(Runtime::ClassBuilder<DefaultControlFactory>&) {}
};
} // namespace NuvraEngine::UI
