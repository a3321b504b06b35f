#include "engine/gfx/materials/NuvraPropertySheet.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/TextureSlot.h"

#include <algorithm>
#include <cstring>

namespace
{
NuvraPropertySheet::TextureResolver gTextureResolver = nullptr;

using Marliq::PropertySheet;

bool ConvertsToLinear(const PropertySheet& sheet, int index)
{
    return (sheet.GetPropertyFlags(index) & PropertySheet::kGammaValue) != 0 && GetActiveColorSpace() == kLinearColorSpace;
}

// Fills out with (name, value) in map order, then sorts by name text.
template <class Record, class MapType>
void SortedByName(const MapType& map, DynamicArray<Record>& out)
{
    out.Clear();
    out.Reserve(map.size());
    for (const auto& entry : map)
    {
        Record record;
        record.name = entry.first;
        record.value = entry.second;
        out.PushBack(record);
    }
    std::sort(out.begin(), out.end(), [](const Record& a, const Record& b) {
        const int order = std::strcmp(ShaderPropertyName::GetName(a.name), ShaderPropertyName::GetName(b.name));
        return order != 0 ? order < 0 : a.name < b.name;
    });
}
} // namespace

void NuvraPropertySheet::SetTextureResolver(TextureResolver resolver)
{
    gTextureResolver = resolver;
}

NuvraPropertySheet::TextureResolver NuvraPropertySheet::GetTextureResolver()
{
    return gTextureResolver;
}

void NuvraPropertySheet::AssignDefinedPropertiesTo(PropertySheet& target) const
{
    for (const auto& [name, value] : m_Floats)
    {
        const int index = target.FindPropertyIndexOfKind(PropertySheet::kFloat, name);
        if (index < 0)
            continue;
        *target.GetValueFloats(target.GetPropertyOffset(index)) = ConvertsToLinear(target, index) ? GammaToLinearSpace(value) : value;
    }

    for (const auto& [name, color] : m_Colors)
    {
        const int index = target.FindPropertyIndexOfKind(PropertySheet::kVector, name);
        if (index < 0)
            continue;
        float* stored = target.GetValueFloats(target.GetPropertyOffset(index));
        if ((target.GetPropertyFlags(index) & PropertySheet::kGammaValue) != 0)
        {
            const bool linear = GetActiveColorSpace() == kLinearColorSpace;
            stored[0] = linear ? GammaToLinearSpace(color.r) : color.r;
            stored[1] = linear ? GammaToLinearSpace(color.g) : color.g;
            stored[2] = linear ? GammaToLinearSpace(color.b) : color.b;
            stored[3] = color.a;
        }
        else
        {
            stored[0] = color.r;
            stored[1] = color.g;
            stored[2] = color.b;
            stored[3] = color.a;
        }
    }

    for (const auto& [name, texEnv] : m_TexEnvs)
    {
        if (target.FindTextureProperty(name) < 0)
            continue;
        Nuvra::Texture* texture =
            gTextureResolver != nullptr && texEnv.m_Texture != 0 ? gTextureResolver(texEnv.m_Texture) : nullptr;
        target.SetTextureWithPlacement(name, texture, texEnv.m_Scale.x, texEnv.m_Scale.y, texEnv.m_Offset.x,
                                       texEnv.m_Offset.y);
    }
}

bool NuvraPropertySheet::AddNewShaderProperties(const PropertySheet& source)
{
    bool added = false;
    for (int i = source.GetKindBegin(PropertySheet::kFloat); i < source.GetKindEnd(PropertySheet::kFloat); ++i)
    {
        const float value = *source.GetValueFloats(source.GetPropertyOffset(i));
        added |= m_Floats.emplace(source.GetPropertyName(i), value).second;
    }

    for (int i = source.GetKindBegin(PropertySheet::kVector); i < source.GetKindEnd(PropertySheet::kVector); ++i)
    {
        if ((source.GetPropertyFlags(i) & PropertySheet::kAuxiliaryVector) != 0)
            continue;
        const float* v = source.GetValueFloats(source.GetPropertyOffset(i));
        added |= m_Colors.emplace(source.GetPropertyName(i), ColorRGBAf(v[0], v[1], v[2], v[3])).second;
    }

    for (int i = source.GetKindBegin(PropertySheet::kTexture); i < source.GetKindEnd(PropertySheet::kTexture); ++i)
    {
        const int32_t name = source.GetPropertyName(i);
        if (m_TexEnvs.find(name) != m_TexEnvs.end())
            continue;
        const Marliq::TextureSlot& slot = *source.GetTextureEntry(source.GetPropertyOffset(i)).slot;
        NuvraTexEnv& texEnv = m_TexEnvs[name];
        texEnv.m_Scale = slot.GetScale();
        texEnv.m_Offset = slot.GetOffset();
        added = true;
    }
    return added;
}

void NuvraPropertySheet::AddMissingFrom(const NuvraPropertySheet& other)
{
    m_Floats.insert(other.m_Floats.begin(), other.m_Floats.end());
    m_Colors.insert(other.m_Colors.begin(), other.m_Colors.end());
    m_TexEnvs.insert(other.m_TexEnvs.begin(), other.m_TexEnvs.end());
}

void NuvraPropertySheet::GetSortedTexEnvs(DynamicArray<TexEnvRecord>& out) const
{
    SortedByName(m_TexEnvs, out);
}

void NuvraPropertySheet::GetSortedFloats(DynamicArray<FloatRecord>& out) const
{
    SortedByName(m_Floats, out);
}

void NuvraPropertySheet::GetSortedColors(DynamicArray<ColorRecord>& out) const
{
    SortedByName(m_Colors, out);
}
