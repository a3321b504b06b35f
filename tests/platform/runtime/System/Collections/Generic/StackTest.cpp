/*
 * Drives Stack<int32_t> through growth, reading in pop order, and enumeration. The class metadata
 * is compared with the expected name and fields; then one stack is filled with five values and
 * partly popped before it is cleared; last, an empty stack must raise on Pop and Peek. An
 * enumerator has to survive reads but fail on its next MoveNext after a Pop.
 */
#include "platform/runtime/System/Collections/Generic/Stack.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/InvalidOperationException.h"
#include "platform/runtime/System/String.h"

#include "tests/platform/runtime/System/Collections/Generic/CollectionTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using System::Collections::Generic::Stack;

namespace
{
class StackTest : public CollectionTest
{
};
} // namespace

TEST_F(StackTest, LayoutFollowsTheClassLibrary)
{
    EXPECT_STREQ(Runtime::ClassOf<Stack<int32_t>>()->GetName(), "Stack`1");
    ExpectFields(Runtime::ClassOf<Stack<int32_t>>(), {"_array", "_size", "_version"});
}

TEST_F(StackTest, PopsInReverseAndDoubles)
{
    auto* stack = Runtime::New<Stack<int32_t>>();
    EXPECT_EQ(stack->GetCapacity(), 0);
    // Five values do not fit in four slots, so a count of 5 ends with a capacity of 8.
    for (int32_t v : {1, 2, 3, 4, 5})
        stack->Push(v);
    EXPECT_EQ(stack->GetCapacity(), 8);
    EXPECT_EQ(Contents(stack), (std::vector<int32_t>{5, 4, 3, 2, 1}));
    // The copy runs from the top down, so index 0 holds the value pushed last.
    EXPECT_EQ(stack->ToArray()->At(0), 5);
    EXPECT_EQ(stack->Peek(), 5);
    EXPECT_EQ(stack->Pop(), 5);
    EXPECT_EQ(stack->Pop(), 4);
    EXPECT_TRUE(stack->Contains(1));
    EXPECT_FALSE(stack->Contains(5));
    stack->Clear();
    EXPECT_EQ(stack->GetCount(), 0);
}

TEST_F(StackTest, EmptyStackRaisesAndChangesInvalidateEnumeration)
{
    auto* stack = Runtime::New<Stack<int32_t>>();
    try
    {
        stack->Pop();
        FAIL();
    }
    catch (System::InvalidOperationException* e)
    {
        EXPECT_EQ(Message(e), "Stack empty.");
    }
    EXPECT_THROW(stack->Peek(), System::InvalidOperationException*);
    stack->Push(1);
    stack->Push(2);
    auto enumerator = stack->GetEnumerator();
    EXPECT_TRUE(enumerator.MoveNext());
    stack->Peek();
    stack->Contains(1);
    EXPECT_TRUE(enumerator.MoveNext());
    stack->Pop();
    EXPECT_THROW(enumerator.MoveNext(), System::InvalidOperationException*);
}
