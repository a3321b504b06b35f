/*
 * Moves a material's saved floats, colours and texture slots between three maps keyed by name ID,
 * the serialized stream and a live shader property sheet. TransferSavedMap serves the three maps
 * with one template: it stores names as text and turns them back into IDs on reading. SortedByName
 * gives the same order to the writer and to the public list getters. AddMissingShaderProperties
 * and AddMissingFrom only fill gaps, so a value already saved survives them, while AssignTo pushes
 * the maps out and changes nothing here. A texture resolver has to be installed before AssignTo
 * for saved textures to be bound.
 */
#include "engine/gfx/materials/NuvraPropertySheet.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Math/ColorTransfer.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/TextureSlot.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Shared by all sheets rather than held per material. AssignTo reads it at the time of the call,
// so installing another resolver affects later calls only.
NuvraPropertySheet::TextureResolver gTextureResolver = nullptr;

using Marliq::PropertySheet;

// The flag is a property of the shader's declaration and the colour space a global setting; both
// must hold, so an unflagged float is passed through unchanged in either space.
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
    // strcmp compares bytes, so "_Z" sorts before "_a". Map keys are unique, so the ID tie-break
    // leaves no two records equal and the result does not depend on how std::sort treats equal
    // elements.
    std::sort(out.begin(), out.end(), [](const Record& a, const Record& b) {
        const int order = std::strcmp(ShaderPropertyName::GetName(a.name), ShaderPropertyName::GetName(b.name));
        return order != 0 ? order < 0 : a.name < b.name;
    });
}
// One stored entry of a saved map: the property name text (when the data holds one) and the value.
template <class Value>
struct StoredEntry
{
    // Set only when the entries come from the map. On reading it stays -1, because the name text
    // identifies the entry.
    int32_t nameID = -1;
    EngineString name;
    // Kept apart from the text because an empty name that was read and a name field that was
    // absent would otherwise look the same.
    bool named = false;
    Value value{};
};

// TransferSavedMap picks among these overloads by the map's value type, and each uses the field
// name "second". A map with another value type needs its own overload.
void TransferValue(Transfer& transfer, float& value)
{
    TransferField(transfer, "second", value);
}

void TransferValue(Transfer& transfer, ColorRGBAf& value)
{
    TransferColorRGBAf(transfer, "second", value, 0x200000);
}

void TransferValue(Transfer& transfer, NuvraTexEnv& value)
{
    // A texture slot has several fields of its own, so it opens a nested field. EndField is called
    // only when BeginField succeeded, and the same pairing holds throughout the transfer code
    // here.
    if (!transfer.BeginField("second", "NuvraTexEnv", 0))
        return;
    value.TransferFields(transfer);
    transfer.EndField();
}

// One saved map: written sorted by name text, read into fresh contents (a map the data lacks
// keeps its entries), remapped in place.
template <class Record, class MapType>
void TransferSavedMap(Transfer& transfer, const char* field, MapType& map)
{
    using Value = typename MapType::mapped_type;
    if (!transfer.BeginField(field, "map", 0))
        return;
    const bool building = transfer.IsBuildingTypeTree();
    std::vector<StoredEntry<Value>> entries;
    if (building)
    {
        // A type tree describes the layout of an element, so one default entry is walked even when
        // the map is empty.
        entries.resize(1);
    }
    else if (!transfer.IsReading())
    {
        // Writing and remapping work on a sorted copy, so the map keeps its ID order and is not
        // changed while the stream is being filled.
        DynamicArray<Record> sorted(kMemTempAlloc);
        SortedByName(map, sorted);
        entries.resize(sorted.size());
        for (size_t k = 0; k < sorted.size(); ++k)
        {
            entries[k].nameID = sorted[k].name;
            entries[k].name = ShaderPropertyName::GetName(sorted[k].name);
            entries[k].named = true;
            entries[k].value = sorted[k].value;
        }
    }
    int32_t size = int32_t(entries.size());
    if (transfer.BeginArray(size, 0))
    {
        if (building)
            size = 1;
        // On reading, the count comes from the data, and the entries must exist before the loop
        // below can fill them. A negative count, say -3, is taken as 0, which then leaves the map
        // empty.
        if (transfer.IsReading())
            entries.assign(size_t(size < 0 ? 0 : size), StoredEntry<Value>());
        for (StoredEntry<Value>& entry : entries)
        {
            // A pair that cannot be opened leaves its entry unnamed, so the refill below drops it.
            if (!transfer.BeginField("data", "pair", 0))
                continue;
            if (transfer.BeginField("first", "FastPropertyName", 0))
            {
                if (transfer.BeginField("name", "string", 0))
                {
                    transfer.ValueString(entry.name);
                    transfer.EndField();
                    // The text can have any byte length, so the stream is aligned again before the
                    // value that follows.
                    transfer.Align();
                    entry.named = true;
                }
                transfer.EndField();
            }
            TransferValue(transfer, entry.value);
            transfer.EndField();
        }
        transfer.EndArray();
        if (transfer.IsReading())
        {
            // Cleared only once the whole array has been read. If the field or its array cannot be
            // opened, this point is not reached and the old entries stay.
            map.clear();
            for (const StoredEntry<Value>& entry : entries)
            {
                // emplace does not overwrite: reading "_Cutoff" as 0.5 and then again as 0.7
                // leaves 0.5. Entries without a name are skipped, as there is no key to store them
                // under.
                if (entry.named)
                    map.emplace(ShaderPropertyName::NameToID(entry.name.c_str()), entry.value);
            }
        }
        else if (transfer.IsRemapping() && transfer.WritesRemapResults())
        {
            // The IDs were taken from this same map, so the assignments replace the values of
            // existing keys and add none. Without this step the remapped references would be lost
            // with the temporary entries.
            for (const StoredEntry<Value>& entry : entries)
                map[entry.nameID] = entry.value;
        }
    }
    transfer.EndField();
}
} // namespace

void NuvraPropertySheet::TransferFields(Transfer& transfer)
{
    transfer.SetVersion(2);
    // The record type appears in no parameter of the template, so it has to be spelled out in each
    // call.
    TransferSavedMap<TexEnvRecord>(transfer, "m_TexEnvs", m_TexEnvs);
    TransferSavedMap<FloatRecord>(transfer, "m_Floats", m_Floats);
    TransferSavedMap<ColorRecord>(transfer, "m_Colors", m_Colors);
}

void NuvraPropertySheet::SetTextureResolver(TextureResolver resolver)
{
    gTextureResolver = resolver;
}

NuvraPropertySheet::TextureResolver NuvraPropertySheet::GetTextureResolver()
{
    return gTextureResolver;
}

// The target must already have its properties laid out, since values are written straight into its
// storage and nothing is added to it. Each map is looked up among properties of its own kind, so a
// saved float does not land in a vector of the same name.
void NuvraPropertySheet::AssignTo(PropertySheet& target) const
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
        // Alpha is copied in both branches because it is not a gamma-coded quantity; only red,
        // green and blue depend on the flag and the colour space.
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
        // The resolver is called only for a non-zero ID. A slot that ends up with no texture is
        // still bound below, so a saved scale of (2, 2) reaches the target even then.
        Nuvra::Texture* texture =
            gTextureResolver != nullptr && texEnv.m_Texture != 0 ? gTextureResolver(texEnv.m_Texture) : nullptr;
        target.SetTextureWithPlacement(name, texture, texEnv.m_Scale.x, texEnv.m_Scale.y, texEnv.m_Offset.x,
                                       texEnv.m_Offset.y);
    }
}

bool NuvraPropertySheet::AddMissingShaderProperties(const PropertySheet& source)
{
    bool added = false;
    for (int i = source.GetKindBegin(PropertySheet::kFloat); i < source.GetKindEnd(PropertySheet::kFloat); ++i)
    {
        const float value = *source.GetValueFloats(source.GetPropertyOffset(i));
        // emplace leaves an existing entry alone and reports false. The |= evaluates its right
        // side even when added is already true, so later properties are still inserted.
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
        // Looked up first because operator[] below would create the slot, after which a new name
        // could not be told from a saved one.
        if (m_TexEnvs.find(name) != m_TexEnvs.end())
            continue;
        const Marliq::TextureSlot& slot = *source.GetTextureEntry(source.GetPropertyOffset(i)).slot;
        // operator[] creates the slot with texture ID 0. Only the placement is taken from the
        // source, whose live texture is not turned back into an instance ID.
        NuvraTexEnv& texEnv = m_TexEnvs[name];
        texEnv.m_Scale = slot.GetScale();
        texEnv.m_Offset = slot.GetOffset();
        added = true;
    }
    return added;
}

void NuvraPropertySheet::AddMissingFrom(const NuvraPropertySheet& other)
{
    // Inserting a range into a std::map skips keys that are already present, so this sheet's own
    // values win over those of other.
    m_Floats.insert(other.m_Floats.begin(), other.m_Floats.end());
    m_Colors.insert(other.m_Colors.begin(), other.m_Colors.end());
    m_TexEnvs.insert(other.m_TexEnvs.begin(), other.m_TexEnvs.end());
}

// Uses the same sort as TransferSavedMap, so the listed order matches the order in which the
// entries are written.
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
