/*
 * Answers a GPU program's requests for property values by name id and tells, with each value,
 * where it came from. Every getter takes the same path: a lookup over the material's sheet and the
 * global state gives the value and a packed location, which `SourceKind` splits into the returned
 * kind and the source index. `Pass` and `PassState` build a source for one hash or apply and hand
 * it to `WriteParameterValues`.
 */
#include "engine/gfx/shaders/PassPropertySource.h"

#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/PropertyLookups.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/TextureSlot.h"

#include <cstring>

namespace Marliq
{
namespace
{
// The source kind and index of a lookup location; a value of the material's sheet is given by
// its offset there (a recorded display list fetches it again from that offset).
int SourceKind(uint64_t location, const PropertySheet* sheet, int32_t& sourceIndex)
{
    // The upper 32 bits name the source and the lower 32 the index in it: `kLocationGlobalSheet`
    // above and 5 below give kind 3 and index 5.
    const uint32_t source = static_cast<uint32_t>(location >> 32);
    sourceIndex = static_cast<int32_t>(static_cast<uint32_t>(location));
    switch (source)
    {
    case kLocationFirstSheet:
        // Checked before the index is turned into an offset, since a null sheet or an index
        // outside it has none; the value is then reported as missing, with index -1.
        if (sheet == nullptr || sourceIndex < 0 || sourceIndex >= sheet->GetPropertyCount())
        {
            sourceIndex = -1;
            return 4;
        }
        sourceIndex = sheet->GetPropertyOffset(sourceIndex);
        return 1;
    case kLocationBuiltin: return 2;
    case kLocationGlobalSheet: return 3;
    default: sourceIndex = -1; return 4;
    }
}
} // namespace

int PassPropertySource::GetFloat(int32_t nameID, float& value, int32_t& sourceIndex)
{
    uint64_t location = 0;
    value = LookupFloatProperty(m_Properties, GetGlobalShaderState(), nameID, &location);
    return SourceKind(location, m_Properties, sourceIndex);
}

int PassPropertySource::GetVector(int32_t nameID, float value[4], int32_t& sourceIndex)
{
    uint64_t location = 0;
    const LookupVector found = LookupVectorProperty(m_Properties, GetGlobalShaderState(), nameID, &location);
    std::memcpy(value, found.v, sizeof(found.v));
    return SourceKind(location, m_Properties, sourceIndex);
}

int PassPropertySource::GetMatrix(int32_t nameID, float value[16], int32_t& sourceIndex)
{
    uint64_t location = 0;
    const LookupMatrix found = LookupMatrixProperty(m_Properties, GetGlobalShaderState(), nameID, &location);
    std::memcpy(value, found.m, sizeof(found.m));
    return SourceKind(location, m_Properties, sourceIndex);
}

int PassPropertySource::GetTexture(int32_t nameID, int32_t dimension, TextureID& texture, int32_t& sourceIndex)
{
    uint64_t location = 0;
    const LookupTexture found = LookupTextureProperty(m_Properties, GetGlobalShaderState(), nameID, dimension, &location);
    // Stays 0 when the lookup gives neither a built-in texture nor a slot.
    texture = 0;
    if (found.builtin != nullptr)
    {
        texture = found.builtin->textureID;
    }
    else if (found.slot != nullptr)
    {
        GfxTextureBinding binding;
        const_cast<TextureSlot*>(found.slot)->GetBinding(0, 0, binding);
        texture = binding.textureID;
    }
    return SourceKind(location, m_Properties, sourceIndex);
}

int PassPropertySource::GetBuffer(int32_t nameID, int32_t& value, int32_t& sourceIndex)
{
    uint64_t location = 0;
    value = LookupBufferProperty(m_Properties, GetGlobalShaderState(), nameID, &location);
    return SourceKind(location, m_Properties, sourceIndex);
}
} // namespace Marliq
