// NuvraEngine.GUIAutoLayout (scripts know it as "GUILayout"): controls placed by the automatic
// layout. Each control reserves its rectangle from GUILayoutUtility (recorded on the layout event,
// replayed after it) and runs the plain GUI control of its kind there; rows and columns open and
// close layout groups (a row with a style or a content draws a box behind it, a column with a
// style); spaces reserve fixed or stretching gaps; the size-option makers tell the layout a
// control's or group's fixed, minimum, maximum or stretching size. Default styles are the current
// skin's. Outside a GUI pass everything raises GUIUtility.CheckInsideGUIPass's error. Registered
// in "NuvraEngine.dll" with the GUI classes. Main thread.
#pragma once

#include "engine/ui/imgui/GUILayoutItem.h"
#include "engine/scripting/api/math/Geometry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class GUIContent;
class GUIStyle;
class Texture;

// The delegate type of window functions (the window ID in, nothing out).
class WindowFunction : public System::MulticastDelegate
{
};

// Binds a window function to an automatically laid-out window: `Run` is the window's function.
class GUIAutoLayoutWindow : public System::Object
{
public:
    GUIAutoLayoutWindow() = default;
    GUIAutoLayoutWindow(System::Delegate* function, Rect screenRect, GUISizeOptions* options, GUIStyle* style)
        : m_Function(function), m_ScreenRect(screenRect), m_Options(options), m_Style(style)
    {
    }
    // On the layout event the window's top-level group takes the window's place, options and
    // style and is laid out as a window (at the native window's rectangle, then moving it);
    // afterwards the function runs with the window ID.
    void Run(int32_t windowID);

    static void RegisterClass(Runtime::ClassBuilder<GUIAutoLayoutWindow>& builder);

private:
    System::Delegate* m_Function = nullptr;
    Rect m_ScreenRect{0, 0, 0, 0};
    GUISizeOptions* m_Options = nullptr;
    GUIStyle* m_Style = nullptr;
};

class GUIAutoLayout : public System::Object
{
public:
    // A window whose contents are laid out automatically (the skin's window style for the text
    // form); its rectangle as GUI.ShowWindow answers it.
    static Rect ShowWindow(int32_t id, Rect screenRect, System::Delegate* function, System::String* text,
                       GUISizeOptions* options = nullptr);
    static Rect ShowWindowContent(int32_t id, Rect screenRect, System::Delegate* function, GUIContent* content,
                                  GUIStyle* style,
                       GUISizeOptions* options = nullptr);

    static void Label(System::String* text, GUISizeOptions* options = nullptr);
    static void Label(GUIContent* content, GUISizeOptions* options = nullptr);
    static void Label(System::String* text, GUIStyle* style, GUISizeOptions* options = nullptr);
    static void Box(System::String* text, GUIStyle* style, GUISizeOptions* options = nullptr);
    static void Box(Texture* image, GUISizeOptions* options = nullptr);
    static bool Button(System::String* text, GUISizeOptions* options = nullptr);
    static bool Button(System::String* text, GUIStyle* style, GUISizeOptions* options = nullptr);
    static bool Toggle(bool value, System::String* text, GUISizeOptions* options = nullptr);
    static int32_t Toolbar(int32_t selected, System::ArrayOf<GUIContent*>* contents, GUIStyle* style,
                           GUISizeOptions* options = nullptr);
    static float HSlider(float value, float leftValue, float rightValue, GUISizeOptions* options = nullptr);
    // Text fields and areas (the skin's text field and text area styles for the short forms); the
    // edited text. While the field has keyboard focus it is measured with the input method's
    // composition appended.
    static System::String* TextField(System::String* text, GUISizeOptions* options = nullptr);
    static System::String* TextField(System::String* text, GUIStyle* style, GUISizeOptions* options = nullptr);
    static System::String* TextArea(System::String* text, GUIStyle* style, GUISizeOptions* options = nullptr);
    static System::String* PlaceTextField(System::String* text, int32_t maxLength, bool multiline, GUIStyle* style,
                                          GUISizeOptions* options);
    static void Space(float pixels);
    static void StretchSpace();
    static void OpenRow(GUISizeOptions* options = nullptr);
    static void OpenRow(GUIContent* content, GUIStyle* style, GUISizeOptions* options = nullptr);
    static void CloseRow();
    static void OpenColumn(GUISizeOptions* options = nullptr);
    static void OpenColumn(GUIContent* content, GUIStyle* style, GUISizeOptions* options = nullptr);
    static void CloseColumn();

    // Scroll views laid out as a group whose size the layout decides (the skin's scrollbar and
    // scroll view styles, no always-shown bars, in the short form); the new scroll position. The
    // short close form handles the mouse wheel.
    static Vector2 OpenScrollView(Vector2 scrollPosition, GUISizeOptions* options = nullptr);
    static Vector2 OpenScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                  GUIStyle* horizontalScrollbar, GUIStyle* verticalScrollbar, GUIStyle* background,
                                  GUISizeOptions* options = nullptr);
    static void CloseScrollView() { CloseScrollView(true); }
    static void CloseScrollView(bool handleScrollWheel);
    // Free areas: laid out on their own at the screen rectangle's place and size, inside a clip
    // group there (with a box of the content and style). The close call does nothing on the used
    // event.
    static void OpenArea(Rect screenRect);
    static void OpenArea(Rect screenRect, GUIContent* content, GUIStyle* style);
    static void CloseArea();

    // The placing operations: reserve, then the plain control in the rectangle.
    static void PlaceLabel(GUIContent* content, GUIStyle* style, GUISizeOptions* options);
    static void PlaceBox(GUIContent* content, GUIStyle* style, GUISizeOptions* options);
    static bool PlaceButton(GUIContent* content, GUIStyle* style, GUISizeOptions* options);
    static bool PlaceToggle(bool value, GUIContent* content, GUIStyle* style, GUISizeOptions* options);

    // The size-option makers.
    static GUISizeOption* FixedWidth(float width);
    static GUISizeOption* FixedHeight(float height);
    static GUISizeOption* MinWidth(float width);
    static GUISizeOption* MaxWidth(float width);
    static GUISizeOption* MinHeight(float height);
    static GUISizeOption* StretchWidth(bool expand);
    static GUISizeOption* StretchHeight(bool expand);

    static void RegisterClass(Runtime::ClassBuilder<GUIAutoLayout>& builder);
};
} // namespace NuvraEngine
