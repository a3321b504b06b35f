// Sizes of CPU images by texture format, the image record that describes pixels without owning
// them, and the conversions the device's uploads and read-backs make.
//
// Texture formats (engine numbers): 1 Alpha8, 2 ARGB4444, 3 RGB24, 4 RGBA32, 5 ARGB32, 7 RGB565,
// 9 R16, 10 DXT1, 11 DXT3, 12 DXT5, 13 RGBA4444, 14 BGRA32, 15 RHalf, 16 RGHalf, 17 RGBAHalf,
// 18 RFloat, 19 RGFloat, 20 RGBAFloat, 23 RGBFloat, 30-33 PVRTC (2-bit RGB, 2-bit RGBA, 4-bit
// RGB, 4-bit RGBA), 34 ETC1, 35-36 ATC, 41-47 EAC and ETC2, 48-59 ASTC (4x4 to 12x12, RGB then
// RGBA).
#pragma once

#include <cstdint>

// Bytes of one pixel of an uncompressed format (0 for compressed and unknown formats).
int GetBytesPerPixel(int format);
bool IsCompressedTextureFormat(int format);
bool IsPVRTCTextureFormat(int format);
// The smallest width and height an image of the format is padded to: 16 for the 2-bit PVRTC
// formats, 8 for the 4-bit ones, 4 for the other block-compressed formats, 1 otherwise.
int GetTextureFormatBlockSize(int format);
// Bytes of one image: compressed formats in whole blocks (PVRTC with its minimum sizes); 0 for
// a negative size or an unknown format. Sizes that cannot be held give the int64 result
// anyway, so callers compare it against what they have.
int64_t GetImageByteSize(int width, int height, int format);
// Width times the bytes per pixel.
int GetRowBytes(int width, int format);

// A CPU image that the record describes but does not own.
struct ImageReference
{
    ImageReference() = default;
    ImageReference(int width, int height, int rowBytes, int format, uint8_t* data)
        : width(width), height(height), rowBytes(rowBytes), format(format), data(data)
    {
    }

    // Copies `source` into `destination` (same size) with format conversion between the
    // formats Alpha8, RGB24, RGBA32, ARGB32, BGRA32, RGBAHalf and RGBAFloat; scale mode 0 is
    // the only mode. False, and nothing written, for another format or a size mismatch.
    static bool BlitImage(const ImageReference& source, ImageReference& destination, int scaleMode = 0);

    int width = 0;
    int height = 0;
    int rowBytes = 0;
    int format = 0;
    uint8_t* data = nullptr;
};

// Decodes one PVRTC image (formats 30-33) of `width` x `height` from `source` (`sourceSize`
// bytes) into RGBA32 pixels of `destWidth` x `destHeight` (at most the image size; rows of
// destWidth * 4 bytes). Reads only inside the source bytes: an image shorter than its size
// needs, another format or a bad size decodes nothing and answers 0; otherwise the bytes read.
int64_t DecompressPVRTC(int format, int width, int height, const uint8_t* source, int64_t sourceSize,
                        int destWidth, int destHeight, uint8_t* destination);
