/*
 * Checks how a command list manages its buffer: growth, exact copies, and the move from a caller's
 * array to storage of its own. Each command is marked by its field offset, so the tests can tell
 * which one ended up where.
 */
#include "engine/scripting/fields/TransferCommandList.h"

#include <gtest/gtest.h>

namespace
{
TransferCommand CommandWithOffset(int32_t offset)
{
    TransferCommand command;
    command.operand.field.offset = offset;
    return command;
}

TEST(TransferCommandList, GrowsByDoublingFromOneAndCopiesReserveExactly)
{
    TransferCommandList list;
    // Capacity after each Add: the third command outgrows 2 and gives 4, the fourth still fits,
    // the fifth gives 8.
    const uint32_t expectedCapacities[] = {1, 2, 4, 4, 8};
    for (int32_t i = 0; i < 5; ++i)
    {
        list.Add(CommandWithOffset(i));
        EXPECT_EQ(list.GetCapacity(), expectedCapacities[i]);
    }
    TransferCommandList copy;
    copy.CopyFrom(list);
    EXPECT_EQ(copy.GetCount(), 5);
    EXPECT_EQ(copy.GetCapacity(), 5u);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(copy[i].operand.field.offset, i);
}

TEST(TransferCommandList, UnownedBufferIsNeverFreedAndOutgrowingItMovesToAnOwnedOne)
{
    // A stack buffer: freeing it would be caught by the sanitizers.
    TransferCommand buffer[2];
    {
        TransferCommandList list(buffer, 2, kMemSerialization);
        EXPECT_FALSE(list.OwnsBuffer());
        list.Add(CommandWithOffset(10));
        list.Add(CommandWithOffset(11));
        EXPECT_EQ(list.begin(), buffer);
        // A third command exceeds the capacity of 2, so the first two must be carried over to the
        // new buffer.
        list.Add(CommandWithOffset(12));
        EXPECT_TRUE(list.OwnsBuffer());
        EXPECT_NE(list.begin(), buffer);
        EXPECT_EQ(list[0].operand.field.offset, 10);
        EXPECT_EQ(list[2].operand.field.offset, 12);
    }
    EXPECT_EQ(buffer[1].operand.field.offset, 11);
    TransferCommandList unowned(buffer, 2, kMemSerialization);
    unowned.Clear();
    EXPECT_EQ(unowned.GetCount(), 0);
}
} // namespace
