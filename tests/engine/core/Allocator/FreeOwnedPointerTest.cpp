/*
 * Allocates a block under each of two labels and frees it through the function that belongs to the
 * label, watching that label's allocator return to its earlier total.
 */
#include "engine/core/Allocator/FreeOwnedPointer.h"

#include "engine/core/Allocator/BaseAllocator.h"
#include "engine/core/Allocator/MemoryManager.h"

#include <gtest/gtest.h>

TEST(FreeOwnedPointer, FreesUnderItsLabelAndClearsTheSlot)
{
    const struct
    {
        MemLabel label;
        void (*free)(void**);
    } cases[] = {{kMemTempAlloc, FreeOwnedPointer}, {kMemUtility, FreeOwnedUtilityPointer}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        BaseAllocator* allocator = GetMemoryManager().GetAllocator(c.label);
        // The memory manager is shared by the whole program, so the test compares with this
        // starting value, not with zero.
        const size_t before = allocator->GetAllocatedMemorySize();
        void* slot = AllocateMemory(256, 16, c.label);
        ASSERT_NE(slot, nullptr);
        EXPECT_GT(allocator->GetAllocatedMemorySize(), before);

        c.free(&slot);
        EXPECT_EQ(slot, nullptr);
        EXPECT_EQ(allocator->GetAllocatedMemorySize(), before);
        // A slot already cleared and a null slot pointer must both do nothing.
        c.free(&slot);
        c.free(nullptr);
        EXPECT_EQ(allocator->GetAllocatedMemorySize(), before);
    }
}
