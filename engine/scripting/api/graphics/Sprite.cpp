/*
 * Reads sprite geometry from the engine, one internal call per getter, and keeps no copy of the
 * results. Rectangles, the border and the least size come back through a pointer to a zeroed
 * local, while the UV rectangles, padding, texture and pixels per unit are plain return values.
 */
#include "engine/scripting/api/graphics/Sprite.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "engine/scripting/api/graphics/Texture2D.h"

namespace NuvraEngine
{
namespace
{
// An INTERNAL_ name with a trailing & takes an out pointer, so the C++ signature returns void and
// has a pointer parameter.
InternalCall<void(Sprite*, Rect*)> s_SpriteGetRect{"NuvraEngine.Sprite::INTERNAL_get_rect(NuvraEngine.Rect&)"};
InternalCall<float(Sprite*)> s_SpriteGetPixelsPerUnit{"NuvraEngine.Sprite::get_pixelsPerUnit()"};
InternalCall<Texture2D*(Sprite*)> s_SpriteGetTexture{"NuvraEngine.Sprite::get_texture()"};
InternalCall<void(Sprite*, Rect*)> s_SpriteGetTextureRect{
    "NuvraEngine.Sprite::INTERNAL_get_textureRect(NuvraEngine.Rect&)"};
InternalCall<void(Sprite*, Vector4*)> s_SpriteGetBorder{"NuvraEngine.Sprite::INTERNAL_get_border(NuvraEngine.Vector4&)"};
// These three return Vector4 by value, with no & in the name; the signature and the name string
// have to change together.
InternalCall<Vector4(Sprite*)> s_SpriteInnerUV{"NuvraEngine.Sprites.DataUtility::GetInnerUV(NuvraEngine.Sprite)"};
InternalCall<Vector4(Sprite*)> s_SpriteOuterUV{"NuvraEngine.Sprites.DataUtility::GetOuterUV(NuvraEngine.Sprite)"};
InternalCall<Vector4(Sprite*)> s_SpritePadding{"NuvraEngine.Sprites.DataUtility::GetPadding(NuvraEngine.Sprite)"};
InternalCall<void(Sprite*, Vector2*)> s_SpriteMinSize{
    "NuvraEngine.Sprites.DataUtility::Internal_GetMinSize(NuvraEngine.Sprite,NuvraEngine.Vector2&)"};
} // namespace

Rect Sprite::get_rect()
{
    Rect rect{};
    s_SpriteGetRect(this, &rect);
    return rect;
}

float Sprite::get_pixelsPerUnit()
{
    return s_SpriteGetPixelsPerUnit(this);
}

Texture2D* Sprite::get_texture()
{
    return s_SpriteGetTexture(this);
}

Rect Sprite::get_textureRect()
{
    Rect rect{};
    s_SpriteGetTextureRect(this, &rect);
    return rect;
}

Vector4 Sprite::get_border()
{
    Vector4 border{};
    s_SpriteGetBorder(this, &border);
    return border;
}

namespace Sprites
{
Vector4 DataUtility::GetInnerUV(Sprite* sprite)
{
    return s_SpriteInnerUV(sprite);
}

Vector4 DataUtility::GetOuterUV(Sprite* sprite)
{
    return s_SpriteOuterUV(sprite);
}

Vector4 DataUtility::GetPadding(Sprite* sprite)
{
    return s_SpritePadding(sprite);
}

Vector2 DataUtility::GetMinSize(Sprite* sprite)
{
    // Zeroed first, so the result is (0, 0) if the call writes nothing.
    Vector2 size{};
    s_SpriteMinSize(sprite, &size);
    return size;
}
} // namespace Sprites
} // namespace NuvraEngine
