/*
 * Forwards the style operations of an immediate-mode GUI to native internal calls. The
 * constructors have the native side put a record in m_Ptr and Finalize gives it back; in between,
 * property accessors pass the style object itself, while measuring and most drawing calls pass the
 * raw m_Ptr. Wrappers for states and offsets are built on demand from addresses inside that record
 * and cached in the style. Text drawing adds what the record does not hold: the current event, the
 * hot and keyboard controls, and colours from the current skin's settings.
 */
#include "engine/ui/imgui/GUIStyle.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUI.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUISettings.h"
#include "engine/ui/imgui/GUIUtility.h"
#include "engine/ui/imgui/GUISkin.h"
#include "engine/ui/imgui/GUIStyleState.h"
#include "engine/ui/imgui/RectOffset.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <cmath>
#include <string>

namespace NuvraEngine
{
namespace
{
// Adjacent string literals join, so "Init()" becomes "NuvraEngine.GUIStyle::Init()". The compiler
// does not compare the C++ signature with the text, so both must be changed together.
// System.Boolean values are declared as int32_t here, which is why the methods below convert with
// 1, 0 and != 0.
#define NUVRA_STYLE_CALL(signature, slot, name) InternalCall<signature> slot{"NuvraEngine.GUIStyle::" name};
NUVRA_STYLE_CALL(void(GUIStyle*), s_Init, "Init()")
NUVRA_STYLE_CALL(void(GUIStyle*, GUIStyle*), s_InitCopy, "InitCopy(NuvraEngine.GUIStyle)")
NUVRA_STYLE_CALL(void(GUIStyle*), s_Cleanup, "Cleanup()")
NUVRA_STYLE_CALL(System::String*(GUIStyle*), s_GetName, "get_name()")
NUVRA_STYLE_CALL(void(GUIStyle*, System::String*), s_SetName, "set_name(System.String)")
NUVRA_STYLE_CALL(void*(GUIStyle*, int32_t), s_GetStyleStatePtr, "GetStyleStatePtr(System.Int32)")
NUVRA_STYLE_CALL(void*(GUIStyle*, int32_t), s_GetRectOffsetPtr, "GetRectOffsetPtr(System.Int32)")
NUVRA_STYLE_CALL(void(GUIStyle*, int32_t, void*), s_AssignRectOffset, "AssignRectOffset(System.Int32,System.IntPtr)")
NUVRA_STYLE_CALL(int32_t(GUIStyle*), s_GetImagePosition, "get_imagePosition()")
NUVRA_STYLE_CALL(void(GUIStyle*, int32_t), s_SetAlignment, "set_alignment(NuvraEngine.TextAnchor)")
NUVRA_STYLE_CALL(int32_t(GUIStyle*), s_GetWordWrap, "get_wordWrap()")
NUVRA_STYLE_CALL(void(GUIStyle*, int32_t), s_SetWordWrap, "set_wordWrap(System.Boolean)")
NUVRA_STYLE_CALL(void(GUIStyle*, Vector2*), s_GetContentOffset, "INTERNAL_get_contentOffset(NuvraEngine.Vector2&)")
NUVRA_STYLE_CALL(void(GUIStyle*, Vector2*), s_SetContentOffset, "INTERNAL_set_contentOffset(NuvraEngine.Vector2&)")
NUVRA_STYLE_CALL(void(GUIStyle*, Vector2*), s_SetClipOffset, "INTERNAL_set_Internal_clipOffset(NuvraEngine.Vector2&)")
NUVRA_STYLE_CALL(float(GUIStyle*), s_GetFixedWidth, "get_fixedWidth()")
NUVRA_STYLE_CALL(float(GUIStyle*), s_GetFixedHeight, "get_fixedHeight()")
NUVRA_STYLE_CALL(void(GUIStyle*, float), s_SetFixedHeight, "set_fixedHeight(System.Single)")
NUVRA_STYLE_CALL(int32_t(GUIStyle*), s_GetStretchWidth, "get_stretchWidth()")
NUVRA_STYLE_CALL(void(GUIStyle*, int32_t), s_SetStretchWidth, "set_stretchWidth(System.Boolean)")
NUVRA_STYLE_CALL(int32_t(GUIStyle*), s_GetStretchHeight, "get_stretchHeight()")
NUVRA_STYLE_CALL(void(GUIStyle*, int32_t), s_SetStretchHeight, "set_stretchHeight(System.Boolean)")
NUVRA_STYLE_CALL(void(GUIStyle*, Font*), s_SetFont, "SetFontInternal(NuvraEngine.Font)")
NUVRA_STYLE_CALL(Font*(GUIStyle*), s_GetFont, "GetFontInternal()")
NUVRA_STYLE_CALL(void(GUIStyle*, int32_t), s_SetFontSize, "set_fontSize(System.Int32)")
NUVRA_STYLE_CALL(void(GUIStyle*, int32_t), s_SetFontStyle, "set_fontStyle(NuvraEngine.FontStyle)")
NUVRA_STYLE_CALL(float(void*), s_GetLineHeight, "Internal_GetLineHeight(System.IntPtr)")
NUVRA_STYLE_CALL(void(void*, GUIContent*, Vector2*), s_CalcSize,
                 "Internal_CalcSize(System.IntPtr,NuvraEngine.GUIContent,NuvraEngine.Vector2&)")
NUVRA_STYLE_CALL(float(void*, GUIContent*, float), s_CalcHeight,
                 "Internal_CalcHeight(System.IntPtr,NuvraEngine.GUIContent,System.Single)")
NUVRA_STYLE_CALL(void(void*, GUIContent*, float*, float*), s_CalcMinMaxWidth,
                 "Internal_CalcMinMaxWidth(System.IntPtr,NuvraEngine.GUIContent,System.Single&,System.Single&)")
struct InternalDrawArguments
{
    // Carries the style's m_Ptr, since s_Draw has no separate style parameter. GUIStyle::Draw
    // fills these fields by position, so a reordering here must be repeated in its initialiser.
    void* target;
    Rect position;
    // This flag and the ones after it hold 1 or 0 in a full int32_t, not a C++ bool.
    int32_t isHover;
    int32_t isActive;
    int32_t on;
    int32_t hasKeyboardFocus;
};
NUVRA_STYLE_CALL(void(GUIContent*, InternalDrawArguments*), s_Draw,
                 "Internal_Draw(NuvraEngine.GUIContent,NuvraEngine.Internal_DrawArguments&)")
NUVRA_STYLE_CALL(void(void*, Rect*, GUIContent*, int32_t, int32_t), s_Draw2,
                 "INTERNAL_CALL_Internal_Draw2(System.IntPtr,NuvraEngine.Rect&,NuvraEngine.GUIContent,System.Int32,System.Boolean)")
NUVRA_STYLE_CALL(void(void*, Rect*, GUIContent*, int32_t, Vector2*), s_GetCursorPixelPosition,
                 "INTERNAL_CALL_Internal_GetCursorPixelPosition(System.IntPtr,NuvraEngine.Rect&,NuvraEngine.GUIContent,System.Int32,NuvraEngine.Vector2&)")
NUVRA_STYLE_CALL(int32_t(void*, Rect*, GUIContent*, Vector2*), s_GetCursorStringIndex,
                 "INTERNAL_CALL_Internal_GetCursorStringIndex(System.IntPtr,NuvraEngine.Rect&,NuvraEngine.GUIContent,NuvraEngine.Vector2&)")
struct InternalDrawWithTextSelectionArguments
{
    void* target;
    Rect position;
    // The selected character range, passed on exactly as the caller gave it: neither the order of
    // the two ends nor the text length is checked on the way.
    int32_t firstPos;
    int32_t lastPos;
    Color cursorColor;
    Color selectionColor;
    int32_t isHover;
    int32_t isActive;
    int32_t on;
    int32_t hasKeyboardFocus;
    int32_t drawSelectionAsComposition;
};
NUVRA_STYLE_CALL(void(GUIContent*, InternalDrawWithTextSelectionArguments*), s_DrawWithTextSelection,
                 "Internal_DrawWithTextSelection(NuvraEngine.GUIContent,NuvraEngine.Internal_DrawWithTextSelectionArguments&)")
NUVRA_STYLE_CALL(void(void*, Rect*, GUIContent*, int32_t, Color*), s_DrawCursor,
                 "INTERNAL_CALL_Internal_DrawCursor(System.IntPtr,NuvraEngine.Rect&,NuvraEngine.GUIContent,System.Int32,NuvraEngine.Color&)")
NUVRA_STYLE_CALL(float(), s_GetCursorFlashOffset, "Internal_GetCursorFlashOffset()")
InternalCall<void(Font*)> s_SetDefaultFont{"NuvraEngine.GUIStyle::SetDefaultFont(NuvraEngine.Font)"};
#undef NUVRA_STYLE_CALL
} // namespace

void GUIStyle::Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
{
    Draw(position, GUIContent::get_none(), isHover, isActive, on, hasKeyboardFocus);
}

void GUIStyle::Draw(Rect position, GUIContent* content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
{
    InternalDrawArguments arguments{m_Ptr, position, isHover ? 1 : 0, isActive ? 1 : 0, on ? 1 : 0,
                                    hasKeyboardFocus ? 1 : 0};
    s_Draw(content, &arguments);
}

// Hands over a control id in place of ready-made hover, active and focus flags; only the on flag
// is decided by the caller. Null content is caught before the internal call and ends in a logged
// error, not an exception.
void GUIStyle::Draw(Rect position, GUIContent* content, int32_t controlID, bool on)
{
    if (content == nullptr)
    {
        Debug::LogError(System::String::NewUtf8("GUIStyle.Draw: the content is null; use GUIContent.none."));
        return;
    }
    s_Draw2(m_Ptr, &position, content, controlID, on ? 1 : 0);
}

// Takes the time since the flash offset modulo the flash speed, which gives the position inside
// the current blink period. With a speed of 1 and 2.3 seconds elapsed the phase is 0.3, below
// half, so the skin's colour is returned; at 2.7 seconds the phase is 0.7 and the result is
// transparent.
Color GUIStyle::CursorColor()
{
    GUISkin* skin = GUI::get_skin();
    GUISettings* settings = skin != nullptr ? skin->get_settings() : nullptr;
    // A missing skin and missing settings end in the same exception, and DrawWithTextSelection
    // relies on that.
    if (settings == nullptr)
        Runtime::ThrowNullReference();
    const float speed = settings->get_cursorFlashSpeed();
    const float phase = std::fmod(Time::get_realtimeSinceStartup() - s_GetCursorFlashOffset(), speed);
    // At speed 0 the fmod above has produced NaN, and a comparison with NaN is false, so without
    // the first test a cursor that should not blink would never show.
    if (speed == 0.0f || phase / speed < 0.5f)
        return settings->get_cursorColor();
    return Color{0.0f, 0.0f, 0.0f, 0.0f};
}

void GUIStyle::DrawCursor(Rect position, GUIContent* content, int32_t, int32_t character)
{
    Event* event = Event::get_current();
    if (event == nullptr)
        Runtime::ThrowNullReference();
    // GUI code also runs for events other than repaint, and those leave here before the skin is
    // read. A missing skin therefore raises only while repainting.
    if (event->get_type() != Event::kTypeRepaint)
        return;
    // A local variable gives the internal call an address to read from. In the hidden half of the
    // blink the call is still made, with a fully transparent colour.
    Color color = CursorColor();
    s_DrawCursor(m_Ptr, &position, content, character, &color);
}

// Collects the hover, active and focus state itself and sends it with the range and both colours
// in one struct. Unlike DrawCursor it does not look at the event type, so the caller decides
// during which events it runs.
void GUIStyle::DrawWithTextSelection(Rect position, GUIContent* content, int32_t controlID,
                                     int32_t firstSelectedCharacter, int32_t lastSelectedCharacter,
                                     bool drawSelectionAsComposition)
{
    Event* event = Event::get_current();
    if (event == nullptr)
        Runtime::ThrowNullReference();
    InternalDrawWithTextSelectionArguments arguments{};
    arguments.target = m_Ptr;
    arguments.position = position;
    arguments.firstPos = firstSelectedCharacter;
    arguments.lastPos = lastSelectedCharacter;
    // Must stay ahead of the selection colour: it raises when the skin or its settings are
    // missing, so the next line can follow both pointers without a check of its own.
    arguments.cursorColor = CursorColor();
    arguments.selectionColor = GUI::get_skin()->get_settings()->get_selectionColor();
    arguments.isHover = position.Contains(event->get_mousePosition()) ? 1 : 0;
    arguments.isActive = controlID == GUIUtility::get_hotControl() ? 1 : 0;
    // There is no on parameter in this method, so selection drawing reports the style as off.
    arguments.on = 0;
    // The && binds tighter than the ?:, so the flag is 1 only when this control owns the keyboard
    // and the class-wide switch is set. With the switch off, even the field being typed in reports
    // no focus.
    arguments.hasKeyboardFocus = controlID == GUIUtility::get_keyboardControl() && keyboardFocusShown ? 1 : 0;
    arguments.drawSelectionAsComposition = drawSelectionAsComposition ? 1 : 0;
    s_DrawWithTextSelection(content, &arguments);
}

Vector2 GUIStyle::GetCursorPixelPosition(Rect position, GUIContent* content, int32_t cursorStringIndex)
{
    Vector2 result{0.0f, 0.0f};
    s_GetCursorPixelPosition(m_Ptr, &position, content, cursorStringIndex, &result);
    return result;
}

int32_t GUIStyle::GetCursorStringIndex(Rect position, GUIContent* content, Vector2 cursorPixelPosition)
{
    // Both addresses point at this call's own by-value copies, so the caller's rectangle and point
    // cannot be changed through them.
    return s_GetCursorStringIndex(m_Ptr, &position, content, &cursorPixelPosition);
}

GUIStyle::GUIStyle()
{
    // The native side stores the new record in m_Ptr through this. Until then m_Ptr is null and
    // property calls would raise.
    s_Init(this);
}

GUIStyle::GUIStyle(GUIStyle* other)
{
    // The copy gets a record of its own, so later changes to one style do not reach the other. A
    // null other raises before m_Ptr is set.
    s_InitCopy(this, other);
}

void GUIStyle::Finalize()
{
    // Does the work of a finally block: the base finalizer runs whether or not the cleanup raises,
    // and an exception still travels on. Cleanup sets m_Ptr to null, so a repeated run finds
    // nothing to free.
    try
    {
        s_Cleanup(this);
    }
    catch (...)
    {
        System::Object::Finalize();
        throw;
    }
    System::Object::Finalize();
}

// Caches the wrapper under the same index that selects the state in the native record. The address
// lies inside this style's record, so the style is handed to the wrapper along with it. The index
// must be 0 to 7, the size of m_States; no check is made here, and the header's getters pass 0, 1
// and 2.
GUIStyleState* GUIStyle::State(int32_t index)
{
    if (m_States[index] == nullptr)
        m_States[index] = Runtime::New<GUIStyleState>(this, s_GetStyleStatePtr(this, index));
    return m_States[index];
}

// Slot and index number the same four offsets in different orders: slot picks the cache entry,
// index the native field. Margin is slot 2 but index 1, and padding is slot 1 but index 2, so
// mixing them up would return the other offset's wrapper or numbers.
RectOffset* GUIStyle::Offset(int slot, int32_t index)
{
    if (m_Offsets[slot] == nullptr)
        m_Offsets[slot] = Runtime::New<RectOffset>(this, s_GetRectOffsetPtr(this, index));
    return m_Offsets[slot];
}

void GUIStyle::AssignOffset(int32_t index, RectOffset* value)
{
    // Needed because the next step reads value->m_Ptr. A value that exists but has no record gets
    // past this test and raises on the native side.
    if (value == nullptr)
        Runtime::ThrowNullReference();
    // The cache in m_Offsets is left alone: the numbers change in place inside the record, and a
    // wrapper handed out earlier points at that same place.
    s_AssignRectOffset(this, index, value->m_Ptr);
}

// Resolved from the record on each call, not read from m_Font.
Font* GUIStyle::get_font() { return s_GetFont(this); }

void GUIStyle::set_font(Font* value)
{
    // The record is written first, so if this raises for lack of a record, m_Font keeps its old
    // value. The record holds only the font's instance id; m_Font is the actual reference.
    s_SetFont(this, value);
    m_Font = value;
}

System::String* GUIStyle::get_name() { return s_GetName(this); }
// A null value is accepted and stored as an empty name.
void GUIStyle::set_name(System::String* value) { s_SetName(this, value); }
int32_t GUIStyle::get_imagePosition() { return s_GetImagePosition(this); }
void GUIStyle::set_alignment(int32_t value) { s_SetAlignment(this, value); }
bool GUIStyle::get_wordWrap() { return s_GetWordWrap(this) != 0; }
void GUIStyle::set_wordWrap(bool value) { s_SetWordWrap(this, value ? 1 : 0); }

Vector2 GUIStyle::get_contentOffset()
{
    Vector2 value{0, 0};
    s_GetContentOffset(this, &value);
    return value;
}

void GUIStyle::set_contentOffset(Vector2 value) { s_SetContentOffset(this, &value); }
void GUIStyle::set_Internal_clipOffset(Vector2 value) { s_SetClipOffset(this, &value); }
float GUIStyle::get_fixedWidth() { return s_GetFixedWidth(this); }
float GUIStyle::get_fixedHeight() { return s_GetFixedHeight(this); }
void GUIStyle::set_fixedHeight(float value) { s_SetFixedHeight(this, value); }
bool GUIStyle::get_stretchWidth() { return s_GetStretchWidth(this) != 0; }
void GUIStyle::set_stretchWidth(bool value) { s_SetStretchWidth(this, value ? 1 : 0); }
bool GUIStyle::get_stretchHeight() { return s_GetStretchHeight(this) != 0; }
void GUIStyle::set_stretchHeight(bool value) { s_SetStretchHeight(this, value ? 1 : 0); }
void GUIStyle::set_fontSize(int32_t value) { s_SetFontSize(this, value); }
void GUIStyle::set_fontStyle(int32_t value) { s_SetFontStyle(this, value); }

float GUIStyle::get_lineHeight()
{
    // Rounds by the current floating-point mode, by default to nearest with ties to even: 12.5
    // gives 12 and 13.5 gives 14.
    return std::nearbyint(s_GetLineHeight(m_Ptr));
}

Vector2 GUIStyle::CalcSize(GUIContent* content)
{
    Vector2 size{0, 0};
    s_CalcSize(m_Ptr, content, &size);
    return size;
}

float GUIStyle::CalcHeight(GUIContent* content, float width)
{
    return s_CalcHeight(m_Ptr, content, width);
}

void GUIStyle::CalcMinMaxWidth(GUIContent* content, float& minWidth, float& maxWidth)
{
    // The references are passed as plain addresses, so the native call writes straight into the
    // caller's two variables.
    s_CalcMinMaxWidth(m_Ptr, content, &minWidth, &maxWidth);
}

bool GUIStyle::HeightDependsOnWidth()
{
    // A fixed height of 20 gives false without reading anything else; a fixed height of 0 with
    // wrapping on and image position 3 gives true.
    return get_fixedHeight() == 0.0f && get_wordWrap() && get_imagePosition() != kImageOnly;
}

void GUIStyle::SetDefaultFont(Font* font)
{
    // Takes no record and no style, because the default font is shared between styles and not
    // stored in one.
    s_SetDefaultFont(font);
}

GUIStyle* GUIStyle::FromName(System::String* name)
{
    GUISkin* skin = GUISkin::get_current();
    // This engine test also turns down a destroyed skin, which a plain comparison with nullptr
    // would let through.
    if (!NuvraEngine::Object::op_Implicit(skin))
    {
        Debug::LogError(System::String::NewUtf8("There is no current GUI skin to find a style in."));
        return GUISkin::errorStyle();
    }
    return skin->StyleByName(name);
}

// The slow path of noStyle(), which comes here only while s_None is null. The test is repeated so
// that a direct call cannot replace the shared style. Every caller gets the same object, so a
// property set on it is seen by all of them.
GUIStyle* GUIStyle::MakeNoStyle()
{
    if (s_None == nullptr)
        s_None = Runtime::New<GUIStyle>();
    return s_None;
}

System::String* GUIStyle::ToString()
{
    System::String* name = get_name();
    // A style named button gives GUIStyle 'button'. The null test keeps a null name out of ToUtf8
    // and leaves the quotes empty.
    const std::string text = "GUIStyle '" + (name != nullptr ? System::String::ToUtf8(name) : std::string()) + "'";
    return System::String::NewUtf8(text.c_str());
}

// In Property the first template argument is the getter and the second the setter. Leaving out the
// second makes a read-only property, such as fixedWidth. The strings are the names scripts use, so
// renaming a C++ method does not rename the script member.
void GUIStyle::RegisterClass(Runtime::ClassBuilder<GUIStyle>& builder)
{
    builder.Field("m_Ptr", &GUIStyle::m_Ptr);
    builder.Field("m_Font", &GUIStyle::m_Font);
    builder.Constructor<GUIStyle*>();
    builder.Property<&GUIStyle::get_normal>("normal");
    builder.Property<&GUIStyle::get_hover>("hover");
    builder.Property<&GUIStyle::get_active>("active");
    builder.Property<&GUIStyle::get_margin, &GUIStyle::set_margin>("margin");
    builder.Property<&GUIStyle::get_padding, &GUIStyle::set_padding>("padding");
    builder.Property<&GUIStyle::get_font, &GUIStyle::set_font>("font");
    builder.Property<&GUIStyle::get_name, &GUIStyle::set_name>("name");
    builder.Property<&GUIStyle::get_imagePosition>("imagePosition");
    // A nullptr getter makes the property set-only; fontSize and fontStyle below do the same.
    builder.Property<nullptr, &GUIStyle::set_alignment>("alignment");
    builder.Property<&GUIStyle::get_wordWrap, &GUIStyle::set_wordWrap>("wordWrap");
    builder.Property<&GUIStyle::get_contentOffset, &GUIStyle::set_contentOffset>("contentOffset");
    builder.Property<&GUIStyle::get_fixedWidth>("fixedWidth");
    builder.Property<&GUIStyle::get_fixedHeight, &GUIStyle::set_fixedHeight>("fixedHeight");
    builder.Property<&GUIStyle::get_stretchWidth, &GUIStyle::set_stretchWidth>("stretchWidth");
    builder.Property<&GUIStyle::get_stretchHeight, &GUIStyle::set_stretchHeight>("stretchHeight");
    builder.Property<nullptr, &GUIStyle::set_fontSize>("fontSize");
    builder.Property<nullptr, &GUIStyle::set_fontStyle>("fontStyle");
    builder.Property<&GUIStyle::noStyle>("none");
    builder.Method<&GUIStyle::SetDefaultFont>("SetDefaultFont");
    // op_Implicit is the .NET name for an implicit conversion operator, which lets scripts write a
    // string where a style is expected.
    builder.Method<&GUIStyle::FromName>("op_Implicit");
    builder.Property<&GUIStyle::get_lineHeight>("lineHeight");
    builder.Method<&GUIStyle::CalcSize>("CalcSize");
    builder.Method<&GUIStyle::CalcHeight>("CalcHeight");
    builder.Method<&GUIStyle::CalcMinMaxWidth>("CalcMinMaxWidth");
    builder.Method<&GUIStyle::HeightDependsOnWidth>("HeightDependsOnWidth");
}
} // namespace NuvraEngine
