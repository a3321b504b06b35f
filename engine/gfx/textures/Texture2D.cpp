#include "engine/gfx/textures/Texture2D.h"

#include "engine/core/Objects/ClassRegistry.h"

#include <cstring>

namespace Nuvra
{
namespace
{
constexpr int32_t kMaxTextureSize = 16384;
}

Texture2D::Texture2D(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Texture2D::~Texture2D() = default;

bool Texture2D::InitTexture(int32_t width, int32_t height, int32_t format, bool mipMaps)
{
    if (width < 1 || height < 1 || width > kMaxTextureSize || height > kMaxTextureSize)
        return false;
    m_Width = width;
    m_Height = height;
    m_Format = format;
    m_MipMaps = mipMaps;
    m_Pixels.clear();
    if (format == kFormatARGB32)
        m_Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    return true;
}

bool Texture2D::SetPixelsARGB32(const uint8_t* pixels, int32_t width, int32_t height)
{
    if (m_Format != kFormatARGB32 || width != m_Width || height != m_Height || pixels == nullptr)
        return false;
    std::memcpy(m_Pixels.data(), pixels, m_Pixels.size());
    return true;
}

void Texture2D::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, NamedObject::kClassID, &NamedObject::RegisterClassRecord, "Texture2D",
                          int32_t(sizeof(Texture2D)), &ProduceObjectOfClass<Texture2D>, false);
}

Texture2D* CreateTexture2DObject()
{
    Object* object = ProduceObjectOfClass<Texture2D>(kMemTexture, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    return static_cast<Texture2D*>(Object::AllocateAndAssignInstanceID(object));
}
} // namespace Nuvra
