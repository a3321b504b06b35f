/*
 * Checks the classes that join non-generic and generic collections. ListAdapter shows a
 * class-library list or an array as a non-generic IList; CollectionBridge offers both kinds of
 * interface over whatever it wraps, and ListBridge adds typed index operations. The tests call
 * through one interface and then look through the other, or at the wrapped list, to see that both
 * reach the same items. Which operations work depends on what is wrapped: over a generic
 * collection the non-generic index operations raise an exception.
 */
#include "game/lib/json/CollectionBridge.h"
#include "game/lib/json/CollectionSupport.h"
#include "game/lib/json/ListBridge.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Nullable.h"
#include "platform/runtime/System/String.h"
#include "tests/game/lib/json/JsonTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Json::CollectionBridge;
using Json::ListAdapter;
using Json::ListBridge;
using JsonTest::Outcome;
using JsonTest::Str;
using JsonTest::Utf8;
using System::Collections::IList;
using System::Collections::Generic::List;

// A non-generic list of integers (the class library's List<int> seen through its adapter).
ListAdapter* IntegerList(std::initializer_list<int32_t> values)
{
    auto* list = Runtime::New<List<int32_t>>();
    for (int32_t value : values)
        list->Add(value);
    // The item class is passed separately, since the adapter's own interface deals in plain
    // objects.
    return Runtime::New<ListAdapter>(list, Runtime::ClassOf<int32_t>());
}

// A non-generic list that forwards to another and records the calls that change it.
class SpyList final : public IList
{
public:
    // The inner list is borrowed, so it must outlive the spy.
    explicit SpyList(IList* inner) : m_Inner(inner) {}
    // Add and Remove leave an entry here; the other calls are forwarded without one.
    std::vector<std::string> calls;

    System::Collections::IEnumerator* GetEnumerator() override { return m_Inner->GetEnumerator(); }
    int32_t get_Count() override { return m_Inner->get_Count(); }
    void CopyTo(System::Array* array, int32_t index) override { m_Inner->CopyTo(array, index); }
    bool get_IsSynchronized() override { return false; }
    System::Object* get_SyncRoot() override { return nullptr; }
    int32_t Add(System::Object* value) override
    {
        // Recorded before forwarding, so the entry is there even if the inner list raises.
        calls.push_back("Add");
        return m_Inner->Add(value);
    }
    void Clear() override { m_Inner->Clear(); }
    bool Contains(System::Object* value) override { return m_Inner->Contains(value); }
    int32_t IndexOf(System::Object* value) override { return m_Inner->IndexOf(value); }
    void Insert(int32_t index, System::Object* value) override { m_Inner->Insert(index, value); }
    void Remove(System::Object* value) override
    {
        calls.push_back("Remove");
        m_Inner->Remove(value);
    }
    void RemoveAt(int32_t index) override { m_Inner->RemoveAt(index); }
    System::Object* get_Item(int32_t index) override { return m_Inner->get_Item(index); }
    void set_Item(int32_t index, System::Object* value) override { m_Inner->set_Item(index, value); }
    bool get_IsReadOnly() override { return false; }
    bool get_IsFixedSize() override { return false; }

private:
    IList* m_Inner;
};

// Collects the items through the enumerator, so a comparison checks both content and order as a
// caller's loop would meet them.
std::vector<int32_t> Walk(System::Collections::Generic::IEnumerable<int32_t>* items)
{
    std::vector<int32_t> seen;
    auto* walk = items->GetEnumerator();
    while (walk->MoveNext())
        seen.push_back(walk->GetCurrent());
    return seen;
}

TEST(CollectionBridgeTest, NonGenericListOfIntegers)
{
    ListAdapter* numbers = IntegerList({4, 5});
    SpyList spy(numbers);
    // The cast selects the constructor for a non-generic list. The spy is on the stack and must
    // live as long as the bridge is used.
    auto* bridge = Runtime::New<CollectionBridge<int32_t>>(static_cast<IList*>(&spy));
    // Two views of one bridge: the untyped one takes objects and has to check their type, the
    // typed one takes integers.
    IList* untyped = bridge;
    System::Collections::Generic::ICollection<int32_t>* typed = bridge;

    EXPECT_EQ(typed->get_Count(), 2);
    EXPECT_TRUE(typed->Contains(5));
    EXPECT_FALSE(typed->Contains(6));
    // A text is refused before it reaches the list; the index of a new item is count - 1.
    EXPECT_EQ(Outcome([&] { untyped->Add(Str("seven")); }), "ArgumentException");
    // Had the type check been left to the wrapped list, the spy would hold an Add here.
    EXPECT_TRUE(spy.calls.empty());
    // The list had two items and now has three, so the new one is at index 2.
    EXPECT_EQ(untyped->Add(Runtime::Box(int32_t{6})), 2);
    EXPECT_EQ(untyped->IndexOf(Runtime::Box(int32_t{6})), 2);
    EXPECT_EQ(untyped->IndexOf(Str("6")), -1);
    // Values of another type: false and nothing done.
    EXPECT_FALSE(untyped->Contains(Str("4")));
    // Unlike Add, Remove does not raise for a value of the wrong type; the log after it still
    // holds the one Add.
    untyped->Remove(Str("4"));
    EXPECT_EQ(spy.calls, std::vector<std::string>{"Add"});
    // An absent item is answered false without the list's removal.
    EXPECT_FALSE(typed->Remove(9));
    // The wrapped Remove returns nothing, so the bridge has to find out for itself whether the
    // item is present before it can answer true or false.
    EXPECT_EQ(spy.calls.size(), 1u);
    EXPECT_TRUE(typed->Remove(4));
    EXPECT_EQ(spy.calls.back(), "Remove");
    // 4 and 5 were there, 6 was added and 4 removed.
    EXPECT_EQ(Walk(typed), (std::vector<int32_t>{5, 6}));

    untyped->Insert(0, Runtime::Box(int32_t{1}));
    EXPECT_EQ(Runtime::Unbox<int32_t>(untyped->get_Item(0)), 1);
    EXPECT_EQ(Outcome([&] { untyped->set_Item(0, Str("x")); }), "ArgumentException");
    // Three items (1, 5, 6) copied from index 1 fill slots 1 to 3 of the four.
    auto* copy = System::ArrayOf<int32_t>::New(4);
    untyped->CopyTo(copy, 1);
    EXPECT_EQ(copy->Data()[1], 1);
    EXPECT_EQ(copy->Data()[3], 6);
    // The array is long enough for the three items, so it is the element type that fails.
    EXPECT_EQ(Outcome([&] { untyped->CopyTo(System::ArrayOf<System::String*>::New(3), 0); }), "InvalidCastException");
    EXPECT_EQ(bridge->Wrapped(), nullptr); // the spy is no managed object
}

TEST(CollectionBridgeTest, ItemsThatAreNoTFailWhenReached)
{
    auto* objects = Runtime::New<ListAdapter>(Runtime::New<List<System::Object*>>(), Runtime::ClassOf<System::Object>());
    // One item that fits the bridge's type and one that does not. Making the bridge does not look
    // at the items.
    objects->Add(Runtime::Box(int32_t{1}));
    objects->Add(Str("two"));
    auto* bridge = Runtime::New<CollectionBridge<int32_t>>(static_cast<IList*>(objects));
    auto* walk = static_cast<System::Collections::Generic::ICollection<int32_t>*>(bridge)->GetEnumerator();
    ASSERT_TRUE(walk->MoveNext());
    EXPECT_EQ(walk->GetCurrent(), 1);
    // Moving onto the unsuitable item still succeeds; the conversion, and with it the failure,
    // happens when the current item is read.
    ASSERT_TRUE(walk->MoveNext());
    EXPECT_EQ(Outcome([&] { walk->GetCurrent(); }), "InvalidCastException");
    // The adapter is a managed object, so it is returned as it is, in contrast to the spy in the
    // test above.
    EXPECT_EQ(bridge->Wrapped(), objects);
}

TEST(CollectionBridgeTest, NullIsAnItemOnlyForReferencesAndNullables)
{
    EXPECT_TRUE(CollectionBridge<System::String*>::IsItem(nullptr));
    EXPECT_TRUE(CollectionBridge<System::Nullable<int32_t>>::IsItem(nullptr));
    EXPECT_FALSE(CollectionBridge<int32_t>::IsItem(nullptr));
    EXPECT_TRUE(CollectionBridge<int32_t>::IsItem(Runtime::Box(int32_t{3})));
    // The type has to match exactly: a boxed 64-bit 3 is not an int32 item, although its value
    // would fit.
    EXPECT_FALSE(CollectionBridge<int32_t>::IsItem(Runtime::Box(int64_t{3})));
    EXPECT_FALSE(CollectionBridge<System::String*>::IsItem(Runtime::Box(int32_t{3})));
    EXPECT_EQ(Outcome([] { CollectionBridge<int32_t>::CheckItem(nullptr); }), "ArgumentException");
    // The message names the value and the item type.
    try
    {
        // Caught by hand because Outcome gives only the kind of the exception, and the text is
        // what matters here. FAIL catches the case that nothing is raised.
        CollectionBridge<int32_t>::CheckItem(Str("seven"));
        FAIL();
    }
    catch (System::Exception* error)
    {
        const std::string message = Utf8(error->GetMessage());
        EXPECT_NE(message.find("seven"), std::string::npos) << message;
        EXPECT_NE(message.find("System.Int32"), std::string::npos) << message;
    }
}

TEST(CollectionBridgeTest, GenericListTakesTheGenericPath)
{
    // A ListBridge is an IList<int> and a non-generic list at once.
    auto* generic = Runtime::New<ListBridge<int32_t>>(static_cast<IList*>(IntegerList({7, 8})));
    // The argument is typed as a non-generic list, so the bridge has to discover the generic
    // interface from the object itself. The failing index operations below show that it chose the
    // generic one.
    auto* collection = Runtime::New<CollectionBridge<int32_t>>(static_cast<IList*>(generic));
    IList* untyped = collection;
    // A generic collection has no positions, so the index operations raise even though this
    // particular object is also a list.
    EXPECT_EQ(Outcome([&] { untyped->IndexOf(Runtime::Box(int32_t{8})); }), "Exception");
    EXPECT_EQ(Outcome([&] { untyped->RemoveAt(0); }), "Exception");
    EXPECT_EQ(Outcome([&] { untyped->Insert(0, Runtime::Box(int32_t{1})); }), "Exception");
    EXPECT_EQ(Outcome([&] { untyped->get_Item(0); }), "Exception");
    EXPECT_EQ(Outcome([&] { untyped->set_Item(0, Runtime::Box(int32_t{1})); }), "Exception");
    EXPECT_FALSE(untyped->get_IsFixedSize());
    // Add through the generic collection still answers the new count - 1.
    EXPECT_EQ(untyped->Add(Runtime::Box(int32_t{9})), 2);
    // The cast brings both sides to the same base pointer, as the bridge has several bases.
    EXPECT_EQ(collection->Wrapped(), static_cast<System::Object*>(generic));

    // A ListBridge over the same list answers through IList<int>.
    auto* list = Runtime::New<ListBridge<int32_t>>(static_cast<IList*>(generic));
    System::Collections::Generic::IList<int32_t>* typedList = list;
    // The 9 added through the other bridge is visible here, because both bridges work on the same
    // wrapped object: 7, 8, 9.
    EXPECT_EQ(typedList->IndexOf(9), 2);
    EXPECT_EQ(typedList->IndexOf(8), 1);
    // Its non-generic index operations stay the base's, which wraps a generic collection.
    EXPECT_EQ(Outcome([&] { static_cast<IList*>(list)->IndexOf(Runtime::Box(int32_t{9})); }), "Exception");
    // The list goes from 7, 8, 9 to 6, 7, 8, 9, then 6, 70, 8, 9, and ends as 70, 8, 9 once the
    // first item is removed.
    typedList->Insert(0, 6);
    typedList->SetItem(1, 70);
    EXPECT_EQ(typedList->GetItem(1), 70);
    typedList->RemoveAt(0);
    EXPECT_EQ(Walk(typedList), (std::vector<int32_t>{70, 8, 9}));
    // The second call finds nothing left to remove and answers false without raising.
    EXPECT_TRUE(typedList->Remove(8));
    EXPECT_FALSE(typedList->Remove(8));
    EXPECT_EQ(list->Wrapped(), static_cast<System::Object*>(generic));
}

TEST(CollectionBridgeTest, ListBridgeOverANonGenericList)
{
    // Here the wrapped object is an adapter without a generic interface, so the typed index
    // operations have to convert items on their way in and out.
    ListAdapter* numbers = IntegerList({1, 2, 3});
    auto* list = Runtime::New<ListBridge<int32_t>>(static_cast<IList*>(numbers));
    System::Collections::Generic::IList<int32_t>* typed = list;
    EXPECT_EQ(typed->IndexOf(3), 2);
    EXPECT_EQ(typed->GetItem(1), 2);
    typed->SetItem(1, 20);
    // Read from the adapter itself, to show that the write went through and was not kept in the
    // bridge.
    EXPECT_EQ(Runtime::Unbox<int32_t>(numbers->Get(1)), 20);
    EXPECT_TRUE(typed->Remove(1));
    EXPECT_FALSE(typed->Remove(1));
    EXPECT_EQ(Walk(typed), (std::vector<int32_t>{20, 3}));
    EXPECT_EQ(list->Wrapped(), numbers);

    // Over a generic collection (no list) the index operations fail as the base's do.
    auto* overCollection = Runtime::New<ListBridge<int32_t>>(
        static_cast<System::Collections::Generic::IList<int32_t>*>(Runtime::New<ListBridge<int32_t>>(static_cast<IList*>(numbers))));
    // The read passes through two bridges down to the adapter, where 20 is first since the removal
    // of 1.
    EXPECT_EQ(static_cast<System::Collections::Generic::IList<int32_t>*>(overCollection)->GetItem(0), 20);
}

TEST(CollectionBridgeTest, SyncRootIsOneObject)
{
    auto* bridge = Runtime::New<CollectionBridge<int32_t>>(static_cast<IList*>(IntegerList({})));
    IList* untyped = bridge;
    // The lock object has to be the same on each call, or two callers locking on it would not
    // exclude each other.
    System::Object* root = untyped->get_SyncRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(untyped->get_SyncRoot(), root);
    EXPECT_FALSE(untyped->get_IsSynchronized());

    // Concurrent first calls agree on one object.
    auto* fresh = Runtime::New<CollectionBridge<int32_t>>(static_cast<IList*>(IntegerList({})));
    // One slot per thread, so the threads share nothing but the bridge. The bridge is new because
    // one that has been asked before would already have its object.
    System::Object* roots[2] = {};
    JsonTest::OnTwoManagedThreads([&](int which) { roots[which] = static_cast<IList*>(fresh)->get_SyncRoot(); });
    EXPECT_EQ(roots[0], roots[1]);
    EXPECT_NE(roots[0], nullptr);
}

TEST(CollectionBridgeTest, ListAdapterAsNonGenericList)
{
    ListAdapter* numbers = IntegerList({1, 2, 3});
    IList* list = numbers;
    EXPECT_TRUE(list->Contains(Runtime::Box(int32_t{2})));
    // From 1, 2, 3 this leaves 1, 3; removing index 0 leaves 3, and the insertion makes it 9, 3.
    list->Remove(Runtime::Box(int32_t{2}));
    list->RemoveAt(0);
    list->Insert(0, Runtime::Box(int32_t{9}));
    EXPECT_EQ(numbers->GetCount(), 2);
    EXPECT_EQ(Runtime::Unbox<int32_t>(numbers->Get(0)), 9);
    // Reads past either end are the list's own, which raises; the count follows the list itself.
    EXPECT_EQ(Outcome([&] { numbers->Get(2); }), "ArgumentOutOfRangeException");
    EXPECT_EQ(Outcome([&] { numbers->Get(-1); }), "ArgumentOutOfRangeException");
    // Added behind the adapter's back: a count stored in the adapter would still say 2.
    static_cast<List<int32_t>*>(numbers->GetUnderlyingCollection())->Add(7);
    EXPECT_EQ(numbers->GetCount(), 3);
    EXPECT_EQ(Runtime::Unbox<int32_t>(numbers->Get(2)), 7);
    auto* names = Runtime::New<List<System::String*>>();
    System::String* name = Str("a");
    names->Add(name);
    // A reference is handed back as the very same object, with no boxing or copy.
    EXPECT_EQ(Runtime::New<ListAdapter>(names, Runtime::ClassOf<System::String>())->Get(0), name);
    // The list holds three items by now, and an array of two offers one slot from index 1.
    EXPECT_EQ(Outcome([&] { list->CopyTo(System::ArrayOf<int32_t>::New(2), 1); }), "ArgumentException");
    // Arrays are of fixed size.
    auto* array = Runtime::New<ListAdapter>(System::ArrayOf<int32_t>::New(2), Runtime::ClassOf<int32_t>());
    EXPECT_TRUE(array->get_IsFixedSize());
    // The index is valid, so the refusal comes from the fixed size.
    EXPECT_EQ(Outcome([&] { array->RemoveAt(0); }), "NotSupportedException");
    auto* walk = list->GetEnumerator();
    // Before the first MoveNext there is no current item.
    EXPECT_EQ(Outcome([&] { walk->get_Current(); }), "InvalidOperationException");
    int32_t seen = 0;
    while (walk->MoveNext())
        seen += Runtime::Unbox<int32_t>(walk->get_Current());
    // 9 + 3 + 7, the last being the item added directly to the underlying list.
    EXPECT_EQ(seen, 19);
}

// Adapters keep what they find on a class for the next adapter over the same class: adapters over
// two list classes in turn each reach their own list, and a class without the list members is
// refused every time.
TEST(CollectionBridgeTest, ListAdaptersOverSeveralClassesInTurn)
{
    // The first round meets the classes fresh; the later ones run on what was kept. A lookup kept
    // for the wrong class would send one adapter's calls to the other's list members.
    for (int32_t round = 0; round < 3; ++round)
    {
        // The values differ per round, but there are two each time, so the added 40 is at index 2.
        ListAdapter* numbers = IntegerList({round, round + 1});
        auto* names = Runtime::New<ListAdapter>(Runtime::New<List<System::String*>>(), Runtime::ClassOf<System::String>());
        names->Add(Str("n"));
        numbers->Add(Runtime::Box(int32_t{40}));
        EXPECT_EQ(numbers->GetCount(), 3);
        EXPECT_EQ(Runtime::Unbox<int32_t>(numbers->Get(2)), 40);
        EXPECT_EQ(names->GetCount(), 1);
        EXPECT_EQ(Utf8(Runtime::Cast<System::String>(names->Get(0))), "n");
        // Repeated in each round so that a failed lookup, once kept, cannot pass for a successful
        // one.
        EXPECT_EQ(Outcome([] { Runtime::New<ListAdapter>(Str("not a list"), Runtime::ClassOf<System::Object>()); }),
                  "Exception");
    }
}
} // namespace
