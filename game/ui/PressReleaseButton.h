// PressReleaseButton: a button that also raises onPress after every pointer down and onRelease
// after every pointer up (after the button's own handling, whatever the pointer button and
// whether or not the button is interactable). Stored fields after the button's: "onRelease",
// "onPress" (created empty). Main thread.
#pragma once

#include "engine/ui/Button.h"

class PressReleaseButton : public NuvraEngine::UI::Button
{
public:
    PressReleaseButton();

    void OnPointerDown(NuvraEngine::UI::PointerEventData* eventData) override;
    void OnPointerUp(NuvraEngine::UI::PointerEventData* eventData) override;
    NuvraEngine::Events::EngineEvent* get_onRelease() const { return onRelease; }
    NuvraEngine::Events::EngineEvent* get_onPress() const { return onPress; }

    static void RegisterClass(Runtime::ClassBuilder<PressReleaseButton>& builder);

private:
    NuvraEngine::Events::EngineEvent* onRelease;
    NuvraEngine::Events::EngineEvent* onPress;
};
