/*
 * Checks the streaming side of the JSON tree: reading a tree as a sequence of tokens, building a
 * tree from write calls, and copying between the two. JsonTreeReader starts before the first token
 * and moves with Read or a typed read, while JsonTreeWriter collects calls until Result is asked
 * for. The round-trip tests chain parser, tree, reader and emitter or writer, then compare the
 * outcome with the text or tree they began with.
 */
#include "game/lib/json/JsonTextEmitter.h"
#include "game/lib/json/TextKit.h"
#include "game/lib/json/JsonUniqueId.h"
#include "game/lib/json/tree/JsonTokens.h"
#include "game/lib/json/tree/JsonTreeReader.h"
#include "game/lib/json/tree/JsonTreeWriter.h"
#include "platform/runtime/System/Decimal.h"
#include "platform/runtime/System/Guid.h"
#include "platform/runtime/System/IO/TextWriter.h"
#include "tests/game/lib/json/JsonTestSupport.h"
#include "tests/game/lib/json/JsonTreeTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Json::JsonToken;
using Json::JsonTreeKind;
using Json::JsonTreeReader;
using Json::JsonTreeWriter;
using JsonTest::Compact;
using JsonTest::Outcome;
using JsonTest::Str;
using JsonTest::Tree;

// Describes the tokens a reader reports, joined by single spaces. The extra Read after the loop
// checks that a finished reader keeps returning false instead of starting again.
std::string StreamOf(JsonToken* token)
{
    JsonTreeReader* reader = token->CreateReader();
    std::string tokens;
    while (reader->Read())
        tokens += (tokens.empty() ? "" : " ") + JsonTest::DescribeToken(reader);
    EXPECT_FALSE(reader->Read());
    return tokens;
}

TEST(JsonTreeStreamTest, ReaderWalksTheTree)
{
    struct Case
    {
        const char* text;
        const char* tokens;
    };
    // The question mark in "(? int:1 [ ] )" stands where a constructor's name would be. It is cut
    // out before the comparison, leaving "( int:1 [ ] )".
    const Case cases[] = {
        {"[]", "[ ]"},
        {R"({"a":[1,2]})", "{ name:a [ int:1 int:2 ] }"},
        {R"([{},3])", "[ { } int:3 ]"},
        {"new D(1,[])", "(? int:1 [ ] )"},
        {"7", "int:7"},
        {R"({"a":{"b":null},"c":"x"})", "{ name:a { name:b null } name:c str:x }"},
    };
    for (const Case& c : cases)
    {
        std::string expected = c.tokens;
        // The constructor's name is not passed on.
        const size_t mark = expected.find('?');
        // Erasing at npos would throw std::out_of_range, so texts without the mark must skip this
        // step.
        if (mark != std::string::npos)
            expected.erase(mark, 1);
        EXPECT_EQ(StreamOf(Tree(c.text)), expected) << c.text;
    }
    auto* object = static_cast<Json::JsonObjectToken*>(Tree(R"({"m":[true]})"));
    // A reader can start at a member instead of a whole tree. It then reports the name and the
    // value, without the braces of the enclosing object.
    EXPECT_EQ(StreamOf(object->Member(Str("m"))), "name:m [ bool:true ]");

    auto* guid = Runtime::New<Json::JsonValueToken>(Runtime::Box(System::Guid::Parse(Str("0f8fad5b-d9cb-469f-a165-70867728950e"))));
    // A value that JSON has no form for can still be readable: the boxed Guid is reported as a
    // string token. A JsonUniqueId object passed as a plain object is refused.
    EXPECT_EQ(StreamOf(guid), "str:0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(Outcome([] { StreamOf(Runtime::New<Json::JsonValueToken>(static_cast<System::Object*>(Json::JsonUniqueId::CreateNew()))); }),
              "ArgumentOutOfRangeException");
}

TEST(JsonTreeStreamTest, TypedReadsAndLineInformation)
{
    JsonTreeReader* reader = Tree("[7,\"\",\n\"AQI=\"]")->CreateReader();
    EXPECT_FALSE(reader->HasLineInfo());
    reader->Read();
    EXPECT_TRUE(reader->HasLineInfo());
    // The typed read moves to the next token itself. The 7 was parsed as an integer, but after
    // ReadDecimal the reader reports it as Float.
    std::optional<System::Decimal> seven = reader->ReadDecimal();
    ASSERT_TRUE(seven.has_value());
    EXPECT_EQ(seven->ToInt64(), 7);
    EXPECT_EQ(reader->TokenKind(), Json::JsonTokenKind::Float);
    // An empty string read as bytes gives an array of length 0, not null. The next one, "AQI=", is
    // Base64 for two bytes.
    EXPECT_EQ(reader->ReadBytes()->GetLength(), 0);
    EXPECT_EQ(reader->TokenKind(), Json::JsonTokenKind::Bytes);
    EXPECT_EQ(reader->ReadBytes()->GetLength(), 2);
    EXPECT_EQ(reader->LineNumber(), 2);
    // The next token is the closing bracket, which is no decimal. It carries no line information,
    // so the error reports position 0,0 and HasLineInfo turns false again.
    EXPECT_EQ(Outcome([&] { reader->ReadDecimal(); }), "JsonReadError(0,0)");
    EXPECT_FALSE(reader->HasLineInfo());
}

TEST(JsonTreeStreamTest, WriterBuildsTheTree)
{
    JsonTreeWriter* writer = Runtime::New<JsonTreeWriter>();
    writer->OpenObject();
    writer->WriteMemberName(Str("a"));
    writer->WriteValue(int64_t{1});
    writer->WriteMemberName(Str("b"));
    writer->OpenArray();
    // Undefined and a null byte array both become null, but a null String pointer becomes an empty
    // string. That gives [null,null,7,"c",""] for the five writes.
    writer->WriteUndefined();
    writer->WriteValue(static_cast<System::ArrayOf<uint8_t>*>(nullptr));
    writer->WriteValue(int32_t{7});
    writer->WriteValue(u'c');
    writer->WriteValue(static_cast<System::String*>(nullptr));
    writer->CloseArray();
    writer->WriteMemberName(Str("c"));
    writer->OpenObject();
    writer->CloseObject();
    writer->CloseObject();
    EXPECT_EQ(Compact(writer->Result()), R"({"a":1,"b":[null,null,7,"c",""],"c":{}})");
    auto* list = static_cast<Json::JsonArrayToken*>(static_cast<Json::JsonObjectToken*>(writer->Result())->ValueOf(Str("b")));
    // The writer keeps the width it was given: the 7 written as int32_t is boxed as int32_t,
    // whereas parsed integers are 64-bit.
    EXPECT_EQ(static_cast<Json::JsonValueToken*>(list->ChildAt(2))->Value()->GetClass(), Runtime::ClassOf<int32_t>());
    // The root object is already closed, so one more close has nothing to end and throws.
    EXPECT_EQ(Outcome([&] { writer->CloseObject(); }), "JsonWriterError");

    JsonTreeWriter* lone = Runtime::New<JsonTreeWriter>();
    lone->WriteValue(true);
    EXPECT_EQ(lone->Result()->Kind(), JsonTreeKind::Boolean);
    JsonTreeWriter* nothing = Runtime::New<JsonTreeWriter>();
    nothing->WriteNull();
    // A null written outside any container leaves Result at nullptr, whereas the lone true above
    // gives a Boolean token.
    EXPECT_EQ(nothing->Result(), nullptr);

    auto* existing = static_cast<Json::JsonArrayToken*>(Tree("[1]"));
    // A writer obtained from an array adds to that array in place, after the children it already
    // has.
    JsonTreeWriter* appender = existing->CreateWriter();
    appender->WriteValue(int64_t{2});
    EXPECT_EQ(Compact(existing), "[1,2]");
}

TEST(JsonTreeStreamTest, TextTreeReaderEmitterGivesTheTextAgain)
{
    // The texts must already be in the emitter's compact form, without spaces, as the output is
    // compared with them character by character.
    const char* texts[] = {
        R"({"a":[1,2.5,"x",true,null],"b":{"c":{"e":-0.5}},"d":[]})",
        R"([{"k":{}},[],-7,"\u0001"])",
    };
    for (const char* text : texts)
    {
        System::IO::StringWriter* sink = Json::TextKit::NewInvariantWriter(64);
        Json::JsonTextEmitter* emitter = Runtime::New<Json::JsonTextEmitter>(sink);
        Json::JsonTreeReader* reader = Tree(text)->CreateReader();
        // CopyFrom is handed a reader that stands on its first token, so each reader is advanced
        // once before the copy.
        reader->Read();
        emitter->CopyFrom(reader);
        EXPECT_EQ(JsonTest::Utf8(sink->ToString()), text);
        JsonTreeWriter* rebuilt = Runtime::New<JsonTreeWriter>();
        // The first reader has been used up by the emitter, so the writer gets a new one over a
        // new tree.
        Json::JsonTreeReader* again = Tree(text)->CreateReader();
        again->Read();
        rebuilt->CopyFrom(again);
        EXPECT_EQ(Compact(rebuilt->Result()), Compact(Tree(text))) << text;
    }
}
} // namespace

namespace
{
TEST(JsonTreeStreamTest, CompactTextParsesToAnEqualTree)
{
    // The explicit length is needed because the literal holds zero bytes: the constructor without
    // a length would stop at the first of them. Parse likewise gets data and size, not a
    // terminated string.
    const std::string texts[] = {
        std::string("\x5b\x6e\x65\x77\x20\x44\x61\x74\x65\x28\x35\x29\x2c\x20\x27\x73\x69\x6e\x67\x6c\x65\x27\x2c\x20\x30\x78\x31\x46\x2c\x20\x4e\x61\x4e\x20\x2c\x2c\x2c\x20\x2f\x2a\x20\x63\x20\x01\x00\x00\x00\x00\x00\x00\x00\x2a\x2f\x20\x37\x5d", 56),
    };
    for (const std::string& text : texts)
    {
        // Outcome turns an exception from either parse or from writing into a non-empty string, so
        // a failure to read the compact text back is reported together with the input.
        std::string outcome = JsonTest::Outcome([&] {
            JsonToken* first = JsonToken::Parse(System::String::NewUtf8(text.data(), static_cast<int32_t>(text.size())));
            System::String* compact = first->ToText(Json::WriterFormatting::Compact);
            JsonToken* second = JsonToken::Parse(compact);
            EXPECT_TRUE(JsonToken::DeepEquals(first, second)) << text;
        });
        EXPECT_EQ(outcome, "") << text;
    }
}
} // namespace
