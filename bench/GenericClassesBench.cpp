// The game's generic classes on their hot paths, each against a named peer in the same run:
// - 1,000 objects taken from a warm ObjectPool<T> and released again, against 1,000 objects
//   allocated on the collector (Runtime::New, the allocation the pool saves); target: the pool
//   is faster (ratio below 1);
// - one raise of a GameEvent<T> with eight listeners, against a loop over eight
//   std::function objects; target: within 2x.
// - one typed record read (PacketCodec::ReadObject<T>: a byte, 16- and 32-bit integers, a
//   4-character text and a 3-element array, 27 bytes) against a hand decode of the same bytes
//   by memcpy into the same fields (with its own text and array); target: within 10x.
// Prints the ratios of the medians after the table. The record peer allocates its own text and
// array, as the read does; a bare memcpy of the 27 bytes would measure no decode at all.
#include "BenchmarkSupport.h"

#include "game/lib/generic/GameEvent.h"
#include "game/lib/generic/GenericClasses.h"
#include "game/lib/generic/ObjectPool.h"
#include "game/net/FieldLengthAttribute.h"
#include "game/net/GameNetClasses.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace
{
constexpr int kObjectCount = 1000;
constexpr int kListenerCount = 8;

// A pooled record of a few fields, as the routine and cache records are.
class BenchRecord final : public System::Object
{
public:
    int32_t a;
    int32_t b;
    System::Object* owner;
    System::Object* value;
};

int64_t g_Sum = 0;
__attribute__((noinline)) void Listen(int32_t value)
{
    g_Sum += value;
}

BenchRecord* g_Held[kObjectCount];

void BM_ObjectPoolGetRelease(benchmark::State& state)
{
    ObjectPool<BenchRecord> pool(kObjectCount, 2 * kObjectCount, nullptr, nullptr);
    for (int i = 0; i < kObjectCount; ++i)
        g_Held[i] = pool.Get();
    for (int i = 0; i < kObjectCount; ++i)
        pool.Release(g_Held[i]);
    for (auto _ : state)
    {
        for (int i = 0; i < kObjectCount; ++i)
            g_Held[i] = pool.Get();
        for (int i = 0; i < kObjectCount; ++i)
            pool.Release(g_Held[i]);
    }
    state.counters["made"] = static_cast<double>(pool.GetCreatedCount() - kObjectCount);
}
BENCHMARK(BM_ObjectPoolGetRelease);

void BM_CollectorAllocation(benchmark::State& state)
{
    for (auto _ : state)
        for (int i = 0; i < kObjectCount; ++i)
            g_Held[i] = Runtime::New<BenchRecord>();
    benchmark::DoNotOptimize(g_Held[0]);
}
BENCHMARK(BM_CollectorAllocation);

GameEvent<int32_t>* g_Event = nullptr;

void BM_GameEventInvoke(benchmark::State& state)
{
    int32_t value = 0;
    for (auto _ : state)
        g_Event->Invoke(++value);
    benchmark::DoNotOptimize(g_Sum);
}
BENCHMARK(BM_GameEventInvoke);

void BM_StdFunctionLoop(benchmark::State& state)
{
    std::vector<std::function<void(int32_t)>> listeners(kListenerCount, &Listen);
    int32_t value = 0;
    for (auto _ : state)
    {
        ++value;
        for (const std::function<void(int32_t)>& listener : listeners)
            listener(value);
    }
    benchmark::DoNotOptimize(g_Sum);
}
BENCHMARK(BM_StdFunctionLoop);
// The record of the typed read: 27 bytes on the wire.
struct BenchWireRecord
{
    uint8_t kind;
    int16_t delta;
    int32_t amount;
    System::String* name;
    System::ArrayOf<int32_t>* values;

    static constexpr int32_t kWireSize = 1 + 2 + 4 + 8 + 12;

    static void RegisterClass(Runtime::ClassBuilder<BenchWireRecord>& builder)
    {
        builder.Field("kind", &BenchWireRecord::kind, Runtime::kFieldPublic);
        builder.Field("delta", &BenchWireRecord::delta, Runtime::kFieldPublic);
        builder.Field("amount", &BenchWireRecord::amount, Runtime::kFieldPublic);
        builder.Field("name", &BenchWireRecord::name, Runtime::kFieldPublic).Attribute(Runtime::New<FieldLengthAttribute>(4));
        builder.Field("values", &BenchWireRecord::values, Runtime::kFieldPublic)
            .Attribute(Runtime::New<FieldLengthAttribute>(3));
    }
};

System::ArrayOf<uint8_t>* g_WireBody = nullptr;

void MakeWireBody()
{
    g_WireBody = System::ArrayOf<uint8_t>::New(BenchWireRecord::kWireSize);
    Runtime::GCHandle::New(g_WireBody);
    const uint8_t bytes[BenchWireRecord::kWireSize] = {5,    0xFE, 0xFF, 0x40, 0xE2, 0x01, 0x00, 0x61, 0x00,
                                                       0x62, 0x00, 0x63, 0x00, 0x64, 0x00, 1,    0,    0,
                                                       0,    2,    0,    0,    0,    3,    0,    0,    0};
    std::memcpy(g_WireBody->Data(), bytes, sizeof bytes);
}

void BM_TypedRecordRead(benchmark::State& state)
{
    BenchWireRecord record{};
    record.name = System::String::GetEmpty();
    for (auto _ : state)
    {
        PacketReader reader{0, BenchWireRecord::kWireSize, g_WireBody};
        PacketCodec::ReadObject(reader, record);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_TypedRecordRead);

void BM_MemcpyRecordDecode(benchmark::State& state)
{
    BenchWireRecord record{};
    for (auto _ : state)
    {
        const uint8_t* bytes = g_WireBody->Data();
        std::memcpy(&record.kind, bytes, 1);
        std::memcpy(&record.delta, bytes + 1, 2);
        std::memcpy(&record.amount, bytes + 3, 4);
        record.name = System::String::NewUtf16(reinterpret_cast<const char16_t*>(bytes + 7), 4);
        record.values = System::ArrayOf<int32_t>::New(3);
        std::memcpy(record.values->Data(), bytes + 15, 12);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_MemcpyRecordDecode);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    InitializeEngineMainThread();
    System::RegisterClassLibrary();
    RegisterGenericClasses();
    Runtime::RegisterClass<BenchRecord, System::Object>(Runtime::MetadataRegistry::CreateImage("Bench.dll"), "Bench",
                                                        "BenchRecord");

    g_Event = Runtime::New<GameEvent<int32_t>>();
    Runtime::GCHandle::New(g_Event);
    using Handler = GameEventHandler<int32_t>;
    for (int i = 0; i < kListenerCount; ++i)
        g_Event->AddListener(static_cast<Handler*>(System::Delegate::Of<&Listen>(Runtime::ClassOf<Handler>(), nullptr)));

    RegisterGameNetClasses();
    Runtime::RegisterValueType<BenchWireRecord>(Runtime::MetadataRegistry::CreateImage("Bench.dll"), "Bench",
                                                "BenchWireRecord");
    MakeWireBody();

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("1,000 pooled gets and releases / 1,000 collector allocations", "BM_ObjectPoolGetRelease",
                        "BM_CollectorAllocation", "below 1");
    reporter.PrintRatio("GameEvent raise to 8 listeners / loop over 8 std::function", "BM_GameEventInvoke",
                        "BM_StdFunctionLoop", "at most 2");
    reporter.PrintRatio("typed record read of 27 bytes / memcpy decode of the same fields", "BM_TypedRecordRead",
                        "BM_MemcpyRecordDecode", "at most 10");
    benchmark::Shutdown();
    std::fflush(stdout);
    std::_Exit(0);
}
