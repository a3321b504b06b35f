/*
 * Lays a text out through TextMeshGenerator, once for a fixed size or repeatedly to find the best
 * fitting one. Populate turns the settings into pixel limits, sizes the shared vertex array from
 * the UTF-8 length and builds a new generator for each trial. Only the last pass is moved into the
 * rectangle and copied to the public results, with y negated on the way. Check `valid` before
 * reading them, because a call without a font leaves the earlier arrays in place.
 */
#include "engine/ui/text/NativeTextGenerator.h"

#include "engine/ui/text/TextMeshGenerator.h"

#include <algorithm>
#include <cmath>

namespace TextRenderingPrivate
{
namespace
{
constexpr float kNoLimit = 3.4028235e38f;

// Scales a size to whole pixels and limits it to 0 to 500: 14 at scale 1.5 gives 21.
int32_t PixelSize(int32_t value, float scale)
{
    const float v = TextFloor(float(value) * scale);
    // `v == v` is false only for NaN, which must not reach the integer conversion; the cap below
    // likewise keeps infinity out of it.
    if (!(v == v) || v <= 0.0f)
        return 0;
    return v >= 500.0f ? 500 : int32_t(v);
}

void ResetVertexArray(std::vector<TextRendering::UIVertex>& vertices, size_t count)
{
    // resize gives Default() only to added elements; those already present keep their contents.
    vertices.resize(count, TextRendering::UIVertex::Default());
}
} // namespace

int32_t Utf8LengthOfUtf16(const uint16_t* text, int32_t length)
{
    int64_t bytes = 0;
    for (int32_t k = 0; k < length; ++k)
    {
        const uint16_t c = text[k];
        if (c < 0x80)
            bytes += 1;
        else if (c < 0x800)
            bytes += 2;
        else if (c >= 0xD800 && c < 0xDC00 && k + 1 < length && text[k + 1] >= 0xDC00 && text[k + 1] < 0xE000)
        {
            bytes += 4;
            ++k;
        }
        else
            bytes += 3;
    }
    // The cap keeps the caller's `* 4 + 4` within int32_t: 0x1FFFFFF0 gives 0x7FFFFFC4.
    return int32_t(std::min<int64_t>(bytes, 0x1FFFFFF0));
}

bool NativeTextGenerator::Populate(const uint16_t* text, int32_t length, const PopulateSettings& settings)
{
    ++populateCount;
    valid = false;
    trialSizes.clear();
    if (settings.font == nullptr)
        return false;
    // Null text becomes an empty one, which still gets a complete layout pass.
    if (text == nullptr || length < 0)
        length = 0;
    const int32_t anchorIn = settings.anchor;
    // Anchors 0 to 8 number a grid row by row: 5 is row 1 (5 / 3), column 2 (5 % 3). Other values
    // align as column 0.
    const int32_t alignment = (anchorIn >= 0 && anchorIn <= 8) ? anchorIn % 3 : 0;
    const float scale = std::isfinite(settings.scaleFactor) ? settings.scaleFactor : 1.0f;
    const float width = settings.extentsX * scale + 0.0001f;
    const float height = settings.extentsY * scale + 0.0001f;
    const float widthLimit = settings.horizontalOverflow == 1 ? kNoLimit : width;
    const float heightLimit = settings.verticalOverflow == 1 ? kNoLimit : height;
    const int32_t requested = PixelSize(settings.fontSize, scale);
    const int32_t minPixel = PixelSize(settings.minSize, scale);
    const int32_t maxPixel = PixelSize(std::max(settings.minSize, settings.maxSize), scale);
    const int32_t first = settings.bestFit ? std::max(minPixel, std::min(requested, maxPixel)) : requested;

    // Four vertices per UTF-8 byte plus four more: a text of 3 bytes gets 16.
    const size_t arraySize = size_t(Utf8LengthOfUtf16(text, length)) * 4 + 4;
    ResetVertexArray(vertices, arraySize);

    // The search narrows low..high until they meet, then runs once more at `best`. With limits 10
    // and 20, a requested 14 and sizes up to 16 fitting, trialSizes becomes 14, 18, 16, 17, 16.
    int32_t low = minPixel, high = maxPixel, best = first, trial = first;
    bool final = !settings.bestFit;
    bool firstPass = true;
    for (;;)
    {
        trialSizes.push_back(trial);
        TextGeneratorSettings g;
        g.text = text;
        g.length = length;
        g.font = settings.font;
        g.color = settings.color;
        // The font size stays at `first` in every pass; only sizeRatio carries the trial, such as
        // 18 / 14.
        g.fontSize = first;
        g.widthLimit = widthLimit;
        g.heightLimit = heightLimit;
        g.richText = settings.richText;
        g.fontStyle = settings.fontStyle;
        g.scaleFactor = scale;
        g.lineSpacing = settings.lineSpacing;
        g.sizeRatio = firstPass ? 1.0f : (first != 0 ? float(trial) / float(first) : 0.0f);
        g.alignment = alignment;
        g.tabSize = 4;
        g.pixelCorrect = true;
        g.generateOutOfBounds = settings.generateOutOfBounds;
        g.vertices = vertices.data();
        g.vertexCapacity = int32_t(std::min<size_t>(vertices.size(), 0x7FFFFFFF));
        TextMeshGenerator generator(g);
        bool fits = generator.Setup();
        if (fits)
            fits = generator.Generate();
        firstPass = false;
        if (!final)
        {
            if (fits)
            {
                best = trial;
                low = trial;
            }
            else
                high = trial - 1;
            // Happens when the first trial equals minPixel and fails: high drops below low, and
            // making them equal ends the search.
            if (high < low)
                low = high = minPixel;
            ResetVertexArray(vertices, arraySize);
            // Otherwise the next trial is the midpoint rounded up. It lies above low, so each pass
            // shrinks the range; 14 to 17 gives 16.
            if (high == low)
            {
                final = true;
                trial = best;
            }
            else
                trial = low + int32_t(float(high - low) * 0.5f + 0.99999994f);
            continue;
        }

        // The final pass is kept whether or not the text fitted.
        fontSizeUsedForBestFit = trial;
        int32_t anchor = anchorIn;
        // A line height above the limit moves middle and bottom anchors to the top row but keeps
        // the column: 7 becomes 1.
        if (generator.GetCurrentLineHeight() > heightLimit && anchor >= 3 && anchor <= 8)
            anchor %= 3;
        const TextExtents extents = generator.GetTextExtents();
        // With updateBounds, an axis set to overflow uses the text's own extent in place of the
        // rectangle's.
        const float rectWidth = (settings.updateBounds && settings.horizontalOverflow == 1) ? extents.width : width;
        const float rectHeight = (settings.updateBounds && settings.verticalOverflow == 1) ? extents.height : height;
        extentsWidth = rectWidth;
        extentsHeight = rectHeight;
        auto round = [](float v) { return TextFloor(v + 0.5f); };
        float column = 0.0f, row = 0.0f;
        if (anchor >= 0 && anchor <= 8)
        {
            if (anchor % 3 == 1)
                column = round(rectWidth / 2.0f);
            else if (anchor % 3 == 2)
                column = round(rectWidth);
            if (anchor / 3 == 1)
                row = round((rectHeight - extents.height) / 2.0f);
            else if (anchor / 3 == 2)
                row = round(rectHeight - extents.height);
        }
        // The offsets make the pivot the origin. For a height of 100, text 40 high, anchor row 1
        // and pivotY 0.5, `row` is 30 and dy is -20, so the text spans y from 20 down to -20.
        const float dx = column - settings.pivotX * rectWidth;
        const float dy = row - (1.0f - settings.pivotY) * rectHeight;
        for (TextRendering::UIVertex& v : vertices)
        {
            v.position.x = v.position.x + dx;
            v.position.y = -(v.position.y + dy);
        }
        const std::vector<Vector2f>& cursors = generator.GetCursors();
        const std::vector<float>& advances = generator.GetAdvances();
        characters.resize(cursors.size());
        for (size_t k = 0; k < cursors.size(); ++k)
            characters[k] = UICharInfo{cursors[k].x + dx, -(cursors[k].y + dy), advances[k]};
        const std::vector<int32_t>& starts = generator.GetLineStarts();
        const std::vector<float>& heights = generator.GetLineHeights();
        lines.resize(starts.size());
        // Non-finite heights become 0 and the rest are clamped, since converting a float outside
        // the int32_t range is undefined.
        for (size_t k = 0; k < starts.size(); ++k)
            lines[k] = UILineInfo{starts[k], std::isfinite(heights[k]) ? int32_t(std::clamp(heights[k], -2e9f, 2e9f)) : 0};
        vertexCount = generator.GetVertexCount();
        vertices.resize(size_t(vertexCount));
        valid = true;
        return true;
    }
}
} // namespace TextRenderingPrivate
