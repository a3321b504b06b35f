// `Nuvra::SparseTexture` (class 171 "SparseTexture", base Texture 27): a texture whose device
// texture is made elsewhere; here it is only loaded, measured and released. Record after the
// name: "m_Width", "m_Height", "m_MipCount", "m_Format", "m_ColorSpace" ("int" each),
// "m_TextureSettings". No pixels. Main thread only.
#pragma once

#include "engine/gfx/textures/Texture.h"

namespace Nuvra
{
class SparseTexture : public Texture
{
public:
    static constexpr int32_t kClassID = 171;

    SparseTexture(MemLabel label, ObjectCreationMode mode);
    ~SparseTexture() override;

    void CleanupBeforeDestroy() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    int GetDimension() const override { return 2; }
    bool CopyToImage(ImageReference&, int) const override { return false; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    void ReleaseDeviceTexture(bool) override { DeleteDeviceTexture(); }
    void RecreateDeviceTexture() override {}

    int GetFormat() const { return m_Format; }
    // Set by whoever makes the device texture for the id.
    void SetDeviceTextureCreated(bool created) { m_DeviceTextureCreated = created; }

    static void RegisterClassRecord();

private:
    void DeleteDeviceTexture();

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Format = 5;
    bool m_DeviceTextureCreated = false;
};
} // namespace Nuvra
