#include "engine/gfx/shaders/TextureSlot.h"

#include <cmath>

namespace Marliq
{
namespace
{
constexpr float kSnapEpsilon = 0.000001f;
}

TextureSlot::TextureSlot()
    : m_CurrentDimension(kTexDimAny), m_DeclaredDimension(kTexDimAny), m_TextureID(0), m_EffectiveTextureID(0),
      m_Owner(nullptr), m_STOffset(-1), m_UVScale(1.0f, 1.0f), m_Scale(1.0f, 1.0f), m_Offset(0.0f, 0.0f),
      m_DefaultTexture(-1), m_Texture(nullptr)
{
}

void TextureSlot::SetTexture(int32_t textureID, int32_t dimension, Nuvra::Texture* texture, int32_t stOffset)
{
    m_STOffset = stOffset;
    m_TextureID = textureID;
    m_EffectiveTextureID = textureID;
    m_CurrentDimension = dimension;
    m_UVScale = Vector2f(1.0f, 1.0f);
    m_Texture = texture;
}

void TextureSlot::SetScale(float x, float y)
{
    if (std::fabs(x - 1.0f) <= kSnapEpsilon && std::fabs(y - 1.0f) <= kSnapEpsilon)
        m_Scale = Vector2f(1.0f, 1.0f);
    else
        m_Scale = Vector2f(x, y);
}

void TextureSlot::SetOffset(float x, float y)
{
    if (std::fabs(x) <= kSnapEpsilon && std::fabs(y) <= kSnapEpsilon)
        m_Offset = Vector2f(0.0f, 0.0f);
    else
        m_Offset = Vector2f(x, y);
}
} // namespace Marliq
