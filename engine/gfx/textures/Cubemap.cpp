/*
 * Adapts the 2D texture to six square faces held as six images in one shared buffer. Init checks
 * the shape and allocates through the base, GenerateMipmaps fills each face's chain, and Upload
 * sends the whole buffer to the device. Pixel work has to precede the upload, because a texture
 * that is not readable gives up its pixel data there.
 */
#include "engine/gfx/textures/Cubemap.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/image/ImageScaling.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/SharedTextureData.h"
#include "engine/gfx/textures/TextureIDMap.h"

namespace Nuvra
{
namespace
{
constexpr int kCubeFaceCount = 6;

// A power of two shares no bit with its predecessor: 64 & 63 is 0, while 96 & 95 is 64. Zero
// passes as well.
bool IsCubePowerOfTwo(int value)
{
    return value >= 0 && (value & (value - 1)) == 0;
}
} // namespace

Cubemap::Cubemap(MemLabel label, ObjectCreationMode mode) : Texture2D(label, mode), m_SourceTextures(label)
{
    m_SourceTextures.Resize(kCubeFaceCount);
    for (int32_t& id : m_SourceTextures)
        id = 0;
}

Cubemap::~Cubemap() = default;

void Cubemap::TransferFields(Transfer& transfer)
{
    // The order of these calls is the layout of the stored record, base fields first.
    Texture2D::TransferFields(transfer);
    TransferPPtrArray(transfer, "m_SourceTextures", "PPtr<Texture2D>", m_SourceTextures);
    transfer.Align();
}

bool Cubemap::Init(int width, int height, int format, uint32_t flags, int, int mipCount, intptr_t nativeTexture)
{
    if (!IsCubePowerOfTwo(width) || !IsCubePowerOfTwo(height))
    {
        NUVRA_ERROR_OBJ("Texture has non-power of two size", GetInstanceID());
        return false;
    }
    if (width != height)
    {
        NUVRA_ERROR_OBJ("Cubemap faces must be square", GetInstanceID());
        return false;
    }
    return Texture2D::Init(width, width, format, flags, kCubeFaceCount, mipCount, nativeTexture);
}

void Cubemap::Upload(bool recreate)
{
    // The null test comes before the calls through the pointer. It also stops a second upload
    // after the pixel data was released below.
    if (m_DeviceWidth != m_DeviceHeight || m_PixelData == nullptr || m_PixelData->GetImageCount() != kCubeFaceCount ||
        m_PixelData->GetBuffer() == nullptr)
    {
        NUVRA_ERROR_OBJ("GetGLWidth() != GetGLHeight() || GetImageCount() != 6", GetInstanceID());
        return;
    }
    UnshareTextureData();
    const int sRGB = GetActiveSRGB();
    // A first upload gets the same flags as a forced recreation; later ones pass 1.
    const uint32_t flags = recreate || !m_IsUploaded ? 3u : 1u;
    if (IsGfxDeviceCreated())
    {
        GfxDevice& device = GetGfxDevice();
        // This extra reference is the one given back through the device after the upload call, so
        // the texture's own reference is untouched until the release at the end.
        m_PixelData->AddRef();
        device.UploadTextureCube(static_cast<TextureID>(m_TextureID), m_PixelData->GetBuffer(),
                                 kCubeFaceCount * m_PixelData->GetImageSize(), m_PixelData->GetImageSize(),
                                 m_DeviceWidth, m_PixelData->GetFormat(), m_MipCount, flags, sRGB);
        device.ReleaseSharedTextureData(m_PixelData);
    }
    TextureIDMap::Insert(m_TextureID, this);
    // Clamp is forced on each upload, replacing a repeat mode that was loaded or set earlier, and
    // must be set before the settings are applied.
    m_TextureSettings.m_WrapMode = 1;
    ApplySettings();
    m_IsUploaded = true;
    if (IsGfxDeviceCreated())
        GetGfxDevice().SetTextureDebugName(static_cast<TextureID>(m_TextureID), GetName());
    if (!m_IsReadable)
    {
        m_PixelData->Release(kMemTexture);
        m_PixelData = nullptr;
    }
}

// Changes the pixel data alone; the device sees the new levels after the next Upload. A texture
// without mip levels returns silently, while compressed, missing or wrongly shaped data is
// reported.
void Cubemap::GenerateMipmaps()
{
    if (!HasMipMaps())
        return;
    if (m_PixelData != nullptr && IsCompressedTextureFormat(m_PixelData->GetFormat()))
    {
        NUVRA_ERROR_OBJ("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    if (m_PixelData == nullptr || m_PixelData->GetImageCount() != kCubeFaceCount)
    {
        NUVRA_ERROR_OBJ("Cubemap must have 6 faces", GetInstanceID());
        return;
    }
    // A record read from a file can carry faces that are not square; the chain is built from the
    // stored width and height, so such faces are refused rather than walked as squares.
    if (m_PixelData->GetWidth() != m_PixelData->GetHeight())
    {
        NUVRA_ERROR_OBJ("Cubemap faces must be square", GetInstanceID());
        return;
    }
    UnshareTextureData();
    if (m_PixelData->GetBuffer() == nullptr)
        return;
    // The faces are separate images, each with its own chain, so each is processed from its own
    // start.
    for (int face = 0; face < kCubeFaceCount; ++face)
        GenerateMipChain(m_PixelData->GetImageData(face), m_PixelData->GetWidth(), m_PixelData->GetHeight(), 1,
                         m_PixelData->GetFormat());
}

void Cubemap::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Texture2D::kClassID, &Texture2D::RegisterClassRecord, "Cubemap",
                          int32_t(sizeof(Cubemap)), &ProduceObjectOfClass<Cubemap>, false);
}

// The new object has an instance id but no pixel storage until Init is called.
Cubemap* CreateCubemapObject()
{
    Object* object = ProduceObjectOfClass<Cubemap>(kMemTexture, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    return static_cast<Cubemap*>(Object::AllocateAndAssignInstanceID(object));
}
} // namespace Nuvra
