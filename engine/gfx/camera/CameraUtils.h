// Projection helpers of the render loops and of the full-screen draws (clears, blits, prewarms).
// Main thread only (the device's thread).
#pragma once

class GfxDevice;

// Flags of `LoadFullScreenOrthoMatrix`.
enum FullScreenOrthoFlags : int
{
    // 0: the device's half-texel offset (`GraphicsCaps::usesHalfTexelOffset`) shifts the square.
    kFullScreenOrthoNoHalfTexelOffset = 1,
};

// Loads an orthographic projection over the unit square (x and y from 0 to 1) between the near
// and far distances, with identity view and world matrices.
void LoadFullScreenOrthoMatrix(int flags, GfxDevice& device, float nearPlane, float farPlane);
