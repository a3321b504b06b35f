// `Nuvra::SharedTextureData`: the reference-counted CPU pixel storage of 2D textures and cube
// maps, shared copy-on-write between a texture and the uploads that still read it. It holds
// `imageCount` images of `imageSize` bytes each (every image with its mip chain, level m at
// CalculateImageMipMapSize(width, height, format, m)), plus the extra bytes of its format.
//
// Made with `Create` (allocated under the texture label, so `ThreadSharedObject::Release` and
// the device's `ReleaseSharedTextureData` free it); the creator's reference is the first.
// Storage that cannot be had leaves the buffer empty (`GetBuffer` null, size 0): callers test
// it. The count is atomic; the pixels are written only by a holder of the only reference.
#pragma once

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Utilities/ThreadSharedObject.h"

#include <cstddef>
#include <cstdint>

class ImageReference;

namespace Nuvra
{
class SharedTextureData : public ThreadSharedObject
{
public:
    // Null when the object itself cannot be allocated. With `fill` every byte is 0xCD.
    static SharedTextureData* Create(MemLabel label, int width, int height, int format, int imageSize,
                                     int imageCount, int mipCount, bool fill);
    // A byte-for-byte copy with the same facts (null when it cannot be made).
    SharedTextureData* Clone() const;

    // `GetBytesPerPixel` for formats that are not block-compressed, else 0.
    static int GetExtraBytes(int format);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetFormat() const { return m_Format; }
    int GetImageSize() const { return m_ImageSize; }
    int GetImageCount() const { return m_ImageCount; }
    int GetMipCount() const { return m_MipCount; }
    uint8_t* GetBuffer() const { return m_Buffer; }
    size_t GetBufferSize() const { return m_BufferSize; }
    uint8_t* GetImageData(int image) const { return m_Buffer + static_cast<size_t>(image) * m_ImageSize; }
    MemLabel GetLabel() const { return m_Label; }

    // A reference over (image, mip); false when the buffer is empty, the format is
    // block-compressed or the image or level is not held.
    bool GetImageReference(ImageReference& out, int image, int mip) const;
    // The level of `source` nearest the target's size blitted into `target` (bilinear with
    // `scale`, else copied and edge-padded). PVRTC sources are decoded first; other
    // block-compressed sources answer false.
    static bool CopyImageTo(const SharedTextureData& source, ImageReference& target, bool scale, int image);
    // Fills (image, mip) of `destination` from `source`: `scale` bilinear, else padding (block
    // rows copied for a block-compressed destination).
    static void FillFrom(const SharedTextureData& source, SharedTextureData& destination, int image, int mip,
                         bool scale);

protected:
    SharedTextureData() = default;
    ~SharedTextureData() override;

private:
    uint8_t* m_Buffer = nullptr;
    size_t m_BufferSize = 0;
    MemLabel m_Label = kMemTexture;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Format = 0;
    int32_t m_ImageSize = 0;
    int32_t m_ImageCount = 0;
    int32_t m_MipCount = 0;
};

// The level of a source of (sw, sh) whose size is nearest a target of (tw, th).
int SelectSourceMipLevel(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);
} // namespace Nuvra
