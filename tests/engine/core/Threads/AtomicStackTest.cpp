#include "engine/core/Threads/AtomicStack.h"

#include "engine/core/Threads/Thread.h"
#include "tests/engine/core/Threads/AtomicTestUtilities.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <set>
#include <thread>
#include <vector>

namespace
{
uintptr_t PayloadOf(const AtomicNode* node)
{
    return reinterpret_cast<uintptr_t>(node->data[0]);
}

class AtomicStackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        stack = CreateAtomicStack();
        for (int i = 0; i < kNodes; ++i)
            nodes[i].data[0] = Payload(i);
    }
    void TearDown() override { DestroyAtomicStack(stack); }

    static constexpr int kNodes = 5;
    AtomicStack* stack = nullptr;
    AtomicNode nodes[kNodes] = {};
};
} // namespace

TEST_F(AtomicStackTest, CreatedEmptyAndAligned)
{
    EXPECT_TRUE(stack->IsEmpty());
    EXPECT_EQ(0u, stack->GetTag());
    EXPECT_EQ(nullptr, stack->Pop());
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(stack) % 16);
}

TEST_F(AtomicStackTest, PopsInReverseOrderOfPushes)
{
    for (AtomicNode& node : nodes)
        stack->Push(&node);
    EXPECT_FALSE(stack->IsEmpty());
    for (int i = kNodes - 1; i >= 0; --i)
        EXPECT_EQ(&nodes[i], stack->Pop());
    EXPECT_TRUE(stack->IsEmpty());
    EXPECT_EQ(nullptr, stack->Pop());
}

TEST_F(AtomicStackTest, PushRangePutsTheChainOnTopInItsOrder)
{
    stack->Push(&nodes[4]);
    nodes[0]._next = &nodes[1];
    nodes[1]._next = &nodes[2];
    stack->PushRange(&nodes[0], &nodes[2]);

    const int expected[] = {0, 1, 2, 4};
    for (int index : expected)
        EXPECT_EQ(&nodes[index], stack->Pop());
    EXPECT_TRUE(stack->IsEmpty());
}

TEST_F(AtomicStackTest, PopAllTakesTheWholeChain)
{
    EXPECT_EQ(nullptr, stack->PopAll());
    for (AtomicNode& node : nodes)
        stack->Push(&node);

    AtomicNode* chain = stack->PopAll();
    EXPECT_TRUE(stack->IsEmpty());
    int expected = kNodes - 1;
    for (AtomicNode* node = chain; node != nullptr; node = node->Next())
        EXPECT_EQ(&nodes[expected--], node);
    EXPECT_EQ(-1, expected);
}

TEST_F(AtomicStackTest, EverySuccessfulChangeRaisesTheTagByOne)
{
    for (AtomicNode& node : nodes)
        stack->Push(&node);
    ASSERT_EQ(uint64_t(kNodes), stack->GetTag());

    // Popping every node and pushing each back: two changes per node.
    std::vector<AtomicNode*> popped;
    while (AtomicNode* node = stack->Pop())
        popped.push_back(node);
    for (AtomicNode* node : popped)
        stack->Push(node);
    EXPECT_EQ(uint64_t(3 * kNodes), stack->GetTag());

    // The whole chain off and back on in one go: two changes.
    AtomicNode* chain = stack->PopAll();
    AtomicNode* last = chain;
    while (last->Next() != nullptr)
        last = last->Next();
    stack->PushRange(chain, last);
    EXPECT_EQ(uint64_t(3 * kNodes + 2), stack->GetTag());

    // A pop of an empty stack changes nothing; emptying an empty stack still counts.
    while (stack->Pop() != nullptr)
    {
    }
    const uint64_t tag = stack->GetTag();
    EXPECT_EQ(nullptr, stack->Pop());
    EXPECT_EQ(tag, stack->GetTag());
    EXPECT_EQ(nullptr, stack->PopAll());
    EXPECT_EQ(tag + 1, stack->GetTag());
}

// Producers fill nodes taken from a small shared pool and push them, singly or as chains;
// consumers pop them (singly or the whole stack), count the payload and hand the node straight
// back to the pool. Every node is reused many times while other threads may still hold a stale
// view of it: each payload must be counted exactly once and the pool must end whole.
TEST(AtomicStackStressTest, ProducersAndConsumersReusingNodesLoseAndDuplicateNothing)
{
    constexpr int kProducers = 4;
    constexpr int kConsumers = 4;
    constexpr int kPerProducer = 20000;
    constexpr int kTotal = kProducers * kPerProducer;
    // A producer holds up to two nodes of a chain while it waits for the next: with fewer than one
    // more than all of them could hold, every producer can be stuck halfway and none finish.
    constexpr int kPoolSize = 2 * kProducers + 1;

    AtomicStack* pool = CreateAtomicStack();
    AtomicStack* work = CreateAtomicStack();
    std::vector<AtomicNode> nodes(kPoolSize);
    for (AtomicNode& node : nodes)
        pool->Push(&node);

    std::vector<std::atomic<int>> seen(kTotal);
    std::atomic<int> consumed{0};
    // A guard against a hang only: on a machine with many more busy threads than processors the
    // eight threads' hand-overs take seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    auto timedOut = [&] { return std::chrono::steady_clock::now() > deadline; };

    auto takeFromPool = [&]() -> AtomicNode* {
        for (int waits = 0;;)
        {
            if (AtomicNode* node = pool->Pop())
                return node;
            if (timedOut())
                return nullptr;
            WaitForProgress(waits);
        }
    };

    std::vector<std::thread> threads;
    for (int p = 0; p < kProducers; ++p)
        threads.emplace_back([&, p] {
            int i = 0;
            while (i < kPerProducer)
            {
                // Chains of one to three nodes.
                const int count = std::min(1 + i % 3, kPerProducer - i);
                AtomicNode* first = nullptr;
                AtomicNode* last = nullptr;
                for (int k = 0; k < count; ++k)
                {
                    AtomicNode* node = takeFromPool();
                    if (node == nullptr)
                        return;
                    node->data[0] = Payload(uintptr_t(p) * kPerProducer + i + k);
                    node->_next = first;
                    first = node;
                    if (last == nullptr)
                        last = node;
                }
                if (count == 1)
                    work->Push(first);
                else
                    work->PushRange(first, last);
                i += count;
            }
        });

    for (int c = 0; c < kConsumers; ++c)
        threads.emplace_back([&, c] {
            int round = 0;
            int waits = 0;
            while (consumed.load() < kTotal && !timedOut())
            {
                const bool takeAll = (++round % 8) == c;
                AtomicNode* chain = takeAll ? work->PopAll() : work->Pop();
                if (chain == nullptr)
                {
                    WaitForProgress(waits);
                    continue;
                }
                waits = 0;
                while (chain != nullptr)
                {
                    AtomicNode* next = takeAll ? chain->_next : nullptr;
                    seen[PayloadOf(chain)].fetch_add(1);
                    chain->data[0] = Payload(~uintptr_t(0));
                    pool->Push(chain);
                    consumed.fetch_add(1);
                    chain = next;
                }
            }
        });

    for (std::thread& thread : threads)
        thread.join();

    ASSERT_FALSE(timedOut()) << "consumed " << consumed.load() << " of " << kTotal;
    EXPECT_EQ(kTotal, consumed.load());
    int wrong = 0;
    for (int i = 0; i < kTotal; ++i)
        wrong += seen[i].load() != 1;
    EXPECT_EQ(0, wrong);
    EXPECT_TRUE(work->IsEmpty());

    std::set<AtomicNode*> returned;
    while (AtomicNode* node = pool->Pop())
        EXPECT_TRUE(returned.insert(node).second);
    EXPECT_EQ(size_t(kPoolSize), returned.size());

    DestroyAtomicStack(work);
    DestroyAtomicStack(pool);
}
