#include "engine/core/Utilities/ThreadSharedObject.h"

#include "engine/core/Allocator/MemoryManager.h"

ThreadSharedObject::~ThreadSharedObject() = default;

void ThreadSharedObject::Release(MemLabel label)
{
    Release(label, 1);
}

void ThreadSharedObject::Release(MemLabel label, int count)
{
    if (m_RefCount.fetch_sub(count, std::memory_order_seq_cst) != count)
        return;
    // The block starts at the most derived object, which is not this base when it is not first.
    void* block = dynamic_cast<void*>(this);
    this->~ThreadSharedObject();
    FreeMemory(block, label);
}

void ThreadSharedObject::ReleaseDeleting()
{
    if (m_RefCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
        delete this;
}
