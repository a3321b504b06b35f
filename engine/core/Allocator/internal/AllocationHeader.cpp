/*
 * Computes how much to request for a block, writes the header word and padding in front of the
 * caller's bytes, and later recovers size, padding and block start from the caller's pointer
 * alone.
 */
#include "engine/core/Allocator/internal/AllocationHeader.h"

#include <cstring>

namespace
{
// memcpy makes no alignment assumption about the caller's pointer and compiles to one load.
uint64_t ReadHeaderWord(const void* p)
{
    uint64_t word;
    std::memcpy(&word, static_cast<const uint8_t*>(p) - AllocationHeader::kHeaderSize, sizeof word);
    return word;
}
} // namespace

size_t AllocationHeader::GetSystemBlockSize(size_t size, int align)
{
    // Reserves the worst-case padding, align - 1: 100 bytes at alignment 16 request 123.
    const size_t extra = static_cast<size_t>(align > 0 ? align : 1) - 1 + kHeaderSize;
    if (size > SIZE_MAX - extra)
        return SIZE_MAX;
    return size + extra;
}

size_t AllocationHeader::CalculatePadding(const void* systemBlock, int align)
{
    if (align <= 1)
        return 0;
    const uintptr_t afterHeader = reinterpret_cast<uintptr_t>(systemBlock) + kHeaderSize;
    const uintptr_t alignment = static_cast<uintptr_t>(align);
    // The outer modulo turns a full alignment into 0. At alignment 16, a block at 0x1000 gets 8
    // and one at 0x1008 gets 0.
    return static_cast<size_t>((alignment - afterHeader % alignment) % alignment);
}

void* AllocationHeader::Set(void* systemBlock, size_t size, int align)
{
    return SetWithPadding(systemBlock, size, CalculatePadding(systemBlock, align));
}

void* AllocationHeader::SetWithPadding(void* systemBlock, size_t size, size_t padding)
{
    uint8_t* const start = static_cast<uint8_t*>(systemBlock);
    uint8_t* const header = start + padding;
    // The shift drops the top bit, so sizes must stay below 2^63.
    uint64_t word = static_cast<uint64_t>(size) << 1;
    if (padding != 0)
    {
        std::memset(start, kPaddingFill, padding);
        const uint32_t count = static_cast<uint32_t>(padding);
        // Sits directly before the header, where GetPadding can find it without knowing the
        // block's start.
        std::memcpy(header - sizeof count, &count, sizeof count);
        word |= 1;
    }
    std::memcpy(header, &word, sizeof word);
    return header + kHeaderSize;
}

size_t AllocationHeader::GetRequestedSize(const void* p)
{
    return static_cast<size_t>(ReadHeaderWord(p) >> 1);
}

size_t AllocationHeader::GetPadding(const void* p)
{
    // The flag must be tested first: without padding, the bytes before the header lie outside the
    // block.
    if ((ReadHeaderWord(p) & 1) == 0)
        return 0;
    uint32_t count;
    std::memcpy(&count, static_cast<const uint8_t*>(p) - kHeaderSize - sizeof count, sizeof count);
    return count;
}

void* AllocationHeader::GetSystemBlock(const void* p)
{
    const uint8_t* const start = static_cast<const uint8_t*>(p) - kHeaderSize - GetPadding(p);
    return const_cast<uint8_t*>(start);
}
