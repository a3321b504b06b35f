// The compact JSON reader (kinds, duplicates, malformed and hostile texts) and writer (escapes,
// number texts, containers), with a round trip through both.
#include "game/framework/pay/CompactJson.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

namespace
{
using Table = System::Collections::Generic::Dictionary<System::String*, System::Object*>;
using ValueList = System::Collections::Generic::List<System::Object*>;

System::String* Text(const char* utf8) { return System::String::NewUtf8(utf8); }

// The reader's result written back; "<null>" for a null result.
std::string Reread(const std::string& json)
{
    // Null stands both for a text that cannot be read and for a JSON null, so the two give the
    // same "<null>" here.
    System::Object* value = CompactJson::Parse(Text(json.c_str()));
    return value == nullptr ? "<null>" : CompactJson::Write(value)->ToUtf8();
}
} // namespace

TEST(CompactJsonTest, ReadsTextsAsTheWriterWritesThemBack)
{
    struct Case
    {
        std::string input;
        std::string written;
    };
    // The last of two equal keys wins, text after the first complete value is ignored, and an
    // unknown escape such as \q is dropped. A number without a decimal point is read as a 64-bit
    // integer: 1e5 and 9223372036854775808 do not fit that and give 0, while 1.5e3 gives 1500.
    const Case cases[] = {
        {"{\"a\":1,\"b\":[true,false,null],\"c\":\"x\"}", "{\"a\":1,\"b\":[true,false,null],\"c\":\"x\"}"},
        {" \t\r\n{ \"a\" : -12 , \"f\" : 2.5 }", "{\"a\":-12,\"f\":2.5}"},
        {"{\"k\":1,\"k\":2}", "{\"k\":2}"},
        {"[1] trailing ]]}", "[1]"},
        {"\"a\\\"b\\\\c\\/d\\n\\t\\u0041\\q\"", "\"a\\\"b\\\\c/d\\n\\tA\""},
        {"[1e5,9223372036854775807,9223372036854775808,1.5e3]", "[0,9223372036854775807,0,1500]"},
        {"[1,,2]", "[1,2]"},
        {"[:1]", "[null,1]"},
        {"[nope]", "<null>"},
        {"   ", "<null>"},
        {"", "<null>"},
        {"{\"a\":1", "<null>"},
        {"[1,2", "<null>"},
        {"{\"a\" 1}", "<null>"},
        {"\"\\u12G4\"", "<null>"},
        {"true", "true"},
        {"null", "<null>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Reread(c.input), c.written) << c.input;
    EXPECT_EQ(CompactJson::Parse(nullptr), nullptr);
}

TEST(CompactJsonTest, ReadValueKinds)
{
    auto* table = Runtime::As<Table>(CompactJson::Parse(Text("{\"i\":7,\"d\":7.0,\"s\":\"7\",\"l\":[],\"o\":{}}")));
    ASSERT_NE(table, nullptr);
    // The decimal point decides the kind: 7 is boxed as int64_t, 7.0 as double, although the
    // values are equal.
    EXPECT_EQ(Runtime::Unbox<int64_t>(table->Get(Text("i"))), 7);
    EXPECT_EQ(Runtime::Unbox<double>(table->Get(Text("d"))), 7.0);
    EXPECT_EQ(Runtime::As<System::String>(table->Get(Text("s")))->ToUtf8(), "7");
    EXPECT_NE(Runtime::As<ValueList>(table->Get(Text("l"))), nullptr);
    EXPECT_NE(Runtime::As<Table>(table->Get(Text("o"))), nullptr);
}

TEST(CompactJsonTest, NestingBeyondTheLimitReadsAsNull)
{
    // Depth 2 gives "[[]]".
    const auto nested = [](int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); };
    // The limit is inclusive: kMaxDepth arrays inside one another are still read, and one more
    // makes the whole result null.
    EXPECT_EQ(Reread(nested(CompactJson::kMaxDepth)), nested(CompactJson::kMaxDepth));
    EXPECT_EQ(Reread(nested(CompactJson::kMaxDepth + 1)), "<null>");
    // Far beyond the limit, where a reader recursing without a bound could exhaust the stack; the
    // object around the arrays does not change the result.
    EXPECT_EQ(Reread("{\"a\":" + nested(100000) + "}"), "<null>");
}

TEST(CompactJsonTest, WritesEscapesNumbersAndContainers)
{
    const char16_t units[] = {u'a', 1, u'"', 0x7f, 0xe9, 0x20ac, u'\b', u'\f', u'\r'};
    EXPECT_EQ(CompactJson::Write(System::String::NewUtf16(units, 9))->ToUtf8(), "\"a\\u0001\\\"\\u007f\\u00e9\\u20ac\\b\\f\\r\"");

    auto* list = Runtime::New<ValueList>();
    list->Add(Runtime::Box(int32_t{-3}));
    // The largest uint64_t, which would turn into -1 if it were written through a signed type.
    list->Add(Runtime::Box(uint64_t{18446744073709551615u}));
    list->Add(Runtime::Box(0.1));
    list->Add(Runtime::Box(2.5f));
    // A boxed char16_t is written as a string of one letter, not as a number.
    list->Add(Runtime::Box(char16_t{u'q'}));
    list->Add(nullptr);
    auto* table = Runtime::New<Table>();
    table->Set(Text("list"), list);
    // Set after "list", and the expected text relies on the entries being written in that order.
    table->Set(Text("yes"), Runtime::Box(true));
    EXPECT_EQ(CompactJson::Write(table)->ToUtf8(), "{\"list\":[-3,18446744073709551615,0.1,2.5,\"q\",null],\"yes\":true}");
    EXPECT_EQ(CompactJson::Write(nullptr)->ToUtf8(), "null");
}
