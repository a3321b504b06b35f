/*
 * Holds one replaceable function pointer and forwards each matrix query to it, answering false
 * without touching the matrices while none is installed.
 */
#include "engine/gfx/renderers/CurrentCameraMatrices.h"

namespace
{
CurrentCameraMatricesSource g_CurrentCameraMatrices = nullptr;
} // namespace

void SetCurrentCameraMatricesSource(CurrentCameraMatricesSource source)
{
    g_CurrentCameraMatrices = source;
}

bool GetCurrentCameraMatrices(Matrix4x4f& worldToCamera, Matrix4x4f& cameraToWorld)
{
    return g_CurrentCameraMatrices != nullptr && g_CurrentCameraMatrices(worldToCamera, cameraToWorld);
}
