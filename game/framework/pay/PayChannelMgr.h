// PayChannelMgr: which payment channel is active and the requests handed to it (kind 3 the
// WeChat channel, kind 4 the Alipay channel; other kinds only change the kind), and
// PayConfigRegistry's configurations 1 to 13 from the pay settings. A channel without an
// application text is set up with the defaults once; still without one, the game's dialog says
// payment is not available. The dialog is the game's to show (SetDialog installs it). The first
// payment reads the pay settings file (PaySettingsFile). Main thread.
#pragma once

#include "game/framework/pay/AlipayPay.h"
#include "game/framework/pay/PaySettings.h"
#include "game/framework/pay/WechatPayChannel.h"

#include <cstdint>
#include <memory>
#include <string>

class PayChannelMgr
{
public:
    static constexpr int32_t kWechatKind = 3;
    static constexpr int32_t kAlipayKind = 4;
    static constexpr uint32_t kFailTitle = 980008;
    static constexpr uint32_t kNotConfiguredText = 980011;

    static PayChannelMgr& Get();
    // Tests start again from nothing.
    static void ResetForTests();

    void SwitchTo(int32_t kind);
    void Pay(int32_t purchase, int32_t kind);
    // Pay through the channel the pay settings name for the shop's paid goods.
    void PayInSettingsChannel(int32_t purchase);
    // Reads the pay settings file once (the WeChat channel then takes its configuration).
    void LoadSettings();
    void SetupDefaults();
    bool IsCurrentReady() const { return current != nullptr && current->IsReady(); }
    void ResetCurrent();
    bool ApplyConfigToWechat(int32_t configId);
    bool ApplyConfigToAlipay(int32_t configId);
    bool OnWechatPayResult(System::String* json);
    void OnWechatPayCancel();

    IPayChannel* GetCurrent() const { return current; }
    int32_t GetCurrentKind() const { return currentKind; }
    int32_t GetDefaultKind() const { return defaultKind; }
    WechatPayChannel* GetWechat();
    AlipayPayHandler* GetAlipay();

    // The game's two-button dialog (title text id, body text id); none: nothing shown.
    static void SetDialog(void (*dialog)(uint32_t title, uint32_t text));

    // Who is told how a payment of the WeChat channel ended: paid (the native glue's success for
    // the order being paid), failed, or ended without a payment (cancelled, or its order request
    // failed). The game installs it at start (the shop's paid goods); none: nobody.
    struct PurchaseListener
    {
        void (*paid)() = nullptr;
        void (*failed)() = nullptr;
        void (*ended)() = nullptr;
    };
    static void SetPurchaseListener(const PurchaseListener& listener);

private:
    IPayChannel* current = nullptr;
    std::unique_ptr<WechatPayChannel> wechatChannel;
    std::unique_ptr<AlipayPayHandler> alipayChannel;
    int32_t currentKind = 0;
    int32_t defaultKind = 0;
};

class PayConfigRegistry
{
public:
    // Ids 1 to 13: the settings of that configuration (the same object for the same id); any
    // other id: false and null.
    static bool TryGet(int32_t id, const PayChannelSettings*& config);
    static const PayChannelSettings* GetLast();
};
