/*
 * Stores shader property values in one byte buffer, with parallel arrays for names, offsets and
 * flags that stay grouped by kind. Setters look a name up within its kind, append a value through
 * `AddProperty` when it is missing, and then write at the byte offset. Texture setters first
 * obtain the entry, change its slot, and then bring the auxiliary vectors into line with the slot.
 * Adding a property shifts the indices of later ones and may move the buffer, so code here holds
 * offsets across additions and takes pointers only afterwards. Each texture slot belongs to
 * exactly one sheet, which is why copying a sheet clones them.
 */
#include "engine/gfx/shaders/PropertySheet.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Strings/EngineString.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/shaders/TextureSlot.h"
#include "engine/gfx/textures/Texture.h"

#include <cstring>
#include <new>

namespace Marliq
{
namespace
{
// One pointer of 8 bytes and three offsets of 4 make 20 bytes, padded to 24 by the pointer's
// alignment.
constexpr int32_t kTextureEntrySize = 24;
constexpr int32_t kTextureEntryAlignment = 8;
static_assert(sizeof(PropertySheet::TextureEntry) == kTextureEntrySize, "texture entries are 24 bytes");

// The decode values of a texture-less property (usage mode 0, gamma).
const Vector4f kNoTextureDecodeValues(1.0f, 0.01f, 0.0f, 0.0f);
const Vector4f kNoTextureTexelSize(1.0f, 1.0f, 1.0f, 1.0f);
const Vector4f kDefaultScaleOffset(1.0f, 1.0f, 0.0f, 0.0f);

// Opens a gap by moving the tail up one place: inserting x at index 1 of a, b, c gives a, x, b, c.
// An index equal to the old size moves nothing and appends. Elements are moved as raw bytes, so T
// must be trivially copyable, and `value` must not refer into the array because the resize may
// move it.
template <class T>
void InsertAt(DynamicArray<T>& array, int index, const T& value)
{
    const size_t oldSize = array.size();
    array.Resize(oldSize + 1);
    T* data = array.data();
    memmove(static_cast<void*>(data + index + 1), data + index, (oldSize - size_t(index)) * sizeof(T));
    data[index] = value;
}
} // namespace

PropertySheet::PropertySheet(MemLabel label)
    : m_Ranges{0, 0, 0, 0, 0, 0}, m_Names(label), m_Offsets(label), m_Values(label), m_Flags(label), m_Label(label)
{
}

PropertySheet::PropertySheet(MemLabel label, const PropertySheet& source)
    : m_Ranges{0, 0, 0, 0, 0, 0}, m_Names(label), m_Offsets(label), m_Values(label), m_Flags(label), m_Label(label)
{
    CopyProperties(source);
}

PropertySheet::~PropertySheet()
{
    FreeTextureSlots();
}

void PropertySheet::CopyFrom(const PropertySheet& other)
{
    // Without this check a sheet copied onto itself would free its slots and then clone the freed
    // ones.
    if (&other == this)
        return;
    // This has to come first: the slots are found through the ranges and offsets that
    // `CopyProperties` overwrites.
    FreeTextureSlots();
    CopyProperties(other);
    m_Owner = other.m_Owner;
}

// Overwrites the arrays without freeing anything, so slots this sheet already held must have been
// released by the caller. The owner is left to the caller as well.
void PropertySheet::CopyProperties(const PropertySheet& source)
{
    for (int k = 0; k <= kKindCount; ++k)
        m_Ranges[k] = source.m_Ranges[k];
    m_Names = source.m_Names;
    m_Offsets = source.m_Offsets;
    m_Values = source.m_Values;
    m_Flags = source.m_Flags;
    // The byte copy above also brought over the source's slot pointers. Each is replaced by a
    // clone here, otherwise both sheets would destroy the same slot.
    for (int i = GetKindBegin(kTexture); i < GetKindEnd(kTexture); ++i)
    {
        TextureEntry entry = GetTextureEntry(m_Offsets[i]);
        void* memory = AllocateMemory(sizeof(TextureSlot), alignof(TextureSlot), m_Label);
        if (memory == nullptr)
            throw std::bad_alloc();
        entry.slot = new (memory) TextureSlot(*entry.slot);
        entry.slot->SetOwner(this);
        // `GetTextureEntry` returned a copy, so the new pointer must be written back. The three
        // vector offsets in it hold for this sheet too, since the buffers have the same layout.
        memcpy(m_Values.data() + m_Offsets[i], &entry, sizeof(entry));
    }
}

size_t PropertySheet::GetMemorySize() const
{
    return sizeof(*this) + m_Names.size() + m_Offsets.size() + m_Values.size() + m_Flags.size();
}

// Slots are built by placement new in memory from the sheet's label, so they are destroyed and
// freed in two steps. The entries keep their stale pointers, so afterwards the sheet may only be
// overwritten or destroyed.
void PropertySheet::FreeTextureSlots()
{
    for (int i = GetKindBegin(kTexture); i < GetKindEnd(kTexture); ++i)
    {
        TextureSlot* slot = GetTextureEntry(m_Offsets[i]).slot;
        slot->~TextureSlot();
        FreeMemory(slot, m_Label);
    }
}

void PropertySheet::MarkGamma(int index)
{
    m_Flags[index] |= kGammaValue;
}

int PropertySheet::FindPropertyIndexOfKind(PropertyKind kind, int32_t nameID) const
{
    for (int i = GetKindBegin(kind); i < GetKindEnd(kind); ++i)
    {
        if (m_Names[i] == nameID)
            return i;
    }
    return -1;
}

// The scan follows the order of kinds, so a name used by both a float and a vector gives the
// float's index.
int PropertySheet::FindPropertyIndex(int32_t nameID) const
{
    for (int i = 0; i < GetPropertyCount(); ++i)
    {
        if (m_Names[i] == nameID)
            return i;
    }
    return -1;
}

// Missing is -1 rather than 0, because 0 is the valid offset of the first value added.
int32_t PropertySheet::FindFloat(int32_t nameID) const
{
    const int index = FindPropertyIndexOfKind(kFloat, nameID);
    return index < 0 ? -1 : m_Offsets[index];
}

int32_t PropertySheet::FindVector(int32_t nameID) const
{
    const int index = FindPropertyIndexOfKind(kVector, nameID);
    return index < 0 ? -1 : m_Offsets[index];
}

int32_t PropertySheet::FindMatrix(int32_t nameID) const
{
    const int index = FindPropertyIndexOfKind(kMatrix, nameID);
    return index < 0 ? -1 : m_Offsets[index];
}

int32_t PropertySheet::FindBuffer(int32_t nameID) const
{
    const int index = FindPropertyIndexOfKind(kBuffer, nameID);
    return index < 0 ? -1 : m_Offsets[index];
}

int32_t PropertySheet::FindTexture(int32_t nameID) const
{
    const int index = FindPropertyIndexOfKind(kTexture, nameID);
    return index < 0 ? -1 : m_Offsets[index];
}

// The pointer is good only until the next property is added; keep the offset instead.
float* PropertySheet::GetValueFloats(int32_t offset)
{
    return reinterpret_cast<float*>(m_Values.data() + offset);
}

const float* PropertySheet::GetValueFloats(int32_t offset) const
{
    return reinterpret_cast<const float*>(m_Values.data() + offset);
}

// The result is a copy: changing its offsets does not alter the sheet, while its slot pointer
// leads to the sheet's own slot.
PropertySheet::TextureEntry PropertySheet::GetTextureEntry(int32_t offset) const
{
    TextureEntry entry;
    memcpy(&entry, m_Values.data() + offset, sizeof(entry));
    return entry;
}

// Appends the value's bytes but inserts its index at the end of its kind. The new bytes are left
// for the caller to fill, and the returned pointer lasts until the next addition. The name is not
// checked for duplicates, so callers search first.
uint8_t* PropertySheet::AddProperty(int32_t nameID, PropertyKind kind, int32_t size, int32_t alignment)
{
    const int index = m_Ranges[kind + 1];
    // Every later boundary moves by one. With ranges 0, 2, 3, 3, 3, 3 a new float gets index 2 and
    // the ranges become 0, 3, 4, 4, 4, 4.
    for (int k = kind + 1; k <= kKindCount; ++k)
        ++m_Ranges[k];
    // Rounds the end of the buffer up to the alignment, which must be a power of two: an end of 52
    // with alignment 8 gives 56.
    const int32_t offset = (static_cast<int32_t>(m_Values.size()) + alignment - 1) & ~(alignment - 1);
    // The three arrays take the same index, as they are read in parallel.
    InsertAt(m_Names, index, nameID);
    InsertAt(m_Offsets, index, offset);
    InsertAt(m_Flags, index, uint8_t(0));
    m_Values.Resize(size_t(offset) + size_t(size));
    return m_Values.data() + offset;
}

float* PropertySheet::SetFloat(int32_t nameID, float value)
{
    int32_t offset = FindFloat(nameID);
    if (offset < 0)
        offset = static_cast<int32_t>(AddProperty(nameID, kFloat, sizeof(float), 4) - m_Values.data());
    float* stored = GetValueFloats(offset);
    *stored = value;
    return stored;
}

float* PropertySheet::SetVector(int32_t nameID, const Vector4f& value)
{
    int32_t offset = FindVector(nameID);
    if (offset < 0)
        offset = static_cast<int32_t>(AddProperty(nameID, kVector, 4 * sizeof(float), 4) - m_Values.data());
    float* stored = GetValueFloats(offset);
    stored[0] = value.x;
    stored[1] = value.y;
    stored[2] = value.z;
    stored[3] = value.w;
    return stored;
}

float* PropertySheet::SetMatrix(int32_t nameID, const float* value)
{
    int32_t offset = FindMatrix(nameID);
    if (offset < 0)
        offset = static_cast<int32_t>(AddProperty(nameID, kMatrix, 16 * sizeof(float), 4) - m_Values.data());
    float* stored = GetValueFloats(offset);
    memcpy(stored, value, 16 * sizeof(float));
    return stored;
}

// A vector that already has this name is reused: its value is reset and it gains the flag. The
// index is searched for again because `SetVector` returns only the stored value.
int32_t PropertySheet::AddAuxiliaryVector(const char* name, const Vector4f& value)
{
    const int32_t nameID = ShaderPropertyName::NameToID(name);
    SetVector(nameID, value);
    const int index = FindPropertyIndexOfKind(kVector, nameID);
    m_Flags[index] |= kAuxiliaryVector;
    return m_Offsets[index];
}

// The vectors are added before the entry so that their offsets are known when it is stored. In an
// empty sheet they land at 0, 16 and 32 and the entry at 48. The slot passes to the sheet and is
// freed under the sheet's label.
PropertySheet::TextureEntry PropertySheet::AddTextureProperty(int32_t nameID, TextureSlot* slot)
{
    slot->SetOwner(this);
    const char* name = ShaderPropertyName::GetName(nameID);
    TextureEntry entry;
    entry.slot = slot;
    entry.stOffset = AddAuxiliaryVector((TempString(name) + "_ST").c_str(), kDefaultScaleOffset);
    entry.texelSizeOffset = AddAuxiliaryVector((TempString(name) + "_TexelSize").c_str(), kNoTextureTexelSize);
    entry.hdrOffset = AddAuxiliaryVector((TempString(name) + "_HDR").c_str(), kNoTextureDecodeValues);
    uint8_t* stored = AddProperty(nameID, kTexture, kTextureEntrySize, kTextureEntryAlignment);
    memset(stored, 0, kTextureEntrySize);
    memcpy(stored, &entry, sizeof(entry));
    return entry;
}

PropertySheet::TextureEntry PropertySheet::GetOrAddTextureSlot(int32_t nameID)
{
    const int32_t offset = FindTexture(nameID);
    if (offset >= 0)
        return GetTextureEntry(offset);
    // The sheet's own label is needed here, since `FreeTextureSlots` frees with it.
    void* memory = AllocateMemory(sizeof(TextureSlot), alignof(TextureSlot), m_Label);
    if (memory == nullptr)
        throw std::bad_alloc();
    return AddTextureProperty(nameID, new (memory) TextureSlot());
}

// Rebuilds "_ST" from the slot, so the slot must be up to date first. A scale of 2 with a UV scale
// of 0.5 is stored as 1; offsets are stored unscaled.
void PropertySheet::WriteScaleOffset(const TextureEntry& entry)
{
    const TextureSlot& slot = *entry.slot;
    float* st = GetValueFloats(entry.stOffset);
    st[0] = slot.GetScale().x * slot.GetUVScale().x;
    st[1] = slot.GetScale().y * slot.GetUVScale().y;
    st[2] = slot.GetOffset().x;
    st[3] = slot.GetOffset().y;
}

void PropertySheet::SetTextureWithPlacement(int32_t nameID, Nuvra::Texture* texture, float scaleX, float scaleY,
                                            float offsetX, float offsetY)
{
    // Anything that might grow the buffer happens in this call, so pointers taken from the entry's
    // offsets below stay valid.
    const TextureEntry entry = GetOrAddTextureSlot(nameID);
    TextureSlot& slot = *entry.slot;
    Vector4f texelSize = kNoTextureTexelSize;
    Vector4f decode = kNoTextureDecodeValues;
    if (texture != nullptr)
    {
        // The "_ST" offset is handed over with each assignment, which is also how a slot cloned
        // from another sheet receives it.
        slot.SetTexture(static_cast<int32_t>(texture->GetTextureID()), texture->GetDimension(), texture,
                        entry.stOffset);
        TextureSlot::GetTextureVectors(*texture, texelSize, decode);
    }
    else
    {
        slot.SetTexture(0, kTexDimNone, nullptr, entry.stOffset);
    }
    memcpy(GetValueFloats(entry.texelSizeOffset), &texelSize, sizeof(Vector4f));
    memcpy(GetValueFloats(entry.hdrOffset), &decode, sizeof(Vector4f));
    slot.SetOffset(offsetX, offsetY);
    slot.SetScale(scaleX, scaleY);
    WriteScaleOffset(entry);

    // The check follows the binding, so a mismatch is reported without undoing it. Removing a
    // texture is never a mismatch.
    const int32_t declared = slot.GetDeclaredDimension();
    if (texture == nullptr || declared == kTexDimAny || texture->GetDimension() == declared)
        return;
    const std::string message =
        Format("Error assigning %s texture to %s texture property '%s': Dimensions must match",
               TextureSlot::GetDimensionName(texture->GetDimension()), TextureSlot::GetDimensionName(declared),
               ShaderPropertyName::GetName(nameID));
    ReportEngineMessage(message.c_str(), 0, "", 0, kLogTypeError);
}

void PropertySheet::SetTexture(int32_t nameID, Nuvra::Texture* texture)
{
    const TextureEntry entry = GetOrAddTextureSlot(nameID);
    // The placement is read out first and passed back in, so only the texture and the vectors that
    // depend on it change.
    const Vector2f scale = entry.slot->GetScale();
    const Vector2f offset = entry.slot->GetOffset();
    SetTextureWithPlacement(nameID, texture, scale.x, scale.y, offset.x, offset.y);
}

void PropertySheet::SetTextureFromID(int32_t nameID, int32_t textureID, int32_t width, int32_t height, float texelX,
                                     float texelY, float uvScaleX, float uvScaleY)
{
    const TextureEntry entry = GetOrAddTextureSlot(nameID);
    TextureSlot& slot = *entry.slot;
    float* texelSize = GetValueFloats(entry.texelSizeOffset);
    if (textureID != 0)
    {
        // No texture object is recorded, only the id, so readers must not take a null object as an
        // empty slot.
        slot.SetTexture(textureID, kTexDim2D, nullptr, entry.stOffset);
        // This must precede `WriteScaleOffset` below, which multiplies the slot's scale by the UV
        // scale.
        slot.SetUVScale(uvScaleX, uvScaleY);
        texelSize[0] = texelX;
        texelSize[1] = texelY;
        texelSize[2] = static_cast<float>(width);
        texelSize[3] = static_cast<float>(height);
    }
    else
    {
        slot.SetTexture(0, kTexDimNone, nullptr, entry.stOffset);
        memcpy(texelSize, &kNoTextureTexelSize, sizeof(Vector4f));
    }
    WriteScaleOffset(entry);
    memcpy(GetValueFloats(entry.hdrOffset), &kNoTextureDecodeValues, sizeof(Vector4f));
}

void PropertySheet::SetTextureScale(int32_t nameID, float x, float y)
{
    const TextureEntry entry = GetOrAddTextureSlot(nameID);
    entry.slot->SetScale(x, y);
    float* st = GetValueFloats(entry.stOffset);
    // Only the scale half of "_ST" is written; the offsets in components 2 and 3 keep their
    // values.
    st[0] = entry.slot->GetUVScale().x * x;
    st[1] = entry.slot->GetUVScale().y * y;
}

void PropertySheet::SetTextureOffset(int32_t nameID, float x, float y)
{
    const TextureEntry entry = GetOrAddTextureSlot(nameID);
    entry.slot->SetOffset(x, y);
    float* st = GetValueFloats(entry.stOffset);
    st[2] = x;
    st[3] = y;
}

void PropertySheet::SetTextureScaleOffsetComponent(int32_t nameID, int component, float value)
{
    // Tested before the slot is fetched, so a bad component does not add a property as a side
    // effect.
    if (component < 0 || component > 3)
        return;
    const TextureEntry entry = GetOrAddTextureSlot(nameID);
    entry.slot->SetScaleOffsetComponent(component, value);
    float* st = GetValueFloats(entry.stOffset);
    // The slot keeps the plain value while "_ST" gets the product: component 1 with value 3 and a
    // UV scale y of 0.5 stores 1.5. Components 2 and 3 are offsets and match their "_ST" positions
    // directly.
    if (component == 0)
        st[0] = value * entry.slot->GetUVScale().x;
    else if (component == 1)
        st[1] = value * entry.slot->GetUVScale().y;
    else
        st[component] = value;
}
} // namespace Marliq
