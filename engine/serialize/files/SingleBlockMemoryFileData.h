// In-memory file bytes kept in one growable array: the store of files whose final size is
// known before they are written (a capacity given at creation, size 0). Writes past the
// capacity grow it to at least twice its size; the contents are always one contiguous block.
// Shared and locked as `MemoryFileData` says; made by `Create`.
#pragma once

#include "engine/serialize/files/MemoryFileData.h"

#include <cstdint>

class SingleBlockMemoryFileData : public MemoryFileData
{
public:
    // One reference held by the caller; null when memory ran out. A capacity that cannot be
    // reserved leaves the array empty (it grows on the first write).
    static SingleBlockMemoryFileData* Create(MemLabel label, uint64_t capacity);

    void* LockContents() override;
    void UnlockContents(void* contents) override;
    uint64_t ReadBytes(uint64_t offset, uint64_t size, void* destination) override;
    uint64_t WriteBytes(uint64_t offset, uint64_t size, const void* source) override;
    bool SetSize(uint64_t size) override;
    uint64_t GetSize() override;

    uint64_t GetCapacity();

private:
    SingleBlockMemoryFileData(MemLabel label, uint64_t capacity);
    ~SingleBlockMemoryFileData() override;

    // Grows the array to exactly `capacity` bytes; false without memory.
    bool Reserve(uint64_t capacity);

    char* m_Bytes;
    uint64_t m_Size;
    uint64_t m_Capacity;
};
