// `NuvraPropertySheet`: the property values a material saves, three maps ordered by property
// name ID: texture slots (m_TexEnvs), floats (m_Floats) and colours (m_Colors, red, green, blue,
// alpha as authored). The operations apply the saved values to a shader property sheet with the
// colour-space conversion, add the properties a shader declares, merge two sheets and list the
// entries sorted by name text for writing, so that a material is written in the same order
// whatever the IDs are.
//
// Saved texture references are instance IDs; applying them resolves each through the texture
// resolver that the texture classes install (`SetTextureResolver`); without one every reference
// resolves to no texture.
//
// Serialized form ("NuvraPropertySheet", version 2): "m_TexEnvs", "m_Floats" and "m_Colors", each
// a "map" of "pair" entries whose "first" is a "FastPropertyName" (one "name" string) and whose
// "second" is a "NuvraTexEnv", a "float" or a "ColorRGBA". Written sorted by name text; reading
// empties and refills each map the data holds, the first of two entries of one name winning.
//
// Ownership: the material holds its sheet by value; the maps allocate under label 14 "Shader".
// Main thread only (the colour space and the property names are read there).
#pragma once

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Strings/EngineString.h"
#include "engine/gfx/materials/NuvraTexEnv.h"

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

template <class T>
class DynamicArray;

namespace Nuvra
{
class Texture;
}

namespace Marliq
{
class PropertySheet;
}

class Transfer;

class NuvraPropertySheet
{
public:
    using TexEnvMap = std::map<int32_t, NuvraTexEnv, std::less<int32_t>,
                               EngineStlAllocator<std::pair<const int32_t, NuvraTexEnv>, kMemShader>>;
    using FloatMap = std::map<int32_t, float, std::less<int32_t>, EngineStlAllocator<std::pair<const int32_t, float>, kMemShader>>;
    using ColorMap = std::map<int32_t, ColorRGBAf, std::less<int32_t>,
                              EngineStlAllocator<std::pair<const int32_t, ColorRGBAf>, kMemShader>>;

    // Records of the sorted lists.
    struct TexEnvRecord
    {
        int32_t name;
        NuvraTexEnv value;
    };
    struct FloatRecord
    {
        int32_t name;
        float value;
    };
    struct ColorRecord
    {
        int32_t name;
        ColorRGBAf value;
    };

    using TextureResolver = Nuvra::Texture* (*)(int32_t instanceID);
    // Installed by the texture classes; null (the default) resolves every reference to none.
    static void SetTextureResolver(TextureResolver resolver);
    static TextureResolver GetTextureResolver();

    // The saved entry of the name, added as a new texture slot (no texture, scale (1, 1), offset
    // (0, 0)) or as the float 0 when missing.
    NuvraTexEnv& GetOrAddTexEnv(int32_t nameID) { return m_TexEnvs[nameID]; }
    float& GetOrAddFloat(int32_t nameID) { return m_Floats[nameID]; }

    // Writes every saved value whose name the target declares in the same kind (the first
    // property of the name): floats, converted gamma to linear when the property is flagged gamma
    // and the active colour space is linear; colours, whose red, green and blue are converted the
    // same way and whose alpha is copied; texture slots, bound with their resolved texture, scale
    // and offset. Other names are skipped.
    void AssignTo(Marliq::PropertySheet& target) const;
    // Adds the source's floats and non-auxiliary vectors missing here with their current values,
    // and its texture properties missing here as slots with no texture and the source slot's
    // scale and offset. True when anything was added.
    bool AddMissingShaderProperties(const Marliq::PropertySheet& source);
    // Copies every float, colour and texture slot of other whose name this sheet lacks.
    void AddMissingFrom(const NuvraPropertySheet& other);

    // The three maps as the fields of the serialized form.
    void TransferFields(Transfer& transfer);

    // The map's entries as (name, value), sorted ascending by name text (byte-wise; IDs break
    // ties). The output replaces the list's contents.
    void GetSortedTexEnvs(DynamicArray<TexEnvRecord>& out) const;
    void GetSortedFloats(DynamicArray<FloatRecord>& out) const;
    void GetSortedColors(DynamicArray<ColorRecord>& out) const;

    TexEnvMap m_TexEnvs;
    FloatMap m_Floats;
    ColorMap m_Colors;
};
