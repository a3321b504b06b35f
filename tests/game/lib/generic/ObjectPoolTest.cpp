/*
 * Checks three pools by the items they hand out and by the actions they run on the way. The
 * actions append a letter and the item to a shared log: 'g' for a reused item, 'c' for a newly
 * made one. ObjectPool and ResettablePool get items back through Release, while SequentialPool
 * starts over from its first item on Reset. The fixture registers the item classes before a pool
 * creates one, and clears the log.
 */
#include "game/lib/generic/ObjectPool.h"
#include "game/lib/generic/ResettablePool.h"
#include "game/lib/generic/SequentialPool.h"

#include "tests/game/lib/generic/GenericTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class PooledThing final : public System::Object
{
public:
    int32_t number = 0;
};

class ResetThing final : public System::Object, public IPoolItem
{
public:
    // Counts resets, so a test can tell a fresh item (0) from one that was handed out again.
    void OnReuse() override { ++reuses; }
    int32_t reuses = 0;
};

// What the pool's actions saw, in order.
std::vector<std::pair<char, System::Object*>> s_Calls;
void OnGetThing(PooledThing* thing)
{
    s_Calls.emplace_back('g', thing);
}
void OnCreateThing(PooledThing* thing)
{
    s_Calls.emplace_back('c', thing);
}
// Logs '?' if the item has not been reset yet, which makes a wrong order show up when the log is
// compared.
void OnGetReset(ResetThing* thing)
{
    // The item was reset before the reuse action runs.
    s_Calls.emplace_back(thing->reuses > 0 ? 'g' : '?', thing);
}

class ObjectPoolTest : public testing::Test
{
protected:
    ObjectPoolTest()
    {
        RegisterTestClass<PooledThing>("PooledThing");
        RegisterTestClass<ResetThing>("ResetThing");
        s_Calls.clear();
    }
};
} // namespace

TEST_F(ObjectPoolTest, ACappedPoolKeepsTheCapAndHandsOutTheLastReleasedFirst)
{
    // The second argument is the cap. With 2 free items held, the release of c is dropped, and Get
    // returns b and then a.
    ObjectPool<PooledThing> pool(4, 2, &OnGetThing, &OnCreateThing);
    PooledThing* a = Runtime::New<PooledThing>();
    PooledThing* b = Runtime::New<PooledThing>();
    PooledThing* c = Runtime::New<PooledThing>();
    pool.Release(a);
    pool.Release(b);
    pool.Release(c);
    EXPECT_EQ(pool.GetFreeCount(), 2);

    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
    // Both free items are out, so this one is created. It is the only one counted as created,
    // because a, b and c were made by the test.
    PooledThing* made = pool.Get();
    EXPECT_NE(made, a);
    EXPECT_NE(made, b);
    EXPECT_NE(made, c);
    const std::vector<std::pair<char, System::Object*>> expected = {{'g', b}, {'g', a}, {'c', made}};
    EXPECT_EQ(s_Calls, expected);
    EXPECT_EQ(pool.GetCreatedCount(), 1);
}

TEST_F(ObjectPoolTest, AnUncappedPoolKeepsEveryItemAndNullActionsAreSkipped)
{
    // A cap of 0 means no limit.
    ObjectPool<PooledThing> pool(0, 0, nullptr, nullptr);
    for (int i = 0; i < 300; ++i)
        pool.Release(Runtime::New<PooledThing>());
    EXPECT_EQ(pool.GetFreeCount(), 300);
    pool.Get();
    EXPECT_EQ(pool.GetFreeCount(), 299);
    EXPECT_EQ(pool.GetCreatedCount(), 0);
}

TEST_F(ObjectPoolTest, AResettablePoolResetsAReusedItemBeforeItsReuseAction)
{
    ResettablePool<ResetThing> pool(2, &OnGetReset, nullptr);
    // The pool is empty, so this item is new: it is neither reset nor passed to the reuse action.
    ResetThing* first = pool.Get();
    EXPECT_EQ(first->reuses, 0);
    EXPECT_TRUE(s_Calls.empty());
    pool.Release(first);
    pool.Release(Runtime::New<ResetThing>());
    pool.Release(Runtime::New<ResetThing>());
    // No cap.
    EXPECT_EQ(pool.GetFreeCount(), 3);
    // The item released first lies at the bottom, so two Gets must take the others off before it
    // comes back as the third logged call.
    pool.Get();
    pool.Get();
    EXPECT_EQ(pool.Get(), first);
    EXPECT_EQ(first->reuses, 1);
    ASSERT_EQ(s_Calls.size(), 3u);
    EXPECT_EQ(s_Calls[2], std::make_pair('g', static_cast<System::Object*>(first)));
}

TEST_F(ObjectPoolTest, ASequentialPoolHandsOutTheSameItemsInOrderAfterReset)
{
    SequentialPool<PooledThing> pool(2, &OnGetThing, &OnCreateThing);
    std::vector<PooledThing*> firstRound;
    for (int i = 0; i < 3; ++i)
        firstRound.push_back(pool.Get());
    EXPECT_EQ(pool.GetItemCount(), 3);
    // Rewinds to the first item but keeps all three; the log is cleared so that it holds the
    // second round alone.
    pool.Reset();
    s_Calls.clear();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pool.Get(), firstRound[i]);
    EXPECT_EQ(pool.GetItemCount(), 3);
    // The kept items are used up again, so a fourth is created and joins the sequence.
    PooledThing* fourth = pool.Get();
    EXPECT_EQ(pool.GetItemCount(), 4);
    const std::vector<std::pair<char, System::Object*>> expected = {
        {'g', firstRound[0]}, {'g', firstRound[1]}, {'g', firstRound[2]}, {'c', fourth}};
    EXPECT_EQ(s_Calls, expected);
}
