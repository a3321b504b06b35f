// `Marliq::PropertySheet`: the values of shader properties keyed by property name ID: floats,
// four-float vectors, 4x4 matrices and textures. A shader owns one with the defaults of its
// declared properties; every material owns a copy that it changes; the global and per-draw values
// use the same type.
//
// Storage: properties stay grouped by kind (floats, vectors, matrices, textures, buffers) and the
// six range entries give where each kind starts (the floats at 0) and where all end. Parallel to
// the properties run their name IDs, the byte offsets of their values in one value buffer and one
// flag byte each. Values are added only at the end of the buffer, so the offset of a property
// never changes (while pointers into the buffer become invalid when it grows). A name ID occurs at
// most once within one kind; linear searches find the first.
//
// A texture property's value is a `TextureEntry`: the sheet's own `TextureSlot` and the offsets of
// the three auxiliary vectors that precede it, named after it with "_ST", "_TexelSize" and "_HDR"
// appended (flagged `kAuxiliaryVector`). Binding a texture object records the object, its device
// id, dimension and placement, and writes its texel size and decode values into the vectors.
//
// Ownership: reference counted (`ThreadSharedObject`, 1 at construction); the arrays and the
// texture slots are allocated under the label given at construction and freed by the destructor.
// Sheets are built and changed on the main thread; only the reference count is shared.
#pragma once

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Utilities/ThreadSharedObject.h"

#include <cstddef>
#include <cstdint>

struct Vector4f;

namespace Nuvra
{
class Material;
class Texture;
}

namespace Marliq
{
class TextureSlot;

class PropertySheet : public ThreadSharedObject
{
public:
    enum PropertyKind : int
    {
        kFloat = 0,
        kVector = 1,
        kMatrix = 2,
        kTexture = 3,
        kBuffer = 4,
        kKindCount = 5,
    };
    enum PropertyFlag : uint8_t
    {
        // A colour, or a property declared gamma: materials convert it to linear in linear colour
        // space.
        kGammaValue = 1,
        // One of the three vectors that accompany a texture property.
        kAuxiliaryVector = 2,
    };
    struct TextureEntry
    {
        TextureSlot* slot;
        int32_t stOffset;
        int32_t texelSizeOffset;
        int32_t hdrOffset;
    };

    // An empty sheet: all ranges 0, arrays empty.
    explicit PropertySheet(MemLabel label);
    // A copy of the source's properties and values with texture slots of its own (copied from
    // the source's, without "_ST" offsets until the next texture assignment); no owner.
    PropertySheet(MemLabel label, const PropertySheet& source);
    ~PropertySheet() override;
    // Frees this sheet's texture slots, then takes the other's properties, values and owner with
    // new copies of its slots (as the copy constructor does).
    void CopyFrom(const PropertySheet& other);

    // The material that owns the sheet, or null (not owned).
    Nuvra::Material* GetOwner() const { return m_Owner; }
    void SetOwner(Nuvra::Material* owner) { m_Owner = owner; }
    // The record plus the names, offsets, value bytes and flag bytes (an estimate).
    size_t GetMemorySize() const;

    MemLabel GetMemoryLabel() const { return m_Label; }

    // Properties by index: the indices of kind k run from GetKindBegin(k) to GetKindEnd(k).
    int GetPropertyCount() const { return m_Ranges[kKindCount]; }
    int GetKindBegin(PropertyKind kind) const { return m_Ranges[kind]; }
    int GetKindEnd(PropertyKind kind) const { return m_Ranges[kind + 1]; }
    int32_t GetPropertyName(int index) const { return m_Names[index]; }
    int32_t GetPropertyOffset(int index) const { return m_Offsets[index]; }
    uint8_t GetPropertyFlags(int index) const { return m_Flags[index]; }
    // Sets flag `kGammaValue` of the property at the index.
    void MarkGamma(int index);

    // Index of the first property of the kind with the name, or -1.
    int FindPropertyIndexOfKind(PropertyKind kind, int32_t nameID) const;
    // Index of the first property of any kind with the name, or -1.
    int FindPropertyIndex(int32_t nameID) const;
    // Byte offset of the value of the kind's property with the name, or -1.
    int32_t FindFloat(int32_t nameID) const;
    int32_t FindVector(int32_t nameID) const;
    int32_t FindMatrix(int32_t nameID) const;
    int32_t FindTexture(int32_t nameID) const;
    int32_t FindBuffer(int32_t nameID) const;
    // The same as `FindTexture`.
    int32_t FindTextureProperty(int32_t nameID) const { return FindTexture(nameID); }

    // Values at byte offsets returned above (four floats for a vector).
    float* GetValueFloats(int32_t offset);
    const float* GetValueFloats(int32_t offset) const;
    TextureEntry GetTextureEntry(int32_t offset) const;

    // Overwrite the value of the kind's property with the name, adding the property when missing;
    // return the stored value.
    float* SetFloat(int32_t nameID, float value);
    float* SetVector(int32_t nameID, const Vector4f& value);
    // Sixteen floats, column-major.
    float* SetMatrix(int32_t nameID, const float* value);

    // The texture entry of the name, adding a texture property with a default slot when missing.
    TextureEntry GetOrAddTextureSlot(int32_t nameID);
    // Binds the texture (null for none) with its placement: the slot takes the texture (its device
    // id and dimension), then the offset, then the scale, and the "_ST" vector becomes (scale x
    // times UV scale x, scale y times UV scale y, offset x, offset y). "_TexelSize" becomes the
    // texture's (texel x, texel y, data width, data height) and "_HDR" its decode values (linear
    // only in a linear project for a texture that asks for it); without a texture (1, 1, 1, 1)
    // and the texture-less decode values (1, 0.01, 0, 0). A texture whose dimension differs from
    // a property declared with another dimension than "any" is reported ("Error assigning %s
    // texture to %s texture property '%s': Dimensions must match") and stays assigned.
    void SetTextureWithPlacement(int32_t nameID, Nuvra::Texture* texture, float scaleX, float scaleY, float offsetX,
                                 float offsetY);

    // Binds the texture (null for none) keeping the slot's placement, as above.
    void SetTexture(int32_t nameID, Nuvra::Texture* texture);
    // A texture known only by its device id (a render target): with an id the slot binds it as
    // 2D with the UV scale, "_TexelSize" becomes (texel x, texel y, width, height); with id 0
    // nothing is bound and "_TexelSize" is (1, 1, 1, 1). "_ST" follows the slot, "_HDR" is the
    // texture-less decode values.
    void SetTextureFromID(int32_t nameID, int32_t textureID, int32_t width, int32_t height, float texelX,
                          float texelY, float uvScaleX, float uvScaleY);
    // Placement of a texture property (added when missing); "_ST" follows.
    void SetTextureScale(int32_t nameID, float x, float y);
    void SetTextureOffset(int32_t nameID, float x, float y);
    // Component 0 scale x, 1 scale y, 2 offset x, 3 offset y; "_ST" scale components are
    // multiplied by the UV scale.
    void SetTextureScaleOffsetComponent(int32_t nameID, int component, float value);

    // Adds a texture property holding `slot` (allocated under the sheet's label, which the sheet
    // then owns) after its three auxiliary vectors. The name must not be a texture property yet.
    TextureEntry AddTextureProperty(int32_t nameID, TextureSlot* slot);

private:
    void CopyProperties(const PropertySheet& source);
    uint8_t* AddProperty(int32_t nameID, PropertyKind kind, int32_t size, int32_t alignment);
    int32_t AddAuxiliaryVector(const char* name, const Vector4f& value);
    void WriteScaleOffset(const TextureEntry& entry);
    void FreeTextureSlots();

    int32_t m_Ranges[kKindCount + 1];
    DynamicArray<int32_t> m_Names;
    DynamicArray<int32_t> m_Offsets;
    DynamicArray<uint8_t> m_Values;
    DynamicArray<uint8_t> m_Flags;
    MemLabel m_Label;
    Nuvra::Material* m_Owner = nullptr;
};
} // namespace Marliq
