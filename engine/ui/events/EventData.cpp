/*
 * Implements the parts of the event data that depend on the event system, on raycasters or on the
 * text helpers. The base data stores neither the selection nor the current module but asks its
 * event system at each call, so an old data object still reports the present state. Pointer data
 * holds its own state, where set_pointerPress keeps the current and the previous press object in
 * step and the camera getters work from the stored raycast results. The RegisterClass methods bind
 * runtime names to the C++ members.
 */
#include "engine/ui/events/EventData.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/events/BaseRaycaster.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/EventText.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace NuvraEngine::UI
{
namespace
{
// A result without a module, such as the all-zero one FindFirstRaycast returns when nothing is
// hit, has no camera.
Camera* EventCameraOf(const RaycastResult& raycast)
{
    return raycast.module == nullptr ? nullptr : raycast.module->get_eventCamera();
}
} // namespace

BaseInputModule* BaseEventData::get_currentInputModule()
{
    return GetEventSystem()->get_currentInputModule();
}

GameObject* BaseEventData::get_selectedObject()
{
    return GetEventSystem()->get_currentSelectedGameObject();
}

void BaseEventData::set_selectedObject(GameObject* selected)
{
    // Passing this data along lets the selection change carry the event that caused it.
    GetEventSystem()->SetSelectedGameObject(selected, this);
}

void BaseEventData::RegisterClass(Runtime::ClassBuilder<BaseEventData>& builder)
{
    builder.Field("m_EventSystem", &BaseEventData::m_EventSystem);
    builder.Field("m_Used", &BaseEventData::m_Used);
    builder.Method<&BaseEventData::Use>("Use");
    builder.Method<&BaseEventData::Reset>("Reset", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    // Registered with a getter only: the flag is raised through Use and cleared through Reset.
    builder.Property<&BaseEventData::get_used>("used");
    builder.Property<&BaseEventData::get_selectedObject, &BaseEventData::set_selectedObject>("selectedObject");
}

void AxisEventData::RegisterClass(Runtime::ClassBuilder<AxisEventData>& builder)
{
    // Names of the form <x>k__BackingField are what C# uses for the storage behind an
    // auto-property. They are independent of the C++ member names, so renaming a member must leave
    // the string as it is.
    builder.Field("<moveVector>k__BackingField", &AxisEventData::moveVector);
    builder.Field("<moveDir>k__BackingField", &AxisEventData::moveDir);
}

// Each pointer gets its own hovered list at once, because HandlePointerExitAndEnter uses the list
// without a null check.
PointerEventData::PointerEventData(EventSystem* eventSystem)
    : BaseEventData(eventSystem), hovered(Runtime::New<System::Collections::Generic::List<GameObject*>>())
{
}

// Setting A, then B, then null leaves lastPress at A after the second step and at B after the
// third, so clearing the press on release still tells which object was released.
void PointerEventData::set_pointerPress(GameObject* value)
{
    // Without this test, setting A twice would make A its own predecessor and lose the real
    // previous object.
    if (NuvraEngine::Object::CompareObjects(m_PointerPress, value))
        return;
    // The old value has to be saved before the next line overwrites it.
    m_LastPress = m_PointerPress;
    m_PointerPress = value;
}

// Follows the raycast under the pointer now, so the camera can change during a drag, whereas
// get_pressEventCamera depends on the raycast stored for the press.
Camera* PointerEventData::get_enterEventCamera() const
{
    return EventCameraOf(pointerCurrentRaycast);
}

Camera* PointerEventData::get_pressEventCamera() const
{
    return EventCameraOf(pointerPressRaycast);
}

System::String* PointerEventData::ToString()
{
    std::string out;
    EventText::Line(out, "<b>Position</b>", EventText::Of(position));
    EventText::Line(out, "<b>delta</b>", EventText::Of(delta));
    EventText::Line(out, "<b>eligibleForClick</b>", eligibleForClick ? "True" : "False");
    EventText::Line(out, "<b>pointerEnter</b>", EventText::Of(pointerEnter));
    EventText::Line(out, "<b>pointerPress</b>", EventText::Of(m_PointerPress));
    EventText::Line(out, "<b>lastPointerPress</b>", EventText::Of(m_LastPress));
    EventText::Line(out, "<b>pointerDrag</b>", EventText::Of(pointerDrag));
    EventText::Line(out, "<b>Use Drag Threshold</b>", useDragThreshold ? "True" : "False");
    out += "<b>Current Raycast:</b>\n";
    // The raycast result returns a managed string, which is converted to UTF-8 to join the buffer;
    // the whole text is converted back once at the end.
    out += System::String::ToUtf8(pointerCurrentRaycast.ToString());
    out += "\n<b>Press Raycast:</b>\n";
    out += System::String::ToUtf8(pointerPressRaycast.ToString());
    return EventText::ToManaged(out);
}

void PointerEventData::RegisterClass(Runtime::ClassBuilder<PointerEventData>& builder)
{
    builder.Field("m_PointerPress", &PointerEventData::m_PointerPress);
    // The list is a public field under its plain name, unlike the property storage below.
    builder.Field("hovered", &PointerEventData::hovered, Runtime::kFieldPublic);
    builder.Field("<pointerEnter>k__BackingField", &PointerEventData::pointerEnter);
    // The member is called m_LastPress here, but the runtime name is that of the lastPress
    // property.
    builder.Field("<lastPress>k__BackingField", &PointerEventData::m_LastPress);
    builder.Field("<rawPointerPress>k__BackingField", &PointerEventData::rawPointerPress);
    builder.Field("<pointerDrag>k__BackingField", &PointerEventData::pointerDrag);
    builder.Field("<pointerCurrentRaycast>k__BackingField", &PointerEventData::pointerCurrentRaycast);
    builder.Field("<pointerPressRaycast>k__BackingField", &PointerEventData::pointerPressRaycast);
    builder.Field("<eligibleForClick>k__BackingField", &PointerEventData::eligibleForClick);
    builder.Field("<pointerId>k__BackingField", &PointerEventData::pointerId);
    builder.Field("<position>k__BackingField", &PointerEventData::position);
    builder.Field("<delta>k__BackingField", &PointerEventData::delta);
    builder.Field("<pressPosition>k__BackingField", &PointerEventData::pressPosition);
    builder.Field("<worldPosition>k__BackingField", &PointerEventData::worldPosition);
    builder.Field("<worldNormal>k__BackingField", &PointerEventData::worldNormal);
    builder.Field("<clickTime>k__BackingField", &PointerEventData::clickTime);
    builder.Field("<clickCount>k__BackingField", &PointerEventData::clickCount);
    builder.Field("<scrollDelta>k__BackingField", &PointerEventData::scrollDelta);
    builder.Field("<useDragThreshold>k__BackingField", &PointerEventData::useDragThreshold);
    builder.Field("<dragging>k__BackingField", &PointerEventData::dragging);
    builder.Field("<button>k__BackingField", &PointerEventData::button);
    // Bound to the setter rather than to the field, so an assignment by property name also moves
    // the old object to lastPress.
    builder.Property<&PointerEventData::get_pointerPress, &PointerEventData::set_pointerPress>("pointerPress");
    builder.Method<&PointerEventData::IsPointerMoving>("IsPointerMoving");
    builder.Method<&PointerEventData::IsScrolling>("IsScrolling");
}
} // namespace NuvraEngine::UI
