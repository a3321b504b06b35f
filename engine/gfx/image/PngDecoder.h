// `PngDecoder`: PNG through libpng, written as RGBA32, ARGB32 or BGRA32 (16-bit samples keep
// their high byte, palettes, low grey depths and transparency expand, grey becomes RGB, a file
// gamma is corrected to a screen gamma of 2.0). Decoded sizes above the texture limit are
// refused in the header.
#pragma once

#include "engine/gfx/image/ImageDecoder.h"

class PngDecoder : public ImageDecoder
{
public:
    PngDecoder() = default;
    ~PngDecoder() override;

    void ReadHeader() override;
    void DecodeInto(uint8_t* data, int rowBytes, bool flip, TextureFormat format) override;

    // With the flag set, CRC errors fail the decode; clear (the default) they are ignored.
    void SetStrictCRC(bool strict) { m_StrictCRC = strict ? 1 : 0; }

    // The largest width and height a decoder accepts (the 2D texture limit).
    static constexpr int kMaxImageSide = 16384;

private:
    friend class PngDecoderAccess;
    void DestroyStructures();
    void Fail();

    void* m_PngPtr = nullptr;
    void* m_InfoPtr = nullptr;
    uint8_t m_StrictCRC = 0;
};
