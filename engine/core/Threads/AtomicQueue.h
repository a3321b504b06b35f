// A lock-free first-in first-out queue of caller-owned `AtomicNode`s for any number of
// producing and consuming threads. The queue keeps one dummy node: the 16-byte aligned 128-bit
// head word {dummy, tag} points at it and its link is the first queued node; the tail pointer is
// the last node. Dequeuing moves the head on by one node with a double-word compare-and-swap that
// raises the tag, then hands back the OLD dummy carrying the dequeued node's three payload words;
// the dequeued node itself stays behind as the new dummy. Callers that keep a pointer from their
// payload back to its node must update it to the node returned.
//
// Nodes therefore change owners: every node given to a queue must be allocated on its own with
// `AllocateMemory(size, 16, kMemThread)`, because `DestroyAtomicQueue` frees whichever node is the
// dummy at that time (label "Thread") together with the queue. `CreateAtomicQueue` allocates the
// queue and its first dummy under label "Thread". An enqueue publishes the node's payload
// (release) to the thread that dequeues it.
#pragma once

#include "engine/core/Threads/AtomicNode.h"

#include <cstdint>

class AtomicQueue
{
public:
    explicit AtomicQueue(AtomicNode* dummy);

    void Enqueue(AtomicNode* node);
    // Enqueues a chain already linked from `first` to `last`, in that order.
    void EnqueueRange(AtomicNode* first, AtomicNode* last);
    // A node carrying the payload of the oldest queued node, or null when the queue is empty
    // (or when the oldest enqueue has not finished linking its node yet).
    AtomicNode* Dequeue();
    // Whether the queue held nothing to dequeue at the moment of the look; a hint for threads
    // polling for work, stale as soon as it is answered.
    bool LooksEmpty() const;

    // The current dummy node.
    AtomicNode* GetDummy() const;
    // The number of successful dequeues so far.
    uint64_t GetTag() const;

private:
    union Word
    {
        unsigned __int128 value;
        struct
        {
            AtomicNode* head;
            uint64_t tag;
        } parts;
    };

    alignas(16) Word m_Head;
    AtomicNode* m_Tail;
};

AtomicQueue* CreateAtomicQueue();
void DestroyAtomicQueue(AtomicQueue* queue);
