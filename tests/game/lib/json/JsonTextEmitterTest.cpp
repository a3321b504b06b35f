/*
 * Drives a JsonTextEmitter through short call sequences and mostly compares the exact text that
 * reaches an in-memory writer, so spacing, quoting and escaping all count. The emitter carries
 * nesting state and settings from one call to the next, so each scenario starts from a fresh
 * EmitterFixture and the order of calls within it matters. Calls expected to raise go through
 * Outcome, which gives the exception's class name, or an empty string when nothing was raised. The
 * last test feeds parsers into the emitter, tying token reading to text writing.
 */
#include "game/lib/json/JsonTextEmitter.h"

#include "game/lib/json/JsonUniqueId.h"
#include "game/lib/json/TextKit.h"
#include "game/lib/json/JsonCodec.h"
#include "platform/runtime/System/Guid.h"
#include "platform/runtime/System/Text/StringBuilder.h"
#include "platform/runtime/System/IO/TextWriter.h"
#include "platform/runtime/System/Uri.h"
#include "tests/game/lib/json/JsonTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using JsonTest::Outcome;
using JsonTest::Str;

struct EmitterFixture
{
    // Members are initialised in declaration order, so the sink must stay above the emitter, whose
    // constructor takes it.
    System::IO::StringWriter* sink = Json::TextKit::NewInvariantWriter(64);
    Json::JsonTextEmitter* emitter = Runtime::New<Json::JsonTextEmitter>(sink);
    // Reads the sink without closing the emitter first, so a test can look at half-written text
    // such as an object that is still open.
    std::string Text() const { return JsonTest::Utf8(sink->ToString()); }
};

TEST(JsonTextEmitterTest, CompactAndIndentedObjects)
{
    EmitterFixture compact;
    compact.emitter->OpenObject();
    compact.emitter->WriteMemberName(Str("a"));
    compact.emitter->WriteValue(int32_t{1});
    compact.emitter->CloseObject();
    EXPECT_EQ(compact.Text(), "{\"a\":1}");

    EmitterFixture indented;
    indented.emitter->SetFormatting(Json::WriterFormatting::Indented);
    indented.emitter->OpenObject();
    indented.emitter->WriteMemberName(Str("a"));
    indented.emitter->WriteValue(int32_t{1});
    indented.emitter->WriteMemberName(Str("b"));
    indented.emitter->OpenArray();
    indented.emitter->WriteValue(true);
    indented.emitter->OpenObject();
    indented.emitter->CloseObject();
    indented.emitter->CloseArray();
    indented.emitter->CloseObject();
    // Indenting uses two spaces per level, a bare line feed and a space after the colon; the empty
    // object stays on one line as {}.
    EXPECT_EQ(indented.Text(), "{\n  \"a\": 1,\n  \"b\": [\n    true,\n    {}\n  ]\n}");
}

TEST(JsonTextEmitterTest, QuotingFollowsTheSettings)
{
    EmitterFixture bare;
    bare.emitter->SetQuoteNames(false);
    bare.emitter->OpenObject();
    bare.emitter->WriteMemberName(Str("a"));
    bare.emitter->WriteValue(int32_t{1});
    bare.emitter->CloseObject();
    EXPECT_EQ(bare.Text(), "{a:1}");

    EmitterFixture single;
    single.emitter->SetQuoteChar(u'\'');
    single.emitter->OpenArray();
    single.emitter->WriteValue(Str("it's \"x\""));
    single.emitter->WriteValue(u'c');
    single.emitter->WriteValue(System::Guid{});
    // The typed variable selects the string overload; a bare nullptr would not say which pointer
    // type is meant.
    System::String* none = nullptr;
    single.emitter->WriteValue(none);
    System::ArrayOf<uint8_t>* bytes = System::ArrayOf<uint8_t>::New(3);
    for (int i = 0; i < 3; ++i)
        (*bytes)[i] = static_cast<uint8_t>(i + 1);
    single.emitter->WriteValue(bytes);
    single.emitter->WriteValue(System::ArrayOf<uint8_t>::New(0));
    single.emitter->CloseArray();
    // Strings and byte arrays take the chosen quote, while the char and the Guid keep double
    // quotes. Only the active quote is escaped, so the inner double quotes stay bare. Bytes 1, 2,
    // 3 are AQID in base64; an empty array gives empty quotes, but a null string gives null.
    EXPECT_EQ(single.Text(), "['it\\'s \"x\"',\"c\",\"00000000-0000-0000-0000-000000000000\",null,'AQID','']");

    EXPECT_EQ(Outcome([&] { single.emitter->SetQuoteChar(u'`'); }), "ArgumentException");
    EXPECT_EQ(Outcome([&] { single.emitter->SetIndentation(-1); }), "ArgumentException");
}

TEST(JsonTextEmitterTest, ValuesUseTheirJsonTexts)
{
    EmitterFixture f;
    f.emitter->OpenArray();
    f.emitter->WriteValue(1.0);
    f.emitter->WriteValue(1.5f);
    f.emitter->WriteValue(System::Decimal::FromInt64(3));
    f.emitter->WriteValue(uint64_t{18446744073709551615ull});
    f.emitter->WriteValue(int8_t{-8});
    // The epoch itself is millisecond 0, so the expected text is Date(0) with its slashes escaped.
    f.emitter->WriteValue(System::DateTime::FromTicks(Json::JsonCodec::EpochTicks, System::DateTimeKind::Utc));
    f.emitter->WriteValue(std::optional<int32_t>{});
    f.emitter->WriteValue(Runtime::New<System::Uri>(Str("http://a/b")));
    f.emitter->WriteUndefined();
    f.emitter->WriteComment(Str("c"));
    f.emitter->WriteRaw(Str("RAW"));
    f.emitter->OpenConstructor(Str("Date"));
    f.emitter->WriteValue(int64_t{5});
    f.emitter->CloseConstructor();
    f.emitter->CloseArray();
    EXPECT_EQ(f.Text(), "[1.0,1.5,3.0,18446744073709551615,-8,\"\\/Date(0)\\/\",null,\"http://a/b\",undefined/*c*/"
                        "RAW,new Date(5)]");
}

TEST(JsonTextEmitterTest, CloseClosesEverythingAndTheSink)
{
    EmitterFixture f;
    f.emitter->OpenObject();
    f.emitter->WriteMemberName(Str("a"));
    f.emitter->OpenArray();
    // Two containers are open here; Close ends the array first, then the object, and then closes
    // the sink, which is why the later write raises.
    f.emitter->Close();
    EXPECT_EQ(f.Text(), "{\"a\":[]}");
    EXPECT_EQ(Outcome([&] { f.sink->Write(u'x'); }), "ObjectDisposedException");

    EmitterFixture kept;
    kept.emitter->SetClosesSink(false);
    kept.emitter->OpenArray();
    kept.emitter->Close();
    EXPECT_EQ(Outcome([&] { kept.sink->Write(u'x'); }), "");
}

TEST(JsonTextEmitterTest, GrammarOfTheWriterBase)
{
    EmitterFixture top;
    // A member name is accepted at the top level, but a second one is refused while the first
    // still waits for its value.
    top.emitter->WriteMemberName(Str("a"));
    EXPECT_EQ(top.emitter->Status(), Json::WriterStatus::Property);
    EXPECT_EQ(Outcome([&] { top.emitter->WriteMemberName(Str("b")); }), "JsonWriterError");

    EmitterFixture object;
    object.emitter->OpenObject();
    // Refused calls must leave no trace: the text checked at the end of this scenario holds
    // nothing from these two.
    EXPECT_EQ(Outcome([&] { object.emitter->WriteValue(int32_t{1}); }), "JsonWriterError");
    EXPECT_EQ(Outcome([&] { object.emitter->CloseArray(); }), "JsonWriterError");
    object.emitter->WriteComment(Str("ok"));
    object.emitter->WriteMemberName(Str("a"));
    object.emitter->OpenArray();
    object.emitter->WriteValue(int32_t{1});
    EXPECT_EQ(object.emitter->Level(), 2);
    // Closing the object from inside the array closes the array as well, taking the level from 2
    // straight to 0.
    object.emitter->CloseObject();
    EXPECT_EQ(object.emitter->Level(), 0);
    EXPECT_EQ(object.Text(), "{/*ok*/\"a\":[1]}");

    EmitterFixture space;
    EXPECT_EQ(Outcome([&] { space.emitter->WriteWhitespace(nullptr); }), "");
    EXPECT_EQ(Outcome([&] { space.emitter->WriteWhitespace(Str(" \t")); }), "");
    // Null whitespace is accepted as nothing to write, but an empty string is refused like text
    // with other characters in it.
    EXPECT_EQ(Outcome([&] { space.emitter->WriteWhitespace(Str("")); }), "JsonWriterError");
    EXPECT_EQ(Outcome([&] { space.emitter->WriteWhitespace(Str(" x")); }), "JsonWriterError");
    // The cast selects the overload for objects of unknown type, which raises for a class that has
    // no JSON form.
    EXPECT_EQ(Outcome([&] { space.emitter->WriteValue(static_cast<System::Object*>(Runtime::New<System::Text::StringBuilder>())); }),
              "ArgumentException");
}

TEST(JsonTextEmitterTest, ConstructorArraysReportArrayUntilTheConstructorCloses)
{
    EmitterFixture f;
    f.emitter->OpenConstructor(Str("F"));
    f.emitter->OpenArray();
    f.emitter->CloseArray();
    EXPECT_EQ(f.emitter->Status(), Json::WriterStatus::Array);
    f.emitter->CloseConstructor();
    EXPECT_EQ(f.emitter->Status(), Json::WriterStatus::Start);
    EXPECT_EQ(f.Text(), "new F([])");
}

TEST(JsonTextEmitterTest, CopyFromRoundTripsTheParsersTokens)
{
    const char* text = "{\"a\":[1,2.5,\"x\",true,null],\"d\":new Date(0),\"c\":new F(1),\"n\":{}}";
    EmitterFixture f;
    Json::JsonTextParser* parser = JsonTest::ParserOver(text);
    f.emitter->CopyFrom(parser);
    // A Date constructor comes back as a date string, since the copy turns it into a date value;
    // other constructors, such as F, are copied as they are.
    EXPECT_EQ(f.Text(), "{\"a\":[1,2.5,\"x\",true,null],\"d\":\"\\/Date(0)\\/\",\"c\":new F(1),\"n\":{}}");

    EmitterFixture bad;
    EXPECT_EQ(Outcome([&] { bad.emitter->CopyFrom(JsonTest::ParserOver("new Date('x')")); }), "Exception");
    EXPECT_EQ(Outcome([&] { bad.emitter->CopyFrom(JsonTest::ParserOver("new Date(1")); }), "Exception");

    // From a member name only the name is copied.
    EmitterFixture name;
    Json::JsonTextParser* named = JsonTest::ParserOver("{\"a\":1}");
    // Two reads put the parser on the member name: the first gives the opening brace, the second
    // the name.
    named->Read();
    named->Read();
    name.emitter->OpenObject();
    name.emitter->CopyFrom(named);
    EXPECT_EQ(name.Text(), "{\"a\":");
}
} // namespace
