/*
 * Chooses the GL formats and types for a texture, allocates its storage and sends its pixels
 * through the dispatch object. An upload first settles which engine format is really sent; a
 * source the device cannot take is decoded or converted into a temporary buffer, level by level.
 * Where immutable storage is used, its level count also decides how many levels are sent. No state
 * is kept here: decisions rest on the arguments, the dispatch tables and the device capabilities,
 * so those have to be filled in first. UploadTextureGLES receives no data length, so
 * CheckUploadSizeGLES has to accept the data before it is called.
 */
#include "engine/gfx/gles/TextureUploadGLES.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/gles/GLDispatchGLES.h"
#include "engine/gfx/gles/GLTranslationTablesGLES.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "engine/gfx/gles/internal/GLHeaders.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/image/PVRTCDecompression.h"

#include <algorithm>
#include <vector>

// Gives the format argument that glTexImage2D and glTexImage3D take beside a sized internal
// format; GL rejects pairs that do not match, so a format added here also needs its type in
// GetTypeForInternalFormatGLES. A format not in the list, compressed ones included, gives 0.
uint32_t GetBaseFormatGLES(uint32_t f)
{
    switch (f)
    {
    case GL_ALPHA: case GL_ALPHA8: return GL_ALPHA;
    case GL_RGB8: case GL_SRGB: case GL_SRGB8: case GL_RGB565: case GL_R11F_G11F_B10F: return GL_RGB;
    case GL_RGBA4: case GL_RGB5_A1: case GL_RGBA8: case GL_RGB10_A2: case GL_RGBA32F: case GL_RGBA16F:
    case GL_SRGB_ALPHA: case GL_SRGB8_ALPHA8: return GL_RGBA;
    case GL_DEPTH_COMPONENT16: case GL_DEPTH_COMPONENT24: case 0x8E2C: return GL_DEPTH_COMPONENT;
    case GL_R8: case GL_R16: case GL_R16F: case GL_R32F: return GL_RED;
    case GL_RG16F: case GL_RG32F: return GL_RG;
    // Integer textures need the _INTEGER formats; GL refuses GL_RED or GL_RGBA for them.
    case GL_R32I: return GL_RED_INTEGER;
    case GL_RG32I: return GL_RG_INTEGER;
    case GL_RGBA32I: return GL_RGBA_INTEGER;
    case GL_DEPTH_STENCIL: case GL_DEPTH24_STENCIL8: return GL_DEPTH_STENCIL;
    case GL_BGRA8_EXT: return GL_BGRA_EXT;
    default: return 0;
    }
}

uint32_t GetTypeForInternalFormatGLES(uint32_t f)
{
    // The half float enumerant differs between OpenGL ES 3 and the OES extension for ES 2, so it
    // comes from the capabilities instead of being a constant.
    const uint32_t half = GetGraphicsCapsGLES().halfFloatType;
    switch (f)
    {
    case GL_ALPHA: case GL_ALPHA8: case GL_RGB8: case GL_RGBA8: case GL_R8: case GL_SRGB: case GL_SRGB8:
    case GL_SRGB_ALPHA: case GL_SRGB8_ALPHA8: case GL_BGRA8_EXT: return GL_UNSIGNED_BYTE;
    // Packed formats need the type with the same bit layout, since one value holds a whole pixel.
    case GL_RGBA4: return GL_UNSIGNED_SHORT_4_4_4_4;
    case GL_RGB5_A1: return GL_UNSIGNED_SHORT_5_5_5_1;
    case GL_RGB10_A2: return GL_UNSIGNED_INT_2_10_10_10_REV;
    case GL_DEPTH_COMPONENT16: case 0x8E2C: case GL_R16: return GL_UNSIGNED_SHORT;
    case GL_DEPTH_COMPONENT24: return GL_UNSIGNED_INT;
    case GL_R16F: case GL_RG16F: case GL_RGBA16F: return half;
    case GL_R32F: case GL_RG32F: case GL_RGBA32F: return GL_FLOAT;
    case GL_R32I: case GL_RG32I: case GL_RGBA32I: return GL_INT;
    case GL_DEPTH_STENCIL: case GL_DEPTH24_STENCIL8: return GL_UNSIGNED_INT_24_8;
    case GL_R11F_G11F_B10F: return GL_UNSIGNED_INT_10F_11F_11F_REV;
    case GL_RGB565: return GL_UNSIGNED_SHORT_5_6_5;
    default: return 0;
    }
}

// Gives the internal format for the mutable glTexImage path; AllocateTextureStorageGLES may still
// replace it for GL_BGRA8_EXT.
uint32_t GetUploadInternalFormatGLES(uint32_t f)
{
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    // At level 1 the sized format is reduced to its base format, so GL_RGB565 becomes GL_RGB and
    // the 5-6-5 precision is carried by the type argument alone.
    if (gles.level == 1)
        return GetBaseFormatGLES(f);
    if (f == GL_BGRA8_EXT && !gles.hasTextureStorage)
        return GL_RGBA;
    return f;
}

// The smallest side a mip level may have in immutable storage; AllocateImmutableStorageGLES cuts
// the levels below it. 1 keeps the chain whole for a texture of depth 1.
int GetMinMipSizeGLES(int dimension, uint32_t f)
{
    switch (f)
    {
    case GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG: case GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG: return dimension == 2 ? 8 : 16;
    case GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG: case GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG: return 16;
    case GL_ETC1_RGB8_OES: case GL_COMPRESSED_R11_EAC: case GL_COMPRESSED_SIGNED_R11_EAC: case GL_COMPRESSED_RG11_EAC:
    case GL_COMPRESSED_SIGNED_RG11_EAC: case GL_COMPRESSED_RGB8_ETC2: case GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2:
    case GL_COMPRESSED_RGBA8_ETC2_EAC: return 4;
    default: return 1;
    }
}

namespace
{
// The same test as NeedsDecompressionGLES without the console warning, so that asking for the
// upload format stays silent. The format indexes the capability table, so callers check its range
// first.
bool FormatNeedsDecoding(int format)
{
    return IsCompressedTextureFormat(format) && !GetGraphicsCaps().supportsTextureFormat[format];
}

// Counts the levels down to 1x1x1 by halving the largest side and rounding down: 8x4x1 gives 8, 4,
// 2, 1, so 4 levels, and a side of 5 gives 5, 2, 1, so 3. Sizes of 0 or 1 give 1.
int MipChainLength(int width, int height, int depth)
{
    int side = std::max(width, std::max(height, depth));
    int levels = 1;
    while (side > 1)
    {
        side >>= 1;
        ++levels;
    }
    return levels;
}

// The size of one side at a mip level, never below 1: for 8x2, level 2 is 2x1 because 2 >> 2 would
// be 0.
int ShiftedSize(int size, int level)
{
    return std::max(size >> level, 1);
}
} // namespace

// Maps an engine format to the one whose bytes are sent. When the result differs from the
// argument, the upload functions have to rewrite the pixels before sending them.
int GetUploadTextureFormatGLES(int format)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    // The range test comes first because the format is used as a table index. Decoded pixels take
    // four bytes each, which is why every format that needs decoding becomes 4.
    if (format > 0 && format < kTextureFormatCount && FormatNeedsDecoding(format))
        return 4;
    switch (format)
    {
    // Format 1 keeps its own layout except on desktop GL without swizzle support 2; with that
    // support UploadTextureGLES sets a swizzle instead of converting.
    case 1: return IsDesktopGLLevel(gles.level) && gles.textureSwizzleSupport != 2 ? 4 : 1;
    case 2: return 13;
    case 5: return 4;
    case 6: return caps.supportsTextureFormat[6] ? 6 : 4;
    case 8: return 3;
    case 14: return caps.supportsTextureFormat[14] ? 14 : 4;
    default: return format;
    }
}

// Answers for the internal format alone. Whether the device has texture storage at all is a
// separate capability that the caller tests too.
bool CanUseImmutableStorageGLES(uint32_t f)
{
    if (f == GL_ALPHA || f == GL_ALPHA8)
        return GetGraphicsCapsGLES().hasTextureStorageES2;
    return true;
}

// Prints on each call for an unsupported format, so UploadTextureGLES asks once per texture,
// outside its level loop.
bool NeedsDecompressionGLES(int format)
{
    if (!IsCompressedTextureFormat(format))
        return false;
    if (GetGraphicsCaps().supportsTextureFormat[format])
        return false;
    if (IsPVRTCTextureFormat(format))
        printf_console("WARNING: PVRTC texture format is not supported, decompressing texture\n");
    else if (format >= 10 && format <= 12)
        printf_console("WARNING: DXT texture format is not supported, decompressing texture\n");
    else if (format == 34)
        printf_console("WARNING: ETC texture format is not supported, decompressing texture\n");
    else if (format >= 45 && format <= 47)
        printf_console("WARNING: ETC2 texture format is not supported, decompressing texture\n");
    else if (format == 35 || format == 36)
        printf_console("WARNING: ATC texture format is not supported, decompressing texture\n");
    else
        printf_console("WARNING: Compressed texture format (%d) is not supported, decompressing texture\n", format);
    return true;
}

// Allocates storage for the bound texture and returns the number of levels it keeps, which can be
// lower than requested; the caller must not upload past it.
int AllocateImmutableStorageGLES(GLDispatchGLES& dispatch, int dimension, uint32_t glFormat, int width, int height,
                                 int depth, int levelCount)
{
    void* const* slots = dispatch.slots;
    const GLenum target = dispatch.GetTables().TextureTarget(dimension);
    if (levelCount >= 2)
    {
        // Drops the levels smaller than the format's minimum side. A 256x256 ETC2 texture with 9
        // levels has minimum 4, whose own chain 4, 2, 1 is 3 long, so 9 - 3 + 1 = 7 levels remain,
        // 256 down to 4. A count shorter than that chain keeps one level.
        const int minimum = GetMinMipSizeGLES(dimension, glFormat);
        const int skipped = MipChainLength(minimum, minimum, depth);
        levelCount = levelCount < skipped ? 1 : levelCount - skipped + 1;
    }
    // Starts at 0 because GL leaves the value untouched when the query fails.
    GLint immutable = 0;
    NUVRA_GL(GetTexParameteriv)(target, GL_TEXTURE_IMMUTABLE_FORMAT, &immutable);
    // Immutable storage cannot be allocated twice; GL raises an error. A repeated upload therefore
    // reuses what is there and needs only the level count.
    if (immutable == 1)
        return levelCount;
    if (dimension == 3)
        NUVRA_GL(TexStorage3D)(target, levelCount, glFormat, width, height, depth);
    else
        NUVRA_GL(TexStorage2D)(target, levelCount, glFormat, width, height);
    // Keeps sampling within the allocated levels: 7 levels set the maximum to 6.
    if (GetGraphicsCaps().hasTextureMaxLevel)
        NUVRA_GL(TexParameteri)(target, GL_TEXTURE_MAX_LEVEL, levelCount - 1);
    return levelCount;
}

// Allocates storage without pixels for the texture that is already bound.
void AllocateTextureStorageGLES(GLDispatchGLES& dispatch, int dimension, uint32_t glFormat, int width, int height,
                                int depth, bool mipmapped, int samples)
{
    void* const* slots = dispatch.slots;
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    const int levels = mipmapped ? MipChainLength(width, height, std::max(depth, 1)) : 1;
    if (gles.hasTextureStorage && CanUseImmutableStorageGLES(glFormat))
    {
        AllocateImmutableStorageGLES(dispatch, dimension, glFormat, width, height, depth, levels);
        // Storage for the whole chain exists at this point, so no glGenerateMipmap is needed to
        // create the smaller levels.
        return;
    }
    GLenum base = GetBaseFormatGLES(glFormat);
    const GLenum type = GetTypeForInternalFormatGLES(glFormat);
    GLenum internalFormat = GetUploadInternalFormatGLES(glFormat);
    // With swizzle support 1 the BGRA byte order is kept in the upload format. Desktop GL accepts
    // BGRA as a pixel format but not as an internal format, so there the texture itself is
    // GL_RGBA8.
    if (glFormat == GL_BGRA8_EXT && gles.textureSwizzleSupport == 1)
    {
        base = GL_BGRA_EXT;
        internalFormat = IsDesktopGLLevel(gles.level) ? GL_RGBA8 : (gles.hasTextureStorage ? GL_BGRA8_EXT : GL_BGRA_EXT);
    }
    const GLenum target = dispatch.GetTables().TextureTarget(dimension);
    if (dimension == 4)
    {
        // The six cube face targets are consecutive enumerants, and glTexImage2D defines one face
        // per call.
        for (int face = 0; face < 6; ++face)
            NUVRA_GL(TexImage2D)(static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0,
                                 static_cast<GLint>(internalFormat), width, height, 0, base, type, nullptr);
    }
    else if (dimension == 3)
        NUVRA_GL(TexImage3D)(target, 0, static_cast<GLint>(internalFormat), width, height, depth, 0, base, type, nullptr);
    else if (samples > 1 && gles.hasMultisampleTextures)
        NUVRA_GL(TexStorage2DMultisample)(target, samples, glFormat, width, height, GL_TRUE);
    else
        NUVRA_GL(TexImage2D)(target, 0, static_cast<GLint>(internalFormat), width, height, 0, base, type, nullptr);
    // Only level 0 was defined above; generating mipmaps makes GL define the rest of the chain.
    if (mipmapped)
        NUVRA_GL(GenerateMipmap)(target);
}

// Converts tightly packed slices one by one. Both pointers advance by the image size of their own
// format, so the destination must hold `slices` images of `destFormat`, and the buffers must not
// overlap.
void ConvertImagesGLES(int sourceFormat, int destFormat, int width, int height, int slices, const uint8_t* source,
                       uint8_t* destination)
{
    const int64_t sourceImage = int64_t(CalculateImageSize(width, height, sourceFormat));
    const int64_t destImage = int64_t(CalculateImageSize(width, height, destFormat));
    for (int slice = 0; slice < slices; ++slice)
    {
        // The image reference takes a mutable pointer; here it is only the source of the blit,
        // hence the const_cast.
        const ImageReference in(width, height, GetRowBytesFromWidthAndFormat(width, sourceFormat), sourceFormat,
                                const_cast<uint8_t*>(source));
        ImageReference out(width, height, GetRowBytesFromWidthAndFormat(width, destFormat), destFormat, destination);
        ImageReference::BlitImage(out, in, 0);
        source += sourceImage;
        destination += destImage;
    }
}

int64_t GetUploadByteSizeGLES(int dimension, int format, int width, int height, int depth, int levelCount,
                              int64_t faceStride)
{
    // The limit of 32 keeps the shift in ShiftedSize at 31 or less; shifting a 32-bit int by 32 is
    // undefined.
    if (width <= 0 || height <= 0 || depth <= 0 || levelCount <= 0 || levelCount > 32)
        return -1;
    // The range test guards the size lookup, and a format whose 1x1 image takes no bytes is
    // refused.
    if (format <= 0 || format >= kTextureFormatCount || int64_t(CalculateImageSize(1, 1, format)) == 0)
        return -1;
    int64_t total = 0;
    // Levels are packed one after another and depth shrinks with them. At four bytes a pixel,
    // 4x4x1 with 3 levels needs 64 + 16 + 4 = 84 bytes.
    for (int level = 0; level < levelCount; ++level)
        total += int64_t(CalculateImageSize(ShiftedSize(width, level), ShiftedSize(height, level), format)) *
                 ShiftedSize(depth, level);
    if (dimension == 4)
    {
        // A stride smaller than one face's levels would make the faces overlap. A larger one is
        // allowed, and its padding counts for all six faces.
        if (faceStride < total)
            return -1;
        return faceStride * 6;
    }
    return total;
}

bool CheckUploadSizeGLES(int dimension, int format, int width, int height, int depth, int levelCount,
                         int64_t faceStride, int64_t dataSize)
{
    const int maxSize = GetGraphicsCaps().maxTextureSize;
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize)
    {
        ReportEngineMessage(Format("Texture upload of %dx%d refused: the size must be 1 to %d", width, height,
                                   maxSize).c_str(), 0, __FILE__, __LINE__, 1);
        return false;
    }
    const int64_t needed = GetUploadByteSizeGLES(dimension, format, width, height, depth, levelCount, faceStride);
    // A negative need means the arguments themselves were refused; the message then shows -1 as
    // the bytes needed.
    if (needed < 0 || dataSize < needed)
    {
        ReportEngineMessage(Format("Texture upload refused: format %d with %d levels needs %lld bytes, %lld given",
                                   format, levelCount, static_cast<long long>(needed),
                                   static_cast<long long>(dataSize)).c_str(),
                            0, __FILE__, __LINE__, 1);
        return false;
    }
    return true;
}

int64_t UploadTextureGLES(GLDispatchGLES& dispatch, uint32_t glName, int dimension, int format, const uint8_t* data,
                          int64_t faceStride, int width, int height, int depth, int levelCount, int colorSpace)
{
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    const GLTranslationTablesGLES& tables = dispatch.GetTables();
    dispatch.ActivateAndBind(0, glName, dimension);
    if (gles.textureSwizzleSupport == 2 && (format == 1 || format == 8 || format == 9 || format == 14))
        dispatch.SetSwizzle(dimension, static_cast<int>(tables.TextureFormat(format).swizzle));

    // Both answers depend on the source format, while the table row below is that of the upload
    // format, so the storage matches the converted pixels.
    const bool decode = NeedsDecompressionGLES(format);
    const int uploadFormat = GetUploadTextureFormatGLES(format);
    const bool srgb = colorSpace == 1 || colorSpace == 2;
    const GLTextureFormatRow& row = tables.TextureFormat(uploadFormat);
    if (gles.hasTextureStorage && (row.flags & GLTextureFormatRow::kImmutableStorage) != 0)
        levelCount = AllocateImmutableStorageGLES(dispatch, dimension, srgb ? row.srgbInternalFormat : row.internalFormat,
                                                  width, height, depth, levelCount);

    // One buffer serves all levels and faces. It is sized for level 0, the largest, and stays
    // empty when the source can be sent as it is.
    std::vector<uint8_t> work;
    if (decode || uploadFormat != format)
    {
        const int block = GetMinimumTextureMipSize(uploadFormat);
        const int sourceBlock = GetMinimumTextureMipSize(format);
        // Each side is raised to the larger minimum mip size of the two formats: a width of 2 with
        // minimums 1 and 4 reserves 4.
        const int w = std::max(std::max(width, block), sourceBlock);
        const int h = std::max(std::max(height, block), sourceBlock);
        work.resize(static_cast<size_t>(int64_t(CalculateImageSize(w, h, uploadFormat)) * std::max(depth, 1)));
    }

    const int faces = dimension == 4 ? 6 : 1;
    int64_t uploaded = 0;
    for (int face = 0; face < faces; ++face)
    {
        // Each face starts from the stride, not from where the previous face ended, so padding and
        // skipped levels do not shift the next face.
        const uint8_t* source = data + faceStride * face;
        const GLenum target = dimension == 4 ? static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face)
                                             : tables.TextureTarget(dimension);
        for (int level = 0; level < levelCount; ++level)
        {
            const int w = ShiftedSize(width, level);
            const int h = ShiftedSize(height, level);
            const int d = ShiftedSize(depth, level);
            // Measured in the source format, because it moves the read position; the total
            // returned is measured in the upload format.
            const int64_t sourceBytes = int64_t(CalculateImageSize(w, h, format)) * d;
            const uint8_t* pixels = source;
            if (decode)
            {
                // Clears what the previous level or face left behind, so bytes the decoder does
                // not write are zero.
                std::fill(work.begin(), work.end(), 0);
                // Called for every format that needs decoding, not just PVRTC.
                DecompressPVRTCToRGBA32(format, w, h, source, w, h, work.data());
                if (format == 11 || format == 12)
                {
                    // For formats 11 and 12 the four bytes of each decoded pixel are turned round:
                    // 10 20 30 40 becomes 40 30 20 10. A 2x1 level has 8 bytes, so i takes 0 and
                    // 4.
                    for (size_t i = 0; i + 3 < static_cast<size_t>(w) * h * 4; i += 4)
                        std::reverse(work.begin() + static_cast<long>(i), work.begin() + static_cast<long>(i) + 4);
                }
                pixels = work.data();
            }
            else if (uploadFormat != format)
            {
                ConvertImagesGLES(format, uploadFormat, w, h, d, source, work.data());
                pixels = work.data();
            }
            dispatch.UploadImage(dimension, target, uploadFormat, srgb, level, 0, 0, 0, w, h, d, pixels);
            source += sourceBytes;
            uploaded += int64_t(CalculateImageSize(w, h, uploadFormat)) * d;
        }
    }
    return uploaded;
}

// Replaces a rectangle in one level of a 2D texture. No data length is passed, so `data` must hold
// a packed width x height image in `format`.
void UploadTextureSubImageGLES(GLDispatchGLES& dispatch, uint32_t glName, int format, const uint8_t* data, int level,
                               int x, int y, int width, int height, int colorSpace)
{
    dispatch.ActivateAndBind(0, glName, 2);
    const int uploadFormat = GetUploadTextureFormatGLES(format);
    const bool srgb = colorSpace == 1 || colorSpace == 2;
    if (uploadFormat == format)
    {
        // The byte size is that of the rectangle, not of the whole level.
        dispatch.UploadSubImage(glName, 2, level, format, srgb, x, y, 0, width, height, 1,
                                static_cast<int>(int64_t(CalculateImageSize(width, height, format))), data);
        return;
    }
    // A rectangle narrower or lower than the upload format's minimum mip size still gets a buffer
    // of that minimum.
    const int block = GetMinimumTextureMipSize(uploadFormat);
    std::vector<uint8_t> work(static_cast<size_t>(
        int64_t(CalculateImageSize(std::max(width, block), std::max(height, block), uploadFormat))));
    ConvertImagesGLES(format, uploadFormat, width, height, 1, data, work.data());
    dispatch.UploadSubImage(glName, 2, level, uploadFormat, srgb, x, y, 0, width, height, 1,
                            static_cast<int>(work.size()), work.data());
}
