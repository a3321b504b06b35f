#include "engine/core/Threads/AtomicQueue.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/internal/SpeculativeLoad.h"
#include "engine/core/Threads/internal/TaggedWord.h"

#include <new>

AtomicQueue::AtomicQueue(AtomicNode* dummy)
{
    dummy->_next = nullptr;
    m_Head.value = MakeWord(dummy, 0);
    m_Tail = dummy;
}

void AtomicQueue::Enqueue(AtomicNode* node)
{
    EnqueueRange(node, node);
}

void AtomicQueue::EnqueueRange(AtomicNode* first, AtomicNode* last)
{
    last->Link(nullptr);
    AtomicNode* previous = __atomic_exchange_n(&m_Tail, last, __ATOMIC_ACQ_REL);
    // Until this store lands, dequeuers see the queue end at `previous`.
    previous->Link(first);
}

bool AtomicQueue::LooksEmpty() const
{
    // The same speculative look at the head's link as a dequeue's first step: a head dequeued
    // and reused meanwhile only makes the hint wrong.
    const AtomicNode* head = __atomic_load_n(&m_Head.parts.head, __ATOMIC_ACQUIRE);
    return SpeculativeLoadLink(head) == nullptr;
}

AtomicNode* AtomicQueue::Dequeue()
{
    for (;;)
    {
        // The tag is read before the head: a pair torn by a concurrent dequeue carries an older
        // tag than the word holds, so the exchange built from it fails.
        const uint64_t tag = __atomic_load_n(&m_Head.parts.tag, __ATOMIC_ACQUIRE);
        AtomicNode* head = __atomic_load_n(&m_Head.parts.head, __ATOMIC_ACQUIRE);
        AtomicNode* next = SpeculativeLoadLink(head);
        if (next == nullptr)
            return nullptr;

        // Read before the exchange: once it succeeds another thread may dequeue `next` and
        // overwrite its payload. A copy read from a node that moved on is discarded because
        // the exchange then fails.
        void* payload[3];
        for (int i = 0; i < 3; ++i)
            payload[i] = SpeculativeLoadPayload(next, i);

        if (__sync_bool_compare_and_swap(&m_Head.value, MakeWord(head, tag), MakeWord(next, tag + 1)))
        {
#if defined(__SANITIZE_THREAD__)
            // The race detector does not see the speculative loads that ordered this dequeue
            // after the enqueues it depends on; show it the same ordering through the tail
            // (exchanged by every enqueue before it links its node) and the old dummy's link.
            (void)__atomic_load_n(&m_Tail, __ATOMIC_ACQUIRE);
            (void)__atomic_load_n(&head->_next, __ATOMIC_ACQUIRE);
#endif
            for (int i = 0; i < 3; ++i)
                __atomic_store_n(&head->data[i], payload[i], __ATOMIC_RELAXED);
            return head;
        }
    }
}

AtomicNode* AtomicQueue::GetDummy() const
{
    return __atomic_load_n(&m_Head.parts.head, __ATOMIC_ACQUIRE);
}

uint64_t AtomicQueue::GetTag() const
{
    return __atomic_load_n(&m_Head.parts.tag, __ATOMIC_ACQUIRE);
}

AtomicQueue* CreateAtomicQueue()
{
    void* dummy = AllocateMemory(sizeof(AtomicNode), 16, kMemThread);
    void* memory = AllocateMemory(sizeof(AtomicQueue), 16, kMemThread);
    return new (memory) AtomicQueue(new (dummy) AtomicNode());
}

void DestroyAtomicQueue(AtomicQueue* queue)
{
    if (queue == nullptr)
        return;
    FreeMemory(queue->GetDummy(), kMemThread);
    queue->~AtomicQueue();
    FreeMemory(queue, kMemThread);
}
