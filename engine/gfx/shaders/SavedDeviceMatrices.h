// `SavedDeviceMatrices`: keeps a device's world, view and projection matrices for the lifetime of
// the object and puts them back when it ends, so a helper that loads its own projection leaves
// the caller's transforms as it found them. Main thread only (the device's thread).
#pragma once

#include "engine/core/Math/Matrix4x4f.h"

class GfxDevice;

class SavedDeviceMatrices
{
public:
    explicit SavedDeviceMatrices(GfxDevice& device);
    ~SavedDeviceMatrices();
    SavedDeviceMatrices(const SavedDeviceMatrices&) = delete;
    SavedDeviceMatrices& operator=(const SavedDeviceMatrices&) = delete;

private:
    GfxDevice& m_Device;
    Matrix4x4f m_World;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
};
