/*
 * Reads both matrices at construction and writes them back at destruction, refreshing the clip
 * planes last so they follow the restored matrices.
 */
#include "engine/gfx/camera/SavedViewProjection.h"

#include "engine/gfx/shaders/CameraUtils.h"
#include "engine/gfx/device/GfxDevice.h"

SavedViewProjection::SavedViewProjection(GfxDevice& device)
    : m_Device(device), m_View(device.GetViewMatrix()), m_Projection(device.GetProjectionMatrix())
{
}

SavedViewProjection::~SavedViewProjection()
{
    m_Device.SetProjectionMatrix(m_Projection);
    m_Device.SetViewMatrix(m_View);
    UpdateDeviceFrustumPlanes(m_Device);
}
