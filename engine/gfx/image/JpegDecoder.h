// `JpegDecoder`: JPEG through libjpeg-turbo's libjpeg 6b interface, written as RGB24, RGBA32,
// ARGB32, format 8 (B, G, R) or BGRA32 (alpha 255). Reads through the decoder's reader in
// 65536-byte blocks; a cut file ends in an appended end-of-image marker and decodes what it has.
#pragma once

#include "engine/gfx/image/ImageDecoder.h"

class JpegDecoder : public ImageDecoder
{
public:
    JpegDecoder() = default;
    ~JpegDecoder() override;

    void ReadHeader() override;
    void DecodeInto(uint8_t* data, int rowBytes, bool flip, TextureFormat format) override;

    static constexpr int kMaxImageSide = 16384;

private:
    friend class JpegDecoderAccess;
    struct State;
    void DestroyStructures();
    void Fail();

    State* m_State = nullptr;
};
