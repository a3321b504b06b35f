/*
 * Turns PNG or JPEG bytes into texture pixels by having the decoder write straight into memory
 * supplied by the texture or by a scratch buffer. The size the decoder reports drives
 * PrepareTextureForImage, which hands back the ImageReference that the decoder then fills. A
 * failure in any of these steps ends in one shared fallback that rebuilds the texture as the error
 * picture. The scratch vector belongs to the load call and has to outlive the reference pointing
 * into it.
 */
#include "engine/gfx/image/ImageLoading.h"

#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/image/JpegDecoder.h"
#include "engine/gfx/image/PngDecoder.h"
#include "engine/gfx/textures/Texture2D.h"

#include <climits>
#include <cstring>

namespace
{
// The error picture, row 0 first: white with a red question mark (upright with row 0 at the
// bottom). 'R' marks red pixels.
const char* const kErrorImageRows[8] = {
    "...RR...",
    "...RR...",
    "........",
    "...RR...",
    "....RR..",
    ".RR..RR.",
    ".RR..RR.",
    "..RRRR..",
};

// Expands the letter rows into RGB bytes in its constructor. Constructors of globals in other
// translation units may run earlier, so they must not rely on these pixels.
struct ErrorImage
{
    ErrorImage()
    {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
            {
                // Rows are packed without padding: x = 3, y = 1 lands at byte (8 + 3) * 3 = 33, an
                // 'R', stored as 255, 0, 0.
                uint8_t* p = pixels + (y * 8 + x) * 3;
                const bool red = kErrorImageRows[y][x] == 'R';
                p[0] = 255;
                p[1] = red ? 0 : 255;
                p[2] = red ? 0 : 255;
            }
    }
    uint8_t pixels[8 * 8 * 3];
};

const ErrorImage g_ErrorImage;

constexpr uint32_t kInitMipMaps = 1;
constexpr uint32_t kInitNoFill = 0x10;

// Checks the decoder for errors twice: before the texture is touched, and again after decoding. A
// late failure leaves the texture already resized and perhaps partly written, so the caller must
// replace its contents when this returns false.
bool LoadWithDecoder(ImageDecoder& decoder, Nuvra::Texture2D& texture, const uint8_t* data, size_t size,
                     TextureFormat format, bool compress, std::vector<uint8_t>& scratch)
{
    decoder.SetMemorySource(data, size);
    if (decoder.HasError())
        return false;
    ImageReference out;
    if (!PrepareTextureForImage(texture, compress ? 12 : format, decoder.GetWidth(), decoder.GetHeight(), compress,
                                out, scratch))
        return false;
    // The format comes from `out`, not from the parameter: when compressing, the target is the
    // RGBA32 scratch while the texture itself has format 12.
    decoder.DecodeInto(out.GetImageData(), out.GetRowBytes(), true, out.GetFormat());
    if (decoder.HasError())
    {
        scratch.clear();
        return false;
    }
    return true;
}
} // namespace

const uint8_t* GetErrorImageRGB24()
{
    return g_ErrorImage.pixels;
}

bool PrepareTextureForImage(Nuvra::Texture2D& texture, TextureFormat format, int width, int height, bool compress,
                            ImageReference& out, std::vector<uint8_t>& scratch)
{
    const bool mip = texture.HasMipMaps();
    const bool sameSize = texture.GetDataWidth() == width && texture.GetDataHeight() == height;
    if (!sameSize || texture.GetTextureFormat() != format)
    {
        // The mipmap setting was read before Init and is passed on here, so resizing keeps it. A
        // texture that already matches in size and format is not re-initialised.
        const uint32_t flags = (mip ? kInitMipMaps : 0) | kInitNoFill;
        if (!texture.Init(width, height, format, flags, 1, -1))
            return false;
    }
    if (!compress)
    {
        if (!texture.GetWriteImageReference(out, 0, 0))
            return false;
        // The decoders write four (or three) bytes a pixel for width x height: a reference that
        // cannot hold them is refused.
        return out.GetImageData() != nullptr && out.GetWidth() == width && out.GetHeight() == height;
    }
    // Keeps width * height * 4 within an int. 32768 x 16384 is 536870912 pixels, one more than
    // INT_MAX / 4, and is refused; the 64-bit product cannot wrap first.
    if (width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > INT_MAX / 4)
        return false;
    // With mipmaps the buffer has room for the full chain, although `out` describes just the first
    // level at its start.
    const int bytes = mip ? CalculateFullMipChainSize(width, height, kTexFormatRGBA32)
                          : CalculateImageSize(width, height, kTexFormatRGBA32);
    if (bytes <= 0)
        return false;
    scratch.resize(static_cast<size_t>(bytes));
    out = ImageReference(width, height, width * 4, kTexFormatRGBA32, scratch.data());
    return out.GetImageData() != nullptr;
}

bool LoadImageIntoTexture(Nuvra::Texture2D& texture, const uint8_t* data, size_t size, bool compress,
                          bool markNonReadable)
{
    texture.UnshareTextureData();
    std::vector<uint8_t> scratch;
    const bool compressing = compress && GetGraphicsCaps().hasS3TC;
    bool loaded = false;
    if (data != nullptr && size != 0)
    {
        if (data[0] == 0xFF)
        {
            JpegDecoder decoder;
            loaded = LoadWithDecoder(decoder, texture, data, size, kTexFormatRGB24, compressing, scratch);
        }
        if (!loaded && data[0] == 0x89)
        {
            PngDecoder decoder;
            loaded = LoadWithDecoder(decoder, texture, data, size, kTexFormatARGB32, compressing, scratch);
        }
    }
    if (!loaded)
    {
        if (!texture.Init(8, 8, kTexFormatRGB24, 0, 1, -1))
            return false;
        texture.UnshareTextureData();
        ImageReference pixels;
        if (texture.GetWriteImageReference(pixels, 0, 0))
        {
            // The cast is there because the reference takes a mutable pointer; the picture serves
            // as the blit's source. Its row is 8 * 3 = 24 bytes.
            const ImageReference error(8, 8, 24, kTexFormatRGB24, const_cast<uint8_t*>(g_ErrorImage.pixels));
            ImageReference::BlitImage(pixels, error, 0);
        }
    }
    const int format = texture.GetTextureFormat();
    if (format >= 10 && format <= 12)
        return false;
    scratch.clear();
    if (markNonReadable)
        texture.SetIsReadable(false);
    return true;
}

bool LoadImageIntoTextureAndApply(Nuvra::Texture2D& texture, const uint8_t* data, size_t size, bool compress,
                                  bool markNonReadable)
{
    // A failed decode that ended in the error picture counts as success, so that picture is
    // applied too.
    if (!LoadImageIntoTexture(texture, data, size, compress, markNonReadable))
        return false;
    const int format = texture.GetTextureFormat();
    if (format >= 10 && format <= 12)
        texture.ApplyWithoutMipmaps();
    else
        texture.ApplyWithMipmaps();
    return true;
}
