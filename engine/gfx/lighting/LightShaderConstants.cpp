/*
 * Small writers into the shared global shader state: one switches a keyword by index, the other
 * resolves a texture and stores it under a property name.
 */
#include "engine/gfx/lighting/LightShaderConstants.h"

#include "engine/core/Objects/PPtr.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/textures/Texture.h"

void SetGlobalKeyword(int keywordIndex, bool enabled)
{
    ShaderKeywordSet& keywords = GetGlobalShaderState().GetEnabledKeywords();
    if (enabled)
        keywords.Enable(keywordIndex);
    else
        keywords.Disable(keywordIndex);
}

void SetGlobalTextureByInstanceID(const char* name, int32_t textureInstanceID)
{
    Nuvra::Texture* texture = PPtr<Nuvra::Texture>(textureInstanceID).Get();
    // An ID that does not resolve leaves the texture set earlier under this name in place.
    if (texture == nullptr)
        return;
    GetGlobalShaderState().GetGlobalProperties().SetTexture(ShaderPropertyName::NameToID(name), texture);
}
