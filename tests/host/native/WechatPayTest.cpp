// The unified order's body and signature against a digest computed here, the reply reader's flat
// table and refusals, and the reply checks from "return_code" to the prepay id, for MD5 and for
// HMAC-SHA256 signatures.
#include "host/native/WechatPay.h"
#include "tests/platform/runtime/System/Net/LoopbackHttpsServer.h"

#include <gtest/gtest.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>

#include <cctype>
#include <cstdio>

namespace
{
WechatPaySettings Settings()
{
    WechatPaySettings settings;
    settings.appId = "wxapp0001";
    settings.mchId = "1900000109";
    settings.merchantKey = "test-merchant-key-made-for-tests";
    settings.notifyUrl = "https://pay.example.test/notify";
    settings.host = "pay.example.test";
    return settings;
}

std::string IndependentMd5(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    char pair[3];
    for (unsigned i = 0; i < length; ++i)
    {
        std::snprintf(pair, sizeof pair, "%02X", digest[i]);
        hex += pair;
    }
    return hex;
}

std::string IndependentHmacSha256(const std::string& key, const std::string& text)
{
    EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    EVP_MAC_CTX* context = EVP_MAC_CTX_new(mac);
    char digest[] = "SHA256";
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0), OSSL_PARAM_construct_end()};
    unsigned char out[EVP_MAX_MD_SIZE];
    std::size_t length = 0;
    EVP_MAC_init(context, reinterpret_cast<const unsigned char*>(key.data()), key.size(), params);
    EVP_MAC_update(context, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    EVP_MAC_final(context, out, &length, sizeof out);
    EVP_MAC_CTX_free(context);
    EVP_MAC_free(mac);
    std::string hex;
    char pair[3];
    for (std::size_t i = 0; i < length; ++i)
    {
        std::snprintf(pair, sizeof pair, "%02X", out[i]);
        hex += pair;
    }
    return hex;
}

std::string Reply(const std::string& fields, const std::string& sign)
{
    return "<xml>\n" + fields + (sign.empty() ? "" : "<sign><![CDATA[" + sign + "]]></sign>\n") + "</xml>";
}
} // namespace

TEST(WechatPayTest, BodyEscapesValuesWhileTheSignatureCoversTheRawText)
{
    WechatPayManager manager(Settings());
    EXPECT_EQ(manager.payUrl, "https://pay.example.test/pay/unifiedorder");
    const WechatParams params = {{"body", "Gems</body><x>&"}, {"attach", ""}, {"appid", "wxapp0001"}, {"sign", "old"}};
    const std::string expected = IndependentMd5("appid=wxapp0001&body=Gems</body><x>&&key=test-merchant-key-made-for-tests");
    EXPECT_EQ(manager.createMd5Sign(params), expected);
    EXPECT_EQ(manager.genPackage(params), "<xml>\n<body>Gems&lt;/body&gt;&lt;x&gt;&amp;</body>\n<attach></attach>\n"
                                          "<appid>wxapp0001</appid>\n<sign>old</sign>\n<sign>" +
                                              expected + "</sign>\n</xml>");
    // Runs of digits in keys sort by their value; a tie by value keeps the plain order.
    EXPECT_EQ(manager.createMd5Sign(WechatParams{{"fee_10", "c"}, {"fee_9", "b"}, {"fee_09", "a"}, {"fee_", "z"}, {"fee", "y"}}),
              IndependentMd5("fee=y&fee_=z&fee_09=a&fee_9=b&fee_10=c&key=test-merchant-key-made-for-tests"));
    EXPECT_EQ(WXUtil::md5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(WXUtil::sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    const std::string nonce = WXUtil::randomHex32();
    EXPECT_EQ(nonce.size(), 32u);
    EXPECT_EQ(nonce.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(nonce, WXUtil::randomHex32());
}

TEST(WechatPayTest, HmacSha256SignsTheSameTextWhenTheOrderNamesIt)
{
    struct TypeCase
    {
        WechatParams params;
        std::optional<WechatSignType> type;
    };
    const TypeCase types[] = {
        {{{"body", "x"}}, WechatSignType::MD5},
        {{{"sign_type", "MD5"}}, WechatSignType::MD5},
        {{{"sign_type", "HMAC-SHA256"}}, WechatSignType::HmacSha256},
        {{{"sign_type", "hmac-sha256"}}, std::nullopt},
        {{{"sign_type", "SHA1"}}, std::nullopt},
        {{{"sign_type", ""}}, std::nullopt},
    };
    for (const TypeCase& t : types)
        EXPECT_EQ(WechatPayManager::signTypeOf(t.params), t.type) << t.params[0].second;

    WechatPayManager manager(Settings());
    const WechatParams params = {
        {"body", "Gems</body><x>&"}, {"attach", ""}, {"appid", "wxapp0001"}, {"sign_type", "HMAC-SHA256"}, {"sign", "old"}};
    const std::string text =
        "appid=wxapp0001&body=Gems</body><x>&&sign_type=HMAC-SHA256&key=test-merchant-key-made-for-tests";
    // From `openssl dgst -sha256 -hmac` over the same text with the merchant key.
    const std::string expected = "CC8582ED24A6B6391CBB36499AF2889741EB20857189616D561E34ECDD3F8609";
    EXPECT_EQ(IndependentHmacSha256("test-merchant-key-made-for-tests", text), expected);
    EXPECT_EQ(manager.createSign(std::map<std::string, std::string>(params.begin(), params.end()), WechatSignType::HmacSha256),
              expected);
    EXPECT_EQ(manager.genPackage(params), "<xml>\n<body>Gems&lt;/body&gt;&lt;x&gt;&amp;</body>\n<attach></attach>\n"
                                          "<appid>wxapp0001</appid>\n<sign_type>HMAC-SHA256</sign_type>\n"
                                          "<sign>old</sign>\n<sign>" +
                                              expected + "</sign>\n</xml>");
    EXPECT_EQ(manager.genPackage({{"body", "x"}, {"sign_type", "SHA1"}}), "") << "an unknown type signs nothing";
}

TEST(WechatPayTest, ReplyReaderTableAndRefusals)
{
    XMLHelper helper;
    ASSERT_TRUE(helper.startParse("<root><a><![CDATA[x & y]]></a><b>1\n2</b><c>\n</c></root>"));
    const std::map<std::string, std::string> flat = {{"a", "x & y"}, {"b", "1\n2"}};
    EXPECT_EQ(helper.getDict(), flat);
    ASSERT_TRUE(helper.startParse("<xml><a>v</a></xml>"));
    EXPECT_EQ(helper.getDict().at("xml"), "v") << "the enclosing element takes the last text";

    struct Bad
    {
        std::string bytes;
        const char* error;
    };
    const Bad bad[] = {
        {"<xml><a>v</b></xml>", "bad XML at line 1"},
        {"", "bad XML"},
        {"<!DOCTYPE xml [<!ENTITY e \"boom\">]><xml><a>&e;</a></xml>", "document type declarations are refused"},
        {"<xml>" + std::string(XMLHelper::kMaxReplyBytes, ' ') + "</xml>", "reply larger than 64 KiB"},
    };
    for (const Bad& b : bad)
    {
        EXPECT_FALSE(helper.startParse(b.bytes)) << b.error;
        EXPECT_EQ(helper.error().rfind(b.error, 0), 0u) << helper.error();
        EXPECT_TRUE(helper.getDict().empty());
    }
}

TEST(WechatPayTest, ReplyChecks)
{
    WechatPayManager signer(Settings());
    const std::string goodFields = "<return_code><![CDATA[SUCCESS]]></return_code>\n<result_code>SUCCESS</result_code>\n"
                                   "<prepay_id>wx201411101639507cbf6ffd8b0779950874</prepay_id>\n";
    const std::string goodSign = signer.createMd5Sign(std::map<std::string, std::string>{
        {"return_code", "SUCCESS"}, {"result_code", "SUCCESS"}, {"prepay_id", "wx201411101639507cbf6ffd8b0779950874"}});
    const std::string failResult = "<return_code>SUCCESS</return_code>\n<result_code>FAIL</result_code>\n";
    const std::string failSign =
        signer.createMd5Sign(std::map<std::string, std::string>{{"return_code", "SUCCESS"}, {"result_code", "FAIL"}});
    struct Case
    {
        const char* name;
        std::optional<std::string> reply;
        std::optional<std::string> prepayId;
        int errCode;
    };
    const Case cases[] = {
        {"no reply", std::nullopt, std::nullopt, 2},
        {"bad XML", std::string("<xml>"), std::nullopt, 2},
        {"FAIL", Reply("<return_code>FAIL</return_code>\n", "x"), std::nullopt, 2},
        {"bad sign", Reply(goodFields, std::string(32, 'A')), std::nullopt, 1},
        {"short sign", Reply(goodFields, goodSign.substr(1)), std::nullopt, 1},
        {"missing sign", Reply(goodFields, ""), std::nullopt, 1},
        {"result FAIL", Reply(failResult, failSign), std::nullopt, 0},
        {"good", Reply(goodFields, goodSign), std::string("wx201411101639507cbf6ffd8b0779950874"), 0},
    };
    for (const Case& c : cases)
    {
        WechatPayManager manager(Settings());
        EXPECT_EQ(manager.readReply(c.reply), c.prepayId) << c.name;
        EXPECT_EQ(manager.lastErrCode, c.errCode) << c.name;
    }
}

TEST(WechatPayTest, RepliesAreCheckedWithTheTypeOfTheOrder)
{
    const std::string key = Settings().merchantKey;
    const std::string fields = "<return_code>SUCCESS</return_code>\n<result_code>SUCCESS</result_code>\n"
                               "<prepay_id>wx-prepay-h</prepay_id>\n";
    const std::string signText = "prepay_id=wx-prepay-h&result_code=SUCCESS&return_code=SUCCESS&key=" + key;
    const std::string hmacSign = IndependentHmacSha256(key, signText);
    const std::string md5Sign = IndependentMd5(signText);
    // A reply that names MD5 itself is still checked with the order's type.
    const std::string namedMd5 = fields + "<sign_type>MD5</sign_type>\n";
    const std::string namedMd5Sign =
        IndependentMd5("prepay_id=wx-prepay-h&result_code=SUCCESS&return_code=SUCCESS&sign_type=MD5&key=" + key);
    std::string lowerHmac = hmacSign;
    for (char& c : lowerHmac)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct Case
    {
        const char* name;
        WechatSignType type;
        std::string reply;
        bool paid;
        int errCode;
    };
    const Case cases[] = {
        {"HMAC good", WechatSignType::HmacSha256, Reply(fields, hmacSign), true, 0},
        {"HMAC order, MD5 reply", WechatSignType::HmacSha256, Reply(fields, md5Sign), false, 1},
        {"MD5 order, HMAC reply", WechatSignType::MD5, Reply(fields, hmacSign), false, 1},
        {"HMAC order, reply naming MD5", WechatSignType::HmacSha256, Reply(namedMd5, namedMd5Sign), false, 1},
        {"MD5 order, reply naming MD5", WechatSignType::MD5, Reply(namedMd5, namedMd5Sign), true, 0},
        {"HMAC in lower case", WechatSignType::HmacSha256, Reply(fields, lowerHmac), false, 1},
        {"HMAC missing sign", WechatSignType::HmacSha256, Reply(fields, ""), false, 1},
        {"HMAC FAIL", WechatSignType::HmacSha256, Reply("<return_code>FAIL</return_code>\n", hmacSign), false, 2},
        {"MD5 good", WechatSignType::MD5, Reply(fields, md5Sign), true, 0},
    };
    for (const Case& c : cases)
    {
        WechatPayManager manager(Settings());
        EXPECT_EQ(manager.readReply(c.reply, c.type), c.paid ? std::optional<std::string>("wx-prepay-h") : std::nullopt)
            << c.name;
        EXPECT_EQ(manager.lastErrCode, c.errCode) << c.name;
    }
}

TEST(WechatPayTest, PlainHttpIsRefusedUnlessTheHostIsMarkedLoopback)
{
    WechatPaySettings settings = Settings();
    EXPECT_FALSE(WXUtil::httpSend("http://pay.example.test/pay/unifiedorder", "POST", "<xml/>", settings).has_value());
}

TEST(WechatPayTest, UnifiedOrderOverLoopbackHttps)
{
    LoopbackHttps::CertificateFolder certificates;
    ASSERT_TRUE(certificates.MakeAuthority("payCa") && certificates.MakeAuthority("strangerCa"));
    ASSERT_TRUE(certificates.MakeServerCertificate("orders", "payCa", "IP:127.0.0.1"));
    ASSERT_TRUE(certificates.MakeServerCertificate("stranger", "strangerCa", "IP:127.0.0.1"));
    WechatPaySettings settings = Settings();
    settings.caFile = certificates.Pem("payCa");
    const std::string fields = "<return_code>SUCCESS</return_code>\n<result_code>SUCCESS</result_code>\n"
                               "<prepay_id>wx-prepay-7</prepay_id>\n";
    const std::string reply = Reply(fields, WechatPayManager(settings).createMd5Sign(std::map<std::string, std::string>{
                                                {"return_code", "SUCCESS"}, {"result_code", "SUCCESS"}, {"prepay_id", "wx-prepay-7"}}));
    {
        LoopbackHttps::Server server(certificates, "orders", 1, &reply);
        ASSERT_GT(server.Port(), 0);
        settings.host = "127.0.0.1:" + std::to_string(server.Port());
        WechatPayManager manager(settings);
        const std::optional<WechatParams> request = manager.getPrepayWithOrderName("Gems<x>", "600", "role=7");
        ASSERT_TRUE(request.has_value()) << manager.lastErrCode;
        const std::map<std::string, std::string> fieldsOf(request->begin(), request->end());
        EXPECT_EQ(fieldsOf.at("prepayid"), "wx-prepay-7");
        EXPECT_EQ(fieldsOf.at("package"), "Sign=WXPay");
        EXPECT_EQ(fieldsOf.at("partnerid"), "1900000109");
        EXPECT_EQ(fieldsOf.at("noncestr").size(), 32u);
        EXPECT_EQ(fieldsOf.at("sign"), manager.createMd5Sign(fieldsOf));
        const std::vector<std::string> requests = server.Finish();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].rfind("POST|/pay/unifiedorder|text/xml|", 0), 0u) << requests[0];
        EXPECT_NE(requests[0].find(LoopbackHttps::HexOf("<body>Gems&lt;x&gt;</body>")), std::string::npos);
        EXPECT_EQ(requests[0].find(LoopbackHttps::HexOf(settings.merchantKey)), std::string::npos) << "the key is never sent";
        EXPECT_EQ(requests[0].find(LoopbackHttps::HexOf("sign_type")), std::string::npos) << "MD5 goes unnamed";
    }
    {
        WechatPaySettings hmac = settings;
        hmac.signType = "HMAC-SHA256";
        const std::string hmacReply =
            Reply(fields, IndependentHmacSha256(settings.merchantKey, "prepay_id=wx-prepay-7&result_code=SUCCESS&"
                                                                      "return_code=SUCCESS&key=" +
                                                                          settings.merchantKey));
        LoopbackHttps::Server server(certificates, "orders", 2, &hmacReply);
        hmac.host = "127.0.0.1:" + std::to_string(server.Port());
        WechatPayManager manager(hmac);
        const std::optional<WechatParams> request = manager.getPrepayWithOrderName("Gems", "600", "");
        ASSERT_TRUE(request.has_value()) << manager.lastErrCode;
        std::map<std::string, std::string> fieldsOf(request->begin(), request->end());
        const std::string sign = fieldsOf.at("sign");
        fieldsOf.erase("sign");
        std::string payText;
        for (const auto& [key, value] : fieldsOf)
            payText += key + "=" + value + "&";
        EXPECT_EQ(sign, IndependentHmacSha256(hmac.merchantKey, payText + "key=" + hmac.merchantKey))
            << "the pay request is signed like the order";
        // An MD5 order gets the same HMAC-signed reply and refuses it.
        WechatPaySettings md5 = hmac;
        md5.signType = "MD5";
        WechatPayManager md5Manager(md5);
        EXPECT_FALSE(md5Manager.getPrepayWithOrderName("Gems", "600", "").has_value());
        EXPECT_EQ(md5Manager.lastErrCode, 1);
        const std::vector<std::string> requests = server.Finish();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_NE(requests[0].find(LoopbackHttps::HexOf("<sign_type>HMAC-SHA256</sign_type>")), std::string::npos);
        EXPECT_EQ(requests[1].find(LoopbackHttps::HexOf("sign_type")), std::string::npos);
    }
    {
        WechatPaySettings unknown = settings;
        unknown.signType = "SHA1";
        unknown.host = "127.0.0.1:1";
        WechatPayManager manager(unknown);
        EXPECT_FALSE(manager.getPrepayWithOrderName("Gems", "600", "").has_value());
        EXPECT_EQ(manager.lastErrCode, 0) << "an order of an unknown sign type is never sent";
    }
    {
        LoopbackHttps::Server server(certificates, "stranger", 1, &reply);
        settings.host = "127.0.0.1:" + std::to_string(server.Port());
        WechatPayManager manager(settings);
        EXPECT_FALSE(manager.getPrepayWithOrderName("Gems", "600", "").has_value());
        EXPECT_EQ(manager.lastErrCode, 2) << "an untrusted certificate is no reply";
    }
}
