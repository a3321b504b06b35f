// NuvraEngine.UI.ScrollRect: the scroll view. It moves a content rect inside a view rect (the
// viewport, or its own rect without one) by drags, the scroll wheel, inertia after a release and
// two optional scrollbars; keeps the content in the view with a rubber-band spring (elastic) or a
// hard stop (clamped), or lets it go (unrestricted); and reports the scroll position, normalised
// to [0, 1] per axis (0 = left or bottom), once a late update when the view, the content box or the
// content position changed. Content smaller than the view counts as the view's size, growing away
// from its pivot, so it does not scroll on that axis.
//
// Scrollbars: their handle size and position follow the view; moving them moves the content. In
// the auto-hide modes a scrollbar shows only while its axis needs scrolling; with
// auto-hide-and-resize-view the view (a child stretched over this rect, as the scrollbars must
// be) also gives up the scrollbar's room, vertical first, then horizontal, then the vertical one
// again when the horizontal bar's room made the content overflow vertically.
//
// To the layout pass it is a child driver that asks nothing of its parent (every size -1).
// Without content it counts as inactive. Main thread.
#pragma once

#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/EventInterfaces.h"

namespace System
{
template <class T>
class ArrayOf;
}

namespace NuvraEngine
{
class RectTransform;
class Transform;
} // namespace NuvraEngine

namespace NuvraEngine::UI
{
class Scrollbar;

enum class ContentMovement : int32_t
{
    Unrestricted = 0,
    Elastic = 1,
    Clamped = 2,
};

enum class ScrollbarMode : int32_t
{
    Permanent = 0,
    AutoHide = 1,
    AutoHideAndResizeView = 2,
};

// Sent with the normalised scroll position.
class ScrollPositionEvent : public NuvraEngine::Events::EngineEvent1<Vector2>
{
public:
    static void RegisterClass(Runtime::ClassBuilder<ScrollPositionEvent>&) {}
};

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IEndDragHandler,
                   public IDragHandler,
                   public IScrollHandler,
                   public ICanvasRebuildTarget,
                   public ILayoutInput,
                   public IChildLayoutDriver
{
public:
    ScrollRect();

    // ---- Properties ----
    RectTransform* get_content() const { return m_Content; }
    void set_content(RectTransform* value) { m_Content = value; }
    bool get_horizontal() const { return m_Horizontal; }
    void set_horizontal(bool value) { m_Horizontal = value; }
    bool get_vertical() const { return m_Vertical; }
    void set_vertical(bool value) { m_Vertical = value; }
    ContentMovement get_movement() const { return m_Movement; }
    void set_movement(ContentMovement value) { m_Movement = value; }
    float get_elasticity() const { return m_Elasticity; }
    void set_elasticity(float value) { m_Elasticity = value; }
    bool get_inertia() const { return m_Inertia; }
    void set_inertia(bool value) { m_Inertia = value; }
    float get_decelerationRate() const { return m_DecelerationRate; }
    void set_decelerationRate(float value) { m_DecelerationRate = value; }
    float get_scrollSensitivity() const { return m_ScrollSensitivity; }
    void set_scrollSensitivity(float value) { m_ScrollSensitivity = value; }
    RectTransform* get_viewport() const { return m_Viewport; }
    void set_viewport(RectTransform* value);
    Scrollbar* get_horizontalScrollbar() const { return m_HorizontalScrollbar; }
    void set_horizontalScrollbar(Scrollbar* value);
    Scrollbar* get_verticalScrollbar() const { return m_VerticalScrollbar; }
    void set_verticalScrollbar(Scrollbar* value);
    ScrollbarMode get_horizontalScrollbarMode() const { return m_HorizontalScrollbarMode; }
    void set_horizontalScrollbarMode(ScrollbarMode value);
    ScrollbarMode get_verticalScrollbarMode() const { return m_VerticalScrollbarMode; }
    void set_verticalScrollbarMode(ScrollbarMode value);
    float get_horizontalScrollbarSpacing() const { return m_HorizontalScrollbarSpacing; }
    void set_horizontalScrollbarSpacing(float value);
    float get_verticalScrollbarSpacing() const { return m_VerticalScrollbarSpacing; }
    void set_verticalScrollbarSpacing(float value);
    ScrollPositionEvent* get_onValueChanged() const { return m_OnValueChanged; }
    void set_onValueChanged(ScrollPositionEvent* value) { m_OnValueChanged = value; }
    Vector2 get_velocity() const { return m_Velocity; }
    void set_velocity(Vector2 value) { m_Velocity = value; }

    // The view: the cached rect, else the viewport, else the own rect. Kept once resolved while
    // the cached object lives (a later viewport does not replace it).
    RectTransform* get_viewRect();

    // Reading refreshes the bounds. Setting does nothing for a move of 0.01 units or less; values
    // outside [0, 1] place the content past an end.
    Vector2 get_normalizedPosition();
    void set_normalizedPosition(Vector2 value);
    float get_horizontalNormalizedPosition() { return NormalizedOnAxis(0); }
    void set_horizontalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 0); }
    float get_verticalNormalizedPosition() { return NormalizedOnAxis(1); }
    void set_verticalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 1); }

    // The bounds as last measured (view local space).
    const Bounds& get_viewBounds() const { return m_ViewBounds; }
    const Bounds& get_contentBounds() const { return m_ContentBounds; }
    bool get_dragging() const { return m_Dragging; }

    // ---- Operations (virtual in this order) ----
    void Rebuild(CanvasUpdateStage stage) override;
    void OnLayoutRebuilt() override {}
    void OnGraphicRebuilt() override {}
    virtual void StopMovement() { m_Velocity = Vector2{0.0f, 0.0f}; }
    void OnScroll(PointerEventData* eventData) override;
    void OnInitializePotentialDrag(PointerEventData* eventData) override;
    void OnBeginDrag(PointerEventData* eventData) override;
    void OnEndDrag(PointerEventData* eventData) override;
    void OnDrag(PointerEventData* eventData) override;
    // Moves the content's anchored position on the scrolling axes; refreshes the bounds on a change.
    virtual void MoveContentTo(Vector2 position);
    virtual void LateUpdate();

    // ---- ILayoutInput: the scroll view asks nothing of a parent layout ----
    void ComputeHorizontalInput() override {}
    void ComputeVerticalInput() override {}
    float get_minWidth() override { return -1.0f; }
    float get_preferredWidth() override { return -1.0f; }
    float get_flexibleWidth() override { return m_FlexibleWidthValue; }
    virtual void set_flexibleWidth(float value) { m_FlexibleWidthValue = value; }
    float get_minHeight() override { return -1.0f; }
    float get_preferredHeight() override { return -1.0f; }
    float get_flexibleHeight() override { return -1.0f; }
    int32_t get_priority() override { return -1; }

    // ---- ILayoutDriver ----
    void ApplyHorizontal() override;
    void ApplyVertical() override;

    bool IsDestroyed() override { return UIBehaviour::IsDestroyed(); }
    Transform* GetTransform() override;

    // ---- UI behaviour ----
    void OnEnable() override;
    void OnDisable() override;
    // Active and enabled, with content.
    bool IsActive() override;
    void OnRectTransformDimensionsChange() override { MarkLayoutDirty(); }

    // The scrollbars' listeners.
    void OnHorizontalScrollbarValue(float value) { SetNormalizedOnAxis(value, 0); }
    void OnVerticalScrollbarValue(float value) { SetNormalizedOnAxis(value, 1); }
    void SetNormalizedOnAxis(float value, int axis);

    // Over-stretch shown for a pull of `overStretch` past an edge of a view of `viewSize`.
    static float RubberBand(float overStretch, float viewSize);

    static void RegisterClass(Runtime::ClassBuilder<ScrollRect>& builder);

private:
    RectTransform* OwnRect();
    void MarkLayoutDirty();
    void MarkLayoutAndCacheDirty();
    void EnsureLayoutDone();
    void AddScrollbarListeners();
    void RemoveScrollbarListeners();
    void ListenTo(Scrollbar* scrollbar, const char* method, bool add);
    Bounds MeasureContent();
    Bounds ViewRectBounds();
    void RefreshBounds();
    Vector2 OffsetIntoView(Vector2 delta) const;
    float NormalizedOnAxis(int axis);
    void SyncScrollbars(Vector2 offset);
    void SyncScrollbar(Scrollbar* scrollbar, int axis, float offset);
    void RememberReported();
    bool NeedsHorizontalScroll() const;
    bool NeedsVerticalScroll() const;
    void ShowScrollbarsByNeed();
    void CacheScrollbarLayout();
    void FitScrollbarRects();
    bool ViewPointFromScreen(PointerEventData* eventData, Vector2& local);

    // Stored.
    RectTransform* m_Content = nullptr;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    ContentMovement m_Movement = ContentMovement::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity = 1.0f;
    RectTransform* m_Viewport = nullptr;
    Scrollbar* m_HorizontalScrollbar = nullptr;
    Scrollbar* m_VerticalScrollbar = nullptr;
    ScrollbarMode m_HorizontalScrollbarMode = ScrollbarMode::Permanent;
    ScrollbarMode m_VerticalScrollbarMode = ScrollbarMode::Permanent;
    float m_HorizontalScrollbarSpacing = 0.0f;
    float m_VerticalScrollbarSpacing = 0.0f;
    ScrollPositionEvent* m_OnValueChanged;
    // Run-time state.
    Vector2 m_DragStartCursor{0.0f, 0.0f};
    Vector2 m_DragStartContentPosition{0.0f, 0.0f};
    RectTransform* m_ViewRect = nullptr;
    Bounds m_ContentBounds{};
    Bounds m_ViewBounds{};
    Vector2 m_Velocity{0.0f, 0.0f};
    bool m_Dragging = false;
    Vector2 m_ReportedPosition{0.0f, 0.0f};
    Bounds m_ReportedContentBounds{};
    Bounds m_ReportedViewBounds{};
    bool m_LayoutDone = false;
    bool m_HorizontalBarResizesView = false;
    bool m_VerticalBarResizesView = false;
    float m_HorizontalBarHeight = 0.0f;
    float m_VerticalBarWidth = 0.0f;
    RectTransform* m_RectTransform = nullptr;
    RectTransform* m_HorizontalScrollbarRect = nullptr;
    RectTransform* m_VerticalScrollbarRect = nullptr;
    System::ArrayOf<Vector3>* m_CornerScratch;
    float m_FlexibleWidthValue;
};
} // namespace NuvraEngine::UI
