/*
 * Builds PNG files in memory from raw samples, then reads back the chunk layout of such files to
 * make damaged variants. The encoder packs scanlines into one buffer, deflates it with zlib as a
 * single IDAT chunk, and wraps each part in a length, type and CRC frame. The damage helpers rely
 * on the chunk walk for their offsets, so they work on copies and leave the input file alone. No
 * state is kept between calls. Bad fixture sizes and zlib failures come out as exceptions, while
 * the folder writer reports file errors through its return value.
 */
#include "tools/images/PngFixtureWriter.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace Nuvra::Tools
{
namespace
{
// PNG integers are big-endian, so the high byte goes first whatever the host's byte order: 13
// becomes 00 00 00 0D.
void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// `type` must point to at least four characters, since exactly four are copied and no terminator
// is looked for.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    PutU32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length field, because the chunk's CRC covers the type and the data but not
    // the length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<uint32_t>(crc));
}

// One filtered scanline (filter type 0) of `count` pixels starting at sample `first`, `stride`
// pixels apart.
void PackRow(const PngFixture& f, int y, int x0, int dx, std::vector<uint8_t>& out)
{
    // Assumes a valid colour type and a sample count that fits the size; WritePngFixture checks
    // both before any row is packed.
    const int channels = PngChannelCount(f.colorType);
    out.push_back(0);
    int bitsUsed = 0;
    uint8_t current = 0;
    for (int x = x0; x < f.width; x += dx)
        for (int c = 0; c < channels; ++c)
        {
            // Samples are interleaved by pixel: with width 4 and 3 channels, pixel x = 2 of row y
            // = 1 starts at (4 + 2) * 3 = 18.
            const uint16_t v = f.samples[(static_cast<size_t>(y) * f.width + x) * channels + c];
            if (f.bitDepth == 16)
            {
                out.push_back(static_cast<uint8_t>(v >> 8));
                out.push_back(static_cast<uint8_t>(v));
            }
            else if (f.bitDepth == 8)
                out.push_back(static_cast<uint8_t>(v));
            else
            {
                // Samples narrower than a byte fill it from the high bits down, and the mask drops
                // bits above the depth. At depth 2 the samples 1, 2, 3, 0 shift by 6, 4, 2 and 0
                // and give 0x6C. The depth must divide 8 for bitsUsed to land exactly on 8.
                current = static_cast<uint8_t>(current | ((v & ((1 << f.bitDepth) - 1)) << (8 - f.bitDepth - bitsUsed)));
                bitsUsed += f.bitDepth;
                if (bitsUsed == 8)
                {
                    out.push_back(current);
                    current = 0;
                    bitsUsed = 0;
                }
            }
        }
    // Each scanline starts on a byte boundary, so a partly filled last byte is written with its
    // low bits zero. Three pixels at depth 1 still take one whole byte.
    if (bitsUsed != 0)
        out.push_back(current);
}
} // namespace

int PngChannelCount(int colorType)
{
    switch (colorType)
    {
    // A palette pixel is one index, so it counts as a single channel like grey. The 0 for other
    // types is what makes WritePngFixture reject them.
    case 0: case 3: return 1;
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 0;
    }
}

std::vector<uint8_t> WritePngFixture(const PngFixture& f)
{
    // Worked out before the sizes are checked, but compared last: the condition below has already
    // ruled out zero and negative sizes by then.
    const size_t expected = static_cast<size_t>(f.width) * f.height * PngChannelCount(f.colorType);
    if (f.width <= 0 || f.height <= 0 || PngChannelCount(f.colorType) == 0 || f.samples.size() != expected)
        throw std::invalid_argument("PNG fixture: samples do not match the size and colour type");
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(f.width));
    PutU32(header, static_cast<uint32_t>(f.height));
    header.push_back(static_cast<uint8_t>(f.bitDepth));
    header.push_back(static_cast<uint8_t>(f.colorType));
    header.push_back(0);
    header.push_back(0);
    header.push_back(f.interlaced ? 1 : 0);
    PutChunk(out, "IHDR", header);
    // The optional chunks keep the order PNG demands: gAMA ahead of the palette, tRNS after it,
    // and all of them ahead of IDAT.
    if (f.gamma != 0)
    {
        std::vector<uint8_t> gamma;
        PutU32(gamma, f.gamma);
        PutChunk(out, "gAMA", gamma);
    }
    if (!f.palette.empty())
        PutChunk(out, "PLTE", f.palette);
    if (!f.transparency.empty())
        PutChunk(out, "tRNS", f.transparency);

    std::vector<uint8_t> raw;
    if (!f.interlaced)
        for (int y = 0; y < f.height; ++y)
            PackRow(f, y, 0, 1, raw);
    else
    {
        // The Adam7 passes as first column, first row, column step, row step. Pass 2, {4, 0, 8,
        // 8}, takes columns 4, 12, ... of rows 0, 8, ...
        static const int kPass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                        {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto& p : kPass)
        {
            // For an image 1 pixel wide, pass 2 would start at column 4. Without this skip PackRow
            // would still push a filter byte for each row and shift all the data after it.
            if (p[0] >= f.width || p[1] >= f.height)
                continue; // an empty pass has no scanlines
            for (int y = p[1]; y < f.height; y += p[3])
                PackRow(f, y, p[0], p[2], raw);
        }
    }
    // Starts as the worst-case size and is overwritten by compress2 with the real one, hence the
    // resize afterwards.
    uLongf compressedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> compressed(compressedSize);
    if (compress2(compressed.data(), &compressedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        throw std::runtime_error("PNG fixture: deflate failed");
    compressed.resize(compressedSize);
    PutChunk(out, "IDAT", compressed);
    PutChunk(out, "IEND", {});
    return out;
}

std::vector<PngChunkInfo> ListPngChunks(const std::vector<uint8_t>& file)
{
    std::vector<PngChunkInfo> chunks;
    // Steps over the 8-byte signature without checking it.
    size_t offset = 8;
    while (offset + 12 <= file.size())
    {
        const uint32_t length = (uint32_t(file[offset]) << 24) | (uint32_t(file[offset + 1]) << 16) |
                                (uint32_t(file[offset + 2]) << 8) | file[offset + 3];
        // The 12 bytes are the length, type and CRC fields. The loop condition guarantees they
        // fit, so this subtraction cannot wrap.
        if (length > file.size() - offset - 12)
            break;
        chunks.push_back({offset, std::string(reinterpret_cast<const char*>(&file[offset + 4]), 4), length});
        offset += 12 + length;
    }
    return chunks;
}

std::vector<uint8_t> WithBadPngCrc(const std::vector<uint8_t>& file, const std::string& type)
{
    std::vector<uint8_t> copy = file;
    for (const PngChunkInfo& chunk : ListPngChunks(file))
        if (chunk.type == type)
        {
            // The CRC follows the 8 header bytes and the data. XOR with a nonzero value always
            // changes its first byte. When no chunk has the type, the copy comes back unchanged.
            copy[chunk.offset + 8 + chunk.length] ^= 0x5A;
            break;
        }
    return copy;
}

std::vector<uint8_t> CutInsidePngChunk(const std::vector<uint8_t>& file, size_t index)
{
    const std::vector<PngChunkInfo> chunks = ListPngChunks(file);
    if (index >= chunks.size())
        return file;
    const PngChunkInfo& chunk = chunks[index];
    // An IHDR at offset 8 with 13 data bytes is cut at 8 + 8 + 6 = 22. An empty chunk such as IEND
    // is cut at offset + 6, halfway through its type. An index past the last chunk returns the
    // whole file.
    const size_t cut = chunk.length > 0 ? chunk.offset + 8 + chunk.length / 2 : chunk.offset + 6;
    return std::vector<uint8_t>(file.begin(), file.begin() + static_cast<long>(cut));
}

bool WritePngFrameFolder(const std::string& folder, const std::vector<PngFixture>& frames)
{
    std::error_code error;
    // The error code overload keeps this from throwing; if the folder could not be made, opening
    // the first frame fails below.
    std::filesystem::create_directories(folder, error);
    for (size_t i = 0; i < frames.size(); ++i)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "frame-%06zu.png", i + 1);
        const std::vector<uint8_t> file = WritePngFixture(frames[i]);
        std::ofstream out(std::filesystem::path(folder) / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        // Also catches a failed open, since the stream is then already in a failed state. Frames
        // written earlier stay on disk.
        if (!out)
            return false;
    }
    return true;
}
} // namespace Nuvra::Tools
