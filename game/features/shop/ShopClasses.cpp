/*
 * Registers the shop's managers and entry types with the runtime once, and puts the managers back
 * to their starting state at a session reset. ShopMgr is cleared in place, while the other four
 * are destroyed and created again.
 */
#include "game/features/bag/BagMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/shop/CountedPurchaseMgr.h"
#include "game/features/shop/DrawPoolMgr.h"
#include "game/features/shop/PickMgr.h"
#include "game/features/shop/ShopMgr.h"
#include "game/features/shop/TierRewardMgr.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void RegisterShopClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations below, so a call that leads back here returns at once.
    s_Registered = true;
    RegisterPaidActionClasses();
    RegisterStepChainClasses();
    // The bonus rate every kind-1 enter asks for is answered through the player variables' callback.
    RegisterPlayerVarClasses();
    // The manager is looked up at each call, so the opener goes on working after a reset has
    // renewed it.
    BagMgr::SetPickWindowOpener([](int32_t tab) { PickMgr::get_Instance()->ShowWindow18WithValue(tab); });
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<ShopGoodsEntry>(game, "", "ShopGoodsEntry");
    Runtime::RegisterClass<ShopMgr, System::Object>(game, "", "ShopMgr");
    Runtime::RegisterClass<PickMgr, System::Object>(game, "", "PickMgr");
    Runtime::RegisterClass<CountedPurchaseMgr, System::Object>(game, "", "CountedPurchaseMgr");
    Runtime::RegisterClass<DrawPoolMgr, System::Object>(game, "", "DrawPoolMgr");
    Runtime::RegisterValueType<TierRewardEntry>(game, "", "TierRewardEntry");
    Runtime::RegisterClass<TierRewardMgr, System::Object>(game, "", "TierRewardMgr");
}

namespace
{
template <class T>
void Renew()
{
    // A pointer kept from before this call refers to the old instance, so users have to fetch the
    // manager again.
    T::DestroyInstance();
    T::get_Instance();
}
} // namespace

void ResetShopManagers()
{
    ShopMgr::get_Instance()->Reset();
    Renew<PickMgr>();
    Renew<CountedPurchaseMgr>();
    Renew<DrawPoolMgr>();
    Renew<TierRewardMgr>();
}
