// ExtraAttemptWindow: the class of window 85, the counted attempts of paid action 5 over
// CountedPurchaseMgr: the attempts used of the total (text 28089 with "<used>/<total>"), action
// 5's price and first value, the attempts left (text 21283) and the player's tier with the
// manager's tier byte (text 38232, written once the tier table has answered; before, the text
// keeps what it showed). The attempt button performs action 5 while an attempt is left; the buy
// button asks the server for action 61's price (forced), then confirms the purchase while an
// attempt is left. With none left both lead to the manager's no-attempt offer. Its texts are
// found by name below the window when it is set up (the k...Name constants); a missing one is
// skipped. It hears the manager's changes (a redraw) from InitWidgets (or its first showing)
// until its object is destroyed; joining twice is joining once. Owned by the UI manager's registry;
// main thread. Block 9 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"
#include "game/features/events/HubChannel.h"
#include "game/features/shop/CountedPurchaseMgr.h"

#include <cstdint>

namespace NuvraEngine::UI
{
class Text;
}

class ExtraAttemptWindow final : public WindowBase, public IGameEventListener<CountedPurchaseChange>
{
public:
    static constexpr int32_t kWindowId = 85;
    static constexpr uint32_t kCountText = 28089;
    static constexpr uint32_t kRemainingText = 21283;
    static constexpr uint32_t kTierText = 38232;
    static constexpr const char* kCountSeparator = "/";
    // The purchase modes the manager keeps.
    static constexpr int32_t kAttemptMode = 0;
    static constexpr int32_t kPurchaseMode = 1;
    static constexpr const char* kCountName = "CountText";
    static constexpr const char* kPriceName = "PriceText";
    static constexpr const char* kValueName = "ValueText";
    static constexpr const char* kRemainingName = "RemainingText";
    static constexpr const char* kTierName = "TierText";

    ExtraAttemptWindow() {}

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnVisible(bool visible) override;

    void Refresh();
    void OnGameEvent(CountedPurchaseChange) override { Refresh(); }
    // Leaves the manager's changes.
    void OnDestroy();
    void Back();
    void OnAttempt();
    void OnBuy();
    // The tier table's answer (tier index, points, the tier's value, the last tier's value).
    void OnTierData(int32_t tier, int32_t points, int32_t value, int32_t lastValue);
    // The answer to the forced price request of action 61.
    void OnBuyPrice(bool ok, System::ArrayOf<int32_t>* ids);

    static void RegisterClass(Runtime::ClassBuilder<ExtraAttemptWindow>& builder);

private:
    NuvraEngine::UI::Text* countText = nullptr;
    NuvraEngine::UI::Text* priceText = nullptr;
    NuvraEngine::UI::Text* valueText = nullptr;
    NuvraEngine::UI::Text* remainingText = nullptr;
    NuvraEngine::UI::Text* tierText = nullptr;
};

void RegisterExtraAttemptWindowClasses();
