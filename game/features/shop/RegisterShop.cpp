#include "game/features/multipage/Window80Mgr.h"
#include "game/features/prompts/RewardPromptUtil.h"
#include "game/features/shop/CountedPurchaseMgr.h"
#include "game/features/shop/DrawPoolMgr.h"
#include "game/features/shop/PickMgr.h"
#include "game/features/shop/ShopMgr.h"
#include "game/framework/SessionResetList.h"
#include "game/framework/pay/PayChannelMgr.h"

// The shortage prompts' follow-ups: kind 1 the counted-purchase offer's action entries, kind 26
// window 18 with value 1.
void InstallShortageFollowUps()
{
    RewardPromptUtil::SetShortageFollowUp(1, [] { CountedPurchaseMgr::get_Instance()->RequestActionEntries(); });
    RewardPromptUtil::SetShortageFollowUp(26, [] { PickMgr::get_Instance()->ShowWindow18WithValue(1); });
}

// Window 80's page queries answered by the shop's goods lists.
void InstallWindow80PageSource()
{
    Window80PageSource source;
    source.queryEntries = [](int32_t sub, int32_t extra, bool withState) {
        return ShopMgr::get_Instance()->BuildGoodsList(sub, extra, withState);
    };
    source.isEntryAvailable = [](const Window80PageEntry& entry) { return ShopMgr::IsEntryMarked(entry); };
    Window80Mgr::SetPageSource(source);
}

// The shop's managers.
void RegisterShop()
{
    RegisterShopClasses();
    AddSessionResetStep({"Shop managers", &ResetShopManagers, 21});
    InstallShortageFollowUps();
    InstallWindow80PageSource();
    // The ends of the shop's paid goods payments.
    PayChannelMgr::SetPurchaseListener(
        {&ShopMgr::OnGoodsPaymentPaid, &ShopMgr::OnGoodsPaymentFailed, &ShopMgr::OnGoodsPaymentEnded});
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterShopHandlers()
{
    ShopMgr::RegisterHandlers();
    PickMgr::RegisterHandlers();
    DrawPoolMgr::RegisterHandlers();
}
