// The kit's low-pass unit against a plain biquad loop: 10 s of 48 kHz stereo noise through the
// unit in 1024-frame blocks (the mixer's block), and the same samples through a transposed
// direct-form II biquad with the same coefficients (the audio-EQ cookbook low-pass at 1 kHz,
// Q 1), one loop over the whole signal.
#include "bench/BenchmarkSupport.h"

#include "platform/kits/audio/AudioKit.h"
#include "platform/kits/audio/AudioKitHost.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
// Times two low-pass filters over one shared noise buffer and prints how their times compare.
// Noise builds that buffer on first use and hands both benchmarks the same read-only samples,
// while each writes to an output vector of its own. main runs them through a RunTimeReporter,
// which must see both runs before it is asked for their ratio.
constexpr int kRate = 48000;
constexpr int kChannels = 2;
constexpr unsigned kBlock = 1024;
// Rounded down to whole blocks: 480000 / 1024 gives 468, so 479232 frames, and the block loop ends
// exactly at the buffer's end.
constexpr size_t kFrames = size_t(kRate) * 10 / kBlock * kBlock;
constexpr float kCutoff = 1000.0f;
constexpr float kQ = 1.0f;

const std::vector<float>& Noise()
{
    static const std::vector<float> noise = [] {
        std::vector<float> samples(kFrames * kChannels);
        uint32_t seed = 12345;
        for (float& v : samples)
        {
            // Unsigned arithmetic wraps modulo 2^32, and the fixed seed gives the same noise on
            // every run.
            seed = seed * 1664525u + 1013904223u;
            // The top 24 bits convert to float exactly, and the result lies in [-1, 1): 8388608
            // becomes 0.
            v = float(seed >> 8) / float(1u << 24) * 2.0f - 1.0f;
        }
        return samples;
    }();
    return noise;
}

void BM_LowpassUnit(benchmark::State& state)
{
    AudioKitHost::OutputSettings settings;
    settings.kind = AudioKitHost::OutputKind::NoSoundHostClock;
    AudioKitHost::SetOutputSettings(settings);
    FMOD::System* system = nullptr;
    FMOD_System_Create(&system);
    system->setSoftwareFormat(kRate, FMOD_SOUND_FORMAT_PCMFLOAT, 0, 8, 1);
    system->init(64, 0, nullptr);
    FMOD::DSP* dsp = nullptr;
    system->createDSPByType(FMOD_DSP_TYPE_LOWPASS, &dsp);
    // Parameter 0 of FMOD's low-pass is the cutoff in hertz, parameter 1 the resonance.
    dsp->setParameter(0, kCutoff);
    dsp->setParameter(1, kQ);
    const std::vector<float>& in = Noise();
    std::vector<float> out(in.size());
    for (auto _ : state)
    {
        for (size_t f = 0; f < kFrames; f += kBlock)
            AudioKitHost::ProcessDSPBlock(dsp, in.data() + f * kChannels, out.data() + f * kChannels, kBlock,
                                          kChannels);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    dsp->release();
    system->release();
}

void BM_PlainBiquad(benchmark::State& state)
{
    const double w0 = 2.0 * 3.14159265358979323846 * kCutoff / kRate;
    const double c = std::cos(w0), alpha = std::sin(w0) / (2.0 * kQ), a0 = 1.0 + alpha;
    // Dividing by a0 here spares the loop a division per sample; b0 comes to about 0.0040.
    const float b0 = float((1.0 - c) / 2.0 / a0), b1 = float((1.0 - c) / a0), b2 = b0;
    const float a1 = float(-2.0 * c / a0), a2 = float((1.0 - alpha) / a0);
    const std::vector<float>& in = Noise();
    std::vector<float> out(in.size());
    for (auto _ : state)
    {
        // Cleared for each iteration, so every pass computes the same output; each channel keeps
        // its own history.
        float z1[kChannels] = {}, z2[kChannels] = {};
        for (size_t i = 0; i < kFrames; ++i)
            for (int ch = 0; ch < kChannels; ++ch)
            {
                const float x = in[i * kChannels + ch];
                const float y = b0 * x + z1[ch];
                // Reads z2 from the previous frame, so it must run before z2 is overwritten below.
                z1[ch] = b1 * x - a1 * y + z2[ch];
                z2[ch] = b2 * x - a2 * y;
                out[i * kChannels + ch] = y;
            }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_LowpassUnit)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_PlainBiquad)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const std::optional<double> ratio = reporter.Ratio("BM_LowpassUnit", "BM_PlainBiquad"))
        printf("ratio lowpass_vs_plain_biquad: %.2f (target 1.3)\n", *ratio);
    benchmark::Shutdown();
    return 0;
}
