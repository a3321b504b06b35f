#include "game/framework/pay/WebPayChannel.h"

#include "game/framework/TextUtil.h"
#include "game/framework/pay/OrderPostRoutine.h"
#include "game/framework/pay/PayDialog.h"
#include "game/framework/pay/PayReport.h"
#include "game/framework/pay/PaySign.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <cctype>
#include <cstdlib>
#include <limits>

namespace
{
const char* const kCodeMessages[5] = {"The order was refused.", "The order is unknown.", "The order was paid already.",
                                      "The order has expired.", "The amount does not match."};

// The request's error text when it was cancelled; other errors read as failures.
const char* const kCancelledError = "The request was aborted: The request was canceled.";

// The text of the id formatted with the number.
std::string TextWithNumber(uint32_t id, int32_t number)
{
    auto* args = System::ArrayOf<System::Object*>::New(1);
    args->Data()[0] = System::String::NewUtf8(std::to_string(number).c_str());
    System::String* text = TextUtil::GetText(id, args);
    return text == nullptr ? std::string() : System::String::ToUtf8(text);
}

bool ParseDecimal(const std::string& text, int64_t& value)
{
    if (text.empty() || text.size() > 18)
        return false;
    value = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}
} // namespace

void WebPayChannel::Init(const std::string& key, int32_t server, int32_t role, const std::string& sign,
                         const std::string& url)
{
    appKey = key;
    serverId = server;
    roleId = role;
    signPrefix = appKey + std::to_string(serverId) + std::to_string(roleId);
    signKey = sign;
    orderUrl = url;
}

bool WebPayChannel::AddItem(const std::string& name, const std::string& amountText, const std::string& labelPrefix)
{
    const size_t at = name.find_last_of("dh");
    int64_t id = 0;
    if (at == std::string::npos || !ParseDecimal(name.substr(at + 1), id) || id > std::numeric_limits<int32_t>::max())
        return false;
    int32_t amount = 0;
    if (!ParseAmount(amountText, amount))
        amount = 0;
    PayItemEntry item{static_cast<int32_t>(id), amount, labelPrefix + " " + amountText, name};
    return items.emplace(item.id, item).second;
}

bool WebPayChannel::TryGetItem(int32_t id, PayItemEntry& item) const
{
    const auto found = items.find(id);
    if (found == items.end())
        return false;
    item = found->second;
    return true;
}

bool WebPayChannel::ParseAmount(const std::string& text, int32_t& amount)
{
    std::string digits;
    size_t at = 0;
    while (at < text.size() && !std::isdigit(static_cast<unsigned char>(text[at])))
    {
        // One leading currency sign (any non-digit byte run of a sign, as "$" or "¥").
        if (std::isspace(static_cast<unsigned char>(text[at])) || text[at] == ',')
            return false;
        ++at;
    }
    for (; at < text.size(); ++at)
    {
        if (text[at] == ',')
            continue;
        digits += text[at];
    }
    int64_t value = 0;
    if (!ParseDecimal(digits, value) || value > std::numeric_limits<int32_t>::max())
        return false;
    amount = static_cast<int32_t>(value);
    return true;
}

std::string WebPayChannel::Sign(const std::string& text) const
{
    return PaySign::Md5HexOf({signPrefix, text, signKey});
}

std::string WebPayChannel::BuildUrlA(const std::string& order) const
{
    return orderUrl + "?app=" + appKey + "&server=" + std::to_string(serverId) + "&role=" + std::to_string(roleId) +
           "&sign=" + Sign(order) + "&order=" + order;
}

std::string WebPayChannel::BuildUrlB(const std::string& receipt, const std::string& extra) const
{
    std::string escaped;
    for (char c : receipt)
        escaped += c == '+' ? std::string("%2B") : std::string(1, c);
    return orderUrl + "?app=" + appKey + "&server=" + std::to_string(serverId) + "&role=" + std::to_string(roleId) +
           "&receipt=" + escaped + "&extra=" + extra + "&sign=" + Sign(receipt);
}

PendingOrderRecord WebPayChannel::MakePendingRecord(const std::string& orderText, int32_t playerIdC) const
{
    if (orderText.empty())
        return PendingOrderRecord{};
    return PendingOrderRecord{orderText, playerIdC, serverId, roleId};
}

uint8_t WebPayChannel::InterpretReply(const std::string& reply) const
{
    const size_t bar = reply.find('|');
    if (bar == std::string::npos)
        return kFailedCode;
    const std::string code = reply.substr(0, bar);
    int64_t value = 0;
    if (!ParseDecimal(code, value) || value > kLastCode)
        return kFailedCode;
    if (!PaySign::SignaturesEqual(reply.substr(bar + 1), Sign(code)))
        return kFailedCode;
    return static_cast<uint8_t>(value);
}

void WebPayChannel::HandleReply(const std::string& reply, const Callbacks& callbacks)
{
    if (reply.empty())
    {
        if (errorHook)
            errorHook("The order server sent no answer.");
        return;
    }
    const uint8_t code = InterpretReply(reply);
    if (code != 0 && resultHook)
        resultHook(code);
    if (code == 0)
    {
        if (callbacks.onSuccess)
        {
            if (infoHook)
                infoHook("The order is paid.");
            callbacks.onSuccess();
        }
        if (callbacks.onSuccess2)
            callbacks.onSuccess2();
    }
    else if (errorHook)
    {
        if (code >= 1 && code <= 5)
            errorHook(kCodeMessages[code - 1]);
        else
            errorHook("The order failed: " + std::to_string(code));
    }
    if (callbacks.onResult)
        callbacks.onResult(code);
}

OrderPostRoutine* WebPayChannel::PostOrder(const std::string& orderText, const Callbacks& callbacks)
{
    if (infoHook)
    {
        infoHook("order post " + orderText);
        infoHook("order address " + orderUrl);
    }
    return OrderPostRoutine::Create(orderUrl, orderText, "application/x-www-form-urlencoded",
                                    [this, orderText, callbacks](const std::string& error, const std::string& reply) {
                                        HandlePostOutcome(orderText, error, reply, callbacks);
                                    });
}

void WebPayChannel::HandlePostOutcome(const std::string& orderText, const std::string& error, const std::string& reply,
                                      const Callbacks& callbacks)
{
    if (!error.empty())
    {
        if (errorHook)
            errorHook((error == kCancelledError ? "The order post was cancelled: " : "The order post failed: ") + error);
    }
    else if (reply.empty() || reply[0] == '<')
    {
        // No answer, or a page of the web server instead of the order server's answer.
        if (errorHook)
            errorHook("The order server sent no answer.");
    }
    else
    {
        if (infoHook)
            infoHook("order reply " + reply);
        HandleReply(reply, callbacks);
    }
    PayReport::Send(1, 8, orderText, reply);
}

void WebPayChannel::ShowWait()
{
    PayDialog::ShowWait();
}

void WebPayChannel::HideWait()
{
    PayDialog::HideWait();
}

void WebPayChannel::ShowPayFailed(int32_t codeA, int32_t codeB)
{
    System::String* head = TextUtil::GetText(kFailText);
    const std::string body = (head == nullptr ? std::string() : System::String::ToUtf8(head)) + "\n" +
                             TextWithNumber(kFailCodeAText, codeA) + "\n" + TextWithNumber(kFailCodeBText, codeB);
    PayDialog::ShowText(kFailTitle, System::String::NewUtf8(body.c_str()));
}
