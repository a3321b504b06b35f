// Writing lighting values into the global shader state: the device's built-in values
// (engine/gfx/shaders/BuiltinShaderValues.h), the global keyword set and the global property
// sheet's textures. Main thread only.
#pragma once

#include "engine/gfx/shaders/BuiltinShaderValues.h"

#include <cstdint>

void SetGlobalKeyword(int keywordIndex, bool enabled);
// The texture of an instance ID set as a global texture; nothing when it does not resolve.
void SetGlobalTextureByInstanceID(const char* name, int32_t textureInstanceID);
