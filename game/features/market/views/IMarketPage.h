// IMarketPage: what the market window (window 74) asks of the page it shows: leaving it, a redraw
// after new market data (search results, a purchase, the own listings), entering it and a page
// tab click (the fill of a listing row joins them with the rows' widgets).
// IMarketCategoryPage: the pages that also take the item-category buttons (the sell page). Pages
// are made by the factory the pages install with MarketWindow::SetPageFactory. Main thread.
// Block 8 of the game's windows.
#pragma once

#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}
class MarketListingRowWidgets;

class IMarketCategoryPage
{
public:
    virtual ~IMarketCategoryPage() = default;
    virtual void OnCategoryClick(NuvraEngine::GameObject* button) = 0;
};

class IMarketPage : public System::Object
{
public:
    virtual ~IMarketPage() = default;
    virtual void Close() = 0;
    virtual void Refresh() = 0;
    virtual void Enter() = 0;
    virtual void OnTabClick(NuvraEngine::GameObject* tab) = 0;
    // Draws line index of the listing list into the line's widgets.
    virtual void FillListingRow(int32_t index, MarketListingRowWidgets* row) = 0;
    // The actions of the line's buttons (MarketRowAction's kinds); a page without one ignores it.
    virtual void OnRowAction(int32_t index, int32_t kind) = 0;
    // The page as a category page; null for a page without categories.
    virtual IMarketCategoryPage* AsCategoryPage() { return nullptr; }

protected:
    IMarketPage() {}
};
