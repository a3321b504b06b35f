// The graphics layer's start-up installer: gives the cameras' folder the higher folders' parts it
// calls through interfaces (the camera render pipeline and the occlusion module). The library
// links this file into every program that uses it, whether or not anything calls into it, and it
// installs while the static initialisers run: before the runtime statics are created and before
// anything renders. Without it a static program would leave out the higher folders' objects, and
// with them their own start-up registrations.
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/CameraRenderPipeline.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/effects/CommandBuffer.h"
#include "engine/gfx/effects/ImageFilters.h"
#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/effects/Skybox.h"
#include "engine/gfx/effects/SkyboxDrawing.h"
#include "engine/gfx/lighting/CameraCullingFinalize.h"
#include "engine/gfx/lighting/FlareLayer.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/ReflectionProbes.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/lighting/ShadowMapCache.h"
#include "engine/gfx/lighting/gi/GIDebugView.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/occlusion/OcclusionQueryJobs.h"
#include "engine/gfx/occlusion/OcclusionRuntimeModule.h"
#include "engine/gfx/renderloops/RenderLoop.h"
#include "engine/gfx/renderloops/RenderLoopContext.h"
#include "engine/gfx/shadows/ShadowCulling.h"
#include "engine/gfx/textures/RenderTexture.h"

namespace Nuvra
{
namespace
{
// Allocates with `new`, so the context must come back through `DestroyRenderLoop`, which uses
// `delete`. The camera is passed by reference to the context's constructor and has to exist
// already.
RenderLoopContext* CreateRenderLoop(Camera& camera)
{
    return new RenderLoopContext(camera);
}

void DestroyRenderLoop(RenderLoopContext* context)
{
    delete context;
}

CommandBufferEventLists* CreateCommandBuffers()
{
    CommandBufferEventLists* lists = new CommandBufferEventLists();
    // The lists are set up for the number of camera events before the caller sees them, so no
    // caller has to do this second step.
    lists->Create(kCameraEventCount);
    return lists;
}

void DestroyCommandBuffers(CommandBufferEventLists* lists)
{
    delete lists;
}

// A free function around the member call, since the pipeline table is filled with addresses of
// plain functions.
void ClearShadowMapCache(ShadowMapCache& cache)
{
    cache.Clear();
}

// Builds the shadow culling state of one cull and passes its sphere on to light culling. It reads
// the camera position, replacement shader and tag and scene parameters from `results`, so those
// must be filled in first; code that reads the light parameters has to run afterwards to see the
// sphere.
void PrepareShadowCulling(Camera& camera, CullResults& results)
{
    // The reset drops a state left in `results` by an earlier cull, so the new one starts from a
    // freshly constructed object.
    results.shadowCulling.reset(new ShadowCullingState());
    ShadowCullData& shadows = results.shadowCulling->cullData;
    PrepareShadowCullData(camera, results.cameraData.position, results.replacementShader, results.replacementTag,
                          &results.sceneCullParameters, shadows);
    // `shadows` is filled by the call above, so this copy has to follow it.
    LightCullingParameters& lights = results.lightCullParameters;
    lights.useShadowCullingSphere = shadows.useShadowSphere;
    // The centre goes into the first three components and the radius into the fourth: centre (1,
    // 2, 3) with radius 50 becomes (1, 2, 3, 50). The sphere is copied even when the flag is off,
    // so readers must test the flag first.
    lights.shadowCullingSphere = Vector4f(shadows.shadowSphereCentre.x, shadows.shadowSphereCentre.y,
                                          shadows.shadowSphereCentre.z, shadows.shadowSphereRadius);
}

void SyncShadowCulling(ShadowCullingState& state)
{
    state.SyncJobs();
}

void DestroyShadowCulling(ShadowCullingState* state)
{
    delete state;
}

// The context and the shadow map cache both come from the camera, so a caller supplies only the
// render path and the cull results.
void RenderLoop(Camera& camera, int32_t renderPath, CullResults& results)
{
    DoRenderLoop(camera.GetRenderLoopContext(), renderPath, results, &camera.GetShadowMapCache(), false);
}

// Releases what a render borrowed: first the temporaries of the shadowed lights' command buffers,
// then those of the camera's, then the context's built-in textures. The lights are found through
// `results`, so this must run while the cull results still hold them.
void ReleaseRenderTemporaries(Camera& camera, CullResults& results)
{
    // The entries are indices into `lights`. With 3 lights, an entry of -1 or 3 is skipped, and so
    // is a valid index whose light pointer is null.
    for (const int32_t index : results.activeLights.shadowedLights)
        if (index >= 0 && size_t(index) < results.activeLights.lights.size())
            if (Light* light = results.activeLights.lights[size_t(index)].light)
                light->GetCommandBuffers().ReleaseTemporaries();
    camera.GetCommandBuffers().ReleaseTemporaries();
    camera.GetRenderLoopContext().ReleaseBuiltinTextures();
}

void ReleaseTemporaryTexture(RenderTexture* texture)
{
    // Without a buffer manager there is no pool to return the texture to, and the call does
    // nothing.
    if (RenderBufferManager* pool = GetRenderBufferManagerPtr())
        pool->ReleaseTempBuffer(texture);
}

// Gives null when there are no render settings, otherwise whatever the stored reference resolves
// to. It serves both as a pipeline entry and as the fallback of `RenderSkybox`.
Material* RenderSettingsSkybox()
{
    const RenderSettings* settings = GetRenderSettingsPtr();
    return settings != nullptr ? PPtr<Material>(settings->m_SkyboxMaterial).Get() : nullptr;
}

// Chooses the material in two steps: an enabled `Skybox` component on the camera's game object
// comes first, then the render settings. With neither, nothing is drawn.
void RenderSkybox(Camera& camera)
{
    Material* material = nullptr;
    if (GameObject* gameObject = camera.GetGameObjectPtr())
        if (const Skybox* sky = gameObject->QueryComponent<Skybox>())
            if (sky->GetEnabled())
                material = sky->GetMaterial();
    // Reached with null when the camera has no game object, the object has no skybox, the skybox
    // is disabled or it has no material; all four cases fall back to the scene-wide material.
    if (material == nullptr)
        material = RenderSettingsSkybox();
    if (material == nullptr)
        return;
    // The sun light is set up before the draw, and only once a material is known, so a camera
    // without a skybox leaves that state untouched.
    SetupSkyboxSunLight();
    DrawSkybox(material, camera);
}

ImageFilters* CameraImageFilters(Camera& camera)
{
    return camera.GetRenderLoopContext().imageFilters;
}

void AddImageFilter(Camera& camera, const ImageFilter& filter)
{
    // The filter object is used without a null test here and in the functions below, so the
    // context must already hold one.
    camera.GetRenderLoopContext().imageFilters->AddImageFilter(filter);
}

void RemoveImageFilter(Camera& camera, const ImageFilter& filter)
{
    camera.GetRenderLoopContext().imageFilters->RemoveImageFilter(filter);
}

bool HasImageFilters(const Camera& camera, bool afterOpaque, bool final)
{
    // The cast is needed to call the accessor on a const camera; the filters are then only read,
    // through a const reference.
    const ImageFilters& filters = *const_cast<Camera&>(camera).GetRenderLoopContext().imageFilters;
    // Each flag asks about its own list and the answers are combined with "or": with only final
    // filters present, (true, false) gives false and (true, true) gives true. With both flags
    // false the result is false.
    return (afterOpaque && !filters.GetAfterOpaqueFilters().empty()) || (final && !filters.GetFinalFilters().empty());
}

void PrepareImageFilters(Camera& camera, bool intoTexture, bool hdr, int antiAliasing)
{
    camera.GetRenderLoopContext().imageFilters->Prepare(intoTexture, hdr, antiAliasing);
}

RenderTexture* ImageFilterTexture(Camera& camera, CameraImageFilterTexture texture, bool intoTexture,
                                  bool renderToTarget)
{
    const ImageFilters& filters = *camera.GetRenderLoopContext().imageFilters;
    // The two flags matter only for the after-opaque target; the other two textures are returned
    // whatever the flags say.
    switch (texture)
    {
    case kCameraImageFilterBeforeOpaque: return filters.GetTargetBeforeOpaque();
    case kCameraImageFilterSecondTemporary: return filters.GetSecondTemporary();
    case kCameraImageFilterAfterOpaque: return filters.GetTargetAfterOpaque(intoTexture, renderToTarget);
    }
    // A value outside the three cases falls out of the switch and gives null.
    return nullptr;
}

void BlitImage(RenderTexture* source, RenderTexture* target)
{
    // `Blit` is called on the class, so copying an image needs neither a camera nor its filter
    // object.
    ImageFilters::Blit(source, target);
}

void RenderImageFilters(Camera& camera, RenderTexture* target, bool intoTexture, bool opaqueOnly, bool renderToTarget,
                        bool hdr)
{
    camera.GetRenderLoopContext().imageFilters->DoRender(target, intoTexture, opaqueOnly, renderToTarget, hdr);
}

void UpdateReflectionProbes()
{
    // No probe manager means no probes to update, so the call does nothing.
    if (ReflectionProbes* probes = GetReflectionProbes())
        probes->Update();
}

// The entries are matched to the members of `CameraRenderPipeline` by position, so a new entry
// must go in at the same place in both. Some neighbours share a signature: swapping
// `AddImageFilter` and `RemoveImageFilter` would still compile and make each do the other's work.
const CameraRenderPipeline kCameraRenderPipeline = {
    &CreateRenderLoop,
    &DestroyRenderLoop,
    &CreateCommandBuffers,
    &DestroyCommandBuffers,
    &ShadowMapCache::Create,
    &ShadowMapCache::Destroy,
    &ClearShadowMapCache,
    &BeginOcclusionCulling,
    &EndOcclusionCulling,
    &PrepareShadowCulling,
    &SyncShadowCulling,
    &DestroyShadowCulling,
    &FinalizeCameraCulling,
    &RenderLoop,
    &ExecuteCameraCommandBuffers,
    &ReleaseRenderTemporaries,
    &ReleaseTemporaryTexture,
    &RenderSettingsSkybox,
    &RenderSkybox,
    &CameraImageFilters,
    &AddImageFilter,
    &RemoveImageFilter,
    &HasImageFilters,
    &PrepareImageFilters,
    &ImageFilterTexture,
    &BlitImage,
    &RenderImageFilters,
    &FlareLayer::RenderFlaresIfLayered,
    &UpdateReflectionProbes,
    &GIDebugView::OnCameraRendered,
};

void InstallCameraPipeline()
{
    // Passes the address of a table with static storage, which stays valid for the rest of the
    // program.
    SetCameraRenderPipeline(&kCameraRenderPipeline);
    RegisterOcclusionRuntimeModule();
}

// The comma expression runs the installer for its effect and yields true as the initial value. The
// definition has to stay below `kCameraRenderPipeline`, because variables of one file are
// initialised from top to bottom.
[[maybe_unused]] const bool gCameraPipelineInstalled = (InstallCameraPipeline(), true);
} // namespace
} // namespace Nuvra
