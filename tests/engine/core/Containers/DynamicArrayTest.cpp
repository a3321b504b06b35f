/*
 * Exercises a growable array that either owns its block or works in a buffer borrowed from the
 * caller. The tests follow size, capacity and ownership through growth, assignment and release,
 * and use the live allocation count of a memory label to see whether blocks are taken and given
 * back. The last two tests separate a request that cannot be expressed in bytes from one that the
 * memory manager cannot serve.
 */
#include "engine/core/Containers/DynamicArray.h"

#include "engine/core/Allocator/BaseAllocator.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "tests/engine/core/Allocator/AllocatorTestUtilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <vector>

namespace
{
template <class T>
std::vector<T> ContentsOf(const DynamicArray<T>& array)
{
    return std::vector<T>(array.begin(), array.end());
}

// Stands in for the console printer while a test provokes an out-of-memory report; the message and
// its arguments are dropped.
int DiscardConsole(int, const char*, va_list)
{
    return 0;
}

struct FloatRecord
{
    float x, y, z, w;
};
} // namespace

TEST(DynamicArray, PushBackDoublesTheCapacityFromOne)
{
    // Other code may hold blocks under the same label, so the test compares against this starting
    // count and not against zero.
    const int before = LiveAllocations(kMemDynamicArray);
    {
        DynamicArray<int> array;
        EXPECT_EQ(array.data(), nullptr);
        EXPECT_EQ(array.capacity(), 0u);
        EXPECT_EQ(array.GetLabel(), kMemDynamicArray);
        // Capacity changes on pushes 1, 2, 3, 5 and 9, each time the block is already full.
        const size_t expected[] = {1, 2, 4, 4, 8, 8, 8, 8, 16};
        for (int i = 0; i < 9; ++i)
        {
            int& last = array.PushBack(i * 10);
            EXPECT_EQ(&last, &array[i]);
            EXPECT_EQ(array.size(), size_t(i + 1));
            EXPECT_EQ(array.capacity(), expected[i]) << "after push " << i;
        }
        EXPECT_EQ(ContentsOf(array), (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80}));
        // Five blocks were taken while growing, and just one is still live: each growth must
        // release the block it replaces.
        EXPECT_EQ(LiveAllocations(kMemDynamicArray), before + 1);
    }
    EXPECT_EQ(LiveAllocations(kMemDynamicArray), before);
}

TEST(DynamicArray, BlocksTakeTheArraysLabel)
{
    const int before = LiveAllocations(kMemDefault);
    DynamicArray<void*> pointers(kMemDefault);
    DynamicArray<FloatRecord> records(kMemDefault);
    pointers.PushBack(nullptr);
    FloatRecord& record = records.EmplaceBack(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(record.w, 4.0f);
    // Without arguments the new element must read as zero.
    EXPECT_EQ(records.EmplaceBack().x, 0.0f);
    MemoryManager& manager = GetMemoryManager();
    EXPECT_EQ(manager.GetAllocatorContainingPtr(pointers.data()), manager.GetAllocator(kMemDefault));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pointers.data()) % 8, 0u);
    EXPECT_EQ(LiveAllocations(kMemDefault), before + 2);
    pointers.Free();
    records.FreeStorage();
    EXPECT_EQ(LiveAllocations(kMemDefault), before);
}

TEST(DynamicArray, ReserveOverABorrowedBufferCopiesAndNeverFreesIt)
{
    int buffer[4] = {1, 2, 3, -1};
    DynamicArray<int> array;
    array.AssignBorrowed(buffer, 3, 4);
    EXPECT_FALSE(array.OwnsData());
    EXPECT_EQ(array.capacity(), 4u);

    // The capacity is already 4, so this changes nothing and the borrowed buffer stays in use. The
    // push that follows fills its last slot, replacing the -1.
    array.Reserve(4);
    EXPECT_EQ(array.data(), buffer);
    array.PushBack(9);
    EXPECT_EQ(array.data(), buffer);
    EXPECT_EQ(buffer[3], 9);

    // Six elements do not fit in four, so the contents move to an owned block of exactly the
    // requested capacity, not a doubled one.
    array.Reserve(6);
    EXPECT_TRUE(array.OwnsData());
    EXPECT_NE(array.data(), buffer);
    EXPECT_EQ(array.capacity(), 6u);
    EXPECT_EQ(ContentsOf(array), (std::vector<int>{1, 2, 3, 9}));
    // This goes to the owned block, so the old buffer must keep its values.
    array.PushBack(10);
    EXPECT_EQ(buffer[0], 1);
    EXPECT_EQ(buffer[3], 9);

    // Growing past a full borrowed buffer takes an owned block of twice its capacity.
    int small[2] = {7, 8};
    DynamicArray<int> other;
    other.AssignBorrowed(small, 2, 2);
    other.PushBack(9);
    EXPECT_TRUE(other.OwnsData());
    EXPECT_EQ(other.capacity(), 4u);
    EXPECT_EQ(ContentsOf(other), (std::vector<int>{7, 8, 9}));
}

TEST(DynamicArray, ClearDeallocLeavesABorrowedBufferAlone)
{
    int buffer[3] = {4, 5, 6};
    DynamicArray<int> array;
    array.PushBack(1);
    const int before = LiveAllocations(kMemDynamicArray);
    // Borrowing a buffer releases the block the array owned until now, hence one live allocation
    // fewer.
    array.AssignBorrowed(buffer, 3, 3);
    EXPECT_EQ(LiveAllocations(kMemDynamicArray), before - 1);

    array.ClearDealloc();
    EXPECT_EQ(array.data(), nullptr);
    EXPECT_EQ(array.size(), 0u);
    EXPECT_EQ(array.capacity(), 0u);
    // An array with no data counts as owning, so ownership alone does not mean that a block
    // exists.
    EXPECT_TRUE(array.OwnsData());
    EXPECT_EQ(buffer[2], 6);

    // The array is usable again and owns what it takes next.
    array.PushBack(2);
    EXPECT_TRUE(array.OwnsData());
    EXPECT_EQ(LiveAllocations(kMemDynamicArray), before);
}

TEST(DynamicArray, AssignCopiesARangeAndReservesOnlyWhenNeeded)
{
    const int source[] = {1, 2, 3, 4, 5};
    DynamicArray<int> array;
    array.Assign(source, source + 5);
    EXPECT_EQ(array.capacity(), 5u);
    EXPECT_EQ(ContentsOf(array), (std::vector<int>{1, 2, 3, 4, 5}));

    // A shorter range reuses the block: the size drops to 2 while the capacity stays 5.
    array.Assign(source + 3, source + 5);
    EXPECT_EQ(array.capacity(), 5u);
    EXPECT_EQ(ContentsOf(array), (std::vector<int>{4, 5}));

    array.Assign(source, source + 5);
    // The source range lies inside the array itself. The elements have to move down by one place
    // without being overwritten before they are read.
    array.Assign(array.begin() + 1, array.end());
    EXPECT_EQ(ContentsOf(array), (std::vector<int>{2, 3, 4, 5}));

    const DynamicArray<int> copy(array);
    EXPECT_NE(copy.data(), array.data());
    EXPECT_EQ(ContentsOf(copy), ContentsOf(array));
    // The cast to an rvalue selects the move constructor, which takes the block over and leaves
    // the source with a null pointer.
    DynamicArray<int> moved(static_cast<DynamicArray<int>&&>(array));
    EXPECT_EQ(array.data(), nullptr);
    EXPECT_EQ(ContentsOf(moved), ContentsOf(copy));
}

TEST(DynamicArray, PushBackOfItsOwnElementSurvivesGrowth)
{
    DynamicArray<int64_t> array;
    array.PushBack(42);
    array.PushBack(43);
    ASSERT_EQ(array.size(), array.capacity());
    // The array is full, so this push replaces the block that its own argument refers to. The
    // value 42 must be read before the old block goes away.
    array.PushBack(array[0]);
    EXPECT_EQ(ContentsOf(array), (std::vector<int64_t>{42, 43, 42}));
}

TEST(DynamicArray, ResizeZeroesTheNewElementsAndKeepsTheOldOnes)
{
    DynamicArray<int32_t> array;
    for (int32_t i = 1; i <= 6; ++i)
        array.PushBack(i);
    // Shrunk and grown again within the same block: the grown elements read zero, not what the
    // block held before.
    array.Resize(2);
    array.Resize(5);
    EXPECT_EQ(ContentsOf(array), (std::vector<int32_t>{1, 2, 0, 0, 0}));
    array.Resize(300);
    EXPECT_EQ(array[1], 2);
    // Of the 300 elements the leading 1 and 2 are the only nonzero ones, which leaves 298 zeros.
    EXPECT_EQ(std::count(&array[0], &array[0] + 300, 0), 298);
}

TEST(DynamicArray, RequestsBeyondTheAddressSpaceAreLengthErrors)
{
    DynamicArray<FloatRecord> array;
    // At 16 bytes an element this many records exceed what a 64-bit size can express, so the
    // request must be refused before a byte count is computed from it.
    EXPECT_THROW(array.Reserve(SIZE_MAX / 8), std::length_error);
    EXPECT_THROW(array.Resize(SIZE_MAX), std::length_error);
    EXPECT_EQ(array.capacity(), 0u);
}

TEST(DynamicArray, ABlockTheManagerCannotServeIsBadAllocAndKeepsTheContents)
{
    DynamicArray<char> array;
    array.PushBack('a');
    // The manager prints its out-of-memory report first; keep it off the test output.
    SetPrintfConsoleCallback(DiscardConsole);
    // With one-byte elements this is 64 TiB: a valid size, so the failure comes from the
    // allocation and is bad_alloc, not length_error.
    EXPECT_THROW(array.Reserve(size_t(1) << 46), std::bad_alloc);
    SetPrintfConsoleCallback(nullptr);
    EXPECT_EQ(array.capacity(), 1u);
    EXPECT_EQ(array[0], 'a');
}
