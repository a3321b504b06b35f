/*
 * Runtime-static registration drives the keyword, tag and parser-state setup, while the maximum
 * LOD and the default texture slots have a separate lifetime with its own initialise and cleanup
 * calls. Slots are owned here and lent out as raw pointers, which dangle after
 * CleanupShaderGlobals.
 */
#include "engine/gfx/shaders/parser/ShaderModule.h"

#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/shaders/ShaderKeywords.h"
#include "engine/gfx/shaders/ShaderTagRegistry.h"
#include "engine/gfx/shaders/TextureSlot.h"
#include "engine/gfx/shaders/parser/ParserStateStack.h"
#include "engine/gfx/shaders/parser/ShaderParser.h"

#include <climits>

namespace Marliq
{
namespace
{
constexpr int kDefaultSlotCount = 6;

bool s_GlobalsInitialized = false;
int32_t s_GlobalMaximumLOD = INT_MAX;
TextureSlot* s_DefaultSlots[kDefaultSlotCount] = {};

void CreateModule(void*)
{
    InitModule();
}

void DestroyModule(void*)
{
    CleanupModule();
}

// Order 1: after the property name table (order 0), which the shader-level defaults read.
[[maybe_unused]] const int s_ModuleRegistration =
    RegisterRuntimeStaticChained(0, CreateModule, DestroyModule, 1, nullptr);
} // namespace

void InitModule()
{
    ShaderKeywords::InitBuiltins();
    ShaderTagRegistry::Init();
    ClearStates();
}

void CleanupModule()
{
    ClearStates();
    ShaderKeywords::Cleanup();
    ShaderTagRegistry::Cleanup();
}

void InitializeShaderGlobals()
{
    // A repeated call would otherwise leak the six slots and reset the maximum LOD.
    if (s_GlobalsInitialized)
        return;
    s_GlobalsInitialized = true;
    s_GlobalMaximumLOD = INT_MAX;
    for (int d = 0; d < kDefaultSlotCount; ++d)
    {
        s_DefaultSlots[d] = new TextureSlot();
        // The array index doubles as the dimension, so GetDefaultTextureSlot can index directly.
        s_DefaultSlots[d]->InitFromDefault(nullptr, d);
    }
}

void CleanupShaderGlobals()
{
    s_GlobalsInitialized = false;
    for (TextureSlot*& slot : s_DefaultSlots)
    {
        delete slot;
        // Lookups return null from here until the next initialisation.
        slot = nullptr;
    }
    SetCurrentShaderName(std::string());
}

bool AreShaderGlobalsInitialized()
{
    return s_GlobalsInitialized;
}

int32_t GetGlobalMaximumLOD()
{
    return s_GlobalMaximumLOD;
}

void SetGlobalMaximumLOD(int32_t lod)
{
    // A value set before InitializeShaderGlobals first runs is overwritten with INT_MAX.
    s_GlobalMaximumLOD = lod;
}

const TextureSlot* GetDefaultTextureSlot(int32_t dimension)
{
    // Dimensions such as -1 or 6 fall back to the kTexDimAny slot.
    if (dimension < 0 || dimension >= kDefaultSlotCount)
        dimension = kTexDimAny;
    return s_DefaultSlots[dimension];
}
} // namespace Marliq
