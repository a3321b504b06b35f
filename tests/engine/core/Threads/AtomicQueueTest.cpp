#include "engine/core/Threads/AtomicQueue.h"

#include "engine/core/Allocator/BaseAllocator.h"
#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Allocator/MemoryManager.h"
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
uintptr_t Word(const AtomicNode* node, int index)
{
    return reinterpret_cast<uintptr_t>(node->data[index]);
}

// Queue nodes change owners with the dummy, so each is allocated on its own under "Thread".
AtomicNode* NewNode(uintptr_t a = 0, uintptr_t b = 0, uintptr_t c = 0)
{
    AtomicNode* node = static_cast<AtomicNode*>(AllocateMemory(sizeof(AtomicNode), 16, kMemThread));
    node->_next = nullptr;
    node->data[0] = Payload(a);
    node->data[1] = Payload(b);
    node->data[2] = Payload(c);
    return node;
}

void DeleteNode(AtomicNode* node)
{
    FreeMemory(node, kMemThread);
}

int ThreadLabelAllocations()
{
    return GetMemoryManager().GetAllocator(kMemThread)->GetNumberOfAllocations();
}
} // namespace

TEST(AtomicQueueTest, DequeueHandsBackTheFormerDummyWithThePayload)
{
    AtomicQueue* queue = CreateAtomicQueue();
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(queue) % 16);
    AtomicNode* firstDummy = queue->GetDummy();
    EXPECT_EQ(nullptr, queue->Dequeue());

    AtomicNode* node = NewNode(11, 22, 33);
    queue->Enqueue(node);
    AtomicNode* out = queue->Dequeue();

    EXPECT_EQ(firstDummy, out);
    EXPECT_EQ(11u, Word(out, 0));
    EXPECT_EQ(22u, Word(out, 1));
    EXPECT_EQ(33u, Word(out, 2));
    EXPECT_EQ(node, queue->GetDummy());
    EXPECT_EQ(1u, queue->GetTag());
    EXPECT_EQ(nullptr, queue->Dequeue());
    EXPECT_EQ(1u, queue->GetTag());

    DeleteNode(out);
    DestroyAtomicQueue(queue);
}

TEST(AtomicQueueTest, KeepsFirstInFirstOutAcrossSingleAndRangeEnqueues)
{
    AtomicQueue* queue = CreateAtomicQueue();
    queue->Enqueue(NewNode(1));
    AtomicNode* a = NewNode(2);
    AtomicNode* b = NewNode(3);
    AtomicNode* c = NewNode(4);
    a->_next = b;
    b->_next = c;
    c->_next = a; // a stale link on the last node must not survive
    queue->EnqueueRange(a, c);
    queue->Enqueue(NewNode(5));

    for (uintptr_t expected = 1; expected <= 5; ++expected)
    {
        AtomicNode* out = queue->Dequeue();
        ASSERT_NE(nullptr, out);
        EXPECT_EQ(expected, Word(out, 0));
        DeleteNode(out);
    }
    EXPECT_EQ(nullptr, queue->Dequeue());
    EXPECT_EQ(5u, queue->GetTag());
    DestroyAtomicQueue(queue);
}

TEST(AtomicQueueTest, DestroyFreesTheCurrentDummyAndTheQueue)
{
    const int before = ThreadLabelAllocations();
    AtomicQueue* queue = CreateAtomicQueue();
    EXPECT_EQ(before + 2, ThreadLabelAllocations());

    // After a few swaps the dummy is one of the caller's nodes and the caller holds the first.
    AtomicNode* held[3];
    for (int i = 0; i < 3; ++i)
        queue->Enqueue(NewNode(i));
    for (AtomicNode*& node : held)
        node = queue->Dequeue();
    for (AtomicNode* node : held)
        DeleteNode(node);
    DestroyAtomicQueue(queue);
    EXPECT_EQ(before, ThreadLabelAllocations());
}

// Producers fill nodes taken from a small shared pool with {producer, sequence, check} and
// enqueue them, singly or as chains; consumers dequeue, check the payload and hand the returned
// node straight back to the pool. Every payload must arrive exactly once, intact, and each
// consumer must see each producer's sequence rising.
TEST(AtomicQueueStressTest, ProducersAndConsumersReusingNodesLoseAndDuplicateNothing)
{
    constexpr int kProducers = 4;
    constexpr int kConsumers = 4;
    constexpr int kPerProducer = 20000;
    constexpr int kTotal = kProducers * kPerProducer;
    // A producer holds up to two nodes of a chain while it waits for the next: with fewer than one
    // more than all of them could hold, every producer can be stuck halfway and none finish.
    constexpr int kPoolSize = 2 * kProducers + 1;
    constexpr uintptr_t kCheck = 0x5a5a5a5a;

    AtomicQueue* queue = CreateAtomicQueue();
    AtomicStack* pool = CreateAtomicStack();
    for (int i = 0; i < kPoolSize; ++i)
        pool->Push(NewNode());

    std::vector<std::atomic<int>> seen(kTotal);
    std::atomic<int> consumed{0};
    std::atomic<int> damaged{0};
    std::atomic<int> outOfOrder{0};
    // A guard against a hang only: on a machine with many more busy threads than processors the
    // eight threads' hand-overs take seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    auto timedOut = [&] { return std::chrono::steady_clock::now() > deadline; };

    std::vector<std::thread> threads;
    for (int p = 0; p < kProducers; ++p)
        threads.emplace_back([&, p] {
            int i = 0;
            while (i < kPerProducer)
            {
                const int count = std::min(1 + i % 3, kPerProducer - i);
                AtomicNode* first = nullptr;
                AtomicNode* last = nullptr;
                for (int k = 0; k < count; ++k)
                {
                    AtomicNode* node;
                    for (int waits = 0; (node = pool->Pop()) == nullptr;)
                    {
                        if (timedOut())
                            return;
                        WaitForProgress(waits);
                    }
                    const uintptr_t sequence = i + k;
                    node->data[0] = Payload(p);
                    node->data[1] = Payload(sequence);
                    node->data[2] = Payload((uintptr_t(p) * kPerProducer + sequence) ^ kCheck);
                    if (last != nullptr)
                        last->_next = node;
                    else
                        first = node;
                    last = node;
                }
                if (count == 1)
                    queue->Enqueue(first);
                else
                    queue->EnqueueRange(first, last);
                i += count;
            }
        });

    for (int c = 0; c < kConsumers; ++c)
        threads.emplace_back([&] {
            std::vector<intptr_t> lastSequence(kProducers, -1);
            int waits = 0;
            while (consumed.load() < kTotal && !timedOut())
            {
                AtomicNode* node = queue->Dequeue();
                if (node == nullptr)
                {
                    WaitForProgress(waits);
                    continue;
                }
                waits = 0;
                const uintptr_t producer = Word(node, 0);
                const uintptr_t sequence = Word(node, 1);
                const uintptr_t id = producer * kPerProducer + sequence;
                if (producer >= uintptr_t(kProducers) || sequence >= uintptr_t(kPerProducer) ||
                    Word(node, 2) != (id ^ kCheck))
                {
                    damaged.fetch_add(1);
                }
                else
                {
                    seen[id].fetch_add(1);
                    if (intptr_t(sequence) <= lastSequence[producer])
                        outOfOrder.fetch_add(1);
                    lastSequence[producer] = intptr_t(sequence);
                }
                pool->Push(node);
                consumed.fetch_add(1);
            }
        });

    for (std::thread& thread : threads)
        thread.join();

    ASSERT_FALSE(timedOut()) << "consumed " << consumed.load() << " of " << kTotal;
    EXPECT_EQ(kTotal, consumed.load());
    EXPECT_EQ(0, damaged.load());
    EXPECT_EQ(0, outOfOrder.load());
    int wrong = 0;
    for (int i = 0; i < kTotal; ++i)
        wrong += seen[i].load() != 1;
    EXPECT_EQ(0, wrong);
    EXPECT_EQ(nullptr, queue->Dequeue());

    // The pool is whole again; the node left over serves as the dummy.
    std::set<AtomicNode*> returned;
    while (AtomicNode* node = pool->Pop())
        EXPECT_TRUE(returned.insert(node).second);
    EXPECT_EQ(size_t(kPoolSize), returned.size());
    EXPECT_EQ(0u, returned.count(queue->GetDummy()));
    for (AtomicNode* node : returned)
        DeleteNode(node);
    DestroyAtomicStack(pool);
    DestroyAtomicQueue(queue);
}
