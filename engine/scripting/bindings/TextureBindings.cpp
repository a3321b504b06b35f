// NuvraEngine.Texture2D's creation over the engine's Texture2D.
#include "engine/gfx/textures/Texture2D.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"

namespace Scripting::Bindings
{
namespace
{
// A wrapper the engine made for an existing texture runs its constructor already bound.
void Texture2DCreate(NuvraEngine::Texture2D* self, int32_t width, int32_t height, int32_t format, int32_t mipMaps,
                     int32_t, void*)
{
    if (self == nullptr)
        RaiseNullExceptionObject(nullptr);
    if (GetCachedPtrFromScriptingWrapper(self) != nullptr)
        return;
    Nuvra::Texture2D* texture = Nuvra::CreateTexture2DObject();
    if (texture == nullptr)
        return;
    if (!texture->InitTexture(width, height, format, mipMaps != 0))
    {
        DestroySingleObject(texture);
        RaiseScriptingException("Failed to create texture because of invalid parameters.");
    }
    ConnectScriptingWrapperToObject(self, texture);
}
} // namespace

void RegisterTextureInternalCalls()
{
    static const InternalCallEntry entries[] = {
        {"NuvraEngine.Texture2D::Internal_Create", reinterpret_cast<const void*>(&Texture2DCreate)},
    };
    RegisterInternalCallEntries(entries);
}
} // namespace Scripting::Bindings
