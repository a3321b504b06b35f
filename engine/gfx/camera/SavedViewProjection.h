// `SavedViewProjection`: keeps a device's view and projection matrices for the lifetime of the
// object and puts them back (projection, then view, then the device's clip planes) when it ends.
// Main thread only (the device's thread).
#pragma once

#include "engine/core/Math/Matrix4x4f.h"

class GfxDevice;

class SavedViewProjection
{
public:
    explicit SavedViewProjection(GfxDevice& device);
    ~SavedViewProjection();
    SavedViewProjection(const SavedViewProjection&) = delete;
    SavedViewProjection& operator=(const SavedViewProjection&) = delete;

private:
    GfxDevice& m_Device;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
};
