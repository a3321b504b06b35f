// NuvraEngine.UI.StencilMaterialCache: shared stencil variants of materials for
// the masks and the maskable graphics. A request for the same base material with the same stencil
// settings returns the same variant and counts one more user; the variant is destroyed when its
// last user releases it. Variants are copies of the base material (hidden, never saved) with the
// UI shaders' stencil properties "_Stencil", "_StencilOp", "_StencilComp", "_StencilReadMask",
// "_StencilWriteMask", "_ColorMask" and the switch "_UseUIAlphaClip" set. Users release exactly
// what they acquired. Main thread only.
#pragma once

#include <cstdint>

namespace NuvraEngine
{
class Material;
}

namespace NuvraEngine::UI
{
// Engine codes stored in the variants.
enum class StencilOp : int32_t
{
    Keep = 0,
    Zero = 1,
    Replace = 2,
};
enum class CompareFunction : int32_t
{
    Equal = 3,
    Always = 8,
};
enum class ColorWriteMask : int32_t
{
    None = 0,
    All = 15,
};

class StencilMaterialCache
{
public:
    // The base material itself for (stencil id <= 0 with all colour channels) or a null base, and
    // when its shader lacks one of the six stencil properties (a warning names the property);
    // otherwise the shared variant for these settings.
    static Material* Acquire(Material* baseMaterial, int32_t stencilId, int32_t operation, int32_t compareFunction,
                             int32_t colorWriteMask, int32_t readMask, int32_t writeMask);
    // Read and write masks 255.
    static Material* Acquire(Material* baseMaterial, int32_t stencilId, int32_t operation, int32_t compareFunction,
                             int32_t colorWriteMask)
    {
        return Acquire(baseMaterial, stencilId, operation, compareFunction, colorWriteMask, 255, 255);
    }
    // Retired ("Use Material.Add instead."): always null.
    [[deprecated("Use Material.Add instead.")]] static Material* Add(Material*, int32_t) { return nullptr; }
    // Drops one user of a variant; the last one destroys it. Anything else is ignored.
    static void Release(Material* customMaterial);
    // Destroys every variant and empties the cache.
    static void ClearAll();
    // Number of live variants (diagnostics and tests).
    static int32_t GetEntryCount();
    // Users of the variant, 0 when it is not one.
    static int32_t GetUserCount(Material* customMaterial);
};
} // namespace NuvraEngine::UI
