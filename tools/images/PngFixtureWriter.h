// Writer of small PNG files for tests and demo data, over zlib: any colour type and bit depth,
// palettes with transparency, gamma, Adam7 interlacing, and damaged copies (a bad CRC, a file
// cut inside a chunk). Pixels are given as samples (one value per channel, bit-depth wide), rows
// top first as PNG stores them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Nuvra::Tools
{
struct PngFixture
{
    int width = 0;
    int height = 0;
    int bitDepth = 8;
    // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA.
    int colorType = 6;
    bool interlaced = false;
    // Palette entries as R, G, B bytes (colour type 3).
    std::vector<uint8_t> palette;
    // The tRNS chunk's contents, written when not empty.
    std::vector<uint8_t> transparency;
    // gAMA value (gamma x 100000), written when not 0.
    uint32_t gamma = 0;
    // width x height x channels samples, rows top first.
    std::vector<uint16_t> samples;
};

int PngChannelCount(int colorType);

// The PNG file of `fixture`.
std::vector<uint8_t> WritePngFixture(const PngFixture& fixture);

// One chunk of a PNG file: its offset (of the length field), type and data length.
struct PngChunkInfo
{
    size_t offset;
    std::string type;
    uint32_t length;
};
// The chunks of `file` in order (stops at the first that runs past the end).
std::vector<PngChunkInfo> ListPngChunks(const std::vector<uint8_t>& file);
// A copy with the CRC of the first chunk of `type` changed.
std::vector<uint8_t> WithBadPngCrc(const std::vector<uint8_t>& file, const std::string& type);
// A copy cut in the middle of the data of chunk `index` (or of its header when it has no data).
std::vector<uint8_t> CutInsidePngChunk(const std::vector<uint8_t>& file, size_t index);

// Writes `frames` into `folder` (made when missing) as "frame-000001.png", "frame-000002.png" ...
// in order, so that their names sort in frame order. False when a file cannot be written.
bool WritePngFrameFolder(const std::string& folder, const std::vector<PngFixture>& frames);
} // namespace Nuvra::Tools
