#include "game/lib/generic/LinkList.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/game/lib/generic/GenericTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class Item final : public System::Object
{
public:
    char name = '?';
};
using ItemList = LinkList<Item>;

Item* NewItem(char name)
{
    Item* item = Runtime::New<Item>();
    item->name = name;
    return item;
}

// The names from first to last, then "|" and the names walking back from last to first.
std::string Walk(ItemList* list)
{
    std::string forward;
    for (LinkListNode* node = list->get_First(); list->IsNode(node); node = node->next)
        forward += ItemList::ValueOf(node)->name;
    std::string backward;
    for (LinkListNode* node = list->get_Last(); list->IsNode(node); node = node->prev)
        backward += ItemList::ValueOf(node)->name;
    return forward + "|" + backward;
}

class LinkListTest : public testing::Test
{
protected:
    LinkListTest() { RegisterTestClass<Item>("Item"); }
};
} // namespace

TEST_F(LinkListTest, NodesLinkAtEitherEndAndMoveInConstantTime)
{
    ItemList* list = Runtime::New<ItemList>();
    EXPECT_FALSE(list->IsNode(list->get_First()));
    EXPECT_EQ(list->get_First(), list->get_Last());
    LinkListNode* b = list->AddFirst(NewItem('b'));
    LinkListNode* c = list->AddLast(NewItem('c'));
    EXPECT_EQ(list->get_First(), b);
    EXPECT_EQ(list->get_Last(), c);
    // Two steps from the first node reach the sentinel.
    EXPECT_FALSE(list->IsNode(b->next->next));
    LinkListNode* a = list->AddFirst(NewItem('a'));
    EXPECT_EQ(Walk(list), "abc|cba");

    list->MoveToFirst(a);
    list->MoveToLast(c);
    EXPECT_EQ(Walk(list), "abc|cba");
    list->MoveToLast(a);
    EXPECT_EQ(Walk(list), "bca|acb");
    list->MoveToFirst(c);
    EXPECT_EQ(Walk(list), "cba|abc");

    // A node of another list is unlinked from it.
    ItemList* other = Runtime::New<ItemList>();
    other->AddLast(NewItem('x'));
    other->MoveToLast(b);
    EXPECT_EQ(Walk(list), "ca|ac");
    EXPECT_EQ(Walk(other), "xb|bx");
}

TEST_F(LinkListTest, RemovedNodesGoBackToThePoolOfTheirElementType)
{
    ItemList* list = Runtime::New<ItemList>();
    LinkListNode* a = list->AddLast(NewItem('a'));
    list->AddLast(NewItem('b'));
    // The sentinel is never removed.
    list->Remove(list->get_First()->prev);
    EXPECT_EQ(Walk(list), "ab|ba");

    const int32_t freeBefore = ItemList::NodePool().GetFreeCount();
    list->Remove(a);
    EXPECT_EQ(Walk(list), "b|b");
    EXPECT_EQ(a->next, nullptr);
    EXPECT_EQ(a->value, nullptr);
    EXPECT_EQ(ItemList::NodePool().GetFreeCount(), freeBefore + 1);
    // Removing or moving it again fails on its cleared links, changing nothing.
    EXPECT_THROW(list->Remove(a), System::NullReferenceException*);
    EXPECT_THROW(list->MoveToFirst(a), System::NullReferenceException*);
    EXPECT_EQ(ItemList::NodePool().GetFreeCount(), freeBefore + 1);
    EXPECT_EQ(Walk(list), "b|b");

    // Any list of the element type may hand the node out again.
    EXPECT_EQ(Runtime::New<ItemList>()->AddFirst(NewItem('c')), a);
}
