// `NativeTextGenerator`: the native half of a script TextGenerator. `Populate` lays a text out with
// best fit (a binary search over whole pixel sizes) and places the result inside the generation
// rectangle by anchor and pivot, in the y-up space scripts read; the results stay in the object
// until the next Populate. Main thread.
#pragma once

#include "engine/ui/text/UIVertex.h"

#include <cstdint>
#include <vector>

namespace TextRenderingPrivate
{
class Font;

// 12 bytes: the pen before the character and its advance.
struct UICharInfo
{
    float cursorX = 0.0f;
    float cursorY = 0.0f;
    float charWidth = 0.0f;
};
// 8 bytes: the line's first character and its height truncated.
struct UILineInfo
{
    int32_t startCharIdx = 0;
    int32_t height = 0;
};
static_assert(sizeof(UICharInfo) == 12 && sizeof(UILineInfo) == 8, "records shared with scripts");

struct PopulateSettings
{
    Font* font = nullptr;
    ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255);
    int32_t fontSize = 0;
    float scaleFactor = 1.0f;
    float lineSpacing = 1.0f;
    int32_t fontStyle = 0;
    bool richText = false;
    bool bestFit = false;
    int32_t minSize = 0;
    int32_t maxSize = 0;
    int32_t verticalOverflow = 0;
    int32_t horizontalOverflow = 0;
    bool updateBounds = false;
    int32_t anchor = 0;
    float extentsX = 0.0f, extentsY = 0.0f;
    float pivotX = 0.5f, pivotY = 0.5f;
    bool generateOutOfBounds = false;
};

class NativeTextGenerator
{
public:
    // Whether a complete final pass ran (false without a font).
    bool Populate(const uint16_t* text, int32_t length, const PopulateSettings& settings);

    std::vector<TextRendering::UIVertex> vertices;
    std::vector<UICharInfo> characters;
    std::vector<UILineInfo> lines;
    bool valid = false;
    float extentsWidth = 0.0f, extentsHeight = 0.0f;
    int32_t vertexCount = 0;
    int32_t fontSizeUsedForBestFit = 0;
    // The trial sizes of the last Populate, in order (tests read the best-fit search).
    std::vector<int32_t> trialSizes;
    // Populate calls so far.
    int32_t populateCount = 0;
};

// The length in UTF-8 bytes of a UTF-16 text (a lone surrogate counts 3).
int32_t Utf8LengthOfUtf16(const uint16_t* text, int32_t length);
} // namespace TextRenderingPrivate
