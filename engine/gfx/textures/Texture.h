// `Nuvra::Texture` (class 27 "Texture", base NamedObject 130, abstract): the base of every
// texture. It owns one device texture id (made at construction, handed back at cleanup), the
// sampling settings and their application, the lightmap-format and colour-space values, the
// texel size and the mip count. It also holds the texture-wide state: the global mip limit the
// quality settings drive and the anisotropic-filtering mode with its limits.
//
// `UploadTexture2DLevels` is the one road by which 2D mip chains reach the device: it skips the
// levels the global mip limit drops (never below 8 pixels a side) and those above the device's
// largest size, and uploads a 1 x 1 placeholder when even the smallest level is too large.
//
// Main thread only.
#pragma once

#include "engine/core/Objects/NamedObject.h"
#include "engine/gfx/textures/GLTextureSettings.h"

#include <cstdint>

class ImageReference;

namespace Nuvra
{
class SharedTextureData;

class Texture : public NamedObject
{
public:
    static constexpr int32_t kClassID = 27;
    static constexpr int32_t kProceduralTextureClassID = 186;

    Texture(MemLabel label, ObjectCreationMode mode);
    ~Texture() override;

    void CleanupBeforeDestroy() override;
    void CheckConsistency() override;
    void Reset() override;
    bool QueryClassFlag() const override { return true; }
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    // ---- Texture operations, in this order ----
    virtual int GetDimension() const = 0;
    virtual bool CopyToImage(ImageReference& target, int image) const = 0;
    virtual uint32_t GetPaddedTextureID() const { return m_TextureID; }
    virtual int GetDataWidth() const = 0;
    virtual int GetDataHeight() const = 0;
    virtual bool CanBeNonPowerOfTwo() const { return false; }
    virtual int GetDeviceWidth() const { return GetDataWidth(); }
    virtual int GetDeviceHeight() const { return GetDataHeight(); }
    virtual bool HasMipMaps() const { return m_MipCount > 1; }
    virtual int GetMipCount() const { return m_MipCount; }
    // The settings to the device for the texture id (sRGB when the project renders linear).
    virtual void ApplySettings();
    virtual void ReleaseDeviceTexture(bool force) = 0;
    virtual void RecreateDeviceTexture() = 0;

    // Setters that apply only when the value changes.
    void SetFilterMode(int mode);
    void SetWrapMode(int mode);
    void SetMipBias(float bias);
    void SetLightmapFormat(int format);
    void SetColorSpace(int colorSpace);
    void SetColorSpaceNoApply(int colorSpace) { m_ColorSpace = colorSpace; }

    // CalculateMipMapCount of the data size with mip maps, else 1.
    int CountMipmaps() const;
    // The sRGB value uploads and settings pass: the colour space when the project is linear.
    int GetActiveSRGB() const;

    uint32_t GetTextureID() const { return m_TextureID; }
    GLTextureSettings& GetSettings() { return m_TextureSettings; }
    const GLTextureSettings& GetSettings() const { return m_TextureSettings; }
    int GetLightmapFormat() const { return m_LightmapFormat; }
    int GetColorSpace() const { return m_ColorSpace; }
    float GetTexelSizeX() const { return m_TexelSizeX; }
    float GetTexelSizeY() const { return m_TexelSizeY; }
    void SetTexelSize(float x, float y)
    {
        m_TexelSizeX = x;
        m_TexelSizeY = y;
    }

    // ---- Texture-wide state ----
    static int GetGlobalMipLimit();
    // Nothing when unchanged; with `reload` every texture but procedural ones releases and
    // recreates its device texture, then the procedural materials refresh theirs.
    static void SetGlobalMipLimit(int limit, bool reload);
    static int GetAnisotropicFilteringMode();
    // 0 off (limits 1, 1), 1 per texture (1, 16), 2 forced (9, 16); every texture re-applies.
    // Nothing when the mode is unchanged and `force` is false.
    static void SetAnisotropicFilteringMode(int mode, bool force);
    // Every texture but procedural ones: release (with `force`) and/or recreate; then the
    // procedural materials refresh theirs (unload = release, reload = recreate).
    static void ReloadAll(bool release, bool recreate, bool force);
    // Installed by the procedural materials while their class is registered: their refresh after
    // the ordinary textures were reloaded. Null: nothing to refresh.
    using ProceduralReloadHook = void (*)(bool unload, bool reload);
    static void SetProceduralReloadHook(ProceduralReloadHook hook);

    // Registers NamedObject first when needed; creates `TextureIDMap`.
    static void RegisterClassRecord();
    // Class shutdown: destroys `TextureIDMap`.
    static void CleanupClass();

protected:
    GLTextureSettings m_TextureSettings;
    uint32_t m_TextureID = 0;
    SharedTextureData* m_PixelData = nullptr;
    int32_t m_LightmapFormat = 0;
    int32_t m_ColorSpace = 0;
    float m_TexelSizeX = 1.0f;
    float m_TexelSizeY = 1.0f;
    int32_t m_MipCount = 1;
};

// Uploads the chain of `size` bytes (one image) as described above. `usage` is the lightmap
// format value of the texture.
void UploadTexture2DLevels(uint32_t textureID, const uint8_t* bytes, int size, int width, int height, int mipCount,
                           int format, uint32_t flags, int usage, int sRGB, int mipLimit);
} // namespace Nuvra
