/*
 * Passes the refresh button's press on to the shop manager and registers six of the window's
 * fields with the runtime. The press itself changes no field here; what follows is the manager's
 * decision.
 */
#include "game/windows/shop/ShopWindow.h"

#include "game/windows/shop/ShopMgr.h"
#include "platform/runtime/ClassBuilder.h"

void ShopWindow::PressRefreshButton()
{
    ShopMgr::get_Instance()->OnRefreshClicked();
}

void ShopWindow::RegisterClass(Runtime::ClassBuilder<ShopWindow>& builder)
{
    builder.Field("viewRefreshes", &ShopWindow::viewRefreshes);
    builder.Field("goodsRefreshes", &ShopWindow::goodsRefreshes);
    builder.Field("statusText", &ShopWindow::statusText);
    builder.Field("timerText", &ShopWindow::timerText);
    builder.Field("refreshButtonText", &ShopWindow::refreshButtonText);
    builder.Field("pickChanges", &ShopWindow::pickChanges);
}
