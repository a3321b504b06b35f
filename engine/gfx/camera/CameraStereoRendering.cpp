// The stereo side of `Camera`: rendering one camera's eyes through the installed VR device.
#include "engine/gfx/camera/Camera.h"

#include "engine/core/Objects/PPtr.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/gfx/vr/IVRDevice.h"

namespace Nuvra
{
namespace
{
constexpr int32_t kTargetEyeMask = 3;
} // namespace

bool Camera::RendersThroughVRDevice(IVRDevice* device) const
{
    return device != nullptr && (m_TargetEye & kTargetEyeMask) != 0 && device->IsStereoRenderingActive();
}

void Camera::CullAndRenderThroughVRDevice(IVRDevice& device, uint32_t flags)
{
    // The device keeps a pointer to the view until the next camera: it must outlive this call.
    static VRCameraView view;
    view = VRCameraView{};
    view.worldToCamera = GetWorldToCameraMatrix();
    view.projection = GetProjectionMatrix();
    view.stereoSeparation = m_StereoSeparation;
    view.stereoMirrorMode = m_StereoMirrorMode ? 1 : 0;
    view.targetEye = m_TargetEye;
    view.fieldOfView = m_FieldOfView;
    view.aspect = m_Aspect;
    view.nearClip = m_NearClip;
    view.farClip = m_FarClip;
    // The camera's own target, put back when the device has pointed the camera elsewhere.
    RenderTexture* const ownTarget = GetTargetTexture();
    const int ownCount = m_TargetColorSurfaceCount;
    RenderSurfaceBase* ownColors[kMaxTargetBuffers];
    RenderTexture* ownOwners[kMaxTargetBuffers];
    for (int i = 0; i < kMaxTargetBuffers; ++i)
    {
        ownColors[i] = m_TargetColorSurfaces[i];
        ownOwners[i] = PPtr<RenderTexture>(m_TargetBufferOwners[i]).Get();
    }
    RenderSurfaceBase* const ownDepth = m_TargetDepthSurface;
    view.targetTexture = ownTarget;
    device.SetupCamera(&view);

    // The cull and each eye take the camera's matrices for their time (the render loops read
    // them from the camera); the camera's own come back after each.
    const MatrixState saved = GetMatrixState();

    // One cull for both eyes, with the frustum that holds them.
    CullResults results;
    if (GetEnabled())
    {
        Matrix4x4f cullView = view.worldToCamera;
        Matrix4x4f cullProjection = view.projection;
        float offset = 0.0f;
        device.GetCullingParameters(cullView, cullProjection, offset);
        SetWorldToCameraMatrix(cullView);
        SetProjectionMatrix(cullProjection);
        Cull(results);
        SetMatrixState(saved);
    }

    const int32_t eyes = m_TargetEye & kTargetEyeMask;
    const int lastEye = (eyes & 2) != 0 ? 1 : 0;
    BeginStereoRendering();
    for (int eye = 0; eye < 2; ++eye)
    {
        if ((eyes & (1 << eye)) == 0)
            continue;
        // A culling or rendering callback may have disabled the camera.
        if (!GetEnabled())
            break;
        device.SetRenderEye(eye);
        auto* eyeTarget = static_cast<RenderTexture*>(view.targetTexture);
        if (eyeTarget != GetTargetTexture())
            SetTargetTexture(eyeTarget);
        const VREyeParameters eyeView = device.GetEyeParameters(eye);
        CameraRenderingParams params;
        params.worldToCamera = eyeView.worldToEye;
        params.projection = eyeView.projection;
        params.position = eyeView.position;
        params.fieldOfView = eyeView.fieldOfView;
        params.aspect = eyeView.aspect;
        // The culled one-frame renderers serve every eye; the last one clears them.
        const uint32_t eyeFlags = flags | (eye != lastEye ? kRenderFlagKeepIntermediateRenderers : 0u);
        SetWorldToCameraMatrix(eyeView.worldToEye);
        SetProjectionMatrix(eyeView.projection);
        CustomRender(results, GetGlobalShaderState(), &params, eyeFlags);
        SetMatrixState(saved);
        device.EyeRendered(eye);
    }
    EndStereoRendering();

    device.SetRenderEye(0);
    view.targetTexture = ownTarget;
    if (GetTargetTexture() != ownTarget)
    {
        if (ownTarget != nullptr)
            SetTargetTexture(ownTarget);
        else
            SetTargetBuffers(nullptr, ownCount, ownColors, ownDepth, ownOwners);
    }
    device.FinishCamera();
    results.SyncJobs();
}
} // namespace Nuvra
