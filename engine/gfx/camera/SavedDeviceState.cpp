/*
 * Copies the global device's drawing state, the active render texture and the current camera into
 * a caller's struct, and later puts them back in a fixed order. Texture and camera are held as
 * instance IDs, 0 for none, so one destroyed between the two calls is looked up again instead of
 * being reached through a dangling pointer.
 */
#include "engine/gfx/camera/SavedDeviceState.h"

#include "engine/core/Objects/PPtr.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/shaders/CameraUtils.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/textures/RenderTexture.h"

void SaveDeviceState(SavedDeviceState& state)
{
    GfxDevice& device = GetGfxDevice();
    state.viewport = device.GetViewport();
    state.colorSurface = device.GetActiveRenderColorSurface(0);
    const Nuvra::RenderTexture* texture = Nuvra::RenderTexture::GetActive();
    state.renderTexture = texture != nullptr ? texture->GetInstanceID() : 0;
    state.sRGBWrite = device.GetSRGBWrite();
    const Nuvra::Camera* camera = Nuvra::GetRenderManager().GetCurrentCamera();
    state.currentCamera = camera != nullptr ? camera->GetInstanceID() : 0;
    state.view = device.GetViewMatrix();
    state.world = device.GetWorldMatrix();
    state.projection = device.GetProjectionMatrix();
}

void RestoreDeviceState(const SavedDeviceState& state)
{
    Nuvra::GetRenderManager().SetCurrentCamera(PPtr<Nuvra::Camera>(state.currentCamera).Get());
    Nuvra::RenderTexture::SetActive(PPtr<Nuvra::RenderTexture>(state.renderTexture).Get(), 0, -1, 0);
    GfxDevice& device = GetGfxDevice();
    // Set after the target is activated, so the saved flag and viewport have the last word.
    device.SetSRGBWrite(state.sRGBWrite);
    device.SetViewport(state.viewport);
    device.SetProjectionMatrix(state.projection);
    device.SetViewMatrix(state.view);
    device.SetWorldMatrix(state.world);
    UpdateDeviceFrustumPlanes(device);
}
