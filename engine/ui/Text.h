// NuvraEngine.UI.Text: the text graphic: a text (the empty text at first) whose change marks the
// vertices for rebuilding. Layout by the text generator comes with the canvas system. Main
// thread.
#pragma once

#include "engine/ui/Graphic.h"

namespace System
{
class String;
}

namespace NuvraEngine::UI
{
class Text : public Graphic
{
public:
    Text();
    System::String* get_text() const { return m_Text; }
    // A null text is stored as the empty text; an unchanged text marks nothing.
    void set_text(System::String* text);

    static void RegisterClass(Runtime::ClassBuilder<Text>& builder);

private:
    System::String* m_Text;
};
} // namespace NuvraEngine::UI
