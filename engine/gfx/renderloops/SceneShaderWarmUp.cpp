#include "engine/gfx/renderloops/SceneShaderWarmUp.h"

#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/effects/Skybox.h"
#include "engine/gfx/lighting/FlareManager.h"
#include "engine/gfx/lighting/ForwardLightSelection.h"
#include "engine/gfx/lighting/HaloManager.h"
#include "engine/gfx/effects/SkyboxDrawing.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/LightShaderConstants.h"
#include "engine/gfx/lighting/LightManager.h"
#include "engine/gfx/lighting/LightmapSettings.h"
#include "engine/gfx/lighting/PerObjectLightingConstants.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/SavedDeviceMatrices.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/shaders/SubShader.h"
#include "engine/gfx/shadows/ShadowReceivers.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// The forward render path's subshader slot and the light modes its loop draws.
constexpr int kWarmUpForwardPath = 2;
constexpr int32_t kWarmUpLightModeAlways = 0;
constexpr int32_t kWarmUpLightModeForwardBase = 4;
constexpr int32_t kWarmUpLightModeForwardAdd = 5;

// The first directional light: the main light of a base pass that no brighter light reaches.
const Light* FirstDirectionalLight()
{
    LightManager* lights = LightManager::Get();
    if (lights == nullptr)
        return nullptr;
    for (Light& light : *lights)
    {
        if (light.GetType() == kLightDirectional)
            return &light;
    }
    return nullptr;
}

// The lights an additive pass draws for: one of each light kind (its keyword) among the lights
// that can be pixel lights, leaving out the main light of the base pass.
std::vector<const Light*> AdditiveLightKinds(const Light* mainLight)
{
    std::vector<const Light*> kinds;
    LightManager* lights = LightManager::Get();
    if (lights == nullptr)
        return kinds;
    for (Light& light : *lights)
    {
        if (&light == mainLight || light.GetRenderMode() == kLightRenderModeNotImportant)
            continue;
        const bool known = std::any_of(kinds.begin(), kinds.end(), [&](const Light* kind) {
            return kind->GetLightKeyword() == light.GetLightKeyword();
        });
        if (!known)
            kinds.push_back(&light);
    }
    return kinds;
}

// The keywords the forward loop sets before a pass of the renderer: no shadows, no vertex lights,
// the renderer's lightmaps and, for a base pass, the main light's kind.
void SetForwardKeywords(const BaseRenderer* renderer, int32_t lightMode, const LightmapTextures& lightmaps,
                        const Light* mainLight, ShaderKeywordSet& keywords)
{
    SetNoShadowKeywords(keywords);
    if (lightMode != kWarmUpLightModeForwardBase)
        return;
    SetGlobalKeyword(kKeywordVertexLightOn, false);
    if (mainLight != nullptr)
        mainLight->SetLightKeyword();
    // A draw without a renderer has no lightmaps.
    SetupLightmaps(lightmaps, renderer != nullptr ? renderer->GetLightmapIndex(0) : uint16_t(0xFFFF),
                   renderer != nullptr ? renderer->GetLightmapIndex(1) : uint16_t(0xFFFF), keywords);
}

// What the draws of one warm-up share: set while `WarmUpSceneShaders` runs.
struct WarmUpLights
{
    GlobalShaderState* state = nullptr;
    LightmapTextures lightmaps;
    const Light* mainLight = nullptr;
    std::vector<const Light*> addLights;
};
WarmUpLights* gWarmUp = nullptr;

struct WarmUpCallback
{
    SceneShaderWarmUpCallback function;
    SceneShaderWarmUpOrder order;
};

std::vector<WarmUpCallback>& WarmUpCallbacks()
{
    static std::vector<WarmUpCallback> callbacks;
    return callbacks;
}

// The skinned renderers the scene draws (enabled, their game object active, with a mesh).
std::vector<SkinnedMeshRenderer*> SkinnedRenderersInScene()
{
    std::vector<SkinnedMeshRenderer*> skinned;
    for (const auto& entry : Nuvra::Object::GetInstanceIDTable())
    {
        if (entry.second == nullptr || entry.second->GetClassID() != SkinnedMeshRenderer::kClassID)
            continue;
        auto& renderer = static_cast<SkinnedMeshRenderer&>(*entry.second);
        if (renderer.GetMesh() != nullptr && renderer.ShouldBeInScene())
            skinned.push_back(&renderer);
    }
    return skinned;
}

// The render settings' sky, then each other sky an active camera clearing to its sky carries.
std::vector<Nuvra::Material*> SkiesInScene()
{
    std::vector<Nuvra::Material*> skies;
    const Nuvra::RenderSettings* settings = Nuvra::GetRenderSettingsPtr();
    if (settings != nullptr)
        if (Nuvra::Material* sky = PPtr<Nuvra::Material>(settings->m_SkyboxMaterial).Get())
            skies.push_back(sky);
    for (const auto& entry : Nuvra::Object::GetInstanceIDTable())
    {
        if (entry.second == nullptr || entry.second->GetClassID() != Nuvra::Camera::kClassID)
            continue;
        const auto& camera = static_cast<const Nuvra::Camera&>(*entry.second);
        const Nuvra::GameObject* gameObject = camera.GetGameObjectPtr();
        const Nuvra::Skybox* own = gameObject != nullptr ? gameObject->QueryComponent<Nuvra::Skybox>() : nullptr;
        Nuvra::Material* sky = own != nullptr && own->GetEnabled() ? own->GetMaterial() : nullptr;
        if (sky != nullptr && camera.GetEnabled() && camera.IsActive() &&
            camera.GetClearFlags() == Nuvra::Camera::kClearSkybox &&
            std::find(skies.begin(), skies.end(), sky) == skies.end())
            skies.push_back(sky);
    }
    return skies;
}

// Each forward pass of the material's shader, drawn once through the renderer's subset; an
// additive pass once for each kind of light in `addLights`, set up as the forward loop sets up a
// pixel light for it (its keyword, uniforms and light texture; no shadows).
int DrawMaterialPasses(const BaseRenderer* renderer, Nuvra::Material& material, const SceneShaderWarmUpDraw& draw,
                       GlobalShaderState& state, const LightmapTextures& lightmaps, const Light* mainLight,
                       const std::vector<const Light*>& addLights)
{
    ::Shader* shader = material.GetShader();
    const Marliq::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr)
        return 0;
    const int subShaderIndex = runtime->GetRenderPathSubShader(kWarmUpForwardPath);
    const Marliq::SubShader* subShader = runtime->GetSubShader(subShaderIndex);
    if (subShader == nullptr)
        return 0;
    int draws = 0;
    for (int p = 0; p < subShader->GetPassCount(); ++p)
    {
        const Marliq::Pass& pass = *subShader->GetPass(p);
        const int32_t mode = pass.GetLightMode();
        if (pass.GetKind() != Marliq::Pass::kNormal)
            continue;
        if (mode == kWarmUpLightModeForwardAdd)
        {
            const ShaderKeywordSet savedKeywords = state.GetEnabledKeywords();
            for (const Light* light : addLights)
            {
                SetNoShadowKeywords(state.GetEnabledKeywords());
                light->SetupShaderState(1.0f);
                if (const ChannelMap* channels = material.SetPass(p, state, subShaderIndex))
                {
                    draw.function(draw.user, *channels);
                    ++draws;
                }
            }
            state.GetEnabledKeywords() = savedKeywords;
            continue;
        }
        if (mode != kWarmUpLightModeAlways && mode != kWarmUpLightModeForwardBase)
            continue;
        const ShaderKeywordSet savedKeywords = state.GetEnabledKeywords();
        SetForwardKeywords(renderer, mode, lightmaps, mainLight, state.GetEnabledKeywords());
        if (const ChannelMap* channels = material.SetPass(p, state, subShaderIndex))
        {
            draw.function(draw.user, *channels);
            ++draws;
        }
        state.GetEnabledKeywords() = savedKeywords;
    }
    return draws;
}
} // namespace

int WarmUpSceneShaders()
{
    if (!IsGfxDeviceCreated())
        return 0;
    GfxDevice& device = GetGfxDevice();
    if (device.GetRenderer() == kGfxRendererNull)
        return 0;
    const bool openedFrame = !device.IsInsideFrame();
    if (openedFrame)
    {
        device.BeginFrame();
        if (!device.IsValidState())
        {
            device.EndFrame();
            return 0;
        }
    }

    int draws = 0;
    {
        SavedDeviceMatrices savedMatrices(device);
        Matrix4x4f zero;
        std::memset(zero.GetPtr(), 0, sizeof(float) * 16);
        device.SetWorldMatrix(zero);
        device.SetViewMatrix(zero);
        device.SetProjectionMatrix(zero);
        GlobalShaderState& state = GetGlobalShaderState();
        const ShaderKeywordSet savedKeywords = state.GetEnabledKeywords();
        const LightmapSettings* lightmapSettings = GetLightmapSettingsPtr();
        WarmUpLights lights;
        lights.state = &state;
        if (lightmapSettings != nullptr)
            lights.lightmaps = lightmapSettings->GetLightmapTextures();
        lights.mainLight = FirstDirectionalLight();
        lights.addLights = AdditiveLightKinds(lights.mainLight);
        // The warm-up draws in the reverse of the first frame's order: the rasterizer keeps only its
        // most recently used vertex programs, so the programs the frame draws first are warmed last.
        std::vector<SkinnedMeshRenderer*> skinned = SkinnedRenderersInScene();
        const auto runCallbacks = [&](SceneShaderWarmUpOrder order) {
            // The renderers of the higher layers, each kind drawn by the callback its library added.
            for (const WarmUpCallback& callback : WarmUpCallbacks())
            {
                if (callback.order != order)
                    continue;
                device.SetWorldMatrix(zero);
                device.SetViewMatrix(zero);
                device.SetProjectionMatrix(zero);
                SetNoShadowKeywords(state.GetEnabledKeywords());
                draws += callback.function();
                state.GetEnabledKeywords() = savedKeywords;
            }
        };
        // What the cameras draw last (the halos, the particles' transparent callbacks, the lens
        // flares over the image), drawn first and drawn again after what the frame draws before its
        // cameras: measured, their vertex code survives to the frame's transparent queue only so.
        const auto drawTransparentStage = [&]() {
            // The lens flares, as a flare-layer camera draws them over its image.
            if (FlareManager* flares = GetFlareManagerPtr())
            {
                SetNoShadowKeywords(state.GetEnabledKeywords());
                draws += flares->DrawWarmUp();
            }
            state.GetEnabledKeywords() = savedKeywords;
            gWarmUp = &lights;
            runCallbacks(SceneShaderWarmUpOrder::kTransparent);
            gWarmUp = nullptr;
            // The halos, as their camera renderable draws them in the transparent queue.
            if (const HaloManager* halos = GetHaloManager())
            {
                SetNoShadowKeywords(state.GetEnabledKeywords());
                draws += halos->DrawWarmUp();
            }
        };
        drawTransparentStage();
        // The scene's sky, as the cameras without a sky of their own draw it after the opaque objects,
        // then each other sky a camera that clears to its sky carries.
        for (Nuvra::Material* sky : SkiesInScene())
        {
            SetNoShadowKeywords(state.GetEnabledKeywords());
            draws += Nuvra::DrawSkyboxAround(sky);
        }
        state.GetEnabledKeywords() = savedKeywords;
        device.SetWorldMatrix(zero);
        device.SetViewMatrix(zero);
        device.SetProjectionMatrix(zero);
        gWarmUp = &lights;
        // The mesh renderers; the skinned ones draw their mesh's own first stream, which has their
        // skin's layout.
        for (const auto& entry : Nuvra::Object::GetInstanceIDTable())
        {
            if (entry.second == nullptr || entry.second->GetClassID() != MeshRenderer::kClassID)
                continue;
            auto& renderer = static_cast<MeshRenderer&>(*entry.second);
            if (renderer.GetMesh() == nullptr || !renderer.ShouldBeInScene())
                continue;
            for (int m = 0; m < renderer.GetMaterialCount(); ++m)
            {
                if (Nuvra::Material* material = PPtr<Nuvra::Material>(renderer.GetMaterial(m)).Get())
                    draws += WarmUpRendererPasses(renderer, *material, renderer.GetSubsetIndex(m));
            }
        }
        for (SkinnedMeshRenderer* renderer : skinned)
        {
            for (int m = 0; m < renderer->GetMaterialCount(); ++m)
            {
                if (Nuvra::Material* material = PPtr<Nuvra::Material>(renderer->GetMaterial(m)).Get())
                    draws += WarmUpSkinnedRendererPasses(*renderer, *material, renderer->GetSubsetIndex(m));
            }
        }
        runCallbacks(SceneShaderWarmUpOrder::kOpaque);
        runCallbacks(SceneShaderWarmUpOrder::kBeforeCameras);
        gWarmUp = nullptr;
        drawTransparentStage();
        device.SetWorldMatrix(zero);
        device.SetViewMatrix(zero);
        device.SetProjectionMatrix(zero);
        // What the frame draws over its cameras' images, after the draws before them: the frame
        // reaches it with fewer programs drawn since than the rasterizer keeps only when it is
        // warmed late (warmed first, its vertex programs are dropped by then).
        runCallbacks(SceneShaderWarmUpOrder::kAfterCameras);
        // The GPU skinning, which the frame runs for its next frame after its draws; its batch draws
        // under depth, stencil and blend states of its own, so the frame's requests find the code
        // these build whatever the draws before each left.
        for (SkinnedMeshRenderer* renderer : skinned)
            draws += renderer->WarmUpGPUSkin();
        state.GetEnabledKeywords() = savedKeywords;
    }

    if (openedFrame)
        device.EndFrame();
    return draws;
}

void AddSceneShaderWarmUp(SceneShaderWarmUpCallback callback, SceneShaderWarmUpOrder order)
{
    std::vector<WarmUpCallback>& callbacks = WarmUpCallbacks();
    const auto same = [&](const WarmUpCallback& one) { return one.function == callback; };
    if (callback != nullptr && std::none_of(callbacks.begin(), callbacks.end(), same))
        callbacks.push_back({callback, order});
}

void RemoveSceneShaderWarmUp(SceneShaderWarmUpCallback callback)
{
    std::vector<WarmUpCallback>& callbacks = WarmUpCallbacks();
    callbacks.erase(std::remove_if(callbacks.begin(), callbacks.end(),
                                   [&](const WarmUpCallback& one) { return one.function == callback; }),
                    callbacks.end());
}

int WarmUpMaterialPasses(const BaseRenderer* renderer, Nuvra::Material& material, const SceneShaderWarmUpDraw& draw)
{
    if (gWarmUp == nullptr || draw.function == nullptr)
        return 0;
    return DrawMaterialPasses(renderer, material, draw, *gWarmUp->state, gWarmUp->lightmaps, gWarmUp->mainLight,
                              gWarmUp->addLights);
}

namespace
{
// The material's passes over one subset of a renderer, drawn by its member `Draw`.
template <class Renderer, void (Renderer::*Draw)(int, const ChannelMap&)>
int WarmUpSubsetPasses(Renderer& renderer, Nuvra::Material& material, int subset)
{
    struct Subset
    {
        Renderer* renderer;
        int index;
    } target{&renderer, subset};
    const SceneShaderWarmUpDraw draw{
        [](void* user, const ChannelMap& channels) {
            auto* one = static_cast<Subset*>(user);
            (one->renderer->*Draw)(one->index, channels);
        },
        &target};
    return WarmUpMaterialPasses(&renderer, material, draw);
}
} // namespace

int WarmUpRendererPasses(BaseRenderer& renderer, Nuvra::Material& material, int subset)
{
    return WarmUpSubsetPasses<BaseRenderer, &BaseRenderer::Render>(renderer, material, subset);
}

int WarmUpSkinnedRendererPasses(SkinnedMeshRenderer& renderer, Nuvra::Material& material, int subset)
{
    return WarmUpSubsetPasses<SkinnedMeshRenderer, &SkinnedMeshRenderer::RenderWarmUp>(renderer, material, subset);
}
