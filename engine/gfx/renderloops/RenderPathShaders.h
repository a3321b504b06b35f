// The built-in render-path shaders the deferred paths draw their lighting with, as the graphics
// settings hold them (shader references: instance IDs, 0 for none). The settings install the
// source while static initialisers run (they sit above the render loops); without loaded
// settings, or with no source installed, there are none and no path gets a material. Main
// thread only.
#pragma once

#include <cstdint>

class Shader;
namespace Nuvra
{
class Material;
}

struct RenderPathShaders
{
    int32_t deferred = 0;
    int32_t deferredReflections = 0;
    int32_t legacyDeferred = 0;
};

// False while there are no settings.
using RenderPathShadersSource = bool (*)(RenderPathShaders& shaders);

void SetRenderPathShadersSource(RenderPathShadersSource source);
// False (and `shaders` unchanged) while there are none.
bool GetRenderPathShaders(RenderPathShaders& shaders);

namespace Nuvra
{
// The material of a render loop's built-in lighting pass. Resolves the shader reference (an
// instance ID; null or unresolvable: null, the slot untouched). A shader without subshaders, or
// whose active subshader has fewer than `minimumPasses` passes, is reported ("This custom render
// path shader needs to have at least %i passes.") and gives null, the slot untouched. Otherwise
// the slot gets a material of the shader (created with hide flags 61 when empty, re-targeted
// when it uses another shader) and the shader is returned.
Shader* PrepareRenderPathMaterial(int32_t shaderReference, Material*& materialSlot, int minimumPasses);
} // namespace Nuvra
