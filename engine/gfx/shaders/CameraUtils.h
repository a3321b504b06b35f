// Projection and viewport helpers of the cameras, the render loops and the full-screen draws
// (clears, blits, prewarms, sky and shadow passes). Matrices are column-major; rows r0..r3 are the
// rows of such a matrix. Main thread only (the device's thread).
#pragma once

struct Rectf;
struct RectInt;
class GfxDevice;
class Matrix4x4f;

// Flags of `LoadFullScreenOrthoMatrix`.
enum FullScreenOrthoFlags : int
{
    // 0: the device's half-texel offset (`GraphicsCaps::usesHalfTexelOffset`) shifts the square.
    kFullScreenOrthoNoHalfTexelOffset = 1,
};

// Whole pixels: x' = floor(x + 0.5), y' = floor(y + 0.5), width' = trunc(x + width + 0.5) - x',
// height' = trunc(y + height + 0.5) - y'.
RectInt RectfToPixelRect(const Rectf& rect);
// The global device's viewport becomes `RectfToPixelRect(rect)`.
void SetViewportFromRect(const Rectf& rect);
// Orthographic projection from x to x + width, y to y + height, near -1, far 100.
Matrix4x4f GetOrthoForRect(const Rectf& rect);
// Shifts the projection by the device's half-texel offset: x 0.5; y 0.5 while a render texture is
// the global device's active target, -0.5 on the back buffer (or without a device), negated with
// flipY; nothing without the need.
void ApplyHalfTexelOffset(bool flipY, Matrix4x4f& projection);
// `GetOrthoForRect` with the half-texel offset as the projection; identity view when asked.
void LoadPixelMatrix(const Rectf& rect, GfxDevice& device, bool setViewIdentity, bool flipY);
// Loads an orthographic projection over the unit square (x and y from 0 to 1) between the near
// and far distances, with identity view and world matrices.
void LoadFullScreenOrthoMatrix(int flags, GfxDevice& device, float nearPlane, float farPlane);
// The six planes of projection x view become the device's built-in camera clip planes
// ("nuvra_CameraWorldClipPlanes0" to 5).
void UpdateDeviceFrustumPlanes(GfxDevice& device);
