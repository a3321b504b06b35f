/*
 * Checks how the JSON collection helpers create, adapt, wrap and copy the runtime's lists, arrays
 * and dictionaries. Values travel boxed through an adapter or bridge into a typed collection, and
 * the tests mostly read that collection directly to see that the write arrived. Expected failures
 * run inside a lambda given to Outcome, whose text is compared with the exception's name. Where a
 * helper has to find a generic class from run-time types, the test names that class through
 * ClassOf first.
 */
#include "game/lib/json/CollectionSupport.h"
#include "game/lib/json/CollectionSupportGeneric.h"
#include "game/lib/json/ListBridge.h"
#include "game/lib/json/mapping/StandardContractProvider.h"
#include "game/lib/json/mapping/TypeContract.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/game/lib/json/ContractFixtures.h"
#include "tests/game/lib/json/JsonTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Json::CollectionSupport;
using Json::ListAdapter;
using JsonTest::Outcome;
using JsonTest::Str;
using JsonTest::Utf8;
using System::Collections::Generic::Dictionary;
using System::Collections::Generic::List;

// Adds 3, 1, 2 in that order.
void FillThreeNumbers(ListAdapter* list, bool temporary, void* context)
{
    *static_cast<bool*>(context) = temporary;
    // The values are unsorted on purpose: index 1 holds 1 and index 2 holds 2, where a sorted list
    // would hold 2 and 3, so callers can tell that insertion order was kept.
    for (int32_t value : {3, 1, 2})
        list->Add(Runtime::Box(value));
}

// Runs one filler against an array type, a concrete list and interfaces. The filler reports
// through its context pointer whether it was handed a temporary list.
TEST(CollectionSupportTest, FilledListsOfEachListKind)
{
    // Starts as false, so the first check for true also proves that the filler ran. Later calls
    // overwrite the same variable.
    bool temporary = false;
    // An array type fills a temporary list and answers an array of the exact item type.
    System::Object* array = CollectionSupport::CreateFilledList(Runtime::ClassOf<System::ArrayOf<int32_t>>(), &FillThreeNumbers,
                                                                &temporary);
    EXPECT_TRUE(temporary);
    // Stops the test on a wrong class, because the static_cast that follows does no check of its
    // own.
    ASSERT_EQ(array->GetClass(), Runtime::ClassOf<System::ArrayOf<int32_t>>());
    auto* numbers = static_cast<System::ArrayOf<int32_t>*>(array);
    // Has to stop the test when the length is wrong, since the next lines index the raw data up to
    // element 2.
    ASSERT_EQ(numbers->GetLength(), 3);
    EXPECT_EQ(numbers->Data()[0], 3);
    EXPECT_EQ(numbers->Data()[2], 2);

    // A concrete list type is filled directly, so the flag must change from true back to false.
    auto* list = static_cast<List<int32_t>*>(
        CollectionSupport::CreateFilledList(Runtime::ClassOf<List<int32_t>>(), &FillThreeNumbers, &temporary));
    EXPECT_FALSE(temporary);
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->Get(1), 1);
    // The non-generic list interface gets a list of objects; other interfaces fail.
    EXPECT_EQ(CollectionSupport::CreateFilledList(Runtime::ClassOf<System::Collections::IList>(), &FillThreeNumbers, &temporary)
                  ->GetClass(),
              Runtime::ClassOf<List<System::Object*>>());
    EXPECT_EQ(Outcome([&] {
                  CollectionSupport::CreateFilledList(Runtime::ClassOf<System::Collections::Generic::IList<int32_t>>(),
                                                      &FillThreeNumbers, &temporary);
              }),
              "Exception");
    // A null type has its own exception, distinct from the plain Exception for an interface that
    // can't be created.
    EXPECT_EQ(Outcome([&] { CollectionSupport::CreateFilledList(nullptr, &FillThreeNumbers, &temporary); }),
              "ArgumentNullException");
    // A list checks what it is given.
    EXPECT_EQ(Outcome([&] { CollectionSupport::ListAdapterFor(list)->Add(Str("four")); }), "ArgumentException");
}

// Follows collections through adapters made directly and adapters made by contracts. Both must
// write through to the object they were given.
TEST(CollectionSupportTest, AdaptersOfListsAndDictionaries)
{
    ContractFixtures::RegisterContractFixtures();
    auto* names = Runtime::New<Dictionary<System::String*, int32_t>>();
    names->Add(Str("one"), 1);
    names->Add(Str("two"), 2);
    // Three adds and one removal must leave a count of 2, so the adapter has to report live
    // entries and not the number of adds.
    names->Remove(Str("one"));
    names->Add(Str("three"), 3);
    EXPECT_TRUE(CollectionSupport::IsMapType(names->GetClass()));
    EXPECT_FALSE(CollectionSupport::IsMapType(Runtime::ClassOf<List<int32_t>>()));
    Json::MapAdapter* map = CollectionSupport::MapAdapterFor(names);
    EXPECT_EQ(map->GetKeyType(), Runtime::ClassOf<System::String>());
    EXPECT_EQ(map->GetCount(), 2);
    // Setting an existing key replaces its value: "two" goes from 2 to 22 and the number of
    // entries stays at two.
    map->Set(Str("two"), Runtime::Box<int32_t>(22));
    EXPECT_EQ(Runtime::Unbox<int32_t>(map->Get(Str("two"))), 22);
    // Entries are one flat array with each key followed by its value, so two pairs take four
    // slots: keys at 0 and 2, values at 1 and 3.
    System::ArrayOf<System::Object*>* entries = map->Entries();
    ASSERT_EQ(entries->GetLength(), 4);
    std::string seen;
    for (int32_t i = 0; i < 4; i += 2)
        seen += Utf8(entries->Data()[i]) + "=" + std::to_string(Runtime::Unbox<int32_t>(entries->Data()[i + 1])) + ";";
    // Each pair is searched for separately, so the test doesn't depend on enumeration order. The
    // collected text is printed when the check fails.
    EXPECT_EQ(seen.find("two=22;") != std::string::npos && seen.find("three=3;") != std::string::npos, true) << seen;
    EXPECT_EQ(Outcome([] { CollectionSupport::MapAdapterFor(Str("text")); }), "Exception");

    // Contracts adapt their collections: arrays directly, lists with their item type.
    Json::StandardContractProvider* provider = Runtime::New<Json::StandardContractProvider>();
    // The cast is unchecked and relies on the provider choosing a list contract for this type.
    auto* listContract = static_cast<Json::ListContract*>(provider->ContractFor(Runtime::ClassOf<List<int32_t>>()));
    auto* values = Runtime::New<List<int32_t>>();
    values->Add(5);
    ListAdapter* adapter = listContract->CreateAdapter(values);
    // The adapter must hold the very same list, not a copy; adding 6 through it then brings the
    // list from one item to two.
    EXPECT_EQ(adapter->GetUnderlyingCollection(), values);
    adapter->Add(Runtime::Box<int32_t>(6));
    EXPECT_EQ(values->GetCount(), 2);
    auto* arrayContract =
        static_cast<Json::ListContract*>(provider->ContractFor(Runtime::ClassOf<System::ArrayOf<System::String*>>()));
    auto* texts = System::ArrayOf<System::String*>::New(2);
    ListAdapter* arrayAdapter = arrayContract->CreateAdapter(texts);
    arrayAdapter->Set(1, Str("b"));
    EXPECT_EQ(Utf8(texts->Data()[1]), "b");
    // An array's length is fixed: replacing slot 1 works above, but adding would need a third
    // slot.
    EXPECT_EQ(Outcome([&] { arrayAdapter->Add(Str("c")); }), "NotSupportedException");
    auto* mapContract = static_cast<Json::MapContract*>(provider->ContractFor(names->GetClass()));
    EXPECT_EQ(mapContract->CreateAdapter(names)->GetCount(), 2);
}

// Exercises the helpers that work through the non-generic list and dictionary interfaces, where
// item, key and value types are known only at run time.
TEST(CollectionSupportTest, CollectionInterfaceHelpers)
{
    // Counts: null and empty have no items.
    EXPECT_TRUE(CollectionSupport::IsNullOrNoItems(nullptr));
    (void)Runtime::ClassOf<List<int32_t>>();
    // Only the item type is passed, so the line above names List<int32_t> to make sure that its
    // class exists to be found.
    System::Collections::IList* list = CollectionSupport::NewTypedList(Runtime::ClassOf<int32_t>());
    EXPECT_TRUE(CollectionSupport::IsNullOrNoItems(list));
    list->Add(Runtime::Box(int32_t{1}));
    EXPECT_FALSE(CollectionSupport::IsNullOrNoItems(list));
    // Looks behind the interface: the returned object is an adapter, and the list beneath it has
    // the exact item type.
    EXPECT_EQ(static_cast<ListAdapter*>(list)->GetUnderlyingCollection()->GetClass(), Runtime::ClassOf<List<int32_t>>());

    // Appending keeps the enumeration order; a wrong item fails in the list's own check.
    System::Collections::IList* more = CollectionSupport::NewTypedList(Runtime::ClassOf<int32_t>());
    more->Add(Runtime::Box(int32_t{2}));
    more->Add(Runtime::Box(int32_t{3}));
    // The target holds 1 and the source 2 and 3, so the result is 1, 2, 3 and index 2 must give 3.
    CollectionSupport::AppendAll(list, more);
    ASSERT_EQ(list->get_Count(), 3);
    EXPECT_EQ(Runtime::Unbox<int32_t>(list->get_Item(2)), 3);
    EXPECT_EQ(Outcome([&] { CollectionSupport::AppendAll(nullptr, more); }), "ArgumentNullException");
    EXPECT_EQ(Outcome([&] { CollectionSupport::AppendAll(list, nullptr); }), "ArgumentNullException");

    // The instance exists once the program names it.
    Runtime::Class* textToNumber = Runtime::ClassOf<Dictionary<System::String*, int32_t>>();
    System::Collections::IDictionary* dictionary =
        CollectionSupport::NewTypedDictionary(Runtime::ClassOf<System::String>(), Runtime::ClassOf<int32_t>());
    dictionary->Add(Str("k"), Runtime::Box(int32_t{4}));
    EXPECT_EQ(Runtime::Unbox<int32_t>(dictionary->get_Item(Str("k"))), 4);
    // The class made from separate key and value types must be the same one that the program
    // named, not merely an equivalent.
    EXPECT_EQ(static_cast<Json::MapAdapter*>(dictionary)->GetUnderlyingDictionary()->GetClass(), textToNumber);
    EXPECT_EQ(Outcome([] { CollectionSupport::NewTypedDictionary(nullptr, Runtime::ClassOf<int32_t>()); }),
              "ArgumentNullException");
    EXPECT_EQ(Outcome([] { CollectionSupport::NewTypedList(nullptr); }), "ArgumentNullException");
}

// Classifies types with a table. In each row that is a list, the collection flag is set too, while
// a dictionary and a generic ICollection are collections only.
TEST(CollectionSupportTest, ListAndCollectionKinds)
{
    struct Case
    {
        Runtime::Class* type;
        bool list;
        bool collection;
    };
    const Case cases[] = {
        {Runtime::ClassOf<System::ArrayOf<int32_t>>(), true, true},
        {Runtime::ClassOf<List<int32_t>>(), true, true},
        {Runtime::ClassOf<System::Collections::IList>(), true, true},
        {Runtime::ClassOf<System::Collections::Generic::IList<int32_t>>(), true, true},
        {Runtime::ClassOf<System::Collections::Generic::ICollection<int32_t>>(), false, true},
        {Runtime::ClassOf<Dictionary<System::String*, int32_t>>(), false, true},
        {Runtime::ClassOf<System::String>(), false, false},
    };
    for (const Case& c : cases)
    {
        // The type's name is added to the message because one loop checks all rows and a failure
        // wouldn't otherwise show which one broke.
        EXPECT_EQ(CollectionSupport::IsListLike(c.type), c.list) << c.type->GetFullName();
        EXPECT_EQ(CollectionSupport::IsCollectionLike(c.type), c.collection) << c.type->GetFullName();
    }
    EXPECT_EQ(Outcome([] { CollectionSupport::IsListLike(nullptr); }), "ArgumentNullException");
    EXPECT_EQ(Outcome([] { CollectionSupport::IsCollectionLike(nullptr); }), "ArgumentNullException");
}

// Covers bridges that present a list as a generic list of objects or of T, then copies from an
// object array into an exactly typed array.
TEST(CollectionSupportTest, WrappedListsAndTypedArrayCopies)
{
    auto* values = Runtime::New<List<int32_t>>();
    values->Add(1);
    // A registered list class is bridged through its adapter; items stay checked by the list.
    Json::ListBridge<System::Object*>* wrapped = CollectionSupport::WrapList(values);
    // The bridge accepts any object at its interface, so the item check happens only when the
    // value reaches the list of integers: a boxed 2 passes, a string fails.
    static_cast<System::Collections::Generic::IList<System::Object*>*>(wrapped)->Add(Runtime::Box(int32_t{2}));
    EXPECT_EQ(values->GetCount(), 2);
    EXPECT_EQ(Outcome([&] { static_cast<System::Collections::Generic::IList<System::Object*>*>(wrapped)->Add(Str("x")); }),
              "ArgumentException");
    // A list that is a generic list of T stays typed.
    auto* typed = CollectionSupport::WrapList<int32_t>(wrapped);
    // Reads the 2 that was added through the first bridge, which shows that both views share one
    // list.
    EXPECT_EQ(static_cast<System::Collections::Generic::IList<int32_t>*>(typed)->GetItem(1), 2);
    auto* generic = Runtime::New<Json::ListBridge<int32_t>>(static_cast<System::Collections::IList*>(Runtime::New<ListAdapter>(values, Runtime::ClassOf<int32_t>())));
    // Wrapped must return the bridge that was passed in, not the adapter inside it.
    EXPECT_EQ(CollectionSupport::WrapList<int32_t>(static_cast<System::Object*>(generic))->Wrapped(), generic);
    EXPECT_EQ(Outcome([] { CollectionSupport::WrapList(Str("text")); }), "Exception");
    EXPECT_EQ(Outcome([] { CollectionSupport::WrapList(nullptr); }), "ArgumentNullException");

    auto* source = System::ArrayOf<System::Object*>::New(2);
    source->Data()[0] = Runtime::Box(int32_t{5});
    source->Data()[1] = Runtime::Box(int32_t{6});
    // The source holds boxed integers and the copy holds plain ones, so each element is unboxed to
    // the requested type.
    System::Array* copy = CollectionSupport::CopyToTypedArray(source, Runtime::ClassOf<int32_t>());
    ASSERT_EQ(copy->GetClass(), Runtime::ClassOf<System::ArrayOf<int32_t>>());
    EXPECT_EQ(static_cast<System::ArrayOf<int32_t>*>(copy)->Data()[1], 6);
    // With no elements to look at, the array class can come only from the type argument, and the
    // result is an empty array, not null.
    System::Array* empty = CollectionSupport::CopyToTypedArray(System::ArrayOf<System::Object*>::New(0), Runtime::ClassOf<System::String>());
    EXPECT_EQ(empty->GetClass(), Runtime::ClassOf<System::ArrayOf<System::String*>>());
    EXPECT_EQ(empty->GetLength(), 0);
    // The array now mixes 5 with a string. One element of the wrong type makes the whole copy fail
    // instead of being skipped.
    source->Data()[1] = Str("six");
    EXPECT_EQ(Outcome([&] { CollectionSupport::CopyToTypedArray(source, Runtime::ClassOf<int32_t>()); }), "InvalidCastException");
    EXPECT_EQ(Outcome([&] { CollectionSupport::CopyToTypedArray(source, nullptr); }), "ArgumentNullException");
}
} // namespace
