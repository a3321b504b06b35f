// The behaviour of one immediate-mode slider or scrollbar for one GUI event: the trough and the
// thumb drawn on repaint; a press on the thumb starts a drag (the thumb is grabbed within at least
// 12 x 12 points around it), a press on the trough pages by 0.9 of the thumb's size towards the
// pointer (a scrollbar) or jumps there and drags (a slider of size 0); holding on the trough pages
// again after 250 ms and then every 30 ms on repaints while the pointer stays on the same side of
// the thumb. The value stays within min(start, end) and max(start, end) - size; a reversed range
// (start > end) runs the other way. An empty range (start = end) ignores presses.
//
// `GUISliderHandler` is built per call; the drag state lives in the control's `GUISliderState`
// (GUIUtility's state object of the control ID), the repeat state in the GUI's statics. Main
// thread.
#pragma once

#include "engine/scripting/api/math/Geometry.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class GUIStyle;

class GUISliderState : public System::Object
{
public:
    float dragStartPos = 0.0f;
    float dragStartValue = 0.0f;
    bool isDragging = false;

    static void RegisterClass(Runtime::ClassBuilder<GUISliderState>& builder);
};

// Milliseconds of the engine's clock (the current time); the repeat steps compare against it.
struct EngineClock
{
    static double NowMilliseconds();
    // Tests: a fixed time instead of the clock (negative: the clock again).
    static inline double s_FixedNow = -1.0;
};

class GUISliderHandler
{
public:
    GUISliderHandler(Rect position, float currentValue, float size, float start, float end, GUIStyle* slider,
                     GUIStyle* thumb, bool horizontal, int32_t id)
        : m_Position(position), m_CurrentValue(currentValue), m_Size(size), m_Start(start), m_End(end),
          m_Slider(slider), m_Thumb(thumb), m_Horizontal(horizontal), m_ID(id)
    {
    }

    float Handle();

    Rect ThumbRect() const;
    Rect ThumbSelectionRect() const;
    float ClampValue(float value) const;
    float ValuesPerPixel() const;

    // The GUI's repeat state of a held trough: the side (0 none, 1 or -1) and the next step.
    static inline int32_t s_TroughSide = 0;
    static inline double s_NextScrollStepTime = 0.0;

private:
    float OnMouseDown();
    float OnMouseDrag();
    float OnMouseUp();
    float OnRepaint();
    bool IsEmpty() const { return m_Start == m_End; }
    float ThumbSize() const;
    float MousePosition() const;
    int32_t CurrentTroughSide() const;
    float PageUpBound() const;
    bool SupportsPageMovements() const;
    float PageMovementValue() const;
    float ValueForCurrentMousePosition() const;
    GUISliderState* State() const;
    void StartDragging(float value) const;

    Rect m_Position;
    float m_CurrentValue;
    float m_Size;
    float m_Start;
    float m_End;
    GUIStyle* m_Slider;
    GUIStyle* m_Thumb;
    bool m_Horizontal;
    int32_t m_ID;
};
} // namespace NuvraEngine
