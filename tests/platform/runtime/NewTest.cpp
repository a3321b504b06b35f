#include "platform/runtime/New.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Domain.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/GarbageCollector.h"
#include "platform/runtime/ManagedThread.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/InvalidOperationException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"
#include "tests/platform/runtime/RuntimeTestClasses.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

using namespace Tests;

TEST(NewTest, CreateObjectLeavesFieldsZeroedUntilTheConstructorRuns)
{
    Runtime::Class* klass = Runtime::ClassOf<Calculator>();
    System::Object* object = Runtime::CreateObject(klass);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(Runtime::GetObjectClass(object), klass);
    const char* bytes = reinterpret_cast<const char*>(object);
    for (int32_t i = 16; i < klass->GetInstanceSize(); ++i)
        EXPECT_EQ(bytes[i], 0) << "byte " << i;

    // Fields set before the constructor (as the engine connects a wrapper) survive it.
    const Runtime::Field* connected = klass->FindField("m_ConnectedId");
    *static_cast<int32_t*>(connected->GetAddress(object)) = 77;
    System::Exception* exception = reinterpret_cast<System::Exception*>(1);
    Runtime::RunDefaultConstructor(object, &exception);
    EXPECT_EQ(exception, nullptr);
    auto* calculator = static_cast<Calculator*>(object);
    EXPECT_TRUE(calculator->m_Constructed);
    EXPECT_EQ(calculator->m_ConnectedId, 77);
    EXPECT_EQ(calculator->Add(2), 2);
}

TEST(NewTest, AConstructorsExceptionComesBackInTheSlot)
{
    System::Object* object = Runtime::CreateObject(Runtime::ClassOf<Grumpy>());
    ASSERT_NE(object, nullptr);
    System::Exception* exception = nullptr;
    Runtime::RunDefaultConstructor(object, &exception);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(System::String::ToUtf8(exception->GetMessage()), "grumpy");
    EXPECT_THROW(Runtime::RunDefaultConstructor(Runtime::CreateObject(Runtime::ClassOf<Grumpy>()), nullptr),
                 System::InvalidOperationException*);
    Runtime::RunDefaultConstructor(nullptr, &exception);
    EXPECT_EQ(exception, nullptr);
}

TEST(NewTest, OnlyInstantiableClassesGiveObjects)
{
    EXPECT_EQ(Runtime::CreateObject(nullptr), nullptr);
    EXPECT_EQ(Runtime::CreateObject(Runtime::ClassOf<IGreeter>()), nullptr);
    EXPECT_EQ(Runtime::CreateObject(Runtime::ClassOf<System::Array>()), nullptr);
    EXPECT_EQ(Runtime::CreateObject(Runtime::ClassOf<System::String>()), nullptr);
    EXPECT_EQ(Runtime::CreateObject(Runtime::ClassOf<void>()), nullptr);
    // A value type gives a zeroed box.
    System::Object* point = Runtime::CreateObject(Runtime::ClassOf<Point>());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(Runtime::Unbox<Point>(point).x, 0.0f);
}

namespace
{
// One worker of the allocation test: takes storage of every size and kind in turn, checks that
// each piece is zero (but for its class pointer) and overlaps no piece it keeps, keeps every third
// one filled with its own pattern, and checks the kept ones after each collection. A piece handed
// out twice, or one the collector reclaimed while kept, shows as a dirty new piece, an overlap or
// a changed pattern.
struct AllocationWorker
{
    static constexpr int kKept = 400;
    int id = 0;
    System::ArrayOf<System::Object*>* kept = nullptr;
    size_t keptSize[kKept] = {};
    int next = 0;
    std::string failure;

    void Fail(const std::string& what)
    {
        if (failure.empty())
            failure = what;
    }

    void Allocate(Runtime::Class* pointerFree, Runtime::Class* scanned, int rounds)
    {
        static constexpr size_t kSizes[] = {16, 24, 40, 56, 64, 100, 200, 256, 383, 384, 500};
        for (int round = 0; round < rounds; ++round)
        {
            for (size_t i = 0; i < std::size(kSizes) * 2; ++i)
            {
                const size_t size = kSizes[i / 2];
                Runtime::Class* klass = i % 2 == 0 ? pointerFree : scanned;
                auto* bytes = static_cast<unsigned char*>(Runtime::detail::AllocateObjectStorage(klass, size));
                for (size_t b = 0; b < size; ++b)
                    if (bytes[b] != 0 && (b < 8 || b >= 16))
                        Fail("dirty byte " + std::to_string(b) + " of " + std::to_string(size));
                for (int k = 0; k < kKept; ++k)
                {
                    auto* other = reinterpret_cast<unsigned char*>(kept->At(k));
                    if (other != nullptr && bytes < other + keptSize[k] && other < bytes + size)
                        Fail("a kept piece handed out again");
                }
                if ((round + i) % 3 != 0)
                    continue;
                // Replaces the oldest kept piece; the pattern is the worker, slot and byte.
                const int slot = next++ % kKept;
                for (size_t b = 16; b < size; ++b)
                    bytes[b] = static_cast<unsigned char>(id * 31 + slot + b);
                kept->At(slot) = reinterpret_cast<System::Object*>(bytes);
                keptSize[slot] = size;
            }
        }
    }

    void CheckKept()
    {
        for (int k = 0; k < kKept; ++k)
        {
            auto* piece = reinterpret_cast<unsigned char*>(kept->At(k));
            for (size_t b = 16; piece != nullptr && b < keptSize[k]; ++b)
                if (piece[b] != static_cast<unsigned char>(id * 31 + k + b))
                    Fail("a kept piece changed");
        }
    }
};

// Waits in a blocking call, where the collector's stop signal is taken in every build.
void WaitFor(const std::atomic<int>& value, int wanted)
{
    while (value.load() < wanted)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
}
} // namespace

TEST(NewTest, StorageIsZeroAndNeverHandedOutTwiceAcrossThreadsAndCollections)
{
    Runtime::Class* pointerFree = Runtime::ClassOf<int32_t>()->GetArrayClass(1);
    Runtime::Class* scanned = Runtime::ClassOf<System::Object>()->GetArrayClass(1);
    ASSERT_TRUE(pointerFree->IsPointerFree());
    ASSERT_FALSE(scanned->IsPointerFree());

    // The workers allocate in phases, each ending with the main thread's collection while every
    // worker holds part of a run in its cache.
    constexpr int kWorkers = 4;
    constexpr int kPhases = 10;
    constexpr int kRoundsPerPhase = 16;
    std::atomic<int> finished{0};
    std::atomic<int> collected{0};
    AllocationWorker workers[kWorkers];
    std::vector<std::thread> threads;
    Runtime::GarbageCollector::Collect();
    for (int w = 0; w < kWorkers; ++w)
    {
        threads.emplace_back([&, w] {
            Runtime::ManagedThread* thread = Runtime::ManagedThread::Attach(Runtime::Domain::GetRoot());
            AllocationWorker& worker = workers[w];
            worker.id = w + 1;
            auto* volatile kept = System::ArrayOf<System::Object*>::New(AllocationWorker::kKept);
            worker.kept = kept;
            for (int phase = 0; phase < kPhases; ++phase)
            {
                worker.Allocate(pointerFree, scanned, kRoundsPerPhase);
                finished.fetch_add(1);
                WaitFor(collected, phase + 1);
                worker.CheckKept();
            }
            worker.kept = nullptr;
            Runtime::ManagedThread::Detach(thread);
        });
    }
    for (int phase = 0; phase < kPhases; ++phase)
    {
        WaitFor(finished, (phase + 1) * kWorkers);
        Runtime::GarbageCollector::Collect();
        collected.fetch_add(1);
    }
    for (std::thread& thread : threads)
        thread.join();
    for (const AllocationWorker& worker : workers)
        EXPECT_EQ(worker.failure, "") << "worker " << worker.id;

    // Uncleared pointer-free storage is still distinct from live storage.
    auto* first = Runtime::detail::AllocateUnclearedPointerFreeStorage(pointerFree, 48);
    auto* second = Runtime::detail::AllocateUnclearedPointerFreeStorage(pointerFree, 48);
    EXPECT_NE(first, second);
}

TEST(NewTest, PointerFreeGarbageAloneStartsCollectionsAndReusesTheHeap)
{
    // 64 MB of 64-byte pointer-free objects, none kept: the collector must collect while they
    // are taken (a cache that held collections off while refilling would only grow the heap).
    Runtime::Class* pointerFree = Runtime::ClassOf<int32_t>()->GetArrayClass(1);
    const uint64_t collectionsBefore = Runtime::GarbageCollector::GetCollectionCount();
    const size_t heapBefore = Runtime::GarbageCollector::GetHeapSize();
    for (int i = 0; i < (64 << 20) / 64; ++i)
        Runtime::detail::AllocateUnclearedPointerFreeStorage(pointerFree, 60);
    EXPECT_GE(Runtime::GarbageCollector::GetCollectionCount(), collectionsBefore + 2);
    EXPECT_LT(Runtime::GarbageCollector::GetHeapSize(), heapBefore + (32u << 20));
}
