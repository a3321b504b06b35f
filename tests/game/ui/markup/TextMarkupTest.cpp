// Colour markup of window texts: coloured texts of the palette, the player's name, unknown and
// empty tags in red, malformed tags left alone, repeated tags, and a text past the match limit.
#include "game/ui/TextMarkup.h"

#include "game/framework/ColorTable.h"
#include "game/framework/PlayerInfo.h"
#include "game/ui/ColorTextTag.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Text/RegularExpressions/Regex.h"

#include <gtest/gtest.h>

#include <string>

using System::String;

namespace
{
std::string ExpandUtf8(const char* text)
{
    return String::ToUtf8(TextMarkup::Expand(String::NewUtf8(text)));
}

class TextMarkupTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        PlayerInfo::get_Instance()->set_Name(nullptr);
        System::Text::RegularExpressions::Regex::SetMatchLimit(
            System::Text::RegularExpressions::Regex::kDefaultMatchLimit);
    }
};
} // namespace

TEST_F(TextMarkupTest, ExpandsColouredTextsNamesAndUnknownTags)
{
    PlayerInfo::get_Instance()->set_Name(String::NewUtf8("Aria"));
    struct Case
    {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"no tags here", "no tags here"},
        // Colour 2 is blue; 0 and 11 (and other bad numbers) leave the text bare.
        {"a {text=Sea,color=2/} b", "a <color='#0000FFFF'>Sea</color> b"},
        {"{text=Sea,color=0/}", "Sea"},
        {"{text=Sea,color=11/}", "Sea"},
        {"{text=Sea,color=-1/}{text=Sky,color=x/}", "SeaSky"},
        // Kind keys are read in lower case, attribute keys as written.
        {"{Name/}", "Aria"},
        {"{TEXT=Up,color=1/}", "<color='#FF0000FF'>{TEXT=Up,color=1/}</color>"},
        {"{label,text=Gold,color=9/}", "<color='#FFC015FF'>Gold</color>"},
        {"{label,color=10,text=Lilac/}", "<color='#B778F2FF'>Lilac</color>"},
        {"Hi {name/}!", "Hi Aria!"},
        {"{name,color=3/}", "<color='#00FF00FF'>Aria</color>"},
        // Unknown kinds, and tags whose expansion is empty, show in red with their delimiters.
        {"{who,text=x/}", "<color='#FF0000FF'>{who,text=x/}</color>"},
        {"{label,color=2/}", "<color='#FF0000FF'>{label,color=2/}</color>"},
        // More than one '=' in the first part: left as written.
        {"{text=a=b/}", "{text=a=b/}"},
        // The same tag twice: both replaced by the first, and not wrapped again by the second.
        {"{text=x,color=5/}-{text=x,color=5/}", "<color='#505050FF'>x</color>-<color='#505050FF'>x</color>"},
        {"{zz/}{zz/}", "<color='#FF0000FF'>{zz/}</color><color='#FF0000FF'>{zz/}</color>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandUtf8(c.text), c.expected) << c.text;

    EXPECT_FALSE(TextMarkup::HasMarkup(String::NewUtf8("no tags {here}")));
    EXPECT_TRUE(TextMarkup::HasMarkup(String::NewUtf8("x {name/}")));
    EXPECT_FALSE(TextMarkup::HasMarkup(nullptr));
    EXPECT_EQ(TextMarkup::Expand(nullptr), nullptr);
}

TEST_F(TextMarkupTest, PaletteIsTheColourTablesEntries)
{
    const uint8_t expected[11][3] = {{245, 245, 245}, {255, 0, 0},   {0, 0, 255},     {0, 255, 0},
                                     {255, 0, 255},   {80, 80, 80},  {255, 124, 0},   {10, 90, 10},
                                     {1, 66, 253},    {255, 192, 21}, {183, 120, 242}};
    for (int32_t i = 0; i < 11; ++i)
    {
        const NuvraEngine::Color& c = ColorTextTag::PaletteEntry(i);
        EXPECT_EQ(ColorTable::ChannelByte(c.r), expected[i][0]) << i;
        EXPECT_EQ(ColorTable::ChannelByte(c.g), expected[i][1]) << i;
        EXPECT_EQ(ColorTable::ChannelByte(c.b), expected[i][2]) << i;
        EXPECT_EQ(ColorTable::ChannelByte(c.a), 255) << i;
    }
}

TEST_F(TextMarkupTest, ATextPastTheMatchLimitIsLeftAsItIs)
{
    // A long tag body without its "/}": the search backtracks over all of it.
    const std::string text = "{text=a,color=2/} {" + std::string(1000, 'x') + "}";
    String* input = String::NewUtf8(text.c_str());
    // Within the default limit the leading tag is expanded ...
    const std::string expanded = String::ToUtf8(TextMarkup::Expand(input));
    EXPECT_EQ(expanded.rfind("<color='#0000FFFF'>a</color> {", 0), 0u) << expanded;
    // ... past a small one the whole text comes back as it was, the same string object.
    System::Text::RegularExpressions::Regex::SetMatchLimit(200);
    String* limited = TextMarkup::Expand(input);
    EXPECT_EQ(limited, input);
    EXPECT_EQ(String::ToUtf8(limited), text);
}
