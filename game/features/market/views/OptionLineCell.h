// OptionLineCell: the component on each pooled line of window 74's first list, the category tree
// (MarketMgr's category rows). A line shows the row it is given: a row of kind 0 (a line past the
// tree reads as one) hides the line; a kind row (1) shows the first marker and hides the second;
// a filter row (2) hides the first marker and shows the second, coloured 27 (30, 234, 192) while
// the filter is the chosen one and 103 (68, 92, 77) otherwise; other kinds leave both markers as
// they were. The label takes the row's text, and the line's button runs the row's callback with
// the line's object, the row's id and its selected flag (a row without a callback does nothing).
// GetLine is the line last filled (-1 before the first fill). Its widgets are set by the layout;
// a missing one is skipped. Main thread. Block 8 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/features/market/MarketRecords.h"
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

class OptionLineCell final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr int32_t kChosenColour = OptionLineLook::kSetColour;
    static constexpr int32_t kOtherColour = OptionLineLook::kClearColour;

    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    void FillItem(int32_t line);
    // The line's button: the row's callback.
    void OnClick();
    int32_t GetLine() const { return line; }

    static void RegisterClass(Runtime::ClassBuilder<OptionLineCell>& builder);

    NuvraEngine::GameObject* lineRoot = nullptr;
    NuvraEngine::Component* firstMarker = nullptr;
    NuvraEngine::UI::Graphic* secondMarker = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::UI::Text* label = nullptr;

private:
    MarketCategoryRow row{};
    int32_t line = -1;
};

// Registers the cell's class (called with the market's classes).
void RegisterOptionLineCellClasses();
