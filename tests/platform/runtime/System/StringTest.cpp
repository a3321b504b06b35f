/*
 * Checks the managed String: conversion between UTF-8 and UTF-16, its layout in memory, creation
 * over reused heap memory, and the rules for null, empty and out-of-range arguments. The
 * conversion tests run tables of texts through NewUtf8, NewUtf16 and ToUtf8 and compare whole
 * results. Unpaired surrogates are kept in both directions, while malformed bytes turn into
 * U+FFFD.
 */
#include "platform/runtime/System/String.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/GarbageCollector.h"
#include "platform/runtime/System/ArgumentOutOfRangeException.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using System::String;

namespace
{
// Takes the length from the string instead of stopping at a zero unit, so embedded zeros take part
// in the comparison.
std::u16string UnitsOf(const String* string)
{
    return std::u16string(string->GetChars(), static_cast<size_t>(string->GetLength()));
}
} // namespace

TEST(StringTest, Utf16ToUtf8FollowsTheConversionRules)
{
    struct Case
    {
        const char* name;
        std::u16string units;
        std::string utf8;
    };
    // A pair is joined before encoding: D83D DE00 becomes the four bytes F0 9F 98 80. A lone D83D
    // is encoded by itself as the three bytes ED A0 BD, which strict UTF-8 would not allow. The
    // literal is split before "b" because b is a hex digit and would otherwise be taken into the
    // escape. The embedded-zero case passes explicit counts, since a plain literal would end at
    // the zero.
    const Case cases[] = {
        {"empty", u"", ""},
        {"ascii", u"Hello, world!", "Hello, world!"},
        {"two-byte", u"\u00E9\u07FF", "\xC3\xA9\xDF\xBF"},
        {"three-byte", u"\u0800\u20AC\uFFFF", "\xE0\xA0\x80\xE2\x82\xAC\xEF\xBF\xBF"},
        {"surrogate pair is one four-byte sequence", u"\U0001F600", "\xF0\x9F\x98\x80"},
        {"highest pair", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {"lone high surrogate between letters", std::u16string(u"a") + char16_t(0xD83D) + u"b", "a\xED\xA0\xBD" "b"},
        {"lone low surrogate", std::u16string(1, char16_t(0xDE00)) + u"x", "\xED\xB8\x80x"},
        {"high at the end", std::u16string(u"z") + char16_t(0xDBFF), "z\xED\xAF\xBF"},
        {"low before high is two lone units", std::u16string{char16_t(0xDC00), char16_t(0xD800)},
         "\xED\xB0\x80\xED\xA0\x80"},
        {"embedded zero", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        String* string = String::NewUtf16(entry.units.data(), static_cast<int32_t>(entry.units.size()));
        EXPECT_EQ(string->ToUtf8(), entry.utf8);
        // The stored layout: length then the units and a terminating zero unit.
        EXPECT_EQ(*reinterpret_cast<const int32_t*>(reinterpret_cast<const char*>(string) + 16),
                  static_cast<int32_t>(entry.units.size()));
        // The length is a four-byte integer at offset 16, so the units begin directly after it at
        // 20. Adding or moving a field in the object breaks both checks.
        EXPECT_EQ(reinterpret_cast<const char*>(string->GetChars()) - reinterpret_cast<const char*>(string), 20);
        // Reads one unit past the length on purpose: the terminator is stored but not counted.
        EXPECT_EQ(string->GetChars()[entry.units.size()], 0);
    }
}

TEST(StringTest, Utf8ToUtf16DecodesValidTextAndReplacesMalformedBytes)
{
    struct Case
    {
        const char* name;
        std::string utf8;
        std::u16string units;
    };
    // Each byte that cannot be part of a valid sequence gives its own U+FFFD, so the truncated E2
    // 82 gives two and F4 90 80 80 gives four. Overlong forms are rejected the same way: C0 AF
    // must not decode to a slash. Encoded surrogates are the exception, accepted so that text
    // written by ToUtf8 reads back unchanged.
    const Case cases[] = {
        {"ascii", "plain", u"plain"},
        {"mixed widths", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", u"\u00E9\u20AC\U0001F600"},
        {"encoded lone surrogate round-trips", "a\xED\xA0\xBD" "b", std::u16string(u"a") + char16_t(0xD83D) + u"b"},
        {"stray continuation", "a\x80z", u"a\uFFFDz"},
        {"truncated sequence", "\xE2\x82", u"\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead", "\xFF", u"\uFFFD"},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        String* string = String::NewUtf8(entry.utf8.data(), static_cast<int32_t>(entry.utf8.size()));
        EXPECT_EQ(UnitsOf(string), entry.units);
    }
    // The counted form converts exactly the bytes given, zeros included.
    EXPECT_EQ(UnitsOf(String::NewUtf8("ab\0cd", 4)), std::u16string(u"ab\0c", 4));
    // Without a count the text ends at the first zero byte, so "cd" is not read.
    EXPECT_EQ(UnitsOf(String::NewUtf8("ab\0cd")), u"ab");
}

TEST(StringTest, Utf8ToUtf16IsWholeAtEveryLengthAndEveryPlaceOfAWideCharacter)
{
    // Texts around the sixteen-byte steps of the plain-ASCII path: all ASCII, and with a
    // two-byte character at each place, so that a step that misses a byte or a tail shows.
    for (int32_t length = 0; length <= 40; ++length)
    {
        std::string utf8;
        std::u16string expected;
        for (int32_t i = 0; i < length; ++i)
        {
            // With at most 40 characters the values run from '!' (33) to 'H' (72), all different
            // and all ASCII, so a block copied twice or to the wrong place cannot go unnoticed.
            utf8 += static_cast<char>('!' + i % 90);
            expected += static_cast<char16_t>('!' + i % 90);
        }
        EXPECT_EQ(UnitsOf(String::NewUtf8(utf8.data(), length)), expected) << length;
        for (int32_t place = 0; place < length; ++place)
        {
            std::string wide = utf8;
            // One byte becomes two, so the input grows to length + 1 bytes while the result stays
            // at length units. Code that confuses the two counts fails here.
            wide.replace(static_cast<size_t>(place), 1, "\xC3\xA9");
            std::u16string units = expected;
            units[static_cast<size_t>(place)] = u'\u00E9';
            EXPECT_EQ(UnitsOf(String::NewUtf8(wide.data(), static_cast<int32_t>(wide.size()))), units)
                << length << " " << place;
        }
    }
}

TEST(StringTest, StringsFromUnitBytesAreWholeOverReusedMemory)
{
    // Strings full of 'x' become garbage, so that later strings of the same size may take
    // their memory: each new one must still carry its class, its length and a zero after it.
    for (int32_t round = 0; round < 4; ++round)
    {
        for (int32_t i = 0; i < 2000; ++i)
        {
            const std::u16string filler(17, u'x');
            String::NewUtf16(filler.data(), static_cast<int32_t>(filler.size()));
        }
        Runtime::GarbageCollector::Collect();
    }
    // Little-endian units at an odd address, as they stand in a received message.
    const uint8_t wire[] = {0xFF, 'a', 0, 'b', 0, 0xAC, 0x20, 0, 0};
    std::vector<String*> made;
    for (int32_t i = 0; i < 2000; ++i)
        made.push_back(String::NewFromUnitBytes(wire + 1, 4));
    // The zero is appended separately because a literal converted to std::u16string would stop at
    // it.
    const std::u16string expected = std::u16string(u"ab\u20AC") + char16_t(0);
    for (String* string : made)
    {
        ASSERT_EQ(Runtime::GetObjectClass(string), Runtime::ClassOf<String>());
        ASSERT_EQ(UnitsOf(string), expected);
        // The unit at index 3 is also zero but belongs to the text. Index 4 is the terminator,
        // which must be written even over memory that held other data.
        ASSERT_EQ(string->GetChars()[4], 0);
        // Equal contents must hash alike, so nothing left over in the memory may enter the hash.
        ASSERT_EQ(string->GetHashCode(), made.front()->GetHashCode());
    }
    // A null pointer is accepted when the count is zero and gives an empty string, not null.
    String* empty = String::NewFromUnitBytes(nullptr, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(String::Equals(empty, String::GetEmpty()));
    EXPECT_EQ(empty->GetChars()[0], 0);
    EXPECT_THROW(String::NewFromUnitBytes(wire, -1), System::ArgumentOutOfRangeException*);
}

TEST(StringTest, NullIsDistinctFromEmpty)
{
    EXPECT_EQ(String::NewUtf8(nullptr), nullptr);
    // Null and empty both convert to "", so the difference is lost once a string has become UTF-8.
    EXPECT_EQ(String::ToUtf8(nullptr), "");
    String* empty = String::NewUtf8("");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetLength(), 0);
    EXPECT_EQ(String::ToUtf8(empty), "");
    EXPECT_TRUE(String::IsNullOrEmpty(nullptr));
    EXPECT_TRUE(String::IsNullOrEmpty(empty));
    EXPECT_FALSE(String::Equals(nullptr, empty));
    EXPECT_TRUE(String::Equals(empty, String::GetEmpty()));
    // Null sorts before every string here, even the empty one.
    EXPECT_LT(String::CompareOrdinal(nullptr, empty), 0);
    EXPECT_EQ(Runtime::GetObjectClass(empty), Runtime::ClassOf<String>());
    // The object holds a length and character units, not references, and its class must report
    // that.
    EXPECT_TRUE(Runtime::ClassOf<String>()->IsPointerFree());
    EXPECT_EQ(Runtime::ClassOf<String>()->GetTypeKind(), Runtime::TypeKind::String);
}

TEST(StringTest, OrdinalOperationsAndBounds)
{
    String* hello = String::NewUtf8("hello");
    String* help = String::NewUtf8("help");
    EXPECT_TRUE(String::Equals(hello, String::NewUtf8("hello")));
    EXPECT_TRUE(hello->Equals(String::NewUtf8("hello")));
    EXPECT_EQ(hello->GetHashCode(), String::NewUtf8("hello")->GetHashCode());
    // The first difference is at index 3, where 'l' is less than 'p'. The lengths do not matter
    // once a unit differs.
    EXPECT_LT(String::CompareOrdinal(hello, help), 0);
    EXPECT_GT(String::CompareOrdinal(help, hello), 0);
    // When one string is the start of the other, the shorter sorts first.
    EXPECT_LT(String::CompareOrdinal(help, String::NewUtf8("helpful")), 0);
    EXPECT_TRUE(hello->EqualsAscii("hello"));
    EXPECT_FALSE(hello->EqualsAscii("hell"));
    EXPECT_EQ(String::ToUtf8(String::Concat(hello, nullptr)), "hello");
    EXPECT_EQ(String::ToUtf8(String::Concat(help, hello)), "helphello");
    EXPECT_EQ(String::ToUtf8(hello->Substring(1, 3)), "ell");
    // A start equal to the length is valid as long as the count is zero.
    EXPECT_EQ(hello->Substring(5, 0)->GetLength(), 0);
    EXPECT_EQ(hello->At(4), u'o');
    // Index 5 is where the terminating zero lies, but At must not give it out.
    EXPECT_THROW(hello->At(5), System::IndexOutOfRangeException*);
    EXPECT_THROW(hello->At(-1), System::IndexOutOfRangeException*);
    // Start 3 plus count 3 reaches 6, past the length of 5. The request is refused, not shortened.
    EXPECT_THROW(hello->Substring(3, 3), System::ArgumentOutOfRangeException*);
    EXPECT_THROW(hello->Substring(-1, 1), System::ArgumentOutOfRangeException*);
}
