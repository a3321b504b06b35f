// A lock-free stack of caller-owned `AtomicNode`s for any number of producing and consuming
// threads. The whole state is one 16-byte aligned 128-bit word {top node, tag} changed only by
// double-word compare-and-swap; every successful change raises the tag by one, so a node that was
// popped and pushed back at once never lets a stale exchange succeed.
//
// `CreateAtomicStack` allocates a stack under label "Thread" (alignment 16) and
// `DestroyAtomicStack` frees it; nodes still on the stack are not touched. Pushes publish the
// node (release), pops acquire it: what a producer wrote into a node before pushing it is
// visible to the thread that pops it.
#pragma once

#include "engine/core/Threads/AtomicNode.h"

#include <cstdint>

class AtomicStack
{
public:
    AtomicStack();

    void Push(AtomicNode* node);
    // Pushes a chain already linked from `first` to `last`; `first` becomes the top.
    void PushRange(AtomicNode* first, AtomicNode* last);
    // The top node, or null when the stack is empty.
    AtomicNode* Pop();
    // Takes the whole chain (linked from the top down), or null when the stack is empty.
    AtomicNode* PopAll();
    bool IsEmpty() const;

    // The number of successful changes so far.
    uint64_t GetTag() const;

private:
    union Word
    {
        unsigned __int128 value;
        struct
        {
            AtomicNode* top;
            uint64_t tag;
        } parts;
    };

    alignas(16) Word m_Word;
};

AtomicStack* CreateAtomicStack();
void DestroyAtomicStack(AtomicStack* stack);
