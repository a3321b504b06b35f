/*
 * Exercises Queue<int32_t> as a ring buffer whose capacity and element order can be observed
 * separately. One test takes a single queue through filling, wrapping, growing, trimming and
 * clearing, so its expectations depend on the operations before them. The others compare the
 * class's reported name and field list, and check that an empty queue raises and that a change
 * ends a running enumeration.
 */
#include "platform/runtime/System/Collections/Generic/Queue.h"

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

using System::Collections::Generic::Queue;

namespace
{
class QueueTest : public CollectionTest
{
};
} // namespace

TEST_F(QueueTest, LayoutFollowsTheClassLibrary)
{
    EXPECT_STREQ(Runtime::ClassOf<Queue<int32_t>>()->GetName(), "Queue`1");
    ExpectFields(Runtime::ClassOf<Queue<int32_t>>(), {"_array", "_head", "_tail", "_size", "_version"});
}

TEST_F(QueueTest, WrapsAroundAndGrowsByDoublingWithMinimumFour)
{
    auto* queue = Runtime::New<Queue<int32_t>>();
    EXPECT_EQ(queue->GetCapacity(), 0);
    queue->Enqueue(1);
    EXPECT_EQ(queue->GetCapacity(), 4);
    for (int32_t v : {2, 3, 4})
        queue->Enqueue(v);
    EXPECT_EQ(queue->Dequeue(), 1);
    EXPECT_EQ(queue->Dequeue(), 2);
    queue->Enqueue(5);
    queue->Enqueue(6); // wraps around the ring
    EXPECT_EQ(queue->GetCapacity(), 4);
    EXPECT_EQ(Contents(queue), (std::vector<int32_t>{3, 4, 5, 6}));
    // All four slots are taken and the oldest element is not in the first one, so growth has to
    // unroll the ring: 3, 4, 5, 6 must come out in that order before 7.
    queue->Enqueue(7); // grows from a wrapped ring
    EXPECT_EQ(queue->GetCapacity(), 8);
    EXPECT_EQ(Contents(queue), (std::vector<int32_t>{3, 4, 5, 6, 7}));
    EXPECT_EQ(queue->Peek(), 3);
    EXPECT_TRUE(queue->Contains(6));
    EXPECT_FALSE(queue->Contains(1));
    auto* array = queue->ToArray();
    ASSERT_EQ(array->GetLength(), 5);
    EXPECT_EQ(array->At(4), 7);
    queue->TrimExcess();
    EXPECT_EQ(queue->GetCapacity(), 5);
    EXPECT_EQ(Contents(queue), (std::vector<int32_t>{3, 4, 5, 6, 7}));
    // The trimmed capacity of 5 is full, so doubling gives 10; the minimum of four plays no part
    // here.
    queue->Enqueue(8);
    EXPECT_EQ(queue->GetCapacity(), 10);
    queue->Clear();
    EXPECT_EQ(queue->GetCount(), 0);
}

TEST_F(QueueTest, EmptyQueueRaisesAndChangesInvalidateEnumeration)
{
    auto* queue = Runtime::New<Queue<int32_t>>();
    try
    {
        queue->Dequeue();
        FAIL();
    }
    catch (System::InvalidOperationException* e)
    {
        EXPECT_EQ(Message(e), "Queue empty.");
    }
    EXPECT_THROW(queue->Peek(), System::InvalidOperationException*);
    queue->Enqueue(1);
    queue->Enqueue(2);
    auto enumerator = queue->GetEnumerator();
    EXPECT_TRUE(enumerator.MoveNext());
    // Reads must leave the enumerator valid, while the later Dequeue must not.
    queue->Peek();
    queue->Contains(2);
    EXPECT_TRUE(enumerator.MoveNext());
    queue->Dequeue();
    EXPECT_THROW(enumerator.MoveNext(), System::InvalidOperationException*);
}
