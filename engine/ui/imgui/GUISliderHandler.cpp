/*
 * Turns one GUI event into the slider's next value, which is returned and not stored, so the
 * caller must pass it in again. Handle picks a step by event type. A press makes the control hot
 * and starts either a drag or trough paging; drag, release and repeat steps act only while the
 * control is hot. Geometry flows one way: ThumbSize feeds ValuesPerPixel, which feeds ThumbRect
 * and the mouse conversions.
 */
#include "engine/ui/imgui/GUISliderHandler.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUI.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "engine/ui/imgui/GUIUtility.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/Throw.h"

#include <algorithm>
#include <chrono>

namespace NuvraEngine
{
namespace
{
InternalCall<int32_t()> s_UsePageScrollbars{"NuvraEngine.GUI::get_usePageScrollbars()"};
InternalCall<void()> s_RepaintEditorWindow{"NuvraEngine.GUI::InternalRepaintEditorWindow()"};

const GUIStyleRecord& SliderStyleRecord(GUIStyle* style)
{
    return *static_cast<const GUIStyleRecord*>(style->m_Ptr);
}

Event* SliderEvent()
{
    Event* event = Event::get_current();
    if (event == nullptr)
        Runtime::ThrowNullReference();
    return event;
}
} // namespace

void GUISliderState::RegisterClass(Runtime::ClassBuilder<GUISliderState>&) {}

double EngineClock::NowMilliseconds()
{
    if (s_FixedNow >= 0.0)
        return s_FixedNow;
    using namespace std::chrono;
    return double(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

float GUISliderHandler::ClampValue(float value) const
{
    // Below the minimum first, then above the maximum: a thumb larger than the range answers the
    // bounds in that order.
    const float low = std::min(m_Start, m_End), high = std::max(m_Start, m_End) - m_Size;
    // With range 0 to 100 and size 10, 95 becomes 90; the reversed range 100 to 0 has the same
    // bounds.
    return value < low ? low : (value > high ? high : value);
}

float GUISliderHandler::ThumbSize() const
{
    const GUIStyleRecord& thumb = SliderStyleRecord(m_Thumb);
    if (m_Horizontal)
        return thumb.fixedWidth != 0.0f ? thumb.fixedWidth : float(thumb.padding.left + thumb.padding.right);
    return thumb.fixedHeight != 0.0f ? thumb.fixedHeight : float(thumb.padding.top + thumb.padding.bottom);
}

// The result is pixels per unit of value: width 220, padding 5 + 5, thumb 10 and range 0 to 100
// give 200 / 100 = 2. It is negative for a reversed range. Equal bounds would divide by zero, so
// OnMouseDown and OnRepaint test IsEmpty before using it.
float GUISliderHandler::ValuesPerPixel() const
{
    const RectOffsetRecord& p = SliderStyleRecord(m_Slider).padding;
    if (m_Horizontal)
        return (m_Position.width - float(p.left + p.right) - ThumbSize()) / (m_End - m_Start);
    return (m_Position.height - float(p.top + p.bottom) - ThumbSize()) / (m_End - m_Start);
}

float GUISliderHandler::MousePosition() const
{
    const Vector2 mouse = SliderEvent()->get_mousePosition();
    return m_Horizontal ? mouse.x - m_Position.x : mouse.y - m_Position.y;
}

Rect GUISliderHandler::ThumbRect() const
{
    const RectOffsetRecord& p = SliderStyleRecord(m_Slider).padding;
    const float v = ValuesPerPixel(), c = ClampValue(m_CurrentValue), t = ThumbSize();
    const bool forward = m_Start < m_End;
    // At 2 pixels per unit, start 0, size 10, value 30 and thumb 10, the offset is 60 and the
    // extent 30. Reversed (100 to 0, factor -2), the thumb's edge nearest the start is value +
    // size, so the offset is (40 - 100) * -2 = 120, and subtracting the negative product again
    // gives extent 30.
    const float offset = (forward ? c - m_Start : c + m_Size - m_Start) * v;
    const float extent = forward ? m_Size * v + t : t - m_Size * v;
    if (m_Horizontal)
        return forward ? Rect{m_Position.x + float(p.left) + offset, m_Position.y + float(p.top), extent,
                              m_Position.height - float(p.top + p.bottom)}
                       : Rect{m_Position.x + float(p.left) + offset, m_Position.y, extent, m_Position.height};
    return Rect{m_Position.x + float(p.left), m_Position.y + float(p.top) + offset,
                m_Position.width - float(p.left + p.right), extent};
}

Rect GUISliderHandler::ThumbSelectionRect() const
{
    Rect r = ThumbRect();
    // A thumb 4 wide at x 50 becomes 12 wide at x 46, so it keeps its centre.
    if (r.width < 12.0f)
    {
        r.x -= (12.0f - r.width) / 2.0f;
        r.width = 12.0f;
    }
    if (r.height < 12.0f)
    {
        r.y -= (12.0f - r.height) / 2.0f;
        r.height = 12.0f;
    }
    return r;
}

int32_t GUISliderHandler::CurrentTroughSide() const
{
    const Vector2 mouse = SliderEvent()->get_mousePosition();
    const Rect thumb = ThumbRect();
    // The thumb's near edge decides, so a pointer inside the thumb already counts as side 1.
    return (m_Horizontal ? mouse.x > thumb.x : mouse.y > thumb.y) ? 1 : -1;
}

float GUISliderHandler::PageUpBound() const
{
    const Rect thumb = ThumbRect();
    return m_Horizontal ? thumb.x + thumb.width - m_Position.x : thumb.y + thumb.height - m_Position.y;
}

bool GUISliderHandler::SupportsPageMovements() const
{
    return m_Size != 0.0f && s_UsePageScrollbars() != 0;
}

float GUISliderHandler::PageMovementValue() const
{
    const float sign = m_Start > m_End ? -1.0f : 1.0f;
    // Range 0 to 100, size 10, value 30: a pointer past the thumb gives 39, otherwise 21; a
    // reversed range swaps them.
    const float value = MousePosition() > PageUpBound() ? m_CurrentValue + sign * m_Size * 0.9f
                                                        : m_CurrentValue - sign * m_Size * 0.9f;
    return ClampValue(value);
}

float GUISliderHandler::ValueForCurrentMousePosition() const
{
    const Rect thumb = ThumbRect();
    const float w = m_Horizontal ? thumb.width : thumb.height;
    return (MousePosition() - w / 2.0f) / ValuesPerPixel() + m_Start - m_Size / 2.0f;
}

GUISliderState* GUISliderHandler::State() const
{
    return static_cast<GUISliderState*>(
        GUIUtility::GetStateObject(Runtime::ClassOf<GUISliderState>()->GetTypeObject(), m_ID));
}

void GUISliderHandler::StartDragging(float value) const
{
    GUISliderState* state = State();
    state->dragStartPos = MousePosition();
    state->dragStartValue = value;
    state->isDragging = true;
}

float GUISliderHandler::Handle()
{
    if (m_Slider == nullptr || m_Thumb == nullptr)
        return m_CurrentValue;
    switch (SliderEvent()->GetTypeForControl(m_ID))
    {
    case Event::kTypeMouseDown: return OnMouseDown();
    case Event::kTypeMouseDrag: return OnMouseDrag();
    case Event::kTypeMouseUp: return OnMouseUp();
    case Event::kTypeRepaint: return OnRepaint();
    default: return m_CurrentValue;
    }
}

float GUISliderHandler::OnMouseDown()
{
    Event* event = SliderEvent();
    if (!m_Position.Contains(event->get_mousePosition()) || IsEmpty())
        return m_CurrentValue;
    // 0 marks a press that does not page; OnRepaint then neither repeats a step nor lets go of the
    // control.
    s_TroughSide = 0;
    GUIUtility::set_hotControl(m_ID);
    event->Use();
    if (ThumbSelectionRect().Contains(event->get_mousePosition()))
    {
        StartDragging(ClampValue(m_CurrentValue));
        return m_CurrentValue;
    }
    GUI::set_changed(true);
    if (SupportsPageMovements())
    {
        // OnMouseUp leaves the flag set, so a drag from an earlier press must be ended here, or
        // moving the pointer would drag while paging.
        State()->isDragging = false;
        s_NextScrollStepTime = EngineClock::NowMilliseconds() + 250.0;
        s_TroughSide = CurrentTroughSide();
        return PageMovementValue();
    }
    const float value = ValueForCurrentMousePosition();
    StartDragging(value);
    return ClampValue(value);
}

float GUISliderHandler::OnMouseDrag()
{
    if (GUIUtility::get_hotControl() != m_ID)
        return m_CurrentValue;
    GUISliderState* state = State();
    if (!state->isDragging)
        return m_CurrentValue;
    GUI::set_changed(true);
    SliderEvent()->Use();
    // From value 30 at pointer 80 to pointer 100, at 2 pixels per unit, gives 30 + 20 / 2 = 40.
    return ClampValue(state->dragStartValue + (MousePosition() - state->dragStartPos) / ValuesPerPixel());
}

float GUISliderHandler::OnMouseUp()
{
    if (GUIUtility::get_hotControl() == m_ID)
    {
        SliderEvent()->Use();
        GUIUtility::set_hotControl(0);
    }
    return m_CurrentValue;
}

float GUISliderHandler::OnRepaint()
{
    m_Slider->Draw(m_Position, GUIContent::get_none(), m_ID);
    if (!IsEmpty())
        m_Thumb->Draw(ThumbRect(), GUIContent::get_none(), m_ID);
    Event* event = SliderEvent();
    if (GUIUtility::get_hotControl() != m_ID || !m_Position.Contains(event->get_mousePosition()) || IsEmpty())
        return m_CurrentValue;
    if (ThumbRect().Contains(event->get_mousePosition()))
    {
        // After a trough press the thumb has now reached the pointer, so the control is released
        // and paging ends; a drag (side 0) keeps it.
        if (s_TroughSide != 0)
            GUIUtility::set_hotControl(0);
        return m_CurrentValue;
    }
    // Comes before the time test because the repeat advances only on repaints, so another one is
    // needed even when the step is not yet due.
    s_RepaintEditorWindow();
    const double now = EngineClock::NowMilliseconds();
    if (now < s_NextScrollStepTime)
        return m_CurrentValue;
    if (CurrentTroughSide() != s_TroughSide)
        return m_CurrentValue;
    // Counted from now, not from the time the step was due, so a late repaint pages once instead
    // of catching up.
    s_NextScrollStepTime = now + 30.0;
    if (SupportsPageMovements())
    {
        State()->isDragging = false;
        GUI::set_changed(true);
        return PageMovementValue();
    }
    return ClampValue(m_CurrentValue);
}
} // namespace NuvraEngine
