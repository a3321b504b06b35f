// Rich-text tags: the scanner that turns a UTF-16 text into its ordered list of format changes
// (b, i, color, size, material and quad tags) and checks that they nest. The tag characters stay
// in the text; the text generator skips them. Tags that do not nest switch rich text off for the
// text (an empty list). Any thread; no state.
#pragma once

#include "engine/core/Math/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TextRenderingPrivate
{
enum TextFormatFlags : int32_t
{
    kFormatBold = 1,
    kFormatItalic = 2,
    kFormatColor = 4,
    kFormatSize = 8,
    kFormatMaterial = 16,
    kFormatQuad = 32,
    kFormatClosing = 0x8000,
};

// One tag found in the text.
struct TextFormatChange
{
    // Index of the "<".
    int32_t start = 0;
    // Characters covered by the tag; 0 for the closing record that follows a quad.
    int32_t length = 0;
    ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255);
    int32_t size = 0;
    int32_t material = 0;
    float quadX = 0.0f, quadY = 0.0f, quadWidth = 1.0f, quadHeight = 1.0f;
    int32_t flags = kFormatClosing;
};

// The tag names in table order (index 0 to 9); also the attribute names of a quad tag.
extern const char* const kRichTextTagNames[10];

void ParseRichTextTags(const uint16_t* text, int32_t length, std::vector<TextFormatChange>& changes);
// Tag index 0 to 9 or -1; on success `pos` moves past the name.
int32_t ParseTagName(const uint16_t* text, int32_t length, int32_t& pos, bool& closing);
// Index of a table name directly followed by "=", or -1; on success `pos` moves to the "=".
int32_t ParseAttributeName(const uint16_t* text, int32_t length, int32_t& pos);
// The value after "=" (8-bit characters) up to ">" (or a blank when `stopAtBlanks`); `pos`
// moves to the character that ended it. Matching quotes around three or more characters go.
std::string ParseTagValue(const uint16_t* text, int32_t length, int32_t& pos, bool stopAtBlanks);
void ParseQuadAttributes(const uint16_t* text, int32_t length, int32_t& pos, TextFormatChange& record);
bool TagsAreBalanced(const std::vector<TextFormatChange>& changes);
// C atol saturating to the 32-bit range; 0 without digits.
int32_t ParseTagInteger(const std::string& value);
// C "%f" in the C locale; false (value unchanged) without a number.
bool ParseTagFloat(const std::string& value, float& out);
} // namespace TextRenderingPrivate
