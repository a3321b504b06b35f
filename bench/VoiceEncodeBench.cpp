// Encoding 60 s of 8000 Hz speech-like samples through VoiceCodec::EncodeSamples (float to
// 16-bit PCM, then Speex narrowband 160 samples a frame into one bit stream) against a plain loop
// over libspeex's speex_encode_int on the same 16-bit frames. Prints the ratio of medians
// (target: at most 1.2).
#include "bench/BenchmarkSupport.h"
#include "game/features/audio/VoiceCodec.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/ClassLibrary.h"

#include <benchmark/benchmark.h>
#include <speex/speex.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
constexpr int32_t kRate = 8000;
constexpr int32_t kSamples = 60 * kRate;
System::ArrayOf<float>* s_Samples = nullptr;
std::vector<int16_t> s_Pcm;

void BM_VoiceCodecEncode(benchmark::State& state)
{
    for (auto _ : state)
    {
        int32_t encoded = 0;
        System::ArrayOf<uint8_t>* payload = VoiceCodec::EncodeSamples(s_Samples, encoded, false);
        benchmark::DoNotOptimize(payload);
        benchmark::DoNotOptimize(encoded);
    }
}

void BM_SpeexEncodeLoop(benchmark::State& state)
{
    // The same frames as the codec encodes: whole blocks of 640, minus one block.
    const int32_t kept = (kSamples / VoiceCodec::kBlockSamples) * VoiceCodec::kBlockSamples - VoiceCodec::kBlockSamples;
    std::vector<char> out(static_cast<size_t>(kept));
    for (auto _ : state)
    {
        void* encoder = speex_encoder_init(&speex_nb_mode);
        SpeexBits bits;
        speex_bits_init(&bits);
        for (int32_t frame = 0; frame < kept / VoiceCodec::kFrameSamples; ++frame)
            speex_encode_int(encoder, s_Pcm.data() + frame * VoiceCodec::kFrameSamples, &bits);
        const int written = speex_bits_write(&bits, out.data(), kept);
        speex_bits_destroy(&bits);
        speex_encoder_destroy(encoder);
        benchmark::DoNotOptimize(written);
    }
}

BENCHMARK(BM_VoiceCodecEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpeexEncodeLoop)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    System::RegisterClassLibrary();
    s_Samples = System::ArrayOf<float>::New(kSamples);
    Runtime::GCHandle::New(s_Samples);
    s_Pcm.resize(kSamples);
    // Two tones under a slow swell, like a voice's pitch and loudness.
    for (int32_t i = 0; i < kSamples; ++i)
    {
        const double t = double(i) / kRate;
        const double value = 0.4 * std::sin(6.2831853 * 3.0 * t) * (std::sin(6.2831853 * 180.0 * t) + 0.5 * std::sin(6.2831853 * 720.0 * t));
        s_Samples->At(i) = static_cast<float>(value);
    }
    auto* pcm = System::ArrayOf<int16_t>::New(kSamples);
    VoiceCodec::FloatToPcm16(s_Samples, pcm);
    for (int32_t i = 0; i < kSamples; ++i)
        s_Pcm[size_t(i)] = pcm->At(i);
    std::printf("voice: %d samples at %d Hz\n", kSamples, kRate);
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("voice_encode", "BM_VoiceCodecEncode", "BM_SpeexEncodeLoop", "1.2");
    return 0;
}
