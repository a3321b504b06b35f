/*
 * Makes the depth and depth-normals textures that accompany a deferred path, and draws the depth
 * of the objects that path left over. Both texture functions go through TakeCameraBuffer, which
 * keeps the result in a camera slot of the context, so the returned pointer is shared with that
 * slot. Each function checks its conditions first and gives up with false or null before it binds
 * a target or writes an output. On success MakeDepthNormalsTexture and RenderLeftoverDepth leave
 * their own targets bound.
 */
#include "engine/gfx/renderloops/DeferredDepthTextures.h"

#include "engine/core/Math/Color.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/renderloops/CameraDepthTextures.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/camera/VisibleNode.h"
#include "engine/gfx/renderers/BaseRenderer.h"
#include "engine/gfx/renderloops/DeferredLighting.h"
#include "engine/gfx/renderloops/RenderLoopContext.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/textures/RenderTexture.h"

namespace deferred_depth
{
constexpr int kSlotDepthNormals = 4;
constexpr int kSlotSeparateDepth = 5;
constexpr int kFormatDepth = 1;
constexpr int kFormatARGB32 = 0;
constexpr int kDefaultDepthFormat = 2;
} // namespace deferred_depth

bool MakeSeparateDepthTexture(RenderLoopContext& context, Nuvra::RenderTexture*& depthTarget)
{
    using namespace deferred_depth;
    if (!IsGfxDeviceCreated())
        return false;
    GfxDevice& device = GetGfxDevice();
    const int renderer = device.GetRenderer();
    if (renderer != kGfxRendererOpenGLES3x && renderer != kGfxRendererOpenGLCore)
        return false;
    Nuvra::RenderTexture* target = context.camera->GetTargetTexture();
    // A camera target with a depth format above 0 passes its format on; a target without depth, or
    // no target at all, gets format 2.
    const int depthFormat = target != nullptr && target->GetDepthFormat() > 0 ? target->GetDepthFormat()
                                                                                : kDefaultDepthFormat;
    Nuvra::RenderTexture* texture = deferred_lighting::TakeCameraBuffer(
        context, kSlotSeparateDepth, "Deferred Depth", depthFormat, kFormatDepth,
        Nuvra::RenderBufferManager::kRBSampleOnlyDepth, 1);
    if (texture == nullptr)
        return false;
    // The source is the depth buffer bound at this moment, so the call has to come while the scene
    // depth is still bound.
    device.ResolveDepthIntoTexture(texture->GetColorSurface(), texture->GetDepthSurface());
    // Written only after the copy, so on a false answer the caller's pointer keeps its old value.
    depthTarget = texture;
    return true;
}

Nuvra::RenderTexture* MakeDepthNormalsTexture(RenderLoopContext& context)
{
    using namespace deferred_depth;
    Nuvra::Material* combine = deferred_lighting::CombineDepthNormalsMaterial();
    if (combine == nullptr || !IsGfxDeviceCreated())
        return nullptr;
    GfxDevice& device = GetGfxDevice();
    Nuvra::RenderTexture* texture =
        deferred_lighting::TakeCameraBuffer(context, kSlotDepthNormals, "Camera DepthNormals", 0, kFormatARGB32, 0, 0);
    if (texture == nullptr)
        return nullptr;
    // The clear and the full-screen pass both go to the active target, so this comes first. The
    // texture is still active on return.
    Nuvra::RenderTexture::SetActive(texture, 0, -1, 0);
    device.Clear(1, ColorRGBAf(0.5f, 0.5f, 1.0f, 1.0f), 1.0f, 0);
    deferred_lighting::DrawFullScreenPass(device, *combine, 0);
    texture->SetGlobalShaderTexture("_CameraDepthNormalsTexture");
    return texture;
}

bool RenderLeftoverDepth(RenderLoopContext& context, const DynamicArray<RenderObjectData>& leftovers,
                         RenderSurfaceBase* color, Nuvra::RenderTexture* colorOwner, RenderSurfaceBase* depth,
                         bool wantsDepthTexture)
{
    if (leftovers.empty() || !IsGfxDeviceCreated())
        return false;
    const DynamicArray<RenderObjectData>* list = &leftovers;
    // Declared outside the branch because `list` may point to it until the depth pass has run.
    DynamicArray<RenderObjectData> receivers(kMemRenderer);
    if (!wantsDepthTexture)
    {
        // The depth pass itself leaves out objects without a shadow-caster pass.
        for (const RenderObjectData& object : leftovers)
            if (object.node != nullptr && object.node->renderer != nullptr && object.node->renderer->GetReceiveShadows())
                receivers.PushBack(object);
        if (receivers.empty())
            return false;
        list = &receivers;
    }
    deferred_lighting::BindTargets(1, &color, &colorOwner, depth);
    Shader* replacement = context.cullResults != nullptr ? context.cullResults->replacementShader : nullptr;
    RenderSceneDepthPass(*list, replacement, false, *context.camera);
    return true;
}
