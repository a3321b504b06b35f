// `MemoryStream`: the byte stream through which meshes are cooked and cooked bytes are read back
// into kit meshes. Made over no buffer it allocates `capacity` bytes (16-byte aligned, physics
// label) and owns them; made over a caller's buffer it reads that buffer without owning it. A
// write that does not fit grows the buffer by 4096 bytes, or by twice the write when that is
// larger; a read gives at most what lies between the read position and the end: the capacity
// while nothing was written (so a stream over cooked bytes must be made with their exact size as
// its capacity), the written length after.
//
// One thread at a time.
#pragma once

#include "platform/kits/physics/PhysicsKit.h"

#include <cstdint>

class MemoryStream : public physkit::OutputStream, public physkit::InputStream
{
public:
    MemoryStream(uint8_t* buffer, uint32_t capacity);
    ~MemoryStream() override;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    uint32_t Write(const void* source, uint32_t count) override;
    uint32_t Read(void* destination, uint32_t count) override;

    const uint8_t* GetData() const { return m_Buffer; }
    uint32_t GetLength() const { return m_Length; }
    uint32_t GetCapacity() const { return m_Capacity; }
    bool OwnsBuffer() const { return m_OwnsBuffer; }

private:
    bool m_OwnsBuffer;
    uint32_t m_ReadPosition = 0;
    uint32_t m_Length = 0;
    uint32_t m_Capacity;
    uint8_t* m_Buffer;
};
