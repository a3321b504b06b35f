// GUI's clip groups and scroll views.
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUI.h"
#include "engine/ui/imgui/GUIClip.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUILayoutItem.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "engine/ui/imgui/GUIUtility.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Stack.h"
#include "platform/runtime/Throw.h"

#include <algorithm>

namespace NuvraEngine
{
namespace
{
// Even and not above 2, so IsKeyboardFocusable rejects it and these IDs never become Tab targets.
constexpr int32_t kPassive = 2;
constexpr int32_t kScrollWheelEvent = 6;
// Points scrolled per unit of wheel delta: a delta of 3 moves the content 60 points.
constexpr float kWheelStep = 20.0f;

Event* ScrollEvent()
{
    Event* event = Event::get_current();
    if (event == nullptr)
        Runtime::ThrowNullReference();
    return event;
}

// The three IDs a scrollbar takes when it is not shown.
void SkipScrollbarIDs()
{
    // Control IDs are matched by hint in call order, so a hidden bar still makes its requests;
    // otherwise the controls after it could be matched to different IDs when a bar appears or
    // goes.
    GUIUtility::GetControlID(GUI::sliderHint, kPassive);
    GUIUtility::GetControlID(GUI::repeatButtonHint, kPassive);
    GUIUtility::GetControlID(GUI::repeatButtonHint, kPassive);
}

// lo below lo, else hi above hi; a negative hi gives 0 for negative values.
float ClampScroll(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}
} // namespace

void GUIScrollRecord::RegisterClass(Runtime::ClassBuilder<GUIScrollRecord>&) {}

// Holds the open scroll views, innermost on top. OpenScrollView pushes and CloseScrollView pops,
// so the two must be paired.
System::Collections::Generic::Stack<GUIScrollRecord*>* GUI::scrollViewStack()
{
    if (s_ScrollViews == nullptr)
        s_ScrollViews = Runtime::New<System::Collections::Generic::Stack<GUIScrollRecord*>>();
    return s_ScrollViews;
}

void GUI::OpenClipGroup(Rect position, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckInsideGUIPass();
    StaticInit();
    // Taken before any test of the event or style, so the sequence of IDs does not depend on them.
    const int32_t id = GUIUtility::GetControlID(clipGroupHint, kPassive);
    // A group with neither content nor style draws nothing and leaves the mouse flag alone, but
    // still pushes its clip, so CloseClipGroup is needed either way.
    if (content != GUIContent::get_none() || style != GUIStyle::noStyle())
    {
        Event* event = ScrollEvent();
        if (event->get_type() == Event::kTypeRepaint)
        {
            if (style == nullptr)
                Runtime::ThrowNullReference();
            style->Draw(position, content, id);
        }
        else if (position.Contains(event->get_mousePosition()))
            GUIUtility::set_mouseUsed(true);
    }
    GUIClip::Push(position, Vector2{0, 0}, Vector2{0, 0}, false);
}

void GUI::CloseClipGroup()
{
    GUIUtility::CheckInsideGUIPass();
    GUIClip::Pop();
}

Vector2 GUI::OpenScrollView(Rect position, Vector2 scroll, Rect viewRect, bool alwaysShowHorizontal,
                            bool alwaysShowVertical, GUIStyle* horizontal, GUIStyle* vertical, GUIStyle* background)
{
    GUIUtility::CheckInsideGUIPass();
    StaticInit();
    const int32_t id = GUIUtility::GetControlID(scrollViewHint, kPassive);
    // The record is found by control ID, which lets a scroll made in CloseScrollView reach a later
    // OpenScrollView.
    auto* state = static_cast<GUIScrollRecord*>(
        GUIUtility::GetControlState(Runtime::ClassOf<GUIScrollRecord>()->GetTypeObject(), id));
    // A wheel scroll replaces the caller's position once; after that the caller's value counts
    // again.
    if (state->apply)
    {
        scroll = state->scrollPosition;
        state->apply = false;
    }
    state->position = position;
    state->scrollPosition = scroll;
    state->viewRect = viewRect;
    state->visibleRect = Rect{viewRect.x, viewRect.y, position.width, position.height};
    scrollViewStack()->Push(state);

    Rect clip = position;
    Event* event = ScrollEvent();
    const int32_t type = event->get_type();
    if (type == Event::kTypeLayout)
    {
        // One set for each bar, six requests in all, matching what the other events take. The
        // layout event leaves the scroll position and the clip as they came.
        SkipScrollbarIDs();
        SkipScrollbarIDs();
    }
    else if (type != Event::kTypeUsed)
    {
        const GUIStyle* none = GUIStyle::noStyle();
        bool needsHorizontal = alwaysShowHorizontal || viewRect.width > clip.width;
        // The visible height adds the bar's top margin while the clip loses it.
        auto makeRoomForHorizontal = [&]() {
            const GUIStyleRecord& h = GUILayoutStyleRecord(horizontal);
            state->visibleRect.height = position.height - h.fixedHeight + float(h.margin.top);
            clip.height -= h.fixedHeight + float(h.margin.top);
        };
        if (needsHorizontal)
            makeRoomForHorizontal();
        // Tested against the clip height already reduced by a horizontal bar, so one bar can bring
        // in the other.
        const bool needsVertical = alwaysShowVertical || viewRect.height > clip.height;
        if (needsVertical)
        {
            const GUIStyleRecord& v = GUILayoutStyleRecord(vertical);
            state->visibleRect.width = position.width - v.fixedWidth + float(v.margin.left);
            clip.width -= v.fixedWidth + float(v.margin.left);
            // The vertical bar narrows the clip, so the width is tested again. In a 100 x 100 view
            // with 95 x 200 content and bars of 15 without margins, 95 fits at first, the vertical
            // bar leaves 85, and now the horizontal bar is needed too.
            if (!needsHorizontal && viewRect.width > clip.width)
            {
                makeRoomForHorizontal();
                needsHorizontal = true;
            }
        }
        if (type == Event::kTypeRepaint && background != none)
        {
            if (background == nullptr)
                Runtime::ThrowNullReference();
            background->Draw(position, position.Contains(event->get_mousePosition()), false,
                             needsHorizontal && needsVertical, false);
        }
        if (needsHorizontal && horizontal != none)
        {
            const float height = GUILayoutStyleRecord(horizontal).fixedHeight;
            scroll.x = HScrollbar(Rect{position.x, position.yMax() - height, clip.width, height}, scroll.x,
                                  clip.width, 0.0f, viewRect.width, horizontal);
        }
        else
        {
            SkipScrollbarIDs();
            // With noStyle there is no bar but the view still scrolls, so the position is kept in
            // range: content 300 wide in a 100 wide view allows 0 to 200. With another style no
            // bar means the content fits, and the position returns to 0.
            scroll.x = horizontal == none ? ClampScroll(scroll.x, 0.0f, std::max(viewRect.width - position.width, 0.0f))
                                          : 0.0f;
        }
        if (needsVertical && vertical != none)
        {
            const GUIStyleRecord& v = GUILayoutStyleRecord(vertical);
            // The clip has already given up the bar's width and margin, so the bar ends at the
            // view's right edge: width 100, bar 15 and margin 1 leave a clip of 84 and a bar from
            // 85 to 100.
            scroll.y = VScrollbar(Rect{clip.xMax() + float(v.margin.left), clip.y, v.fixedWidth, clip.height},
                                  scroll.y, clip.height, 0.0f, viewRect.height, vertical);
        }
        else
        {
            SkipScrollbarIDs();
            scroll.y = vertical == none
                           ? ClampScroll(scroll.y, 0.0f, std::max(viewRect.height - position.height, 0.0f))
                           : 0.0f;
        }
    }
    // Moves the content so that the scrolled point sits at the clip's corner: scroll.y 40 with
    // viewRect.y 10 gives an offset of -50, putting content at y 50 at the top.
    GUIClip::Push(clip, Vector2{RoundGUILayout(-scroll.x - viewRect.x), RoundGUILayout(-scroll.y - viewRect.y)},
                  Vector2{0, 0}, false);
    return scroll;
}

void GUI::CloseScrollView(bool handleScrollWheel)
{
    GUIUtility::CheckInsideGUIPass();
    // Read before the pop, since the rest of the method still works on this record.
    GUIScrollRecord* state = scrollViewStack()->Peek();
    // The view's position was given in the coordinates outside this clip, so the clip goes before
    // the mouse is tested against it.
    GUIClip::Pop();
    scrollViewStack()->Pop();
    Event* event = ScrollEvent();
    if (!handleScrollWheel || event->get_type() != kScrollWheelEvent ||
        !state->position.Contains(event->get_mousePosition()))
        return;
    const Vector2 delta = event->get_mouseDelta();
    // With content 300 high and 100 visible the limit is 200: from 190, a delta of 3 gives 250 and
    // is cut to 200.
    state->scrollPosition.x = ClampScroll(state->scrollPosition.x + delta.x * kWheelStep, 0.0f,
                                          state->viewRect.width - state->visibleRect.width);
    state->scrollPosition.y = ClampScroll(state->scrollPosition.y + delta.y * kWheelStep, 0.0f,
                                          state->viewRect.height - state->visibleRect.height);
    // OpenScrollView has already returned this event's position to the caller, so the new one
    // waits in the record for the next opening.
    state->apply = true;
    // Keeps an enclosing scroll view, which closes later, from scrolling on the same wheel event.
    event->Use();
}
} // namespace NuvraEngine
