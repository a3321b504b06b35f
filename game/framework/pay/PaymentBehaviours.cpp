#include "game/framework/pay/PaymentBehaviours.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Object.h"
#include "game/framework/pay/AlipayPay.h"
#include "game/framework/pay/CompactJson.h"
#include "game/framework/pay/OrderPostRoutine.h"
#include "game/framework/pay/PaySettings.h"
#include "game/framework/pay/PaySign.h"
#include "host/native/PaymentEntryPoints.h"
#include "platform/kits/facebook/FB.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Convert.h"
#include "platform/runtime/System/String.h"

#include <expat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace
{
using JsonTable = System::Collections::Generic::Dictionary<System::String*, System::Object*>;

std::string TextOf(System::String* text) { return System::String::ToUtf8(text); }

std::string PassBackJson(const std::vector<std::pair<std::string, std::string>>& entries)
{
    JsonTable* table = Runtime::New<JsonTable>();
    for (const auto& [key, value] : entries)
        table->Add(System::String::NewUtf8(key.c_str()), System::String::NewUtf8(value.c_str()));
    return CompactJson::Write(table)->ToUtf8();
}

const PayChannelSettings& BehaviourConfig(int32_t id) { return PaySettings::configs[static_cast<size_t>(id - 1)]; }

// The reply reader's state: the element last started, the CDATA being read, the first error.
struct ReplyReader
{
    XML_Parser parser = nullptr;
    std::map<std::string, std::string>* table = nullptr;
    std::string element;
    std::string cdata;
    bool inCdata = false;
    bool failed = false;

    void Fail()
    {
        failed = true;
        XML_StopParser(parser, XML_FALSE);
    }
};
} // namespace

void AlipayPayBehaviour::Init(System::String* first, System::String* second, System::String* third,
                              System::String* fourth)
{
    text1 = TextOf(first);
    text2 = TextOf(second);
    text3 = TextOf(third);
    text4 = TextOf(fourth);
    passBackTable.clear();
}

void AlipayPayBehaviour::BuildOrder(System::String* feeText, System::String* subjectText)
{
    tradeNo = text2 + AlipayPayBase::TimeText(static_cast<int64_t>(std::time(nullptr))) + text1;
    if (!AlipayPayBase::AppendRandomCharacters(tradeNo, 4))
    {
        NUVRA_ERROR_MSG("alipay: no random source for the trade number");
        return;
    }
    totalFee = TextOf(feeText) + PaySettings::alipayFeeSuffix;
    passBackTable = {{PaySettings::alipayBodyKeys[0], text4},
                     {PaySettings::alipayBodyKeys[1], PaySettings::behaviourPassBackText},
                     {PaySettings::alipayBodyKeys[2], text2},
                     {PaySettings::alipayBodyKeys[3], text3}};
    body = PassBackJson(passBackTable);
    subject = TextOf(subjectText);
    Invoke(System::String::NewUtf8("SubmitOrder"), 1.0f);
}

void AlipayPayBehaviour::SubmitOrder()
{
    const PayChannelSettings& settings = BehaviourConfig(PaySettings::kAlipayConfigId);
    const std::string trade = PaySettings::behaviourTradePrefix + PaySettings::behaviourTradeSeparator + tradeNo;
    AlipayPayBase::NativeAlipay(settings.partnerId, settings.sellerId, settings.signKey, settings.notifyUrl, trade,
                                subject, body, totalFee);
}

void AlipayPayBehaviour::RegisterClass(Runtime::ClassBuilder<AlipayPayBehaviour>& builder)
{
    builder.Method<&AlipayPayBehaviour::SubmitOrder>("SubmitOrder");
}

void WechatPayBehaviour::Pay(System::String* text1, System::String* text2, System::String* text3,
                             System::String* text4, System::String* name)
{
    attach = TextOf(text1) + PaySettings::wechatAttachSeparator + TextOf(text2) + PaySettings::wechatAttachSeparator2 +
             TextOf(text3) + PaySettings::wechatAttachSeparator2 + TextOf(text4);
    orderName = TextOf(name);
    NativeWechatPay(orderName, PaySettings::wechatBehaviourPrice, attach);
}

void WechatPayBehaviour::NativeWechatPay(const std::string& name, const std::string& price, const std::string& text)
{
    char* texts[3] = {AlipayPayBase::NativeTextCopy(name), AlipayPayBase::NativeTextCopy(price),
                      AlipayPayBase::NativeTextCopy(text)};
    StartWechatPayment(texts[0], texts[1], texts[2]);
    for (char* copy : texts)
        std::free(copy);
}

WechatPostRoutine* WechatPayBehaviour::StartPost(const std::string& url, const std::string& xml)
{
    return OrderPostRoutine::Create(url, xml, "text/xml", [this](const std::string& error, const std::string& reply) {
        if (!error.empty())
        {
            printf_console("%s\n", error.c_str());
            return;
        }
        lastReply = reply;
        ParseReply(reply);
        printf_console("unified order reply: %s\n", reply.c_str());
        ComputePaySign();
    });
}

bool WechatPayBehaviour::ParseReply(const std::string& xml)
{
    replyTable.clear();
    ReplyReader reader;
    reader.table = &replyTable;
    reader.parser = XML_ParserCreate("UTF-8");
    if (reader.parser == nullptr)
        return false;
    XML_SetUserData(reader.parser, &reader);
    XML_SetElementHandler(
        reader.parser,
        [](void* data, const XML_Char* name, const XML_Char**) { static_cast<ReplyReader*>(data)->element = name; },
        nullptr);
    XML_SetCdataSectionHandler(
        reader.parser,
        [](void* data) {
            auto* state = static_cast<ReplyReader*>(data);
            state->inCdata = true;
            state->cdata.clear();
        },
        [](void* data) {
            auto* state = static_cast<ReplyReader*>(data);
            state->inCdata = false;
            if (!state->table->emplace(state->element, state->cdata).second)
                state->Fail();
        });
    XML_SetCharacterDataHandler(reader.parser, [](void* data, const XML_Char* text, int length) {
        auto* state = static_cast<ReplyReader*>(data);
        if (state->inCdata)
            state->cdata.append(text, static_cast<size_t>(length));
    });
    // A reply never declares a document type: one that does is refused before its entities.
    XML_SetStartDoctypeDeclHandler(reader.parser, [](void* data, const XML_Char*, const XML_Char*, const XML_Char*,
                                                      int) { static_cast<ReplyReader*>(data)->Fail(); });
    const XML_Status status = XML_Parse(reader.parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE);
    XML_ParserFree(reader.parser);
    return status == XML_STATUS_OK && !reader.failed;
}

std::string WechatPayBehaviour::Md5Hex(const std::string& text) { return PaySign::Md5Hex(text, true); }

std::string WechatPayBehaviour::HexOfHash(const uint8_t* bytes, int32_t count)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (int32_t i = 0; i < count; ++i)
    {
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 15];
    }
    return hex;
}

std::string WechatPayBehaviour::ComputePaySign()
{
    const auto entry = [this](const char* key) {
        const auto found = replyTable.find(key);
        return found == replyTable.end() ? std::string() : found->second;
    };
    const std::string text = "appid=" + entry("appid") + "&noncestr=" + entry("nonce_str") +
                             "&package=Sign=WXPay&partnerid=" + entry("mch_id") + "&prepayid=" + entry("prepay_id") +
                             "&timestamp=" + AlipayPayBase::UnixTimeText() + "&key=" +
                             BehaviourConfig(PaySettings::kWechatBehaviourConfigId).signKey;
    lastPaySign = Md5Hex(text);
    return lastPaySign;
}

void WechatPayBehaviour::RegisterClass(Runtime::ClassBuilder<WechatPayBehaviour>&) {}

void PaymentCallbackReceiver::Awake() { NuvraEngine::Object::DontDestroyOnLoad(get_gameObject()); }

namespace
{
void LogCallback(System::String* message)
{
    printf_console("%s%s\n", PaySettings::callbackLogPrefix.c_str(),
                   PaymentCallbackReceiver::MaskTokens(TextOf(message)).c_str());
}
} // namespace

std::string PaymentCallbackReceiver::MaskTokens(std::string text)
{
    const std::string key = std::string("\"") + FB::kAccessTokenKey + "\"";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at))
    {
        size_t i = at + key.size();
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        at = i;
        if (i >= text.size() || text[i] != ':')
            continue;
        ++i;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        size_t begin = i;
        size_t end = i;
        if (i < text.size() && text[i] == '"')
        {
            // A text value: up to its closing quote (or the end of a cut-off message).
            begin = ++end;
            while (end < text.size() && text[end] != '"')
                end += text[end] == '\\' ? 2 : 1;
            end = std::min(end, text.size());
        }
        else
            while (end < text.size() && text[end] != ',' && text[end] != '}' && text[end] != ']' &&
                   !std::isspace(static_cast<unsigned char>(text[end])))
                ++end;
        text.replace(begin, end - begin, kMaskedToken);
        at = begin + std::strlen(kMaskedToken);
    }
    return text;
}

void PaymentCallbackReceiver::OnMessage1(System::String* message)
{
    LogCallback(message);
    for (const auto& listener : event1)
        listener(message);
}

void PaymentCallbackReceiver::OnMessage2(System::String* message)
{
    LogCallback(message);
    if (event2.empty())
        return;
    System::Object* parsed = CompactJson::Parse(message);
    System::Object* object = Runtime::As<JsonTable>(parsed) != nullptr ? parsed : nullptr;
    for (const auto& listener : event2)
        listener(object);
}

void PaymentCallbackReceiver::OnMessage3(System::String* message)
{
    LogCallback(message);
    for (const auto& listener : event3)
        listener(message);
}

void PaymentCallbackReceiver::OnMessage4(System::String* message)
{
    LogCallback(message);
    for (const auto& listener : event4)
        listener(message);
}

void PaymentCallbackReceiver::OnMessage5(System::String* message)
{
    LogCallback(message);
    if (event5.empty())
        return;
    const int32_t value = message == nullptr ? 0 : System::Convert::ToInt32(message);
    for (const auto& listener : event5)
        listener(value);
}

void PaymentCallbackReceiver::RegisterClass(Runtime::ClassBuilder<PaymentCallbackReceiver>& builder)
{
    builder.Method<&PaymentCallbackReceiver::Awake>("Awake");
    builder.Method<&PaymentCallbackReceiver::OnMessage1>("OnMessage1");
    builder.Method<&PaymentCallbackReceiver::OnMessage2>("OnMessage2");
    builder.Method<&PaymentCallbackReceiver::OnMessage3>("OnMessage3");
    builder.Method<&PaymentCallbackReceiver::OnMessage4>("OnMessage4");
    builder.Method<&PaymentCallbackReceiver::OnMessage5>("OnMessage5");
}
