/*
 * Checks the lookup that turns a script class and a transfer kind into a command list, with the
 * lists kept in one cache reached through a shared slot. The first lookup on an empty slot builds
 * the lists of five kinds and publishes the cache; later ones search it and hand out pointers into
 * it. Tests with a bare slot must destroy the cache themselves, after the last use of its lists.
 * The test that goes through a script cache leaves that to the script cache.
 */
#include "engine/scripting/fields/ScriptTransferCache.h"

#include "engine/scripting/MonoScriptCache.h"
#include "platform/runtime/ClassOf.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/fields/ScriptFieldTestClasses.h"
#include "tests/engine/scripting/fields/ScriptFieldTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// The tests live in the test classes' namespace: its names need no qualification here, and
// nothing of it leaks into other sources compiled in the same unit.
namespace FieldFrameworkTests
{
using Runtime::ClassOf;

namespace
{
class ScriptTransferCacheTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterScriptFieldTestClasses(); }
    // Members are built top down and destroyed in reverse, so the class table goes away while
    // m_Operations still exists.
    ScopedOperations m_Operations{MakeInertOperations()};
    ScopedClassTable m_Classes{RegisterScriptFieldTestClasses()};
};

TEST_F(ScriptTransferCacheTest, FirstLookupBuildsFiveListsInOrderAndLaterLookupsReuseThem)
{
    ScriptTransferCacheSlot slot{nullptr};
    bool depthError = false;
    const TransferCommandList* read =
        GetScriptTransferCommands(&slot, ClassOf<AllKindsScript>(), kStreamedBinaryReadKey, depthError);
    ScriptTransferCache* cache = slot.load();
    ASSERT_NE(cache, nullptr);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(cache->GetCount(), 5);
    // The entries stand in this order, not sorted by value: 0x0107, the remap key with its flag in
    // the second byte, comes before 5.
    const uint16_t expectedKeys[] = {1, 3, 6, 0x0107, 5};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(cache->GetEntry(i).key.GetValue(), expectedKeys[i]);
    // Copies reserve exactly their count.
    EXPECT_EQ(cache->GetEntry(0).list.GetCapacity(), static_cast<uint32_t>(cache->GetEntry(0).list.GetCount()));
    EXPECT_EQ(cache->GetEntry(3).list.GetCount(), 3) << "the remap list holds references only";

    for (TransferKindKey key : {kStreamedBinaryReadKey, kStreamedBinaryWriteKey, kTypeTreeTransferKey,
                                kRemapPPtrTransferKey, kSafeBinaryReadKey})
    {
        const TransferCommandList* list = GetScriptTransferCommands(&slot, ClassOf<AllKindsScript>(), key, depthError);
        EXPECT_EQ(list, cache->Find(key));
        EXPECT_NE(list, nullptr);
    }
    EXPECT_EQ(slot.load(), cache) << "built once";
    // A kind outside the five gives null, even though the unswapped read list is present.
    EXPECT_EQ(GetScriptTransferCommands(&slot, ClassOf<AllKindsScript>(), kStreamedBinaryReadSwappedKey, depthError),
              nullptr);
    // Both key bytes count: the remap code without its flag is no entry.
    EXPECT_EQ(cache->Find(TransferKindKey{kTransferKindRemapPPtr, 0}), nullptr);
    EXPECT_EQ(GetScriptTransferCommands(nullptr, ClassOf<AllKindsScript>(), kStreamedBinaryReadKey, depthError),
              nullptr);
    DestroyScriptTransferCache(cache);
}

TEST_F(ScriptTransferCacheTest, DepthErrorIsReportedOncePerCacheBuild)
{
    LogCapture log;
    ScriptTransferCacheSlot slot{nullptr};
    bool depthError = false;
    GetScriptTransferCommands(&slot, ClassOf<DepthScript>(), kStreamedBinaryWriteKey, depthError);
    // Asks for another kind on the same slot, so the single message expected below covers both
    // lookups.
    GetScriptTransferCommands(&slot, ClassOf<DepthScript>(), kSafeBinaryReadKey, depthError);
    EXPECT_TRUE(depthError);
    EXPECT_EQ(MessagesStartingWith(log, "Serialization depth").size(), 1u);
    // Every kind's list is still built without the refused fields.
    const ScriptTransferCache* cache = slot.load();
    EXPECT_EQ(cache->Find(kStreamedBinaryReadKey)->GetCount(), cache->Find(kSafeBinaryReadKey)->GetCount());
    DestroyScriptTransferCache(slot.load());
}

TEST_F(ScriptTransferCacheTest, ConcurrentFirstTransfersShareOneSurvivingCache)
{
    // Threads can race to build only while the slot is empty, so each round starts with a new one.
    for (int round = 0; round < 20; ++round)
    {
        ScriptTransferCacheSlot slot{nullptr};
        std::atomic<int> ready{0};
        const TransferCommandList* seen[4] = {};
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
        {
            // `t` is captured by value because the loop goes on changing it; each thread then
            // writes only its own element of `seen`.
            threads.emplace_back([&, t] {
                ready.fetch_add(1);
                // Holds each thread until all four have started, so that their first lookups
                // overlap as far as possible.
                while (ready.load() < 4)
                {
                }
                bool depthError = false;
                seen[t] = GetScriptTransferCommands(&slot, ClassOf<AllKindsScript>(), kStreamedBinaryWriteKey, depthError);
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        ASSERT_NE(slot.load(), nullptr);
        // A thread whose build lost the race must still return the published cache's list; a
        // pointer into a discarded cache would differ here.
        for (const TransferCommandList* list : seen)
            EXPECT_EQ(list, slot.load()->Find(kStreamedBinaryWriteKey));
        DestroyScriptTransferCache(slot.load());
    }
}

TEST_F(ScriptTransferCacheTest, ScriptCacheSlotHoldsThePublishedCacheUntilTheScriptCacheDies)
{
    MonoScriptCache* scriptCache = MonoScriptCache::Build(ClassOf<NoReferencesScript>(), 0);
    ASSERT_NE(scriptCache, nullptr);
    bool depthError = false;
    const TransferCommandList* list = GetScriptTransferCommands(scriptCache, kStreamedBinaryWriteKey, depthError);
    ASSERT_NE(list, nullptr);
    void* published = scriptCache->GetTransferCache();
    ASSERT_NE(published, nullptr);
    EXPECT_EQ(GetScriptTransferCommands(scriptCache, kStreamedBinaryWriteKey, depthError), list);
    EXPECT_EQ(scriptCache->GetTransferCache(), published);
    EXPECT_EQ(GetScriptTransferCommands(static_cast<MonoScriptCache*>(nullptr), kStreamedBinaryWriteKey, depthError),
              nullptr);
    // Freed with the script cache (the sanitizers see a leak or a double free otherwise).
    scriptCache->DropReference();
}
} // namespace
} // namespace FieldFrameworkTests
