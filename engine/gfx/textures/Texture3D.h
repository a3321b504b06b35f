// `Nuvra::Texture3D` (class 117 "Texture3D", base Texture 27): a volume texture kept in CPU
// memory (all mip levels, largest first, each level slice after slice, rows tight) and uploaded
// as a whole when the device has volume textures. Sides are powers of two up to 2048; formats
// are the valid ones up to 9.
//
// Record "Texture3D", version 2: "m_Width", "m_Height", "m_Depth", "m_Format", "m_MipCount"
// (version 1: "m_MipMap"), aligned, "m_DataSize", "m_TextureSettings", "image data". A record
// whose byte count differs from the size its dimensions, format and mip count need is refused
// with "Texture3D record has inconsistent image data" and leaves the texture as it was.
// Main thread only.
#pragma once

#include "engine/gfx/textures/Texture.h"

namespace Nuvra
{
class Texture3D : public Texture
{
public:
    static constexpr int32_t kClassID = 117;
    static constexpr int kMaxSize = 2048;

    Texture3D(MemLabel label, ObjectCreationMode mode);
    ~Texture3D() override;

    void CleanupBeforeDestroy() override;
    void OnAfterLoad(int mode) override;
    void Reset() override;
    int64_t GetRuntimeMemorySize() const override { return int64_t(m_DataSize); }
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    int GetDimension() const override { return 3; }
    bool CopyToImage(ImageReference& target, int image) const override;
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    void ReleaseDeviceTexture(bool) override { DestroyDeviceTexture(); }
    void RecreateDeviceTexture() override { UploadToDevice(1); }

    bool InitTexture(int width, int height, int depth, int format, bool mipmaps);
    void UpdateImageData(bool rebuildMips);
    void RebuildMipmaps();
    // Flag bit 0: make a new device texture.
    void UploadToDevice(uint32_t flags);
    void DestroyDeviceTexture();

    int GetDepth() const { return m_Depth; }
    int GetFormat() const { return m_Format; }
    uint8_t* GetImageData() const { return m_Data; }
    uint32_t GetDataSize() const { return m_DataSize; }
    bool IsUploaded() const { return m_Uploaded; }

    static void RegisterClassRecord();

private:
    // A block of `size` bytes plus one pixel, 32-byte aligned; null when it cannot be had.
    uint8_t* AllocateData(uint32_t size, int format) const;
    void FreeData();

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Depth = 0;
    int32_t m_Format = 5;
    uint8_t* m_Data = nullptr;
    uint32_t m_DataSize = 0;
    bool m_Uploaded = false;
};

// A new volume texture with a run-time instance ID, reset and given its post-load hook.
Texture3D* CreateTexture3DObject(int loadMode);
// The byte size of a volume of (width, height, depth) with `mipCount` levels; -1 when it is not
// below 2^31.
int64_t CalculateVolumeSize(int width, int height, int depth, int format, int mipCount);
} // namespace Nuvra
