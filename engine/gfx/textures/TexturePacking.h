// Texture atlas packing: places source textures into one atlas texture with a tree of two-child
// nodes (`TexturePackNode`), growing the atlas up to a maximum size and shrinking the sources
// when they do not fit, copies their pixels (4 x 4 blocks as they are when every source is DXT1
// or DXT1/DXT5 alike and none was reduced, otherwise through image blits level by level) and
// answers each source's rectangle in normalised atlas coordinates. The atlas is an existing
// `Texture2D`, re-initialised. Main thread (or a loading thread for textures without device
// objects).
#pragma once

#include "engine/core/Math/Rectf.h"

#include <cstdint>

namespace Nuvra
{
class Texture2D;

class TexturePackNode
{
public:
    TexturePackNode() = default;
    TexturePackNode(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    ~TexturePackNode();
    TexturePackNode(const TexturePackNode&) = delete;
    TexturePackNode& operator=(const TexturePackNode&) = delete;

    // Back to one free leaf of the given rectangle.
    void Reset(float x_, float y_, float width_, float height_);
    // The leaf taken for a w x h rectangle with padding, or null when it does not fit. With
    // `align` the splits keep positions on multiples of 4.
    TexturePackNode* Insert(bool align, int w, int h, int padding);

    TexturePackNode* left = nullptr;
    TexturePackNode* right = nullptr;
    float x = 0, y = 0, width = 0, height = 0;
    bool used = false;
};

// Packs `count` sources (nulls and repeats allowed: a null gets (0, 0, 0, 0), a repeat the first
// one's rectangle) into `atlas`, the maximum size lowered to the device's; `apply` rebuilds the
// mips of an uncompressed atlas, optionally drops readability, and uploads.
bool PackTextures(Texture2D& atlas, int maximumSize, int count, Texture2D* const* sources, Rectf* rects,
                  int padding, bool apply, bool makeNoLongerReadable);
// The packing of distinct, non-null sources.
bool PackTextureAtlas(Texture2D& atlas, int maximumSize, int count, Texture2D* const* sources, Rectf* rects,
                      int padding, bool extraMipmaps);
void ApplyPackedTexture(Texture2D& atlas, bool makeNoLongerReadable);
} // namespace Nuvra
