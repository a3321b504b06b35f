// The header in front of every block that an allocator takes straight from the system heap
// (each block of `NuvraDefaultAllocator`, the large blocks of `DynamicHeapAllocator`).
//
// Layout of a system block of `GetSystemBlockSize(size, align)` bytes starting at `start`:
//   [start, start + padding)         0xAA filler; its last four bytes hold the padding as a
//                                    32-bit count (only when padding is not 0)
//   [start + padding, + 8)           64-bit header word: (size << 1) | 1 with padding,
//                                    size << 1 without
//   [start + padding + 8, + size)    the caller's bytes, aligned to `align`
// The padding is the smallest count that makes start + padding + 8 a multiple of `align`.
//
// Preconditions: the system block is 8-aligned (the system heap guarantees it) and the alignment
// is 1, 2, 4 or a multiple of 8, so a non-zero padding always has room for its count.
// Stateless; any thread may call it on the blocks it owns.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

class AllocationHeader
{
public:
    static constexpr size_t kHeaderSize = 8;
    static constexpr uint8_t kPaddingFill = 0xAA;

    // size + align - 1 + 8: what to request from the system. Answers SIZE_MAX when that sum does
    // not fit, so the system request fails instead of returning a block that is too small.
    static size_t GetSystemBlockSize(size_t size, int align)
    {
        const size_t extra = static_cast<size_t>(align > 0 ? align : 1) - 1 + kHeaderSize;
        if (size > SIZE_MAX - extra)
            return SIZE_MAX;
        return size + extra;
    }
    // The padding a block starting at `systemBlock` needs for `align`.
    static size_t CalculatePadding(const void* systemBlock, int align)
    {
        if (align <= 1)
            return 0;
        const uintptr_t afterHeader = reinterpret_cast<uintptr_t>(systemBlock) + kHeaderSize;
        const uintptr_t alignment = static_cast<uintptr_t>(align);
        // Powers of two (every alignment the engine asks for) need no division.
        if ((alignment & (alignment - 1)) == 0)
            return static_cast<size_t>((alignment - (afterHeader & (alignment - 1))) & (alignment - 1));
        return static_cast<size_t>((alignment - afterHeader % alignment) % alignment);
    }

    // Writes the filler, the padding count and the header word for `size` bytes at `align` and
    // returns the caller's pointer.
    static void* Set(void* systemBlock, size_t size, int align)
    {
        return SetWithPadding(systemBlock, size, CalculatePadding(systemBlock, align));
    }
    // The same with a padding already computed (it must come from `CalculatePadding`).
    static void* SetWithPadding(void* systemBlock, size_t size, size_t padding)
    {
        uint8_t* const start = static_cast<uint8_t*>(systemBlock);
        uint8_t* const header = start + padding;
        uint64_t word = static_cast<uint64_t>(size) << 1;
        if (padding != 0)
        {
            const uint32_t count = static_cast<uint32_t>(padding);
            if (padding == 8)
            {
                // The usual case (a 16-byte alignment on the system heap's 16-byte blocks): four
                // filler bytes and the count, in one store of a value made in a register (built
                // in memory, its two halves would be stored and read back as one word, which the
                // processor cannot forward from its store queue).
                uint64_t bytes;
                if constexpr (std::endian::native == std::endian::little)
                    bytes = uint64_t(kPaddingFill) * 0x01010101u | uint64_t(count) << 32;
                else
                    bytes = uint64_t(kPaddingFill) * 0x0101010100000000u | uint64_t(count);
                std::memcpy(start, &bytes, sizeof bytes);
            }
            else
            {
                std::memset(start, kPaddingFill, padding);
                std::memcpy(header - sizeof count, &count, sizeof count);
            }
            word |= 1;
        }
        std::memcpy(header, &word, sizeof word);
        return header + kHeaderSize;
    }

    // Readers of a caller's pointer returned by `Set`.
    static size_t GetRequestedSize(const void* p) { return static_cast<size_t>(ReadHeaderWord(p) >> 1); }
    static size_t GetPadding(const void* p)
    {
        if ((ReadHeaderWord(p) & 1) == 0)
            return 0;
        uint32_t count;
        std::memcpy(&count, static_cast<const uint8_t*>(p) - kHeaderSize - sizeof count, sizeof count);
        return count;
    }
    static void* GetSystemBlock(const void* p)
    {
        const uint8_t* const start = static_cast<const uint8_t*>(p) - kHeaderSize - GetPadding(p);
        return const_cast<uint8_t*>(start);
    }

private:
    // memcpy makes no alignment assumption about the caller's pointer and compiles to one load.
    static uint64_t ReadHeaderWord(const void* p)
    {
        uint64_t word;
        std::memcpy(&word, static_cast<const uint8_t*>(p) - kHeaderSize, sizeof word);
        return word;
    }
};
