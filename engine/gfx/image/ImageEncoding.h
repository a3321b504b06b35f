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

// Appends a PNG of `pixels` (format 3 as RGB, any other as RGB with alpha) to `sink`.
bool WritePNG(const uint8_t* pixels, int width, int height, int rowBytes, int format, std::vector<uint8_t>& sink,
              PngRowFilter filter = PngRowFilter::Adaptive);
// Appends a JPEG of RGB24 `pixels` at `quality` to `sink`.
bool WriteJPG(const uint8_t* pixels, int width, int height, int rowBytes, int quality, std::vector<uint8_t>& sink);

// RGBA32 when the format has alpha, else RGB24 (converting other formats first).
bool EncodeImageToPNG(const ImageReference& image, std::vector<uint8_t>& out);
bool EncodeImageToJPG(const ImageReference& image, std::vector<uint8_t>& out, int quality);
// EncodeImageToPNG, then the bytes written to `path`; false when either fails.
bool SaveImageAsPNGFile(const ImageReference& image, const std::string& path);
