/*
 * Pins down how value tokens order, compare, choose their kind and write themselves. The kind
 * decides which rule applies: it selects the comparison in CompareValues, takes part in equality
 * and determines the written form. Kinds come either from the C++ type handed to a factory or from
 * the runtime class of a boxed object, and the two routes can treat null and integer width
 * differently. Expected failures are compared by exception name.
 */
#include "game/lib/json/JsonTextEmitter.h"
#include "game/lib/json/JsonUniqueId.h"
#include "game/lib/json/TextKit.h"
#include "game/lib/json/tree/JsonTokens.h"
#include "platform/runtime/System/DateTimeOffset.h"
#include "platform/runtime/System/Decimal.h"
#include "platform/runtime/System/Guid.h"
#include "platform/runtime/System/IO/TextWriter.h"
#include "tests/game/lib/json/JsonTestSupport.h"
#include "tests/game/lib/json/JsonTreeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Json::JsonToken;
using Json::JsonTreeKind;
using Json::JsonValueToken;
using JsonTest::Outcome;
using JsonTest::Str;
using Runtime::Box;

// Parses and boxes anew on each call, so comparing two results tests the value and not the
// identity of one object.
System::Object* SomeGuid()
{
    return Box(System::Guid::Parse(Str("0f8fad5b-d9cb-469f-a165-70867728950e")));
}

TEST(JsonValueTokenTest, CompareValuesFollowsTheKindsRule)
{
    struct Case
    {
        const char* name;
        JsonTreeKind kind;
        System::Object* a;
        System::Object* b;
        // Compared exactly, so CompareValues has to return -1, 0 or 1 and not just a number with
        // the right sign.
        int32_t order;
    };
    // The contents are never filled in; the case using these arrays depends on their lengths, 1
    // and 2.
    System::ArrayOf<uint8_t>* shortBytes = System::ArrayOf<uint8_t>::New(1);
    System::ArrayOf<uint8_t>* longBytes = System::ArrayOf<uint8_t>::New(2);
    // The kind, not the operand types, picks the rule: under String the number 10 equals the text
    // "10". UINT64_MAX against INT64_MAX must give 1, whereas a cast to int64 would turn it into
    // -1 and reverse the order. 5 and 5.0000001 differ by about 2e-8 relative to their size and
    // count as equal, but 0.0 and 1e-9 do not. A null operand is settled before the kind matters,
    // so it works even under Null.
    const Case cases[] = {
        {"int vs unsigned", JsonTreeKind::Integer, Box<int64_t>(5), Box<uint64_t>(5), 0},
        {"unsigned above int64", JsonTreeKind::Integer, Box<uint64_t>(UINT64_MAX), Box<int64_t>(INT64_MAX), 1},
        {"int vs near float", JsonTreeKind::Integer, Box<int64_t>(5), Box(5.0000001), 0},
        {"int vs decimal", JsonTreeKind::Integer, Box<int64_t>(-3), Box(System::Decimal::FromDouble(-2.5)), -1},
        {"float zero", JsonTreeKind::Float, Box(0.0), Box(1e-9), -1},
        {"float NaN first", JsonTreeKind::Float, Box(std::nan("")), Box(1.0), -1},
        {"text vs number", JsonTreeKind::String, Box<int64_t>(10), Str("10"), 0},
        {"text order", JsonTreeKind::String, Str("a"), Str("b"), -1},
        {"absent first", JsonTreeKind::Integer, nullptr, Box<int64_t>(1), -1},
        {"absent second under Null", JsonTreeKind::Null, Box<int64_t>(1), nullptr, 1},
        {"booleans", JsonTreeKind::Boolean, Box(false), Box(true), -1},
        {"shorter bytes first", JsonTreeKind::Bytes, longBytes, shortBytes, 1},
        {"same guid", JsonTreeKind::Guid, SomeGuid(), SomeGuid(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonValueToken::CompareValues(c.kind, c.a, c.b), c.order) << c.name;

    // The operands are not checked alike: a wrong second operand gives ArgumentException, a wrong
    // first one InvalidCastException. Null as a kind is rejected once both operands are present.
    EXPECT_EQ(Outcome([] { JsonValueToken::CompareValues(JsonTreeKind::Guid, SomeGuid(), Str("x")); }), "ArgumentException");
    EXPECT_EQ(Outcome([] { JsonValueToken::CompareValues(JsonTreeKind::Null, Box(1), Box(1)); }), "ArgumentOutOfRangeException");
    EXPECT_EQ(Outcome([] { JsonValueToken::CompareValues(JsonTreeKind::Guid, Str("x"), SomeGuid()); }), "InvalidCastException");
}

TEST(JsonValueTokenTest, EqualityNeedsTheSameKind)
{
    // Integer 1 and Float 1 differ by kind. In the next check int64 1 and uint64 1 are equal,
    // because both tokens have kind Integer and only the boxed type differs.
    EXPECT_FALSE(JsonValueToken::ValuesEqual(JsonValueToken::FromInt64(1), JsonValueToken::FromDouble(1)));
    EXPECT_TRUE(JsonValueToken::FromInt64(1)->Equals(static_cast<System::Object*>(JsonValueToken::FromUInt64(1))));
    EXPECT_EQ(JsonValueToken::FromInt64(1)->DeepHash(), JsonValueToken::FromInt64(1)->DeepHash());
    // CompareTo accepts a bare boxed value as well as null, and null sorts before any value here,
    // hence 1.
    EXPECT_EQ(JsonValueToken::FromInt64(3)->CompareTo(Box<int64_t>(2)), 1);
    EXPECT_EQ(JsonValueToken::FromInt64(3)->CompareTo(nullptr), 1);
}

TEST(JsonValueTokenTest, KindsOfPlainValues)
{
    // A plain int32 is widened and must be unboxed as int64, while an optional int32 keeps its
    // int32 box. Code that unboxes Value() has to allow for both.
    EXPECT_TRUE(Runtime::Unbox<int64_t>(JsonToken::FromPlainValue(int32_t{5})->Value()) == 5);
    System::Object* kept = JsonToken::FromPlainValue(std::optional<int32_t>(5))->Value();
    EXPECT_EQ(kept->GetClass(), Runtime::ClassOf<int32_t>());
    EXPECT_EQ(JsonToken::FromPlainValue(std::optional<bool>())->Kind(), JsonTreeKind::Null);
    // A null string keeps kind String with a null value, unlike a null byte array or an empty
    // optional, which become kind Null.
    JsonValueToken* absentText = JsonToken::FromPlainValue(static_cast<System::String*>(nullptr));
    EXPECT_EQ(absentText->Kind(), JsonTreeKind::String);
    EXPECT_EQ(absentText->Value(), nullptr);
    EXPECT_EQ(JsonToken::FromPlainValue(static_cast<System::ArrayOf<uint8_t>*>(nullptr))->Kind(), JsonTreeKind::Null);
    EXPECT_EQ(JsonToken::FromPlainValue(System::Decimal::FromInt64(1))->Kind(), JsonTreeKind::Float);
    EXPECT_EQ(Runtime::New<JsonValueToken>(SomeGuid())->Kind(), JsonTreeKind::Guid);
    EXPECT_EQ(Runtime::New<JsonValueToken>(static_cast<System::Object*>(Json::JsonUniqueId::CreateNew()))->Kind(),
              JsonTreeKind::UniqueId);
    EXPECT_EQ(Outcome([] { Runtime::New<JsonValueToken>(Box(u'c')); }), "ArgumentException");

    JsonValueToken* comment = JsonValueToken::CreateComment(Str("a"));
    // Text put into a comment token leaves it a comment, but a number or null replaces the kind.
    // Once the kind is Integer or Null, the comment state is gone.
    comment->SetValue(Str("b"));
    EXPECT_EQ(comment->Kind(), JsonTreeKind::Comment);
    comment->SetValue(Box<int64_t>(2));
    EXPECT_EQ(comment->Kind(), JsonTreeKind::Integer);
    comment->SetValue(nullptr);
    EXPECT_EQ(comment->Kind(), JsonTreeKind::Null);
    EXPECT_EQ(Outcome([&] { comment->SetValue(Box(u'c')); }), "ArgumentException");
    // The rejected character must leave the token as it was, so the kind is still Null from the
    // previous assignment.
    EXPECT_EQ(comment->Kind(), JsonTreeKind::Null);
    EXPECT_EQ(JsonTest::Utf8(comment->ToString()), "");

    System::ArrayOf<uint8_t>* bytes = System::ArrayOf<uint8_t>::New(3);
    // Clone copies the token but shares the byte array: the same pointer comes back, so a change
    // to the bytes shows through both tokens.
    EXPECT_EQ(static_cast<JsonValueToken*>(JsonToken::FromPlainValue(bytes)->Clone())->Value(), bytes);
}

TEST(JsonValueTokenTest, WritingByKind)
{
    // Each call gets its own sink, so the returned text holds the output of that one token.
    auto written = [](JsonValueToken* token) {
        System::IO::StringWriter* sink = Json::TextKit::NewInvariantWriter(16);
        token->WriteTo(Runtime::New<Json::JsonTextEmitter>(sink));
        return JsonTest::Utf8(sink->ToString());
    };
    EXPECT_EQ(written(Runtime::New<JsonValueToken>(SomeGuid())), "\"0f8fad5b-d9cb-469f-a165-70867728950e\"");
    EXPECT_EQ(written(JsonValueToken::FromText(nullptr)), "null");
    EXPECT_EQ(written(JsonValueToken::CreateUndefined()), "undefined");
    // The explicit kind overrides the string value, so the text is written without quotes.
    EXPECT_EQ(written(Runtime::New<JsonValueToken>(Str("7"), JsonTreeKind::Integer)), "7");
    // These ticks are 2000-01-01 00:00 local time. At +02:00 that is 22:00 UTC the day before, or
    // 946684800000 - 7200000 = 946677600000 milliseconds since 1970, which is the number expected
    // in the output.
    System::DateTimeOffset offset = System::DateTimeOffset::Create(System::DateTime::FromTicks(630822816000000000, System::DateTimeKind::Unspecified),
                                                                   System::TimeSpan::FromTicks(2 * System::TimeSpan::kTicksPerHour));
    EXPECT_EQ(written(JsonToken::FromPlainValue(offset)), "\"\\/Date(946677600000+0200)\\/\"");
    // A unique id can be held in a token, but writing it through this text emitter throws.
    EXPECT_EQ(Outcome([&] { written(Runtime::New<JsonValueToken>(static_cast<System::Object*>(Json::JsonUniqueId::CreateNew()))); }),
              "ArgumentOutOfRangeException");
}
} // namespace
