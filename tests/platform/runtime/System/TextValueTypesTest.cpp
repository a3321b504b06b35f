/*
 * Checks the text forms and conversions of the runtime's value types: decimals, GUIDs, Base64,
 * UTF-8, dates with offsets, string readers and writers, and character classes. Inputs go in
 * through ValueTypeText as managed strings, and results are compared as UTF-8 or raw numbers.
 * Failing calls run inside ValueTypeErrorOf, which reports the raised class by name. The fixture
 * registers the class library once, before its first test.
 */
#include "platform/runtime/Boxing.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Char.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Convert.h"
#include "platform/runtime/System/DateTimeOffset.h"
#include "platform/runtime/System/Decimal.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/Globalization/CultureInfo.h"
#include "platform/runtime/System/Guid.h"
#include "platform/runtime/System/IO/TextReader.h"
#include "platform/runtime/System/IO/TextWriter.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Text/UTF8Encoding.h"
#include "platform/runtime/Class.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
class TextValueTypesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { System::RegisterClassLibrary(); }
};

System::String* ValueTypeText(const char* utf8)
{
    return System::String::NewUtf8(utf8);
}

// Runs the action and returns the short class name of the managed exception it raises, or an empty
// string when it returns normally. Comparing names demands the exact class, where a typed handler
// would also accept subclasses. Managed exceptions are thrown as pointers, hence the pointer in
// the handler.
std::string ValueTypeErrorOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (System::Exception* error)
    {
        return Runtime::GetObjectClass(error)->GetName();
    }
    return "";
}
} // namespace

TEST_F(TextValueTypesTest, DecimalParsingKeepsScaleAndHonoursTheCulture)
{
    struct Case
    {
        const char* text;
        bool exponent;
        const char* culture;
        const char* result;
    };
    // Trailing zeros survive ("1.10"), outer spaces and group separators are dropped, and under
    // de-DE the comma is the decimal point. The 29-digit integer is 2^96 - 1, the largest value.
    // The last input has 29 decimals, one more than the scale of 28 allows, so its final 9 rounds
    // the digit before it from 8 to 9.
    const Case cases[] = {
        {"1.10", false, "", "1.10"},       {" -2,500.5 ", false, "", "-2500.5"}, {"1e3", true, "", "1000"},
        {"1.5E-2", true, "", "0.015"},     {"1,5", false, "de-DE", "1.5"},       {"79228162514264337593543950335", false, "", "79228162514264337593543950335"},
        {"0.12345678901234567890123456789", false, "", "0.1234567890123456789012345679"},
    };
    for (const Case& c : cases)
    {
        System::Decimal value{};
        ASSERT_TRUE(System::Decimal::TryParse(ValueTypeText(c.text), c.exponent, System::Globalization::CultureInfo::GetCultureInfo(c.culture), value))
            << c.text;
        EXPECT_EQ(value.ToString()->ToUtf8(), c.result) << c.text;
    }
    System::Decimal value{};
    // The same text parses in the table above; only the exponent flag being off rejects it here.
    EXPECT_FALSE(System::Decimal::TryParse(ValueTypeText("1e3"), false, nullptr, value));
    EXPECT_FALSE(System::Decimal::TryParse(ValueTypeText("x"), true, nullptr, value));
    // One more than the largest value is well-formed text but out of range, so it raises an
    // overflow and not a format error.
    EXPECT_EQ(ValueTypeErrorOf([] { System::Decimal::Parse(ValueTypeText("79228162514264337593543950336"), false, nullptr); }), "OverflowException");
    // Equality compares the numeric value; the scale that tells "1.10" from "1.1" in text does not
    // count.
    EXPECT_TRUE(System::Decimal::Parse(ValueTypeText("1.10"), false, nullptr) == System::Decimal::Parse(ValueTypeText("1.1"), false, nullptr));
    EXPECT_EQ(System::Decimal::FromDouble(0.1).ToString()->ToUtf8(), "0.1");
    EXPECT_DOUBLE_EQ(System::Decimal::Parse(ValueTypeText("-2.25"), false, nullptr).ToDouble(), -2.25);
}

TEST_F(TextValueTypesTest, GuidTextsAndByteOrder)
{
    const System::Guid guid = System::Guid::Parse(ValueTypeText("{00112233-4455-6677-8899-AABBCCDDEEFF}"));
    EXPECT_EQ(guid.ToString()->ToUtf8(), "00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_EQ(guid.ToString("N")->ToUtf8(), "00112233445566778899aabbccddeeff");
    uint8_t bytes[16];
    guid.ToBytes(bytes);
    // The first three groups are stored with their low byte first: 00112233 becomes 33 22 11 00,
    // 4455 becomes 55 44 and 6677 becomes 77 66. The last eight bytes keep the order of the text,
    // so byte 8 is 0x88.
    EXPECT_EQ(bytes[0], 0x33);
    EXPECT_EQ(bytes[4], 0x55);
    EXPECT_EQ(bytes[6], 0x77);
    EXPECT_EQ(bytes[8], 0x88);
    EXPECT_TRUE(System::Guid::FromBytes(bytes, 16) == guid);
    const System::Guid random = System::Guid::NewGuid();
    random.ToBytes(bytes);
    // A random GUID carries version 4 in the top four bits of its third group, which is byte 7
    // because that group is stored low byte first. The top two bits of byte 8 hold the variant,
    // binary 10.
    EXPECT_EQ(bytes[7] >> 4, 4);
    EXPECT_EQ(bytes[8] & 0xC0, 0x80);
    EXPECT_FALSE(random == System::Guid::NewGuid());
    EXPECT_EQ(ValueTypeErrorOf([] { System::Guid::Parse(ValueTypeText("0011-2233")); }), "FormatException");
}

TEST_F(TextValueTypesTest, Base64AndTypeCodes)
{
    const uint8_t bytes[] = {1, 2, 3, 4};
    // Three bytes fill the group AQID; the one left over gives two characters and two padding
    // signs.
    EXPECT_EQ(System::Convert::ToBase64String(bytes, 4)->ToUtf8(), "AQIDBA==");
    // White space inside the text is skipped when decoding.
    System::ArrayOf<uint8_t>* back = System::Convert::FromBase64String(ValueTypeText("AQID BA=="));
    ASSERT_EQ(back->GetLength(), 4);
    EXPECT_EQ((*back)[3], 4);
    // Three characters do not make a whole group of four. In the next case the length is right,
    // but the padding sign stands before data.
    EXPECT_EQ(ValueTypeErrorOf([] { System::Convert::FromBase64String(ValueTypeText("AQI")); }), "FormatException");
    EXPECT_EQ(ValueTypeErrorOf([] { System::Convert::FromBase64String(ValueTypeText("A=QI")); }), "FormatException");
    EXPECT_EQ(System::Convert::GetTypeCode(nullptr), System::TypeCode::Empty);
    // A boxed enum reports the code of its underlying integer, while a Guid, which has no code of
    // its own, reports Object.
    EXPECT_EQ(System::Convert::GetTypeCode(Runtime::Box(System::DateTimeKind::Utc)), System::TypeCode::Int32);
    EXPECT_EQ(System::Convert::GetTypeCode(Runtime::Box(System::Decimal{})), System::TypeCode::Decimal);
    EXPECT_EQ(System::Convert::GetTypeCode(Runtime::Box(System::Guid{})), System::TypeCode::Object);
    EXPECT_EQ(System::Convert::ToByte(Runtime::Box(int64_t{255})), 255);
    EXPECT_EQ(ValueTypeErrorOf([] { System::Convert::ToByte(Runtime::Box(int64_t{256})); }), "OverflowException");
    EXPECT_EQ(ValueTypeErrorOf([] { System::Convert::ToInt64(Runtime::Box(System::Guid{})); }), "InvalidCastException");
    // The half is not rounded up. This value alone does not tell truncation from rounding to even,
    // as both give 2.
    EXPECT_EQ(System::Convert::ToInt64(Runtime::Box(2.5)), 2);
}

TEST_F(TextValueTypesTest, Utf8ReplacesWhatItCannotCarry)
{
    const char16_t lone[] = {u'a', 0xD800, u'b'};
    uint8_t out[16];
    // A surrogate without its partner is encoded as U+FFFD, the three bytes EF BF BD, so the count
    // is 1 + 3 + 1.
    EXPECT_EQ(System::Text::UTF8Encoding::GetByteCount(lone, 3), 5);
    System::Text::UTF8Encoding::GetBytes(lone, 3, out);
    EXPECT_EQ(out[1], 0xEF);
    EXPECT_EQ(out[3], 0xBD);
    // The cut-off sequence E2 82 yields a single U+FFFD and the 'x' after it is kept. FF can never
    // start a sequence and yields another. The last four bytes are a valid code point above
    // U+FFFF, which takes a surrogate pair: five units in all.
    const uint8_t bad[] = {0xE2, 0x82, 'x', 0xFF, 0xF0, 0x9F, 0x98, 0x80};
    char16_t chars[16];
    const int32_t n = System::Text::UTF8Encoding::GetChars(bad, 8, chars);
    ASSERT_EQ(n, 5);
    EXPECT_EQ(chars[0], 0xFFFD);
    EXPECT_EQ(chars[1], u'x');
    EXPECT_EQ(chars[2], 0xFFFD);
    EXPECT_EQ(chars[3], 0xD83D);
    EXPECT_EQ(chars[4], 0xDE00);
}

TEST_F(TextValueTypesTest, DateTimeOffsetTexts)
{
    const System::DateTimeOffset value = System::DateTimeOffset::Parse(ValueTypeText("2010-01-02T03:04:05.5-02:30"), nullptr);
    // The sign covers the minutes too: -02:30 is -150 minutes. UTC is local time minus the offset,
    // so 03:04 becomes 05:34.
    EXPECT_EQ(value.GetOffset().GetTicks(), -150 * System::TimeSpan::kTicksPerMinute);
    EXPECT_EQ(value.GetDateTime().GetHour(), 3);
    EXPECT_EQ(value.GetUtcDateTime().GetHour(), 5);
    EXPECT_EQ(value.ToString()->ToUtf8(), "01/02/2010 03:04:05 -02:30");
    const System::DateTimeOffset back = System::DateTimeOffset::Parse(value.ToString(), nullptr);
    // The default text stops at whole seconds, so the round trip loses the half second, which is
    // 5,000,000 ticks of 100 ns.
    EXPECT_EQ(back.GetUtcTicks(), value.GetUtcTicks() - 5000000);
    EXPECT_EQ(ValueTypeErrorOf([] { System::DateTimeOffset::Parse(ValueTypeText("2010-13-01"), nullptr); }), "FormatException");
    // Offsets may reach 14 hours either way; 15 is refused.
    EXPECT_EQ(ValueTypeErrorOf([] {
                  System::DateTimeOffset::Create(System::DateTime{}, System::TimeSpan::FromTicks(15 * System::TimeSpan::kTicksPerHour));
              }),
              "ArgumentOutOfRangeException");
}

TEST_F(TextValueTypesTest, ReadersWritersAndCharacters)
{
    System::IO::StringReader* reader = Runtime::New<System::IO::StringReader>(ValueTypeText("ab\r\ncd\ne"));
    // Peek leaves the character in place, so the first line still starts with 'a'.
    EXPECT_EQ(reader->Peek(), 'a');
    EXPECT_EQ(reader->ReadLine()->ToUtf8(), "ab");
    EXPECT_EQ(reader->ReadLine()->ToUtf8(), "cd");
    EXPECT_EQ(reader->ReadLine()->ToUtf8(), "e");
    // A last line without a line end is still returned; only after it does ReadLine give null and
    // Read give -1.
    EXPECT_EQ(reader->ReadLine(), nullptr);
    EXPECT_EQ(reader->Read(), -1);

    System::IO::StringWriter* writer = Runtime::New<System::IO::StringWriter>(System::Globalization::CultureInfo::GetCultureInfo("de-DE"));
    writer->Write(1.5);
    writer->Write(u' ');
    writer->Write(int64_t{-7});
    writer->WriteLine();
    EXPECT_EQ(writer->ToString()->ToUtf8(), "1,5 -7\n");
    writer->Close();
    EXPECT_EQ(ValueTypeErrorOf([&] { writer->Write(u'x'); }), "ObjectDisposedException");
    // The German culture was handed to the writer alone and must not leak into the current
    // culture.
    EXPECT_EQ(System::Globalization::CultureInfo::GetCurrentCulture(), System::Globalization::CultureInfo::GetInvariantCulture());

    EXPECT_TRUE(System::Char::IsWhiteSpace(0x2028));
    EXPECT_TRUE(System::Char::IsWhiteSpace(0xA0));
    EXPECT_FALSE(System::Char::IsWhiteSpace(u'x'));
    EXPECT_TRUE(System::Char::IsLetter(0x00E9));
    EXPECT_FALSE(System::Char::IsLetter(u'1'));
    EXPECT_TRUE(System::Char::IsDigit(0x0663));
    // U+00BD, the fraction one half, is a number but not a decimal digit, whereas U+0663 is a
    // decimal digit outside ASCII.
    EXPECT_TRUE(System::Char::IsNumber(0x00BD));
    EXPECT_FALSE(System::Char::IsDigit(0x00BD));
    EXPECT_TRUE(System::Char::IsUpper(0x00C9));
    EXPECT_EQ(System::Char::ToLowerInvariant(0x00C9), 0x00E9);
}
