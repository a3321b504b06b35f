// OptionLineCellB: the component on each pooled line of a list of OptionMenuMgr's decorated
// options (GetOption). A line shows the option it is given in the option line look
// (OptionLineLook: its kind and flag; a line past the list reads as kind 0 and hides the line),
// and the line's button runs the option it was last shown with: its callback with the cell's object,
// the option's value and flag (an option without a callback does nothing; a hidden line leaves the
// press as it was). GetLine is the line
// last filled (0 before the first fill). Its widgets are set by the layout; a missing one is
// skipped. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/features/optionmenu/OptionMenuMgr.h"
#include "game/ui/IListItem.h"
#include "game/ui/OptionLineLook.h"

#include <cstdint>

namespace NuvraEngine
{
class Component;
namespace UI
{
class Button;
class Graphic;
class Text;
} // namespace UI
} // namespace NuvraEngine

class OptionLineCellB final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr int32_t kSetColour = OptionLineLook::kSetColour;
    static constexpr int32_t kClearColour = OptionLineLook::kClearColour;

    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    void FillItem(int32_t line);
    // The line's button: the option's callback.
    void OnClick();
    int32_t GetLine() const { return line; }

    static void RegisterClass(Runtime::ClassBuilder<OptionLineCellB>& builder);

    NuvraEngine::GameObject* lineRoot = nullptr;
    NuvraEngine::UI::Text* label = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::Component* firstMarker = nullptr;
    NuvraEngine::UI::Graphic* secondMarker = nullptr;

private:
    MenuOption option{};
    int32_t line = 0;
};

// The option row over the option list manager is this line (its GetLine is the row's index).
using OptionRowB = OptionLineCellB;

// Registers the cell's class (called with the option menu's classes).
void RegisterOptionLineCellBClasses();
