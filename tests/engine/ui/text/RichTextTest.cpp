/*
 * Checks how rich text markup becomes format change records that carry a position, a length, flags
 * and the tag's values. A helper widens each sample to 16-bit units and runs the parser, and the
 * tests compare the records in text order. In the table, unknown, unpaired or crossed tags leave
 * no record.
 */
#include "engine/ui/text/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace TextRenderingPrivate;

namespace
{
// Each char becomes one unit, so samples must be plain ASCII for the record offsets to match the
// literal.
std::vector<TextFormatChange> Parse(const std::string& text)
{
    const std::vector<uint16_t> units(text.begin(), text.end());
    std::vector<TextFormatChange> changes;
    ParseRichTextTags(units.data(), int32_t(units.size()), changes);
    return changes;
}

struct TagCase
{
    const char* text;
    std::vector<int32_t> flags;
};
} // namespace

// Pairs nest like a stack and ignore letter case. Closing b while i is still open drops both
// pairs, not only the inner one. A quad has no closing tag, so one tag yields both an opening and
// a closing record.
TEST(RichTextTest, TagTable)
{
    const TagCase cases[] = {
        {"<b>bold</b>", {kFormatBold, kFormatBold | kFormatClosing}},
        {"<b>bold</B>", {kFormatBold, kFormatBold | kFormatClosing}},
        {"<I>x</i>", {kFormatItalic, kFormatItalic | kFormatClosing}},
        {"<color=red>r</color>", {kFormatColor, kFormatColor | kFormatClosing}},
        {"<b>x</i>", {}},
        {"</b>x", {}},
        {"<b><i>x</b></i>", {}},
        {"<x>a</x>", {}},
        {"<width=3>", {}},
        {"a <", {}},
        {"<bold>", {}},
        {"<quad size=20>", {kFormatQuad | kFormatSize, kFormatQuad | kFormatSize | kFormatClosing}},
        {"<size=9><material=2>m</material></size>",
         {kFormatSize, kFormatMaterial, kFormatMaterial | kFormatClosing, kFormatSize | kFormatClosing}},
    };
    for (const TagCase& c : cases)
    {
        const std::vector<TextFormatChange> changes = Parse(c.text);
        std::vector<int32_t> flags;
        for (const TextFormatChange& change : changes)
            flags.push_back(change.flags);
        EXPECT_EQ(flags, c.flags) << c.text;
    }
}

TEST(RichTextTest, RecordsSpanTheirTagsAndCarryValues)
{
    std::vector<TextFormatChange> changes = Parse("a<color='#ff0000'>b</color>");
    ASSERT_EQ(changes.size(), 2u);
    // The letter a takes index 0, the 17-character opening tag covers 1 to 17 and b sits at 18, so
    // the closing tag starts at 19.
    EXPECT_EQ(changes[0].start, 1);
    EXPECT_EQ(changes[0].length, 17);
    EXPECT_EQ(changes[0].color, ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(changes[1].start, 19);
    EXPECT_EQ(changes[1].length, 8);

    // Two quote characters are a value of their own; light blue (with its blank) fails as a name.
    changes = Parse("<color=''>x</color><color=light blue>y</color>");
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0].color, ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(changes[2].color, ColorRGBA32(255, 255, 255, 255));
    changes = Parse("<color=#f00>x</color><size=40>y</size><material=x>z</material>");
    ASSERT_EQ(changes.size(), 6u);
    EXPECT_EQ(changes[0].color, ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(changes[2].size, 40);
    // A material value that is not a number reads as 0, and the tag still counts.
    EXPECT_EQ(changes[4].material, 0);
    // Sizes saturate instead of overflowing.
    changes = Parse("<size=99999999999>y</size>");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].size, 2147483647);
}

TEST(RichTextTest, QuadAttributesEndAtBlanksAndParseInTheCLocale)
{
    const std::vector<TextFormatChange> changes =
        Parse("<quad material=1 size=20 x=0.25 y=0.5 width=0.5 height=0.5 color=#00ff00>");
    ASSERT_EQ(changes.size(), 2u);
    const TextFormatChange& quad = changes[0];
    EXPECT_EQ(quad.flags, kFormatQuad | kFormatMaterial | kFormatSize | kFormatColor);
    EXPECT_EQ(quad.material, 1);
    EXPECT_EQ(quad.size, 20);
    EXPECT_FLOAT_EQ(quad.quadX, 0.25f);
    EXPECT_FLOAT_EQ(quad.quadY, 0.5f);
    EXPECT_FLOAT_EQ(quad.quadWidth, 0.5f);
    EXPECT_FLOAT_EQ(quad.quadHeight, 0.5f);
    EXPECT_EQ(quad.color, ColorRGBA32(0, 255, 0, 255));
    // The closing record shares the tag's start and has length 0, so the 73 characters are counted
    // once.
    EXPECT_EQ(changes[1].start, quad.start);
    EXPECT_EQ(changes[1].length, 0);
    EXPECT_EQ(quad.length, 73);
}

