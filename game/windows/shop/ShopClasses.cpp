/*
 * Registers the shop's classes with the runtime and gives the shop's managers a fresh start.
 * Registration runs once, however often it is called, while ResetShopManagers replaces the
 * instances each time.
 */
#include "game/windows/bag/BagMgr.h"
#include "game/windows/paid/PaidActionMgr.h"
#include "game/windows/shop/CountedPurchaseMgr.h"
#include "game/windows/shop/DrawPoolMgr.h"
#include "game/windows/shop/DrawWindow.h"
#include "game/windows/shop/ExtraAttemptWindow.h"
#include "game/windows/shop/ShopEntryView.h"
#include "game/windows/shop/ShopKind1Page.h"
#include "game/windows/shop/PickMgr.h"
#include "game/windows/shop/ShopMgr.h"
#include "game/windows/shop/ShopTabRowPages.h"
#include "game/windows/shop/ShopTradePages.h"
#include "game/windows/shop/ShopWindow.h"
#include "game/windows/shop/TierRewardMgr.h"
#include "game/windows/stepchain/StepChainMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void RegisterShopClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so a call that comes back here during registration returns at
    // once.
    s_Registered = true;
    RegisterPaidActionClasses();
    RegisterStepChainClasses();
    // The lambda looks PickMgr up at each call instead of holding a pointer, so it still reaches
    // the right instance after ResetShopManagers has replaced it.
    BagMgr::SetPickWindowOpener([](int32_t tab) { PickMgr::get_Instance()->ShowWindow18WithValue(tab); });
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<ShopGoodsEntry>(game, "", "ShopGoodsEntry");
    Runtime::RegisterClass<ShopMgr, System::Object>(game, "", "ShopMgr");
    Runtime::RegisterClass<ShopWindow, WindowBase>(game, "", "ShopWindow");
    Runtime::RegisterClass<PickMgr, System::Object>(game, "", "PickMgr");
    Runtime::RegisterClass<CountedPurchaseMgr, System::Object>(game, "", "CountedPurchaseMgr");
    Runtime::RegisterClass<DrawPoolMgr, System::Object>(game, "", "DrawPoolMgr");
    RegisterDrawWindowClasses();
    Runtime::RegisterValueType<TierRewardEntry>(game, "", "TierRewardEntry");
    Runtime::RegisterClass<TierRewardMgr, System::Object>(game, "", "TierRewardMgr");
    RegisterShopListClasses();
    RegisterShopPageClasses();
    RegisterShopTabRowPageClasses();
    RegisterShopKind1PageClasses();
    RegisterExtraAttemptWindowClasses();
}

namespace
{
// Destroys the singleton and at once creates a new one, so its fields are back at their initial
// values; DrawPoolMgr, for example, is no longer busy. A pointer to the old instance must not be
// used afterwards.
template <class T>
void Renew()
{
    T::DestroyInstance();
    T::get_Instance();
}
} // namespace

void ResetShopManagers()
{
    Renew<ShopMgr>();
    Renew<PickMgr>();
    Renew<CountedPurchaseMgr>();
    Renew<DrawPoolMgr>();
    Renew<TierRewardMgr>();
}
