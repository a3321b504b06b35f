#include "engine/gfx/textures/LowerResBlitTexture.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/gfx/device/GfxDevice.h"

namespace Nuvra
{
LowerResBlitTexture::LowerResBlitTexture(MemLabel label, ObjectCreationMode mode) : Texture(label, mode) {}

LowerResBlitTexture::~LowerResBlitTexture()
{
    if (m_TextureID != 0 && IsGfxDeviceCreated())
        GetGfxDevice().UnregisterNativeTexture(static_cast<TextureID>(m_TextureID));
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
