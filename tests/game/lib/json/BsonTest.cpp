/*
 * Checks the BSON emitter and parser against hand-written bytes and against each other. Input
 * bytes go through StreamOver into a BsonParser, whose tokens BsonTokens flattens into one line of
 * text; emitted documents land in a memory stream and are compared byte by byte or parsed again.
 * Outcome turns a raised exception into text, so a refusal shows up as the tail of the token line,
 * after whatever was read before it. Malformed input is assembled by hand, mostly with Document
 * and AppendInt32. The last test hands a node tree straight to the encoder.
 */
#include "game/lib/json/JsonCodec.h"
#include "game/lib/json/bson/BsonDocumentEncoder.h"
#include "game/lib/json/bson/BsonEmitter.h"
#include "game/lib/json/bson/BsonNodes.h"
#include "game/lib/json/bson/BsonParser.h"

#include "platform/runtime/System/DateTimeOffset.h"
#include "platform/runtime/System/Decimal.h"
#include "platform/runtime/System/IO/MemoryStream.h"
#include "platform/runtime/System/Uri.h"
#include "tests/game/lib/json/JsonTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using JsonTest::Outcome;
using JsonTest::Str;

System::IO::MemoryStream* StreamOver(const Bytes& bytes)
{
    System::ArrayOf<uint8_t>* array = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(bytes.size()));
    // An empty vector may give a null data pointer, which memcpy must not receive even for zero
    // bytes.
    if (!bytes.empty())
        std::memcpy(array->Data(), bytes.data(), bytes.size());
    return Runtime::New<System::IO::MemoryStream>(array, false);
}

Bytes BytesOf(System::IO::MemoryStream* stream)
{
    System::ArrayOf<uint8_t>* array = stream->ToArray();
    return Bytes(array->Data(), array->Data() + array->GetLength());
}

// The stream has to stay declared before the emitter: members are initialised in declaration
// order, and the emitter's initialiser uses the stream.
struct EmitterOutput
{
    System::IO::MemoryStream* stream = Runtime::New<System::IO::MemoryStream>();
    Json::BsonEmitter* emitter = Runtime::New<Json::BsonEmitter>(stream);
};

// The tokens of a BSON document, as the text parser tests describe them.
std::string BsonTokens(const Bytes& bytes, bool rootAsArray = false)
{
    // The third argument selects the date handling. The date test below passes the same 1 where it
    // expects UTC and leaves it out where it expects a local date.
    Json::BsonParser* parser = Runtime::New<Json::BsonParser>(StreamOver(bytes), rootAsArray, 1);
    std::string tokens;
    // Tokens are appended to a string outside the lambda, so those read before an exception
    // survive and the error text is put after them.
    const std::string error = Outcome([&] {
        while (parser->Read())
            tokens += (tokens.empty() ? "" : " ") + JsonTest::DescribeToken(parser);
    });
    if (!error.empty())
        tokens += (tokens.empty() ? "" : " ") + error;
    return tokens;
}

void AppendInt32(Bytes& bytes, int32_t value)
{
    // Lowest byte first: 14 becomes 0E 00 00 00. The cast to unsigned keeps the shift well defined
    // for negative values.
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
}

// A document of the given elements (type, name, payload each), its length computed.
Bytes Document(const Bytes& elements)
{
    Bytes bytes;
    // A document's length counts its own four bytes and the closing zero, hence 5 more than the
    // elements. The single int32 element of kInt32A1 takes 7 bytes, which gives 12, or 0x0C.
    AppendInt32(bytes, static_cast<int32_t>(elements.size() + 5));
    bytes.insert(bytes.end(), elements.begin(), elements.end());
    bytes.push_back(0);
    return bytes;
}

const Bytes kEmpty = {0x05, 0, 0, 0, 0};
// The string's own length, 2, counts the letter b and its closing zero. The whole is 4 + 1 + 2 + 4
// + 2 + 1 = 14 bytes, or 0x0E.
const Bytes kStringAB = {0x0E, 0, 0, 0, 0x02, 'a', 0, 0x02, 0, 0, 0, 'b', 0, 0};
const Bytes kInt32A1 = {0x0C, 0, 0, 0, 0x10, 'a', 0, 0x01, 0, 0, 0, 0};

TEST(BsonTest, PinnedLayoutsBothWays)
{
    EmitterOutput empty;
    empty.emitter->OpenObject();
    empty.emitter->CloseObject();
    // The emitter has not been closed or flushed here: closing the root container must be enough
    // to put the whole document into the stream.
    EXPECT_EQ(BytesOf(empty.stream), kEmpty);

    EmitterOutput text;
    text.emitter->OpenObject();
    text.emitter->WriteMemberName(Str("a"));
    text.emitter->WriteValue(Str("b"));
    text.emitter->CloseObject();
    EXPECT_EQ(BytesOf(text.stream), kStringAB);

    EmitterOutput number;
    number.emitter->OpenObject();
    number.emitter->WriteMemberName(Str("a"));
    number.emitter->WriteValue(int32_t{1});
    number.emitter->CloseObject();
    EXPECT_EQ(BytesOf(number.stream), kInt32A1);

    EXPECT_EQ(BsonTokens(kEmpty), "{ }");
    EXPECT_EQ(BsonTokens(kStringAB), "{ name:a str:b }");
    EXPECT_EQ(BsonTokens(kInt32A1), "{ name:a int:1 }");
    // The root of a BSON document does not say whether it is an object or an array, so the caller
    // does; read as an array, the same bytes yield their values without the names.
    EXPECT_EQ(BsonTokens(kInt32A1, true), "[ int:1 ]");
}

TEST(BsonTest, ArrayKeysAndValueTypesRoundTrip)
{
    EmitterOutput out;
    out.emitter->OpenObject();
    out.emitter->WriteMemberName(Str("list"));
    out.emitter->OpenArray();
    // Eleven items, because index 10 is the first whose key has two digits and so changes the
    // element's size.
    for (int32_t i = 0; i < 11; ++i)
        out.emitter->WriteValue(i);
    out.emitter->CloseArray();
    out.emitter->WriteMemberName(Str("f"));
    out.emitter->WriteValue(1.5f);
    out.emitter->WriteMemberName(Str("big"));
    // The largest value that still fits the signed 64-bit integer it is read back as.
    out.emitter->WriteValue(uint64_t{9223372036854775807ull});
    out.emitter->WriteMemberName(Str("bytes"));
    // The typed null pointer selects the byte array overload; a bare nullptr would not say which
    // one is meant. It is written as a null element.
    System::ArrayOf<uint8_t>* none = nullptr;
    out.emitter->WriteValue(none);
    out.emitter->WriteMemberName(Str("t"));
    out.emitter->WriteValue(true);
    out.emitter->WriteMemberName(Str("d"));
    // 10000 ticks are one millisecond, the unit in which BSON stores dates.
    out.emitter->WriteValue(System::DateTime::FromTicks(Json::JsonCodec::EpochTicks + 10000, System::DateTimeKind::Utc));
    out.emitter->WriteMemberName(Str("id"));
    out.emitter->WriteObjectIdentifier(System::ArrayOf<uint8_t>::New(12));
    out.emitter->CloseObject();
    // In these bytes the array's length starts at index 10: the root length takes 4, the element
    // type 1 and the name "list" with its zero 5.
    const Bytes bytes = BytesOf(out.stream);
    // Keys "0" to "9" take 2 bytes, "10" takes 3: the array is 4 + 10*(1+2+4) + (1+3+4) + 1 = 83 bytes.
    EXPECT_EQ(bytes[10], 83);
    // Index 85 skips the array's length, ten elements of 7 bytes and the type byte of the
    // eleventh. The explicit size of 3 keeps the closing zero in both strings, so the comparison
    // covers it.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[10 + 4 + 10 * 7 + 1]), 3), std::string("10\0", 3));
    EXPECT_EQ(BsonTokens(bytes), "{ name:list [ int:0 int:1 int:2 int:3 int:4 int:5 int:6 int:7 int:8 int:9 int:10 ] "
                                 "name:f float:1.5 name:big int:9223372036854775807 name:bytes null name:t bool:true "
                                 "name:d date name:id bytes }");
}

TEST(BsonTest, EmitterRefusals)
{
    EmitterOutput out;
    // A bare value cannot be the root of a document, so it is refused while no container is open.
    EXPECT_EQ(Outcome([&] { out.emitter->WriteValue(int32_t{5}); }), "JsonWriterError");
    EmitterOutput unsignedOut;
    unsignedOut.emitter->OpenArray();
    // One more than the largest int32. The refusal must leave the emitter usable: the next value
    // is accepted, and the document read back at the end holds that value alone.
    EXPECT_EQ(Outcome([&] { unsignedOut.emitter->WriteValue(uint32_t{2147483648u}); }), "JsonWriterError");
    EXPECT_EQ(Outcome([&] { unsignedOut.emitter->WriteValue(uint32_t{2147483647u}); }), "");
    EXPECT_EQ(Outcome([&] { unsignedOut.emitter->WriteComment(Str("c")); }), "JsonWriterError");
    EXPECT_EQ(Outcome([&] { unsignedOut.emitter->OpenConstructor(Str("F")); }), "JsonWriterError");
    // The identifier must be exactly 12 bytes. Lengths 11 and 13 try both sides of that, once
    // through the emitter and once on the identifier class itself.
    EXPECT_EQ(Outcome([&] { unsignedOut.emitter->WriteObjectIdentifier(System::ArrayOf<uint8_t>::New(11)); }),
              "Exception");
    // The array is still open here; Close has to finish it, or the bytes below would not parse to
    // a closing bracket.
    unsignedOut.emitter->Close();
    EXPECT_EQ(BsonTokens(BytesOf(unsignedOut.stream), true), "[ int:2147483647 ]");
    EXPECT_EQ(Outcome([] { Runtime::New<Json::BsonObjectIdentifier>(System::ArrayOf<uint8_t>::New(13)); }),
              "Exception");
}

TEST(BsonTest, LongStringsKeepSurrogatePairsWhole)
{
    // 300 characters: groups of "ab" and a surrogate pair (U+1F600), so the pieces of 85
    // characters would cut pairs in several places.
    std::u16string text;
    while (text.size() < 300)
        text += u"ab\U0001F600";
    // Each group is four UTF-16 units, so 75 groups make exactly 300 and nothing is cut off here.
    // A cut at 255 = 63 * 4 + 3 would fall between the halves of a pair.
    text.resize(300);
    System::String* value = System::String::NewUtf16(text.data(), 300);
    EmitterOutput out;
    out.emitter->OpenObject();
    out.emitter->WriteMemberName(Str("s"));
    out.emitter->WriteValue(value);
    out.emitter->CloseObject();
    const Bytes bytes = BytesOf(out.stream);
    // A group takes 1 + 1 + 4 = 6 bytes in UTF-8, so the text is 450 bytes and the prefix 451 with
    // the closing zero. Halves encoded separately would change these bytes.
    const std::string utf8 = value->ToUtf8();
    int32_t prefix = 0;
    // Index 7 follows the document length (4), the type (1) and the name with its zero (2). It is
    // not aligned for an int32, hence the copy.
    std::memcpy(&prefix, &bytes[7], 4);
    EXPECT_EQ(prefix, static_cast<int32_t>(utf8.size() + 1));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[11]), utf8.size()), utf8);
    Json::BsonParser* parser = Runtime::New<Json::BsonParser>(StreamOver(bytes));
    // Three reads reach the value: start of the object, name, string.
    parser->Read();
    parser->Read();
    parser->Read();
    EXPECT_TRUE(System::String::Equals(static_cast<System::String*>(parser->Value()), value));
}

TEST(BsonTest, StringDecodingCarriesCharactersAcrossBufferPasses)
{
    // A 128-byte name: read in two passes, 129 bytes counted.
    const std::string name(128, 'n');
    // A null element has a type and a name but no payload, so the name is followed directly by the
    // end of the document.
    Bytes elements = {0x0A};
    elements.insert(elements.end(), name.begin(), name.end());
    elements.push_back(0);
    EXPECT_EQ(BsonTokens(Document(elements)), "{ name:" + name + " null }");

    // 300 bytes of three-byte characters in a name and in a string value: 100 characters each.
    std::string euros;
    // 128 is no multiple of 3: a pass of 128 bytes holds 42 whole characters and two bytes of the
    // next, which must be carried into the following pass.
    for (int i = 0; i < 100; ++i)
        euros += "\xE2\x82\xAC";
    Bytes both = {0x02};
    both.insert(both.end(), euros.begin(), euros.end());
    both.push_back(0);
    // The value is preceded by its length, 300 bytes and the zero, while the name has none and
    // ends at its zero. The same text thus tests both ways of finding the end.
    AppendInt32(both, 301);
    both.insert(both.end(), euros.begin(), euros.end());
    both.push_back(0);
    Json::BsonParser* parser = Runtime::New<Json::BsonParser>(StreamOver(Document(both)));
    ASSERT_TRUE(parser->Read());
    ASSERT_TRUE(parser->Read());
    EXPECT_EQ(static_cast<System::String*>(parser->Value())->GetLength(), 100);
    EXPECT_EQ(JsonTest::Utf8(parser->Value()), euros);
    ASSERT_TRUE(parser->Read());
    EXPECT_EQ(JsonTest::Utf8(parser->Value()), euros);
    ASSERT_TRUE(parser->Read());
    // Reaching the end of the object shows that neither string consumed a byte too many or too
    // few.
    EXPECT_EQ(parser->TokenKind(), Json::JsonTokenKind::EndObject);
}

TEST(BsonTest, LengthsFromTheDataAreChecked)
{
    // One byte too many declared is past the stream's end and refused at once; one too few
    // fails the end check after the last element.
    Bytes tooLong = kInt32A1;
    tooLong[0] = 0x0D;
    EXPECT_EQ(BsonTokens(tooLong), "JsonReadError(0,0)");
    Bytes tooShort = kInt32A1;
    // The length field and the element use up the declared 11 bytes (4 + 7), so the closing zero
    // makes 12 and the count no longer agrees. The value has already been reported by then.
    tooShort[0] = 0x0B;
    EXPECT_EQ(BsonTokens(tooShort), "{ name:a int:1 JsonReadError(0,0)");
    // A string length beyond the document, a negative one, and a zero one.
    Bytes string = kStringAB;
    // Index 7 is the low byte of the string's length; 0x40 declares 64 bytes in a document of 14.
    string[7] = 0x40;
    EXPECT_EQ(BsonTokens(string), "{ name:a JsonReadError(0,0)");
    // Four bytes of 0xFF read as -1.
    string[7] = 0xFF, string[8] = 0xFF, string[9] = 0xFF, string[10] = 0xFF;
    EXPECT_EQ(BsonTokens(string), "{ name:a JsonReadError(0,0)");
    // Zero is impossible too, because the length counts the closing zero and is therefore at least
    // 1.
    string[7] = 0, string[8] = 0, string[9] = 0, string[10] = 0;
    EXPECT_EQ(BsonTokens(string), "{ name:a JsonReadError(0,0)");
    // A nested document longer than its parent, and a root longer than the stream.
    Bytes nested = Document({0x03, 'x', 0, 0x40, 0, 0, 0, 0});
    // The child declares 64 bytes inside a root of 13. Its name is reported before its length is
    // read, so the error follows the name.
    EXPECT_EQ(BsonTokens(nested), "{ name:x JsonReadError(0,0)");
    EXPECT_EQ(BsonTokens({0x00, 0x00, 0x00, 0x7F, 0}), "JsonReadError(0,0)");
    // The smallest document is 5 bytes, its length and the closing zero, so 4 is refused.
    EXPECT_EQ(BsonTokens({0x04, 0, 0, 0, 0}), "JsonReadError(0,0)");
    // Binary data longer than the document.
    Bytes binary = Document({0x05, 'b', 0, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 1, 2});
    // The length bytes 00 00 10 00 read as 1048576, far more than the few bytes that follow.
    EXPECT_EQ(BsonTokens(binary), "{ name:b JsonReadError(0,0)");
    // An element type outside the table.
    EXPECT_EQ(BsonTokens(Document({0x7F, 'z', 0})), "{ name:z ArgumentOutOfRangeException");
}

TEST(BsonTest, TruncatedStreamsEndTheTokens)
{
    // A declared length beyond the stream is refused before the document is read; a stream
    // that ends inside the length itself just ends.
    const Bytes cut(kStringAB.begin(), kStringAB.begin() + 9);
    // Nine bytes remain of a document that declares 14.
    EXPECT_EQ(BsonTokens(cut), "JsonReadError(0,0)");
    EXPECT_EQ(BsonTokens({}), "");
    EXPECT_EQ(BsonTokens({0x0E, 0}), "");
}

TEST(BsonTest, DeepNestingIsRefused)
{
    // Starting from an empty document, each round wraps the last one in an element named x. The
    // result has kMaxOpenContainers + 1 containers, one more than the parser may hold open.
    Bytes inner = Document({});
    for (int i = 0; i < Json::JsonReaderBase::kMaxOpenContainers; ++i)
    {
        Bytes element = {0x03, 'x', 0};
        element.insert(element.end(), inner.begin(), inner.end());
        inner = Document(element);
    }
    const std::string tokens = BsonTokens(inner);
    // 18 is the length of the expected error text. Only the tail is compared, as the tokens of the
    // outer levels come before it.
    EXPECT_EQ(tokens.substr(tokens.size() - 18), "JsonReadError(0,0)");
}

TEST(BsonTest, ReferencesCodeAndTypedReads)
{
    // The reference element holds a counted string and a 12-byte identifier. The parser presents
    // it as an object with $ref and $id members, though the bytes contain no such names.
    Bytes reference = {0x0C, 'r', 0};
    AppendInt32(reference, 2);
    reference.push_back('c');
    reference.push_back(0);
    reference.insert(reference.end(), 12, 7);
    EXPECT_EQ(BsonTokens(Document(reference)), "{ name:r { name:$ref str:c name:$id bytes } }");

    Bytes code = {0x0F, 'c', 0};
    const Bytes scope = Document({0x10, 'v', 0, 1, 0, 0, 0});
    // The code element's length counts itself (4), the string's length (4), the letter f with its
    // zero (2) and the scope document (12), 22 in all.
    AppendInt32(code, static_cast<int32_t>(4 + 4 + 2 + scope.size()));
    AppendInt32(code, 2);
    code.push_back('f');
    code.push_back(0);
    code.insert(code.end(), scope.begin(), scope.end());
    // A second element after the code shows that the parser resumes at the right byte once the
    // scope is closed.
    code.push_back(0x01);
    code.push_back('x');
    code.push_back(0);
    // Six zero bytes, then F8 3F: the double 1.5 with its lowest byte first.
    for (int i = 0; i < 6; ++i)
        code.push_back(0);
    code.push_back(0xF8);
    code.push_back(0x3F);
    EXPECT_EQ(BsonTokens(Document(code)), "{ name:c { name:$code str:f name:$scope { name:v int:1 } } name:x float:1.5 }");

    Json::BsonParser* decimal = Runtime::New<Json::BsonParser>(StreamOver(Document({0x01, 'x', 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F})));
    decimal->Read();
    decimal->Read();
    // The two reads stop at the name; ReadDecimal itself moves on to the value and converts it.
    EXPECT_EQ(JsonTest::Utf8(decimal->ReadDecimal()->ToString()), "1.5");
    EXPECT_EQ(decimal->TokenKind(), Json::JsonTokenKind::Float);
    Json::BsonParser* text = Runtime::New<Json::BsonParser>(StreamOver(kStringAB));
    text->Read();
    text->Read();
    EXPECT_EQ(Outcome([&] { text->ReadBytes(); }), "JsonReadError(0,0)");
}

TEST(BsonTest, DateHandlingBinarySubtypesAndRegexes)
{
    // A local date is written as UTC by default and as its clock value with handling 0.
    const System::DateTime local = System::DateTime::FromTicks(Json::JsonCodec::EpochTicks, System::DateTimeKind::Local);
    int64_t milliseconds[2] = {};
    for (int handling = 0; handling < 2; ++handling)
    {
        // The loop index is the reverse of the setting: slot 0 holds the result of handling 1,
        // slot 1 that of handling 0.
        EmitterOutput out;
        out.emitter->SetDateKindHandling(handling == 0 ? 1 : 0);
        out.emitter->OpenArray();
        out.emitter->WriteValue(local);
        out.emitter->CloseArray();
        const Bytes bytes = BytesOf(out.stream);
        // Index 7 is the date's payload: document length (4), type (1) and the key "0" with its
        // zero (2) come first.
        std::memcpy(&milliseconds[handling], &bytes[7], 8);
    }
    // The clock value is the epoch itself, so as UTC it lies one offset earlier: at UTC+1 this is
    // -3600000 milliseconds. On a machine set to UTC both slots are 0.
    EXPECT_EQ(milliseconds[0], -Json::JsonCodec::LocalUtcOffset(local).GetTicks() / 10000);
    EXPECT_EQ(milliseconds[1], 0);

    const Bytes date = Document({0x09, 'd', 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Json::BsonParser* utc = Runtime::New<Json::BsonParser>(StreamOver(date), false, 1);
    utc->Read();
    utc->Read();
    std::optional<System::DateTimeOffset> offset = utc->ReadDateWithOffset();
    ASSERT_TRUE(offset.has_value());
    EXPECT_EQ(offset->GetUtcTicks(), Json::JsonCodec::EpochTicks);
    EXPECT_EQ(offset->GetOffset().GetTicks(), 0);
    Json::BsonParser* localParser = Runtime::New<Json::BsonParser>(StreamOver(date));
    localParser->Read();
    localParser->Read();
    localParser->Read();
    EXPECT_EQ(Runtime::Unbox<System::DateTime>(localParser->Value()).GetKind(), System::DateTimeKind::Local);

    // Subtype 2 carries an inner length, read as data only in the old plain form.
    const Bytes binary = Document({0x05, 'b', 0, 6, 0, 0, 0, 2, 2, 0, 0, 0, 7, 8});
    // The outer length 6 covers the inner length (4) and the data 7, 8 (2). By default the inner
    // length is taken off and two bytes remain.
    Json::BsonParser* modern = Runtime::New<Json::BsonParser>(StreamOver(binary));
    modern->Read();
    modern->Read();
    System::ArrayOf<uint8_t>* data = modern->ReadBytes();
    ASSERT_EQ(data->GetLength(), 2);
    EXPECT_EQ((*data)[0], 7);
    Json::BsonParser* plain = Runtime::New<Json::BsonParser>(StreamOver(binary));
    // In this mode the inner length is returned as part of the data, hence 6 bytes. The mode is
    // set before the first read.
    plain->SetOldBinaryPlain(true);
    plain->Read();
    plain->Read();
    EXPECT_EQ(plain->ReadBytes()->GetLength(), 6);

    EmitterOutput out;
    out.emitter->OpenObject();
    out.emitter->WriteMemberName(Str("r"));
    out.emitter->WriteRegex(Str("a+"), Str("i"));
    out.emitter->WriteMemberName(Str("u"));
    System::Uri* noUri = nullptr;
    out.emitter->WriteValue(noUri);
    out.emitter->WriteMemberName(Str("m"));
    out.emitter->WriteValue(System::Decimal::Parse(Str("0.1"), false, nullptr));
    out.emitter->CloseObject();
    // The pattern and its options come back as one string between slashes, and the decimal as a
    // float, so neither keeps its type across the trip.
    EXPECT_EQ(BsonTokens(BytesOf(out.stream)), "{ name:r str:/a+/i name:u null name:m float:0.1 }");
}

TEST(BsonTest, EncoderRefusesTypesItCannotWrite)
{
    Json::BsonDocumentNode* document = Runtime::New<Json::BsonDocumentNode>();
    // Add neither merges nor sorts: both members named b stay, with a between them, and each value
    // gets the document as its parent.
    document->Add(Str("b"), Runtime::New<Json::BsonScalarNode>(nullptr, Json::BsonElementType::Null));
    document->Add(Str("a"), Runtime::New<Json::BsonScalarNode>(Str("x"), Json::BsonElementType::JavaScript));
    document->Add(Str("b"), Runtime::New<Json::BsonScalarNode>(nullptr, Json::BsonElementType::Null));
    EXPECT_EQ(document->GetMembers()->GetCount(), 3);
    EXPECT_EQ(document->GetMembers()->Get(1)->GetValue()->GetParent(), document);
    Json::BsonDocumentEncoder* encoder = Runtime::New<Json::BsonDocumentEncoder>(Runtime::New<System::IO::MemoryStream>());
    EXPECT_EQ(Outcome([&] { encoder->WriteDocument(document); }), "ArgumentOutOfRangeException");
}
} // namespace
