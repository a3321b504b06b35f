// A small process-wide number for every thread that uses the allocators, so that an allocator
// keeps its per-thread state in a fixed table of its own (one entry a slot) and that state
// outlives the thread: a slot's entries keep their values when the thread exits, and the next
// thread to take the slot carries on from them. Nothing ever has to be flushed or handed back.
//
// A thread takes a slot on its first call and gives it back when it exits. Threads beyond the
// slot count, and a thread whose thread-local destructors are running, get `kNoThreadSlot`:
// allocators then use their shared entry, changed with read-modify-writes.
#pragma once

constexpr int kThreadSlotCount = 64;
constexpr int kNoThreadSlot = -1;

// The calling thread's slot while it has one; kSlotNotTaken before its first call.
extern constinit thread_local int t_ThreadSlot;
constexpr int kSlotNotTaken = -2;
// The first call of a thread: takes a free slot, or answers kNoThreadSlot when there is none.
int TakeThreadSlot();

// The calling thread's slot (0 to kThreadSlotCount - 1), or kNoThreadSlot. Inline for the
// allocators' fast paths: one thread-local read once the thread has its slot.
inline int CurrentThreadSlot()
{
    const int slot = t_ThreadSlot;
    if (__builtin_expect(slot != kSlotNotTaken, 1))
        return slot;
    return TakeThreadSlot();
}

// Slots taken at the moment (for tests: the slot of an exited thread is back).
int UsedThreadSlotCount();
