/*
 * Scrolls a content rect inside a view rect by drag, wheel, inertia, spring and normalised
 * position. Nearly all of it works on two boxes in the view's local space, the view's and the
 * content's, which RefreshBounds must bring up to date before offsets or positions are derived
 * from them. Input handlers move the content at once, while LateUpdate applies velocity, updates
 * the scrollbars and raises the change event by comparing with the last reported state. The layout
 * pass caches facts about the scrollbars first, then makes room for them in the view, and finally
 * takes a fresh snapshot.
 */
#include "engine/ui/ScrollRect.h"
#include "engine/ui/AxisComponent.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/graphics/RectTransformUtility.h"
#include "engine/scripting/api/math/Mathf.h"
#include "engine/scripting/api/math/Matrix4x4.h"
#include "engine/ui/LayoutRebuildRequest.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/internal/StoredField.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"

#include <cmath>
#include <limits>

namespace NuvraEngine::UI
{
namespace
{
constexpr float kFloatMax = 3.4028235e38f;
// Moves of the content smaller than this leave a normalised-position set without effect.
constexpr float kNormalizedSetTolerance = 0.01f;
// The content must pass the view by more than this for an axis to need its scrollbar.
constexpr float kNeedsScrollMargin = 0.01f;




// The engine's own truth test for objects, used here in place of a bare pointer check. The
// const_cast is needed because that test takes a non-const pointer.
bool Alive(const NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(const_cast<NuvraEngine::Object*>(object));
}
} // namespace

// The four-corner array is made once and overwritten by each MeasureContent call, so measuring
// every frame allocates no new array.
ScrollRect::ScrollRect()
    : m_OnValueChanged(Runtime::New<ScrollPositionEvent>()), m_CornerScratch(System::ArrayOf<Vector3>::New(4)),
      m_FlexibleWidthValue(-1.0f)
{
}

// ---- Properties with side effects ----

void ScrollRect::set_viewport(RectTransform* value)
{
    m_Viewport = value;
    MarkLayoutAndCacheDirty();
}

void ScrollRect::set_horizontalScrollbar(Scrollbar* value)
{
    // The old bar must be unhooked before the field is overwritten, since afterwards nothing here
    // refers to it and it would go on calling this object.
    ListenTo(m_HorizontalScrollbar, "OnHorizontalScrollbarValue", false);
    m_HorizontalScrollbar = value;
    ListenTo(m_HorizontalScrollbar, "OnHorizontalScrollbarValue", true);
    MarkLayoutAndCacheDirty();
}

void ScrollRect::set_verticalScrollbar(Scrollbar* value)
{
    // Same order as for the horizontal bar: unhook the old one, replace it, hook the new one.
    ListenTo(m_VerticalScrollbar, "OnVerticalScrollbarValue", false);
    m_VerticalScrollbar = value;
    ListenTo(m_VerticalScrollbar, "OnVerticalScrollbarValue", true);
    MarkLayoutAndCacheDirty();
}

void ScrollRect::set_horizontalScrollbarMode(ScrollbarMode value)
{
    // The mode decides whether the bar takes room from the view, a flag that CacheScrollbarLayout
    // works out, so the cache has to be refreshed along with the layout.
    m_HorizontalScrollbarMode = value;
    MarkLayoutAndCacheDirty();
}

void ScrollRect::set_verticalScrollbarMode(ScrollbarMode value)
{
    m_VerticalScrollbarMode = value;
    MarkLayoutAndCacheDirty();
}

void ScrollRect::set_horizontalScrollbarSpacing(float value)
{
    // The spacing is read straight from its field during the layout pass, so no cached value
    // depends on it and a plain layout mark is enough.
    m_HorizontalScrollbarSpacing = value;
    MarkLayoutDirty();
}

void ScrollRect::set_verticalScrollbarSpacing(float value)
{
    m_VerticalScrollbarSpacing = value;
    MarkLayoutDirty();
}

// Falls back to this object's own rect when no viewport is set, so scrolling works without a
// separate view object. In that case CacheScrollbarLayout finds that the view is not a child and
// leaves its size alone.
RectTransform* ScrollRect::get_viewRect()
{
    if (!Alive(m_ViewRect))
    {
        m_ViewRect = m_Viewport;
        if (!Alive(m_ViewRect))
            m_ViewRect = OwnRect();
    }
    return m_ViewRect;
}

RectTransform* ScrollRect::OwnRect()
{
    if (!Alive(m_RectTransform))
        m_RectTransform = GetComponent<RectTransform>();
    return m_RectTransform;
}

Transform* ScrollRect::GetTransform()
{
    return get_transform();
}

// ---- Dirty marking and the layout pass ----

bool ScrollRect::IsActive()
{
    // Live content is part of being active. Callers that pass this test may use m_Content without
    // checking it again, and the dirty marks do nothing while there is no content.
    return UIBehaviour::IsActive() && Alive(m_Content);
}

void ScrollRect::MarkLayoutDirty()
{
    if (IsActive())
        LayoutRebuildRequest::MarkForRebuild(OwnRect());
}

void ScrollRect::MarkLayoutAndCacheDirty()
{
    if (!IsActive())
        return;
    // Registering this object brings a Rebuild call, whose BeforeLayout stage renews the scrollbar
    // cache. The mark on the next line alone would lay out with the old cache.
    CanvasUpdateRegistry::RegisterForLayoutRebuild(this);
    LayoutRebuildRequest::MarkForRebuild(OwnRect());
}

void ScrollRect::EnsureLayoutDone()
{
    // Forces a canvas update only while no layout pass has finished since enabling. The second
    // test prevents starting an update from inside a running layout rebuild.
    if (!m_LayoutDone && !CanvasUpdateRegistry::IsRebuildingLayout())
        Canvas::ForceUpdateCanvases();
}

void ScrollRect::Rebuild(CanvasUpdateStage stage)
{
    if (stage == CanvasUpdateStage::BeforeLayout)
    {
        // Must come before layout, because ApplyHorizontal and FitScrollbarRects read the flags
        // and bar sizes cached here.
        CacheScrollbarLayout();
    }
    else if (stage == CanvasUpdateStage::AfterLayout)
    {
        RefreshBounds();
        SyncScrollbars(Vector2{0.0f, 0.0f});
        // Taking the snapshot here means that LateUpdate does not report a change which came from
        // this layout pass alone.
        RememberReported();
        m_LayoutDone = true;
    }
}

void ScrollRect::OnEnable()
{
    UIBehaviour::OnEnable();
    AddScrollbarListeners();
    // Registered even without content, unlike the dirty marks, so the first pass can set
    // m_LayoutDone in any case.
    CanvasUpdateRegistry::RegisterForLayoutRebuild(this);
}

void ScrollRect::OnDisable()
{
    CanvasUpdateRegistry::UnregisterFromRebuild(this);
    RemoveScrollbarListeners();
    // The next enabling starts over: positions are not trusted until a new layout pass has run,
    // and no old speed carries on.
    m_LayoutDone = false;
    m_Velocity = Vector2{0.0f, 0.0f};
    LayoutRebuildRequest::MarkForRebuild(OwnRect());
    UIBehaviour::OnDisable();
}

void ScrollRect::AddScrollbarListeners()
{
    ListenTo(m_HorizontalScrollbar, "OnHorizontalScrollbarValue", true);
    ListenTo(m_VerticalScrollbar, "OnVerticalScrollbarValue", true);
}

void ScrollRect::RemoveScrollbarListeners()
{
    ListenTo(m_HorizontalScrollbar, "OnHorizontalScrollbarValue", false);
    ListenTo(m_VerticalScrollbar, "OnVerticalScrollbarValue", false);
}

void ScrollRect::ListenTo(Scrollbar* scrollbar, const char* method, bool add)
{
    if (!Alive(scrollbar))
        return;
    using Listener = Events::EngineAction1<float>;
    // The handler is found by name with one parameter, so the strings passed in must match the
    // names given in RegisterClass.
    const Runtime::Method* handler = Runtime::ClassOf<ScrollRect>()->FindMethod(method, 1);
    // Removal also builds a new delegate instead of keeping the added one, so it relies on
    // listeners being matched by target object and method.
    auto* listener = static_cast<Listener*>(System::Delegate::Create(Runtime::ClassOf<Listener>(), this, handler));
    if (add)
        scrollbar->get_onPositionChanged()->AddListener(listener);
    else
        scrollbar->get_onPositionChanged()->RemoveListener(listener);
}

// ---- Bounds ----

Bounds ScrollRect::ViewRectBounds()
{
    RectTransform* view = get_viewRect();
    if (!Alive(view))
        return Bounds{};
    // The rect is already in the view's own space, so no transform is needed. Depth is zero.
    const Rect rect = view->get_rect();
    const Vector2 centre = rect.center();
    return Bounds::Make(Vector3{centre.x, centre.y, 0.0f}, Vector3{rect.width, rect.height, 0.0f});
}

Bounds ScrollRect::MeasureContent()
{
    RectTransform* view = get_viewRect();
    if (!Alive(m_Content) || !Alive(view))
        return Bounds{};
    m_Content->GetWorldCorners(m_CornerScratch);
    const Matrix4x4 toView = view->get_worldToLocalMatrix();
    // The seeds lie at opposite extremes, so the first corner replaces both. Taking the minimum
    // and maximum of all four corners gives an upright box even when the content is rotated
    // against the view.
    Vector3 low{kFloatMax, kFloatMax, kFloatMax};
    Vector3 high{-kFloatMax, -kFloatMax, -kFloatMax};
    for (int32_t i = 0; i < 4; ++i)
    {
        const Vector3 corner = toView.MultiplyPoint3x4(m_CornerScratch->At(i));
        low = Vector3::Min(corner, low);
        high = Vector3::Max(corner, high);
    }
    // Starts as a point at the low corner and is then grown to take in the high one.
    Bounds bounds{low, Vector3{0.0f, 0.0f, 0.0f}};
    bounds.Encapsulate(high);
    return bounds;
}

// Measures both boxes, then pads content that is smaller than the view up to the view's size.
// Later code can therefore treat small content as filling the view exactly, which leaves it no
// room to scroll.
void ScrollRect::RefreshBounds()
{
    m_ViewBounds = ViewRectBounds();
    m_ContentBounds = MeasureContent();
    if (!Alive(m_Content))
        return;
    Vector3 size = m_ContentBounds.size();
    Vector3 centre = m_ContentBounds.center;
    const Vector2 pivot = m_Content->get_pivot();
    const Vector3 viewSize = m_ViewBounds.size();
    const Vector3 excess = viewSize - size;
    if (excess.x > 0.0f)
    {
        // The padding is shared out by pivot, so the pivot side stays in place. With view width
        // 100, content width 60 and pivot 0, the excess is 40 and the centre moves right by 20,
        // which leaves the left edge where it was.
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewSize.x;
    }
    if (excess.y > 0.0f)
    {
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewSize.y;
    }
    m_ContentBounds.set_size(size);
    m_ContentBounds.center = centre;
}

// Returns the correction that brings the content, once moved by delta, back over the view. With a
// view from 0 to 100, content from -20 to 180 and a delta of 30, the low edge lands at 10 and the
// correction is -10. Axes that do not scroll give zero, as does unrestricted movement.
Vector2 ScrollRect::OffsetIntoView(Vector2 delta) const
{
    Vector2 offset{0.0f, 0.0f};
    if (m_Movement == ContentMovement::Unrestricted)
        return offset;
    const Vector3 contentMin = m_ContentBounds.min();
    const Vector3 contentMax = m_ContentBounds.max();
    const Vector3 viewMin = m_ViewBounds.min();
    const Vector3 viewMax = m_ViewBounds.max();
    Vector2 low{contentMin.x, contentMin.y};
    Vector2 high{contentMax.x, contentMax.y};
    if (m_Horizontal)
    {
        low.x += delta.x;
        high.x += delta.x;
        // The left edge is tested first and wins if both edges leave a gap.
        if (low.x > viewMin.x)
            offset.x = viewMin.x - low.x;
        else if (high.x < viewMax.x)
            offset.x = viewMax.x - high.x;
    }
    if (m_Vertical)
    {
        low.y += delta.y;
        high.y += delta.y;
        // Vertically the top edge comes first, so content is lined up with the top of the view
        // when both edges leave a gap.
        if (high.y < viewMax.y)
            offset.y = viewMax.y - high.y;
        else if (low.y > viewMin.y)
            offset.y = viewMin.y - low.y;
    }
    return offset;
}

float ScrollRect::RubberBand(float overStretch, float viewSize)
{
    // Grows ever more slowly and stays below viewSize. An overshoot of 100 in a view of 100 gives
    // (1 - 1 / 1.55) * 100, about 35.5, and the sign follows the overshoot.
    return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overStretch);
}

void ScrollRect::MoveContentTo(Vector2 position)
{
    if (!Alive(m_Content))
        return;
    const Vector2 current = m_Content->get_anchoredPosition();
    // A locked axis keeps its current value, so callers may pass a full position without checking
    // the axes themselves.
    if (!m_Horizontal)
        position.x = current.x;
    if (!m_Vertical)
        position.y = current.y;
    // The bounds are measured again only after a real move, so they agree with the new position
    // when this returns.
    if (position != current)
    {
        m_Content->set_anchoredPosition(position);
        RefreshBounds();
    }
}

// ---- Pointer events ----

bool ScrollRect::ViewPointFromScreen(PointerEventData* eventData, Vector2& local)
{
    RectTransform* view = get_viewRect();
    return Alive(view) && RectTransformUtility::ScreenPointToLocalPointInRectangle(
                              view, eventData->position, eventData->get_pressEventCamera(), local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData* eventData)
{
    if (eventData->button != InputButton::Left)
        return;
    // Pressing stops content that is still gliding, even if no drag follows.
    m_Velocity = Vector2{0.0f, 0.0f};
}

void ScrollRect::OnBeginDrag(PointerEventData* eventData)
{
    if (eventData->button != InputButton::Left || !IsActive())
        return;
    RefreshBounds();
    // Zero stays as the starting point if the screen point cannot be converted.
    m_DragStartCursor = Vector2{0.0f, 0.0f};
    Vector2 local;
    if (ViewPointFromScreen(eventData, local))
        m_DragStartCursor = local;
    m_DragStartContentPosition = m_Content->get_anchoredPosition();
    m_Dragging = true;
}

void ScrollRect::OnDrag(PointerEventData* eventData)
{
    if (eventData->button != InputButton::Left || !IsActive())
        return;
    Vector2 local;
    if (!ViewPointFromScreen(eventData, local))
        return;
    RefreshBounds();
    // Computed from the start of the drag, not from the last event, so rounding does not build up.
    // Content that started at 10 with the cursor going from 50 to 80 is wanted at 40.
    Vector2 position = m_DragStartContentPosition + (local - m_DragStartCursor);
    // The bounds were measured at the current position, so the delta has to be relative to that
    // and not to the drag's start.
    const Vector2 offset = OffsetIntoView(position - m_Content->get_anchoredPosition());
    position = position + offset;
    // The line above has put the content exactly on the edge. Elastic movement then lets it go
    // back past the edge by the damped amount, so a pull of 100 beyond the edge of a 100 wide view
    // shows as about 35.5.
    if (m_Movement == ContentMovement::Elastic)
    {
        const Vector3 viewSize = m_ViewBounds.size();
        if (offset.x != 0.0f)
            position.x -= RubberBand(offset.x, viewSize.x);
        if (offset.y != 0.0f)
            position.y -= RubberBand(offset.y, viewSize.y);
    }
    MoveContentTo(position);
}

void ScrollRect::OnEndDrag(PointerEventData* eventData)
{
    if (eventData->button != InputButton::Left)
        return;
    // There is no IsActive test here, so the drag also ends if the content was lost or the
    // component switched off in the meantime.
    m_Dragging = false;
}

void ScrollRect::OnScroll(PointerEventData* eventData)
{
    if (!IsActive())
        return;
    EnsureLayoutDone();
    RefreshBounds();
    Vector2 delta = eventData->scrollDelta;
    // The wheel's vertical direction is opposite to the content's: a positive delta lowers the
    // content and shows what lies above.
    delta.y = -delta.y;
    if (m_Vertical && !m_Horizontal)
    {
        // With one scrolling axis, the stronger of the two deltas drives it. A wheel delta of (3,
        // 1) becomes (3, -1) after the flip, and a vertical-only view then moves by 3.
        if (std::fabs(delta.x) > std::fabs(delta.y))
            delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (m_Horizontal && !m_Vertical)
    {
        if (std::fabs(delta.y) > std::fabs(delta.x))
            delta.x = delta.y;
        delta.y = 0.0f;
    }
    const Vector2 current = m_Content->get_anchoredPosition();
    Vector2 position = current + delta * m_ScrollSensitivity;
    // Only clamped movement is limited here. Elastic content may pass the edge, and LateUpdate
    // springs it back.
    if (m_Movement == ContentMovement::Clamped)
        position = position + OffsetIntoView(position - current);
    MoveContentTo(position);
    RefreshBounds();
}

// ---- The frame ----

void ScrollRect::LateUpdate()
{
    if (!Alive(m_Content))
        return;
    EnsureLayoutDone();
    // Decides from the bounds of the last measurement; the refresh comes on the next line.
    ShowScrollbarsByNeed();
    RefreshBounds();
    const float dt = Time::get_unscaledDeltaTime();
    const Vector2 zero{0.0f, 0.0f};
    Vector2 offset = OffsetIntoView(zero);
    // The pointer owns the position during a drag, so the spring and inertia wait until it ends.
    if (!m_Dragging && (offset != zero || m_Velocity != zero))
    {
        const Vector2 current = m_Content->get_anchoredPosition();
        Vector2 position = current;
        for (int axis = 0; axis < 2; ++axis)
        {
            // A reference into m_Velocity: SmoothDamp and the branches below write the new speed
            // straight back to the field.
            float& speed = AxisComponent(m_Velocity, axis);
            if (m_Movement == ContentMovement::Elastic && AxisComponent(offset, axis) != 0.0f)
            {
                // Springs from the current position to the edge, with m_Elasticity as the
                // smoothing time.
                const float from = AxisComponent(current, axis);
                AxisComponent(position, axis) =
                    Mathf::SmoothDamp(from, from + AxisComponent(offset, axis), speed, m_Elasticity,
                                      std::numeric_limits<float>::infinity(), dt);
            }
            else if (m_Inertia)
            {
                // Raising the rate to the power of dt makes the slowdown independent of the frame
                // rate. A rate of 0.25 halves the speed in half a second, however many frames that
                // takes.
                speed *= std::pow(m_DecelerationRate, dt);
                // Decay alone would never reach zero, so speeds under one unit per second are cut
                // off and the content comes to rest.
                if (std::fabs(speed) < 1.0f)
                    speed = 0.0f;
                AxisComponent(position, axis) += speed * dt;
            }
            else
            {
                speed = 0.0f;
            }
        }
        if (m_Velocity != zero)
        {
            if (m_Movement == ContentMovement::Clamped)
            {
                offset = OffsetIntoView(position - current);
                position = position + offset;
            }
            MoveContentTo(position);
        }
    }
    // A frame without time measures no speed (it would divide by zero and poison the velocity).
    if (m_Dragging && m_Inertia && dt > 0.0f)
    {
        // Blends the measured speed into the old one to even out jerky input. At dt 0.02 a move of
        // 10 measures 500 per second; with a weight of 0.2, a velocity of 0 becomes 100. This is
        // the speed the content glides on with after release.
        const Vector2 measured = (m_Content->get_anchoredPosition() - m_ReportedPosition) / dt;
        m_Velocity = Vector2{Mathf::Lerp(m_Velocity.x, measured.x, dt * 10.0f),
                             Mathf::Lerp(m_Velocity.y, measured.y, dt * 10.0f)};
    }
    // A change of position or of either box counts, so resized content also updates the bars and
    // reaches the listeners.
    if (m_ViewBounds != m_ReportedViewBounds || m_ContentBounds != m_ReportedContentBounds ||
        m_Content->get_anchoredPosition() != m_ReportedPosition)
    {
        SyncScrollbars(offset);
        m_OnValueChanged->Invoke(get_normalizedPosition());
        // Runs after the listeners, so the snapshot holds the position they leave behind.
        RememberReported();
    }
}

void ScrollRect::RememberReported()
{
    // The layout pass can get here without content, in which case zero stands in for the position.
    m_ReportedPosition = Alive(m_Content) ? m_Content->get_anchoredPosition() : Vector2{0.0f, 0.0f};
    m_ReportedViewBounds = m_ViewBounds;
    m_ReportedContentBounds = m_ContentBounds;
}

// ---- Scrollbars and the normalised position ----

void ScrollRect::SyncScrollbars(Vector2 offset)
{
    SyncScrollbar(m_HorizontalScrollbar, 0, offset.x);
    SyncScrollbar(m_VerticalScrollbar, 1, offset.y);
}

void ScrollRect::SyncScrollbar(Scrollbar* scrollbar, int axis, float offset)
{
    if (!Alive(scrollbar))
        return;
    Vector3 viewSize = m_ViewBounds.size();
    Vector3 contentSize = m_ContentBounds.size();
    const float content = AxisComponent(contentSize, axis);
    // The handle shows the visible share of the content: a view of 100 over content of 400 gives
    // 0.25. Content pulled 20 past the edge shrinks it to 0.2. Empty content gives a full handle
    // and avoids dividing by zero.
    scrollbar->set_handleSize(
        content > 0.0f ? Mathf::Clamp01((AxisComponent(viewSize, axis) - std::fabs(offset)) / content) : 1.0f);
    scrollbar->set_position(NormalizedOnAxis(axis));
}

Vector2 ScrollRect::get_normalizedPosition()
{
    const float x = get_horizontalNormalizedPosition();
    return Vector2{x, get_verticalNormalizedPosition()};
}

void ScrollRect::set_normalizedPosition(Vector2 value)
{
    SetNormalizedOnAxis(value.x, 0);
    SetNormalizedOnAxis(value.y, 1);
}

float ScrollRect::NormalizedOnAxis(int axis)
{
    RefreshBounds();
    Vector3 contentSize = m_ContentBounds.size();
    Vector3 viewSize = m_ViewBounds.size();
    Vector3 contentMin = m_ContentBounds.min();
    Vector3 viewMin = m_ViewBounds.min();
    // With nothing hidden the division below has no meaning, so the answer is one end or the
    // other, depending on which side of the view's low edge the content begins.
    if (AxisComponent(contentSize, axis) <= AxisComponent(viewSize, axis))
        return AxisComponent(viewMin, axis) > AxisComponent(contentMin, axis) ? 1.0f : 0.0f;
    // The part hidden before the view's low edge over all that is hidden. With a view from 0 to
    // 100 and content from -150 to 250, that is 150 / 300, or 0.5.
    return (AxisComponent(viewMin, axis) - AxisComponent(contentMin, axis)) /
           (AxisComponent(contentSize, axis) - AxisComponent(viewSize, axis));
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis)
{
    // Without content there is nothing to place (a scrollbar may still be moved).
    if (!Alive(m_Content))
        return;
    EnsureLayoutDone();
    RefreshBounds();
    Vector3 viewMin = m_ViewBounds.min();
    Vector3 contentMin = m_ContentBounds.min();
    Vector3 contentSize = m_ContentBounds.size();
    Vector3 viewSize = m_ViewBounds.size();
    const float hidden = AxisComponent(contentSize, axis) - AxisComponent(viewSize, axis);
    Vector3 local = m_Content->get_localPosition();
    // Shifts the content so that its low edge lies value * hidden below the view's. For the same
    // view from 0 to 100 and content from -150 to 250, a value of 1 moves it by -150, to -300 to
    // 100, where the high edges meet.
    const float target =
        AxisComponent(local, axis) + (AxisComponent(viewMin, axis) - value * hidden) - AxisComponent(contentMin, axis);
    if (std::fabs(AxisComponent(local, axis) - target) > kNormalizedSetTolerance)
    {
        AxisComponent(local, axis) = target;
        m_Content->set_localPosition(local);
        // Setting a position ends the glide on this axis, or inertia would carry the content away
        // from it. The other axis keeps its speed.
        AxisComponent(m_Velocity, axis) = 0.0f;
        RefreshBounds();
    }
}

// ---- Scrollbar visibility and the view's room ----

bool ScrollRect::NeedsHorizontalScroll() const
{
    return m_ContentBounds.size().x > m_ViewBounds.size().x + kNeedsScrollMargin;
}

bool ScrollRect::NeedsVerticalScroll() const
{
    return m_ContentBounds.size().y > m_ViewBounds.size().y + kNeedsScrollMargin;
}

// Switches a bar's object on or off only when its state differs from the need, which spares
// needless SetActive calls. Permanent bars are left as they are.
void ScrollRect::ShowScrollbarsByNeed()
{
    if (Alive(m_VerticalScrollbar) && m_VerticalScrollbarMode != ScrollbarMode::Permanent)
    {
        GameObject* bar = m_VerticalScrollbar->get_gameObject();
        if (bar->get_activeSelf() != NeedsVerticalScroll())
            bar->SetActive(NeedsVerticalScroll());
    }
    if (Alive(m_HorizontalScrollbar) && m_HorizontalScrollbarMode != ScrollbarMode::Permanent)
    {
        GameObject* bar = m_HorizontalScrollbar->get_gameObject();
        if (bar->get_activeSelf() != NeedsHorizontalScroll())
            bar->SetActive(NeedsHorizontalScroll());
    }
}

void ScrollRect::CacheScrollbarLayout()
{
    m_HorizontalScrollbarRect =
        Alive(m_HorizontalScrollbar) ? dynamic_cast<RectTransform*>(m_HorizontalScrollbar->get_transform()) : nullptr;
    m_VerticalScrollbarRect =
        Alive(m_VerticalScrollbar) ? dynamic_cast<RectTransform*>(m_VerticalScrollbar->get_transform()) : nullptr;
    Transform* own = get_transform();
    auto childOfOwn = [own](Transform* child) {
        return NuvraEngine::Object::op_Equality(child->get_parent(), own);
    };
    RectTransform* view = get_viewRect();
    // The view may be resized only if it and the existing bars are direct children of this object,
    // since the sizes set later are relative to the parent. A missing bar does not stand in the
    // way.
    const bool allChildren = Alive(view) && childOfOwn(view) &&
                             (!Alive(m_HorizontalScrollbarRect) || childOfOwn(m_HorizontalScrollbarRect)) &&
                             (!Alive(m_VerticalScrollbarRect) || childOfOwn(m_VerticalScrollbarRect));
    m_HorizontalBarResizesView = allChildren && Alive(m_HorizontalScrollbarRect) &&
                                 m_HorizontalScrollbarMode == ScrollbarMode::AutoHideAndResizeView;
    m_VerticalBarResizesView = allChildren && Alive(m_VerticalScrollbarRect) &&
                               m_VerticalScrollbarMode == ScrollbarMode::AutoHideAndResizeView;
    // A missing bar counts as size zero.
    m_HorizontalBarHeight = Alive(m_HorizontalScrollbarRect) ? m_HorizontalScrollbarRect->get_rect().height : 0.0f;
    m_VerticalBarWidth = Alive(m_VerticalScrollbarRect) ? m_VerticalScrollbarRect->get_rect().width : 0.0f;
}

// Fits the view around the bars that are needed. It starts with the full area and takes room away
// step by step, measuring again in between, because room given to one bar can create the need for
// the other.
void ScrollRect::ApplyHorizontal()
{
    RectTransform* view = get_viewRect();
    if (!Alive(view))
        return;
    // The content's own layout at once (when there is content), so that the view is fitted to
    // its new size.
    auto remeasure = [this](bool rebuildContent) {
        if (rebuildContent && Alive(m_Content))
            LayoutRebuildRequest::RebuildNow(m_Content);
        m_ViewBounds = ViewRectBounds();
        m_ContentBounds = MeasureContent();
    };
    if (m_HorizontalBarResizesView || m_VerticalBarResizesView)
    {
        // With the anchors in the parent's corners, a zero size delta means the full parent size,
        // so the need is first judged as if no bar took room.
        view->set_anchorMin(Vector2{0.0f, 0.0f});
        view->set_anchorMax(Vector2{1.0f, 1.0f});
        view->set_sizeDelta(Vector2{0.0f, 0.0f});
        view->set_anchoredPosition(Vector2{0.0f, 0.0f});
        remeasure(true);
    }
    if (m_VerticalBarResizesView && NeedsVerticalScroll())
    {
        // A negative delta makes the view narrower than its parent: a bar of 20 with a spacing of
        // 3 gives -23. The content is laid out again because less width can change its height, as
        // with wrapped text.
        view->set_sizeDelta(Vector2{-(m_VerticalBarWidth + m_VerticalScrollbarSpacing), view->get_sizeDelta().y});
        remeasure(true);
    }
    if (m_HorizontalBarResizesView && NeedsHorizontalScroll())
    {
        view->set_sizeDelta(Vector2{view->get_sizeDelta().x, -(m_HorizontalBarHeight + m_HorizontalScrollbarSpacing)});
        remeasure(false);
    }
    // The horizontal bar may have taken the height that made the content fit. Content of 150 by 90
    // in a view of 100 by 100 needs no vertical bar at first, but a horizontal bar of 20 leaves
    // 80, so it does now. A width delta of zero shows that this room has not been taken yet.
    if (m_VerticalBarResizesView && NeedsVerticalScroll() && view->get_sizeDelta().x == 0.0f &&
        view->get_sizeDelta().y < 0.0f)
        view->set_sizeDelta(Vector2{-(m_VerticalBarWidth + m_VerticalScrollbarSpacing), view->get_sizeDelta().y});
}

void ScrollRect::ApplyVertical()
{
    FitScrollbarRects();
    // The bounds are measured without the padding of RefreshBounds, so they hold the content's
    // real size.
    m_ViewBounds = ViewRectBounds();
    m_ContentBounds = MeasureContent();
}

void ScrollRect::FitScrollbarRects()
{
    // Each bar is stretched along its own axis and shortened by the room the other bar takes, so
    // the two do not overlap in the corner. Its placement across that axis is left unchanged.
    if (m_VerticalBarResizesView && Alive(m_HorizontalScrollbar) && Alive(m_HorizontalScrollbarRect))
    {
        RectTransform* bar = m_HorizontalScrollbarRect;
        bar->set_anchorMin(Vector2{0.0f, bar->get_anchorMin().y});
        bar->set_anchorMax(Vector2{1.0f, bar->get_anchorMax().y});
        bar->set_anchoredPosition(Vector2{0.0f, bar->get_anchoredPosition().y});
        const float width = NeedsVerticalScroll() ? -(m_VerticalBarWidth + m_VerticalScrollbarSpacing) : 0.0f;
        bar->set_sizeDelta(Vector2{width, bar->get_sizeDelta().y});
    }
    if (m_HorizontalBarResizesView && Alive(m_VerticalScrollbar) && Alive(m_VerticalScrollbarRect))
    {
        RectTransform* bar = m_VerticalScrollbarRect;
        bar->set_anchorMin(Vector2{bar->get_anchorMin().x, 0.0f});
        bar->set_anchorMax(Vector2{bar->get_anchorMax().x, 1.0f});
        bar->set_anchoredPosition(Vector2{bar->get_anchoredPosition().x, 0.0f});
        // The full height is used as long as no horizontal bar is needed.
        const float height = NeedsHorizontalScroll() ? -(m_HorizontalBarHeight + m_HorizontalScrollbarSpacing) : 0.0f;
        bar->set_sizeDelta(Vector2{bar->get_sizeDelta().x, height});
    }
}

// Settings are registered through StoreField, while state worked out at run time goes through
// plain Field. A new member has to be put in the group that fits it.
void ScrollRect::RegisterClass(Runtime::ClassBuilder<ScrollRect>& builder)
{
    builder.Attribute(Runtime::New<ComponentMenuAttribute>(System::String::NewUtf8("UI/Scroll Rect")));
    internal::StoreField(builder, "m_Content", &ScrollRect::m_Content);
    internal::StoreField(builder, "m_Horizontal", &ScrollRect::m_Horizontal);
    internal::StoreField(builder, "m_Vertical", &ScrollRect::m_Vertical);
    internal::StoreField(builder, "m_Movement", &ScrollRect::m_Movement);
    internal::StoreField(builder, "m_Elasticity", &ScrollRect::m_Elasticity);
    internal::StoreField(builder, "m_Inertia", &ScrollRect::m_Inertia);
    internal::StoreField(builder, "m_DecelerationRate", &ScrollRect::m_DecelerationRate);
    internal::StoreField(builder, "m_ScrollSensitivity", &ScrollRect::m_ScrollSensitivity);
    internal::StoreField(builder, "m_Viewport", &ScrollRect::m_Viewport);
    internal::StoreField(builder, "m_HorizontalScrollbar", &ScrollRect::m_HorizontalScrollbar);
    internal::StoreField(builder, "m_VerticalScrollbar", &ScrollRect::m_VerticalScrollbar);
    internal::StoreField(builder, "m_HorizontalScrollbarMode", &ScrollRect::m_HorizontalScrollbarMode);
    internal::StoreField(builder, "m_VerticalScrollbarMode", &ScrollRect::m_VerticalScrollbarMode);
    internal::StoreField(builder, "m_HorizontalScrollbarSpacing", &ScrollRect::m_HorizontalScrollbarSpacing);
    internal::StoreField(builder, "m_VerticalScrollbarSpacing", &ScrollRect::m_VerticalScrollbarSpacing);
    internal::StoreField(builder, "m_OnValueChanged", &ScrollRect::m_OnValueChanged);
    builder.Field("m_DragStartCursor", &ScrollRect::m_DragStartCursor);
    builder.Field("m_DragStartContentPosition", &ScrollRect::m_DragStartContentPosition);
    builder.Field("m_ViewRect", &ScrollRect::m_ViewRect);
    builder.Field("m_ContentBounds", &ScrollRect::m_ContentBounds);
    builder.Field("m_ViewBounds", &ScrollRect::m_ViewBounds);
    builder.Field("m_Velocity", &ScrollRect::m_Velocity);
    builder.Field("m_Dragging", &ScrollRect::m_Dragging);
    builder.Field("m_ReportedPosition", &ScrollRect::m_ReportedPosition);
    builder.Field("m_ReportedContentBounds", &ScrollRect::m_ReportedContentBounds);
    builder.Field("m_ReportedViewBounds", &ScrollRect::m_ReportedViewBounds);
    builder.Field("m_LayoutDone", &ScrollRect::m_LayoutDone);
    builder.Field("m_HorizontalBarResizesView", &ScrollRect::m_HorizontalBarResizesView);
    builder.Field("m_VerticalBarResizesView", &ScrollRect::m_VerticalBarResizesView);
    builder.Field("m_HorizontalBarHeight", &ScrollRect::m_HorizontalBarHeight);
    builder.Field("m_VerticalBarWidth", &ScrollRect::m_VerticalBarWidth);
    builder.Field("m_RectTransform", &ScrollRect::m_RectTransform);
    builder.Field("m_HorizontalScrollbarRect", &ScrollRect::m_HorizontalScrollbarRect);
    builder.Field("m_VerticalScrollbarRect", &ScrollRect::m_VerticalScrollbarRect);
    builder.Field("m_CornerScratch", &ScrollRect::m_CornerScratch);
    builder.Field("m_FlexibleWidthValue", &ScrollRect::m_FlexibleWidthValue);
    builder.Implements<IInitializePotentialDragHandler>();
    builder.Implements<IBeginDragHandler>();
    builder.Implements<IEndDragHandler>();
    builder.Implements<IDragHandler>();
    builder.Implements<IScrollHandler>();
    builder.Implements<ICanvasRebuildTarget>();
    builder.Implements<ILayoutInput>();
    builder.Implements<ILayoutDriver>();
    builder.Implements<IChildLayoutDriver>();
    const uint16_t hook = Runtime::kMethodFamily | Runtime::kMethodVirtual;
    builder.Method<&ScrollRect::LateUpdate>("LateUpdate", hook);
    // ListenTo looks these two handlers up by exactly these names, so a rename must be made in
    // both places.
    builder.Method<&ScrollRect::OnHorizontalScrollbarValue>("OnHorizontalScrollbarValue");
    builder.Method<&ScrollRect::OnVerticalScrollbarValue>("OnVerticalScrollbarValue");
}
} // namespace NuvraEngine::UI
