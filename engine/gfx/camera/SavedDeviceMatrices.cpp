#include "engine/gfx/camera/SavedDeviceMatrices.h"

#include "engine/gfx/device/GfxDevice.h"

SavedDeviceMatrices::SavedDeviceMatrices(GfxDevice& device)
    : m_Device(device), m_World(device.GetWorldMatrix()), m_View(device.GetViewMatrix()),
      m_Projection(device.GetProjectionMatrix())
{
}

SavedDeviceMatrices::~SavedDeviceMatrices()
{
    // The view first: on a device that folds the view into the world-view product, setting the
    // world afterwards recomputes that product from the restored view.
    m_Device.SetViewMatrix(m_View);
    m_Device.SetWorldMatrix(m_World);
    m_Device.SetProjectionMatrix(m_Projection);
}
