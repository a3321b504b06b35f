#include "game/features/market/MarketMgr.h"

// The market's manager.
void RegisterMarket()
{
    RegisterMarketClasses();
}
