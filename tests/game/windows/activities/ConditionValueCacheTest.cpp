// The task grid's condition value cache: the keys of each source, the remote value asked for at
// every call until it is stored, server counters queued once and filled by their replies, and
// replies that name no pending id.
#include "game/data/player/PlayerDataMgr.h"
#include "game/windows/playervars/PlayerVarMgr.h"
#include "game/windows/tasks/ConditionValueCache.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "tests/game/windows/activities/ActivityFeatureTest.h"

#include <gtest/gtest.h>

namespace
{
using System::Collections::Generic::Dictionary;

class ConditionValueCacheTest : public ActivityFeatureTest
{
protected:
    ConditionValueCacheTest()
    {
        RegisterConditionValueCacheClasses();
        cache = Keep(Runtime::New<ConditionValueCache>());
    }

    ConditionValueCache* cache = nullptr;
};

TEST_F(ConditionValueCacheTest, ValuesAreStoredUnderTheirKeys)
{
    SetLevel(42);
    PlayerDataMgr::get_Instance()->SetFlagByte(0, 0x04); // flag 3
    struct Case
    {
        int32_t kind;
        int32_t param;
        int32_t key;
        int32_t value;
    };
    for (const Case& c : {Case{1, 3, 301, 1}, Case{1, 4, 401, 0}, Case{6, 9, 6, 42}, Case{7, 2, 207, 0}})
    {
        const ConditionValue value = cache->GetValue(c.kind, c.param);
        EXPECT_EQ(value.status, c.kind);
        EXPECT_EQ(value.value, c.value) << c.kind << "/" << c.param;
        ConditionValue stored{};
        ASSERT_TRUE(cache->TryGet(c.key, stored)) << c.key;
        EXPECT_EQ(stored.value, c.value);
    }
    // A count is measured only when refreshed; never refreshed it reads zeroed.
    EXPECT_EQ(cache->GetCount(18, 4, false).status, 0);
    ConditionValueCache::SetCountSource([](int32_t kind, int32_t param) { return kind * 10 + param; });
    EXPECT_EQ(cache->GetCount(18, 4, true).value, 184);
    EXPECT_EQ(cache->GetCount(20, 4, true).value, 0);
    ConditionValueCache::SetCountSource(nullptr);
    EXPECT_EQ(cache->GetCount(18, 4, false).value, 184);
}

TEST_F(ConditionValueCacheTest, RemoteValueIsAskedForUntilStored)
{
    for (int32_t call = 0; call < 2; ++call)
    {
        const ConditionValue value = cache->GetValue(10, 0);
        EXPECT_EQ(value.status, ConditionValue::kNotLoaded);
        EXPECT_EQ(NetTest::NextSentFrame(server), "15/101: 02 12 00");
    }
    cache->Set(ConditionValueCache::kRemoteKey, ConditionValue{10, 77});
    EXPECT_EQ(cache->GetValue(10, 0).value, 77);
}

TEST_F(ConditionValueCacheTest, FetchedCountersQueueOnceAndFillFromTheirReply)
{
    EXPECT_EQ(cache->GetFetched(16, 2, 7, true).status, ConditionValue::kNotLoaded);
    cache->GetFetched(16, 2, 7, true);
    EXPECT_EQ(cache->GetPendingCount(), 1);
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/114: 01 07");

    // A reply naming no pending id stores and fetches nothing.
    auto* other = Runtime::New<Dictionary<uint8_t, ShortVarEntry>>();
    other->Set(8, ShortVarEntry{8, 5});
    cache->OnFetchReply2(true, other);
    EXPECT_TRUE(cache->HasPending());
    EXPECT_EQ(cache->GetFetched(16, 2, 7, false).status, ConditionValue::kNotLoaded);

    auto* replies = Runtime::New<Dictionary<uint8_t, ShortVarEntry>>();
    replies->Set(7, ShortVarEntry{7, 1234});
    cache->OnFetchReply2(false, replies);
    EXPECT_TRUE(cache->HasPending());
    cache->OnFetchReply2(true, replies);
    EXPECT_FALSE(cache->HasPending());
    const ConditionValue value = cache->GetFetched(16, 2, 7, false);
    EXPECT_EQ(value.status, 7);
    EXPECT_EQ(value.value, 1234);
    // Other kinds read the value stored under the kind itself.
    EXPECT_EQ(cache->GetFetched(5, 2, 7, false).status, 0);
}
} // namespace
