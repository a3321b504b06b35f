// An open-addressing table from block addresses to one size-sized value each, for allocators
// that must answer "is this block mine?" for any pointer without reading the memory it points
// at. Its storage comes from `LowLevelAllocator`, never from operator new or the memory manager,
// so the allocators behind those may use it.
//
// The table is not locked: its owner serialises every call. Null is never a key. Lookups,
// inserts and erases are O(1) on average (linear probing at most half full, erase by backward
// shift, so no tombstones build up).
#pragma once

#include "engine/core/Utilities/NonCopyable.h"

#include <cstddef>
#include <cstdint>

class AddressTable : public NonCopyable
{
public:
    AddressTable();
    ~AddressTable();

    // Adds the key or replaces its value. Answers false, changing nothing, when the table had
    // to grow and the system refused the memory.
    bool Insert(const void* key, size_t value);
    // Makes sure `count` keys fit without growing; false when the system refused the memory.
    bool Reserve(size_t count);
    bool Find(const void* key, size_t* value = nullptr) const;
    // Answers whether the key was present; its value goes to `value` when given.
    bool Erase(const void* key, size_t* value = nullptr);

    size_t GetCount() const { return m_Count; }
    // Bytes of storage held from the system.
    size_t GetStorageSize() const;

private:
    struct Entry
    {
        uintptr_t key;
        size_t value;
    };

    size_t SlotOf(uintptr_t key) const;
    bool Rehash(size_t capacity);

    Entry* m_Entries;
    size_t m_Capacity; // 0 or a power of two
    size_t m_Count;
    unsigned m_Shift; // 64 - log2(capacity)
};
