// The native payment glue's costs: signing 1,000 order texts with the Alipay signer (which reads
// and checks the key for each text) against OpenSSL's EVP_DigestSign over the same texts with a
// key read once, and decoding 1 MB of base64 with the strict decoder against EVP_DecodeBlock.
// Prints the ratios of the medians (targets 1.2 and 1.5). The key is generated at start.
#include "bench/BenchmarkSupport.h"
#include "host/native/AlipaySigning.h"
#include "host/native/Base64.h"

#include <benchmark/benchmark.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <string>
#include <vector>

namespace
{
// Setup fills the shared key, key text, order texts and base64 text once, and the benchmarks then
// read them without changing them. Both signing loops go over the same s_Orders, one from the
// key's text and the other from the parsed s_Key, while both decoders read s_Base64. main must
// therefore call Setup before the run and free the key after it.
constexpr int kOrders = 1000;
EVP_PKEY* s_Key = nullptr;
std::string s_KeyBody;
std::vector<std::string> s_Orders;
std::string s_Base64;

void Setup()
{
    s_Key = EVP_RSA_gen(2048);
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey_traditional(bio, s_Key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // BIO_get_mem_data gives a pointer into the BIO's own buffer, so the text is copied out before
    // BIO_free releases it.
    const std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    // Starts after the header line's newline and stops before the footer, dropping line breaks, so
    // s_KeyBody is one unbroken run of base64.
    for (std::size_t i = pem.find('\n') + 1; i < pem.rfind("-----END"); ++i)
        if (pem[i] != '\n')
            s_KeyBody += pem[i];
    for (int i = 0; i < kOrders; ++i)
    {
        Order order;
        order.partner = "2088000000000011";
        // Adding 1000 keeps the suffix at four digits, 1000 to 1999, so the trade numbers are
        // unique and equally long.
        order.tradeNO = "0612153012" + std::to_string(1000 + i);
        order.productName = "Gems " + std::to_string(i);
        order.amount = std::to_string(i % 100) + ".00";
        order.service = "mobile.securitypay.pay";
        s_Orders.push_back(order.description());
    }
    std::vector<std::uint8_t> bytes(1 << 20);
    // The cast keeps the low byte: i = 0, 1, 2 give 7, 138 and 13 (269 - 256).
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 131 + 7);
    s_Base64 = NSDataBase64Additions::base64Encoding(bytes);
}

void BM_AlipaySign(benchmark::State& state)
{
    const RSADataSigner signer(s_KeyBody);
    for (auto _ : state)
        for (const std::string& text : s_Orders)
            benchmark::DoNotOptimize(signer.signString(text));
}

void BM_PlainDigestSign(benchmark::State& state)
{
    unsigned char signature[512];
    for (auto _ : state)
        for (const std::string& text : s_Orders)
        {
            EVP_MD_CTX* context = EVP_MD_CTX_new();
            // In and out value: EVP_DigestSign reads the buffer's capacity from it and writes back
            // the signature's size, so it is set again for each text.
            std::size_t length = sizeof signature;
            EVP_DigestSignInit(context, nullptr, EVP_sha1(), nullptr, s_Key);
            EVP_DigestSign(context, signature, &length, reinterpret_cast<const unsigned char*>(text.data()), text.size());
            EVP_MD_CTX_free(context);
            benchmark::DoNotOptimize(signature[0]);
        }
}

void BM_NativeBase64(benchmark::State& state)
{
    // Four base64 characters carry at most three bytes, so a buffer as long as the text has room
    // to spare.
    std::vector<std::uint8_t> out(s_Base64.size());
    for (auto _ : state)
    {
        std::size_t length = out.size();
        benchmark::DoNotOptimize(Base64DecodeBuffer(out.data(), &length, s_Base64.data(),
                                                    static_cast<std::ptrdiff_t>(s_Base64.size())));
    }
}

void BM_OpenSslDecodeBlock(benchmark::State& state)
{
    std::vector<unsigned char> out(s_Base64.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(s_Base64.data()),
                                                 static_cast<int>(s_Base64.size())));
}

BENCHMARK(BM_AlipaySign)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainDigestSign)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NativeBase64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenSslDecodeBlock)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    Setup();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("alipay_sign", "BM_AlipaySign", "BM_PlainDigestSign", "1.2");
    reporter.PrintRatio("native_base64", "BM_NativeBase64", "BM_OpenSslDecodeBlock", "1.5");
    // BM_PlainDigestSign signs with this key, so it is released after the benchmarks have run.
    EVP_PKEY_free(s_Key);
    return 0;
}
