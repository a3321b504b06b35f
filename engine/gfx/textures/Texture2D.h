// `Nuvra::Texture2D` (class 28 "Texture2D", base NamedObject 130, concrete): a two-dimensional
// texture made at run time with a size, a texture format, a mip-map flag and one image of pixel
// bytes. Only format 5 (32-bit ARGB, four bytes per pixel) is laid out here; other formats keep
// their size and format and hold no pixels. Created on the main thread (`CreateTexture2DObject`),
// owned like every engine object (`DestroySingleObject`).
#pragma once

#include "engine/core/Objects/NamedObject.h"

#include <cstdint>
#include <vector>

namespace Nuvra
{
class Texture2D : public NamedObject
{
public:
    static constexpr int32_t kClassID = 28;
    static constexpr int32_t kFormatARGB32 = 5;

    Texture2D(MemLabel label, ObjectCreationMode mode);
    ~Texture2D() override;

    int32_t GetClassID() const override { return kClassID; }

    // Gives the texture its size and format; the pixels of format 5 start transparent black.
    // False (nothing changed) for a size below 1 or above 16384.
    bool InitTexture(int32_t width, int32_t height, int32_t format, bool mipMaps);
    // Copies width * height ARGB pixels (top row first) into a format-5 texture of that size;
    // false when the size differs or the texture is of another format.
    bool SetPixelsARGB32(const uint8_t* pixels, int32_t width, int32_t height);

    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    int32_t GetTextureFormat() const { return m_Format; }
    bool HasMipMaps() const { return m_MipMaps; }
    const std::vector<uint8_t>& GetPixels() const { return m_Pixels; }

    static void RegisterClassRecord();

private:
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Format = 0;
    bool m_MipMaps = false;
    std::vector<uint8_t> m_Pixels;
};

// A new texture with a run-time instance ID, not yet initialised.
Texture2D* CreateTexture2DObject();
} // namespace Nuvra
