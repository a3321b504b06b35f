/*
 * Adds events of its own to the base button's pointer handling: each handler runs the base first,
 * and the down and click handlers then invoke one event.
 */
#include "game/ui/PressButton.h"

#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/events/EventData.h"
#include "game/ui/internal/StoredField.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"

using NuvraEngine::Events::EngineEvent;
using NuvraEngine::UI::PointerEventData;

// All four events exist from construction, so listeners can be added at once and the handlers
// invoke without a null test.
PressButton::PressButton()
    : onLongPress(Runtime::New<EngineEvent>()), onLongPressUp(Runtime::New<EngineEvent>()),
      onShortClick(Runtime::New<EngineEvent>()), onPress(Runtime::New<EngineEvent>())
{
}

void PressButton::OnPointerDown(PointerEventData* eventData)
{
    Button::OnPointerDown(eventData);
    onPress->Invoke();
}

void PressButton::OnPointerUp(PointerEventData* eventData)
{
    Button::OnPointerUp(eventData);
}

// Base click listeners run before those of onShortClick, so the latter see whatever the former
// changed.
void PressButton::OnPointerClick(PointerEventData* eventData)
{
    Button::OnPointerClick(eventData);
    onShortClick->Invoke();
}

void PressButton::OnPointerExit(PointerEventData* eventData)
{
    Button::OnPointerExit(eventData);
}

void PressButton::RegisterClass(Runtime::ClassBuilder<PressButton>& builder)
{
    // Stored data knows the events by these strings, so they have to stay even if a member is
    // renamed.
    GameUI::StoreField(builder, "onLongPress", &PressButton::onLongPress);
    GameUI::StoreField(builder, "onLongPressUp", &PressButton::onLongPressUp);
    GameUI::StoreField(builder, "onShortClick", &PressButton::onShortClick);
    GameUI::StoreField(builder, "onPress", &PressButton::onPress);
}
