#include "game/framework/pay/WechatPayChannel.h"

#include "game/framework/pay/OrderPostRoutine.h"
#include "game/framework/pay/AlipayPay.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/framework/pay/PayDialog.h"
#include "game/framework/pay/PayGateMgr.h"
#include "game/framework/pay/PayReport.h"
#include "game/framework/pay/PaymentBehaviours.h"
#include "game/framework/pay/WebPayChannel.h"
#include "engine/core/Logging/LogAssert.h"
#include "game/framework/pay/PaySign.h"
#include "game/framework/pay/PendingOrderStore.h"
#include "game/lib/json/JsonCodec.h"
#include "platform/kits/pay/PayKit.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <cstdio>
#include <cstdlib>

namespace
{
std::string Element(const char* name, const std::string& value)
{
    return std::string("<") + name + ">" + PaySign::XmlEscape(value) + "</" + name + ">";
}

std::string LocalTimeText()
{
    const System::DateTime now = System::DateTime::GetNow();
    char text[20];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", now.GetYear(), now.GetMonth(), now.GetDay(),
                  now.GetHour(), now.GetMinute(), now.GetSecond());
    return text;
}

std::string Utf8(System::String* text)
{
    return text == nullptr ? std::string() : System::String::ToUtf8(text);
}
} // namespace

void WechatPayReply::RegisterClass(Runtime::ClassBuilder<WechatPayReply>& builder)
{
    builder.Field("code", &WechatPayReply::code, Runtime::kFieldPublic);
    builder.Field("prepayId", &WechatPayReply::prepayId, Runtime::kFieldPublic);
    builder.Field("message", &WechatPayReply::message, Runtime::kFieldPublic);
    builder.Field("extra", &WechatPayReply::extra, Runtime::kFieldPublic);
}

void WechatPayChannel::ApplyConfig(const PayChannelSettings& config)
{
    settings = config;
    initialised = true;
}

void WechatPayChannel::Pay(int32_t purchase)
{
    PayGateMgr* gate = PayGateMgr::get_Instance();
    if (!gate->IsPayAllowed())
    {
        NUVRA_ERROR_MSG("wechat: payment is not allowed now");
        return;
    }
    // The purchase is a charge item: its price (whole units) is the order's amount, in cents.
    ChargeRecord record;
    if (!AlipayPayHandler::FindCharge(purchase, record))
    {
        NUVRA_ERROR_MSG(("wechat: charge item " + std::to_string(purchase) + " has no record").c_str());
        return;
    }
    const int32_t amount = static_cast<int32_t>(record.price) * 100;
    // The purchase holds the gate until its result, its cancel or the failure of its request.
    gate->BeginPurchase();
    if (!requestsOrderFirst || settings.orderUrl.empty())
        HandToBridge(RequestOrder(amount).body, lastOrder.orderNo);
    else
        CoroutineMgr::StartRoutine(PostPayment(amount));
}

void WechatPayChannel::HandToBridge(const std::string& body, const std::string& orderNo)
{
    // The native bridge pays the order and reports through the channel manager (the stand-in
    // before it returns).
    payingOrder = orderNo;
    PayKit::StartPayment(body, orderNo);
}

bool WechatPayChannel::TakePayingOrder(const std::string& orderNo, const char* what)
{
    if (!payingOrder.empty() && orderNo == payingOrder)
    {
        payingOrder.clear();
        PayGateMgr::get_Instance()->EndPurchase();
        return true;
    }
    // A second, late or foreign result: nothing is paid; each order id is named once (the ids
    // kept for that are bounded: past kMaxIgnoredOrders they start again).
    if (ignoredOrders.size() >= kMaxIgnoredOrders)
        ignoredOrders.clear();
    if (ignoredOrders.insert(orderNo).second)
        NUVRA_WARNING_MSG(("wechat: " + std::string(what) + " for order \"" + orderNo +
                           "\" ignored: no payment of that order is running")
                              .c_str());
    return false;
}

std::string WechatPayChannel::MakeNonce(int32_t count)
{
    std::string nonce;
    PaySign::RandomLetters(count, nonce);
    return nonce;
}

WechatOrder WechatPayChannel::BuildOrder(int32_t amount, const std::string& localTime, const std::string& nonce) const
{
    WechatOrder order;
    order.orderNo = PaySettings::orderPrefix + settings.merchantId + localTime + nonce;
    const int64_t cents = amount < 0 ? -static_cast<int64_t>(amount) : amount;
    char amountText[32];
    std::snprintf(amountText, sizeof amountText, "%s%lld.%02lld", amount < 0 ? "-" : "", static_cast<long long>(cents / 100),
                  static_cast<long long>(cents % 100));
    order.amountText = amountText;
    order.amountDecimal = std::to_string(amount);
    const std::string valueA = std::to_string(settings.valueA);
    const std::string valueB = std::to_string(settings.valueB);
    order.sign = PaySign::Md5Hex(order.orderNo + kChannelText + valueA + settings.name + order.amountText +
                                 order.amountDecimal + kTradeText + settings.merchantId + valueB + settings.signKey);
    order.body = "<xml>" + Element("out_trade_no", order.orderNo) + Element("channel", kChannelText) +
                 Element("app_value", valueA) + Element("body", settings.name) + Element("total", order.amountText) +
                 Element("total_fee", order.amountDecimal) + Element("trade_type", kTradeText) +
                 Element("mch_id", settings.merchantId) + Element("mch_value", valueB) + Element("sign", order.sign) +
                 "</xml>";
    return order;
}

const WechatOrder& WechatPayChannel::RequestOrder(int32_t amount)
{
    lastOrder = BuildOrder(amount, LocalTimeText(), MakeNonce(8));
    if (infoHook)
        infoHook("order request " + settings.orderUrl + " " + lastOrder.body);
    return lastOrder;
}

OrderPostRoutine* WechatPayChannel::PostOrderRequest(int32_t amount)
{
    return PostOrder(amount, false);
}

OrderPostRoutine* WechatPayChannel::PostPayment(int32_t amount)
{
    return PostOrder(amount, true);
}

OrderPostRoutine* WechatPayChannel::PostOrder(int32_t amount, bool forPayment)
{
    const WechatOrder& order = RequestOrder(amount);
    const std::string url = settings.orderUrl;
    PayReport::Send(2, 7, url + " " + order.body, kReportTag);
    if (forPayment)
        PayDialog::ShowWait();
    return OrderPostRoutine::Create(
        url, order.body, "text/xml; charset=utf-8",
        [this, url, body = order.body, orderNo = order.orderNo, forPayment](const std::string& error,
                                                                              const std::string& reply) {
            if (forPayment)
                PayDialog::HideWait();
            HandleRequestOutcome(url + " " + body, error, reply);
            // The order of this request (not a later one) is the one paid; a failed request
            // ends the purchase.
            if (forPayment && error.empty())
                HandToBridge(body, orderNo);
            else if (forPayment)
                PayGateMgr::get_Instance()->EndPurchase();
        });
}

void WechatPayChannel::HandleRequestOutcome(const std::string& request, const std::string& error, const std::string& reply)
{
    if (error.empty())
    {
        if (infoHook)
            infoHook("order answer " + reply);
        return;
    }
    if (errorHook)
        errorHook("order request failed: " + error);
    if (onRequestFailed)
        onRequestFailed();
    PayReport::Send(2, 5, request, error);
    auto* args = System::ArrayOf<System::Object*>::New(1);
    args->Data()[0] = System::String::NewUtf8(error.c_str());
    System::String* reason = TextUtil::GetText(kFailReasonText, args);
    PayDialog::ShowText(kFailTitle, System::String::NewUtf8((Utf8(TextUtil::GetText(kFailText)) + "\n" + Utf8(reason)).c_str()));
}

std::string WechatPayChannel::BuildQueryBody(const WechatOrder& order, const PayChannelSettings& config,
                                             const std::string& nonce)
{
    const std::string sign = PaySign::Md5Hex(order.orderNo + config.merchantId + nonce + config.signKey);
    return "<xml>" + Element("out_trade_no", order.orderNo) + Element("mch_id", config.merchantId) +
           Element("nonce_str", nonce) + Element("sign", sign) + "</xml>";
}

OrderPostRoutine* WechatPayChannel::PostOrderQuery()
{
    if (settings.queryUrl.empty())
        return nullptr;
    const std::string url = settings.queryUrl;
    const std::string body = BuildQueryBody(lastOrder, settings, MakeNonce(8));
    if (infoHook)
        infoHook("order query " + url + " " + body);
    return OrderPostRoutine::Create(url, body, "text/xml; charset=utf-8",
                                    [this, url, body](const std::string& error, const std::string& reply) {
                                        if (error.empty())
                                        {
                                            if (infoHook)
                                                infoHook("order query answer " + reply);
                                            return;
                                        }
                                        if (errorHook)
                                            errorHook("order query failed: " + error);
                                        PayReport::Send(2, 5, url + " " + body, error);
                                    });
}

bool WechatPayChannel::OnPayResult(System::String* json)
{
    if (infoHook)
        infoHook("pay result " + Utf8(json));
    WechatPayReply* reply = nullptr;
    try
    {
        reply = json == nullptr ? nullptr : Json::JsonCodec::Deserialize<WechatPayReply*>(json);
    }
    catch (System::Exception*)
    {
        reply = nullptr;
    }
    // The result names its order in its fourth text: a result naming another order than the one
    // being paid is not taken; one naming none (or no reply at all) is the failure of the order
    // being paid.
    const std::string named = reply == nullptr ? std::string() : Utf8(reply->extra);
    if (!TakePayingOrder(named.empty() ? payingOrder : named, "payment result"))
        return false;
    const bool paid = !named.empty() && Utf8(reply->code) == PaySettings::successCode &&
                      Utf8(reply->message) == PaySettings::successMessage;
    if (paid)
    {
        PayReport::Send(2, 7, Utf8(json), kReportTag);
        if (onPaid)
            onPaid();
        if (OrderPostRoutine* query = PostOrderQuery())
            CoroutineMgr::StartRoutine(query);
    }
    else
    {
        if (onPayFailed)
            onPayFailed();
        PayReport::Send(2, 5, Utf8(json) + " code " + (reply == nullptr ? std::string() : Utf8(reply->code)) + " message " +
                                  (reply == nullptr ? std::string() : Utf8(reply->message)),
                        kReportTag);
        // The pay-failed dialog: the reply's code (0 when it has none that is a number) and the
        // channel's kind.
        const std::string code = reply == nullptr ? std::string() : Utf8(reply->code);
        char* end = nullptr;
        const long number = std::strtol(code.c_str(), &end, 10);
        WebPayChannel::ShowPayFailed(!code.empty() && *end == '\0' ? static_cast<int32_t>(number) : 0, kChannelKind);
    }
    return paid;
}

void WechatPayChannel::OnPayCancel()
{
    // The cancel is the one of the order being paid (the native glue names none).
    if (!TakePayingOrder(payingOrder, "payment cancel"))
        return;
    if (infoHook)
        infoHook("pay cancelled");
    if (onRequestFailed)
        onRequestFailed();
}

void RegisterPayClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<WechatPayReply, System::Object>(game, "", "WechatPayReply");
    Runtime::RegisterClass<PendingOrderData, System::Object>(game, "", "PendingOrderData");
    Runtime::RegisterClass<OrderPostRoutine, System::Object>(game, "", "OrderPostRoutine");
    Runtime::RegisterValueType<PayGoods>(game, "", "PayGoods");
    Runtime::RegisterClass<PayGateMgr, System::Object>(game, "", "PayGateMgr");
    Runtime::RegisterClass<AlipayPayBehaviour, NuvraEngine::MonoBehaviour>(game, "", "AlipayPayBehaviour");
    Runtime::RegisterClass<WechatPayBehaviour, NuvraEngine::MonoBehaviour>(game, "", "WechatPayBehaviour");
    Runtime::RegisterClass<PaymentCallbackReceiver, NuvraEngine::MonoBehaviour>(game, "", "PaymentCallbackReceiver");
}
