// The pending-request tracking: 10,000 tracked server requests (distinct ids) added, ticked once
// and answered in the order sent, as the dispatcher closes them, against a plain
// std::unordered_map of the same entries (id to remaining time and callback) doing the same.
// Prints the ratio after the table (target 2).
#include "BenchmarkSupport.h"

#include "game/net/GameNetClasses.h"
#include "game/net/RequestWaitMgr.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace
{
constexpr int32_t kRequests = 10000;

struct Id
{
    uint8_t group;
    uint8_t subtype;
};

// Every pair is distinct, so no add meets an id that is still pending. Each group takes 250
// subtypes: i = 1234 gives group 2 + 4 = 6 and subtype 234, and the last, i = 9999, gives group 41
// and subtype 249, so both parts fit a byte.
std::vector<Id> MakeIds()
{
    std::vector<Id> ids;
    for (int32_t i = 0; i < kRequests; ++i)
        ids.push_back(Id{static_cast<uint8_t>(2 + i / 250), static_cast<uint8_t>(i % 250)});
    return ids;
}

const std::vector<Id> s_Ids = MakeIds();

void BM_RequestWaitMgr(benchmark::State& state)
{
    RequestWaitMgr* waits = RequestWaitMgr::get_Instance();
    for (auto _ : state)
    {
        for (const Id& id : s_Ids)
            waits->Add(RequestWaitMgr::kNetworkKind, id.group, id.subtype, true, nullptr);
        waits->TickBy(0.02f);
        // Takes out the ids just added, so the next iteration can add the same ones again.
        for (const Id& id : s_Ids)
            waits->Remove(RequestWaitMgr::kNetworkKind, id.group, id.subtype);
        benchmark::DoNotOptimize(waits->GetPendingCount());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRequests);
}

struct PlainEntry
{
    int32_t kind;
    float remaining;
    void* callback;
};

void BM_UnorderedMap(benchmark::State& state)
{
    // Kept across iterations: the bucket array grown in the first one stays, while each emplace
    // still allocates a node and each erase frees it.
    std::unordered_map<int64_t, PlainEntry> entries;
    for (auto _ : state)
    {
        // The key packs the kind above bit 16, the group in bits 8 to 15 and the subtype in the
        // low byte, so the parts can't overlap: group 6, subtype 234 gives 131072 + 1536 + 234 =
        // 132842. The erase below must build it the same way.
        for (const Id& id : s_Ids)
            entries.emplace(int64_t{2} << 16 | id.group << 8 | id.subtype, PlainEntry{2, 10.0f, nullptr});
        for (auto& [key, entry] : entries)
            entry.remaining -= 0.02f;
        for (const Id& id : s_Ids)
            entries.erase(int64_t{2} << 16 | id.group << 8 | id.subtype);
        benchmark::DoNotOptimize(entries.size());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRequests);
}

BENCHMARK(BM_RequestWaitMgr)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnorderedMap)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGameNetClasses();
    RegisterRequestWaitMgrClasses();
    std::printf("request wait: %d tracked requests added, ticked once and answered\n", kRequests);
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("request_wait", "BM_RequestWaitMgr", "BM_UnorderedMap", "2");
    return 0;
}
