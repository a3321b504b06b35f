// NuvraEngine.UI.Selectable and NuvraEngine.UI.Button: the selectable control base and the
// clickable control, which owns its click event (a parameterless engine event, created with the
// button). Press fires the event while the button is active and interactable; pointer and
// submit input reach it through the event system when that is built. Main thread.
#pragma once

#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/UIBehaviour.h"

namespace NuvraEngine::UI
{
class Selectable : public UIBehaviour
{
public:
    bool get_interactable() const { return m_Interactable; }
    void set_interactable(bool interactable) { m_Interactable = interactable; }

    static void RegisterClass(Runtime::ClassBuilder<Selectable>& builder);

private:
    bool m_Interactable = true;
};

class ButtonClickEvent : public NuvraEngine::Events::EngineEvent
{
public:
    static void RegisterClass(Runtime::ClassBuilder<ButtonClickEvent>&) {}
};

class Button : public Selectable
{
public:
    Button();
    ButtonClickEvent* get_onClick() const { return m_OnClick; }
    void set_onClick(ButtonClickEvent* onClick) { m_OnClick = onClick; }
    // Fires the click event when the button is active and interactable.
    void Press();

    static void RegisterClass(Runtime::ClassBuilder<Button>& builder);

private:
    ButtonClickEvent* m_OnClick;
};
} // namespace NuvraEngine::UI
