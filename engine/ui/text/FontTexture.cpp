// The dynamic glyph texture of `Font`: glyph rendering through FreeType, packing into square
// blocks of the texture, growth and rebuilds, and character requests. Glyphs are written into the
// texture's CPU image, which is applied once per request.
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/image/Image.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/FontFaces.h"
#include "engine/ui/text/RichText.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace TextRenderingPrivate
{
namespace
{
FT_Bitmap s_ConvertBitmap;
bool s_ConvertBitmapCreated = false;
int32_t s_RebuildDepthCounter = 0;

// A rendered glyph: its coverage rows stay in FreeType's bitmap (or the conversion bitmap) until
// the next glyph is rendered; row r, top first, starts at top + r * step.
struct GlyphBitmap
{
    const uint8_t* top = nullptr;
    ptrdiff_t step = 0;
    int width = 0;
    int height = 0;
    Rectf vert;
    float advance = 0.0f;

    bool HasPixels() const { return top != nullptr && width * height != 0; }
    const uint8_t* Row(int row) const { return top + row * step; }
};

int32_t MaxTextureSize()
{
    const int32_t caps = GetGraphicsCaps().maxTextureSize;
    return std::min<int32_t>(caps > 0 ? caps : 4096, 4096);
}

struct FormatEntry
{
    int32_t style;
    int32_t size;
    int32_t flags;
};
} // namespace

int32_t GetTextureRebuildDepth()
{
    return s_RebuildDepthCounter;
}

// FT_Bitmap_Done frees the buffer through the library, so this must come before
// DestroyFreeTypeLibrary. With the flag cleared, the next conversion initialises the bitmap again.
void ReleaseGlyphConversionBitmap()
{
    if (s_ConvertBitmapCreated && GetFreeTypeLibrary() != nullptr)
        FT_Bitmap_Done(GetFreeTypeLibrary(), &s_ConvertBitmap);
    s_ConvertBitmapCreated = false;
}

// Renders one glyph at a size (0 = the font's) and style; false when no face maps it or FreeType
// fails (the outputs then stay zero).
static bool RenderGlyph(Font& font, uint32_t c, int size, int style, GlyphBitmap& out)
{
    FT_Library library = GetFreeTypeLibrary();
    if (library == nullptr)
        return false;
    if (size == 0)
        size = font.m_FontSize;
    // The search hands back the glyph index it found the character by.
    uint32_t index = 0;
    FT_Face face =
        FindFaceForCharacter(font.GetFaceCache(), font.m_FontNames, font.m_FallbackFonts, style, c, &index);
    if (face == nullptr)
    {
        // The built-in font is the last resort, unless it is the font being drawn; the glyph is
        // still placed by the ascent of the requesting font.
        Font* builtin = GetBuiltinFont();
        if (builtin == nullptr || builtin == &font)
            return false;
        face = FindFaceForCharacter(builtin->GetFaceCache(), builtin->m_FontNames, builtin->m_FallbackFonts, style,
                                    c, &index);
        if (face == nullptr)
            return false;
    }
    FT_Matrix matrix;
    // The matrix is 16.16 fixed point and imitates a style the face lacks: 0x14000 stretches x by
    // 1.25 for bold, and 0x4000 shifts x by a quarter of the height for italic, so a point 20
    // pixels up moves 5 to the right. The face keeps its transform and can serve several styles,
    // so it is set for each glyph.
    matrix.xx = ((style & 1) && !(face->style_flags & FT_STYLE_FLAG_BOLD)) ? 0x14000 : 0x10000;
    matrix.xy = ((style & 2) && !(face->style_flags & FT_STYLE_FLAG_ITALIC)) ? 0x4000 : 0;
    matrix.yx = 0;
    matrix.yy = 0x10000;
    FT_Set_Transform(face, &matrix, nullptr);
    FT_Set_Char_Size(face, 0, FT_F26Dot6(size) * 64, 72, 72);
    if (index == 0)
        return false;
    const int32_t flags = GetFreeTypeLoadFlags(font.m_FontRenderingMode);
    if (FT_Load_Glyph(face, index, flags) != 0)
        return false;
    FT_GlyphSlot slot = face->glyph;
    // Embedded bitmaps arrive rendered; outlines are rendered in the mode held in bits 16 to 19 of
    // the load flags.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP)
        if (FT_Render_Glyph(slot, FT_Render_Mode((flags >> 16) & 15)) != 0)
            return false;
    FT_Bitmap* bitmap = &slot->bitmap;
    if (bitmap->pixel_mode != FT_PIXEL_MODE_GRAY)
    {
        if (!s_ConvertBitmapCreated)
        {
            FT_Bitmap_Init(&s_ConvertBitmap);
            s_ConvertBitmapCreated = true;
        }
        if (FT_Bitmap_Convert(library, bitmap, &s_ConvertBitmap, 4) != 0)
            return false;
        bitmap = &s_ConvertBitmap;
        // Converted pixels run from 0 to num_grays - 1 and are spread over 0 to 255: a one-bit
        // glyph has 2 levels, so 1 becomes 255.
        if (bitmap->num_grays != 256 && bitmap->num_grays > 1)
        {
            const float scale = 255.0f / float(bitmap->num_grays - 1);
            const size_t bytes = size_t(bitmap->rows) * size_t(std::abs(bitmap->pitch));
            for (size_t k = 0; k < bytes; ++k)
                bitmap->buffer[k] = uint8_t(int(float(bitmap->buffer[k]) * scale));
        }
    }
    out.width = int(bitmap->width);
    out.height = int(bitmap->rows);
    // y points up, so the height is negative: bitmap_top 12, ascent 14.5 and 12 rows give a top at
    // -2.5 and a bottom at -14.5.
    out.vert = Rectf(float(slot->bitmap_left), float(slot->bitmap_top) - font.m_Ascent, float(out.width),
                     -float(out.height));
    out.advance = std::floor(float(slot->metrics.horiAdvance) / 64.0f + 0.5f);
    if (out.width * out.height != 0 && bitmap->buffer != nullptr)
    {
        // A negative pitch stores the bottom row first.
        const ptrdiff_t pitch = bitmap->pitch;
        // With 3 rows and a pitch of -8 the top row starts at buffer + 16, and each step of -8
        // goes one row down the glyph.
        out.top = pitch >= 0 ? bitmap->buffer : bitmap->buffer + ptrdiff_t(out.height - 1) * -pitch;
        out.step = pitch;
    }
    return true;
}

// Leaves an empty block with its corner as the only candidate. The grid keeps its cells and size,
// and neither the pixels nor m_BlockIndex change here.
void Font::ResetPacking()
{
    m_Placed.clear();
    for (std::vector<uint32_t>& cell : m_PackGrid)
        cell.clear();
    m_PackGridFlat.clear();
    m_Candidates.clear();
    m_Candidates.push_back(PackPoint{0, 0});
    m_Current = 0;
}

// Keeps the candidates sorted and free of duplicates. An insertion at or before m_Current moves it
// up by one: with m_Current 2, a point inserted at index 1 makes it 3.
void Font::InsertCandidate(const PackPoint& point)
{
    const std::vector<PackPoint>::iterator at = std::lower_bound(m_Candidates.begin(), m_Candidates.end(), point);
    if (at != m_Candidates.end() && !(point < *at))
        return;
    // The current candidate keeps its place in the order (the end stays the end).
    if (size_t(at - m_Candidates.begin()) <= m_Current)
        ++m_Current;
    m_Candidates.insert(at, point);
}

namespace
{
bool CellsOverlap(int x, int y, int w, int h, int qx, int qy, int qw, int qh)
{
    return x < qx + qw && y < qy + qh && qx < x + w && qy < y + h;
}
} // namespace

// Walks the whole list of placed cells when the grid was built for another block size; otherwise
// it tests just the flat list and the grid cells the rectangle touches. The bounds sums are 64-bit
// so that large values cannot wrap past the test.
bool Font::IsRectFree(int x, int y, int w, int h) const
{
    const int64_t b = m_BlockSize;
    if (x < 0 || y < 0 || int64_t(x) + w > b || int64_t(y) + h > b)
        return false;
    if (w <= 0 || h <= 0 || m_PackGridBlockSize != m_BlockSize)
    {
        for (const PackRect& q : m_Placed)
            if (CellsOverlap(x, y, w, h, q.x, q.y, q.w, q.h))
                return false;
        return true;
    }
    // A rectangle with area that overlaps this one shares a grid cell with it: this one lies
    // inside the block (the bounds above), and each placed one is indexed by its part inside.
    for (const uint32_t index : m_PackGridFlat)
    {
        const PackRect& q = m_Placed[index];
        if (CellsOverlap(x, y, w, h, q.x, q.y, q.w, q.h))
            return false;
    }
    const int shift = m_PackGridShift, side = m_PackGridSide;
    const int lastColumn = (x + w - 1) >> shift, lastRow = (y + h - 1) >> shift;
    for (int row = y >> shift; row <= lastRow; ++row)
        for (int column = x >> shift; column <= lastColumn; ++column)
            for (const uint32_t index : m_PackGrid[size_t(row) * size_t(side) + size_t(column)])
            {
                const PackRect& q = m_Placed[index];
                if (CellsOverlap(x, y, w, h, q.x, q.y, q.w, q.h))
                    return false;
            }
    return true;
}

void Font::SyncPackGrid()
{
    if (m_PackGridBlockSize == m_BlockSize)
        return;
    // Cells of at least 16 pixels, at most 32 to a side.
    int shift = 4;
    // A block of 256 keeps cells of 16 pixels, 16 to a side; a block of 1024 needs shift 5, which
    // gives 32 cells of 32.
    while ((int64_t(m_BlockSize) >> shift) > 32)
        ++shift;
    m_PackGridShift = shift;
    m_PackGridSide = int32_t((int64_t(m_BlockSize) + (int64_t(1) << shift) - 1) >> shift);
    m_PackGrid.assign(size_t(m_PackGridSide) * size_t(m_PackGridSide), {});
    m_PackGridFlat.clear();
    // Has to be set before the loop, since AddToPackGrid ignores cells while the sizes differ.
    m_PackGridBlockSize = m_BlockSize;
    for (uint32_t index = 0; index < m_Placed.size(); ++index)
        AddToPackGrid(index);
}

void Font::AddToPackGrid(uint32_t index)
{
    if (m_PackGridBlockSize != m_BlockSize)
        return;
    const PackRect& q = m_Placed[index];
    // A cell without area can still overlap by CellsOverlap: width 0 at x 5 lies inside 0 to 10.
    // It covers no grid cell, so it goes to the list that IsRectFree tests in full.
    if (q.w <= 0 || q.h <= 0)
    {
        m_PackGridFlat.push_back(index);
        return;
    }
    // Only the part inside the block can meet a rectangle that passed the bounds test.
    const int64_t b = m_BlockSize;
    const int64_t right = std::min<int64_t>(int64_t(q.x) + q.w, b), bottom = std::min<int64_t>(int64_t(q.y) + q.h, b);
    if (q.x < 0 || q.y < 0 || right <= q.x || bottom <= q.y)
    {
        m_PackGridFlat.push_back(index);
        return;
    }
    const int shift = m_PackGridShift, side = m_PackGridSide;
    for (int64_t row = q.y >> shift; row <= (bottom - 1) >> shift; ++row)
        for (int64_t column = q.x >> shift; column <= (right - 1) >> shift; ++column)
            m_PackGrid[size_t(row) * size_t(side) + size_t(column)].push_back(index);
}

// Doubles the shorter side, or the height when both are equal: 256 x 256, 256 x 512, 512 x 512.
// The block rises to a power of two for four times the glyph size, 256 for size 40, but not above
// the width. Only the numbers change here; ResetCachedTexture makes the texture match.
void Font::GrowTexture(int size)
{
    if (m_TexWidth < m_TexHeight)
        m_TexWidth *= 2;
    else
        m_TexHeight *= 2;
    m_BlockSize = std::min(m_TexWidth, std::max(m_BlockSize, NextPowerOfTwo(uint32_t(std::max(size, 0)) * 4)));
}

bool Font::ResetCachedTexture()
{
    if (!IsDynamic())
        return true;
    // The cached rectangles go first, so none is left pointing into the old layout when a later
    // step fails.
    m_CharacterRects.clear();
    RebuildCharacterLookup();
    const uint32_t maxSize = uint32_t(MaxTextureSize());
    if (m_TexWidth > maxSize || m_TexHeight > maxSize)
    {
        ReportEngineMessage(Format("Failed to update dynamic font (%s) texture; all the needed characters do not fit "
                                   "onto a single texture (max size %i). Try using less text or a smaller font size.",
                                   GetName(), int(maxSize))
                                .c_str(),
                            0, "", 0, 1, GetInstanceID());
        m_TexWidth = maxSize;
        m_TexHeight = maxSize;
        return false;
    }
    Nuvra::Texture2D* texture = GetTexture2D();
    if (texture == nullptr)
        return false;
    texture->SetIsReadable(true);
    if (uint32_t(texture->GetDataWidth()) != m_TexWidth || uint32_t(texture->GetDataHeight()) != m_TexHeight ||
        texture->GetTextureFormat() != kTexFormatAlpha8 || texture->GetPixelData() == nullptr)
    {
        if (!texture->InitTexture(int(m_TexWidth), int(m_TexHeight), kTexFormatAlpha8, false))
            return false;
    }
    ImageReference image;
    if (texture->GetWriteImageReference(image, 0, 0))
        for (uint32_t row = 0; row < m_TexHeight; ++row)
            memset(image.GetRowPtr(int(row)), 0, m_TexWidth);
    texture->Apply(false, false);
    ResetPacking();
    m_BlockIndex = 0;
    // Font size 50 asks for 400, rounded up to 512, which a texture 256 wide limits to 256.
    m_BlockSize = std::min(m_TexWidth, std::max(m_BlockSize, NextPowerOfTwo(uint32_t(std::max(m_FontSize, 0)) * 8)));
    return true;
}

// False means that no block has room left, and RequestCharacters then rebuilds. A glyph that
// failed to render is still recorded, with zero size and advance, and counts as added.
bool Font::AddCharacterToTexture(uint32_t c, int size, int hint, int style)
{
    (void)hint;
    GlyphBitmap glyph;
    RenderGlyph(*this, c, size, style | int(m_DefaultStyle), glyph);
    const int p = m_CharacterPadding, s = m_CharacterSpacing;
    int width = glyph.width, height = glyph.height;
    // A glyph wider than tall is stored turned: its pixel (column i, row j) goes to column
    // height - 1 - j, row width - 1 - i (written so when it is copied into the texture).
    const bool flipped = width > height;
    if (flipped)
        std::swap(width, height);
    Rectf vert = glyph.vert;
    // Padding widens the quad on each side; with y up, the top rises by p and the height falls by
    // 2p: p 1 turns (2, -2.5, 8, -12) into (1, -1.5, 10, -14).
    vert = Rectf(vert.x - float(p), vert.y + float(p), vert.width + float(2 * p), vert.height - float(2 * p));
    const int W = width + s + 2 * p, H = height + s + 2 * p;

    const uint32_t blocksX = m_BlockSize != 0 ? m_TexWidth / m_BlockSize : 0;
    const uint32_t blocksY = m_BlockSize != 0 ? m_TexHeight / m_BlockSize : 0;
    // A cell larger than a block of the largest texture never fits: the glyph is recorded empty
    // with its advance instead of rebuilding the texture at every request.
    if (W > MaxTextureSize() || H > MaxTextureSize())
    {
        AddCharacterInfo(Rectf(), Rectf(), c, false, size, style, glyph.advance);
        return true;
    }
    // A cell wider or taller than a block is free nowhere, so the walk would fail in this block
    // and then in each later one, emptying the packing at every step (65,536 steps for a font
    // whose block is still 1 pixel). Go straight to where that walk ends.
    if (int64_t(W) > int64_t(m_BlockSize) || int64_t(H) > int64_t(m_BlockSize))
    {
        const uint64_t blocks = uint64_t(blocksX) * blocksY;
        // From block 3 of 16 the index jumps to 15 with an empty packing. In the last block the
        // packing stays, and only the search position returns to the start.
        if (uint64_t(m_BlockIndex) + 1 < blocks)
        {
            m_BlockIndex = int32_t(blocks - 1);
            ResetPacking();
        }
        else
            m_Current = 0;
        return false;
    }
    SyncPackGrid();
    constexpr size_t kNone = ~size_t(0);
    size_t found = kNone;
    // Searches from m_Current to the end, then once more from 0, then in the next block, whose
    // empty corner takes a cell of up to the block size. Blocks left behind are not searched again
    // until the texture is reset.
    for (;;)
    {
        const size_t start = m_Current;
        for (size_t i = start; i < m_Candidates.size(); ++i)
            if (IsRectFree(m_Candidates[i].x, m_Candidates[i].y, W, H))
            {
                found = i;
                break;
            }
        if (found != kNone)
            break;
        if (start != 0)
        {
            m_Current = 0;
            continue;
        }
        if (uint64_t(m_BlockIndex) + 1 >= uint64_t(blocksX) * blocksY)
            return false;
        ++m_BlockIndex;
        ResetPacking();
    }
    int x = m_Candidates[found].x, y = m_Candidates[found].y;
    // Slides the cell left and then towards row 0 to close gaps beside earlier cells. It stops at
    // 1, so only a candidate that starts at 0 lies on that edge.
    while (x - 1 >= 1 && IsRectFree(x - 1, y, W, H))
        --x;
    while (y - 1 >= 1 && IsRectFree(x, y - 1, W, H))
        --y;
    m_Placed.push_back(PackRect{x, y, W, H});
    AddToPackGrid(uint32_t(m_Placed.size() - 1));
    // The successor of the used candidate becomes current: after the erase it has its index.
    m_Candidates.erase(m_Candidates.begin() + ptrdiff_t(found));
    m_Current = found;
    // The corners to the right and below become candidates even where they are taken or outside
    // the block, since IsRectFree tests them before use.
    InsertCandidate(PackPoint{x + W, y});
    InsertCandidate(PackPoint{x, y + H});
    if (m_Current == m_Candidates.size())
        m_Current = 0;

    // Blocks run along the texture row by row: with width 512 and block size 256, index 3 gives
    // 768, so the block starts at x 256, y 256.
    const uint64_t blockStart = uint64_t(m_BlockIndex) * m_BlockSize;
    const int u = x + int(blockStart % m_TexWidth);
    const int v = y + int(m_BlockSize * (blockStart / m_TexWidth));
    if (glyph.HasPixels())
    {
        Nuvra::Texture2D* texture = GetTexture2D();
        ImageReference image;
        if (texture != nullptr && texture->GetWriteImageReference(image, 0, 0))
        {
            for (int row = 0; row < height; ++row)
            {
                const int ty = v + p + row, tx = u + p;
                if (ty < 0 || ty >= image.GetHeight() || tx < 0 || tx + width > image.GetWidth())
                    continue;
                uint8_t* target = image.GetRowPtr(ty) + tx;
                if (!flipped)
                {
                    memcpy(target, glyph.Row(row), size_t(width));
                    continue;
                }
                // Row `row` of the turned glyph is column glyph.width - 1 - row of the rendered
                // one, read from its bottom row up.
                const uint8_t* source = glyph.Row(glyph.height - 1) + (glyph.width - 1 - row);
                // A 10 x 4 glyph is stored 4 wide and 10 high: target row 0 reads rendered column
                // 9, from row 3 for column 0 up to row 0 for column 3. Subtracting the step goes
                // up one row for either sign of the pitch.
                for (int column = 0; column < width; ++column, source -= glyph.step)
                    target[column] = *source;
            }
        }
    }
    const float tw = float(m_TexWidth), th = float(m_TexHeight);
    // Starts at the bottom edge of the cell and runs back with a negative height, to match vert.
    // Padding is inside the rectangle and spacing is not: v 32, 12 rows and padding 1 in a texture
    // 256 high give y 46 / 256 and height -14 / 256.
    const Rectf uv(float(u) / tw, float(v + height + 2 * p) / th, float(width + 2 * p) / tw,
                   -float(height + 2 * p) / th);
    AddCharacterInfo(uv, vert, c, flipped, size, style, glyph.advance);
    return true;
}

// Walks the text and adds what is not cached; on running out of room it starts over on an emptied
// texture, with a list that also holds the glyphs of this frame. False means the texture could not
// be created or reset.
bool Font::RequestCharacters(const uint16_t* chars, int count, int size, int hint, int style,
                             const std::vector<TextFormatChange>* changes)
{
    if (!IsDynamic())
        return true;
    if (m_Texture.Get() == nullptr && !ResetCachedTexture())
        return false;
    if (count < 0)
        count = 0;
    int maxSize = 0;
    bool added = false;
    std::vector<uint16_t> rebuildChars;
    std::vector<int32_t> rebuildSizes, rebuildStyles;
    bool rebuilt = false;
    const uint16_t* text = chars;
    int total = count;
    const int32_t frame = GetTextFrameCount();
    const size_t changeCount = changes != nullptr ? changes->size() : 0;

    bool restart = true;
    while (restart)
    {
        restart = false;
        std::vector<FormatEntry> stack{{style, size, 0}};
        size_t i = 0;
        for (int e = 0; e < total; ++e)
        {
            while (i < changeCount && e >= (*changes)[i].start)
            {
                const TextFormatChange& change = (*changes)[i];
                if (change.flags & kFormatClosing)
                {
                    if (stack.size() > 1)
                        stack.pop_back();
                }
                else
                {
                    FormatEntry top = stack.back();
                    top.style |= change.flags & (kFormatBold | kFormatItalic);
                    if (change.flags & kFormatSize)
                        top.size = change.size;
                    stack.push_back(top);
                }
                // Jumps over the markup itself: in "<b>Hi</b>", with a change of length 3 at 0 and
                // one of length 4 at 5, only indices 3 and 4 are cached.
                e += std::max(change.length, 0);
                ++i;
            }
            if (e >= total)
                break;
            int sz = stack.back().size, st = stack.back().style;
            // Collected glyphs carry their own size and style. -1 marks the request's characters,
            // which go by the stack; 0 would not do, as it is a stored size.
            if (rebuilt && rebuildSizes[size_t(e)] != -1)
            {
                sz = rebuildSizes[size_t(e)];
                st = rebuildStyles[size_t(e)];
            }
            // The font's own size is stored as 0, so asking for it by number or by 0 shares one
            // glyph.
            if (sz == m_FontSize)
                sz = 0;
            sz = std::clamp(sz, 0, kMaxFontSize);
            maxSize = std::max(maxSize, sz);
            if (text[e] >= 32 && !CacheCharacter(text[e], sz, st))
            {
                if (AddCharacterToTexture(text[e], sz, hint, st))
                    added = true;
                else
                {
                    // From the second shortage on, each pass grows the texture, so the loop ends
                    // with a fit or with ResetCachedTexture refusing a size over the limit.
                    if (rebuilt)
                        GrowTexture(maxSize);
                    else
                    {
                        // The request's characters, then every glyph used in this frame.
                        rebuildChars.assign(text, text + total);
                        rebuildSizes.assign(size_t(total), -1);
                        rebuildStyles.assign(size_t(total), -1);
                        // The count and the list are taken now, because ResetCachedTexture empties
                        // the cached glyphs below.
                        const size_t glyphs = m_CharacterRects.size();
                        auto collect = [&](const CharacterInfo& info) {
                            if (info.index == 0xFFFFFFFFu || info.lastUsedFrame != frame)
                                return;
                            rebuildChars.push_back(uint16_t(info.index));
                            rebuildSizes.push_back(info.size);
                            rebuildStyles.push_back(info.style);
                        };
                        for (const CharacterInfo& info : m_AsciiTable)
                            collect(info);
                        for (const CharacterInfo& info : m_SortedTable)
                            collect(info);
                        rebuilt = true;
                        text = rebuildChars.data();
                        total = int(rebuildChars.size());
                        // With 100 glyphs cached, a list of 50 is repacked at the same size, since
                        // dropping glyphs not used in this frame can make enough room; a list of
                        // 90 grows the texture first.
                        if (double(total) > 0.8 * double(glyphs))
                            GrowTexture(maxSize);
                    }
                    if (!ResetCachedTexture())
                        return false;
                    restart = true;
                    break;
                }
            }
        }
    }
    if (added)
        if (Nuvra::Texture2D* texture = GetTexture2D())
            texture->Apply(false, false);
    if (rebuilt)
    {
        // Texture coordinates have moved, so the meshes are refreshed. A further rebuild during
        // that refresh finds the depth above 0 and skips InvokeTextureRebuilt, which runs once,
        // after the outermost rebuild.
        ++s_RebuildDepthCounter;
        RefreshAllTextMeshes();
        --s_RebuildDepthCounter;
        if (s_RebuildDepthCounter == 0)
            InvokeTextureRebuilt();
    }
    return true;
}
} // namespace TextRenderingPrivate
