/*
 * Passes the begin and end events of a drag on to the stored callbacks, and registers both handler
 * interfaces with the runtime.
 */
#include "game/ui/ScrollDragListener.h"

#include "platform/runtime/ClassBuilder.h"

void ScrollDragListener::OnBeginDrag(NuvraEngine::UI::PointerEventData*)
{
    // Read at the moment of the event, so a replaced callback counts from the next drag.
    if (onBeginDrag != nullptr)
        onBeginDrag->Invoke();
}

void ScrollDragListener::OnEndDrag(NuvraEngine::UI::PointerEventData*)
{
    if (onEndDrag != nullptr)
        onEndDrag->Invoke();
}

void ScrollDragListener::RegisterClass(Runtime::ClassBuilder<ScrollDragListener>& builder)
{
    builder.Field("onEndDrag", &ScrollDragListener::onEndDrag);
    builder.Field("onBeginDrag", &ScrollDragListener::onBeginDrag);
    builder.Implements<NuvraEngine::UI::IBeginDragHandler>();
    builder.Implements<NuvraEngine::UI::IEndDragHandler>();
}
