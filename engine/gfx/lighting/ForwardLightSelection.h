// Per-object light selection for the forward and vertex-lit render loops: from an object's
// candidate lights (indices into the camera's `ActiveLights`, sorted by decreasing score) it
// decides which light the object per pixel, which per vertex and which are folded into its
// spherical-harmonics ambient, and appends that choice as one block to the camera render's
// block buffer. `SetupForwardBaseLights` and `SetupVertexLitLights` put a block's lights into
// the global shader constants before the object's passes draw. Main thread only.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Geometry/AABB.h"
#include "engine/core/Math/SphericalHarmonicsL2.h"
#include "engine/gfx/camera/LightCandidate.h"

#include <cstddef>
#include <cstdint>

class BaseRenderer;
class GfxDevice;
struct ActiveLight;
struct ActiveLights;
struct Rectf;
struct RectInt;
struct ShaderKeywordSet;

// The built-in keyword a forward base pass has while vertex lights light its object.
constexpr int kKeywordVertexLightOn = 24;

// The bias of a render mode added to a light's score: 0 automatic, +1000 important, -1000 not
// important.
float LightRenderModeScoreBias(int32_t renderMode);

// The object a selection is made for.
struct ForwardLightsObject
{
    int32_t layer = 0;
    AABB bounds;
    // Some candidate of the object is an off-screen light record.
    bool hasOffscreenCandidates = false;
    // 0 off, 1 blend probes, 2 use a proxy volume.
    int32_t lightProbeUsage = 0;
    // 0xFFFE and 0xFFFF: none.
    uint16_t lightmapIndex = 0xFFFF;
    uint16_t dynamicLightmapIndex = 0xFFFF;
    // The renderer whose light probes are added to the harmonics when it uses them (null: none).
    BaseRenderer* renderer = nullptr;
};

struct ForwardLightsSettings
{
    // The shader has no forward base pass for this object.
    bool vertexLitOnly = false;
    // The pass has no per-light pass.
    bool noAdditionalPass = false;
    bool probeBlendingAllowed = false;
    bool probeProxyVolumesAllowed = false;
    int pixelLightLimit = 4;
    // The scene's ambient (null: zero).
    const SphericalHarmonicsL2* ambient = nullptr;
};

// One object's lights. Followed in the buffer by `pixelCount` + `vertexCount` references to
// `ActiveLight` records: the pixel lights, then the vertex lights.
struct alignas(8) ForwardLightsBlock
{
    SphericalHarmonicsL2 sh;
    const ActiveLight* mainLight;
    int32_t pixelCount;
    int32_t vertexCount;
    float lastPixelFade;
    float lastVertexFade;

    const ActiveLight* const* GetLights() const { return reinterpret_cast<const ActiveLight* const*>(this + 1); }
};

// The block at an offset returned by `ForwardLightsForObject`.
inline const ForwardLightsBlock& GetForwardLightsBlock(const DynamicArray<uint8_t>& buffer, size_t offset)
{
    return *reinterpret_cast<const ForwardLightsBlock*>(buffer.data() + offset);
}

// Appends the object's block and answers its offset in the buffer (a multiple of 8).
size_t ForwardLightsForObject(DynamicArray<uint8_t>& buffer, const LightCandidate* candidates, int candidateCount,
                              const ActiveLights& activeLights, const ForwardLightsObject& object,
                              const ForwardLightsSettings& settings);
// Adds one light to the spherical harmonics at a weight (directional: its direction; local:
// from the object's bounds centre, attenuated at the bounds' size).
void AddLightToSH(const ForwardLightsObject& object, const ActiveLight& light, SphericalHarmonicsL2& sh, float weight);
// The main light and up to four vertex lights into the shader constants.
void SetupForwardBaseLights(const ForwardLightsBlock& block);

// A count min(n, 8) and the references of the first candidates' records; answers the offset.
size_t AppendVertexLitLightList(DynamicArray<uint8_t>& buffer, const ActiveLights& activeLights, int count,
                                const LightCandidate* candidates);
// Up to eight vertex lights into the shader constants in view space; the light keywords of
// `keywords` follow the lights' types.
void SetupVertexLitLights(int count, const ActiveLight* const* lights, ShaderKeywordSet& keywords);

// The light's screen rectangle times the viewport size (plus the viewport origin unless relative),
// rounded to pixels, as the device's scissor rectangle.
void SetLightScissorRect(const Rectf& screenRect, const RectInt& viewport, bool relative, GfxDevice& device);
// The rectangle as the scissor when enabled, else no scissor test.
void SetScissorEnabled(bool enabled, const RectInt& rect, GfxDevice& device);
