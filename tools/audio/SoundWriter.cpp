/*
 * Generates test signals and encodes them in memory as WAV, Ogg Vorbis or sound-bank bytes, with
 * helpers to save bytes and read a float WAV back. The WAV and Ogg paths share one encoder, which
 * lets libsndfile write into a growing byte vector through virtual I/O callbacks. The bank writer
 * lays out a header, a table of fixed-size entries and then the payloads, filling in each entry
 * once its payload's offset and size are known. No state is kept between calls.
 */
#include "tools/audio/SoundWriter.h"

#include "platform/kits/audio/SoundBank.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace SoundWriter
{
namespace
{
// Writes the lowest byte first whatever the host's order: 0x01020304 becomes 04 03 02 01.
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}
void Put64(std::vector<uint8_t>& out, uint64_t v)
{
    Put32(out, uint32_t(v));
    Put32(out, uint32_t(v >> 32));
}
void Set64(std::vector<uint8_t>& out, size_t at, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        out[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// The in-memory file behind the callbacks below. The position is separate from the vector's size
// because the encoder may seek back and overwrite earlier bytes, such as a header.
struct Growing
{
    std::vector<uint8_t> bytes;
    sf_count_t position = 0;
};
sf_count_t GrowLength(void* user)
{
    return sf_count_t(static_cast<Growing*>(user)->bytes.size());
}
sf_count_t GrowSeek(sf_count_t offset, int whence, void* user)
{
    Growing* g = static_cast<Growing*>(user);
    const sf_count_t base = whence == SEEK_CUR ? g->position : whence == SEEK_END ? sf_count_t(g->bytes.size()) : 0;
    // A target before the start is refused and leaves the position unchanged. One past the end is
    // accepted, and a later write fills the gap with zeros.
    if (base + offset < 0)
        return -1;
    g->position = base + offset;
    return g->position;
}
sf_count_t GrowRead(void* out, sf_count_t count, void* user)
{
    Growing* g = static_cast<Growing*>(user);
    // Limits the read to what remains; at or past the end this gives 0 rather than a negative
    // count.
    const sf_count_t n = std::max<sf_count_t>(0, std::min(count, sf_count_t(g->bytes.size()) - g->position));
    std::memcpy(out, g->bytes.data() + g->position, size_t(n));
    g->position += n;
    return n;
}
sf_count_t GrowWrite(const void* in, sf_count_t count, void* user)
{
    Growing* g = static_cast<Growing*>(user);
    // Grows only when the write runs past the end, so rewriting earlier bytes keeps what follows
    // them.
    if (size_t(g->position + count) > g->bytes.size())
        g->bytes.resize(size_t(g->position + count));
    std::memcpy(g->bytes.data() + g->position, in, size_t(count));
    g->position += count;
    return count;
}
sf_count_t GrowTell(void* user)
{
    return static_cast<Growing*>(user)->position;
}

// Returns an empty vector when libsndfile cannot open the format with this rate and channel count.
// A negative quality leaves the encoder's setting alone, as the WAV path does with -1.0.
std::vector<uint8_t> Encode(const Signal& signal, int format, double quality)
{
    Growing file;
    SF_VIRTUAL_IO io{GrowLength, GrowSeek, GrowRead, GrowWrite, GrowTell};
    SF_INFO info{};
    info.channels = signal.channels;
    info.samplerate = signal.rate;
    info.format = format;
    SNDFILE* handle = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (handle == nullptr)
        return {};
    // The quality has to be set before the first samples are written.
    if (quality >= 0.0)
        sf_command(handle, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    sf_writef_float(handle, signal.samples.data(), sf_count_t(signal.Frames()));
    // Closing flushes the encoder and completes the header through the callbacks, so the bytes are
    // complete only after this call.
    sf_close(handle);
    return file.bytes;
}
} // namespace

Signal Sine(float frequency, float amplitude, uint32_t frames, int rate, int channels)
{
    Signal s;
    s.channels = channels;
    s.rate = rate;
    s.samples.resize(size_t(frames) * size_t(channels));
    for (uint32_t i = 0; i < frames; ++i)
    {
        // The phase is computed in double from the frame index, so rounding errors do not build up
        // over a long signal.
        const float v = amplitude * float(std::sin(2.0 * M_PI * double(frequency) * double(i) / double(rate)));
        for (int c = 0; c < channels; ++c)
            s.samples[size_t(i) * size_t(channels) + size_t(c)] = v;
    }
    return s;
}

Signal Noise(float amplitude, uint32_t frames, int rate, int channels, uint32_t seed)
{
    Signal s;
    s.channels = channels;
    s.rate = rate;
    s.samples.resize(size_t(frames) * size_t(channels));
    // The xorshift steps below would stay at zero forever from a zero state, so seed 0 gives the
    // same noise as seed 1.
    uint32_t state = seed != 0 ? seed : 1;
    for (float& v : s.samples)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The top 24 bits divided by 2^23 give 0 up to just under 2, and subtracting 1 centres
        // that: 4194304 becomes 0.5 and then -0.5, times the amplitude.
        v = amplitude * (float(state >> 8) / float(1 << 23) - 1.0f);
    }
    return s;
}

Signal Clicks(float amplitude, uint32_t period, uint32_t frames, int rate, int channels)
{
    Signal s;
    s.channels = channels;
    s.rate = rate;
    s.samples.assign(size_t(frames) * size_t(channels), 0.0f);
    // A period of 0 would never advance, so it yields silence; otherwise the first click is on
    // frame 0.
    for (uint32_t i = 0; period > 0 && i < frames; i += period)
        for (int c = 0; c < channels; ++c)
            s.samples[size_t(i) * size_t(channels) + size_t(c)] = amplitude;
    return s;
}

std::vector<uint8_t> WriteBank(const std::vector<SubSound>& subSounds)
{
    std::vector<uint8_t> out;
    Put32(out, SoundBank::kMagic);
    Put32(out, SoundBank::kVersion);
    Put32(out, uint32_t(subSounds.size()));
    Put32(out, 0);
    const size_t table = out.size();
    // Space for the whole table is reserved first, so payload offsets already count it and entries
    // can be filled in later.
    out.resize(table + subSounds.size() * SoundBank::kEntrySize);
    for (size_t i = 0; i < subSounds.size(); ++i)
    {
        const SubSound& sub = subSounds[i];
        std::vector<uint8_t> payload;
        uint32_t kind = SoundBank::kPCM16;
        if (sub.payload == Payload::PCM16)
        {
            for (float v : sub.signal.samples)
            {
                // The upper limit keeps full scale inside 16 bits: 1.0 becomes 32767, -1.0 becomes
                // -32768 and 0.5 becomes 16384.
                const int16_t s = int16_t(std::clamp(v, -1.0f, 32767.0f / 32768.0f) * 32768.0f);
                payload.push_back(uint8_t(uint16_t(s)));
                payload.push_back(uint8_t(uint16_t(s) >> 8));
            }
        }
        else if (sub.payload == Payload::Float)
        {
            kind = SoundBank::kFloat;
            payload.resize(sub.signal.samples.size() * 4);
            std::memcpy(payload.data(), sub.signal.samples.data(), payload.size());
        }
        else
        {
            kind = SoundBank::kOggVorbis;
            payload = WriteOgg(sub.signal);
        }
        std::vector<uint8_t> entry;
        Put32(entry, kind);
        Put32(entry, uint32_t(sub.signal.channels));
        Put32(entry, uint32_t(sub.signal.rate));
        Put32(entry, sub.signal.Frames());
        // The offset is counted from the start of the bank and must be taken before the payload is
        // appended below.
        Put64(entry, out.size());
        Put64(entry, payload.size());
        // An entry is 32 bytes, four 32-bit and two 64-bit numbers, and has to fit in kEntrySize.
        std::memcpy(out.data() + table + i * SoundBank::kEntrySize, entry.data(), entry.size());
        out.insert(out.end(), payload.begin(), payload.end());
    }
    (void)Set64;
    return out;
}

std::vector<uint8_t> WriteWav(const Signal& signal, bool asFloat)
{
    return Encode(signal, SF_FORMAT_WAV | (asFloat ? SF_FORMAT_FLOAT : SF_FORMAT_PCM_16), -1.0);
}

std::vector<uint8_t> WriteOgg(const Signal& signal, double quality)
{
    return Encode(signal, SF_FORMAT_OGG | SF_FORMAT_VORBIS, quality);
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the expression so that the file is closed even after a short write;
    // its own result reports buffered bytes that could not be written.
    return std::fclose(file) == 0 && ok;
}

bool ReadFloatWav(const std::string& path, Signal& signal)
{
    SF_INFO info{};
    SNDFILE* handle = sf_open(path.c_str(), SFM_READ, &info);
    if (handle == nullptr)
        return false;
    // Only the return value depends on this: another readable format still fills the signal,
    // converted to float, but gives false.
    const bool isFloat = (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_FLOAT;
    signal.channels = info.channels;
    signal.rate = info.samplerate;
    signal.samples.resize(size_t(info.frames) * size_t(info.channels));
    const sf_count_t got = sf_readf_float(handle, signal.samples.data(), info.frames);
    sf_close(handle);
    // Drops the frames that were announced but not delivered, so Frames() matches what was read.
    signal.samples.resize(size_t(std::max<sf_count_t>(got, 0)) * size_t(info.channels));
    return isFloat;
}
} // namespace SoundWriter
