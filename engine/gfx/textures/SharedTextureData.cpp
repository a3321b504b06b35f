/*
 * Allocates, clones and fills CPU pixels kept as images laid end to end in one buffer, each with
 * its own mip chain. Create makes the object and then its buffer, and the destructor frees the
 * buffer. GetImageReference turns an image and level into a bounds-checked view; CopyImageTo picks
 * a source level for its target and blits from such a view or from a decoded PVRTC image. FillFrom
 * writes one destination level, either through CopyImageTo or by copying block rows directly. An
 * empty buffer makes the copies return without writing.
 */
#include "engine/gfx/textures/SharedTextureData.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/gfx/image/Image.h"
#include "engine/gfx/image/ImageOperations.h"
#include "engine/gfx/image/PVRTCDecompression.h"
#include "engine/gfx/image/TextureFormat.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Nuvra
{
namespace
{
// Counts up to the smallest exponent whose power of two is at least the value: 4 gives 2, 5 gives
// 3, and 1 or less gives 0. The 64-bit shift keeps values above 2^30 from overflowing.
int Log2OfNextPowerOfTwo(int value)
{
    int log = 0;
    while ((1LL << log) < value)
        ++log;
    return log;
}
} // namespace

// Takes the larger exponent difference of the two axes, and 0 when the target is bigger. For
// 256x64 onto 60x60 the width gives 8 - 6 = 2 and the height 6 - 6 = 0, so level 2 (64x16) is
// chosen although its height is below the target's.
int SelectSourceMipLevel(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight)
{
    const int byWidth = Log2OfNextPowerOfTwo(sourceWidth) - Log2OfNextPowerOfTwo(targetWidth);
    const int byHeight = Log2OfNextPowerOfTwo(sourceHeight) - Log2OfNextPowerOfTwo(targetHeight);
    return std::max({0, byWidth, byHeight});
}

SharedTextureData* SharedTextureData::Create(MemLabel label, int width, int height, int format, int imageSize,
                                             int imageCount, int mipCount, bool fill)
{
    void* memory = AllocateMemory(sizeof(SharedTextureData), alignof(SharedTextureData), kMemTexture);
    if (memory == nullptr)
        return nullptr;
    auto* data = new (memory) SharedTextureData();
    data->m_Label = label;
    data->m_Width = width;
    data->m_Height = height;
    data->m_Format = format;
    data->m_ImageSize = imageSize;
    data->m_ImageCount = imageCount;
    data->m_MipCount = mipCount;
    // Negative counts become 0 before the cast, which would otherwise wrap them to huge values,
    // and the product is 64-bit. A total above INT32_MAX allocates nothing, but the object is
    // still returned with an empty buffer.
    const uint64_t total = uint64_t(std::max(imageSize, 0)) * uint64_t(std::max(imageCount, 0));
    const uint64_t size = total + uint64_t(GetExtraBytes(format));
    if (size > 0 && size <= uint64_t(INT32_MAX))
    {
        data->m_Buffer = static_cast<uint8_t*>(AllocateMemory(size_t(size), 16, label));
        if (data->m_Buffer != nullptr)
        {
            // Set only after the allocation succeeds, so a failed one leaves size 0 and later
            // range checks refuse every read.
            data->m_BufferSize = size_t(size);
            if (fill)
                std::memset(data->m_Buffer, 0xCD, data->m_BufferSize);
        }
    }
    return data;
}

SharedTextureData* SharedTextureData::Clone() const
{
    SharedTextureData* copy =
        Create(m_Label, m_Width, m_Height, m_Format, m_ImageSize, m_ImageCount, m_MipCount, false);
    // The clone's own buffer allocation may have failed; it is then returned empty, so callers
    // must test the buffer as well as the pointer.
    if (copy != nullptr && copy->m_Buffer != nullptr && m_Buffer != nullptr)
        std::memcpy(copy->m_Buffer, m_Buffer, std::min(copy->m_BufferSize, m_BufferSize));
    return copy;
}

SharedTextureData::~SharedTextureData()
{
    // The buffer goes back under the label it was allocated with, which is not necessarily the
    // object's own kMemTexture.
    if (m_Buffer != nullptr)
        FreeMemory(m_Buffer, m_Label);
}

int SharedTextureData::GetExtraBytes(int format)
{
    return IsCompressedTextureFormat(format) ? 0 : GetBytesPerPixel(format);
}

bool SharedTextureData::GetImageReference(ImageReference& out, int image, int mip) const
{
    if (m_Buffer == nullptr || IsCompressedTextureFormat(m_Format) || image < 0 || image >= m_ImageCount || mip < 0 ||
        mip >= std::max(m_MipCount, 1))
        return false;
    const int width = std::max(1, m_Width >> mip);
    const int height = std::max(1, m_Height >> mip);
    const int offset = mip == 0 ? 0 : CalculateImageMipMapSize(m_Width, m_Height, m_Format, mip);
    // The end of the level is worked out in 64 bits and compared with the real buffer size. For a
    // 4x4 image at 4 bytes per pixel, level 1 of image 0 starts at 64 and ends at 80.
    const int64_t end = int64_t(image) * m_ImageSize + offset + int64_t(CalculateImageSize(width, height, m_Format));
    if (end > int64_t(m_BufferSize))
        return false;
    out.Init(width, height, GetRowBytesFromWidthAndFormat(width, m_Format), m_Format,
             GetImageData(image) + offset);
    return out.GetImageData() != nullptr;
}

bool SharedTextureData::CopyImageTo(const SharedTextureData& source, ImageReference& target, bool scale, int image)
{
    if (source.m_Buffer == nullptr || image < 0 || image >= source.m_ImageCount)
        return false;
    // The wanted level is capped at the last one held, and a mip count of 0 counts as one level.
    const int level = std::min(std::max(source.m_MipCount, 1) - 1,
                               SelectSourceMipLevel(source.m_Width, source.m_Height, target.GetWidth(),
                                                    target.GetHeight()));
    const int width = std::max(1, source.m_Width >> level);
    const int height = std::max(1, source.m_Height >> level);
    auto blit = [&](const ImageReference& from) {
        if (scale)
        {
            ImageReference::BlitImage(target, from, 2);
            return;
        }
        // Without scaling, the source covers only its own width and height, so the rest of a
        // larger target is padded from the edges.
        ImageReference::BlitImage(target, from, 0);
        PadImageEdges(target, width, height);
    };
    if (!IsCompressedTextureFormat(source.m_Format))
    {
        ImageReference from;
        if (!source.GetImageReference(from, image, level))
            return false;
        blit(from);
        return true;
    }
    if (!IsPVRTCTextureFormat(source.m_Format))
        return false;
    const int offset = level == 0 ? 0 : CalculateImageMipMapSize(source.m_Width, source.m_Height, source.m_Format, level);
    const int64_t end = int64_t(image) * source.m_ImageSize + offset +
                        int64_t(CalculateImageSize(width, height, source.m_Format));
    if (end > int64_t(source.m_BufferSize))
        return false;
    // PVRTC decodes into whole 4x4 blocks, so the size is rounded up: a 2x2 level needs a 4x4
    // image. The blit below clips it back to 2x2 so that the surplus pixels are not copied.
    Image decoded((width + 3) & ~3, (height + 3) & ~3, kTexFormatRGBA32);
    if (decoded.GetImageData() == nullptr ||
        DecompressPVRTCToRGBA32(source.m_Format, decoded.GetWidth(), decoded.GetHeight(),
                                source.GetImageData(image) + offset, decoded.GetWidth(), decoded.GetHeight(),
                                decoded.GetImageData()) == 0)
        return false;
    blit(decoded.ClipImage(0, 0, width, height));
    return true;
}

void SharedTextureData::FillFrom(const SharedTextureData& source, SharedTextureData& destination, int image, int mip,
                                 bool scale)
{
    if (source.m_Width == 0 || source.m_Height == 0 || destination.m_Buffer == nullptr)
        return;
    // Block-compressed pixels cannot be viewed through an ImageReference, so unscaled fills copy
    // their block rows here. With scaling, such a destination is refused by GetImageReference
    // below and stays unchanged.
    if (!scale && IsCompressedTextureFormat(destination.m_Format))
    {
        const int width = std::max(1, destination.m_Width >> mip);
        const int height = std::max(1, destination.m_Height >> mip);
        const int level =
            std::min(std::max(source.m_MipCount, 1) - 1, SelectSourceMipLevel(source.m_Width, source.m_Height, width, height));
        if (source.m_Buffer == nullptr || image >= source.m_ImageCount || image >= destination.m_ImageCount)
            return;
        const int sourceOffset =
            level == 0 ? 0 : CalculateImageMipMapSize(source.m_Width, source.m_Height, source.m_Format, level);
        const int destOffset =
            mip == 0 ? 0 : CalculateImageMipMapSize(destination.m_Width, destination.m_Height, destination.m_Format, mip);
        const int sw = std::max(1, source.m_Width >> level);
        const int sh = std::max(1, source.m_Height >> level);
        // Both level ranges are checked before the copy starts, so a refusal leaves the
        // destination untouched.
        if (int64_t(image) * source.m_ImageSize + sourceOffset + CalculateImageSize(sw, sh, source.m_Format) >
                int64_t(source.m_BufferSize) ||
            int64_t(image) * destination.m_ImageSize + destOffset +
                    CalculateImageSize(width, height, destination.m_Format) >
                int64_t(destination.m_BufferSize))
            return;
        CopyCompressedBlockRows(source.m_Format, source.GetImageData(image) + sourceOffset, sw, sh,
                                static_cast<size_t>(CalculateImageSize(sw, sh, source.m_Format)),
                                destination.GetImageData(image) + destOffset, width, height,
                                static_cast<size_t>(CalculateImageSize(width, height, destination.m_Format)), true);
        return;
    }
    ImageReference target;
    if (!destination.GetImageReference(target, image, mip))
        return;
    CopyImageTo(source, target, scale, image);
}
} // namespace Nuvra
