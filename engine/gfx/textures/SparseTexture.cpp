/*
 * Transfers a sparse texture's stored fields and deletes its device texture. Destruction, cleanup
 * and ReleaseDeviceTexture all go through DeleteDeviceTexture, which acts only while the created
 * flag is set, so they may run in any order or more than once.
 */
#include "engine/gfx/textures/SparseTexture.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/device/GfxDevice.h"

namespace Nuvra
{
SparseTexture::SparseTexture(MemLabel label, ObjectCreationMode mode) : Texture(label, mode) {}

SparseTexture::~SparseTexture()
{
    DeleteDeviceTexture();
}

void SparseTexture::DeleteDeviceTexture()
{
    if (!m_DeviceTextureCreated)
        return;
    if (IsGfxDeviceCreated())
        GetGfxDevice().DeleteTexture(static_cast<TextureID>(m_TextureID));
    // Cleared even when no device exists and the delete was skipped, so a device made later is not
    // asked to delete this id. Cleanup runs before the destructor, which then finds nothing left
    // to do.
    m_DeviceTextureCreated = false;
}

void SparseTexture::CleanupBeforeDestroy()
{
    DeleteDeviceTexture();
    Texture::CleanupBeforeDestroy();
}

void SparseTexture::TransferFields(Transfer& transfer)
{
    Texture::TransferFields(transfer);
    TransferField(transfer, "m_Width", m_Width);
    TransferField(transfer, "m_Height", m_Height);
    TransferField(transfer, "m_MipCount", m_MipCount);
    TransferField(transfer, "m_Format", m_Format);
    TransferField(transfer, "m_ColorSpace", m_ColorSpace);
    if (transfer.BeginField("m_TextureSettings", "GLTextureSettings", 0))
    {
        m_TextureSettings.TransferFields(transfer);
        transfer.EndField();
    }
}

void SparseTexture::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Texture::kClassID, &Texture::RegisterClassRecord, "SparseTexture",
                          int32_t(sizeof(SparseTexture)), &ProduceObjectOfClass<SparseTexture>, false);
}
} // namespace Nuvra
