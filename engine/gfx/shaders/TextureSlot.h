// `Marliq::TextureSlot`: the run-time value of one texture property of a property sheet: the
// texture bound to it (the texture object, its device id and dimension), the dimension the
// property accepts, its scale and offset, the UV scale of render targets and the position of the
// owning sheet's "_ST" vector for the property.
//
// Ownership: a property sheet owns the slots of its texture properties and sets their owner; the
// texture object is not owned. Main thread only, like the sheets.
#pragma once

#include "engine/core/Math/Vector2f.h"

#include <cstdint>

namespace Nuvra
{
class Texture;
}

struct GfxTextureBinding;
struct Vector4f;

namespace Marliq
{
class PropertySheet;

// Texture dimensions.
enum TextureDimension : int32_t
{
    kTexDimNone = 0,
    kTexDim1D = 1,
    kTexDim2D = 2,
    kTexDim3D = 3,
    kTexDimCube = 4,
    kTexDimAny = 5,
};

class TextureSlot
{
public:
    // No texture, declared dimension any, UV scale and scale (1, 1), offset (0, 0), no "_ST"
    // offset (-1), no default texture (-1), no owner.
    TextureSlot();
    // A copy of every field but the owner (none) and the "_ST" offset (-1); the sheet that takes
    // the copy sets both.
    TextureSlot(const TextureSlot& source);
    TextureSlot& operator=(const TextureSlot&) = delete;

    // The slot of a declared texture property: the default texture is the property named by
    // `defaultTextureName` (none for null or ""), declared and current dimension `dimension`,
    // no texture, UV scale and scale (1, 1), offset (0, 0), no "_ST" offset.
    void InitFromDefault(const char* defaultTextureName, int32_t dimension);

    // Binds a texture: the "_ST" offset and the device id are stored, the current dimension
    // becomes the given one and the UV scale (1, 1). The effective id is the bound id; with none
    // bound, the default texture's: a built-in texture property's from the device's built-in
    // values, any other from the global sheet (0 when neither has it).
    void SetTexture(int32_t textureID, int32_t dimension, Nuvra::Texture* texture, int32_t stOffset);
    // Binds a texture object (null: nothing bound) with its own id and dimension and no "_ST"
    // offset, and computes its texel-size vector (texel x, texel y, data width, data height) and
    // its decode values (its lightmap format; linear only when the project renders in linear
    // space and the texture asks for it). Each vector goes to its out pointer when given and to
    // the device's built-in vector table at its index when that is not -1.
    void SetFromTexture(Nuvra::Texture* texture, Vector4f* texelSizeOut, int texelSizeIndex, Vector4f* decodeOut,
                        int decodeIndex);
    // The texel-size vector and the decode values of a texture, as `SetFromTexture` makes them.
    static void GetTextureVectors(const Nuvra::Texture& texture, Vector4f& texelSize, Vector4f& decode);
    // Sets scale x, scale y, offset x or offset y (c 0 to 3) without snapping; others are ignored.
    void SetScaleOffsetComponent(int c, float value);
    // The UV scale of a render target; rewrites the owner's "_ST" vector when the slot knows it.
    void SetUVScale(float x, float y);
    // The texture drawn with, for callers that write "_ST" themselves: effective id and UV scale
    // change, the "_ST" offset is forgotten.
    void SetRawTexture(int32_t textureID, float uvScaleX, float uvScaleY);
    // (unit, sampler, effective id) for the device; with no effective id the default texture of
    // the declared dimension, and a current dimension of none or any becomes 2D.
    void GetBinding(int32_t unit, int32_t sampler, GfxTextureBinding& out);

    // The built-in default texture of each dimension (0 to 5), as the texture code makes them;
    // 0 until it does.
    static void SetDefaultTextureForDimension(int32_t dimension, int32_t textureID);
    static int32_t GetDefaultTextureForDimension(int32_t dimension);
    // The global sheet that default texture names are looked up in (the global shader state's).
    static void SetGlobalSheet(const PropertySheet* sheet);
    // The name of a texture dimension in messages: "NONE", "1D", "2D", "3D", "cubemap", "any".
    static const char* GetDimensionName(int32_t dimension);
    // Values within 0.000001 of (1, 1) are stored as exactly (1, 1).
    void SetScale(float x, float y);
    // Values within 0.000001 of (0, 0) are stored as exactly (0, 0).
    void SetOffset(float x, float y);

    int32_t GetCurrentDimension() const { return m_CurrentDimension; }
    int32_t GetDeclaredDimension() const { return m_DeclaredDimension; }
    void SetDeclaredDimension(int32_t dimension) { m_DeclaredDimension = dimension; }
    int32_t GetTextureID() const { return m_TextureID; }
    int32_t GetEffectiveTextureID() const { return m_EffectiveTextureID; }
    Nuvra::Texture* GetTexture() const { return m_Texture; }
    PropertySheet* GetOwner() const { return m_Owner; }
    void SetOwner(PropertySheet* owner) { m_Owner = owner; }
    int32_t GetScaleOffsetLocation() const { return m_STOffset; }
    const Vector2f& GetUVScale() const { return m_UVScale; }
    const Vector2f& GetScale() const { return m_Scale; }
    const Vector2f& GetOffset() const { return m_Offset; }
    int32_t GetDefaultTexture() const { return m_DefaultTexture; }

private:
    int32_t m_CurrentDimension;
    int32_t m_DeclaredDimension;
    int32_t m_TextureID;
    int32_t m_EffectiveTextureID;
    PropertySheet* m_Owner;
    int32_t m_STOffset;
    Vector2f m_UVScale;
    Vector2f m_Scale;
    Vector2f m_Offset;
    int32_t m_DefaultTexture;
    Nuvra::Texture* m_Texture;
};
} // namespace Marliq
