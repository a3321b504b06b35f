// Base of records shared between threads by reference counting: a virtual destructor and an
// atomic 32-bit count that is 1 at construction. Holders add references with `AddRef` and drop
// them with `Release` (label) or `ReleaseDeleting`; every change has a full barrier, and whichever
// thread drops the last reference destroys the object: `Release` runs the virtual destructor and
// frees the block under the label it is given, `ReleaseDeleting` deletes through `operator
// delete`. The creator's reference is the first one.
#pragma once

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Utilities/NonCopyable.h"

#include <atomic>

class ThreadSharedObject : public NonCopyable
{
public:
    void AddRef() { m_RefCount.fetch_add(1, std::memory_order_seq_cst); }
    // For objects allocated with `AllocateMemory` under `label` and constructed in place.
    void Release(MemLabel label);
    // `count` (at least 1) references added or dropped at once, as that many `AddRef` or
    // `Release` calls would: a holder of many references to one object changes the count once.
    void AddRefs(int count) { m_RefCount.fetch_add(count, std::memory_order_seq_cst); }
    void Release(MemLabel label, int count);
    // For objects created with `new`.
    void ReleaseDeleting();
    int GetRefCount() const { return m_RefCount.load(std::memory_order_seq_cst); }

protected:
    ThreadSharedObject() : m_RefCount(1) {}
    virtual ~ThreadSharedObject();

private:
    std::atomic<int> m_RefCount;
};
