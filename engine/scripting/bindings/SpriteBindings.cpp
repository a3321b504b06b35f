// The internal calls of NuvraEngine.Sprite and NuvraEngine.Sprites.DataUtility over the engine's
// sprites: the rectangle, pixels per unit, texture, texture rectangle (refused for a tightly
// packed sprite) and border, and the UV rectangles, padding and least size of UI code.
#include "engine/core/Math/Rectf.h"
#include "engine/core/Math/Vector2f.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/gfx/textures/Sprite.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"

namespace Scripting::Bindings
{
namespace
{
using ApiSprite = NuvraEngine::Sprite;

// Each call below reaches its sprite through here, so a null or destroyed wrapper raises before a
// result is written.
Nuvra::Sprite& SpriteOf(ApiSprite* self)
{
    return NativeOrRaise<Nuvra::Sprite>(self);
}

// Hands over a corner and a size, not two corners: x 4, y 8, width 16, height 32 arrive as Rect{4,
// 8, 16, 32}. The values go by position, so their order must match the script struct.
NuvraEngine::Rect ScriptRectOf(const Rectf& rect)
{
    return NuvraEngine::Rect{rect.x, rect.y, rect.width, rect.height};
}

NuvraEngine::Vector4 ScriptVector4Of(const Vector4f& v)
{
    return NuvraEngine::Vector4{v.x, v.y, v.z, v.w};
}

void SpriteGetRect(ApiSprite* self, NuvraEngine::Rect* out)
{
    *out = ScriptRectOf(SpriteOf(self).m_Rect);
}

float SpriteGetPixelsPerUnit(ApiSprite* self)
{
    return SpriteOf(self).m_PixelsToUnits;
}

NuvraEngine::Texture2D* SpriteGetTexture(ApiSprite* self)
{
    // WrapperAs gives null for null, so a sprite without a texture yields a null reference instead
    // of raising.
    return WrapperAs<NuvraEngine::Texture2D>(SpriteOf(self).m_RD.GetTexture());
}

void SpriteGetTextureRect(ApiSprite* self, NuvraEngine::Rect* out)
{
    const Nuvra::Sprite& sprite = SpriteOf(self);
    // Only the low two bits of settingsRaw count, and only the value 1 is refused: 5 masks to 1
    // and raises, while 3 and 4 mask to 3 and 0 and pass. The test comes before the write, so a
    // refused call leaves out untouched.
    if ((sprite.m_RD.settingsRaw & 3u) == 1u)
        RaiseScriptingException("Sprite is not rectangle-packed. TextureRect is invalid.");
    *out = ScriptRectOf(sprite.m_RD.textureRect);
}

void SpriteGetBorder(ApiSprite* self, NuvraEngine::Vector4* out)
{
    *out = ScriptVector4Of(SpriteOf(self).m_Border);
}

// This call and the next two return four floats by value, whereas SpriteMinSize fills an out
// pointer. Each shape has to match the script-side declaration.
NuvraEngine::Vector4 SpriteInnerUV(ApiSprite* sprite)
{
    return ScriptVector4Of(SpriteOf(sprite).GetInnerUV());
}

NuvraEngine::Vector4 SpriteOuterUV(ApiSprite* sprite)
{
    return ScriptVector4Of(SpriteOf(sprite).GetOuterUV());
}

NuvraEngine::Vector4 SpritePadding(ApiSprite* sprite)
{
    return ScriptVector4Of(SpriteOf(sprite).GetPadding());
}

void SpriteMinSize(ApiSprite* sprite, NuvraEngine::Vector2* out)
{
    const Vector2f size = SpriteOf(sprite).GetMinSize();
    *out = NuvraEngine::Vector2{size.x, size.y};
}
} // namespace

void RegisterSpriteInternalCalls()
{
    // The cast to const void* erases the function's type, so the compiler can't notice a parameter
    // list that disagrees with the managed declaration; change both together.
    static const InternalCallEntry entries[] = {
        {"NuvraEngine.Sprite::INTERNAL_get_rect", reinterpret_cast<const void*>(&SpriteGetRect)},
        {"NuvraEngine.Sprite::get_pixelsPerUnit", reinterpret_cast<const void*>(&SpriteGetPixelsPerUnit)},
        {"NuvraEngine.Sprite::get_texture", reinterpret_cast<const void*>(&SpriteGetTexture)},
        {"NuvraEngine.Sprite::INTERNAL_get_textureRect", reinterpret_cast<const void*>(&SpriteGetTextureRect)},
        {"NuvraEngine.Sprite::INTERNAL_get_border", reinterpret_cast<const void*>(&SpriteGetBorder)},
        {"NuvraEngine.Sprites.DataUtility::GetInnerUV", reinterpret_cast<const void*>(&SpriteInnerUV)},
        {"NuvraEngine.Sprites.DataUtility::GetOuterUV", reinterpret_cast<const void*>(&SpriteOuterUV)},
        {"NuvraEngine.Sprites.DataUtility::GetPadding", reinterpret_cast<const void*>(&SpritePadding)},
        {"NuvraEngine.Sprites.DataUtility::Internal_GetMinSize", reinterpret_cast<const void*>(&SpriteMinSize)},
    };
    RegisterInternalCallEntries(entries);
}
} // namespace Scripting::Bindings
