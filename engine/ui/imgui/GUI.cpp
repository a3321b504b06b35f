/*
 * Runs the immediate-mode GUI's controls: a call gets the control's rectangle and present value,
 * looks at the current event, and draws, claims the input or returns a new value. Labels, plain
 * buttons, toggles and windows pass this work to the native side through internal calls, while
 * grids, repeat buttons, scrollbars and text fields work it out here. State that must outlive one
 * call sits outside the control: a press is held as the hot control, a text editor is looked up by
 * control id, and static fields hold the skin, the scrollbar being stepped and the field using the
 * on-screen keyboard. A caller has to pass the returned value back in on the next event, or the
 * change is lost.
 */
#include "engine/ui/imgui/GUI.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/Input.h"
#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUIAutoLayout.h"
#include "engine/ui/imgui/GUIClip.h"
#include "engine/ui/imgui/GUILayoutUtility.h"
#include "engine/ui/imgui/GUISliderHandler.h"
#include "engine/ui/imgui/TextFieldEditor.h"
#include "engine/scripting/api/core/TouchScreenKeyboard.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUISettings.h"
#include "engine/ui/imgui/GUISkin.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "engine/ui/imgui/GUIUtility.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace NuvraEngine
{
namespace
{
// In this table the C++ signature has to agree with the one spelled in the text: a parameter
// marked & there is passed as a pointer, a System.Boolean as int32_t, and the System.IntPtr of a
// style is the address of its native record, not the GUIStyle object.
InternalCall<void(System::String*)> s_SetTooltip{"NuvraEngine.GUI::Internal_SetTooltip(System.String)"};
InternalCall<void(Rect*, GUIContent*, void*)> s_DoLabel{
    "NuvraEngine.GUI::INTERNAL_CALL_DoLabel(NuvraEngine.Rect&,NuvraEngine.GUIContent,System.IntPtr)"};
InternalCall<Material*()> s_GetBlendMaterial{"NuvraEngine.GUI::get_blendMaterial()"};
InternalCall<Material*()> s_GetBlitMaterial{"NuvraEngine.GUI::get_blitMaterial()"};
InternalCall<void(Color*)> s_GetColor{"NuvraEngine.GUI::INTERNAL_get_color(NuvraEngine.Color&)"};
InternalCall<void(Color*)> s_SetContentColor{"NuvraEngine.GUI::INTERNAL_set_contentColor(NuvraEngine.Color&)"};
InternalCall<void(int32_t)> s_SetChanged{"NuvraEngine.GUI::set_changed(System.Boolean)"};
InternalCall<int32_t()> s_GetEnabled{"NuvraEngine.GUI::get_enabled()"};
InternalCall<int32_t()> s_GetChanged{"NuvraEngine.GUI::get_changed()"};
InternalCall<void(int32_t)> s_SetEnabled{"NuvraEngine.GUI::set_enabled(System.Boolean)"};
InternalCall<int32_t(Rect*, GUIContent*, void*)> s_DoButton{
    "NuvraEngine.GUI::INTERNAL_CALL_DoButton(NuvraEngine.Rect&,NuvraEngine.GUIContent,System.IntPtr)"};
InternalCall<int32_t(Rect*, int32_t, int32_t, GUIContent*, void*)> s_DoToggle{
    "NuvraEngine.GUI::INTERNAL_CALL_DoToggle(NuvraEngine.Rect&,System.Int32,System.Boolean,NuvraEngine.GUIContent,System.IntPtr)"};
InternalCall<Rect(int32_t, Rect*, System::Delegate*, GUIContent*, GUIStyle*, GUISkin*, int32_t)> s_DoWindow{
    "NuvraEngine.GUI::INTERNAL_CALL_DoWindow(System.Int32,NuvraEngine.Rect&,NuvraEngine.GUI/WindowFunction,"
    "NuvraEngine.GUIContent,NuvraEngine.GUIStyle,NuvraEngine.GUISkin,System.Boolean)"};
InternalCall<Rect(int32_t, Rect*, System::Delegate*, GUIContent*, GUIStyle*, GUISkin*)> s_DoModalWindow{
    "NuvraEngine.GUI::INTERNAL_CALL_DoModalWindow(System.Int32,NuvraEngine.Rect&,NuvraEngine.GUI/WindowFunction,"
    "NuvraEngine.GUIContent,NuvraEngine.GUIStyle,NuvraEngine.GUISkin)"};
InternalCall<void()> s_RepaintWindow{"NuvraEngine.GUI::InternalRepaintEditorWindow()"};
InternalCall<void(InternalDrawTextureArguments*)> s_DrawTexture{
    "NuvraEngine.Graphics::DrawTexture(NuvraEngine.InternalDrawTextureArguments&)"};

// Set by the first StaticInit, so that later calls don't reset the step size, the repeat timer or
// the touch field.
bool gStaticsReady = false;

// The hint is the hash of the name. StaticInit stores the results, so a control does not create
// and hash a string each time it is called.
int32_t HintOf(const char* name)
{
    return System::String::NewUtf8(name)->GetHashCode();
}

// Checks only the wrapper object. Callers that read m_Ptr from the result pass that address on as
// it is.
GUIStyle* RequireStyle(GUIStyle* style)
{
    if (style == nullptr)
        Runtime::ThrowNullReference();
    return style;
}

// Goes through get_skin, so it makes the same GUI pass check, and turns a missing skin into a
// NullReferenceException before a style is asked of it.
GUISkin* RequireSkin()
{
    GUISkin* skin = GUI::get_skin();
    if (skin == nullptr)
        Runtime::ThrowNullReference();
    return skin;
}
} // namespace

// How far one press of a scrollbar's end button moves the value, in the units of that value.
float GUI::scrollStepSize = 10.0f;
// Id of the scrollbar whose end button is held down, 0 when none is. ScrollStepButton compares it
// with its own scrollbar to tell a new press from a held one.
int32_t GUI::scrollControlId = 0;
// Id of the text field that last opened the on-screen keyboard, -1 before any has.
int32_t GUI::touchTextFieldId = -1;
int32_t GUI::boxHint = 0;
int32_t GUI::repeatButtonHint = 0;
int32_t GUI::toggleHint = 0;
int32_t GUI::buttonGridHint = 0;
int32_t GUI::sliderHint = 0;
int32_t GUI::clipGroupHint = 0;
int32_t GUI::scrollViewHint = 0;

// Runs its body once. The methods that read the box, repeat button, toggle, grid or slider hint
// call this first, because those hints are 0 until it has run.
void GUI::StaticInit()
{
    if (gStaticsReady)
        return;
    gStaticsReady = true;
    scrollStepSize = 10.0f;
    touchTextFieldId = -1;
    boxHint = HintOf("Box");
    repeatButtonHint = HintOf("repeatButton");
    toggleHint = HintOf("Toggle");
    buttonGridHint = HintOf("ButtonGrid");
    sliderHint = HintOf("Slider");
    clipGroupHint = HintOf("GUIClip");
    scrollViewHint = HintOf("scrollView");
    scrollRepeatTime = EngineClock::NowMilliseconds();
    // TextField and PasswordField share this hint.
    s_TouchTextFieldHint = HintOf("TextField");
}

GUISkin* GUI::get_skin()
{
    GUIUtility::CheckInsideGUIPass();
    return s_Skin;
}

void GUI::set_skin(GUISkin* value)
{
    GUIUtility::CheckInsideGUIPass();
    SetSkinCore(value);
}

// Installs a skin without the GUI pass check that set_skin makes; CallWindowDelegate uses it to
// swap skins around a window's function.
void GUI::SetSkinCore(GUISkin* skin)
{
    // The object's own conversion decides whether there is a skin, not a plain null test. The
    // default skin takes the place of one that fails it, and since that may be null too, the
    // pointer is tested again before Activate.
    if (!NuvraEngine::Object::op_Implicit(skin))
        skin = GUIUtility::GetDefaultSkin();
    s_Skin = skin;
    if (skin != nullptr)
        skin->Activate();
}

Color GUI::get_color()
{
    Color color{};
    s_GetColor(&color);
    return color;
}

void GUI::set_contentColor(Color value)
{
    s_SetContentColor(&value);
}

void GUI::set_changed(bool value)
{
    s_SetChanged(value ? 1 : 0);
}

bool GUI::get_enabled()
{
    return s_GetEnabled() != 0;
}

bool GUI::get_changed()
{
    return s_GetChanged() != 0;
}

void GUI::set_enabled(bool value)
{
    s_SetEnabled(value ? 1 : 0);
}

void GUI::set_tooltip(System::String* value)
{
    s_SetTooltip(value);
}

Material* GUI::get_blendMaterial()
{
    return s_GetBlendMaterial();
}

Material* GUI::get_blitMaterial()
{
    return s_GetBlitMaterial();
}

void GUI::Label(Rect position, System::String* text)
{
    Label(position, GUIContent::TempText(text), RequireSkin()->get_label());
}

void GUI::Label(Rect position, System::String* text, GUIStyle* style)
{
    Label(position, GUIContent::TempText(text), style);
}

void GUI::Label(Rect position, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckInsideGUIPass();
    // The address is that of this method's own copy of the rectangle, so the caller's is not
    // touched.
    s_DoLabel(&position, content, RequireStyle(style)->m_Ptr);
}

void GUI::Box(Rect position, System::String* text)
{
    Box(position, GUIContent::TempText(text), RequireSkin()->get_box());
}

void GUI::Box(Rect position, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckInsideGUIPass();
    StaticInit();
    // The id is requested before the event is looked at, so a box asks for one id on each event
    // and not just on repaint. Moving this into the test would make the number of requested ids
    // depend on the event type.
    const int32_t id = GUIUtility::GetControlID(boxHint, 2);
    // Only repaint (7) draws. The style is checked inside the branch, so a null style raises its
    // exception on repaint alone.
    if (Event::get_current() != nullptr && Event::get_current()->get_type() == 7)
        RequireStyle(style)->Draw(position, content, id);
}

// Works out where on screen to draw and which part of the texture to use, in 0 to 1 texture
// coordinates. Both start as the whole rectangle and the whole texture, and a scale mode changes
// just one of them. An unknown mode returns false, and DrawTexture then draws nothing.
bool GUI::CalculateScaledTextureRects(Rect position, int32_t scaleMode, float imageAspect, Rect& screen, Rect& source)
{
    const float rectAspect = position.width / position.height;
    screen = position;
    source = Rect{0.0f, 0.0f, 1.0f, 1.0f};
    switch (scaleMode)
    {
    case kStretchToFill: return true;
    case kScaleAndCrop:
        // Cropping keeps the screen rectangle and narrows the source around its centre. For a 200
        // by 100 rectangle (aspect 2) and a square image (aspect 1), h is 1 / 2 = 0.5 and the
        // source is {0, 0.25, 1, 0.5}: full width, middle half of the height.
        if (rectAspect > imageAspect)
        {
            const float h = imageAspect / rectAspect;
            source = Rect{0.0f, (1.0f - h) * 0.5f, 1.0f, h};
        }
        else
        {
            const float w = rectAspect / imageAspect;
            source = Rect{0.5f - w * 0.5f, 0.0f, w, 1.0f};
        }
        return true;
    case kScaleToFit:
        // Fitting keeps the whole source and shrinks the screen rectangle around its centre. With
        // the same 200 by 100 rectangle and square image, s is 0.5, so the image is 100 wide and
        // starts 50 to the right of position.x.
        if (rectAspect > imageAspect)
        {
            const float s = imageAspect / rectAspect;
            screen = Rect{position.x + (1.0f - s) * position.width * 0.5f, position.y, s * position.width, position.height};
        }
        else
        {
            const float s = rectAspect / imageAspect;
            screen = Rect{position.x, position.y + (1.0f - s) * position.height * 0.5f, position.width, s * position.height};
        }
        return true;
    default: return false;
    }
}

void GUI::DrawTexture(Rect position, Texture* image, int32_t scaleMode, bool alphaBlend, float imageAspect)
{
    GUIUtility::CheckInsideGUIPass();
    Event* current = Event::get_current();
    // Leaves before the texture is checked, so a null texture gives one warning for each repaint
    // and none for other events.
    if (current == nullptr || current->get_type() != 7)
        return;
    if (!NuvraEngine::Object::op_Implicit(image))
    {
        Debug::LogWarning(System::String::NewUtf8("null texture passed to GUI.DrawTexture"));
        return;
    }
    // An aspect of 0 means that the caller wants the texture's own. The casts matter: as integers,
    // 100 / 200 would give 0.
    if (imageAspect == 0.0f)
        imageAspect = float(image->get_width()) / float(image->get_height());
    InternalDrawTextureArguments arguments{};
    if (!CalculateScaledTextureRects(position, scaleMode, imageAspect, arguments.screenRect, arguments.sourceRect))
        return;
    arguments.texture = image;
    arguments.color = Color32::FromColor(get_color());
    // The blend material takes account of alpha and the blit material is used when alphaBlend is
    // off; the tint from get_color goes along in both cases.
    arguments.mat = alphaBlend ? get_blendMaterial() : get_blitMaterial();
    s_DrawTexture(&arguments);
}

namespace
{
// For code that can't work without an event: raises NullReferenceException where
// Event::get_current would return null.
Event* CurrentEvent()
{
    Event* event = Event::get_current();
    if (event == nullptr)
        Runtime::ThrowNullReference();
    return event;
}

// Reads the margin directly from the style's native record, without an internal call. The
// reference points into that record, so it must not be kept longer than the style.
const RectOffsetRecord& MarginOf(GUIStyle* style)
{
    if (style == nullptr || style->m_Ptr == nullptr)
        Runtime::ThrowNullReference();
    return static_cast<const GUIStyleRecord*>(style->m_Ptr)->margin;
}

const GUIStyleRecord& RecordOf(GUIStyle* style)
{
    if (style == nullptr || style->m_Ptr == nullptr)
        Runtime::ThrowNullReference();
    return *static_cast<const GUIStyleRecord*>(style->m_Ptr);
}

// Returns null when there is no skin or no such style, which lets FindSegmentStyles fall back to
// another style instead of failing.
GUIStyle* SkinStyleNamed(System::String* name)
{
    GUISkin* skin = GUI::get_skin();
    return skin != nullptr ? skin->TryStyleByName(name) : nullptr;
}
} // namespace

bool GUI::Button(Rect position, System::String* text)
{
    GUIUtility::CheckInsideGUIPass();
    return Button(position, GUIContent::TempText(text), RequireSkin()->get_button());
}

bool GUI::Button(Rect position, GUIContent* content)
{
    GUIUtility::CheckInsideGUIPass();
    return Button(position, content, RequireSkin()->get_button());
}

bool GUI::Button(Rect position, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckInsideGUIPass();
    return s_DoButton(&position, content, RequireStyle(style)->m_Ptr) != 0;
}

// Reports true over and over while held. The press only claims the hot control and returns false;
// after that each repaint with the mouse still inside returns true, and so does a release inside.
// A caller that acts on the result therefore acts during repaint events as well.
bool GUI::RepeatButton(Rect position, GUIContent* content, GUIStyle* style, int32_t focusType)
{
    GUIUtility::CheckInsideGUIPass();
    StaticInit();
    const int32_t id = GUIUtility::GetControlID(repeatButtonHint, focusType);
    Event* event = CurrentEvent();
    const bool inside = position.Contains(event->get_mousePosition());
    switch (event->GetTypeForControl(id))
    {
    case Event::kTypeMouseDown:
        if (inside)
        {
            GUIUtility::set_hotControl(id);
            event->Use();
        }
        return false;
    case Event::kTypeMouseUp:
        // Only the button that took the press may end it. The hot control is released even if the
        // mouse has left the rectangle, but the result is then false.
        if (GUIUtility::get_hotControl() != id)
            return false;
        GUIUtility::set_hotControl(0);
        event->Use();
        return inside;
    case Event::kTypeRepaint:
        RequireStyle(style)->Draw(position, content, id);
        return id == GUIUtility::get_hotControl() && inside;
    default: return false;
    }
}

bool GUI::Toggle(Rect position, bool value, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckInsideGUIPass();
    StaticInit();
    const int32_t id = GUIUtility::GetControlID(toggleHint, 0);
    return s_DoToggle(&position, id, value ? 1 : 0, content, RequireStyle(style)->m_Ptr) != 0;
}

// Finds the styles for the ends and the middle of a button row by adding a suffix to the base
// style's name: a style named "tab" leads to "tabmid", "tableft" and "tabright". `style` is a
// reference, so a null passed by the caller is replaced by the skin's button style for the caller
// too.
void GUI::FindSegmentStyles(GUIStyle*& style, GUIStyle*& first, GUIStyle*& middle, GUIStyle*& last)
{
    if (style == nullptr)
        style = RequireSkin()->get_button();
    System::String* base = style->get_name();
    middle = SkinStyleNamed(System::String::Concat(base, System::String::NewUtf8("mid")));
    // The middle has to be settled first, because both ends fall back to it and it falls back to
    // the base style.
    if (middle == nullptr)
        middle = style;
    first = SkinStyleNamed(System::String::Concat(base, System::String::NewUtf8("left")));
    if (first == nullptr)
        first = middle;
    last = SkinStyleNamed(System::String::Concat(base, System::String::NewUtf8("right")));
    if (last == nullptr)
        last = middle;
}

int32_t GUI::Toolbar(Rect position, int32_t selected, System::ArrayOf<GUIContent*>* contents, GUIStyle* style)
{
    GUIUtility::CheckInsideGUIPass();
    GUIStyle *first = nullptr, *middle = nullptr, *last = nullptr;
    FindSegmentStyles(style, first, middle, last);
    // A null array raises an exception here, since its length is needed as the column count.
    // SelectionGrid has its own count and lets ButtonGrid treat null as an empty grid.
    if (contents == nullptr)
        Runtime::ThrowNullReference();
    return ButtonGrid(position, selected, contents, contents->GetLength(), style, first, middle, last);
}

int32_t GUI::SelectionGrid(Rect position, int32_t selected, System::ArrayOf<GUIContent*>* contents, int32_t xCount,
                           GUIStyle* style)
{
    GUIUtility::CheckInsideGUIPass();
    if (style == nullptr)
        style = RequireSkin()->get_button();
    return ButtonGrid(position, selected, contents, xCount, style, style, style, style);
}

// Adds up the gaps between the buttons of one row. A gap is the larger of the two margins that
// meet in it, not their sum.
int32_t GUI::TotalHorizontalSpacing(int32_t xCount, GUIStyle* first, GUIStyle* middle, GUIStyle* last)
{
    if (xCount < 2)
        return 0;
    if (xCount == 2)
        return std::max(MarginOf(first).right, MarginOf(last).left);
    const RectOffsetRecord& m = MarginOf(middle);
    // A row of n buttons has n - 1 gaps: n - 3 between middle buttons and one at each end. With
    // four columns, first.right 4, middle margins 2 and 3, and last.left 5, this is 3 * 1 + max(4,
    // 2) + max(3, 5) = 12.
    return std::max(m.left, m.right) * (xCount - 3) + std::max(MarginOf(first).right, m.left) +
           std::max(m.right, MarginOf(last).left);
}

// Lays the buttons out row by row from the top left corner of `position`; the size of `position`
// is not used, since width and height come in ready-made. The result is a new array with one
// rectangle for each item, in item order.
System::ArrayOf<Rect>* GUI::ButtonRects(Rect position, int32_t count, int32_t xCount, float width, float height,
                                        GUIStyle* style, GUIStyle* first, GUIStyle* middle, GUIStyle* last,
                                        bool addBorders)
{
    auto* rects = System::ArrayOf<Rect>::New(count);
    float x = position.x, y = position.y;
    int32_t column = 0;
    // A lone button is measured with the plain style, in line with ButtonGrid, which also draws it
    // with that style.
    GUIStyle* fixedStyle = count < 2 ? style : first;
    const RectOffsetRecord& fixedMargin = MarginOf(fixedStyle);
    const RectOffsetRecord& styleMargin = MarginOf(style);
    for (int32_t j = 0; j < count; ++j)
    {
        Rect r{x, y, width, height};
        if (addBorders)
            r = Rect{r.x - float(fixedMargin.left), r.y - float(fixedMargin.top),
                     r.width + float(fixedMargin.left + fixedMargin.right),
                     r.height + float(fixedMargin.top + fixedMargin.bottom)};
        // Both edges are rounded and the width is taken from them, so neighbours without a margin
        // meet exactly. With x 10.4 and width 33.3 the edges 10.4 and 43.7 become 10 and 44,
        // giving width 34, and the next button starts at 44. Rounding the width itself would give
        // 33 and leave a gap. `x` stays unrounded, so errors don't add up along the row.
        const float left = std::nearbyint(r.x);
        r.width = std::nearbyint(r.x + r.width) - left;
        r.x = left;
        (*rects)[j] = r;
        GUIStyle* next = j == count - 2 ? last : middle;
        const float gap = float(std::max(fixedMargin.right, MarginOf(next).left));
        // A full row moves y down by the height plus the larger of the style's top and bottom
        // margins, and starts again at the left edge. The gap worked out above is then not used.
        if (++column < xCount)
            x += width + gap;
        else
        {
            y += height + float(std::max(styleMargin.top, styleMargin.bottom));
            x = position.x;
            column = 0;
        }
    }
    return rects;
}

// Index of the button under the point, the lowest one if several contain it, or -1. With
// nearestAllowed, a point in a gap or outside the grid goes to the closest button instead.
int32_t GUI::ButtonAtPoint(System::ArrayOf<Rect>* rects, Vector2 point, bool nearestAllowed)
{
    const int32_t count = rects != nullptr ? rects->GetLength() : 0;
    for (int32_t i = 0; i < count; ++i)
        if ((*rects)[i].Contains(point))
            return i;
    if (!nearestAllowed || count == 0)
        return -1;
    // Distances are compared squared, so this limit is a reach of about 3162 units; a button
    // farther away is not picked and the result stays -1.
    float best = 10000000.0f;
    int32_t index = -1;
    for (int32_t i = 0; i < count; ++i)
    {
        const Rect& r = (*rects)[i];
        // Clamping the point to the rectangle gives its closest spot. For the point (12, 5) and 10
        // by 10 buttons at x 0 and x 16, the squared distances are 4 and 16, so the first wins. On
        // a tie the lower index stays, as the test is strictly less.
        const float cx = std::clamp(point.x, r.x, r.x + r.width), cy = std::clamp(point.y, r.y, r.y + r.height);
        const float d = (point.x - cx) * (point.x - cx) + (point.y - cy) * (point.y - cy);
        if (d < best)
        {
            best = d;
            index = i;
        }
    }
    return index;
}

// The common body of Toolbar and SelectionGrid. It returns the index that is selected after this
// event, which differs from `selected` only when a press that began on this grid is released. An
// empty grid or a column count below 1 returns before an id is requested.
int32_t GUI::ButtonGrid(Rect position, int32_t selected, System::ArrayOf<GUIContent*>* contents, int32_t xCount,
                        GUIStyle* style, GUIStyle* first, GUIStyle* middle, GUIStyle* last)
{
    GUIUtility::CheckInsideGUIPass();
    StaticInit();
    const int32_t count = contents != nullptr ? contents->GetLength() : 0;
    if (count == 0)
        return selected;
    if (xCount <= 0)
    {
        Debug::LogWarning(System::String::NewUtf8("You are trying to create a SelectionGrid with zero or less elements "
                                                  "to be displayed in the horizontal direction. Set xCount to a "
                                                  "positive value."));
        return selected;
    }
    const int32_t id = GUIUtility::GetControlID(buttonGridHint, 0);
    // Rounds up, so a part-filled row counts: 7 items in 3 columns give 2 + 1 = 3 rows.
    const int32_t rows = count / xCount + (count % xCount != 0 ? 1 : 0);
    const float gapH = float(TotalHorizontalSpacing(xCount, first, middle, last));
    const RectOffsetRecord& margin = MarginOf(style);
    const float gapV = float(std::max(margin.top, margin.bottom) * (rows - 1));
    const GUIStyleRecord& record = RecordOf(style);
    // A fixed size in the style wins; otherwise the buttons share what the gaps leave. A width of
    // 300 with gaps of 8 in total and 3 columns gives (300 - 8) / 3, about 97.3 each.
    const float width = record.fixedWidth != 0.0f ? record.fixedWidth : (position.width - gapH) / float(xCount);
    const float height = record.fixedHeight != 0.0f ? record.fixedHeight : (position.height - gapV) / float(rows);
    Event* event = CurrentEvent();
    // Builds the rectangles on demand, so an event that needs none, such as layout, allocates no
    // array.
    auto rectsAt = [&](Rect at) { return ButtonRects(at, count, xCount, width, height, style, first, middle, last, false); };
    switch (event->GetTypeForControl(id))
    {
    case Event::kTypeMouseDown:
        // The press must fall inside the grid, but may hit a gap, which counts for the nearest
        // button. The selection does not change yet; that waits for the release.
        if (position.Contains(event->get_mousePosition()) &&
            ButtonAtPoint(rectsAt(position), event->get_mousePosition(), true) != -1)
        {
            GUIUtility::set_hotControl(id);
            event->Use();
        }
        return selected;
    case Event::kTypeMouseDrag:
        // The drag is used up while this grid holds the press, so that controls called later do
        // not react to it.
        if (GUIUtility::get_hotControl() == id)
            event->Use();
        return selected;
    case Event::kTypeMouseUp:
    {
        if (GUIUtility::get_hotControl() != id)
            return selected;
        GUIUtility::set_hotControl(0);
        event->Use();
        // There is no test against `position` here: a release outside the grid still picks the
        // nearest button. The changed flag is set even if that button was already the selected
        // one.
        const int32_t chosen = ButtonAtPoint(rectsAt(position), event->get_mousePosition(), true);
        set_changed(true);
        return chosen;
    }
    case Event::kTypeRepaint:
    {
        // Drawing happens inside a clip at `position`, so the buttons are laid out from 0, 0. The
        // mouse position is read after the push because it is compared with those local
        // rectangles, and every path through this case has to reach the Pop.
        GUIClip::Push(position, Vector2{0, 0}, Vector2{0, 0}, false);
        const Rect local{0, 0, position.width, position.height};
        System::ArrayOf<Rect>* rects = rectsAt(local);
        const Vector2 mouse = event->get_mousePosition();
        const int32_t hot = GUIUtility::get_hotControl();
        // The nearest button counts as hovered only while this grid holds the press, which matches
        // what a release would pick. Otherwise the mouse must be on a button.
        const int32_t over = ButtonAtPoint(rects, mouse, id == hot);
        if (local.Contains(mouse))
            GUIUtility::set_mouseUsed(true);
        const bool enabled = get_enabled();
        // The order of the tests matters: a single item is both first and last and takes the plain
        // style. With two items, 0 gets `first` and 1 gets `last`, and `middle` is not drawn.
        auto styleOf = [&](int32_t i) { return count == 1 ? style : i == count - 1 ? last : i == 0 ? first : middle; };
        // No hover shows while another control holds the press, nor on a disabled grid, unless the
        // grid itself is the one being pressed.
        auto hoverOf = [&](int32_t i) { return i == over && (enabled || id == hot) && (id == hot || hot == 0); };
        for (int32_t i = 0; i < count; ++i)
            if (i != selected)
                styleOf(i)->Draw((*rects)[i], (*contents)[i], hoverOf(i), id == hot && enabled, false, false);
        // The selected button is drawn after the others so that it lies on top where styles
        // overlap. An index outside the array, such as -1, means that no button is shown as
        // selected.
        if (selected >= 0 && selected < count)
            styleOf(selected)->Draw((*rects)[selected], (*contents)[selected], hoverOf(selected), id == hot, true, false);
        if (over >= 0 && (*contents)[over] != nullptr)
            set_tooltip((*contents)[over]->get_tooltip());
        GUIClip::Pop();
        return selected;
    }
    default: return selected;
    }
}

// Differs from VerticalSlider only in the direction flag. Both pass a thumb size of 0, while
// scrollbars pass the size of the visible part.
float GUI::HorizontalSlider(Rect position, float value, float leftValue, float rightValue, GUIStyle* slider,
                            GUIStyle* thumb)
{
    StaticInit();
    const int32_t id = GUIUtility::GetControlID(sliderHint, 0);
    return Slider(position, value, 0.0f, leftValue, rightValue, slider, thumb, true, id);
}

float GUI::VerticalSlider(Rect position, float value, float topValue, float bottomValue, GUIStyle* slider,
                          GUIStyle* thumb)
{
    StaticInit();
    const int32_t id = GUIUtility::GetControlID(sliderHint, 0);
    return Slider(position, value, 0.0f, topValue, bottomValue, slider, thumb, false, id);
}

float GUI::Slider(Rect position, float value, float size, float start, float end, GUIStyle* slider, GUIStyle* thumb,
                  bool horizontal, int32_t id)
{
    GUIUtility::CheckInsideGUIPass();
    return GUISliderHandler(position, value, size, start, end, slider, thumb, horizontal, id).Handle();
}

namespace
{
// Looks up a part by the scrollbar style's name plus a suffix, so a style named "bar" needs
// "barthumb" in the current skin. The public scrollbar methods check the style for null before
// they come here.
GUIStyle* ScrollbarPart(GUIStyle* style, const char* suffix)
{
    return RequireSkin()->StyleByName(System::String::Concat(style->get_name(), System::String::NewUtf8(suffix)));
}
} // namespace

float GUI::HScrollbar(Rect position, float value, float size, float leftValue, float rightValue,
                               GUIStyle* style)
{
    if (style == nullptr)
        Runtime::ThrowNullReference();
    return ScrollbarCore(position, value, size, leftValue, rightValue, style, ScrollbarPart(style, "thumb"),
                         ScrollbarPart(style, "leftbutton"), ScrollbarPart(style, "rightbutton"), true);
}

float GUI::VScrollbar(Rect position, float value, float size, float topValue, float bottomValue,
                             GUIStyle* style)
{
    if (style == nullptr)
        Runtime::ThrowNullReference();
    return ScrollbarCore(position, value, size, topValue, bottomValue, style, ScrollbarPart(style, "thumb"),
                         ScrollbarPart(style, "upbutton"), ScrollbarPart(style, "downbutton"), false);
}

// Cuts the rectangle into two end buttons and a slider between them, lets the slider handle the
// event first and then applies the button steps. The final clamp covers both, so the result stays
// within the range whichever part moved it.
float GUI::ScrollbarCore(Rect position, float value, float size, float leftValue, float rightValue, GUIStyle* slider,
                         GUIStyle* thumb, GUIStyle* leftButton, GUIStyle* rightButton, bool horizontal)
{
    GUIUtility::CheckInsideGUIPass();
    StaticInit();
    const int32_t id = GUIUtility::GetControlID(sliderHint, 2);
    const GUIStyleRecord& l = RecordOf(leftButton);
    const GUIStyleRecord& r = RecordOf(rightButton);
    Rect sliderRect{}, first{}, second{};
    if (horizontal)
    {
        // The buttons take their fixed size from their styles. In a bar 200 wide with 15 wide
        // buttons, the slider runs from 15 to 185 and the second button starts at 185.
        sliderRect = Rect{position.x + l.fixedWidth, position.y, position.width - l.fixedWidth - r.fixedWidth,
                          position.height};
        first = Rect{position.x, position.y, l.fixedWidth, position.height};
        second = Rect{position.x + position.width - r.fixedWidth, position.y, r.fixedWidth, position.height};
    }
    else
    {
        sliderRect = Rect{position.x, position.y + l.fixedHeight, position.width,
                          position.height - l.fixedHeight - r.fixedHeight};
        first = Rect{position.x, position.y, position.width, l.fixedHeight};
        second = Rect{position.x, position.y + position.height - r.fixedHeight, position.width, r.fixedHeight};
    }
    value = Slider(sliderRect, value, size, leftValue, rightValue, slider, thumb, horizontal, id);
    // Read after the slider and before the buttons. If the type has turned from mouse up to used
    // (12) by the time both have run, a button took the release, and the held scrollbar is
    // forgotten so that the next press steps at once.
    const bool wasMouseUp = CurrentEvent()->get_type() == Event::kTypeMouseUp;
    // The ends may be given in reverse, as with 100 at the left and 0 at the right; the first
    // button must then raise the value to move toward its own end.
    const float direction = leftValue < rightValue ? 1.0f : -1.0f;
    if (ScrollStepButton(id, first, leftButton))
        value -= direction * scrollStepSize;
    if (ScrollStepButton(id, second, rightButton))
        value += direction * scrollStepSize;
    if (wasMouseUp && CurrentEvent()->get_type() == 12)
        scrollControlId = 0;
    // The value marks the start of the visible part, so it stops one size short of the end: with 0
    // to 100 and size 20 the range is 0 to 80. Reversed ends give the same limits.
    const float low = leftValue < rightValue ? leftValue : rightValue;
    const float high = leftValue < rightValue ? rightValue - size : leftValue - size;
    return value < low ? low : (value > high ? high : value);
}

// Turns the constant true of a held RepeatButton into timed steps. The first call for a scrollbar
// steps at once, the next step comes after 250 ms, and further ones at least 30 ms apart. A press
// at 1000 steps then, waits until 1250, and if the next call comes at 1260, waits until 1290.
bool GUI::ScrollStepButton(int32_t scrollbarID, Rect rect, GUIStyle* style)
{
    if (!RepeatButton(rect, GUIContent::get_none(), style, 2))
        return false;
    const int32_t previous = scrollControlId;
    scrollControlId = scrollbarID;
    bool step = false;
    const double now = EngineClock::NowMilliseconds();
    if (previous != scrollbarID)
    {
        step = true;
        scrollRepeatTime = now + 250.0;
    }
    else if (now >= scrollRepeatTime)
    {
        step = true;
        // Counted from now and not from the planned time, so a slow frame causes no burst of steps
        // to catch up.
        scrollRepeatTime = now + 30.0;
    }
    // Asks for another repaint while the button is held. The steps happen during repaints, so
    // without this they would stop until some other event redrew the window.
    if (CurrentEvent()->get_type() == Event::kTypeRepaint)
        s_RepaintWindow();
    return step;
}

namespace
{
// The first `count` UTF-16 units, never ending inside a surrogate pair.
System::String* CutToLength(System::String* text, int32_t count)
{
    if (text == nullptr)
        Runtime::ThrowNullReference();
    // A negative count means no limit. Text that already fits comes back as the same string.
    if (count < 0 || text->GetLength() <= count)
        return text;
    const char16_t* units = text->GetChars();
    // A high surrogate as the last kept unit would have lost its partner, so it goes as well. For
    // "a" followed by a two-unit character, a limit of 2 ends on the high surrogate and gives just
    // "a".
    if (count > 0 && units[count - 1] >= 0xD800 && units[count - 1] <= 0xDBFF)
        --count;
    return text->Substring(0, count);
}
} // namespace

// Gives mask characters for repaint and mouse down, and the real text for other events. There is
// one for each UTF-16 unit, so positions in the masked text match those in the real one. Null
// counts as empty.
System::String* GUI::MaskedText(System::String* text, char16_t maskChar)
{
    Event* event = CurrentEvent();
    const int32_t type = event->get_type();
    if (type != Event::kTypeRepaint && type != Event::kTypeMouseDown)
        return text;
    const int32_t length = text != nullptr ? text->GetLength() : 0;
    std::u16string masked(size_t(length), maskChar);
    return System::String::NewUtf16(masked.data(), length);
}

// Handles one event for a text field. `content` is both input and output: it comes in with the
// caller's text and leaves with the edited text, which TextField and PasswordField return. A
// negative maxLength means no limit.
void GUI::TextFieldCore(Rect position, int32_t id, GUIContent* content, bool multiline, int32_t maxLength,
                        GUIStyle* style, System::String* secureText, char16_t maskChar)
{
    if (content == nullptr)
        Runtime::ThrowNullReference();
    if (maxLength >= 0)
        content->set_text(CutToLength(content->get_text(), maxLength));
    GUIUtility::CheckInsideGUIPass();
    // The editor is found by control id, so caret, selection and keyboard last from one event to
    // the next only as long as the field gets the same id.
    auto* editor = static_cast<TextFieldEditor*>(
        GUIUtility::GetControlState(Runtime::ClassOf<TextFieldEditor>()->GetTypeObject(), id));
    // The caller's text replaces the editor's on each event. An edit therefore survives only if
    // the caller passes the returned string back in, and text set by a script shows up at once.
    editor->content->set_text(content->get_text());
    editor->SaveUndoState();
    editor->set_position(position);
    editor->style = style;
    editor->multiline = multiline;
    editor->controlID = id;
    editor->CheckFocusChange();
    // This platform edits through the on-screen keyboard; key events (a hardware keyboard) go
    // through the editor's key bindings.
    if (handheldTextInput && CurrentEvent()->get_type() != Event::kTypeKeyDown)
        HandleTextFieldTouch(position, id, content, multiline, maxLength, style, secureText, maskChar, editor);
    else
        HandleTextFieldDesktop(position, id, content, multiline, maxLength, style, editor);
    editor->RecomputeScrollIfNeeded();
}

void GUI::HandleTextFieldTouch(Rect position, int32_t id, GUIContent* content, bool multiline, int32_t maxLength,
                               GUIStyle* style, System::String* secureText, char16_t maskChar, TextFieldEditor* editor)
{
    Event* event = CurrentEvent();
    switch (event->get_type())
    {
    case Event::kTypeMouseDown:
        if (!position.Contains(event->get_mousePosition()))
            break;
        GUIUtility::set_hotControl(id);
        // Another field was using the on-screen keyboard. Its editor lets go of it here, or it
        // would go on copying typed text into its own content at repaint.
        if (touchTextFieldId != -1 && touchTextFieldId != id)
        {
            auto* other = static_cast<TextFieldEditor*>(
                GUIUtility::GetControlState(Runtime::ClassOf<TextFieldEditor>()->GetTypeObject(), touchTextFieldId));
            other->keyboard = nullptr;
        }
        touchTextFieldId = id;
        if (GUIUtility::get_keyboardControl() != id)
            GUIUtility::set_keyboardControl(id);
        editor->keyboard = TouchScreenKeyboard::Open(secureText != nullptr ? secureText : content->get_text(),
                                                     TouchScreenKeyboardType::Default, true, multiline,
                                                     secureText != nullptr, false, System::String::NewUtf8(""));
        event->Use();
        break;
    case Event::kTypeRepaint:
    {
        if (editor->keyboard != nullptr)
        {
            // Typed text is fetched on repaint, so this is the event on which the field's value
            // changes. The changed flag is raised only once the keyboard reports that it is done,
            // not for each character.
            System::String* typed = editor->keyboard->get_text();
            content->set_text(maxLength >= 0 ? CutToLength(typed, maxLength) : typed);
            if (editor->keyboard->get_done())
            {
                editor->keyboard = nullptr;
                set_changed(true);
            }
        }
        System::String* shown = content->get_text();
        // The mask is in the content only for the Draw call. The real text is put back straight
        // after, because the content's text is what the field returns.
        if (secureText != nullptr)
            content->set_text(MaskedText(shown, maskChar));
        RequireStyle(style)->Draw(position, content, id);
        content->set_text(shown);
        break;
    }
    default: break;
    }
}

void GUI::HandleTextFieldDesktop(Rect position, int32_t id, GUIContent* content, bool multiline, int32_t maxLength,
                                 GUIStyle* style, TextFieldEditor* editor)
{
    Event* event = CurrentEvent();
    bool changed = false;
    switch (event->get_type())
    {
    case Event::kTypeMouseDown:
    {
        const Vector2 mouse = event->get_mousePosition();
        if (!position.Contains(mouse))
            break;
        GUIUtility::set_hotControl(id);
        GUIUtility::set_keyboardControl(id);
        editor->hasFocus = true;
        // The caret is placed first, since the word and paragraph selections below start from it.
        editor->CaretToPoint(mouse);
        GUISettings* settings = RequireSkin()->get_settings();
        if (settings == nullptr)
            Runtime::ThrowNullReference();
        if (event->get_clickCount() == 2 && settings->get_doubleClickSelectsWord())
        {
            editor->SelectWordAtCaret();
            // Snap 0 goes with selecting words and 1 with selecting paragraphs. Dragging on
            // extends the selection by such units until the mouse-up case turns this off.
            editor->SetDoubleClickSnap(0);
            editor->EnableWordDragSelection(true);
        }
        if (event->get_clickCount() == 3 && settings->get_tripleClickSelectsLine())
        {
            editor->SelectParagraphAtCaret();
            editor->EnableWordDragSelection(true);
            editor->SetDoubleClickSnap(1);
        }
        event->Use();
        break;
    }
    case Event::kTypeMouseUp:
        if (GUIUtility::get_hotControl() != id)
            break;
        editor->EnableWordDragSelection(false);
        GUIUtility::set_hotControl(0);
        event->Use();
        break;
    case Event::kTypeMouseDrag:
        if (GUIUtility::get_hotControl() != id)
            break;
        if (event->get_shift())
            editor->CaretToPoint(event->get_mousePosition());
        else
            editor->SelectToPoint(event->get_mousePosition());
        event->Use();
        break;
    case Event::kTypeKeyDown:
    {
        // The returns in this case also skip the code after the switch, so the event stays unused
        // and textFieldInput is not set by this call.
        if (GUIUtility::get_keyboardControl() != id)
            return;
        // The key bindings come first. Only a key they don't handle is looked at as a typed
        // character.
        if (editor->HandleKey(event))
        {
            event->Use();
            content->set_text(editor->get_text());
            changed = true;
            break;
        }
        const char16_t c = event->get_character();
        // Tab is left unused, so that it does not end up in the text and code after this field can
        // still see it.
        if (event->get_keyCode() == 9 || c == 9)
            return;
        // Return in a single-line field is left unused as well, so a script can react to it. With
        // Alt held, the line break is inserted.
        if (c == u'\n' && !multiline && !event->get_alt())
            return;
        Font* font = RequireStyle(style)->get_font();
        if (!NuvraEngine::Object::op_Implicit(font))
            font = RequireSkin()->get_font();
        // A character goes in only if the font has it; the line break is let through without that
        // test, as it needs no glyph. The style's font is used, or the skin's if the style has
        // none. A character the font lacks changes nothing and leaves the event unused.
        if (c == u'\n' || (c != 0 && NuvraEngine::Object::op_Implicit(font) && font->HasCharacter(c)))
        {
            editor->InsertChar(c);
            changed = true;
        }
        else if (c == 0)
        {
            System::String* composing = Input::get_compositionString();
            // A key without a character while an input method is composing: the selected text is
            // removed, as the composed text is to take its place.
            if (composing != nullptr && composing->GetLength() > 0)
            {
                editor->ReplaceSelectedText(System::String::NewUtf8(""));
                changed = true;
            }
            event->Use();
        }
        break;
    }
    case Event::kTypeRepaint:
        if (GUIUtility::get_keyboardControl() == id)
            editor->DrawWithCaret(content->get_text());
        else
            RequireStyle(style)->Draw(position, content, id);
        break;
    default: break;
    }
    // Set on any event that gets here while this field has the keyboard, not only on key events.
    if (GUIUtility::get_keyboardControl() == id)
        GUIUtility::set_textFieldInput(true);
    if (changed)
    {
        set_changed(true);
        System::String* edited = editor->get_text();
        // The limit is applied after the edit and to the content only. The editor may hold a
        // longer text until the next call loads the caller's string into it.
        content->set_text(maxLength >= 0 ? CutToLength(edited, maxLength) : edited);
        event->Use();
    }
}

System::String* GUI::TextField(Rect position, System::String* text, int32_t maxLength, GUIStyle* style)
{
    GUIUtility::CheckInsideGUIPass();
    // A content object of its own for each call, because TextFieldCore writes the edited text into
    // it.
    auto* content = Runtime::New<GUIContent>(text);
    const int32_t id = GUIUtility::GetControlID(s_TouchTextFieldHint, 1);
    TextFieldCore(position, id, content, false, maxLength, style);
    return content->get_text();
}

System::String* GUI::PasswordField(Rect position, System::String* password, char16_t maskChar, int32_t maxLength,
                                   GUIStyle* style)
{
    GUIUtility::CheckInsideGUIPass();
    auto* content = Runtime::New<GUIContent>(password);
    const int32_t id = GUIUtility::GetControlID(s_TouchTextFieldHint, 1);
    // The password goes in twice: as the content that is edited and returned, and as secureText,
    // which tells the touch handler to mask what it draws and to open the keyboard in secure mode.
    TextFieldCore(position, id, content, false, maxLength, style, password, maskChar);
    return content->get_text();
}

// Runs one window's script function inside its own layout state and skin. On a layout event the
// order is fixed: begin the window's layout, let the function add its controls, then run the
// layout over them.
void GUI::CallWindowDelegate(System::Delegate* function, int32_t id, GUISkin* skin, int32_t forceRect, float width,
                             float height, GUIStyle* style)
{
    GUILayoutUtility::SelectState(id, true);
    // Read directly from the field, so the skin can be put back without a GUI pass check. If it
    // was null, SetSkinCore installs the default skin at the end instead.
    GUISkin* previous = s_Skin;
    if (CurrentEvent()->get_type() == Event::kTypeLayout)
    {
        GUISizeOptions* options = nullptr;
        // With forceRect the layout is bound to the given width and height; otherwise the options
        // stay null.
        if (forceRect != 0)
        {
            options = GUISizeOptions::New(2);
            (*options)[0] = GUIAutoLayout::FixedWidth(width);
            (*options)[1] = GUIAutoLayout::FixedHeight(height);
        }
        GUILayoutUtility::BeginWindowLayout(id, style, options);
    }
    SetSkinCore(skin);
    if (function == nullptr)
        Runtime::ThrowNullReference();
    function->Invoke(id);
    // The event type is read again, because the function may have used the event in the meantime.
    if (CurrentEvent()->get_type() == Event::kTypeLayout)
        GUILayoutUtility::RunLayout();
    SetSkinCore(previous);
}

// Returns the rectangle the native side gives back, which the caller should pass in again next
// time to keep the window where it was moved. `clientRect` itself is a copy.
Rect GUI::ShowWindow(int32_t id, Rect clientRect, System::Delegate* function, GUIContent* content, GUIStyle* style)
{
    GUIUtility::CheckInsideGUIPass();
    return s_DoWindow(id, &clientRect, function, content, style, get_skin(), 1);
}

Rect GUI::ShowModalWindow(int32_t id, Rect clientRect, System::Delegate* function, System::String* text, GUIStyle* style)
{
    GUIUtility::CheckInsideGUIPass();
    return s_DoModalWindow(id, &clientRect, function, GUIContent::TempText(text), style, get_skin());
}

void GUI::RegisterClass(Runtime::ClassBuilder<GUI>& builder)
{
    builder.Property<&GUI::get_skin, &GUI::set_skin>("skin");
    builder.Property<&GUI::get_color>("color");
    builder.Method<&GUI::set_contentColor>("set_contentColor");
    builder.Property<&GUI::get_enabled>("enabled");
    builder.Method<&GUI::set_changed>("set_changed");
    builder.Method<&GUI::set_tooltip>("set_tooltip");
    builder.Property<&GUI::get_blendMaterial>("blendMaterial");
    builder.Property<&GUI::get_blitMaterial>("blitMaterial");
    // Label, Box and Button are overloaded, so a cast selects the variant to register: the one
    // that takes a content and a style.
    builder.Method<static_cast<void (*)(Rect, GUIContent*, GUIStyle*)>(&GUI::Label)>("Label");
    builder.Method<static_cast<void (*)(Rect, GUIContent*, GUIStyle*)>(&GUI::Box)>("Box");
    builder.Method<&GUI::DrawTexture>("DrawTexture");
    builder.Method<static_cast<bool (*)(Rect, GUIContent*, GUIStyle*)>(&GUI::Button)>("Button");
    builder.Method<&GUI::RepeatButton>("RepeatButton");
    builder.Method<&GUI::Toggle>("Toggle");
    builder.Method<&GUI::Toolbar>("Toolbar");
    builder.Method<&GUI::SelectionGrid>("SelectionGrid");
    builder.Method<&GUI::HorizontalSlider>("HorizontalSlider");
    builder.Method<&GUI::VerticalSlider>("VerticalSlider");
    builder.Method<&GUI::Slider>("Slider");
    builder.Method<&GUI::HScrollbar>("HScrollbar");
    builder.Method<&GUI::VScrollbar>("VScrollbar");
    builder.Method<&GUI::CallWindowDelegate>("CallWindowDelegate");
}
} // namespace NuvraEngine
