// PurchaseOfferDialogs: the dialogs of PurchaseOfferMgr's offer, installed as its presenter by the
// shop's class registration (Install). The confirmation: title 28127, text 28128 with the price,
// the first button hidden, 20002 forgets the request (Clear), 28129 buys (SendAction). The
// reached limit: below privilege tier 20 the dialog of title 28125 and text 28126 whose 20002
// forgets the request and whose 20004 opens window 78 (OpenPrivilegeWindow); from tier 20 the
// tip 20662. Dialogs of style 4, tips of style 7. A shortage shows the resource's not-enough
// dialog (RewardPromptUtil). Static; main thread.
#pragma once

#include <cstdint>

namespace System
{
class Object;
}

class PurchaseOfferDialogs
{
public:
    static constexpr uint32_t kCostTitle = 28127;
    static constexpr uint32_t kCostText = 28128;
    static constexpr uint32_t kBuyLabel = 28129;
    static constexpr uint32_t kLimitTitle = 28125;
    static constexpr uint32_t kLimitText = 28126;
    static constexpr uint32_t kCancelLabel = 20002;
    static constexpr uint32_t kPrivilegeLabel = 20004;
    static constexpr uint32_t kTopTierText = 20662;
    static constexpr uint8_t kTopTier = 20;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr int32_t kTipStyle = 7;
    // The dialogs' button values.
    static constexpr int32_t kCancelChoice = 1;
    static constexpr int32_t kBuyChoice = 2;
    static constexpr int32_t kPrivilegeChoice = 3;

    static void Install();
    static void ShowCostDialog();
    static void ShowLimitDialog();
    static void OpenPrivilegeWindow();
    static void OnChoice(System::Object* dialog, int32_t choice);
};
