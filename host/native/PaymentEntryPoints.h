// The C entry points the scripts call to start a payment. `StartAlipayPayment` builds and signs the
// Alipay order and hands it to the payment SDK (the result is only logged); `StartWechatPayment`
// places the unified order with the settings installed by `SetWechatPaySettings` and hands the
// signed pay request to the messaging SDK. Null pointers are empty texts. Neither logs a key.
// Main thread; both return when the flow has ended.
#pragma once

#include "host/native/WechatPay.h"

class AlipayRequestHandler
{
public:
    static void AlipayWithOrderName(const std::string& partner, const std::string& seller, const std::string& key,
                                    const std::string& notifyUrl, const std::string& tradeNo, const std::string& name,
                                    const std::string& body, const std::string& totalFee);
};

class WXApiRequestHandler
{
public:
    static void wxPayWithOrderName(const std::string& name, const std::string& price, const std::string& attach);
};

// The WeChat settings from the payment settings; without them no order is placed.
void SetWechatPaySettings(const WechatPaySettings& settings);
// The Alipay orders' sign type from the payment settings: "RSA" (the default, SHA-1) or "RSA2"
// (SHA-256); an order of any other type is not signed and not paid.
void SetAlipaySignType(const std::string& signType);

extern "C" void StartAlipayPayment(const char* partner, const char* seller, const char* privateKey, const char* notifyUrl,
                                   const char* tradeNo, const char* subject, const char* body, const char* totalFee);
extern "C" void StartWechatPayment(const char* orderName, const char* price, const char* attach);
