// VoiceCodec: the conversions of chat voice messages (static). A recorded clip becomes a voice
// payload and a received payload a playable clip:
// - samples: float to signed 16-bit (x 32767, truncated, clamped) and back with a gain of 5
//   (x 5 / 32767, not clamped); a destination shorter than the source raises ArgumentException;
// - Speex narrowband: `Encode` keeps m = floor(n / 640) * 640 - 640 samples (whole blocks of
//   640, minus one), encodes them 160 a frame into one bit stream at the start of a byte buffer
//   of length m (zero after the encoded bytes) and answers the encoded length E beside it;
//   `Decode` turns the first E bytes of a buffer back into as many samples as the buffer is
//   long. A damaged or cut stream ends the decoding there: the rest of the clip stays silent and
//   one warning is logged; E outside the buffer is cut to it;
// - zlib over the whole buffer through the packet codec; inflation stops at 60 s of 8000 Hz
//   samples (kMaxPayloadBytes), beyond which a payload decompresses to null;
// - the playing-time estimate, and the WAV writer (44-byte RIFF header, 16-bit PCM) into the
//   persistent data folder.
// Every encode and decode makes its own Speex state; nothing survives a call. Main thread (the
// sample and Speex helpers: any thread attached to the runtime).
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace NuvraEngine
{
class AudioClip;
}

namespace System
{
class String;
}

namespace System::IO
{
class Stream;
}

class VoiceCodec
{
public:
    static constexpr int32_t kFrameSamples = 160;
    static constexpr int32_t kBlockSamples = 640;
    static constexpr int32_t kMaxPayloadBytes = 480000;
    static constexpr const char* kClipName = "voice";

    static System::ArrayOf<int16_t>* FloatToPcm16(System::ArrayOf<float>* source, System::ArrayOf<int16_t>* destination);
    static System::ArrayOf<float>* Pcm16ToFloat(System::ArrayOf<int16_t>* source, System::ArrayOf<float>* destination,
                                                int32_t count);

    static System::ArrayOf<uint8_t>* Compress(System::ArrayOf<uint8_t>* data, System::ArrayOf<uint8_t>*& result);
    // Null when the bytes do not inflate or inflate past kMaxPayloadBytes.
    static System::ArrayOf<uint8_t>* Decompress(System::ArrayOf<uint8_t>* data, System::ArrayOf<uint8_t>*& result);

    // The clip's samples (all channels, interleaved) through EncodeSamples.
    static System::ArrayOf<uint8_t>* Encode(NuvraEngine::AudioClip* clip, int32_t& encodedLength, bool firstFrameOnly);
    // A new mono clip of DecodeSamples' samples at the frequency.
    static NuvraEngine::AudioClip* Decode(System::ArrayOf<uint8_t>* buffer, int32_t encodedLength, int32_t frequency);

    // The payload buffer of the samples (see above). With firstFrameOnly one frame is encoded;
    // with fewer than 1280 samples the buffer is empty and E is 0.
    static System::ArrayOf<uint8_t>* EncodeSamples(System::ArrayOf<float>* samples, int32_t& encodedLength,
                                                   bool firstFrameOnly);
    // The float samples (gain 5) of the buffer's first encodedLength bytes; a null buffer gives
    // an empty array. `framesDecoded`, when given, receives the frames the stream held.
    static System::ArrayOf<float>* DecodeSamples(System::ArrayOf<uint8_t>* buffer, int32_t encodedLength,
                                                 int32_t* framesDecoded = nullptr);

    static float SecondsForLength(int32_t length);
    static float EstimateSeconds(System::ArrayOf<uint8_t>* payload);

    // Writes the clip's header and the data under the persistent data folder; answers true.
    // Writing failures propagate after the file is closed.
    static bool SaveWav(System::String* fileName, System::String* extension, System::ArrayOf<uint8_t>* data,
                        NuvraEngine::AudioClip* clip);
    static System::IO::Stream* CreateWavFile(System::String* path);
    static void WriteWavHeader(System::IO::Stream* stream, NuvraEngine::AudioClip* clip);
    // The header of `samples` frames of `channels` at `frequency` at offset 0 of the stream; the
    // RIFF length is the stream's length minus 8.
    static void WriteWavHeader(System::IO::Stream* stream, int32_t samples, int32_t channels, int32_t frequency);
    static void WriteClipAsPcm16(System::IO::Stream* stream, NuvraEngine::AudioClip* clip);
};
