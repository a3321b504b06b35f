#include "game/features/shop/ShopMgr.h"

// The shop's managers.
void RegisterShop()
{
    RegisterShopClasses();
}
