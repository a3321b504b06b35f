// The kit's mixer on mono samples held in memory, into stereo (the path of most game sounds):
// its WAV output against the same interpolation, gains, loop wrap and end hold worked out here
// frame by frame, compared bit for bit.
#include "platform/kits/audio/AudioKit.h"
#include "platform/kits/audio/AudioKitHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Divides each voice's rate to give its step through the source: a voice at 48000 advances exactly
// 1.0 and lands on whole samples, the other rates fall between them.
constexpr int kOutputRate = 48000;

struct HeldVoice
{
    int rate;
    unsigned frames;
    float volume;
    float pan;
    bool loop;
    unsigned loopStart;
    unsigned loopEnd; // inclusive, as the kit's loop points are
};

struct HeldMixCase
{
    const char* name;
    std::vector<HeldVoice> voices;
    unsigned outputFrames; // whole blocks of 1024
};

// Both the expected mix and the kit's sounds are filled from here, so the two sides start from
// identical bits. The sine's frequency grows with `which`, so two voices with equal settings still
// carry different samples.
std::vector<float> VoiceSamples(const HeldVoice& voice, size_t which)
{
    std::vector<float> samples(voice.frames);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.3f * float(std::sin(double(i) * 0.013 * double(which + 1))) + 0.001f * float(i % 7);
    return samples;
}

// Adds one voice to `out` (interleaved stereo) as the mixer's rules say: linear interpolation
// towards the next sample (the loop start past the loop end, the last sample held at the end of
// a sound that does not loop), the balance-law gains, the position stepping by the rate ratio.
void AddVoice(const HeldVoice& voice, const std::vector<float>& pcm, std::vector<float>& out)
{
    // Panning only lowers the far side: volume 0.5 with pan -0.25 gives left 0.5 * min(1, 1.25) =
    // 0.5 and right 0.5 * 0.75 = 0.375.
    const float left = voice.volume * std::min(1.0f, 1.0f - voice.pan);
    const float right = voice.volume * std::min(1.0f, 1.0f + voice.pan);
    // 44100 gives 0.91875 source frames per output frame, 96000 gives 2. The result is compared by
    // bits, so the types and the order of these operations matter.
    const double step = double(float(voice.rate)) * 1.0 / double(kOutputRate);
    const double loopStart = voice.loop ? double(voice.loopStart) : 0.0;
    // Turned into an exclusive end and kept within the sound: points 100 and 700 give 701, a loop
    // 601 frames long.
    const double loopEnd = voice.loop ? double(std::min(voice.loopEnd + 1, voice.frames)) : double(voice.frames);
    double position = 0.0;
    for (size_t i = 0; i < out.size() / 2; ++i)
    {
        if (position >= loopEnd)
        {
            if (!voice.loop)
                break;
            // Keeps the fraction across the wrap: with the loop 100 to 701, position 701.3 becomes
            // 100 + fmod(601.3, 601) = 100.3.
            position = loopStart + std::fmod(position - loopStart, loopEnd - loopStart);
        }
        const uint64_t index = uint64_t(position);
        const float t = float(position - double(index));
        // Never reads past the end: at index 700 of that loop the neighbour is sample 100, and a
        // sound that does not loop uses its last sample twice.
        const uint64_t next = double(index + 1) >= loopEnd ? (voice.loop ? uint64_t(loopStart) : index) : index + 1;
        const float a = pcm[index];
        const float v = a + (pcm[next] - a) * t;
        // Adds to what is there, so the caller must pass zeros for the first voice.
        out[2 * i] += v * left;
        out[2 * i + 1] += v * right;
        // Summed step by step, since `i * step` would round differently for a ratio such as 37013
        // / 48000.
        position += step;
    }
}

// Gives an empty vector when the file is missing or its header is not the expected one, which the
// caller's size check then reports.
std::vector<float> ReadWavSamples(const std::string& path)
{
    std::vector<float> samples;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return samples;
    std::vector<unsigned char> bytes;
    unsigned char buffer[65536];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(file);
    // The 44-byte header: RIFF, WAVE, the format chunk, then the data chunk.
    if (bytes.size() < 44 || std::memcmp(bytes.data() + 36, "data", 4) != 0)
        return samples;
    samples.resize((bytes.size() - 44) / sizeof(float));
    std::memcpy(samples.data(), bytes.data() + 44, samples.size() * sizeof(float));
    return samples;
}

std::vector<float> MixThroughTheKit(const HeldMixCase& mix, const std::string& path)
{
    AudioKitHost::OutputSettings settings;
    settings.kind = AudioKitHost::OutputKind::WavFile;
    settings.wavPath = path;
    AudioKitHost::SetOutputSettings(settings);
    FMOD::System* system = nullptr;
    FMOD_System_Create(&system);
    system->setSoftwareFormat(kOutputRate, FMOD_SOUND_FORMAT_PCMFLOAT, 0, 8, 1);
    system->init(64, 0, nullptr);
    std::vector<FMOD::Sound*> sounds;
    for (size_t v = 0; v < mix.voices.size(); ++v)
    {
        const HeldVoice& voice = mix.voices[v];
        const std::vector<float> pcm = VoiceSamples(voice, v);
        FMOD_CREATESOUNDEXINFO exinfo;
        std::memset(&exinfo, 0, sizeof exinfo);
        exinfo.cbsize = sizeof exinfo;
        exinfo.numchannels = 1;
        exinfo.defaultfrequency = voice.rate;
        exinfo.format = FMOD_SOUND_FORMAT_PCMFLOAT;
        // In bytes, not frames: 20000 mono frames are 80000.
        exinfo.length = unsigned(pcm.size() * sizeof(float));
        FMOD::Sound* sound = nullptr;
        const FMOD_MODE loop = voice.loop ? FMOD_LOOP_NORMAL : FMOD_LOOP_OFF;
        system->createSound(nullptr, FMOD_OPENUSER | FMOD_CREATESAMPLE | FMOD_2D | loop, &exinfo, &sound);
        void *a = nullptr, *b = nullptr;
        unsigned la = 0, lb = 0;
        sound->lock(0, exinfo.length, &a, &b, &la, &lb);
        std::memcpy(a, pcm.data(), la);
        sound->unlock(a, b, la, lb);
        // Given in PCM frames and inclusive, which is why AddVoice adds 1 to the end.
        if (voice.loop)
            sound->setLoopPoints(voice.loopStart, FMOD_TIMEUNIT_PCM, voice.loopEnd, FMOD_TIMEUNIT_PCM);
        sounds.push_back(sound);
        FMOD::Channel* channel = nullptr;
        // Started paused, so volume and pan are set before the first frame is mixed. Output
        // advances only after this loop, so the voices begin on the same output frame.
        system->playSound(FMOD_CHANNEL_FREE, sound, true, &channel);
        channel->setVolume(voice.volume);
        channel->setPan(voice.pan);
        channel->setPaused(false);
    }
    AudioKitHost::AdvanceOutput(system, mix.outputFrames);
    for (FMOD::Sound* sound : sounds)
        sound->release();
    system->release();
    // Puts the default settings back, or the next system in this process would still be directed
    // at the WAV file.
    AudioKitHost::SetOutputSettings(AudioKitHost::OutputSettings());
    return ReadWavSamples(path);
}
} // namespace

TEST(KitHeldMix, MonoSamplesInStereoMatchTheInterpolationBitForBit)
{
    // In "ends inside a block" the first voice has 3001 / 0.91875 = 3266.4 output frames, so it
    // falls silent at frame 3267, 195 frames into the fourth block of 1024.
    const HeldMixCase cases[] = {
        {"slower source, two voices", {{44100, 20000, 0.5f, -0.25f, false, 0, 0}, {44100, 20000, 0.8f, 1.0f, false, 0, 0}}, 8192},
        {"twice the rate", {{96000, 40000, 1.0f, 0.0f, false, 0, 0}}, 4096},
        {"a step with no short binary form", {{37013, 20000, 0.7f, 0.4f, false, 0, 0}}, 8192},
        {"ends inside a block", {{44100, 3001, 0.9f, -1.0f, false, 0, 0}, {22050, 20000, 0.3f, 0.2f, false, 0, 0}}, 6144},
        {"loops over a short span", {{44100, 2000, 0.6f, 0.1f, true, 100, 700}}, 6144},
        {"loops to its end", {{48000, 1500, 1.0f, -0.5f, true, 0, 1499}, {30000, 1000, 0.5f, 0.5f, true, 250, 999}}, 4096},
    };
    const std::string path = testing::TempDir() + "kit_held_mix.wav";
    for (const HeldMixCase& mix : cases)
    {
        SCOPED_TRACE(mix.name);
        std::vector<float> expected(size_t(mix.outputFrames) * 2, 0.0f);
        for (size_t v = 0; v < mix.voices.size(); ++v)
            AddVoice(mix.voices[v], VoiceSamples(mix.voices[v], v), expected);
        const std::vector<float> mixed = MixThroughTheKit(mix, path);
        // Stops here on a length mismatch, as the loop below indexes both vectors by one counter.
        ASSERT_EQ(mixed.size(), expected.size());
        size_t differing = 0;
        // Interleaved index: an even one is left, an odd one right, and half of it is the frame.
        size_t first = mixed.size();
        for (size_t i = 0; i < mixed.size(); ++i)
        {
            // Compares bytes, so 0.0 and -0.0 count as different, which == would let through.
            if (std::memcmp(&mixed[i], &expected[i], sizeof(float)) != 0)
            {
                ++differing;
                first = std::min(first, i);
            }
        }
        EXPECT_EQ(differing, 0u) << "first at sample " << first;
    }
    std::remove(path.c_str());
}
