// NuvraEngine.GUISettings: how text fields of a GUI skin show their cursor and selection. A new
// object: double click selects a word and triple click a line, white cursor, cursor flash speed
// -1 (a negative speed means the platform's default, asked of the GUI's native side), selection
// colour (0.5, 0.5, 1, 1). Stored with its skin. Registered in "NuvraEngine.dll" with GUISkin.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "platform/runtime/System/Object.h"

namespace NuvraEngine
{
class GUISettings : public System::Object
{
public:
    bool get_doubleClickSelectsWord() const { return m_DoubleClickSelectsWord; }
    bool get_tripleClickSelectsLine() const { return m_TripleClickSelectsLine; }
    Color get_cursorColor() const { return m_CursorColor; }
    // The stored speed when it is 0 or more, else the platform's default.
    float get_cursorFlashSpeed() const;
    Color get_selectionColor() const { return m_SelectionColor; }
    void set_doubleClickSelectsWord(bool value) { m_DoubleClickSelectsWord = value; }
    void set_tripleClickSelectsLine(bool value) { m_TripleClickSelectsLine = value; }
    void set_cursorColor(Color value) { m_CursorColor = value; }
    void set_cursorFlashSpeed(float value) { m_CursorFlashSpeed = value; }
    void set_selectionColor(Color value) { m_SelectionColor = value; }

    static void RegisterClass(Runtime::ClassBuilder<GUISettings>& builder);

private:
    bool m_DoubleClickSelectsWord = true;
    bool m_TripleClickSelectsLine = true;
    Color m_CursorColor{1, 1, 1, 1};
    float m_CursorFlashSpeed = -1.0f;
    Color m_SelectionColor{0.5f, 0.5f, 1, 1};
};
} // namespace NuvraEngine
