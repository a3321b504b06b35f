/*
 * Turns a finished shadow map into what receiving shaders need: keywords, built-in uniforms and,
 * for a directional light, a screen-sized shadow texture. The availability tests combine device
 * caps with the current quality level, and the soft-shadow test also decides which collection
 * subshader runs. Collection first sets keywords for reading the map directly, draws one
 * full-screen quad with a cached material, then switches the same keyword set to screen-space
 * sampling. The fade centre is calculated before the fade parameters, because its two output
 * distances are their input. State that outlives a call is the collection material, the built-in
 * shader values and the caller's keyword set.
 */
#include "engine/gfx/shadows/ShadowReceivers.h"

#include "engine/core/Math/Color.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/shaders/CameraUtils.h"
#include "engine/gfx/effects/CommandBuffer.h"
#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/shaders/SavedDeviceMatrices.h"
#include "engine/gfx/shadows/ShadowCulling.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/camera/ActiveLights.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/LightShaderConstants.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/shaders/ShaderTagRegistry.h"
#include "engine/gfx/shaders/SubShader.h"
#include "engine/gfx/textures/RenderTexture.h"

#include <cmath>
#include <limits>

namespace
{
constexpr const char* kCollectShaderName = "Hidden/Internal-PrePassCollectShadows";
constexpr uint32_t kEngineHideFlags = 61;

// Stays null until `CollectMaterial` finds the shader, then is reused by each later collection.
Nuvra::Material* gCollectMaterial = nullptr;

const Nuvra::QualitySetting* ReceiverQuality()
{
    // Null while the quality settings are not loaded. The enable tests treat that as shadows off,
    // and `SetShadowKeywords` as no split spheres.
    const Nuvra::QualitySettings* quality = Nuvra::GetQualitySettingsIfLoaded();
    return quality != nullptr ? &quality->GetCurrentLevel() : nullptr;
}

float LengthOfFirstColumn(const Matrix4x4f& m)
{
    // The length of the x column is how many shadow-map units one world unit along x covers,
    // whatever the rotation. `SetCascadeShaderParams` compares cascades by it.
    return std::sqrt(m.Get(0, 0) * m.Get(0, 0) + m.Get(1, 0) * m.Get(1, 0) + m.Get(2, 0) * m.Get(2, 0));
}

Nuvra::Material* CollectMaterial()
{
    // Success alone is cached. When the mapper or the shader is missing the pointer stays null, so
    // the next call looks again.
    if (gCollectMaterial != nullptr)
        return gCollectMaterial;
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader(kCollectShaderName) : nullptr;
    if (shader == nullptr)
        return nullptr;
    gCollectMaterial = Nuvra::Material::CreateMaterial(shader, kEngineHideFlags);
    return gCollectMaterial;
}

// Subshader 0, or for soft shadows on shader model 3.0 and above the first one tagged
// "ShadowmapFilter" = "PCF_5x5".
int CollectSubShader(const Shader& shader, int shadowType)
{
    // Type 2 is the soft type. Level 30 is the lowest that passes the test, so a soft light on
    // level 25 still collects with subshader 0.
    if (shadowType != 2 || !AreSoftShadowsEnabled() || GetGraphicsCaps().graphicsShaderLevel <= 29)
        return 0;
    const int found = shader.FindSubShaderWithTagValue(ShaderTagRegistry::NameToID("ShadowmapFilter"),
                                                       ShaderTagRegistry::NameToID("PCF_5x5"));
    // A negative result means no subshader carries the tag, and the shader's first one serves
    // instead.
    return found >= 0 ? found : 0;
}
} // namespace

bool AreShadowsSupported()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    return caps.supportsRenderTextures && caps.supportsRenderToCubemap && caps.npotRenderTextures > 0 &&
           caps.hasShadowMaps;
}

bool AreShadowsEnabled(bool requireDistance)
{
    const Nuvra::QualitySetting* quality = ReceiverQuality();
    // Missing quality settings count as disabled, so callers need no null test of their own.
    if (!AreShadowsSupported() || quality == nullptr || quality->shadows == 0)
        return false;
    return !requireDistance || quality->shadowDistance > 0.0f;
}

bool AreSoftShadowsEnabled()
{
    const Nuvra::QualitySetting* quality = ReceiverQuality();
    // Level 1 of `shadows` gives hard shadows without soft ones; 2 and above allow both. Unlike
    // `AreShadowsEnabled(false)`, a positive shadow distance is required here in every case.
    return !GetGraphicsCaps().disableSoftShadows && quality != nullptr && quality->shadows >= 2 &&
           quality->shadowDistance > 0.0f;
}

// Rebuilds the set so that exactly one of the screen, cube and depth bits is on, with soft,
// split-sphere and native bits added as they apply. A hard spot light on a device with shadow maps
// ends with depth and native; a soft point light with `softAllowed` ends with cube and soft. The
// single-cascade bit is left as it was, since `SetCascadeShaderParams` owns it.
void SetShadowKeywords(ShaderKeywordSet& keywords, int lightType, int shadowType, bool screenSpace,
                       bool softAllowed)
{
    keywords.Disable(kKeywordShadowsOff);
    keywords.Disable(kKeywordShadowsSoft);
    keywords.Disable(kKeywordShadowsNative);
    if (shadowType == 2 && softAllowed)
        keywords.Enable(kKeywordShadowsSoft);
    const Nuvra::QualitySetting* quality = ReceiverQuality();
    if (lightType == kLightDirectional && shadowType != 0 && quality != nullptr && quality->shadowProjection == 1)
    {
        keywords.Enable(kKeywordShadowsSplitSpheres);
    }
    else
    {
        keywords.Disable(kKeywordShadowsSplitSpheres);
        keywords.Disable(kKeywordShadowsNative);
        keywords.Disable(kKeywordShadowsOff);
    }
    // The soft and split-sphere bits are absent from this list because they were decided above and
    // must survive the reset of the mode bits.
    for (const int bit : {int(kKeywordShadowsOff), int(kKeywordShadowsDepth), int(kKeywordShadowsScreen),
                          int(kKeywordShadowsCube), int(kKeywordShadowsNative)})
        keywords.Disable(bit);
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (screenSpace)
    {
        keywords.Enable(kKeywordShadowsScreen);
        // The native bit is withheld in screen space when the device has screen-space shadows of
        // its own, whereas the depth branch below asks for shadow-map support alone.
        if (caps.hasShadowMaps && !caps.hasScreenSpaceShadows)
            keywords.Enable(kKeywordShadowsNative);
    }
    else if (lightType == kLightPoint)
    {
        keywords.Enable(kKeywordShadowsCube);
    }
    else
    {
        keywords.Enable(kKeywordShadowsDepth);
        if (caps.hasShadowMaps)
            keywords.Enable(kKeywordShadowsNative);
    }
}

void SetNoShadowKeywords(ShaderKeywordSet& keywords)
{
    // Walks bits 5 to 12, which relies on the `ShadowKeyword` values staying contiguous with off
    // first and single-cascade last. A keyword added outside that range would not be cleared here.
    for (int bit = kKeywordShadowsOff; bit <= kKeywordShadowsSingleCascade; ++bit)
        keywords.Disable(bit);
    keywords.Enable(kKeywordShadowsOff);
}

void SetCascadeShaderParams(const Matrix4x4f matrices[4], int cascadeCount, const float splitDistances[5],
                            const Vector4f splitSpheres[4], ShaderKeywordSet& keywords)
{
    // Matrix 0 is not set here; it serves below as the reference for the cascade scales.
    SetBuiltinMatrixValue("_World2Shadow1", matrices[1]);
    SetBuiltinMatrixValue("_World2Shadow2", matrices[2]);
    SetBuiltinMatrixValue("_World2Shadow3", matrices[3]);
    // Near and far are the same five distances shifted by one slot. With 0.3, 10, 30, 60, 150 the
    // near vector is (0.3, 10, 30, 60) and the far vector (10, 30, 60, 150), so component i bounds
    // cascade i. All five entries are read whatever `cascadeCount` is.
    SetBuiltinVectorValue("_LightSplitsNear",
                          Vector4f(splitDistances[0], splitDistances[1], splitDistances[2], splitDistances[3]));
    SetBuiltinVectorValue("_LightSplitsFar",
                          Vector4f(splitDistances[1], splitDistances[2], splitDistances[3], splitDistances[4]));
    static const char* const kSphereNames[4] = {"nuvra_ShadowSplitSpheres0", "nuvra_ShadowSplitSpheres1",
                                                "nuvra_ShadowSplitSpheres2", "nuvra_ShadowSplitSpheres3"};
    for (int i = 0; i < 4; ++i)
        SetBuiltinVectorValue(kSphereNames[i], splitSpheres[i]);
    // The w components are passed on as they come; no squaring happens here, so the caller must
    // supply them in the form the shader compares with.
    SetBuiltinVectorValue("nuvra_ShadowSplitSqRadii",
                          Vector4f(splitSpheres[0].w, splitSpheres[1].w, splitSpheres[2].w, splitSpheres[3].w));
    // Scale i is how much coarser cascade i is than cascade 0. If one world unit covers 0.1 of the
    // map in cascade 0 and 0.025 in cascade 1, the scale is about 4. The small term keeps the
    // division finite for a cascade whose matrix is all zero.
    const float first = LengthOfFirstColumn(matrices[0]) + 1e-6f;
    float scales[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (int i = 1; i < 4; ++i)
        scales[i] = first / (LengthOfFirstColumn(matrices[i]) + 1e-6f);
    SetBuiltinVectorValue("nuvra_ShadowCascadeScales", Vector4f(scales[0], scales[1], scales[2], scales[3]));
    if (cascadeCount < 2)
        keywords.Enable(kKeywordShadowsSingleCascade);
    else
        keywords.Disable(kKeywordShadowsSingleCascade);
}

void CalculateShadowFadeCenter(const Nuvra::Camera& camera, Vector4f& outCentreAndType, float& outShadowDistance,
                               float& outFadeDistance)
{
    outShadowDistance = camera.GetShadowDistance();
    outFadeDistance = outShadowDistance;
    const Vector3f position = camera.GetPosition();
    const Vector3f axisZ = camera.GetCameraToWorldMatrix().GetAxisZ();
    const float length = Magnitude(axisZ);
    // The camera looks along its negative z axis, hence the minus. A degenerate axis gives a zero
    // direction instead of a division by almost nothing.
    const Vector3f view = length > 1e-5f ? -axisZ / length : Vector3f(0, 0, 0);
    Vector3f centre = position;
    float radius = outFadeDistance;
    // On success the sphere replaces both the centre and the fade distance, and w becomes 1. On
    // failure fading is measured from the camera position with the plain shadow distance and w is
    // 0. `outShadowDistance` is the camera's value either way.
    if (CalculateShadowSphere(camera.GetOrthographic(), camera.GetFov(), position, view, outShadowDistance, centre,
                              radius))
    {
        outFadeDistance = radius;
        outCentreAndType = Vector4f(centre.x, centre.y, centre.z, 1.0f);
    }
    else
    {
        outCentreAndType = Vector4f(position.x, position.y, position.z, 0.0f);
    }
}

Vector4f CalculateShadowFadeParams(const Nuvra::Camera& camera, float strength, float shadowDistance,
                                   float fadeDistance)
{
    // With z = 0 and w = 1 the ramp `distance * z + w` is 1 at every distance. The test also keeps
    // both divisions below away from zero.
    if (fadeDistance <= 0.0f || shadowDistance <= 0.0f)
        return Vector4f(1.0f - strength, std::numeric_limits<float>::infinity(), 0.0f, 1.0f);
    // The ramp runs over the last fifth of the shadow distance and ends at the fade distance. With
    // both distances 100, strength 0.8 and a far plane of 1000 the result is (0.2, 10, 0.05, -4):
    // distance 80 gives 0 and distance 100 gives 1.
    const float start = fadeDistance - 0.2f * shadowDistance;
    const float z = 1.0f / (fadeDistance - start);
    return Vector4f(1.0f - strength, camera.GetFar() / shadowDistance, z, -start * z);
}

Nuvra::RenderTexture* CollectShadowsScreenSpace(Nuvra::Camera& camera, const ActiveLight& light,
                                                Nuvra::RenderTexture* shadowMap, int shadowType,
                                                ShaderKeywordSet& keywords, bool keepShadowMap)
{
    Nuvra::Material* material = CollectMaterial();
    Shader* shader = material != nullptr ? material->GetShader() : nullptr;
    Marliq::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    // Returning before anything is changed lets the caller go on with the map and keywords it has.
    if (runtime == nullptr || !IsGfxDeviceCreated())
        return nullptr;
    // The collection pass reads the map itself, so the depth variant is chosen although the result
    // is for screen space. Soft is refused here because soft filtering comes from the subshader
    // picked by `CollectSubShader`.
    SetShadowKeywords(keywords, kLightDirectional, shadowType, false, false);
    Nuvra::RenderTexture* texture = Nuvra::GetRenderBufferManager().GetTempBuffer(-1, -1, 0, 0, 0, 0, 1);
    if (texture == nullptr)
        return nullptr;
    texture->SetName("Screenspace ShadowMap");
    Nuvra::RenderTexture::SetActive(texture, 0, -1, 0);
    GfxDevice& device = GetGfxDevice();
    device.Clear(kGfxClearColor, ColorRGBAf(1.0f, 0.0f, 1.0f, 0.0f), 1.0f, 0);
    // Has to be created before the orthographic matrix is loaded, since it captures the device
    // matrices that the load replaces.
    SavedDeviceMatrices saved(device);
    LoadFullScreenOrthoMatrix(0, device, -1.0f, 100.0f);
    material->SetTexture(ShaderPropertyName::NameToID("_ShadowMapTexture"), shadowMap);
    GlobalShaderState& global = GetGlobalShaderState();
    if (light.light != nullptr)
        light.light->GetCommandBuffers().Execute(Nuvra::kLightEventBeforeScreenspaceMask, global);

    const int subShader = CollectSubShader(*shader, shadowType);
    // Applied after the light's command buffers, so that state they leave behind does not replace
    // the pass. A null result skips the quad: the texture keeps its clear colour and is still
    // returned.
    const ChannelMap* channels = material->SetPass(0, global, subShader);
    if (channels != nullptr)
    {
        // Rays to the far plane at the viewport corners, in camera space with z forward.
        Matrix4x4f clipToWorld;
        InvertMatrix4x4Full(camera.GetWorldToClipMatrix(), clipToWorld);
        Matrix4x4f toView;
        // Camera space looks down negative z; the flip makes the rays' z grow with distance.
        toView.SetScale(Vector3f(1, 1, -1));
        toView.MultiplyInPlace(camera.GetWorldToCameraMatrix());
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        device.ImmediateBegin(kPrimitiveQuads, channels);
        for (const auto& c : corners)
        {
            const float cx = c[0] * 2.0f - 1.0f;
            const float cy = c[1] * 2.0f - 1.0f;
            // Corner (1, 0) becomes clip (1, -1, 1): the right bottom of the viewport on the far
            // plane.
            const Vector4f clip(cx, cy, 1.0f, 1.0f);
            float p[4];
            for (int r = 0; r < 4; ++r)
                p[r] = clipToWorld.Get(r, 0) * clip.x + clipToWorld.Get(r, 1) * clip.y +
                       clipToWorld.Get(r, 2) * clip.z + clipToWorld.Get(r, 3);
            // Undoes the perspective by dividing by w. A w close to zero is replaced by 1 so the
            // ray stays finite.
            const float w = std::fabs(p[3]) > 1e-7f ? p[3] : 1.0f;
            const Vector3f ray = toView.MultiplyPoint3(Vector3f(p[0] / w, p[1] / w, p[2] / w));
            device.ImmediateTexCoordAll(c[0], c[1], 0.0f);
            // The normal channel carries the far-plane corner, not a unit vector, and
            // interpolation across the quad yields the ray of each pixel. Both attributes must be
            // set before `ImmediateVertex`, which emits the vertex with them.
            device.ImmediateNormal(ray.x, ray.y, ray.z);
            device.ImmediateVertex(c[0], c[1], 0.1f);
        }
        device.ImmediateEnd();
    }
    // Must follow the draw that samples the map. Unless `keepShadowMap` is set, the caller may not
    // use the map after a successful return; after a null return it still holds it.
    if (!keepShadowMap)
        Nuvra::GetRenderBufferManager().ReleaseTempBuffer(shadowMap);
    // Receivers drawn next sample the collected texture, so the set moves from the depth bit to
    // the screen bit, and soft is allowed again.
    SetShadowKeywords(keywords, kLightDirectional, shadowType, true, true);
    if (light.light != nullptr)
        light.light->GetCommandBuffers().Execute(Nuvra::kLightEventAfterScreenspaceMask, global);
    return texture;
}
