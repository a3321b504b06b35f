// Opening sounds from bytes: the sound-bank container, files the sound-file library decodes over
// virtual I/O on memory, and the recognition of tracker modules (not decoded).
#include "platform/kits/audio/SoundBank.h"
#include "platform/kits/audio/internal/KitInternal.h"

#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace SoundBank
{
namespace
{
// Builds the value from single bytes, lowest first, so it works at unaligned addresses and on any
// host byte order: 01 02 00 00 gives 513. There is no bounds check; the caller must know that four
// bytes are readable.
uint32_t Read32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
// The low half comes first, matching the byte order of Read32.
uint64_t Read64(const uint8_t* p)
{
    return uint64_t(Read32(p)) | uint64_t(Read32(p + 4)) << 32;
}
} // namespace

// Looks at the magic alone. A bank with an unknown version still counts as a bank here, so
// OpenSoundFromBytes answers with a format error from ReadSoundBank instead of trying the
// sound-file library.
bool IsSoundBank(const uint8_t* data, size_t size)
{
    return size >= 4 && Read32(data) == kMagic;
}

// Fails only when the header or the entry table as a whole is unusable, and then leaves `entries`
// empty. A bad single entry stays in the list with `valid` false, so indexes keep matching the
// table.
bool ReadSoundBank(const uint8_t* data, size_t size, std::vector<Entry>& entries)
{
    entries.clear();
    // The size test must come first: it guards the header reads and keeps `size - kHeaderSize`
    // below from wrapping.
    if (size < kHeaderSize || Read32(data) != kMagic || Read32(data + 4) != kVersion)
        return false;
    const uint32_t count = Read32(data + 8);
    // The product is taken in 64 bits, so a huge count cannot wrap and pass as a table that fits.
    if (count > kMaxSubSounds || uint64_t(count) * kEntrySize > size - kHeaderSize)
        return false;
    entries.resize(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint8_t* e = data + kHeaderSize + size_t(i) * kEntrySize;
        Entry& entry = entries[i];
        entry.kind = Read32(e);
        entry.channels = Read32(e + 4);
        entry.rate = Read32(e + 8);
        entry.frames = Read32(e + 12);
        entry.offset = Read64(e + 16);
        entry.size = Read64(e + 24);
        // The kind test relies on the kind constants being numbered without a gap between kPCM16
        // and kOggVorbis.
        const bool shape = entry.channels >= 1 && entry.channels <= kMaxChannels && entry.rate >= 1 &&
                           entry.rate <= kMaxRate && entry.kind >= kPCM16 && entry.kind <= kOggVorbis;
        // Offsets count from the start of the bank. Comparing with `size - entry.offset` avoids
        // the sum `offset + size`, which could wrap in 64 bits and look small.
        const bool range = entry.offset <= size && entry.size <= size - entry.offset;
        uint64_t expected = 0;
        if (entry.kind == kPCM16)
            expected = uint64_t(entry.frames) * entry.channels * 2;
        else if (entry.kind == kFloat)
            expected = uint64_t(entry.frames) * entry.channels * 4;
        // Uncompressed payloads must have exactly the size their shape implies: 100 stereo frames
        // of 16-bit samples need 400 bytes. DecodeBankEntry depends on this, as it reads by frame
        // count without checking bounds again.
        entry.valid = shape && range && (entry.kind == kOggVorbis ? entry.size > 0 : entry.size == expected);
    }
    return true;
}
} // namespace SoundBank

namespace AudioKitPrivate
{
namespace
{
// A read cursor over borrowed bytes, passed to the library as the user pointer. The bytes must
// outlive the handle, and `position` stays between 0 and `size`.
struct MemoryFile
{
    const uint8_t* data;
    sf_count_t size;
    sf_count_t position;
};

sf_count_t MemoryLength(void* user)
{
    return static_cast<MemoryFile*>(user)->size;
}
sf_count_t MemorySeek(sf_count_t offset, int whence, void* user)
{
    MemoryFile* file = static_cast<MemoryFile*>(user);
    // SEEK_SET, like any other value of `whence`, counts from 0.
    sf_count_t base = whence == SEEK_CUR ? file->position : whence == SEEK_END ? file->size : 0;
    const sf_count_t target = base + offset;
    // Seeking exactly to the end is allowed; a target outside the data leaves the position as it
    // was.
    if (target < 0 || target > file->size)
        return -1;
    file->position = target;
    return target;
}
sf_count_t MemoryRead(void* out, sf_count_t count, void* user)
{
    MemoryFile* file = static_cast<MemoryFile*>(user);
    // Near the end the read is cut short: with 10 bytes left, a request for 64 returns 10, and the
    // next one returns 0.
    const sf_count_t n = std::max<sf_count_t>(0, std::min(count, file->size - file->position));
    // An empty sound has no bytes to copy from (its data is null).
    if (n != 0)
        std::memcpy(out, file->data + file->position, size_t(n));
    file->position += n;
    return n;
}
sf_count_t MemoryWrite(const void*, sf_count_t, void*)
{
    return 0;
}
sf_count_t MemoryTell(void* user)
{
    return static_cast<MemoryFile*>(user)->position;
}

bool StartsWith(const uint8_t* data, size_t size, size_t at, const char* text)
{
    const size_t n = std::strlen(text);
    // The length test runs first, so a file too short to hold the text at that offset is never
    // read there.
    return size >= at + n && std::memcmp(data + at, text, n) == 0;
}

// The suggested type alone is enough to say yes, whatever the bytes hold. Otherwise the format's
// signature is looked for at its fixed offset.
bool IsTrackerModule(const uint8_t* data, size_t size, FMOD_SOUND_TYPE suggested)
{
    if (suggested == FMOD_SOUND_TYPE_IT || suggested == FMOD_SOUND_TYPE_XM || suggested == FMOD_SOUND_TYPE_S3M ||
        suggested == FMOD_SOUND_TYPE_MOD)
        return true;
    return StartsWith(data, size, 0, "Extended Module:") || StartsWith(data, size, 0, "IMPM") ||
           StartsWith(data, size, 44, "SCRM") || StartsWith(data, size, 1080, "M.K.");
}

// Anything but PCMFLOAT is written as 16-bit, so SetDecoded reduces the format to one of these two
// before calling.
void ConvertToFormat(const std::vector<float>& pcm, FMOD_SOUND_FORMAT format, std::vector<uint8_t>& data)
{
    if (format == FMOD_SOUND_FORMAT_PCMFLOAT)
    {
        data.resize(pcm.size() * 4);
        if (!data.empty())
            std::memcpy(data.data(), pcm.data(), data.size());
        return;
    }
    data.resize(pcm.size() * 2);
    int16_t* out = reinterpret_cast<int16_t*>(data.data());
    for (size_t i = 0; i < pcm.size(); ++i)
    {
        // The upper limit is one step below 1.0, because 1.0 * 32768 does not fit in int16_t. 0.5
        // becomes 16384 and -1.0 becomes -32768; fractions are cut toward zero.
        const float v = std::clamp(pcm[i], -1.0f, 32767.0f / 32768.0f);
        out[i] = int16_t(v * 32768.0f);
    }
}

// Takes over interleaved samples and fills in the sound's shape, format and default loop.
// `channels` must not be zero, since the frame count is divided by it.
void SetDecoded(SoundImpl* sound, std::vector<float>&& pcm, int channels, int rate, FMOD_SOUND_FORMAT format,
                bool compressed)
{
    sound->channels = channels;
    sound->frequency = float(rate);
    sound->frames = uint32_t(pcm.size() / size_t(channels));
    sound->loopStart = 0;
    // The loop end is the last frame itself, not one past it: 4800 frames give 4799. An empty
    // sound gets 0, as 0 - 1 would wrap.
    sound->loopEnd = sound->frames > 0 ? sound->frames - 1 : 0;
    // A compressed sample only reports the compressed format: the mixer data is still the fully
    // decoded `pcm`, and `data` is not filled.
    if (compressed && format == FMOD_SOUND_FORMAT_VORBIS)
    {
        sound->format = FMOD_SOUND_FORMAT_VORBIS;
        sound->bits = 0;
    }
    else
    {
        sound->format = format;
        sound->bits = format == FMOD_SOUND_FORMAT_PCMFLOAT ? 32 : format == FMOD_SOUND_FORMAT_PCM8 ? 8
                      : format == FMOD_SOUND_FORMAT_PCM24                                       ? 24
                                                                                                : 16;
        // Compressed input that is not kept as a compressed sample, streams included, is presented
        // as 16-bit.
        if (format == FMOD_SOUND_FORMAT_VORBIS)
            sound->format = FMOD_SOUND_FORMAT_PCM16, sound->bits = 16;
        // Samples keep their bytes for lock; 8- and 24-bit files are held as 16-bit here.
        if (sound->format == FMOD_SOUND_FORMAT_PCM8 || sound->format == FMOD_SOUND_FORMAT_PCM24)
            sound->format = FMOD_SOUND_FORMAT_PCM16, sound->bits = 16;
        if (!sound->IsStream())
            ConvertToFormat(pcm, sound->format, sound->data);
    }
    // Must follow ConvertToFormat, which still reads `pcm`.
    sound->pcm = std::move(pcm);
    if (!sound->IsStream() && sound->format == FMOD_SOUND_FORMAT_PCM16)
        sound->RefreshPCM(); // the mixer plays what lock reads
}

// Call only for an entry marked valid; the payload range and size are not checked again here.
bool DecodeBankEntry(const uint8_t* bank, const SoundBank::Entry& entry, std::vector<float>& pcm, int& channels,
                     int& rate, int& format)
{
    const uint8_t* payload = bank + entry.offset;
    channels = int(entry.channels);
    rate = int(entry.rate);
    const size_t samples = size_t(entry.frames) * entry.channels;
    if (entry.kind == SoundBank::kPCM16)
    {
        pcm.resize(samples);
        // Joins the bytes unsigned, then reinterprets the sign: 00 C0 is 0xC000, or -16384, giving
        // -0.5.
        for (size_t i = 0; i < samples; ++i)
            pcm[i] = float(int16_t(uint16_t(payload[2 * i] | payload[2 * i + 1] << 8))) / 32768.0f;
        format = FMOD_SOUND_FORMAT_PCM16;
        return true;
    }
    if (entry.kind == SoundBank::kFloat)
    {
        pcm.resize(samples);
        if (samples != 0)
            std::memcpy(pcm.data(), payload, samples * 4);
        format = FMOD_SOUND_FORMAT_PCMFLOAT;
        return true;
    }
    int decodedChannels = 0, decodedRate = 0, decodedFormat = 0;
    if (!DecodeWithSndfile(payload, size_t(entry.size), pcm, decodedChannels, decodedRate, decodedFormat))
        return false;
    // The entry's channel count must agree with the stream, but its rate is kept even if the
    // stream names another. The frame count later comes from the decoded samples, not from the
    // entry.
    if (decodedChannels != channels)
        return false;
    format = FMOD_SOUND_FORMAT_VORBIS;
    return true;
}
} // namespace

bool DecodeWithSndfile(const uint8_t* data, size_t size, std::vector<float>& out, int& channels, int& rate,
                       int& format)
{
    // `file` and `io` are locals the handle works through, so every path closes the handle before
    // returning.
    MemoryFile file{data, sf_count_t(size), 0};
    SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
    SF_INFO info{};
    SNDFILE* handle = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (handle == nullptr)
        return false;
    const bool shape = info.channels >= 1 && info.channels <= int(SoundBank::kMaxChannels) && info.samplerate >= 1 &&
                       info.samplerate <= int(SoundBank::kMaxRate) && info.frames >= 0 && info.frames < (1 << 28);
    if (!shape)
    {
        sf_close(handle);
        return false;
    }
    channels = info.channels;
    rate = info.samplerate;
    const int sub = info.format & SF_FORMAT_SUBMASK;
    const int major = info.format & SF_FORMAT_TYPEMASK;
    // The VORBIS value marks lossy codecs in general, MPEG layers included; SetDecoded and
    // OpenSoundFromBytes test for it.
    if (major == SF_FORMAT_OGG || sub == SF_FORMAT_VORBIS || sub == SF_FORMAT_OPUS)
        format = FMOD_SOUND_FORMAT_VORBIS;
    else if (sub == SF_FORMAT_MPEG_LAYER_I || sub == SF_FORMAT_MPEG_LAYER_II || sub == SF_FORMAT_MPEG_LAYER_III)
        format = FMOD_SOUND_FORMAT_VORBIS;
    else if (sub == SF_FORMAT_FLOAT || sub == SF_FORMAT_DOUBLE)
        format = FMOD_SOUND_FORMAT_PCMFLOAT;
    else if (sub == SF_FORMAT_PCM_S8 || sub == SF_FORMAT_PCM_U8)
        format = FMOD_SOUND_FORMAT_PCM8;
    else if (sub == SF_FORMAT_PCM_24)
        format = FMOD_SOUND_FORMAT_PCM24;
    else
        format = FMOD_SOUND_FORMAT_PCM16;
    // Read in pieces: the frame count of compressed files is only an estimate.
    out.clear();
    std::vector<float> piece(4096 * size_t(channels));
    for (;;)
    {
        const sf_count_t got = sf_readf_float(handle, piece.data(), 4096);
        if (got <= 0)
            break;
        // `got` counts frames, so it is multiplied by the channels: 4096 stereo frames append 8192
        // floats.
        out.insert(out.end(), piece.begin(), piece.begin() + got * channels);
        // Bounds memory when a file decodes to more than announced. The limit counts samples over
        // all channels, and what was decoded up to then is kept.
        if (out.size() > (size_t(1) << 28))
            break;
    }
    sf_close(handle);
    return true;
}

// Tries the bank first, then refuses a suggested bank without the magic and tracker modules, and
// leaves the rest to the sound-file library.
FMOD_RESULT OpenSoundFromBytes(SoundImpl* sound, const std::vector<uint8_t>& bytes, const char* nameForType,
                               FMOD_SOUND_TYPE suggested)
{
    (void)nameForType;
    const bool compressed = (sound->mode & FMOD_CREATECOMPRESSEDSAMPLE) != 0 && !sound->IsStream();
    if (SoundBank::IsSoundBank(bytes.data(), bytes.size()))
    {
        std::vector<SoundBank::Entry> entries;
        if (!SoundBank::ReadSoundBank(bytes.data(), bytes.size(), entries))
            return FMOD_ERR_FORMAT;
        sound->type = FMOD_SOUND_TYPE_FSB;
        // Each entry yields a sub-sound, even one that fails to decode. The error is stored on
        // that sub-sound and the bank itself still opens, so sub-sound indexes match the table.
        for (const SoundBank::Entry& entry : entries)
        {
            SoundImpl* sub = new SoundImpl();
            sub->system = sound->system;
            sub->mode = sound->mode;
            sub->type = FMOD_SOUND_TYPE_FSB;
            sub->parent = sound;
            std::vector<float> pcm;
            int channels = 1, rate = 48000, format = 0;
            if (entry.valid && DecodeBankEntry(bytes.data(), entry, pcm, channels, rate, format))
                SetDecoded(sub, std::move(pcm), channels, rate, FMOD_SOUND_FORMAT(format), compressed);
            else
            {
                sub->openState = FMOD_OPENSTATE_ERROR;
                sub->openError = FMOD_ERR_FORMAT;
            }
            sound->subSounds.push_back(sub);
        }
        return FMOD_OK;
    }
    if (suggested == FMOD_SOUND_TYPE_FSB)
        return FMOD_ERR_FORMAT;
    if (IsTrackerModule(bytes.data(), bytes.size(), suggested))
        return FMOD_ERR_FORMAT;
    std::vector<float> pcm;
    int channels = 0, rate = 0, format = 0;
    if (!DecodeWithSndfile(bytes.data(), bytes.size(), pcm, channels, rate, format))
        return FMOD_ERR_FORMAT;
    sound->type = format == FMOD_SOUND_FORMAT_VORBIS ? FMOD_SOUND_TYPE_OGGVORBIS : FMOD_SOUND_TYPE_WAV;
    SetDecoded(sound, std::move(pcm), channels, rate, FMOD_SOUND_FORMAT(format), compressed);
    return FMOD_OK;
}
} // namespace AudioKitPrivate
