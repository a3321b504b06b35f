#include "game/framework/TextUtil.h"

#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <string>

using System::String;

namespace
{
String* Text16(const std::u16string& units)
{
    return String::NewUtf16(units.data(), static_cast<int32_t>(units.size()));
}
std::u16string Units(const String* text)
{
    return std::u16string(text->GetChars(), text->GetLength());
}
} // namespace

TEST(TextUtilTest, PlaceholdersNeedANumericCharacterAfterTheOpeningPercent)
{
    struct Case
    {
        std::u16string text;
        int32_t position;
        int32_t start;
    };
    const Case cases[] = {
        {u"no marks", 0, -1},
        {u"50% off", 0, -1},
        {u"a%b%1%", 0, 3},
        {u"%7%", 0, 0},
        {u"%7%", 1, -1},
        {u"end %", 0, -1},
        // Other numerals count as numeric characters too (Arabic-Indic digit one, Roman numeral one).
        {u"x%\u0661%", 0, 1},
        {u"x%\u2160%", 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextUtil::FindPlaceholderStart(Text16(c.text), c.position), c.start);
}

TEST(TextUtilTest, ExpansionRewritesTheLineEscapeAndKeepsWhatItCannotFill)
{
    struct Case
    {
        std::u16string text;
        std::u16string expanded;
    };
    // No placeholder code is known to the resolver yet: placeholders stay as written.
    const Case cases[] = {
        {u"plain", u"plain"},
        {u"", u""},
        {u"one\\ntwo\\n", u"one\ntwo\n"},
        {u"100% sure", u"100% sure"},
        {u"got %1&2% of %3%\\n", u"got %1&2% of %3%\n"},
        // Unpaired surrogates pass through unchanged.
        {u"\xD800x\xDC00", u"\xD800x\xDC00"},
    };
    for (const Case& c : cases)
    {
        String* result = TextUtil::ExpandPlaceholders(Text16(c.text), nullptr, -1);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(Units(result), c.expanded);
    }
    // Nothing to scan: the same text comes back.
    String* text = Text16(u"a\\nb");
    EXPECT_EQ(TextUtil::ExpandPlaceholders(text, nullptr, 4), text);
    EXPECT_THROW(TextUtil::ExpandPlaceholders(nullptr, nullptr, -1), System::NullReferenceException*);
}
