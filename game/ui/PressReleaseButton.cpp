/*
 * Reports both halves of a press through events of its own, each invoked once the base button has
 * handled the same pointer event.
 */
#include "game/ui/PressReleaseButton.h"

#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/events/EventData.h"
#include "game/ui/internal/StoredField.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"

using NuvraEngine::Events::EngineEvent;
using NuvraEngine::UI::PointerEventData;

// Both events are created here, so the handlers can invoke them with no listener added and without
// a null test.
PressReleaseButton::PressReleaseButton() : onRelease(Runtime::New<EngineEvent>()), onPress(Runtime::New<EngineEvent>())
{
}

void PressReleaseButton::OnPointerDown(PointerEventData* eventData)
{
    Button::OnPointerDown(eventData);
    onPress->Invoke();
}

void PressReleaseButton::OnPointerUp(PointerEventData* eventData)
{
    Button::OnPointerUp(eventData);
    onRelease->Invoke();
}

void PressReleaseButton::RegisterClass(Runtime::ClassBuilder<PressReleaseButton>& builder)
{
    GameUI::StoreField(builder, "onRelease", &PressReleaseButton::onRelease);
    GameUI::StoreField(builder, "onPress", &PressReleaseButton::onPress);
}
