/*
 * Resolves which texture id a texture property is drawn with and keeps the scale and offset that
 * go with it. SetTexture stores the bound id and derives the effective one, falling back to the
 * property's default texture; GetBinding hands the effective id to the device, with a
 * per-dimension default as the last resort. The per-dimension defaults and the global sheet are
 * process-wide state shared by all slots. The owner's "_ST" vector is written from here only by
 * SetUVScale, and only while the slot has both an owner and an offset.
 */
#include "engine/gfx/shaders/TextureSlot.h"

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GpuProgramParameters.h"
#include "engine/gfx/image/TextureDecodeValues.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/textures/Texture.h"

#include <cmath>

namespace Marliq
{
namespace
{
constexpr float kSnapEpsilon = 0.000001f;
int32_t g_DefaultTextures[6] = {0, 0, 0, 0, 0, 0};
const PropertySheet* g_GlobalSheet = nullptr;

// The effective id of the default texture property.
int32_t DefaultTextureID(int32_t defaultTexture)
{
    // Tested before the tag, since -1 has every bit set and would look like a tagged id.
    if (defaultTexture == -1)
        return 0;
    const uint32_t tag = static_cast<uint32_t>(defaultTexture) & ShaderPropertyName::kTagMask;
    if (tag != 0)
    {
        const uint32_t index = static_cast<uint32_t>(defaultTexture) & ShaderPropertyName::kIndexMask;
        // Only a built-in texture tag with an index inside the device's table can be resolved;
        // another tag, a missing device or a larger index gives 0.
        if (tag != ShaderPropertyName::kBuiltinTextureTag || !IsGfxDeviceCreated() ||
            index >= static_cast<uint32_t>(BuiltinShaderValues::kTextureCount))
            return 0;
        return GetGfxDevice().GetBuiltinValues().textures[index].textureID;
    }
    if (g_GlobalSheet == nullptr)
        return 0;
    const int32_t offset = g_GlobalSheet->FindTexture(defaultTexture);
    // The slot found may itself be showing a default, so its effective id is taken rather than its
    // bound one.
    return offset < 0 ? 0 : g_GlobalSheet->GetTextureEntry(offset).slot->GetEffectiveTextureID();
}
} // namespace

void TextureSlot::SetGlobalSheet(const PropertySheet* sheet)
{
    g_GlobalSheet = sheet;
}

// With no owner and an offset of -1, SetUVScale on the copy cannot write into the source sheet's
// values.
TextureSlot::TextureSlot(const TextureSlot& source)
    : m_CurrentDimension(source.m_CurrentDimension), m_DeclaredDimension(source.m_DeclaredDimension),
      m_TextureID(source.m_TextureID), m_EffectiveTextureID(source.m_EffectiveTextureID), m_Owner(nullptr),
      m_STOffset(-1), m_UVScale(source.m_UVScale), m_Scale(source.m_Scale), m_Offset(source.m_Offset),
      m_DefaultTexture(source.m_DefaultTexture), m_Texture(source.m_Texture)
{
}

// Only the id of the default's name is kept here. The effective id stays 0 until SetTexture looks
// the default up, and the owner is left as it was.
void TextureSlot::InitFromDefault(const char* defaultTextureName, int32_t dimension)
{
    m_DefaultTexture = defaultTextureName != nullptr && defaultTextureName[0] != 0
                           ? ShaderPropertyName::NameToID(defaultTextureName)
                           : -1;
    m_DeclaredDimension = dimension;
    m_CurrentDimension = dimension;
    m_TextureID = 0;
    m_EffectiveTextureID = 0;
    m_UVScale = Vector2f(1.0f, 1.0f);
    m_Scale = Vector2f(1.0f, 1.0f);
    m_Offset = Vector2f(0.0f, 0.0f);
    m_STOffset = -1;
    m_Texture = nullptr;
}

// Changes the stored field only; the owner's "_ST" vector is not rewritten here.
void TextureSlot::SetScaleOffsetComponent(int c, float value)
{
    switch (c)
    {
    case 0: m_Scale.x = value; break;
    case 1: m_Scale.y = value; break;
    case 2: m_Offset.x = value; break;
    case 3: m_Offset.y = value; break;
    default: break;
    }
}

void TextureSlot::SetUVScale(float x, float y)
{
    m_UVScale = Vector2f(x, y);
    if (m_Owner != nullptr && m_STOffset >= 0)
    {
        // The UV scale multiplies the scale but not the offset: scale (2, 2), offset (0.5, 0) and
        // UV scale (0.5, 1) give (1, 2, 0.5, 0).
        float* st = m_Owner->GetValueFloats(m_STOffset);
        st[0] = m_Scale.x * x;
        st[1] = m_Scale.y * y;
        st[2] = m_Offset.x;
        st[3] = m_Offset.y;
    }
}

// The bound id, texture object and current dimension stay as they were. Without the "_ST" offset,
// a later SetUVScale leaves the sheet's vector to the caller.
void TextureSlot::SetRawTexture(int32_t textureID, float uvScaleX, float uvScaleY)
{
    m_EffectiveTextureID = textureID;
    m_UVScale = Vector2f(uvScaleX, uvScaleY);
    m_STOffset = -1;
}

void TextureSlot::GetBinding(int32_t unit, int32_t sampler, GfxTextureBinding& out)
{
    if (m_EffectiveTextureID == 0)
    {
        // The fallback is stored in the slot, so later calls reuse it. While the default for that
        // dimension is still 0, the next call looks it up again.
        m_EffectiveTextureID = GetDefaultTextureForDimension(m_DeclaredDimension);
        if (m_CurrentDimension == kTexDimNone || m_CurrentDimension == kTexDimAny)
            m_CurrentDimension = kTexDim2D;
    }
    out.textureUnit = unit;
    out.samplerIndex = sampler;
    out.textureID = m_EffectiveTextureID;
}

void TextureSlot::SetDefaultTextureForDimension(int32_t dimension, int32_t textureID)
{
    if (dimension >= 0 && dimension < 6)
        g_DefaultTextures[dimension] = textureID;
}

int32_t TextureSlot::GetDefaultTextureForDimension(int32_t dimension)
{
    return dimension >= 0 && dimension < 6 ? g_DefaultTextures[dimension] : 0;
}

const char* TextureSlot::GetDimensionName(int32_t dimension)
{
    // The order must follow the values of TextureDimension, which index this table.
    static const char* const kNames[] = {"NONE", "1D", "2D", "3D", "cubemap", "any"};
    return dimension >= 0 && dimension < 6 ? kNames[dimension] : "NONE";
}

TextureSlot::TextureSlot()
    : m_CurrentDimension(kTexDimAny), m_DeclaredDimension(kTexDimAny), m_TextureID(0), m_EffectiveTextureID(0),
      m_Owner(nullptr), m_STOffset(-1), m_UVScale(1.0f, 1.0f), m_Scale(1.0f, 1.0f), m_Offset(0.0f, 0.0f),
      m_DefaultTexture(-1), m_Texture(nullptr)
{
}

// Resets the UV scale, so the scale of a render target has to be set after this call.
void TextureSlot::SetTexture(int32_t textureID, int32_t dimension, Nuvra::Texture* texture, int32_t stOffset)
{
    m_STOffset = stOffset;
    m_TextureID = textureID;
    // The default is looked up once, at binding; a later change of the global sheet's texture
    // reaches this slot only through another SetTexture.
    m_EffectiveTextureID = textureID != 0 ? textureID : DefaultTextureID(m_DefaultTexture);
    m_CurrentDimension = dimension;
    m_UVScale = Vector2f(1.0f, 1.0f);
    m_Texture = texture;
}

void TextureSlot::GetTextureVectors(const Nuvra::Texture& texture, Vector4f& texelSize, Vector4f& decode)
{
    texelSize = Vector4f(texture.GetTexelSizeX(), texture.GetTexelSizeY(), static_cast<float>(texture.GetDataWidth()),
                         static_cast<float>(texture.GetDataHeight()));
    const bool linear = ::GetActiveColorSpace() == kLinearColorSpace && texture.GetColorSpace() != 0;
    decode = GetTextureDecodeValues(texture.GetLightmapFormat(), linear);
}

void TextureSlot::SetFromTexture(Nuvra::Texture* texture, Vector4f* texelSizeOut, int texelSizeIndex,
                                 Vector4f* decodeOut, int decodeIndex)
{
    if (texture == nullptr)
    {
        // Unbinding returns before any vector is computed, so the out pointers and the built-in
        // vectors keep their values.
        SetTexture(0, kTexDimNone, nullptr, -1);
        return;
    }
    SetTexture(static_cast<int32_t>(texture->GetTextureID()), texture->GetDimension(), texture, -1);
    Vector4f texelSize;
    Vector4f decode;
    GetTextureVectors(*texture, texelSize, decode);
    auto store = [](const Vector4f& value, Vector4f* out, int index) {
        if (out != nullptr)
            *out = value;
        // An index outside the table, such as -1, or a missing device skips only the built-in
        // vector; the out pointer has already been served.
        if (index >= 0 && index < BuiltinShaderValues::kVectorCount && IsGfxDeviceCreated())
        {
            float* vector = GetGfxDevice().GetBuiltinValues().vectors[index];
            vector[0] = value.x;
            vector[1] = value.y;
            vector[2] = value.z;
            vector[3] = value.w;
        }
    };
    store(texelSize, texelSizeOut, texelSizeIndex);
    store(decode, decodeOut, decodeIndex);
}

// Snaps only when both components are near 1: (1.0000005, 2) is stored as given.
void TextureSlot::SetScale(float x, float y)
{
    if (std::fabs(x - 1.0f) <= kSnapEpsilon && std::fabs(y - 1.0f) <= kSnapEpsilon)
        m_Scale = Vector2f(1.0f, 1.0f);
    else
        m_Scale = Vector2f(x, y);
}

// As with the scale, both components must be near 0 for either to be snapped.
void TextureSlot::SetOffset(float x, float y)
{
    if (std::fabs(x) <= kSnapEpsilon && std::fabs(y) <= kSnapEpsilon)
        m_Offset = Vector2f(0.0f, 0.0f);
    else
        m_Offset = Vector2f(x, y);
}
} // namespace Marliq
