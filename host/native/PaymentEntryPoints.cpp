/*
 * Starts an Alipay or WeChat payment from C strings and passes the signed request to the matching
 * payment SDK. The two extern "C" functions turn their arguments into strings and call the handler
 * classes, which do the work. The WeChat settings and the Alipay sign type are file-wide state
 * read when a payment starts, so a setter affects payments started after it. A payment that cannot
 * be signed or prepared ends before its SDK is asked to pay.
 */
#include "host/native/PaymentEntryPoints.h"

#include "engine/core/Logging/LogAssert.h"
#include "host/native/AlipaySigning.h"
#include "platform/kits/pay/PaySdks.h"

#include <cstdlib>
#include <optional>

namespace
{
std::optional<WechatPaySettings> s_WechatSettings;
std::string s_AlipaySignType = "RSA";

std::string NSStringFromCString(const char* text)
{
    return text == nullptr ? std::string() : std::string(text);
}

// Joins the pairs into one line such as "{ a = 1, b = 2 }"; the size test spots the first pair,
// because the text then holds just the brace.
void AlipayResultLogger(const AlipaySDK::Result& result)
{
    std::string text = "{";
    for (const auto& [key, value] : result)
        text += (text.size() > 1 ? ", " : " ") + key + " = " + value;
    printf_console("reslut = %s }\n", text.c_str());
}
} // namespace

void AlipayRequestHandler::AlipayWithOrderName(const std::string& partner, const std::string& seller, const std::string& key,
                                               const std::string& notifyUrl, const std::string& tradeNo,
                                               const std::string& name, const std::string& body, const std::string& totalFee)
{
    // All eleven properties are set, so a null argument, turned into an empty text by the entry
    // point, counts as a set property and not as one left out.
    Order order;
    order.partner = partner;
    order.seller = seller;
    order.tradeNO = tradeNo;
    order.productName = name;
    order.productDescription = body;
    order.amount = totalFee;
    order.notifyURL = notifyUrl;
    order.service = "mobile.securitypay.pay";
    order.paymentType = "1";
    order.inputCharset = "utf-8";
    order.itBPay = "30m";
    // Set before signing, as the signer below takes its type from the order; the hash used and the
    // "sign_type" sent along therefore agree.
    order.signType = s_AlipaySignType;
    const std::string orderSpec = order.description();
    // The order text holds no key: the private key only signs it.
    printf_console("orderSpec = %s\n", orderSpec.c_str());
    const std::optional<std::string> signature = CreateRsaSigner(key, order.signType).signString(orderSpec);
    if (!signature)
        return;
    AlipaySDK::defaultService().payOrder(order.signedString(*signature), "Alipay", &AlipayResultLogger);
}

void WXApiRequestHandler::wxPayWithOrderName(const std::string& name, const std::string& price, const std::string& attach)
{
    if (!s_WechatSettings)
    {
        printf_console("WeChat payment has no settings\n");
        return;
    }
    // The app is registered with the SDK ahead of the request sent at the end of this method.
    WXApi::registerApp(s_WechatSettings->appId);
    WechatPayManager manager(*s_WechatSettings);
    const std::optional<WechatParams> params = manager.getPrepayWithOrderName(name, price, attach);
    if (!params)
        return;
    // The lookups below use `at`, which throws for a missing key; getPrepayWithOrderName puts all
    // seven names into each result it returns, so the two lists must change together.
    const std::map<std::string, std::string> fields(params->begin(), params->end());
    PayReq request;
    request.openID = fields.at("appid");
    request.partnerId = fields.at("partnerid");
    request.prepayId = fields.at("prepayid");
    request.nonceStr = fields.at("noncestr");
    request.timeStamp = static_cast<uint32_t>(std::strtoul(fields.at("timestamp").c_str(), nullptr, 10));
    request.package = fields.at("package");
    request.sign = fields.at("sign");
    WXApi::sendReq(request);
}

void SetWechatPaySettings(const WechatPaySettings& settings)
{
    s_WechatSettings = settings;
}

void SetAlipaySignType(const std::string& signType)
{
    s_AlipaySignType = signType;
}

extern "C" void StartAlipayPayment(const char* partner, const char* seller, const char* privateKey, const char* notifyUrl,
                                   const char* tradeNo, const char* subject, const char* body, const char* totalFee)
{
    AlipayRequestHandler::AlipayWithOrderName(NSStringFromCString(partner), NSStringFromCString(seller),
                                              NSStringFromCString(privateKey), NSStringFromCString(notifyUrl),
                                              NSStringFromCString(tradeNo), NSStringFromCString(subject),
                                              NSStringFromCString(body), NSStringFromCString(totalFee));
}

extern "C" void StartWechatPayment(const char* orderName, const char* price, const char* attach)
{
    WXApiRequestHandler::wxPayWithOrderName(NSStringFromCString(orderName), NSStringFromCString(price),
                                            NSStringFromCString(attach));
}
