/*
 * Packs several textures into one atlas and reports where each one landed. PackTextures drops null
 * and repeated sources, then PackTextureAtlas chooses between copying compressed blocks and
 * blitting pixels, finds an atlas size by inserting each source into a tree of TexturePackNode
 * rectangles, and fills the atlas through CopyBlocks or BlitSource. The tree lives only inside
 * PackTextureAtlas, and the sources point into it until their pixels are copied.
 * ApplyPackedTexture is the closing step and must come after the pixels are in place.
 */
#include "engine/gfx/textures/TexturePacking.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/image/Image.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/SharedTextureData.h"
#include "engine/gfx/textures/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Nuvra
{
namespace
{
constexpr int kFormatDXT1 = 10;
constexpr int kFormatDXT5 = 12;
constexpr int kMaxShrinkSteps = 100;

bool IsPackCompressed(int format)
{
    return (format >= 10 && format <= 12) || (format >= 30 && format <= 36) || (format >= 41 && format <= 59);
}

// Smallest power of two not below v, and 1 for anything up to 1: 300 gives 512, 256 stays 256. The
// result is capped at 2^30, the largest power of two an int holds.
int NextPowerOfTwo(int64_t v)
{
    int64_t p = 1;
    while (p < v)
        p <<= 1;
    return int(std::min<int64_t>(p, INT32_MAX / 2 + 1));
}

// One texture on its way into the atlas. The sides are the size to pack, which may be smaller than
// the texture's own, and index leads back to the caller's order after sorting. The node belongs to
// the pack tree and is valid only until that tree is reset.
struct Source
{
    Texture2D* texture;
    int index; // in the caller's list
    int width;
    int height;
    int format;
    bool mipmaps;
    TexturePackNode* node;
};

int RoundUp4(int v)
{
    return (v + 3) & ~3;
}

// One source's blocks, level by level, at its node.
void CopyBlocks(Texture2D& atlas, const Source& source, int atlasFormat)
{
    const SharedTextureData* from = source.texture->GetPixelData();
    SharedTextureData* to = atlas.GetPixelData();
    if (from == nullptr || from->GetBuffer() == nullptr)
    {
        NUVRA_ERROR_MSG(Format("Could not read texture data for texture '%s'. Make sure that Read/Write access is "
                               "enabled in the texture importer advanced settings\n",
                               source.texture->GetName())
                            .c_str());
        return;
    }
    if (to == nullptr || to->GetBuffer() == nullptr)
        return;
    const int sourceFormat = from->GetFormat();
    // A block covers 4 x 4 pixels and takes 8 bytes in DXT1 and 16 in DXT5, so a DXT1 source needs
    // widening in a DXT5 atlas.
    const int sourceBlock = sourceFormat == kFormatDXT1 ? 8 : 16;
    const int atlasBlock = atlasFormat == kFormatDXT1 ? 8 : 16;
    const int levels = std::min(std::max(from->GetMipCount(), 1), std::max(atlas.GetMipCount(), 1));
    int x = int(source.node->x), y = int(source.node->y);
    int nodeWidth = int(source.node->width), nodeHeight = int(source.node->height);
    int sourceWidth = from->GetWidth(), sourceHeight = from->GetHeight();
    int atlasWidth = to->GetWidth(), atlasHeight = to->GetHeight();
    for (int level = 0; level < levels; ++level)
    {
        // The size of the levels before this one is the offset at which it starts.
        const int sourceOffset =
            level == 0 ? 0 : CalculateImageMipMapSize(from->GetWidth(), from->GetHeight(), sourceFormat, level);
        const int atlasOffset =
            level == 0 ? 0 : CalculateImageMipMapSize(to->GetWidth(), to->GetHeight(), atlasFormat, level);
        // Sides round up to whole blocks, so 6 pixels take 2 columns. The copy is then cut to the
        // blocks left between the node's corner and the atlas edge.
        const int sourceColumns = (sourceWidth + 3) / 4, sourceRows = (sourceHeight + 3) / 4;
        const int atlasColumns = (atlasWidth + 3) / 4, atlasRows = (atlasHeight + 3) / 4;
        const int columns = std::min(sourceColumns, atlasColumns - x / 4);
        const int rows = std::min(sourceRows, atlasRows - y / 4);
        for (int row = 0; row < rows; ++row)
        {
            const size_t src = size_t(sourceOffset) + size_t(row) * size_t(sourceColumns) * size_t(sourceBlock);
            // With a 64-pixel-wide DXT1 atlas and a node at x 16, y 8, row 1 starts at block 64 *
            // 3 / 4 + 4 = 52, which is byte 416 of the level.
            const size_t dst = size_t(atlasOffset) +
                               (size_t(atlasWidth) * size_t(y / 4 + row) / 4 + size_t(x / 4)) * size_t(atlasBlock);
            // Both ends are checked against one image's size before any byte moves; a row that
            // would pass either end stops this level.
            if (columns <= 0 || src + size_t(columns) * sourceBlock > size_t(from->GetImageSize()) ||
                dst + size_t(columns) * atlasBlock > size_t(to->GetImageSize()))
                break;
            const uint8_t* in = from->GetImageData(0) + src;
            uint8_t* out = to->GetImageData(0) + dst;
            if (sourceBlock == atlasBlock)
                std::memcpy(out, in, size_t(columns) * size_t(sourceBlock));
            else
                for (int c = 0; c < columns; ++c)
                {
                    // A DXT1 colour block under an opaque alpha block.
                    static const uint8_t kOpaqueAlpha[8] = {255, 255, 0, 0, 0, 0, 0, 0};
                    // In the 16-byte block the alpha half comes first. Both its end values are 255
                    // and its indices are zero, so all 16 pixels are opaque.
                    std::memcpy(out + 16 * c, kOpaqueAlpha, 8);
                    std::memcpy(out + 16 * c + 8, in + 8 * c, 8);
                }
        }
        // Whole blocks can go to the next level only while the halved corner still lies on a block
        // boundary. A node at x 8 goes on to level 1 at x 4, but stops there because 2 is not a
        // multiple of 4.
        if (level + 1 >= levels || (x / 2) % 4 != 0 || (y / 2) % 4 != 0 || nodeWidth < 8 || nodeHeight < 8)
            break;
        x /= 2;
        y /= 2;
        nodeWidth /= 2;
        nodeHeight /= 2;
        // A side never drops below 4, since even the smallest level holds one whole block.
        sourceWidth = std::max(4, sourceWidth / 2);
        sourceHeight = std::max(4, sourceHeight / 2);
        atlasWidth = std::max(4, atlasWidth / 2);
        atlasHeight = std::max(4, atlasHeight / 2);
    }
}

// One source through image blits, level by level, at its node less the padding.
void BlitSource(Texture2D& atlas, const Source& source, int padding, Image& scratch)
{
    // A source without CPU pixels is still usable here: its own mip count is taken, and
    // CopyToImage supplies the pixels below.
    const SharedTextureData* from = source.texture->GetPixelData();
    const int sourceMips = from != nullptr ? std::max(from->GetMipCount(), 1) : source.texture->GetMipCount();
    const int levels = std::min(std::max(atlas.GetMipCount(), 1), sourceMips);
    if (levels <= 0)
        return;
    int sourceWidth = source.texture->GetDataWidth(), sourceHeight = source.texture->GetDataHeight();
    // The node's size less padding gives the target size, never larger than the source. A
    // 100-pixel source shrunk to 75 with padding 2 in a 77-pixel node is thus scaled to 75.
    int width = std::min(std::max(int(source.node->width) - padding, 1), sourceWidth);
    int height = std::min(std::max(int(source.node->height) - padding, 1), sourceHeight);
    int x = int(source.node->x), y = int(source.node->y);
    for (int level = 0; level < levels; ++level)
    {
        ImageReference atlasLevel;
        if (!atlas.GetWriteImageReference(atlasLevel, 0, level))
            return;
        ImageReference target = atlasLevel.ClipImage(x, y, width, height);
        ImageReference origin;
        if (from == nullptr || !from->GetImageReference(origin, 0, level))
        {
            // The scratch image takes this level's size, so the fallback also works for the
            // smaller levels.
            scratch.Reformat(sourceWidth, sourceHeight, kTexFormatRGBA32, false);
            if (!source.texture->CopyToImage(scratch, 0))
                return;
            origin = scratch;
        }
        // A clipped target has no pixels when nothing of it lies inside the atlas level.
        if (target.GetImageData() != nullptr)
        {
            const bool same = target.GetWidth() == origin.GetWidth() && target.GetHeight() == origin.GetHeight();
            ImageReference::BlitImage(target, origin, same ? 0 : 2);
        }
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        x /= 2;
        y /= 2;
        sourceWidth = std::max(1, sourceWidth / 2);
        sourceHeight = std::max(1, sourceHeight / 2);
    }
}
} // namespace

// Deleting a node deletes its whole subtree, so only the root has to be released.
TexturePackNode::~TexturePackNode()
{
    delete left;
    delete right;
}

// Turns the node back into one free leaf. Node pointers handed out by earlier Insert calls are
// invalid afterwards.
void TexturePackNode::Reset(float x_, float y_, float width_, float height_)
{
    delete left;
    delete right;
    left = right = nullptr;
    x = x_;
    y = y_;
    width = width_;
    height = height_;
    used = false;
}

// Finds a free leaf, cuts it down to the wanted size and returns it, or null when nothing fits.
// With padding 2, a 30 x 30 request in a free 64 x 64 node first cuts off a 64 x 32 strip, then a
// 32 x 32 cell from it, and takes that cell.
TexturePackNode* TexturePackNode::Insert(bool align, int w, int h, int padding)
{
    // Children are made in pairs, so testing left is enough before using right.
    if (left != nullptr)
    {
        if (TexturePackNode* taken = left->Insert(align, w, h, padding))
            return taken;
        return right->Insert(align, w, h, padding);
    }
    // The half pixel absorbs float rounding: with padding 2, a 64-wide leaf takes 62 but not 63.
    if (used || width - float(padding) + 0.5f < float(w) || height - float(padding) + 0.5f < float(h))
        return nullptr;
    const float dw = width - float(w), dh = height - float(h);
    // A leaf is taken whole when the rest is too small to be worth a cut; for aligned packing that
    // includes less than one block.
    if ((dw <= float(2 * padding) && dh <= float(2 * padding)) || (align && dw < 4.0f && dh < 4.0f))
    {
        used = true;
        return this;
    }
    int ow = int(float(w + padding)), oh = int(float(h + padding));
    // Starting the second child at a multiple of 4 keeps node corners on block boundaries, as
    // CopyBlocks needs. A width of 33 with padding 2 takes 35, so the neighbour starts at 36.
    if (align)
    {
        ow = RoundUp4(ow);
        oh = RoundUp4(oh);
    }
    // The cut goes across the direction with more space left, which keeps the larger remainder in
    // one piece.
    if (dw > dh)
    {
        left = new TexturePackNode(x, y, float(w + padding), height);
        right = new TexturePackNode(x + float(ow), y, width - float(ow), height);
    }
    else
    {
        left = new TexturePackNode(x, y, width, float(h + padding));
        right = new TexturePackNode(x, y + float(oh), width, height - float(oh));
    }
    return left->Insert(align, w, h, padding);
}

bool PackTextureAtlas(Texture2D& atlas, int maximumSize, int count, Texture2D* const* sources, Rectf* rects,
                      int padding, bool extraMipmaps)
{
    const int max = std::max(maximumSize, 8);
    std::vector<Source> list;
    list.reserve(size_t(std::max(count, 0)));
    bool reduced = false;
    for (int i = 0; i < count; ++i)
    {
        Texture2D* texture = sources[i];
        Source s{texture, i, texture->GetDataWidth(), texture->GetDataHeight(), texture->GetTextureFormat(),
                 texture->HasMipMaps(), nullptr};
        for (int* side : {&s.width, &s.height})
            if (*side > max)
            {
                // Each side is divided by the smallest power of two that brings it within the
                // limit: 5000 against 2048 becomes 1250.
                int divisor = 2;
                while (*side / divisor > max)
                    divisor *= 2;
                *side /= divisor;
                reduced = true;
            }
        s.width = std::max(s.width, 1);
        s.height = std::max(s.height, 1);
        list.push_back(s);
    }

    bool allDXT1 = true, allDXT = true, anyMips = false, allMips = true;
    for (const Source& s : list)
    {
        allDXT1 = allDXT1 && s.format == kFormatDXT1;
        allDXT = allDXT && (s.format == kFormatDXT1 || s.format == kFormatDXT5);
        anyMips = anyMips || s.mipmaps;
        allMips = allMips && s.mipmaps;
    }
    // Mode 1 copies DXT1 blocks as they are, mode 2 writes DXT5 and widens DXT1 blocks, and mode 0
    // blits. Blocks cannot be rescaled, so a reduced source forces blitting, as does a mix of
    // textures with and without mip levels.
    int copyMode = allDXT1 ? 1 : allDXT ? 2 : 0;
    if (reduced || (anyMips && !allMips))
        copyMode = 0;
    const bool atlasMips = anyMips || extraMipmaps;

    // Large textures go first, while the free space is least divided. Areas are 64-bit so that the
    // products cannot overflow.
    std::sort(list.begin(), list.end(), [](const Source& a, const Source& b) {
        return int64_t(a.width) * a.height > int64_t(b.width) * b.height;
    });
    int64_t sum = 0;
    for (const Source& s : list)
        sum += int64_t(s.width) * s.height;
    // First guess from the total area, leaving out padding. Three 100 x 100 textures give 30000,
    // hence width 256 (from 173) and height 128 (from 117); they do not fit, so the loop below
    // doubles the height.
    int width = std::min(max, NextPowerOfTwo(int64_t(std::floor(std::sqrt(double(sum))))));
    int height = std::min(max, NextPowerOfTwo(sum / width));

    TexturePackNode root;
    int shrinks = 0;
    for (;;)
    {
        // Every attempt starts from an empty tree and assigns all nodes anew.
        root.Reset(0, 0, float(width), float(height));
        bool fitted = true;
        for (Source& s : list)
        {
            s.node = root.Insert(copyMode != 0, s.width, s.height, padding);
            if (s.node == nullptr)
            {
                fitted = false;
                break;
            }
        }
        if (fitted)
            break;
        // Once the atlas is at its limit the textures shrink instead, 100 to 75 to 56 and so on,
        // and must be blitted. After 100 such steps the call fails, with neither the rectangles
        // nor the atlas touched.
        if (width == max && height == max)
        {
            for (Source& s : list)
                if (s.width > 4 && s.height > 4)
                {
                    s.width = s.width * 3 / 4;
                    s.height = s.height * 3 / 4;
                }
            copyMode = 0;
            if (++shrinks >= kMaxShrinkSteps)
                return false;
        }
        else if (width == max)
            height *= 2;
        else if (height == max)
            width *= 2;
        else if (width >= height)
            height *= 2;
        else
            width *= 2;
    }

    for (const Source& s : list)
    {
        const float x = s.node->x, y = s.node->y;
        // Rectangles are fractions of the atlas without padding, stored at the caller's index: a
        // 100-wide texture at x 100 in a 256-wide atlas gets x and width 0.390625.
        rects[s.index] = Rectf(x / float(width), y / float(height), (x + float(s.width)) / float(width) - x / float(width),
                               (y + float(s.height)) / float(height) - y / float(height));
    }

    int format = Texture2D::kFormatARGB32;
    if (copyMode == 1)
        format = kFormatDXT1;
    else if (copyMode == 2)
        format = kFormatDXT5;
    else if (!list.empty() && std::all_of(list.begin(), list.end(), [](const Source& s) { return s.format == 2 || s.format == 13; }))
    {
        const GraphicsCaps& caps = GetGraphicsCaps();
        if (caps.supportsTextureFormat[2])
            format = 2;
        else if (caps.supportsTextureFormat[13])
            format = 13;
    }
    if (!atlas.Init(width, height, format, atlasMips ? uint32_t(Texture2D::kInitMipMaps) : 0u, 1, -1))
    {
        NUVRA_ERROR_MSG("Unable to init atlas texture");
        return false;
    }
    // The storage must be private before it is cleared. Zeroing it gives the padding and unused
    // areas a defined value.
    atlas.UnshareTextureData();
    if (SharedTextureData* pixels = atlas.GetPixelData(); pixels != nullptr && pixels->GetBuffer() != nullptr)
        std::memset(pixels->GetBuffer(), 0, pixels->GetBufferSize());

    if (copyMode != 0)
        for (const Source& s : list)
            CopyBlocks(atlas, s, format);
    else
    {
        Image scratch;
        for (const Source& s : list)
            BlitSource(atlas, s, padding, scratch);
    }
    return true;
}

// Mip levels are built while the CPU pixels are still there, and the readable flags must be set
// before the load hook, since a texture that is not readable drops its pixels after upload.
void ApplyPackedTexture(Texture2D& atlas, bool makeNoLongerReadable)
{
    if (!IsPackCompressed(atlas.GetTextureFormat()))
        atlas.GenerateMipmaps();
    if (makeNoLongerReadable)
    {
        atlas.SetIsReadable(false);
        atlas.SetReadAllowed(false);
    }
    atlas.OnAfterLoad(0);
}

// Packs each distinct texture once and gives repeats the same rectangle. Sources A, B, A, null
// become the list A, B with owners 0, 1, 0, -1, and the null entry gets an empty rectangle.
bool PackTextures(Texture2D& atlas, int maximumSize, int count, Texture2D* const* sources, Rectf* rects,
                  int padding, bool apply, bool makeNoLongerReadable)
{
    maximumSize = std::min(maximumSize, int(GetGraphicsCaps().maxTextureSize));
    std::vector<Texture2D*> distinct;
    std::vector<int> owner(size_t(std::max(count, 0)), -1);
    for (int i = 0; i < count; ++i)
    {
        if (sources[i] == nullptr)
        {
            rects[i] = Rectf(0, 0, 0, 0);
            continue;
        }
        auto it = std::find(distinct.begin(), distinct.end(), sources[i]);
        // Taken before the push, which may invalidate the iterator; for a new texture it is the
        // index the push will fill.
        owner[size_t(i)] = int(it - distinct.begin());
        if (it == distinct.end())
            distinct.push_back(sources[i]);
    }
    if (!distinct.empty())
    {
        std::vector<Rectf> packed(distinct.size());
        if (!PackTextureAtlas(atlas, maximumSize, int(distinct.size()), distinct.data(), packed.data(), padding,
                              false))
            return false;
        for (int i = 0; i < count; ++i)
            if (owner[size_t(i)] >= 0)
                rects[i] = packed[size_t(owner[size_t(i)])];
    }
    // Without apply, the caller still has to run ApplyPackedTexture to finish the atlas.
    if (apply)
        ApplyPackedTexture(atlas, makeNoLongerReadable);
    return true;
}
} // namespace Nuvra
