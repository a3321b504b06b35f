#include "game/features/chat/ChatMgr.h"
#include "game/features/market/MarketHandlers.h"
#include "game/features/market/MarketMgr.h"
#include "game/framework/SessionResetList.h"

namespace
{
void ResetMarket()
{
    if (!MarketMgr::HasInstance())
        return;
    MarketMgr::get_Instance()->ClearOwnListings();
    MarketMgr::get_Instance()->ClearResults();
}
} // namespace

// The market's manager.
void RegisterMarket()
{
    RegisterMarketClasses();
    AddSessionResetStep({"MarketMgr::ClearOwnListings and ClearResults", &ResetMarket, 22});
}

// Its message handlers and the hooks set with them, when the network client builds its handler
// table.
void RegisterMarketHandlers()
{
    MarketHandlers::Register();
    ChatMgr::SetEntryDetail([](int32_t mode, const PlayerRowRecord& entry) {
        MarketMgr::get_Instance()->OpenWindowForItem(mode, MarketGoods{0, entry});
    });
}
