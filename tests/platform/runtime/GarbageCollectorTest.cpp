/*
 * Drops finalizable objects and checks when and on which thread their finalizers run, then which
 * references keep objects alive and how many markers the collector reports. The finalizer counters
 * are shared between tests, so a test that reads them first drains old garbage and then sets them
 * to zero. Objects meant to die are allocated in a separate frame, so that stale pointers to them
 * do not linger on the stack. The marker test needs a fresh process per case and runs its cases in
 * children.
 */
#include "platform/runtime/GarbageCollector.h"

#include "platform/runtime/Domain.h"
#include "platform/runtime/ManagedThread.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tests/platform/runtime/RuntimeTestClasses.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>
#include <thread>
#include <vector>

using namespace Tests;

namespace
{
// Counts callback runs, and its address doubles as the user data that the callback should receive.
int g_RecordFinalized = 0;
bool g_RecordOnMainThread = false;
void* g_RecordUserData = nullptr;

// The thread flag and user data are overwritten on every run, so they describe the last finalized
// object only, while the counter adds up.
void CountFinalization(System::Object*, void* userData)
{
    ++g_RecordFinalized;
    g_RecordOnMainThread = Runtime::ManagedThread::IsMainThread();
    g_RecordUserData = userData;
}

// Each pass creates two objects: one finalized through a registered callback, one through its own
// class. With a count of 50, either counter should end at 50. Keeping the function out of line
// confines its pointers to a frame that is gone afterwards.
__attribute__((noinline)) void AllocateGarbage(int count)
{
    for (int i = 0; i < count; ++i)
    {
        Animal* animal = Runtime::New<Animal>();
        Runtime::GarbageCollector::RegisterFinalizer(animal, &CountFinalization, &g_RecordFinalized);
        Runtime::New<Finalizable>();
    }
}

// Finalizes what earlier tests left unreachable (the object another test kept alive, say), so
// that the finalizer counts a test takes are its own.
void FinalizeEarlierGarbage()
{
    // One round may not be enough, because a stale word on the stack can hide an object in one
    // collection and be gone by the next.
    for (int i = 0; i < 3; ++i)
    {
        RunInSeparateFrame([] {});
        Runtime::GarbageCollector::Collect();
        Runtime::GarbageCollector::RunPendingFinalizers();
    }
}
} // namespace

TEST(GarbageCollectorTest, FinalizersRunAtThePumpOnTheMainThreadOnly)
{
    FinalizeEarlierGarbage();
    Finalizable::s_Finalized = 0;
    g_RecordFinalized = 0;
    RunInSeparateFrame([] { AllocateGarbage(50); });

    // Collections only queue finalizers; the pump runs them.
    bool queued = false;
    // The loop stops at the first collection that queues something. It must not pump, or the two
    // zero checks below would fail.
    for (int i = 0; i < 20 && !queued; ++i)
    {
        RunInSeparateFrame([] {});
        Runtime::GarbageCollector::Collect();
        queued = Runtime::GarbageCollector::HasPendingFinalizers();
    }
    ASSERT_TRUE(queued) << "no finalizable object was found unreachable";
    EXPECT_EQ(Finalizable::s_Finalized, 0);
    EXPECT_EQ(g_RecordFinalized, 0);

    // Another thread's pump refuses.
    int32_t ranElsewhere = -1;
    // The result starts at -1, so a 0 afterwards shows that the pump on the worker really returned
    // 0.
    std::thread worker([&] { ranElsewhere = Runtime::GarbageCollector::RunPendingFinalizers(); });
    worker.join();
    EXPECT_EQ(ranElsewhere, 0);
    EXPECT_EQ(Finalizable::s_Finalized, 0);

    const int32_t ran = Runtime::GarbageCollector::RunPendingFinalizers();
    EXPECT_GT(ran, 0);
    // The pump's return value covers both kinds of finalizer: 50 of one and 48 of the other would
    // give 98. The sum only matches because both counters were still zero before this call.
    EXPECT_EQ(ran, Finalizable::s_Finalized + g_RecordFinalized);
    EXPECT_GT(Finalizable::s_Finalized, 0);
    EXPECT_TRUE(Finalizable::s_OnMainThread);
    EXPECT_GT(g_RecordFinalized, 0);
    EXPECT_TRUE(g_RecordOnMainThread);
    EXPECT_EQ(g_RecordUserData, &g_RecordFinalized);

    // Each object is finalized once: keep pumping until all 50 of each have run.
    EXPECT_TRUE(CollectUntil([] { return Finalizable::s_Finalized == 50 && g_RecordFinalized == 50; }))
        << Finalizable::s_Finalized << " and " << g_RecordFinalized << " of 50 finalized (conservative retention)";
    EXPECT_LE(Finalizable::s_Finalized, 50);
    EXPECT_LE(g_RecordFinalized, 50);
}

namespace
{
// Once FillValueArrays returns, these globals hold the arrays. The volatile applies to the
// pointers themselves, so the compiler has to carry out each store and load.
System::ArrayOf<PartlyRegistered>* volatile g_PartlyRegistered = nullptr;
System::ArrayOf<Unregistered>* volatile g_Unregistered = nullptr;

__attribute__((noinline)) void FillValueArrays()
{
    g_PartlyRegistered = System::ArrayOf<PartlyRegistered>::New(4);
    g_Unregistered = System::ArrayOf<Unregistered>::New(4);
    for (int32_t i = 0; i < 4; ++i)
    {
        // The new object is stored nowhere but in the array element, so a collector that
        // overlooked the element would finalize it and raise the counter.
        g_PartlyRegistered->At(i).held = Runtime::New<Finalizable>();
        g_Unregistered->At(i).held = Runtime::New<Finalizable>();
    }
}
} // namespace

// Arrays of structs whose references were not registered as fields still keep what they hold.
TEST(GarbageCollectorTest, ValueArraysKeepReferencesTheirRegistrationLeftOut)
{
    FinalizeEarlierGarbage();
    Finalizable::s_Finalized = 0;
    RunInSeparateFrame([] { FillValueArrays(); });
    for (int i = 0; i < 3; ++i)
    {
        RunInSeparateFrame([] {});
        Runtime::GarbageCollector::Collect();
        Runtime::GarbageCollector::RunPendingFinalizers();
    }
    EXPECT_EQ(Finalizable::s_Finalized, 0);
    for (int32_t i = 0; i < 4; ++i)
    {
        // Reading the class through the held pointer also shows that the object's memory has not
        // been taken over by something else.
        EXPECT_EQ(Runtime::GetObjectClass(g_PartlyRegistered->At(i).held), Runtime::ClassOf<Finalizable>());
        EXPECT_EQ(Runtime::GetObjectClass(g_Unregistered->At(i).held), Runtime::ClassOf<Finalizable>());
    }
    // With the arrays let go, their eight objects become garbage for a later test to drain.
    g_PartlyRegistered = nullptr;
    g_Unregistered = nullptr;
}

TEST(GarbageCollectorTest, ReachableObjectsAreNotFinalized)
{
    FinalizeEarlierGarbage();
    Finalizable::s_Finalized = 0;
    Finalizable* kept = Runtime::New<Finalizable>();
    for (int i = 0; i < 3; ++i)
    {
        Runtime::GarbageCollector::Collect();
        Runtime::GarbageCollector::RunPendingFinalizers();
    }
    EXPECT_EQ(Finalizable::s_Finalized, 0);
    // This late use keeps the pointer live across the collections above; without it the compiler
    // could drop the pointer early and the object could be finalized.
    EXPECT_NE(Runtime::GetObjectClass(kept), nullptr);
}

namespace
{
// Child side: starts the marker threads (they start with the first attached thread), collects
// and exits with the number of markers the collector reports.
[[noreturn]] void ExitWithMarkerCount()
{
    // The join ensures that the collection is over and the thread detached before the marker count
    // is read.
    std::thread([] {
        Runtime::ManagedThread* thread = Runtime::ManagedThread::Attach(Runtime::Domain::GetRoot());
        Runtime::GarbageCollector::Collect();
        Runtime::ManagedThread::Detach(thread);
    }).join();
    // The count leaves the child as its exit status, which the parent compares with the expected
    // number.
    std::exit(Runtime::GarbageCollector::GetMarkerCount());
}
} // namespace

TEST(GarbageCollectorTest, MarkerThreadsFollowTheProcessorsTheProcessMayRunOn)
{
    // (A child runs this body again with the GC_MARKERS of its case.)
    const bool inChild = !GTEST_FLAG_GET(internal_run_death_test).empty();
    // The skip must not apply in a child: the third case's child finds GC_MARKERS set to 3 and
    // would otherwise leave before reaching its own EXPECT_EXIT.
    if (!inChild && (std::getenv("GC_MARKERS") != nullptr || std::getenv("GC_NPROCS") != nullptr))
        GTEST_SKIP() << "the collector's markers are set in this environment";
    cpu_set_t original;
    CPU_ZERO(&original);
    // In a child this reads the narrowed set it inherited, which still has enough processors for
    // its own case.
    ASSERT_EQ(sched_getaffinity(0, sizeof(original), &original), 0);
    std::vector<int> allowed;
    // Allowed processors need not start at 0 or be adjacent: with 2 and 5 allowed, the first case
    // pins the process to 2.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &original))
            allowed.push_back(cpu);

    // The program starts again in each child with the affinity and environment set here.
    struct Case
    {
        const char* name;
        size_t processors;
        const char* userMarkers;
        int markers;
    };
    const Case cases[] = {
        {"one processor: the collecting thread marks alone", 1, nullptr, 1},
        {"two processors", 2, nullptr, 2},
        {"the user's GC_MARKERS holds", 2, "3", 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A case that needs more processors than are allowed is passed over, so with a single one
        // only the first case runs.
        if (allowed.size() < c.processors)
            continue;
        cpu_set_t narrowed;
        CPU_ZERO(&narrowed);
        for (size_t i = 0; i < c.processors; ++i)
            CPU_SET(allowed[i], &narrowed);
        ASSERT_EQ(sched_setaffinity(0, sizeof(narrowed), &narrowed), 0);
        if (c.userMarkers != nullptr)
            setenv("GC_MARKERS", c.userMarkers, 1);
        EXPECT_EXIT(ExitWithMarkerCount(), ::testing::ExitedWithCode(c.markers), "");
        // The environment and affinity are put back before the next case, which would otherwise
        // inherit them.
        unsetenv("GC_MARKERS");
        ASSERT_EQ(sched_setaffinity(0, sizeof(original), &original), 0);
    }
}
