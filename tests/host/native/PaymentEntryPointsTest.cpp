// The C entry points end to end: the signed Alipay order reaching the SDK stand-in (or not, for a
// refused key), and the WeChat pay request built from a loopback unified order.
#include "host/native/PaymentEntryPoints.h"

#include "host/native/AlipaySigning.h"
#include "platform/kits/pay/PaySdks.h"
#include "tests/platform/runtime/System/Net/LoopbackHttpsServer.h"

#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

namespace
{
std::string PrivateBody(EVP_PKEY* key)
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey_traditional(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(size)), body;
    BIO_free(bio);
    for (std::size_t i = pem.find('\n') + 1; i < pem.rfind("-----END"); ++i)
        if (pem[i] != '\n')
            body += pem[i];
    return body;
}
} // namespace

TEST(PaymentEntryPointsTest, AlipayOrderReachesTheSdkSignedAndWithoutTheKey)
{
    EVP_PKEY* key = EVP_RSA_gen(2048);
    const std::string body = PrivateBody(key);
    AlipaySDK& sdk = AlipaySDK::defaultService();
    const int32_t before = sdk.orderCount;
    StartAlipayPayment("2088000000000011", "shop@example.test", body.c_str(), "https://pay.example.test/notify",
                       "0612153012ABCD", "Gems", nullptr, "6.00");
    ASSERT_EQ(sdk.orderCount, before + 1);
    EXPECT_EQ(sdk.lastScheme, "Alipay");
    const std::string& order = sdk.lastOrder;
    const std::string prefix = "partner=\"2088000000000011\"&seller_id=\"shop@example.test\"&out_trade_no=\"0612153012ABCD\""
                               "&subject=\"Gems\"&body=\"\"&total_fee=\"6.00\"";
    EXPECT_EQ(order.rfind(prefix, 0), 0u) << order;
    const std::size_t signAt = order.find("&sign=\"");
    ASSERT_NE(signAt, std::string::npos);
    EXPECT_EQ(order.substr(order.size() - 17), "\"&sign_type=\"RSA\"");
    EXPECT_EQ(order.substr(signAt + 7, order.size() - 17 - signAt - 7),
              *RSADataSigner(body).signString(order.substr(0, signAt)));
    EXPECT_EQ(order.find(body.substr(0, 40)), std::string::npos);
    EVP_PKEY_free(key);

    SetAlipaySignType("RSA2");
    StartAlipayPayment("p", "s", body.c_str(), "n", "t", "x", "b", "1");
    ASSERT_EQ(sdk.orderCount, before + 2);
    const std::string rsa2 = sdk.lastOrder;
    EXPECT_EQ(rsa2.substr(rsa2.size() - 18), "\"&sign_type=\"RSA2\"");
    const std::size_t rsa2SignAt = rsa2.find("&sign=\"");
    EXPECT_EQ(rsa2.substr(rsa2SignAt + 7, rsa2.size() - 18 - rsa2SignAt - 7),
              *RSADataSigner(body, "RSA2").signString(rsa2.substr(0, rsa2SignAt)));
    SetAlipaySignType("RSA1");
    StartAlipayPayment("p", "s", body.c_str(), "n", "t", "x", "b", "1");
    EXPECT_EQ(sdk.orderCount, before + 2) << "an unknown sign type makes no SDK call";
    SetAlipaySignType("RSA");

    EVP_PKEY* large = EVP_RSA_gen(3072);
    StartAlipayPayment("p", "s", PrivateBody(large).c_str(), "n", "t", "x", "b", "1");
    EXPECT_EQ(sdk.orderCount, before + 2) << "a key over 2048 bits makes no SDK call";
    EVP_PKEY_free(large);
}

TEST(PaymentEntryPointsTest, WechatPayRequestFromTheUnifiedOrder)
{
    WXApi::Reset();
    StartWechatPayment("Gems", "600", nullptr);
    EXPECT_EQ(WXApi::sentCount(), 0) << "no settings, no order";

    LoopbackHttps::CertificateFolder certificates;
    ASSERT_TRUE(certificates.MakeAuthority("payCa") && certificates.MakeServerCertificate("orders", "payCa", "IP:127.0.0.1"));
    WechatPaySettings settings{"wxapp0001", "1900000109", "generated-merchant-key-for-tests", "https://pay.example.test/n", "",
                               false, certificates.Pem("payCa"), ""};
    const std::map<std::string, std::string> fields = {{"return_code", "SUCCESS"}, {"result_code", "SUCCESS"}, {"prepay_id", "wx-9"}};
    const std::string reply = "<xml>\n<return_code>SUCCESS</return_code>\n<result_code>SUCCESS</result_code>\n"
                              "<prepay_id>wx-9</prepay_id>\n<sign>" +
                              WechatPayManager(settings).createMd5Sign(fields) + "</sign>\n</xml>";
    LoopbackHttps::Server server(certificates, "orders", 1, &reply);
    ASSERT_GT(server.Port(), 0);
    settings.host = "127.0.0.1:" + std::to_string(server.Port());
    SetWechatPaySettings(settings);
    StartWechatPayment("Gems", "600", nullptr);
    ASSERT_EQ(WXApi::sentCount(), 1);
    EXPECT_EQ(WXApi::registeredApp(), "wxapp0001");
    const PayReq& request = WXApi::lastReq();
    EXPECT_EQ(request.prepayId, "wx-9");
    EXPECT_EQ(request.partnerId, "1900000109");
    EXPECT_EQ(request.package, "Sign=WXPay");
    EXPECT_GT(request.timeStamp, 1700000000u);
    EXPECT_EQ(request.sign, WechatPayManager(settings).createMd5Sign(std::map<std::string, std::string>{
                                {"appid", request.openID}, {"partnerid", request.partnerId}, {"noncestr", request.nonceStr},
                                {"package", request.package}, {"timestamp", std::to_string(request.timeStamp)},
                                {"prepayid", request.prepayId}}));
    server.Finish();
    WXApi::Reset();
}
