#include "game/data/DataMgr.h"
#include "game/features/account/LoginMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/framework/TextUtil.h"
#include "game/framework/pay/AlipayPay.h"
#include "game/framework/pay/PayChannelMgr.h"
#include "game/framework/pay/PayDialog.h"

namespace
{
// The prompt manager's two-button dialog without buttons.
void ShowButtonlessDialog(System::String* title, System::String* text, System::String* label, int32_t alignment)
{
    PromptMgr::get_Instance()->ShowTwoButtonDialog(title, text, nullptr, 0, nullptr, 0, label, alignment);
}

// The payment channels' dialog: the prompt manager's two-button dialog, style 4.
void ShowPayDialog(uint32_t title, uint32_t text)
{
    ShowButtonlessDialog(TextUtil::GetText(title), TextUtil::GetText(text), TextUtil::GetEmptyText(), 4);
}

// The social web login's time-out: the two-button dialog, style 4.
void ShowWebLoginTimeoutDialog(System::String* title, System::String* text)
{
    ShowButtonlessDialog(title, text, TextUtil::GetEmptyText(), 4);
}

// The Alipay channel's charge records: the data tables' recharge products.
bool LookUpChargeRecord(int32_t id, ChargeRecord& record)
{
    return DataMgr::get_Instance()->TryGetChargeRecord(id, record);
}

// The payment channels' failure dialog: a composed body, no buttons, style 4.
void ShowPayTextDialog(uint32_t title, System::String* body)
{
    ShowButtonlessDialog(TextUtil::GetText(title), body, TextUtil::GetEmptyText(), 4);
}
} // namespace

void InstallPaymentHooks()
{
    PayChannelMgr::SetDialog(&ShowPayDialog);
    AlipayPayHandler::SetChargeLookup(&LookUpChargeRecord);
}

// The prompts: tips, dialogs, reward prompts and cost dialogs.
void RegisterPrompts()
{
    RegisterPromptClasses();
    InstallPaymentHooks();
    PayDialog::SetTextDialog(&ShowPayTextDialog);
    FacebookLoginMgr::SetTimeoutDialog(&ShowWebLoginTimeoutDialog);
}
