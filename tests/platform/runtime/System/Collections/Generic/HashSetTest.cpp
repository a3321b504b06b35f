/*
 * Checks the managed hash set: its field layout, the slots it hands out, equality of its elements
 * and the life of its enumerators. Enumeration follows slot order, so the contents listed after
 * removals show which slot each new element received. Add and Remove answer whether they changed
 * the set, and a call that changes nothing leaves a running enumerator valid. Contents, Message
 * and ExpectFields come from the shared fixture.
 */
#include "platform/runtime/System/Collections/Generic/HashSet.h"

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

using System::Collections::Generic::HashSet;

namespace
{
class HashSetTest : public CollectionTest
{
};
} // namespace

TEST_F(HashSetTest, LayoutFollowsTheClassLibrary)
{
    EXPECT_STREQ(Runtime::ClassOf<HashSet<int32_t>>()->GetName(), "HashSet`1");
    // The names must match in number and order, since ExpectFields compares them by index.
    ExpectFields(Runtime::ClassOf<HashSet<int32_t>>(),
                 {"m_buckets", "m_slots", "m_count", "m_lastIndex", "m_freeList", "m_comparer", "m_version"});
    ExpectFields(Runtime::ClassOf<HashSet<int32_t>::Slot>(), {"hashCode", "next", "value"});
}

TEST_F(HashSetTest, ReusesFreedSlotsInOrderAndGrowsByPrimes)
{
    auto* set = Runtime::New<HashSet<int32_t>>();
    // Lookup and removal also have to work on a set that has never held an element.
    EXPECT_FALSE(set->Contains(1));
    EXPECT_FALSE(set->Remove(1));
    for (int32_t v : {10, 20, 30})
        EXPECT_TRUE(set->Add(v));
    EXPECT_FALSE(set->Add(20));
    EXPECT_EQ(set->GetBucketCount(), 3);
    // The three slots are full, so the fourth element grows the set to 7 buckets.
    EXPECT_TRUE(set->Add(40));
    EXPECT_EQ(set->GetBucketCount(), 7);
    EXPECT_TRUE(set->Remove(20));
    EXPECT_TRUE(set->Remove(10));
    set->Add(50); // takes slot of 10 (freed last)
    set->Add(60); // then slot of 20
    // No freed slot is left, so 70 goes behind 40.
    set->Add(70);
    EXPECT_EQ(Contents(set), (std::vector<int32_t>{50, 60, 30, 40, 70}));
    EXPECT_EQ(set->GetCount(), 5);
    for (int32_t v : {50, 60, 30, 40, 70})
        EXPECT_TRUE(set->Contains(v)) << v;
    EXPECT_FALSE(set->Contains(10));

    // Emptying the set resets the slot order.
    for (int32_t v : {50, 60, 30, 40, 70})
        set->Remove(v);
    // The last removal freed the slot of 70 and the one before it that of 40. Plain reuse would
    // put 1 behind 2 and enumerate 2, 1; the expected 1, 2 shows that the order started afresh.
    set->Add(1);
    set->Add(2);
    EXPECT_EQ(Contents(set), (std::vector<int32_t>{1, 2}));
    set->Clear();
    EXPECT_EQ(set->GetCount(), 0);
    EXPECT_TRUE(Contents(set).empty());
}

TEST_F(HashSetTest, StringsUseValueEqualityAndNullIsAnElement)
{
    auto* set = Runtime::New<HashSet<System::String*>>();
    EXPECT_TRUE(set->Add(System::String::NewUtf8("a")));
    EXPECT_FALSE(set->Add(System::String::NewUtf8("a")));
    // Null is an ordinary element here, held at most once, whereas Dictionary refuses it as a key.
    EXPECT_TRUE(set->Add(nullptr));
    EXPECT_FALSE(set->Add(nullptr));
    EXPECT_TRUE(set->Contains(nullptr));
    EXPECT_TRUE(set->Remove(System::String::NewUtf8("a")));
    EXPECT_EQ(set->GetCount(), 1);
    for (int32_t i = 0; i < 100; ++i)
        set->Add(System::String::NewUtf8(std::to_string(i).c_str()));
    // "a" was removed, so the count is the null element plus the strings "0" to "99".
    EXPECT_EQ(set->GetCount(), 101);
    EXPECT_TRUE(set->Contains(System::String::NewUtf8("99")));
    EXPECT_EQ(set->ToArray()->GetLength(), 101);
}

TEST_F(HashSetTest, ChangesInvalidateEnumerationButReadsDoNot)
{
    auto* set = Runtime::New<HashSet<int32_t>>();
    set->Add(1);
    set->Add(2);
    auto enumerator = set->GetEnumerator();
    EXPECT_TRUE(enumerator.MoveNext());
    set->Contains(1);
    set->Add(1); // already there: no change
    set->Remove(3);
    EXPECT_TRUE(enumerator.MoveNext());
    // Element 1 has already been passed, yet removing it still invalidates the enumerator.
    set->Remove(1);
    try
    {
        enumerator.MoveNext();
        // Fails the test if MoveNext returns, whether with true or false.
        FAIL();
    }
    catch (System::InvalidOperationException* e)
    {
        EXPECT_EQ(Message(e), "Collection was modified; enumeration operation may not execute.");
    }
}
