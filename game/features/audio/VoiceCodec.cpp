/*
 * Carries voice messages between audio clips, Speex payloads and WAV files. Encode reads a clip's
 * floats, EncodeSamples turns them into 16-bit samples and then Speex frames, and Decode runs the
 * same path backwards through DecodeSamples. A payload buffer is as long in bytes as its sound is
 * in samples, and the encoded length travels beside it, since the buffer itself does not tell
 * where the stream ends. For a WAV file the order is fixed: reserve the header, write the samples,
 * then fill in the header from the finished stream.
 */
#include "game/features/audio/VoiceCodec.h"

#include "engine/scripting/api/audio/AudioClip.h"
#include "engine/scripting/api/core/Debug.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/IO/FileMode.h"
#include "platform/runtime/System/IO/FileStream.h"
#include "platform/runtime/System/IO/FileSystemEntries.h"
#include "platform/runtime/System/IO/SeekOrigin.h"
#include "platform/runtime/System/String.h"

#include <speex/speex.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstring>
#include <string>

namespace
{
// One Speex narrowband encoder (with its own growing bit buffer) or decoder (reading the
// caller's bytes in place, which outlive it), released on every path out.
class SpeexCoder
{
public:
    SpeexCoder() : m_Encoder(true), m_State(speex_encoder_init(&speex_nb_mode)) { speex_bits_init(&m_Bits); }
    // Speex does not take ownership of a buffer set this way, so the destructor leaves the
    // caller's bytes alone.
    SpeexCoder(uint8_t* bytes, int32_t count) : m_Encoder(false), m_State(speex_decoder_init(&speex_nb_mode))
    {
        speex_bits_set_bit_buffer(&m_Bits, bytes, count);
    }
    ~SpeexCoder()
    {
        speex_bits_destroy(&m_Bits);
        if (m_State != nullptr)
            (m_Encoder ? speex_encoder_destroy : speex_decoder_destroy)(m_State);
    }
    SpeexCoder(const SpeexCoder&) = delete;
    SpeexCoder& operator=(const SpeexCoder&) = delete;

    void* State() const { return m_State; }
    SpeexBits* Bits() { return &m_Bits; }

private:
    bool m_Encoder;
    void* m_State;
    SpeexBits m_Bits;
};

int32_t LengthOf(const System::Array* array)
{
    return array == nullptr ? 0 : array->GetLength();
}

System::String* Text(const std::string& text)
{
    return System::String::NewUtf8(text.c_str(), static_cast<int32_t>(text.size()));
}

// Lowest byte first on any machine, as WAV wants it: 8000 (0x1F40) in two bytes gives 40 1F. Bits
// above `size` bytes are dropped.
void PutLE(uint8_t* out, uint32_t value, int32_t size)
{
    for (int32_t i = 0; i < size; ++i)
        out[i] = static_cast<uint8_t>(value >> (8 * i));
}

int16_t ToPcm16(float sample)
{
    // Truncation toward zero, then the 16-bit range; NaN counts as silence.
    const double scaled = std::trunc(static_cast<double>(sample) * 32767.0);
    if (!(scaled == scaled))
        return 0;
    // Clamped while still a double, because casting a value outside the 16-bit range is undefined:
    // 1.5 scales to 49150 and becomes 32767, while 0.5 gives 16383.
    return static_cast<int16_t>(std::clamp(scaled, -32768.0, 32767.0));
}
} // namespace

System::ArrayOf<int16_t>* VoiceCodec::FloatToPcm16(System::ArrayOf<float>* source, System::ArrayOf<int16_t>* destination)
{
    if (source == nullptr || destination == nullptr)
        Runtime::ThrowNullReference();
    if (destination->GetLength() < source->GetLength())
    {
        const std::string message = "The destination is shorter than the source: source " +
                                    std::to_string(source->GetLength()) + ", destination " +
                                    std::to_string(destination->GetLength());
        Runtime::ThrowArgument(message.c_str());
    }
    const float* in = source->Data();
    int16_t* out = destination->Data();
    for (int32_t i = 0; i < source->GetLength(); ++i)
        out[i] = ToPcm16(in[i]);
    return destination;
}

// With the gain, 3277 comes back as about 0.5, and inputs beyond 6553 either way leave the -1 ...
// 1 range.
System::ArrayOf<float>* VoiceCodec::Pcm16ToFloat(System::ArrayOf<int16_t>* source, System::ArrayOf<float>* destination,
                                                 int32_t count)
{
    if (source == nullptr || destination == nullptr)
        Runtime::ThrowNullReference();
    if (count < 0 || destination->GetLength() < count || source->GetLength() < count)
        Runtime::ThrowArgument("The source or the destination is shorter than the sample count.");
    const int16_t* in = source->Data();
    float* out = destination->Data();
    for (int32_t i = 0; i < count; ++i)
        out[i] = static_cast<float>((static_cast<double>(in[i]) * 5.0) / 32767.0);
    return destination;
}

System::ArrayOf<uint8_t>* VoiceCodec::Compress(System::ArrayOf<uint8_t>* data, System::ArrayOf<uint8_t>*& result)
{
    result = PacketCodec::Compress(data, 0, LengthOf(data));
    return result;
}

System::ArrayOf<uint8_t>* VoiceCodec::Decompress(System::ArrayOf<uint8_t>* data, System::ArrayOf<uint8_t>*& result)
{
    result = PacketCodec::Decompress(data, 0, LengthOf(data), kMaxPayloadBytes);
    return result;
}

System::ArrayOf<uint8_t>* VoiceCodec::EncodeSamples(System::ArrayOf<float>* samples, int32_t& encodedLength,
                                                    bool firstFrameOnly)
{
    const int32_t n = LengthOf(samples);
    // For 8000 samples: 12 whole blocks are 7680, less one block 7040, which makes 44 frames.
    // Below 640 samples the difference is negative, so max lifts it to 0. As m never exceeds n,
    // the frames read below stay inside `pcm`.
    const int32_t m = std::max(0, (n / kBlockSamples) * kBlockSamples - kBlockSamples);
    System::ArrayOf<int16_t>* pcm = System::ArrayOf<int16_t>::New(n);
    if (samples != nullptr)
        FloatToPcm16(samples, pcm);
    System::ArrayOf<uint8_t>* buffer = System::ArrayOf<uint8_t>::New(m);
    encodedLength = 0;
    if (m == 0)
        return buffer;

    SpeexCoder coder;
    const int32_t frames = firstFrameOnly ? 1 : m / kFrameSamples;
    for (int32_t frame = 0; frame < frames; ++frame)
        speex_encode_int(coder.State(), pcm->Data() + frame * kFrameSamples, coder.Bits());
    encodedLength = speex_bits_write(coder.Bits(), reinterpret_cast<char*>(buffer->Data()), m);
    return buffer;
}

System::ArrayOf<float>* VoiceCodec::DecodeSamples(System::ArrayOf<uint8_t>* buffer, int32_t encodedLength,
                                                  int32_t* framesDecoded)
{
    const int32_t length = LengthOf(buffer);
    // One sample for each buffer byte, matching the length EncodeSamples chose; the array starts
    // as zeros, so whatever the stream does not fill is silence.
    System::ArrayOf<int16_t>* pcm = System::ArrayOf<int16_t>::New(length);
    const int32_t bytes = std::clamp(encodedLength, 0, length);
    int32_t frames = 0;
    if (bytes > 0)
    {
        SpeexCoder coder(buffer->Data(), bytes);
        int enhance = 1;
        speex_decoder_ctl(coder.State(), SPEEX_SET_ENH, &enhance);
        int16_t frame[kFrameSamples];
        for (int32_t at = 0; at + kFrameSamples <= length; at += kFrameSamples)
        {
            // -1: the stream has ended; -2: it is damaged. Either way the rest stays silent.
            const int result = speex_decode_int(coder.State(), coder.Bits(), frame);
            // A cut stream can still answer 0 while reading past its end; the remaining count is
            // negative then, and the frame is dropped as damaged.
            if (result == -2 || (result == 0 && speex_bits_remaining(coder.Bits()) < 0))
            {
                NuvraEngine::Debug::LogWarning(Text("A voice message's Speex stream is damaged after " +
                                                    std::to_string(frames) + " frames; the rest is silent."));
                break;
            }
            if (result != 0)
                break;
            // Copied only after both checks, so a bad frame never reaches the output.
            std::memcpy(pcm->Data() + at, frame, sizeof(frame));
            ++frames;
        }
    }
    if (framesDecoded != nullptr)
        *framesDecoded = frames;
    return Pcm16ToFloat(pcm, System::ArrayOf<float>::New(length), length);
}

// The payload carries neither channel count nor frequency; Decode takes the frequency from its
// caller and makes a mono clip.
System::ArrayOf<uint8_t>* VoiceCodec::Encode(NuvraEngine::AudioClip* clip, int32_t& encodedLength, bool firstFrameOnly)
{
    if (clip == nullptr)
        Runtime::ThrowNullReference();
    const int32_t n = clip->get_samples() * clip->get_channels();
    System::ArrayOf<float>* samples = System::ArrayOf<float>::New(std::max(0, n));
    clip->GetData(samples, 0);
    return EncodeSamples(samples, encodedLength, firstFrameOnly);
}

// The clip's duration follows the buffer's length, not the encoded length: 7040 bytes at 8000 Hz
// play for 0.88 seconds.
NuvraEngine::AudioClip* VoiceCodec::Decode(System::ArrayOf<uint8_t>* buffer, int32_t encodedLength, int32_t frequency)
{
    System::ArrayOf<float>* samples = DecodeSamples(buffer, encodedLength);
    // A clip needs at least one sample: an empty payload plays one sample of silence.
    if (samples->GetLength() == 0)
        samples = System::ArrayOf<float>::New(1);
    NuvraEngine::AudioClip* clip =
        NuvraEngine::AudioClip::Create(System::String::NewUtf8(kClipName), samples->GetLength(), 1, frequency, false);
    clip->SetData(samples, 0);
    return clip;
}

// Rounds up in steps of 1280 and keeps the answer within 1 to 10: 1280 gives 1, 1281 gives 2, and
// from 11521 on it is 10. An empty or null payload therefore counts as 1 second.
float VoiceCodec::SecondsForLength(int32_t length)
{
    if (length < 1280)
        return 1.0f;
    return static_cast<float>(std::min(10, (length - 1) / 1280 + 1));
}

float VoiceCodec::EstimateSeconds(System::ArrayOf<uint8_t>* payload)
{
    return SecondsForLength(LengthOf(payload));
}

// The 44 zero bytes hold the header's place, so that samples written next start at offset 44. An
// existing file is emptied first. The caller owns the stream and closes it.
System::IO::Stream* VoiceCodec::CreateWavFile(System::String* path)
{
    System::IO::FileStream* stream = Runtime::New<System::IO::FileStream>(path, System::IO::FileMode::Create);
    System::ArrayOf<uint8_t>* zeros = System::ArrayOf<uint8_t>::New(44);
    stream->Write(zeros, 0, 44);
    return stream;
}

// Call it after the samples are written, because the RIFF length comes from the stream: 8000 mono
// samples make a file of 16044 bytes, a RIFF length of 16036 and a data length of 16000. The
// stream is left at offset 44, where further writes would overwrite samples.
void VoiceCodec::WriteWavHeader(System::IO::Stream* stream, int32_t samples, int32_t channels, int32_t frequency)
{
    const uint32_t fileLength = static_cast<uint32_t>(stream->GetLength());
    System::ArrayOf<uint8_t>* header = System::ArrayOf<uint8_t>::New(44);
    uint8_t* out = header->Data();
    std::memcpy(out, "RIFF", 4);
    PutLE(out + 4, fileLength - 8, 4);
    std::memcpy(out + 8, "WAVEfmt ", 8);
    PutLE(out + 16, 16, 4);
    PutLE(out + 20, 1, 2);
    PutLE(out + 22, static_cast<uint32_t>(channels), 2);
    PutLE(out + 24, static_cast<uint32_t>(frequency), 4);
    PutLE(out + 28, static_cast<uint32_t>(frequency * channels * 2), 4);
    PutLE(out + 32, static_cast<uint32_t>(channels * 2), 2);
    PutLE(out + 34, 16, 2);
    std::memcpy(out + 36, "data", 4);
    PutLE(out + 40, static_cast<uint32_t>(samples * channels * 2), 4);
    stream->Seek(0, System::IO::SeekOrigin::Begin);
    stream->Write(header, 0, 44);
}

void VoiceCodec::WriteWavHeader(System::IO::Stream* stream, NuvraEngine::AudioClip* clip)
{
    WriteWavHeader(stream, clip->get_samples(), clip->get_channels(), clip->get_frequency());
}

// Writes at the stream's current position, which is right after the reserved header for a stream
// fresh from CreateWavFile. A sample of -0.5 becomes -16383, stored as 01 C0.
void VoiceCodec::WriteClipAsPcm16(System::IO::Stream* stream, NuvraEngine::AudioClip* clip)
{
    const int32_t n = std::max(0, clip->get_samples() * clip->get_channels());
    System::ArrayOf<float>* samples = System::ArrayOf<float>::New(n);
    clip->GetData(samples, 0);
    System::ArrayOf<uint8_t>* bytes = System::ArrayOf<uint8_t>::New(n * 2);
    for (int32_t i = 0; i < n; ++i)
    {
        // Truncated toward zero; the samples are expected within -1 ... 1.
        const auto value = static_cast<int16_t>(static_cast<int32_t>(samples->Data()[i] * 32767.0f));
        PutLE(bytes->Data() + 2 * i, static_cast<uint16_t>(value), 2);
    }
    stream->Write(bytes, 0, n * 2);
}

bool VoiceCodec::SaveWav(System::String* fileName, System::String* extension, System::ArrayOf<uint8_t>* data,
                         NuvraEngine::AudioClip* clip)
{
    std::string name = System::String::ToUtf8(fileName);
    const std::string ext = System::String::ToUtf8(extension);
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // The name is lower-cased for the test but the extension is not: with ".wav", "Hello.WAV"
    // stays as it is and "Hello" becomes "Hello.wav".
    if (lower.size() < ext.size() || lower.compare(lower.size() - ext.size(), ext.size(), ext) != 0)
        name += ext;
    const std::string path = System::String::ToUtf8(NuvraEngine::Application::get_persistentDataPath()) + "/" + name;
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0)
        System::IO::Directory::CreateDirectory(Text(path.substr(0, slash)));
    System::IO::Stream* stream = CreateWavFile(Text(path));
    try
    {
        // The data goes in as it stands while the header describes the clip, so the two must agree
        // in sample count, channels and frequency, as 16-bit PCM.
        if (data != nullptr)
            stream->Write(data, 0, data->GetLength());
        WriteWavHeader(stream, clip);
    }
    catch (...)
    {
        stream->Close();
        throw;
    }
    stream->Close();
    return true;
}
