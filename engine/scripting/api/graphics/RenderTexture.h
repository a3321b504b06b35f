// NuvraEngine.RenderTexture: a texture the cameras render into. new RenderTexture(width, height,
// depth, format, readWrite) asks the engine for one (Internal_CreateRenderTexture), then sets its
// size, its depth buffer (bits: 0 none, 16, 24 or more with stencil), its colour format and its
// colour space (read/write 0 the project's default, 1 linear, 2 sRGB); the surfaces are made when
// a camera first renders into it. Registered in "NuvraEngine.dll" by
// `RegisterNuvraEngineGraphicsClasses`. Main thread.
#pragma once

#include "engine/scripting/api/graphics/Texture2D.h"

#include <cstdint>

namespace NuvraEngine
{
class RenderTexture final : public Texture
{
public:
    RenderTexture() = default;
    RenderTexture(int32_t width, int32_t height, int32_t depth, int32_t format, int32_t readWrite);

    static void Internal_CreateRenderTexture(RenderTexture* self);
    void set_depth(int32_t bits);
    void set_format(int32_t format);
    static void Internal_SetWidth(RenderTexture* self, int32_t width);
    static void Internal_SetHeight(RenderTexture* self, int32_t height);
    static void Internal_SetSRGBReadWrite(RenderTexture* self, bool sRGB);

    static void RegisterClass(Runtime::ClassBuilder<RenderTexture>& builder);
};
} // namespace NuvraEngine
