/*
 * Creates the engine's built-in textures from small per-pixel fill functions and stores each in
 * its slot. InitializeBuiltinTextures is the driver: it picks the lookup format from the device's
 * capabilities, then creates each texture, adjusts its settings and stores it. Most 2D textures go
 * through CreateBuiltinTexture2D, which calls the fill function for each pixel while the caller's
 * local data is still alive. The by-dimension defaults are filled last, once the slots are set.
 */
#include "engine/ui/imgui/BuiltinTexture2D.h"

#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/Cubemap.h"
#include "engine/gfx/textures/SharedTextureData.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/gfx/textures/Texture3D.h"

#include <cstring>

namespace Nuvra
{
namespace
{
// Raised at the start of InitializeBuiltinTextures and lowered only by the test reset.
bool g_BuiltinTexturesInitialized = false;

// Writes the word that user points to, lowest byte first on any host: 0x000000FF gives the bytes
// FF, 00, 00, 00, which is red with zero alpha in RGBA32.
void FillWord(void* user, uint8_t* pixel, int, int, int, int)
{
    const uint32_t value = *static_cast<const uint32_t*>(user);
    for (int k = 0; k < 4; ++k)
        pixel[k] = uint8_t(value >> (8 * k));
}

void FillRamp(void*, uint8_t* pixel, int x, int, int, int)
{
    // All four channels, alpha included, get the column number. The ramp is 256 wide, so x runs
    // from 0 to 255 and fits a byte.
    std::memset(pixel, x, 4);
}

void FillRandomRotation(void* user, uint8_t* pixel, int, int, int, int)
{
    // The generator moves on with each pixel, so the result depends on the fill order, row by row
    // from row 0.
    static_cast<BuiltinRandomRotation*>(user)->Next(pixel);
}

void FillHalo(void*, uint8_t* pixel, int x, int y, int width, int height)
{
    pixel[0] = BuiltinHaloValue(x, y, width, height);
}

// Expects a value from 0 to 1 and rounds to nearest by adding a half: 0.5 is stored as 128 in
// eight bits or 32768 in sixteen, and 1 as 255 or 65535.
void StoreLookup(float value, uint8_t* pixel, bool sixteenBit)
{
    if (sixteenBit)
    {
        const uint16_t word = uint16_t(value * 65535.0f + 0.5f);
        std::memcpy(pixel, &word, 2);
    }
    else
    {
        pixel[0] = uint8_t(value * 255.0f + 0.5f);
    }
}

// Here user points to a bool that tells whether pixels are two bytes or one; it must agree with
// the texture's format.
void FillAttenuation(void* user, uint8_t* pixel, int x, int, int, int)
{
    StoreLookup(BuiltinAttenuationValue(x), pixel, *static_cast<const bool*>(user));
}

void FillNHxRoughness(void* user, uint8_t* pixel, int x, int y, int width, int height)
{
    StoreLookup(BuiltinNHxRoughnessValue(x, y, width, height), pixel, *static_cast<const bool*>(user));
}

void FillDither3D(void* user, uint8_t* voxel, int x, int y, int width, int)
{
    // y runs over the rows of all slices: slice k is tile k.
    voxel[0] = static_cast<const uint8_t*>(user)[y * width + x];
}

// Stacks the sixteen 4 by 4 tiles in one column, 4 wide and 64 high, so the 256 mask bytes can be
// copied in one piece.
Texture2D* CreateDitherMask2D(const uint8_t masks[256])
{
    Texture2D* texture = CreateTexture2DObject();
    if (texture == nullptr)
        return nullptr;
    texture->SetHideFlags(kBuiltinHideFlags);
    // When Init fails the object is still returned, hidden but without name or pixels.
    if (!texture->Init(4, 64, kTexFormatAlpha8, 0, 1, -1))
        return texture;
    texture->SetName("NuvraDitherMask2D");
    texture->UnshareTextureData();
    if (SharedTextureData* data = texture->GetPixelData(); data != nullptr && data->GetBuffer() != nullptr)
        std::memcpy(data->GetBuffer(), masks, 256);
    texture->GetSettings().m_FilterMode = 0;
    texture->GetSettings().m_Aniso = 0;
    texture->ApplySettings();
    texture->ApplyWithMipmaps();
    return texture;
}
} // namespace

// Returns null only when the object itself can't be created. When Init fails the caller gets a
// hidden texture without name or pixels.
Texture2D* CreateBuiltinTexture2D(const char* name, int width, int height, int format, BuiltinTextureFill fill,
                                  void* user, int colorSpace, bool mipmaps)
{
    Texture2D* texture = CreateTexture2DObject();
    if (texture == nullptr)
        return nullptr;
    texture->SetHideFlags(kBuiltinHideFlags);
    if (!texture->Init(width, height, format, mipmaps ? uint32_t(Texture2D::kInitMipMaps) : 0u, 1, -1))
        return texture;
    texture->SetColorSpaceNoApply(colorSpace);
    if (name != nullptr)
        texture->SetName(name);
    texture->GetSettings().m_Aniso = 0;
    texture->UnshareTextureData();
    const int bpp = GetBytesPerPixel(format);
    SharedTextureData* data = texture->GetPixelData();
    // Without a pixel buffer, or for a format with no whole bytes per pixel, the fill is skipped
    // and the texture is still applied.
    if (data != nullptr && data->GetBuffer() != nullptr && bpp > 0)
    {
        uint8_t* pixel = data->GetBuffer();
        // The pointer runs straight on from row to row, so level 0 must be tightly packed. Fill
        // functions with state rely on this order.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x, pixel += bpp)
                fill(user, pixel, x, y, width, height);
    }
    if (mipmaps)
        texture->ApplyWithMipmaps();
    else
        texture->ApplyWithoutMipmaps();
    return texture;
}

Texture2D* CreateBuiltinTexture2D16(const char* name, int width, int height, int format, BuiltinTextureFill fill,
                                    void* user, int colorSpace, bool mipmaps)
{
    // The format alone sets the pixel size, so the same path serves; the fill function must write
    // two bytes per pixel.
    return CreateBuiltinTexture2D(name, width, height, format, fill, user, colorSpace, mipmaps);
}

bool AreBuiltinTexturesInitialized()
{
    return g_BuiltinTexturesInitialized;
}

void ResetBuiltinTexturesForTesting()
{
    for (int slot = 0; slot < kBuiltinSlotCount; ++slot)
    {
        const auto kind = static_cast<BuiltinTextureKind>(slot);
        if (Texture* texture = GetBuiltinTexture(kind); texture != nullptr)
            DestroySingleObject(texture);
        // Emptying the slot keeps it from pointing at the destroyed texture.
        SetBuiltinTexture(kind, nullptr);
    }
    // Run again after the slots are emptied, so the by-dimension defaults are refreshed from them.
    FillDefaultTexturesByDimension();
    g_BuiltinTexturesInitialized = false;
}

void InitializeBuiltinTextures()
{
    if (g_BuiltinTexturesInitialized)
        return;
    // Set before the work starts, so a call arriving during creation returns at once instead of
    // building the set twice.
    g_BuiltinTexturesInitialized = true;
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Without support for format 9 the lookup tables fall back to one byte per pixel, with coarser
    // steps.
    const bool sixteenBit = caps.supportsTextureFormat[9];
    const int lookupFormat = sixteenBit ? 9 : kTexFormatAlpha8;
    // Accepts null because texture creation can fail.
    auto clampTexture = [](Texture* texture) {
        if (texture == nullptr)
            return;
        texture->GetSettings().m_WrapMode = 1;
        texture->ApplySettings();
    };

    // Read lowest byte first, the normal map word gives 7F, 7F, FF, 7F: x and y in the middle, z
    // at full. The grey word holds 7F in each channel, the middle word 80.
    uint32_t normal = 0x7FFF7F7Fu, white = 0xFFFFFFFFu, black = 0, red = 0x000000FFu, grey = 0x7F7F7F7Fu,
             middle = 0x80808080u;
    SetBuiltinTexture(kBuiltinNormalMap,
                      CreateBuiltinTexture2D("NuvraNormalMap", 4, 4, kTexFormatRGBA32, FillWord, &normal, 0, false));
    SetBuiltinTexture(kBuiltinWhite,
                      CreateBuiltinTexture2D("NuvraWhite", 4, 4, kTexFormatRGBA32, FillWord, &white, 1, false));
    SetBuiltinTexture(kBuiltinBlack,
                      CreateBuiltinTexture2D("NuvraBlack", 4, 4, kTexFormatRGBA32, FillWord, &black, 1, false));
    // One generator serves all 256 pixels of the texture.
    BuiltinRandomRotation rotation;
    SetBuiltinTexture(kBuiltinRandomRotation, CreateBuiltinTexture2D("NuvraRandomRotation", 16, 16, kTexFormatRGBA32,
                                                                     FillRandomRotation, &rotation, 0, false));
    // The one texture here that is created with mipmaps requested.
    SetBuiltinTexture(kBuiltinRed, CreateBuiltinTexture2D("NuvraRed", 4, 4, kTexFormatRGBA32, FillWord, &red, 1, true));
    SetBuiltinTexture(kBuiltinGrey,
                      CreateBuiltinTexture2D("NuvraGrey", 4, 4, kTexFormatRGBA32, FillWord, &grey, 1, false));
    Texture2D* ramp = CreateBuiltinTexture2D("NuvraGrayscaleRamp", 256, 2, kTexFormatRGBA32, FillRamp, nullptr, 0, false);
    clampTexture(ramp);
    SetBuiltinTexture(kBuiltinGrayscaleRamp, ramp);
    Texture2D* halo = CreateBuiltinTexture2D("NuvraHalo", 64, 64, kTexFormatAlpha8, FillHalo, nullptr, 0, false);
    clampTexture(halo);
    SetBuiltinTexture(kBuiltinHalo, halo);
    // The user argument is a plain void pointer, which can't take the address of the const
    // sixteenBit, hence this copy.
    bool lookupSixteen = sixteenBit;
    Texture2D* attenuation = sixteenBit ? CreateBuiltinTexture2D16("NuvraAttenuation", 1024, 1, lookupFormat,
                                                                   FillAttenuation, &lookupSixteen, 0, false)
                                        : CreateBuiltinTexture2D("NuvraAttenuation", 1024, 1, lookupFormat,
                                                                 FillAttenuation, &lookupSixteen, 0, false);
    clampTexture(attenuation);
    SetBuiltinTexture(kBuiltinAttenuation, attenuation);
    SetBuiltinTexture(kBuiltinBlackCube,
                      CreateBuiltinCubemap("NuvraBlackCube", 1, kTexFormatRGBA32, FillWord, &black, 1));
    SetBuiltinTexture(kBuiltinDefault2D,
                      CreateBuiltinTexture2D("NuvraDefault2D", 16, 16, kTexFormatRGBA32, FillWord, &middle, 1, false));
    // Without 3D texture support this slot is not set, and neither is that of the 3D dither mask.
    if (caps.supports3DTextures)
        SetBuiltinTexture(kBuiltinDefault3D,
                          CreateBuiltinTexture3D("NuvraDefault3D", 1, 1, 1, kTexFormatRGBA32, FillWord, &middle, 1));
    SetBuiltinTexture(kBuiltinDefaultCube,
                      CreateBuiltinCubemap("NuvraDefaultCube", 1, kTexFormatRGBA32, FillWord, &middle, 1));

    // One set of masks feeds both the 2D and the 3D dither texture: 4 x 4 x 16 = 256 bytes.
    uint8_t masks[256];
    BuildBuiltinDitherMasks(masks);
    SetBuiltinTexture(kBuiltinDitherMask2D, CreateDitherMask2D(masks));
    if (caps.supports3DTextures)
    {
        Texture3D* dither = CreateBuiltinTexture3D("NuvraDitherMask3D", 4, 4, 16, kTexFormatAlpha8, FillDither3D,
                                                   masks, 0);
        // Settings are changed only on a texture that exists; a null is still stored in the slot.
        if (dither != nullptr)
        {
            dither->GetSettings().m_FilterMode = 0;
            dither->GetSettings().m_Aniso = 0;
            dither->ApplySettings();
        }
        SetBuiltinTexture(kBuiltinDitherMask3D, dither);
    }
    Texture2D* specular = sixteenBit ? CreateBuiltinTexture2D16("NuvraNHxRoughness", 256, 64, lookupFormat,
                                                                FillNHxRoughness, &lookupSixteen, 0, false)
                                     : CreateBuiltinTexture2D("NuvraNHxRoughness", 256, 64, lookupFormat,
                                                              FillNHxRoughness, &lookupSixteen, 0, false);
    clampTexture(specular);
    SetBuiltinTexture(kBuiltinNHxRoughness, specular);

    // Must follow the creation of the whole set, since both steps pass on what the slots hold by
    // then.
    FillDefaultTexturesByDimension();
    SetBuiltinTextureProperties();
}
} // namespace Nuvra
