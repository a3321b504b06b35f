// PressButton: a button that also raises onPress after every pointer down and onShortClick after
// every click that reaches it (after the button's own click handling, so also when the button is
// not interactable and raised nothing itself). onLongPress and onLongPressUp are kept for stored
// data and listeners but never raised. Stored fields after the button's: "onLongPress",
// "onLongPressUp", "onShortClick", "onPress" (created empty). Main thread.
#pragma once

#include "engine/ui/Button.h"

class PressButton : public NuvraEngine::UI::Button
{
public:
    PressButton();

    void OnPointerDown(NuvraEngine::UI::PointerEventData* eventData) override;
    void OnPointerUp(NuvraEngine::UI::PointerEventData* eventData) override;
    void OnPointerClick(NuvraEngine::UI::PointerEventData* eventData) override;
    void OnPointerExit(NuvraEngine::UI::PointerEventData* eventData) override;
    NuvraEngine::Events::EngineEvent* get_onLongPress() const { return onLongPress; }
    NuvraEngine::Events::EngineEvent* get_onLongPressUp() const { return onLongPressUp; }
    NuvraEngine::Events::EngineEvent* get_onShortClick() const { return onShortClick; }
    NuvraEngine::Events::EngineEvent* get_onPress() const { return onPress; }

    static void RegisterClass(Runtime::ClassBuilder<PressButton>& builder);

private:
    NuvraEngine::Events::EngineEvent* onLongPress;
    NuvraEngine::Events::EngineEvent* onLongPressUp;
    NuvraEngine::Events::EngineEvent* onShortClick;
    NuvraEngine::Events::EngineEvent* onPress;
};
