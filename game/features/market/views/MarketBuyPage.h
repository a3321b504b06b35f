// MarketBuyPage: the buy page of window 74 (page 0): the category tree, the search of other
// players' listings by item name within the chosen kind filter, and buying the chosen listing.
// Entering it resets the filter (unless the market keeps its state, when it repeats the last
// search instead of rebuilding the tree), selects row 0, lights tab 0's look, binds the two action
// buttons (Buy, Search) and shows panels 1 and 4. A search walks the item table for the kinds of
// the filter (256: 101-109, 257: 110-115, below 151: that kind, else 151-254) and the names that
// hold the typed text (ordinal), and asks for the listings of the matches; an empty text or no
// match shows its message and sends nothing. Buying is refused, in this order, while buying is
// locked, with no row chosen, above the player's money, with a full bag and for the player's own
// listing. Messages: style 7. Main thread.
// Block 8 of the game's windows.
#pragma once

#include "game/features/market/views/IMarketPage.h"
#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

class MarketWindow;

namespace System
{
template <class T>
class ArrayOf;
}

class MarketBuyPage final : public IMarketPage
{
public:
    static constexpr int32_t kPanelMask = 5;
    static constexpr uint32_t kNoRowText = 21248;
    static constexpr uint32_t kFullBagTitle = 28097;
    static constexpr uint32_t kFullBagText = 28009;
    static constexpr uint32_t kFullBagButton = 20001;
    static constexpr int32_t kFullBagStyle = 4;
    static constexpr uint32_t kEmptySearchText = 20478;
    static constexpr uint32_t kNoMatchText = 28101;
    static constexpr uint32_t kEmptyRowText = 20494;

    explicit MarketBuyPage(MarketWindow* window) : window(window) {}

    void Close() override;
    void Refresh() override;
    void Enter() override;
    // The tab named "Tab<n>" (any other name 0): the same tab changes nothing, the sell tab
    // while buying is locked shows the locked dialog; else the market keeps its state and the
    // window switches to that page.
    void OnTabClick(NuvraEngine::GameObject* tab) override;
    // A search result: the listing (the row chooses it, the item shows its tip) and, at or past
    // the rows shown so far, the search of the next page; past the results the empty row (text
    // 20494), which chooses its line without a redraw.
    void FillListingRow(int32_t index, MarketListingRowWidgets* row) override;
    void OnRowAction(int32_t index, int32_t kind) override;

    void LoadResults();
    void UpdateButtons();
    void Buy();
    void Search();
    // True when a request went out.
    bool SendItemSearch(uint8_t lowest, uint8_t highest);

    static void RegisterClass(Runtime::ClassBuilder<MarketBuyPage>& builder);

private:
    MarketWindow* window;
};

// The market's pages for window 74: 0 the buy page, 1 the sell page; null for any other number.
IMarketPage* MakeMarketPage(MarketWindow* window, int32_t page);
// Registers the pages' classes and installs MakeMarketPage as window 74's page factory; later
// calls do nothing.
void RegisterMarketPageClasses();
