/*
 * Lays out UTF-16 text as one quad per code unit, with wrapping, alignment, tabs, kerning and rich
 * text formats. Setup parses the tags, requests the glyphs and sizes the arrays; Generate then
 * walks the characters and passes each to the glyph, space, tab or line end step. Lines are first
 * placed from x = 0 at the pen, and when a line closes its quads are shifted for alignment and for
 * its tallest text. The pen, the starts of the current line and word, and the format stack are
 * shared by these steps. Positions grow downward in y, and the extents are meant to be read after
 * Generate.
 */
#include "engine/ui/text/TextMeshGenerator.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/ui/text/Font.h"

#include <algorithm>
#include <cmath>

namespace TextRenderingPrivate
{
namespace
{
constexpr float kMaxFloat = 3.4028235e38f;

int32_t SaturateToInt(float v)
{
    // A NaN is the one value that differs from itself, and it becomes 0. The limits below catch
    // values whose conversion to an integer would be undefined.
    if (!(v == v))
        return 0;
    if (v >= 2147483520.0f)
        return 0x7FFFFFFF;
    if (v <= -2147483648.0f)
        return int32_t(0x80000000u);
    return int32_t(v);
}
} // namespace

float TextFloor(float v)
{
    return v < 0.0f ? std::trunc(v - 0.99999994f) : std::trunc(v);
}

TextMeshGenerator::TextMeshGenerator(const TextGeneratorSettings& settings) : m_Settings(settings)
{
    if (m_Settings.length < 0 || m_Settings.text == nullptr)
        m_Settings.length = 0;
    // A size of 0 means the font's own size. The scaled result is rounded to the nearest integer,
    // so 13 at ratio 1.5 gives 19.5 and then 20.
    int32_t size = std::max(m_Settings.fontSize, 0);
    if (size == 0 && m_Settings.font != nullptr)
        size = std::max(m_Settings.font->m_FontSize, 0);
    m_PixelFontSize = std::max(SaturateToInt(TextFloor(float(size) * m_Settings.sizeRatio + 0.5f)), 0);
    // The base format stays at the bottom of the stack for good, so back() is valid wherever the
    // format is read.
    m_Stack.push_back(TextFormat{m_Settings.fontStyle, m_Settings.color, m_PixelFontSize, 0});
}

float TextMeshGenerator::PixelRound(float v) const
{
    return m_Settings.pixelCorrect ? TextFloor(v + 0.5f) : v;
}

// With a font of size 16 and line spacing 18, size 32 and a line spacing factor of 1.5 give 36 *
// 1.5 = 54. A size of 0 uses the font's spacing unscaled. The font must not be null.
float TextMeshGenerator::LineHeightForSize(int32_t size) const
{
    const Font& font = *m_Settings.font;
    float h = font.m_LineSpacing;
    if (size != 0 && font.m_FontSize != 0)
        h = float(std::min(size, Font::kMaxFontSize)) * font.m_LineSpacing / float(font.m_FontSize);
    return PixelRound(h * m_Settings.lineSpacing);
}

bool TextMeshGenerator::Setup()
{
    if (m_Settings.font == nullptr)
    {
        // The value -1 makes Generate return at once without touching the font.
        m_MaxChars = -1;
        m_Fits = false;
        return false;
    }
    Font& font = *m_Settings.font;
    if (m_Settings.richText)
        ParseRichTextTags(m_Settings.text, m_Settings.length, m_Changes);
    m_MaterialCount = 1;
    for (TextFormatChange& change : m_Changes)
    {
        if (change.flags & kFormatSize)
        {
            // The base pixel size already contains sizeRatio, so a tag without a size of its own
            // multiplies by scaleFactor alone.
            const float scaled = change.size != 0 ? float(change.size) * m_Settings.scaleFactor * m_Settings.sizeRatio
                                                  : float(m_PixelFontSize) * m_Settings.scaleFactor;
            change.size = std::max(SaturateToInt(scaled), 0);
            m_SmallestSize = std::min(m_SmallestSize, change.size);
        }
        if ((change.flags & (kFormatMaterial | kFormatQuad)) != 0)
        {
            // The unsigned comparison rejects negative materials too. They fall back to material
            // 0, which keeps the later indexing of the triangle lists in range.
            if (uint32_t(change.material) >= uint32_t(TextRendering::kMaxTextMaterials))
            {
                ReportEngineMessage(
                    Format("Only %d materials are allowed per TextMesh.", TextRendering::kMaxTextMaterials).c_str(), 0,
                    "", 0, 512);
                change.material = 0;
            }
            m_MaterialCount = std::max(m_MaterialCount, change.material + 1);
        }
    }
    const bool wasDisallowed = IsImmediateDestroyDisallowed();
    SetImmediateDestroyDisallowed(true);
    const uint16_t space = ' ';
    // The space is requested by itself because the tab width below needs its advance even when the
    // text contains no space.
    font.RequestCharacters(&space, 1, m_PixelFontSize, 1, m_Settings.fontStyle, nullptr);
    font.RequestCharacters(m_Settings.text, m_Settings.length, m_PixelFontSize, 1, m_Settings.fontStyle, &m_Changes);
    // The earlier value is put back instead of false, so a caller that had already set the flag
    // keeps it set.
    SetImmediateDestroyDisallowed(wasDisallowed);

    float w = font.GetCharacterAdvance(' ', m_PixelFontSize, m_Settings.fontStyle);
    if (w == 0.0f)
        w = 4.0f;
    // Tab width in whole units: an advance of 4.6 and a tab size of 4 give 18.4, cut to 18. A
    // space without an advance counts as 4 wide.
    m_TabWidth = std::trunc(w * float(m_Settings.tabSize));

    // The base height comes from the smallest size in use, so a line of small text can be low.
    // Larger glyphs raise the height of their own line later.
    const int32_t s = std::min(m_PixelFontSize, m_SmallestSize);
    m_BaseLineHeight = LineHeightForSize(s);
    m_CurLineHeight = m_BaseLineHeight;
    m_PenX = m_PenY = 0.0f;

    // One quad is set aside for the end of the text: 404 vertices leave room for 100 characters. A
    // capacity of 0 gives -1, and Generate then does nothing.
    m_MaxChars = std::min((std::max(m_Settings.vertexCapacity, 0) - 4) / 4, m_Settings.length);
    // Triangle indices are 16 bits wide, so the vertex count must stay below 65536; 16382
    // characters use 65532 vertices.
    if (4 * int64_t(m_MaxChars) + 4 >= 65536)
    {
        ReportEngineMessage("String too long for TextMeshGenerator. Cutting off characters.", 0, "", 0, 1);
        m_MaxChars = 16382;
    }
    // One slot more than there are characters, for the cursor and line height at the end of the
    // text.
    const size_t slots = size_t(std::max(m_MaxChars, 0)) + 1;
    m_Cursors.assign(slots, Vector2f(0.0f, 0.0f));
    m_Advances.assign(slots, 0.0f);
    m_CharLineHeights.assign(slots, m_BaseLineHeight);
    m_WritePos = 0;
    m_Fits = m_BaseLineHeight <= m_Settings.heightLimit;
    return m_Fits;
}

// Gives a character that draws nothing four vertices on the pen position. This keeps character i
// at vertex 4 * i; no triangles are added for it.
void TextMeshGenerator::CollapsedQuad(int32_t i)
{
    TextRendering::UIVertex* v = m_Settings.vertices + 4 * i;
    for (int k = 0; k < 4; ++k)
        v[k].position = Vector3f(m_PenX, m_PenY, 0.0f);
    m_WritePos = 4 * i + 4;
}

// Two triangles sharing the diagonal from corner 0 to corner 2. Character 3 adds 13, 14, 12 and
// 14, 15, 12. They go to the material on top of the format stack, so the format must be in place
// before this is called.
void TextMeshGenerator::AddQuadTriangles(int32_t i)
{
    std::vector<uint16_t>& list = m_Triangles[m_Stack.back().material];
    const uint16_t b = uint16_t(4 * i);
    list.insert(list.end(), {uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 3), b});
}

// Moves the quads of characters start up to, but not including, end. The range may reach the slot
// after the last character, so it is clamped to the arrays, and vertices beyond the capacity are
// skipped.
void TextMeshGenerator::Offset(int32_t start, int32_t end, float dx, float dy, bool cursors)
{
    start = std::max(start, 0);
    end = std::min(end, m_MaxChars + 1);
    for (int32_t j = start; j < end; ++j)
    {
        if (4 * j + 4 <= m_Settings.vertexCapacity)
        {
            TextRendering::UIVertex* v = m_Settings.vertices + 4 * j;
            for (int k = 0; k < 4; ++k)
            {
                v[k].position.x += dx;
                v[k].position.y += dy;
            }
        }
        if (cursors)
        {
            m_Cursors[size_t(j)].x += dx;
            m_Cursors[size_t(j)].y += dy;
        }
    }
}

float TextMeshGenerator::MaxCharLineHeight(int32_t from, int32_t to) const
{
    float h = 0.0f;
    for (int32_t j = std::max(from, 0); j < to && j < int32_t(m_CharLineHeights.size()); ++j)
        h = std::max(h, m_CharLineHeights[size_t(j)]);
    return h;
}

// Consumes the tags that start at or before i and moves i behind them, so adjacent tags are
// handled in one call. A tag of length 3 at 0 collapses characters 0 to 2, changes the format and
// leaves i at 3.
void TextMeshGenerator::ApplyFormatChanges(int32_t& i)
{
    const Font& font = *m_Settings.font;
    while (m_NextChange < m_Changes.size() && m_Changes[m_NextChange].start <= i)
    {
        const TextFormatChange& change = m_Changes[m_NextChange++];
        const int32_t first = i;
        i += std::max(change.length, 0);
        // The text was cut off inside this tag. The index stops at m_MaxChars, which makes
        // Generate close the last line.
        if (i > m_MaxChars)
        {
            for (int32_t j = first; j < m_MaxChars; ++j)
            {
                CollapsedQuad(j);
                m_Cursors[size_t(j)] = Vector2f(m_PenX, m_PenY);
                m_CharLineHeights[size_t(j)] = m_CurLineHeight;
            }
            i = m_MaxChars;
            m_CharLineHeights[size_t(i)] = m_CurLineHeight;
            return;
        }
        for (int32_t j = first; j < i; ++j)
        {
            CollapsedQuad(j);
            m_Cursors[size_t(j)] = Vector2f(m_PenX, m_PenY);
            m_CharLineHeights[size_t(j)] = m_CurLineHeight;
        }
        if (change.flags & kFormatClosing)
        {
            // The base format is kept even when there are more closing tags than opening ones.
            if (m_Stack.size() > 1)
                m_Stack.pop_back();
        }
        else
        {
            // Starts from a copy of the current format, so nested tags inherit what they do not
            // change and closing one restores the rest.
            TextFormat top = m_Stack.back();
            top.style |= change.flags & (kFormatBold | kFormatItalic);
            if (change.flags & kFormatColor)
                top.color = change.color;
            if (change.flags & kFormatSize)
                top.size = change.size;
            if (change.flags & kFormatMaterial)
                top.material = change.material;
            m_Stack.push_back(top);
        }
        // The picture takes over the vertices of the tag's last character, which were collapsed
        // above. With ascent 12, font size 16 and text size 32 its height is 24, and a quad of
        // width 2 and height 1 is then 48 wide.
        if ((change.flags & kFormatQuad) && !(change.flags & kFormatClosing) && i > 0)
        {
            const TextFormat& top = m_Stack.back();
            const float a = font.m_Ascent;
            const int32_t s = top.size != 0 ? top.size : font.m_FontSize;
            const float h = font.m_FontSize != 0 ? a * float(s) / float(font.m_FontSize) : a;
            float w = change.quadHeight != 0.0f ? h * change.quadWidth / change.quadHeight : 0.0f;
            if (!std::isfinite(w) || !std::isfinite(h))
                w = 0.0f;
            TextRendering::UIVertex* v = m_Settings.vertices + 4 * (i - 1);
            const float qx = change.quadX, qy = change.quadY, qw = change.quadWidth, qh = change.quadHeight;
            v[0].position = Vector3f(m_PenX, m_PenY + a - h, 0.0f);
            v[1].position = Vector3f(m_PenX + w, m_PenY + a - h, 0.0f);
            v[2].position = Vector3f(m_PenX + w, m_PenY + a, 0.0f);
            v[3].position = Vector3f(m_PenX, m_PenY + a, 0.0f);
            v[0].uv0 = Vector2f(qx, qy + qh);
            v[1].uv0 = Vector2f(qx + qw, qy + qh);
            v[2].uv0 = Vector2f(qx + qw, qy);
            v[3].uv0 = Vector2f(qx, qy);
            for (int k = 0; k < 4; ++k)
                v[k].color = top.color;
            m_PenX += PixelRound(w);
            m_LineWidth = m_PenX;
            if (std::isfinite(h))
                m_CurLineHeight = std::max(m_CurLineHeight, h);
            AddQuadTriangles(i - 1);
        }
    }
    // Records the height for the character about to be placed, using the format now active. The
    // glyph, tab and line end steps read this slot, so this call has to come before them.
    if (i <= m_MaxChars)
        m_CharLineHeights[size_t(i)] = LineHeightForSize(m_Stack.back().size);
}

// Lines are built from x = 0 and moved here, so that x = 0 becomes their centre or right edge. A
// centred line of width 60 moves by -30.
void TextMeshGenerator::AlignLine(int32_t start, int32_t count, float width)
{
    float dx = 0.0f;
    if (m_Settings.alignment == 1)
        dx = PixelRound(-width / 2.0f);
    else if (m_Settings.alignment == 2)
        dx = -width;
    if (dx != 0.0f && count > 0)
        Offset(start, start + count, dx, 0.0f, true);
}

float TextMeshGenerator::GetLineOffset(float lineHeight) const
{
    const Font& font = *m_Settings.font;
    if (font.IsDynamic())
    {
        const float L = font.m_LineSpacing, S = float(font.m_FontSize), a = font.m_Ascent;
        if (S == 0.0f || L == 0.0f)
            return 0.0f;
        const float q = m_Settings.lineSpacing != 0.0f ? S * (lineHeight / m_Settings.lineSpacing) / L : 0.0f;
        return PixelRound(a * (q / S - 1.0f));
    }
    return lineHeight - m_BaseLineHeight;
}

// Places one glyph at the pen and wraps the line when the glyph passes the width limit. Returns
// false when the next line would exceed the height limit and output beyond it is not wanted; the
// glyph is then taken back and generation stops.
bool TextMeshGenerator::AddGlyph(int32_t i, uint16_t c)
{
    Font& font = *m_Settings.font;
    const TextFormat top = m_Stack.back();
    Rectf vert, uv;
    bool flipped = false;
    font.GetCharacterRenderInfo(c, top.size, top.style, vert, uv, flipped);
    const float advance = PixelRound(font.GetCharacterAdvance(c, top.size, top.style));
    m_Advances[size_t(i)] = advance;
    if (m_Settings.pixelCorrect)
        vert = Rectf(PixelRound(vert.x), PixelRound(vert.y), PixelRound(vert.width), PixelRound(vert.height));
    // Kerning moves the pen before the corners are computed, so it shifts this glyph itself. The
    // widths of line and word follow, which keeps them in step with the pen.
    if (!font.m_KerningValues.empty() && m_Previous != -1)
        if (const KerningPair* pair = FindKerningPair(font.m_KerningValues, uint16_t(m_Previous), c))
        {
            float k = pair->value;
            if (m_PixelFontSize != 0 && font.m_FontSize != 0)
                k = PixelRound(k * float(m_PixelFontSize) / float(font.m_FontSize));
            m_PenX += k;
            m_LineWidth += k;
            m_WordWidth += k;
        }
    TextRendering::UIVertex* v = m_Settings.vertices + 4 * i;
    const float x = vert.x, y = vert.y, w = vert.width, h = vert.height;
    // The glyph rectangle measures y upward while the layout grows downward, hence the
    // subtraction.
    v[0].position = Vector3f(m_PenX + x, m_PenY - y, 0.0f);
    v[1].position = Vector3f(m_PenX + x + w, m_PenY - y, 0.0f);
    v[2].position = Vector3f(m_PenX + x + w, m_PenY - (y + h), 0.0f);
    v[3].position = Vector3f(m_PenX + x, m_PenY - (y + h), 0.0f);
    v[1].uv0 = Vector2f(uv.x + uv.width, uv.y + uv.height);
    v[3].uv0 = Vector2f(uv.x, uv.y);
    // A flipped glyph is stored turned in the texture: corners 0 and 2 trade coordinates while 1
    // and 3 keep theirs.
    if (!flipped)
    {
        v[0].uv0 = Vector2f(uv.x, uv.y + uv.height);
        v[2].uv0 = Vector2f(uv.x + uv.width, uv.y);
    }
    else
    {
        v[0].uv0 = Vector2f(uv.x + uv.width, uv.y);
        v[2].uv0 = Vector2f(uv.x, uv.y + uv.height);
    }
    for (int k = 0; k < 4; ++k)
        v[k].color = top.color;
    m_WritePos = 4 * i + 4;
    AddQuadTriangles(i);
    m_CurLineHeight = std::max(m_CurLineHeight, m_CharLineHeights[size_t(i)]);

    if (m_Settings.widthLimit > 0.0f && m_PenX + advance > m_Settings.widthLimit)
    {
        // The word began with the line, so moving it as a whole would gain nothing. It is broken
        // instead, and the current glyph becomes the start of the moved part.
        if (m_WordStart == m_LineStart)
        {
            m_BlankRunStart = m_LineStart;
            m_WordStart = i;
            m_WordWidth = 0.0f;
            m_WordX = m_PenX;
            m_BlankRunX = m_PenX;
        }
        float F = m_WordStart > m_LineStart ? MaxCharLineHeight(m_LineStart, m_WordStart)
                                            : m_CharLineHeights[size_t(m_LineStart)];
        // The moved word opens the new line, so the height starts again from that word's
        // characters. The old line's height F was taken without them.
        m_CurLineHeight = std::max(m_BaseLineHeight, MaxCharLineHeight(m_WordStart, i + 1));
        bool truncated = false;
        if (m_PenY + F + m_CurLineHeight > m_Settings.heightLimit)
        {
            m_Fits = false;
            if (!m_Settings.generateOutOfBounds)
            {
                truncated = true;
                F = std::max(F, MaxCharLineHeight(m_WordStart, i));
            }
        }
        const float O = GetLineOffset(F);
        if (O != 0.0f)
            Offset(m_LineStart, truncated ? i : m_WordStart, 0.0f, O, true);
        m_LineStarts.push_back(m_LineStart);
        m_LineHeights.push_back(F);
        if (truncated)
        {
            // Removes the six indices that AddQuadTriangles appended for this glyph above, so the
            // quad that does not fit is not drawn.
            m_Triangles[top.material].resize(m_Triangles[top.material].size() - 6);
            m_WritePos -= 4;
            AlignLine(m_LineStart, i - m_LineStart - m_BlankCount, m_PenX - m_BlankRunWidth);
            m_WidestLine = std::max(m_WidestLine, m_PenX);
            m_PenY += F;
            return false;
        }
        // Alignment uses the x where the blanks before the word began, so trailing spaces do not
        // push the line off centre.
        AlignLine(m_LineStart, m_WordStart - m_LineStart, m_BlankRunX);
        m_WidestLine = std::max(m_WidestLine, m_WordX);
        m_PenY += F;
        // With advances of 10 and a limit of 80, the r of "hello world" overflows at x 80. The
        // word started at 60, so w, o and r move to 0, 10 and 20, one line down. The pen becomes
        // 20, and the advance below makes it 30.
        Offset(m_WordStart, i + 1, -m_WordX, F, true);
        m_PenX -= m_WordX;
        m_LineWidth = m_WordWidth;
        m_LineStart = m_WordStart;
        m_WordX = 0.0f;
        m_BlankRunStart = m_WordStart;
    }
    m_PenX += advance;
    m_WordWidth += advance;
    m_LineWidth += advance;
    m_BlankRunWidth = 0.0f;
    m_BlankCount = 0;
    m_Previous = c;
    return true;
}

void TextMeshGenerator::AddSpace(int32_t i)
{
    CollapsedQuad(i);
    const TextFormat& top = m_Stack.back();
    const float a = m_Settings.font->GetCharacterAdvance(' ', top.size, top.style);
    m_Advances[size_t(i)] = a;
    // A width of 0 marks the first blank of a run, and the x saved here is where the visible text
    // ended.
    if (m_BlankRunWidth == 0.0f)
    {
        m_BlankRunX = m_PenX;
        m_BlankRunStart = i;
    }
    m_BlankRunWidth += a;
    m_LineWidth += a;
    m_BlankCount += 1;
    // A break may happen after this space. Spaces do not wrap by themselves, so the pen can pass
    // the limit until the next glyph moves the word.
    m_WordStart = i + 1;
    m_WordWidth = 0.0f;
    m_WordX = m_PenX + a;
    m_PenX += a;
}

bool TextMeshGenerator::AddTab(int32_t i)
{
    if (m_BlankRunWidth == 0.0f)
    {
        m_BlankRunX = m_PenX;
        m_BlankRunStart = i;
    }
    m_BlankCount = 0;
    m_BlankRunWidth = 0.0f;
    // Next tab stop to the right: with a tab width of 32, x 40 goes to 64 and x 64 goes on to 96.
    const float t = m_TabWidth > 0.0f ? m_TabWidth * (TextFloor(m_PenX / m_TabWidth) + 1.0f) : m_PenX;
    m_Advances[size_t(i)] = 0.0f;
    if (m_Settings.widthLimit <= 0.0f || t <= m_Settings.widthLimit)
    {
        m_PenX = t;
        m_LineWidth = t;
        CollapsedQuad(i);
        m_WordStart = i + 1;
        m_WordWidth = 0.0f;
        m_WordX = m_PenX;
        return true;
    }
    // The stop lies beyond the width limit, so the tab ends the line. It still belongs to the old
    // line, and the next character starts at x = 0.
    CollapsedQuad(i);
    AlignLine(m_LineStart, i - m_LineStart + 1, m_LineWidth);
    const float O = GetLineOffset(m_CurLineHeight);
    if (O != 0.0f)
        Offset(m_LineStart, i + 1, 0.0f, O, true);
    m_LineStarts.push_back(m_LineStart);
    m_LineHeights.push_back(m_CurLineHeight);
    m_WidestLine = std::max(m_WidestLine, m_LineWidth);
    m_PenY += m_CurLineHeight;
    if (m_PenY + m_CharLineHeights[size_t(i)] > m_Settings.heightLimit)
    {
        m_Fits = false;
        if (!m_Settings.generateOutOfBounds)
            return false;
    }
    m_PenX = 0.0f;
    m_LineWidth = 0.0f;
    m_BlankRunWidth = 0.0f;
    m_BlankCount = 0;
    m_CurLineHeight = m_BaseLineHeight;
    m_LineStart = m_WordStart = m_BlankRunStart = i + 1;
    return true;
}

// Closes a line at a newline or at the end of the text. Returns false when a further line of this
// character's height would pass the height limit.
bool TextMeshGenerator::EndLine(int32_t i)
{
    CollapsedQuad(i);
    m_Advances[size_t(i)] = 0.0f;
    AlignLine(m_LineStart, i - m_LineStart + 1, m_LineWidth);
    const float O = GetLineOffset(m_CurLineHeight);
    if (O != 0.0f)
        Offset(m_LineStart, i + 1, 0.0f, O, false);
    m_LineStarts.push_back(m_LineStart);
    m_LineHeights.push_back(m_CurLineHeight);
    m_WidestLine = std::max(m_WidestLine, m_LineWidth);
    // The pen's y sums the heights of the closed lines and becomes the text height in
    // GetTextExtents.
    m_PenY += m_CurLineHeight;
    bool result = true;
    if (m_PenY + m_CharLineHeights[size_t(i)] > m_Settings.heightLimit)
    {
        result = false;
        if (!m_Settings.generateOutOfBounds)
            return false;
    }
    m_PenX = 0.0f;
    m_LineWidth = 0.0f;
    m_BlankRunWidth = 0.0f;
    m_BlankCount = 0;
    m_CurLineHeight = m_BaseLineHeight;
    m_LineStart = m_WordStart = m_BlankRunStart = i + 1;
    return result;
}

bool TextMeshGenerator::Generate()
{
    if (m_MaxChars < 0 || m_Settings.font == nullptr)
        return m_Fits;
    if (4 * int64_t(m_MaxChars) + 4 > m_Settings.vertexCapacity)
        return false;
    // The loop includes m_MaxChars: that last step writes the end cursor and closes the last line,
    // so an empty text still has one line.
    for (int32_t i = 0; i <= m_MaxChars; ++i)
    {
        // This can move i up to m_MaxChars, so the range is tested after it and not before.
        ApplyFormatChanges(i);
        bool lineEnded = true;
        if (i < m_MaxChars)
        {
            // Saved before the pen moves, so the cursor stands in front of the character. Offset
            // corrects it when the line is aligned or the word wraps.
            m_Cursors[size_t(i)] = Vector2f(m_PenX, m_PenY);
            const uint16_t c = m_Settings.text[i];
            switch (c)
            {
            case 9:
                if (!AddTab(i))
                    return false;
                break;
            case 32:
                AddSpace(i);
                break;
            case 10:
                lineEnded = EndLine(i);
                break;
            default:
                if (!AddGlyph(i, c))
                    return false;
                break;
            }
        }
        else
        {
            m_Cursors[size_t(i)] = Vector2f(m_PenX, m_PenY);
            lineEnded = EndLine(i);
        }
        if (!lineEnded)
        {
            // No room for a further line does not matter once the text has ended. With lines of 20
            // and a limit of 50, two lines reach 40 and 40 + 20 is too much, yet the text fits.
            m_Fits = m_Fits && i == m_MaxChars;
            if (!m_Settings.generateOutOfBounds)
                return m_Fits;
        }
    }
    return m_Fits;
}

TextExtents TextMeshGenerator::GetTextExtents() const
{
    TextExtents e;
    e.height = m_PenY;
    switch (m_Settings.alignment)
    {
    case 0:
        e.width = PixelRound(m_WidestLine);
        break;
    case 1:
        // Mirrors the shift made by AlignLine: with a widest line of 60, centred text starts at
        // -30 and right-aligned text at -60.
        e.x = -PixelRound(m_WidestLine / 2.0f);
        e.width = PixelRound(m_WidestLine);
        break;
    case 2:
        e.width = PixelRound(m_WidestLine);
        e.x = -e.width;
        e.width = std::fabs(e.width);
        break;
    default:
        break;
    }
    return e;
}
} // namespace TextRenderingPrivate
