// MarketListingRow: the component on each pooled line of window 74's listing list (list 1): the
// search results on the buy page, the player's five sale slots on the sell page. Its widgets are
// set by the layout; filling a line hands them to the window's current page
// (IMarketPage::FillListingRow), which draws the listing or the empty slot and binds the row's
// buttons. MarketRowAction: a row button's action, bound to its page and its line. Main thread.
// Block 8 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class IMarketPage;
class ItemCellView;

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Button;
class Text;
} // namespace UI
} // namespace NuvraEngine

// The widgets of one listing line.
class MarketListingRowWidgets final : public System::Object
{
public:
    NuvraEngine::UI::Button* rowButton = nullptr;
    NuvraEngine::GameObject* emptyPanel = nullptr;
    NuvraEngine::GameObject* filledPanel = nullptr;
    NuvraEngine::UI::Text* emptyLabel = nullptr;
    NuvraEngine::UI::Text* countLabel = nullptr;
    NuvraEngine::UI::Button* shareButton = nullptr;
    NuvraEngine::UI::Text* levelLabel = nullptr;
    NuvraEngine::UI::Text* timeLabel = nullptr;
    NuvraEngine::UI::Text* priceLabel = nullptr;
    ItemCellView* icon = nullptr;
    NuvraEngine::UI::Button* iconButton = nullptr;
    NuvraEngine::GameObject* iconFrame = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<MarketListingRowWidgets>& builder);
};

class MarketRowAction final : public System::Object
{
public:
    // What a row button does, the pages' own operations by this number.
    enum Kind : int32_t
    {
        SelectRow = 0,
        SelectRowAndRefresh = 1,
        ChooseEmptySlot = 2,
        ShowTip = 3,
        Share = 4,
    };
    MarketRowAction(IMarketPage* page, int32_t index, int32_t kind) : page(page), index(index), kind(kind) {}
    void Run();
    // Every runtime listener of the button's click removed, then this action added.
    static void Bind(NuvraEngine::UI::Button* button, IMarketPage* page, int32_t index, int32_t kind);

    static void RegisterClass(Runtime::ClassBuilder<MarketRowAction>& builder);

private:
    IMarketPage* page;
    int32_t index;
    int32_t kind;
};

class MarketListingRow final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    static void RegisterClass(Runtime::ClassBuilder<MarketListingRow>& builder);

    MarketListingRowWidgets* widgets = nullptr;
};

// The line cell of window 74's listing list (the window's current page fills the line).
using Window74LineCell = MarketListingRow;

struct MarketListing;

// The filled panel of a line with the listing: the item with its count (highlighted when
// selected), its level (text 20008), the time left, the price, and the count unless the goods
// are equipment; the empty panel and the share button hidden.
void ShowListingWidgets(MarketListingRowWidgets* row, const MarketListing& listing, bool selected);
// The empty panel with the label text; the filled panel and the item's frame hidden.
void ShowEmptyListingWidgets(MarketListingRowWidgets* row, uint32_t labelText);

// Registers the listing line's classes (called with the market's classes).
void RegisterMarketListingRowClasses();
