#include "engine/core/Threads/AtomicStack.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/internal/SpeculativeLoad.h"
#include "engine/core/Threads/internal/TaggedWord.h"

#include <new>

AtomicStack::AtomicStack()
{
    m_Word.value = MakeWord(nullptr, 0);
}

// Each loop reads the tag before the top: a pair torn by a concurrent change then carries an
// older tag than the word holds, so the exchange built from it fails and the loop reads again.

void AtomicStack::Push(AtomicNode* node)
{
    PushRange(node, node);
}

void AtomicStack::PushRange(AtomicNode* first, AtomicNode* last)
{
    for (;;)
    {
        const uint64_t tag = __atomic_load_n(&m_Word.parts.tag, __ATOMIC_ACQUIRE);
        AtomicNode* top = __atomic_load_n(&m_Word.parts.top, __ATOMIC_ACQUIRE);
        last->Link(top);
        if (__sync_bool_compare_and_swap(&m_Word.value, MakeWord(top, tag), MakeWord(first, tag + 1)))
            return;
    }
}

AtomicNode* AtomicStack::Pop()
{
    for (;;)
    {
        const uint64_t tag = __atomic_load_n(&m_Word.parts.tag, __ATOMIC_ACQUIRE);
        AtomicNode* top = __atomic_load_n(&m_Word.parts.top, __ATOMIC_ACQUIRE);
        if (top == nullptr)
            return nullptr;
        // The link may be stale when another thread took the node meanwhile; the tag then
        // differs and the exchange fails.
        AtomicNode* next = SpeculativeLoadLink(top);
        if (__sync_bool_compare_and_swap(&m_Word.value, MakeWord(top, tag), MakeWord(next, tag + 1)))
            return top;
    }
}

AtomicNode* AtomicStack::PopAll()
{
    for (;;)
    {
        const uint64_t tag = __atomic_load_n(&m_Word.parts.tag, __ATOMIC_ACQUIRE);
        AtomicNode* top = __atomic_load_n(&m_Word.parts.top, __ATOMIC_ACQUIRE);
        if (__sync_bool_compare_and_swap(&m_Word.value, MakeWord(top, tag), MakeWord(nullptr, tag + 1)))
            return top;
    }
}

bool AtomicStack::IsEmpty() const
{
    return __atomic_load_n(&m_Word.parts.top, __ATOMIC_ACQUIRE) == nullptr;
}

uint64_t AtomicStack::GetTag() const
{
    return __atomic_load_n(&m_Word.parts.tag, __ATOMIC_ACQUIRE);
}

AtomicStack* CreateAtomicStack()
{
    void* memory = AllocateMemory(sizeof(AtomicStack), 16, kMemThread);
    return new (memory) AtomicStack();
}

void DestroyAtomicStack(AtomicStack* stack)
{
    if (stack == nullptr)
        return;
    stack->~AtomicStack();
    FreeMemory(stack, kMemThread);
}
