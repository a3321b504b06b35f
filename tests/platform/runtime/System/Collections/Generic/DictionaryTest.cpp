/*
 * Checks the managed dictionary by its visible behaviour and by the names and order of its fields.
 * Entries sit in slots, and enumeration walks the slots, so the order of keys reveals which slot
 * each insertion took, whether it was a fresh one or one freed by a removal. The table-driven test
 * replays additions and removals and compares that order and the bucket count. The other tests
 * cover string keys, misses, null keys, changes during enumeration and keys that share a bucket.
 */
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/ArgumentNullException.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Collections/Generic/KeyNotFoundException.h"
#include "platform/runtime/System/InvalidOperationException.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using System::Collections::Generic::Dictionary;

namespace
{
class DictionaryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { System::RegisterClassLibrary(); }
};

// Answers the keys in slot order, which equals insertion order as long as nothing has been
// removed.
std::vector<int32_t> Keys(Dictionary<int32_t, int32_t>* d)
{
    std::vector<int32_t> out;
    for (const auto& pair : *d)
        out.push_back(pair.key);
    return out;
}
} // namespace

TEST_F(DictionaryTest, LayoutFollowsTheClassLibrary)
{
    Runtime::Class* klass = Runtime::ClassOf<Dictionary<int32_t, System::String*>>();
    ASSERT_NE(klass, nullptr);
    EXPECT_STREQ(klass->GetName(), "Dictionary`2");
    // Compared by position, so swapping two fields fails just as renaming one does.
    const char* names[] = {"buckets", "entries", "count", "version", "freeList", "freeCount", "comparer"};
    ASSERT_EQ(klass->GetFieldCount(), 7);
    for (int32_t i = 0; i < 7; ++i)
        EXPECT_STREQ(klass->GetField(i)->GetName(), names[i]);
    Runtime::Class* entry = Runtime::ClassOf<Dictionary<int32_t, System::String*>::Entry>();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->IsValueType());
    EXPECT_EQ(entry->GetFieldCount(), 4);
}

// Removed slots go on a LIFO free list that the next insertions take first; int keys hash to
// themselves. Expected orders computed by hand from that rule.
TEST_F(DictionaryTest, IterationOrderAfterRemovalsAndReinsertions)
{
    struct Step
    {
        char op; // 'a' add, 'r' remove
        int32_t key;
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        std::vector<int32_t> order;
        // Bucket count expected after the last step; it grows from 3 to 7 to 17 as the slots run
        // out.
        int32_t buckets;
    };
    // In "last freed first", keys 1, 2, 3 fill slots 0, 1, 2. Removing 1 and then 3 puts slot 2 at
    // the head of the free list, so 5 goes there and 6 into slot 0, giving 6, 2, 5. Adding 7 next
    // finds no free slot and grows the table to 7 buckets.
    const Case cases[] = {
        {"insertion order", {{'a', 5}, {'a', 1}, {'a', 9}}, {5, 1, 9}, 3},
        {"slot reused", {{'a', 1}, {'a', 2}, {'a', 3}, {'r', 2}, {'a', 4}}, {1, 4, 3}, 3},
        {"last freed first", {{'a', 1}, {'a', 2}, {'a', 3}, {'r', 1}, {'r', 3}, {'a', 5}, {'a', 6}}, {6, 2, 5}, 3},
        {"free list before growth",
         {{'a', 1}, {'a', 2}, {'a', 3}, {'r', 1}, {'r', 3}, {'a', 5}, {'a', 6}, {'a', 7}},
         {6, 2, 5, 7},
         7},
        {"remove then re-add same key", {{'a', 1}, {'a', 2}, {'r', 1}, {'a', 1}}, {1, 2}, 3},
        {"growth keeps order",
         {{'a', 10}, {'a', 20}, {'a', 30}, {'a', 40}, {'a', 50}, {'a', 60}, {'a', 70}, {'a', 80}, {'r', 40}, {'a', 90}},
         {10, 20, 30, 90, 50, 60, 70, 80},
         17},
        {"all removed", {{'a', 1}, {'a', 2}, {'r', 2}, {'r', 1}, {'a', 3}, {'a', 4}, {'a', 5}}, {3, 4, 5}, 3},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        auto* d = Runtime::New<Dictionary<int32_t, int32_t>>();
        for (const Step& step : entry.steps)
        {
            // The value is twice the key, so the lookups at the end notice an entry whose key and
            // value were parted by reuse or growth.
            if (step.op == 'a')
                d->Add(step.key, step.key * 2);
            else
                EXPECT_TRUE(d->Remove(step.key));
        }
        EXPECT_EQ(Keys(d), entry.order);
        EXPECT_EQ(d->GetCount(), static_cast<int32_t>(entry.order.size()));
        EXPECT_EQ(d->GetBucketCount(), entry.buckets);
        for (int32_t key : entry.order)
            EXPECT_EQ(d->Get(key), key * 2);
    }
}

TEST_F(DictionaryTest, StringKeysAreOrdinalAndLookupsReportMisses)
{
    auto* d = Runtime::New<Dictionary<System::String*, int32_t>>();
    d->Add(System::String::NewUtf8("alpha"), 1);
    d->Add(System::String::NewUtf8("Alpha"), 2);
    // A new string object with the same text finds the existing entry, so Set overwrites 1 with 3
    // and the count stays at 2.
    d->Set(System::String::NewUtf8("alpha"), 3);
    EXPECT_EQ(d->GetCount(), 2);
    EXPECT_EQ(d->Get(System::String::NewUtf8("alpha")), 3);
    // Starts at -1 so that the miss below visibly writes 0, the default value, into the output.
    int32_t value = -1;
    EXPECT_FALSE(d->TryGetValue(System::String::NewUtf8("ALPHA"), value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(d->TryGetValue(System::String::NewUtf8("Alpha"), value));
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(d->ContainsKey(System::String::NewUtf8("Alpha")));
    EXPECT_TRUE(d->ContainsValue(3));
    // Get raises on a missing key where TryGetValue answers false, and Add refuses a key that is
    // already there where Set replaces its value.
    EXPECT_THROW(d->Get(System::String::NewUtf8("beta")), System::Collections::Generic::KeyNotFoundException*);
    EXPECT_THROW(d->Add(System::String::NewUtf8("alpha"), 9), System::ArgumentException*);
    EXPECT_THROW(d->Add(nullptr, 1), System::ArgumentNullException*);
    EXPECT_THROW(d->ContainsKey(nullptr), System::ArgumentNullException*);
    EXPECT_THROW(d->Remove(nullptr), System::ArgumentNullException*);
    auto* keys = d->GetKeys();
    ASSERT_EQ(keys->GetLength(), 2);
    // Keys and values come out in the same slot order: index 0 is "alpha" and index 1 is "Alpha"
    // with value 2.
    EXPECT_EQ(System::String::ToUtf8(keys->At(0)), "alpha");
    EXPECT_EQ(d->GetValues()->At(1), 2);
}

TEST_F(DictionaryTest, ChangeDuringEnumerationRaisesAndClearResets)
{
    auto* d = Runtime::New<Dictionary<int32_t, int32_t>>();
    d->Add(1, 1);
    d->Add(2, 2);
    auto enumerator = d->GetEnumerator();
    ASSERT_TRUE(enumerator.MoveNext());
    // Replacing the value of an existing key leaves the count alone but still invalidates the
    // running enumerator.
    d->Set(1, 5);
    EXPECT_THROW(enumerator.MoveNext(), System::InvalidOperationException*);
    d->Clear();
    EXPECT_EQ(d->GetCount(), 0);
    // The cleared dictionary stays usable and shows no trace of the old entries.
    d->Add(7, 7);
    EXPECT_EQ(Keys(d), (std::vector<int32_t>{7}));
}

TEST_F(DictionaryTest, CollidingKeysChainInTheirBucket)
{
    // 3, 10 and 17 share a bucket of 7 buckets; removing the middle of the chain keeps the rest.
    auto* d = Runtime::New<Dictionary<int32_t, int32_t>>(7);
    EXPECT_EQ(d->GetBucketCount(), 7);
    // Keys 3, 10 and 17 all leave remainder 3 when divided by 7, while 4 falls into a bucket of
    // its own.
    for (int32_t key : {3, 10, 17, 4})
        d->Add(key, key);
    EXPECT_TRUE(d->Remove(10));
    // The key is gone after the first removal, so a second one reports false instead of raising.
    EXPECT_FALSE(d->Remove(10));
    EXPECT_TRUE(d->ContainsKey(3));
    EXPECT_TRUE(d->ContainsKey(17));
    // 24 % 7 is 3 as well, so the key joins the same chain. It takes slot 1, freed by 10, and is
    // therefore enumerated between 3 and 17.
    d->Add(24, 24);
    EXPECT_EQ(Keys(d), (std::vector<int32_t>{3, 24, 17, 4}));
}
