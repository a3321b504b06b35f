/*
 * Builds orthographic projections and pixel viewports and loads them into a device. The two
 * loading functions compute a projection, apply the half-texel shift where the device needs one,
 * set the matrices and finish by refreshing the clip planes, which are derived from the matrices
 * the device then holds.
 */
#include "engine/gfx/shaders/CameraUtils.h"

#include "engine/core/Geometry/FrustumUtility.h"
#include "engine/core/Geometry/Plane.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Rectf.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"

#include <cmath>

RectInt RectfToPixelRect(const Rectf& rect)
{
    RectInt result;
    result.x = static_cast<int32_t>(std::floor(rect.x + 0.5f));
    result.y = static_cast<int32_t>(std::floor(rect.y + 0.5f));
    result.width = static_cast<int32_t>(rect.x + rect.width + 0.5f) - result.x;
    result.height = static_cast<int32_t>(rect.y + rect.height + 0.5f) - result.y;
    return result;
}

void SetViewportFromRect(const Rectf& rect)
{
    GetGfxDevice().SetViewport(RectfToPixelRect(rect));
}

Matrix4x4f GetOrthoForRect(const Rectf& rect)
{
    Matrix4x4f m;
    m.SetOrtho(rect.x, rect.x + rect.width, rect.y, rect.y + rect.height, -1.0f, 100.0f);
    return m;
}

namespace
{
void ApplyHalfTexelOffsetFor(const GfxDevice* device, bool flipY, Matrix4x4f& projection)
{
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    if (GetGraphicsCaps().usesHalfTexelOffset)
    {
        offsetX = 0.5f;
        offsetY = device != nullptr && device->GetActiveRenderTexture(0) != nullptr ? 0.5f : -0.5f;
    }
    if (flipY)
        offsetY = -offsetY;
    // Elements 12 and 13 hold the translation, 0 and 5 the x and y scale, so the offset is in the
    // projection's input units. With a 200-wide pixel projection the scale is 0.01 and x moves by
    // 0.005, half a pixel in clip space.
    projection[12] -= offsetX * projection[0];
    projection[13] -= offsetY * projection[5];
}
} // namespace

void ApplyHalfTexelOffset(bool flipY, Matrix4x4f& projection)
{
    ApplyHalfTexelOffsetFor(IsGfxDeviceCreated() ? &GetGfxDevice() : nullptr, flipY, projection);
}

void LoadPixelMatrix(const Rectf& rect, GfxDevice& device, bool setViewIdentity, bool flipY)
{
    Matrix4x4f projection = GetOrthoForRect(rect);
    ApplyHalfTexelOffsetFor(&device, flipY, projection);
    device.SetProjectionMatrix(projection);
    if (setViewIdentity)
    {
        Matrix4x4f identity;
        identity.SetIdentity();
        device.SetViewMatrix(identity);
    }
    // Must follow the matrix calls, since it reads both back from the device; without
    // `setViewIdentity` the planes use the view already set.
    UpdateDeviceFrustumPlanes(device);
}

void LoadFullScreenOrthoMatrix(int flags, GfxDevice& device, float nearPlane, float farPlane)
{
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    if ((flags & kFullScreenOrthoNoHalfTexelOffset) == 0 && GetGraphicsCaps().usesHalfTexelOffset)
    {
        // The square is one unit wide, so half a pixel is 0.5 / size: a 200-pixel width gives
        // 0.0025.
        const RectInt viewport = device.GetViewport();
        // Each axis on its own: an empty axis takes no shift.
        offsetX = viewport.width != 0 ? 0.5f / static_cast<float>(viewport.width) : 0.0f;
        offsetY = viewport.height != 0 ? 0.5f / static_cast<float>(viewport.height) : 0.0f;
        if (device.GetActiveRenderTexture(0) == nullptr)
        {
            offsetX = -offsetX;
            offsetY = -offsetY;
        }
    }
    Matrix4x4f projection;
    projection.SetOrtho(offsetX, 1.0f + offsetX, offsetY, 1.0f + offsetY, nearPlane, farPlane);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(identity);
    device.SetWorldMatrix(identity);
    UpdateDeviceFrustumPlanes(device);
}

void UpdateDeviceFrustumPlanes(GfxDevice& device)
{
    // -2 means not looked up yet and -1 not found, so a failed search is not repeated. Keeping the
    // index is valid because it comes from a fixed list.
    static int firstPlaneIndex = -2;
    if (firstPlaneIndex == -2 && !FindBuiltinVector("nuvra_CameraWorldClipPlanes0", &firstPlaneIndex))
        firstPlaneIndex = -1;
    if (firstPlaneIndex < 0 || firstPlaneIndex + 6 > BuiltinShaderValues::kVectorCount)
        return;
    Matrix4x4f viewProjection;
    MultiplyMatrices4x4(device.GetProjectionMatrix(), device.GetViewMatrix(), viewProjection);
    Plane planes[6];
    ExtractProjectionPlanes(viewProjection, planes);
    BuiltinShaderValues& values = device.GetBuiltinValues();
    for (int i = 0; i < 6; ++i)
    {
        float* v = values.vectors[firstPlaneIndex + i];
        v[0] = planes[i].m_Normal.x;
        v[1] = planes[i].m_Normal.y;
        v[2] = planes[i].m_Normal.z;
        v[3] = planes[i].m_Distance;
    }
}
