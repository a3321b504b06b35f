// The Alipay order text byte for byte, its signature (SHA-1 for "RSA", SHA-256 for "RSA2") checked
// independently with OpenSSL and with our verifier, key texts with and without line breaks, and the refused keys. Keys are generated
// here, never stored.
#include "host/native/AlipaySigning.h"

#include "engine/core/Utilities/ApplicationFolders.h"
#include "tests/support/ShellQuoted.h"

#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{
struct KeyTexts
{
    std::string privateBody; // base64 body of the PKCS #1 key, one line
    std::string privateWrapped; // the same with its PEM line breaks (CR LF)
    std::string publicBody;
    EVP_PKEY* key = nullptr;
};

std::string BodyOf(BIO* bio, bool keepBreaks)
{
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(size)), body;
    const std::size_t start = pem.find('\n') + 1;
    const std::size_t end = pem.rfind("-----END");
    for (std::size_t i = start; i < end; ++i)
    {
        if (pem[i] != '\n')
            body += pem[i];
        else if (keepBreaks)
            body += "\r\n";
    }
    return body;
}

KeyTexts MakeKey(unsigned bits)
{
    KeyTexts texts;
    texts.key = EVP_RSA_gen(bits);
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey_traditional(bio, texts.key, nullptr, nullptr, 0, nullptr, nullptr);
    texts.privateBody = BodyOf(bio, false);
    texts.privateWrapped = BodyOf(bio, true);
    BIO_free(bio);
    bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, texts.key);
    texts.publicBody = BodyOf(bio, false);
    BIO_free(bio);
    return texts;
}

std::string Unescape(const std::string& text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%' && i + 2 < text.size())
        {
            plain += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
        else
            plain += text[i];
    }
    return plain;
}

bool OpenSslVerifies(EVP_PKEY* key, const std::string& text, const std::string& signature, const EVP_MD* digest)
{
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    const bool ok = EVP_DigestVerifyInit(context, nullptr, digest, nullptr, key) == 1 &&
                    EVP_DigestVerify(context, reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                                     reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1;
    EVP_MD_CTX_free(context);
    return ok;
}

Order FixtureOrder(const std::string& subject)
{
    Order order;
    order.partner = "2088000000000011";
    order.seller = "shop@example.test";
    order.tradeNO = "0612153012ABCD";
    order.productName = subject;
    order.productDescription = "";
    order.amount = "6.00";
    order.notifyURL = "https://pay.example.test/notify";
    order.service = "mobile.securitypay.pay";
    order.paymentType = "1";
    order.inputCharset = "utf-8";
    order.itBPay = "30m";
    return order;
}
} // namespace

TEST(AlipayOrderTest, OrderTextKeepsEmptyValuesAndWritesValuesUnchanged)
{
    EXPECT_EQ(FixtureOrder("Gems & \"more\"").description(),
              "partner=\"2088000000000011\"&seller_id=\"shop@example.test\"&out_trade_no=\"0612153012ABCD\""
              "&subject=\"Gems & \"more\"\"&body=\"\"&total_fee=\"6.00\"&notify_url=\"https://pay.example.test/notify\""
              "&service=\"mobile.securitypay.pay\"&payment_type=\"1\"&_input_charset=\"utf-8\"&it_b_pay=\"30m\"");
    Order partial;
    partial.tradeNO = "";
    partial.itBPay = "30m";
    EXPECT_EQ(partial.description(), "out_trade_no=\"\"&it_b_pay=\"30m\"");
    EXPECT_EQ(RSADataSigner::urlEncodedString("a+b/c=d!*'();:@&$,?%#[] é"),
              "a%2Bb%2Fc%3Dd%21%2A%27%28%29%3B%3A%40%26%24%2C%3F%25%23%5B%5D%20%C3%A9");
    EXPECT_EQ(MD5DataSigner().signString("anything"), "");
    EXPECT_STREQ(MD5DataSigner::algorithmName(), "MD5");
}

TEST(AlipayOrderTest, PemLinesOf79WithoutBreaksOfTheKeyText)
{
    const std::string body = std::string(79, 'A') + "\r\n" + std::string(80, 'B') + "\n";
    EXPECT_EQ(RSADataSigner::formatPrivateKey(body), "-----BEGIN RSA PRIVATE KEY-----\n" + std::string(79, 'A') + "\n" +
                                                         std::string(79, 'B') + "\nB\n-----END RSA PRIVATE KEY-----");
    EXPECT_EQ(RSADataVerifier::formatPublicKey(std::string(77, 'C')),
              "-----BEGIN PUBLIC KEY-----\n" + std::string(76, 'C') + "\nC\n-----END PUBLIC KEY-----\n");
}

TEST(AlipayOrderTest, SignaturesVerifyIndependentlyForBothKeySizesAndSignTypes)
{
    const std::filesystem::path documents =
        std::filesystem::temp_directory_path() / ("alipay-sign-" + std::to_string(getpid()));
    SetDocumentsFolder(documents.string());
    const std::string text = FixtureOrder("Gems & \"more\"").description();
    struct SignType
    {
        const char* name;
        const EVP_MD* digest;
        const EVP_MD* otherDigest;
        const char* toolDigest;
    };
    const SignType types[] = {{"RSA", EVP_sha1(), EVP_sha256(), "-sha1"}, {"RSA2", EVP_sha256(), EVP_sha1(), "-sha256"}};
    for (const unsigned bits : {1024u, 2048u})
    {
        KeyTexts key = MakeKey(bits);
        for (const SignType& type : types)
        {
            SCOPED_TRACE(std::to_string(bits) + " " + type.name);
            const std::optional<std::string> signature = CreateRsaSigner(key.privateBody, type.name).signString(text);
            ASSERT_TRUE(signature.has_value());
            EXPECT_EQ(signature->find_first_of("+/="), std::string::npos);
            const std::string base64 = Unescape(*signature);
            EXPECT_EQ(RSADataSigner(key.privateWrapped, type.name).signString(text), signature);
            EXPECT_TRUE(OpenSslVerifies(key.key, text, Base64DecodeText(base64), type.digest));
            EXPECT_FALSE(OpenSslVerifies(key.key, text, Base64DecodeText(base64), type.otherDigest));
            EXPECT_FALSE(OpenSslVerifies(key.key, text + " ", Base64DecodeText(base64), type.digest));
            EXPECT_TRUE(RSADataVerifier(key.publicBody, type.name).verifyString(text, base64));
            EXPECT_FALSE(RSADataVerifier(key.publicBody, type.name).verifyString(text.substr(1), base64));
            EXPECT_FALSE(RSADataVerifier(key.publicBody, type.name == std::string("RSA") ? "RSA2" : "RSA")
                             .verifyString(text, base64));
            // The openssl tool agrees on the decoded bytes.
            const std::filesystem::path dir = documents / ("cli-" + std::to_string(bits) + type.name);
            std::filesystem::create_directories(dir);
            std::ofstream(dir / "order.txt", std::ios::binary) << text;
            std::ofstream(dir / "order.sig", std::ios::binary) << Base64DecodeText(base64);
            std::ofstream(dir / "key.pem", std::ios::binary) << RSADataVerifier::formatPublicKey(key.publicBody);
            const std::string command = std::string("openssl dgst ") + type.toolDigest + " -verify " +
                                        ShellQuoted((dir / "key.pem").string()) + " -signature " +
                                        ShellQuoted((dir / "order.sig").string()) + " " +
                                        ShellQuoted((dir / "order.txt").string()) + " >/dev/null 2>&1";
            EXPECT_EQ(std::system(command.c_str()), 0);
        }
        EXPECT_FALSE(CreateRsaSigner(key.privateBody, "RSA3").signString(text).has_value()) << "an unknown sign type";
        EVP_PKEY_free(key.key);
    }
    std::filesystem::remove_all(documents);
}

TEST(AlipayOrderTest, RefusedKeysGiveNoSignature)
{
    KeyTexts large = MakeKey(4096);
    EXPECT_FALSE(RSADataSigner(large.privateBody).signString("order").has_value());
    EVP_PKEY_free(large.key);
    EXPECT_FALSE(RSADataSigner("bm90IGEga2V5").signString("order").has_value());
    EXPECT_FALSE(RSADataSigner("").signString("order").has_value());
}
