// NuvraEngine.EventSystems.StandaloneInputModule: a three-button mouse with scroll wheel, plus
// navigation (move along two named axes with repeat, submit, cancel) for the selected object.
// It is supported only where a mouse is present, unless forced. Main thread.
#pragma once

#include "engine/ui/events/PointerInputModule.h"

namespace NuvraEngine::UI
{
// Obsolete: modules handle mouse and keyboard together.
enum class InputMode : int32_t
{
    Mouse = 0,
    Buttons = 1,
};

// Holds two kinds of state: settings, which have accessors, and the running state of move repeat
// and mouse sampling, which only the module's own methods change.
class StandaloneInputModule : public PointerInputModule
{
public:
    StandaloneInputModule();

    System::String* get_horizontalAxis() const { return m_HorizontalAxis; }
    void set_horizontalAxis(System::String* value) { m_HorizontalAxis = value; }
    System::String* get_verticalAxis() const { return m_VerticalAxis; }
    void set_verticalAxis(System::String* value) { m_VerticalAxis = value; }
    System::String* get_submitButton() const { return m_SubmitButton; }
    void set_submitButton(System::String* value) { m_SubmitButton = value; }
    System::String* get_cancelButton() const { return m_CancelButton; }
    void set_cancelButton(System::String* value) { m_CancelButton = value; }
    float get_inputActionsPerSecond() const { return m_InputActionsPerSecond; }
    void set_inputActionsPerSecond(float value) { m_InputActionsPerSecond = value; }
    float get_repeatDelay() const { return m_RepeatDelay; }
    void set_repeatDelay(float value) { m_RepeatDelay = value; }
    bool get_forceModuleActive() const { return m_ForceModuleActive; }
    void set_forceModuleActive(bool value) { m_ForceModuleActive = value; }
    // Obsolete alias of forceModuleActive.
    bool get_allowActivationOnMobileDevice() const { return m_ForceModuleActive; }
    void set_allowActivationOnMobileDevice(bool value) { m_ForceModuleActive = value; }
    // Obsolete: always Mouse.
    InputMode get_inputMode() const { return InputMode::Mouse; }

    void UpdateModule() override;
    bool IsModuleSupported() override;
    bool ShouldActivateModule() override;
    void ActivateModule() override;
    void DeactivateModule() override;
    void Process() override;

    // The three senders return true when a handler used the event; Process relies on this to
    // decide whether to go on.
    bool SendUpdateEventToSelectedObject();
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();
    Vector2 GetRawMoveVector();
    // Pointer id 0 is the one Process uses.
    void ProcessMouseEvent() { ProcessMouseEvent(0); }
    void ProcessMouseEvent(int32_t id);
    void ProcessMousePress(MouseButtonEventData* data);

    static void RegisterClass(Runtime::ClassBuilder<StandaloneInputModule>& builder);

private:
    // Unscaled time, in seconds, of the last move sent.
    float m_PrevActionTime = 0.0f;
    // Raw movement of the last move sent, not normalized; only the sign of its dot product with
    // the new movement matters. It is kept when the axes come to rest.
    Vector2 m_LastMoveVector{0.0f, 0.0f};
    // Moves sent in about the same direction since the last rest or turn. The value 1 selects
    // m_RepeatDelay as the wait.
    int32_t m_ConsecutiveMoveCount = 0;
    // The sample before m_MousePosition; UpdateModule shifts the two, and ActivateModule makes
    // them equal.
    Vector2 m_LastMousePosition{0.0f, 0.0f};
    Vector2 m_MousePosition{0.0f, 0.0f};
    // Each axis name is used both to read the axis value and to ask for a button press of the same
    // name.
    System::String* m_HorizontalAxis;
    System::String* m_VerticalAxis;
    System::String* m_SubmitButton;
    System::String* m_CancelButton;
    // Used as its reciprocal: 10 means a wait of 0.1 s between repeats.
    float m_InputActionsPerSecond = 10.0f;
    // Seconds between the first move and its first repeat.
    float m_RepeatDelay = 0.5f;
    // Stands in for the mouse check and for the input tests of ShouldActivateModule, but not for
    // the base class's own answer.
    bool m_ForceModuleActive = false;
};
} // namespace NuvraEngine::UI
