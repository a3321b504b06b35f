/*
 * Turns a score-ordered candidate list into a block of bytes, then turns such blocks into shader
 * constants. `ForwardLightsForObject` walks the candidates once, filling the main light slot and
 * the pixel quota first and passing the rest to vertex slots or harmonics; it then softens the
 * cut-offs with fades worked out from neighbouring scores. `SetupForwardBaseLights` relies on the
 * order written there, pixel references before vertex references, and on the stored fades. The
 * vertex-lit path has its own list and setup functions, and both setups write the same
 * `nuvra_LightColor` constants, so the later call wins. Results are handed out as buffer offsets
 * because the buffer can move as it grows.
 */
#include "engine/gfx/lighting/ForwardLightSelection.h"

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Rectf.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/gfx/shaders/CameraUtils.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/camera/ActiveLights.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/ReflectionProbes.h"
#include "engine/gfx/lighting/LightShaderConstants.h"
#include "engine/gfx/shaders/ShaderKeywordSet.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Shared by the render mode bias and by `FadeApplies`, which reads a score gap this large as a
// change of render mode and not as a difference in brightness.
constexpr float kScoreBiasLimit = 1000.0f;
constexpr int kMaxForwardVertexLights = 4;
constexpr int kMaxVertexLitLights = 8;
constexpr int kKeywordSpot = 0;
constexpr int kKeywordPoint = 3;

// Rounds up to a multiple of 8: 13 becomes 20 and is masked to 16, while 16 becomes 23 and stays
// 16.
size_t AlignTo8(size_t n)
{
    return (n + 7) & ~size_t(7);
}

// The resize may move the storage, so pointers into the buffer do not survive a call, and `data`
// must not point into the buffer itself.
void AppendBytes(DynamicArray<uint8_t>& buffer, const void* data, size_t size)
{
    const size_t at = buffer.size();
    buffer.Resize(at + size);
    std::memcpy(buffer.data() + at, data, size);
}

// Tells where a light's score lies between its neighbours': scores 10, 6, 2 give 4 / 8.001, about
// 0.5, and 10, 3, 2 give about 0.125. A light about to swap places with the next one is thus near
// 0 and does not pop. The 0.001 avoids dividing by zero when the three scores are equal. The
// caller must have checked that both neighbours exist.
float BoundaryFade(const LightCandidate* c, int index)
{
    const float f = (c[index].score - c[index + 1].score) / (c[index - 1].score - c[index + 1].score + 0.001f);
    return std::min(std::max(f, 0.0f), 1.0f);
}

// Needs a neighbour on both sides, so the first and last candidates and an index of -1 get no
// fade. A gap of 1000 or more comes from the render mode bias and would make the ratio
// meaningless.
bool FadeApplies(const LightCandidate* c, int index, int count)
{
    return index > 0 && index < count - 1 && c[index - 1].score - c[index + 1].score < kScoreBiasLimit;
}

// A baked or a dynamic lightmap rules probes out, even when the usage mode and the settings allow
// them.
bool RendererUsesLightProbes(const ForwardLightsObject& object, const ForwardLightsSettings& settings)
{
    const bool mode = (object.lightProbeUsage == 1 && settings.probeBlendingAllowed) ||
                      (object.lightProbeUsage == 2 && settings.probeProxyVolumesAllowed);
    return mode && object.lightmapIndex >= 0xFFFE && object.dynamicLightmapIndex >= 0xFFFE;
}

Vector4f ToVector(const ColorRGBAf& c)
{
    return Vector4f(c.r, c.g, c.b, c.a);
}

// The tables are indexed by light slot. Raising `kMaxVertexLitLights` without adding names would
// leave null pointers at their ends.
const char* const kLightColorNames[kMaxVertexLitLights] = {"nuvra_LightColor0", "nuvra_LightColor1",
                                                            "nuvra_LightColor2", "nuvra_LightColor3",
                                                            "nuvra_LightColor4", "nuvra_LightColor5",
                                                            "nuvra_LightColor6", "nuvra_LightColor7"};
const char* const kLightPositionNames[kMaxVertexLitLights] = {
    "nuvra_LightPosition0", "nuvra_LightPosition1", "nuvra_LightPosition2", "nuvra_LightPosition3",
    "nuvra_LightPosition4", "nuvra_LightPosition5", "nuvra_LightPosition6", "nuvra_LightPosition7"};
const char* const kSpotDirectionNames[kMaxVertexLitLights] = {
    "nuvra_SpotDirection0", "nuvra_SpotDirection1", "nuvra_SpotDirection2", "nuvra_SpotDirection3",
    "nuvra_SpotDirection4", "nuvra_SpotDirection5", "nuvra_SpotDirection6", "nuvra_SpotDirection7"};
const char* const kLightAttenNames[kMaxVertexLitLights] = {"nuvra_LightAtten0", "nuvra_LightAtten1",
                                                            "nuvra_LightAtten2", "nuvra_LightAtten3",
                                                            "nuvra_LightAtten4", "nuvra_LightAtten5",
                                                            "nuvra_LightAtten6", "nuvra_LightAtten7"};
} // namespace

// Once added to a score, the bias places important lights ahead of automatic ones and unimportant
// ones behind, as long as the plain scores differ by less than 1000.
float LightRenderModeScoreBias(int32_t renderMode)
{
    if (renderMode == kLightRenderModeImportant)
        return kScoreBiasLimit;
    if (renderMode == kLightRenderModeNotImportant)
        return -kScoreBiasLimit;
    return 0.0f;
}

void AddLightToSH(const ForwardLightsObject& object, const ActiveLight& record, SphericalHarmonicsL2& sh, float weight)
{
    const Light& light = *record.light;
    if (record.type == kLightDirectional)
    {
        sh.AddDirectionalLight(-light.GetWorldForward(), light.GetFinalColor() * weight);
        return;
    }
    // A local light is treated as a directional one seen from the centre of the bounds. At the
    // centre itself there is no direction to normalise, so a zero vector is passed.
    const Vector3f toLight = light.GetWorldPosition() - object.bounds.m_Center;
    const float distance = Magnitude(toLight);
    const Vector3f direction = distance > 1e-5f ? toLight * (1.0f / distance) : Vector3f(0, 0, 0);
    const float d2 = SqrMagnitude(toLight);
    const float e2 = SqrMagnitude(object.bounds.m_Extent);
    const float range2 = light.GetRange() * light.GetRange();
    // The distance is not allowed below the size of the bounds, so a light inside a large object
    // does not flare: at squared distance 1 with squared extent 4, the attenuation is taken at 4.
    float attenuation = light.AttenuationForSquaredDistance(std::max(d2, e2));
    // A light smaller than the object can reach just part of it, so it is dimmed further: squared
    // range 1 against squared extent 4 leaves a quarter.
    if (e2 > range2)
        attenuation *= range2 / e2;
    sh.AddDirectionalLight(direction, light.GetFinalColor() * (attenuation * weight));
}

// Candidates must arrive in decreasing score, since the quota goes to whoever comes first and the
// fades compare neighbours. The header is kept in a local copy while references are appended, and
// is written over its placeholder at the end.
size_t ForwardLightsForObject(DynamicArray<uint8_t>& buffer, const LightCandidate* candidates, int candidateCount,
                              const ActiveLights& activeLights, const ForwardLightsObject& object,
                              const ForwardLightsSettings& settings)
{
    const bool usesProbes = RendererUsesLightProbes(object, settings);
    const bool lightmapped = object.lightmapIndex < 0xFFFE;

    DynamicArray<LightCandidate> filtered(kMemTempAlloc);
    const LightCandidate* c = candidates;
    int n = candidateCount;
    // From here on `c` and `n` stand for the filtered list, so indices and score neighbours refer
    // to lights that can really be chosen. `filtered` owns that storage and has to outlive the
    // last use of `c`. The vertex-lit path keeps off-screen lights.
    if (!settings.vertexLitOnly && object.hasOffscreenCandidates)
    {
        filtered.Reserve(size_t(candidateCount));
        for (int j = 0; j < candidateCount; ++j)
            if (!activeLights.lights[size_t(candidates[j].activeLightIndex)].offscreen)
                filtered.PushBack(candidates[j]);
        c = filtered.data();
        n = int(filtered.size());
    }

    // The block holds pointers and is read in place through a cast, so it must start on an 8-byte
    // boundary. Its own size is a multiple of 8, which keeps the references behind it aligned too.
    buffer.Resize(AlignTo8(buffer.size()));
    const size_t offset = buffer.size();
    ForwardLightsBlock block;
    block.mainLight = nullptr;
    block.pixelCount = 0;
    block.vertexCount = 0;
    block.lastPixelFade = 1.0f;
    block.lastVertexFade = 1.0f;
    block.sh.Clear();
    AppendBytes(buffer, &block, sizeof(block));
    auto record = [&](int j) -> const ActiveLight& { return activeLights.lights[size_t(c[j].activeLightIndex)]; };
    auto appendRef = [&](const ActiveLight* light) { AppendBytes(buffer, &light, sizeof(light)); };

    const ActiveLight* vertexLights[kMaxVertexLitLights];
    // Here the block is simply the first eight candidates: no main light, cleared harmonics and
    // both fades left at 1.
    if (settings.vertexLitOnly)
    {
        block.vertexCount = std::min(n, kMaxVertexLitLights);
        for (int j = 0; j < block.vertexCount; ++j)
            appendRef(&record(j));
        std::memcpy(buffer.data() + offset, &block, sizeof(block));
        return offset;
    }

    // Record 0 is the camera's main light. It is refused when its culling mask lacks the object's
    // layer bit or when it has a cookie; layer 5 tests bit 32.
    const bool mainLightUsable = activeLights.hasMainLight && !activeLights.lights.empty() &&
                                 (activeLights.lights[0].cullingMask & (1u << (uint32_t(object.layer) & 31u))) != 0 &&
                                 !activeLights.lights[0].hasCookie;
    // Ambient and probes exclude each other: a probe-lit object starts from zero harmonics and
    // gets its probe added at the end.
    const bool useAmbient = !usesProbes && settings.ambient != nullptr;
    if (mainLightUsable && !(usesProbes && activeLights.lights[0].lightmapStatus == kLightmapStatusMixed))
        block.mainLight = &activeLights.lights[0];
    if (useAmbient)
        block.sh = *settings.ambient;

    int boundary = -1;
    for (int j = 0; j < n; ++j)
    {
        const ActiveLight& r = record(j);
        const int m = r.renderMode;
        const bool realtimeOnLightmapped = lightmapped && r.lightmapStatus == kLightmapStatusRealtime;
        if (c[j].activeLightIndex == 0 && block.mainLight != nullptr && !realtimeOnLightmapped)
            continue;
        // With the main slot still empty, the first suitable directional candidate takes it and
        // does not use up the pixel quota.
        if (block.mainLight == nullptr && m != kLightRenderModeNotImportant && r.type == kLightDirectional &&
            !r.hasCookie && !realtimeOnLightmapped)
        {
            block.mainLight = &r;
            continue;
        }
        // Important lights ignore the limit, though they still count towards it. With a limit of 4
        // and four lights taken, an important fifth is drawn per pixel while an automatic fifth
        // falls through.
        const bool wantsPixel = m == kLightRenderModeImportant ||
                                (m != kLightRenderModeNotImportant && block.pixelCount < settings.pixelLightLimit);
        if (wantsPixel && !settings.noAdditionalPass)
        {
            appendRef(&r);
            ++block.pixelCount;
            // Remembers the automatic light that took the last free slot, as this is the one that
            // would pop when the order changes. If an important light fills the slot, there is no
            // boundary and no fade.
            if (block.pixelCount == settings.pixelLightLimit && m != kLightRenderModeImportant)
                boundary = j;
            continue;
        }
        // Lights that miss the per-pixel set are dropped for a lightmapped object, which gets
        // neither vertex lights nor light harmonics.
        if (lightmapped)
            continue;
        // The four vertex slots carry positions, so directional lights go to the harmonics, as do
        // local lights that arrive once the slots are full.
        if (r.type == kLightDirectional || block.vertexCount >= kMaxForwardVertexLights)
            AddLightToSH(object, r, block.sh, 1.0f);
        else
            vertexLights[block.vertexCount++] = &r;
    }

    // Taken before the boundary light is inserted below, because that light is already counted in
    // `pixelCount`.
    const int vertexCountBefore = block.vertexCount;
    bool capped = false;
    if (FadeApplies(c, boundary, n))
    {
        // The boundary light is split in two: a fade of 0.25 is recorded for its pixel share, and
        // the remaining 0.75 comes back through the harmonics or a vertex slot, so the total stays
        // steady while it changes class.
        const float f = BoundaryFade(c, boundary);
        block.lastPixelFade = f;
        if (!lightmapped)
        {
            const ActiveLight& r = record(boundary);
            if (r.type == kLightDirectional)
                AddLightToSH(object, r, block.sh, 1.0f - f);
            else
            {
                // A local boundary light goes into slot 0, where `SetupForwardBaseLights` applies
                // the remaining share. With four slots in use, three are kept and the weakest
                // drops out. The shift runs from the back so that no entry is overwritten before
                // it is copied.
                capped = block.vertexCount >= kMaxForwardVertexLights;
                const int kept = capped ? kMaxForwardVertexLights - 1 : block.vertexCount;
                for (int k = kept; k > 0; --k)
                    vertexLights[k] = vertexLights[k - 1];
                vertexLights[0] = &r;
                block.vertexCount = kept + 1;
            }
        }
    }
    if (block.vertexCount > 0)
    {
        const int k = block.pixelCount + vertexCountBefore - 1 - (capped ? 1 : 0);
        if (FadeApplies(c, k, n))
            block.lastVertexFade = BoundaryFade(c, k);
    }
    // Vertex references wait until now because readers find them at `GetLights() + pixelCount`,
    // behind the last pixel reference.
    for (int k = 0; k < block.vertexCount; ++k)
        appendRef(vertexLights[k]);
    if (usesProbes && object.renderer != nullptr)
    {
        SphericalHarmonicsL2 probe;
        if (GetRendererLightProbeSH(*object.renderer, object.bounds, probe))
            block.sh.Add(probe);
    }
    // Replaces the placeholder with the final counts and fades. The address is taken afresh since
    // the appends may have moved the storage.
    std::memcpy(buffer.data() + offset, &block, sizeof(block));
    return offset;
}

void SetupForwardBaseLights(const ForwardLightsBlock& block)
{
    const ActiveLight* const* refs = block.GetLights() + block.pixelCount;
    const int count = std::min(block.vertexCount, kMaxForwardVertexLights);
    // Unused slots stay black with an attenuation of 1, so a shader that reads four lights gets
    // nothing from them.
    float posX[4] = {0, 0, 0, 0}, posY[4] = {0, 0, 0, 0}, posZ[4] = {0, 0, 0, 0}, atten[4] = {1, 1, 1, 1};
    ColorRGBAf colors[4] = {ColorRGBAf(0, 0, 0, 0), ColorRGBAf(0, 0, 0, 0), ColorRGBAf(0, 0, 0, 0),
                            ColorRGBAf(0, 0, 0, 0)};
    for (int j = 0; j < count; ++j)
    {
        const Light& light = *refs[j]->light;
        float scale = 1.0f;
        // Slot 0 takes the share its pixel pass gives up. This test comes first, so a lone light
        // that is both first and last uses that share and not the vertex fade.
        if (j == 0 && block.lastPixelFade != 1.0f)
            scale = 1.0f - block.lastPixelFade;
        else if (j == count - 1)
            scale = block.lastVertexFade;
        colors[j] = light.GetFinalColor() * scale;
        const Vector3f& p = light.GetWorldPosition();
        posX[j] = p.x;
        posY[j] = p.y;
        posZ[j] = p.z;
        // Scaled so that squared distance times this value is 25 at the light's range: range 10
        // gives 0.25 and range 5 gives 1.
        atten[j] = 25.0f / (light.GetRange() * light.GetRange());
    }
    if (count > 0)
    {
        for (int j = 0; j < 4; ++j)
            SetBuiltinVectorValue(kLightColorNames[j], ToVector(colors[j]));
        SetBuiltinVectorValue("nuvra_4LightPosX0", Vector4f(posX[0], posX[1], posX[2], posX[3]));
        SetBuiltinVectorValue("nuvra_4LightPosY0", Vector4f(posY[0], posY[1], posY[2], posY[3]));
        SetBuiltinVectorValue("nuvra_4LightPosZ0", Vector4f(posZ[0], posZ[1], posZ[2], posZ[3]));
        SetBuiltinVectorValue("nuvra_4LightAtten0", Vector4f(atten[0], atten[1], atten[2], atten[3]));
    }
    // With no vertex lights the constants above keep their old values, so the keyword has to go
    // off to stop them being used.
    SetGlobalKeyword(kKeywordVertexLightOn, count > 0);

    // A black colour cancels the main light; position, matrix and keyword are left as they were.
    if (block.mainLight == nullptr)
    {
        SetBuiltinVectorValue("_LightColor0", Vector4f(0, 0, 0, 0));
        return;
    }
    const Light& main = *block.mainLight->light;
    SetBuiltinVectorValue("_WorldSpaceLightPos0", Vector4f(-main.GetWorldForward(), 0.0f));
    Matrix4x4f lightMatrix;
    if (main.ComputeLightMatrix(main.GetWorldToLocalMatrix(), lightMatrix))
        SetBuiltinMatrixValue("_LightMatrix0", lightMatrix);
    main.SetLightKeyword();
    main.ApplyColorAndTexture(1.0f);
}

size_t AppendVertexLitLightList(DynamicArray<uint8_t>& buffer, const ActiveLights& activeLights, int count,
                                const LightCandidate* candidates)
{
    buffer.Resize(AlignTo8(buffer.size()));
    const size_t offset = buffer.size();
    // The count is stored as 64 bits so that the references after it stay 8-byte aligned. Eleven
    // candidates store 8.
    const int64_t kept = std::min(count, kMaxVertexLitLights);
    AppendBytes(buffer, &kept, sizeof(kept));
    for (int j = 0; j < kept; ++j)
    {
        const ActiveLight* light = &activeLights.lights[size_t(candidates[j].activeLightIndex)];
        AppendBytes(buffer, &light, sizeof(light));
    }
    return offset;
}

void SetupVertexLitLights(int count, const ActiveLight* const* lights, ShaderKeywordSet& keywords)
{
    const int kept = std::min(std::max(count, 0), kMaxVertexLitLights);
    Matrix4x4f view;
    view.SetIdentity();
    // Positions and directions below are moved into view space with the device's current view
    // matrix, so that matrix must be set before this call. Without a device, world space is used.
    if (IsGfxDeviceCreated())
        std::memcpy(view.GetPtr(), GetGfxDevice().GetBuiltinValues().matrices[kBuiltinMatrixView], sizeof(float) * 16);
    bool anySpot = false;
    bool anyLocal = false;
    for (int i = 0; i < kept; ++i)
    {
        const ActiveLight& record = *lights[i];
        Light& light = *record.light;
        VertexLightData& data = light.GetVertexLightData();
        // The derived data is cached on the light and rebuilt just when marked dirty, so a light
        // shared by many objects is worked out once.
        if (data.dirty)
        {
            light.UpdateVertexLightData();
            data.dirty = false;
        }
        ColorRGBAf color = data.color * record.fade;
        color.a = 1.0f;
        SetBuiltinVectorValue(kLightColorNames[i], ToVector(color));
        const Vector3f position(data.position.x, data.position.y, data.position.z);
        // The fourth component tells the two kinds apart: 0 for a direction, which ignores the
        // view's translation, and 1 for a point.
        if (data.builtForType == kLightDirectional)
            SetBuiltinVectorValue(kLightPositionNames[i], Vector4f(-view.MultiplyVector3(position), 0.0f));
        else
            SetBuiltinVectorValue(kLightPositionNames[i], Vector4f(view.MultiplyPoint3(position), 1.0f));
        const float range2 = data.range * data.range;
        if (data.spotAngle > 0.0f)
        {
            const Vector3f spot(data.spotDirection.x, data.spotDirection.y, data.spotDirection.z);
            SetBuiltinVectorValue(kSpotDirectionNames[i], Vector4f(-view.MultiplyVector3(spot), 0.0f));
            const float a = data.spotAngle * 3.14159265358979f / 180.0f;
            // Cosines of half and a quarter of the full angle bound the soft edge, and `inv`
            // scales it to 0..1. For 60 degrees they are 0.866 and 0.966, so `inv` is about 10.
            // The guard covers angles so small that both cosines round to the same value.
            const float c2 = std::cos(a * 0.5f);
            const float c4 = std::cos(a * 0.25f);
            const float inv = c4 != c2 ? 1.0f / (c4 - c2) : 1.0f;
            SetBuiltinVectorValue(kLightAttenNames[i], Vector4f(c2, inv, data.attenuation, range2));
            anySpot = true;
        }
        else
        {
            SetBuiltinVectorValue(kSpotDirectionNames[i], Vector4f(0, 0, 1, 0));
            // No cosine is below -1, so this cone takes in every direction.
            SetBuiltinVectorValue(kLightAttenNames[i], Vector4f(-1, 1, data.attenuation, range2));
        }
        if (data.builtForType != kLightDirectional)
            anyLocal = true;
    }
    // Clears slots that an earlier object may have filled; black is enough to silence them.
    for (int i = kept; i < kMaxVertexLitLights; ++i)
    {
        SetBuiltinVectorValue(kLightPositionNames[i], Vector4f(0, 0, 1, 0));
        SetBuiltinVectorValue(kLightColorNames[i], Vector4f(0, 0, 0, 0));
    }
    SetBuiltinVectorValue("nuvra_VertexLightParams", Vector4f(float(kept), 0, 1, 0));
    // Old light keywords go off first, since at most one is enabled here. One spot light selects
    // the spot variant for the whole set, and directional lights alone select neither.
    for (int k = 0; k <= kKeywordPoint + 1; ++k)
        keywords.Disable(k);
    if (anySpot)
        keywords.Enable(kKeywordSpot);
    else if (anyLocal)
        keywords.Enable(kKeywordPoint);
}

void SetLightScissorRect(const Rectf& screenRect, const RectInt& viewport, bool relative, GfxDevice& device)
{
    // In an 800 by 600 viewport at (100, 50), the rectangle (0.25, 0.5, 0.5, 0.5) becomes (200,
    // 300, 400, 300), and its origin moves to (300, 350) when not relative.
    Rectf rect(screenRect.x * float(viewport.width), screenRect.y * float(viewport.height),
               screenRect.width * float(viewport.width), screenRect.height * float(viewport.height));
    if (!relative)
    {
        rect.x += float(viewport.x);
        rect.y += float(viewport.y);
    }
    device.SetScissorRect(RectfToPixelRect(rect));
}

void SetScissorEnabled(bool enabled, const RectInt& rect, GfxDevice& device)
{
    if (enabled)
        device.SetScissorRect(rect);
    else
        device.DisableScissor();
}
