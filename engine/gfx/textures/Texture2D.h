// `Nuvra::Texture2D` (class 28 "Texture2D", base Texture 27): the 2D texture asset. Its pixels
// live on the CPU in the texture base's reference-counted `SharedTextureData` (all images with
// their mip chains, bottom row first), shared copy-on-write with the uploads that read it; every
// writer calls `UnshareTextureData` first.
//
// Device size: each side rounded up to the format's block size and, where the device needs
// it, to a power of two. A texture whose data fits the device as is uploads straight from its
// storage; otherwise a device-sized bilinear-scaled copy becomes the main device texture and a
// padded copy (pixels unscaled in the lower-left corner, edges repeated) the second one, which
// sprites bind. A texture that is not readable drops its CPU pixels after upload.
//
// The loading thread queues loaded textures (`OnAfterLoadThreaded`) and the main thread uploads
// them (`UploadPendingTextures`); the queue has its own mutex. Everything else is main-thread.
//
// Serialized record "Texture2D", version 2 (see `TransferFields`). A record whose byte counts
// disagree with its header (image size below the size its width, height, format and mip count
// need; byte count other than image count x image size; more bytes than the record holds) is
// refused with "Texture2D record has inconsistent image data" before storage is made; the
// texture is then left without pixels.
#pragma once

#include "engine/gfx/textures/Texture.h"

#include <cstdint>
#include <vector>

struct ColorRGBAf;
struct ColorRGBA32;

namespace Nuvra
{
class Texture2D : public Texture
{
public:
    static constexpr int32_t kClassID = 28;
    static constexpr int32_t kFormatARGB32 = 5;
    static constexpr int kMaxTextureSize = 16384;

    // Init flags.
    enum : uint32_t
    {
        kInitMipMaps = 1,
        kInitDeviceFlag = 8,
        kInitNoFill = 16,
        kInitKeepDeviceTextures = 32,
        kInitNoStorage = 64,
    };

    Texture2D(MemLabel label, ObjectCreationMode mode);
    ~Texture2D() override;

    // ---- Object operations ----
    void CleanupBeforeDestroy() override;
    void OnAfterLoad(int mode) override;
    void OnAfterLoadThreaded() override;
    void Reset() override;
    int64_t GetRuntimeMemorySize() const override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    // ---- Texture operations ----
    int GetDimension() const override { return m_TextureDimension; }
    bool CopyToImage(ImageReference& target, int image) const override;
    uint32_t GetPaddedTextureID() const override;
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool CanBeNonPowerOfTwo() const override;
    int GetDeviceWidth() const override { return m_DeviceWidth; }
    int GetDeviceHeight() const override { return m_DeviceHeight; }
    void ApplySettings() override;
    void ReleaseDeviceTexture(bool force) override;
    void RecreateDeviceTexture() override;

    // ---- Texture2D operations, in this order ----
    virtual void Upload(bool recreate);
    // The stored format (-1 none).
    virtual int GetFormat() const { return m_TextureFormat; }
    virtual bool Init(int width, int height, int format, uint32_t flags, int imageCount, int mipCount,
                      intptr_t nativeTexture = 0);
    virtual void ApplyWithMipmaps();
    virtual void ApplyWithoutMipmaps();
    virtual void GenerateMipmaps();

    // The format of the pixel storage when there is one, else the stored format (-1 read as 5).
    int GetTextureFormat() const;
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetImageCount() const;
    bool IsPowerOfTwo() const { return m_IsPowerOfTwo; }
    bool IsUploaded() const { return m_IsUploaded; }
    bool IsPaddedUploaded() const { return m_IsPaddedUploaded; }
    bool GetIsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    bool GetReadAllowed() const { return m_ReadAllowed; }
    void SetReadAllowed(bool allowed) { m_ReadAllowed = allowed; }
    bool IsUnreloadable() const { return m_IsUnreloadable; }
    uint32_t GetInitFlags() const { return m_InitFlags; }
    SharedTextureData* GetPixelData() const { return m_PixelData; }

    // Copy-on-write: a private copy of the storage when another reference exists.
    void UnshareTextureData();
    // False without pixels; else un-shares and gives a reference over (image, mip).
    bool GetWriteImageReference(ImageReference& out, int image, int mip);
    void DestroyDeviceTextures();
    void ReleasePixelsAndDeviceTextures();

    // `Init(width, height, format, mipMaps ? 1 : 0, 1, -1)`.
    bool InitTexture(int width, int height, int format, bool mipMaps);
    // Copies width x height ARGB pixels given top row first into a format-5 texture of that
    // size; false when the size or format differs or there are no pixels.
    bool SetPixelsARGB32(const uint8_t* pixels, int width, int height);

    // ---- Pixel access (script side and engine code) ----
    bool ValidatePixelAccess() const;
    void SetPixel(int image, int x, int y, const ColorRGBAf& color);
    ColorRGBAf GetPixelBilinear(int image, float u, float v) const;
    bool GetPixels32Rect(int x, int y, int width, int height, int mip, ColorRGBA32* out, int image) const;
    bool GetPixels32(int mip, ColorRGBA32* out, int capacity) const;
    void SetPixels32(int mip, const ColorRGBA32* colors, int count);
    void ReadPixels(int image, int x, int y, int width, int height, int destX, int destY, bool flip,
                    bool rebuildMipmaps);
    bool Resize(int width, int height, int format, bool mipmaps);
    // kind 0 PNG, 1 JPEG.
    bool EncodeTo(std::vector<uint8_t>& out, int kind, int quality);
    bool EncodeToPNG(std::vector<uint8_t>& out) { return EncodeTo(out, 0, 0); }
    void Compress(bool highQuality);
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);

    static void RegisterClassRecord();

protected:
    void UpdatePowerOfTwoState();
    // A new full or one-level storage of the device size in `format`, 0xCD filled.
    SharedTextureData* CreateDeviceSizedStorage(int format) const;
    void PrepareUploadData(SharedTextureData*& main, SharedTextureData*& padded);
    // Storage label: the texture's own when it is the texture-cache label, else the texture one.
    MemLabel GetStorageLabel() const;

    int32_t m_TextureDimension = 0;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_TextureFormat = -1;
    int32_t m_DeviceWidth = 0;
    int32_t m_DeviceHeight = 0;
    uint32_t m_InitFlags = 0;
    bool m_IsPowerOfTwo = true;
    bool m_IsUploaded = false;
    bool m_IsPaddedUploaded = false;
    bool m_IsReadable = true;
    bool m_ReadAllowed = true;
    bool m_IsUnreloadable = false;
    uint32_t m_PaddedTextureID = 0;
};

// Device size of one side of a texture (block size, power-of-two rules of the device).
int GetDeviceTextureSize(int size, bool mipmapped, int format);
// Main thread: uploads the textures the loading thread queued.
void UploadPendingTextures();
// A new texture with a run-time instance ID, not yet initialised.
Texture2D* CreateTexture2DObject();
} // namespace Nuvra
