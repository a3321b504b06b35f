// `Nuvra::ShaderVariantCollection` (class 200 "ShaderVariantCollection", base NamedObject 130,
// concrete): names, per shader, the program variants (a keyword set and a pass type) to compile
// before they are first needed. `Prewarm` draws each listed variant once with an all-zero
// triangle so that the driver compiles its programs; the engine's graphics start-up calls it for
// the collections of the graphics settings' preloaded list.
//
// Serialized form, after "m_Name": "m_Shaders" ("map" of "pair": "first" "PPtr<Shader>",
// "second" "ShaderInfo" holding "variants", a "set" of "VariantInfo": "keywords" "string" (the
// names joined by single spaces) and "passType" "int"). Reading keeps entries in ascending
// instance-ID order, and of several entries for one shader the first; writing stores the keyword
// sets as their sorted names, so a collection read and written again comes out normalised. A
// remap rewrites the shader keys in place without re-sorting.
//
// Owned like every engine object. Main thread only (reads may run on a loading thread).
#pragma once

#include "engine/core/Objects/NamedObject.h"
#include "engine/gfx/shaders/ShaderKeywordSet.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Marliq
{
class Pass;
class RuntimeShader;
}

namespace Nuvra
{
class ShaderVariantCollection : public NamedObject
{
public:
    static constexpr int32_t kClassID = 200;

    struct VariantInfo
    {
        ShaderKeywordSet keywords;
        // A light-mode index (0 "ALWAYS" … 11 "META"); others are skipped when prewarming.
        int32_t passType = 0;
    };
    struct ShaderInfo
    {
        // In stored order; equal variants both stay.
        std::vector<VariantInfo> variants;
    };
    // (shader instance ID, its variants), ascending by instance ID after a read.
    using Entry = std::pair<int32_t, ShaderInfo>;

    ShaderVariantCollection(MemLabel label, ObjectCreationMode mode);
    ~ShaderVariantCollection() override;

    void OnAfterLoad(int mode) override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    // Draws every listed variant once (see the header comment); only the first call does
    // anything, and it marks the collection even when nothing could be drawn. Restores the global
    // keyword set and the device's world, view and projection matrices; opens and closes a frame
    // when the device is not inside one (an invalid device state closes it at once).
    void Prewarm();
    bool IsPrewarmed() const { return m_Prewarmed; }

    const std::vector<Entry>& GetShaders() const { return m_Shaders; }
    // Adds the variants of a shader, keeping the instance-ID order; an entry already held for the
    // shader stays and the new one is dropped. Answers whether it was added.
    bool AddShader(int32_t shaderInstanceID, ShaderInfo info);

    // The pass a variant of `passType` prewarms: in the first subshader within the LOD limit that
    // has passes and a pass of that light mode, the first such pass; null when none has one. A
    // grab pass found there is returned too (the prewarm skips it; later subshaders are not
    // searched).
    static Marliq::Pass* FindPrewarmPass(const Marliq::RuntimeShader& shader, int32_t passType, int32_t maximumLOD);

    // Registers NamedObject first when needed.
    static void RegisterClassRecord();

private:
    std::vector<Entry> m_Shaders;
    bool m_Prewarmed = false;
};
} // namespace Nuvra
