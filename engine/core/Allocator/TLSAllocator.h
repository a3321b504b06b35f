// The thread-temporary allocator "ALLOC_TEMP_THREAD": the one object the label table points at
// for label 97 "TempAlloc". It forwards every request to the calling thread's own
// `StackAllocator`, so temporary memory is lock-free and must be freed on the thread that took it.
//
// Ownership: the memory manager creates one instance and gives each thread its stack allocator
// through `ThreadInitialize`; `ThreadCleanup` destroys the calling thread's stack allocator and
// frees its object under label 6 "Manager". The per-thread value is process-wide, so only one
// instance may exist: a second one reports the fact and otherwise works (sharing the per-thread
// values).
//
// Any thread may call it. A thread without a stack allocator gets null from Allocate and
// Reallocate and false from TryDeallocate and Contains. The memory sums walk a table of at most
// 128 registered stacks under a process-wide mutex; stacks beyond 128 are served but not counted.
#pragma once

#include "engine/core/Allocator/BaseAllocator.h"

#include <cstddef>

class StackAllocator;

class TLSAllocator : public BaseAllocator
{
public:
    explicit TLSAllocator(const char* name);
    ~TLSAllocator() override;

    void* Allocate(size_t size, int align) override;
    void* Reallocate(void* p, size_t size, int align) override;
    void Deallocate(void* p) override;
    bool TryDeallocate(void* p) override;
    bool Contains(const void* p) override;
    size_t GetPtrSize(const void* p) override;

    // Whether the calling thread has a stack allocator.
    bool IsAvailable() override;

    size_t GetAllocatedMemorySize() const override;
    size_t GetReservedMemorySize() const override;
    size_t GetBookKeepingMemorySize() const override;

    // Makes `allocator` (a `StackAllocator` allocated under label 6) the calling thread's.
    void ThreadInitialize(BaseAllocator* allocator) override;
    // Destroys the calling thread's stack allocator; nothing when it has none.
    void ThreadCleanup() override;
    void FrameMaintenance(bool cleanup) override;

    // The calling thread's stack allocator, or null.
    static StackAllocator* GetCurrentAllocator() { return s_CurrentStack; }

    enum { kMaxThreads = 128 };

private:
    // Constant-initialised: usable before any constructor runs, nothing to destroy at thread exit.
    static inline thread_local StackAllocator* s_CurrentStack = nullptr;

    StackAllocator* m_ThreadAllocators[kMaxThreads];
};
