/*
 * Checks the managed list: where its fields lie, how its array grows, and how it edits, searches,
 * enumerates and sorts. The list keeps a backing array larger than its count, so the tests tell
 * capacity from count and require index checks against the count. Changes made through the list
 * invalidate an enumerator obtained earlier, while reads leave it alone. Structs with a reference
 * inside are moved through growth and collections to show that they are stored whole.
 */
#include "platform/runtime/System/Collections/Generic/List.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/GarbageCollector.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentOutOfRangeException.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/InvalidOperationException.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <vector>

using System::Collections::Generic::List;

namespace
{
// Registered nowhere: the list's arrays take its size from the type itself.
struct UnlistedListEntry
{
    // The one-byte slot is followed by padding, so the element size has to come from sizeof and
    // not from the sum of the fields.
    uint8_t slot;
    uint32_t hp;
    uint32_t heal;
    System::String* name;

    // Memberwise comparison: name is compared by address, so two entries with equal text in
    // different string objects are not equal.
    bool operator==(const UnlistedListEntry&) const = default;
    bool Equals(const UnlistedListEntry& other) const { return *this == other; }
};

class ListTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { System::RegisterClassLibrary(); }

    static std::vector<int32_t> Contents(List<int32_t>* list)
    {
        std::vector<int32_t> out;
        for (int32_t value : *list)
            out.push_back(value);
        return out;
    }
};
} // namespace

TEST_F(ListTest, LayoutKeepsItemsSecondAndCountAfterThem)
{
    Runtime::Class* klass = Runtime::ClassOf<List<int32_t>>();
    ASSERT_NE(klass, nullptr);
    EXPECT_STREQ(klass->GetName(), "List`1");
    // Just the first three fields matter here, so the class may have more after them.
    ASSERT_GE(klass->GetFieldCount(), 3);
    EXPECT_STREQ(klass->GetField(1)->GetName(), "_items");
    EXPECT_EQ(klass->GetField(1)->GetOffset(), 16);
    EXPECT_STREQ(klass->GetField(2)->GetName(), "_size");
    EXPECT_EQ(klass->GetField(2)->GetOffset(), 24);

    auto* list = Runtime::New<List<int32_t>>();
    list->Add(7);
    list->Add(9);
    auto* raw = reinterpret_cast<char*>(list);
    // Reads the object through the reported offsets, which proves that the class description
    // matches the real C++ layout.
    EXPECT_EQ(*reinterpret_cast<System::Array**>(raw + 16), list->GetItems());
    EXPECT_EQ(*reinterpret_cast<int32_t*>(raw + 24), 2);
}

TEST_F(ListTest, EditingKeepsOrderAndGrowsByDoubling)
{
    auto* list = Runtime::New<List<int32_t>>();
    EXPECT_EQ(list->GetCapacity(), 0);
    for (int32_t i = 0; i < 5; ++i)
        list->Add(i * 10);
    // Five elements do not fit in four, so doubling has brought the capacity to 8.
    EXPECT_EQ(list->GetCapacity(), 8);
    // From 0, 10, 20, 30, 40 the inserts give -1, 0, 10, 20, 30, 40, 99, where index 6 equals the
    // count and so appends. RemoveAt(2) takes out 10 and Remove takes out 30.
    list->Insert(0, -1);
    list->Insert(6, 99);
    list->RemoveAt(2);
    EXPECT_TRUE(list->Remove(30));
    EXPECT_FALSE(list->Remove(12345));
    EXPECT_EQ(Contents(list), (std::vector<int32_t>{-1, 0, 20, 40, 99}));
    EXPECT_EQ(list->IndexOf(40), 3);
    EXPECT_EQ(list->IndexOf(41), -1);
    EXPECT_TRUE(list->Contains(99));
    auto* array = list->ToArray();
    ASSERT_EQ(array->GetLength(), 5);
    EXPECT_EQ(array->At(4), 99);
    list->Clear();
    EXPECT_EQ(list->GetCount(), 0);
    // Clear drops the elements but keeps the backing array, so refilling need not grow it again.
    EXPECT_EQ(list->GetCapacity(), 8);
}

TEST_F(ListTest, UnregisteredValueElementsSurviveGrowth)
{
    auto* list = Runtime::New<List<UnlistedListEntry>>();
    constexpr int32_t kCount = 100;
    for (int32_t i = 0; i < kCount; ++i)
    {
        list->Add({static_cast<uint8_t>(i), 1000u + i, 3u * i, System::String::NewUtf8(std::to_string(i).c_str())});
        // Collects at 0, 25, 50 and 75, between growth steps, so names that the current backing
        // array failed to keep alive could be lost.
        if (i % 25 == 0)
            Runtime::GarbageCollector::Collect();
    }
    // Inserting at the front shifts all 100 elements up and removing it shifts them back, so each
    // struct is moved twice as a whole.
    list->Insert(0, {255, 1, 2, nullptr});
    list->RemoveAt(0);
    Runtime::GarbageCollector::Collect();
    ASSERT_EQ(list->GetCount(), kCount);
    // The list held 101 elements for a moment, which still fits the 128 reached by doubling.
    EXPECT_EQ(list->GetCapacity(), 128);
    EXPECT_EQ(list->GetItems()->GetElementSize(), static_cast<int32_t>(sizeof(UnlistedListEntry)));
    for (int32_t i = 0; i < kCount; ++i)
    {
        const UnlistedListEntry entry = list->Get(i);
        EXPECT_EQ(entry.slot, static_cast<uint8_t>(i));
        EXPECT_EQ(entry.hp, 1000u + i);
        EXPECT_EQ(entry.heal, 3u * i);
        EXPECT_EQ(System::String::ToUtf8(entry.name), std::to_string(i));
    }
}

TEST_F(ListTest, ReferenceElementsCompareByEquals)
{
    auto* list = Runtime::New<List<System::String*>>();
    list->Add(System::String::NewUtf8("a"));
    list->Add(nullptr);
    list->Add(System::String::NewUtf8("b"));
    // A new string object with the text "b" is found at 2, so the search compares content, and it
    // has to step over the null at index 1 on the way.
    EXPECT_EQ(list->IndexOf(System::String::NewUtf8("b")), 2);
    EXPECT_EQ(list->IndexOf(nullptr), 1);
}

TEST_F(ListTest, IndexOutsideTheCountRaises)
{
    auto* list = Runtime::New<List<int32_t>>(8);
    list->Add(1);
    // Capacity is 8, so index 1 exists in the backing array; the check has to use the count, which
    // is 1.
    EXPECT_THROW((*list)[1], System::ArgumentOutOfRangeException*);
    EXPECT_THROW((*list)[-1], System::ArgumentOutOfRangeException*);
    EXPECT_THROW(list->RemoveAt(1), System::ArgumentOutOfRangeException*);
    EXPECT_THROW(list->Insert(2, 0), System::ArgumentOutOfRangeException*);
    EXPECT_THROW(Runtime::New<List<int32_t>>(-1), System::ArgumentOutOfRangeException*);
    // An index equal to the count is valid for Insert, though not for reading or RemoveAt, and
    // appends the element.
    list->Insert(1, 5);
    EXPECT_EQ((*list)[1], 5);
}

TEST_F(ListTest, ChangeDuringEnumerationRaises)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(List<int32_t>*);
    };
    // Set and Sort leave the count unchanged, so comparing counts would not be enough to detect
    // them.
    const Case cases[] = {
        {"Add", [](List<int32_t>* l) { l->Add(4); }},
        {"Set", [](List<int32_t>* l) { l->Set(0, 4); }},
        {"RemoveAt", [](List<int32_t>* l) { l->RemoveAt(0); }},
        {"Clear", [](List<int32_t>* l) { l->Clear(); }},
        {"Sort", [](List<int32_t>* l) { l->Sort(); }},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        // Each case gets its own list, so one change cannot influence the next.
        auto* list = Runtime::New<List<int32_t>>();
        list->Add(1);
        list->Add(2);
        auto enumerator = list->GetEnumerator();
        ASSERT_TRUE(enumerator.MoveNext());
        entry.change(list);
        try
        {
            enumerator.MoveNext();
            ADD_FAILURE() << "no exception";
        }
        catch (System::InvalidOperationException* e)
        {
            EXPECT_EQ(System::String::ToUtf8(e->GetMessage()),
                      "Collection was modified; enumeration operation may not execute.");
        }
    }
    // Reading through the indexer does not invalidate.
    auto* list = Runtime::New<List<int32_t>>();
    list->Add(1);
    auto enumerator = list->GetEnumerator();
    EXPECT_EQ((*list)[0], 1);
    EXPECT_TRUE(enumerator.MoveNext());
    // Running past the last element answers false and raises nothing.
    EXPECT_FALSE(enumerator.MoveNext());
}

TEST_F(ListTest, SortFollowsTheComparison)
{
    // Past 16 elements the partitioning path runs; keys compare by hundreds only.
    auto* list = Runtime::New<List<int32_t>>();
    const int32_t keys[] = {3, 1, 2, 1, 3, 2, 1, 0, 2, 3, 1, 0, 2, 1, 3, 0, 2, 1, 0, 3};
    // The hundreds carry the key and the rest the original position, so all values differ:
    // position 4 has key 3 and becomes 304.
    for (int32_t i = 0; i < 20; ++i)
        list->Add(keys[i] * 100 + i);
    list->Sort([](int32_t a, int32_t b) { return a / 100 - b / 100; });
    // -1 / 100 truncates to 0, the smallest key, so the first element passes the comparison.
    int32_t previous = -1;
    for (int32_t value : *list)
    {
        // Elements with equal hundreds may come in any order; the test does not ask the sort to be
        // stable.
        EXPECT_LE(previous / 100, value / 100);
        previous = value;
    }
    auto* small = Runtime::New<List<int32_t>>();
    for (int32_t v : {5, 3, 9, 1, 7})
        small->Add(v);
    // Swapping the operands sorts downwards, and five elements stay below the size at which
    // partitioning starts.
    small->Sort([](int32_t a, int32_t b) { return b - a; });
    EXPECT_EQ(Contents(small), (std::vector<int32_t>{9, 7, 5, 3, 1}));
}
