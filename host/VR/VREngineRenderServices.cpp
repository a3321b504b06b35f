/*
 * Implements the split device's render services on the engine's texture pool and graphics
 * settings, and hands them over as a table of function pointers. Textures travel as `void*`, so
 * the device code needs no engine texture type. A texture is taken from the pool without device
 * surfaces, gets them when its eye is first rendered, is read by the composition and then goes
 * back to the pool.
 */
#include "host/VR/VREngineRenderServices.h"

#include "host/VR/VRDevice.h"
#include "engine/gfx/GraphicsSettings.h"
#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/textures/RenderTexture.h"

namespace
{
// The pool's default formats: a 24-bit depth surface and the device's default colour format.
constexpr int kEyeDepthFormat = 2;
constexpr int kEyeColorFormat = 7;

// The cast is unchecked: the pointer must be one that came from a `RenderTexture*`, as those from
// `VRGetEngineTempBuffer` do.
Nuvra::RenderTexture* AsRenderTexture(void* texture)
{
    return static_cast<Nuvra::RenderTexture*>(texture);
}

Nuvra::Material* StereoBlitMaterial()
{
    Nuvra::GraphicsSettings* settings = Nuvra::GetGraphicsSettingsPtr();
    return settings != nullptr ? settings->GetStereoBlitMaterial() : nullptr;
}
} // namespace

void* VRGetEngineTempBuffer(int width, int height)
{
    // Created lazily, so the texture cannot be drawn into until `VRCreateEngineTextureOnGPU` has
    // run.
    return Nuvra::GetRenderBufferManager().GetTempBuffer(width, height, kEyeDepthFormat, kEyeColorFormat,
                                                         Nuvra::RenderBufferManager::kRBCreatedLazily, 0, 1);
}

void VRReleaseEngineTempBuffer(void* texture)
{
    if (texture != nullptr)
        Nuvra::GetRenderBufferManager().ReleaseTempBuffer(AsRenderTexture(texture));
}

void VRCreateEngineTextureOnGPU(void* texture)
{
    Nuvra::RenderTexture* renderTexture = AsRenderTexture(texture);
    if (renderTexture != nullptr && !renderTexture->IsCreated())
        renderTexture->Create();
}

bool VRCompositeEngineSideBySide(void* leftEye, void* rightEye)
{
    // Tested before any state is touched, so a false result leaves the active target and the sRGB
    // write as they were. A material found here also proves that the graphics settings exist,
    // which the blit below relies on.
    if (StereoBlitMaterial() == nullptr || !IsGfxDeviceCreated())
        return false;
    Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    GfxDevice& device = GetGfxDevice();
    // Read first, so that the caller's setting can be put back whichever it was.
    const bool sRGBWrite = device.GetSRGBWrite();
    device.SetSRGBWrite(false);
    Nuvra::GetGraphicsSettings().StereoMirrorBlit(AsRenderTexture(leftEye), AsRenderTexture(rightEye));
    device.SetSRGBWrite(sRGBWrite);
    return true;
}

void VRMirrorEngineBlit(void* leftEye, void* rightEye)
{
    if (Nuvra::GraphicsSettings* settings = Nuvra::GetGraphicsSettingsPtr())
        settings->StereoMirrorBlit(AsRenderTexture(leftEye), AsRenderTexture(rightEye));
}

VRRenderServices GetVREngineRenderServices()
{
    VRRenderServices services;
    services.getTempBuffer = &VRGetEngineTempBuffer;
    services.releaseTempBuffer = &VRReleaseEngineTempBuffer;
    services.createOnGPU = &VRCreateEngineTextureOnGPU;
    services.compositeSideBySide = &VRCompositeEngineSideBySide;
    services.mirrorBlit = &VRMirrorEngineBlit;
    return services;
}

void InstallVREngineRenderServices()
{
    SetVRRenderServices(GetVREngineRenderServices());
}
