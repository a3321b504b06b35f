/*
 * Sorts pointer clicks into two events by the click count in the event data, keeping no timing of
 * its own.
 */
#include "game/ui/DoubleClickListener.h"

#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/events/EventData.h"
#include "game/ui/internal/StoredField.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"

using NuvraEngine::Events::EngineEvent;
using NuvraEngine::UI::PointerEventData;

DoubleClickListener::DoubleClickListener()
    : onDoubleClick(Runtime::New<EngineEvent>()), onSingleClick(Runtime::New<EngineEvent>())
{
}

void DoubleClickListener::OnPointerClick(PointerEventData* eventData)
{
    // A click with count 1 raises onSingleClick at once, without waiting for a possible second
    // one, so listeners must accept a single click before a double. A count of 3 also goes to
    // onSingleClick.
    if (Runtime::Ref<PointerEventData>(eventData)->clickCount == 2)
        onDoubleClick->Invoke();
    else
        onSingleClick->Invoke();
}

void DoubleClickListener::RegisterClass(Runtime::ClassBuilder<DoubleClickListener>& builder)
{
    GameUI::StoreField(builder, "onDoubleClick", &DoubleClickListener::onDoubleClick);
    GameUI::StoreField(builder, "onSingleClick", &DoubleClickListener::onSingleClick);
    builder.Implements<NuvraEngine::UI::IPointerClickHandler>();
}
