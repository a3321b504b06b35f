// WechatPayChannel: the payment channel of kind 3. An order carries its number (the order
// prefix, the merchant id, the local time to the second and eight random letters from the
// system's CSPRNG, so two orders of one second differ), the channel's texts and integers and the
// amount, signed with the lower-case MD5 of the ten values joined (the key last); the order body
// is XML with every value escaped (a value never makes an element), while the signature is over
// the raw values. The key is never in the body, the log or a report. The native glue's payment
// result is JSON {code, message, extra: the order number}: only the configured success code and
// message together, for the order being paid, are a payment; anything else, text that is no JSON
// included, is a failed payment, and a result for no order being paid is dropped.
// PostOrderRequest posts the order body over HTTPS to the order address (reported as kind 2,
// sub-kind 7); a failed request calls onRequestFailed, is reported (sub-kind 5) and shown in the
// failure dialog; an answer goes to the information hook. A payment (Pay) is of a charge item
// (its record's price, in whole units, is the amount); it asks the payment gate and holds it
// closed until the payment ends; it requests its order first, through the routine manager with
// the wait window up: only an answered request hands the order to the native bridge; a failed
// one ends as PostOrderRequest's does, with nothing paid. Without an order address, or with
// requestsOrderFirst off (orders signed on the device), the order goes to the bridge at once.
// Main thread.
#pragma once

#include "game/framework/pay/IPayChannel.h"
#include "game/framework/pay/PaySettings.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace System
{
class String;
}

// The native glue's reply (read from JSON).
class WechatPayReply final : public System::Object
{
public:
    System::String* code = nullptr;
    System::String* prepayId = nullptr;
    System::String* message = nullptr;
    System::String* extra = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<WechatPayReply>& builder);
};

struct WechatOrder
{
    std::string orderNo;
    std::string amountText;
    std::string amountDecimal;
    std::string sign;
    std::string body;
};

class OrderPostRoutine;

class WechatPayChannel final : public IPayChannel
{
public:
    static constexpr uint32_t kFailTitle = 980008;
    static constexpr uint32_t kFailText = 21247;
    static constexpr uint32_t kFailReasonText = 980010;
    // The tag of the channel's client reports.
    static constexpr const char* kReportTag = "wechat";
    // The channel's own texts (the first and third values of every order).
    static constexpr const char* kChannelText = "APP";
    static constexpr const char* kTradeText = "NATIVE";
    // The channel's kind (the second code of its pay-failed dialog).
    static constexpr int32_t kChannelKind = 3;
    // The most ignored order ids kept to name each once.
    static constexpr size_t kMaxIgnoredOrders = 256;

    void ApplyConfig(const PayChannelSettings& settings);
    bool IsInitialised() const { return initialised; }

    bool IsReady() override { return initialised; }
    void Pay(int32_t purchase) override;
    void Reset() override { lastOrder = WechatOrder{}; }
    std::string GetAppText() override { return settings.appId; }

    // count random letters of both cases; empty for 0 or less.
    static std::string MakeNonce(int32_t count);
    // The order of the amount at the local time (yyyyMMddHHmmss) with the nonce.
    WechatOrder BuildOrder(int32_t amount, const std::string& localTime, const std::string& nonce) const;
    // The order of the amount now, kept as the last order and passed (without key) to the
    // information hook; the order request itself is the order transport's.
    const WechatOrder& RequestOrder(int32_t amount);
    const WechatOrder& GetLastOrder() const { return lastOrder; }
    // The routine that posts the order of the amount to the order address; the channel must
    // outlive it.
    OrderPostRoutine* PostOrderRequest(int32_t amount);
    // The payment's routine: the order request of the amount, the wait window shown until it
    // ends; an answer starts the native payment of the order.
    OrderPostRoutine* PostPayment(int32_t amount);
    // The routine that queries the last order at the query address (its number, the merchant id
    // and a fresh nonce, signed with the key); null without a query address. The answer goes to
    // the information hook; a failure to the error hook and a report (kind 2, sub-kind 5).
    OrderPostRoutine* PostOrderQuery();
    static std::string BuildQueryBody(const WechatOrder& order, const PayChannelSettings& settings, const std::string& nonce);
    // What a finished order request (its address and body) does with its outcome (an error
    // text, or the reply).
    void HandleRequestOutcome(const std::string& request, const std::string& error, const std::string& reply);

    // The native glue's result of the order being paid (its number in the reply's fourth
    // text): true when it was a payment: onPaid, then the order query through the routine
    // manager when there is a query address; anything else (a reply naming no order, text that
    // is no JSON) is its failure: onPayFailed and the pay-failed dialog. A result of no order
    // being paid (a second one, a late one, another order's) changes nothing and names its
    // order id in the log once.
    bool OnPayResult(System::String* json);
    // The cancel of the order being paid: onRequestFailed; without one nothing.
    void OnPayCancel();
    // The order handed to the native bridge whose result is awaited; empty: none.
    const std::string& GetPayingOrder() const { return payingOrder; }

    std::function<void(const std::string&)> infoHook;
    std::function<void(const std::string&)> errorHook;
    std::function<void()> onRequestFailed;
    std::function<void()> onPayFailed;
    std::function<void()> onPaid;
    bool requestsOrderFirst = true;

private:
    OrderPostRoutine* PostOrder(int32_t amount, bool forPayment);
    void HandToBridge(const std::string& body, const std::string& orderNo);
    // Ends the purchase of the order being paid when orderNo is it; else logs (once per order id)
    // and answers false.
    bool TakePayingOrder(const std::string& orderNo, const char* what);

    PayChannelSettings settings;
    bool initialised = false;
    WechatOrder lastOrder;
    std::string payingOrder;
    std::set<std::string> ignoredOrders;
};

void RegisterPayClasses();
