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

#include <cstddef>
#include <cstdint>

class AllocationHeader
{
public:
    static constexpr size_t kHeaderSize = 8;
    static constexpr uint8_t kPaddingFill = 0xAA;

    // size + align - 1 + 8: what to request from the system. Answers SIZE_MAX when that sum does
    // not fit, so the system request fails instead of returning a block that is too small.
    static size_t GetSystemBlockSize(size_t size, int align);
    // The padding a block starting at `systemBlock` needs for `align`.
    static size_t CalculatePadding(const void* systemBlock, int align);

    // Writes the filler, the padding count and the header word for `size` bytes at `align` and
    // returns the caller's pointer.
    static void* Set(void* systemBlock, size_t size, int align);
    // The same with a padding already computed (it must come from `CalculatePadding`).
    static void* SetWithPadding(void* systemBlock, size_t size, size_t padding);

    // Readers of a caller's pointer returned by `Set`.
    static size_t GetRequestedSize(const void* p);
    static size_t GetPadding(const void* p);
    static void* GetSystemBlock(const void* p);
};
