// Sprites for UI fixtures: each a rectangle of `width` x `height` pixels whose opaque part (the
// rectangle less its padding) is packed alone into a texture of its own (until PackAtlas puts a
// group of them into one atlas texture), with nine-slice borders
// for sliced and tiled images. A box sprite is `fill` inside its borders and `edge` on the border
// bands (a 1-pixel edge without borders); a disc sprite is a `fill` disc with an `edge` rim on
// transparent corners; either may carry a label of digits. The textures are readable (so that they can be written into files) and
// uploaded when the graphics device can take them.
//
// A set owns the sprites and textures it made and destroys them with itself. Main thread.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Vector4f.h"

#include <string>
#include <vector>

namespace Nuvra
{
class Sprite;
class Texture2D;
}
namespace NuvraEngine
{
class Sprite;
}

struct UISpriteSpec
{
    enum class Shape
    {
        Box,
        Disc,
    };
    std::string name;
    int width = 32;
    int height = 32;
    // (left, bottom, right, top), pixels of the sprite's rectangle.
    Vector4f border = Vector4f(0, 0, 0, 0);
    Vector4f padding = Vector4f(0, 0, 0, 0);
    ColorRGBA32 fill = ColorRGBA32(255, 255, 255, 255);
    ColorRGBA32 edge = ColorRGBA32(255, 255, 255, 255);
    Shape shape = Shape::Box;
    float pixelsPerUnit = 100.0f;
    // Digits drawn in `edge` over the shape, centred, in block glyphs of 3 x 5 cells as large as
    // the rectangle takes (other characters are left blank).
    std::string label = {};
};

class UISpriteSet
{
public:
    struct Entry
    {
        std::string name;
        Nuvra::Sprite* sprite;
        Nuvra::Texture2D* texture;
    };

    UISpriteSet() = default;
    UISpriteSet(const UISpriteSet&) = delete;
    UISpriteSet& operator=(const UISpriteSet&) = delete;
    ~UISpriteSet();

    // The sprite's script view; null when the packed part would be empty or the texture cannot be
    // made. A repeated name replaces nothing: the first sprite of a name is the one found.
    NuvraEngine::Sprite* Add(const UISpriteSpec& spec);
    // The script view of the sprite of that name, null when none.
    NuvraEngine::Sprite* Find(const std::string& name) const;
    // Packs the textures of the sprites named (each still on a texture of its own) into one
    // readable atlas texture named atlasName, at most maximumSize on a side, 2 clear pixels between
    // them (TexturePacking's PackTextures): each sprite then draws its rectangle of the atlas (its
    // rect, borders and padding as they were) and its own texture is destroyed. False with
    // nothing changed for an empty list, a name not in the set or already packed, or sources that
    // fit only shrunk.
    bool PackAtlas(const std::string& atlasName, const std::vector<std::string>& names, int maximumSize);
    // Entries share their atlas's texture once packed.
    const std::vector<Entry>& Entries() const { return m_Entries; }

private:
    std::vector<Entry> m_Entries;
    std::vector<Nuvra::Texture2D*> m_Atlases;
};

// The sprites the control prefabs draw with: "UISprite" (a light box with 4-pixel borders),
// "Background" (a dark frame with 10-pixel borders and 4 pixels of padding on every side),
// "Knob" (a disc), "Checkmark" (a small blue box), "Dial" (a large disc for radial fills) and
// "Track" (a plain dark box with 4-pixel borders).
std::vector<UISpriteSpec> DefaultUISpriteSpecs();
