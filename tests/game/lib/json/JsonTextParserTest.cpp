/*
 * Checks the text parser by turning what it reads into strings and comparing them with expected
 * tokens, positions and exception names. Most tests build a parser with ParserOver and describe
 * the result through TokensOf, DescribeToken or Outcome; others step the parser by hand to look at
 * depth, stage or position. Later tests run the same texts through a StringReader and through a
 * reader that hands out one unit at a time, and compare decimals with strtod bit by bit. A parser
 * keeps its state between calls, so the reads in a test depend on the ones before them.
 */
#include "game/lib/json/JsonTextParser.h"

#include "game/lib/json/JsonCodec.h"
#include "platform/runtime/System/DateTimeOffset.h"
#include "platform/runtime/System/Decimal.h"
#include "platform/runtime/System/Globalization/CultureInfo.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/System/OverflowException.h"
#include "tests/game/lib/json/JsonTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using JsonTest::Outcome;
using JsonTest::ParserOver;
using JsonTest::TokensOf;

struct ParserCase
{
    // The text is plain input; the tokens use the notation of DescribeToken, followed by the error
    // that stopped the reading, if there was one.
    const char* text;
    const char* tokens;
};

TEST(JsonTextParserTest, TextsGiveTheirTokensOrTheirError)
{
    // Tokens read before a failure stay in the expected string, so "1 2" gives int:1 and then the
    // error at position 3. A trailing comma adds no element, yet a lone comma in an array gives
    // undef. A leading 0 means octal and 0x means hexadecimal: 010 is 8 and 0x1F is 31. A comment
    // cut off by the end of the text still counts as a comment.
    const ParserCase cases[] = {
        {"", ""},
        {" /* only */ ", "comment: only "},
        {"[1,]", "[ int:1 ]"},
        {"[,]", "[ undef ]"},
        {"[1,,2]", "[ int:1 undef JsonReadError(1,5)"},
        {"{a:1,}", "{ name:a int:1 }"},
        {"{,}", "{ JsonReadError(1,2)"},
        {"{'a' \t : 1}", "{ name:a int:1 }"},
        {"{'a'x:1}", "{ JsonReadError(1,5)"},
        {"{\"a\":[1]}", "{ name:a [ int:1 ] }"},
        {"0x1F", "int:31"},
        {"010", "int:8"},
        {"0", "int:0"},
        {"0.5", "float:0.5"},
        {"1e3", "float:1000"},
        {"1E3", "float:1000"},
        {"-5", "int:-5"},
        {"-Infinity", "float:-Infinity"},
        {"[NaN,Infinity]", "[ float:NaN float:Infinity ]"},
        {"9223372036854775808.0", "float:9.22337203685478E+18"},
        {"/* a */ 1", "comment: a  int:1"},
        {"/* a", "comment: a"},
        {"/** b **/2", "comment:* b * int:2"},
        {"// a", "JsonReadError(1,2)"},
        {"truex", "JsonReadError(1,4)"},
        {"true x", "bool:true JsonReadError(1,6)"},
        {"[null/*c*/,true/**/]", "[ null comment:c bool:true comment: ]"},
        {"[NaN/x]", "[ JsonReadError(1,5)"},
        {"[true,false,null,undefined]", "[ bool:true bool:false null undef ]"},
        {"1 2", "int:1 JsonReadError(1,3)"},
        {"1,2", "int:1 JsonReadError(1,3)"},
        {"n", "JsonReadError(1,1)"},
        {"nx", "JsonReadError(1,1)"},
        {"new Date(5)", "(Date int:5 )"},
        {"new Date (5, 6)", "(Date int:5 int:6 )"},
        {"newDate(5)", "JsonReadError(1,3)"},
        {"new Date 5", "JsonReadError(1,10)"},
        {"'a\\u0041'", "str:aA"},
        {"'say \"hi\"'", "str:say \"hi\""},
        {"'two\nlines'", "str:two\nlines"},
        {"'a\\x'", "JsonReadError(1,4)"},
        {"'abc", "JsonReadError(1,4)"},
        {"\"\\uZZZZ\"", "FormatException"},
        {"1]", "int:1 JsonReadError(1,2)"},
        {"[1}", "[ int:1 JsonReadError(1,3)"},
        {"#", "JsonReadError(1,1)"},
        {"{a b:1}", "{ JsonReadError(1,4)"},
    };
    for (const ParserCase& c : cases)
        EXPECT_EQ(TokensOf(c.text), c.tokens) << c.text;
}

TEST(JsonTextParserTest, QuoteCharacterOfMemberNames)
{
    Json::JsonTextParser* bare = ParserOver("{a:1}");
    bare->Read();
    bare->Read();
    // A bare name reports 0 as its quote character; a quoted one reports the quote that was used.
    EXPECT_EQ(bare->GetQuoteCharacter(), 0);
    Json::JsonTextParser* quoted = ParserOver("{'a':1}");
    quoted->Read();
    quoted->Read();
    EXPECT_EQ(quoted->GetQuoteCharacter(), u'\'');
}

TEST(JsonTextParserTest, TooLargeIntegerHasNoPositionAndTheOverflowInside)
{
    // The number is 2^63, one more than the largest int64_t.
    Json::JsonTextParser* parser = ParserOver("9223372036854775808");
    try
    {
        parser->Read();
        // Without this line a Read that raised nothing would skip the catch block, and the test
        // would pass with nothing checked.
        FAIL() << "no error";
    }
    catch (Json::JsonReadError* error)
    {
        EXPECT_EQ(error->GetLineNumber(), 0);
        EXPECT_EQ(error->GetLinePosition(), 0);
        // Must be an ASSERT, because the next line uses the inner exception.
        ASSERT_NE(error->GetInnerException(), nullptr);
        EXPECT_STREQ(Runtime::GetObjectClass(error->GetInnerException())->GetName(), "OverflowException");
    }
}

TEST(JsonTextParserTest, LinesCountCrLfOnceAndPositionFollowsTheSeparator)
{
    Json::JsonTextParser* parser = ParserOver("[1,\r\n2]");
    EXPECT_EQ(parser->LineNumber(), 0);
    // The three reads give the bracket, 1 and 2.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(parser->Read());
    EXPECT_EQ(JsonTest::DescribeToken(parser), "int:2");
    EXPECT_EQ(parser->LineNumber(), 2);
    // The digit 2 is at position 1 of its line; the position is 2 because the parser has also
    // consumed the bracket that ended the number.
    EXPECT_EQ(parser->LinePosition(), 2);
}

TEST(JsonTextParserTest, DepthAndStageFollowTheContainers)
{
    // Depth after each token of {"a":1,/*c*/"b":[2]}.
    Json::JsonTextParser* parser = ParserOver("{\"a\":1,/*c*/\"b\":[2]}");
    // A name or an opening token reports the depth outside what it opens, and a container held by
    // a member counts that member too. So [ is at 2 and its element at 3, while ] falls back to 1
    // because array and member end together.
    const int depths[] = {0, 1, 1, 1, 1, 2, 3, 1, 0};
    for (int expected : depths)
    {
        ASSERT_TRUE(parser->Read());
        EXPECT_EQ(parser->Depth(), expected) << JsonTest::DescribeToken(parser);
    }
    EXPECT_FALSE(parser->Read());
    // Running out of input leaves the stage at PostValue; Closed is reached only by closing the
    // parser, as other tests show.
    EXPECT_EQ(parser->Stage(), Json::ReaderStage::PostValue);
}

TEST(JsonTextParserTest, SkipLeavesTheReaderOnTheValuesEnd)
{
    Json::JsonTextParser* parser = ParserOver("{\"a\":{\"b\":[1,2]},\"c\":3}");
    parser->Read();
    parser->Read();
    // Called on the name a, Skip passes over the whole value {"b":[1,2]} and stops on its closing
    // brace, so the next Read gives c.
    parser->Skip();
    EXPECT_EQ(parser->TokenKind(), Json::JsonTokenKind::EndObject);
    ASSERT_TRUE(parser->Read());
    EXPECT_EQ(JsonTest::DescribeToken(parser), "name:c");
}

TEST(JsonTextParserTest, NestingBeyondTheLimitIsRefused)
{
    const int limit = Json::JsonReaderBase::kMaxOpenContainers;
    EXPECT_EQ(Outcome([&] {
                  // Exactly as many open arrays as the limit allows, each closed again, must read
                  // to the end without an error.
                  Json::JsonTextParser* parser = ParserOver(std::string(limit, '[') + std::string(limit, ']'));
                  while (parser->Read())
                  {
                  }
              }),
              "");
    // Each opened array adds a bracket and a space to the token text, so cutting limit * 2
    // characters leaves just the error. Position 257 is the first bracket beyond a limit of 256; a
    // change of the limit changes this number too.
    EXPECT_EQ(TokensOf(std::string(limit + 1, '[')).substr(limit * 2), "JsonReadError(1,257)");
}

TEST(JsonTextParserTest, TokenKindTests)
{
    for (int32_t kind = 0; kind <= 17; ++kind)
    {
        const auto k = static_cast<Json::JsonTokenKind>(kind);
        // Kinds 7 to 12 and 16 to 17 are values, and 1 to 4 open a container. The ranges rest on
        // the numeric order of the enum, so inserting a kind shifts them.
        EXPECT_EQ(Json::JsonReaderBase::IsValueToken(k), (kind >= 7 && kind <= 12) || kind >= 16) << kind;
        EXPECT_EQ(Json::JsonReaderBase::OpensContainer(k), kind >= 1 && kind <= 4) << kind;
    }
    // 18 is the first number past the valid kinds and must raise instead of giving false.
    EXPECT_EQ(Outcome([] { Json::JsonReaderBase::OpensContainer(static_cast<Json::JsonTokenKind>(18)); }),
              "ArgumentOutOfRangeException");
    Json::JsonTextParser* parser = ParserOver("[1]");
    parser->Read();
    // Release(false) leaves the stage as it was after the bracket; Dispose does close the parser.
    parser->Release(false);
    EXPECT_EQ(parser->Stage(), Json::ReaderStage::ArrayStart);
    parser->Dispose();
    EXPECT_EQ(parser->Stage(), Json::ReaderStage::Closed);
}

TEST(JsonTextParserTest, CloseDropsTheRestOfTheInput)
{
    Json::JsonTextParser* parser = ParserOver("[1, 2]");
    parser->Read();
    parser->Close();
    EXPECT_EQ(parser->TokenKind(), Json::JsonTokenKind::None);
    EXPECT_EQ(parser->Stage(), Json::ReaderStage::Closed);
    // Closing twice is allowed and raises nothing.
    EXPECT_EQ(Outcome([&] { parser->Close(); }), "");
}

TEST(JsonTextParserTest, ReadBytesTakesArraysAndBase64)
{
    Json::JsonTextParser* array = ParserOver("[1, 2, 255]");
    // The whole array is taken in one call and becomes a single Bytes token, so the parser does
    // not stop on the separate numbers.
    System::ArrayOf<uint8_t>* bytes = array->ReadBytes();
    ASSERT_EQ(bytes->GetLength(), 3);
    EXPECT_EQ((*bytes)[2], 255);
    EXPECT_EQ(array->TokenKind(), Json::JsonTokenKind::Bytes);

    System::ArrayOf<uint8_t>* decoded = ParserOver("'AQI='")->ReadBytes();
    ASSERT_EQ(decoded->GetLength(), 2);
    EXPECT_EQ((*decoded)[0], 1);
    EXPECT_EQ((*decoded)[1], 2);
    EXPECT_EQ(ParserOver("''")->ReadBytes()->GetLength(), 0);
    // A JSON null gives a null pointer, unlike the empty string above, which gives an array of
    // length 0.
    EXPECT_EQ(ParserOver("null")->ReadBytes(), nullptr);
    // 256 is one more than a byte holds. This error and the one for bad base64 come through under
    // their own types, without a position; misplaced tokens and a cut-off array raise
    // JsonReadError.
    EXPECT_EQ(Outcome([] { ParserOver("[256]")->ReadBytes(); }), "OverflowException");
    EXPECT_EQ(Outcome([] { ParserOver("['AQI=']")->ReadBytes(); }), "JsonReadError(1,7)");
    EXPECT_EQ(Outcome([] { ParserOver("[1,")->ReadBytes(); }), "JsonReadError(1,3)");
    EXPECT_EQ(Outcome([] { ParserOver("'A'")->ReadBytes(); }), "FormatException");
}

TEST(JsonTextParserTest, ReadDecimalKeepsTheScale)
{
    EXPECT_EQ(JsonTest::Utf8(ParserOver("1.10")->ReadDecimal()->ToString()), "1.10");
    EXPECT_EQ(JsonTest::Utf8(ParserOver("0x10")->ReadDecimal()->ToString()), "16");
    EXPECT_EQ(JsonTest::Utf8(ParserOver("'2.5'")->ReadDecimal()->ToString()), "2.5");
    EXPECT_FALSE(ParserOver("null")->ReadDecimal().has_value());
    // A plain Read turns the same text into a double, which loses the final zero that ReadDecimal
    // keeps.
    EXPECT_EQ(JsonTest::TokensOf("1.10"), "float:1.1");
    Json::JsonTextParser* german = ParserOver("'1,5'");
    // The culture applies to numbers inside strings: with a German culture the comma is the
    // decimal separator, so '1,5' is one and a half.
    german->SetCulture(System::Globalization::CultureInfo::GetCultureInfo("de-DE"));
    EXPECT_EQ(JsonTest::Utf8(german->ReadDecimal()->ToString()), "1.5");
    // NaN is read as a number but has no decimal form, so the failure is a cast error; unsuitable
    // text or a boolean gives JsonReadError with the position reached.
    EXPECT_EQ(Outcome([] { ParserOver("NaN")->ReadDecimal(); }), "InvalidCastException");
    EXPECT_EQ(Outcome([] { ParserOver("'x'")->ReadDecimal(); }), "JsonReadError(1,3)");
    EXPECT_EQ(Outcome([] { ParserOver("true")->ReadDecimal(); }), "JsonReadError(1,4)");
}

TEST(JsonTextParserTest, ReadDateWithOffsetReadsLiteralsAndTexts)
{
    // Milliseconds 0 with +01:00: the clock reads 01:00.
    std::optional<System::DateTimeOffset> date = ParserOver("\"\\/Date(0+0100)\\/\"")->ReadDateWithOffset();
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(date->GetOffset().GetTicks(), System::TimeSpan::kTicksPerHour);
    EXPECT_EQ(date->GetDateTime().GetHour(), 1);
    // An offset may consist of hours alone: -02 means minus two hours.
    std::optional<System::DateTimeOffset> hoursOnly = ParserOver("\"\\/Date(0-02)\\/\"")->ReadDateWithOffset();
    EXPECT_EQ(hoursOnly->GetOffset().GetTicks(), -2 * System::TimeSpan::kTicksPerHour);
    std::optional<System::DateTimeOffset> text = ParserOver("'2010-01-02T03:04:05+05:00'")->ReadDateWithOffset();
    // The clock time stays in its own offset. In UTC this moment is 22:04:05 on January 1, so a
    // conversion would show day 1 here.
    EXPECT_EQ(text->GetDateTime().GetDay(), 2);
    EXPECT_EQ(text->GetOffset().GetTicks(), 5 * System::TimeSpan::kTicksPerHour);
    EXPECT_EQ(Outcome([] { ParserOver("'soon'")->ReadDateWithOffset(); }), "JsonReadError(1,6)");
    // At the end of the input this call raises, whereas Read returns false.
    EXPECT_EQ(Outcome([] { ParserOver("")->ReadDateWithOffset(); }), "JsonReadError(1,0)");
}

TEST(JsonTextParserTest, PlainReadsGiveUtcOrLocalDates)
{
    Json::JsonTextParser* utc = ParserOver("\"\\/Date(0)\\/\"");
    ASSERT_TRUE(utc->Read());
    const System::DateTime value = Runtime::Unbox<System::DateTime>(utc->Value());
    EXPECT_EQ(value.GetKind(), System::DateTimeKind::Utc);
    EXPECT_EQ(value.GetTicks(), Json::JsonCodec::EpochTicks);
    Json::JsonTextParser* local = ParserOver("\"\\/Date(0+0100)\\/\"");
    ASSERT_TRUE(local->Read());
    // An offset in the literal makes the date a local one. Its clock time depends on the time zone
    // of the machine, so the kind is what can be compared.
    EXPECT_EQ(Runtime::Unbox<System::DateTime>(local->Value()).GetKind(), System::DateTimeKind::Local);
}
} // namespace

namespace
{
// A source that is not a string reader: the parser reads it one unit at a time through its calls.
class UnitByUnitReader final : public System::IO::TextReader
{
public:
    explicit UnitByUnitReader(System::String* text) : m_Text(text), m_Position(0) {}
    int32_t Peek() override { return m_Position < m_Text->GetLength() ? m_Text->GetChars()[m_Position] : -1; }
    // Moves on only when it returns a unit, so the position stops at the length and further reads
    // keep giving -1.
    int32_t Read() override { return m_Position < m_Text->GetLength() ? m_Text->GetChars()[m_Position++] : -1; }
    // Has the same name as the method of StringReader, which lets TranscriptOf ask either source
    // for its place.
    int32_t GetPosition() const { return m_Position; }

private:
    System::String* m_Text;
    int32_t m_Position;
};

// Prints UTF-16 units one by one so that differences stay visible: é becomes <00E9>, and a lone
// surrogate becomes <D83D>, which has no valid UTF-8 form.
std::string UnitsOf(System::Object* value)
{
    auto* text = static_cast<System::String*>(value);
    std::string units;
    for (int32_t i = 0; i < text->GetLength(); ++i)
    {
        const char16_t c = text->GetChars()[i];
        if (c >= 0x20 && c < 0x7F)
            units += static_cast<char>(c);
        else
        {
            // Six characters and the terminator need 7 bytes.
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%04X>", static_cast<unsigned>(c));
            units += hex;
        }
    }
    return units;
}

// Every token with its value's type and text, where the parser stands and where its source is
// after each call; each error's type, message and position, and the reads after it (what a
// failure leaves behind shows in them), up to three errors.
template <class Reader>
std::string TranscriptOf(System::String* text, Json::ParseMode mode, Reader*& source)
{
    // The pointer passed in is only an output, and its type selects the reader class. Every run
    // gets a source and a parser of its own.
    source = Runtime::New<Reader>(text);
    Json::JsonTextParser* parser = Runtime::New<Json::JsonTextParser>(source);
    std::string transcript;
    // Gives line, position in the line and units taken from the source, for example " @1:3/3".
    auto where = [&] {
        return " @" + std::to_string(parser->LineNumber()) + ":" + std::to_string(parser->LinePosition()) + "/" +
               std::to_string(source->GetPosition()) + "\n";
    };
    // The try block is the body of the loop, so after an exception the same parser is called
    // again. The call counter lives out here and is not reset, which bounds the whole run to three
    // errors or 400 completed calls.
    for (int errors = 0, calls = 0; errors < 3 && calls < 400; ++errors)
    try
    {
        for (; calls < 400; ++calls)
        {
            // The typed reads have no result for the end of the input, so this stays true for them
            // and such a run ends through errors or the call limit.
            bool more = true;
            switch (mode)
            {
            case Json::ParseMode::AsBytes: parser->ReadBytes(); break;
            case Json::ParseMode::AsDecimal: parser->ReadDecimal(); break;
            case Json::ParseMode::AsDateWithOffset: parser->ReadDateWithOffset(); break;
            default: more = parser->Read(); break;
            }
            if (!more)
                break;
            System::Object* value = parser->Value();
            transcript += std::to_string(static_cast<int32_t>(parser->TokenKind()));
            if (value != nullptr)
            {
                transcript += std::string(" ") + Runtime::GetObjectClass(value)->GetName() + " ";
                // Strings are printed as they are; other values, such as numbers, are first
                // converted to text.
                transcript += UnitsOf(Runtime::IsInstanceOf(value, Runtime::ClassOf<System::String>())
                                          ? value
                                          : System::Convert::ToString(value));
            }
            transcript += where();
        }
        // Reached when the input ends or the calls run out; without it the outer loop would start
        // reading again.
        break;
    }
    catch (System::Exception* error)
    {
        transcript += std::string(Runtime::GetObjectClass(error)->GetName()) + ": " + UnitsOf(error->GetMessage()) + where();
    }
    return transcript;
}

struct ValueCase
{
    const char* text;
    const char* tokens;
};

// Over a string reader the parser reads the text directly; over any other reader one unit at a
// time. Both must give the same tokens, values, errors and positions, and leave the source at
// the same place after every call.
TEST(JsonTextParserTest, StringReadersAndOtherReadersGiveTheSameTranscript)
{
    // Valid and broken texts are mixed on purpose of comparison, since what the parser does after
    // a failure is compared too. Bytes such as \xC3\xA9 are UTF-8, which NewUtf8 decodes.
    const char* texts[] = {
        "{\"name\":\"plain\",\"n\":12,\"f\":-0.25,\"b\":true,\"z\":null}",
        "[\"esc \\\" \\\\ \\/ \\b\\f\\n\\r\\t\",'single \"inner\"',\"mixed 'quote'\"]",
        "[\"\\ud83d\\ude00\",\"\\ud83d\",\"\\ude00x\",\"caf\xC3\xA9 \xF0\x9F\x98\x80\",\" \\u0041\\u00e9 \"]",
        "{\"a\\u0062c\":1,'d':2,e_$9:3,\"line\r\nbreak\":\"x\ry\nz\r\n\"}",
        "[\"\",'',\"a\",\"unterminated",
        "[\"bad \\q escape\"]",
        "[\"short \\u12\"]",
        "{\"key\" x:1}",
        "{\"k\\n\" :1, \"k2\"\t:\r\n2}",
        "[0,-0,7,-7,123456789012345678,-123456789012345678,1234567890123456789,-1234567890123456789]",
        "[9223372036854775807,-9223372036854775808]",
        "[9223372036854775808]",
        "[0.0,-0.0,1e0,1E+2,1e-2,2.5e10,-3.75E-3,0.1,1.7976931348623157e308,4.9e-324]",
        "[1e400]",
        "[1e-400,-1e-400]",
        "[01,0x1f,0X1F,00]",
        "[0e5]",
        "[1.]",
        "[.5]",
        "[1.5.5]",
        "[-]",
        "[1e]",
        "[1.0000000000000000000000000000000000000000000000000000000000000000000001]",
        "[1/*c*/,2 /*d*/]",
        "[1",
        "  \r\n  \"top\"  ",
        "\"\\/Date(1234567890000)\\/\"",
        "[\"\\/Date(0+0100)\\/\"]",
        "new Date(5, \"x\")",
        "[\"\xC2\xA0nbsp\",\xC2\xA0 1]",
        "{a:1",
        // Numbers ended by every kind of character, at the end of the text, and after a failure
        // that left characters in the buffer.
        "12",
        "-0.5",
        "[1.5,2.25 ,-3.125\t,0.1,1234567890.12345,0.123456789012345,0.1234567890123456,99999999999999.9]",
        "[1\r\n,2\n]",
        "[12z]",
        "[12:3]",
        "[0x1f ,017,1_]",
        "new Date(5)",
        "new Date(5.5 ,6)",
        "[5)]",
        "[3/5]",
        "{\"a\":1}x 2",
        "[\"ab\\q\",12,\"c\"]",
        "{ab 12:3, 4:5}",
        "[\"\\u12",
    };
    // The decimal mode sends the same texts through ReadDecimal, so strings, names and brackets
    // also exercise its errors.
    const Json::ParseMode modes[] = {Json::ParseMode::Plain, Json::ParseMode::AsDecimal};
    for (const char* text : texts)
        for (Json::ParseMode mode : modes)
        {
            System::String* managed = System::String::NewUtf8(text);
            // The typed null pointers select the two instantiations of TranscriptOf, which fills
            // them in.
            System::IO::StringReader* direct = nullptr;
            UnitByUnitReader* oneByOne = nullptr;
            EXPECT_EQ(TranscriptOf(managed, mode, direct), TranscriptOf(managed, mode, oneByOne))
                << text << " mode " << static_cast<int>(mode);
        }
    const char* bytes[] = {"\"AQID\"", "[\"\",\"AQ==\",[1,2]]", "[\"AQ\\u003d=\"]", "\"A\"", "'AQID'"};
    for (const char* text : bytes)
    {
        System::String* managed = System::String::NewUtf8(text);
        System::IO::StringReader* direct = nullptr;
        UnitByUnitReader* oneByOne = nullptr;
        EXPECT_EQ(TranscriptOf(managed, Json::ParseMode::AsBytes, direct),
                  TranscriptOf(managed, Json::ParseMode::AsBytes, oneByOne))
            << text;
    }
}

TEST(JsonTextParserTest, ValuesAtTheEdgesOfTheShortPaths)
{
    // Both ends of the int64_t range must fit exactly. An exponent too small gives 0, but one too
    // large raises. A carriage return and line feed inside a string come out as a carriage return
    // alone, while a single carriage return is kept.
    const ValueCase cases[] = {
        {"[123456789012345678,-123456789012345678]", "[ int:123456789012345678 int:-123456789012345678 ]"},
        {"[9223372036854775807,-9223372036854775808,-0]", "[ int:9223372036854775807 int:-9223372036854775808 int:0 ]"},
        {"[0,00,07,010]", "[ int:0 int:0 int:7 int:8 ]"},
        {"[1e-400,2.5E+3]", "[ float:0 float:2500 ]"},
        {"[1e400]", "[ OverflowException"},
        {"[0e5]", "[ FormatException"},
        {"[1.]", "[ float:1 ]"},
        {"[\"a\\\"b\",'c\\'d',\"e'f\",'g\"h']", "[ str:a\"b str:c'd str:e'f str:g\"h ]"},
        {"{\"x\\u0041\":\"\\u00e9\"}", "{ name:xA str:\xC3\xA9 }"},
        {"\"cr\rlf\r\nend\"", "str:cr\rlf\rend"},
    };
    for (const ValueCase& c : cases)
        EXPECT_EQ(TokensOf(c.text), c.tokens) << c.text;
}

// Short decimals are read as their digits over or times a power of ten: that must round exactly
// as the full conversion does, for every count of digits on either side of the point, signs,
// zeros, exponents of either sign, and past the short path's limits.
TEST(JsonTextParserTest, DecimalsReadInPlaceRoundAsTheFullConversion)
{
    // A fixed start gives the same numbers on every run, so a failure can be repeated. It must not
    // be zero, because shifts and exclusive ors of zero stay zero.
    uint64_t state = 0x9E3779B97F4A7C15u;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    std::vector<std::string> numbers;
    for (int i = 0; i < 20000; ++i)
    {
        const int whole = 1 + static_cast<int>(next() % 16);
        // Mostly within fifteen digits in all; every fiftieth number longer.
        const int longest = i % 50 == 0 ? 22 : std::max(1, 15 - whole);
        // With 4 whole digits, for instance, the fraction has 1 to 11 digits, which keeps the
        // total within fifteen; with 15 or 16 whole digits it has just one.
        const int fraction = 1 + static_cast<int>(next() % static_cast<uint64_t>(longest));
        std::string text = next() % 4 == 0 ? "-" : "";
        const bool zeroWhole = next() % 5 == 0;
        for (int d = 0; d < whole; ++d)
            text += static_cast<char>('0' + (zeroWhole && d == 0 ? 0 : (d == 0 ? 1 + next() % 9 : next() % 10)));
        // Cuts a whole part such as 0382 down to 0, keeping any sign. A zero followed by more
        // digits would not be an ordinary decimal to this parser, which reads 010 as octal.
        if (zeroWhole)
            text.resize(text.size() - static_cast<size_t>(whole - 1));
        text += '.';
        for (int d = 0; d < fraction; ++d)
            text += static_cast<char>('0' + next() % 10);
        // Every third number with an exponent of up to 40 either way.
        if (i % 3 == 1)
        {
            // The last mark puts a zero in front of the exponent, as in e07.
            static const char* const kMarks[] = {"e", "E", "e+", "E-", "e-", "e0"};
            text += kMarks[next() % 6];
            text += std::to_string(next() % 41);
        }
        numbers.push_back(text);
    }
    std::string document = "[";
    // From the fourth number on, every third one has a space in front, so both forms of separator
    // occur.
    for (size_t i = 0; i < numbers.size(); ++i)
        document += (i == 0 ? "" : i % 3 == 0 ? ", " : ",") + numbers[i];
    document += "]";
    Json::JsonTextParser* parser = ParserOver(document.c_str());
    // Takes the opening bracket, so that each later Read matches one number of the list.
    ASSERT_TRUE(parser->Read());
    for (const std::string& number : numbers)
    {
        ASSERT_TRUE(parser->Read());
        ASSERT_EQ(parser->TokenKind(), Json::JsonTokenKind::Float) << number;
        const double read = Runtime::Unbox<double>(parser->Value());
        const double expected = std::strtod(number.c_str(), nullptr);
        // Comparing bytes also tells -0.0 from 0.0, which the == operator treats as equal, and
        // shows a difference in the last bit.
        ASSERT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << number;
    }
    ASSERT_TRUE(parser->Read());
    // The closing bracket right after the last number shows that no number was split into several
    // tokens.
    EXPECT_EQ(parser->TokenKind(), Json::JsonTokenKind::EndArray);
}

TEST(JsonTextParserTest, SourceReadBetweenCallsAndClosedSourcesAreHonoured)
{
    // The parser takes up where the string reader stands at each call.
    System::IO::StringReader* source = Runtime::New<System::IO::StringReader>(JsonTest::Str("[1,22,3]"));
    Json::JsonTextParser* parser = Runtime::New<Json::JsonTextParser>(source);
    ASSERT_TRUE(parser->Read());
    ASSERT_TRUE(parser->Read());
    // The bracket, the 1 and the comma that ended it have been consumed.
    EXPECT_EQ(source->GetPosition(), 3);
    // Takes the first digit of 22 away from the parser, which must then read the remaining 2 as
    // the whole number.
    EXPECT_EQ(source->Read(), '2');
    ASSERT_TRUE(parser->Read());
    EXPECT_EQ(JsonTest::DescribeToken(parser), "int:2");
    // A source closed between calls raises on the next character read, as it always did.
    source->Close();
    EXPECT_EQ(Outcome([&] { parser->Read(); }), "ObjectDisposedException");
}
} // namespace

// Numbers and booleans are held unboxed until their value is asked for: what a caller reads is
// what a box made at the token would give, the box is made once, and the next token (or closing)
// leaves nothing of it behind.
TEST(JsonTextParserTest, HeldNumbersAndBooleansReadAsTheirBoxesUntilTheNextToken)
{
    Json::JsonTextParser* parser = ParserOver("[7,-2.5,true,false,\"s\",12345678901,null,3]");
    ASSERT_TRUE(parser->Read());
    struct Expected
    {
        Json::JsonTokenKind kind;
        // Null for a token that has no value.
        Runtime::Class* type;
    };
    // 12345678901 does not fit in 32 bits, yet its type must be the same as that of the small 7.
    const Expected expected[] = {
        {Json::JsonTokenKind::Integer, Runtime::ClassOf<int64_t>()}, {Json::JsonTokenKind::Float, Runtime::ClassOf<double>()},
        {Json::JsonTokenKind::Boolean, Runtime::ClassOf<bool>()},    {Json::JsonTokenKind::Boolean, Runtime::ClassOf<bool>()},
        {Json::JsonTokenKind::String, Runtime::ClassOf<System::String>()}, {Json::JsonTokenKind::Integer, Runtime::ClassOf<int64_t>()},
        {Json::JsonTokenKind::Null, nullptr},
    };
    for (const Expected& e : expected)
    {
        ASSERT_TRUE(parser->Read());
        EXPECT_EQ(parser->TokenKind(), e.kind);
        // Asked before Value, so the type has to be known while no box has been made for this
        // token.
        EXPECT_EQ(parser->ValueRuntimeType(), e.type);
        System::Object* value = parser->Value();
        EXPECT_EQ(value == nullptr ? nullptr : value->GetClass(), e.type);
        // Compares pointers, not contents: a second box holding an equal number would fail.
        EXPECT_EQ(parser->Value(), value) << "the same box every time";
    }
    EXPECT_EQ(JsonTest::DescribeToken(parser), "null");
    ASSERT_TRUE(parser->Read());
    EXPECT_EQ(Runtime::Unbox<int64_t>(parser->Value()), 3);
    parser->Close();
    // The parser stood on the number 3, so closing must drop a value that was already boxed, along
    // with its type.
    EXPECT_EQ(parser->Value(), nullptr);
    EXPECT_EQ(parser->ValueRuntimeType(), nullptr);

    EXPECT_EQ(TokensOf("[7,-2.5,true,false,12345678901]"), "[ int:7 float:-2.5 bool:true bool:false int:12345678901 ]");
}
