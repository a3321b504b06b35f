// LongPressButton: a button that tells a long press (held 0.4 s) from a short click. After the
// button's own handling of each pointer event:
// - pointer down: onPress; the press is timed from the local clock's now;
// - every frame while timed: once 0.4 s have passed (measured on the local wall clock, so a
//   paused game time does not delay it), onLongPress, once; the press is resolved and no short
//   click can follow;
// - pointer up: onLongPressUp when it ends a long press; a press released earlier ends short;
// - click: onShortClick when the press was short;
// - pointer exit after a long press (the pointer had not left since): the running press ends.
// The pointer leaving during a press does not stop its timer otherwise. Stored fields after the
// button's: "onLongPress", "onLongPressUp", "onShortClick", "onPress" (created empty), then the
// unstored flags and the press time. Main thread.
#pragma once

#include "engine/ui/Button.h"
#include "platform/runtime/System/DateTime.h"

class LongPressButton : public NuvraEngine::UI::Button
{
public:
    static constexpr float kLongPressSeconds = 0.4f;

    LongPressButton();

    void OnPointerDown(NuvraEngine::UI::PointerEventData* eventData) override;
    void OnPointerUp(NuvraEngine::UI::PointerEventData* eventData) override;
    void OnPointerClick(NuvraEngine::UI::PointerEventData* eventData) override;
    void OnPointerExit(NuvraEngine::UI::PointerEventData* eventData) override;
    void Update();

    NuvraEngine::Events::EngineEvent* get_onLongPress() const { return onLongPress; }
    NuvraEngine::Events::EngineEvent* get_onLongPressUp() const { return onLongPressUp; }
    NuvraEngine::Events::EngineEvent* get_onShortClick() const { return onShortClick; }
    NuvraEngine::Events::EngineEvent* get_onPress() const { return onPress; }

    // The local clock the presses are timed on (tests); null restores the system's.
    using Clock = System::DateTime (*)();
    static void SetClock(Clock clock);

    static void RegisterClass(Runtime::ClassBuilder<LongPressButton>& builder);

private:
    NuvraEngine::Events::EngineEvent* onLongPress;
    NuvraEngine::Events::EngineEvent* onLongPressUp;
    NuvraEngine::Events::EngineEvent* onShortClick;
    NuvraEngine::Events::EngineEvent* onPress;
    bool pressHandled = false;
    bool pressing = false;
    bool clickAllowed = false;
    bool longPressed = false;
    System::DateTime pressTime;
};
