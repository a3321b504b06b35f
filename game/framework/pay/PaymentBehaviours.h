// The payment plugins' script behaviours. AlipayPayBehaviour composes an Alipay order as
// AlipayPayBase does (without a report) from four texts of its own and submits it one second
// later through the engine's delayed call, with the fields as they are then; its partner, seller,
// key and notify address are the Alipay configuration's. WechatPayBehaviour starts a WeChat
// payment through the native entry point and reads unified-order replies: only CDATA sections
// enter the reply table (plain text is skipped), a document type declaration or a repeated
// element is an error; the pay signature is the upper-case MD5 of the reply's entries, the time
// and the configured merchant key. PaymentCallbackReceiver survives scene loads and raises one
// event per message kind for the native send-messages "OnMessage1" to "OnMessage5": event 2
// gets the JSON object of its text or null (an array, bad text). Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace System
{
class Object;
class String;
} // namespace System

class AlipayPayBehaviour final : public NuvraEngine::MonoBehaviour
{
public:
    void Init(System::String* text1, System::String* text2, System::String* text3, System::String* text4);
    void BuildOrder(System::String* feeText, System::String* subjectText);
    void SubmitOrder();

    std::string tradeNo;
    std::string totalFee;
    std::string subject;
    std::string body;

    static void RegisterClass(Runtime::ClassBuilder<AlipayPayBehaviour>& builder);

private:
    std::vector<std::pair<std::string, std::string>> passBackTable;
    std::string text1;
    std::string text2;
    std::string text3;
    std::string text4;
};

class OrderPostRoutine;
// The unified-order post of the WeChat behaviour: the order post routine of the pay channels.
using WechatPostRoutine = OrderPostRoutine;

class WechatPayBehaviour final : public NuvraEngine::MonoBehaviour
{
public:
    void Pay(System::String* text1, System::String* text2, System::String* text3, System::String* text4,
             System::String* orderName);
    static void NativeWechatPay(const std::string& orderName, const std::string& price, const std::string& attach);
    void CreateReplyTable() { replyTable.clear(); }
    // The routine (for the routine manager) that posts the XML text as "text/xml" to the https
    // address; an error is logged (when it has a text), a reply is kept, read and signed.
    WechatPostRoutine* StartPost(const std::string& url, const std::string& xml);
    // False when the reader stopped at an error (the table holds what was read before it).
    bool ParseReply(const std::string& xml);
    std::string ComputePaySign();
    static std::string Md5Hex(const std::string& text);
    static std::string HexOfHash(const uint8_t* bytes, int32_t count);

    std::map<std::string, std::string> replyTable;
    std::string lastReply;
    std::string attach;
    std::string orderName;
    std::string lastPaySign;

    static void RegisterClass(Runtime::ClassBuilder<WechatPayBehaviour>& builder);
};

class PaymentCallbackReceiver final : public NuvraEngine::MonoBehaviour
{
public:
    using TextEvent = std::vector<std::function<void(System::String*)>>;
    static inline TextEvent event1;
    static inline std::vector<std::function<void(System::Object*)>> event2;
    static inline TextEvent event3;
    static inline TextEvent event4;
    static inline std::vector<std::function<void(int32_t)>> event5;

    void Awake();
    void OnMessage1(System::String* message);
    void OnMessage2(System::String* message);
    void OnMessage3(System::String* message);
    void OnMessage4(System::String* message);
    void OnMessage5(System::String* message);

    // The text as the handlers log it: the value of every social login token entry of a JSON
    // text replaced by kMaskedToken (a social login's result carries its token).
    static constexpr const char* kMaskedToken = "***";
    static std::string MaskTokens(std::string text);

    static void RegisterClass(Runtime::ClassBuilder<PaymentCallbackReceiver>& builder);
};
