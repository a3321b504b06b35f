/*
 * Holds a number within a range and shows it through the anchors of two rects or an image's fill
 * amount. Presses, drags, move keys and new limits lead to SetValue, which constrains the input,
 * stores it, places the parts and then invokes the event. CacheParts has to run before
 * PlaceFillAndHandle when the fill or handle rect changes, because placing skips a part whose
 * container is not known. Animation writes the fields without the setters, so its callback works
 * out from the parts' current placement whether the value moved.
 */
#include "engine/ui/Slider.h"
#include "engine/ui/AxisComponent.h"

#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/scripting/api/graphics/RectTransformUtility.h"
#include "engine/scripting/api/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/internal/StoredField.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"

#include <cmath>

namespace NuvraEngine::UI
{
// Relies on the default floating-point rounding mode, in which nearbyint sends ties to the even
// neighbour: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2.
float RoundHalfToEven(float value)
{
    return std::nearbyint(value);
}

// The event is created here because SetValue invokes it without a null check.
Slider::Slider() : m_OnValueChanged(Runtime::New<SliderValueEvent>())
{
}

void Slider::set_fillRect(RectTransform* value)
{
    if (m_FillRect == value)
        return;
    m_FillRect = value;
    // The container and the image belong to the previous rect, so they are looked up again before
    // anything is placed.
    CacheParts();
    PlaceFillAndHandle();
}

void Slider::set_handleRect(RectTransform* value)
{
    if (m_HandleRect == value)
        return;
    m_HandleRect = value;
    CacheParts();
    PlaceFillAndHandle();
}

void Slider::set_direction(SliderDirection value)
{
    if (m_Direction == value)
        return;
    m_Direction = value;
    // The value itself stays as it was, so the parts are placed anew but no event is sent.
    PlaceFillAndHandle();
}

void Slider::set_minValue(float value)
{
    if (m_MinValue == value)
        return;
    m_MinValue = value;
    // Brings the stored value into the new range and tells listeners if that changed it.
    SetValue(m_Value, true);
    // Needed even when the value did not change, since SetValue then returns before placing. With
    // range 0 to 1 and value 0.5, raising the maximum to 2 keeps 0.5 but moves the normalized
    // value from 0.5 to 0.25.
    PlaceFillAndHandle();
}

void Slider::set_maxValue(float value)
{
    if (m_MaxValue == value)
        return;
    m_MaxValue = value;
    SetValue(m_Value, true);
    PlaceFillAndHandle();
}

void Slider::set_wholeNumbers(bool value)
{
    if (m_WholeNumbers == value)
        return;
    m_WholeNumbers = value;
    // Turning whole numbers on rounds the stored value, for example 2.5 to 2, and sends the
    // change; turning them off leaves the value as it is.
    SetValue(m_Value, true);
    PlaceFillAndHandle();
}

float Slider::get_value()
{
    // Rounds on reading too, because animation can write m_Value without passing through
    // Constrain.
    return m_WholeNumbers ? RoundHalfToEven(m_Value) : m_Value;
}

float Slider::get_normalizedValue()
{
    // Guards the division below against an empty range. Otherwise a value of 4 in the range 2 to
    // 10 gives (4 - 2) / 8 = 0.25.
    if (Mathf::Approximately(m_MinValue, m_MaxValue))
        return 0.0f;
    return Mathf::Clamp01((get_value() - m_MinValue) / (m_MaxValue - m_MinValue));
}

void Slider::set_normalizedValue(float value)
{
    // The inverse of the getter: 0.25 in the range 2 to 10 gives 2 + 8 * 0.25 = 4. It goes through
    // the virtual set_value, so constraining, placing and the event apply as for a direct
    // assignment.
    set_value(m_MinValue + (m_MaxValue - m_MinValue) * Mathf::Clamp01(value));
}

float Slider::get_keyStep() const
{
    // A range of 0 to 50 gives steps of 5; with whole numbers a step is 1 whatever the range.
    return m_WholeNumbers ? 1.0f : (m_MaxValue - m_MinValue) * 0.1f;
}

float Slider::Constrain(float input) const
{
    float v = input < m_MinValue ? m_MinValue : (input > m_MaxValue ? m_MaxValue : input);
    if (m_WholeNumbers)
        v = RoundHalfToEven(v);
    return v;
}

void Slider::SetValue(float input, bool send)
{
    const float v = Constrain(input);
    // Compared after constraining, so pushing against a limit sends nothing. It also ends the
    // recursion when a listener sets the same value again.
    if (m_Value == v)
        return;
    m_Value = v;
    // Storing and placing come before the event, so that listeners find the new value and the new
    // anchors already in effect.
    PlaceFillAndHandle();
    if (send)
        m_OnValueChanged->Invoke(v);
}

// Derives the image and the container rects from the two assigned rects. A container is the
// parent's RectTransform: anchors are fractions of the parent, and DragTo measures the pointer
// against it.
void Slider::CacheParts()
{
    if (Object::op_Implicit(m_FillRect))
    {
        m_FillTransform = m_FillRect->get_transform();
        m_FillImage = m_FillRect->GetComponent<Image>();
        Transform* parent = m_FillTransform->get_parent();
        if (parent != nullptr)
            m_FillContainerRect = parent->GetComponent<RectTransform>();
    }
    else
    {
        m_FillContainerRect = nullptr;
        m_FillImage = nullptr;
    }
    if (Object::op_Implicit(m_HandleRect))
    {
        m_HandleTransform = m_HandleRect->get_transform();
        Transform* parent = m_HandleTransform->get_parent();
        if (parent != nullptr)
            m_HandleContainerRect = parent->GetComponent<RectTransform>();
    }
    else
    {
        m_HandleContainerRect = nullptr;
    }
}

bool Slider::HasFilledImage() const
{
    return Object::op_Implicit(m_FillImage) && m_FillImage->get_type() == ImageType::Filled;
}

void Slider::PlaceFillAndHandle()
{
    const float nv = get_normalizedValue();
    const int axis = Axis();
    if (m_FillContainerRect != nullptr && Object::op_Implicit(m_FillRect))
    {
        // Starts from a full stretch, so the axis that does not carry the value keeps covering the
        // container.
        Vector2 anchorMin{0.0f, 0.0f};
        Vector2 anchorMax{1.0f, 1.0f};
        // A filled image keeps the full stretch and shows the value by its fill amount. Otherwise
        // one anchor moves: at 0.25, left to right sets the maximum x to 0.25, while right to left
        // sets the minimum x to 0.75.
        if (HasFilledImage())
            m_FillImage->set_fillAmount(nv);
        else if (IsReversed())
            AxisComponent(anchorMin, axis) = 1.0f - nv;
        else
            AxisComponent(anchorMax, axis) = nv;
        m_FillRect->set_anchorMin(anchorMin);
        m_FillRect->set_anchorMax(anchorMax);
    }
    if (m_HandleContainerRect != nullptr && Object::op_Implicit(m_HandleRect))
    {
        Vector2 anchorMin{0.0f, 0.0f};
        Vector2 anchorMax{1.0f, 1.0f};
        // Both anchors get the same position, so the handle sits at a point on the axis instead of
        // stretching along it. At 0.25 that point is 0.25, or 0.75 when reversed.
        const float p = IsReversed() ? 1.0f - nv : nv;
        AxisComponent(anchorMin, axis) = p;
        AxisComponent(anchorMax, axis) = p;
        m_HandleRect->set_anchorMin(anchorMin);
        m_HandleRect->set_anchorMax(anchorMax);
    }
}

void Slider::DragTo(PointerEventData* eventData, Camera* camera)
{
    // The handle's container is preferred, as it is the track the handle moves in; a slider with
    // just a fill is dragged over the fill's container.
    RectTransform* clickRect = m_HandleContainerRect != nullptr ? m_HandleContainerRect : m_FillContainerRect;
    if (!Object::op_Implicit(clickRect))
        return;
    const Rect rect = clickRect->get_rect();
    Vector2 size = rect.size();
    const int axis = Axis();
    // Avoids dividing by a zero size; written as a negated comparison so that NaN is turned away
    // as well.
    if (!(AxisComponent(size, axis) > 0.0f))
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, eventData->position, camera, local))
        return;
    // Local points are relative to the pivot, so the rect's position is subtracted to measure from
    // its corner.
    local = local - rect.position();
    Vector2 offset = local - m_GrabOffset;
    // On a track 200 wide, a point at 150 with a grab offset of 10 gives 140 / 200 = 0.7; a
    // reversed slider stores 0.3. Points beyond the ends are clamped.
    const float t = Mathf::Clamp01(AxisComponent(offset, axis) / AxisComponent(size, axis));
    set_normalizedValue(IsReversed() ? 1.0f - t : t);
}

bool Slider::CanDrag(PointerEventData* eventData)
{
    // Asked on the press and again on each drag event, so a slider that stops being interactable
    // in mid-drag stops following the pointer.
    return IsActive() && CanInteract() && eventData->button == InputButton::Left;
}

void Slider::OnPointerDown(PointerEventData* eventData)
{
    if (!CanDrag(eventData))
        return;
    Selectable::OnPointerDown(eventData);
    // Cleared first, so that a press beside the handle does not use the offset of an earlier grab.
    m_GrabOffset = Vector2{0.0f, 0.0f};
    // A press on the handle leaves the value alone and remembers where the handle was gripped,
    // which keeps it from jumping under the pointer. A press elsewhere moves the value there at
    // once.
    if (m_HandleContainerRect != nullptr &&
        RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect, eventData->position,
                                                          eventData->get_enterEventCamera()))
    {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(m_HandleRect, eventData->position,
                                                                    eventData->get_pressEventCamera(), local))
            m_GrabOffset = local;
    }
    else
    {
        DragTo(eventData, eventData->get_pressEventCamera());
    }
}

void Slider::OnDrag(PointerEventData* eventData)
{
    if (!CanDrag(eventData))
        return;
    DragTo(eventData, eventData->get_pressEventCamera());
}

void Slider::OnInitializePotentialDrag(PointerEventData* eventData)
{
    // Lets the drag begin without first covering the threshold distance, so small adjustments are
    // possible.
    eventData->useDragThreshold = false;
}

void Slider::OnMove(AxisEventData* eventData)
{
    if (!IsActive() || !CanInteract())
    {
        Selectable::OnMove(eventData);
        return;
    }
    // A key along the axis changes the value when there is no neighbour on that side; otherwise
    // the base class handles the move. Reversal swaps the sign, so the handle travels the way the
    // key points: Left on a right-to-left slider adds a step.
    const bool reversed = IsReversed();
    const float step = get_keyStep();
    switch (eventData->moveDir)
    {
    case MoveDirection::Left:
        if (!IsVertical() && NeighbourOnLeft() == nullptr)
            SetValue(reversed ? get_value() + step : get_value() - step, true);
        else
            Selectable::OnMove(eventData);
        break;
    case MoveDirection::Right:
        if (!IsVertical() && NeighbourOnRight() == nullptr)
            SetValue(reversed ? get_value() - step : get_value() + step, true);
        else
            Selectable::OnMove(eventData);
        break;
    case MoveDirection::Up:
        if (IsVertical() && NeighbourAbove() == nullptr)
            SetValue(reversed ? get_value() - step : get_value() + step, true);
        else
            Selectable::OnMove(eventData);
        break;
    case MoveDirection::Down:
        if (IsVertical() && NeighbourBelow() == nullptr)
            SetValue(reversed ? get_value() + step : get_value() - step, true);
        else
            Selectable::OnMove(eventData);
        break;
    default: break;
    }
}

Selectable* Slider::NeighbourOnLeft()
{
    // Reporting no neighbour along the slider's own axis is what makes OnMove change the value
    // under automatic navigation. Other modes, and a vertical slider, use the base class's
    // neighbour.
    if (get_navigation().get_mode() == NavigationMode::Automatic && !IsVertical())
        return nullptr;
    return Selectable::NeighbourOnLeft();
}

Selectable* Slider::NeighbourOnRight()
{
    if (get_navigation().get_mode() == NavigationMode::Automatic && !IsVertical())
        return nullptr;
    return Selectable::NeighbourOnRight();
}

Selectable* Slider::NeighbourAbove()
{
    // The same rule for the vertical axis: up and down belong to the value when the slider is
    // vertical.
    if (get_navigation().get_mode() == NavigationMode::Automatic && IsVertical())
        return nullptr;
    return Selectable::NeighbourAbove();
}

Selectable* Slider::NeighbourBelow()
{
    if (get_navigation().get_mode() == NavigationMode::Automatic && IsVertical())
        return nullptr;
    return Selectable::NeighbourBelow();
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    CacheParts();
    // Constrains the stored value silently, since enabling is not a change made by the user.
    // SetValue returns early for a value already in range, hence the separate placing below.
    SetValue(m_Value, false);
    PlaceFillAndHandle();
}

void Slider::OnDisable()
{
    Selectable::OnDisable();
}

void Slider::OnDidApplyAnimationProperties()
{
    m_Value = Constrain(m_Value);
    // The parts still show the state from before the animation step, so the old normalized value
    // is read back from them by undoing what PlaceFillAndHandle does. A reversed fill with minimum
    // anchor 0.75 reads as 0.25.
    float old = get_normalizedValue();
    const int axis = Axis();
    if (m_FillContainerRect != nullptr && Object::op_Implicit(m_FillRect))
    {
        Vector2 anchorMin = m_FillRect->get_anchorMin();
        Vector2 anchorMax = m_FillRect->get_anchorMax();
        if (HasFilledImage())
            old = m_FillImage->get_fillAmount();
        else
            old = IsReversed() ? 1.0f - AxisComponent(anchorMin, axis) : AxisComponent(anchorMax, axis);
    }
    else if (m_HandleContainerRect != nullptr && Object::op_Implicit(m_HandleRect))
    {
        // Both handle anchors are equal along the axis, so reading one of them is enough.
        Vector2 anchorMin = m_HandleRect->get_anchorMin();
        old = IsReversed() ? 1.0f - AxisComponent(anchorMin, axis) : AxisComponent(anchorMin, axis);
    }
    // Has to follow the reading above, because it overwrites the anchors and the fill amount.
    PlaceFillAndHandle();
    if (old != get_normalizedValue())
        m_OnValueChanged->Invoke(m_Value);
}

void Slider::SetDirectionAndFlip(SliderDirection direction, bool includeRectLayouts)
{
    // Taken before the setter runs, as both answers are computed from m_Direction.
    const bool wasVertical = IsVertical();
    const bool wasReversed = IsReversed();
    set_direction(direction);
    if (!includeRectLayouts)
        return;
    auto* own = dynamic_cast<RectTransform*>(get_transform());
    // Going from left to right to top to bottom changes both the axis and the reversal: the layout
    // is transposed first and then mirrored along axis 1, the new axis.
    if (IsVertical() != wasVertical)
        RectTransformUtility::TransposeLayout(own, true, true);
    if (IsReversed() != wasReversed)
        RectTransformUtility::MirrorLayoutAlongAxis(own, Axis(), true, true);
    // The flips also turned the fill's and the handle's anchors, which the setter had placed.
    PlaceFillAndHandle();
}

void Slider::OnRectTransformDimensionsChange()
{
    if (IsActive())
        PlaceFillAndHandle();
}

void Slider::RegisterClass(Runtime::ClassBuilder<Slider>& builder)
{
    builder.Attribute(Runtime::New<ComponentMenuAttribute>(System::String::NewUtf8("UI/Slider")));
    internal::StoreField(builder, "m_FillRect", &Slider::m_FillRect);
    internal::StoreField(builder, "m_HandleRect", &Slider::m_HandleRect);
    internal::StoreField(builder, "m_Direction", &Slider::m_Direction);
    internal::StoreField(builder, "m_MinValue", &Slider::m_MinValue);
    internal::StoreField(builder, "m_MaxValue", &Slider::m_MaxValue);
    internal::StoreField(builder, "m_WholeNumbers", &Slider::m_WholeNumbers);
    internal::StoreField(builder, "m_Value", &Slider::m_Value);
    internal::StoreField(builder, "m_OnValueChanged", &Slider::m_OnValueChanged);
    // The parts found by CacheParts and the grab offset are registered apart from the settings
    // above: OnEnable and the next press determine them again.
    builder.Field("m_FillImage", &Slider::m_FillImage);
    builder.Field("m_FillTransform", &Slider::m_FillTransform);
    builder.Field("m_FillContainerRect", &Slider::m_FillContainerRect);
    builder.Field("m_HandleTransform", &Slider::m_HandleTransform);
    builder.Field("m_HandleContainerRect", &Slider::m_HandleContainerRect);
    builder.Field("m_GrabOffset", &Slider::m_GrabOffset);
    builder.Implements<IDragHandler>();
    builder.Implements<IInitializePotentialDragHandler>();
    builder.Implements<ICanvasRebuildTarget>();
}
} // namespace NuvraEngine::UI
