// A pool of 32-bit handles: a 24-bit index in the low bits and an 8-bit version in the top byte.
// An entry in use holds its own index and current version; a free entry holds the index of the
// next free entry in its low 24 bits and keeps its version. Entry 0 is never handed out, so
// handle 0 never names a live entry. Freeing keeps the version and allocating raises it (255
// wraps to 0), so a freed handle stops being valid when its index is handed out again.
//
// At most 16,777,215 identifiers exist at once; past that `Allocate` reports an error and
// returns 0. Handles whose index lies outside the pool are never valid and freeing them does
// nothing. Not synchronised: the owner locks.
#pragma once

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Containers/DynamicArray.h"

#include <cstdint>

class VersionedIdPool
{
public:
    enum : uint32_t
    {
        kIndexMask = 0x00FFFFFF,
        kVersionMask = 0xFF000000,
        kVersionIncrement = 0x01000000,
    };

    explicit VersionedIdPool(MemLabel label);
    ~VersionedIdPool();
    VersionedIdPool(const VersionedIdPool&) = delete;
    VersionedIdPool& operator=(const VersionedIdPool&) = delete;

    uint32_t Allocate();
    // The index of a new handle only.
    uint32_t AllocateIndex() { return Allocate() & kIndexMask; }
    void Free(uint32_t handle) { FreeIndex(handle & kIndexMask); }
    void FreeIndex(uint32_t index);
    // The entry at the handle's index equals the handle: same index, same version.
    bool IsValid(uint32_t handle) const;
    // Frees every entry in use, in ascending index order, so the highest one is handed out next.
    void FreeAll();

    // Entries including entry 0.
    size_t GetEntryCount() const { return m_Entries.size(); }

private:
    DynamicArray<uint32_t> m_Entries;
    int32_t m_FreeHead;
};
