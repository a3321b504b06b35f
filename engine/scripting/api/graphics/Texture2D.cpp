#include "engine/scripting/api/graphics/Texture2D.h"

#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

namespace NuvraEngine
{
namespace
{
constexpr int32_t kDefaultScriptTextureFormat = 5;

InternalCall<void(Texture2D*, int32_t, int32_t, int32_t, int32_t, int32_t, void*)> s_Texture2DCreate{
    "NuvraEngine.Texture2D::Internal_Create(NuvraEngine.Texture2D,System.Int32,System.Int32,"
    "NuvraEngine.TextureFormat,System.Boolean,System.Boolean,System.IntPtr)"};
} // namespace

Texture2D::Texture2D(int32_t width, int32_t height)
{
    Internal_Create(this, width, height, kDefaultScriptTextureFormat, true, false, nullptr);
}

void Texture2D::Internal_Create(Texture2D* self, int32_t width, int32_t height, int32_t format, bool mipMaps,
                                bool linear, void* nativeTexture)
{
    s_Texture2DCreate(self, width, height, format, mipMaps ? 1 : 0, linear ? 1 : 0, nativeTexture);
}

void Texture2D::RegisterClass(Runtime::ClassBuilder<Texture2D>& builder)
{
    builder.Constructor<int32_t, int32_t>();
}
} // namespace NuvraEngine

void RegisterNuvraEngineGraphicsClasses()
{
    using namespace NuvraEngine;
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "Texture2D") != nullptr)
        return;
    Runtime::RegisterClass<Texture, Object>(engine, "NuvraEngine", "Texture");
    Runtime::RegisterClass<Texture2D, Texture>(engine, "NuvraEngine", "Texture2D");
}
