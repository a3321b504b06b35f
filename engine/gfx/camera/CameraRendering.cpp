// The rendering side of `Camera`: the render entry points, the per-render set-up of the device and
// the camera shader constants, clearing and the sky.
#include "engine/gfx/camera/Camera.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/PlayerSettings.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/gfx/shaders/CameraUtils.h"
#include "engine/gfx/camera/CameraEvent.h"
#include "engine/gfx/camera/CameraRenderPipeline.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/camera/SavedDeviceState.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/image/RenderTargetUtilities.h"
#include "engine/gfx/renderers/BillboardBatchManager.h"
#include "engine/gfx/renderers/BillboardRenderer.h"
#include "engine/gfx/renderers/IntermediateRenderers.h"
#include "engine/gfx/renderers/Renderer.h"
#include "engine/gfx/shaders/BuiltinShaderValues.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/ShaderKeywords.h"
#include "engine/gfx/textures/RenderTexture.h"

#include <cmath>

namespace Nuvra
{
namespace
{
constexpr int kKeywordHDROn = 28;
// Bit masks: colour is 1, depth with stencil is 6, and together they make 7. `ClearNoSkybox`
// relies on them not overlapping: 7 & 1 leaves 1, while 6 & 1 leaves 0.
constexpr uint32_t kClearColor = 1;
constexpr uint32_t kClearDepthStencil = 6;
constexpr uint32_t kClearAll = 7;

int ColorSpaceGammaKeyword()
{
    // Created on the first call and kept, so later set-ups do not look the name up again.
    static const int keyword = ShaderKeywords::Create("NUVRA_COLORSPACE_GAMMA");
    return keyword;
}

void SetKeyword(ShaderKeywordSet& keywords, int index, bool enabled)
{
    // A negative index stands for no keyword and is ignored.
    if (index < 0)
        return;
    if (enabled)
        keywords.Enable(index);
    else
        keywords.Disable(index);
}

// The usual sRGB curve up to 1, so 0.5 becomes about 0.214. From 1 upwards, where HDR colours lie,
// a plain 2.2 power takes over; both pieces give 1 at 1, so there is no jump, and 2 becomes about
// 4.59.
float SRGBToLinear(float x)
{
    if (x <= 0.04045f)
        return x / 12.92f;
    if (x < 1.0f)
        return std::pow((x + 0.055f) / 1.055f, 2.4f);
    return std::pow(x, 2.2f);
}

// A null surface counts as the back buffer, even when there is no device to ask.
bool IsBackBuffer(const RenderSurfaceBase* surface)
{
    return surface == nullptr || (IsGfxDeviceCreated() && surface == GetGfxDevice().GetBackBufferColorSurface());
}

// Clears the rounded current target rectangle through a scissor.
void ClearRect(const Rectf& rect, uint32_t mask, const ColorRGBAf& color)
{
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    // The scissor keeps a camera with a partial viewport from wiping the rest of the target. It is
    // switched off again afterwards, or later draws would be cut to this rectangle.
    device.SetScissorRect(RectfToPixelRect(rect));
    ClearRenderTarget(mask, color, 1.0f, 0, nullptr);
    device.DisableScissor();
}
} // namespace

CameraRenderingParams Camera::MakeRenderingParams() const
{
    CameraRenderingParams params;
    params.worldToCamera = GetWorldToCameraMatrix();
    params.projection = GetProjectionMatrix();
    params.position = GetPosition();
    params.fieldOfView = m_FieldOfView;
    params.aspect = m_Aspect;
    return params;
}

// Needs the camera's setting, a device and a default HDR format the hardware supports. The format
// is checked against the table's range before it is used as an index.
bool Camera::IsHDR() const
{
    if (!m_HDR || !IsGfxDeviceCreated())
        return false;
    const int format = GetGfxDevice().GetDefaultHDRRenderTextureFormat();
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (format < 0 || format >= kRenderTextureFormatCount || !caps.renderTextureFormatSupported[format])
        return false;
    const int32_t path = CalculateRenderingPath();
    const QualitySettings* quality = GetQualitySettingsIfLoaded();
    const int32_t antiAliasing = quality != nullptr ? quality->GetCurrentLevel().antiAliasing : 0;
    // Multisampling rules HDR out on the forward and vertex paths: with a level of 4 a forward
    // camera gets false and a deferred one true. The path is the resolved one, so a deferred
    // camera that fell back to forward also gets false.
    return antiAliasing == 0 || path == kRenderPathPrePass || path == kRenderPathDeferred;
}

namespace
{
// Both hooks are null until set, and their callers test for that, so rendering works without a GUI
// layer renderer or script side.
Camera::GUILayerRenderer s_GUILayerRenderer = nullptr;
Camera::ScriptEventHook s_ScriptEventHook = nullptr;
}

void Camera::SetGUILayerRenderer(GUILayerRenderer renderer)
{
    s_GUILayerRenderer = renderer;
}

void Camera::SetScriptEventHook(ScriptEventHook hook)
{
    s_ScriptEventHook = hook;
}

void Camera::RaiseScriptEvent(Camera& camera, ScriptCameraEvent event)
{
    if (s_ScriptEventHook != nullptr)
        s_ScriptEventHook(camera, event);
}

void Camera::Render(CullResults& results, GlobalShaderState& passContext, uint32_t flags)
{
    CustomRender(results, passContext, nullptr, flags);
}

// Draws results that `CustomCull` has finished: script events, depth textures, set-up, render
// loop, image filters, then GUI layer and clean-up. Null `params` means the camera's own matrices.
void Camera::CustomRender(CullResults& results, GlobalShaderState& passContext, const CameraRenderingParams* params,
                          uint32_t flags)
{
    if (!IsValidToRender() || !results.isCulled)
        return;
    // Script handlers run in the middle of a render and may ask for this camera again. That would
    // overwrite the current target and filter state in its members, so the nested call is refused.
    if (m_IsRendering)
    {
        NUVRA_ERROR_OBJ("Attempting to render from a camera that is currently rendering. Create a copy of the camera "
                        "(Camera.CopyFrom) if you wish to do this.",
                        GetInstanceID());
        return;
    }
    // `RenderFromScript` has already begun a frame when it gets here, so this does nothing for it.
    if (IsGfxDeviceCreated() && !GetGfxDevice().IsInsideFrame())
        GetGfxDevice().BeginFrame();

    m_IsRendering = true;
    const Vector3f position = GetPosition();
    const TimeManager* time = GetTimeManagerPtr();
    // Distance moved since the last render times the inverse frame time: 0.5 units at 60 per
    // second gives 30. The old position must be read before the next line replaces it; without a
    // time manager the velocity is 0.
    m_Velocity = (position - m_LastPosition) * (time != nullptr ? time->GetInvDeltaTime() : 0.0f);
    m_LastPosition = position;

    GetRenderManager().SetCurrentCamera(this);
    // The camera's pre-render steps: the billboard batches are collected, updated and given this
    // camera's facing properties, then the billboard renderers take their batches' materials.
    GetBillboardBatchManager().PrepareForCamera(GetCameraToWorldMatrix());
    BillboardRenderer::RefreshGroups();
    if ((flags & kRenderFlagReplacement) == 0 && GetGameObjectPtr() != nullptr)
    {
        MessageData data;
        SendMessageToGameObject(kOnPreRender, data);
        RaiseScriptEvent(*this, kScriptEventPreRender);
    }
    // Follows the pre-render scripts, so their changes to the camera count, and precedes
    // `SetupRender`, which then puts the main pass's target and matrices on the device.
    RenderDepthTextures(results);
    const CameraRenderingParams own = params != nullptr ? *params : MakeRenderingParams();
    SetupRender(passContext, &own, flags | kRenderFlagPrepareImageFilters);
    DoRender(results, nullptr, flags);

    // Tested after the render loop because the post-render handlers may have disabled the camera.
    // An explicit render runs the remaining steps anyway.
    const bool postSteps = (flags & kRenderFlagExplicitRender) != 0 || GetEnabled();
    if (postSteps)
    {
        if (results.replacementShader == nullptr)
            GetRenderManager().InvokeOnRenderObject();
        if ((flags & kRenderFlagReplacement) == 0 && results.replacementShader == nullptr)
            GetCameraRenderPipeline().renderFlaresIfLayered(*this);
        GetCameraRenderPipeline().executeCommandBuffers(*this, kCameraEventBeforeImageEffects);
        // The final filters write into the camera's own target. The event before them can still
        // change the image they read; the one after them draws on the filtered result.
        RenderImageEffects(GetTargetTexture(), false);
        GetCameraRenderPipeline().executeCommandBuffers(*this, kCameraEventAfterImageEffects);
    }
    GetCameraRenderPipeline().executeCommandBuffers(*this, kCameraEventAfterEverything);
    // The set-up may have pointed this at a filter temporary; from here on the camera's real
    // target counts again.
    m_CurrentTargetTexture = GetTargetTexture();
    m_IsRendering = false;
    // Drawn after the image filters, so they do not affect the GUI. Replacement renders skip it.
    if (postSteps && (flags & kRenderFlagReplacement) == 0 && s_GUILayerRenderer != nullptr &&
        GetGameObjectPtr() != nullptr)
    {
        auto* layer = static_cast<Behaviour*>(GetGameObjectPtr()->QueryComponentDerivedFrom(kGUILayerClassID));
        if (layer != nullptr && layer->GetEnabled())
            s_GUILayerRenderer(*layer, GetPixelRect());
    }
    if (postSteps)
        GetCameraRenderPipeline().afterCameraRendered();

    // The node lists made by `CustomCull` point into this camera's intermediate renderers, so the
    // jobs must finish before those are cleared.
    results.SyncJobs();
    if ((flags & kRenderFlagKeepIntermediateRenderers) == 0)
        ClearIntermediateRenderers(0);
    ReleaseTemporaryResources(results);
}

// A custom loop, when given, takes the place of the pipeline's loop for the culled path; the
// post-render events follow in both cases.
void Camera::DoRender(CullResults& results, CustomRenderLoop customLoop, uint32_t flags)
{
    if (!IsValidToRender())
        return;
    if (customLoop != nullptr)
        customLoop(*this, *m_RenderLoop, results, flags);
    else
        GetCameraRenderPipeline().renderLoop(*this, results.cameraData.renderPath, results);
    if ((flags & kRenderFlagReplacement) == 0 && GetGameObjectPtr() != nullptr)
    {
        MessageData data;
        SendMessageToGameObject(kOnPostRender, data);
        RaiseScriptEvent(*this, kScriptEventPostRender);
    }
    // Puts the winding back to normal so that a flip made during the loop or a handler does not
    // carry over into later draws.
    if (IsGfxDeviceCreated())
        GetGfxDevice().SetInvertWinding(false);
}

// Prepares keywords, target, viewport, matrices and camera shader constants for drawing. The flags
// decide how much changes: filter textures are prepared, and the target and viewport activated,
// only on request, so flags of 0 redo just the rest.
void Camera::SetupRender(GlobalShaderState& passContext, const CameraRenderingParams* params, uint32_t flags)
{
    const CameraRenderingParams own = params != nullptr ? *params : MakeRenderingParams();
    // Kept in a member because `RenderImageEffects` needs the same answer later in the render.
    m_UsingHDR = IsHDR();
    ShaderKeywordSet& keywords = passContext.GetEnabledKeywords();
    SetKeyword(keywords, kKeywordHDROn, m_UsingHDR);
    SetKeyword(keywords, ColorSpaceGammaKeyword(), GetActiveColorSpace() != kLinearColorSpace);

    // Without a device there is nothing to bind or upload, but the keywords and the current target
    // are still up to date.
    if (!IsGfxDeviceCreated())
    {
        m_CurrentTargetTexture = GetTargetTexture();
        return;
    }
    GfxDevice& device = GetGfxDevice();
    const CameraRenderPipeline& pipeline = GetCameraRenderPipeline();
    RenderTexture* target = GetTargetTexture();
    // `m_ImageFiltersIntoTexture` and `m_RenderToTarget` are written only in this block. A set-up
    // without the flag, such as `StandaloneSetup`, works with the values of the last prepared
    // render.
    if ((flags & kRenderFlagPrepareImageFilters) != 0)
    {
        // The image goes through a texture when filters will read it. (The deferred paths keep
        // their own targets and compose into the camera's one, so they need none without filters.)
        const int32_t path = CalculateRenderingPath();
        const bool deferredPath = path == kRenderPathPrePass || path == kRenderPathDeferred;
        m_ImageFiltersIntoTexture = HasImageFilters();
        const GraphicsCaps& caps = GetGraphicsCaps();
        const bool multisampling = caps.hasMultisampleRenderbuffers || caps.hasMultisampleRenderToTexture;
        // The target's sample count is used only with hardware support and outside the deferred
        // paths. A target with 4 samples gives 4 on the forward path and 1 on the deferred path.
        const int antiAliasing = target != nullptr && multisampling && !deferredPath ? target->GetAntiAliasing() : 1;
        pipeline.prepareImageFilters(*this, m_ImageFiltersIntoTexture, m_UsingHDR, antiAliasing);
        // True when the camera adds to what is already in the back buffer: no filters, no target
        // texture, and clear flags that keep the colour. No filter temporary is then looked up
        // below, and `RenderImageEffects` works from a copy instead.
        m_RenderToTarget = !m_ImageFiltersIntoTexture && target == nullptr &&
                           IsBackBuffer(device.GetActiveRenderColorSurface(0)) &&
                           m_ClearFlags != kClearSkybox && m_ClearFlags != kClearSolidColor;
        // Filters over a target the camera does not clear start from its contents.
        RenderTexture* first = pipeline.imageFilterTexture(*this, kCameraImageFilterBeforeOpaque, false, false);
        if (first != nullptr && target != nullptr && (m_ClearFlags == kClearDepthOnly || m_ClearFlags == kClearNothing))
            pipeline.blitImage(target, first);
    }
    RenderTexture* filterTexture = nullptr;
    if (!m_RenderToTarget)
        filterTexture = pipeline.imageFilterTexture(*this,
                                                    (flags & kRenderFlagSecondImageFilterTexture) != 0
                                                        ? kCameraImageFilterSecondTemporary
                                                        : kCameraImageFilterBeforeOpaque,
                                                    false, false);
    // Without a filter temporary the camera draws into its own target; null here leads to the back
    // buffer or the explicit target surfaces below.
    m_CurrentTargetTexture = filterTexture != nullptr ? filterTexture : target;

    if ((flags & kRenderFlagSetViewport) != 0 && m_TargetDisplay == 0)
    {
        // A texture comes first, then the back buffer, then surfaces set directly on the camera,
        // which are bound along with their owning textures.
        if (m_CurrentTargetTexture != nullptr)
            RenderTexture::SetActive(m_CurrentTargetTexture, 0, -1, 0);
        else if (IsBackBuffer(m_TargetColorSurfaces[0]))
            RenderTexture::SetActive(nullptr, 0, -1, 0);
        else
        {
            RenderTexture* owners[kMaxTargetBuffers] = {};
            for (int i = 0; i < m_TargetColorSurfaceCount; ++i)
                owners[i] = PPtr<RenderTexture>(m_TargetBufferOwners[i]).Get();
            RenderTexture::SetActiveSurfaces(m_TargetColorSurfaceCount, m_TargetColorSurfaces, m_TargetDepthSurface,
                                             owners, 0, -1, 0);
        }
        // Asked after the activation above, since the answer depends on the surface just bound and
        // selects the rectangle for the viewport.
        const bool backBuffer = IsBackBuffer(device.GetActiveRenderColorSurface(0));
        device.SetViewport(RectfToPixelRect(backBuffer ? GetScreenViewportRect() : GetCurrentTargetRect()));
    }

    device.SetProjectionMatrix(own.projection);
    device.SetViewMatrix(own.worldToCamera);

    SetBuiltinVectorValue("_WorldSpaceCameraPos", Vector4f(own.position, 0.0f));
    // The view matrix has the camera looking down negative Z, while these two shader matrices have
    // depth growing forwards: a point 5 units ahead moves from z = -5 to z = 5. The inverse is
    // taken from the flipped matrix so that the pair stays consistent.
    Matrix4x4f flipZ;
    flipZ.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    Matrix4x4f worldToCamera;
    MultiplyMatrices4x4(flipZ, own.worldToCamera, worldToCamera);
    Matrix4x4f cameraToWorld;
    Matrix4x4f::InvertAffine(worldToCamera, cameraToWorld);
    SetBuiltinMatrixValue("_WorldToCamera", worldToCamera);
    SetBuiltinMatrixValue("_CameraToWorld", cameraToWorld);

    const float nearPlane = GetProjectionNear();
    const float farPlane = GetProjectionFar();
    // x is -1 when the device inverts the projection, so shaders can undo the flip. A far plane of
    // 0 puts 1 in w instead of dividing by zero.
    SetBuiltinVectorValue("_ProjectionParams", Vector4f(device.GetInvertProjectionMatrix() ? -1.0f : 1.0f, nearPlane,
                                                        farPlane, farPlane != 0.0f ? 1.0f / farPlane : 1.0f));
    const Rectf screen = GetScreenViewportRect();
    SetBuiltinVectorValue("_ScreenParams", Vector4f(screen.width, screen.height, 1.0f + 1.0f / screen.width,
                                                    1.0f + 1.0f / screen.height));
    const float safeFar = farPlane != 0.0f ? farPlane : 1.0f;
    const float ratio = farPlane / (nearPlane != 0.0f ? nearPlane : 1.0f);
    // The factors for turning depth into distance as 1 / (x * depth + y). Near 0.3 and far 1000
    // give a ratio of about 3333.3, so x is -3332.3 and y 3333.3: depth 1 yields 1, and depth 0
    // yields 0.0003, which is near / far. z and w are the same two divided by far.
    SetBuiltinVectorValue("_ZBufferParams", Vector4f(1.0f - ratio, ratio, (1.0f - ratio) / safeFar, ratio / safeFar));
    const Matrix4x4f& p = own.projection;
    // Judged by the w row of the matrix in use, not by `m_Orthographic`, so a custom projection
    // passed in `params` is classed correctly. An orthographic matrix leaves w at 1; a perspective
    // one takes it from depth.
    const bool orthographicMatrix =
        p.GetPtr()[3] == 0.0f && p.GetPtr()[7] == 0.0f && p.GetPtr()[11] == 0.0f && p.GetPtr()[15] == 1.0f;
    // Half the width and half the height of the orthographic view: size 5 at aspect 16:9 gives
    // about 8.89 and 5.
    SetBuiltinVectorValue("nuvra_OrthoParams", Vector4f(m_OrthographicSize * m_Aspect, m_OrthographicSize, 0.0f,
                                                        orthographicMatrix ? 1.0f : 0.0f));
    SetBuiltinMatrixValue("nuvra_CameraProjection", own.projection);
    Matrix4x4f inverseProjection;
    // A projection is not affine in general, so the full inverse is needed here, unlike for the
    // view matrix above.
    InvertMatrix4x4Full(own.projection, inverseProjection);
    SetBuiltinMatrixValue("nuvra_CameraInvProjection", inverseProjection);
    UpdateDeviceFrustumPlanes(device);
}

// Makes this the current camera and binds its target and viewport without preparing filter
// textures or running a render loop.
void Camera::StandaloneSetup(GlobalShaderState& passContext)
{
    GetRenderManager().SetCurrentCamera(this);
    const CameraRenderingParams params = MakeRenderingParams();
    SetupRender(passContext, &params, kRenderFlagExplicitRender | kRenderFlagSetViewport);
}

void Camera::Clear()
{
    uint32_t mask = 0;
    switch (m_ClearFlags)
    {
    case kClearSkybox:
        // With a sky material in the render settings the sky will cover the colour, so just depth
        // and stencil are cleared. Without one the background colour fills the rectangle.
        mask = GetCameraRenderPipeline().renderSettingsSkybox() != nullptr ? kClearDepthStencil : kClearAll;
        break;
    case kClearSolidColor: mask = kClearAll; break;
    case kClearDepthOnly: mask = kClearDepthStencil; break;
    default: break;
    }
    if (mask != 0)
        ClearRect(GetCurrentTargetRect(), mask, m_BackGroundColor);
    RenderSkybox();
}

void Camera::ClearNoSkybox(bool colorOnly)
{
    // Starts from a full clear even for the skybox mode, since no sky is drawn here to cover the
    // old colour.
    uint32_t mask = kClearAll;
    if (m_ClearFlags == kClearDepthOnly)
        mask = kClearDepthStencil;
    else if (m_ClearFlags == kClearNothing)
        mask = 0;
    // For a depth-only camera this leaves 6 & 1 = 0, so a colour-only request clears nothing.
    if (colorOnly)
        mask &= kClearColor;
    if (mask == 0)
        return;
    ColorRGBAf color = m_BackGroundColor;
    if (GetActiveColorSpace() == kLinearColorSpace)
        color = ColorRGBAf(SRGBToLinear(color.r), SRGBToLinear(color.g), SRGBToLinear(color.b), color.a);
    // The scissored clear stays within the current target rectangle; alpha has been passed through
    // unconverted.
    ClearRect(GetCurrentTargetRect(), mask, color);
}

void Camera::RenderSkybox()
{
    if (m_ClearFlags != kClearSkybox)
        return;
    GetCameraRenderPipeline().renderSkybox(*this);
}

void Camera::AddImageFilter(const ImageFilter& filter)
{
    GetCameraRenderPipeline().addImageFilter(*this, filter);
}

void Camera::RemoveImageFilter(const ImageFilter& filter)
{
    GetCameraRenderPipeline().removeImageFilter(*this, filter);
}

ImageFilters& Camera::GetImageFilters()
{
    // Needs an installed pipeline that returns a filter list for this camera; the neutral table
    // has none.
    return *GetCameraRenderPipeline().imageFilters(*this);
}

bool Camera::HasImageFilters() const
{
    return GetCameraRenderPipeline().hasImageFilters(*this, true, true);
}

// Runs either the filters that follow the opaque objects or the final ones, with the textures and
// HDR choice made by the last `SetupRender`.
void Camera::RenderImageEffects(RenderTexture* target, bool opaqueOnly)
{
    const CameraRenderPipeline& pipeline = GetCameraRenderPipeline();
    const bool haveFilters = pipeline.hasImageFilters(*this, opaqueOnly, !opaqueOnly);
    // Without the temporaries of the set-up (no filters, or none could be had) nothing runs.
    RenderTexture* first = pipeline.imageFilterTexture(*this, kCameraImageFilterBeforeOpaque, false, false);
    if (first == nullptr)
        return;
    // Drawn straight into the back buffer: the filters read a copy of the camera's part of it.
    if (haveFilters && m_RenderToTarget && target == nullptr)
        pipeline.blitImage(nullptr, first);
    pipeline.renderImageFilters(*this, target, m_ImageFiltersIntoTexture, opaqueOnly, m_RenderToTarget, m_UsingHDR);
    // After the opaque filters the image continues in another texture, so the rest of the render
    // must draw there. The final filters need no such switch: `CustomRender` resets the current
    // target itself.
    if (opaqueOnly && !m_RenderToTarget)
        if (RenderTexture* next = pipeline.imageFilterTexture(*this, kCameraImageFilterAfterOpaque,
                                                              m_ImageFiltersIntoTexture, m_RenderToTarget))
            m_CurrentTargetTexture = next;
}

// Frees the shadow maps that `ReleaseTemporaryResources` kept between the eyes, then clears the
// flag so that later renders release theirs straight away.
void Camera::EndStereoRendering()
{
    if (m_ShadowMapCache != nullptr)
        GetCameraRenderPipeline().clearShadowMapCache(*m_ShadowMapCache);
    m_IsRenderingStereo = false;
}

void Camera::ReleaseTemporaryResources(CullResults& results)
{
    // The shadow-casting lights of this cull first, then the camera's own buffers.
    const CameraRenderPipeline& pipeline = GetCameraRenderPipeline();
    pipeline.releaseRenderTemporaries(*this, results);
    // A stereo frame's maps serve the next eye; the frame's end releases them.
    if (!m_IsRenderingStereo && m_ShadowMapCache != nullptr)
        pipeline.clearShadowMapCache(*m_ShadowMapCache);
    Marliq::ReleaseGrabTextures();
    // Goes through the addresses of the members so that they can be set to null; a second call
    // then has nothing left to release twice.
    for (RenderTexture** texture : {&m_DepthTexture, &m_DepthNormalsTexture})
    {
        if (*texture != nullptr)
            pipeline.releaseTemporaryTexture(*texture);
        *texture = nullptr;
    }
}

void Camera::ClearIntermediateRenderers(int from)
{
    m_IntermediateRenderers->Clear(from);
}

// Culls and draws this camera at once, possibly in the middle of another camera's render. Unless
// told not to, it saves the device state first and puts it back afterwards.
void Camera::RenderFromScript(uint32_t flags, Shader* replacementShader, const EngineString& replacementTag)
{
    FlushPendingRendererUpdates(false);
    const bool saveState = (flags & kRenderFlagDontRestoreState) == 0;
    SavedDeviceState saved;
    if (saveState)
        SaveDeviceState(saved);
    GetRenderManager().SetCurrentCamera(this);
    if (m_ImplicitAspect)
        ResetAspect();

    CullResults results;
    // Forces the cull, so a disabled camera can be rendered from a script.
    CullWithReplacement(replacementShader, replacementTag, results);
    // Remembers who began the frame: one that was already open belongs to the caller and is left
    // open.
    bool begunHere = false;
    if (IsGfxDeviceCreated() && !GetGfxDevice().IsInsideFrame())
    {
        GetGfxDevice().BeginFrame();
        begunHere = true;
        if (!GetGfxDevice().IsValidState())
        {
            GetGfxDevice().EndFrame();
            return;
        }
    }
    // The explicit flag lets the image filters and later steps run on a disabled camera. The
    // replacement flag turns off the pre-render and post-render events, the flares and the GUI
    // layer.
    uint32_t renderFlags = flags | kRenderFlagExplicitRender;
    if (replacementShader != nullptr)
        renderFlags |= kRenderFlagReplacement;
    CustomRender(results, GetGlobalShaderState(), nullptr, renderFlags);

    if (saveState)
    {
        RestoreDeviceState(saved);
        if (Camera* current = GetRenderManager().GetCurrentCamera())
            if (current != this && IsGfxDeviceCreated())
            {
                // This render replaced the other camera's shader constants, so that camera is set
                // up again. Doing so also overwrites the device matrices with its default ones,
                // hence the restored pair is read first and written back last.
                const Matrix4x4f view = GetGfxDevice().GetViewMatrix();
                const Matrix4x4f projection = GetGfxDevice().GetProjectionMatrix();
                current->SetupRender(GetGlobalShaderState(), nullptr, 0);
                GetGfxDevice().SetProjectionMatrix(projection);
                GetGfxDevice().SetViewMatrix(view);
            }
    }
    // `CustomRender` can return before its own sync, and `results` is a local, so its jobs must be
    // finished before it goes out of scope.
    results.SyncJobs();
    if (begunHere)
        GetGfxDevice().EndFrame();
}
} // namespace Nuvra
