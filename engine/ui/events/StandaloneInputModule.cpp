/*
 * Turns mouse state and four named axes and buttons into UI events. UpdateModule keeps the last
 * two mouse positions, and ShouldActivateModule compares them, so the samples must be taken before
 * that question is asked. Process sends in a fixed order: the update event to the selected object,
 * then move, then submit and cancel, and last the mouse buttons and wheel; an event that a handler
 * used holds back the navigation steps after it. The time, direction and count of the last sent
 * move live in the module between calls and set the pace of repeats.
 */
#include "engine/ui/events/StandaloneInputModule.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Input.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/scripting/api/math/Mathf.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

namespace NuvraEngine::UI
{
namespace
{
// Handed on to GetAxisEventData only. The zero test and the repeat timing of
// SendMoveEventToSelectedObject use the raw movement, so an axis at 0.3 still takes part in them.
constexpr float kMoveDeadZone = 0.6f;

Vector2 MousePosition2D()
{
    const Vector3 mouse = Input::get_mousePosition();
    return Vector2{mouse.x, mouse.y};
}
} // namespace

// The four names are fresh managed strings; the setters can replace them later. The remaining
// members take their defaults from the header.
StandaloneInputModule::StandaloneInputModule()
    : m_HorizontalAxis(System::String::NewUtf8("Horizontal")), m_VerticalAxis(System::String::NewUtf8("Vertical")),
      m_SubmitButton(System::String::NewUtf8("Submit")), m_CancelButton(System::String::NewUtf8("Cancel"))
{
}

void StandaloneInputModule::UpdateModule()
{
    // The old sample must be saved before the new one is read. In the other order both would be
    // equal and ShouldActivateModule would see no mouse movement.
    m_LastMousePosition = m_MousePosition;
    m_MousePosition = MousePosition2D();
}

bool StandaloneInputModule::IsModuleSupported()
{
    return m_ForceModuleActive || Input::get_mousePresent();
}

bool StandaloneInputModule::ShouldActivateModule()
{
    // A refusal by the base class is final: even the force flag is looked at only after it.
    if (!BaseInputModule::ShouldActivateModule())
        return false;
    // One sign of input is enough. For the mouse it is the squared distance of the two samples:
    // from (100, 50) to (103, 54) it is 9 + 16 = 25, which is above 0.
    return m_ForceModuleActive || Input::GetButtonDown(m_SubmitButton) || Input::GetButtonDown(m_CancelButton) ||
           !Mathf::Approximately(Input::GetAxisRaw(m_HorizontalAxis), 0.0f) ||
           !Mathf::Approximately(Input::GetAxisRaw(m_VerticalAxis), 0.0f) ||
           Vector2::SqrMagnitude(m_MousePosition - m_LastMousePosition) > 0.0f || Input::GetMouseButtonDown(0);
}

void StandaloneInputModule::ActivateModule()
{
    BaseInputModule::ActivateModule();
    // Both samples get the same position, so a jump made while the module was inactive does not
    // count as movement.
    m_MousePosition = MousePosition2D();
    m_LastMousePosition = m_MousePosition;
    Runtime::Ref<EventSystem> eventSystem = GetEventSystem();
    GameObject* toSelect = eventSystem->get_currentSelectedGameObject();
    // A current selection that still tests true is kept; otherwise the event system's first
    // selected object takes its place and is passed on without a further test.
    if (!Object::op_Implicit(toSelect))
        toSelect = eventSystem->get_firstSelectedGameObject();
    eventSystem->SetSelectedGameObject(toSelect, GetBaseEventData());
}

void StandaloneInputModule::DeactivateModule()
{
    BaseInputModule::DeactivateModule();
    ClearSelection();
}

// The mouse step stands outside the navigation switch, so it runs whether or not navigation events
// are sent or used.
void StandaloneInputModule::Process()
{
    bool usedEvent = SendUpdateEventToSelectedObject();
    if (GetEventSystem()->get_sendNavigationEvents())
    {
        // A used update event skips both move and submit; a used move skips submit, so that one
        // frame's input is not answered twice by the selected object.
        if (!usedEvent)
            usedEvent = SendMoveEventToSelectedObject();
        if (!usedEvent)
            SendSubmitEventToSelectedObject();
    }
    ProcessMouseEvent();
}

bool StandaloneInputModule::SendSubmitEventToSelectedObject()
{
    GameObject* selected = GetEventSystem()->get_currentSelectedGameObject();
    if (!Object::op_Implicit(selected))
        return false;
    // Submit and cancel share this one event data, so the returned flag covers both.
    BaseEventData* data = GetBaseEventData();
    if (Input::GetButtonDown(m_SubmitButton))
        ExecuteEvents::Execute<ISubmitHandler>(selected, data, ExecuteEvents::submitHandler());
    // The selection is read again because the submit handler may have changed it.
    if (Input::GetButtonDown(m_CancelButton))
        ExecuteEvents::Execute<ICancelHandler>(GetEventSystem()->get_currentSelectedGameObject(), data,
                                               ExecuteEvents::cancelHandler());
    return data->get_used();
}

Vector2 StandaloneInputModule::GetRawMoveVector()
{
    Vector2 move{Input::GetAxisRaw(m_HorizontalAxis), Input::GetAxisRaw(m_VerticalAxis)};
    // In the frame of the press a smoothed axis may still be near zero, so its sign is stretched
    // to full length: 0.05 becomes 1, -0.3 becomes -1. An exact 0, as when opposite keys cancel
    // out, stays 0.
    if (Input::GetButtonDown(m_HorizontalAxis))
    {
        if (move.x < 0.0f)
            move.x = -1.0f;
        if (move.x > 0.0f)
            move.x = 1.0f;
    }
    if (Input::GetButtonDown(m_VerticalAxis))
    {
        if (move.y < 0.0f)
            move.y = -1.0f;
        if (move.y > 0.0f)
            move.y = 1.0f;
    }
    return move;
}

// Returns whether a handler used the move. False also covers no movement and a move held back by
// the repeat timing.
bool StandaloneInputModule::SendMoveEventToSelectedObject()
{
    // Unscaled time keeps the repeat running when game time is slowed or stopped.
    const float time = Time::get_unscaledTime();
    const Vector2 movement = GetRawMoveVector();
    if (Mathf::Approximately(movement.x, 0.0f) && Mathf::Approximately(movement.y, 0.0f))
    {
        // Coming to rest ends the run of repeats, so the next move starts a new count.
        m_ConsecutiveMoveCount = 0;
        return false;
    }
    // A new press goes out at once, without waiting for either delay.
    bool allow = Input::GetButtonDown(m_HorizontalAxis) || Input::GetButtonDown(m_VerticalAxis);
    // True when the directions are less than 90 degrees apart: (1, 0) with (0.7, 0.7) gives 0.7,
    // while (1, 0) with (0, 1) gives 0. The zero vector that the field starts with is similar to
    // nothing.
    const bool similarDir = Vector2::Dot(movement, m_LastMoveVector) > 0.0f;
    if (!allow)
    {
        // After the first move of a direction the longer delay applies, then the steady rate. With
        // the defaults, a key pressed at 10.0 s moves at once, again just after 10.5 s, then about
        // every 0.1 s.
        if (similarDir && m_ConsecutiveMoveCount == 1)
            allow = time > m_PrevActionTime + m_RepeatDelay;
        else
            allow = time > m_PrevActionTime + 1.0f / m_InputActionsPerSecond;
    }
    if (!allow)
        return false;
    AxisEventData* axisEventData = GetAxisEventData(movement.x, movement.y, kMoveDeadZone);
    ExecuteEvents::Execute<IMoveHandler>(GetEventSystem()->get_currentSelectedGameObject(), axisEventData,
                                         ExecuteEvents::moveHandler());
    // The reset comes before the increment, so a change of direction leaves the count at 1 and the
    // long delay applies again.
    if (!similarDir)
        m_ConsecutiveMoveCount = 0;
    ++m_ConsecutiveMoveCount;
    // Time and direction are stored only for moves that were sent; a held-back move returns
    // earlier and must not push the next one further away.
    m_PrevActionTime = time;
    m_LastMoveVector = movement;
    return axisEventData->get_used();
}

bool StandaloneInputModule::SendUpdateEventToSelectedObject()
{
    GameObject* selected = GetEventSystem()->get_currentSelectedGameObject();
    // Without a selected object the event counts as unused, and Process goes on to navigation.
    if (!Object::op_Implicit(selected))
        return false;
    BaseEventData* data = GetBaseEventData();
    ExecuteEvents::Execute<IUpdateSelectedHandler>(selected, data, ExecuteEvents::updateSelectedHandler());
    return data->get_used();
}

void StandaloneInputModule::ProcessMouseEvent(int32_t id)
{
    // One call yields the state of all three buttons. ProcessMove runs for the left button's data
    // alone, as the three buttons share one mouse, while press and drag run for each button.
    MouseState* mouseData = GetMousePointerEventData(id);
    MouseButtonEventData* leftButtonData = mouseData->GetButtonState(InputButton::Left)->eventData;
    ProcessMousePress(leftButtonData);
    ProcessMove(leftButtonData->buttonData);
    ProcessDrag(leftButtonData->buttonData);
    for (InputButton button : {InputButton::Right, InputButton::Middle})
    {
        MouseButtonEventData* buttonData = mouseData->GetButtonState(button)->eventData;
        ProcessMousePress(buttonData);
        ProcessDrag(buttonData->buttonData);
    }
    PointerEventData* left = leftButtonData->buttonData;
    if (!Mathf::Approximately(Vector2::SqrMagnitude(left->scrollDelta), 0.0f))
    {
        // The handler is looked up from the object now under the pointer, not from the selected
        // one, so the wheel works without a selection.
        GameObject* scrollHandler =
            ExecuteEvents::GetEventHandler<IScrollHandler>(left->pointerCurrentRaycast.gameObject);
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(scrollHandler, left, ExecuteEvents::scrollHandler());
    }
}

void StandaloneInputModule::ProcessMousePress(MouseButtonEventData* data)
{
    // The last argument is what tells mouse from touch in the shared ProcessPress: false here,
    // true in TouchInputModule.
    ProcessPress(data->buttonData, data->PressedThisFrame(), data->ReleasedThisFrame(), false);
}

void StandaloneInputModule::RegisterClass(Runtime::ClassBuilder<StandaloneInputModule>& builder)
{
    // Makes a new attribute object on each call, so no two fields share one. The timing and mouse
    // fields get none, as they are running state and not settings.
    auto serialized = [] { return Runtime::New<SerializeField>(); };
    builder.Field("m_PrevActionTime", &StandaloneInputModule::m_PrevActionTime);
    builder.Field("m_LastMoveVector", &StandaloneInputModule::m_LastMoveVector);
    builder.Field("m_ConsecutiveMoveCount", &StandaloneInputModule::m_ConsecutiveMoveCount);
    builder.Field("m_LastMousePosition", &StandaloneInputModule::m_LastMousePosition);
    builder.Field("m_MousePosition", &StandaloneInputModule::m_MousePosition);
    builder.Field("m_HorizontalAxis", &StandaloneInputModule::m_HorizontalAxis).Attribute(serialized());
    builder.Field("m_VerticalAxis", &StandaloneInputModule::m_VerticalAxis).Attribute(serialized());
    builder.Field("m_SubmitButton", &StandaloneInputModule::m_SubmitButton).Attribute(serialized());
    builder.Field("m_CancelButton", &StandaloneInputModule::m_CancelButton).Attribute(serialized());
    builder.Field("m_InputActionsPerSecond", &StandaloneInputModule::m_InputActionsPerSecond).Attribute(serialized());
    builder.Field("m_RepeatDelay", &StandaloneInputModule::m_RepeatDelay).Attribute(serialized());
    // The former name lets data saved under it still load into this field.
    builder.Field("m_ForceModuleActive", &StandaloneInputModule::m_ForceModuleActive)
        .Attribute(serialized())
        .Attribute(Runtime::New<FormerlySerializedAsAttribute>(System::String::NewUtf8("m_AllowActivationOnMobileDevice")));
    builder.Property<&StandaloneInputModule::get_forceModuleActive, &StandaloneInputModule::set_forceModuleActive>(
        "forceModuleActive");
}
} // namespace NuvraEngine::UI
