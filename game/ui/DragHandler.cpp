/*
 * Moves a UI element with the pointer and reports the stages of the drag to listeners. The three
 * interface methods share one pattern: test the switch, update the mark or the position, then
 * raise the event, so that listeners see the new state. MoveToPointer does the positioning for the
 * begin and the drag; the end leaves the element where it is.
 */
#include "game/ui/DragHandler.h"

#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/RectTransformUtility.h"
#include "engine/ui/events/EventData.h"
#include "game/ui/internal/StoredField.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"

// The handlers invoke the events without a null test, so they must exist from construction on.
DragHandler::DragHandler()
    : onBeginDrag(Runtime::New<DragEvent>()), onDrag(Runtime::New<DragEvent>()), onEndDrag(Runtime::New<DragEvent>())
{
}

void DragHandler::OnBeginDrag(NuvraEngine::UI::PointerEventData* eventData)
{
    if (!dragEnabled)
        return;
    dragging = true;
    // The new sibling order stays after the drag; the former place is not kept.
    Runtime::Ref<NuvraEngine::Transform>(get_transform())->SetAsLastSibling();
    MoveToPointer(eventData);
    onBeginDrag->Invoke(eventData);
}

void DragHandler::OnDrag(NuvraEngine::UI::PointerEventData* eventData)
{
    if (!dragEnabled)
        return;
    MoveToPointer(eventData);
    onDrag->Invoke(eventData);
}

void DragHandler::OnEndDrag(NuvraEngine::UI::PointerEventData* eventData)
{
    if (!dragEnabled)
        return;
    // Cleared before the event, so a listener of onEndDrag already reads get_isDragging as false.
    dragging = false;
    onEndDrag->Invoke(eventData);
}

// Puts the element's own position at the pointer and keeps no grab offset, so an element grabbed
// near its edge jumps to the pointer when the drag begins. With null event data nothing moves, but
// the callers still raise their event.
void DragHandler::MoveToPointer(NuvraEngine::UI::PointerEventData* eventData)
{
    auto* rect = Runtime::As<NuvraEngine::RectTransform>(get_transform());
    if (rect == nullptr || eventData == nullptr)
        return;
    NuvraEngine::Vector3 world{};
    // When the screen point cannot be converted, the element keeps its last position.
    if (NuvraEngine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, eventData->position,
                                                                            eventData->get_pressEventCamera(), world))
        rect->set_position(world);
}

void DragHandler::RegisterClass(Runtime::ClassBuilder<DragHandler>& builder)
{
    // The events are stored with the handler: their persistent listeners come through a prefab.
    GameUI::StoreField(builder, "onBeginDrag", &DragHandler::onBeginDrag);
    GameUI::StoreField(builder, "onDrag", &DragHandler::onDrag);
    GameUI::StoreField(builder, "onEndDrag", &DragHandler::onEndDrag);
    builder.Field("dragEnabled", &DragHandler::dragEnabled);
    builder.Field("dragging", &DragHandler::dragging);
    builder.Implements<NuvraEngine::UI::IBeginDragHandler>();
    builder.Implements<NuvraEngine::UI::IDragHandler>();
    builder.Implements<NuvraEngine::UI::IEndDragHandler>();
}

void RegisterDragHandlerClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<DragEvent, NuvraEngine::Events::EngineEvent1<NuvraEngine::UI::PointerEventData*>>(
        game, "", "DragEvent", Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterClass<DragHandler, NuvraEngine::MonoBehaviour>(game, "", "DragHandler");
}
