// NuvraEngine.GUIStyle: how an immediate-mode control is drawn and measured, as scripts see it. A
// style owns one native style record from construction (the native defaults, or a copy of
// another style's record, name included) to finalization; every property is an internal call of
// the GUI's native side on that record. The state and offset wrappers a style hands out point
// into its record, are made on first access, are the same objects on every later access, keep
// the style alive while referenced and never free what they point into; a copied style starts
// with none of them. Calls on a style without a record raise NullReferenceException "GetRef".
//
// State indexes 0-7: normal, hover, active, focused, on-normal, on-hover, on-active, on-focused.
// Offset indexes 0-3: border, margin, padding, overflow. Image positions: 0 image left of the
// text, 1 image above it, 2 image only, 3 text only. Registered in "NuvraEngine.dll" with Event
// (RegisterNuvraEngineGUIEventClass). Main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class Font;
class GUIContent;
class GUIStyleState;
class RectOffset;

class GUIStyle : public System::Object
{
public:
    static constexpr int32_t kImageOnly = 2;

    GUIStyle();
    // A style with a copy of other's record; "GetRef" for null.
    explicit GUIStyle(GUIStyle* other);
    void Finalize() override;

    GUIStyleState* get_normal() { return State(0); }
    GUIStyleState* get_hover() { return State(1); }
    GUIStyleState* get_active() { return State(2); }

    RectOffset* get_margin() { return Offset(kMarginSlot, 1); }
    // Copies value's four numbers into the record; the cached wrapper shows them. "GetRef" for
    // null.
    void set_margin(RectOffset* value) { AssignOffset(1, value); }
    RectOffset* get_padding() { return Offset(kPaddingSlot, 2); }
    void set_padding(RectOffset* value) { AssignOffset(2, value); }

    // The record's font (null when it does not resolve); the setter also keeps the font
    // referenced.
    Font* get_font();
    void set_font(Font* value);

    System::String* get_name();
    void set_name(System::String* value);
    int32_t get_imagePosition();
    void set_alignment(int32_t value);
    bool get_wordWrap();
    void set_wordWrap(bool value);
    Vector2 get_contentOffset();
    void set_contentOffset(Vector2 value);
    // The text field's scroll of its content; set only.
    void set_Internal_clipOffset(Vector2 value);
    float get_fixedWidth();
    float get_fixedHeight();
    void set_fixedHeight(float value);
    bool get_stretchWidth();
    void set_stretchWidth(bool value);
    bool get_stretchHeight();
    void set_stretchHeight(bool value);
    void set_fontSize(int32_t value);
    void set_fontStyle(int32_t value);

    // The font's line height for this style, rounded to the nearest whole number (halves to even).
    float get_lineHeight();
    // The content's size with padding (fixed sizes where set); its height at a width; its
    // narrowest (32 at most for wrapped text) and widest width.
    Vector2 CalcSize(GUIContent* content);
    float CalcHeight(GUIContent* content, float width);
    void CalcMinMaxWidth(GUIContent* content, float& minWidth, float& maxWidth);

    // Drawing in the current GUI clip: with no content; with the four flags; with hover, active and
    // focus taken from the control (null content: an error, nothing drawn).
    void Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
    void Draw(Rect position, GUIContent* content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
    void Draw(Rect position, GUIContent* content, int32_t controlID, bool on = false);

    // Text-field drawing, on repaint only for the cursor: the cursor before a character; the
    // content with a selected range (drawn as an input-method composition when asked), the
    // current skin's cursor and selection colours. The cursor blinks by the skin's flash speed
    // (shown in the first half of each period from the last input; always shown at speed 0).
    void DrawCursor(Rect position, GUIContent* content, int32_t controlID, int32_t character);
    void DrawWithTextSelection(Rect position, GUIContent* content, int32_t controlID, int32_t firstSelectedCharacter,
                               int32_t lastSelectedCharacter, bool drawSelectionAsComposition = false);
    // The cursor colour of the current skin at this moment ((0, 0, 0, 0) in the hidden half).
    static Color CursorColor();

    // The pixel position of the character index in the content laid out in the position, and
    // the character index at a point.
    Vector2 GetCursorPixelPosition(Rect position, GUIContent* content, int32_t cursorStringIndex);
    int32_t GetCursorStringIndex(Rect position, GUIContent* content, Vector2 cursorPixelPosition);

    // True exactly when there is no fixed height, words wrap and the image position is not
    // image-only (read in that order, stopping at the first that decides).
    bool HeightDependsOnWidth();

    // The font styles without a font of their own use (null: the built-in one).
    static void SetDefaultFont(Font* font);
    // The current skin's style of that name (the error style when there is none); with no
    // current skin, or a destroyed one, an error and the skin's error style.
    static GUIStyle* FromName(System::String* name);

    // The shared empty style, made on first access and kept.
    static GUIStyle* noStyle() { return s_None != nullptr ? s_None : MakeNoStyle(); }
    // Lets the text-selection drawing report keyboard focus; true from class initialisation.
    static inline bool keyboardFocusShown = true;

    System::String* ToString() override;

    static void RegisterClass(Runtime::ClassBuilder<GUIStyle>& builder);

    // The native record (a GUIStyleRecord), first field.
    void* m_Ptr = nullptr;

private:
    // Offset wrapper slots in their declared order (border, padding, margin, overflow).
    static constexpr int kBorderSlot = 0, kPaddingSlot = 1, kMarginSlot = 2, kOverflowSlot = 3;

    GUIStyleState* State(int32_t index);
    RectOffset* Offset(int slot, int32_t index);
    void AssignOffset(int32_t index, RectOffset* value);

    GUIStyleState* m_States[8] = {};
    RectOffset* m_Offsets[4] = {};
    Font* m_Font = nullptr;

    static GUIStyle* MakeNoStyle();

    static inline GUIStyle* s_None = nullptr;
};
} // namespace NuvraEngine
