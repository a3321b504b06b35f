/*
 * Loads per-object shader inputs into the built-in value tables, and for probes also into the
 * caller's batch property block. The probe setters flush the pending batch first and then send
 * each value through SetVector or SetCube, which write both places. SetupLightmaps takes no batch
 * context: it picks one keyword from each of three groups and binds the matching textures. The
 * remaining functions pass the world matrix to the device and answer questions about quality
 * levels and replacement shaders. Static ID caches are shared between calls without locking.
 */
#include "engine/gfx/lighting/PerObjectLightingConstants.h"

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/lighting/LightShaderConstants.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/shaders/BuiltinShaderValues.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/shaders/ShaderKeywordSet.h"
#include "engine/gfx/shaders/TextureSlot.h"

namespace
{
// Three groups of exclusive keywords. The values must stay contiguous, because SetupLightmaps
// clears them all by looping from the first to the last.
enum LightmapKeyword
{
    kKeywordLightmapOff = 13,
    kKeywordLightmapOn = 14,
    kKeywordDirLightmapOff = 15,
    kKeywordDirLightmapCombined = 16,
    kKeywordDirLightmapSeparate = 17,
    kKeywordDynamicLightmapOff = 18,
    kKeywordDynamicLightmapOn = 19,
};
// Baked indices of 0xFFFE and 0xFFFF both mean no lightmap, whereas for realtime indices only
// 0xFFFF does.
constexpr uint16_t kNoLightmap = 0xFFFE;
constexpr uint16_t kNoRealtimeLightmap = 0xFFFF;
// Zero texture IDs used when an index lies beyond the table.
const uint32_t kNoBakedEntry[2] = {0, 0};
const uint32_t kNoRealtimeEntry[3] = {0, 0, 0};

// Cache slots start at -1, which has to fail this test so that the first call looks the name up.
bool IsBuiltinVectorID(int32_t id)
{
    return (static_cast<uint32_t>(id) & ShaderPropertyName::kTagMask) == ShaderPropertyName::kBuiltinVectorTag;
}

// Sets the built-in value and adds the property. The name's ID is kept in `cachedID` once it is a
// built-in vector's (whose ID is its table index for the life of the process); any other ID is
// looked up again at each call, as is the built-in value by name.
void SetVector(const LightingBatchContext& context, const char* name, int32_t& cachedID, const Vector4f& value)
{
    int32_t id = cachedID;
    if (!IsBuiltinVectorID(id))
    {
        id = ShaderPropertyName::NameToID(name);
        if (IsBuiltinVectorID(id))
            cachedID = id;
    }
    if (IsBuiltinVectorID(id))
        SetBuiltinVectorValueByID(id, value);
    else
        SetBuiltinVectorValue(name, value);
    // The block receives the value under either kind of ID; without a block only the built-in
    // value changes.
    if (context.properties != nullptr)
    {
        const float v[4] = {value.x, value.y, value.z, value.w};
        context.properties->AddVector(id, v);
    }
}

// Counterpart of SetVector for cube maps; it caches no ID and looks the name up whenever there is
// a block.
void SetCube(const LightingBatchContext& context, const char* name, uint32_t textureID)
{
    SetBuiltinTextureValue(name, textureID, Marliq::kTexDimCube);
    if (context.properties != nullptr)
        context.properties->AddTexture(ShaderPropertyName::NameToID(name), Marliq::kTexDimCube, int32_t(textureID));
}

struct ProbeNames
{
    const char* cube;
    const char* hdr;
    const char* boxMin;
    const char* boxMax;
    const char* position;
};
// Indexed in step with the probes of a ReflectionProbePair.
const ProbeNames kProbeNames[2] = {
    {"nuvra_SpecCube0", "nuvra_SpecCube0_HDR", "nuvra_SpecCube0_BoxMin", "nuvra_SpecCube0_BoxMax",
     "nuvra_SpecCube0_ProbePosition"},
    {"nuvra_SpecCube1", "nuvra_SpecCube1_HDR", "nuvra_SpecCube1_BoxMin", "nuvra_SpecCube1_BoxMax",
     "nuvra_SpecCube1_ProbePosition"},
};
} // namespace

void SetReflectionProbeConstants(const LightingBatchContext& context, const ReflectionProbePair& pair)
{
    // Must come before any value changes, or objects already batched would be drawn with the new
    // probes.
    context.Flush();
    // One row per probe; the columns are HDR decode, box minimum, box maximum and position.
    static int32_t s_IDs[2][4] = {{-1, -1, -1, -1}, {-1, -1, -1, -1}};
    for (int i = 0; i < 2; ++i)
    {
        const ReflectionProbeData& probe = pair.probes[i];
        const float* c = probe.boxCenter;
        const float* e = probe.boxExtents;
        SetCube(context, kProbeNames[i].cube, probe.cubemapTextureID);
        SetVector(context, kProbeNames[i].hdr, s_IDs[i][0], probe.hdrDecodeValues);
        // The box is turned from centre and extents into corners: centre 2 and extent 5 give -3
        // and 7. The w of the first probe's minimum carries the blend factor; the second probe's
        // is fixed at 1.
        SetVector(context, kProbeNames[i].boxMin, s_IDs[i][1],
                  Vector4f(c[0] - e[0], c[1] - e[1], c[2] - e[2], i == 0 ? pair.blendFactor : 1.0f));
        SetVector(context, kProbeNames[i].boxMax, s_IDs[i][2], Vector4f(c[0] + e[0], c[1] + e[1], c[2] + e[2], 1.0f));
        SetVector(context, kProbeNames[i].position, s_IDs[i][3], probe.probePosition);
    }
}

void ResetReflectionProbeConstants(ReflectionProbePair& probes, const LightingBatchContext& context)
{
    // Clearing the caller's pair as well keeps it in agreement with what the shaders now see.
    probes = ReflectionProbePair();
    SetReflectionProbeConstants(context, probes);
}

void SetLightProbeConstants(const LightingBatchContext& context, const float coefficients[27])
{
    context.Flush();
    static const char* const kNamesA[3] = {"nuvra_SHAr", "nuvra_SHAg", "nuvra_SHAb"};
    static const char* const kNamesB[3] = {"nuvra_SHBr", "nuvra_SHBg", "nuvra_SHBb"};
    static int32_t s_IDsA[3] = {-1, -1, -1};
    static int32_t s_IDsB[3] = {-1, -1, -1};
    static int32_t s_IDC = -1;
    for (int ch = 0; ch < 3; ++ch)
    {
        // Each channel owns nine consecutive values, so green starts at 9 and blue at 18.
        const float* k = coefficients + 9 * ch;
        // The linear terms go into xyz and the constant into w. The 3z²-1 term is split: its -1
        // part is taken off the constant here and its 3z² part goes into the second vector. With
        // k[0] = 1 and k[6] = 0.2, w is 0.8 and the later z is 0.6.
        SetVector(context, kNamesA[ch], s_IDsA[ch], Vector4f(k[3], k[1], k[2], k[0] - k[6]));
    }
    for (int ch = 0; ch < 3; ++ch)
    {
        const float* k = coefficients + 9 * ch;
        SetVector(context, kNamesB[ch], s_IDsB[ch], Vector4f(k[4], k[5], 3.0f * k[6], k[7]));
    }
    // The ninth coefficient of each channel, gathered into one vector.
    SetVector(context, "nuvra_SHC", s_IDC, Vector4f(coefficients[8], coefficients[17], coefficients[26], 1.0f));
}

void ResetLightProbeConstants(float coefficients[27], const LightingBatchContext& context)
{
    for (int i = 0; i < 27; ++i)
        coefficients[i] = 0.0f;
    SetLightProbeConstants(context, coefficients);
}

void SetupLightmaps(const LightmapTextures& lightmaps, uint16_t bakedIndex, uint16_t realtimeIndex,
                    ShaderKeywordSet& keywords)
{
    // Clears whatever the previous object left, so that exactly one keyword per group is on at the
    // end.
    for (int k = kKeywordLightmapOff; k <= kKeywordDynamicLightmapOn; ++k)
        keywords.Disable(k);
    int directional = kKeywordDirLightmapOff;
    // A directional keyword needs at least one lightmap, baked or realtime, and a lightmaps mode
    // other than 2.
    if ((bakedIndex <= 0xFFFD || realtimeIndex != kNoRealtimeLightmap) && lightmaps.lightmapsMode != 2)
    {
        if (lightmaps.directionalityMode == 2)
            directional = kKeywordDirLightmapSeparate;
        else if (lightmaps.directionalityMode == 1)
            directional = kKeywordDirLightmapCombined;
    }
    keywords.Enable(directional);

    if (bakedIndex >= kNoLightmap)
        keywords.Enable(kKeywordLightmapOff);
    else
    {
        keywords.Enable(kKeywordLightmapOn);
        // An index past the table, such as 5 with 3 lightmaps, keeps the keyword on but binds
        // texture 0.
        const uint32_t* entry = bakedIndex < lightmaps.bakedCount ? lightmaps.baked[bakedIndex] : kNoBakedEntry;
        SetBuiltinTextureValue("nuvra_Lightmap", entry[0], Marliq::kTexDim2D);
        SetBuiltinTextureValue("nuvra_LightmapInd", entry[1], Marliq::kTexDim2D);
    }

    if (realtimeIndex == kNoRealtimeLightmap)
        keywords.Enable(kKeywordDynamicLightmapOff);
    else
    {
        keywords.Enable(kKeywordDynamicLightmapOn);
        const uint32_t* entry =
            realtimeIndex < lightmaps.realtimeCount ? lightmaps.realtime[realtimeIndex] : kNoRealtimeEntry;
        SetBuiltinTextureValue("nuvra_DynamicLightmap", entry[0], Marliq::kTexDim2D);
        // The extra textures are bound only in the modes that use them; otherwise their previous
        // built-in values remain.
        if (lightmaps.directionalityMode != 0)
            SetBuiltinTextureValue("nuvra_DynamicDirectionality", entry[1], Marliq::kTexDim2D);
        if (lightmaps.directionalityMode == 2)
            SetBuiltinTextureValue("nuvra_DynamicNormal", entry[2], Marliq::kTexDim2D);
    }
}

// Writes to the given property block only and leaves the built-in values alone.
void SetLightmapDecodeValues(const LightmapTextures& lightmaps, PropertyBlock& passProperties)
{
    const Vector4f& b = lightmaps.bakedDecodeValues;
    const Vector4f& r = lightmaps.realtimeDecodeValues;
    const float baked[4] = {b.x, b.y, b.z, b.w};
    const float realtime[4] = {r.x, r.y, r.z, r.w};
    passProperties.SetVector(ShaderPropertyName::NameToID("nuvra_Lightmap_HDR"), baked);
    passProperties.SetVector(ShaderPropertyName::NameToID("nuvra_DynamicLightmap_HDR"), realtime);
}

void SetWorldMatrixAndType(const Matrix4x4f& worldMatrix, int transformType)
{
    GetGfxDevice().SetWorldMatrixAndType(worldMatrix, transformType);
}

bool IsSoftVegetationEnabled()
{
    // Quality settings that are not loaded count as soft vegetation off.
    const Nuvra::QualitySettings* quality = Nuvra::GetQualitySettingsIfLoaded();
    return quality != nullptr && quality->GetCurrentLevel().softVegetation;
}

bool IsPassAllowedByQuality(int passRequirement)
{
    // The available bits are 0 or 1, so requirement 0 passes always, 1 passes only with soft
    // vegetation, and anything with a higher bit, such as 2 or 3, never passes.
    const int present = IsSoftVegetationEnabled() ? 1 : 0;
    return (passRequirement & present) == passRequirement;
}

int GetReplacementSubShader(const Shader* materialShader, const Shader* replacementShader, int32_t tag,
                            int32_t tagValue)
{
    if (replacementShader == nullptr)
        return materialShader != nullptr ? materialShader->GetActiveSubShaderIndex() : -1;
    if (tag == -1)
        return 0;
    // The value is taken from the material's own shader; a material without the tag has no match
    // and gives -1.
    if (tagValue == -1)
    {
        const Marliq::RuntimeShader* runtime = materialShader != nullptr ? materialShader->GetRuntimeShader() : nullptr;
        tagValue = runtime != nullptr ? runtime->GetTag(tag, true) : -1;
        if (tagValue == -1)
            return -1;
    }
    return replacementShader->FindSubShaderWithTagValue(tag, tagValue);
}
