// NuvraEngine.UI.Button: the clickable control. It owns its click event (a parameterless engine
// event, created with the button), fired by a left-button click or by a submit, both only while
// the button is active and able to interact. A submit also shows the pressed look for the colour
// fade's duration in unscaled time, then the then-current state again. Main thread.
#pragma once

#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/Selectable.h"

namespace System::Collections
{
class IEnumerator;
}

namespace NuvraEngine::UI
{
class ButtonClickEvent : public NuvraEngine::Events::EngineEvent
{
public:
    static void RegisterClass(Runtime::ClassBuilder<ButtonClickEvent>&) {}
};

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler
{
public:
    Button();
    ButtonClickEvent* get_onClick() const { return m_OnClick; }
    // The event must not be null.
    void set_onClick(ButtonClickEvent* onClick) { m_OnClick = onClick; }
    // Fires the click event when the button is active and able to interact.
    void Press();
    void OnPointerClick(PointerEventData* eventData) override;
    void OnSubmit(BaseEventData* eventData) override;
    // The coroutine that restores the current state once the fade duration has passed.
    System::Collections::IEnumerator* FinishSubmitRoutine();

    static void RegisterClass(Runtime::ClassBuilder<Button>& builder);

private:
    ButtonClickEvent* m_OnClick;
};

// The submit fade of one button: waits (unscaled) for the fade duration, then shows the state.
// It cannot be reset (NotSupportedException).
class ButtonSubmitRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    explicit ButtonSubmitRoutine(Button* button) : m_Button(button) {}
    bool MoveNext() override;
    System::Object* get_Current() override { return nullptr; }
    void Reset() override;

    static void RegisterClass(Runtime::ClassBuilder<ButtonSubmitRoutine>& builder);

private:
    Button* m_Button;
    float m_FadeTime = 0.0f;
    float m_ElapsedTime = 0.0f;
    int32_t m_State = 0;
};
} // namespace NuvraEngine::UI
