// The WeChat Pay unified order placed from the device: the signed XML body (`WechatPayManager`),
// the HTTPS call (`WXUtil::httpSend`, libcurl, 5 s, certificate checks on except to a host the
// settings mark as loopback), the flat reply table (`XMLHelper`, expat) and the checks of the
// reply. The application id, merchant id, merchant key, notify URL and host come from the payment
// settings only; the merchant key signs and is never sent nor logged. Main thread.
//
// The body escapes "<", ">", "&" and quotes in every value, so an order name cannot add elements,
// while the signature is computed over the raw values. The reply's "sign" is compared in constant
// time; a reply over 64 KiB or holding a document type declaration reads as no reply.
//
// An order is signed with MD5 unless its "sign_type" names "HMAC-SHA256": the same sign text is
// then the message of an HMAC-SHA256 keyed by the merchant key. The reply is checked with the
// type the order was sent with, whatever the reply says of itself.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using WechatParams = std::vector<std::pair<std::string, std::string>>;

struct WechatPaySettings
{
    std::string appId;
    std::string mchId;
    std::string merchantKey;
    std::string notifyUrl;
    std::string host;          // "pay.example.test" or "127.0.0.1:8443"
    bool loopbackHost = false; // certificate checks may be relaxed only for this host on 127.0.0.1
    std::string caFile;        // an extra trusted CA bundle; empty for the system's
    std::string signType;      // "MD5" (also when empty) or "HMAC-SHA256"
};

enum class WechatSignType
{
    MD5,
    HmacSha256,
};

class WXUtil
{
public:
    static std::string md5(std::string_view text);  // 32 uppercase hexadecimal digits
    static std::string sha1(std::string_view text); // 40 lowercase hexadecimal digits
    // 64 uppercase hexadecimal digits of the HMAC-SHA256 of the text keyed by `key`.
    static std::string hmacSha256(std::string_view key, std::string_view text);
    // 32 lowercase hexadecimal digits from the system's CSPRNG; empty when it fails.
    static std::string randomHex32();
    static std::optional<std::string> httpSend(const std::string& url, const std::string& method, const std::string& data,
                                               const WechatPaySettings& settings);
};

class XMLHelper
{
public:
    static constexpr std::size_t kMaxReplyBytes = 64 * 1024;

    // False for bytes that are not well-formed XML, hold a document type declaration or exceed
    // the limit; the table then stays empty.
    bool startParse(std::string_view bytes);
    const std::map<std::string, std::string>& getDict() const { return m_Dict; }
    const std::string& error() const { return m_Error; }

private:
    friend struct XMLHelperEvents;
    std::map<std::string, std::string> m_Dict;
    std::string m_Buffer;
    std::string m_Error;
    void* m_Parser = nullptr;
    bool m_InText = false;
};

class WechatPayManager
{
public:
    explicit WechatPayManager(WechatPaySettings settings);

    std::string payUrl;
    int lastErrCode = 0;

    // The type the "sign_type" entry names: MD5 when there is none or it is "MD5", HMAC-SHA256
    // for "HMAC-SHA256"; nothing for any other text.
    static std::optional<WechatSignType> signTypeOf(const WechatParams& params);
    // Keys sorted (runs of digits by their value), empty values and "sign"/"key" left out, then "key=" and the merchant key; the
    // uppercase MD5 of that text, or its uppercase HMAC-SHA256 keyed by the merchant key.
    std::string createSign(const std::map<std::string, std::string>& params, WechatSignType type) const;
    std::string createMd5Sign(const std::map<std::string, std::string>& params) const;
    std::string createMd5Sign(const WechatParams& params) const;
    // "<xml>", one escaped line per parameter, the signature over the raw values of the
    // parameters' sign type, "</xml>"; empty for an unknown sign type.
    std::string genPackage(const WechatParams& params) const;
    // The prepay id of a reply body checked with the sign type of the order, or nothing (setting
    // `lastErrCode` 2 or 1 as the reply fails).
    std::optional<std::string> readReply(const std::optional<std::string>& reply,
                                         WechatSignType type = WechatSignType::MD5);
    // Places the order; an order of an unknown sign type is not sent.
    std::optional<std::string> sendPrepay(const WechatParams& params);
    // The pay-request parameters, signed with the settings' sign type like the order, or nothing.
    std::optional<WechatParams> getPrepayWithOrderName(const std::string& name, const std::string& price,
                                                       const std::string& attach);

    const WechatPaySettings& settings() const { return m_Settings; }

private:
    WechatPaySettings m_Settings;
};
