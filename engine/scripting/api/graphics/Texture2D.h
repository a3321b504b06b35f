// NuvraEngine.Texture (the managed base of the texture wrappers) and NuvraEngine.Texture2D: a new
// Texture2D(width, height) asks the engine for a texture of that size in format 5 with a mip chain
// (`Internal_Create`). Registered in "NuvraEngine.dll" by `RegisterNuvraEngineGraphicsClasses`.
// Main thread.
#pragma once

#include "engine/scripting/api/core/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class Texture : public Object
{
};

class Texture2D : public Texture
{
public:
    Texture2D() = default;
    Texture2D(int32_t width, int32_t height);

    static void Internal_Create(Texture2D* self, int32_t width, int32_t height, int32_t format, bool mipMaps,
                                bool linear, void* nativeTexture);

    static void RegisterClass(Runtime::ClassBuilder<Texture2D>& builder);
};
} // namespace NuvraEngine

void RegisterNuvraEngineGraphicsClasses();
