// The audio kit's mixer against a plain float loop: 32 voices of 44.1 kHz mono clips, each with
// its own volume and pan, resampled by linear interpolation into 48 kHz stereo, 10 seconds of
// output per iteration. The mixer runs on its host-clocked no-sound output (its own thread mixes
// exactly the frames asked for) and keeps the output's peak; the peer does the same interpolation,
// gains and peak as a plain loop over one 1024-frame block of all voices at a time.
#include "bench/BenchmarkSupport.h"

#include "platform/kits/audio/AudioKit.h"
#include "platform/kits/audio/AudioKitHost.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
constexpr int kVoices = 32;
constexpr int kSourceRate = 44100;
constexpr int kOutputRate = 48000;
// 10 s of output, in whole 1024-frame blocks.
constexpr uint64_t kOutputFrames = (uint64_t(kOutputRate) * 10 + 1023) / 1024 * 1024;

struct Voice
{
    std::vector<float> samples;
    float volume;
    float pan;
};

std::vector<Voice> MakeVoices()
{
    std::vector<Voice> voices(kVoices);
    for (int v = 0; v < kVoices; ++v)
    {
        // Long enough for the whole run: no voice ends or loops.
        voices[size_t(v)].samples.resize(size_t(kSourceRate) * 11);
        for (size_t i = 0; i < voices[size_t(v)].samples.size(); ++i)
            voices[size_t(v)].samples[i] = 0.1f * float(std::sin(double(i) * 0.01 * double(v + 1)));
        voices[size_t(v)].volume = 0.2f + 0.02f * float(v);
        voices[size_t(v)].pan = -1.0f + 2.0f * float(v) / float(kVoices - 1);
    }
    return voices;
}

const std::vector<Voice>& Voices()
{
    static const std::vector<Voice> voices = MakeVoices();
    return voices;
}

void BM_KitMixer(benchmark::State& state)
{
    AudioKitHost::OutputSettings settings;
    settings.kind = AudioKitHost::OutputKind::NoSoundHostClock;
    AudioKitHost::SetOutputSettings(settings);
    FMOD::System* system = nullptr;
    FMOD_System_Create(&system);
    system->setSoftwareFormat(kOutputRate, FMOD_SOUND_FORMAT_PCMFLOAT, 0, 8, 1);
    system->init(64, 0, nullptr);
    std::vector<FMOD::Sound*> sounds;
    std::vector<FMOD::Channel*> channels;
    for (const Voice& voice : Voices())
    {
        FMOD_CREATESOUNDEXINFO exinfo;
        std::memset(&exinfo, 0, sizeof exinfo);
        exinfo.cbsize = sizeof exinfo;
        exinfo.numchannels = 1;
        exinfo.defaultfrequency = kSourceRate;
        exinfo.format = FMOD_SOUND_FORMAT_PCMFLOAT;
        exinfo.length = unsigned(voice.samples.size() * sizeof(float));
        FMOD::Sound* sound = nullptr;
        system->createSound(nullptr, FMOD_OPENUSER | FMOD_CREATESAMPLE | FMOD_2D | FMOD_LOOP_OFF, &exinfo, &sound);
        void *a = nullptr, *b = nullptr;
        unsigned la = 0, lb = 0;
        sound->lock(0, exinfo.length, &a, &b, &la, &lb);
        std::memcpy(a, voice.samples.data(), la);
        sound->unlock(a, b, la, lb);
        sounds.push_back(sound);
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        for (FMOD::Channel* channel : channels)
            channel->stop();
        channels.clear();
        for (int v = 0; v < kVoices; ++v)
        {
            FMOD::Channel* channel = nullptr;
            system->playSound(FMOD_CHANNEL_FREE, sounds[size_t(v)], true, &channel);
            channel->setVolume(Voices()[size_t(v)].volume);
            channel->setPan(Voices()[size_t(v)].pan);
            channel->setPaused(false);
            channels.push_back(channel);
        }
        state.ResumeTiming();
        if (AudioKitHost::AdvanceOutput(system, kOutputFrames) != kOutputFrames)
        {
            state.SkipWithError("the mixer did not mix the frames asked for");
            break;
        }
    }
    state.counters["peak"] = AudioKitHost::GetPeak(system);
    for (FMOD::Sound* sound : sounds)
        sound->release();
    system->release();
}

// The peer: the mixer's work as a plain loop of the same arithmetic, a block of 1024 frames at a
// time (the mixer's block): the small stereo block cleared, every voice interpolated into it with
// its two gains, the master gain applied, and the block's peak kept, as the mixer keeps its own.
void BM_PlainBlockedLoop(benchmark::State& state)
{
    constexpr size_t kBlockFrames = 1024;
    std::vector<float> block(kBlockFrames * 2);
    std::vector<double> positions(Voices().size());
    const double step = double(kSourceRate) / double(kOutputRate);
    const float masterGain = 1.0f;
    float peak = 0.0f;
    for (auto _ : state)
    {
        std::fill(positions.begin(), positions.end(), 0.0);
        peak = 0.0f;
        for (uint64_t done = 0; done < kOutputFrames; done += kBlockFrames)
        {
            std::fill(block.begin(), block.end(), 0.0f);
            for (size_t v = 0; v < Voices().size(); ++v)
            {
                const Voice& voice = Voices()[v];
                const float left = voice.volume * std::min(1.0f, 1.0f - voice.pan);
                const float right = voice.volume * std::min(1.0f, 1.0f + voice.pan);
                const float* samples = voice.samples.data();
                double position = positions[v];
                for (size_t i = 0; i < kBlockFrames; ++i)
                {
                    const size_t index = size_t(position);
                    const float t = float(position - double(index));
                    const float value = samples[index] + (samples[index + 1] - samples[index]) * t;
                    block[2 * i] += value * left;
                    block[2 * i + 1] += value * right;
                    position += step;
                }
                positions[v] = position;
            }
            for (float& value : block)
            {
                value *= masterGain;
                peak = std::max(peak, std::fabs(value));
            }
        }
        benchmark::DoNotOptimize(peak);
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
    }
    state.counters["peak"] = peak;
}

BENCHMARK(BM_KitMixer)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_PlainBlockedLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const std::optional<double> ratio = reporter.Ratio("BM_KitMixer", "BM_PlainBlockedLoop"))
        printf("ratio mixer_vs_plain_blocked_loop: %.2f (target 1.5)\n", *ratio);
    benchmark::Shutdown();
    return 0;
}
