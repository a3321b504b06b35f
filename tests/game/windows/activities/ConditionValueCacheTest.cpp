// The task grid's condition value cache: the keys of each source, the remote value asked for at
// every call until it is stored, server counters queued once and filled by their replies, and
// replies that name no pending id; the task grid's task states, column order and claims.
#include "game/data/player/PlayerDataMgr.h"
#include "game/windows/playervars/PlayerVarMgr.h"
#include "game/windows/tasks/ConditionValueCache.h"
#include "game/windows/tasks/TaskGridMgr.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "tests/game/windows/activities/ActivityFeatureTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using System::Collections::Generic::Dictionary;

// Runs the condition value cache, and the task grid built on the same kinds of value, against a
// fake server whose sent frames are read back as text. Each test starts with a fresh cache. A
// value is either worked out locally from player data, or asked for over the connection and
// reported as not loaded until a reply or a direct store fills it. The grid fixture derives from
// this one to share its player data and server, but its tests work through the grid's singleton
// and leave the cache member alone.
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
    // Flags count from 1, so flag n is bit n - 1 of the first byte: flag 3 is 1 << 2, or 0x04.
    PlayerDataMgr::get_Instance()->SetFlagByte(0, 0x04); // flag 3
    struct Case
    {
        int32_t kind;
        int32_t param;
        int32_t key;
        int32_t value;
    };
    // Kinds 1 and 7 store under param * 100 + kind, so (1, 3) gives 301 and (7, 2) gives 207. Kind
    // 6 reads the level and ignores its param, so its key is just 6.
    for (const Case& c : {Case{1, 3, 301, 1}, Case{1, 4, 401, 0}, Case{6, 9, 6, 42}, Case{7, 2, 207, 0}})
    {
        const ConditionValue value = cache->GetValue(c.kind, c.param);
        EXPECT_EQ(value.status, c.kind);
        EXPECT_EQ(value.value, c.value) << c.kind << "/" << c.param;
        ConditionValue stored{};
        // The lookup has to succeed first, because a stored 0 (flag 4, key 401) would otherwise
        // look the same as the zeroed default.
        ASSERT_TRUE(cache->TryGet(c.key, stored)) << c.key;
        EXPECT_EQ(stored.value, c.value);
    }
    // A count is measured only when refreshed; never refreshed it reads zeroed.
    EXPECT_EQ(cache->GetCount(18, 4, false).status, 0);
    // The source is static and would outlive this test, so it is taken out again below. Kind 18
    // with param 4 gives 18 * 10 + 4 = 184. Kind 20 would give 204 if it used the source, but it
    // reads 0.
    ConditionValueCache::SetCountSource([](int32_t kind, int32_t param) { return kind * 10 + param; });
    EXPECT_EQ(cache->GetCount(18, 4, true).value, 184);
    EXPECT_EQ(cache->GetCount(20, 4, true).value, 0);
    ConditionValueCache::SetCountSource(nullptr);
    // With the source gone, 184 can only come from the value stored by the refresh.
    EXPECT_EQ(cache->GetCount(18, 4, false).value, 184);
}

TEST_F(ConditionValueCacheTest, RemoteValueIsAskedForUntilStored)
{
    // Each round takes one frame from the server, so the second round passes only if the second
    // call sends a request of its own.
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
    // Asking again while id 7 is still pending must not queue it twice.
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
    // A false first argument leaves id 7 pending even though the reply names it; the same
    // dictionary is accepted once the argument is true.
    cache->OnFetchReply2(false, replies);
    EXPECT_TRUE(cache->HasPending());
    cache->OnFetchReply2(true, replies);
    EXPECT_FALSE(cache->HasPending());
    const ConditionValue value = cache->GetFetched(16, 2, 7, false);
    // A fetched value carries the fetched id, 7, as its status, not the kind, 16.
    EXPECT_EQ(value.status, 7);
    EXPECT_EQ(value.value, 1234);
    // Other kinds read the value stored under the kind itself.
    EXPECT_EQ(cache->GetFetched(5, 2, 7, false).status, 0);
}
} // namespace

namespace
{
class TaskGridMgrTest : public ConditionValueCacheTest
{
protected:
    TaskGridMgrTest()
    {
        RegisterTaskGridClasses();
        // The grid is a singleton, so it is dropped before and after each test to keep stored
        // values and a pending claim from reaching the next one.
        TaskGridMgr::DestroyInstance();
    }
    ~TaskGridMgrTest() override { TaskGridMgr::DestroyInstance(); }

    // Slot 1 of the values holds the target, and evaluation writes the current value to slot 0.
    // The key must not be 0, or the task counts as no task. A claim id of 0 leaves the task
    // unclaimed here.
    static GridTask Task(uint8_t kind, int32_t target, uint16_t claimId = 0)
    {
        GridTask task = GridTask::Empty();
        task.kind = kind;
        task.key = 2210;
        task.claimId = claimId;
        task.values->At(1) = target;
        return task;
    }
};

TEST_F(TaskGridMgrTest, ColumnOrderIsClaimableThenInProgressThenClaimed)
{
    struct Case
    {
        std::vector<int32_t> states;
        std::vector<int32_t> order;
    };
    // The result lists input positions, not ranks. In the second case the 1s are at 2 and 4, then
    // 0 and -1 at 0 and 3, then the 2s at 1 and 5; equal states keep their input order.
    for (const Case& c : {Case{{2, 1, 0}, {1, 2, 0}}, Case{{0, 2, 1, -1, 1, 2}, {2, 4, 0, 3, 1, 5}}, Case{{}, {}}})
    {
        std::vector<int32_t> order(c.states.size(), -1);
        TaskGridMgr::OrderStatuses(c.states.data(), static_cast<int32_t>(c.states.size()), order.data());
        EXPECT_EQ(order, c.order);
    }
}

TEST_F(TaskGridMgrTest, RemoteValueTasksAreClaimableUpToTheirTarget)
{
    TaskGridMgr* grid = TaskGridMgr::get_Instance();
    GridTask task = Task(10, 5);
    grid->EvaluateTask(task, false);
    EXPECT_EQ(task.state, GridTask::kNotLoaded);
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/101: 02 12 00");
    struct Case
    {
        uint16_t value;
        int32_t state;
    };
    // For this kind a task is claimable from 1 up to its target. With target 5, both 3 and 5 pass,
    // while 6 is too high and 0 does not count.
    for (const Case& c : {Case{3, 1}, Case{5, 1}, Case{6, 0}, Case{0, 0}})
    {
        grid->StoreRemoteValue(18, c.value);
        grid->EvaluateTask(task, false);
        EXPECT_EQ(task.state, c.state) << c.value;
        EXPECT_EQ(task.values->At(0), c.value);
    }
    // A claimed task is claimed whatever its value; no key: no task.
    PlayerDataMgr::get_Instance()->SetFlagByte(0, 0x01);
    GridTask claimed = Task(6, 1000, 1);
    grid->EvaluateTask(claimed, false);
    EXPECT_EQ(claimed.state, GridTask::kClaimed);
    GridTask none = Task(6, 0);
    none.key = 0;
    grid->EvaluateTask(none, false);
    EXPECT_EQ(none.state, GridTask::kNoTask);
}

TEST_F(TaskGridMgrTest, ClaimSendsTheKeyPartsOncePerWait)
{
    TaskGridMgr* grid = TaskGridMgr::get_Instance();
    // The button id is the task key with one more digit, so 22135 / 10 gives key 2213.
    grid->OnTaskButton(22135);
    EXPECT_EQ(grid->GetPendingClaimKey(), 2213);
    grid->OnTaskButton(22145);
    grid->ClearPending();
    grid->OnTaskButton(65020);
    // The key goes out in parts: 16 00 is 22, low byte first, and the last byte is the final digit
    // of 2213.
    EXPECT_EQ(NetTest::NextSentFrame(server), "15/4: 16 00 01 01 03");
    EXPECT_EQ(grid->GetPendingClaimKey(), 0);
}
} // namespace
