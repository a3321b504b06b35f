// NuvraEngine.GUISkin: the styles the immediate-mode GUI draws with, stored as an asset: a font,
// twenty built-in styles, custom styles and the text settings. The skin keeps a table from style
// name to style, names compared without regard to letter case (character codes only, no culture
// rules), rebuilt whenever a style slot or the custom styles change: every built-in style is
// entered under its fixed name (which it is given), then every custom style under its own name,
// replacing an entry of an equal name (a custom "Button" replaces the built-in button in the
// table while the button slot keeps its style). Names the skin does not hold answer the shared
// error style (stretched in height, red text) with a warning. A destroyed skin's lookups log an
// error and find nothing.
//
// The fixed names are the property names in lower case ("box", "button", "textfield",
// "horizontalscrollbarthumb" ...): part styles of a control are found as the control style's name
// followed by a suffix ("thumb", "leftbutton" ...). Stored fields: "m_Font", "m_box" ...
// "m_scrollView" (the property names), "m_CustomStyles", "m_Settings". Registered in
// "NuvraEngine.dll" by RegisterNuvraEngineGUISkinClasses (with GUISettings). Main thread.
#pragma once

#include "engine/scripting/api/core/ScriptableObject.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace NuvraEngine
{
class Font;
class GUISettings;
class GUIStyle;

class GUISkin : public ScriptableObject
{
public:
    static constexpr int32_t kBuiltinStyleCount = 20;
    // Slot indexes, in stored field order.
    enum BuiltinStyle : int32_t
    {
        kBox, kButton, kToggle, kLabel, kTextField, kTextArea, kWindow, kHorizontalSlider, kHorizontalSliderThumb,
        kVerticalSlider, kVerticalSliderThumb, kHorizontalScrollbar, kHorizontalScrollbarThumb,
        kHorizontalScrollbarLeftButton, kHorizontalScrollbarRightButton, kVerticalScrollbar,
        kVerticalScrollbarThumb, kVerticalScrollbarUpButton, kVerticalScrollbarDownButton, kScrollView
    };

    // New settings, custom styles of one null element.
    GUISkin();

    // The engine's enable message: Refresh.
    void OnEnable() { Refresh(); }
    // Rebuilds the style table (an information message first when there are no custom styles).
    void Refresh();

    GUIStyle* GetBuiltinStyle(int32_t index) const;
    // Stores the style and rebuilds the table.
    void SetBuiltinStyle(int32_t index, GUIStyle* style);
    GUIStyle* get_box() const { return GetBuiltinStyle(kBox); }
    GUIStyle* get_button() const { return GetBuiltinStyle(kButton); }
    void set_button(GUIStyle* value) { SetBuiltinStyle(kButton, value); }
    GUIStyle* get_toggle() const { return GetBuiltinStyle(kToggle); }
    GUIStyle* get_label() const { return GetBuiltinStyle(kLabel); }
    GUIStyle* get_window() const { return GetBuiltinStyle(kWindow); }

    System::ArrayOf<GUIStyle*>* get_customStyles() const { return m_CustomStyles; }
    void set_customStyles(System::ArrayOf<GUIStyle*>* value);

    Font* get_font() const { return m_Font; }
    // Also the default font of styles when this skin is current.
    void set_font(Font* value);
    GUISettings* get_settings() const { return m_Settings; }

    // The style of that name, else the error style (with a warning naming the style, this skin
    // and the current event's type). ArgumentNullException for a null name.
    GUIStyle* StyleByName(System::String* name);
    // The style of that name or null; null with an error when this skin is destroyed.
    GUIStyle* TryStyleByName(System::String* name);
    // The table's styles (built-in and custom, each name once) in table order.
    System::ArrayOf<GUIStyle*>* GetStyles();

    // Makes this skin current and its font the styles' default font.
    void Activate();
    static GUISkin* get_current() { return s_Current; }
    // The style answered for names a skin does not hold, shared by all skins, made on first use.
    static GUIStyle* errorStyle();

    // The fixed table name of a built-in slot.
    static const char* BuiltinStyleName(int32_t index);

    static void RegisterClass(Runtime::ClassBuilder<GUISkin>& builder);

private:
    void RebuildStyleTable();
    void Enter(System::String* name, GUIStyle* style);

    Font* m_Font = nullptr;
    GUIStyle* m_box = nullptr;
    GUIStyle* m_button = nullptr;
    GUIStyle* m_toggle = nullptr;
    GUIStyle* m_label = nullptr;
    GUIStyle* m_textField = nullptr;
    GUIStyle* m_textArea = nullptr;
    GUIStyle* m_window = nullptr;
    GUIStyle* m_horizontalSlider = nullptr;
    GUIStyle* m_horizontalSliderThumb = nullptr;
    GUIStyle* m_verticalSlider = nullptr;
    GUIStyle* m_verticalSliderThumb = nullptr;
    GUIStyle* m_horizontalScrollbar = nullptr;
    GUIStyle* m_horizontalScrollbarThumb = nullptr;
    GUIStyle* m_horizontalScrollbarLeftButton = nullptr;
    GUIStyle* m_horizontalScrollbarRightButton = nullptr;
    GUIStyle* m_verticalScrollbar = nullptr;
    GUIStyle* m_verticalScrollbarThumb = nullptr;
    GUIStyle* m_verticalScrollbarUpButton = nullptr;
    GUIStyle* m_verticalScrollbarDownButton = nullptr;
    GUIStyle* m_scrollView = nullptr;
    System::ArrayOf<GUIStyle*>* m_CustomStyles = nullptr;
    GUISettings* m_Settings = nullptr;
    // The style table: names and styles side by side, m_TableCount entries used; null until built.
    System::ArrayOf<System::String*>* m_TableNames = nullptr;
    System::ArrayOf<GUIStyle*>* m_TableStyles = nullptr;
    int32_t m_TableCount = 0;

    static GUIStyle* GUISkin::*const kBuiltinSlots[kBuiltinStyleCount];
    static inline GUISkin* s_Current = nullptr;
    static inline GUIStyle* s_Error = nullptr;
};

void RegisterNuvraEngineGUISkinClasses();
} // namespace NuvraEngine
