// Small helpers of cameras, image effects, render textures and the presentation path: clearing
// the current render target (a device clear, or a shader quad for a partial viewport), the
// unit-square quad of a full-screen blit, and binding a set of render surfaces once. Main thread
// only (the device's thread).
#pragma once

#include <cstdint>

class ChannelMap;
class GfxDevice;
struct ColorRGBAf;
struct RenderSurfaceBase;

namespace Marliq
{
class PropertySheet;
}

// Clears the current target: through the device when the viewport covers the whole target (or
// `GraphicsCaps::allClearsThroughDevice` is set), else through `ClearWithShader`. `flags` are the
// device's clear bits (colour 1, depth 2, stencil 4).
void ClearRenderTarget(uint32_t flags, const ColorRGBAf& color, float depth, int stencil,
                       const Marliq::PropertySheet* properties);
// Draws a quad over the viewport with pass (flags & 7) of "Internal-Clear.shader" in the clear
// colour, under a full-screen orthographic projection (near -1, far 100); the device matrices
// are restored afterwards. Nothing happens without the shader, or when its active subshader does
// not have exactly 8 passes.
void ClearWithShader(uint32_t flags, const ColorRGBAf& color, const Marliq::PropertySheet* properties);
// Immediate-mode quad over the unit square at z = 0.1 in white, drawn with the channels of the
// pass the caller applied; its texture coordinates (on every unit) span (0 .. u) horizontally
// and (0 .. v) vertically, upside down when `flip` is set.
void DrawFullScreenQuad(GfxDevice& device, const ChannelMap& channels, bool flip, float u, float v);
// Binds up to 8 colour surfaces and a depth surface with the mip level and cube face; each
// surface's one-shot load and store actions go into the setup and are reset on the surface.
void SetRenderTargetsOnce(GfxDevice& device, int colorCount, RenderSurfaceBase* const* colorSurfaces,
                          RenderSurfaceBase* depthSurface, uint32_t mipLevel, int32_t cubeFace);
