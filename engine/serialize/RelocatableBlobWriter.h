// `RelocatableBlobWriter`: writes a tree of structures into one contiguous block in which
// structures refer to each other by self-relative offsets, so the block can be copied anywhere
// and used in place (the animation system's compiled constant data). Each structure's fields go
// into its block at their natural alignment; a pointer field takes 16 bytes (an 8-byte signed
// offset from the field to the pointed data, 0 for null, then 8 zero bytes), and the pointed data
// is appended behind everything written so far at the alignment its type needs. Little-endian.
//
// Pattern of a structure's blob-write function (S holding a pointer P to T): when
// `NeedsNewBlock`, `BeginBlock(sizeof S, &S, alignof S)`; write S's fields, at P
// `WriteOffsetPointer(P != null, info, alignof T)`; when P is set, `BeginBlock(sizeof T, P,
// alignof T)` (it lands at the recorded target), write T, `EndBlock`; then `EndBlock` for S.
//
// A writer is a plain value used by one thread; the output array belongs to the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class RelocatableBlobWriter
{
public:
    // The running player's platform.
    static constexpr int32_t kRunningPlatform = -2;

    struct OffsetPointerInfo
    {
        uint64_t position;
        uint64_t target;
        uint64_t arrayLength;
    };

    RelocatableBlobWriter(std::vector<uint8_t>& output, uint32_t flags = 0, int32_t targetPlatform = kRunningPlatform);

    bool NeedsNewBlock() const { return m_NewBlock; }
    // Pointer fields take 16 bytes for the running platform (8 otherwise).
    bool IsRunningPlatform() const { return m_TargetPlatform == kRunningPlatform; }

    void BeginBlock(size_t size, const void* source, size_t alignment);
    void EndBlock();

    void WriteUInt8(uint8_t value) { WriteValue(&value, 1); }
    void WriteInt32(int32_t value) { WriteValue(&value, 4); }
    void WriteUInt32(uint32_t value) { WriteValue(&value, 4); }
    void WriteFloat(float value) { WriteValue(&value, 4); }
    void WriteInt64(int64_t value) { WriteValue(&value, 8); }
    void WriteUInt64(uint64_t value) { WriteValue(&value, 8); }
    void WriteDouble(double value) { WriteValue(&value, 8); }
    // The next block (the pointed data) is begun by the caller when `hasTarget`.
    void WriteOffsetPointer(bool hasTarget, OffsetPointerInfo& info, size_t alignment);

    size_t GetBlockDepth() const { return m_Blocks.size(); }

private:
    struct Block
    {
        uint64_t start;
        uint64_t used;
        const void* source;
        uint64_t reserved;
    };

    void WriteValue(const void* value, size_t size);
    static uint64_t AlignUp(uint64_t value, size_t alignment);

    uint32_t m_Flags;
    uint32_t m_Reserved = 0;
    std::vector<uint8_t>& m_Output;
    int32_t m_TargetPlatform;
    bool m_NewBlock = true;
    bool m_UnusedFlag = false;
    bool m_PointerFields;
    bool m_SwapBytes;
    std::vector<Block> m_Blocks;
};
