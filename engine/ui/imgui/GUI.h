// NuvraEngine.GUI: the static class through which OnGUI code draws immediate-mode controls during
// a GUI pass: the current skin (replaced at the start of every pass and of every window function;
// null installs the default skin), the tint, changed and enabled flags, labels, boxes and
// textures (drawn on the repaint event only), and the call-back that runs a window's function
// for the native window system (inside the window's skin; the window's automatic layout belongs
// to the layout utility, which this tree does not have yet).
//
// Operations that need a pass raise ArgumentException "You can only call GUI functions from
// inside OnGUI." outside one. Registered in "NuvraEngine.dll" with Event
// (RegisterNuvraEngineGUIEventClass). Main thread; the statics are unguarded.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class Delegate;
}
namespace System::Collections::Generic
{
template <class T>
class Stack;
}

namespace NuvraEngine
{
class GUIContent;
class GUISkin;
class GUIStyle;
class Material;
class Texture;
class TextFieldEditor;

// The record "NuvraEngine.Graphics::DrawTexture" takes by reference.
struct InternalDrawTextureArguments
{
    Rect screenRect;
    Texture* texture;
    Rect sourceRect;
    int32_t leftBorder;
    int32_t rightBorder;
    int32_t topBorder;
    int32_t bottomBorder;
    Color32 color;
    Material* mat;
};

// The state of one scroll view, kept across events and frames under its control ID: its
// rectangle, the visible part of the contents, the contents' rectangle, the scroll position and
// whether the mouse wheel changed it for the caller's next open call.
class GUIScrollRecord : public System::Object
{
public:
    Rect position{0, 0, 0, 0};
    Rect visibleRect{0, 0, 0, 0};
    Rect viewRect{0, 0, 0, 0};
    Vector2 scrollPosition{0, 0};
    bool apply = false;

    static void RegisterClass(Runtime::ClassBuilder<GUIScrollRecord>& builder);
};

class GUI : public System::Object
{
public:
    // How DrawTexture fits a texture into a rectangle.
    enum ScaleMode : int32_t
    {
        kStretchToFill = 0,
        kScaleAndCrop = 1,
        kScaleToFit = 2,
    };

    static float scrollStepSize;
    static int32_t scrollControlId;
    static int32_t touchTextFieldId;
    // The control-ID hints, one per kind of control (hashes of fixed names).
    static int32_t boxHint, repeatButtonHint, toggleHint, buttonGridHint, sliderHint, clipGroupHint, scrollViewHint;

    static GUISkin* get_skin();
    static void set_skin(GUISkin* value);
    // Null or a destroyed skin: the default skin; the skin becomes current.
    static void SetSkinCore(GUISkin* skin);

    static Color get_color();
    // The tint of the controls' content (text and images), on top of the tint.
    static void set_contentColor(Color value);
    static bool get_changed();
    static void set_changed(bool value);
    static bool get_enabled();
    static void set_enabled(bool value);
    // Ignored by the native side of this platform.
    static void set_tooltip(System::String* value);
    static Material* get_blendMaterial();
    static Material* get_blitMaterial();

    // The text forms use the current skin's label style.
    static void Label(Rect position, System::String* text);
    static void Label(Rect position, System::String* text, GUIStyle* style);
    static void Label(Rect position, GUIContent* content, GUIStyle* style);
    // A box takes a control ID on every event and draws on repaint.
    static void Box(Rect position, System::String* text);
    static void Box(Rect position, GUIContent* content, GUIStyle* style);
    // On repaint only; a missing texture is a warning. Image aspect 0: the texture's own.
    static void DrawTexture(Rect position, Texture* image, int32_t scaleMode = kStretchToFill, bool alphaBlend = true,
                            float imageAspect = 0.0f);
    // The screen and source rectangles DrawTexture uses for a scale mode; false for an unknown
    // mode.
    static bool CalculateScaledTextureRects(Rect position, int32_t scaleMode, float imageAspect, Rect& screen,
                                            Rect& source);

    // Buttons: true on the event that completes a click (release inside after a press inside, or
    // space with keyboard focus), which also sets the changed flag. The text and content forms use
    // the skin's button style.
    static bool Button(Rect position, System::String* text);
    static bool Button(Rect position, GUIContent* content);
    static bool Button(Rect position, GUIContent* content, GUIStyle* style);
    // True on repaints while held with the mouse inside, and on the release inside.
    static bool RepeatButton(Rect position, GUIContent* content, GUIStyle* style, int32_t focusType);
    // The value, inverted on the event that completes a click.
    static bool Toggle(Rect position, bool value, GUIContent* content, GUIStyle* style);
    // One row of segments, one selected (null style: the skin's button style); the new selection.
    static int32_t Toolbar(Rect position, int32_t selected, System::ArrayOf<GUIContent*>* contents, GUIStyle* style);
    // Rows of xCount buttons, one selected: a release selects the button under the mouse or the
    // nearest one (the lower index on a tie) and sets the changed flag.
    static int32_t SelectionGrid(Rect position, int32_t selected, System::ArrayOf<GUIContent*>* contents, int32_t xCount,
                                 GUIStyle* style);
    static int32_t ButtonGrid(Rect position, int32_t selected, System::ArrayOf<GUIContent*>* contents, int32_t xCount,
                              GUIStyle* style, GUIStyle* first, GUIStyle* middle, GUIStyle* last);
    // The style (the skin's button style for null) and its segment styles: the skin's styles of
    // the style's name with "left", "mid" and "right" appended (middle falls back to the style,
    // first and last to the middle).
    static void FindSegmentStyles(GUIStyle*& style, GUIStyle*& first, GUIStyle*& middle, GUIStyle*& last);
    static int32_t TotalHorizontalSpacing(int32_t xCount, GUIStyle* first, GUIStyle* middle, GUIStyle* last);
    // The buttons' rectangles, row by row (x and width rounded, halves to even).
    static System::ArrayOf<Rect>* ButtonRects(Rect position, int32_t count, int32_t xCount, float width, float height,
                                              GUIStyle* style, GUIStyle* first, GUIStyle* middle, GUIStyle* last,
                                              bool addBorders);
    // The first rectangle holding the point, else (when allowed) the nearest; -1 for none.
    static int32_t ButtonAtPoint(System::ArrayOf<Rect>* rects, Vector2 point, bool nearestAllowed);

    // Sliders: the value for the current event (GUISliderHandler); size 0 for a plain slider.
    static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue, GUIStyle* slider,
                                  GUIStyle* thumb);
    static float VerticalSlider(Rect position, float value, float topValue, float bottomValue, GUIStyle* slider,
                                GUIStyle* thumb);
    static float Slider(Rect position, float value, float size, float start, float end, GUIStyle* slider,
                        GUIStyle* thumb, bool horizontal, int32_t id);

    // Scrollbars: a slider between two step buttons (the skin's styles of the style's name with
    // "thumb" and "leftbutton"/"rightbutton" or "upbutton"/"downbutton" appended); a held button
    // steps by scrollStepSize at once, then after 250 ms and every 30 ms. The value stays within
    // the range less the size.
    static float HScrollbar(Rect position, float value, float size, float leftValue, float rightValue,
                                     GUIStyle* style);
    static float VScrollbar(Rect position, float value, float size, float topValue, float bottomValue,
                                   GUIStyle* style);
    static float ScrollbarCore(Rect position, float value, float size, float leftValue, float rightValue,
                               GUIStyle* slider, GUIStyle* thumb, GUIStyle* leftButton, GUIStyle* rightButton,
                               bool horizontal);
    static bool ScrollStepButton(int32_t scrollbarID, Rect rect, GUIStyle* style);
    // When a held step button may step again (milliseconds of EngineClock).
    static inline double scrollRepeatTime = 0.0;

    // Text fields: the content's text is the value and holds the edited value afterwards; it is cut
    // to maxLength characters first (negative: no limit). On this platform a press opens the
    // on-screen keyboard (with the real text of a password) and every repaint copies its text in;
    // the repaint after it is done sets the changed flag. A password shows its mask character on
    // repaints and presses.
    static void TextFieldCore(Rect position, int32_t id, GUIContent* content, bool multiline, int32_t maxLength,
                              GUIStyle* style, System::String* secureText = nullptr, char16_t maskChar = 0);
    static System::String* MaskedText(System::String* text, char16_t maskChar);
    // The two handlers: the on-screen keyboard's (presses open it, repaints copy its text in) and
    // the one of fields with a keyboard (mouse selection, the editor's key bindings, typed
    // characters the font has, the input method's composition). This platform uses the first for
    // every event but key presses.
    static void HandleTextFieldTouch(Rect position, int32_t id, GUIContent* content, bool multiline, int32_t maxLength,
                                     GUIStyle* style, System::String* secureText, char16_t maskChar,
                                     TextFieldEditor* editor);
    static void HandleTextFieldDesktop(Rect position, int32_t id, GUIContent* content, bool multiline,
                                       int32_t maxLength, GUIStyle* style, TextFieldEditor* editor);
    // True on this platform; tests turn it off to run every event through the keyboard handler.
    static inline bool handheldTextInput = true;
    // The single-line text field with the skin's text field style.
    static System::String* TextField(Rect position, System::String* text, int32_t maxLength, GUIStyle* style);
    static System::String* PasswordField(Rect position, System::String* password, char16_t maskChar, int32_t maxLength,
                                         GUIStyle* style);
    static inline int32_t s_TouchTextFieldHint = 0;

    // Clip groups: the controls up to the close call draw inside the position, with its top-left
    // corner as their origin; a content or a style (other than noContent and noStyle) draws a box
    // there on repaint and takes the mouse over it.
    static void OpenClipGroup(Rect position, GUIContent* content, GUIStyle* style);
    static void CloseClipGroup();
    // Scroll views: a clip group over contents of the view rectangle's size, shifted by the
    // scroll position, with a horizontal and a vertical scrollbar where the contents do not fit
    // (or always when asked); the new scroll position. The close call scrolls by the mouse wheel
    // over the view (20 points a step), which the caller sees on its next open call.
    static Vector2 OpenScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                                  bool alwaysShowVertical, GUIStyle* horizontalScrollbar, GUIStyle* verticalScrollbar,
                                  GUIStyle* background);
    static void CloseScrollView(bool handleScrollWheel);
    // The open scroll views, innermost on top (empty between passes).
    static System::Collections::Generic::Stack<GUIScrollRecord*>* scrollViewStack();

    // Windows: declared for this pass (the native window system runs their functions later in
    // the same event); the window's rectangle, the moved one once after the layout moved it. A
    // window of GUI.Window lays out at its fixed rectangle size on the layout event.
    static Rect ShowWindow(int32_t id, Rect clientRect, System::Delegate* function, GUIContent* content, GUIStyle* style);
    static Rect ShowModalWindow(int32_t id, Rect clientRect, System::Delegate* function, System::String* text,
                            GUIStyle* style);

    // Called by the native window system for each window in every event: selects the window's
    // layout state (on the layout event it begins the window's layout, at the window's size with
    // force-rect), runs the function with the window ID inside the window's skin, lays the window
    // out on the layout event, then puts the previous skin back.
    static void CallWindowDelegate(System::Delegate* function, int32_t id, GUISkin* skin, int32_t forceRect,
                                   float width, float height, GUIStyle* style);

    static void RegisterClass(Runtime::ClassBuilder<GUI>& builder);

private:
    static void StaticInit();

    static inline GUISkin* s_Skin = nullptr;
    static inline System::Collections::Generic::Stack<GUIScrollRecord*>* s_ScrollViews = nullptr;
};
} // namespace NuvraEngine
