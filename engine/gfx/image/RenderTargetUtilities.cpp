/*
 * Wraps a few drawing and binding steps around the graphics device. Clearing picks between the
 * device's own clear and a quad drawn with a pass of the clear shader, depending on how much of
 * the target the viewport covers. Both quads are sent in immediate mode, where colour and texture
 * coordinates are set before the vertices they apply to. Binding gathers surfaces and their load
 * and store actions into one setup and hands it over in a single call.
 */
#include "engine/gfx/image/RenderTargetUtilities.h"

#include "engine/core/Math/Color.h"
#include "engine/gfx/shaders/CameraUtils.h"
#include "engine/gfx/shaders/SavedDeviceMatrices.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/device/RenderTargetSetup.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/shaders/SubShader.h"

#include <algorithm>

namespace
{
// One pass per combination of the three clear bits.
constexpr int kClearShaderPassCount = 8;
// Equal in size to the far distance, so the quad lies on the far plane when viewed along negative
// z.
constexpr float kClearQuadDepth = -100.0f;
constexpr float kClearOrthoNear = -1.0f;
constexpr float kClearOrthoFar = 100.0f;
constexpr float kFullScreenQuadDepth = 0.1f;
constexpr int kMaxColorSurfaces = 8;
} // namespace

// The viewport must start at the origin and match the target's size to count as whole: 512 x 512
// on a 1024 x 512 target goes to the shader. Depth and stencil values are passed to the device
// clear alone; the quad gets flags, colour and properties.
void ClearRenderTarget(uint32_t flags, const ColorRGBAf& color, float depth, int stencil,
                       const Marliq::PropertySheet* properties)
{
    GfxDevice& device = GetGfxDevice();
    const RectInt viewport = device.GetViewport();
    const bool wholeTarget = viewport.x == 0 && viewport.y == 0 &&
                             viewport.width == device.GetCurrentTargetWidth() &&
                             viewport.height == device.GetCurrentTargetHeight();
    if (GetGraphicsCaps().allClearsThroughDevice || wholeTarget)
        device.Clear(flags, color, depth, stencil);
    else
        ClearWithShader(flags, color, properties);
}

// The shader, its pass count and the applied channels are checked before device state is touched,
// so an early return leaves the matrices as they were.
void ClearWithShader(uint32_t flags, const ColorRGBAf& color, const Marliq::PropertySheet* properties)
{
    Shader* shader = Shader::GetClearShader();
    Marliq::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr)
        return;
    Marliq::SubShader* subShader = runtime->GetSubShader(runtime->GetActiveSubShaderIndex());
    if (subShader == nullptr || subShader->GetPassCount() != kClearShaderPassCount)
        return;
    // The clear bits are the pass index: colour 1 plus depth 2 selects pass 3. The pass is applied
    // first because the quad is drawn with the channels it returns.
    const ChannelMap* channels = subShader->GetPass(int(flags & 7u))->Apply(0, properties);
    if (channels == nullptr)
        return;

    GfxDevice& device = GetGfxDevice();
    // Must be constructed before the projection is loaded, so that it saves the caller's matrices;
    // they come back when it goes out of scope.
    SavedDeviceMatrices savedMatrices(device);
    LoadFullScreenOrthoMatrix(0, device, kClearOrthoNear, kClearOrthoFar);
    device.ImmediateBegin(kPrimitiveQuads, channels);
    device.ImmediateColor(color.r, color.g, color.b, color.a);
    device.ImmediateVertex(0.0f, 0.0f, kClearQuadDepth);
    device.ImmediateVertex(0.0f, 1.0f, kClearQuadDepth);
    device.ImmediateVertex(1.0f, 1.0f, kClearQuadDepth);
    device.ImmediateVertex(1.0f, 0.0f, kClearQuadDepth);
    device.ImmediateEnd();
}

void DrawFullScreenQuad(GfxDevice& device, const ChannelMap& channels, bool flip, float u, float v)
{
    // Flipping swaps the vertical coordinates of the two edges: with v = 1 the bottom edge samples
    // 1 and the top edge 0.
    const float bottom = flip ? v : 0.0f;
    const float top = flip ? 0.0f : v;
    device.ImmediateBegin(kPrimitiveQuads, &channels);
    device.ImmediateColor(1.0f, 1.0f, 1.0f, 1.0f);
    device.ImmediateTexCoordAll(0.0f, bottom, 0.0f);
    device.ImmediateVertex(0.0f, 0.0f, kFullScreenQuadDepth);
    device.ImmediateTexCoordAll(0.0f, top, 0.0f);
    device.ImmediateVertex(0.0f, 1.0f, kFullScreenQuadDepth);
    device.ImmediateTexCoordAll(u, top, 0.0f);
    device.ImmediateVertex(1.0f, 1.0f, kFullScreenQuadDepth);
    device.ImmediateTexCoordAll(u, bottom, 0.0f);
    device.ImmediateVertex(1.0f, 0.0f, kFullScreenQuadDepth);
    device.ImmediateEnd();
}

void SetRenderTargetsOnce(GfxDevice& device, int colorCount, RenderSurfaceBase* const* colorSurfaces,
                          RenderSurfaceBase* depthSurface, uint32_t mipLevel, int32_t cubeFace)
{
    RenderTargetSetup setup;
    // A count of 10 binds the first 8 surfaces, and the others keep their pending actions. A
    // negative count becomes 0, so the array is not read.
    setup.colorCount = std::clamp(colorCount, 0, kMaxColorSurfaces);
    for (int i = 0; i < setup.colorCount; ++i)
    {
        RenderSurfaceBase* surface = colorSurfaces[i];
        setup.color[i] = surface;
        // A null surface still occupies its slot, which keeps the later surfaces at their indices.
        if (surface == nullptr)
            continue;
        setup.colorLoad[i] = surface->loadAction;
        setup.colorStore[i] = surface->storeAction;
        // The actions are consumed here, so binding the same surface again uses 0 unless new ones
        // are set in between. A surface listed twice passes its actions with the first slot only.
        surface->loadAction = 0;
        surface->storeAction = 0;
    }
    setup.depth = depthSurface;
    if (depthSurface != nullptr)
    {
        setup.depthLoad = depthSurface->loadAction;
        setup.depthStore = depthSurface->storeAction;
        depthSurface->loadAction = 0;
        depthSurface->storeAction = 0;
    }
    setup.mipLevel = mipLevel;
    setup.cubeFace = cubeFace;
    device.SetRenderTargets(setup);
}
