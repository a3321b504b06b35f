// The receiving side of real-time shadows: whether shadows (and soft shadows) are available, the
// shadow keywords receivers draw with, the built-in parameters of cascades and shadow fading, and
// the collection of a directional light's shadow map into a "Screenspace ShadowMap" texture that
// receivers sample in screen space. The render loops call these around `RenderShadowMap`. Main
// thread only.
#pragma once

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Math/Vector4f.h"

#include <cstdint>

struct ActiveLight;
struct ShaderKeywordSet;
namespace Nuvra
{
class Camera;
class RenderTexture;
} // namespace Nuvra

// Bits of the built-in keyword list.
enum ShadowKeyword : int
{
    kKeywordShadowsOff = 5,
    kKeywordShadowsDepth = 6,
    kKeywordShadowsScreen = 7,
    kKeywordShadowsCube = 8,
    kKeywordShadowsSoft = 9,
    kKeywordShadowsSplitSpheres = 10,
    kKeywordShadowsNative = 11,
    kKeywordShadowsSingleCascade = 12,
};

// Render textures, cube render textures, non-power-of-two render textures and shadow-map
// sampling.
bool AreShadowsSupported();
// Supported and the quality level has shadows (and, with `requireDistance`, a shadow distance).
bool AreShadowsEnabled(bool requireDistance);
bool AreSoftShadowsEnabled();

void SetShadowKeywords(ShaderKeywordSet& keywords, int lightType, int shadowType, bool screenSpace,
                       bool softAllowed);
void SetNoShadowKeywords(ShaderKeywordSet& keywords);

// The cascade matrices 1 to 3, split distances and spheres, the cascade scales and
// "SHADOWS_SINGLE_CASCADE".
void SetCascadeShaderParams(const Matrix4x4f matrices[4], int cascadeCount, const float splitDistances[5],
                            const Vector4f splitSpheres[4], ShaderKeywordSet& keywords);

// Centre (x, y, z) and type (w: 1 with the stable-fit sphere, else 0) of shadow fading, with the
// shadow and fade distances.
void CalculateShadowFadeCenter(const Nuvra::Camera& camera, Vector4f& outCentreAndType, float& outShadowDistance,
                               float& outFadeDistance);
// (1 - strength, far / d, 1 / (0.2 d), -s / (0.2 d)) with s = f - 0.2 d; (1 - strength, +inf, 0, 1)
// for a fade distance of 0 or below.
Vector4f CalculateShadowFadeParams(const Nuvra::Camera& camera, float strength, float shadowDistance,
                                   float fadeDistance);

// Collects the directional light's map into a temporary of the camera's size and returns it (null,
// the map untouched, when the collection shader or a texture is missing). The map then goes back
// to the pool unless `keepShadowMap` (a stereo camera keeps it for its next eye, a cached map is
// the cache's); the receivers' keywords are set for screen-space sampling.
Nuvra::RenderTexture* CollectShadowsScreenSpace(Nuvra::Camera& camera, const ActiveLight& light,
                                                Nuvra::RenderTexture* shadowMap, int shadowType,
                                                ShaderKeywordSet& keywords, bool keepShadowMap);
