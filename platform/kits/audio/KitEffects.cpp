// The kit's built-in units: low-pass, high-pass, echo, distortion, chorus and the SFX reverb. Each
// is a description of our own (name, parameters with range and default, read callback) whose state
// is one effect object; parameters outside their range are clamped to it. Formulas:
// - Low-pass and high-pass: one biquad per channel (the audio-EQ cookbook forms), w0 = 2π·f/rate
//   with f held below 0.49·rate, α = sin(w0)/(2Q), Q the "Resonance". Low-pass b = (1-cos w0)/2,
//   1-cos w0, (1-cos w0)/2; high-pass b = (1+cos w0)/2, -(1+cos w0), (1+cos w0)/2; both a = 1+α,
//   -2cos w0, 1-α, normalised by a0.
// - Echo: a delay line of "Delay" ms; y = dry·x + wet·d, and the line takes x + decay·d, so an
//   impulse repeats after each delay, scaled by the decay from the second repeat on.
// - Distortion: k = 2L/(1-L) for the level L (held at 0.99 at most); y = (1+k)x/(1+k|x|), then
//   clipped to [-1, 1].
// - Chorus: three taps read from a delay line at delay·(1 + depth·sin(φ + 2π·rate·t)) ms, the taps
//   120° apart, by linear interpolation; y = dry·x + Σ wet_i·tap_i; the line takes x plus feedback
//   times the taps' mean.
// - SFX reverb: per channel an early-reflection tap, four parallel combs with a one-pole damping
//   in their feedback, then two allpasses (Schroeder's form). Comb feedback g = 10^(-3·len/T60)
//   with T60 the "Decay Time"; the damping follows "Room HF" (0 none); levels in millibels become
//   gains 10^(mB/2000): dry from "Dry Level", reflections from "Room"+"Reflections", the tail from
//   "Room"+"Reverb", its input delayed by "Reverb Delay"; "Diffusion" scales the allpass gain.
#include "platform/kits/audio/AudioKit.h"
#include "platform/kits/audio/AudioKitHost.h"
#include "platform/kits/audio/internal/KitInternal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace
{
// Per-channel state is sized by this. The echo, chorus and reverb copy any further channel
// straight from in to out.
constexpr int kMaxChannels = 8;
constexpr double kPi = 3.14159265358979323846;

// One row of a unit's parameter table. A row's place in its table is the parameter index that Set,
// Get and m_Values use, so reordering rows changes what callers address.
struct Param
{
    const char* name;
    const char* label;
    // Both ends of the range are allowed values; def is the starting value and also what a NaN is
    // turned into.
    float min, max, def;
};

// Base of the units. Set stores a clamped value and calls Changed, where a subclass recomputes
// what it derives from the parameters; Process then reads those derived values for each block. The
// class takes no lock of its own, so callers must keep Set, Reset and Process from overlapping.
class Effect
{
public:
    // A rate of zero or less becomes 48000, since later formulas divide by it. Changed isn't
    // called here because a virtual call from a base constructor can't reach the subclass; those
    // that derive values call it in their own constructors.
    Effect(const Param* params, int count, int rate) : m_Params(params), m_Count(count), m_Rate(rate > 0 ? rate : 48000)
    {
        for (int i = 0; i < count; ++i)
            m_Values[i] = params[i].def;
    }
    virtual ~Effect() = default;
    // Samples are interleaved, frames * channels floats in each buffer. The units here read a
    // sample before writing the same index, so in and out may be one buffer.
    virtual void Process(const float* in, float* out, unsigned frames, int channels) = 0;
    // Runs after each Set, whichever parameter was set, so an override must not throw away signal
    // history without need.
    virtual void Changed() {}
    // Forgets the signal history, such as delay lines and filter memory, while the parameters keep
    // their values.
    virtual void Reset() {}

    // The index is used unchecked; DSP::setParameter has already compared it with the unit's
    // parameter count.
    void Set(int index, float value)
    {
        const Param& p = m_Params[index];
        // A NaN fails both comparisons inside std::clamp and would come out unchanged, then spread
        // through the feedback paths, so it becomes the default. A resonance of 25 is stored as
        // 10.
        m_Values[index] = std::isnan(value) ? p.def : std::clamp(value, p.min, p.max);
        Changed();
    }
    float Get(int index) const { return m_Values[index]; }

protected:
    const Param* m_Params;
    int m_Count;
    int m_Rate;
    // Must be at least as long as the longest table, which is the reverb's with 14 rows.
    float m_Values[16] = {};
};

// ---- biquad filters ----
struct BiquadCoefficients
{
    // The initial values pass the signal through unchanged. The coefficient a0 has no field
    // because the others are already divided by it.
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
};

// Works in double and rounds to float at the end. Low-pass at 12000 Hz, rate 48000, q 1: w0 = π/2,
// c = 0, alpha = 0.5, a0 = 1.5, so b = 0.333, 0.667, 0.333, a1 = 0, a2 = 0.333. A constant input
// has gain 1.333 / 1.333 = 1.
BiquadCoefficients MakeBiquad(bool lowpass, double cutoff, double q, int rate)
{
    // Above half the rate sin(w0) turns negative and alpha with it, which makes the filter
    // unstable. At 48000 the limit is 23520, above the table's maximum of 22000; at 22050 it is
    // 10804.5 and does take effect.
    cutoff = std::clamp(cutoff, 1.0, 0.49 * rate);
    // Keeps the division by q below finite. The parameter tables already hold the resonance at 1
    // or more.
    q = std::max(q, 0.01);
    const double w0 = 2.0 * kPi * cutoff / rate;
    const double c = std::cos(w0), alpha = std::sin(w0) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    BiquadCoefficients k;
    const double b0 = lowpass ? (1.0 - c) / 2.0 : (1.0 + c) / 2.0;
    k.b0 = float(b0 / a0);
    k.b1 = float((lowpass ? 1.0 - c : -(1.0 + c)) / a0);
    k.b2 = k.b0;
    k.a1 = float(-2.0 * c / a0);
    k.a2 = float((1.0 - alpha) / a0);
    return k;
}

const Param kLowpassParams[] = {{"Cutoff freq", "hz", 10.0f, 22000.0f, 5000.0f},
                                {"Resonance", "", 1.0f, 10.0f, 1.0f}};
const Param kHighpassParams[] = {{"Cutoff freq", "hz", 10.0f, 22000.0f, 5000.0f},
                                 {"Resonance", "", 1.0f, 10.0f, 1.0f}};

// Serves as both filters: the flag picks the parameter table at construction and the coefficient
// formula at each change.
class Biquad final : public Effect
{
public:
    Biquad(bool lowpass, int rate)
        : Effect(lowpass ? kLowpassParams : kHighpassParams, 2, rate), m_Lowpass(lowpass)
    {
        // The base has filled in the defaults by now, so the coefficients are valid before the
        // first block.
        Changed();
    }
    void Changed() override { m_K = MakeBiquad(m_Lowpass, m_Values[0], m_Values[1], m_Rate); }
    // The coefficients stay, as they depend on the parameters only.
    void Reset() override { std::memset(m_State, 0, sizeof m_State); }
    void Process(const float* in, float* out, unsigned frames, int channels) override
    {
        // A local copy can't be altered by the writes through out, so the compiler needn't reload
        // the coefficients for each sample.
        const BiquadCoefficients k = m_K;
        // Both paths load and store the same m_State, so a unit may change between stereo and
        // other layouts from block to block without losing its history.
        if (channels == 2)
        {
            ProcessInterleaved<2>(k, in, out, frames);
            return;
        }
        for (int c = 0; c < channels && c < kMaxChannels; ++c)
        {
            // Transposed direct form II.
            float z1 = m_State[c][0], z2 = m_State[c][1];
            for (unsigned i = 0; i < frames; ++i)
            {
                const float x = in[size_t(i) * channels + c];
                const float y = k.b0 * x + z1;
                // The order matters: z1 takes the z2 of the previous frame, so z2 may be replaced
                // only afterwards.
                z1 = k.b1 * x - k.a1 * y + z2;
                z2 = k.b2 * x - k.a2 * y;
                out[size_t(i) * channels + c] = y;
            }
            m_State[c][0] = z1;
            m_State[c][1] = z2;
        }
    }

private:
    // The same filter as the loop above, the channels of a frame side by side: their recurrences
    // are independent, so they overlap instead of running one after the other.
    template <int N>
    void ProcessInterleaved(const BiquadCoefficients& k, const float* in, float* out, unsigned frames)
    {
        // Filter memory is held in locals during the block and written back at the end, which is
        // what makes consecutive blocks join without a click. N may not exceed kMaxChannels.
        float z1[N], z2[N];
        for (int c = 0; c < N; ++c)
            z1[c] = m_State[c][0], z2[c] = m_State[c][1];
        for (unsigned i = 0; i < frames; ++i)
            for (int c = 0; c < N; ++c)
            {
                const float x = in[size_t(i) * N + c];
                const float y = k.b0 * x + z1[c];
                z1[c] = k.b1 * x - k.a1 * y + z2[c];
                z2[c] = k.b2 * x - k.a2 * y;
                out[size_t(i) * N + c] = y;
            }
        for (int c = 0; c < N; ++c)
            m_State[c][0] = z1[c], m_State[c][1] = z2[c];
    }

    bool m_Lowpass;
    BiquadCoefficients m_K;
    float m_State[kMaxChannels][2] = {};
};

// ---- echo ----
const Param kEchoParams[] = {{"Delay", "ms", 10.0f, 5000.0f, 500.0f},
                             {"Decay", "%", 0.0f, 1.0f, 0.5f},
                             {"Max channels", "channels", 0.0f, 16.0f, 0.0f},
                             {"Drymix", "", 0.0f, 1.0f, 1.0f},
                             {"Wetmix", "", 0.0f, 1.0f, 1.0f}};

// The slot under the cursor holds what was written one full delay ago, so one position serves for
// reading and then writing. With 500 ms at 48000, decay 0.5 and wet 1, an impulse of 1 comes back
// as 1 after 24000 frames, 0.5 after 48000 and 0.25 after 72000.
class Echo final : public Effect
{
public:
    explicit Echo(int rate) : Effect(kEchoParams, 5, rate) { Changed(); }
    void Changed() override
    {
        // Rounded to the nearest frame: 10 ms at 44100 is 441. At least one frame is kept so that
        // the cursor always has a slot to point at.
        const size_t length = std::max<size_t>(1, size_t(std::lround(double(m_Values[0]) * m_Rate / 1000.0)));
        // Changed also runs for the decay and mix parameters. Comparing the length lets those move
        // without cutting off repeats already in the line; a new delay starts with an empty one.
        // In the constructor m_Length is still 0, so this is also what allocates the line.
        if (length != m_Length)
        {
            m_Length = length;
            Reset();
        }
    }
    void Reset() override
    {
        // Sized for all eight channels whatever the input has, so the stride never depends on the
        // channel count and Process never allocates. The longest delay at 48000 takes 240000 * 8
        // floats.
        m_Line.assign(m_Length * kMaxChannels, 0.0f);
        m_Cursor = 0;
    }
    void Process(const float* in, float* out, unsigned frames, int channels) override
    {
        const float decay = m_Values[1], dry = m_Values[3], wet = m_Values[4];
        const int used = std::min(channels, kMaxChannels);
        for (unsigned i = 0; i < frames; ++i)
        {
            float* slot = &m_Line[m_Cursor * kMaxChannels];
            for (int c = 0; c < channels; ++c)
            {
                const float x = in[size_t(i) * channels + c];
                if (c >= used)
                {
                    out[size_t(i) * channels + c] = x;
                    continue;
                }
                // Must be read before the slot is overwritten two lines down, or the delay would
                // be lost.
                const float d = slot[c];
                out[size_t(i) * channels + c] = dry * x + wet * d;
                slot[c] = x + decay * d;
            }
            if (++m_Cursor == m_Length)
                m_Cursor = 0;
        }
    }

private:
    size_t m_Length = 0;
    size_t m_Cursor = 0;
    std::vector<float> m_Line;
};

// ---- distortion ----
const Param kDistortionParams[] = {{"Level", "", 0.0f, 1.0f, 0.5f}};

// Keeps no history, so it needs neither Reset nor a channel limit. At level 0.5, k = 2 and an
// input of 0.25 becomes 3 * 0.25 / 1.5 = 0.5, while 1 stays 1: quiet parts are raised and peaks
// keep their height. Level 0 gives k = 0, which leaves only the clipping.
class Distortion final : public Effect
{
public:
    explicit Distortion(int rate) : Effect(kDistortionParams, 1, rate) {}
    void Process(const float* in, float* out, unsigned frames, int channels) override
    {
        // A level of 1 would divide by zero in the next line; 0.99 gives k = 198.
        const float level = std::min(m_Values[0], 0.99f);
        const float k = 2.0f * level / (1.0f - level);
        const size_t n = size_t(frames) * channels;
        for (size_t i = 0; i < n; ++i)
        {
            const float x = in[i];
            out[i] = std::clamp((1.0f + k) * x / (1.0f + k * std::fabs(x)), -1.0f, 1.0f);
        }
    }
};

// ---- chorus ----
const Param kChorusParams[] = {{"Dry mix", "", 0.0f, 1.0f, 0.5f},       {"Wet mix tap 1", "", 0.0f, 1.0f, 0.5f},
                               {"Wet mix tap 2", "", 0.0f, 1.0f, 0.5f}, {"Wet mix tap 3", "", 0.0f, 1.0f, 0.5f},
                               {"Delay", "ms", 0.1f, 100.0f, 40.0f},    {"Rate", "hz", 0.0f, 20.0f, 0.8f},
                               {"Depth", "", 0.0f, 1.0f, 0.03f},        {"Feedback", "", 0.0f, 1.0f, 0.0f}};

// Each frame reads the three moving taps from the line first and stores the new sample afterwards.
// The sweep is computed per frame, not per channel, so the channels of a frame stay in step.
class Chorus final : public Effect
{
public:
    explicit Chorus(int rate) : Effect(kChorusParams, 8, rate)
    {
        // Room for the longest delay at full depth, and one frame to interpolate.
        m_Length = size_t(std::ceil(0.2 * m_Rate)) + 2;
        // The size depends on the rate alone, so unlike the echo this unit never reallocates, and
        // the delay can be changed while it sounds. The longest case is 100 ms swung to twice its
        // length, 200 ms.
        m_Line.assign(m_Length * kMaxChannels, 0.0f);
    }
    void Reset() override
    {
        // The cursor may stay where it is, since every position of a silent line is equivalent.
        std::fill(m_Line.begin(), m_Line.end(), 0.0f);
        m_Phase = 0.0;
    }
    void Process(const float* in, float* out, unsigned frames, int channels) override
    {
        const float dry = m_Values[0];
        const float wet[3] = {m_Values[1], m_Values[2], m_Values[3]};
        // 40 ms at 48000 is 1920 frames; the default depth of 0.03 then moves a tap by up to 57.6
        // frames to either side.
        const double delayFrames = double(m_Values[4]) * m_Rate / 1000.0;
        const double depth = m_Values[6], feedback = m_Values[7];
        const double step = 2.0 * kPi * m_Values[5] / m_Rate;
        const int used = std::min(channels, kMaxChannels);
        for (unsigned i = 0; i < frames; ++i)
        {
            double taps[3];
            for (int t = 0; t < 3; ++t)
            {
                const double d = delayFrames * (1.0 + depth * std::sin(m_Phase + t * 2.0 * kPi / 3.0));
                // Upper bound for Read, which looks up to two slots further back than the delay:
                // one because the current frame isn't stored yet, one for interpolation.
                taps[t] = std::clamp(d, 0.0, double(m_Length - 2));
            }
            for (int c = 0; c < channels; ++c)
            {
                const float x = in[size_t(i) * channels + c];
                if (c >= used)
                {
                    out[size_t(i) * channels + c] = x;
                    continue;
                }
                float sum = 0.0f, mean = 0.0f;
                for (int t = 0; t < 3; ++t)
                {
                    const float v = Read(taps[t], c);
                    sum += wet[t] * v;
                    mean += v / 3.0f;
                }
                out[size_t(i) * channels + c] = dry * x + sum;
                // Written after the three reads, because this slot held the oldest sample until
                // now. Feeding back the mean and not the sum keeps the loop gain no higher than
                // the feedback value.
                m_Line[m_Cursor * kMaxChannels + c] = x + float(feedback) * mean;
            }
            if (++m_Cursor == m_Length)
                m_Cursor = 0;
            m_Phase += step;
            // Keeps the phase small so that sin stays precise over long runs. One subtraction is
            // enough, as a step at 20 Hz is a tiny part of a turn at audio rates.
            if (m_Phase > 2.0 * kPi)
                m_Phase -= 2.0 * kPi;
        }
    }

private:
    // The line's sample `delay` frames behind the write cursor (fractional).
    float Read(double delay, int c) const
    {
        // The current frame isn't in the line yet, so the newest sample lies one slot behind the
        // cursor. With cursor 10 and delay 1.25, back is 2.25: the result is 0.75 of slot 8 plus
        // 0.25 of slot 7.
        const double back = delay + 1.0;
        const size_t whole = size_t(back);
        const float t = float(back - double(whole));
        // Adding m_Length before subtracting keeps the unsigned value from wrapping below zero.
        const size_t a = (m_Cursor + m_Length - whole % m_Length) % m_Length;
        const size_t b = (a + m_Length - 1) % m_Length;
        return m_Line[a * kMaxChannels + c] * (1.0f - t) + m_Line[b * kMaxChannels + c] * t;
    }

    size_t m_Length = 0;
    size_t m_Cursor = 0;
    double m_Phase = 0.0;
    std::vector<float> m_Line;
};

// ---- SFX reverb ----
const Param kReverbParams[] = {
    {"Dry Level", "mB", -10000.0f, 0.0f, 0.0f},       {"Room", "mB", -10000.0f, 0.0f, -10000.0f},
    {"Room HF", "mB", -10000.0f, 0.0f, 0.0f},         {"Decay Time", "s", 0.1f, 20.0f, 1.0f},
    {"Decay HF Ratio", "", 0.1f, 2.0f, 0.5f},         {"Reflections", "mB", -10000.0f, 1000.0f, -10000.0f},
    {"Reflect Delay", "s", 0.0f, 0.3f, 0.02f},        {"Reverb", "mB", -10000.0f, 2000.0f, 0.0f},
    {"Reverb Delay", "s", 0.0f, 0.1f, 0.04f},         {"Diffusion", "%", 0.0f, 100.0f, 100.0f},
    {"Density", "%", 0.0f, 100.0f, 100.0f},           {"HF Reference", "Hz", 20.0f, 20000.0f, 5000.0f},
    {"Room LF", "mB", -10000.0f, 0.0f, 0.0f},         {"LF Reference", "Hz", 20.0f, 1000.0f, 250.0f}};

// The bottom of the range means silence, where the formula alone would still give 0.00001.
// Otherwise -2000 gives 0.1, 0 gives 1 and 2000 gives 10. Sums of two levels below -10000 are
// silent too.
float MillibelGain(float mB)
{
    return mB <= -10000.0f ? 0.0f : float(std::pow(10.0, double(mB) / 2000.0));
}

// Each channel has its own delay lines, but all channels share the cursors, which therefore move
// once per frame. With the default "Room" and "Reflections" at -10000 the unit gives out the dry
// signal only.
class SfxReverb final : public Effect
{
public:
    explicit SfxReverb(int rate) : Effect(kReverbParams, 14, rate)
    {
        // The lengths differ so that the combs' echoes don't fall on the same frames; at 48000
        // they are 1425, 1780, 1972 and 2097.
        static constexpr double kCombSeconds[4] = {0.0297, 0.0371, 0.0411, 0.0437};
        static constexpr double kAllpassSeconds[2] = {0.005, 0.0017};
        for (int i = 0; i < 4; ++i)
            m_CombLength[i] = std::max<size_t>(1, size_t(kCombSeconds[i] * m_Rate));
        for (int i = 0; i < 2; ++i)
            m_AllpassLength[i] = std::max<size_t>(1, size_t(kAllpassSeconds[i] * m_Rate));
        // Covers the longest "Reflect Delay" of 0.3 s, plus the slot of the current sample.
        m_PreLength = size_t(0.3 * m_Rate) + 1;
        // The lengths above must be set first: Reset sizes the lines from them and Changed
        // computes feedback and delays from them.
        Reset();
        Changed();
    }
    void Reset() override
    {
        for (int c = 0; c < kMaxChannels; ++c)
        {
            Channel& ch = m_Channels[c];
            for (int i = 0; i < 4; ++i)
                ch.comb[i].assign(m_CombLength[i], 0.0f), ch.combLow[i] = 0.0f;
            for (int i = 0; i < 2; ++i)
                ch.allpass[i].assign(m_AllpassLength[i], 0.0f);
            // All lines are sized here for all eight channels, so Process needs no allocation when
            // the channel count changes.
            ch.pre.assign(m_PreLength, 0.0f);
        }
        m_Pre = 0;
        std::fill(std::begin(m_CombCursor), std::end(m_CombCursor), 0);
        std::fill(std::begin(m_AllpassCursor), std::end(m_AllpassCursor), 0);
    }
    void Changed() override
    {
        const double decay = m_Values[3];
        for (int i = 0; i < 4; ++i)
            m_Feedback[i] = float(std::pow(10.0, -3.0 * double(m_CombLength[i]) / m_Rate / decay));
        // A "Room HF" of -2000 has gain 0.1 and so damping 0.9. At 1 the one-pole would let
        // nothing new through and the combs would stop feeding back, hence the limit of 0.95.
        m_Damp = std::clamp(1.0f - MillibelGain(m_Values[2]), 0.0f, 0.95f);
        m_Dry = MillibelGain(m_Values[0]);
        // Adding millibels multiplies the gains, so "Room" scales the reflections here and the
        // tail below alike.
        m_Early = MillibelGain(m_Values[1] + m_Values[5]);
        // The quarter makes up for the four combs being summed.
        m_Late = MillibelGain(m_Values[1] + m_Values[7]) * 0.25f;
        m_EarlyDelay = std::min(m_PreLength - 1, size_t(double(m_Values[6]) * m_Rate));
        // The tail's delay counts from the reflections, not from the input. The two maxima add up
        // to 0.4 s, more than the line holds, so the sum is limited to the line's 0.3 s.
        m_LateDelay = std::min(m_PreLength - 1, m_EarlyDelay + size_t(double(m_Values[8]) * m_Rate));
        // Full diffusion gives 0.7; at 0 the allpasses turn into plain delays.
        m_AllpassGain = 0.7f * m_Values[9] / 100.0f;
    }
    void Process(const float* in, float* out, unsigned frames, int channels) override
    {
        const int used = std::min(channels, kMaxChannels);
        for (unsigned i = 0; i < frames; ++i)
        {
            for (int c = 0; c < channels; ++c)
            {
                const float x = in[size_t(i) * channels + c];
                if (c >= used)
                {
                    out[size_t(i) * channels + c] = x;
                    continue;
                }
                Channel& ch = m_Channels[c];
                // Stored before the two taps are read, so a delay of 0 yields the current sample.
                ch.pre[m_Pre] = x;
                const float early = ch.pre[(m_Pre + m_PreLength - m_EarlyDelay) % m_PreLength];
                const float lateIn = ch.pre[(m_Pre + m_PreLength - m_LateDelay) % m_PreLength];
                float late = 0.0f;
                for (int k = 0; k < 4; ++k)
                {
                    float& slot = ch.comb[k][m_CombCursor[k]];
                    const float y = slot;
                    // A low-pass inside the loop: every round trip loses more treble, so the tail
                    // grows darker as it fades. The undamped y goes to the output sum.
                    ch.combLow[k] = y * (1.0f - m_Damp) + ch.combLow[k] * m_Damp;
                    slot = lateIn + m_Feedback[k] * ch.combLow[k];
                    late += y;
                }
                for (int k = 0; k < 2; ++k)
                {
                    float& slot = ch.allpass[k][m_AllpassCursor[k]];
                    const float buffered = slot;
                    // The order is essential: the output line below uses the slot's new content
                    // together with the old one saved in buffered.
                    slot = late + m_AllpassGain * buffered;
                    late = buffered - m_AllpassGain * slot;
                }
                out[size_t(i) * channels + c] = m_Dry * x + m_Early * early + m_Late * late;
            }
            // Only after every channel of the frame has used the old positions may the shared
            // cursors move.
            m_Pre = (m_Pre + 1) % m_PreLength;
            for (int k = 0; k < 4; ++k)
                m_CombCursor[k] = (m_CombCursor[k] + 1) % m_CombLength[k];
            for (int k = 0; k < 2; ++k)
                m_AllpassCursor[k] = (m_AllpassCursor[k] + 1) % m_AllpassLength[k];
        }
    }

private:
    struct Channel
    {
        std::vector<float> comb[4];
        float combLow[4] = {};
        std::vector<float> allpass[2];
        std::vector<float> pre;
    };
    Channel m_Channels[kMaxChannels];
    size_t m_CombLength[4] = {}, m_AllpassLength[2] = {}, m_PreLength = 1;
    size_t m_CombCursor[4] = {}, m_AllpassCursor[2] = {}, m_Pre = 0;
    size_t m_EarlyDelay = 0, m_LateDelay = 0;
    float m_Feedback[4] = {}, m_Damp = 0, m_Dry = 1, m_Early = 0, m_Late = 0, m_AllpassGain = 0.7f;
};

// ---- the descriptions' callbacks ----
Effect* EffectOf(FMOD_DSP_STATE* state)
{
    return static_cast<Effect*>(state->plugindata);
}

// The output has as many channels as the input; the output count in the last argument is ignored.
// With no effect or no channels, out keeps what the caller put there.
FMOD_RESULT EffectRead(FMOD_DSP_STATE* state, float* in, float* out, unsigned int length, int inchannels, int)
{
    if (Effect* effect = EffectOf(state); effect != nullptr && inchannels > 0)
        effect->Process(in, out, length, inchannels);
    return FMOD_OK;
}

FMOD_RESULT EffectRelease(FMOD_DSP_STATE* state)
{
    delete EffectOf(state);
    // Later callbacks then find no effect where they would otherwise follow a dangling pointer.
    state->plugindata = nullptr;
    return FMOD_OK;
}

FMOD_RESULT EffectReset(FMOD_DSP_STATE* state)
{
    if (Effect* effect = EffectOf(state))
        effect->Reset();
    return FMOD_OK;
}

FMOD_RESULT EffectSetParameter(FMOD_DSP_STATE* state, int index, float value)
{
    if (Effect* effect = EffectOf(state))
        effect->Set(index, value);
    return FMOD_OK;
}

// Either result pointer may be null, as PrepareReverb does with the text. The text is always
// empty, so the number is the only answer.
FMOD_RESULT EffectGetParameter(FMOD_DSP_STATE* state, int index, float* value, char* valuestr)
{
    Effect* effect = EffectOf(state);
    if (effect == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    if (value != nullptr)
        *value = effect->Get(index);
    if (valuestr != nullptr)
        valuestr[0] = '\0';
    return FMOD_OK;
}

// Turns a Param table into the form the DSP description wants.
template <size_t N> struct ParamTable
{
    FMOD_DSP_PARAMETERDESC descs[N];
    explicit ParamTable(const Param (&params)[N])
    {
        for (size_t i = 0; i < N; ++i)
        {
            FMOD_DSP_PARAMETERDESC& d = descs[i];
            d = {};
            d.min = params[i].min;
            d.max = params[i].max;
            d.defaultval = params[i].def;
            // The entry was zeroed above and one byte is left out of the copy, so the name stays
            // terminated even when it is cut.
            std::strncpy(d.name, params[i].name, sizeof d.name - 1);
            std::strncpy(d.label, params[i].label, sizeof d.label - 1);
            d.description = params[i].name;
        }
    }
};

// There is one static table per N, filled from the first array passed. Arrays of equal length must
// therefore have equal rows, as the two filters' do. Being static, the table outlives every unit
// that points to it.
template <size_t N> FMOD_DSP_PARAMETERDESC* Descs(const Param (&params)[N])
{
    static ParamTable<N> table(params);
    return table.descs;
}
} // namespace

namespace FMOD
{
// Builds the effect and a description around it, then lets createDSP make the unit. The lock
// covers just the reading of the rate, and *dsp stays null for an unsupported type.
FMOD_RESULT System::createDSPByType(FMOD_DSP_TYPE type, DSP** dsp)
{
    if (dsp == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *dsp = nullptr;
    auto* impl = static_cast<AudioKitPrivate::SystemImpl*>(this);
    int rate = 48000;
    {
        std::lock_guard<std::recursive_mutex> guard(impl->lock);
        rate = impl->sampleRate;
    }
    FMOD_DSP_DESCRIPTION description{};
    std::unique_ptr<Effect> effect;
    const char* name = nullptr;
    switch (type)
    {
    case FMOD_DSP_TYPE_LOWPASS:
        effect = std::make_unique<Biquad>(true, rate), name = "FMOD Lowpass";
        // In each case the count must equal the table's rows, because DSP::setParameter and
        // DSP::getParameter check indices against it and the effect doesn't check again.
        description.numparameters = 2, description.paramdesc = Descs(kLowpassParams);
        break;
    case FMOD_DSP_TYPE_HIGHPASS:
        effect = std::make_unique<Biquad>(false, rate), name = "FMOD Highpass";
        description.numparameters = 2, description.paramdesc = Descs(kHighpassParams);
        break;
    case FMOD_DSP_TYPE_ECHO:
        effect = std::make_unique<Echo>(rate), name = "FMOD Echo";
        description.numparameters = 5, description.paramdesc = Descs(kEchoParams);
        break;
    case FMOD_DSP_TYPE_DISTORTION:
        effect = std::make_unique<Distortion>(rate), name = "FMOD Distortion";
        description.numparameters = 1, description.paramdesc = Descs(kDistortionParams);
        break;
    case FMOD_DSP_TYPE_CHORUS:
        effect = std::make_unique<Chorus>(rate), name = "FMOD Chorus";
        description.numparameters = 8, description.paramdesc = Descs(kChorusParams);
        break;
    case FMOD_DSP_TYPE_SFXREVERB:
        effect = std::make_unique<SfxReverb>(rate), name = "SFX Reverb";
        description.numparameters = 14, description.paramdesc = Descs(kReverbParams);
        break;
    default:
        return FMOD_ERR_INVALID_PARAM;
    }
    std::strncpy(description.name, name, sizeof description.name - 1);
    description.version = 0x00010000;
    description.read = &EffectRead;
    description.release = &EffectRelease;
    description.reset = &EffectReset;
    description.setparameter = &EffectSetParameter;
    description.getparameter = &EffectGetParameter;
    // Hands createDSP a borrowed pointer; the unique_ptr still owns the effect, so an error return
    // below frees it.
    description.userdata = effect.get();
    const FMOD_RESULT result = createDSP(&description, dsp);
    if (result != FMOD_OK)
        return result;
    // The unit's user data is for its owner; the effect stays reachable through the state.
    (*dsp)->setUserData(nullptr);
    // From here the unit owns the effect and EffectRelease deletes it.
    effect.release();
    return FMOD_OK;
}
} // namespace FMOD

// ---- 3D reverbs ----
// Each block the mixer weighs every active reverb by the listener's distance d from it: 1 inside
// its minimum distance, falling linearly to 0 at its maximum. The reverb of the largest weight
// (the first of equals) renders: the SFX reverb unit is set from its properties (wet only), every
// channel sends its signal into the reverb bus scaled by its reverb room level (10^(mB/2000),
// none at -10000), and the rendered bus joins the block scaled by the weight. With no weight
// above 0 nothing is sent and nothing rendered.
namespace FMOD
{
namespace
{
AudioKitPrivate::ReverbImpl* R(Reverb* reverb)
{
    return static_cast<AudioKitPrivate::ReverbImpl*>(reverb);
}
} // namespace

// The system owns the reverb. The handle given out stays valid while the list grows, because the
// list holds pointers and not the objects.
FMOD_RESULT System::createReverb(Reverb** reverb)
{
    if (reverb == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    auto* impl = static_cast<AudioKitPrivate::SystemImpl*>(this);
    std::lock_guard<std::recursive_mutex> guard(impl->lock);
    auto created = std::make_unique<AudioKitPrivate::ReverbImpl>();
    created->system = impl;
    *reverb = created.get();
    impl->reverbs.push_back(std::move(created));
    return FMOD_OK;
}

FMOD_RESULT Reverb::release()
{
    AudioKitPrivate::ReverbImpl* self = R(this);
    // Read before the erase, which destroys this object; the lock lives in the system and so
    // outlasts it.
    AudioKitPrivate::SystemImpl* system = self->system;
    std::lock_guard<std::recursive_mutex> guard(system->lock);
    auto& list = system->reverbs;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == self; }), list.end());
    return FMOD_OK;
}

// A null position keeps the old one. The distances aren't checked here; if the maximum isn't above
// the minimum, PrepareReverb gives 1 up to the minimum and 0 beyond it, and never reaches its
// division.
FMOD_RESULT Reverb::set3DAttributes(const FMOD_VECTOR* position, float mindistance, float maxdistance)
{
    AudioKitPrivate::ReverbImpl* self = R(this);
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    if (position != nullptr)
        self->position = *position;
    self->minDistance = mindistance;
    self->maxDistance = maxdistance;
    return FMOD_OK;
}

FMOD_RESULT Reverb::get3DAttributes(FMOD_VECTOR* position, float* mindistance, float* maxdistance)
{
    AudioKitPrivate::ReverbImpl* self = R(this);
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    if (position != nullptr)
        *position = self->position;
    if (mindistance != nullptr)
        *mindistance = self->minDistance;
    if (maxdistance != nullptr)
        *maxdistance = self->maxDistance;
    return FMOD_OK;
}

FMOD_RESULT Reverb::setProperties(const FMOD_REVERB_PROPERTIES* properties)
{
    if (properties == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    AudioKitPrivate::ReverbImpl* self = R(this);
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    // Takes effect with the next PrepareReverb; ranges are applied there, when the effect clamps
    // each value.
    self->properties = *properties;
    return FMOD_OK;
}

FMOD_RESULT Reverb::getProperties(FMOD_REVERB_PROPERTIES* properties)
{
    if (properties == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    AudioKitPrivate::ReverbImpl* self = R(this);
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    *properties = self->properties;
    return FMOD_OK;
}

FMOD_RESULT Reverb::setActive(bool active)
{
    AudioKitPrivate::ReverbImpl* self = R(this);
    std::lock_guard<std::recursive_mutex> guard(self->system->lock);
    self->active = active;
    return FMOD_OK;
}

FMOD_RESULT Reverb::getActive(bool* active)
{
    if (active == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *active = R(this)->active;
    return FMOD_OK;
}
} // namespace FMOD

namespace AudioKitPrivate
{
// Runs before the channels add to the bus, with FinishReverb after them. It leaves reverbWeight at
// 0 to say that this block has no reverb. It takes no lock for walking the list, so the caller
// must hold the system's.
void SystemImpl::PrepareReverb(unsigned frames, int outChannels)
{
    reverbWeight = 0.0f;
    const ReverbImpl* chosen = nullptr;
    for (const auto& reverb : reverbs)
    {
        if (!reverb->active)
            continue;
        const float dx = listenerPos.x - reverb->position.x, dy = listenerPos.y - reverb->position.y,
                    dz = listenerPos.z - reverb->position.z;
        const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
        float weight = 0.0f;
        // With a minimum of 10 and a maximum of 30, a distance of 15 gives (30 - 15) / 20 = 0.75.
        if (d <= reverb->minDistance)
            weight = 1.0f;
        else if (d < reverb->maxDistance)
            weight = (reverb->maxDistance - d) / (reverb->maxDistance - reverb->minDistance);
        if (weight > reverbWeight)
            reverbWeight = weight, chosen = reverb.get();
    }
    // Decided after the choice: a winning reverb with its room level at the bottom silences the
    // block, even if another one is in range.
    if (chosen == nullptr || chosen->properties.Room <= -10000)
    {
        reverbWeight = 0.0f;
        return;
    }
    // Created at first need and then kept, so the tail carries on from block to block, also when
    // another reverb takes over.
    if (reverbUnit == nullptr)
    {
        FMOD::DSP* unit = nullptr;
        if (createDSPByType(FMOD_DSP_TYPE_SFXREVERB, &unit) != FMOD_OK)
        {
            reverbWeight = 0.0f;
            return;
        }
        reverbUnit = static_cast<DSPImpl*>(unit);
    }
    const FMOD_REVERB_PROPERTIES& p = chosen->properties;
    // The order must be that of kReverbParams. The first value is the dry level at the bottom,
    // because the dry signal is already in the block and would otherwise be heard twice.
    const float values[14] = {-10000.0f,        float(p.Room),   float(p.RoomHF), p.DecayTime,   p.DecayHFRatio,
                              float(p.Reflections), p.ReflectionsDelay, float(p.Reverb), p.ReverbDelay,
                              p.Diffusion,       p.Density,       p.HFReference,   float(p.RoomLF), p.LFReference};
    for (int i = 0; i < 14; ++i)
    {
        float current = 0.0f;
        reverbUnit->description.getparameter(&reverbUnit->state, i, &current, nullptr);
        // Each set recomputes all derived gains, so unchanged values are skipped. One outside its
        // range is stored clamped, compares unequal in each block and is set again with the same
        // result.
        if (current != values[i])
            reverbUnit->description.setparameter(&reverbUnit->state, i, values[i]);
    }
    // Zeroed for each block because the channels add their sends to it.
    reverbBus.assign(size_t(frames) * size_t(outChannels), 0.0f);
}

// Expects the frame and channel counts given to PrepareReverb, as the bus was sized by them and
// block is indexed up to the same size.
void SystemImpl::FinishReverb(float* block, unsigned frames, int outChannels)
{
    if (reverbWeight <= 0.0f || reverbUnit == nullptr)
        return;
    std::vector<float>& rendered = dspScratch;
    rendered.assign(reverbBus.size(), 0.0f);
    reverbUnit->description.read(&reverbUnit->state, reverbBus.data(), rendered.data(), frames, outChannels,
                                 outChannels);
    for (size_t i = 0; i < rendered.size(); ++i)
        block[i] += reverbWeight * rendered[i];
}
} // namespace AudioKitPrivate

namespace AudioKitHost
{
// Runs one unit on a caller's buffers under the system's lock. False means a bad argument; an
// inactive, bypassed or callback-less unit counts as success and passes its input on.
bool ProcessDSPBlock(FMOD::DSP* dsp, const float* in, float* out, unsigned frames, int channels)
{
    if (dsp == nullptr || in == nullptr || out == nullptr || channels <= 0)
        return false;
    auto* unit = static_cast<AudioKitPrivate::DSPImpl*>(dsp);
    std::lock_guard<std::recursive_mutex> guard(unit->system->lock);
    if (!unit->active || unit->bypass || unit->description.read == nullptr)
    {
        // memmove, since in and out may overlap or be the same buffer.
        std::memmove(out, in, size_t(frames) * size_t(channels) * sizeof(float));
        return true;
    }
    // The callback's signature wants a writable input; the effects above only read it.
    unit->description.read(&unit->state, const_cast<float*>(in), out, frames, channels, channels);
    return true;
}
} // namespace AudioKitHost
