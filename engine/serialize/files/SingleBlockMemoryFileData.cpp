/*
 * Keeps a file's bytes in one contiguous array that grows by reallocation, so its contents can be
 * handed out without a copy. `Reserve` changes only the capacity; `WriteBytes` and `SetSize` move
 * the size and clear any gap they open, because bytes between size and capacity have no defined
 * value. `LockContents` holds the lock until `UnlockContents`, which keeps other threads from
 * moving the array meanwhile.
 */
#include "engine/serialize/files/SingleBlockMemoryFileData.h"

#include "engine/core/Allocator/MemoryManager.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace
{
constexpr int kArrayAlignment = 16;
}

SingleBlockMemoryFileData* SingleBlockMemoryFileData::Create(MemLabel label, uint64_t capacity)
{
    void* memory = AllocateMemory(sizeof(SingleBlockMemoryFileData), alignof(SingleBlockMemoryFileData), label,
                                  kAllocateOptionReturnNullIfOutOfMemory);
    if (memory == nullptr)
        return nullptr;
    return new (memory) SingleBlockMemoryFileData(label, capacity);
}

// If the reservation fails the object still exists with capacity 0, and later writes reserve what
// they need.
SingleBlockMemoryFileData::SingleBlockMemoryFileData(MemLabel label, uint64_t capacity)
    : MemoryFileData(label), m_Bytes(nullptr), m_Size(0), m_Capacity(0)
{
    Reserve(capacity);
}

SingleBlockMemoryFileData::~SingleBlockMemoryFileData()
{
    FreeMemory(m_Bytes, GetLabel());
}

// Never shrinks. On failure the old array and capacity stay in use.
bool SingleBlockMemoryFileData::Reserve(uint64_t capacity)
{
    if (capacity <= m_Capacity)
        return true;
    if (capacity > SIZE_MAX / 2)
        return false;
    void* grown = ReallocateMemory(m_Bytes, size_t(capacity), kArrayAlignment, GetLabel(),
                                   kAllocateOptionReturnNullIfOutOfMemory);
    if (grown == nullptr)
        return false;
    m_Bytes = static_cast<char*>(grown);
    m_Capacity = capacity;
    return true;
}

// Stores all of the bytes or none.
uint64_t SingleBlockMemoryFileData::WriteBytes(uint64_t offset, uint64_t size, const void* source)
{
    Mutex::AutoLock lock(m_Lock);
    if (size == 0 || source == nullptr || size > UINT64_MAX - offset)
        return 0;
    const uint64_t end = offset + size;
    // Doubling is tried first, then the exact need: with capacity 100 and an end of 120 it asks
    // for 200, then 120.
    if (end > m_Capacity && !Reserve(std::max(m_Capacity * 2, end)) && !Reserve(end))
        return 0;
    // A write past the end leaves a gap that reads as zeros.
    if (offset > m_Size)
        memset(m_Bytes + m_Size, 0, size_t(offset - m_Size));
    memcpy(m_Bytes + offset, source, size_t(size));
    m_Size = std::max(m_Size, end);
    return size;
}

uint64_t SingleBlockMemoryFileData::ReadBytes(uint64_t offset, uint64_t size, void* destination)
{
    Mutex::AutoLock lock(m_Lock);
    if (offset >= m_Size || destination == nullptr)
        return 0;
    const uint64_t count = std::min(size, m_Size - offset);
    memcpy(destination, m_Bytes + offset, size_t(count));
    return count;
}

bool SingleBlockMemoryFileData::SetSize(uint64_t size)
{
    Mutex::AutoLock lock(m_Lock);
    if (!Reserve(size))
        return false;
    // Also covers bytes left by an earlier cut: going from 10 to 4 and back to 10 makes bytes 4 to
    // 9 zero. Shrinking itself keeps the memory.
    if (size > m_Size)
        memset(m_Bytes + m_Size, 0, size_t(size - m_Size));
    m_Size = size;
    return true;
}

uint64_t SingleBlockMemoryFileData::GetSize()
{
    Mutex::AutoLock lock(m_Lock);
    return m_Size;
}

uint64_t SingleBlockMemoryFileData::GetCapacity()
{
    Mutex::AutoLock lock(m_Lock);
    return m_Capacity;
}

// The lock is taken even when an empty file gives null, so `UnlockContents` must follow in either
// case. The pointer is the array itself, and changes made through it stay.
void* SingleBlockMemoryFileData::LockContents()
{
    m_Lock.Lock();
    return m_Size == 0 ? nullptr : m_Bytes;
}

void SingleBlockMemoryFileData::UnlockContents(void*)
{
    m_Lock.Unlock();
}
