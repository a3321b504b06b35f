// The voice codec: the payload lengths (whole blocks of 640 minus one), one frame only, the sample
// conversions at and past their ends, a tone through Speex and zlib and back, damaged and cut
// streams, the inflation cap, the playing-time estimate, the WAV header byte for byte, and the
// payload of another encoder decoding to its tone.
#include "game/features/audio/VoiceCodec.h"

#include "game/net/PacketCodec.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/IO/MemoryStream.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// A sine sampled at 8000 Hz. At the default amplitude of 0.5 its RMS is 0.5 / sqrt(2), about
// 0.354, which the level checks build on.
System::ArrayOf<float>* Tone(int32_t samples, double hertz = 440.0, double amplitude = 0.5)
{
    System::ArrayOf<float>* out = System::ArrayOf<float>::New(samples);
    for (int32_t i = 0; i < samples; ++i)
        out->Data()[i] = static_cast<float>(amplitude * std::sin(2.0 * M_PI * hertz * i / 8000.0));
    return out;
}

// Sums in double, so that thousands of small squares do not lose precision; a count of zero or
// less gives 0 instead of a division by zero.
double Rms(const float* samples, int32_t count)
{
    double sum = 0;
    for (int32_t i = 0; i < count; ++i)
        sum += double(samples[i]) * samples[i];
    return count > 0 ? std::sqrt(sum / count) : 0.0;
}

// The search includes the index from itself. -1 means exact silence up to the end, or that from is
// already past it.
int32_t FirstNonZeroAfter(const System::ArrayOf<float>* samples, int32_t from)
{
    for (int32_t i = from; i < samples->GetLength(); ++i)
        if (samples->Data()[i] != 0.0f)
            return i;
    return -1;
}
} // namespace

TEST(VoiceCodecTest, PayloadKeepsWholeBlocksMinusOne)
{
    // The length counts samples kept, and the buffer has one byte for each of them. 8000 samples
    // hold 12 whole blocks of 640; less one, 11 x 640 = 7040. 1279 hold one block and keep none,
    // 1280 hold two and keep 640, and 1919 still hold only two.
    struct Case
    {
        int32_t samples;
        bool firstFrameOnly;
        int32_t length;
        bool encoded;
    };
    const Case cases[] = {
        {8000, false, 7040, true}, {1279, false, 0, false}, {1280, false, 640, true},
        {1919, false, 640, true},  {0, false, 0, false},    {1279, true, 0, false},
    };
    for (const Case& c : cases)
    {
        int32_t encoded = -1;
        // Two sizes come back: the buffer's length stands for the samples kept, while encoded
        // counts the bytes at its start that hold speech. The decoder needs both.
        System::ArrayOf<uint8_t>* buffer = VoiceCodec::EncodeSamples(Tone(c.samples), encoded, c.firstFrameOnly);
        EXPECT_EQ(buffer->GetLength(), c.length) << c.samples;
        EXPECT_EQ(encoded > 0, c.encoded) << c.samples;
        EXPECT_LE(encoded, buffer->GetLength());
        // An encoded count of zero or less starts the scan at the first byte, so the index never
        // goes negative.
        for (int32_t i = encoded > 0 ? encoded : 0; i < buffer->GetLength(); ++i)
            ASSERT_EQ(buffer->Data()[i], 0) << "the buffer is zero after the encoded bytes";
    }
}

TEST(VoiceCodecTest, ToneSurvivesSpeexAndZlib)
{
    int32_t encoded = 0;
    System::ArrayOf<uint8_t>* buffer = VoiceCodec::EncodeSamples(Tone(16000), encoded, false);
    // 16000 samples are 25 blocks; 24 of them are kept, 24 x 640 = 15360.
    ASSERT_EQ(buffer->GetLength(), 15360);
    System::ArrayOf<uint8_t>* packed = nullptr;
    // The packed array comes back twice, as the result and through the reference, and both must be
    // the same object.
    EXPECT_EQ(VoiceCodec::Compress(buffer, packed), packed);
    ASSERT_NE(packed, nullptr);
    EXPECT_LT(packed->GetLength(), buffer->GetLength());
    System::ArrayOf<uint8_t>* unpacked = nullptr;
    ASSERT_NE(VoiceCodec::Decompress(packed, unpacked), nullptr);
    // The zero tail has to survive the packing as well, because the buffer's length tells the
    // decoder how many samples to return.
    ASSERT_EQ(unpacked->GetLength(), buffer->GetLength());

    int32_t frames = 0;
    System::ArrayOf<float>* decoded = VoiceCodec::DecodeSamples(unpacked, encoded, &frames);
    ASSERT_EQ(decoded->GetLength(), 15360);
    // A frame is 160 samples, so 15360 samples are 96 frames.
    EXPECT_EQ(frames, 15360 / 160);
    // The decoder's gain of 5 over a tone of RMS 0.354: within 3 dB of 5 x that, after the
    // decoder's first frames have settled.
    const double expected = 5.0 * 0.5 / std::sqrt(2.0);
    // Skips 1600 samples, ten frames, and measures up to sample 13600, inside the 15360 decoded.
    const double rms = Rms(decoded->Data() + 1600, 12000);
    // 3 dB either way is a factor of about 1.41: with 1.77 expected, an RMS between about 1.25 and
    // 2.5 passes. Samples are not compared one by one, as Speex is lossy.
    EXPECT_NEAR(20.0 * std::log10(rms / expected), 0.0, 3.0) << rms;
}

TEST(VoiceCodecTest, FirstFrameOnlyEncodesOneFrame)
{
    int32_t encoded = 0;
    System::ArrayOf<uint8_t>* buffer = VoiceCodec::EncodeSamples(Tone(8000), encoded, true);
    // The buffer is as long as for the full encoding of 8000 samples; only the encoded count shows
    // that a single frame was written.
    ASSERT_EQ(buffer->GetLength(), 7040);
    EXPECT_GT(encoded, 0);
    EXPECT_LT(encoded, 80);
    int32_t frames = 0;
    System::ArrayOf<float>* decoded = VoiceCodec::DecodeSamples(buffer, encoded, &frames);
    EXPECT_EQ(frames, 1);
    ASSERT_EQ(decoded->GetLength(), 7040);
    // The one frame fills samples 0 to 159, so the search starts at 160.
    EXPECT_EQ(FirstNonZeroAfter(decoded, 160), -1) << "silence after the one frame";
}

TEST(VoiceCodecTest, DamagedOrCutStreamsGiveShortSpeechNeverARead)
{
    int32_t encoded = 0;
    System::ArrayOf<uint8_t>* buffer = VoiceCodec::EncodeSamples(Tone(8000), encoded, false);
    ASSERT_GT(encoded, 100);

    // Cut: only the first bytes; the decoder stops where they end.
    int32_t frames = 0;
    // 40 of more than 100 encoded bytes. The result keeps the full 7040 samples, since its length
    // follows the buffer and not the byte count.
    System::ArrayOf<float>* cut = VoiceCodec::DecodeSamples(buffer, 40, &frames);
    EXPECT_EQ(cut->GetLength(), 7040);
    EXPECT_LT(frames, 3);
    // From the end of the last decoded frame on, the samples must be exactly zero.
    EXPECT_EQ(FirstNonZeroAfter(cut, 160 * frames), -1);

    // Lengths outside the buffer are cut to it; a null buffer is an empty clip.
    EXPECT_EQ(VoiceCodec::DecodeSamples(buffer, 1 << 30, &frames)->GetLength(), 7040);
    // A negative length counts as no bytes: no frame is decoded, yet the silent clip keeps its
    // full length.
    EXPECT_EQ(VoiceCodec::DecodeSamples(buffer, -5, &frames)->GetLength(), 7040);
    EXPECT_EQ(frames, 0);
    // Called without the frame count, which is optional.
    EXPECT_EQ(VoiceCodec::DecodeSamples(nullptr, 10)->GetLength(), 0);

    // Damaged: every byte pattern decodes without a fault, to no more frames than fit.
    const uint8_t fills[] = {0x00, 0xFF, 0x55, 0xA7};
    for (uint8_t fill : fills)
    {
        System::ArrayOf<uint8_t>* damaged = System::ArrayOf<uint8_t>::New(640);
        std::memset(damaged->Data(), fill, 640);
        System::ArrayOf<float>* out = VoiceCodec::DecodeSamples(damaged, 640, &frames);
        EXPECT_EQ(out->GetLength(), 640);
        // 640 samples have room for four frames of 160, however many the damaged bytes seem to
        // hold.
        EXPECT_LE(frames, 4);
    }
}

TEST(VoiceCodecTest, DecompressStopsAtSixtySecondsOfSamples)
{
    // One byte over the cap against exactly the cap. Both arrays are zeros and pack very small, so
    // the refusal must come from the inflated size and not from the packed one.
    System::ArrayOf<uint8_t>* big = System::ArrayOf<uint8_t>::New(VoiceCodec::kMaxPayloadBytes + 1);
    System::ArrayOf<uint8_t>* fits = System::ArrayOf<uint8_t>::New(VoiceCodec::kMaxPayloadBytes);
    System::ArrayOf<uint8_t>* out = nullptr;
    EXPECT_EQ(VoiceCodec::Decompress(PacketCodec::Compress(big, 0, big->GetLength()), out), nullptr);
    // A refused payload leaves no array behind in the reference.
    EXPECT_EQ(out, nullptr);
    ASSERT_NE(VoiceCodec::Decompress(PacketCodec::Compress(fits, 0, fits->GetLength()), out), nullptr);
    EXPECT_EQ(out->GetLength(), VoiceCodec::kMaxPayloadBytes);
    System::ArrayOf<uint8_t>* junk = System::ArrayOf<uint8_t>::New(16);
    std::memset(junk->Data(), 0x3C, 16);
    EXPECT_EQ(VoiceCodec::Decompress(junk, out), nullptr);
    EXPECT_EQ(VoiceCodec::Decompress(nullptr, out), nullptr);
}

TEST(VoiceCodecTest, SampleConversionsAtAndPastTheirEnds)
{
    System::ArrayOf<float>* floats = System::ArrayOf<float>::New(7);
    const float in[] = {-1.0f, 0.0f, 1.0f, 2.0f, -3.0f, 0.49999f, -0.99999f};
    std::memcpy(floats->Data(), in, sizeof(in));
    // The target may be longer than the source; one that is shorter throws, as the call with 6
    // elements shows.
    System::ArrayOf<int16_t>* pcm = VoiceCodec::FloatToPcm16(floats, System::ArrayOf<int16_t>::New(8));
    // The scale is 32767 and fractions are cut towards zero: 0.49999 x 32767 = 16383.17 gives
    // 16383, and -0.99999 gives -32766. Values past the ends are clamped to the 16-bit range, so
    // -3 reaches -32768 while -1 stops at -32767.
    const int16_t expected[] = {-32767, 0, 32767, 32767, -32768, 16383, -32766};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(pcm->Data()[i], expected[i]) << i;
    EXPECT_THROW(VoiceCodec::FloatToPcm16(floats, System::ArrayOf<int16_t>::New(6)), System::ArgumentException*);

    System::ArrayOf<int16_t>* ends = System::ArrayOf<int16_t>::New(3);
    ends->Data()[0] = 32767;
    ends->Data()[1] = -32768;
    ends->Data()[2] = 0;
    // The way back includes the gain of 5: 32767 becomes 5, and -32768 becomes -5 x 32768 / 32767,
    // about -5.00015. The two conversions are therefore not inverses of each other.
    System::ArrayOf<float>* back = VoiceCodec::Pcm16ToFloat(ends, System::ArrayOf<float>::New(3), 3);
    EXPECT_FLOAT_EQ(back->Data()[0], 5.0f);
    EXPECT_NEAR(back->Data()[1], -5.00015f, 1e-4);
    EXPECT_EQ(back->Data()[2], 0.0f);
    // The count must fit both arrays: here the target is too short for 3, and in the next call the
    // source is too short for 4.
    EXPECT_THROW(VoiceCodec::Pcm16ToFloat(ends, System::ArrayOf<float>::New(2), 3), System::ArgumentException*);
    EXPECT_THROW(VoiceCodec::Pcm16ToFloat(ends, System::ArrayOf<float>::New(4), 4), System::ArgumentException*);
}

TEST(VoiceCodecTest, PlayingTimeEstimate)
{
    // 1280 to the second, rounded up and held between 1 and 10: 1281 gives 2, and 100000 would be
    // 79 but stays at 10.
    const std::pair<int32_t, float> cases[] = {{0, 1}, {1279, 1}, {1280, 1}, {1281, 2}, {12800, 10}, {100000, 10}};
    for (const auto& [length, seconds] : cases)
        EXPECT_EQ(VoiceCodec::SecondsForLength(length), seconds) << length;
    // A null payload gets the minimum of one second. The 2561 bytes below are just over two
    // seconds and round up to 3.
    EXPECT_EQ(VoiceCodec::EstimateSeconds(nullptr), 1.0f);
    EXPECT_EQ(VoiceCodec::EstimateSeconds(System::ArrayOf<uint8_t>::New(2561)), 3.0f);
}

TEST(VoiceCodecTest, WavHeaderOfOneChannelAt8000Hz)
{
    auto* stream = Runtime::New<System::IO::MemoryStream>();
    // The stream is filled first and stands at its end when the header is written. The header must
    // land on the first 44 bytes without changing the length of 244.
    stream->Write(System::ArrayOf<uint8_t>::New(44 + 200), 0, 44 + 200);
    VoiceCodec::WriteWavHeader(stream, 100, 1, 8000);
    System::ArrayOf<uint8_t>* bytes = stream->ToArray();
    ASSERT_EQ(bytes->GetLength(), 244);
    // 100 samples of 2 bytes are 200 data bytes, and the RIFF size is 36 more, 236. 0x1F40 is the
    // rate of 8000 and 0x3E80 the byte rate of 16000, both low byte first.
    const uint8_t expected[44] = {'R', 'I', 'F', 'F', 236, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                  16,  0,   0,   0,   1,   0, 1, 0, 0x40, 0x1F, 0, 0, 0x80, 0x3E, 0, 0,
                                  2,   0,   16,  0,   'd', 'a', 't', 'a', 200, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bytes->Data(), expected, 44), 0);
}

namespace
{
// The packets of an Ogg stream, in order (a packet may run over several pages).
std::vector<std::vector<uint8_t>> OggPackets(const std::vector<uint8_t>& file)
{
    std::vector<std::vector<uint8_t>> packets;
    // Declared outside the page loop because a packet may go on in the next page.
    std::vector<uint8_t> current;
    size_t at = 0;
    // A page header has 27 fixed bytes, the last of which counts the segments; a table with one
    // length byte for each segment follows. The walk ends at the first place that does not start
    // with the page mark.
    while (at + 27 <= file.size() && std::memcmp(&file[at], "OggS", 4) == 0)
    {
        const size_t segments = file[at + 26];
        size_t data = at + 27 + segments;
        if (data > file.size())
            break;
        for (size_t s = 0; s < segments; ++s)
        {
            const size_t length = file[at + 27 + s];
            // A file cut inside a segment gives the packets completed so far; the unfinished one
            // is dropped.
            if (data + length > file.size())
                return packets;
            current.insert(current.end(), file.begin() + long(data), file.begin() + long(data + length));
            data += length;
            // A segment shorter than 255 ends its packet, one of exactly 255 continues it. 300
            // bytes are stored as 255 + 45, and 510 as 255 + 255 + 0.
            if (length < 255)
            {
                packets.push_back(current);
                current.clear();
            }
        }
        at = data;
    }
    return packets;
}
} // namespace

// A payload of another encoder (Debian's speexenc, a test-only tool) decodes to the tone it was
// made of: each Ogg packet's frames through the decoder, within 3 dB of the source times 5.
TEST(VoiceCodecTest, PayloadOfAnotherEncoderDecodesToItsTone)
{
    if (std::system("command -v speexenc > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "speexenc (Debian package speex) is not installed";
    const std::string folder = ::testing::TempDir();
    // The process id keeps the files of parallel runs apart.
    const std::string wav = folder + "voice_tone_" + std::to_string(::getpid()) + ".wav";
    const std::string spx = folder + "voice_tone_" + std::to_string(::getpid()) + ".spx";
    System::ArrayOf<float>* tone = Tone(8000);
    {
        auto* stream = Runtime::New<System::IO::MemoryStream>();
        // Reserves the header's 44 bytes; WriteWavHeader fills them in after the samples have been
        // written behind them.
        stream->Write(System::ArrayOf<uint8_t>::New(44), 0, 44);
        System::ArrayOf<int16_t>* pcm = VoiceCodec::FloatToPcm16(tone, System::ArrayOf<int16_t>::New(8000));
        System::ArrayOf<uint8_t>* bytes = System::ArrayOf<uint8_t>::New(16000);
        std::memcpy(bytes->Data(), pcm->Data(), 16000);
        stream->Write(bytes, 0, 16000);
        VoiceCodec::WriteWavHeader(stream, 8000, 1, 8000);
        System::ArrayOf<uint8_t>* file = stream->ToArray();
        FILE* out = std::fopen(wav.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(file->Data(), 1, size_t(file->GetLength()), out);
        std::fclose(out);
    }
    ASSERT_EQ(std::system(("speexenc -n --nframes 10 '" + wav + "' '" + spx + "' > /dev/null 2>&1").c_str()), 0);
    std::vector<uint8_t> encoded;
    {
        FILE* in = std::fopen(spx.c_str(), "rb");
        ASSERT_NE(in, nullptr);
        uint8_t buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
            encoded.insert(encoded.end(), buffer, buffer + n);
        std::fclose(in);
    }
    // Both files go before the checks that follow, so a failure there leaves nothing in the
    // folder.
    std::remove(wav.c_str());
    std::remove(spx.c_str());
    const std::vector<std::vector<uint8_t>> packets = OggPackets(encoded);
    ASSERT_GT(packets.size(), 2u) << "a header, a comment and audio packets";
    // Each packet is decoded by a decoder of its own, as the chat decodes a payload; the encoder's
    // state runs on from packet to packet, so only the first packet starts where a fresh decoder
    // does: the level is taken over its frames after the first.
    std::vector<float> decoded;
    std::vector<float> settled;
    // Packets 0 and 1 are the header and the comment; speech starts at 2.
    for (size_t p = 2; p < packets.size(); ++p)
    {
        // Ten frames a packet: a buffer of 1600 samples, the packet's bytes at its start.
        System::ArrayOf<uint8_t>* buffer = System::ArrayOf<uint8_t>::New(1600);
        std::memcpy(buffer->Data(), packets[p].data(), std::min<size_t>(packets[p].size(), 1600));
        int32_t frames = 0;
        // The length passed is the packet's own, while the result has 1600 samples, as many as the
        // buffer has bytes.
        System::ArrayOf<float>* samples = VoiceCodec::DecodeSamples(buffer, int32_t(packets[p].size()), &frames);
        // Takes only the frames that were decoded, so silence at the end of the result cannot
        // lower the level.
        decoded.insert(decoded.end(), samples->Data(), samples->Data() + frames * 160);
        if (p == 2 && frames > 1)
            settled.insert(settled.end(), samples->Data() + 160, samples->Data() + frames * 160);
    }
    ASSERT_GE(decoded.size(), 7000u);
    // Nine frames of 160: the first packet must have decoded all ten of its frames.
    ASSERT_GE(settled.size(), 1440u);
    const double expected = 5.0 * 0.5 / std::sqrt(2.0);
    const double rms = Rms(settled.data(), int32_t(settled.size()));
    EXPECT_NEAR(20.0 * std::log10(rms / expected), 0.0, 3.0) << rms;
}
