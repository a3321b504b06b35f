/*
 * Draws simple box and disc sprites from specs, keeps them with their textures, and can move
 * several of them onto one atlas. Add paints a texture per sprite through SpritePixel and records
 * the pair in m_Entries; PackAtlas later replaces such textures with a shared one and rewrites the
 * sprites' render data to match. The set owns both sprites and textures, and m_Atlases tells its
 * destructor which textures are shared. Pixel coordinates run upwards from the bottom left.
 */
#include "tools/ui/UISpriteSet.h"

#include "engine/core/Objects/Object.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/Sprite.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/gfx/textures/TexturePacking.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/graphics/Sprite.h"

#include <algorithm>
#include <cmath>

namespace
{
// The digits' block glyphs, 3 x 5 cells, a row a string from the top.
constexpr const char* kDigitGlyphs[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
    {"###", "..#", "###", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."}, {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"}};

// Whether the pixel (x, y) of the rectangle (y up) is on a glyph of the label: glyphs of 3 x 5
// cells a cell apart, cells of the largest whole size that leaves 2 pixels on every side.
bool OnLabel(const UISpriteSpec& spec, int x, int y)
{
    const int count = int(spec.label.size());
    if (count == 0)
        return false;
    // Each glyph takes 4 columns with its gap, less the gap after the last. For "12" on 32 x 32
    // the cell is min(28 / 7, 28 / 5) = 4, which puts `left` at 2 and `top` at 26.
    const int cell = std::min((spec.width - 4) / (count * 4 - 1), (spec.height - 4) / 5);
    if (cell <= 0)
        return false;
    const int left = (spec.width - (count * 4 - 1) * cell) / 2;
    const int top = (spec.height + 5 * cell) / 2;
    const int column = (x - left) / cell, row = (top - 1 - y) / cell;
    // Integer division rounds towards zero, so a pixel just left of or above the label also gets
    // column or row 0; x and y are therefore tested themselves. Column 3 of every four is the gap
    // between glyphs.
    if (x < left || y >= top || row >= 5 || column >= count * 4 || column % 4 == 3)
        return false;
    // A character that is not a digit takes up its space but draws nothing.
    const char c = spec.label[size_t(column / 4)];
    return c >= '0' && c <= '9' && kDigitGlyphs[c - '0'][row][column % 4] == '#';
}

// The colour of the sprite's pixel (x, y) of its rectangle.
ColorRGBA32 SpritePixel(const UISpriteSpec& spec, int x, int y)
{
    // The label comes first, so its digits show over both the fill and the frame.
    if (OnLabel(spec, x, y))
        return spec.edge;
    if (spec.shape == UISpriteSpec::Shape::Disc)
    {
        const float cx = float(spec.width) * 0.5f;
        const float cy = float(spec.height) * 0.5f;
        const float radius = std::min(cx, cy);
        // Measured from the pixel's centre. On a 32 x 32 disc the radius is 16: pixels more than
        // 14 away get the edge colour, and the corner pixel, about 21.9 away, is transparent.
        const float distance = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
        if (distance > radius)
            return ColorRGBA32(0, 0, 0, 0);
        return distance > radius - 2.0f ? spec.edge : spec.fill;
    }
    // Without any border the box gets a frame one pixel wide. Once one side has a border, the
    // widths are taken as given, and a side of 0 has no frame. A border of 14 on a width of 72
    // colours x below 14 and from 58 up.
    const bool noBorder = spec.border.x <= 0 && spec.border.y <= 0 && spec.border.z <= 0 && spec.border.w <= 0;
    const float left = noBorder ? 1.0f : spec.border.x;
    const float bottom = noBorder ? 1.0f : spec.border.y;
    const float right = noBorder ? 1.0f : spec.border.z;
    const float top = noBorder ? 1.0f : spec.border.w;
    const bool onEdge = float(x) < left || float(y) < bottom || float(x) >= float(spec.width) - right ||
                        float(y) >= float(spec.height) - top;
    return onEdge ? spec.edge : spec.fill;
}

ColorRGBAf ToFloat(ColorRGBA32 c)
{
    return ColorRGBAf(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}
} // namespace

// A texture found in m_Atlases may belong to several entries, so it is left for the second loop,
// which destroys each atlas once.
UISpriteSet::~UISpriteSet()
{
    for (auto it = m_Entries.rbegin(); it != m_Entries.rend(); ++it)
    {
        DestroySingleObject(it->sprite);
        if (std::find(m_Atlases.begin(), m_Atlases.end(), it->texture) == m_Atlases.end())
            DestroySingleObject(it->texture);
    }
    for (Nuvra::Texture2D* atlas : m_Atlases)
        DestroySingleObject(atlas);
}

// Moves the named sprites onto one new atlas, or returns false and leaves the set as it was. All
// checks come before the first sprite is changed. The pointers in `packed` hold because nothing is
// added to m_Entries meanwhile.
bool UISpriteSet::PackAtlas(const std::string& atlasName, const std::vector<std::string>& names, int maximumSize)
{
    constexpr int kPadding = 2;
    std::vector<Entry*> packed;
    std::vector<Nuvra::Texture2D*> sources;
    for (const std::string& name : names)
    {
        auto it = std::find_if(m_Entries.begin(), m_Entries.end(), [&name](const Entry& entry) { return entry.name == name; });
        // Refuses an unknown name, a sprite that is already on an atlas, and a name given twice,
        // which would bring the same texture in again.
        if (it == m_Entries.end() || std::find(m_Atlases.begin(), m_Atlases.end(), it->texture) != m_Atlases.end() ||
            std::find(sources.begin(), sources.end(), it->texture) != sources.end())
            return false;
        packed.push_back(&*it);
        sources.push_back(it->texture);
    }
    if (packed.empty())
        return false;
    auto* atlas = static_cast<Nuvra::Texture2D*>(
        Nuvra::Object::Produce(Nuvra::Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    if (atlas == nullptr)
        return false;
    atlas->Reset();
    std::vector<Rectf> rects(packed.size());
    bool fits = Nuvra::PackTextures(*atlas, maximumSize, int(sources.size()), sources.data(), rects.data(), kPadding,
                                    false, false);
    const float width = float(atlas->GetDataWidth()), height = float(atlas->GetDataHeight());
    // The rectangles are fractions of the atlas size. Scaled back to pixels, each must have its
    // source's exact size; a texture that was shrunk to fit makes the packing fail.
    for (size_t i = 0; fits && i < packed.size(); ++i)
        fits = std::lround(rects[i].width * width) == sources[i]->GetDataWidth() &&
               std::lround(rects[i].height * height) == sources[i]->GetDataHeight();
    if (!fits)
    {
        DestroySingleObject(atlas);
        return false;
    }
    atlas->SetName(atlasName.c_str());
    atlas->ApplyWithoutMipmaps();
    for (size_t i = 0; i < packed.size(); ++i)
    {
        Nuvra::Sprite* sprite = packed[i]->sprite;
        Nuvra::SpriteRenderData& data = sprite->m_RD;
        const float x = std::round(rects[i].x * width), y = std::round(rects[i].y * height);
        const float w = float(sources[i]->GetDataWidth()), h = float(sources[i]->GetDataHeight());
        data.texture = atlas->GetInstanceID();
        data.textureRect = Rectf(x, y, w, h);
        // Atlas pixels from the positions (units about the rectangle's centre).
        const float unit = sprite->m_PixelsToUnits;
        // Maps a vertex position to an atlas pixel. For a 72 wide sprite with a left padding of 4,
        // placed at x = 2, the left vertex is -32 pixels from the centre, and -32 + 2 + 36 - 4 =
        // 2.
        data.uvTransform = Vector4f(unit, x + sprite->m_Rect.width * 0.5f - data.textureRectOffset.x, unit,
                                    y + sprite->m_Rect.height * 0.5f - data.textureRectOffset.y);
        for (SpriteVertex& vertex : data.vertices)
        {
            // Turns a coordinate within the sprite's own texture into one within the atlas. With x
            // = 64, w = 32 and an atlas 256 wide, 0 becomes 0.25 and 1 becomes 0.375.
            vertex.uv[0] = (x + vertex.uv[0] * w) / width;
            vertex.uv[1] = (y + vertex.uv[1] * h) / height;
        }
        // The source's size has been read and the sprite points at the atlas by now, so the old
        // texture can go. The entry takes the atlas in its place, which keeps the destructor from
        // meeting a destroyed texture.
        DestroySingleObject(sources[i]);
        packed[i]->texture = atlas;
    }
    m_Atlases.push_back(atlas);
    return true;
}

// Makes the texture and the sprite for one spec and returns the sprite's script wrapper; the set
// keeps ownership. A failure returns null and leaves no entry or texture behind. Names are not
// checked for repeats: Find and PackAtlas take the first entry with a given name.
NuvraEngine::Sprite* UISpriteSet::Add(const UISpriteSpec& spec)
{
    const int left = int(spec.padding.x), bottom = int(spec.padding.y);
    // Padding is left, bottom, right, top, and the texture leaves it out: 72 pixels with 4 on each
    // side give a texture of 64.
    const int packedWidth = spec.width - left - int(spec.padding.z);
    const int packedHeight = spec.height - bottom - int(spec.padding.w);
    if (packedWidth <= 0 || packedHeight <= 0 || left < 0 || bottom < 0)
        return nullptr;
    auto* texture = static_cast<Nuvra::Texture2D*>(
        Nuvra::Object::Produce(Nuvra::Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    if (!texture->InitTexture(packedWidth, packedHeight, kTexFormatRGBA32, false))
    {
        DestroySingleObject(texture);
        return nullptr;
    }
    texture->SetName((spec.name + " Texture").c_str());
    // Shifted by the padding, so the shape is drawn for the full rectangle and the texture holds
    // its inner part.
    for (int y = 0; y < packedHeight; ++y)
        for (int x = 0; x < packedWidth; ++x)
            texture->SetPixel(0, x, y, ToFloat(SpritePixel(spec, x + left, y + bottom)));
    texture->ApplyWithoutMipmaps();

    auto* sprite = static_cast<Nuvra::Sprite*>(
        Nuvra::Object::Produce(Nuvra::Sprite::kClassID, 0, kMemSprites, kCreateObjectDefault));
    if (sprite == nullptr)
    {
        DestroySingleObject(texture);
        return nullptr;
    }
    sprite->SetName(spec.name.c_str());
    sprite->m_Rect = Rectf(0, 0, float(spec.width), float(spec.height));
    sprite->m_Border = spec.border;
    sprite->m_PixelsToUnits = spec.pixelsPerUnit;
    sprite->m_RD.texture = texture->GetInstanceID();
    sprite->m_RD.textureRect = Rectf(0, 0, float(packedWidth), float(packedHeight));
    sprite->m_RD.textureRectOffset = Vector2f(float(left), float(bottom));
    // The packed quad about the rectangle's centre, in units.
    const float unit = 1.0f / spec.pixelsPerUnit;
    // For the 72 wide sprite with a padding of 4, the quad runs from -32 to 32 pixels, divided by
    // the pixels per unit.
    const float x0 = (float(left) - float(spec.width) * 0.5f) * unit;
    const float y0 = (float(bottom) - float(spec.height) * 0.5f) * unit;
    const float x1 = x0 + float(packedWidth) * unit;
    const float y1 = y0 + float(packedHeight) * unit;
    // The corners are top left, top right, bottom left and bottom right; the two triangles share
    // the edge between corners 1 and 2.
    sprite->m_RD.vertices = {{{x0, y1, 0}, {0, 1}}, {{x1, y1, 0}, {1, 1}}, {{x0, y0, 0}, {0, 0}}, {{x1, y0, 0}, {1, 0}}};
    sprite->m_RD.indices = {0, 1, 2, 2, 1, 3};
    m_Entries.push_back({spec.name, sprite, texture});
    return reinterpret_cast<NuvraEngine::Sprite*>(Scripting::WrapperForObject(sprite));
}

// Compares names exactly, including case, and gives null when none matches.
NuvraEngine::Sprite* UISpriteSet::Find(const std::string& name) const
{
    for (const Entry& entry : m_Entries)
        if (entry.name == name)
            return reinterpret_cast<NuvraEngine::Sprite*>(Scripting::WrapperForObject(entry.sprite));
    return nullptr;
}

std::vector<UISpriteSpec> DefaultUISpriteSpecs()
{
    using Shape = UISpriteSpec::Shape;
    const ColorRGBA32 light(230, 230, 230, 255), grey(150, 150, 150, 255), dark(40, 40, 60, 255);
    const ColorRGBA32 frame(200, 160, 40, 255);
    // The size must cover the highest index assigned below. Fields not listed, such as the label,
    // keep the spec's defaults.
    std::vector<UISpriteSpec> specs(6);
    specs[0] = {"UISprite", 32, 32, Vector4f(4, 4, 4, 4), Vector4f(0, 0, 0, 0), light, grey, Shape::Box};
    specs[1] = {"Background", 72, 72, Vector4f(14, 14, 14, 14), Vector4f(4, 4, 4, 4), dark, frame, Shape::Box};
    specs[2] = {"Knob", 32, 32, Vector4f(0, 0, 0, 0), Vector4f(0, 0, 0, 0), light, grey, Shape::Disc};
    const ColorRGBA32 blue(30, 120, 220, 255);
    // Fill and edge are the same colour, so no frame shows; the dial and the track are flat in the
    // same way.
    specs[3] = {"Checkmark", 16, 16, Vector4f(0, 0, 0, 0), Vector4f(0, 0, 0, 0), blue, blue, Shape::Box};
    specs[4] = {"Dial", 64, 64, Vector4f(0, 0, 0, 0), Vector4f(0, 0, 0, 0), ColorRGBA32(60, 200, 90, 255),
                ColorRGBA32(60, 200, 90, 255), Shape::Disc};
    specs[5] = {"Track", 32, 32, Vector4f(4, 4, 4, 4), Vector4f(0, 0, 0, 0), ColorRGBA32(70, 70, 90, 255),
                ColorRGBA32(70, 70, 90, 255), Shape::Box};
    return specs;
}
