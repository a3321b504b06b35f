// ShopWindow: window 80, the shop. Built so far: what the shop manager hands it (the redraws of
// its view and goods, counted; the status text, the refresh timer text and the refresh button's
// text), the bag window's word that the picked entries of the trade-in changed (counted) and the
// refresh button's press, which runs ShopMgr::OnRefreshClicked; how the window
// draws them comes with its layout. Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace System
{
class String;
}

class ShopWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 80;

    void RefreshView() { ++viewRefreshes; }
    void RefreshGoods() { ++goodsRefreshes; }
    void NotifyPicksChanged() { ++pickChanges; }
    void SetStatusText(System::String* text) { statusText = text; }
    void SetRefreshTimerText(System::String* text) { timerText = text; }
    void SetRefreshButton(System::String* text) { refreshButtonText = text; }
    void PressRefreshButton();

    int32_t GetViewRefreshCount() const { return viewRefreshes; }
    int32_t GetGoodsRefreshCount() const { return goodsRefreshes; }
    int32_t GetPickChangeCount() const { return pickChanges; }
    System::String* GetStatusText() const { return statusText; }
    System::String* GetRefreshTimerText() const { return timerText; }
    System::String* GetRefreshButtonText() const { return refreshButtonText; }

    static void RegisterClass(Runtime::ClassBuilder<ShopWindow>& builder);

private:
    int32_t viewRefreshes = 0;
    int32_t goodsRefreshes = 0;
    System::String* statusText = nullptr;
    System::String* timerText = nullptr;
    System::String* refreshButtonText = nullptr;
    int32_t pickChanges = 0;
};
