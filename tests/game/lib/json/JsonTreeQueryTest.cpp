/*
 * Checks how tokens are picked out of a parsed JSON tree by path, turned into typed values and
 * enumerated in bulk. Most tests parse a short text with Tree, call one operation and compare the
 * result as compact text or a plain value. Failures are observed through Outcome, whose string
 * names the exception, so a refused call can be compared like any other result. The second half
 * covers the shared comparer, the lazy sequences over a token list and the change notice.
 */
#include "game/lib/json/tree/JsonTokens.h"
#include "game/lib/json/tree/TokenValues.h"
#include "platform/runtime/System/Decimal.h"
#include "tests/game/lib/json/JsonTestSupport.h"
#include "tests/game/lib/json/JsonTreeTestSupport.h"

#include <string>

#include <gtest/gtest.h>

namespace
{
using Json::JsonToken;
using Json::TokenValues;
using JsonTest::Compact;
using JsonTest::Outcome;
using JsonTest::Str;
using JsonTest::Tree;

// Folds three possible endings into one string: the compact text of the token found, "(none)" when
// SelectToken returns null, or the exception's name. An empty string from Outcome means nothing
// was thrown, and only then is result used.
std::string Selected(const char* text, const char* path, bool errorWhenNoMatch = false)
{
    std::string result;
    const std::string error = Outcome([&] {
        JsonToken* found = Tree(text)->SelectToken(Str(path), errorWhenNoMatch);
        result = found == nullptr ? "(none)" : Compact(found);
    });
    return error.empty() ? result : error;
}

TEST(JsonTreeQueryTest, PathsSelectOneToken)
{
    struct Case
    {
        const char* text;
        const char* path;
        bool errorWhenNoMatch;
        const char* result;
    };
    // A step that finds nothing gives "(none)", or throws when errorWhenNoMatch is set. A
    // malformed path such as "a[1" or "a[x]" throws even with the flag off. Parentheses index like
    // brackets, so "a(1)" over [1,2] gives 2, repeated dots count as one, and an empty path
    // selects the starting token itself.
    const Case cases[] = {
        {R"({"a":{"b":[10,20]}})", "a.b[1]", false, "20"},
        {R"({"a":[1,2]})", "a(1)", false, "2"},
        {R"({"a":[1]})", "a[5]", false, "(none)"},
        {R"({"a":[1]})", "a[5]", true, "IndexOutOfRangeException"},
        {"[7]", "[0]", false, "7"},
        {"{}", "[0]", false, "(none)"},
        {"{}", "[0]", true, "Exception"},
        {R"({"a":{}})", "a.x", false, "(none)"},
        {R"({"a":{}})", "a.x", true, "Exception"},
        {R"({"a":{}})", "a.x.y[0]", false, "(none)"},
        {R"({"a":1})", "", false, R"({"a":1})"},
        {R"({"a":{"b":2}})", "..a..b", false, "2"},
        {R"({"A":1})", "a", false, "(none)"},
        {R"([{"c":3}])", "[0].c", false, "3"},
        {R"({"a":[1]})", "a[1", false, "Exception"},
        {R"({"a":[1]})", "a[]", false, "Exception"},
        {R"({"a":[1]})", "a[x]", false, "Exception"},
        {R"({"a":[1]})", "a]b", false, "Exception"},
        {R"({"a":[[1]]})", "a[0]b", false, "Exception"},
        {R"({"a":[1]})", "a[99999999999]", false, "OverflowException"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Selected(c.text, c.path, c.errorWhenNoMatch), c.result) << c.text << " " << c.path;
}

TEST(JsonTreeQueryTest, TypedExtraction)
{
    // The member z is a token of its own that holds null, so asking for it differs from passing a
    // null token pointer. The conversions below are checked for both.
    JsonToken* tree = Tree(R"({"n":5,"big":40000,"huge":70000,"f":1.5,"s":"12","z":null,"c":0})");
    auto member = [&](const char* name) { return static_cast<Json::JsonObjectToken*>(tree)->Member(Str(name)); };
    auto value = [&](const char* name) { return tree->SelectToken(Str(name)); };
    EXPECT_EQ(TokenValues::ValueAs<int32_t>(member("n")), 5);
    EXPECT_EQ(TokenValues::ValueAs<uint16_t>(value("big")), 40000);
    EXPECT_EQ(TokenValues::ValueAs<std::optional<uint16_t>>(value("big")), std::optional<uint16_t>(40000));
    // 70000 is above 65535, the largest uint16_t, while 40000 fits although it exceeds the signed
    // 16-bit range. The optional form throws on overflow too; it does not turn the value into an
    // empty optional.
    EXPECT_EQ(Outcome([&] { TokenValues::ValueAs<uint16_t>(value("huge")); }), "OverflowException");
    EXPECT_EQ(Outcome([&] { TokenValues::ValueAs<std::optional<uint16_t>>(value("huge")); }), "OverflowException");
    EXPECT_EQ(TokenValues::ValueAs<double>(value("n")), 5.0);
    EXPECT_EQ(TokenValues::ValueAs<float>(value("f")), 1.5f);
    EXPECT_EQ(TokenValues::ValueAs<System::Decimal>(value("n")).ToInt64(), 5);
    // Text is not parsed into a number here: the string "12" is refused as an int32_t although its
    // characters are digits.
    EXPECT_EQ(Outcome([&] { TokenValues::ValueAs<int32_t>(value("s")); }), "ArgumentException");
    EXPECT_EQ(Outcome([&] { TokenValues::ValueAs<bool>(value("z")); }), "ArgumentException");
    // Optional and reference targets accept a null value and a null token alike, giving an empty
    // optional or nullptr. Plain value targets throw, with a different exception for each of the
    // two cases.
    EXPECT_FALSE(TokenValues::ValueAs<std::optional<int32_t>>(value("z")).has_value());
    EXPECT_FALSE(TokenValues::ValueAs<std::optional<double>>(nullptr).has_value());
    EXPECT_EQ(TokenValues::ValueAs<System::String*>(value("z")), nullptr);
    EXPECT_EQ(TokenValues::ValueAs<System::String*>(nullptr), nullptr);
    EXPECT_EQ(TokenValues::ValueAs<System::ArrayOf<uint8_t>*>(value("z")), nullptr);
    EXPECT_EQ(Outcome([] { TokenValues::ValueAs<int32_t>(nullptr); }), "ArgumentNullException");
    EXPECT_EQ(JsonTest::Utf8(TokenValues::ValueAs<System::String*>(Json::JsonValueToken::CreateComment(Str("note")))), "note");
    // A 64-bit target takes the stored value unchanged: a 32-bit box is refused.
    auto* narrow = Runtime::New<Json::JsonValueToken>(Runtime::Box<int32_t>(1));
    EXPECT_EQ(Outcome([&] { TokenValues::ValueAs<int64_t>(narrow); }), "InvalidCastException");
    // Parsed integers are held as 64-bit values, so the type matches exactly, and a stored 0 comes
    // back as 0.
    EXPECT_EQ(TokenValues::ValueAs<int64_t>(value("c")), 0);
}
} // namespace

#include "game/lib/json/tree/TokenCompanions.h"

namespace
{
TEST(JsonTreeCompanionsTest, ComparerAndSequences)
{
    Json::TokenDeepComparer* comparer = JsonToken::EqualityComparer();
    // Repeated calls must return the same comparer object, hence the comparison of pointers.
    EXPECT_EQ(comparer, JsonToken::EqualityComparer());
    JsonToken* a = Tree(R"({"x":[1,{"y":null}]})");
    JsonToken* b = Tree(R"({"x":[1,{"y":null}]})");
    EXPECT_TRUE(comparer->Equals(a, b));
    EXPECT_EQ(comparer->Hash(a), comparer->Hash(b));
    EXPECT_EQ(comparer->Hash(nullptr), 0);

    auto* objects = Runtime::New<Json::TokenList>();
    EXPECT_EQ(Json::TokenSequenceHelpers::MembersOf(objects).Count(), 0);
    objects->Add(Tree(R"({"p":1,"q":2})"));
    objects->Add(Tree(R"({"r":3})"));
    EXPECT_EQ(Json::TokenSequenceHelpers::MembersOf(objects).Count(), 3);
    EXPECT_EQ(Json::TokenSequenceHelpers::ValuesOf(objects).Count(), 3);
    // With a name, ValuesOf yields the value of that member from the objects that have it. Just
    // one of the two objects has "r".
    EXPECT_EQ(Json::TokenSequenceHelpers::ValuesOf(objects, Str("r")).Count(), 1);
    EXPECT_EQ(Outcome([] { Json::TokenSequenceHelpers::MembersOf(nullptr); }), "ArgumentNullException");
    // The sequences are lazy: the source is read when they are enumerated, anew each time.
    Json::TokenSequence members = Json::TokenSequenceHelpers::MembersOf(objects);
    // A null key asks for the children of each token instead of one named value. For an object
    // these are its member tokens, which is why values[3] below prints as "s":[4,5] and not as
    // [4,5].
    Json::TokenSequence values = Json::TokenSequenceHelpers::ValuesOf(objects, nullptr);
    objects->Add(Tree(R"({"s":[4,5]})"));
    std::string names;
    for (JsonToken* member : members)
        names += JsonTest::Utf8(static_cast<Json::JsonPropertyToken*>(member)->Name());
    // The object holding "s" was added after both sequences were created, yet it shows up, because
    // the list is read during the loop.
    EXPECT_EQ(names, "pqrs");
    EXPECT_EQ(values.Count(), 4);
    EXPECT_EQ(Compact(values[3]), R"("s":[4,5])");
    auto* mixed = Runtime::New<Json::TokenList>();
    mixed->Add(Tree("[1,2]"));
    mixed->Add(Tree("[]"));
    mixed->Add(Tree(R"({"t":3})")->First());
    // The array gives 2 children, the empty array none, and the member t its single value: 2 + 0 +
    // 1 = 3.
    EXPECT_EQ(Json::TokenSequenceHelpers::ValuesOf(mixed, nullptr).Count(), 3);

    auto* bare = Runtime::New<Json::CollectionChangeNotice>(4);
    // A notice made from an action alone carries no item list, and its index stays at 0. ForItem
    // wraps its one item in a list of length 1.
    EXPECT_EQ(bare->NewItems(), nullptr);
    EXPECT_EQ(bare->NewIndex(), 0);
    EXPECT_EQ(Json::CollectionChangeNotice::ForItem(0, Str("i"))->NewItems()->GetCount(), 1);
}
} // namespace
