// Set-up and tear-down of the shader language module (keyword registry, tag registry, parser
// state stack) and of the shader globals (the global maximum LOD and the six default texture
// slots, one per texture dimension 0 to 5). `InitModule` and `CleanupModule` run as a runtime
// static pair registered when the program starts. Main thread.
#pragma once

#include <cstdint>

namespace Marliq
{
class TextureSlot;

void InitModule();
void CleanupModule();

// Sets the globals once; later calls do nothing until `CleanupShaderGlobals`.
void InitializeShaderGlobals();
void CleanupShaderGlobals();
bool AreShaderGlobalsInitialized();
int32_t GetGlobalMaximumLOD();
void SetGlobalMaximumLOD(int32_t lod);
// The default slot of a texture dimension (0 to 5; others give the slot of dimension 5), or null
// before `InitializeShaderGlobals`.
const TextureSlot* GetDefaultTextureSlot(int32_t dimension);
} // namespace Marliq
