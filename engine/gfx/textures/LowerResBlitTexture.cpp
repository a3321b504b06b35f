#include "engine/gfx/textures/LowerResBlitTexture.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/gfx/device/GfxDevice.h"

namespace Nuvra
{
LowerResBlitTexture::LowerResBlitTexture(MemLabel label, ObjectCreationMode mode) : Texture(label, mode) {}

LowerResBlitTexture::~LowerResBlitTexture() = default;

void LowerResBlitTexture::CleanupBeforeDestroy()
{
    // The device's table of native textures is main-thread state: unbind here, not in the
    // destructor, which may run on the deleting thread.
    if (m_TextureID != 0 && IsGfxDeviceCreated())
        GetGfxDevice().UnregisterNativeTexture(static_cast<TextureID>(m_TextureID));
    Texture::CleanupBeforeDestroy();
}

LowerResBlitTexture* CreateLowerResBlitTexture(int loadMode, MemLabel label)
{
    Object* object = ProduceObjectOfClass<LowerResBlitTexture>(label, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    auto* texture = static_cast<LowerResBlitTexture*>(Object::AllocateAndAssignInstanceID(object));
    texture->Reset();
    texture->OnAfterLoad(loadMode);
    return texture;
}
} // namespace Nuvra
