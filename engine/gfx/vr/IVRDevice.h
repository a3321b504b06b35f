// The VR device interface the engine consults: one process-wide slot, empty (null) until the
// host's VR module installs a device; callers take their own path while it is empty.
//
// Camera rendering with a device whose `IsStereoRenderingActive` holds hands it the camera's
// figures (`VRCameraView`, kept by the caller for as long as the device may read it), culls once
// with `GetCullingParameters`, renders each eye with `GetEyeParameters` between `SetRenderEye` and
// `EyeRendered`, and ends with `FinishCamera`. A device may point the view's target texture at an
// eye texture of its own in `SetRenderEye`; the camera then renders into it. Main thread.
#pragma once

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector3f.h"

#include <cstdint>

struct RenderSurfaceBase;

// The camera fields a device reads.
struct VRCameraView
{
    Matrix4x4f worldToCamera;
    Matrix4x4f projection;
    float stereoSeparation = 0.022f; // "m_StereoSeparation"
    int stereoMirrorMode = 0;        // "m_StereoMirrorMode"
    int targetEye = 3;               // "m_TargetEye": bit 0 left, bit 1 right
    float fieldOfView = 60.0f;       // degrees
    float aspect = 1.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    // The render texture the camera draws into (null: its own target).
    void* targetTexture = nullptr;
};

// One eye's view: world-to-eye and projection matrices, the eye's world position, the camera's
// field of view and aspect.
struct VREyeParameters
{
    Matrix4x4f worldToEye;
    Matrix4x4f projection;
    Vector3f position;
    float fieldOfView = 0;
    float aspect = 0;
};

class IVRDevice
{
public:
    virtual ~IVRDevice() = default;
    // Gives the GL texture its storage for the surface; non-zero when it did.
    virtual int ProvideTextureStorage(uint32_t glTexture, RenderSurfaceBase* surface, void* reserved1,
                                      void* reserved2) = 0;
    // The graphics device's notifications, forwarded as they arrive.
    virtual void NotifyA(int value) = 0;
    virtual void NotifyB(int value) = 0;
    virtual void NotifyC(int value) = 0;
    // True when the device samples the texture itself; false has the graphics device apply the
    // texture's sampling state.
    virtual bool HandlesTextureSampling(uint32_t textureName, void* texture) = 0;

    // Whether cameras render through the device in two eyes.
    virtual bool IsStereoRenderingActive() = 0;
    virtual void SetupCamera(VRCameraView* camera) = 0;
    virtual void GetCullingParameters(Matrix4x4f& view, Matrix4x4f& projection, float& offset) = 0;
    virtual void SetRenderEye(int eye) = 0;
    virtual VREyeParameters GetEyeParameters(int eye) = 0;
    virtual void EyeRendered(int eye) = 0;
    virtual void FinishCamera() = 0;
    // The frame-wait query: true when the device paces frames itself, so a threaded graphics
    // device does not wait for the previous present before it starts a frame.
    virtual bool WaitsForFramesItself() { return false; }
};

// The active VR device, or null.
IVRDevice* GetIVRDevice();
// Installs the device (null empties the slot); the slot does not own it. Main thread.
void SetIVRDevice(IVRDevice* device);
