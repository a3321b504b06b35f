// NuvraEngine.EventSystems.PointerInputModule: what pointer-driven input modules share: one
// PointerEventData per pointer id, the mouse state of three buttons, the per-frame refresh of a
// touch or of the mouse, hover, drag, selection clearing, and the press-and-release step (press
// target, click counting within 0.3 s unscaled, drag start, click, drop, end of drag). Main
// thread.
#pragma once

#include "engine/ui/events/BaseInputModule.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}

namespace NuvraEngine
{
struct Touch;
}

namespace NuvraEngine::UI
{
enum class FramePressState : int32_t
{
    Pressed = 0,
    Released = 1,
    PressedAndReleased = 2,
    NotChanged = 3,
};

class MouseButtonEventData : public System::Object
{
public:
    FramePressState buttonState = FramePressState::NotChanged;
    PointerEventData* buttonData = nullptr;

    bool PressedThisFrame() const
    {
        return buttonState == FramePressState::Pressed || buttonState == FramePressState::PressedAndReleased;
    }
    bool ReleasedThisFrame() const
    {
        return buttonState == FramePressState::Released || buttonState == FramePressState::PressedAndReleased;
    }

    static void RegisterClass(Runtime::ClassBuilder<MouseButtonEventData>& builder);
};

class ButtonState : public System::Object
{
public:
    InputButton button = InputButton::Left;
    MouseButtonEventData* eventData = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ButtonState>& builder);
};

class MouseState : public System::Object
{
public:
    MouseState();
    // The tracked state of the button, appended (with empty event data) on first request.
    ButtonState* GetButtonState(InputButton button);
    void SetButtonState(InputButton button, FramePressState stateForMouseButton, PointerEventData* data);
    bool AnyPressesThisFrame();
    bool AnyReleasesThisFrame();

    static void RegisterClass(Runtime::ClassBuilder<MouseState>& builder);

private:
    System::Collections::Generic::List<ButtonState*>* m_TrackedButtons;
};

class PointerInputModule : public BaseInputModule
{
public:
    static constexpr int32_t kMouseLeftId = -1;
    static constexpr int32_t kMouseRightId = -2;
    static constexpr int32_t kMouseMiddleId = -3;

    PointerInputModule();

    virtual MouseState* GetMousePointerEventData() { return GetMousePointerEventData(0); }
    // The id is not used: the three buttons' data are refreshed from the mouse.
    virtual MouseState* GetMousePointerEventData(int32_t id);
    virtual void ProcessMove(PointerEventData* pointerEvent);
    virtual void ProcessDrag(PointerEventData* pointerEvent);
    bool IsPointerOverGameObject(int32_t pointerId) override;
    System::String* ToString() override;

    // The data of the id; with create, a new one is made and stored (created true).
    PointerEventData* GetPointerData(int32_t id, bool create, bool& created);
    void RemovePointerData(PointerEventData* data);
    // Refreshes the finger's data (reset, position, delta, raycast).
    PointerEventData* GetTouchPointerEventData(const Touch& input, bool& pressed, bool& released);
    static void CopyFromTo(PointerEventData* from, PointerEventData* to);
    static FramePressState StateForMouseButton(int32_t buttonId);
    PointerEventData* GetLastPointerEventData(int32_t id);
    static bool ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold);
    // Exits for every pointer, forgets all pointer data, selects nothing.
    void ClearSelection();
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData* pointerEvent);

    static void RegisterClass(Runtime::ClassBuilder<PointerInputModule>& builder);

protected:
    // The press part and the release part of one pointer's press-and-release step; touch
    // selects the touch variant (enter on press, exit through the hierarchy on release).
    void ProcessPress(PointerEventData* pointerEvent, bool pressed, bool released, bool touch);

private:
    System::Collections::Generic::Dictionary<int32_t, PointerEventData*>* m_PointerData;
    MouseState* m_MouseState;
};
} // namespace NuvraEngine::UI
