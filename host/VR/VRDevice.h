// The virtual-reality devices: `VRDeviceNull` (ordinary single-view rendering), `VRDeviceStereo`
// (two eye views through the graphics device's stereo targets) and `VRDeviceSplit` (two eye views
// rendered into two pooled textures and drawn side by side). The camera rendering hands the device
// the figures of the camera being rendered (`VRCameraView`). Main thread.
#pragma once

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/gfx/vr/IVRDevice.h"

#include <cstdint>

class VRInput;

// Device kinds; any other number is named "unknown".
enum VRDeviceKind
{
    kVRDeviceNone = 0,
    kVRDeviceStereo = 1,
    kVRDeviceSplit = 2,
    kVRDeviceOculus = 3,
    kVRDeviceMorpheus = 4,
};
const char* VRDeviceKindName(int kind);

// The shared temporary render textures and the stereo blit the split device needs; every entry
// may be null (then no texture is made and nothing is composited).
struct VRRenderServices
{
    void* (*getTempBuffer)(int width, int height) = nullptr;
    void (*releaseTempBuffer)(void* texture) = nullptr;
    void (*createOnGPU)(void* texture) = nullptr;
    // Draws both eye textures side by side (the graphics settings' stereo blit material); false
    // when there is no such material.
    bool (*compositeSideBySide)(void* leftEye, void* rightEye) = nullptr;
    // The graphics settings' stereo mirror blit of the two eyes.
    void (*mirrorBlit)(void* leftEye, void* rightEye) = nullptr;
};
void SetVRRenderServices(const VRRenderServices& services);

class VRDevice : public IVRDevice
{
public:
    VRDevice() = default;
    VRDevice(const VRDevice&) = delete;
    VRDevice& operator=(const VRDevice&) = delete;
    // Destroys the input.
    ~VRDevice() override;

    virtual void PrepareFrame();
    virtual void LateUpdate() {}
    void EyeRendered(int) override {}
    virtual void EndFrame() {}
    virtual void OnGraphicsReady() {}
    virtual void OnGraphicsShutdown() {}
    // A forced switch to the current kind.
    virtual void RequestReset();
    void SetupCamera(VRCameraView* camera) override;
    virtual void Activate();
    virtual void Deactivate() { ApplyTracking(); }
    virtual void SetPaused(bool) {}
    // Applies the tracked-node input, when there is one.
    virtual void ApplyTracking();
    void SetRenderEye(int eye) override = 0;
    void FinishCamera() override { CameraRendered(); }
    bool HandlesTextureSampling(uint32_t, void*) override { return false; }
    VREyeParameters GetEyeParameters(int eye) override = 0;
    void GetCullingParameters(Matrix4x4f& view, Matrix4x4f& projection, float& offset) override = 0;
    bool IsStereoRenderingActive() override { return IsReady() && RendersStereo(); }
    virtual bool IsReady() { return m_Ready; }
    const char* GetName() { return VRDeviceKindName(GetKind()); }
    virtual int GetKind() = 0;
    virtual bool Initialize() { return true; }
    virtual void ComputeEyes() {}
    virtual void CameraRendered() {}
    virtual bool RendersStereo() { return true; }

    // The graphics device's notifications: every kind ignores them.
    int ProvideTextureStorage(uint32_t, RenderSurfaceBase*, void*, void*) override { return 0; }
    void NotifyA(int) override {}
    void NotifyB(int) override {}
    void NotifyC(int) override {}

    // A full clear at the next PrepareFrame, asked for only while the device is not active.
    void RequestClear();
    bool IsActive() const { return m_Active; }
    VRCameraView* GetCamera() const { return m_Camera; }
    // The device takes the tracked-node input (null: none), destroying the one it had.
    void SetInput(VRInput* input);
    VRInput* GetInput() const { return m_Input; }

protected:
    VRInput* m_Input = nullptr;
    VRCameraView* m_Camera = nullptr;
    bool m_Ready = true;
    bool m_Active = true;
    bool m_ClearPending = false;
    float m_Scale = 1.0f;
};

class VRDeviceNull : public VRDevice
{
public:
    void SetRenderEye(int) override {}
    VREyeParameters GetEyeParameters(int) override { return VREyeParameters{}; }
    void GetCullingParameters(Matrix4x4f&, Matrix4x4f&, float&) override {}
    bool IsReady() override { return false; }
    int GetKind() override { return kVRDeviceNone; }
    bool RendersStereo() override { return false; }
};

class VRDeviceStereo : public VRDevice
{
public:
    void SetRenderEye(int eye) override;
    VREyeParameters GetEyeParameters(int eye) override;
    void GetCullingParameters(Matrix4x4f& view, Matrix4x4f& projection, float& offset) override;
    // The screen manager's stereoscopic availability.
    bool IsReady() override;
    int GetKind() override { return kVRDeviceStereo; }
    // Copies of the camera's matrices, the view moved by half the separation per eye.
    void ComputeEyes() override;
    void CameraRendered() override;

    const Matrix4x4f& GetWorldToEye(int eye) const { return m_WorldToEye[eye]; }

protected:
    Matrix4x4f m_WorldToEye[2];
    Matrix4x4f m_EyeProjection[2];
};

class VRDeviceSplit : public VRDeviceStereo
{
public:
    ~VRDeviceSplit() override;
    void PrepareFrame() override;
    // Composites the eyes, then returns both textures to the pool (also when nothing was drawn).
    void EndFrame() override;
    void SetRenderEye(int eye) override;
    bool IsReady() override { return m_Ready; }
    int GetKind() override { return kVRDeviceSplit; }
    void ComputeEyes() override;
    void CameraRendered() override;
    void* GetEyeTexture(int eye) const { return m_EyeTextures[eye]; }

private:
    void ReleaseEyeTextures();
    void* m_EyeTextures[2] = {nullptr, nullptr};
};
