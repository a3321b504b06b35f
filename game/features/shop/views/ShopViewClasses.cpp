/*
 * Registers the shop's view classes with the runtime in one pass, guarded so that later calls do
 * nothing. The image is created before ShopWindow is registered into it; the other views follow
 * through their own functions.
 */
#include "game/features/shop/views/DrawWindow.h"
#include "game/features/shop/views/ExtraAttemptWindow.h"
#include "game/features/shop/views/PurchaseOfferDialogs.h"
#include "game/features/shop/views/ShopEntryView.h"
#include "game/features/shop/views/ShopKind1Page.h"
#include "game/features/shop/views/ShopTabRowPages.h"
#include "game/features/shop/views/ShopTradePages.h"
#include "game/features/shop/views/ShopWindow.h"
#include "game/features/shop/views/TierProgressWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void RegisterShopViewClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the calls below, so a nested call made during registration returns at once
    // instead of registering the classes twice.
    s_Registered = true;
    RegisterShopClasses();
    PurchaseOfferDialogs::Install();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ShopWindow, WindowBase>(game, "", "ShopWindow");
    RegisterDrawWindowClasses();
    RegisterShopListClasses();
    RegisterShopPageClasses();
    RegisterShopTabRowPageClasses();
    RegisterShopKind1PageClasses();
    RegisterExtraAttemptWindowClasses();
    RegisterTierProgressWindowClasses();
}
