// The engine's built-in textures: constant colours for unassigned texture properties, the flat
// normal map, lookup textures (attenuation, halo, specular), the random-rotation texture and
// the dither masks. This file holds their contents (the fill rules, pure functions), the
// instance ids of the created textures with their accessors, the default texture id per
// dimension, the cube and volume builders and the hand-over to the device's built-in texture
// values. Creation in its fixed order is `InitializeBuiltinTextures` (engine/ui/imgui, beside
// the 2D builder). Every texture is hidden (hide flags 61) and lives for the whole run.
// Main thread only.
#pragma once

#include <cstdint>

namespace Nuvra
{
class Cubemap;
class Texture;
class Texture2D;
class Texture3D;

constexpr uint32_t kBuiltinHideFlags = 61;

// A fill rule writes the pixel at `pixel` (bytes of the texture's format) for (x, y).
using BuiltinTextureFill = void (*)(void* user, uint8_t* pixel, int x, int y, int width, int height);

// ---- Contents ----
// xorshift-128 from (0, 1, 0x6C078966, 0x714ACB3F); one step per pixel in fill order.
struct BuiltinRandomRotation
{
    uint32_t x = 0, y = 1, z = 0x6C078966u, w = 0x714ACB3Fu;
    // The next pixel's R, G, B, A.
    void Next(uint8_t rgba[4]);
};
uint8_t BuiltinHaloValue(int x, int y, int width, int height);
// The attenuation a of pixel x of 1024 (single precision).
float BuiltinAttenuationValue(int x);
// The encoded specular lookup value v of (x, y) in a width x height texture.
float BuiltinNHxRoughnessValue(int x, int y, int width, int height);
// The 256 bytes of the 16 dither tiles of 4 x 4.
void BuildBuiltinDitherMasks(uint8_t out[256]);
// A 0..1 value as a byte: clamped below at 0, 255 above 1, else trunc(v * 255 + 0.5).
uint8_t BuiltinUnitToByte(float value);

// ---- Builders ----
// Cube map of six faces of size x size, every texel through `fill`, uploaded, clamp.
Cubemap* CreateBuiltinCubemap(const char* name, int size, int format, BuiltinTextureFill fill, void* user,
                              int colorSpace);
// Volume texture, every voxel slice by slice, row by row through `fill` (y is the row of the
// slice), uploaded without rebuilding mips.
Texture3D* CreateBuiltinTexture3D(const char* name, int width, int height, int depth, int format,
                                  BuiltinTextureFill fill, void* user, int colorSpace);

// ---- State ----
enum BuiltinTextureKind
{
    kBuiltinNormalMap,
    kBuiltinWhite,
    kBuiltinBlack,
    kBuiltinRandomRotation,
    kBuiltinRed,
    kBuiltinGrey,
    kBuiltinGrayscaleRamp,
    kBuiltinHalo,
    kBuiltinAttenuation,
    kBuiltinBlackCube,
    kBuiltinDefault2D,
    kBuiltinDefault3D,
    kBuiltinDefaultCube,
    kBuiltinDitherMask2D,
    kBuiltinDitherMask3D,
    kBuiltinNHxRoughness,
    kBuiltinSlotCount
};
void SetBuiltinTexture(BuiltinTextureKind slot, Texture* texture);
// Null when absent (not created, or destroyed).
Texture* GetBuiltinTexture(BuiltinTextureKind slot);
Texture2D* GetWhiteTexture();
Texture2D* GetBlackTexture();
Texture2D* GetAttenuationTexture();
Texture2D* GetHaloTexture();
Cubemap* GetBlackCubeTexture();
uint32_t GetBlackTextureID();
uint32_t GetBlackCubeTextureID();
// The default texture id of a dimension code 0..5 (0 outside or unset).
uint32_t GetDefaultTextureIDForDimension(int dimension);
// Entry 2 and 5 "NuvraDefault2D", 3 "NuvraDefault3D", 4 "NuvraDefaultCube".
void FillDefaultTexturesByDimension();
// The device's built-in texture values 0..19 ("white" ... "nuvra_SpecCube0").
void SetBuiltinTextureProperties();
} // namespace Nuvra
