/*
 * Builds a render texture for script code by asking the engine for the object and then sending its
 * settings through one internal call each. The constructor runs the whole sequence, and the
 * remaining methods are thin forwards that it uses. Creation must come first, since the setters
 * act on the engine object it makes.
 */
#include "engine/scripting/api/graphics/RenderTexture.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/ClassBuilder.h"

namespace NuvraEngine
{
namespace
{
// The read/write modes of the constructor: the project's colour space, linear, sRGB.
constexpr int32_t kReadWriteSRGB = 2;

InternalCall<void(RenderTexture*)> s_RenderTextureCreate{
    "NuvraEngine.RenderTexture::Internal_CreateRenderTexture(NuvraEngine.RenderTexture)"};
InternalCall<void(RenderTexture*, int32_t)> s_RenderTextureSetWidth{
    "NuvraEngine.RenderTexture::Internal_SetWidth(NuvraEngine.RenderTexture,System.Int32)"};
InternalCall<void(RenderTexture*, int32_t)> s_RenderTextureSetHeight{
    "NuvraEngine.RenderTexture::Internal_SetHeight(NuvraEngine.RenderTexture,System.Int32)"};
InternalCall<void(RenderTexture*, int32_t)> s_RenderTextureSetSRGB{
    "NuvraEngine.RenderTexture::Internal_SetSRGBReadWrite(NuvraEngine.RenderTexture,System.Boolean)"};
InternalCall<void(RenderTexture*, int32_t)> s_RenderTextureSetDepth{"NuvraEngine.RenderTexture::set_depth(System.Int32)"};
// The managed parameter is an enum, which travels as its int32_t value.
InternalCall<void(RenderTexture*, int32_t)> s_RenderTextureSetFormat{
    "NuvraEngine.RenderTexture::set_format(NuvraEngine.RenderTextureFormat)"};
} // namespace

RenderTexture::RenderTexture(int32_t width, int32_t height, int32_t depth, int32_t format, int32_t readWrite)
{
    // Only this constructor reaches the engine; the defaulted one in the header makes no such
    // call, so an object built that way still needs this step before any setter.
    Internal_CreateRenderTexture(this);
    Internal_SetWidth(this, width);
    Internal_SetHeight(this, height);
    set_depth(depth);
    set_format(format);
    Internal_SetSRGBReadWrite(this, readWrite == kReadWriteSRGB);
}

void RenderTexture::Internal_CreateRenderTexture(RenderTexture* self) { s_RenderTextureCreate(self); }
void RenderTexture::set_depth(int32_t bits) { s_RenderTextureSetDepth(this, bits); }
void RenderTexture::set_format(int32_t format) { s_RenderTextureSetFormat(this, format); }
void RenderTexture::Internal_SetWidth(RenderTexture* self, int32_t width) { s_RenderTextureSetWidth(self, width); }
void RenderTexture::Internal_SetHeight(RenderTexture* self, int32_t height) { s_RenderTextureSetHeight(self, height); }
void RenderTexture::Internal_SetSRGBReadWrite(RenderTexture* self, bool sRGB)
{
    // The bool is widened to the int32_t the call is declared with, as exactly 1 or 0.
    s_RenderTextureSetSRGB(self, sRGB ? 1 : 0);
}

void RenderTexture::RegisterClass(Runtime::ClassBuilder<RenderTexture>& builder)
{
    // The five types must match the parameter list of the C++ constructor in number and order. All
    // are int32_t, so a mix-up between, say, depth and format would not show as a type error.
    builder.Constructor<int32_t, int32_t, int32_t, int32_t, int32_t>();
}
} // namespace NuvraEngine
