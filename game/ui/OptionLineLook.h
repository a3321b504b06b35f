// OptionLineLook: the look of one decorated option line, shared by the option line cells of the
// game's lists (the market's category tree, the option menu's decorated lines). Kind 0 hides the
// line root and stops; kind 1 shows the first marker and hides the second; kind 2 hides the first
// marker and shows the second, coloured 27 (30, 234, 192) when the flag is set and 103 (68, 92,
// 77) when not; other kinds leave both markers as they were. Then the label takes the text, the
// button's runtime listeners are replaced by the click, and the line root is shown. A missing
// widget is skipped. Main thread.
#pragma once

#include <cstdint>

namespace NuvraEngine
{
class Component;
class GameObject;
namespace Events
{
class EngineAction;
}
namespace UI
{
class Button;
class Graphic;
class Text;
} // namespace UI
} // namespace NuvraEngine

namespace System
{
class String;
}

struct OptionLineLook
{
    static constexpr int32_t kSetColour = 27;
    static constexpr int32_t kClearColour = 103;

    NuvraEngine::GameObject* lineRoot = nullptr;
    NuvraEngine::Component* firstMarker = nullptr;
    NuvraEngine::UI::Graphic* secondMarker = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::UI::Text* label = nullptr;

    // False when kind 0 hid the line.
    bool Apply(uint8_t kind, bool flag, System::String* text, NuvraEngine::Events::EngineAction* click) const;
};
