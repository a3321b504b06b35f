// Cube textures drawn on the GPU: filtering of cube render textures for reflection probes (a blur
// building a glossy mip chain, a copy and a blend of two cubemaps), drawn as full-face quads with
// "Hidden/CubeBlur", "Hidden/CubeCopy" and "Hidden/CubeBlend"; rendering a camera into the six
// faces is `Camera::RenderToCubemap`. The filter materials are made on first use (hide flags 61)
// and kept until `CleanupCubemapFilterMaterials`. Main thread only.
#pragma once

#include "engine/gfx/materials/PropertyBlock.h"

#include <cstdint>

class ChannelMap;
class GfxDevice;

namespace Nuvra
{
class Material;
class RenderTexture;
class Texture;

// What one face quad is drawn with: the pass already set up, its channels and per-draw values.
struct CubeFilterDrawState
{
    Material* material = nullptr;
    int pass = 0;
    const ChannelMap* channels = nullptr;
    PropertyBlock properties;
};

// The depth of the first face quad: 1 - 2^-16.
constexpr float kCubeFaceFirstDepth = 0.9999847f;

// Activates the face of the mip of the target, clears it when the device needs full clears, loads
// the unit-square orthographic matrix (depth -1 to 100) and draws the face quad at depth z: corner
// directions of the face as texture coordinates.
void RenderCubeFace(GfxDevice& device, CubeFilterDrawState& state, RenderTexture* target, int mip, int face, float z);

// "_TexA" = a, "_TexB" = b, "_value" = blend in [0, 1]; every mip of every face of the target.
// False when the shader is missing.
bool CubemapBlend(Texture* textureA, Texture* textureB, RenderTexture* target, float blend);

// Blurs down the mip chain of ping-pong partners of one size (levels compared unsigned: lastMip -1
// has no limit) and, with `buildGlossChain`, builds the gloss chain into the source. -1 for a
// missing texture or shader; else 1 when face 5 was included and the chain reached its last level.
int32_t CubemapBlur(RenderTexture* source, RenderTexture* destination, uint32_t skipCopy, uint32_t faceMask,
                    uint32_t firstMip, uint32_t lastMip, bool buildGlossChain);

// Destroys the filter materials made so far; the next filter makes them again.
void CleanupCubemapFilterMaterials();
} // namespace Nuvra
