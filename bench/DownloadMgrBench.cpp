// A 64 MB content file from the project's loopback server through the content downloader
// (asynchronous web request, reads of 10,240 bytes on the class library's workers, written to
// its temporary file) against a bare libcurl easy transfer writing the same file. Target: the
// downloader reaches at least 0.7 of libcurl's rate.
#include "bench/BenchmarkSupport.h"
#include "engine/core/Utilities/ApplicationFolders.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "game/framework/ContentSettings.h"
#include "game/framework/GameFrameworkClasses.h"
#include "game/framework/update/DownloadMgr.h"
#include "game/framework/update/ResPath.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/String.h"
#include "tests/support/LoopbackHttpServer.h"

#include <curl/curl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

namespace
{
// Both benchmarks fetch the same URL into the same folder and check the file's size outside the
// timed part. The downloader works in the background while the benchmark thread polls it; the
// libcurl side blocks in one call. main has to set the documents folder and the server host before
// the URL is built, and add the route before either transfer starts.
constexpr size_t kDownloadBytes = 64u << 20;

// The process id keeps runs at the same time in separate folders.
std::string& Folder()
{
    static std::string folder = "/tmp/nuvra-download-bench-" + std::to_string(getpid());
    return folder;
}

LoopbackHttpServer& Server()
{
    // Held by a pointer that is not deleted, so no destructor runs for it at exit.
    static LoopbackHttpServer* s_Server = new LoopbackHttpServer(1000, 1200);
    return *s_Server;
}

std::string BigUrl()
{
    return System::String::ToUtf8(ResPath::RemoteUrl(ResListKind::Full, System::String::NewUtf8("big.pack")));
}

void BM_DownloadMgrTransfer(benchmark::State& state)
{
    for (auto _ : state)
    {
        DownloadMgr::get_Instance()->StartDownload(DownloadKind::Full, nullptr, System::String::NewUtf8("big"), nullptr);
        // Failure ends the wait too, as progress might then never reach 1. The sleep can add about
        // 200 microseconds or more to a measured transfer.
        while (DownloadMgr::get_ReceivedCount() < 1.0f && !DownloadMgr::get_Instance()->IsFailed())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        state.PauseTiming();
        // The failure test comes first because file_size throws when the file does not exist.
        if (DownloadMgr::get_Instance()->IsFailed() ||
            std::filesystem::file_size(Folder() + "/big.pack") != kDownloadBytes)
            state.SkipWithError("download failed");
        DownloadMgr::CancelAll();
        std::filesystem::remove(Folder() + "/big.pack");
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDownloadBytes));
}

size_t WriteToFile(char* data, size_t size, size_t count, void* user)
{
    // fwrite returns whole items, so multiplying by size gives bytes. libcurl treats a count other
    // than the one offered as a write error, which makes a short write end the transfer.
    return std::fwrite(data, size, count, static_cast<FILE*>(user)) * size;
}

void BM_BareCurlToFile(benchmark::State& state)
{
    const std::string url = BigUrl();
    const std::string path = Folder() + "/bare.pack";
    for (auto _ : state)
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteToFile);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, file);
        const CURLcode result = curl_easy_perform(easy);
        curl_easy_cleanup(easy);
        // Closed while the clock runs, so flushing counts as part of the write, and before the
        // size check, which would miss bytes still buffered.
        std::fclose(file);
        state.PauseTiming();
        if (result != CURLE_OK || std::filesystem::file_size(path) != kDownloadBytes)
            state.SkipWithError("download failed");
        std::filesystem::remove(path);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDownloadBytes));
}

// Wall time is needed because the benchmark thread mostly sleeps while other threads transfer.
BENCHMARK(BM_DownloadMgrTransfer)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_BareCurlToFile)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    if (!Runtime::ManagedRuntime::Initialize("Download Bench Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGameFrameworkClasses();
    RegisterCoreInternalCalls();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    std::filesystem::create_directories(Folder());
    SetDocumentsFolder(Folder());
    ContentSettings::serverHost = "127.0.0.1:" + std::to_string(Server().Port());
    LoopbackHttpServer::Route big;
    big.body.assign(kDownloadBytes, 'd');
    // Puts a changing letter at every 4,096th byte: 'a' at 0, 'b' at 4096, and 'a' again at
    // 106496.
    for (size_t i = 0; i < big.body.size(); i += 4096)
        big.body[i] = static_cast<char>('a' + (i / 4096) % 26);
    const std::string url = BigUrl();
    // Searching from 7 skips the scheme's slashes, so the route runs from the path's first slash
    // up to the query: host/a/big.pack?x=1 gives /a/big.pack.
    Server().Add(url.substr(url.find('/', 7), url.find('?') - url.find('/', 7)), big);
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Throughput is the inverse of time, so libcurl's time goes on top: 100 ms against 125 ms
    // gives 0.8.
    reporter.PrintRatio("DownloadMgr transfer throughput vs bare curl to a file", "BM_BareCurlToFile",
                        "BM_DownloadMgrTransfer", ">= 0.7");
    benchmark::Shutdown();
    std::filesystem::remove_all(Folder());
    return 0;
}
