/*
 * Decodes a RIFF WAVE file of 8 or 16-bit PCM into interleaved float samples. The file reader
 * loads all bytes and hands them to the parser, which walks the chunks, validates the format and
 * converts the first data chunk after it. Results collect in a local object and are moved out on
 * success, so a failure leaves the caller's wave untouched and sets the error text.
 */
#include "game/lib/misc/audio/PcmWave.h"

#include "game/lib/misc/audio/PcmFormat.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

namespace
{
// Assembles the bytes in little-endian order whatever the host's order or the pointer's alignment.
// Each byte is widened to unsigned first, so a top byte of 128 or more does not shift into a sign
// bit. Bytes 44 AC 00 00 give 44100.
uint32_t Read32(const uint8_t* at)
{
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

uint16_t Read16(const uint8_t* at)
{
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}

constexpr int32_t kMaxRate = 192000;
constexpr int16_t kMaxChannels = 8;
constexpr size_t kFormatBytes = 16;
} // namespace

bool ReadPcmWave(const std::vector<uint8_t>& bytes, PcmWave& wave, std::string& error)
{
    // The length test must come first, as the comparisons read up to byte 11. The RIFF size in
    // bytes 4 to 7 is not consulted; the real length of the data bounds the walk.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    {
        error = "not a RIFF WAVE file";
        return false;
    }
    PcmWave read;
    bool haveFormat = false;
    uint16_t blockAlign = 0;
    size_t at = 12;
    // The unsigned subtraction relies on at not exceeding the size; it starts at 12 with at least
    // 12 bytes present, and the check at the loop's end keeps it so.
    while (bytes.size() - at >= 8)
    {
        const uint8_t* chunk = bytes.data() + at;
        const uint64_t size = Read32(chunk + 4);
        const size_t body = at + 8;
        const size_t available = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            // Both the declared size and the bytes present must cover the 16 fields read below. A
            // longer format chunk is accepted and its extra bytes are skipped.
            if (size < kFormatBytes || available < kFormatBytes)
            {
                error = "its format chunk is cut short";
                return false;
            }
            const uint8_t* f = bytes.data() + body;
            const uint16_t formatTag = Read16(f);
            read.channels = static_cast<int16_t>(Read16(f + 2));
            read.sampleRate = static_cast<int32_t>(Read32(f + 4));
            const uint32_t byteRate = Read32(f + 8);
            blockAlign = Read16(f + 12);
            read.bitsPerSample = static_cast<int16_t>(Read16(f + 14));
            if (formatTag != 1)
            {
                error = "its samples are not PCM (format tag " + std::to_string(formatTag) + ")";
                return false;
            }
            // A channel count or rate too large for its signed type turns negative in the casts
            // above and fails the lower bound here. Past this point the block align is at least 1.
            if (read.channels < 1 || read.channels > kMaxChannels || read.sampleRate < 1 || read.sampleRate > kMaxRate ||
                (read.bitsPerSample != 8 && read.bitsPerSample != 16))
            {
                error = "its format (" + std::to_string(read.channels) + " channels, " +
                        std::to_string(read.sampleRate) + " Hz, " + std::to_string(read.bitsPerSample) +
                        " bits) is not one of 1-8 channels of 8 or 16 bits at 1-192000 Hz";
                return false;
            }
            // Uses the same rule as PcmFormat::Make: stereo 16-bit at 44100 Hz must state 4 and
            // 176400. The largest accepted rate, 192000 * 16 = 3072000, fits in 32 bits.
            const int16_t derived = PcmFormat::BlockAlignOf(read.channels, read.bitsPerSample);
            if (blockAlign != static_cast<uint16_t>(derived) ||
                byteRate != static_cast<uint32_t>(read.sampleRate) * static_cast<uint32_t>(derived))
            {
                error = "its block align or byte rate does not follow from its channels, rate and bits";
                return false;
            }
            haveFormat = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            // Without the format, the block align would still be 0 and the frame division below
            // would divide by zero.
            if (!haveFormat)
            {
                error = "its data comes before its format";
                return false;
            }
            // A data size beyond the end of the file is cut to what is present, so a truncated
            // recording still loads.
            const size_t length = static_cast<size_t>(std::min<uint64_t>(size, available));
            const size_t frameBytes = blockAlign;
            // Dividing first drops an incomplete last frame: 10 bytes of stereo 16-bit sound hold
            // 10 / 4 = 2 frames, so 4 samples. An empty chunk gives no samples and still succeeds.
            const size_t count = length / frameBytes * static_cast<size_t>(read.channels);
            read.samples.resize(count);
            const uint8_t* data = bytes.data() + body;
            for (size_t i = 0; i < count; ++i)
            {
                // Signed 16-bit values divide by 32768, so -32768 becomes -1.0 and 32767 just
                // under 1.0. The 8-bit form is unsigned with silence at 128: 0 becomes -1.0 and
                // 255 becomes 0.9921875.
                if (read.bitsPerSample == 16)
                    read.samples[i] = static_cast<float>(static_cast<int16_t>(Read16(data + 2 * i))) / 32768.0f;
                else
                    read.samples[i] = (static_cast<float>(data[i]) - 128.0f) / 128.0f;
            }
            wave = std::move(read);
            return true;
        }
        if (size > available)
            break;
        // Chunks are padded to an even length and the pad byte is not counted in the size: a
        // 17-byte chunk advances by 18. If the pad byte is missing at the end, the next check
        // stops the walk.
        at = body + static_cast<size_t>(size) + static_cast<size_t>(size & 1);
        if (at > bytes.size())
            break;
    }
    error = haveFormat ? "it has no data chunk" : "it has no format chunk";
    return false;
}

bool ReadPcmWaveFile(const std::string& path, PcmWave& wave, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = "cannot read '" + path + "'";
        return false;
    }
    // Stream-buffer iterators copy every byte, whitespace included. The extra parentheses around
    // the first argument keep the line from being parsed as a function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
    {
        error = "cannot read '" + path + "'";
        return false;
    }
    if (!ReadPcmWave(bytes, wave, error))
    {
        // The parser's messages are phrased to follow the path, as in "'a.wav': it has no data
        // chunk".
        error = "'" + path + "': " + error;
        return false;
    }
    return true;
}
