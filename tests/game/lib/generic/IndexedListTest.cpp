/*
 * Checks IndexedList, whose items store their own place, so that removal and membership tests go
 * straight to that place instead of searching. The list writes the place through SetIndex, and the
 * tests read it back from Slot's index field. Removal fills the gap with the last item, so the
 * order of the list is not kept.
 */
#include "game/lib/generic/IndexedList.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/game/lib/generic/GenericTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class Slot final : public System::Object, public IIndexedItem
{
public:
    int32_t GetIndex() override { return index; }
    void SetIndex(int32_t value) override { index = value; }

    // -1 means the slot is in no list; Remove and Clear put this value back.
    int32_t index = -1;
    int32_t weight = 0;
    char name = '?';
};
using SlotList = IndexedList<Slot>;

// One delegate class carries both Visit and Fold, although their signatures differ.
class SlotCall final : public System::MulticastDelegate
{
};

std::string s_Visited;
void Visit(Slot* slot)
{
    s_Visited += slot->name;
}
// total * 10 + weight: the order of the fold shows in the digits.
int32_t Fold(Slot* slot, int32_t total)
{
    return total * 10 + slot->weight;
}

Slot* NewSlot(char name, int32_t weight = 0)
{
    Slot* slot = Runtime::New<Slot>();
    slot->name = name;
    slot->weight = weight;
    return slot;
}

std::string Names(SlotList* list)
{
    std::string names;
    for (int32_t i = 0; i < list->get_Count(); ++i)
        names += list->Get(i)->name;
    return names;
}

class IndexedListTest : public testing::Test
{
protected:
    // Runs before each test, which is harmless because RegisterTestClass skips a class that is
    // already registered.
    IndexedListTest()
    {
        RegisterTestClass<Slot>("Slot");
        RegisterTestClass<SlotCall, System::MulticastDelegate>("SlotCall");
    }
};
} // namespace

TEST_F(IndexedListTest, ItemsKnowTheirPlaceAndRemovalMovesTheLastIntoTheGap)
{
    // Room for 2 items, growing by 3: the third Add takes the capacity from 2 to 5.
    auto* list = Runtime::New<SlotList>(2, 3);
    Slot* a = NewSlot('a', 1);
    Slot* b = NewSlot('b', 2);
    Slot* c = NewSlot('c', 3);
    list->Add(a);
    list->Add(b);
    EXPECT_EQ(list->GetCapacity(), 2);
    list->Add(c);
    EXPECT_EQ(list->GetCapacity(), 5);
    EXPECT_EQ(Names(list), "abc");
    EXPECT_EQ(c->index, 2);

    s_Visited.clear();
    list->ForEach(System::Delegate::Of<&Visit>(Runtime::ClassOf<SlotCall>(), nullptr));
    EXPECT_EQ(s_Visited, "abc");
    // Starting from 0, the weights 1, 2 and 3 give 1, then 12, then 123, which proves the list
    // order.
    EXPECT_EQ(list->Sum(System::Delegate::Of<&Fold>(Runtime::ClassOf<SlotCall>(), nullptr)), 123);

    list->Remove(a);
    EXPECT_EQ(Names(list), "cb");
    EXPECT_EQ(c->index, 0);
    EXPECT_EQ(a->index, -1);
    EXPECT_FALSE(list->Contains(a));
    EXPECT_TRUE(list->Contains(c));
    // Not in the list, or in another place of it: ignored.
    list->Remove(a);
    Slot* stranger = NewSlot('s');
    // Index 1 is the place of b, so the list must compare the item stored there and not trust the
    // index alone.
    stranger->index = 1;
    list->Remove(stranger);
    EXPECT_FALSE(list->Contains(stranger));
    EXPECT_EQ(Names(list), "cb");
    // Removing the last item moves nothing.
    list->Remove(b);
    EXPECT_EQ(Names(list), "c");
    EXPECT_EQ(list->Get(-1), nullptr);
    EXPECT_EQ(list->Get(1), nullptr);

    list->Clear();
    EXPECT_EQ(list->get_Count(), 0);
    // Clear resets the items as well as the count; a stale index would make c appear to be still
    // listed.
    EXPECT_EQ(c->index, -1);
}

TEST_F(IndexedListTest, BadItemsFailAsTheClassLibraryDoes)
{
    auto* list = Runtime::New<SlotList>(1, 1);
    list->Add(NewSlot('a'));
    // An item of a longer list: its index is past this array.
    Slot* far = NewSlot('f');
    far->index = 7;
    EXPECT_THROW(list->Remove(far), System::IndexOutOfRangeException*);
    EXPECT_THROW(list->Contains(far), System::IndexOutOfRangeException*);
    EXPECT_THROW(list->Add(nullptr), System::NullReferenceException*);
    EXPECT_EQ(list->get_Count(), 1);
    // The array was full, so Add(nullptr) had already grown it from 1 to 2 before it failed on the
    // null item. The count stays at 1.
    EXPECT_EQ(list->GetCapacity(), 2);
}
