#include "game/lib/json/CollectionSupport.h"
#include "game/lib/json/ListBridge.h"
#include "game/lib/json/tree/TokenSequenceOf.h"
#include "game/lib/json/tree/TokenValuesSequence.h"
#include "platform/runtime/System/String.h"
#include "tests/game/lib/json/JsonTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Json::JsonToken;
using Json::TokenConvertSequence;
using Json::TokenValuesSequence;
using JsonTest::Outcome;
using JsonTest::Str;
using Tokens = System::Collections::Generic::IEnumerable<JsonToken*>;

// The parsed texts as an enumerable of tokens (the class library's list through its bridge).
Tokens* TokenItems(std::initializer_list<const char*> texts)
{
    auto* list = Runtime::New<Json::TokenList>();
    for (const char* text : texts)
        list->Add(JsonToken::Parse(Str(text)));
    auto* adapter = Runtime::New<Json::ListAdapter>(list, Runtime::ClassOf<JsonToken>());
    auto* bridge = Runtime::New<Json::ListBridge<JsonToken*>>(static_cast<System::Collections::IList*>(adapter));
    return static_cast<System::Collections::Generic::IList<JsonToken*>*>(bridge);
}

template <class T>
std::vector<T> WalkValues(System::Collections::Generic::IEnumerable<T>* sequence)
{
    std::vector<T> seen;
    auto* walk = sequence->GetEnumerator();
    while (walk->MoveNext())
        seen.push_back(walk->GetCurrent());
    return seen;
}

TEST(TokenValuesSequenceTest, PicksValuesWithAndWithoutAKey)
{
    // Without a key: an object's three values, then a value token itself.
    auto* all = Runtime::New<TokenValuesSequence<JsonToken*, int32_t>>(TokenItems({R"({"a":1,"b":2,"c":3})", "4"}), nullptr);
    EXPECT_EQ(WalkValues<int32_t>(all), (std::vector<int32_t>{1, 2, 3, 4}));
    // A second walk gets a fresh copy with the same values.
    EXPECT_EQ(WalkValues<int32_t>(all), (std::vector<int32_t>{1, 2, 3, 4}));
    // With a key: tokens without it give nothing.
    auto* keyed = Runtime::New<TokenValuesSequence<JsonToken*, int32_t>>(
        TokenItems({R"({"a":1})", R"({"b":2})", R"({"a":"5"})"}), Str("a"));
    EXPECT_EQ(WalkValues<int32_t>(keyed), (std::vector<int32_t>{1, 5}));
}

TEST(TokenValuesSequenceTest, FailsWhenSteppedAndRefusesReset)
{
    auto* missing = Runtime::New<TokenValuesSequence<JsonToken*, int32_t>>(nullptr, nullptr);
    auto* walk = missing->GetEnumerator();
    EXPECT_EQ(Outcome([&] { walk->MoveNext(); }), "ArgumentNullException");
    EXPECT_FALSE(walk->MoveNext());
    EXPECT_EQ(Outcome([&] { walk->Reset(); }), "NotSupportedException");

    // A value that does not convert ends the walk with the conversion's error.
    auto* bad = Runtime::New<TokenValuesSequence<JsonToken*, int32_t>>(TokenItems({"[1,\"x\",3]"}), nullptr)->GetEnumerator();
    ASSERT_TRUE(bad->MoveNext());
    EXPECT_EQ(Outcome([&] { bad->MoveNext(); }), "FormatException");
    EXPECT_FALSE(bad->MoveNext());

    auto* converted = Runtime::New<TokenConvertSequence<JsonToken*, double>>(TokenItems({"1.5", "2"}));
    EXPECT_EQ(WalkValues<double>(converted), (std::vector<double>{1.5, 2.0}));
    EXPECT_EQ(WalkValues<double>(converted), (std::vector<double>{1.5, 2.0}));
    auto* none = Runtime::New<TokenConvertSequence<JsonToken*, double>>(nullptr)->GetEnumerator();
    EXPECT_EQ(Outcome([&] { none->MoveNext(); }), "ArgumentNullException");
    EXPECT_EQ(Outcome([&] { none->Reset(); }), "NotSupportedException");
}
TEST(TokenValuesSequenceTest, SequenceViewsLookUpKeysInEveryToken)
{
    Tokens* items = TokenItems({R"({"a":{"b":1}})", R"({"c":2})", R"({"a":{"b":3}})"});
    const Json::TokenSequenceOf<JsonToken*> view(items);
    // Each token's "a", then each of those tokens' "b".
    std::vector<int32_t> values;
    auto* walk = view[Str("a")][Str("b")].GetEnumerator();
    while (walk->MoveNext())
        values.push_back(Json::TokenSequenceHelpers::ConvertToken<int32_t>(walk->GetCurrent()));
    EXPECT_EQ(values, (std::vector<int32_t>{1, 3}));

    // Equal only over the same items object.
    EXPECT_TRUE(view == Json::TokenSequenceOf<JsonToken*>(items));
    EXPECT_FALSE(view == Json::TokenSequenceOf<JsonToken*>(TokenItems({R"({"a":{"b":1}})", R"({"c":2})", R"({"a":{"b":3}})"})));
    EXPECT_EQ(view.GetHashCode(), Json::TokenSequenceOf<JsonToken*>(items).GetHashCode());

    const auto empty = Json::TokenSequenceOf<JsonToken*>::Empty();
    EXPECT_TRUE(empty == Json::TokenSequenceOf<JsonToken*>::Empty());
    EXPECT_FALSE(empty[Str("a")].GetEnumerator()->MoveNext());
    EXPECT_EQ(Outcome([] { Json::TokenSequenceOf<JsonToken*>(nullptr); }), "ArgumentNullException");
}
TEST(TokenValuesSequenceTest, ConcurrentWalksEachSeeEveryValue)
{
    auto* sequence = Runtime::New<TokenValuesSequence<JsonToken*, int32_t>>(TokenItems({"[1,2,3]", "[4]"}), nullptr);
    // A container read from text makes its child list when first walked, and a container is used
    // by one thread at a time: the tokens are walked once here, so that the two threads below
    // only read them while each walks the sequence with an enumerator of its own.
    EXPECT_EQ(WalkValues<int32_t>(sequence), (std::vector<int32_t>{1, 2, 3, 4}));
    std::vector<int32_t> seen[2];
    JsonTest::OnTwoManagedThreads([&](int which) {
        for (int round = 0; round < 50; ++round)
            seen[which] = WalkValues<int32_t>(sequence);
    });
    EXPECT_EQ(seen[0], (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(seen[1], (std::vector<int32_t>{1, 2, 3, 4}));
}
} // namespace
