// `Nuvra::ProceduralTexture` (class 186 "ProceduralTexture", base Texture 27): the 2D texture that
// shows one output of a procedural material. Its device texture receives the baked pixels stored
// with the asset (emptied after the upload), a 1 x 1 placeholder, or the generated pixels the
// procedural system uploads. It carries the output's description, which the material copies.
//
// Upload states: 0 nothing, 1 placeholder, 3 baked data, 4 generated output. Upload flags: 0x2 a
// device texture exists, 0x4 the next generated upload points the material's texture
// properties at this texture.
//
// Record (after "m_Name"): "m_SubstanceMaterial", "m_SubstanceTextureUID" ("UInt64"), "Type",
// "AlphaSource", "m_AlphaSourceUID", "AlphaSourceIsGrayscale", "m_AlphaSourceIsInverted"
// (aligned), "m_Mipmaps", "Format" (above 3 reads as 0), "m_TextureSettings", "m_BakedData"
// (aligned), "m_BakedParameters" ("TextureParameters": "width", "height", "mipLevels",
// "textureFormat"), "m_LightmapFormat", "m_ColorSpace". Baked data whose byte count differs from
// what its parameters need (sizes 1 to 2048, a known format, 1 to 12 levels) is dropped at load.
// Main thread only.
#pragma once

#include "engine/gfx/textures/Texture.h"
#include "engine/gfx/textures/procedural/ProceduralMaterialData.h"

#include <vector>

namespace Nuvra
{
class ProceduralMaterial;

struct TextureParameters
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t mipLevels = 0;
    int32_t textureFormat = 62;
};

// The chosen texture format of an output `Format`: 0 -> 33, 2 -> 32, 1 and 3 -> 4.
int GetProceduralTextureFormat(int format);

class ProceduralTexture : public Texture
{
public:
    static constexpr int32_t kClassID = 186;
    static constexpr uint32_t kUploadFlagDeviceTexture = 0x2;
    static constexpr uint32_t kUploadFlagApplyToMaterial = 0x4;

    ProceduralTexture(MemLabel label, ObjectCreationMode mode);
    ~ProceduralTexture() override;

    void CleanupBeforeDestroy() override;
    void OnAfterLoad(int mode) override;
    void OnAfterLoadThreaded() override { UpdateFormat(); }
    bool QueryClassFlag() const override { return false; }
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    int GetDimension() const override { return 2; }
    bool CopyToImage(ImageReference& target, int image) const override;
    int GetDataWidth() const override { return m_Uploaded.width; }
    int GetDataHeight() const override { return m_Uploaded.height; }
    // Nothing uploaded yet (the placeholder, 0 levels) has none: its one level must not get a
    // mipmapped sampler, which would leave it incomplete on the device.
    bool HasMipMaps() const override { return m_Uploaded.mipLevels > 1; }
    int GetMipCount() const override { return m_Uploaded.mipLevels; }
    void ReleaseDeviceTexture(bool force) override;
    void RecreateDeviceTexture() override;

    void UpdateFormat();
    void UploadPlaceholder();
    void UploadBakedData();
    void UploadSubstanceData(const SubstanceOutputImage& image);
    void ApplyToMaterial();
    // A texture a clone uses in place of the shared one `source`.
    static ProceduralTexture* CreateForOutput(const ProceduralTexture& source, ProceduralMaterial& material);
    void SetOutput(const SubstanceOutput& output);
    void ClearUploadedParameters();
    bool GetPixels32(uint8_t* destination) const;

    const SubstanceOutput& GetOutput() const { return m_Output; }
    SubstanceOutput& GetOutput() { return m_Output; }
    int32_t GetSubstanceMaterialID() const { return m_SubstanceMaterial.GetInstanceID(); }
    void SetSubstanceMaterialID(int32_t id) { m_SubstanceMaterial.SetInstanceID(id); }
    ProceduralMaterial* GetMaterial() const { return m_Material; }
    void SetMaterial(ProceduralMaterial* material) { m_Material = material; }
    const TextureParameters& GetUploadedParameters() const { return m_Uploaded; }
    const TextureParameters& GetBakedParameters() const { return m_BakedParameters; }
    std::vector<uint8_t>& GetBakedData() { return m_BakedData; }
    const std::vector<uint8_t>& GetBakedData() const { return m_BakedData; }
    void SetBakedData(const std::vector<uint8_t>& data, const TextureParameters& parameters)
    {
        m_BakedData = data;
        m_BakedParameters = parameters;
    }
    uint32_t GetSourceTextureID() const { return m_SourceTextureID; }

    static void RegisterClassRecord();

private:
    void MarkUploaded();
    int UploadSRGB() const;

    PPtr<Object> m_SubstanceMaterial;
    ProceduralMaterial* m_Material = nullptr;
    TextureParameters m_Uploaded;
    std::vector<uint8_t> m_BakedData;
    TextureParameters m_BakedParameters;
    uint32_t m_SourceTextureID = 0;
    SubstanceOutput m_Output;
};

// A new procedural texture with a run-time instance ID, reset and given its post-load hook.
ProceduralTexture* CreateProceduralTextureObject(int loadMode);
} // namespace Nuvra
