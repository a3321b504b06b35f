/*
 * Finds or builds a laid-out mesh for a text and its settings, and answers cursor questions from
 * the positions saved with it. A lookup normalizes font, size, style and alignment before
 * comparing them, then either stamps the matching entry with the current frame or runs the
 * generator and appends a new one. The function-local list owns the entries, and the frame stamp
 * decides which of them the collection drops. Mesh pointers are checked against their instance IDs
 * before use, so a mesh destroyed elsewhere is rebuilt in its entry at the next request.
 */
#include "engine/ui/text/TextMeshCache.h"

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextMeshGenerator.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace TextRenderingPrivate
{
namespace
{
constexpr uint32_t kTextMeshHideFlags = 61;

std::vector<std::unique_ptr<TextMeshCacheEntry>>& Entries()
{
    // Entries are held by unique_ptr so that their addresses stay the same when the vector grows
    // or erases others, since callers receive raw pointers.
    static std::vector<std::unique_ptr<TextMeshCacheEntry>> entries;
    return entries;
}

// The entry's mesh while it is alive, else null (and forgotten).
Mesh* LiveMesh(TextMeshCacheEntry& entry)
{
    if (entry.mesh != nullptr && Nuvra::Object::IDToPointer(entry.meshID) != entry.mesh)
        entry.mesh = nullptr;
    return entry.mesh;
}

void DestroyEntry(TextMeshCacheEntry& entry)
{
    if (Mesh* mesh = LiveMesh(entry))
        DestroyObjectHighLevel(mesh, true);
    entry.mesh = nullptr;
    entry.meshID = 0;
}

// Lays the entry's text out and turns the result into its mesh.
void GenerateCachedTextMesh(TextMeshCacheEntry& entry, Font& font)
{
    const int32_t length = int32_t(entry.text.size());
    // Four vertices per UTF-16 unit, plus four for the end of the text, where the generator also
    // writes a quad.
    std::vector<TextRendering::UIVertex> vertices(size_t(length) * 4 + 4, TextRendering::UIVertex::Default());
    TextGeneratorSettings settings;
    settings.text = entry.text.data();
    settings.length = length;
    settings.font = &font;
    settings.color = entry.color;
    settings.fontSize = entry.fontSize;
    settings.widthLimit = entry.wrapWidth;
    // The largest float, so height does not cut the text off.
    settings.heightLimit = 3.4028235e38f;
    settings.richText = entry.richText;
    settings.fontStyle = entry.fontStyle;
    settings.scaleFactor = 1.0f;
    settings.lineSpacing = entry.lineSpacing;
    settings.sizeRatio = entry.sizeScale;
    settings.alignment = entry.alignment;
    // Converting a NaN, infinite or out-of-range float to an integer is undefined, hence the check
    // and the clamp.
    settings.tabSize = std::isfinite(entry.tabSize) ? int32_t(std::clamp(entry.tabSize, -1e6f, 1e6f)) : 0;
    settings.pixelCorrect = entry.pixelCorrect;
    settings.vertices = vertices.data();
    settings.vertexCapacity = int32_t(vertices.size());
    TextMeshGenerator generator(settings);
    // Setup must run before Generate because it sizes the cursor and line height arrays that
    // Generate writes to, and the extents are complete after Generate.
    generator.Setup();
    generator.Generate();
    const TextExtents extents = generator.GetTextExtents();
    entry.xOffset = extents.x;
    entry.yOffset = 0.0f;
    entry.width = extents.width;
    entry.height = extents.height;

    if (LiveMesh(entry) == nullptr)
    {
        entry.mesh = CreateHiddenTextMesh();
        entry.meshID = entry.mesh != nullptr ? entry.mesh->GetInstanceID() : 0;
    }
    else
        entry.mesh->Clear(true);
    Mesh* mesh = entry.mesh;
    if (mesh == nullptr)
        return;
    // The whole buffer is uploaded, including the collapsed quads of blanks and tags, because the
    // triangle indices assume that character i starts at vertex 4 * i.
    const uint32_t count = uint32_t(vertices.size());
    std::vector<Vector3f> positions(count);
    std::vector<ColorRGBA32> colors(count);
    std::vector<Vector2f> uvs(count);
    for (uint32_t k = 0; k < count; ++k)
    {
        positions[k] = vertices[k].position;
        colors[k] = vertices[k].color;
        uvs[k] = vertices[k].uv0;
    }
    mesh->SetVertices(positions.data(), count);
    mesh->SetColors32(colors.data(), count);
    mesh->SetUv(0, uvs.data(), count);
    // One submesh per material, so submesh m is drawn with the renderer's material slot m.
    mesh->SetSubMeshCount(generator.GetMaterialCount(), false);
    for (int m = 0; m < generator.GetMaterialCount(); ++m)
    {
        const std::vector<uint16_t>& triangles = generator.GetTriangles(m);
        mesh->SetSubMeshIndices16(triangles.data(), uint32_t(triangles.size()), m, 0);
    }
    // Center and half size of the text block. Centred text of width 100 has x = -50, which gives
    // center (-100 + 100) / 2 = 0 and half size 50.
    mesh->SetBounds(AABB(Vector3f((2.0f * extents.x + extents.width) / 2.0f, extents.height / 2.0f, 0.0f),
                         Vector3f(extents.width / 2.0f, extents.height / 2.0f, 0.0f)));
    entry.cursors = generator.GetCursors();
}

// Height of one line at the entry's size. With a font of size 16 and line spacing 18, an entry of
// size 32 gives 32 * 18 / 16 = 36. A size of 0 on either side leaves the font's own spacing, and a
// font that no longer resolves gives 0.
float EntryLineHeight(const TextMeshCacheEntry& entry)
{
    const Font* font = PPtr<Font>(entry.font).Get();
    if (font == nullptr)
        return 0.0f;
    float h = font->m_LineSpacing;
    if (entry.fontSize != 0 && font->m_FontSize != 0)
        h = float(std::min(entry.fontSize, Font::kMaxFontSize)) * font->m_LineSpacing / float(font->m_FontSize);
    return entry.pixelCorrect ? std::floor(h + 0.5f) : h;
}
} // namespace

Mesh* CreateHiddenTextMesh()
{
    auto* mesh = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemFont, kCreateObjectDefault));
    if (mesh == nullptr)
        return nullptr;
    mesh->Reset();
    mesh->OnAfterLoad(4);
    mesh->SetHideFlags(kTextMeshHideFlags);
    return mesh;
}

TextMeshCacheEntry* GetCachedTextMesh(const uint16_t* text, int32_t length, Font* font,
                                      const TextMeshSettings& settings)
{
    if (font == nullptr)
        font = GetBuiltinFont();
    if (font == nullptr)
        return nullptr;
    if (length < 0 || text == nullptr)
        length = 0;
    int32_t size = 0, style = 0;
    bool overrides = false;
    // Fonts that are not dynamic ignore size and style, so both stay 0 in the key and requests
    // that differ just in them share one entry.
    if (font->IsDynamic())
    {
        size = std::clamp(settings.fontSize, 0, Font::kMaxFontSize);
        style = settings.fontStyle;
    }
    else
        overrides = settings.fontSize != 0 || settings.fontStyle != 0;
    int32_t anchor = settings.anchor, alignment = settings.alignment;
    // Resolved before the search so that equal layouts share an entry: anchor 5 gives 5 % 3 = 2,
    // right alignment.
    if (alignment == 3 && anchor >= 0 && anchor <= 8)
        alignment = anchor % 3;
    const int32_t frame = GetTextFrameCount();
    for (const std::unique_ptr<TextMeshCacheEntry>& e : Entries())
    {
        if (e->font != font->GetInstanceID())
            continue;
        // With anchor 9 the entry found may carry another anchor and alignment than a newly built
        // one would.
        if (anchor != 9 && (e->anchor != anchor || e->alignment != alignment))
            continue;
        if (e->wrapWidth != settings.wrapWidth || e->tabSize != settings.tabSize || e->lineSpacing != settings.lineSpacing)
            continue;
        if (int32_t(e->text.size()) != length || !std::equal(e->text.begin(), e->text.end(), text))
            continue;
        if (e->fontSize != size || e->sizeScale != settings.sizeScale || e->fontStyle != style ||
            e->richText != settings.richText || e->pixelCorrect != settings.pixelCorrect || e->color != settings.color)
            continue;
        e->lastUsedFrame = frame;
        // The layout data is still there but the mesh was destroyed elsewhere, so the entry is
        // regenerated in place and its address stays valid.
        if (LiveMesh(*e) == nullptr)
            GenerateCachedTextMesh(*e, *font);
        return e.get();
    }
    // Reached on a cache miss alone, so a text drawn in successive frames does not repeat the
    // message while its entry lives.
    if (overrides)
        ReportEngineMessage("Font size and style overrides are only supported for dynamic fonts.", 0, "", 0, 512,
                            font->GetInstanceID());
    auto entry = std::make_unique<TextMeshCacheEntry>();
    entry->font = font->GetInstanceID();
    entry->anchor = anchor == 9 ? 0 : anchor;
    entry->alignment = alignment;
    entry->pixelCorrect = settings.pixelCorrect;
    entry->wrapWidth = settings.wrapWidth;
    entry->lineSpacing = settings.lineSpacing;
    entry->tabSize = settings.tabSize;
    entry->richText = settings.richText;
    entry->fontSize = size;
    entry->sizeScale = settings.sizeScale;
    entry->fontStyle = style;
    entry->color = settings.color;
    entry->text.assign(text, text + length);
    entry->lastUsedFrame = frame;
    GenerateCachedTextMesh(*entry, *font);
    Entries().push_back(std::move(entry));
    return Entries().back().get();
}

// With rect (10, 20, 100, 60), text height 20 and anchor 5, the column is 2 and the row 1, so x =
// 110 and y = (20 + 20 + 60 - 20) / 2 = 40. The right column returns the right edge itself because
// right-aligned lines extend to the left of their origin.
Vector2f GetTextOriginInRect(int anchor, bool pixelCorrect, float textHeight, const Rectf& rect)
{
    if (anchor < 0 || anchor > 8)
        return Vector2f(0.0f, 0.0f);
    const int column = anchor % 3, row = anchor / 3;
    float x = rect.x, y = rect.y;
    if (column == 1)
        x = rect.x + rect.width / 2.0f;
    else if (column == 2)
        x = rect.x + rect.width;
    if (row == 1)
        y = (rect.y + rect.y + rect.height - textHeight) / 2.0f;
    else if (row == 2)
        y = rect.y + rect.height - textHeight;
    if (pixelCorrect)
    {
        x = std::floor(x + 0.5f);
        y = std::floor(y + 0.5f);
    }
    return Vector2f(x, y);
}

Vector2f GetTextOriginInRect(const TextMeshCacheEntry& entry, const Rectf& rect)
{
    return GetTextOriginInRect(entry.anchor, entry.pixelCorrect, entry.height, rect);
}

Vector2f GetCursorPosition(const TextMeshCacheEntry& entry, const Rectf& rect, int32_t index)
{
    if (entry.cursors.empty())
        return GetTextOriginInRect(entry, rect);
    int32_t n = std::max(index, 0);
    n = std::min(n, int32_t(entry.text.size()));
    // Same limit as in the generator, which lays out at most 16382 characters: index 16383 would
    // give 4 * 16383 + 4 = 65536.
    if (4 * int64_t(n) + 4 >= 65536)
        n = 16382;
    n = std::min(n, int32_t(entry.cursors.size()) - 1);
    const Vector2f origin = GetTextOriginInRect(entry, rect);
    return Vector2f(entry.cursors[size_t(n)].x + origin.x, entry.cursors[size_t(n)].y + origin.y);
}

// Binary search over the cursors, which are ordered by line and then by x. The y tests pick the
// line, and the x tests compare with the midpoints to the neighbours. With cursors at x 0, 10 and
// 20 on one line, px 14 stays below (10 + 20) / 2 = 15 and gives index 1, while px 16 gives 2.
int32_t GetCursorIndex(const TextMeshCacheEntry& entry, const Rectf& rect, const Vector2f& position)
{
    const Vector2f origin = GetTextOriginInRect(entry, rect);
    const float px = position.x - origin.x, py = position.y - origin.y;
    const float L = EntryLineHeight(entry);
    const std::vector<Vector2f>& c = entry.cursors;
    const int32_t count = int32_t(c.size());
    int32_t low = 0, high = count - 1;
    for (;;)
    {
        // No cursor contains the point, so the nearest one before it is taken. An empty list
        // starts with high = -1 and returns 0 here.
        if (high < low)
            return std::max(high, 0);
        const int32_t mid = (low + high) >> 1;
        const Vector2f& at = c[size_t(mid)];
        if (at.y <= py - L)
        {
            low = mid + 1;
            continue;
        }
        if (py < at.y)
        {
            high = mid - 1;
            continue;
        }
        const Vector2f& next = c[size_t(std::min(mid + 1, count - 1))];
        // When the next cursor is on another line, this one is the last of its line and its range
        // is extended far to the right. The left side below mirrors this.
        const float right = next.y == at.y ? (at.x + next.x) / 2.0f : (at.x + 10000.0f) / 2.0f;
        if (px > right)
        {
            low = mid + 1;
            continue;
        }
        const Vector2f& previous = c[size_t(std::max(mid - 1, 0))];
        const float left = previous.y == at.y ? (at.x + previous.x) / 2.0f : (at.x - 10000.0f) / 2.0f;
        if (px < left)
        {
            high = mid - 1;
            continue;
        }
        return mid;
    }
}

void GarbageCollectTextMeshCache()
{
    std::vector<std::unique_ptr<TextMeshCacheEntry>>& entries = Entries();
    const int32_t frame = GetTextFrameCount();
    // Walking backwards keeps the indices still to be visited valid after an erase. An entry last
    // used in frame 10 survives frame 15 and is dropped in frame 16.
    for (size_t k = entries.size(); k-- > 0;)
        if (frame - entries[k]->lastUsedFrame > 5)
        {
            DestroyEntry(*entries[k]);
            entries.erase(entries.begin() + std::ptrdiff_t(k));
        }
}

void FlushTextMeshCache()
{
    for (std::unique_ptr<TextMeshCacheEntry>& entry : Entries())
        DestroyEntry(*entry);
    Entries().clear();
}

size_t GetTextMeshCacheSize()
{
    return Entries().size();
}
} // namespace TextRenderingPrivate
