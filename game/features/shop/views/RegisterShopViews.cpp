#include "game/features/shop/views/ShopWindow.h"

// The shop's windows, pages and cells, and the purchase offer dialogs.
void RegisterShopViews()
{
    RegisterShopViewClasses();
}
