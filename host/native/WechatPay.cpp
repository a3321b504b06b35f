/*
 * Places a WeChat Pay order and builds the signed request that the app hands on to pay it.
 * getPrepayWithOrderName collects the order fields, sendPrepay turns them into signed XML and
 * posts it, and readReply parses the answer and checks its signature before the prepay id is used.
 * The same createSign routine signs the order, checks the reply and signs the final request, with
 * one sign type throughout. Failures travel back as empty optionals or empty strings, so each step
 * tests the one before it.
 */
#include "host/native/WechatPay.h"

#include "engine/core/Logging/LogAssert.h"

#include <curl/curl.h>
#include <expat.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <sys/random.h>

namespace
{
// Gives two digits for each byte, high half first, so 16 bytes become 32 characters.
std::string Hex(const unsigned char* bytes, unsigned length, bool upper)
{
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    for (unsigned i = 0; i < length; ++i)
    {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// An empty result means the digest failed; a successful one is never empty, even for empty text.
std::string DigestHex(const EVP_MD* md, std::string_view text, bool upper)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, md, nullptr) != 1)
        return {};
    return Hex(digest, length, upper);
}

// Works character by character on the input, so the ampersands it writes itself are not escaped
// again.
std::string EscapeXml(std::string_view value)
{
    std::string escaped;
    for (const char c : value)
    {
        switch (c)
        {
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '&': escaped += "&amp;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&apos;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// A missing key and an empty value look the same to the caller, which suits comparisons with a
// fixed word such as "SUCCESS".
std::string Find(const std::map<std::string, std::string>& table, const char* key)
{
    const auto it = table.find(key);
    return it == table.end() ? std::string() : it->second;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The order of the sign text's keys: runs of digits compare by their value ("a9" before "a10"),
// other characters by their code; keys that tie so ("a01", "a1") keep their plain order.
bool NumericKeyLess(std::string_view a, std::string_view b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
    {
        if (!IsDigit(a[i]) || !IsDigit(b[j]))
        {
            // Taken as soon as one side is not a digit, so a digit against a letter is decided by
            // character code.
            if (a[i] != b[j])
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
            ++i;
            ++j;
            continue;
        }
        std::size_t aEnd = i, bEnd = j;
        while (aEnd < a.size() && IsDigit(a[aEnd]))
            ++aEnd;
        while (bEnd < b.size() && IsDigit(b[bEnd]))
            ++bEnd;
        // Leading zeros are passed over but the last digit is kept, so "000" still compares as
        // "0".
        while (i + 1 < aEnd && a[i] == '0')
            ++i;
        while (j + 1 < bEnd && b[j] == '0')
            ++j;
        // Without leading zeros the longer run is the larger number, and runs of equal length
        // compare like text. No conversion to an integer takes place, so a run of any length
        // cannot overflow.
        if (aEnd - i != bEnd - j)
            return aEnd - i < bEnd - j;
        const int order = a.substr(i, aEnd - i).compare(b.substr(j, bEnd - j));
        if (order != 0)
            return order < 0;
        i = aEnd;
        j = bEnd;
    }
    // Both keys ended together and tied; the plain comparison still tells "a01" from "a1", which
    // gives distinct keys a fixed order whatever the sort does.
    if (i == a.size() && j == b.size())
        return a < b;
    // One key is the beginning of the other, and the shorter goes first: "a" before "a1".
    return i == a.size();
}

size_t AppendReply(char* data, size_t size, size_t count, void* user)
{
    auto* reply = static_cast<std::string*>(user);
    // Returning fewer bytes than were offered makes curl abort the transfer, so httpSend gives
    // nothing instead of a cut-off reply. A reply of exactly the limit passes.
    if (reply->size() + size * count > XMLHelper::kMaxReplyBytes)
        return 0;
    reply->append(data, size * count);
    return size * count;
}
} // namespace

// Expat reports one text in several pieces (at line ends, entities and CDATA bounds); the pieces
// of one run of text between two tags make one report, which replaces the buffer.
struct XMLHelperEvents
{
    static void OnText(void* user, const XML_Char* text, int length)
    {
        auto* helper = static_cast<XMLHelper*>(user);
        if (!helper->m_InText)
            helper->m_Buffer.clear();
        helper->m_InText = true;
        helper->m_Buffer.append(text, static_cast<std::size_t>(length));
    }
    static void OnStart(void* user, const XML_Char*, const XML_Char**) { static_cast<XMLHelper*>(user)->m_InText = false; }
    static void OnEnd(void* user, const XML_Char* name)
    {
        auto* helper = static_cast<XMLHelper*>(user);
        helper->m_InText = false;
        // The end of an enclosing element finds the line feed after its last child in the buffer,
        // and that is not a value worth keeping. If a name occurs twice, the later value replaces
        // the earlier one.
        if (helper->m_Buffer != "\n" && std::strcmp(name, "root") != 0)
            helper->m_Dict[name] = helper->m_Buffer;
    }
    static void OnDoctype(void* user, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        auto* helper = static_cast<XMLHelper*>(user);
        // The message is set before the parser stops, so startParse keeps it in place of the
        // general parse error. Entities are declared inside a document type, so refusing it also
        // rules out entity expansion.
        helper->m_Error = "document type declarations are refused";
        XML_StopParser(static_cast<XML_Parser>(helper->m_Parser), XML_FALSE);
    }
};

bool XMLHelper::startParse(std::string_view bytes)
{
    m_Dict.clear();
    m_Buffer.clear();
    m_Error.clear();
    // The limit is tested before parsing, which also keeps the size within the int that XML_Parse
    // takes.
    if (bytes.size() > kMaxReplyBytes)
    {
        m_Error = "reply larger than 64 KiB";
        return false;
    }
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (parser == nullptr)
    {
        m_Error = "no XML parser";
        return false;
    }
    // OnDoctype reaches the parser through this member, so it has to be set before XML_Parse runs;
    // it is cleared again once the parser is freed.
    m_Parser = parser;
    m_InText = false;
    XML_SetUserData(parser, this);
    XML_SetCharacterDataHandler(parser, &XMLHelperEvents::OnText);
    XML_SetElementHandler(parser, &XMLHelperEvents::OnStart, &XMLHelperEvents::OnEnd);
    XML_SetStartDoctypeDeclHandler(parser, &XMLHelperEvents::OnDoctype);
    // The final argument marks the bytes as the whole document, so XML that breaks off in the
    // middle is an error.
    const bool parsed = XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) == XML_STATUS_OK;
    // The line number and error code belong to the parser and must be read before it is freed.
    if (!parsed && m_Error.empty())
        m_Error = std::string("bad XML at line ") + std::to_string(XML_GetCurrentLineNumber(parser)) + ": " +
                  XML_ErrorString(XML_GetErrorCode(parser));
    XML_ParserFree(parser);
    m_Parser = nullptr;
    if (!parsed || !m_Error.empty())
    {
        // Elements read before the error are dropped, so a failed parse leaves no partial table to
        // be used by mistake.
        m_Dict.clear();
        return false;
    }
    return true;
}

// Upper case here matters to createSign, whose results are compared byte for byte with the reply's
// signature.
std::string WXUtil::md5(std::string_view text)
{
    return DigestHex(EVP_md5(), text, true);
}

std::string WXUtil::sha1(std::string_view text)
{
    return DigestHex(EVP_sha1(), text, false);
}

std::string WXUtil::hmacSha256(std::string_view key, std::string_view text)
{
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
             text.size(), mac, &length) == nullptr)
        return {};
    return Hex(mac, length, true);
}

// An empty string reports that the system gave no random bytes; callers have to test for it before
// using the nonce.
std::string WXUtil::randomHex32()
{
    unsigned char bytes[16];
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes))
        return {};
    return Hex(bytes, sizeof bytes, false);
}

std::optional<std::string> WXUtil::httpSend(const std::string& url, const std::string& method, const std::string& data,
                                            const WechatPaySettings& settings)
{
    const bool https = url.rfind("https://", 0) == 0;
    const bool loopback = settings.loopbackHost && url.rfind("http://127.0.0.1", 0) == 0;
    if (!https && !loopback)
        return std::nullopt;
    CURL* curl = curl_easy_init();
    if (curl == nullptr)
        return std::nullopt;
    std::string reply;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: text/xml");
    headers = curl_slist_append(headers, "charset: UTF-8");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    // curl keeps the pointer and does not copy the body, so `data` has to live until the transfer
    // ends. The explicit size below spares curl from measuring the text up to its first NUL.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, data.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(data.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // The limit of five seconds covers the whole transfer, connecting included, and the caller is
    // blocked for that time at most by it.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 5000L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // A configured file takes the place of curl's default certificate bundle; verification stays
    // on either way.
    if (!settings.caFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, settings.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendReply);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    const CURLcode result = curl_easy_perform(curl);
    // The header list is still in use during the transfer, so it is freed only afterwards, on
    // success and failure alike.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    // An HTTP error status is not a curl failure here, so its body is returned too and readReply
    // decides what it is worth.
    if (result != CURLE_OK)
        return std::nullopt;
    return reply;
}

WechatPayManager::WechatPayManager(WechatPaySettings settings) : m_Settings(std::move(settings))
{
    // Reads the member and not the parameter, which has been moved from by now.
    payUrl = (m_Settings.loopbackHost ? "http://" : "https://") + m_Settings.host + "/pay/unifiedorder";
}

// An order without the field counts as MD5. An empty optional stands for an unknown type and must
// stop the caller from signing.
std::optional<WechatSignType> WechatPayManager::signTypeOf(const WechatParams& params)
{
    const auto entry = std::find_if(params.begin(), params.end(), [](const auto& p) { return p.first == "sign_type"; });
    if (entry == params.end() || entry->second == "MD5")
        return WechatSignType::MD5;
    if (entry->second == "HMAC-SHA256")
        return WechatSignType::HmacSha256;
    return std::nullopt;
}

std::string WechatPayManager::createSign(const std::map<std::string, std::string>& params, WechatSignType type) const
{
    // Pointers into `params` avoid copying the pairs. The sort is needed because the map's own
    // order puts "a10" before "a9".
    std::vector<const std::pair<const std::string, std::string>*> entries;
    for (const auto& entry : params)
        entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return NumericKeyLess(a->first, b->first); });
    std::string text;
    for (const auto* entry : entries)
    {
        // Skipping "sign" lets a parsed reply be passed in whole, its own signature included. With
        // b=2, a=1 and an empty c the text becomes "a=1&b=2&key=" followed by the merchant key.
        if (entry->second.empty() || entry->first == "sign" || entry->first == "key")
            continue;
        text += entry->first + "=" + entry->second + "&";
    }
    text += "key=" + m_Settings.merchantKey;
    return type == WechatSignType::HmacSha256 ? WXUtil::hmacSha256(m_Settings.merchantKey, text) : WXUtil::md5(text);
}

std::string WechatPayManager::createMd5Sign(const std::map<std::string, std::string>& params) const
{
    return createSign(params, WechatSignType::MD5);
}

std::string WechatPayManager::createMd5Sign(const WechatParams& params) const
{
    return createMd5Sign(std::map<std::string, std::string>(params.begin(), params.end()));
}

// The XML carries escaped values while the signature covers the raw ones, as the receiver sees
// them after parsing. Names are written unescaped and so must be valid element names.
std::string WechatPayManager::genPackage(const WechatParams& params) const
{
    const std::optional<WechatSignType> type = signTypeOf(params);
    if (!type)
        return {};
    std::string body = "<xml>\n";
    for (const auto& [key, value] : params)
        body += "<" + key + ">" + EscapeXml(value) + "</" + key + ">\n";
    body += "<sign>" + createSign(std::map<std::string, std::string>(params.begin(), params.end()), *type) +
            "</sign>\n</xml>";
    return body;
}

std::optional<std::string> WechatPayManager::readReply(const std::optional<std::string>& reply, WechatSignType type)
{
    XMLHelper helper;
    // Without a reply, readable XML or a "SUCCESS" return code there is nothing to verify, and the
    // error code becomes 2; a signature that is missing or differs gives 1.
    if (!reply || !helper.startParse(*reply) || Find(helper.getDict(), "return_code") != "SUCCESS")
    {
        lastErrCode = 2;
        return std::nullopt;
    }
    const auto& table = helper.getDict();
    const auto sign = table.find("sign");
    const std::string expected = createSign(table, type);
    // The sizes have to match first, because CRYPTO_memcmp reads the same number of bytes from
    // both sides. Its running time does not depend on where they differ.
    if (sign == table.end() || sign->second.size() != expected.size() ||
        CRYPTO_memcmp(sign->second.data(), expected.data(), expected.size()) != 0)
    {
        lastErrCode = 1;
        return std::nullopt;
    }
    // Looked at after the signature, so the result code and the prepay id come from a reply that
    // was signed with the merchant key.
    if (Find(table, "result_code") != "SUCCESS")
        return std::nullopt;
    return Find(table, "prepay_id");
}

std::optional<std::string> WechatPayManager::sendPrepay(const WechatParams& params)
{
    // The type is settled before anything is sent, and the reply is then checked with the type the
    // order was signed with.
    const std::optional<WechatSignType> type = signTypeOf(params);
    if (!type)
    {
        printf_console("WeChat Pay: the order's sign type is not MD5 nor HMAC-SHA256\n");
        return std::nullopt;
    }
    return readReply(WXUtil::httpSend(payUrl, "POST", genPackage(params), m_Settings), *type);
}

std::optional<WechatParams> WechatPayManager::getPrepayWithOrderName(const std::string& name, const std::string& price,
                                                                     const std::string& attach)
{
    const std::string nonce = WXUtil::randomHex32();
    if (nonce.empty())
        return std::nullopt;
    WechatParams order = {
        {"appid", m_Settings.appId},       {"mch_id", m_Settings.mchId},
        {"nonce_str", nonce},              {"trade_type", "APP"},
        {"body", name},                    {"notify_url", m_Settings.notifyUrl},
        {"out_trade_no", std::to_string(std::time(nullptr))}, {"total_fee", price},
        {"attach", attach},
    };
    // MD5 is the service's default type and goes unnamed; any other is named in the order.
    if (!m_Settings.signType.empty() && m_Settings.signType != "MD5")
        order.emplace_back("sign_type", m_Settings.signType);
    // Read after the type may have been added to the order. sendPrepay gives nothing for an
    // unknown type, so `type` holds a value by the time the request is signed.
    const std::optional<WechatSignType> type = signTypeOf(order);
    const std::optional<std::string> prepayId = sendPrepay(order);
    if (!prepayId)
        return std::nullopt;
    const std::string payNonce = WXUtil::randomHex32();
    if (payNonce.empty())
        return std::nullopt;
    // These fields use other names than the order's, "partnerid" for "mch_id" and "noncestr" for
    // "nonce_str". The names are part of the signed text, so renaming one changes the signature.
    WechatParams request = {
        {"appid", m_Settings.appId}, {"partnerid", m_Settings.mchId}, {"noncestr", payNonce},
        {"package", "Sign=WXPay"},   {"timestamp", std::to_string(std::time(nullptr))}, {"prepayid", *prepayId},
    };
    // The pay request is signed with the order's type.
    request.emplace_back("sign", createSign(std::map<std::string, std::string>(request.begin(), request.end()), *type));
    return request;
}
