// `Nuvra::RenderTexture` (class 84 "RenderTexture", base Texture 27): a texture the device
// renders into. It holds the wanted size, anti-aliasing, formats, dimension and mip options;
// `Create` checks them against the device (halving a power-of-two size that is too large, never
// below 4) and makes the colour, resolve and depth surfaces; `SetActive` makes it (or the back
// buffer) the current target; `Release` drops the surfaces and keeps the settings. Once created,
// the setters refuse changes (reported, old value kept) until it is released.
//
// Every loaded or created render texture is in the live list (`ReleaseAll` walks it). The bytes
// of created textures are counted in `GetRenderTextureBytes`. Main thread only.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/gfx/textures/Texture.h"

struct RenderSurfaceBase;

namespace Nuvra
{
class RenderTexture : public Texture
{
public:
    static constexpr int32_t kClassID = 84;
    static constexpr int kFormatCount = 22;

    RenderTexture(MemLabel label, ObjectCreationMode mode);
    ~RenderTexture() override;

    void CleanupBeforeDestroy() override;
    void OnAfterLoad(int mode) override;
    int64_t GetRuntimeMemorySize() const override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    int GetDimension() const override { return m_Dimension; }
    bool CopyToImage(ImageReference&, int) const override { return false; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    void ApplySettings() override;
    void ReleaseDeviceTexture(bool) override {}
    void RecreateDeviceTexture() override {}

    // ---- Setters (refused once created) ----
    void SetWidth(int width);
    void SetHeight(int height);
    void SetDimension(int dimension);
    void SetAntiAliasing(int samples);
    void SetColorFormat(int format);
    void SetDepthFormat(int format);
    void SetMipMap(bool mipMap);
    void SetGenerateMips(bool generate);
    void SetSRGBReadWrite(bool sRGB);
    void SetVolumeDepth(int depth) { m_VolumeDepth = depth; }
    void SetDepthSurfaceOption(bool option) { m_DepthSurfaceOption = option; }

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetAntiAliasing() const { return m_AntiAliasing; }
    int GetColorFormat() const { return m_ColorFormat; }
    int GetDepthFormat() const { return m_DepthFormat; }
    bool GetMipMap() const { return m_MipMap; }
    bool GetGenerateMips() const { return m_GenerateMips; }
    bool GetSRGB() const { return m_SRGB; }
    uint32_t GetSecondaryTextureID() const { return m_SecondaryTexID; }
    bool IsSecondaryTextureIDUsed() const { return m_SecondaryTexIDUsed; }
    RenderSurfaceBase* GetColorSurface() const { return m_ColorHandle; }
    RenderSurfaceBase* GetResolvedColorSurface() const { return m_ResolvedColorHandle; }
    RenderSurfaceBase* GetDepthSurface() const { return m_DepthHandle; }
    bool IsCreated() const { return m_ColorHandle != nullptr || m_DepthHandle != nullptr; }

    static bool IsEnabled();
    bool Create();
    static RenderTexture* EnsureCreated(RenderTexture* texture);
    void Release();
    void GrabPixels(int left, int bottom, int width, int height);
    void DiscardContents(bool color, bool depth);
    void CorrectVerticalTexelSize(bool shouldBePositive);
    void UpdateTexelSizeAndMipCount(bool useMips);
    // Binds this texture to the global shader sheet's texture property of that name, with scale
    // (1, 1) and offset (0, 0).
    void SetGlobalShaderTexture(const char* propertyName);

    // `texture` null: the back buffer. Cube face -1: none. See the flag bits in the source.
    static bool SetActive(RenderTexture* texture, int mipLevel, int cubeFace, uint32_t flags);
    static bool SetActiveSurfaces(int count, RenderSurfaceBase* const* colors, RenderSurfaceBase* depth,
                                  RenderTexture* const* textures, int mipLevel, int cubeFace, uint32_t flags);
    static RenderTexture* GetActive();
    static void ReleaseAll();
    static int64_t GetRenderTextureBytes();

    static void RegisterClassRecord();

private:
    void DestroySurfaces();
    void ResolveAntiAliasedSurface();
    bool IsDepthColorFormat() const { return m_ColorFormat == 1 || m_ColorFormat == 3; }

    int32_t m_Width = 256;
    int32_t m_Height = 256;
    int32_t m_AntiAliasing = 1;
    int32_t m_VolumeDepth = 1;
    int32_t m_ColorFormat = 0;
    int32_t m_DepthFormat = 2;
    int32_t m_Dimension = 2;
    bool m_MipMap = false;
    bool m_GenerateMips = true;
    bool m_SRGB = false;
    bool m_DepthSurfaceOption = false;
    uint32_t m_SecondaryTexID = 0;
    RenderSurfaceBase* m_ColorHandle = nullptr;
    RenderSurfaceBase* m_ResolvedColorHandle = nullptr;
    RenderSurfaceBase* m_DepthHandle = nullptr;
    int64_t m_RegisteredSizeForStats = 0;
    bool m_InLiveList = false;
    bool m_SecondaryTexIDUsed = false;
};

// Bytes of a render texture's surfaces (per sample).
int64_t ComputeRenderTextureMemorySize(int width, int height, int volumeDepth, int colorFormat, int depthFormat,
                                       int dimension, bool mipMap);
RenderTexture* CreateRenderTextureObject();
} // namespace Nuvra
