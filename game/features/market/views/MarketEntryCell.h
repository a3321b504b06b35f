// MarketEntryCell: the component on each pooled line of window 74's third list, the bag items the
// sell page offers (MarketMgr's sellable items; the chosen one is the market's sell index). A line
// shows its entry's item with its count (highlighted while it is the chosen line), the entry's
// level as text 20008, its level byte, and its count unless it is equipment (kinds 101-115, one
// each); a line past the list hides its item. The line's button chooses the line and redraws the
// list; the item's button opens the item tip (window 84) of the entry the line holds when it is
// clicked. Its widgets are set by the layout; a missing one is skipped. Main thread.
// Block 8 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"

#include <cstdint>

class ItemCellView;
class TableEntryRecord;

namespace NuvraEngine::UI
{
class Button;
class Text;
} // namespace NuvraEngine::UI

class MarketEntryCell final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr uint32_t kLevelText = 20008;

    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    void FillItem(int32_t line);
    // The line's button: the line chosen, the list redrawn.
    void OnLineClick();
    // The item's button: the tip of the entry the line holds now.
    void OnItemClick();
    int32_t GetLine() const { return line; }

    static void RegisterClass(Runtime::ClassBuilder<MarketEntryCell>& builder);

    NuvraEngine::UI::Button* lineButton = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::Text* numberText = nullptr;
    NuvraEngine::UI::Text* valueText = nullptr;
    ItemCellView* item = nullptr;
    NuvraEngine::UI::Button* itemButton = nullptr;

private:
    TableEntryRecord* entry = nullptr;
    int32_t line = -1;
};

// Registers the cell's class (called with the market's classes).
void RegisterMarketEntryCellClasses();
