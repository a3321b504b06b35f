#include "engine/gfx/shaders/SavedDeviceMatrices.h"

#include "engine/gfx/shaders/CameraUtils.h"
#include "engine/gfx/device/GfxDevice.h"

SavedDeviceMatrices::SavedDeviceMatrices(GfxDevice& device)
    : m_Device(device), m_World(device.GetWorldMatrix()), m_View(device.GetViewMatrix()),
      m_Projection(device.GetProjectionMatrix())
{
}

SavedDeviceMatrices::~SavedDeviceMatrices()
{
    // Projection, view, world: a device derives its view-projection product when the view is set
    // and resets the world matrix there.
    m_Device.SetProjectionMatrix(m_Projection);
    m_Device.SetViewMatrix(m_View);
    m_Device.SetWorldMatrix(m_World);
    UpdateDeviceFrustumPlanes(m_Device);
}
