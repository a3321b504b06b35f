// The project's sound writer: generated test signals (sine, noise, clicks), sound-bank containers
// of sub-sounds in each payload kind, and complete WAV (16-bit or float) and Ogg Vorbis files in
// memory. Signals are interleaved floats. Any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SoundWriter
{
struct Signal
{
    int channels = 1;
    int rate = 44100;
    std::vector<float> samples; // interleaved
    uint32_t Frames() const { return uint32_t(samples.size() / size_t(channels)); }
};

// sin(2 pi f i / rate) * amplitude on every channel.
Signal Sine(float frequency, float amplitude, uint32_t frames, int rate, int channels = 1);
// Uniform noise in [-amplitude, amplitude) from a fixed seed.
Signal Noise(float amplitude, uint32_t frames, int rate, int channels, uint32_t seed);
// Single-sample clicks of the amplitude every `period` frames, silence between.
Signal Clicks(float amplitude, uint32_t period, uint32_t frames, int rate, int channels = 1);

enum class Payload
{
    PCM16,
    Float,
    OggVorbis,
};

struct SubSound
{
    Signal signal;
    Payload payload = Payload::PCM16;
};

// A bank container holding the sub-sounds in order.
std::vector<uint8_t> WriteBank(const std::vector<SubSound>& subSounds);
// A WAV file: 16-bit PCM, or 32-bit float when `asFloat`.
std::vector<uint8_t> WriteWav(const Signal& signal, bool asFloat);
// An Ogg Vorbis file at the encoder's quality `quality` (0 to 1).
std::vector<uint8_t> WriteOgg(const Signal& signal, double quality = 0.6);
// Writes bytes to a file; false on failure.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

// A 32-bit float WAV file read back (as the kit's WAV output writes it); false when it is not one.
bool ReadFloatWav(const std::string& path, Signal& signal);
} // namespace SoundWriter
