// What the host sets up for the audio kit before a system starts, and how it drives it: the output
// (no sound, the default, or a WAV file the host names), the output drivers the kit reports, and
// the record drivers microphone recording sees.
//
// No sound: the mixer thread mixes a block whenever the real time of one has passed; nothing is
// written. WAV file: `init` creates the file (RIFF "WAVE", 32-bit float samples, format tag 3, the
// output's channels and rate) and the mixer mixes only the frames the host has asked for with
// `AdvanceOutput`, whole blocks at a time, appending each; the data sizes in the header are
// brought up to date after every block, so the file is complete whenever `AdvanceOutput` returns.
// Settings are read by `System::init`; change them only while no system runs. Any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace FMOD
{
class System;
class DSP;
}

namespace AudioKitHost
{
enum class OutputKind
{
    NoSound,
    WavFile,
    // No sound, but mixed only as far as the host's clock (`AdvanceOutput`) asks, like the WAV
    // file: measurements and exact tests that need no file.
    NoSoundHostClock,
};

struct OutputSettings
{
    OutputKind kind = OutputKind::NoSound;
    std::string wavPath;
    // Output drivers reported by `getNumDrivers` (0: none, `InitFMODOutput` then picks no sound)
    // and the speaker mode their capabilities report.
    int driverCount = 0;
    int driverSpeakerMode = 2;
    // Every mixed block, whatever the kind, is also handed to this sink on the mixer thread
    // (interleaved floats of the output's channels and rate): a host's sound device. Null: none.
    void (*blockSink)(const float* samples, unsigned frames, int channels, int rate, void* user) = nullptr;
    void* blockSinkUser = nullptr;
};

void SetOutputSettings(const OutputSettings& settings);
OutputSettings GetOutputSettings();

// WAV output: mixes every whole block that fits in `frames` more frames of the host's clock (the
// remainder is kept for the next call) on the mixer thread and returns once they are written.
// Returns the number of frames mixed; 0 for the no-sound output or a system that is not running.
uint64_t AdvanceOutput(FMOD::System* system, uint64_t frames);
// Frames mixed so far (the DSP clock) and the largest absolute sample value written.
uint64_t GetMixedFrames(FMOD::System* system);
float GetPeak(FMOD::System* system);
// Runs one block of `frames` interleaved frames through the unit's read, as the mixer would (a
// bypassed, inactive or read-less unit copies); false for a null unit or buffer.
bool ProcessDSPBlock(FMOD::DSP* dsp, const float* in, float* out, unsigned frames, int channels);

// A record driver: its name and a generator of the recorded signal, called on the mixer thread
// with the index of the first frame, the frame count, the rate and channel count of the sound
// recorded into, and interleaved floats to fill.
struct RecordDriver
{
    std::string name;
    int rate = 48000;
    void (*generate)(uint64_t firstFrame, uint32_t frames, int rate, int channels, float* out, void* user) = nullptr;
    void* user = nullptr;
};

// The record drivers systems started afterwards report, in order (none by default).
void SetRecordDrivers(const std::vector<RecordDriver>& drivers);
} // namespace AudioKitHost
