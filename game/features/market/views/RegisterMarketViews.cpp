#include "game/features/market/views/MarketBuyPage.h"
#include "game/features/market/views/MarketWindow.h"

// The market views' windows, panels and cells.
void RegisterMarketViews()
{
    RegisterMarketWindowClasses();
    RegisterMarketPageClasses();
}
