// A 20 MB download from the project's loopback server through the engine's transport
// (iPhoneWWW over the shared multi handle, with the request's own copy of the data) against a bare
// libcurl easy transfer of the same URL into memory.
#include "host/web/WWWConnection.h"
#include "host/web/iPhoneWWW.h"
#include "bench/BenchmarkSupport.h"
#include "tests/support/LoopbackHttpServer.h"

#include <curl/curl.h>

#include <cstdio>
#include <string>

namespace
{
constexpr size_t kDownloadBytes = 20u << 20;

LoopbackHttpServer& Server()
{
    static LoopbackHttpServer* s_Server = [] {
        auto* server = new LoopbackHttpServer(1000, 600);
        LoopbackHttpServer::Route big;
        big.body.assign(kDownloadBytes, 'w');
        for (size_t i = 0; i < big.body.size(); i += 4096)
            big.body[i] = static_cast<char>('a' + (i / 4096) % 26);
        server->Add("/big", big);
        return server;
    }();
    return *s_Server;
}

size_t AppendToString(char* data, size_t size, size_t count, void* user)
{
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

void BM_IPhoneWWWDownload(benchmark::State& state)
{
    const std::string url = Server().Url("/big");
    for (auto _ : state)
    {
        WWW* request = iPhoneWWW::Make(url.c_str(), nullptr, -1, {}, true);
        request->WaitUntilDone();
        if (request->GetError() != nullptr || request->GetSize() != kDownloadBytes)
            state.SkipWithError("download failed");
        benchmark::DoNotOptimize(request->GetData());
        request->Release();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDownloadBytes));
}

void BM_BareCurlDownload(benchmark::State& state)
{
    const std::string url = Server().Url("/big");
    for (auto _ : state)
    {
        std::string body;
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendToString);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        const CURLcode result = curl_easy_perform(easy);
        curl_easy_cleanup(easy);
        if (result != CURLE_OK || body.size() != kDownloadBytes)
            state.SkipWithError("download failed");
        benchmark::DoNotOptimize(body.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDownloadBytes));
}

BENCHMARK(BM_IPhoneWWWDownload)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_BareCurlDownload)->Unit(benchmark::kMillisecond)->Iterations(8);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // The transport's notice about plain http goes to standard error once per request.
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Throughput relative to the bare transfer: its time over ours.
    reporter.PrintRatio("iPhoneWWW download throughput vs bare curl", "BM_BareCurlDownload", "BM_IPhoneWWWDownload",
                        ">= 0.8");
    benchmark::Shutdown();
    return 0;
}
