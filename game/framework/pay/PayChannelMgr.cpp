/*
 * Routes payments to a WeChat or an Alipay channel, each created on first use and owned by one
 * manager. Pay loads the settings, switches channel, runs the default setup when the channel has
 * no application text, and then either pays or shows the dialog. Results from the native kit come
 * back through two free functions to the same manager, whose WeChat channel passes outcomes on to
 * the purchase listener. The dialog, that listener and the last configuration live outside the
 * manager object.
 */
#include "game/framework/pay/PayChannelMgr.h"

#include "game/framework/pay/PaySettingsFile.h"
#include "platform/kits/pay/PayKit.h"
#include "platform/runtime/System/String.h"

namespace
{
// The manager lives to the end of the process: it is never destroyed by the static destructors,
// which run after the engine's allocator has shut down (its memory would be reported lost).
PayChannelMgr*& Instance()
{
    static PayChannelMgr* instance = nullptr;
    return instance;
}

void (*s_Dialog)(uint32_t title, uint32_t text) = nullptr;
PayChannelMgr::PurchaseListener s_Purchase;
const PayChannelSettings* s_LastConfig = nullptr;
} // namespace

void OnBridgeResult(const std::string& json);
void OnBridgeCancel();

PayChannelMgr& PayChannelMgr::Get()
{
    if (!Instance())
    {
        Instance() = new PayChannelMgr();
        PayKit::Listener listener;
        listener.onResult = &OnBridgeResult;
        listener.onCancel = &OnBridgeCancel;
        PayKit::SetListener(listener);
    }
    return *Instance();
}

void OnBridgeResult(const std::string& json)
{
    PayChannelMgr::Get().OnWechatPayResult(System::String::NewUtf8(json.c_str()));
}

void OnBridgeCancel()
{
    PayChannelMgr::Get().OnWechatPayCancel();
}

// Deletes the manager together with its channels, so pointers got from GetCurrent, GetWechat or
// GetAlipay dangle afterwards. The dialog and the purchase listener stay installed, and the next
// Get sets the kit's listener again.
void PayChannelMgr::ResetForTests()
{
    delete Instance();
    Instance() = nullptr;
    s_LastConfig = nullptr;
}

void PayChannelMgr::SetDialog(void (*dialog)(uint32_t title, uint32_t text))
{
    s_Dialog = dialog;
}

void PayChannelMgr::SetPurchaseListener(const PurchaseListener& listener)
{
    s_Purchase = listener;
}

WechatPayChannel* PayChannelMgr::GetWechat()
{
    if (!wechatChannel)
    {
        wechatChannel = std::make_unique<WechatPayChannel>();
        // Each callback reads s_Purchase when it fires, so a listener installed after the channel
        // was created still takes effect.
        wechatChannel->onPaid = [] {
            if (s_Purchase.paid != nullptr)
                s_Purchase.paid();
        };
        wechatChannel->onPayFailed = [] {
            if (s_Purchase.failed != nullptr)
                s_Purchase.failed();
        };
        wechatChannel->onRequestFailed = [] {
            if (s_Purchase.ended != nullptr)
                s_Purchase.ended();
        };
    }
    return wechatChannel.get();
}

AlipayPayHandler* PayChannelMgr::GetAlipay()
{
    if (!alipayChannel)
        alipayChannel = std::make_unique<AlipayPayHandler>();
    return alipayChannel.get();
}

// A kind other than 3 or 4 is recorded but leaves the channel alone: after kind 3, SwitchTo(2)
// gives currentKind 2 with the WeChat channel still current.
void PayChannelMgr::SwitchTo(int32_t kind)
{
    if (kind == currentKind)
        return;
    if (kind == kAlipayKind)
        current = GetAlipay();
    else if (kind == kWechatKind)
        current = GetWechat();
    currentKind = kind;
}

void PayChannelMgr::SetupDefaults()
{
    defaultKind = 2;
    SwitchTo(2);
    const PayChannelSettings* config = nullptr;
    PayConfigRegistry::TryGet(5, config);
    defaultKind = 4;
    // The setup ends on Alipay, so a Pay for kind 3 whose WeChat channel has no application text
    // goes on through Alipay if that channel now has one.
    SwitchTo(kAlipayKind);
    ApplyConfigToAlipay(PaySettings::kAlipayConfigId);
}

void PayChannelMgr::LoadSettings()
{
    // The deployment's settings, once: the WeChat channel takes its configuration from them (the
    // Alipay channel takes its own with the defaults).
    if (PaySettingsFile::EnsureLoaded())
        ApplyConfigToWechat(PaySettings::kWechatConfigId);
}

void PayChannelMgr::PayInSettingsChannel(int32_t purchase)
{
    // Needed although Pay loads too: shopChannelKind is read as an argument, before Pay's own load
    // would run.
    LoadSettings();
    Pay(purchase, PaySettings::shopChannelKind);
}

void PayChannelMgr::Pay(int32_t purchase, int32_t kind)
{
    LoadSettings();
    // Kind 0 keeps whichever channel is current.
    if (kind != 0)
        SwitchTo(kind);
    if (current == nullptr || current->GetAppText().empty())
        SetupDefaults();
    if (current == nullptr || current->GetAppText().empty())
    {
        if (s_Dialog != nullptr)
            s_Dialog(kFailTitle, kNotConfiguredText);
        return;
    }
    current->Pay(purchase);
}

void PayChannelMgr::ResetCurrent()
{
    if (current != nullptr)
        current->Reset();
}

bool PayChannelMgr::ApplyConfigToWechat(int32_t configId)
{
    const PayChannelSettings* config = nullptr;
    if (!PayConfigRegistry::TryGet(configId, config))
        return false;
    GetWechat()->ApplyConfig(*config);
    return true;
}

bool PayChannelMgr::ApplyConfigToAlipay(int32_t configId)
{
    const PayChannelSettings* config = nullptr;
    if (!PayConfigRegistry::TryGet(configId, config))
        return false;
    GetAlipay()->Init(*config);
    return true;
}

bool PayChannelMgr::OnWechatPayResult(System::String* json)
{
    // A result also makes WeChat the current channel, so a later Pay with kind 0 goes there.
    SwitchTo(kWechatKind);
    return GetWechat()->OnPayResult(json);
}

void PayChannelMgr::OnWechatPayCancel()
{
    SwitchTo(kWechatKind);
    GetWechat()->OnPayCancel();
}

// Ids count from 1 and the array from 0, so id 5 gives configs[4]. A refused id also clears what
// GetLast returns.
bool PayConfigRegistry::TryGet(int32_t id, const PayChannelSettings*& config)
{
    if (id < 1 || id > PaySettings::kConfigCount)
    {
        s_LastConfig = nullptr;
        config = nullptr;
        return false;
    }
    config = &PaySettings::configs[static_cast<size_t>(id - 1)];
    s_LastConfig = config;
    return true;
}

const PayChannelSettings* PayConfigRegistry::GetLast()
{
    return s_LastConfig;
}
