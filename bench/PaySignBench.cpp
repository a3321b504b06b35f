// Signing payment orders: the web channel's signature (the joined text's MD5 as hexadecimal) of
// 10,000 order texts, against OpenSSL's EVP_Digest MD5 over the same joined texts in a plain loop.
// Prints "ratio pay_sign: <x> (target 1.3)".
#include "bench/BenchmarkSupport.h"
#include "game/framework/pay/WebPayChannel.h"

#include <openssl/evp.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr int kOrders = 10000;
const std::string kAppKey = "bench-app-key";
const std::string kSignKey = "bench-sign-key-0123456789abcdef";

// Built on the first call and shared by both benchmarks, so they work on equal texts.
std::vector<std::string>& Orders()
{
    static std::vector<std::string> orders = [] {
        std::vector<std::string> made;
        for (int i = 0; i < kOrders; ++i)
            made.push_back("NV1900000109202603011200" + std::to_string(100000 + i) + "|gems_d60|" + std::to_string(i % 648));
        return made;
    }();
    return orders;
}

void BM_PaySign(benchmark::State& state)
{
    WebPayChannel channel;
    channel.Init(kAppKey, 3, 44, kSignKey, "https://127.0.0.1/pay");
    // Sign gets the bare order text, so joining it with the keys is part of the measured time.
    for (auto _ : state)
        for (const std::string& order : Orders())
            benchmark::DoNotOptimize(channel.Sign(order));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kOrders);
}

void BM_EvpDigestMd5(benchmark::State& state)
{
    std::vector<std::string> joined;
    // The "344" is the 3 and the 44 that BM_PaySign hands to Init, written together; change them
    // in both places or the two sides hash different texts. The joining is done before the timed
    // loop.
    for (const std::string& order : Orders())
        joined.push_back(kAppKey + "344" + order + kSignKey);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state)
        for (const std::string& text : joined)
        {
            // Leaves the raw 16 bytes of MD5 in the buffer; no hexadecimal text is made on this
            // side.
            EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
            benchmark::DoNotOptimize(digest);
        }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kOrders);
}

BENCHMARK(BM_PaySign)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvpDigestMd5)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("pay_sign", "BM_PaySign", "BM_EvpDigestMd5", "1.3");
    return 0;
}
