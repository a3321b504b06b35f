/*
 * Maps the unit square onto the viewport for full-screen draws, with depth given by the two plane
 * distances.
 */
#include "engine/gfx/camera/CameraUtils.h"

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"

void LoadFullScreenOrthoMatrix(int flags, GfxDevice& device, float nearPlane, float farPlane)
{
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    if ((flags & kFullScreenOrthoNoHalfTexelOffset) == 0 && GetGraphicsCaps().usesHalfTexelOffset)
    {
        const RectInt viewport = device.GetViewport();
        if (viewport.width > 0 && viewport.height > 0)
        {
            // Half a pixel in unit-square terms: a viewport 1000 wide gives 0.0005, so x runs from
            // 0.0005 to 1.0005. An empty viewport keeps offset 0, avoiding a division by zero.
            offsetX = 0.5f / static_cast<float>(viewport.width);
            offsetY = 0.5f / static_cast<float>(viewport.height);
        }
    }
    Matrix4x4f projection;
    projection.SetOrtho(offsetX, 1.0f + offsetX, offsetY, 1.0f + offsetY, nearPlane, farPlane);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(identity);
    device.SetWorldMatrix(identity);
}
