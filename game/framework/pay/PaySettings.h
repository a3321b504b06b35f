// PaySettings: the settings of the payment channels, read from the content settings of the build
// (a test or a developer sets its own before the first payment): per configuration id 1 to 13 the
// channel's application and merchant texts, its two integers, its signing key and its order
// address. Signing keys are secrets: never logged, never written into an order, a report or a
// log line (those carry an empty key). Signing on the device is the design of the payment peers;
// moving it to the game server is outside this client. Main thread, before use.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct PayChannelSettings
{
    // The configuration's name and its texts (application id, merchant id, partner and seller
    // ids, the notify address), in the order the channel uses them.
    std::string name;
    std::string appId;
    std::string merchantId;
    std::string partnerId;
    std::string sellerId;
    std::string notifyUrl;
    int32_t valueA = 0;
    int32_t valueB = 0;
    std::string signKey;
    std::string orderUrl;
    // Where a made payment's order is queried; empty: no query.
    std::string queryUrl;
};

struct PaySettings
{
    static constexpr int32_t kConfigCount = 13;
    // The channels' fixed texts (the order prefix and the success answer of the native glue).
    static inline std::string orderPrefix = "NV";
    static inline std::string successCode = "0";
    static inline std::string successMessage = "success";
    static inline std::array<PayChannelSettings, kConfigCount> configs{};
    // The channel kind the shop's paid goods are bought through (3 WeChat Pay, 4 Alipay).
    static inline int32_t shopChannelKind = 4;
    // The Alipay channel's configuration id and its order's fixed texts: the trade number's
    // prefix, the fee's suffix, the four keys of the pass-back body, the subject's format ("{0}" stands
    // for the quantity), the report's tag and the text logged when the gate is closed.
    static constexpr int32_t kAlipayConfigId = 7;
    // The WeChat channel's configuration id.
    static constexpr int32_t kWechatConfigId = 3;
    static inline std::string alipayTradePrefix = "NVA";
    static inline std::string alipayFeeSuffix = ".00";
    static inline std::array<std::string, 4> alipayBodyKeys{"pt1", "pt2", "pn1", "pn2"};
    static inline std::string alipaySubjectFormat = "{0} gems";
    static inline std::string alipayReportTag = "alipay";
    static inline std::string alipayGateClosedText = "alipay: payment is not allowed now";
    // The payment behaviours' texts: the Alipay behaviour's trade-number prefix and separator and
    // the fixed pass-back text (its partner, seller, key and notify address are configuration 7's),
    // the WeChat behaviour's price, its two attach separators and the configuration whose
    // merchant key closes its pay signature, and the callback receiver's log prefix.
    static inline std::string behaviourTradePrefix = "NVB";
    static inline std::string behaviourTradeSeparator = "_";
    static inline std::string behaviourPassBackText = "behaviour";
    static inline std::string wechatBehaviourPrice = "1";
    static inline std::string wechatAttachSeparator = "|";
    static inline std::string wechatAttachSeparator2 = "#";
    static constexpr int32_t kWechatBehaviourConfigId = 3;
    static inline std::string callbackLogPrefix = "payment callback: ";
    // The PEM file of the only authorities the order servers are checked against; empty: the
    // system's own. Peer and host names are checked either way.
    static inline std::string caFile;
    // Bounds of one order request: its whole time and the reply's bytes.
    static inline int32_t orderTimeoutMilliseconds = 30000;
    static inline int64_t orderReplyMaxBytes = 65536;
};
