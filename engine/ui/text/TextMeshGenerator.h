// `TextMeshGenerator`: lays one UTF-16 string out with a font into UI vertices: four vertices per
// character position (a textured quad for each drawn glyph or rich-text image, a collapsed quad
// for every other position) written straight into the caller's array, one triangle list per
// material, a cursor and an advance per character, a start and a height per line, and the text
// extents. It follows rich-text tags, wraps words at the width limit, stops at the height limit
// (unless told to go on), aligns each line around x = 0 and rounds to whole pixels when asked.
// Layout space is y-down; the pen starts at (0, 0).
//
// One object serves one generation: construct, Setup, Generate, read the results, drop it.
// Main thread (the font renders glyphs).
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Vector2f.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/UIVertex.h"

#include <cstdint>
#include <vector>

namespace TextRenderingPrivate
{
class Font;

struct TextGeneratorSettings
{
    const uint16_t* text = nullptr;
    int32_t length = 0;
    Font* font = nullptr;
    ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255);
    // 0 = the font's own size; negative sizes count as 0.
    int32_t fontSize = 0;
    // 0 or less: no wrapping.
    float widthLimit = 0.0f;
    float heightLimit = 3.4028235e38f;
    bool richText = false;
    bool pixelCorrect = false;
    int32_t fontStyle = 0;
    // In widths of a space.
    int32_t tabSize = 4;
    float scaleFactor = 1.0f;
    float lineSpacing = 1.0f;
    float sizeRatio = 1.0f;
    // 0 left, 1 centre, 2 right.
    int32_t alignment = 0;
    bool generateOutOfBounds = false;
    // The output array; its size bounds the characters laid out ((size - 4) / 4).
    TextRendering::UIVertex* vertices = nullptr;
    int32_t vertexCapacity = 0;
};

struct TextExtents
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

class TextMeshGenerator
{
public:
    explicit TextMeshGenerator(const TextGeneratorSettings& settings);

    // Parses tags, requests the glyphs, computes the line height and character limit; whether
    // the first line fits.
    bool Setup();
    // Lays out every character; whether the text fits.
    bool Generate();
    TextExtents GetTextExtents() const;

    int32_t GetVertexCount() const { return m_WritePos; }
    int32_t GetMaxCharacters() const { return m_MaxChars; }
    int32_t GetMaterialCount() const { return m_MaterialCount; }
    const std::vector<uint16_t>& GetTriangles(int material) const { return m_Triangles[material]; }
    const std::vector<Vector2f>& GetCursors() const { return m_Cursors; }
    const std::vector<float>& GetAdvances() const { return m_Advances; }
    const std::vector<int32_t>& GetLineStarts() const { return m_LineStarts; }
    const std::vector<float>& GetLineHeights() const { return m_LineHeights; }
    const std::vector<TextFormatChange>& GetFormatChanges() const { return m_Changes; }
    float GetCurrentLineHeight() const { return m_CurLineHeight; }
    float GetBaseLineHeight() const { return m_BaseLineHeight; }
    int32_t GetPixelFontSize() const { return m_PixelFontSize; }

private:
    struct TextFormat
    {
        int32_t style;
        ColorRGBA32 color;
        int32_t size;
        int32_t material;
    };

    float PixelRound(float v) const;
    float LineHeightForSize(int32_t size) const;
    void ApplyFormatChanges(int32_t& i);
    bool AddGlyph(int32_t i, uint16_t c);
    void AddSpace(int32_t i);
    bool AddTab(int32_t i);
    bool EndLine(int32_t i);
    void AlignLine(int32_t start, int32_t count, float width);
    float GetLineOffset(float lineHeight) const;
    void CollapsedQuad(int32_t i);
    void AddQuadTriangles(int32_t i);
    void Offset(int32_t start, int32_t end, float dx, float dy, bool cursors);
    float MaxCharLineHeight(int32_t from, int32_t to) const;

    TextGeneratorSettings m_Settings;
    int32_t m_PixelFontSize = 0;
    int32_t m_SmallestSize = 0x7FFFFFFF;
    float m_TabWidth = 0.0f;
    std::vector<TextFormat> m_Stack;
    std::vector<TextFormatChange> m_Changes;
    size_t m_NextChange = 0;

    float m_PenX = 0.0f, m_PenY = 0.0f;
    int32_t m_Previous = -1;
    int32_t m_LineStart = 0, m_WordStart = 0, m_BlankRunStart = 0, m_BlankCount = 0;
    float m_LineWidth = 0.0f, m_WordWidth = 0.0f, m_BlankRunWidth = 0.0f, m_BlankRunX = 0.0f, m_WordX = 0.0f;
    float m_CurLineHeight = 0.0f, m_BaseLineHeight = 0.0f, m_WidestLine = 0.0f;
    int32_t m_MaxChars = 0;
    int32_t m_MaterialCount = 1;
    bool m_Fits = true;
    int32_t m_WritePos = 0;

    std::vector<Vector2f> m_Cursors;
    std::vector<float> m_Advances;
    std::vector<float> m_CharLineHeights;
    std::vector<int32_t> m_LineStarts;
    std::vector<float> m_LineHeights;
    std::vector<uint16_t> m_Triangles[TextRendering::kMaxTextMaterials];
};

// floor as the text layout defines it: truncation toward zero after subtracting 0.99999994 from
// negative values.
float TextFloor(float v);
} // namespace TextRenderingPrivate
