/*
 * Computes the two eye views from the camera being rendered and steers the drawing to a stereo
 * target or a pooled texture per eye. `SetupCamera` stores the camera and runs the kind's
 * `ComputeEyes`; `SetRenderEye` and `GetEyeParameters` then use what that left behind. For the
 * split device a frame runs from `PrepareFrame`, which empties the texture slots, to `EndFrame`,
 * which composites and releases them. The render services are one shared table, and each entry is
 * tested for null before it is called.
 */
#include "host/VR/VRDevice.h"

#include "host/VR/VRInput.h"
#include "host/VR/VRModule.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Color.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceTypes.h"

#include <cmath>

namespace
{
VRRenderServices gVRRenderServices;

// Indexed by `VRDeviceKind`, so the order must match the enum. `ChooseVRDeviceKind` also searches
// these names, so a changed spelling changes which kind it finds.
const char* const kVRDeviceKindNames[] = {"none", "stereo", "split", "oculus", "morpheus"};
} // namespace

const char* VRDeviceKindName(int kind)
{
    return kind >= 0 && kind <= kVRDeviceMorpheus ? kVRDeviceKindNames[kind] : "unknown";
}

void SetVRRenderServices(const VRRenderServices& services)
{
    gVRRenderServices = services;
}

// ---- VRDevice ----
VRDevice::~VRDevice()
{
    delete m_Input;
}

// Setting the same input again must return early, or the device would delete it and keep a
// dangling pointer.
void VRDevice::SetInput(VRInput* input)
{
    if (input == m_Input)
        return;
    delete m_Input;
    m_Input = input;
}

void VRDevice::ApplyTracking()
{
    if (m_Input != nullptr)
        m_Input->Apply();
}

void VRDevice::PrepareFrame()
{
    if (!m_ClearPending)
        return;
    if (IsGfxDeviceCreated())
        GetGfxDevice().Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 0), 1.0f, 0);
    // Dropped even when there was no graphics device to clear, so the request does not wait for
    // one.
    m_ClearPending = false;
}

void VRDevice::RequestReset()
{
    // Forced, because a request for the kind already in use is otherwise ignored. The device is
    // not replaced during this call; the switch is only marked as pending.
    RequestVRDeviceSwitch(GetKind(), true);
}

void VRDevice::SetupCamera(VRCameraView* camera)
{
    // Only the pointer is kept, so the camera figures must stay alive while the device can still
    // use them.
    m_Camera = camera;
    ComputeEyes();
}

void VRDevice::Activate()
{
    m_Active = true;
    ApplyTracking();
}

void VRDevice::RequestClear()
{
    if (!m_Active)
        m_ClearPending = true;
}

// ---- VRDeviceStereo ----
void VRDeviceStereo::SetRenderEye(int eye)
{
    if (IsGfxDeviceCreated())
        GetGfxDevice().SetStereoTarget(eye);
}

bool VRDeviceStereo::IsReady()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr && screen->IsStereoscopic3DAvailable();
}

void VRDeviceStereo::ComputeEyes()
{
    if (m_Camera == nullptr)
        return;
    const float separation = m_Camera->stereoSeparation;
    for (int eye = 0; eye < 2; ++eye)
    {
        m_WorldToEye[eye] = m_Camera->worldToCamera;
        m_EyeProjection[eye] = m_Camera->projection;
        // Eye 0 gets plus half the separation and eye 1 minus half: with 0.06 the x translation
        // changes by +0.03 and -0.03. The view moves opposite to the eye, so eye 0 is the left
        // one.
        m_WorldToEye[eye].Get(0, 3) += separation * static_cast<float>(2 * eye - 1) * -0.5f;
    }
}

VREyeParameters VRDeviceStereo::GetEyeParameters(int eye)
{
    VREyeParameters parameters;
    const int index = eye != 0 ? 1 : 0;
    parameters.worldToEye = m_WorldToEye[index];
    parameters.projection = m_EyeProjection[index];
    Matrix4x4f inverse;
    // The translation of the inverted view is the eye's place in the world. A matrix that cannot
    // be inverted leaves the default position.
    if (InvertMatrix4x4Full(m_WorldToEye[index], inverse))
        parameters.position = inverse.GetPosition();
    if (m_Camera != nullptr)
    {
        parameters.fieldOfView = m_Camera->fieldOfView;
        parameters.aspect = m_Camera->aspect;
    }
    return parameters;
}

void VRDeviceStereo::GetCullingParameters(Matrix4x4f& view, Matrix4x4f& projection, float& offset)
{
    if (m_Camera == nullptr)
        return;
    const float separation = m_Camera->stereoSeparation;
    view = m_Camera->worldToCamera;
    offset = -separation;
    // Half the field of view in radians. At 90 degrees the tangent is 1, so a separation of 0.06
    // gives x = -0.03: the view's z translation grows by 0.03 and a near plane of 0.3 becomes
    // 0.27.
    const double halfAngle = m_Camera->fieldOfView * 0.5 / 360.0 * 2.0 * M_PI;
    const float x = static_cast<float>(-separation * 0.5 / std::tan(halfAngle));
    view.Get(2, 3) -= x;
    projection.SetPerspective(m_Camera->fieldOfView, m_Camera->aspect, m_Camera->nearClip + x, m_Camera->farClip + x);
}

void VRDeviceStereo::CameraRendered()
{
    if (m_Camera != nullptr && m_Camera->stereoMirrorMode != 0)
        printf_console("StereoMirrorMode not yet supported with Stereo renderer.\n");
}

// ---- VRDeviceSplit ----
VRDeviceSplit::~VRDeviceSplit()
{
    ReleaseEyeTextures();
}

void VRDeviceSplit::PrepareFrame()
{
    VRDevice::PrepareFrame();
    // Forgotten here, not released: `EndFrame` is what hands the textures back.
    m_EyeTextures[0] = nullptr;
    m_EyeTextures[1] = nullptr;
}

void VRDeviceSplit::ComputeEyes()
{
    VRDeviceStereo::ComputeEyes();
    const ScreenManager* screen = GetScreenManagerPtr();
    if (screen == nullptr || gVRRenderServices.getTempBuffer == nullptr)
        return;
    // Only empty slots are filled, so a second camera in the same frame draws into the same two
    // textures.
    for (void*& texture : m_EyeTextures)
        if (texture == nullptr)
            texture = gVRRenderServices.getTempBuffer(screen->GetWidth(), screen->GetHeight());
}

void VRDeviceSplit::SetRenderEye(int eye)
{
    // The texture must have its device surfaces before the camera targets it. Without a texture
    // the camera's target is set to null.
    void* texture = m_EyeTextures[eye != 0 ? 1 : 0];
    if (texture != nullptr && gVRRenderServices.createOnGPU != nullptr)
        gVRRenderServices.createOnGPU(texture);
    if (m_Camera != nullptr)
        m_Camera->targetTexture = texture;
}

void VRDeviceSplit::CameraRendered()
{
    if (m_Camera != nullptr && m_Camera->stereoMirrorMode != 0 && gVRRenderServices.mirrorBlit != nullptr)
        gVRRenderServices.mirrorBlit(m_EyeTextures[0], m_EyeTextures[1]);
}

void VRDeviceSplit::EndFrame()
{
    if (gVRRenderServices.compositeSideBySide != nullptr)
        gVRRenderServices.compositeSideBySide(m_EyeTextures[0], m_EyeTextures[1]);
    // Back to the pool even when nothing was drawn: the next frame forgets them.
    ReleaseEyeTextures();
}

void VRDeviceSplit::ReleaseEyeTextures()
{
    for (void*& texture : m_EyeTextures)
    {
        if (texture != nullptr && gVRRenderServices.releaseTempBuffer != nullptr)
            gVRRenderServices.releaseTempBuffer(texture);
        texture = nullptr;
    }
}
