/*
 * Routes each allocation call to the stack allocator that a thread-local pointer names for the
 * calling thread, so those calls take no lock here. ThreadInitialize sets that pointer and also
 * enters the stack in a shared table; ThreadCleanup undoes both. The table exists for the memory
 * sums, which must reach the stacks of other threads and therefore walk it under the mutex.
 */
#include "engine/core/Allocator/TLSAllocator.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Allocator/StackAllocator.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Threads/Mutex.h"

#include <atomic>
#include <new>

namespace
{
std::atomic<int> s_InstanceCount{0};

// Guards the tables. Never destroyed: threads may still clean up while the process exits.
Mutex& TableMutex()
{
    alignas(Mutex) static unsigned char storage[sizeof(Mutex)];
    // Placement new into static storage registers no destructor to run at exit, and the language
    // runs this initialiser once even if several threads arrive together.
    static Mutex* mutex = new (storage) Mutex();
    return *mutex;
}
} // namespace

// The empty initialiser nulls the whole table; ThreadInitialize takes a null entry for a free
// slot.
TLSAllocator::TLSAllocator(const char* name)
    : BaseAllocator(name)
    , m_ThreadAllocators()
{
    // fetch_add returns the count before the addition: 0 for the first instance, 1 for a second
    // one alive beside it, which is reported but still counted, so the destructor's subtraction
    // balances.
    if (s_InstanceCount.fetch_add(1) != 0)
        NUVRA_ERROR_MSG("Only one instance of the TLS allocator is allowed because of TLS implementation");
}

TLSAllocator::~TLSAllocator()
{
    s_InstanceCount.fetch_sub(1);
}

void* TLSAllocator::Allocate(size_t size, int align)
{
    StackAllocator* stack = s_CurrentStack;
    return stack ? stack->Allocate(size, align) : nullptr;
}

void* TLSAllocator::Reallocate(void* p, size_t size, int align)
{
    StackAllocator* stack = s_CurrentStack;
    return stack ? stack->Reallocate(p, size, align) : nullptr;
}

void TLSAllocator::Deallocate(void* p)
{
    // Callers reach this only after Contains answered true on this thread.
    if (StackAllocator* stack = s_CurrentStack)
        stack->Deallocate(p);
}

bool TLSAllocator::TryDeallocate(void* p)
{
    StackAllocator* stack = s_CurrentStack;
    return stack ? stack->TryDeallocate(p) : false;
}

bool TLSAllocator::Contains(const void* p)
{
    StackAllocator* stack = s_CurrentStack;
    return stack ? stack->Contains(p) : false;
}

size_t TLSAllocator::GetPtrSize(const void* p)
{
    if (StackAllocator* stack = s_CurrentStack)
        return stack->GetPtrSize(p);
    // Without a stack on this thread, the size comes from a static lookup that needs only the
    // pointer.
    return StackAllocator::GetEntrySize(p);
}

bool TLSAllocator::IsAvailable()
{
    return s_CurrentStack != nullptr;
}

void TLSAllocator::FrameMaintenance(bool cleanup)
{
    if (StackAllocator* stack = s_CurrentStack)
        stack->FrameMaintenance(cleanup);
}

size_t TLSAllocator::GetAllocatedMemorySize() const
{
    Mutex::AutoLock lock(TableMutex());
    size_t total = 0;
    // Null entries can lie between used ones, since a cleanup empties its slot without moving the
    // others.
    for (StackAllocator* stack : m_ThreadAllocators)
        total += stack ? stack->GetAllocatedMemorySize() : 0;
    return total;
}

size_t TLSAllocator::GetReservedMemorySize() const
{
    Mutex::AutoLock lock(TableMutex());
    size_t total = 0;
    for (StackAllocator* stack : m_ThreadAllocators)
        total += stack ? stack->GetReservedMemorySize() : 0;
    return total;
}

size_t TLSAllocator::GetBookKeepingMemorySize() const
{
    Mutex::AutoLock lock(TableMutex());
    size_t total = 0;
    for (StackAllocator* stack : m_ThreadAllocators)
        total += stack ? stack->GetBookKeepingMemorySize() : 0;
    return total;
}

void TLSAllocator::ThreadInitialize(BaseAllocator* allocator)
{
    StackAllocator* stack = static_cast<StackAllocator*>(allocator);
    // Thread-local, so set outside the lock. With the table full the loop below stores nothing,
    // yet this thread is still served.
    s_CurrentStack = stack;
    Mutex::AutoLock lock(TableMutex());
    for (StackAllocator*& slot : m_ThreadAllocators)
    {
        // First free slot wins: with 0, 1 and 2 taken, a cleanup of 1 lets the next thread have 1.
        if (slot == nullptr)
        {
            slot = stack;
            return;
        }
    }
}

void TLSAllocator::ThreadCleanup()
{
    StackAllocator* stack = s_CurrentStack;
    // Cleared first, so this thread's later calls find no stack instead of one being destroyed.
    s_CurrentStack = nullptr;
    if (stack == nullptr)
        return;
    Mutex::AutoLock lock(TableMutex());
    for (StackAllocator*& slot : m_ThreadAllocators)
    {
        if (slot == stack)
        {
            slot = nullptr;
            break;
        }
    }
    // Still under the mutex, so a sum running on another thread never reads a destroyed stack.
    // Also reached when the table had no entry for it.
    stack->~StackAllocator();
    FreeMemory(stack, kMemManager);
}
