// The builder of the engine's built-in 2D textures and the creation of the whole built-in set.
//
// `CreateBuiltinTexture2D` makes a hidden texture (hide flags 61) of one image, names it, fills
// level 0 row by row from row 0 through the fill rule and uploads it (rebuilding mips when
// asked); `CreateBuiltinTexture2D16` is the same for the 16-bit format 9. `InitializeBuiltinTextures`
// creates every built-in texture once, in its fixed order, then hands them to the device's
// built-in texture values; later calls do nothing. Graphics start-up calls it once the device
// exists. Main thread only.
#pragma once

#include "engine/gfx/textures/BuiltinTextures.h"

namespace Nuvra
{
Texture2D* CreateBuiltinTexture2D(const char* name, int width, int height, int format, BuiltinTextureFill fill,
                                  void* user, int colorSpace, bool mipmaps);
Texture2D* CreateBuiltinTexture2D16(const char* name, int width, int height, int format, BuiltinTextureFill fill,
                                    void* user, int colorSpace, bool mipmaps);
void InitializeBuiltinTextures();
// Whether `InitializeBuiltinTextures` has run.
bool AreBuiltinTexturesInitialized();
// Tests: destroys the built-in textures and forgets that the set was made.
void ResetBuiltinTexturesForTesting();
} // namespace Nuvra
