/*
 * Holds the pointer to the installed table and hands out a table of do-nothing functions while
 * that pointer is null, so callers can call through the result without a check. The installer's
 * table is kept by address, not copied.
 */
#include "engine/gfx/camera/CameraRenderPipeline.h"

namespace
{
using Nuvra::Camera;
using Nuvra::ImageFilter;
using Nuvra::RenderTexture;

// The entries are matched to the struct's fields by position. Several share a signature, so a
// swapped pair would still compile; a new field needs its neutral entry at the same place, since
// one missing at the end would be a null function pointer.
constexpr CameraRenderPipeline kNeutralPipeline = {
    [](Camera&) -> RenderLoopContext* { return nullptr; },
    [](RenderLoopContext*) {},
    []() -> Nuvra::CommandBufferEventLists* { return nullptr; },
    [](Nuvra::CommandBufferEventLists*) {},
    []() -> ShadowMapCache* { return nullptr; },
    [](ShadowMapCache*) {},
    [](ShadowMapCache&) {},
    [](CullResults&, bool) { return false; },
    [](CullResults&) {},
    [](Camera&, CullResults&) {},
    [](ShadowCullingState&) {},
    [](ShadowCullingState*) {},
    [](Camera&, CullResults&) {},
    [](Camera&, int32_t, CullResults&) {},
    [](Camera&, int) {},
    [](Camera&, CullResults&) {},
    [](RenderTexture*) {},
    []() -> Nuvra::Material* { return nullptr; },
    [](Camera&) {},
    [](Camera&) -> Nuvra::ImageFilters* { return nullptr; },
    [](Camera&, const ImageFilter&) {},
    [](Camera&, const ImageFilter&) {},
    [](const Camera&, bool, bool) { return false; },
    [](Camera&, bool, bool, int) {},
    [](Camera&, CameraImageFilterTexture, bool, bool) -> RenderTexture* { return nullptr; },
    [](RenderTexture*, RenderTexture*) {},
    [](Camera&, RenderTexture*, bool, bool, bool, bool) {},
    [](Camera&) {},
    []() {},
    []() {},
};

const CameraRenderPipeline* gPipeline = nullptr;
} // namespace

const CameraRenderPipeline& GetCameraRenderPipeline()
{
    return gPipeline != nullptr ? *gPipeline : kNeutralPipeline;
}

void SetCameraRenderPipeline(const CameraRenderPipeline* pipeline)
{
    gPipeline = pipeline;
}
