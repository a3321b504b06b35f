// `SavedDeviceState`: what a helper that draws somewhere else (another target, viewport, camera
// or projection) must put back afterwards: the viewport, the bound colour surface and the render
// texture it belongs to, the sRGB-write flag, the render manager's current camera and the view,
// world and projection matrices. `SaveDeviceState` fills it from the global device;
// `RestoreDeviceState` makes the saved camera current again (none when it no longer exists),
// activates the saved render texture (the back buffer for none or one that no longer exists),
// restores sRGB writes and the viewport, loads projection, view and world, and refreshes the
// device's clip planes. Main thread only (the device's thread).
#pragma once

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/gfx/device/GfxDeviceTypes.h"

#include <cstdint>

struct SavedDeviceState
{
    RectInt viewport{};
    RenderSurfaceBase* colorSurface = nullptr;
    int32_t renderTexture = 0;
    bool sRGBWrite = false;
    int32_t currentCamera = 0;
    Matrix4x4f view;
    Matrix4x4f world;
    Matrix4x4f projection;
};

void SaveDeviceState(SavedDeviceState& state);
void RestoreDeviceState(const SavedDeviceState& state);
