/*
 * Computes the pixels of lookup and mask textures, builds cube maps and volumes from fill
 * callbacks, and keeps a slot table of created textures. The table holds instance ids rather than
 * pointers, so each lookup resolves the id again. Two calls copy texture ids out of the slots, one
 * into the per-dimension defaults and one into the device's shader values. Both take a snapshot,
 * so they belong after the slots are set and must be repeated when a slot changes.
 */
#include "engine/gfx/textures/BuiltinTextures.h"

#include "engine/core/Objects/Object.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/Cubemap.h"
#include "engine/gfx/textures/SharedTextureData.h"
#include "engine/gfx/textures/Texture3D.h"

#include <cmath>
#include <cstring>

namespace Nuvra
{
namespace
{
int32_t g_BuiltinTextureIDs[kBuiltinSlotCount] = {};
uint32_t g_DefaultTextureByDimension[6] = {};

// The cast is unchecked: T must be the type stored in that slot. An empty slot stays null.
template <class T>
T* BuiltinAs(BuiltinTextureKind slot)
{
    return static_cast<T*>(GetBuiltinTexture(slot));
}

uint32_t BuiltinID(BuiltinTextureKind slot)
{
    const Texture* texture = GetBuiltinTexture(slot);
    return texture != nullptr ? texture->GetTextureID() : 0;
}
} // namespace

uint8_t BuiltinUnitToByte(float value)
{
    if (value < 0.0f)
        value = 0.0f;
    if (value > 1.0f)
        return 255;
    return uint8_t(value * 255.0f + 0.5f);
}

void BuiltinRandomRotation::Next(uint8_t rgba[4])
{
    // t needs the old x and z needs the old w, so the state shifts down before w is replaced.
    // Reordering these lines changes the whole sequence.
    const uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    float unit;
    // These bits are the float nearest 1 / (2^23 - 1), so the low 23 bits of w map onto 0..1 and
    // the angle onto one full turn.
    const uint32_t unitBits = 0x34000001u;
    std::memcpy(&unit, &unitBits, 4);
    const float angle = float(w & 0x7FFFFFu) * unit * 6.2831855f;
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    // The channels hold the rotation matrix (c, -s, s, c) with -1..1 packed into 0..1. An angle of
    // 0 gives 255, 128, 128, 255.
    rgba[0] = BuiltinUnitToByte(0.5f + 0.5f * c);
    rgba[1] = BuiltinUnitToByte(0.5f - 0.5f * s);
    rgba[2] = BuiltinUnitToByte(0.5f + 0.5f * s);
    rgba[3] = rgba[0];
}

uint8_t BuiltinHaloValue(int x, int y, int width, int height)
{
    const int hw = width >> 1;
    const int hh = height >> 1;
    // The half-pixel offset samples pixel centres, which makes an even-sized image symmetric. In a
    // 4 x 4 image the columns sit at -0.75, -0.25, 0.25 and 0.75, so a corner has d = 1.125 and
    // gives 0, while a middle pixel has d = 0.125 and gives 223.
    const float u = (float(x - hw) + 0.5f) / float(hw);
    const float v = (float(y - hh) + 0.5f) / float(hh);
    const float d = u * u + v * v;
    if (d > 1.0f)
        return 0;
    return uint8_t((1.0f - d) * 255.0f + 0.5f);
}

float BuiltinAttenuationValue(int x)
{
    const float t = float(x) / 1024.0f;
    float threshold;
    const uint32_t thresholdBits = 0x3F23D70Bu;
    std::memcpy(&threshold, &thresholdBits, 4);
    if (t > 1.0f)
        return 0.0f;
    float a = 1.0f / (1.0f + 25.0f * t);
    // From t of about 0.64 a linear fade multiplies the curve, reaching 0 at t = 1. Pixel 512 (t =
    // 0.5) keeps 1 / 13.5, about 0.074; pixel 840 (t = 0.82) is roughly halved to 0.023.
    if (t >= threshold)
        a *= 1.0f + (t - threshold) / -0.35999995f;
    return a;
}

float BuiltinNHxRoughnessValue(int x, int y, int width, int height)
{
    const float b = std::pow(float(x) / float(width - 1), 0.25f);
    const float e = float(y) / (float(height) - 0.5f);
    // For rows inside the texture e stays below 1, so the logarithm's argument lies between 0.03
    // and 0.998. The result is therefore never 0 and the division below stays finite.
    float p = std::log2((1.0f - e) * 0.968f + 0.03f);
    p = (10.0f / p) * (10.0f / p) * 0.25f;
    float v = (p + 2.0f) / 6.2831855f * std::pow(b, p) / 445.72195f;
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    if (v <= 0.0f)
        v = 0.0f;
    else if (v <= 0.0031308f)
        v = 12.92f * v;
    else if (v < 1.0f)
        v = 1.055f * std::pow(v, 0.41666f) - 0.055f;
    else
        v = std::pow(v, 0.45454547f);
    // In the last column b is 1, so the power no longer darkens the top rows, where p is huge.
    // This fade brings row 0 down to 0.
    if (x >= width - 1 && e <= 0.05f)
        v *= e / 0.05f;
    return v;
}

// Tile i sets the entries ranked below i, and tile 15 - i is its exact complement. Ranks 0 to 7
// occur once each and the 9s are never below i, so tile 3 has 3 pixels set, tile 12 has 13, tile 0
// is empty and tile 15 full.
void BuildBuiltinDitherMasks(uint8_t out[256])
{
    static const int kTable[16] = {0, 9, 3, 9, 9, 4, 9, 7, 2, 9, 1, 9, 9, 6, 9, 5};
    for (int i = 0; i < 8; ++i)
    {
        for (int j = 0; j < 16; ++j)
        {
            out[16 * i + j] = kTable[j] < i ? 255 : 0;
            out[240 - 16 * i + j] = kTable[j] >= i ? 255 : 0;
        }
    }
}

Cubemap* CreateBuiltinCubemap(const char* name, int size, int format, BuiltinTextureFill fill, void* user,
                              int colorSpace)
{
    Cubemap* cube = CreateCubemapObject();
    if (cube == nullptr)
        return nullptr;
    cube->SetHideFlags(kBuiltinHideFlags);
    // The qualified call goes straight to the base and bypasses the checks in Cubemap::Init, so
    // the six images are requested here. On failure the caller still gets a non-null cube, hidden
    // but unnamed and unfilled.
    if (!cube->Texture2D::Init(size, size, format, 0, 6, -1))
        return cube;
    cube->SetColorSpaceNoApply(colorSpace);
    if (name != nullptr)
        cube->SetName(name);
    cube->UnshareTextureData();
    const int bpp = GetBytesPerPixel(format);
    SharedTextureData* data = cube->GetPixelData();
    if (data != nullptr && data->GetBuffer() != nullptr && bpp > 0)
    {
        for (int face = 0; face < 6; ++face)
        {
            uint8_t* pixel = data->GetImageData(face);
            // The callback is not told the face, so a rule without state of its own in `user`
            // paints six equal faces.
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x, pixel += bpp)
                    fill(user, pixel, x, y, size, size);
        }
    }
    cube->ApplyWithoutMipmaps();
    cube->GetSettings().m_WrapMode = 1;
    cube->ApplySettings();
    return cube;
}

Texture3D* CreateBuiltinTexture3D(const char* name, int width, int height, int depth, int format,
                                  BuiltinTextureFill fill, void* user, int colorSpace)
{
    Texture3D* volume = CreateTexture3DObject(kLoadModeCreatedAtRunTime);
    if (volume == nullptr)
        return nullptr;
    volume->SetHideFlags(kBuiltinHideFlags);
    if (!volume->InitTexture(width, height, depth, format, false))
        return volume;
    volume->SetColorSpaceNoApply(colorSpace);
    if (name != nullptr)
        volume->SetName(name);
    const int bpp = GetBytesPerPixel(format);
    uint8_t* voxel = volume->GetImageData();
    // The row passed on runs through the slices: with height 4, row 1 of slice 2 arrives as y = 9.
    // Without voxel storage nothing is filled.
    for (int z = 0; z < depth && voxel != nullptr; ++z)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x, voxel += bpp)
                fill(user, voxel, x, y + z * height, width, height);
    volume->UpdateImageData(false);
    return volume;
}

void SetBuiltinTexture(BuiltinTextureKind slot, Texture* texture)
{
    g_BuiltinTextureIDs[slot] = texture != nullptr ? texture->GetInstanceID() : 0;
}

Texture* GetBuiltinTexture(BuiltinTextureKind slot)
{
    if (slot < 0 || slot >= kBuiltinSlotCount || g_BuiltinTextureIDs[slot] == 0)
        return nullptr;
    return static_cast<Texture*>(Object::IDToPointer(g_BuiltinTextureIDs[slot]));
}

Texture2D* GetWhiteTexture()
{
    return BuiltinAs<Texture2D>(kBuiltinWhite);
}
Texture2D* GetBlackTexture()
{
    return BuiltinAs<Texture2D>(kBuiltinBlack);
}
Texture2D* GetAttenuationTexture()
{
    return BuiltinAs<Texture2D>(kBuiltinAttenuation);
}
Texture2D* GetHaloTexture()
{
    return BuiltinAs<Texture2D>(kBuiltinHalo);
}
Cubemap* GetBlackCubeTexture()
{
    return BuiltinAs<Cubemap>(kBuiltinBlackCube);
}
uint32_t GetBlackTextureID()
{
    return BuiltinID(kBuiltinBlack);
}
uint32_t GetBlackCubeTextureID()
{
    return BuiltinID(kBuiltinBlackCube);
}

uint32_t GetDefaultTextureIDForDimension(int dimension)
{
    return dimension >= 0 && dimension < 6 ? g_DefaultTextureByDimension[dimension] : 0;
}

void FillDefaultTexturesByDimension()
{
    // Entries 0 and 1 are not written and stay 0.
    g_DefaultTextureByDimension[2] = BuiltinID(kBuiltinDefault2D);
    g_DefaultTextureByDimension[3] = BuiltinID(kBuiltinDefault3D);
    g_DefaultTextureByDimension[4] = BuiltinID(kBuiltinDefaultCube);
    g_DefaultTextureByDimension[5] = BuiltinID(kBuiltinDefault2D);
}

void SetBuiltinTextureProperties()
{
    if (!IsGfxDeviceCreated())
        return;
    // The position in this table is the device's property index, so reordering it binds textures
    // to the wrong properties. Repeated kinds share one texture.
    static const BuiltinTextureKind kProperties[20] = {
        kBuiltinWhite,         kBuiltinBlack,         kBuiltinRed,           kBuiltinGrey,
        kBuiltinGrey,          kBuiltinGrayscaleRamp, kBuiltinGrayscaleRamp, kBuiltinNormalMap,
        kBuiltinBlackCube,     kBuiltinBlack,         kBuiltinBlack,         kBuiltinBlack,
        kBuiltinBlack,         kBuiltinBlack,         kBuiltinBlack,         kBuiltinDitherMask3D,
        kBuiltinDitherMask2D,  kBuiltinRandomRotation, kBuiltinNHxRoughness, kBuiltinBlackCube,
    };
    BuiltinShaderValues& values = GetGfxDevice().GetBuiltinValues();
    for (int index = 0; index < 20; ++index)
    {
        const Texture* texture = GetBuiltinTexture(kProperties[index]);
        values.textures[index].textureID = texture != nullptr ? int32_t(texture->GetTextureID()) : 0;
        values.textures[index].dimension = texture != nullptr ? texture->GetDimension() : 0;
        values.textures[index].scaleOffset[0] = 1.0f;
        values.textures[index].scaleOffset[1] = 1.0f;
        values.textures[index].scaleOffset[2] = 0.0f;
        values.textures[index].scaleOffset[3] = 0.0f;
    }
}
} // namespace Nuvra
