/*
 * Turns pointer drags, held presses and move keys into a position along a track, and shows that
 * position by setting the handle's anchors. Drags, paging and keys all end in SetPosition, which
 * clamps, lays out through LayoutHandle and then notifies listeners. The raw position is what is
 * stored; readers get it rounded to a step by get_position. RefreshTrack has to find the handle's
 * parent before LayoutHandle can do anything, so it runs first wherever the handle may be new. A
 * press starts a coroutine that calls StepRepeat until m_PressedWithoutDrag is cleared by a
 * release or by the start of a drag.
 */
#include "engine/ui/Scrollbar.h"
#include "engine/ui/AxisComponent.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/RectTransformUtility.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/internal/StoredField.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"

#include <cmath>

namespace NuvraEngine::UI
{
// SetPosition invokes this event without a null check, so the bar has one from construction on.
Scrollbar::Scrollbar() : m_OnPositionChanged(Runtime::New<ScrollbarValueEvent>())
{
}

void Scrollbar::set_handle(RectTransform* value)
{
    if (m_Handle == value)
        return;
    m_Handle = value;
    // The track comes first: LayoutHandle returns early without one and would otherwise measure
    // against the old handle's parent.
    RefreshTrack();
    LayoutHandle();
}

void Scrollbar::set_orientation(ScrollbarOrientation value)
{
    if (m_Orientation == value)
        return;
    m_Orientation = value;
    LayoutHandle();
}

void Scrollbar::SetOrientation(ScrollbarOrientation value, bool includeRectLayouts)
{
    // Both values are read before the setter runs, because they derive from m_Orientation. Going
    // from Rightward to Downward changes axis and reversal, so the rect is transposed and then
    // mirrored along the vertical axis; Rightward to Leftward mirrors alone.
    const int oldAxis = get_axisIndex();
    const bool wasReversed = get_isReversed();
    set_orientation(value);
    auto* own = dynamic_cast<RectTransform*>(get_transform());
    if (!includeRectLayouts || own == nullptr)
        return;
    if (get_axisIndex() != oldAxis)
        RectTransformUtility::TransposeLayout(own, true, true);
    if (get_isReversed() != wasReversed)
        RectTransformUtility::MirrorLayoutAlongAxis(own, get_axisIndex(), true, true);
    // The flips also turned the handle's anchors, which the setter had laid out already.
    LayoutHandle();
}

float Scrollbar::get_position() const
{
    // A count of 0 or 1 means a continuous position; the test also keeps `last` from being zero in
    // the division. With 5 steps `last` is 4, so a raw 0.6 becomes 2.4, rounds to 2 and reads as
    // 0.5.
    if (m_StepCount >= 2)
    {
        const float last = static_cast<float>(m_StepCount - 1);
        return std::nearbyint(m_Position * last) / last;
    }
    return m_Position;
}

void Scrollbar::set_handleSize(float value)
{
    // Clamping comes before the comparison, so asking for 1.5 on a bar already at 1 changes
    // nothing.
    const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    if (m_HandleSize == clamped)
        return;
    m_HandleSize = clamped;
    LayoutHandle();
}

void Scrollbar::set_stepCount(int32_t value)
{
    if (m_StepCount == value)
        return;
    m_StepCount = value;
    // Passing the raw position again makes SetPosition compare it with its new rounding: a raw 0.3
    // with 3 steps now reads as 0.5, so listeners are told.
    SetPosition(m_Position, true);
    // Still needed when SetPosition returned early. Going from 3 steps back to 0 with a raw 0.3
    // sends nothing, as 0.3 equals the old raw value, yet the handle still stands at 0.5 and has
    // to move to 0.3.
    LayoutHandle();
}

void Scrollbar::SetPosition(float value, bool send)
{
    const float old = m_Position;
    m_Position = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    // The raw value is already stored here, even when nothing is sent. On a bar without steps this
    // return also ends the loop when a listener sets the same position back.
    if (old == get_position())
        return;
    // The handle is placed before the event goes out, so listeners find the anchors matching the
    // new position.
    LayoutHandle();
    if (send)
        m_OnPositionChanged->Invoke(get_position());
}

void Scrollbar::LayoutHandle()
{
    if (m_Track == nullptr || !Object::op_Implicit(m_Handle))
        return;
    const float p = get_position();
    const float s = m_HandleSize;
    // The handle covers `s` of the track, so its near edge can travel the remaining 1 - s. With
    // size 0.2 and position 0.5 the movement is 0.4 and the anchors run from 0.4 to 0.6; the other
    // axis keeps 0 to 1 and spans the track.
    const float movement = p * (1.0f - s);
    const int axis = get_axisIndex();
    Vector2 anchorMin{0.0f, 0.0f};
    Vector2 anchorMax{1.0f, 1.0f};
    if (get_isReversed())
    {
        // Reversed bars measure from the far end: size 0.2 at position 0.25 gives a movement of
        // 0.2 and anchors from 0.6 to 0.8.
        AxisComponent(anchorMin, axis) = 1.0f - movement - s;
        AxisComponent(anchorMax, axis) = 1.0f - movement;
    }
    else
    {
        AxisComponent(anchorMin, axis) = movement;
        AxisComponent(anchorMax, axis) = movement + s;
    }
    m_Handle->set_anchorMin(anchorMin);
    m_Handle->set_anchorMax(anchorMax);
}

void Scrollbar::RefreshTrack()
{
    // Cleared first so that a missing handle, or one without a parent, leaves no stale track
    // behind. The result is cached; set_handle and OnEnable are what refresh it.
    m_Track = nullptr;
    if (!Object::op_Implicit(m_Handle))
        return;
    if (Transform* parent = m_Handle->get_parent(); parent != nullptr)
        m_Track = parent->GetComponent<RectTransform>();
}

bool Scrollbar::CanDrag(PointerEventData* eventData)
{
    return IsActive() && CanInteract() && eventData->button == InputButton::Left;
}

void Scrollbar::OnBeginDrag(PointerEventData* eventData)
{
    // Cleared ahead of the checks, so paging ends at its next step even if this drag is then
    // refused.
    m_PressedWithoutDrag = false;
    if (!CanDrag(eventData) || !Object::op_Implicit(m_Track) || !Object::op_Implicit(m_Handle))
        return;
    // Stays zero when the pointer is off the handle, in which case DragTo centres the handle on
    // the pointer. Otherwise it keeps the distance from the handle's centre, so the handle does
    // not jump when grabbed.
    m_GrabOffset = Vector2{0.0f, 0.0f};
    Vector2 local;
    if (RectTransformUtility::RectangleContainsScreenPoint(m_Handle, eventData->position,
                                                          eventData->get_enterEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(m_Handle, eventData->position,
                                                                eventData->get_pressEventCamera(), local))
        m_GrabOffset = local - m_Handle->get_rect().center();
}

void Scrollbar::OnDrag(PointerEventData* eventData)
{
    if (CanDrag(eventData) && m_Track != nullptr)
        DragTo(eventData);
}

void Scrollbar::DragTo(PointerEventData* eventData)
{
    if (eventData->button != InputButton::Left || !Object::op_Implicit(m_Track) || !Object::op_Implicit(m_Handle))
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(m_Track, eventData->position,
                                                                 eventData->get_pressEventCamera(), local))
        return;
    const Rect track = m_Track->get_rect();
    // Subtracting the track rect's position changes the origin from the track's pivot to its lower
    // left corner.
    const Vector2 c = local - m_GrabOffset - track.position();
    // Rect size less sizeDelta is the part of the handle that its anchors span, without its own
    // offsets. Half of that leads from the handle's centre to its near edge, the point that
    // LayoutHandle's movement describes.
    const Vector2 corner = c - (m_Handle->get_rect().size() - m_Handle->get_sizeDelta()) * 0.5f;
    const float length = get_axisIndex() == 0 ? track.width : track.height;
    const float remaining = length * (1.0f - m_HandleSize);
    // A handle as long as the track, or a track without length, has no room to move, and the
    // divisions below would be by zero.
    if (remaining <= 0.0f)
        return;
    float position = 0.0f;
    // On a track 200 wide with size 0.2 the anchored span is 40 and 160 remains. A centre at 60
    // puts the edge at 40, giving 0.25 for Rightward and 0.75 for Leftward. Results beyond the
    // ends are clamped by SetPosition.
    switch (m_Orientation)
    {
    case ScrollbarOrientation::Rightward: position = corner.x / remaining; break;
    case ScrollbarOrientation::Leftward: position = 1.0f - corner.x / remaining; break;
    case ScrollbarOrientation::Upward: position = corner.y / remaining; break;
    case ScrollbarOrientation::Downward: position = 1.0f - corner.y / remaining; break;
    }
    SetPosition(position, true);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData* eventData)
{
    // Turns the threshold off for this press, so that a small movement can already begin a drag.
    eventData->useDragThreshold = false;
}

void Scrollbar::OnPointerDown(PointerEventData* eventData)
{
    if (!CanDrag(eventData))
        return;
    Selectable::OnPointerDown(eventData);
    // Set before the routine starts, since StepRepeat ends the routine as soon as it finds the
    // flag clear.
    m_PressedWithoutDrag = true;
    m_RepeatRoutine = Runtime::New<ScrollbarRepeatRoutine>(this, eventData);
    StartCoroutine_Auto(m_RepeatRoutine);
}

void Scrollbar::OnPointerUp(PointerEventData* eventData)
{
    Selectable::OnPointerUp(eventData);
    // The routine is not stopped here; it sees the cleared flag at its next step and finishes
    // itself.
    m_PressedWithoutDrag = false;
}

bool Scrollbar::StepRepeat(PointerEventData* eventData)
{
    if (!m_PressedWithoutDrag)
    {
        m_RepeatRoutine = nullptr;
        return false;
    }
    Vector2 local;
    // While the pointer is over the handle nothing moves, but the routine goes on, so paging can
    // resume if the pointer leaves the handle during the same press.
    if (Object::op_Implicit(m_Handle) &&
        !RectTransformUtility::RectangleContainsScreenPoint(m_Handle, eventData->position,
                                                           eventData->get_enterEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(m_Handle, eventData->position,
                                                                eventData->get_pressEventCamera(), local))
    {
        const float k = get_axisIndex() == 0 ? local.x : local.y;
        SetPosition(k < 0.0f ? get_position() - m_HandleSize : get_position() + m_HandleSize, true);
    }
    return true;
}

void Scrollbar::OnMove(AxisEventData* eventData)
{
    if (!IsActive() || !CanInteract())
    {
        Selectable::OnMove(eventData);
        return;
    }
    // One key press moves a stepped bar by exactly one step, 0.25 with 5 steps, and a continuous
    // one by a tenth of the range.
    const float step = m_StepCount >= 2 ? 1.0f / static_cast<float>(m_StepCount - 1) : 0.1f;
    const bool reversed = get_isReversed();
    const int axis = get_axisIndex();
    switch (eventData->moveDir)
    {
    case MoveDirection::Left:
        // The key moves the bar when it lies along the bar's axis and no neighbour is found that
        // way; otherwise the base class handles it. On a Leftward bar positions grow to the left,
        // so this key then raises the position.
        if (axis == 0 && NeighbourOnLeft() == nullptr)
            SetPosition(reversed ? get_position() + step : get_position() - step, true);
        else
            Selectable::OnMove(eventData);
        break;
    case MoveDirection::Right:
        if (axis == 0 && NeighbourOnRight() == nullptr)
            SetPosition(reversed ? get_position() - step : get_position() + step, true);
        else
            Selectable::OnMove(eventData);
        break;
    case MoveDirection::Up:
        if (axis == 1 && NeighbourAbove() == nullptr)
            SetPosition(reversed ? get_position() - step : get_position() + step, true);
        else
            Selectable::OnMove(eventData);
        break;
    case MoveDirection::Down:
        if (axis == 1 && NeighbourBelow() == nullptr)
            SetPosition(reversed ? get_position() + step : get_position() - step, true);
        else
            Selectable::OnMove(eventData);
        break;
    default: break;
    }
}

Selectable* Scrollbar::NeighbourOnLeft()
{
    // Automatic navigation reports no neighbour along the bar's own axis, which is what lets
    // OnMove use those keys for the position. Other modes keep the base class's answer, so a
    // neighbour found there takes the key instead.
    if (get_navigation().get_mode() == NavigationMode::Automatic && get_axisIndex() == 0)
        return nullptr;
    return Selectable::NeighbourOnLeft();
}

Selectable* Scrollbar::NeighbourOnRight()
{
    if (get_navigation().get_mode() == NavigationMode::Automatic && get_axisIndex() == 0)
        return nullptr;
    return Selectable::NeighbourOnRight();
}

Selectable* Scrollbar::NeighbourAbove()
{
    if (get_navigation().get_mode() == NavigationMode::Automatic && get_axisIndex() == 1)
        return nullptr;
    return Selectable::NeighbourAbove();
}

Selectable* Scrollbar::NeighbourBelow()
{
    if (get_navigation().get_mode() == NavigationMode::Automatic && get_axisIndex() == 1)
        return nullptr;
    return Selectable::NeighbourBelow();
}

void Scrollbar::OnEnable()
{
    Selectable::OnEnable();
    RefreshTrack();
    // Brings the stored position into [0, 1] without telling listeners. It returns early when the
    // value was already in order, hence the separate layout call after it.
    SetPosition(m_Position, false);
    LayoutHandle();
}

void Scrollbar::OnDisable()
{
    Selectable::OnDisable();
}

void Scrollbar::OnRectTransformDimensionsChange()
{
    // An inactive bar skips the layout; OnEnable catches up on it later.
    if (IsActive())
        LayoutHandle();
}

void Scrollbar::RegisterClass(Runtime::ClassBuilder<Scrollbar>& builder)
{
    internal::StoreField(builder, "m_Handle", &Scrollbar::m_Handle);
    internal::StoreField(builder, "m_Orientation", &Scrollbar::m_Orientation);
    internal::StoreField(builder, "m_Position", &Scrollbar::m_Position);
    internal::StoreField(builder, "m_HandleSize", &Scrollbar::m_HandleSize);
    internal::StoreField(builder, "m_StepCount", &Scrollbar::m_StepCount);
    internal::StoreField(builder, "m_OnPositionChanged", &Scrollbar::m_OnPositionChanged);
    // These four are working state rather than setup: RefreshTrack finds the track again, and the
    // pointer handlers set the others during a press or drag.
    builder.Field("m_Track", &Scrollbar::m_Track);
    builder.Field("m_GrabOffset", &Scrollbar::m_GrabOffset);
    builder.Field("m_RepeatRoutine", &Scrollbar::m_RepeatRoutine);
    builder.Field("m_PressedWithoutDrag", &Scrollbar::m_PressedWithoutDrag);
    builder.Implements<IBeginDragHandler>();
    builder.Implements<IDragHandler>();
    builder.Implements<IInitializePotentialDragHandler>();
    builder.Implements<ICanvasRebuildTarget>();
}

bool ScrollbarRepeatRoutine::MoveNext()
{
    if (!m_Scrollbar->StepRepeat(m_EventData))
        return false;
    // Yielding this wait object spaces the pages one frame apart; without it they would not be
    // tied to the end of a frame.
    m_Current = Runtime::New<WaitForEndOfFrame>();
    return true;
}

void ScrollbarRepeatRoutine::Reset()
{
    // The routine cannot be rewound; a new press creates a new one in OnPointerDown.
    Runtime::ThrowNotSupported();
}

void ScrollbarRepeatRoutine::RegisterClass(Runtime::ClassBuilder<ScrollbarRepeatRoutine>& builder)
{
    builder.Field("m_Scrollbar", &ScrollbarRepeatRoutine::m_Scrollbar);
    builder.Field("m_EventData", &ScrollbarRepeatRoutine::m_EventData);
    builder.Field("m_Current", &ScrollbarRepeatRoutine::m_Current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&ScrollbarRepeatRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&ScrollbarRepeatRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&ScrollbarRepeatRoutine::Reset>("Reset", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
} // namespace NuvraEngine::UI
