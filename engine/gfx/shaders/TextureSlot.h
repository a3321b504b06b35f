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

    // Binds a texture: the "_ST" offset and the device id are stored, the effective id becomes
    // the bound id (0 when none is bound), the current dimension the given one and the UV scale
    // (1, 1).
    void SetTexture(int32_t textureID, int32_t dimension, Nuvra::Texture* texture, int32_t stOffset);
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
