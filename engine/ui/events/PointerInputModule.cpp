/*
 * Keeps one event data object per pointer id across frames and drives it through hover, press,
 * drag and release. GetTouchPointerEventData and GetMousePointerEventData refresh position, delta
 * and raycast first; ProcessPress, ProcessMove and ProcessDrag then act on that refreshed data and
 * send the events. The press part of ProcessPress records the press target, drag target and press
 * position, which ProcessDrag and the release part rely on later. Mouse buttons use negative ids
 * and share the left button's raycast, while their press and drag state stays separate.
 */
#include "engine/ui/events/PointerInputModule.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Input.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/EventText.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <string>

using System::Collections::Generic::Dictionary;
using System::Collections::Generic::List;

namespace NuvraEngine::UI
{
namespace
{
// The comparison is strict, so a gap of exactly this length already starts a new click count.
constexpr float kDoubleClickSeconds = 0.3f;

// Touch phases of the host's touch table.
constexpr int32_t kTouchPhaseBegan = 0;
constexpr int32_t kTouchPhaseEnded = 3;
constexpr int32_t kTouchPhaseCanceled = 4;
} // namespace

void MouseButtonEventData::RegisterClass(Runtime::ClassBuilder<MouseButtonEventData>& builder)
{
    builder.Field("buttonState", &MouseButtonEventData::buttonState, Runtime::kFieldPublic);
    builder.Field("buttonData", &MouseButtonEventData::buttonData, Runtime::kFieldPublic);
}

void ButtonState::RegisterClass(Runtime::ClassBuilder<ButtonState>& builder)
{
    builder.Field("m_Button", &ButtonState::button);
    builder.Field("m_EventData", &ButtonState::eventData);
}

MouseState::MouseState() : m_TrackedButtons(Runtime::New<List<ButtonState*>>())
{
}

// A linear search that keeps at most one entry per button. The caller gets the tracked object
// itself, so writes to it change the stored state.
ButtonState* MouseState::GetButtonState(InputButton button)
{
    for (int32_t i = 0; i < m_TrackedButtons->GetCount(); ++i)
    {
        ButtonState* tracked = m_TrackedButtons->Get(i);
        if (tracked->button == button)
            return tracked;
    }
    auto* state = Runtime::New<ButtonState>();
    state->button = button;
    state->eventData = Runtime::New<MouseButtonEventData>();
    m_TrackedButtons->Add(state);
    return state;
}

void MouseState::SetButtonState(InputButton button, FramePressState stateForMouseButton, PointerEventData* data)
{
    // The lookup creates a missing entry together with its event data, so the writes below need no
    // null test. The pointer data is stored by address: later changes to it show through the
    // state.
    ButtonState* state = GetButtonState(button);
    state->eventData->buttonState = stateForMouseButton;
    state->eventData->buttonData = data;
}

// A button pressed and released within one frame counts here and in AnyReleasesThisFrame alike.
bool MouseState::AnyPressesThisFrame()
{
    for (int32_t i = 0; i < m_TrackedButtons->GetCount(); ++i)
    {
        if (m_TrackedButtons->Get(i)->eventData->PressedThisFrame())
            return true;
    }
    return false;
}

bool MouseState::AnyReleasesThisFrame()
{
    for (int32_t i = 0; i < m_TrackedButtons->GetCount(); ++i)
    {
        if (m_TrackedButtons->Get(i)->eventData->ReleasedThisFrame())
            return true;
    }
    return false;
}

void MouseState::RegisterClass(Runtime::ClassBuilder<MouseState>& builder)
{
    builder.Field("m_TrackedButtons", &MouseState::m_TrackedButtons);
}

PointerInputModule::PointerInputModule()
    : m_PointerData(Runtime::New<Dictionary<int32_t, PointerEventData*>>()), m_MouseState(Runtime::New<MouseState>())
{
}

// With create false an unknown id gives null and stores nothing; created is true only when this
// very call added the entry.
PointerEventData* PointerInputModule::GetPointerData(int32_t id, bool create, bool& created)
{
    PointerEventData* data = nullptr;
    created = false;
    if (m_PointerData->TryGetValue(id, data) || !create)
        return data;
    data = Runtime::New<PointerEventData>(GetEventSystem());
    data->pointerId = id;
    m_PointerData->Add(id, data);
    created = true;
    return data;
}

void PointerInputModule::RemovePointerData(PointerEventData* data)
{
    // The entry is found by the data's pointerId, so that id must stay the one it was stored
    // under.
    m_PointerData->Remove(data->pointerId);
}

PointerEventData* PointerInputModule::GetTouchPointerEventData(const Touch& input, bool& pressed, bool& released)
{
    bool created = false;
    PointerEventData* data = GetPointerData(input.get_identifier(), true, created);
    data->Reset();
    // A finger without stored data counts as pressed whatever its phase, so one first seen while
    // already moving still gets its press setup.
    pressed = created || input.get_phase() == kTouchPhaseBegan;
    // A canceled touch is reported as a release just like an ended one.
    released = input.get_phase() == kTouchPhaseCanceled || input.get_phase() == kTouchPhaseEnded;
    if (created)
        data->position = input.get_position();
    // Must be taken before the position is overwritten: from (100, 50) to (104, 50) the delta is
    // (4, 0). On a press it is zero, since a stored position may stem from an earlier touch with
    // the same id.
    data->delta = pressed ? Vector2::zero() : input.get_position() - data->position;
    data->position = input.get_position();
    data->button = InputButton::Left;
    // The raycast reads the data just updated, so it follows the position. The result list is a
    // member reused for every pointer and is emptied once the first hit has been picked.
    GetEventSystem()->RaycastAll(data, m_RaycastResultCache);
    data->pointerCurrentRaycast = FindFirstRaycast(m_RaycastResultCache);
    m_RaycastResultCache->Clear();
    return data;
}

// Copies only what the mouse buttons have in common. Press target, drag target and click count are
// left out, so a drag with one button does not overwrite the state of another.
void PointerInputModule::CopyFromTo(PointerEventData* from, PointerEventData* to)
{
    to->position = from->position;
    to->delta = from->delta;
    to->scrollDelta = from->scrollDelta;
    to->pointerCurrentRaycast = from->pointerCurrentRaycast;
    to->pointerEnter = from->pointerEnter;
}

FramePressState PointerInputModule::StateForMouseButton(int32_t buttonId)
{
    const bool pressed = Input::GetMouseButtonDown(buttonId);
    const bool released = Input::GetMouseButtonUp(buttonId);
    // Both edges can fall in the same frame, so this case is tested first; otherwise the release
    // would be lost.
    if (pressed && released)
        return FramePressState::PressedAndReleased;
    if (pressed)
        return FramePressState::Pressed;
    if (released)
        return FramePressState::Released;
    return FramePressState::NotChanged;
}

MouseState* PointerInputModule::GetMousePointerEventData(int32_t)
{
    bool created = false;
    PointerEventData* left = GetPointerData(kMouseLeftId, true, created);
    left->Reset();
    const Vector3 mouse = Input::get_mousePosition();
    const Vector2 position{mouse.x, mouse.y};
    // Gives new data a zero delta on its first frame instead of a jump from its initial position
    // to the mouse.
    if (created)
        left->position = position;
    left->delta = position - left->position;
    left->position = position;
    left->scrollDelta = Input::get_mouseScrollDelta();
    left->button = InputButton::Left;
    GetEventSystem()->RaycastAll(left, m_RaycastResultCache);
    left->pointerCurrentRaycast = FindFirstRaycast(m_RaycastResultCache);
    m_RaycastResultCache->Clear();

    // The other two buttons take over the left button's position, delta, scroll and hit, so three
    // buttons cost one raycast. Their own button value is set after the copy.
    PointerEventData* right = GetPointerData(kMouseRightId, true, created);
    CopyFromTo(left, right);
    right->button = InputButton::Right;
    PointerEventData* middle = GetPointerData(kMouseMiddleId, true, created);
    CopyFromTo(left, middle);
    middle->button = InputButton::Middle;

    // Host button numbers 0, 1 and 2 stand for left, right and middle.
    m_MouseState->SetButtonState(InputButton::Left, StateForMouseButton(0), left);
    m_MouseState->SetButtonState(InputButton::Right, StateForMouseButton(1), right);
    m_MouseState->SetButtonState(InputButton::Middle, StateForMouseButton(2), middle);
    return m_MouseState;
}

// A pure lookup: null for an id that has no data yet.
PointerEventData* PointerInputModule::GetLastPointerEventData(int32_t id)
{
    bool created = false;
    return GetPointerData(id, false, created);
}

bool PointerInputModule::ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold)
{
    if (!useDragThreshold)
        return true;
    // Compares squares to avoid a root, and the limit itself counts: with threshold 10 a move of
    // (6, 8) gives 100 >= 100 and starts the drag, while (6, 7) gives 85 and does not.
    return Vector2::SqrMagnitude(pressPos - currentPos) >= threshold * threshold;
}

void PointerInputModule::ProcessMove(PointerEventData* pointerEvent)
{
    // The target is the hit of the latest refresh; a null object means the pointer is over
    // nothing.
    HandlePointerExitAndEnter(pointerEvent, pointerEvent->pointerCurrentRaycast.gameObject);
}

void PointerInputModule::ProcessDrag(PointerEventData* pointerEvent)
{
    // A pointer held still sends no drag events, even in the middle of a drag.
    if (!pointerEvent->IsPointerMoving())
        return;
    // The distance is measured from the press position, not from the last frame, so slow movement
    // adds up until it crosses the threshold. The dragging flag keeps the begin event to one per
    // drag.
    if (Object::op_Implicit(pointerEvent->pointerDrag) && !pointerEvent->dragging &&
        ShouldStartDrag(pointerEvent->pressPosition, pointerEvent->position,
                        static_cast<float>(GetEventSystem()->get_pixelDragThreshold()), pointerEvent->useDragThreshold))
    {
        ExecuteEvents::Execute<IBeginDragHandler>(pointerEvent->pointerDrag, pointerEvent,
                                                  ExecuteEvents::beginDragHandler());
        // Set after the begin handler has run, so that handler still sees dragging as false.
        pointerEvent->dragging = true;
    }
    if (pointerEvent->dragging && Object::op_Implicit(pointerEvent->pointerDrag))
    {
        // When the drag belongs to another object than the press, the press ends here: its target
        // gets pointer-up and the release can no longer click. If one object is both, the press
        // survives the drag and may still end in a click.
        if (!Object::CompareObjects(pointerEvent->get_pointerPress(), pointerEvent->pointerDrag))
        {
            ExecuteEvents::Execute<IPointerUpHandler>(pointerEvent->get_pointerPress(), pointerEvent,
                                                      ExecuteEvents::pointerUpHandler());
            pointerEvent->eligibleForClick = false;
            pointerEvent->set_pointerPress(nullptr);
            pointerEvent->rawPointerPress = nullptr;
        }
        ExecuteEvents::Execute<IDragHandler>(pointerEvent->pointerDrag, pointerEvent, ExecuteEvents::dragHandler());
    }
}

bool PointerInputModule::IsPointerOverGameObject(int32_t pointerId)
{
    PointerEventData* data = GetLastPointerEventData(pointerId);
    // Answers from the hover target recorded earlier; no new raycast is made.
    return data != nullptr && Object::op_Implicit(data->pointerEnter);
}

void PointerInputModule::ClearSelection()
{
    BaseEventData* baseEventData = GetBaseEventData();
    // The exits must go out before the dictionary is cleared, because the hover state they need
    // lives in its entries.
    for (const auto& entry : *m_PointerData)
        HandlePointerExitAndEnter(entry.value, nullptr);
    m_PointerData->Clear();
    GetEventSystem()->SetSelectedGameObject(nullptr, baseEventData);
}

void PointerInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData* pointerEvent)
{
    // Only ever clears the selection. Pressing something whose select handler is the selected
    // object leaves it selected; selecting a new object is left to others.
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (!Object::CompareObjects(selectHandler, GetEventSystem()->get_currentSelectedGameObject()))
        GetEventSystem()->SetSelectedGameObject(nullptr, pointerEvent);
}

// Press and release may both be true in one call; the press part runs first, so a tap within a
// single frame still reaches its click. For a later release the state set here must survive in
// pointerEvent between calls.
void PointerInputModule::ProcessPress(PointerEventData* pointerEvent, bool pressed, bool released, bool touch)
{
    GameObject* currentOverGo = pointerEvent->pointerCurrentRaycast.gameObject;
    if (pressed)
    {
        pointerEvent->eligibleForClick = true;
        pointerEvent->delta = Vector2::zero();
        pointerEvent->dragging = false;
        pointerEvent->useDragThreshold = true;
        pointerEvent->pressPosition = pointerEvent->position;
        pointerEvent->pointerPressRaycast = pointerEvent->pointerCurrentRaycast;
        // Runs before pointer-down is sent, so a selection made by a pointer-down handler is not
        // cleared again.
        DeselectIfSelectionChanged(currentOverGo, pointerEvent);
        // A touch sends its enter events here, ahead of pointer-down, when the hover target is not
        // yet the touched object.
        if (touch && !Object::CompareObjects(pointerEvent->pointerEnter, currentOverGo))
        {
            HandlePointerExitAndEnter(pointerEvent, currentOverGo);
            pointerEvent->pointerEnter = currentOverGo;
        }
        GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            currentOverGo, pointerEvent, ExecuteEvents::pointerDownHandler());
        // Without a pointer-down handler the click handler becomes the press target, so an object
        // that handles only clicks can still be clicked.
        if (!Object::op_Implicit(newPressed))
            newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        const float now = Time::get_unscaledTime();
        if (Object::CompareObjects(newPressed, pointerEvent->get_lastPress()))
        {
            // The gap runs from the previous press, not the first: on the same target, presses at
            // 10.0, 10.2 and 10.4 s count 1, 2 and 3, and one at 11.0 s starts again at 1. Another
            // target always starts at 1.
            pointerEvent->clickCount =
                now - pointerEvent->clickTime < kDoubleClickSeconds ? pointerEvent->clickCount + 1 : 1;
            pointerEvent->clickTime = now;
        }
        else
        {
            pointerEvent->clickCount = 1;
        }
        pointerEvent->set_pointerPress(newPressed);
        pointerEvent->rawPointerPress = currentOverGo;
        pointerEvent->clickTime = now;
        // The drag target is fixed at press time, so moving over other objects later does not
        // change who receives the drag.
        pointerEvent->pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo);
        // Sent on each press with a drag target, even if no drag follows. As useDragThreshold was
        // set to true above, a handler that turns it off here has that choice respected by
        // ProcessDrag.
        if (Object::op_Implicit(pointerEvent->pointerDrag))
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(pointerEvent->pointerDrag, pointerEvent,
                                                                    ExecuteEvents::initializePotentialDrag());
    }
    if (released)
    {
        // Pointer-up comes first, while the press target is still set, and goes out whether or not
        // a click follows.
        ExecuteEvents::Execute<IPointerUpHandler>(pointerEvent->get_pointerPress(), pointerEvent,
                                                  ExecuteEvents::pointerUpHandler());
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        // A click needs the click handler under the pointer at release to be the press target:
        // pressing one button and releasing over another clicks neither. A drop is tried only when
        // no click was sent, so one release never causes both.
        if (Object::CompareObjects(pointerEvent->get_pointerPress(), clickHandler) && pointerEvent->eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(pointerEvent->get_pointerPress(), pointerEvent,
                                                         ExecuteEvents::pointerClickHandler());
        else if (Object::op_Implicit(pointerEvent->pointerDrag) && pointerEvent->dragging)
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(currentOverGo, pointerEvent, ExecuteEvents::dropHandler());
        pointerEvent->eligibleForClick = false;
        pointerEvent->set_pointerPress(nullptr);
        pointerEvent->rawPointerPress = nullptr;
        // End-drag comes after the drop and with the press fields already cleared, but its handler
        // still finds dragging true and pointerDrag set; both are reset only afterwards.
        if (Object::op_Implicit(pointerEvent->pointerDrag) && pointerEvent->dragging)
            ExecuteEvents::Execute<IEndDragHandler>(pointerEvent->pointerDrag, pointerEvent,
                                                    ExecuteEvents::endDragHandler());
        pointerEvent->dragging = false;
        pointerEvent->pointerDrag = nullptr;
        // A lifted finger hovers over nothing, so its hover target is exited and forgotten. The
        // mouse stays on screen and only has its hover brought up to date.
        if (touch)
        {
            ExecuteEvents::ExecuteHierarchy<IPointerExitHandler>(pointerEvent->pointerEnter, pointerEvent,
                                                                 ExecuteEvents::pointerExitHandler());
            pointerEvent->pointerEnter = nullptr;
        }
        else if (!Object::CompareObjects(currentOverGo, pointerEvent->pointerEnter))
        {
            // Two steps: first leave the old target completely, then enter the one now under the
            // pointer.
            HandlePointerExitAndEnter(pointerEvent, nullptr);
            HandlePointerExitAndEnter(pointerEvent, currentOverGo);
        }
    }
}

// The text is gathered as UTF-8 and turned into a managed string once at the end; entries without
// data are passed over.
System::String* PointerInputModule::ToString()
{
    std::string out = "<b>Pointer Input Module of type: </b>" + std::string(GetClass()->GetName()) + "\n\n";
    for (const auto& entry : *m_PointerData)
    {
        if (entry.value == nullptr)
            continue;
        out += "<B>Pointer:</b> " + std::to_string(entry.key) + "\n";
        out += System::String::ToUtf8(entry.value->ToString()) + "\n";
    }
    return EventText::ToManaged(out);
}

void PointerInputModule::RegisterClass(Runtime::ClassBuilder<PointerInputModule>& builder)
{
    builder.Field("m_PointerData", &PointerInputModule::m_PointerData);
    builder.Field("m_MouseState", &PointerInputModule::m_MouseState);
}
} // namespace NuvraEngine::UI
