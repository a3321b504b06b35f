/*
 * Processes blocks of interleaved float samples and wraps each processing function as an FMOD
 * unit. The Create functions fill an effect definition with callbacks and pass it through one
 * shared helper, which returns the unit or null. At run time a callback finds its state in
 * `effectData` and the shared samples in `sideChainBuffer`: a send adds into that buffer, and a
 * receive or duck volume reads it. Ramp positions, meter level and detector envelope are kept in
 * the state between blocks, so each block continues where the last one ended.
 */
#include "engine/modules/audio/mixer/AudioMixerEffects.h"

#include "engine/modules/audio/AudioManager.h"
#include "engine/modules/audio/AudioPluginHost.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Set for the two units here that read their side-chain buffer, Receive and Duck Volume; the
// faders and Send pass 0.
constexpr uint64_t kSideChainTarget = 1;

AudioEffectParameterDefinition Parameter(const char* name, const char* unit, const char* description, float min,
                                         float max, float defaultValue)
{
    AudioEffectParameterDefinition p{};
    // Copying one byte less than the array into a zeroed struct keeps the text NUL-terminated;
    // longer text is cut.
    std::strncpy(p.name, name, sizeof p.name - 1);
    std::strncpy(p.unit, unit, sizeof p.unit - 1);
    // Only the pointer is kept, so the description must outlive the table; the callers pass string
    // literals.
    p.description = description;
    p.min = min;
    p.max = max;
    p.defaultValue = defaultValue;
    return p;
}

// Rows must stay in the order of the `DuckVolumeState` enum, because the row number is also the
// index into `parameters`. The table is static, so the pointer placed in the effect definition
// stays valid after the call.
AudioEffectParameterDefinition* DuckParameters()
{
    static AudioEffectParameterDefinition table[DuckVolumeState::kParameterCount] = {
        Parameter("Threshold", "dB", "Sidechain threshold above which ducking is applied", -80.0f, 0.0f, -10.0f),
        Parameter("Ratio", "%", "Ducking ratio", 0.2f, 10.0f, 2.0f),
        Parameter("Attack Time", "s", "Attack time for sidechain level detector", 0.0f, 10.0f, 0.1f),
        Parameter("Release Time", "s", "Release time for sidechain level detector", 0.0f, 10.0f, 0.3f),
        Parameter("Make-up Gain", "dB", "Make-up gain", -80.0f, 40.0f, 0.0f),
        Parameter("Knee", "dB", "Sharpness of compression curve knee", 0.0f, 50.0f, 10.0f),
        Parameter("Sidechain Mix", "%",
                  "Sidechain/source mix. If set to 100% the compressor detects level entirely from sidechain signal.",
                  0.0f, 1.0f, 1.0f),
    };
    return table;
}

AudioEffectDefinition Definition(const char* name, uint64_t flags)
{
    // Zeroed first, so every callback a Create function does not set stays null.
    AudioEffectDefinition d{};
    d.structSize = sizeof(AudioEffectDefinition);
    d.paramStructSize = sizeof(AudioEffectParameterDefinition);
    std::strncpy(d.name, name, sizeof d.name - 1);
    d.flags = flags;
    return d;
}

// The plug-in object is needed only to make the unit: it is destroyed and deleted before
// returning, also when no instance came back. `effectData` stays the caller's and must live as
// long as the unit processes; a null leaves the state to the create callback.
FMOD::DSP* Instantiate(const AudioEffectDefinition& definition, FMOD::System* system, void* effectData,
                       float* sideChainBuffer)
{
    if (system == nullptr)
        return nullptr;
    AudioPluginDefinition* plugin = AudioPluginDefinition::Create(definition, false);
    if (plugin == nullptr)
        return nullptr;
    FMOD::DSP* dsp = plugin->CreateInstance(system, effectData, sideChainBuffer, nullptr);
    plugin->Destroy();
    delete plugin;
    return dsp;
}

// 1 - 0.0099999905^(1/n): the step that covers 99 % of the way in n samples; 1 for n <= 0.
float Coefficient(float samples)
{
    return samples <= 0.0f ? 1.0f : 1.0f - std::pow(0.0099999905f, 1.0f / samples);
}
} // namespace

namespace MixerEffects
{
int32_t ProcessFader(AudioEffectState* state, float* in, float* out, uint32_t frames, int32_t, int32_t outChannels)
{
    auto* fader = static_cast<MixerFaderState*>(state->effectData);
    // A negative channel count becomes 0 before the cast, which would otherwise turn it into a
    // huge size.
    const size_t n = size_t(frames) * size_t(std::max(outChannels, 0));
    if (fader == nullptr)
    {
        if (out != in)
            std::memmove(out, in, n * sizeof(float));
        return 0;
    }
    const float target = fader->targetGain;
    if ((fader->flags & MixerFaderState::kApplyGain) != 0 && std::fabs(target - 1.0f) >= 0.001f && frames > 0)
    {
        // The gain moves once per frame, so all channels of a frame share it. From 0 to 0.5 over 4
        // frames the factors are 0, 0.125, 0.25 and 0.375; the 0.5 reached is stored and opens the
        // next block.
        float current = fader->currentGain;
        const float step = (target - current) / float(frames);
        for (uint32_t f = 0; f < frames; ++f)
        {
            for (int32_t c = 0; c < outChannels; ++c)
                out[size_t(f) * outChannels + c] = current * in[size_t(f) * outChannels + c];
            current += step;
        }
        fader->currentGain = current;
    }
    else if (out != in)
        std::memmove(out, in, n * sizeof(float));
    // Measured on `out`, hence after the gain.
    if ((fader->flags & MixerFaderState::kMeasureLevel) != 0)
    {
        float level = fader->measuredLevel;
        const float k = fader->detectorCoefficient;
        for (uint32_t f = 0; f < frames; ++f)
        {
            float peak = 0.0f;
            for (int32_t c = 0; c < outChannels; ++c)
                peak = std::max(peak, std::fabs(out[size_t(f) * outChannels + c]));
            // Follows the squared peak of the loudest channel, so the level is a power, not an
            // amplitude. The tiny addend keeps it from decaying to zero in silence.
            level += (peak * peak - level) * k + 1e-16f;
        }
        fader->measuredLevel = level;
        // Counts down by frames and stops at 0; the suspended value -1 is below 1 and so is left
        // alone.
        if (fader->holdCounter >= 1)
            fader->holdCounter = std::max<int32_t>(0, fader->holdCounter - int32_t(frames));
    }
    return 0;
}

// The input passes through unchanged; the send itself only adds to the buffer, so several sends
// can sum into one target.
int32_t ProcessSend(AudioEffectState* state, float* in, float* out, uint32_t frames, int32_t inChannels, int32_t)
{
    const size_t n = size_t(frames) * size_t(std::max(inChannels, 0));
    if (out != in)
        std::memmove(out, in, n * sizeof(float));
    auto* effect = static_cast<MixerEffectState*>(state->effectData);
    float* buffer = state->sideChainBuffer;
    if (effect == nullptr || buffer == nullptr || n == 0)
        return 0;
    // The ramp advances per interleaved sample, not per frame: from 0 to 1 over 2 stereo frames
    // the levels are 0, 0.25, 0.5 and 0.75.
    float level = effect->sendRamp;
    const float step = (effect->wetLevel - effect->sendRamp) / float(n);
    for (size_t i = 0; i < n; ++i)
    {
        buffer[i] += level * in[i];
        level += step;
    }
    effect->sendRamp = level;
    return 0;
}

int32_t ProcessReceive(AudioEffectState* state, float* in, float* out, uint32_t frames, int32_t inChannels, int32_t)
{
    const size_t n = size_t(frames) * size_t(std::max(inChannels, 0));
    const float* buffer = state->sideChainBuffer;
    // Without a buffer the input is passed on unchanged.
    for (size_t i = 0; i < n; ++i)
        out[i] = in[i] + (buffer != nullptr ? buffer[i] : 0.0f);
    return 0;
}

// The state allocated here belongs to the unit and is freed by `DuckVolumeRelease`.
int32_t DuckVolumeCreate(AudioEffectState* state)
{
    auto* duck = new DuckVolumeState();
    for (int i = 0; i < DuckVolumeState::kParameterCount; ++i)
        duck->parameters[i] = DuckParameters()[i].defaultValue;
    state->effectData = duck;
    return 0;
}

int32_t DuckVolumeRelease(AudioEffectState* state)
{
    delete static_cast<DuckVolumeState*>(state->effectData);
    state->effectData = nullptr;
    return 0;
}

// Values are stored without clamping to the table's range; an unknown index is ignored and still
// returns 0.
int32_t DuckVolumeSetParameter(AudioEffectState* state, int32_t index, float value)
{
    auto* duck = static_cast<DuckVolumeState*>(state->effectData);
    if (duck != nullptr && index >= 0 && index < DuckVolumeState::kParameterCount)
        duck->parameters[index] = value;
    return 0;
}

int32_t ProcessDuckVolume(AudioEffectState* state, float* in, float* out, uint32_t frames, int32_t inChannels,
                          int32_t)
{
    auto* duck = static_cast<DuckVolumeState*>(state->effectData);
    const size_t n = size_t(frames) * size_t(std::max(inChannels, 0));
    if (duck == nullptr)
    {
        if (out != in)
            std::memmove(out, in, n * sizeof(float));
        return 0;
    }
    const float* p = duck->parameters;
    const float rate = float(state->sampleRate);
    // The detector steps once per interleaved sample, so the times are scaled by the channel
    // count: 0.1 s in stereo at 48000 Hz is 9600 steps.
    const float attack = Coefficient(float(inChannels) * p[DuckVolumeState::kAttackTime] * rate);
    const float release = Coefficient(float(inChannels) * p[DuckVolumeState::kReleaseTime] * rate);
    const float makeup = std::pow(10.0f, p[DuckVolumeState::kMakeupGain] * 0.05f);
    // The reciprocal of the threshold as a power, so `threshold * envelope` is 1 exactly at the
    // threshold: -10 dB gives 10, and an envelope of 0.1 gives 1.
    const float threshold = std::pow(10.0f, p[DuckVolumeState::kThreshold] * -0.1f);
    const float kneeDb = p[DuckVolumeState::kKnee];
    const float knee = std::pow(10.0f, kneeDb * -0.1f);
    const float ratio = p[DuckVolumeState::kRatio] > 0.0f ? p[DuckVolumeState::kRatio] : 1.0f;
    // Halved because the envelope is a power while the gain scales amplitude. Ratio 2 gives -0.25,
    // ratio 1 gives 0 (no change), and a ratio below 1 turns positive and raises the gain.
    const float slope = (1.0f / ratio - 1.0f) * 0.5f;
    const float kneeSlope = slope * 0.025f / (kneeDb > 0.0f ? kneeDb : 1.0f);
    const float mix = p[DuckVolumeState::kSidechainMix];
    const float* side = state->sideChainBuffer;
    float envelope = duck->envelope;
    // Every sample recomputes the gain from the envelope; the stored value survives only an empty
    // block.
    float gain = duck->currentGain;
    for (size_t i = 0; i < n; ++i)
    {
        const float x0 = in[i];
        // Mix 0 listens to the input alone and 1 to the side chain alone; a missing buffer counts
        // as silence.
        const float d = x0 + ((side != nullptr ? side[i] : 0.0f) - x0) * mix;
        // The small offset keeps the power above zero, and so the logarithm below finite.
        const float power = d * d + 1e-11f;
        envelope += (power - envelope) * (power > envelope ? attack : release) + 1e-16f;
        const float x = threshold * envelope;
        // With a 10 dB knee the curve bends for x from 0.1 to 10. Knee 0 makes both limits 1,
        // leaving a hard corner at the threshold.
        if (x < knee)
            gain = makeup;
        else if (x >= 1.0f / knee)
            gain = makeup * std::pow(x, slope);
        else
        {
            // `w` runs from 0 to twice the knee, and the quadratic meets both neighbours: at ratio
            // 2 and knee 10, w = 20 gives 10^(-0.000625 * 400) = 10^-0.25, the same as x^slope at
            // x = 10.
            const float w = 10.0f * std::log10(x) + kneeDb;
            gain = makeup * std::pow(10.0f, kneeSlope * w * w);
        }
        out[i] = x0 * gain;
    }
    duck->envelope = envelope;
    duck->currentGain = gain;
    return 0;
}

void DuckVolumeGetLevels(AudioEffectState* state, float* levels)
{
    const auto* duck = static_cast<const DuckVolumeState*>(state->effectData);
    if (duck == nullptr || levels == nullptr)
        return;
    // Factor 10 for the envelope, a power, and 20 for the gain, an amplitude: 0.01 reads as -20
    // dB, a gain of 0.5 as about -6 dB. `levels` needs room for two floats.
    levels[0] = 10.0f * std::log10(duck->envelope);
    levels[1] = 20.0f * std::log10(duck->currentGain);
}

FMOD::DSP* CreateFader(FMOD::System* system, const char* name, MixerFaderState* fader)
{
    AudioEffectDefinition d = Definition(name, 0);
    d.process = &ProcessFader;
    return Instantiate(d, system, fader, nullptr);
}

FMOD::DSP* CreateSend(FMOD::System* system, MixerEffectState* effect, float* sideChainBuffer)
{
    AudioEffectDefinition d = Definition("Send", 0);
    d.process = &ProcessSend;
    return Instantiate(d, system, effect, sideChainBuffer);
}

FMOD::DSP* CreateReceive(FMOD::System* system, MixerEffectState* effect, float* sideChainBuffer)
{
    AudioEffectDefinition d = Definition("Receive", kSideChainTarget);
    d.process = &ProcessReceive;
    return Instantiate(d, system, effect, sideChainBuffer);
}

FMOD::DSP* CreateDuckVolume(FMOD::System* system, float* sideChainBuffer)
{
    AudioEffectDefinition d = Definition("Duck Volume", kSideChainTarget);
    d.numParameters = DuckVolumeState::kParameterCount;
    d.parameterDefinitions = DuckParameters();
    d.create = &DuckVolumeCreate;
    d.release = &DuckVolumeRelease;
    d.setFloatParameter = &DuckVolumeSetParameter;
    d.process = &ProcessDuckVolume;
    // Carries the level reader as an untyped pointer; whoever calls it must cast back to exactly
    // this signature.
    d.reserved = reinterpret_cast<void*>(&DuckVolumeGetLevels);
    // No state is passed, since `DuckVolumeCreate` makes its own.
    return Instantiate(d, system, nullptr, sideChainBuffer);
}
} // namespace MixerEffects
