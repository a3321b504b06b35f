/*
 * Places IMGUI controls without the caller giving rectangles. A control call asks GUILayoutUtility
 * for a rectangle, measured from the same content and style it will draw with, and passes it to
 * the matching GUI control. Rows, columns, scroll views and areas open a layout group that later
 * reservations fall into, so each open call needs its close call. Groups take their settings on
 * the layout event and reuse the results on later events, which is why a script has to make the
 * same calls in the same order on both. Windows defer their body to a bound record that prepares
 * the top-level group before running the script's function.
 */
#include "engine/ui/imgui/GUIAutoLayout.h"

#include "engine/scripting/api/core/Input.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUI.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUILayoutUtility.h"
#include "engine/ui/imgui/GUIScrollItemGroup.h"
#include "engine/ui/imgui/GUISkin.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "engine/ui/imgui/GUIUtility.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <algorithm>

namespace NuvraEngine
{
namespace
{
// Checks the skin before the short forms take a style from it, so a missing skin surfaces as a
// null-reference error raised here.
GUISkin* LayoutSkin()
{
    GUISkin* skin = GUI::get_skin();
    if (skin == nullptr)
        Runtime::ThrowNullReference();
    return skin;
}

// The reserve calls take an array of options, so the spaces wrap their one option in a one-element
// array.
GUISizeOptions* OneOption(GUISizeOption* option)
{
    auto* options = GUISizeOptions::New(1);
    (*options)[0] = option;
    return options;
}

Event* CurrentLayoutEvent()
{
    Event* event = Event::get_current();
    if (event == nullptr)
        Runtime::ThrowNullReference();
    return event;
}

// Shared by rows and columns, which differ in the direction flag and in when they draw. The flag
// is written on every event, not just the layout one, because Space and StretchSpace read it to
// pick their axis.
void OpenLine(GUIContent* content, GUIStyle* style, GUISizeOptions* options, bool vertical)
{
    GUILayoutItemGroup* group = GUILayoutUtility::OpenGroup(style, options);
    group->isVertical = vertical;
    // Styles and contents are compared by pointer, so a separate but blank style still draws. A
    // row draws for either a style or a content, while a column with noStyle draws nothing even
    // when it has a content. The box comes before the children and so lies behind them.
    const bool draw = style != GUIStyle::noStyle() || (!vertical && content != GUIContent::get_none());
    if (draw)
        GUI::Box(group->rect, content, style);
}
} // namespace

// Runs on each event the window receives. The group has to be ready before the function is
// invoked, because the controls inside reserve their space from it.
void GUIAutoLayoutWindow::Run(int32_t windowID)
{
    GUILayoutItemGroup* group = GUILayoutUtility::current()->topLevel;
    Event* event = Event::get_current();
    if (event == nullptr)
        Runtime::ThrowNullReference();
    // The layout event configures the group from the stored values. Any other event rewinds it
    // instead, so that the function's controls get the recorded entries again from the first one.
    if (event->get_type() == Event::kTypeLayout)
    {
        group->resetCoords = true;
        group->rect = m_ScreenRect;
        if (m_Options != nullptr)
            group->ApplySizeOptions(m_Options);
        group->isWindow = true;
        group->windowID = windowID;
        group->SetStyle(m_Style);
    }
    else
        group->RewindCursor();
    // ShowWindowContent stores the function unchecked, so a null one is reported here, when the
    // window runs, and not at the call that passed it.
    if (m_Function == nullptr)
        Runtime::ThrowNullReference();
    m_Function->Invoke(windowID);
}

// Registers no methods: Run is reached through the delegate made in ShowWindowContent, not by
// name.
void GUIAutoLayoutWindow::RegisterClass(Runtime::ClassBuilder<GUIAutoLayoutWindow>&) {}

Rect GUIAutoLayout::ShowWindow(int32_t id, Rect screenRect, System::Delegate* function, System::String* text,
                           GUISizeOptions* options)
{
    return ShowWindowContent(id, screenRect, function, GUIContent::TempText(text), LayoutSkin()->get_window(), options);
}

// Style, options and rectangle go into a new record with the script's function, since a window
// function receives just the ID. The rectangle is used twice: Run gives it to the layout group,
// and GUI::ShowWindow gets it for the window itself. The content is needed only by the latter, so
// the record does not hold it.
Rect GUIAutoLayout::ShowWindowContent(int32_t id, Rect screenRect, System::Delegate* function, GUIContent* content,
                           GUIStyle* style, GUISizeOptions* options)
{
    GUIUtility::CheckInsideGUIPass();
    auto* record = Runtime::New<GUIAutoLayoutWindow>(function, screenRect, options, style);
    // The record is the delegate's target, which is how Run finds the stored values when the
    // window calls it.
    System::Delegate* run =
        System::Delegate::Of<&GUIAutoLayoutWindow::Run>(Runtime::ClassOf<WindowFunction>(), record);
    return GUI::ShowWindow(id, screenRect, run, content, style);
}

// The reservation is an argument and so finishes before the control runs. Measuring and drawing
// share one content and style; passing different ones would give a rectangle that doesn't fit what
// is drawn. The other placing methods work the same way.
void GUIAutoLayout::PlaceLabel(GUIContent* content, GUIStyle* style, GUISizeOptions* options)
{
    GUI::Label(GUILayoutUtility::ReserveRect(content, style, options), content, style);
}

void GUIAutoLayout::PlaceBox(GUIContent* content, GUIStyle* style, GUISizeOptions* options)
{
    GUI::Box(GUILayoutUtility::ReserveRect(content, style, options), content, style);
}

bool GUIAutoLayout::PlaceButton(GUIContent* content, GUIStyle* style, GUISizeOptions* options)
{
    return GUI::Button(GUILayoutUtility::ReserveRect(content, style, options), content, style);
}

// Keeps no state: the caller has to store the returned value and pass it in on the next call, or
// the toggle falls back to its old state.
bool GUIAutoLayout::PlaceToggle(bool value, GUIContent* content, GUIStyle* style, GUISizeOptions* options)
{
    return GUI::Toggle(GUILayoutUtility::ReserveRect(content, style, options), value, content, style);
}

void GUIAutoLayout::Label(System::String* text, GUISizeOptions* options)
{
    PlaceLabel(GUIContent::TempText(text), LayoutSkin()->get_label(), options);
}

void GUIAutoLayout::Label(GUIContent* content, GUISizeOptions* options)
{
    PlaceLabel(content, LayoutSkin()->get_label(), options);
}

void GUIAutoLayout::Label(System::String* text, GUIStyle* style, GUISizeOptions* options)
{
    PlaceLabel(GUIContent::TempText(text), style, options);
}

void GUIAutoLayout::Box(System::String* text, GUIStyle* style, GUISizeOptions* options)
{
    PlaceBox(GUIContent::TempText(text), style, options);
}

void GUIAutoLayout::Box(Texture* image, GUISizeOptions* options)
{
    PlaceBox(GUIContent::TempImage(image), LayoutSkin()->get_box(), options);
}

bool GUIAutoLayout::Button(System::String* text, GUISizeOptions* options)
{
    return PlaceButton(GUIContent::TempText(text), LayoutSkin()->get_button(), options);
}

bool GUIAutoLayout::Button(System::String* text, GUIStyle* style, GUISizeOptions* options)
{
    return PlaceButton(GUIContent::TempText(text), style, options);
}

bool GUIAutoLayout::Toggle(bool value, System::String* text, GUISizeOptions* options)
{
    return PlaceToggle(value, GUIContent::TempText(text), LayoutSkin()->get_toggle(), options);
}

// Gives all entries the size of the largest one and reserves a single rectangle for the whole bar.
// A null or empty array skips the loop, leaving a strip as wide as the style's left margin and
// zero high.
int32_t GUIAutoLayout::Toolbar(int32_t selected, System::ArrayOf<GUIContent*>* contents, GUIStyle* style,
                               GUISizeOptions* options)
{
    GUIStyle *first = nullptr, *middle = nullptr, *last = nullptr;
    GUI::FindSegmentStyles(style, first, middle, last);
    const int32_t n = contents != nullptr ? contents->GetLength() : 0;
    GUIStyle* current = n > 1 ? first : style;
    GUIStyle* next = n > 1 ? middle : style;
    GUIStyle* end = n > 1 ? last : style;
    auto margin = [](GUIStyle* s) { return GUILayoutStyleRecord(s).margin; };
    float margins = float(margin(current).left);
    float width = 0.0f, height = 0.0f;
    for (int32_t i = 0; i < n; ++i)
    {
        if (i == n - 2)
        {
            current = next;
            next = end;
        }
        if (i == n - 1)
            current = end;
        const Vector2 size = current->CalcSize((*contents)[i]);
        width = std::max(width, size.x);
        height = std::max(height, size.y);
        // Neighbouring margins overlap instead of adding up, so a gap is the larger of the two.
        // The outer left margin is counted before the loop and the outer right one at the last
        // entry.
        margins += i == n - 1 ? float(margin(current).right)
                              : float(std::max(margin(current).right, margin(next).left));
    }
    // With three entries, the widest 50 wide, and margins of 4 on every side, the margins sum to 4
    // + 4 + 4 + 4 = 16 and the total is 3 * 50 + 16 = 166. Minimum and maximum are equal, so the
    // measured size leaves no range of its own.
    const float total = float(n) * width + margins;
    const Rect rect = GUILayoutUtility::ReserveSizedRect(total, total, height, height, style, options);
    return GUI::Toolbar(rect, selected, contents, style);
}

// A slider has no text to measure, so a short sample string in the slider style provides its
// default size; options can change it. The thumb style plays no part in measuring.
float GUIAutoLayout::HSlider(float value, float leftValue, float rightValue, GUISizeOptions* options)
{
    GUISkin* skin = LayoutSkin();
    GUIStyle* slider = skin->GetBuiltinStyle(GUISkin::kHorizontalSlider);
    GUIStyle* thumb = skin->GetBuiltinStyle(GUISkin::kHorizontalSliderThumb);
    const Rect rect = GUILayoutUtility::ReserveRect(GUIContent::TempText(System::String::NewUtf8("mmmm")), slider, options);
    return GUI::HorizontalSlider(rect, value, leftValue, rightValue, slider, thumb);
}

System::String* GUIAutoLayout::TextField(System::String* text, GUISizeOptions* options)
{
    return PlaceTextField(text, -1, false, LayoutSkin()->GetBuiltinStyle(GUISkin::kTextField), options);
}

System::String* GUIAutoLayout::TextField(System::String* text, GUIStyle* style, GUISizeOptions* options)
{
    return PlaceTextField(text, -1, false, style, options);
}

// Differs from TextField in the multiline flag alone.
System::String* GUIAutoLayout::TextArea(System::String* text, GUIStyle* style, GUISizeOptions* options)
{
    return PlaceTextField(text, -1, true, style, options);
}

// Common path of text fields and areas. The edit is made on the content object, so the result is
// read back from it after the core call.
System::String* GUIAutoLayout::PlaceTextField(System::String* text, int32_t maxLength, bool multiline,
                                              GUIStyle* style, GUISizeOptions* options)
{
    // The ID comes first because the focus test, and through it the measured text, depends on it.
    const int32_t id = GUIUtility::GetControlID(1);
    const bool focused = GUIUtility::get_keyboardControl() == id;
    GUIContent* content = GUIContent::TempText(focused ? System::String::Concat(text, Input::get_compositionString()) : text);
    const Rect rect = GUILayoutUtility::ReserveRect(content, style, options);
    // The composition counts for measuring only. With text "ab" and composition "c" the rectangle
    // fits "abc", but the field must edit "ab", or the unfinished input would end up in the
    // returned text.
    if (focused)
        content = GUIContent::TempText(text);
    GUI::TextFieldCore(rect, id, content, multiline, maxLength, style);
    return content->get_text();
}

// The gap runs along the current group's direction and is zero across it, so it never widens a
// column or heightens a row. Space(10) in a column reserves 0 by 10 with a fixed height of 10; in
// a row it reserves 10 by 0 with a fixed width of 10.
void GUIAutoLayout::Space(float pixels)
{
    GUIUtility::CheckInsideGUIPass();
    if (GUILayoutUtility::current()->topLevel->isVertical)
        GUILayoutUtility::ReserveSizedRect(0, 0, pixels, pixels, GUILayoutUtility::spacerStyle(), OneOption(FixedHeight(pixels)));
    else
        GUILayoutUtility::ReserveSizedRect(pixels, pixels, 0, 0, GUILayoutUtility::spacerStyle(), OneOption(FixedWidth(pixels)));
}

void GUIAutoLayout::StretchSpace()
{
    GUIUtility::CheckInsideGUIPass();
    const bool vertical = GUILayoutUtility::current()->topLevel->isVertical;
    // The gap has no size of its own and lives from its stretch value, which at 10000 is far above
    // the 1 that StretchWidth(true) carries. The cast keeps it an integer like the other stretch
    // values; sizes are floats.
    GUISizeOption* option = Runtime::New<GUISizeOption>(int32_t(vertical ? kGUIStretchHeight : kGUIStretchWidth),
                                                       int32_t(10000));
    GUILayoutUtility::ReserveSizedRect(0, 0, 0, 0, GUILayoutUtility::spacerStyle(), OneOption(option));
}

// No content and noStyle make OpenLine skip the box, so this form only groups.
void GUIAutoLayout::OpenRow(GUISizeOptions* options)
{
    OpenRow(GUIContent::get_none(), GUIStyle::noStyle(), options);
}

void GUIAutoLayout::OpenRow(GUIContent* content, GUIStyle* style, GUISizeOptions* options)
{
    OpenLine(content, style, options, false);
}

// CheckGroupEnd receives this call's own name and runs before the group is closed.
void GUIAutoLayout::CloseRow()
{
    GUILayoutUtility::CheckGroupEnd(System::String::NewUtf8("CloseRow"));
    GUILayoutUtility::CloseGroup();
}

void GUIAutoLayout::OpenColumn(GUISizeOptions* options)
{
    OpenColumn(GUIContent::get_none(), GUIStyle::noStyle(), options);
}

void GUIAutoLayout::OpenColumn(GUIContent* content, GUIStyle* style, GUISizeOptions* options)
{
    OpenLine(content, style, options, true);
}

void GUIAutoLayout::CloseColumn()
{
    GUILayoutUtility::CheckGroupEnd(System::String::NewUtf8("CloseColumn"));
    GUILayoutUtility::CloseGroup();
}

Vector2 GUIAutoLayout::OpenScrollView(Vector2 scrollPosition, GUISizeOptions* options)
{
    GUISkin* skin = LayoutSkin();
    return OpenScrollView(scrollPosition, false, false, skin->GetBuiltinStyle(GUISkin::kHorizontalScrollbar),
                          skin->GetBuiltinStyle(GUISkin::kVerticalScrollbar),
                          skin->GetBuiltinStyle(GUISkin::kScrollView), options);
}

// The group's rectangle is the viewport, and its client size is the extent of the contents. A 200
// by 100 group with a client size of 200 by 300 passes a content rectangle of (0, 0, 200, 300).
Vector2 GUIAutoLayout::OpenScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                      GUIStyle* horizontalScrollbar, GUIStyle* verticalScrollbar,
                                      GUIStyle* background, GUISizeOptions* options)
{
    GUIUtility::CheckInsideGUIPass();
    // The options are left out here and applied below. The cast relies on the group class named in
    // this call.
    auto* group = static_cast<GUIScrollItemGroup*>(
        GUILayoutUtility::OpenGroup(background, nullptr, Runtime::ClassOf<GUIScrollItemGroup>()));
    if (CurrentLayoutEvent()->get_type() == Event::kTypeLayout)
    {
        group->horizontalScrollbar = horizontalScrollbar;
        group->verticalScrollbar = verticalScrollbar;
        group->resetCoords = true;
        group->isVertical = true;
        group->stretchWidth = 1;
        group->stretchHeight = 1;
        group->needsVerticalScrollbar = alwaysShowVertical;
        group->needsHorizontalScrollbar = alwaysShowHorizontal;
        // Applied after the stretch defaults, so the caller's options have the last word on the
        // group's size.
        group->ApplySizeOptions(options);
    }
    return GUI::OpenScrollView(group->rect, scrollPosition, Rect{0, 0, group->clientWidth, group->clientHeight},
                               alwaysShowHorizontal, alwaysShowVertical, horizontalScrollbar, verticalScrollbar,
                               background);
}

// Ends both things OpenScrollView began, the layout group and the GUI scroll view; dropping either
// call would leave one of them open.
void GUIAutoLayout::CloseScrollView(bool handleScrollWheel)
{
    GUILayoutUtility::CheckGroupEnd(System::String::NewUtf8("CloseScrollView"));
    GUILayoutUtility::CloseGroup();
    GUI::CloseScrollView(handleScrollWheel);
}

void GUIAutoLayout::OpenArea(Rect screenRect)
{
    OpenArea(screenRect, GUIContent::get_none(), GUIStyle::noStyle());
}

// The group is set up on the layout event, but the clip group is opened on every event, from the
// rectangle the group holds by then.
void GUIAutoLayout::OpenArea(Rect screenRect, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckInsideGUIPass();
    GUILayoutItemGroup* group = GUILayoutUtility::OpenArea(style, Runtime::ClassOf<GUILayoutItemGroup>());
    if (CurrentLayoutEvent()->get_type() == Event::kTypeLayout)
    {
        group->resetCoords = true;
        // Equal minimum and maximum pin the area to the requested size whatever its contents need.
        group->minWidth = group->maxWidth = screenRect.width;
        group->minHeight = group->maxHeight = screenRect.height;
        // Moves the top left corner while the right and bottom edges stay. With edges at 300 and
        // 200 and a screen rectangle at (10, 20), the result is (10, 20, 290, 180); the requested
        // size is held by the limits above, not by this rectangle.
        const float right = group->rect.xMax(), bottom = group->rect.yMax();
        group->rect = Rect{screenRect.x, screenRect.y, right - screenRect.x, bottom - screenRect.y};
    }
    GUI::OpenClipGroup(group->rect, content, style);
}

void GUIAutoLayout::CloseArea()
{
    GUIUtility::CheckInsideGUIPass();
    // The type is read afresh here, so an event that a control inside the area has used since
    // OpenArea takes this exit, and neither group is closed by this call.
    if (CurrentLayoutEvent()->get_type() == Event::kTypeUsed)
        return;
    GUILayoutUtility::CloseGroup();
    GUI::CloseClipGroup();
}

// A size option pairs a kind with a value. The size makers pass a float, the stretch makers an
// integer.
GUISizeOption* GUIAutoLayout::FixedWidth(float width) { return Runtime::New<GUISizeOption>(int32_t(kGUIFixedWidth), width); }
GUISizeOption* GUIAutoLayout::FixedHeight(float height) { return Runtime::New<GUISizeOption>(int32_t(kGUIFixedHeight), height); }
GUISizeOption* GUIAutoLayout::MinWidth(float width) { return Runtime::New<GUISizeOption>(int32_t(kGUIMinWidth), width); }
GUISizeOption* GUIAutoLayout::MaxWidth(float width) { return Runtime::New<GUISizeOption>(int32_t(kGUIMaxWidth), width); }
GUISizeOption* GUIAutoLayout::MinHeight(float height) { return Runtime::New<GUISizeOption>(int32_t(kGUIMinHeight), height); }
// False yields an explicit 0, which states that the width must not stretch, unlike leaving the
// option out.
GUISizeOption* GUIAutoLayout::StretchWidth(bool expand)
{
    return Runtime::New<GUISizeOption>(int32_t(kGUIStretchWidth), int32_t(expand ? 1 : 0));
}
GUISizeOption* GUIAutoLayout::StretchHeight(bool expand)
{
    return Runtime::New<GUISizeOption>(int32_t(kGUIStretchHeight), int32_t(expand ? 1 : 0));
}

// The strings are the names the methods are registered under, so they have to stay when a C++
// method is renamed. Each method listed has a single overload; an overloaded one such as Label
// could not be named by its address alone.
void GUIAutoLayout::RegisterClass(Runtime::ClassBuilder<GUIAutoLayout>& builder)
{
    builder.Method<&GUIAutoLayout::Space>("Space");
    builder.Method<&GUIAutoLayout::StretchSpace>("StretchSpace");
    builder.Method<&GUIAutoLayout::CloseRow>("CloseRow");
    builder.Method<&GUIAutoLayout::CloseColumn>("CloseColumn");
    builder.Method<&GUIAutoLayout::FixedWidth>("FixedWidth");
    builder.Method<&GUIAutoLayout::FixedHeight>("FixedHeight");
}
} // namespace NuvraEngine
