#include "engine/gfx/lighting/LightShaderConstants.h"

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/textures/Texture.h"

#include <cstring>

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
    if (texture == nullptr)
        return;
    GetGlobalShaderState().GetGlobalProperties().SetTexture(ShaderPropertyName::NameToID(name), texture);
}
