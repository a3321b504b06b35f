/*
 * Connects the deferred paths to their lighting shaders through an installed callback, and turns a
 * shader reference into a ready material in a slot the caller keeps between renders.
 */
#include "engine/gfx/renderloops/RenderPathShaders.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/shaders/SubShader.h"

namespace
{
// Null is a constant initialiser, set before any static initialiser runs, so a source installed
// during startup is not overwritten.
RenderPathShadersSource g_RenderPathShadersSource = nullptr;

// Kept out of saving and scene unloading.
constexpr uint32_t kRenderPathMaterialHideFlags = 61;
} // namespace

void SetRenderPathShadersSource(RenderPathShadersSource source)
{
    g_RenderPathShadersSource = source;
}

bool GetRenderPathShaders(RenderPathShaders& shaders)
{
    // The null test comes first, so without a source nothing is called and the shaders stay as
    // passed in.
    return g_RenderPathShadersSource != nullptr && g_RenderPathShadersSource(shaders);
}

namespace Nuvra
{
Shader* PrepareRenderPathMaterial(int32_t shaderReference, Material*& materialSlot, int minimumPasses)
{
    Shader* shader = PPtr<Shader>(shaderReference).Get();
    if (shader == nullptr)
        return nullptr;
    const Marliq::RuntimeShader* runtime = shader->GetRuntimeShader();
    const Marliq::SubShader* active =
        runtime != nullptr ? runtime->GetSubShader(shader->GetActiveSubShaderIndex()) : nullptr;
    // Checked before the slot is touched, so a shader with too few passes cannot replace a working
    // material.
    if (active == nullptr || active->GetPassCount() < minimumPasses)
    {
        ReportEngineMessage(Format("This custom render path shader needs to have at least %i passes.", minimumPasses)
                                .c_str(),
                            0, __FILE__, __LINE__, kLogError, shader->GetInstanceID());
        return nullptr;
    }
    // An existing material is reused, so repeated calls with the same shader create nothing new.
    if (materialSlot == nullptr)
        materialSlot = Material::CreateMaterial(shader, kRenderPathMaterialHideFlags);
    else if (materialSlot->GetShader() != shader)
        materialSlot->SetShader(shader);
    return shader;
}
} // namespace Nuvra
