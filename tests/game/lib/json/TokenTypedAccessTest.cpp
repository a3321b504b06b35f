// Typed access to token trees: single tokens, lazy converted sequences and values by key.
#include "game/lib/json/mapping/JsonMapperGeneric.h"
#include "tests/game/lib/json/MapperFixtures.h"
#include "game/lib/json/tree/TokenSequenceGeneric.h"
#include "tests/game/lib/json/JsonTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
using Json::JsonToken;
using Json::TokenSequenceHelpers;
using JsonTest::Outcome;
using JsonTest::Str;

// Each text is parsed by a call of its own, and the list keeps the order of the texts, which the
// expected values in the tests rely on.
Json::TokenList* TokensOf(std::initializer_list<const char*> texts)
{
    Json::TokenList* list = Runtime::New<Json::TokenList>();
    for (const char* text : texts)
        list->Add(JsonToken::Parse(Str(text)));
    return list;
}

TEST(TokenTypedAccessTest, ConvertsSingleTokens)
{
    JsonToken* number = JsonToken::Parse(Str("7"));
    // Asking for the token type itself converts nothing: the comparison is between pointers, so
    // the very same token has to come back.
    EXPECT_EQ(TokenSequenceHelpers::ConvertToken<JsonToken*>(number), number);
    EXPECT_EQ(TokenSequenceHelpers::ConvertToken<int32_t>(number), 7);
    // A null pointer gives the target's default, here 0. That differs from a token holding JSON
    // null, which int32_t refuses further down.
    EXPECT_EQ(TokenSequenceHelpers::ConvertToken<int32_t>(nullptr), 0);
    // The token is a string, not a number, yet its text "12" converts to 12. The JSON kind does
    // not have to match the target type.
    EXPECT_EQ(TokenSequenceHelpers::ConvertValue<int32_t>(JsonToken::Parse(Str("\"12\""))), 12);
    EXPECT_EQ(JsonTest::Utf8(TokenSequenceHelpers::ConvertToken<System::String*>(number)), "7");

    JsonToken* null = JsonToken::Parse(Str("null"));
    // JSON null needs a target that can express it: the optional comes back empty, while int32_t
    // has no such state and throws.
    EXPECT_EQ(TokenSequenceHelpers::ConvertToken<std::optional<int32_t>>(null), std::nullopt);
    EXPECT_EQ(Outcome([&] { TokenSequenceHelpers::ConvertToken<int32_t>(null); }), "InvalidCastException");
    EXPECT_EQ(Outcome([] { TokenSequenceHelpers::ConvertToken<int32_t>(JsonToken::Parse(Str("{}"))); }), "InvalidCastException");
    // ConvertValue is the strict one of the pair: it refuses the null pointer that ConvertToken
    // turns into a default.
    EXPECT_EQ(Outcome([] { TokenSequenceHelpers::ConvertValue<int32_t>(nullptr); }), "ArgumentNullException");
    EXPECT_EQ(TokenSequenceHelpers::ValueOf<int32_t>(JsonToken::Parse(Str(R"({"a":3})")), Str("a")), 3);
}

TEST(TokenTypedAccessTest, SequencesConvertWhenStepped)
{
    std::vector<int32_t> values;
    // The second object has no "a" and is skipped rather than giving 0, and the third holds the
    // text "3", which converts. Three tokens therefore give the two values 1 and 3.
    for (int32_t value : TokenSequenceHelpers::ValuesOfAll<int32_t>(TokensOf({R"({"a":1})", R"({"b":2})", R"({"a":"3"})"}), Str("a")))
        values.push_back(value);
    EXPECT_EQ(values, (std::vector<int32_t>{1, 3}));
    values.clear();
    // With no key, a container gives its children and a value token gives itself: "[4,5]" yields 4
    // and 5, then "6" yields 6.
    for (int32_t value : TokenSequenceHelpers::ValuesOfAll<int32_t>(TokensOf({"[4,5]", "6"})))
        values.push_back(value);
    EXPECT_EQ(values, (std::vector<int32_t>{4, 5, 6}));

    auto none = TokenSequenceHelpers::ValuesOfAll<int32_t>(TokensOf({R"({"b":2})"}), Str("a"));
    EXPECT_FALSE(none.begin() != none.end());
    // The null source is accepted here, outside of Outcome, and is reported only once begin()
    // takes the first step.
    auto missing = TokenSequenceHelpers::ValuesOfAll<int32_t>(nullptr, Str("a"));
    EXPECT_EQ(Outcome([&] { (void)missing.begin(); }), "ArgumentNullException");

    auto children = TokenSequenceHelpers::ChildValuesOf<int32_t>(JsonToken::Parse(Str("[1,\"x\"]")));
    auto it = children.begin();
    EXPECT_EQ(*it, 1);
    // Stepping onto "x" must not throw, since this line is unguarded. The error belongs to reading
    // the element.
    ++it;
    EXPECT_EQ(Outcome([&] { (void)*it; }), "FormatException");
    // A plain value has no children to give, and this shows at the call itself, before anything is
    // walked.
    EXPECT_EQ(Outcome([] { TokenSequenceHelpers::ChildValuesOf<int32_t>(JsonToken::Parse(Str("1"))); }),
              "InvalidOperationException");
}
TEST(TokenTypedAccessTest, WalksWholeSequences)
{
    JsonToken* root = JsonToken::Parse(Str(R"({"a":[1,{"b":2}],"c":3})"));
    Json::JsonToken* inner = root->SelectToken(Str("a[1].b"));
    Json::TokenList* sources = Runtime::New<Json::TokenList>();
    sources->Add(inner);
    // The member, the object, the array, the member "a" and the root.
    Json::TokenSequence ancestors = TokenSequenceHelpers::AncestorsOfAll(sources);
    EXPECT_EQ(ancestors.Count(), 5);
    // Ancestors run from the nearest outwards, so the root is the last of the five.
    EXPECT_EQ(ancestors[4], root);
    // Lazy: the source is read again on each walk.
    sources->Add(root->SelectToken(Str("c")));
    EXPECT_EQ(ancestors.Count(), 7);

    Json::TokenList* arrays = TokensOf({"[1,[2,[4]],5]", "[3]", "[]"});
    // Depth first: each child, then its own descendants.
    std::vector<std::string> order;
    // Integers are recorded by their digits and arrays as "[". The three source arrays are not
    // listed themselves, and the empty one adds nothing.
    for (JsonToken* token : TokenSequenceHelpers::DescendantsOfAll(arrays))
        order.push_back(token->Kind() == Json::JsonTreeKind::Integer ? std::to_string(TokenSequenceHelpers::ConvertValue<int64_t>(token)) : "[");
    EXPECT_EQ(order, (std::vector<std::string>{"1", "[", "2", "[", "4", "5", "3"}));
    // A token that is no container fails when the walk reaches it, not at the call.
    Json::TokenList* mixed = TokensOf({"[1]", "2"});
    Json::TokenSequence descendants = TokenSequenceHelpers::DescendantsOfAll(mixed);
    EXPECT_EQ(Outcome([&] { descendants.Count(); }), "InvalidCastException");
    // Unlike ValuesOfAll, these two check for a null source at the call, with no walk needed.
    EXPECT_EQ(Outcome([] { TokenSequenceHelpers::DescendantsOfAll(nullptr); }), "ArgumentNullException");
    EXPECT_EQ(Outcome([] { TokenSequenceHelpers::AncestorsOfAll(nullptr); }), "ArgumentNullException");
    arrays = TokensOf({"[1,[2]]", "[3]"});
    std::vector<int64_t> firstChildren;
    // This goes one level down only: [2] appears as -1 and the 2 inside it is not visited.
    for (JsonToken* child : TokenSequenceHelpers::ChildrenOfAll<JsonToken*>(arrays))
        firstChildren.push_back(child->Kind() == Json::JsonTreeKind::Integer ? TokenSequenceHelpers::ConvertValue<int64_t>(child) : -1);
    EXPECT_EQ(firstChildren, (std::vector<int64_t>{1, -1, 3}));
    // The first array has the children 1 and [2], and just the second is an array token, hence a
    // count of 1.
    EXPECT_EQ(TokenSequenceHelpers::ChildrenOfType<Json::JsonArrayToken>(arrays->Get(0))->GetCount(), 1);

    EXPECT_EQ(TokenSequenceHelpers::SingleValue<int32_t>(JsonToken::Parse(Str("8"))), 8);
    // A managed string is not a token, even when its text would parse as one.
    EXPECT_EQ(Outcome([] { TokenSequenceHelpers::SingleValue<int32_t>(Str("8")); }), "ArgumentException");
    EXPECT_EQ(Outcome([] { TokenSequenceHelpers::ChildrenOfAll<int32_t>(nullptr); }), "ArgumentNullException");
}
TEST(TokenTypedAccessTest, TokensReadAsRecordsAndValues)
{
    // The fixture classes are registered before the first read that names Entry as its target.
    MapperFixtures::RegisterMapperFixtures();
    JsonToken* record = JsonToken::Parse(Str(R"({"Name":"bow","Size":4})"));
    auto* entry = record->ReadAs<MapperFixtures::Entry*>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(JsonTest::Utf8(entry->Name), "bow");
    EXPECT_EQ(entry->Size, 4);
    EXPECT_EQ(JsonToken::Parse(Str("12"))->ReadAs<int32_t>(), 12);
    EXPECT_EQ(JsonToken::Parse(Str("null"))->ReadAs<MapperFixtures::Entry*>(), nullptr);
    // A null mapper is refused, whereas null settings for JsonMapper::Create are accepted at the
    // end of this test.
    EXPECT_EQ(Outcome([&] { record->ReadAs<MapperFixtures::Entry*>(nullptr); }), "ArgumentNullException");
    // A mapper of its own settings reads the same way.
    auto* settings = Runtime::New<Json::JsonMapperSettings>();
    EXPECT_EQ(JsonToken::Parse(Str("[1,2]"))->ReadAs<System::ArrayOf<int32_t>*>(Json::JsonMapper::Create(settings))->GetLength(), 2);

    // The reader walks the tree that is already parsed, so the mapper can fill an Entry without
    // going back to JSON text.
    auto* reader = Runtime::New<Json::JsonTreeReader>(record);
    EXPECT_EQ(Json::JsonMapper::Create(nullptr)->ReadValue<MapperFixtures::Entry*>(reader)->Size, 4);
}
} // namespace
