// NuvraEngine.UI.Scrollbar: a selectable track with a handle whose anchors show a position in
// [0, 1] (stepped to n even positions, halves to the even step) and whose length is a fraction of
// the track. Dragged by the handle, paged by holding on the track (one handle length a frame
// until the handle reaches the pointer), moved by keys along its axis. The handle's own offsets
// stay as authored. Main thread.
#pragma once

#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/scripting/api/math/Vector3.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Selectable.h"

namespace NuvraEngine
{
class Coroutine;
}

namespace NuvraEngine::UI
{
enum class ScrollbarOrientation : int32_t
{
    Rightward = 0,
    Leftward = 1,
    Upward = 2,
    Downward = 3,
};

class ScrollbarValueEvent : public NuvraEngine::Events::EngineEvent1<float>
{
public:
    static void RegisterClass(Runtime::ClassBuilder<ScrollbarValueEvent>&) {}
};

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler,
                  public ICanvasRebuildTarget
{
public:
    Scrollbar();

    RectTransform* get_handle() const { return m_Handle; }
    void set_handle(RectTransform* value);
    ScrollbarOrientation get_orientation() const { return m_Orientation; }
    void set_orientation(ScrollbarOrientation value);
    // Sets the orientation; with includeRectLayouts the own rect's layout (with its children's)
    // follows: axes exchanged when the axis changed, then mirrored on the new axis when the
    // reversal changed.
    void SetOrientation(ScrollbarOrientation value, bool includeRectLayouts);
    int get_axisIndex() const { return static_cast<int32_t>(m_Orientation) < 2 ? 0 : 1; }
    bool get_isReversed() const
    {
        return m_Orientation == ScrollbarOrientation::Leftward || m_Orientation == ScrollbarOrientation::Downward;
    }
    // The stepped position.
    float get_position() const;
    void set_position(float value) { SetPosition(value, true); }
    float get_handleSize() const { return m_HandleSize; }
    // Clamped to [0, 1]; the position is not sent again.
    void set_handleSize(float value);
    int32_t get_stepCount() const { return m_StepCount; }
    void set_stepCount(int32_t value);
    ScrollbarValueEvent* get_onPositionChanged() const { return m_OnPositionChanged; }
    void set_onPositionChanged(ScrollbarValueEvent* value) { m_OnPositionChanged = value; }

    // Stores the clamped raw value; lays out and (with send) sends only when the stepped position
    // differs from the old raw one.
    void SetPosition(float value, bool send);
    void LayoutHandle();
    void RefreshTrack();

    // ---- ICanvasRebuildTarget: nothing to rebuild ----
    void Rebuild(CanvasUpdateStage) override {}
    void OnLayoutRebuilt() override {}
    void OnGraphicRebuilt() override {}
    bool IsDestroyed() override { return UIBehaviour::IsDestroyed(); }
    Transform* GetTransform() override { return get_transform(); }

    // ---- Events ----
    void OnBeginDrag(PointerEventData* eventData) override;
    void OnDrag(PointerEventData* eventData) override;
    void OnInitializePotentialDrag(PointerEventData* eventData) override;
    void OnPointerDown(PointerEventData* eventData) override;
    void OnPointerUp(PointerEventData* eventData) override;
    void OnMove(AxisEventData* eventData) override;
    Selectable* NeighbourOnLeft() override;
    Selectable* NeighbourOnRight() override;
    Selectable* NeighbourAbove() override;
    Selectable* NeighbourBelow() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

    // One frame of press-and-hold paging; false once the press ended or became a drag.
    bool StepRepeat(PointerEventData* eventData);

    static void RegisterClass(Runtime::ClassBuilder<Scrollbar>& builder);

private:
    bool CanDrag(PointerEventData* eventData);
    void DragTo(PointerEventData* eventData);

    RectTransform* m_Handle = nullptr;
    ScrollbarOrientation m_Orientation = ScrollbarOrientation::Rightward;
    float m_Position = 0.0f;
    float m_HandleSize = 0.2f;
    int32_t m_StepCount = 0;
    ScrollbarValueEvent* m_OnPositionChanged;
    RectTransform* m_Track = nullptr;
    Vector2 m_GrabOffset{0.0f, 0.0f};
    System::Collections::IEnumerator* m_RepeatRoutine = nullptr;
    bool m_PressedWithoutDrag = false;
};

// Press and hold on a scrollbar's track: a page a frame, each after the end of the frame.
class ScrollbarRepeatRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    ScrollbarRepeatRoutine(Scrollbar* scrollbar, PointerEventData* eventData)
        : m_Scrollbar(scrollbar), m_EventData(eventData)
    {
    }
    bool MoveNext() override;
    System::Object* get_Current() override { return m_Current; }
    void Reset() override;

    static void RegisterClass(Runtime::ClassBuilder<ScrollbarRepeatRoutine>& builder);

private:
    Scrollbar* m_Scrollbar;
    PointerEventData* m_EventData;
    System::Object* m_Current = nullptr;
};
} // namespace NuvraEngine::UI
