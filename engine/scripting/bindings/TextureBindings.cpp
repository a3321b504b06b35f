// The internal calls of NuvraEngine.Texture and NuvraEngine.Texture2D over the engine's textures:
// size and sampling, creation, pixel access behind the readable guard, read-back of the current
// target behind the screen-reading permission, upload and PNG encoding; NuvraEngine.RenderTexture's
// creation and settings.
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Color.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/BuiltinTextures.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/scripting/api/graphics/RenderTexture.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"
#include "platform/runtime/System/ArrayOf.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Scripting::Bindings
{
namespace
{
// Starts true, and its one writer, DisallowScreenReading, sets it to false, so the permission
// can't come back while the process runs.
bool g_ScreenReadingAllowed = true;

// The readable guard of pixel calls.
Nuvra::Texture2D& ReadableTexture(NuvraEngine::Texture2D* self)
{
    // The null rule comes first because GetIsReadable needs a live object. The code counts on the
    // raise below not returning; otherwise an unreadable texture would be handed back.
    Nuvra::Texture2D& texture = NativeOrRaise<Nuvra::Texture2D>(self);
    if (!texture.GetIsReadable())
        RaiseScriptingException("Texture '%s' is not readable, the texture memory can not be accessed from scripts. "
                                "You can make the texture readable in the Texture Import Settings.",
                                texture.GetName());
    return texture;
}

int32_t TextureGetWidth(NuvraEngine::Texture* self)
{
    return NativeOrRaise<Nuvra::Texture>(self).GetDataWidth();
}

int32_t TextureGetHeight(NuvraEngine::Texture* self)
{
    return NativeOrRaise<Nuvra::Texture>(self).GetDataHeight();
}

// The script's mode arrives as a plain int and is passed on unchanged, here and in the wrap mode
// setter, so script and engine must agree on the numbers.
void TextureSetFilterMode(NuvraEngine::Texture* self, int32_t mode)
{
    NativeOrRaise<Nuvra::Texture>(self).SetFilterMode(mode);
}

void TextureSetWrapMode(NuvraEngine::Texture* self, int32_t mode)
{
    NativeOrRaise<Nuvra::Texture>(self).SetWrapMode(mode);
}

// A wrapper the engine made for an existing texture runs its constructor already bound.
void Texture2DCreate(NuvraEngine::Texture2D* self, int32_t width, int32_t height, int32_t format, int32_t mipMaps,
                     int32_t linear, void* nativeTexture)
{
    // Tested by hand because NativeOrRaise would also reject a wrapper with no native object yet,
    // which is the normal state of one under construction.
    if (self == nullptr)
        RaiseNullExceptionObject(nullptr);
    // Without this return a second native texture would be made and bound over the existing one.
    if (GetCachedPtrFromScriptingWrapper(self) != nullptr)
        return;
    Nuvra::Texture2D* texture = Nuvra::CreateTexture2DObject();
    // The wrapper stays unbound in this case, so later calls on it raise as they do for a
    // destroyed texture.
    if (texture == nullptr)
        return;
    texture->Reset();
    // Any nonzero mipMaps turns into the kInitMipMaps flag, and the native texture pointer travels
    // as an integer.
    if (!texture->Init(width, height, format, mipMaps != 0 ? uint32_t(Nuvra::Texture2D::kInitMipMaps) : 0u, 1, -1,
                       reinterpret_cast<intptr_t>(nativeTexture)))
    {
        // The wrapper isn't connected yet, so nothing in script points at the object being
        // destroyed. This has to come before the raise, after which no cleanup would run.
        DestroySingleObject(texture);
        RaiseScriptingException("Failed to create texture because of invalid parameters.");
    }
    // The script argument is inverted on the way: a nonzero linear gives color space 0, and a
    // linear of 0 gives 1.
    texture->SetColorSpace(linear != 0 ? 0 : 1);
    // Binding waits until Init has succeeded, so a texture with refused parameters never becomes
    // reachable through the wrapper.
    ConnectScriptingWrapperToObject(self, texture);
    texture->OnAfterLoad(kLoadModeCreatedAtRunTime);
}

NuvraEngine::Texture2D* Texture2DWhite()
{
    return WrapperAs<NuvraEngine::Texture2D>(Nuvra::GetWhiteTexture());
}

void Texture2DSetPixel(NuvraEngine::Texture2D* self, int32_t x, int32_t y, const NuvraEngine::Color* color)
{
    Nuvra::Texture2D& texture = ReadableTexture(self);
    texture.SetPixel(0, x, y, ColorRGBAf(color->r, color->g, color->b, color->a));
}

NuvraEngine::Color Texture2DGetPixelBilinear(NuvraEngine::Texture2D* self, float u, float v)
{
    const ColorRGBAf color = ReadableTexture(self).GetPixelBilinear(0, u, v);
    return NuvraEngine::Color{color.r, color.g, color.b, color.a};
}

NuvraEngine::Texture2D::Color32Array* Texture2DGetPixels32(NuvraEngine::Texture2D* self, int32_t mip)
{
    Nuvra::Texture2D& texture = ReadableTexture(self);
    const int mipCount = texture.CountMipmaps();
    // Levels 0 to mipCount - 1 pass: with 9 levels, 8 is accepted and 9 is refused. A bad level is
    // logged and gives null instead of an exception, so script code has to test the result.
    if (mip < 0 || mip >= mipCount)
    {
        NUVRA_ERROR_MSG(Format("GetPixels32 failed: invalid miplevel, must be between 0 and %d", mipCount).c_str());
        return nullptr;
    }
    // The format's minimum keeps small levels from shrinking to zero. For a 256 by 64 texture at
    // mip 7, 256 >> 7 is 2 and 64 >> 7 is 0; with a minimum of 1 the level is 2 by 1 and the array
    // gets 2 entries.
    const int minimum = GetMinimumTextureMipSize(texture.GetTextureFormat());
    // The mask holds the shift count within 0 to 31, the range in which shifting a 32-bit integer
    // is defined.
    const int width = std::max(texture.GetDataWidth() >> (mip & 31), minimum);
    const int height = std::max(texture.GetDataHeight() >> (mip & 31), minimum);
    auto* array = NuvraEngine::Texture2D::Color32Array::New(width * height);
    // The pixels are written straight into the managed array, which requires its element type and
    // ColorRGBA32 to share one layout. The count passed equals the array's length.
    texture.GetPixels32(mip, reinterpret_cast<ColorRGBA32*>(array->Data()), width * height);
    return array;
}

void Texture2DApply(NuvraEngine::Texture2D* self, int32_t updateMipmaps, int32_t makeNoLongerReadable)
{
    ReadableTexture(self).Apply(updateMipmaps != 0, makeNoLongerReadable != 0);
}

void Texture2DCompress(NuvraEngine::Texture2D* self, int32_t highQuality)
{
    NativeOrRaise<Nuvra::Texture2D>(self).Compress(highQuality != 0);
}

// The source rectangle's floats are cut toward zero: an x of 10.9 reads from column 10, and a
// width of 3.7 covers 3 columns.
void Texture2DReadPixels(NuvraEngine::Texture2D* self, const NuvraEngine::Rect* source, int32_t destX, int32_t destY,
                         int32_t recalculateMipMaps)
{
    // An unreadable destination raises its own error before the screen permission is looked at,
    // and both checks come before ReadPixels runs.
    Nuvra::Texture2D& texture = ReadableTexture(self);
    if (!g_ScreenReadingAllowed)
        RaiseSecurityException("Reading from the screen is not allowed when you have used a downloaded texture "
                               "without proper crossdomain.xml authorization");
    // The device reads rows bottom first, as textures keep them: no flip.
    texture.ReadPixels(0, int(source->x), int(source->y), int(source->width), int(source->height), destX, destY,
                       false, recalculateMipMaps != 0);
}

NuvraEngine::Texture2D::ByteArray* Texture2DEncodeToPNG(NuvraEngine::Texture2D* self)
{
    Nuvra::Texture2D& texture = ReadableTexture(self);
    std::vector<uint8_t> bytes;
    // A failed encoding reaches the script as null, without an exception.
    if (!texture.EncodeToPNG(bytes))
        return nullptr;
    // The managed array needs its length when it is made, which is why the bytes are gathered in a
    // vector first and then copied.
    auto* array = NuvraEngine::Texture2D::ByteArray::New(int32_t(bytes.size()));
    // An empty vector may return a null data pointer, which memcpy must not be given even for a
    // size of zero.
    if (!bytes.empty())
        std::memcpy(array->Data(), bytes.data(), bytes.size());
    return array;
}
// ---- RenderTexture ----
void RenderTextureCreate(NuvraEngine::RenderTexture* self)
{
    // Guards a wrapper that is null or already bound, as Texture2DCreate does. Size, format and
    // depth come through the separate setters below, which raise until the wrapper is bound, so
    // this call has to precede them.
    if (self == nullptr)
        RaiseNullExceptionObject(nullptr);
    if (GetCachedPtrFromScriptingWrapper(self) != nullptr)
        return;
    Nuvra::RenderTexture* texture = Nuvra::CreateRenderTextureObject();
    if (texture == nullptr)
        return;
    ConnectScriptingWrapperToObject(self, texture);
}

void RenderTextureSetWidth(NuvraEngine::RenderTexture* self, int32_t width)
{
    NativeOrRaise<Nuvra::RenderTexture>(self).SetWidth(width);
}

void RenderTextureSetHeight(NuvraEngine::RenderTexture* self, int32_t height)
{
    NativeOrRaise<Nuvra::RenderTexture>(self).SetHeight(height);
}

void RenderTextureSetSRGB(NuvraEngine::RenderTexture* self, int32_t sRGB)
{
    NativeOrRaise<Nuvra::RenderTexture>(self).SetSRGBReadWrite(sRGB != 0);
}

// Depth bits to the engine's depth formats: none, 16 bits, 24 bits with stencil.
void RenderTextureSetDepth(NuvraEngine::RenderTexture* self, int32_t bits)
{
    // Values are grouped into ranges, not matched exactly: 0 and below give 0, 1 to 23 give 1, and
    // 24 upward give 2. So 16 maps to 1, while 24 and 32 both map to 2.
    NativeOrRaise<Nuvra::RenderTexture>(self).SetDepthFormat(bits <= 0 ? 0 : bits < 24 ? 1 : 2);
}

void RenderTextureSetFormat(NuvraEngine::RenderTexture* self, int32_t format)
{
    NativeOrRaise<Nuvra::RenderTexture>(self).SetColorFormat(format);
}
} // namespace

bool IsScreenReadingAllowed()
{
    return g_ScreenReadingAllowed;
}

// Applies from the next Texture2DReadPixels call on; calling it again changes nothing.
void DisallowScreenReading()
{
    g_ScreenReadingAllowed = false;
}

void RegisterTextureInternalCalls()
{
    static const InternalCallEntry entries[] = {
        {"NuvraEngine.Texture::Internal_GetWidth", reinterpret_cast<const void*>(&TextureGetWidth)},
        {"NuvraEngine.Texture::Internal_GetHeight", reinterpret_cast<const void*>(&TextureGetHeight)},
        {"NuvraEngine.Texture::set_filterMode", reinterpret_cast<const void*>(&TextureSetFilterMode)},
        {"NuvraEngine.Texture::set_wrapMode", reinterpret_cast<const void*>(&TextureSetWrapMode)},
        {"NuvraEngine.Texture2D::Internal_Create", reinterpret_cast<const void*>(&Texture2DCreate)},
        {"NuvraEngine.Texture2D::get_whiteTexture", reinterpret_cast<const void*>(&Texture2DWhite)},
        {"NuvraEngine.Texture2D::INTERNAL_CALL_SetPixel", reinterpret_cast<const void*>(&Texture2DSetPixel)},
        {"NuvraEngine.Texture2D::GetPixelBilinear", reinterpret_cast<const void*>(&Texture2DGetPixelBilinear)},
        {"NuvraEngine.Texture2D::GetPixels32", reinterpret_cast<const void*>(&Texture2DGetPixels32)},
        {"NuvraEngine.Texture2D::Apply", reinterpret_cast<const void*>(&Texture2DApply)},
        {"NuvraEngine.Texture2D::INTERNAL_CALL_Compress", reinterpret_cast<const void*>(&Texture2DCompress)},
        {"NuvraEngine.Texture2D::INTERNAL_CALL_ReadPixels", reinterpret_cast<const void*>(&Texture2DReadPixels)},
        {"NuvraEngine.Texture2D::EncodeToPNG", reinterpret_cast<const void*>(&Texture2DEncodeToPNG)},
        {"NuvraEngine.RenderTexture::Internal_CreateRenderTexture", reinterpret_cast<const void*>(&RenderTextureCreate)},
        {"NuvraEngine.RenderTexture::Internal_SetWidth", reinterpret_cast<const void*>(&RenderTextureSetWidth)},
        {"NuvraEngine.RenderTexture::Internal_SetHeight", reinterpret_cast<const void*>(&RenderTextureSetHeight)},
        {"NuvraEngine.RenderTexture::Internal_SetSRGBReadWrite", reinterpret_cast<const void*>(&RenderTextureSetSRGB)},
        {"NuvraEngine.RenderTexture::set_depth", reinterpret_cast<const void*>(&RenderTextureSetDepth)},
        {"NuvraEngine.RenderTexture::set_format", reinterpret_cast<const void*>(&RenderTextureSetFormat)},
    };
    // The template deduces the number of entries from the array, so a new row needs no count to be
    // updated.
    RegisterInternalCallEntries(entries);
}
} // namespace Scripting::Bindings
