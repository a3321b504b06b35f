// Encoding of images as PNG (zlib level 1) and JPEG into byte arrays, bottom row of the image
// reference written last (textures keep the bottom row first, files the top row first).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ImageReference;

// How the PNG rows are filtered before deflate: `Adaptive` tries every filter on each row and
// keeps the best (smallest files); `Sub` filters every row against its left neighbour, which
// costs about a third of the adaptive choice's time for files a few percent larger (frame dumps).
enum class PngRowFilter
{
    Adaptive,
    Sub,
};

// Appends a PNG of `pixels` (format 3 as RGB, any other as RGB with alpha) to `sink`. `Sub` goes
// through `PngSubEncoder`.
bool WritePNG(const uint8_t* pixels, int width, int height, int rowBytes, int format, std::vector<uint8_t>& sink,
              PngRowFilter filter = PngRowFilter::Adaptive);

// The sub-filtered PNG encoder of frame dumps, kept from image to image: 8-bit RGB or RGBA rows,
// each row sub-filtered in the same pass that reads it, deflated at zlib level 1 with the
// strategy libpng gives filtered rows (`Z_FILTERED`) into one IDAT chunk, the chunk CRCs from
// zlib's crc32. The file is signature, IHDR, IDAT, IEND. Its deflate state and output buffer are
// reused by the next image, so a run of frames allocates once. One thread at a time.
class PngSubEncoder
{
public:
    PngSubEncoder();
    ~PngSubEncoder();
    PngSubEncoder(const PngSubEncoder&) = delete;
    PngSubEncoder& operator=(const PngSubEncoder&) = delete;

    // Encodes width x height pixels of `channels` bytes (3: RGB, 4: RGB with alpha), rows
    // `rowBytes` apart, the last row of the buffer first (bottom-up rows come out top-down).
    // `opaque` (4 channels only) writes every alpha as 255 without touching the pixels. False when
    // the arguments are unusable or deflate fails; the bytes stay valid until the next call.
    bool Encode(const uint8_t* pixels, int width, int height, int rowBytes, int channels, bool opaque);
    const uint8_t* Data() const { return m_Data; }
    size_t Size() const { return m_Size; }

private:
    bool Reserve(size_t bytes);

    struct Deflater;
    Deflater* m_Deflater = nullptr;
    uint8_t* m_Data = nullptr;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
    std::vector<uint8_t> m_Rows;
};
// Appends a JPEG of RGB24 `pixels` at `quality` to `sink`.
bool WriteJPG(const uint8_t* pixels, int width, int height, int rowBytes, int quality, std::vector<uint8_t>& sink);

// RGBA32 when the format has alpha, else RGB24 (converting other formats first).
bool EncodeImageToPNG(const ImageReference& image, std::vector<uint8_t>& out);
bool EncodeImageToJPG(const ImageReference& image, std::vector<uint8_t>& out, int quality);
// EncodeImageToPNG, then the bytes written to `path`; false when either fails.
bool SaveImageAsPNGFile(const ImageReference& image, const std::string& path);
