#include "game/lib/json/CollectionSupport.h"
#include "game/lib/json/DictionaryBridge.h"
#include "game/lib/json/EntryCursor.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"
#include "tests/game/lib/json/JsonTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
using Json::DictionaryBridge;
using Json::MapAdapter;
using JsonTest::Outcome;
using JsonTest::Str;
using JsonTest::Utf8;
using System::Collections::DictionaryEntry;
using System::Collections::IDictionary;
using System::Collections::Generic::Dictionary;
using System::Collections::Generic::KeyValuePair;
using Pair = KeyValuePair<System::String*, int32_t>;
using Bridge = DictionaryBridge<System::String*, int32_t>;
using TypedDictionary = System::Collections::Generic::IDictionary<System::String*, int32_t>;

// A non-generic dictionary of texts to integers (the class library's dictionary through its
// adapter): "a" 1, "b" 2.
MapAdapter* Table()
{
    auto* dictionary = Runtime::New<Dictionary<System::String*, int32_t>>();
    dictionary->Add(Str("a"), 1);
    dictionary->Add(Str("b"), 2);
    return Runtime::New<MapAdapter>(dictionary, Runtime::ClassOf<System::String>(), Runtime::ClassOf<int32_t>());
}

std::map<std::string, int32_t> Contents(System::Collections::Generic::IEnumerable<Pair>* pairs)
{
    std::map<std::string, int32_t> seen;
    auto* walk = pairs->GetEnumerator();
    while (walk->MoveNext())
        seen[Utf8(walk->GetCurrent().key)] = walk->GetCurrent().value;
    return seen;
}

TEST(DictionaryBridgeTest, NonGenericDictionaryThroughTypedOperations)
{
    MapAdapter* table = Table();
    auto* bridge = Runtime::New<Bridge>(static_cast<IDictionary*>(table));
    TypedDictionary* typed = bridge;

    int32_t value = 7;
    EXPECT_FALSE(typed->TryGetValue(Str("missing"), value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(typed->TryGetValue(Str("b"), value));
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(typed->ContainsKey(Str("a")));
    EXPECT_EQ(typed->GetItem(Str("a")), 1);
    typed->SetItem(Str("a"), 10);
    typed->Add(Str("c"), 3);
    EXPECT_EQ(typed->get_Count(), 3);
    EXPECT_EQ(Contents(typed), (std::map<std::string, int32_t>{{"a", 10}, {"b", 2}, {"c", 3}}));
    EXPECT_TRUE(typed->Remove(Str("c")));
    EXPECT_FALSE(typed->Remove(Str("c")));
    EXPECT_EQ(bridge->Wrapped(), table);

    // The key list is new each time; adding to it leaves the dictionary alone.
    auto* keys = typed->get_Keys();
    EXPECT_NE(typed->get_Keys(), keys);
    keys->Add(Str("z"));
    EXPECT_EQ(keys->get_Count(), 3);
    EXPECT_EQ(typed->get_Count(), 2);
    EXPECT_TRUE(typed->get_Values()->Contains(10));

    // A value of the wrong type fails in the cast.
    table->Set(Str("b"), Runtime::Box(int32_t{2}));
    EXPECT_EQ(Outcome([&] { static_cast<IDictionary*>(bridge)->Add(Str("d"), Str("x")); }), "ArgumentException");
}

TEST(DictionaryBridgeTest, PairsOverANonGenericDictionary)
{
    auto* bridge = Runtime::New<Bridge>(static_cast<IDictionary*>(Table()));
    // Only a matching key and value removes; a missing key answers false.
    EXPECT_FALSE(bridge->RemovePair(Pair{Str("a"), 5}));
    EXPECT_FALSE(bridge->RemovePair(Pair{Str("q"), 1}));
    EXPECT_EQ(static_cast<TypedDictionary*>(bridge)->get_Count(), 2);
    EXPECT_TRUE(bridge->RemovePair(Pair{Str("a"), 1}));
    EXPECT_FALSE(static_cast<TypedDictionary*>(bridge)->ContainsKey(Str("a")));
    // A dictionary that is no list refuses pair additions.
    EXPECT_EQ(Outcome([&] { bridge->AddPair(Pair{Str("n"), 1}); }), "InvalidCastException");
    EXPECT_EQ(Outcome([&] { bridge->ContainsPair(Pair{Str("b"), 2}); }), "InvalidCastException");

    // Copying fills the slots that exist, then fails ("c" takes the slot "a" left: first).
    static_cast<TypedDictionary*>(bridge)->Add(Str("c"), 3);
    auto* pairs = System::ArrayOf<Pair>::New(2);
    EXPECT_EQ(Outcome([&] { bridge->CopyTo(pairs, 1); }), "IndexOutOfRangeException");
    EXPECT_EQ(Utf8(pairs->Data()[1].key), "c");
    EXPECT_EQ(pairs->Data()[1].value, 3);
    auto* room = System::ArrayOf<Pair>::New(3);
    bridge->CopyTo(room, 1);
    EXPECT_EQ(Utf8(room->Data()[2].key), "b");
}

TEST(DictionaryBridgeTest, GenericDictionaryThroughNonGenericOperations)
{
    // The typed face of one bridge is the generic dictionary another bridge wraps.
    auto* inner = Runtime::New<Bridge>(static_cast<IDictionary*>(Table()));
    auto* bridge = Runtime::New<Bridge>(static_cast<TypedDictionary*>(inner));
    IDictionary* untyped = bridge;
    EXPECT_FALSE(untyped->get_IsFixedSize());
    EXPECT_FALSE(untyped->get_IsSynchronized());
    EXPECT_EQ(untyped->get_SyncRoot(), untyped->get_SyncRoot());
    EXPECT_TRUE(untyped->Contains(Str("a")));
    EXPECT_EQ(Runtime::Unbox<int32_t>(untyped->get_Item(Str("b"))), 2);
    untyped->set_Item(Str("b"), Runtime::Box(int32_t{20}));
    untyped->Add(Str("c"), Runtime::Box(int32_t{3}));
    EXPECT_EQ(Outcome([&] { untyped->Add(Str("d"), Str("four")); }), "InvalidCastException");
    EXPECT_EQ(Outcome([&] { untyped->Contains(Runtime::Box(int32_t{1})); }), "InvalidCastException");
    untyped->Remove(Str("a"));

    std::map<std::string, int32_t> seen;
    auto* entries = untyped->GetEntryEnumerator();
    while (entries->MoveNext())
    {
        EXPECT_EQ(Runtime::GetObjectClass(entries->get_Current()), Runtime::ClassOf<DictionaryEntry>());
        seen[Utf8(entries->get_Key())] = Runtime::Unbox<int32_t>(entries->get_Value());
    }
    EXPECT_EQ(seen, (std::map<std::string, int32_t>{{"b", 20}, {"c", 3}}));
    EXPECT_EQ(untyped->get_KeyObjects()->get_Count(), 2);
    EXPECT_EQ(bridge->Wrapped(), static_cast<System::Object*>(inner));

    auto* array = System::ArrayOf<Pair>::New(2);
    untyped->CopyTo(array, 0);
    EXPECT_EQ(array->Data()[1].value, 3);
    EXPECT_EQ(Outcome([&] { untyped->CopyTo(System::ArrayOf<int32_t>::New(2), 0); }), "InvalidCastException");
}

TEST(DictionaryBridgeTest, EntryCursorUnpacksPairs)
{
    auto* bridge = Runtime::New<Bridge>(static_cast<IDictionary*>(Table()));
    auto* cursor = Runtime::New<Json::EntryCursor<System::String*, int32_t>>(static_cast<TypedDictionary*>(bridge)->GetEnumerator());
    ASSERT_TRUE(cursor->MoveNext());
    const DictionaryEntry entry = cursor->get_Entry();
    EXPECT_EQ(Utf8(entry.key), "a");
    EXPECT_EQ(Runtime::Unbox<int32_t>(cursor->get_Value()), 1);
    ASSERT_TRUE(cursor->MoveNext());
    EXPECT_FALSE(cursor->MoveNext());
    EXPECT_EQ(Outcome([] { Runtime::New<Json::EntryCursor<System::String*, int32_t>>(nullptr); }), "ArgumentNullException");
}

TEST(DictionaryBridgeTest, MapAdapterAsNonGenericDictionary)
{
    MapAdapter* table = Table();
    IDictionary* dictionary = table;
    EXPECT_EQ(dictionary->get_Item(Str("none")), nullptr);
    dictionary->Remove(Str("a"));
    EXPECT_FALSE(dictionary->Contains(Str("a")));
    auto* copy = System::ArrayOf<System::Object*>::New(1);
    dictionary->CopyTo(copy, 0);
    EXPECT_EQ(Utf8(Runtime::Unbox<DictionaryEntry>(copy->Data()[0]).key), "b");
    EXPECT_EQ(Outcome([&] { dictionary->CopyTo(copy, 1); }), "ArgumentException");
    dictionary->Clear();
    EXPECT_EQ(dictionary->get_Count(), 0);
}
} // namespace
