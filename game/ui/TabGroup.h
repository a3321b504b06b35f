// TabGroup: a bar of tabs, as far as the windows use it so far. Its tabs are the direct children
// of its object, in order (gathered once, on first use); a tab's button is the Button on the
// child, its label the Text on the child's "Label" child. The group keeps the selected position
// (-1 until one is selected) and makes tabs selectable or not through their buttons' interactable
// state; positions outside the bar are ignored. Selecting does not press anything: the window
// that owns the bar binds its presses. Main thread.
// Panels and scroll lists of the game.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Button;
class Text;
} // namespace UI
} // namespace NuvraEngine

namespace System
{
class String;
}

class TabGroup : public NuvraEngine::MonoBehaviour
{
public:
    static constexpr const char* kLabelName = "Label";

    int32_t GetTabCount();
    NuvraEngine::GameObject* GetTabObject(int32_t index);
    int32_t GetSelected() const { return selected; }
    void Select(int32_t index);
    void SetTabInteractable(int32_t index, bool interactable);
    // True for a tab without a button.
    bool IsTabInteractable(int32_t index);
    void SetTabLabel(int32_t index, System::String* text);
    System::String* GetTabLabel(int32_t index);

    static void RegisterClass(Runtime::ClassBuilder<TabGroup>& builder);

private:
    void Gather();

    System::ArrayOf<NuvraEngine::GameObject*>* tabs = nullptr;
    System::ArrayOf<NuvraEngine::UI::Button*>* buttons = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* labels = nullptr;
    int32_t selected = -1;
};

// Registers the tab group in the game's assembly; later calls do nothing.
void RegisterTabGroupClasses();
