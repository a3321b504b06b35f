/*
 * Maps keys to values by hashing each key to a home slot and walking forward, wrapping at the end,
 * until the key or a zero key turns up. Insert searches first, then lets Reserve and Rehash grow
 * the storage before it probes for a free slot. At least half the slots stay empty, so each walk
 * ends. Erase closes the gaps it makes, because Find stops at the first empty slot.
 */
#include "engine/core/Allocator/internal/AddressTable.h"

#include "engine/core/Allocator/LowLevelAllocator.h"

namespace
{
constexpr size_t kMinCapacity = 16;
// Fibonacci hashing; the low four bits of a block address carry no information.
constexpr uint64_t kHashMultiplier = 0x9E3779B97F4A7C15ull;
} // namespace

// With no storage the shift is 64, which is undefined on a 64-bit value, so SlotOf must not run
// yet: Insert checks m_Capacity first, Find and Erase check m_Count.
AddressTable::AddressTable() : m_Entries(nullptr), m_Capacity(0), m_Count(0), m_Shift(64)
{
}

AddressTable::~AddressTable()
{
    LowLevelAllocator::Free(m_Entries, GetStorageSize());
}

size_t AddressTable::GetStorageSize() const
{
    return m_Capacity * sizeof(Entry);
}

size_t AddressTable::SlotOf(uintptr_t key) const
{
    // Keeps the top log2(capacity) bits of the product: capacity 16 gives shift 60 and slots 0 to
    // 15.
    return static_cast<size_t>(((static_cast<uint64_t>(key) >> 4) * kHashMultiplier) >> m_Shift);
}

bool AddressTable::Rehash(size_t capacity)
{
    // Zeroed memory is an empty table, since key 0 marks a free slot.
    Entry* const entries = static_cast<Entry*>(LowLevelAllocator::Calloc(capacity, sizeof(Entry)));
    if (entries == nullptr)
        return false;

    Entry* const oldEntries = m_Entries;
    const size_t oldCapacity = m_Capacity;
    m_Entries = entries;
    m_Capacity = capacity;
    m_Shift = 64 - static_cast<unsigned>(__builtin_ctzll(capacity));
    for (size_t i = 0; i < oldCapacity; ++i)
    {
        if (oldEntries[i].key == 0)
            continue;
        // Capacity and shift have changed, so each home slot is computed anew. Old keys are
        // distinct, so looking for a free slot is enough.
        size_t slot = SlotOf(oldEntries[i].key);
        while (m_Entries[slot].key != 0)
            slot = (slot + 1) & (m_Capacity - 1);
        m_Entries[slot] = oldEntries[i];
    }
    LowLevelAllocator::Free(oldEntries, oldCapacity * sizeof(Entry));
    return true;
}

bool AddressTable::Reserve(size_t count)
{
    // Capacity 16 serves 8 keys; a ninth doubles it to 32.
    if (count <= m_Capacity / 2)
        return true;
    size_t capacity = m_Capacity < kMinCapacity ? kMinCapacity : m_Capacity;
    while (count > capacity / 2)
    {
        // Keeps the doubled capacity's byte size within size_t.
        if (capacity > SIZE_MAX / 2 / sizeof(Entry))
            return false;
        capacity *= 2;
    }
    return Rehash(capacity);
}

bool AddressTable::Insert(const void* key, size_t value)
{
    const uintptr_t k = reinterpret_cast<uintptr_t>(key);
    if (m_Capacity != 0)
    {
        for (size_t slot = SlotOf(k); m_Entries[slot].key != 0; slot = (slot + 1) & (m_Capacity - 1))
        {
            if (m_Entries[slot].key == k)
            {
                m_Entries[slot].value = value;
                return true;
            }
        }
    }
    if (!Reserve(m_Count + 1))
        return false;
    // Computed only now, as Reserve may have changed the shift.
    size_t slot = SlotOf(k);
    while (m_Entries[slot].key != 0)
        slot = (slot + 1) & (m_Capacity - 1);
    m_Entries[slot].key = k;
    m_Entries[slot].value = value;
    ++m_Count;
    return true;
}

bool AddressTable::Find(const void* key, size_t* value) const
{
    if (m_Count == 0)
        return false;
    const uintptr_t k = reinterpret_cast<uintptr_t>(key);
    for (size_t slot = SlotOf(k); m_Entries[slot].key != 0; slot = (slot + 1) & (m_Capacity - 1))
    {
        if (m_Entries[slot].key == k)
        {
            if (value != nullptr)
                *value = m_Entries[slot].value;
            return true;
        }
    }
    return false;
}

bool AddressTable::Erase(const void* key, size_t* value)
{
    if (m_Count == 0)
        return false;
    const uintptr_t k = reinterpret_cast<uintptr_t>(key);
    const size_t mask = m_Capacity - 1;
    size_t slot = SlotOf(k);
    while (m_Entries[slot].key != k)
    {
        if (m_Entries[slot].key == 0)
            return false;
        slot = (slot + 1) & mask;
    }
    if (value != nullptr)
        *value = m_Entries[slot].value;

    // Backward shift: pull later entries of the probe run into the hole unless their home slot
    // lies cyclically after the hole (they would then become unreachable).
    size_t hole = slot;
    for (size_t next = (hole + 1) & mask; m_Entries[next].key != 0; next = (next + 1) & mask)
    {
        const size_t home = SlotOf(m_Entries[next].key);
        // Compares distances walked. With hole 3 and next 5, an entry whose home is 2 moves (3 >=
        // 2), while one whose home is 4 stays (1 < 2).
        if (((next - home) & mask) >= ((next - hole) & mask))
        {
            m_Entries[hole] = m_Entries[next];
            hole = next;
        }
    }
    m_Entries[hole].key = 0;
    m_Entries[hole].value = 0;
    --m_Count;
    return true;
}
